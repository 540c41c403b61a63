/*
 * Finds runs of samples that fall below a level and fills the short ones with a value taken from
 * their neighbours. It works on a raw float array, or on one channel of a sounding through the
 * second overload. FindZeroSpikes only locates each run's first and last 1-based sample.
 * ReduceZeroSpikes decides which runs are short enough and which neighbour values fill them.
 */
#include "presentation/options/ZeroSpikes.h"

#include "presentation/model/Channels.h"
#include "presentation/model/Sounding.h"

#include <optional>

namespace presentation {

std::vector<Spike> FindZeroSpikes(const float* r, int n, double level) {
    // 1-based access as the rules are stated.
    auto at = [r](int i) { return static_cast<double>(r[i - 1]); };
    std::vector<Spike> spikes;
    for (int i = 1; i <= n; ++i) {
        // A run starts at sample 1 if that sample is already below the level. Elsewhere it starts
        // only where the previous sample is strictly above the level, so a sample exactly at the
        // level never opens a run.
        const bool starts = i == 1 ? at(1) < level : at(i - 1) > level && at(i) < level;
        if (!starts) continue;
        // End stays 0 when the samples never rise back to the level before the last one. Callers
        // read 0 as "the run goes to the end".
        Spike s{i, 0};
        for (int j = i; j <= n - 1; ++j) {
            if (at(j) < level && at(j + 1) >= level) {
                s.end = j;
                break;
            }
        }
        spikes.push_back(s);
    }
    return spikes;
}

namespace {

std::optional<double> valueOf(float sample) {
    if (sample == kMissing) return std::nullopt;
    return static_cast<double>(sample);
}

}  // namespace

int ReduceZeroSpikes(float* r, int n, double level, int maxSpikeLength) {
    if (r == nullptr || n <= 0) return 0;
    int filled = 0;
    auto fill = [r](int from, int to, double value) {
        for (int k = from; k <= to; ++k) r[k - 1] = static_cast<float>(value);
    };
    for (const Spike& sp : FindZeroSpikes(r, n, level)) {
        const int s = sp.start;
        const int e = sp.end;
        // For a run that reaches the end (e = 0) this difference is negative and always passes.
        // That case is limited by n − s further down instead. Example: s = 3, e = 5 gives length
        // 2.
        if (e - s > maxSpikeLength) continue;
        std::optional<double> value;
        // With 1-based s and e, r[s-2] is the sample just before the run and r[e] the one just
        // after it. Example: for s = 3 and e = 5 with neighbours 10 and 14, samples 3..5 become
        // 12.
        if (s > 1 && e >= s) {
            // A missing neighbour gives no value to average: the other one fills alone.
            const std::optional<double> before = valueOf(r[s - 2]);
            const std::optional<double> after = valueOf(r[e]);
            if (before && after)
                value = (*before + *after) / 2;
            else
                value = before ? before : after;
        } else if (s == 1 && e >= 1 && e <= maxSpikeLength + 1) {
            // A run from the first sample has no sample before it, so only the one after it fills
            // the run.
            value = valueOf(r[e]);
        } else if (s > 1 && e == 0 && n - s <= maxSpikeLength) {
            // An open run at the end has nothing after it, so only the sample before it fills it
            // up to sample n.
            value = valueOf(r[s - 2]);
        }
        // Both neighbours missing leaves the run as it is and uncounted.
        if (!value) continue;
        fill(s, e == 0 ? n : e, *value);
        ++filled;
    }
    return filled;
}

int ReduceZeroSpikes(TDaneSondowania& sounding, int channel, double level, int maxSpikeLength) {
    float* r = sounding.channel(channel);
    // Channel 0 is rejected even when the sounding returns data for it.
    if (r == nullptr || channel == 0) return 0;
    return ReduceZeroSpikes(r, sounding.Count, level, maxSpikeLength);
}

}  // namespace presentation
