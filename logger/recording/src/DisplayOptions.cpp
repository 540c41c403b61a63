/*
 * Loads, edits and stores the recording display's option forms: view, ranges, channel units, flags
 * and colours. Each load function copies stored DisplaySettings, ChannelTable or FlagTable values
 * into a plain form struct, and helper functions change that form as the user edits it. Each
 * accept function checks the form and then writes it back; the ones that can refuse finish every
 * check before storing anything. Range texts are shown multiplied by the channel's user-unit
 * multiplier and stored divided by it, so units accepted in the units form change how later range
 * forms read. The colour form ties kButtonFace to its "standard" tick boxes.
 */
#include "recording/DisplayOptions.h"

#include "platform/Cp1250.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace recording {

namespace {
// Converts stored CP1250 bytes, as used for channel names, unit shortcuts and flag texts, to a
// QString.
QString q(const std::string& bytes) { return platform::fromCp1250(bytes); }
}  // namespace

// Maps a list position to its channel; a position outside kViewChannels gives channel 0 rather
// than failing.
int viewItemChannel(int item) {
    if (item < 0 || item >= static_cast<int>(kViewChannels.size())) return 0;
    return kViewChannels[static_cast<std::size_t>(item)];
}

// Reverse of viewItemChannel: returns the first position holding the channel, or -1 when the
// channel is not in the list.
int viewChannelItem(int channel) {
    for (std::size_t i = 0; i < kViewChannels.size(); ++i)
        if (kViewChannels[i] == channel) return static_cast<int>(i);
    return -1;
}

// ---- View options

ViewOptionsForm loadViewOptions(const DisplaySettings& display, const ChannelTable& channels) {
    // Depths are stored in metres and shown in feet when the channel table says so; window slots 1
    // to 4 of GraphWindows fill form channels 0 to 3.
    ViewOptionsForm f;
    f.feet = channels.DepthInFeet;
    const double k = f.feet ? kFeetPerMetre : 1.0;
    f.from = display.DepthAxisFrom * k;
    f.to = display.DepthAxisTo * k;
    f.graphs = std::clamp(display.GraphWindowCount, 1, 4);
    for (int w = 0; w < 4; ++w)
        f.channels[static_cast<std::size_t>(w)] = display.GraphWindows[static_cast<std::size_t>(w + 1)].Channel;
    f.moveRange = display.DepthAutoScale;
    f.bold = display.BoldFont;
    return f;
}

// Rescales the typed depths when the unit box changes. Going to feet multiplies by kFeetPerMetre,
// and going back divides by it, so a round trip returns the typed value up to rounding.
void switchViewUnit(ViewOptionsForm& f, bool feet) {
    if (feet == f.feet) return;
    const double k = feet ? kFeetPerMetre : 1.0 / kFeetPerMetre;
    f.from *= k;
    f.to *= k;
    f.feet = feet;
}

// A digit key jumps straight to the list item of that number: '3' selects item 3 when the list has
// more than three entries. Other keys, or digits past the end, keep the current item.
int viewComboKey(int currentItem, QChar key) {
    if (key.isDigit()) {
        const int item = key.digitValue();
        if (item < static_cast<int>(kViewChannels.size())) return item;
    }
    return currentItem;
}

// Converts the depths back to metres, then refuses a span narrower than 0.2 m or two shown windows
// with the same channel. Both checks run before any write, so a refusal leaves the settings as
// they were.
std::optional<ViewRefusal> acceptViewOptions(const ViewOptionsForm& f, DisplaySettings& display,
                                             ChannelTable& channels) {
    const double k = f.feet ? kFeetPerMetre : 1.0;
    const double from = f.from / k;
    const double to = f.to / k;
    if (std::abs(to - from) < 0.2) {
        platform::prompter().beep();
        // Index -1 marks a refusal that belongs to no window.
        return ViewRefusal{-1, QStringLiteral("The depth range from Min. to Max. must be at least 0.2 m wide.")};
    }
    // Only the windows actually shown are compared; hidden windows may repeat a channel.
    const int graphs = std::clamp(f.graphs, 1, 4);
    for (int a = 0; a < graphs; ++a)
        for (int b = a + 1; b < graphs; ++b)
            if (f.channels[static_cast<std::size_t>(a)] == f.channels[static_cast<std::size_t>(b)]) {
                platform::prompter().beep();
                // Windows are lettered from A, so a duplicate between windows 0 and 2 reads
                // "Window C ... window A".
                return ViewRefusal{b, QStringLiteral("Window %1 shows the same channel as window %2.")
                                          .arg(QChar(u'A' + b))
                                          .arg(QChar(u'A' + a))};
            }
    channels.DepthInFeet = f.feet;
    display.DepthAxisFrom = from;
    display.DepthAxisTo = to;
    // The accepted range also becomes the saved one. The step is half the signed span: 0 to 10 m
    // gives a step of 5.
    display.SavedDepthMin = from;
    display.SavedDepthMax = to;
    display.DepthAxisStep = (to - from) / 2;
    display.GraphWindowCount = graphs;
    for (int w = 0; w < 4; ++w)
        display.GraphWindows[static_cast<std::size_t>(w + 1)].Channel = f.channels[static_cast<std::size_t>(w)];
    display.DepthAutoScale = f.moveRange;
    display.BoldFont = f.bold;
    return std::nullopt;
}

