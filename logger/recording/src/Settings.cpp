#include "recording/Settings.h"

#include <platform/AtomicFile.h>
#include <platform/ColorText.h>
#include <platform/Cp1250.h>
#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <platform/Paths.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace recording {

namespace {

using platform::trimmed;

// Paths are kept as the file system's bytes (UTF-8); INI files hold Windows-1250 text, and a path that
// Windows-1250 cannot hold in the form that reads back exactly.
std::string pathToIni(const std::string& path) { return platform::toCp1250Exact(QString::fromStdString(path)); }
std::string pathFromIni(const std::string& text) { return platform::fromCp1250Exact(text).toStdString(); }

std::string channelKey(int c) { return "Channel" + std::to_string(c); }

// Reads one level section in channel order; the first value that is not a number ends it.
void readLevels(const platform::IniFile& ini, const char* section, std::array<double, kChannelSlots>& levels) {
    for (int c = 1; c <= kChannelCount; ++c) {
        const auto idx = static_cast<std::size_t>(c);
        if (!ini.valueExists(section, channelKey(c))) continue;
        const auto v = platform::parseFloat(ini.readString(section, channelKey(c), ""));
        if (!v) return;
        levels[idx] = *v;
    }
}

void writeLevels(platform::IniFile& ini, const char* section, const std::array<double, kChannelSlots>& levels) {
    for (int c = 1; c <= kChannelCount; ++c) {
        const double v = levels[static_cast<std::size_t>(c)];
        if (std::isfinite(v)) ini.writeFloat(section, channelKey(c), v);
    }
}

// A value of the strictly read group: absent gives the default, present but not an integer fails.
std::optional<int64_t> strictInt(const platform::IniFile& ini, const char* section, const char* key, int64_t def) {
    if (!ini.valueExists(section, key)) return def;
    return platform::parseInt(ini.readString(section, key, ""));
}

uint32_t readColor(const platform::IniFile& ini, const char* section, const char* key, uint32_t current) {
    if (!ini.valueExists(section, key)) return current;
    return stringToColor(ini.readString(section, key, "")).value_or(current);
}

std::string rightAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

CfgInOutTexts cfgInOutTexts(const char* const* table, int count) {
    CfgInOutTexts t;
    t.present = table != nullptr;
    for (int i = 0; i < 7; ++i)
        if (table && i < count && table[i]) t.slot[static_cast<std::size_t>(i)] = table[i];
    return t;
}

std::string ExpandEnvPath(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%') {
            const std::size_t end = text.find('%', i + 1);
            if (end != std::string_view::npos && end > i + 1) {
                const std::string name(text.substr(i + 1, end - i - 1));
                if (const char* v = std::getenv(name.c_str())) {
                    out += v;
                    i = end + 1;
                    continue;
                }
                // Unknown name: kept as written; its closing % may open the next reference.
                out.append(text.substr(i, end - i));
                i = end;
                continue;
            }
        }
        out += text[i++];
    }
    if (out.size() > 32767) return std::string();
    return trimmed(out);
}

std::string colorToString(uint32_t color) { return platform::colorToText(color); }

std::optional<uint32_t> stringToColor(std::string_view text) { return platform::colorFromText(text); }

// ---------------------------------------------------------------------------------------------------
// Vardex.ini

void LoadSettings(LoggerState& s, const CfgInOutTexts& texts) {
    LoadSettings(s, texts, platform::IniFile(s.IniFileName));
    ReadDissipationConfig(s);
}

