#pragma once
// The display option dialogs of the recording window as logic: view options (graph windows, depth
// axis, unit, bold font), ranges (graph levels per channel), channel units, colours and flag texts.
#include "recording/Channels.h"
#include "recording/LoggerSettings.h"
#include "recording/NavButtons.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace recording {

// The channels the view options and the ranges list, in their order (6 and 12 are never offered).
inline constexpr std::array<int, 13> kViewChannels{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15};
int viewItemChannel(int item);     // combo item -> channel (0 when out of range)
int viewChannelItem(int channel);  // channel -> combo item (-1 when not offered)

// ---- View options
struct ViewOptionsForm {
    bool feet = false;
    double from = 0, to = 10;                 // shown in the chosen unit
    int graphs = 1;                           // 1..4
    std::array<int, 4> channels{1, 2, 3, 4};  // channel numbers of windows A..D
    bool moveRange = true;                    // depth autoscaling "Move range"
    bool bold = true;
    bool windowEnabled(int w) const { return w < graphs; }  // w 0..3
};

ViewOptionsForm loadViewOptions(const DisplaySettings& display, const ChannelTable& channels);
void switchViewUnit(ViewOptionsForm& f, bool feet);
// A key typed into a window combo: a digit selects the item with that index; anything else keeps the
// current choice (the arrow keys are the combo's own). Returns the combo item to show.
int viewComboKey(int currentItem, QChar key);

struct ViewRefusal {
    int focusWindow = -1;  // window (0..3) whose combo takes the focus; -1 none
    QString message;       // what is wrong, for the user
};
// OK: a refusal (with a beep and its message) keeps the dialog open and stores nothing.
std::optional<ViewRefusal> acceptViewOptions(const ViewOptionsForm& f, DisplaySettings& display,
                                             ChannelTable& channels);

// ---- Ranges
struct RangesRow {
    int channel = 0;
    QString name;                  // name + " [" + unit + "]"
    std::array<QString, 3> cells;  // min value, level 1, level 2 (in the user unit)
};
std::vector<RangesRow> loadRanges(const ChannelTable& channels);
void resetRanges(std::vector<RangesRow>& rows, const ChannelTable& channels);
// The value columns' headers ("Min. Value", "Level 1", "Level 2"), as the refusal of a cell names it.
struct RangesColumns {
    std::array<QString, 3> names{QStringLiteral("Min. Value"), QStringLiteral("Level 1"), QStringLiteral("Level 2")};
};
// OK: every value cell read as typed (a comma is its decimal point, platform::parseTypedFloat) and
// stored, or, when a cell reads as no number, nothing stored and the words that refuse that cell,
// naming its channel and column.
std::optional<QString> acceptRanges(const std::vector<RangesRow>& rows, ChannelTable& channels,
                                    const RangesColumns& columns = {});

// ---- Channel units
struct UnitChoice {
    QString name;
    double multiplier;
};
// The unit list of a channel (pressure, ratio, angle, conductivity, temperature, speed, voltage,
// force); empty for a channel without one.
std::vector<UnitChoice> unitListFor(int channel);
// The rows of the units dialog: row n (1..12) shows this channel.
inline constexpr std::array<int, 12> kUnitRowChannels{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 15};
struct UnitsForm {
    std::array<int, 12> chosen{};  // combo index per row
};
UnitsForm loadUnits(const ChannelTable& channels);
void acceptUnits(const UnitsForm& f, ChannelTable& channels);

// ---- Flags
struct FlagsForm {
    std::array<QString, kFlagCount> texts;
    int view = 0;
    bool readOnly = false;
};
// Row labels: 1..9, 0 for the user flags, 11..17 for the system flags.
QString flagRowNumber(int flag);
FlagsForm loadFlags(const FlagTable& flags, bool testRunning);
void acceptFlags(const FlagsForm& f, FlagTable& flags);

// ---- Colours
struct ColorsForm {
    bool barStandard = false;
    BgrColor bar = 0x800000;
    bool buttonsStandard = false;
    BgrColor buttonFrom = 0xF7E2CD, buttonTo = 0xF3A080;
    bool exitStandard = false;
    BgrColor exit = 0xF3A080;
    bool labelTransparent = false;
    BgrColor labelBackground = 0xFFFFFF, labelFont = 0;
};
ColorsForm loadColors(const DisplaySettings& display);
void acceptColors(const ColorsForm& f, DisplaySettings& display);

// The colour pickers of the colour dialog.
enum class ColorPicker { Bar, ButtonFrom, ButtonTo, Exit, LabelBackground, LabelFont };
// A colour chosen in a picker. Choosing the system button face in a picker that has a "standard"
// box (bar, buttons, exit) checks that box.
void pickColor(ColorsForm& f, ColorPicker picker, BgrColor color);
// The colour a picker shows: the system button face while its "standard" box is checked.
BgrColor pickerColor(const ColorsForm& f, ColorPicker picker);
// Whether a picker can be used (not while its "standard" box is checked).
bool pickerEnabled(const ColorsForm& f, ColorPicker picker);

// What the dialog's previews show for the current choices: the bar, the "F1 - New" and "E&xit"
// navigation buttons and the "Sounding" label.
struct ColorsPreview {
    BgrColor bar = 0;
    NavButtonLook newButton;
    NavButtonLook exitButton;
    bool labelTransparent = false;
    BgrColor labelBackground = 0, labelFont = 0;
};
ColorsPreview colorsPreview(const ColorsForm& f);
// The navigation-button colours the settings hold: gradient end, exit gradient start, others' start.
NavButtonColors navButtonColors(const DisplaySettings& display);
// The recording window's exit button as the colour options set it: while enabled, its gradient end
// is the exit colour (ButtonEnabledColor); disabled, it keeps its grey.
NavButtonLook exitButtonLook(NavButtonLook look, const DisplaySettings& display);

}  // namespace recording
