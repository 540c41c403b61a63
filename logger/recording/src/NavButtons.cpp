/*
 * Sets a navigation button's colours from its enabled state. Enabled buttons get a navy font and a
 * gradient from the given colours, and the Exit caption gets its own start colour. Disabled
 * buttons change only font and gradient end, so gradientStart keeps its last value. The list form
 * re-applies each button's own state.
 */
#include "recording/NavButtons.h"

namespace recording {

void setNavButtonEnabled(NavButtonLook& button, bool enabled, const NavButtonColors& colors) {
    button.enabled = enabled;
    if (enabled) {
        button.fontColor = kNavy;
        button.gradientEnd = colors[0];
        button.gradientStart = button.caption == kExitCaption ? colors[1] : colors[2];
    } else {
        button.fontColor = kSilver;
        button.gradientEnd = kGrey;
    }
}

void setNavButtonsEnabled(const std::vector<NavButtonLook*>& buttons, bool advanceImage,
                          const NavButtonColors& colors) {
    for (NavButtonLook* b : buttons) {
        if (!b) continue;
        // Only disabled buttons move to the next image, before their look is reapplied; null
        // entries are skipped.
        if (advanceImage && !b->enabled) ++b->imageIndex;
        setNavButtonEnabled(*b, b->enabled, colors);
    }
}

}  // namespace recording