void LoadSettings(LoggerState& s, const CfgInOutTexts& texts, const platform::IniFile& ini) {
    // Windows and the first General keys: a value that cannot be read stops the group.
    {
        bool ok = true;
        auto next = [&](const char* section, const char* key, int64_t def) -> std::optional<int64_t> {
            if (!ok) return std::nullopt;
            auto v = strictInt(ini, section, key, def);
            if (!v) ok = false;
            return v;
        };
        if (auto n = next("Windows", "NWin", 1))
            s.GraphWindowCount = static_cast<int32_t>(std::clamp<int64_t>(*n, 1, kGraphWindowCount));
        for (int w = 1; w <= kGraphWindowCount; ++w) {
            const std::string key = "Window" + std::to_string(w);
            if (auto c = next("Windows", key.c_str(), 0))
                s.GraphWindows[static_cast<std::size_t>(w)].Channel =
                    *c == 0 ? w : static_cast<int32_t>(std::clamp<int64_t>(*c, 1, kChannelCount));
        }
        if (auto t = next("General", "SoundingType", 0))
            s.SoundingType = static_cast<uint8_t>(std::clamp<int64_t>(*t, 0, 255));
        if (ok) {
            s.TestHeader.OperatorName = cutTo(ini.readString("General", "Operator", ""), TDaneOtworu::kShortLen);
            s.TestHeader.ProjectNo = cutTo(ini.readString("General", "ProjectNo", ""), TDaneOtworu::kShortLen);
        }
        if (auto a = next("General", "AlarmsSet", 0)) s.AlarmsSetManually = *a != 0;
        if (!ok)
            platform::prompter().message(platform::MsgKind::Error, QString(), platform::fromCp1250(texts.slot[0]),
                                         platform::Buttons::Ok);
    }
    s.TestLatitude = ini.readString("General", "Latitude", "N");
    s.TestLongitude = ini.readString("General", "Longitude", "E");

    // Depth range: the axis always starts at 0 m.
    s.DepthInFeet = ini.readInteger("Depth", "Jed", 0) != 0;
    double to = static_cast<double>(ini.readInteger("Depth", "Max", 1000)) / 100.0;
    to = std::clamp(to, -kMaxDepthAxis, kMaxDepthAxis);
    if (std::fabs(to) < kMinDepthRange) to = to < 0 ? -kMinDepthRange : kMinDepthRange;
    s.DepthAxisFrom = 0.0;
    s.DepthAxisTo = to;
    s.SavedDepthMin = s.DepthAxisFrom;
    s.SavedDepthMax = s.DepthAxisTo;
    s.DepthAxisStep = (s.DepthAxisTo - s.DepthAxisFrom) / 2;

    s.MeasureInterval = static_cast<int32_t>(
        std::clamp<int64_t>(ini.readInteger("Distance", "Dist", 20), kMinMeasureInterval, kMaxMeasureInterval));

    readLevels(ini, "Level1", s.ChannelLevel1);
    readLevels(ini, "Level2", s.ChannelLevel2);
    readLevels(ini, "MinValue", s.ChannelMinValue);

    const std::string today = cutTo(todayDateText(), 16);
    s.TallyNumber = static_cast<int32_t>(ini.readInteger("Header", "TallyNumber", 1));
    if (ini.readString("Header", "TallyNumberDate", s.TallyNumberDate) != today) s.TallyNumber = 1;
    s.TallyNumberDate = today;

    s.BoldFont = ini.readInteger("Font", "Bold", 1) == 1;

    s.PanelColor = readColor(ini, "Color", "Panel", 0x800000);
    s.ButtonColor = readColor(ini, "Color", "Btn", 0xF3A080);
    s.ButtonColorFrom = readColor(ini, "ColorFrom", "Btn", 0xF7E2CD);
    s.ButtonEnabledColor = readColor(ini, "Color", "BtnE", 0xF3A080);
    s.LabelColor = readColor(ini, "Color", "Lab", 0xFFFFFF);
    s.LabelFontColor = readColor(ini, "Color", "LabF", 0x000000);
    s.LabelTransparent = ini.readBool("Color", "LabT", false);

    for (int f = 0; f < kUserFlagCount; ++f)
        s.FlagTexts[static_cast<std::size_t>(f)] = ini.readString("Flags", std::to_string(f), "");
    for (int f = 10; f <= 15; ++f) {
        auto& text = s.FlagTexts[static_cast<std::size_t>(f)];
        const std::string def = texts.present ? texts.slot[static_cast<std::size_t>(f - 9)] : text;
        text = ini.readString("Flags", std::to_string(f), def);
    }
    s.FlagTexts[16] = ini.readString("Flags", "16", "Mechanical cone cycle start");
    s.FlagsView = static_cast<uint8_t>(std::clamp<int64_t>(ini.readInteger("Flags", "View", 0), 0, 3));

    s.ConeTransmissionType = static_cast<int32_t>(ini.readInteger("Global", "TransmissionType", -1));
    s.MemoryOnly = ini.readBool("Global", "Transimission", false);

    s.MiravoSendCount = static_cast<int32_t>(
        std::clamp<int64_t>(ini.readInteger("MIRAVO", "SendCount", s.MiravoSendCount), kMinSendCount, kMaxSendCount));
    s.MiravoPath = pathFromIni(ini.readString("MIRAVO", "Path", pathToIni(s.MiravoPath)));
    s.MiravoEnable = ini.readBool("MIRAVO", "Enable", s.MiravoEnable);

    for (int i = 0; i < kEndCodeCount; ++i) {
        auto& text = s.EndCodeTexts[static_cast<std::size_t>(i)];
        text = ini.readString("End Codes", "Code" + std::to_string(i + 1), text);
    }
}

