/*
 * Converts colour values to and from text. A value found in the name table is written as that
 * name, and any other as "$" followed by eight upper-case hex digits. Reading trims the text,
 * tries the names without regard to case, and otherwise hands the number to parseInt. Both
 * directions search the same table from the start, so a name that colorToText writes reads back to
 * its value.
 */
#include "platform/ColorText.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"

#include <cctype>
#include <climits>

namespace platform {

namespace {

// One row of the name table, with the name as it is written out and the 32-bit value it stands
// for.
struct NamedColor {
    const char* name;
    uint32_t value;
};

// The usual colour identifiers: the 16 basic colours, four extended ones, the system colours and the
// two special values.
constexpr NamedColor kColorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
};

// Compares byte by byte through tolower, with each byte cast to unsigned char so that bytes above
// 0x7F give tolower no negative argument; lengths must match first.
bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Returns the first row whose value matches exactly, or nullopt when the value has no name.
std::optional<std::string_view> colorName(uint32_t color) {
    for (const auto& c : kColorNames)
        if (c.value == color) return std::string_view(c.name);
    return std::nullopt;
}

// Searches by name without regard to case, so "CLRED" finds the row of "clRed".
std::optional<uint32_t> colorByName(std::string_view name) {
    for (const auto& c : kColorNames)
        if (equalNoCase(name, c.name)) return c.value;
    return std::nullopt;
}

std::string colorToText(uint32_t color) {
    if (const auto name = colorName(color)) return std::string(*name);
    static const char* hex = "0123456789ABCDEF";
    std::string s = "$";
    // Always gives eight digits, zeros included, so 0xABC, which has no name, is written as
    // "$00000ABC".
    for (int shift = 28; shift >= 0; shift -= 4) s += hex[(color >> shift) & 0xF];
    return s;
}

std::optional<uint32_t> colorFromText(std::string_view text) {
    const std::string t = trimmed(text);
    if (const auto named = colorByName(t)) return named;
    // The text must be longer than two characters, so a bare "0x" goes to parseInt unchanged.
    const bool hex0x = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    const auto v = parseInt(hex0x ? "$" + t.substr(2) : t);
    // Accepts INT32_MIN through UINT32_MAX, and a negative value wraps in the cast, so -1 gives
    // 0xFFFFFFFF.
    if (!v || *v < INT32_MIN || *v > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
    return static_cast<uint32_t>(*v);
}

}  // namespace platform