// ---- Ranges

namespace {
// Scales a stored value into the channel's user unit and formats it with the channel's decimal
// count. A stored 2.5 with multiplier 1000 shows as 2500.
QString rangeText(const ChannelTable& channels, int channel, double v) {
    const double m = channels.UserUnits[static_cast<std::size_t>(channel)].Multiplier;
    return QString::fromStdString(platform::formatFixed(v * m, ChannelDecimals[0][static_cast<std::size_t>(channel)]));
}
}  // namespace

// One row per kViewChannels entry, named "name [unit]", with minimum, level 1 and level 2 cells.
std::vector<RangesRow> loadRanges(const ChannelTable& channels) {
    std::vector<RangesRow> rows;
    for (int c : kViewChannels) {
        const auto i = static_cast<std::size_t>(c);
        RangesRow r;
        r.channel = c;
        r.name = q(channels.ChannelNames[i]) + QStringLiteral(" [") + q(channels.UserUnits[i].ShortCut) +
                 QStringLiteral("]");
        r.cells = {rangeText(channels, c, channels.ChannelMinValue[i]),
                   rangeText(channels, c, channels.ChannelLevel1[i]),
                   rangeText(channels, c, channels.ChannelLevel2[i])};
        rows.push_back(r);
    }
    return rows;
}

// Replaces only the cell texts with the defaults, formatted in the current unit. Nothing is stored
// until acceptRanges.
void resetRanges(std::vector<RangesRow>& rows, const ChannelTable& channels) {
    for (RangesRow& r : rows) {
        const auto i = static_cast<std::size_t>(r.channel);
        r.cells = {rangeText(channels, r.channel, DefaultMinValue[i]), rangeText(channels, r.channel, DefaultLevel1[i]),
                   rangeText(channels, r.channel, DefaultLevel2[i])};
    }
}

std::optional<QString> acceptRanges(const std::vector<RangesRow>& rows, ChannelTable& channels,
                                    const RangesColumns& columns) {
    // All cells read before any is stored, so that a refused one leaves every range as it was.
    std::vector<std::array<double, 3>> values;
    values.reserve(rows.size());
    for (const RangesRow& r : rows) {
        std::array<double, 3>& v = values.emplace_back();
        for (std::size_t c = 0; c < 3; ++c) {
            const auto typed = platform::parseTypedFloat(r.cells[c].toStdString());
            if (!typed)
                return platform::typedNumberRefusal(r.name + QStringLiteral(", ") + columns.names[c], r.cells[c],
                                                    QString::fromStdString(platform::takesDecimal()));
            v[c] = *typed;
        }
    }
    // Divides by the multiplier to return to stored units: 500 typed against multiplier 1000
    // stores 0.5. A zero multiplier stores the typed value unchanged.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto i = static_cast<std::size_t>(rows[k].channel);
        const double m = channels.UserUnits[i].Multiplier;
        std::array<double*, 3> targets{&channels.ChannelMinValue[i], &channels.ChannelLevel1[i],
                                       &channels.ChannelLevel2[i]};
        for (std::size_t c = 0; c < 3; ++c) *targets[c] = m != 0 ? values[k][c] / m : values[k][c];
    }
    return std::nullopt;
}

// ---- Channel units

