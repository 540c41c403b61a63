#pragma once
// The enabled or disabled look of the navigation-pane buttons of the main menu and the recording
// window. Colours are kept as the settings file holds them: 0x00BBGGRR (blue, green, red bytes).
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace recording {

using BgrColor = uint32_t;

inline constexpr BgrColor kNavy = 0x800000;
inline constexpr BgrColor kSilver = 0xC0C0C0;
inline constexpr BgrColor kGrey = 0x808080;
inline constexpr BgrColor kTeal = 0x808000;
// The system's button face colour stands in as a special value, as the colour dialog's "standard
// windows color" choice does.
inline constexpr BgrColor kButtonFace = 0xFF00000F;

// The three navigation-button colours: [0] the gradient end of every enabled button, [1] the
// gradient start of the exit button, [2] the gradient start of the other buttons.
using NavButtonColors = std::array<BgrColor, 3>;
inline constexpr NavButtonColors kDefaultNavButtonColors{0xF3A080, 0xF7E2CD, 0xF7E2CD};

// What a navigation button shows; the widget paints it.
struct NavButtonLook {
    QString caption;
    bool enabled = true;
    int imageIndex = 0;
    BgrColor fontColor = kNavy;
    BgrColor gradientStart = 0xF7E2CD;
    BgrColor gradientEnd = 0xF3A080;
};

// Sets the button's enabled state and the colours of that state. Enabled: navy text, gradient end
// the first button colour, gradient start the exit colour for the "E&xit" button, else the colour of
// the other buttons. Disabled: silver text on a grey gradient end; the gradient start stays.
void setNavButtonEnabled(NavButtonLook& button, bool enabled, const NavButtonColors& colors);

// For each button in order: with `advanceImage`, a disabled button shows the next picture of its
// image list; then the colours of its current state.
void setNavButtonsEnabled(const std::vector<NavButtonLook*>& buttons, bool advanceImage, const NavButtonColors& colors);

// The caption that marks the exit button.
inline const QString kExitCaption = QStringLiteral("E&xit");

}  // namespace recording
