#pragma once
// The graph page's display options that the option dialogs set and the page builders read: the
// vertical scale, depth unit, column layout, colour printing and line styles, and which flags show.
// Channel ranges, steps and colours live in PresentationSettings and ProgramOptions.
#include "presentation/settings/PresentationSettings.h"

#include <cstdint>

namespace presentation {

// Which of the test's flags the graphs draw.
enum class FlagView : int { All = 0, System = 1, User = 2, None = 3 };

struct GraphOptions {
    int PageScale = 100;     // the page shows depth at 1 : PageScale
    bool UserScale = false;  // PageScale decides the depth span of a page
    bool GraphDepthInFeet = false;
    bool ColumnLayout = false;           // room for the soil column left of the graphs
    bool ColorPrinting = true;           // curves in their channel colours
    bool UseLineStyles = false;          // without colour printing: curves in their channel line styles
    ChannelArray<uint8_t> LineStyles{};  // pen style 0..4 per channel 1..100
    FlagView FlagViewMode = FlagView::All;
    int MaxSpikeLength = 5;  // longest dip, in samples, the zero-spike reduction fills
};

}  // namespace presentation