std::vector<UnitChoice> unitListFor(int channel) {
    // Each multiplier converts from the list's first unit: 1 MPa is 1000 kPa. Channels not listed
    // get an empty list, so no choice for them is ever accepted.
    switch (channel) {
    case 1:
    case 2:
    case 3:
    case 10:
        return {
            {QStringLiteral("MPa"), 1.0},         {QStringLiteral("kPa"), 1000},      {QStringLiteral("Pa"), 1000000},
            {QStringLiteral("lb/ft^2"), 20886.0}, {QStringLiteral("lb/in^2"), 145.0}, {QStringLiteral("T/ft^2"), 10.44},
            {QStringLiteral("ksf"), 20.89},       {QStringLiteral("kg/cm^2"), 10.2},  {QStringLiteral("t/m^2"), 102.0},
            {QStringLiteral("atm"), 9.87},        {QStringLiteral("MN/m^2"), 1.0},    {QStringLiteral("kN/m^2"), 1000}};
    case 4:
    case 13: return {{QStringLiteral("%"), 1.0}};
    case 5: return {{QStringLiteral("deg"), 1.0}};
    case 6:
    case 11:
    case 12: return {{QStringLiteral("mS/m"), 1.0}};
    case 7: return {{QString(QChar(0x00B0)) + QStringLiteral("C"), 1.0}};
    case 8: return {{QStringLiteral("mm/s"), 1.0}};
    case 9: return {{QStringLiteral("V"), 1.0}};
    case 15: return {{QStringLiteral("kN"), 1.0}};
    default: return {};
    }
}

UnitsForm loadUnits(const ChannelTable& channels) {
    UnitsForm f;
    for (std::size_t n = 0; n < kUnitRowChannels.size(); ++n) {
        const int c = kUnitRowChannels[n];
        const int index = channels.UserUnits[static_cast<std::size_t>(c)].Index;
        // A stored index outside the channel's list falls back to the first unit.
        f.chosen[n] = index >= 0 && index < static_cast<int>(unitListFor(c).size()) ? index : 0;
    }
    return f;
}

void acceptUnits(const UnitsForm& f, ChannelTable& channels) {
    for (std::size_t n = 0; n < kUnitRowChannels.size(); ++n) {
        const int c = kUnitRowChannels[n];
        if (c == 15)  // shown, but its unit list has one entry and is not stored
            continue;
        TUserUnit& u = channels.UserUnits[static_cast<std::size_t>(c)];
        const auto list = unitListFor(c);
        const int k = f.chosen[n];
        // Unchanged choices are skipped, so their shortcut and multiplier stay exactly as stored.
        if (k == u.Index || k < 0 || k >= static_cast<int>(list.size())) continue;
        u.ShortCut = platform::toCp1250(list[static_cast<std::size_t>(k)].name);
        u.Multiplier = list[static_cast<std::size_t>(k)].multiplier;
        u.Index = k;
    }
}

// ---- Flags

QString flagRowNumber(int flag) {
    // Flags 0 to 8 show as rows 1 to 9 and flag 9 as row 0, matching the top digit row of a
    // keyboard; later flags continue as flag + 1, so flag 10 shows as 11.
    if (flag < 9) return QString::number(flag + 1);
    if (flag == 9) return QStringLiteral("0");
    return QString::number(flag + 1);
}

FlagsForm loadFlags(const FlagTable& flags, bool testRunning) {
    FlagsForm f;
    for (int i = 0; i < kFlagCount; ++i)
        f.texts[static_cast<std::size_t>(i)] = q(flags.FlagTexts[static_cast<std::size_t>(i)]);
    f.view = flags.FlagsView;
    // Flag texts are editable only while no test is running.
    f.readOnly = testRunning;
    return f;
}

void acceptFlags(const FlagsForm& f, FlagTable& flags) {
    for (int i = 0; i < kFlagCount; ++i)
        flags.FlagTexts[static_cast<std::size_t>(i)] = platform::toCp1250(f.texts[static_cast<std::size_t>(i)]);
    // The view value is clamped to 0..3 before it is narrowed to a byte.
    flags.FlagsView = static_cast<uint8_t>(std::clamp(f.view, 0, 3));
}

// ---- Colours

ColorsForm loadColors(const DisplaySettings& display) {
    ColorsForm f;
    // A colour equal to kButtonFace is loaded as "standard". Only ButtonColor decides the buttons
    // box, although accepting it sets both button colours.
    f.barStandard = display.PanelColor == kButtonFace;
    f.bar = display.PanelColor;
    f.buttonsStandard = display.ButtonColor == kButtonFace;
    f.buttonFrom = display.ButtonColorFrom;
    f.buttonTo = display.ButtonColor;
    f.exitStandard = display.ButtonEnabledColor == kButtonFace;
    f.exit = display.ButtonEnabledColor;
    f.labelTransparent = display.LabelTransparent;
    f.labelBackground = display.LabelColor;
    f.labelFont = display.LabelFontColor;
    return f;
}

