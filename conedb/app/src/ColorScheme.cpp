/*
 * Converts scheme colours between their text form, packed values and Qt colours, and reads and
 * writes the scheme in the "Colors" section of an INI file. readColorScheme takes each key from
 * the file and falls back to a default-constructed scheme's value, noting each unreadable entry in
 * problems when that list is given. writeColorScheme writes all seven keys and then reports
 * whether saving the file succeeded.
 */
#include "pelmora/ColorScheme.h"

#include "platform/ColorText.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace pelmora {

namespace {

constexpr const char* kSection = "Colors";

// The default goes into readString as text, so a missing key yields def's own text. A present key
// that does not parse adds a line to problems and falls back to def.
TColor readColor(const platform::IniFile& ini, const char* key, TColor def, QStringList* problems) {
    const std::string text = ini.readString(kSection, key, colorToText(def).toStdString());
    if (const auto c = textToColor(QString::fromStdString(text))) return *c;
    if (problems)
        problems->append(QStringLiteral("%1=%2 is no colour; %3 is used")
                             .arg(QString::fromLatin1(key), QString::fromStdString(text), colorToText(def)));
    return def;
}

}  // namespace

QString colorToText(TColor color) {
    return QString::fromStdString(platform::colorToText(static_cast<uint32_t>(color)));
}

std::optional<TColor> textToColor(const QString& text) {
    const auto c = platform::colorFromText(text.toStdString());
    if (!c) return std::nullopt;
    return static_cast<TColor>(*c);
}

QColor toQColor(TColor color) {
    const auto u = static_cast<uint32_t>(color);
    // A value whose top byte is all ones names a colour of the application palette through its low
    // byte instead of giving RGB. A low byte not listed gives the Button colour.
    if ((u & 0xFF000000u) == 0xFF000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (u & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
        default: return pal.color(QPalette::Button);
        }
    }
    // Otherwise red is the low byte, green the next and blue the third, so 0x00FF8000 gives red 0,
    // green 128 and blue 255.
    return QColor(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

// Alpha is dropped and the top byte stays zero, so a colour taken from the palette comes back as
// plain RGB, never as a palette reference.
TColor fromQColor(const QColor& color) {
    return static_cast<TColor>(static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
                               (static_cast<uint32_t>(color.blue()) << 16));
}

QString pelmoraIniPath() { return QDir(platform::dataFolder()).filePath(QStringLiteral("Pelmora.ini")); }

ColorScheme readColorScheme(const QString& iniPath, QStringList* problems) {
    const platform::IniFile ini(iniPath.toStdString());
    ColorScheme s;
    // d supplies each key's fallback, so a missing or malformed entry keeps the default scheme's
    // value.
    const ColorScheme d;
    s.labCl = readColor(ini, "LabCl", d.labCl, problems);
    s.labFCl = readColor(ini, "LabFCl", d.labFCl, problems);
    s.fieldCl = readColor(ini, "FieldCl", d.fieldCl, problems);
    s.fieldFCl = readColor(ini, "FieldFCl", d.fieldFCl, problems);
    s.btnFCl = readColor(ini, "BtnFCl", d.btnFCl, problems);
    s.formCl = readColor(ini, "FormCl", d.formCl, problems);
    s.labTr = ini.readBool(kSection, "LabTr", d.labTr);
    return s;
}

bool writeColorScheme(const QString& iniPath, const ColorScheme& s) {
    platform::IniFile ini(iniPath.toStdString());
    ini.writeString(kSection, "LabCl", colorToText(s.labCl).toStdString());
    ini.writeString(kSection, "LabFCl", colorToText(s.labFCl).toStdString());
    ini.writeString(kSection, "FieldCl", colorToText(s.fieldCl).toStdString());
    ini.writeString(kSection, "FieldFCl", colorToText(s.fieldFCl).toStdString());
    ini.writeString(kSection, "BtnFCl", colorToText(s.btnFCl).toStdString());
    ini.writeString(kSection, "FormCl", colorToText(s.formCl).toStdString());
    ini.writeBool(kSection, "LabTr", s.labTr);
    // All keys are set in memory first; the result is only whether writing the file succeeded.
    return ini.save();
}

}  // namespace pelmora
