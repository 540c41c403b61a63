/*
 * Makes sure the graph page has something to draw: the stored flags for each graph's channels are
 * kept when any of them names a channel the current sounding has, and are otherwise replaced by
 * defaults.
 */
#include "plotra/GraphChoice.h"

#include <presentation/PresentationState.h>
#include <presentation/model/Channels.h>

namespace plotra {

namespace {

constexpr int kDrawnGraphs = 5;

// Only graphs 1 to kDrawnGraphs and channels 1 to kChannelCount are checked; index 0 of each is
// never read.
bool drawsSomething(const presentation::PresentationState& st) {
    for (int g = 1; g <= kDrawnGraphs; ++g)
        for (int c = 1; c <= presentation::kChannelCount; ++c)
            if (st.Settings.GraphChannelFlags[std::size_t(g)][std::size_t(c)] != 0 && st.CurrentSounding.has(c))
                return true;
    return false;
}

}  // namespace

// Returns whether anything will be drawn. With neither Qc nor Fs in the sounding, every flag ends
// cleared and false comes back.
bool keepOrDefaultGraphChannels(presentation::PresentationState& st) {
    if (drawsSomething(st)) return true;
    auto& flags = st.Settings.GraphChannelFlags;
    // Every flag is cleared first, so a flag for a channel the sounding lacks does not linger
    // beside the defaults.
    for (auto& graph : flags) graph.fill(0);
    struct Default {
        int graph, channel;
    };
    static constexpr Default kDefaults[] = {{1, presentation::ChannelQc}, {2, presentation::ChannelFs}};
    for (const Default& d : kDefaults)
        if (st.CurrentSounding.has(d.channel)) flags[std::size_t(d.graph)][std::size_t(d.channel)] = 1;
    return drawsSomething(st);
}

}  // namespace plotra