bool SaveSettings(const LoggerState& s) {
    platform::IniFile ini(s.IniFileName);
    SaveSettings(s, ini);
    return ini.save();
}

void SaveSettings(const LoggerState& s, platform::IniFile& ini) {
    ini.writeInteger("Windows", "NWin", s.GraphWindowCount);
    for (int w = 1; w <= kGraphWindowCount; ++w)
        ini.writeInteger("Windows", "Window" + std::to_string(w), s.GraphWindows[static_cast<std::size_t>(w)].Channel);
    ini.writeInteger("General", "SoundingType", s.SoundingType);
    ini.writeString("General", "Operator", s.TestHeader.OperatorName);
    ini.writeString("General", "ProjectNo", s.TestHeader.ProjectNo);
    ini.writeBool("General", "AlarmsSet", s.AlarmsSetManually);
    ini.writeString("General", "Latitude", s.TestLatitude);
    ini.writeString("General", "Longitude", s.TestLongitude);

    ini.writeInteger("Depth", "Jed", s.DepthInFeet ? 1 : 0);
    if (std::isfinite(s.SavedDepthMin))
        ini.writeInteger("Depth", "Min", platform::roundHalfEven(s.SavedDepthMin * 100));
    if (std::isfinite(s.SavedDepthMax))
        ini.writeInteger("Depth", "Max", platform::roundHalfEven(s.SavedDepthMax * 100));
    if (s.ConeSearchResult.ConeType != conelink::ConeTypeMechanical)
        ini.writeInteger("Distance", "Dist", s.MeasureInterval);

    writeLevels(ini, "Level1", s.ChannelLevel1);
    writeLevels(ini, "Level2", s.ChannelLevel2);
    writeLevels(ini, "MinValue", s.ChannelMinValue);

    ini.writeString("Fonts", "Name", s.GraphFontName);
    ini.writeInteger("Header", "TallyNumber", s.TallyNumber);
    ini.writeString("Header", "TallyNumberDate", cutTo(todayDateText(), 16));
    ini.writeInteger("Font", "Bold", s.BoldFont ? 1 : 0);

    ini.writeString("Color", "Panel", colorToString(s.PanelColor));
    ini.writeString("Color", "Btn", colorToString(s.ButtonColor));
    ini.writeString("ColorFrom", "Btn", colorToString(s.ButtonColorFrom));
    ini.writeString("Color", "BtnE", colorToString(s.ButtonEnabledColor));
    ini.writeString("Color", "Lab", colorToString(s.LabelColor));
    ini.writeString("Color", "LabF", colorToString(s.LabelFontColor));
    ini.writeBool("Color", "LabT", s.LabelTransparent);

    for (int f = 0; f <= 15; ++f) ini.writeString("Flags", std::to_string(f), s.FlagTexts[static_cast<std::size_t>(f)]);
    ini.writeInteger("Flags", "View", s.FlagsView);

    ini.writeInteger("Global", "TransmissionType", s.ConeTransmissionType);
    ini.writeBool("Global", "Transimission", s.MemoryOnly);

    ini.writeInteger("MIRAVO", "SendCount", s.MiravoSendCount);
    ini.writeString("MIRAVO", "Path", pathToIni(s.MiravoPath));
    ini.writeBool("MIRAVO", "Enable", s.MiravoEnable);

    for (int i = 0; i < kEndCodeCount; ++i)
        ini.writeString("End Codes", "Code" + std::to_string(i + 1), s.EndCodeTexts[static_cast<std::size_t>(i)]);
}

