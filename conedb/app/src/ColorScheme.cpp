#include "pelmora/ColorScheme.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace pelmora {

namespace {

struct NamedColor {
    TColor value;
    const char* name;
};

// The colour names of the platform's colour-to-text form.
constexpr std::array<NamedColor, 37> kNames{{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {static_cast<TColor>(0xFF000000u), "clScrollBar"},
    {static_cast<TColor>(0xFF000001u), "clBackground"},
    {static_cast<TColor>(0xFF000002u), "clActiveCaption"},
    {static_cast<TColor>(0xFF000003u), "clInactiveCaption"},
    {static_cast<TColor>(0xFF000004u), "clMenu"},
    {static_cast<TColor>(0xFF000005u), "clWindow"},
    {static_cast<TColor>(0xFF000006u), "clWindowFrame"},
    {static_cast<TColor>(0xFF000007u), "clMenuText"},
    {static_cast<TColor>(0xFF000008u), "clWindowText"},
    {static_cast<TColor>(0xFF000009u), "clCaptionText"},
    {static_cast<TColor>(0xFF00000Du), "clHighlight"},
    {static_cast<TColor>(0xFF00000Eu), "clHighlightText"},
    {static_cast<TColor>(0xFF00000Fu), "clBtnFace"},
    {static_cast<TColor>(0xFF000010u), "clBtnShadow"},
    {static_cast<TColor>(0xFF000011u), "clGrayText"},
    {static_cast<TColor>(0xFF000012u), "clBtnText"},
    {static_cast<TColor>(0xFF000014u), "clBtnHighlight"},
}};

constexpr const char* kSection = "Colors";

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
    for (const NamedColor& n : kNames)
        if (n.value == color) return QString::fromLatin1(n.name);
    return QStringLiteral("$%1").arg(static_cast<uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> textToColor(const QString& text) {
    const QString t = text.trimmed();
    for (const NamedColor& n : kNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return n.value;
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > static_cast<qint64>(UINT32_MAX)) return std::nullopt;
    return static_cast<TColor>(static_cast<uint32_t>(v));
}

QColor toQColor(TColor color) {
    const auto u = static_cast<uint32_t>(color);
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
    return QColor(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

TColor fromQColor(const QColor& color) {
    return static_cast<TColor>(static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
                               (static_cast<uint32_t>(color.blue()) << 16));
}

QString pelmoraIniPath() { return QDir(platform::dataFolder()).filePath(QStringLiteral("Pelmora.ini")); }

ColorScheme readColorScheme(const QString& iniPath, QStringList* problems) {
    const platform::IniFile ini(iniPath.toStdString());
    ColorScheme s;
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
    return ini.save();
}

}  // namespace pelmora
