#pragma once
// The colour scheme of the cone database program: seven settings in section "Colors" of Pelmora.ini in
// the data folder. Colours are kept as the platform's colour values (0x00BBGGRR, or a system colour
// 0xFF0000nn) and written in the colour-to-text form: a name such as "clBtnFace" where the colour has
// one, otherwise "$" and eight hexadecimal digits.
#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace pelmora {

using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);

// "clBlack", "clBtnFace", ... or "$00RRGGBB"-style hex of the stored value.
QString colorToText(TColor color);
// The inverse: a colour name (any letter case), "$hex", "0xhex" or a decimal number. Nothing for any
// other text.
std::optional<TColor> textToColor(const QString& text);
// The colour on screen; system colours take the application palette's.
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

struct ColorScheme {
    TColor labCl = clBtnFace;    // label background
    TColor labFCl = clBlack;     // label font
    TColor fieldCl = clBtnFace;  // data field background
    TColor fieldFCl = clBlack;   // data field font
    TColor btnFCl = clBlack;     // button font
    TColor formCl = clBtnFace;   // window background
    bool labTr = true;           // labels transparent
    bool operator==(const ColorScheme&) const = default;
};

// <data folder>/Pelmora.ini
QString pelmoraIniPath();

// Reads the scheme. A key whose value is no colour keeps that key's default; `problems` (optional)
// gets one line per such key.
ColorScheme readColorScheme(const QString& iniPath, QStringList* problems = nullptr);
// Writes the seven keys (other sections and keys of the file are kept). False when the file cannot be
// written.
bool writeColorScheme(const QString& iniPath, const ColorScheme& scheme);

}  // namespace pelmora