int ReadBasicSettings(LoggerState& s) { return ReadBasicSettings(s, platform::IniFile(s.IniFileName)); }

int ReadBasicSettings(LoggerState& s, const platform::IniFile& ini) {
    s.MaxTiltAngle = platform::parseLeadingFloat(ini.readString("Test", "MaxTiltAngle", "5"));
    s.MaxPointResistance = platform::parseLeadingFloat(ini.readString("Test", "MaxPointResistance", "20"));
    int64_t port = ini.readInteger("COMM", "Port", 1);
    if (port < 1 || port > 256) port = 1;

    std::string dir = pathFromIni(ini.readString("Paths", "DataDir", ""));
    if (dir.empty()) {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = (docs.isEmpty() ? QDir::homePath() : docs) + "/Terrava";
        QDir().mkpath(path);
        dir = path.toStdString();
    }
    if (dir.back() != '/') dir += '/';
    s.TestDataDir = dir;
    s.LastConeIndex = static_cast<int32_t>(ini.readInteger("Cone", "Last", -1));
    return static_cast<int>(port);
}

bool WriteBasicSettings(const LoggerState& s, int port) {
    platform::IniFile ini(s.IniFileName);
    WriteBasicSettings(s, port, ini);
    return ini.save();
}

void WriteBasicSettings(const LoggerState& s, int port, platform::IniFile& ini) {
    if (std::isfinite(s.MaxTiltAngle))
        ini.writeString("Test", "MaxTiltAngle", rightAligned(platform::formatFixed(s.MaxTiltAngle, 1), 10));
    if (std::isfinite(s.MaxPointResistance))
        ini.writeString("Test", "MaxPointResistance", rightAligned(platform::formatFixed(s.MaxPointResistance, 2), 10));
    ini.writeInteger("COMM", "Port", port);
    ini.writeString("Paths", "DataDir", pathToIni(s.TestDataDir));
    ini.writeInteger("Cone", "Last", s.LastConeIndex);
    if (s.TestFileName.compare(" ") > 0) ini.writeString("Files", "LastData", pathToIni(s.TestFileName));
}

bool WriteComPort(const LoggerState& s, int port) {
    platform::IniFile ini(s.IniFileName);
    ini.writeInteger("COMM", "Port", port);
    return ini.save();
}

void ReadUserUnits(LoggerState& s) { ReadUserUnits(s, platform::IniFile(s.IniFileName)); }

void ReadUserUnits(LoggerState& s, const platform::IniFile& ini) {
    for (int c = 1; c <= kChannelCount; ++c) {
        const std::string section = "Units" + std::to_string(c);
        auto& u = s.UserUnits[static_cast<std::size_t>(c)];
        u.ShortCut = ini.readString(section, "ShortCut", kDefaultUnits[static_cast<std::size_t>(c)]);
        u.Multiplier = ini.readFloat(section, "Multiplier", 1.0);
        u.Index = static_cast<int32_t>(ini.readInteger(section, "Index", 0));
    }
}