void acceptColors(const ColorsForm& f, DisplaySettings& display) {
    // A ticked standard box stores kButtonFace in place of the picked colour, and the buttons box
    // governs both ends of the gradient.
    display.PanelColor = f.barStandard ? kButtonFace : f.bar;
    display.ButtonColor = f.buttonsStandard ? kButtonFace : f.buttonTo;
    display.ButtonColorFrom = f.buttonsStandard ? kButtonFace : f.buttonFrom;
    display.ButtonEnabledColor = f.exitStandard ? kButtonFace : f.exit;
    display.LabelTransparent = f.labelTransparent;
    display.LabelColor = f.labelBackground;
    display.LabelFontColor = f.labelFont;
}

namespace {
// The "standard" box of a picker (none for the label pickers); F is ColorsForm, const or not.
template <class F>
auto standardBox(F& f, ColorPicker picker) -> decltype(&f.barStandard) {
    // Returns a pointer whose constness matches the form's. The label pickers have no box and give
    // null.
    switch (picker) {
    case ColorPicker::Bar: return &f.barStandard;
    case ColorPicker::ButtonFrom:
    case ColorPicker::ButtonTo: return &f.buttonsStandard;
    case ColorPicker::Exit: return &f.exitStandard;
    case ColorPicker::LabelBackground:
    case ColorPicker::LabelFont: return nullptr;
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}

template <class F>
auto pickerSlot(F& f, ColorPicker picker) -> decltype((f.bar)) {
    switch (picker) {
    case ColorPicker::Bar: return f.bar;
    case ColorPicker::ButtonFrom: return f.buttonFrom;
    case ColorPicker::ButtonTo: return f.buttonTo;
    case ColorPicker::Exit: return f.exit;
    case ColorPicker::LabelBackground: return f.labelBackground;
    case ColorPicker::LabelFont: return f.labelFont;
    }
    return f.bar;
}
}  // namespace

void pickColor(ColorsForm& f, ColorPicker picker, BgrColor color) {
    // Picking kButtonFace itself ticks the standard box; picking any other colour leaves the box
    // as it is.
    pickerSlot(f, picker) = color;
    if (color == kButtonFace)
        if (bool* standard = standardBox(f, picker)) *standard = true;
}

BgrColor pickerColor(const ColorsForm& f, ColorPicker picker) {
    const bool* standard = standardBox(f, picker);
    // While the box is ticked the picker shows kButtonFace, whatever its stored slot holds.
    return standard && *standard ? kButtonFace : pickerSlot(f, picker);
}

bool pickerEnabled(const ColorsForm& f, ColorPicker picker) {
    const bool* standard = standardBox(f, picker);
    // Label pickers have no box, so they are always enabled.
    return !(standard && *standard);
}

ColorsPreview colorsPreview(const ColorsForm& f) {
    ColorsPreview p;
    p.bar = pickerColor(f, ColorPicker::Bar);
    const BgrColor from = pickerColor(f, ColorPicker::ButtonFrom);
    p.newButton.caption = QStringLiteral("F1 - New");
    // Both preview buttons share the ButtonFrom colour as their gradient start and differ only in
    // the end colour.
    p.newButton.gradientStart = from;
    p.newButton.gradientEnd = pickerColor(f, ColorPicker::ButtonTo);
    p.exitButton.caption = kExitCaption;
    p.exitButton.gradientStart = from;
    p.exitButton.gradientEnd = pickerColor(f, ColorPicker::Exit);
    p.labelTransparent = f.labelTransparent;
    p.labelBackground = f.labelBackground;
    p.labelFont = f.labelFont;
    return p;
}

NavButtonColors navButtonColors(const DisplaySettings& display) {
    // Built from ButtonColor followed by ButtonColorFrom twice.
    return {display.ButtonColor, display.ButtonColorFrom, display.ButtonColorFrom};
}

NavButtonLook exitButtonLook(NavButtonLook look, const DisplaySettings& display) {
    // Only an enabled exit button takes ButtonEnabledColor as its gradient end; a disabled one
    // keeps its look.
    if (look.enabled) look.gradientEnd = display.ButtonEnabledColor;
    return look;
}

}  // namespace recording