bool WriteUserUnits(const LoggerState& s) {
    platform::IniFile ini(s.IniFileName);
    WriteUserUnits(s, ini);
    return ini.save();
}

void WriteUserUnits(const LoggerState& s, platform::IniFile& ini) {
    for (int c = 1; c <= kChannelCount; ++c) {
        const std::string section = "Units" + std::to_string(c);
        const auto& u = s.UserUnits[static_cast<std::size_t>(c)];
        ini.writeString(section, "ShortCut", u.ShortCut);
        if (std::isfinite(u.Multiplier)) ini.writeFloat(section, "Multiplier", u.Multiplier);
        ini.writeInteger(section, "Index", u.Index);
    }
}

bool IsFirstRun(const LoggerState& s) {
    platform::IniFile ini(s.IniFileName);
    const bool first = IsFirstRun(ini);
    if (first) ini.save();
    return first;
}

bool IsFirstRun(platform::IniFile& ini) {
    const bool first = ini.readBool("Flags", "FirstRun", true);
    if (first) ini.writeBool("Flags", "FirstRun", false);
    return first;
}

// ---------------------------------------------------------------------------------------------------
// Disscfg.ini

std::string dissipationConfigPath(const LoggerState& s) {
    const QString dir = QString::fromStdString(s.ExeFolder);
    if (auto found = platform::findFileIgnoreCase(dir, "Disscfg.ini")) return found->toStdString();
    return s.ExeFolder + "Disscfg.ini";
}

void ReadDissipationConfig(LoggerState& s) {
    const std::string path = dissipationConfigPath(s);
    if (!QFile::exists(QString::fromStdString(path))) return;
    ReadDissipationConfig(s, platform::IniFile(path));
}

void ReadDissipationConfig(LoggerState& s, const platform::IniFile& ini) {
    for (int i = 0; i < 10; ++i) {
        auto& iv = s.DissipationIntervals[static_cast<std::size_t>(i)];
        auto& sp = s.DissipationSpeeds[static_cast<std::size_t>(i)];
        iv = static_cast<int32_t>(ini.readInteger("TABDISS", "Intervals" + std::to_string(i + 1), iv));
        sp = static_cast<int32_t>(ini.readInteger("TABDISS", "Speeds" + std::to_string(i + 1), sp));
    }
}

bool WriteDissipationConfig(const LoggerState& s) {
    platform::IniFile ini(dissipationConfigPath(s));
    WriteDissipationConfig(s, ini);
    return ini.save();
}

void WriteDissipationConfig(const LoggerState& s, platform::IniFile& ini) {
    for (int i = 0; i < 10; ++i) {
        ini.writeInteger("TABDISS", "Intervals" + std::to_string(i + 1),
                         s.DissipationIntervals[static_cast<std::size_t>(i)]);
        ini.writeInteger("TABDISS", "Speeds" + std::to_string(i + 1), s.DissipationSpeeds[static_cast<std::size_t>(i)]);
    }
}

// ---------------------------------------------------------------------------------------------------
// Normal.con

std::string normalConPath(const LoggerState& s) { return s.DataFolder + "Normal.con"; }

bool ReadNormalCon(LoggerState& s, const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.read(ConeParamsBlock::kImageSize);
    return ReadNormalConBytes(s, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool ReadNormalConBytes(LoggerState& s, std::string_view bytes) {
    if (bytes.size() < ConeParamsBlock::kImageSize) return false;
    s.ConeParams = deserializeConeParams(reinterpret_cast<const uint8_t*>(bytes.data()));
    return true;
}

bool WriteNormalCon(const LoggerState& s, const std::string& path, std::string* error) {
    const auto image = serialize(s.ConeParams);
    QString why;
    const bool ok = platform::writeFileAtomically(
        QString::fromStdString(path),
        QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())), &why);
    if (!ok && error) *error = why.toStdString();
    return ok;
}

}  // namespace recording
