/*
 * Reads and writes the logger's settings: the main INI file named by the session, the dissipation
 * table in the program folder, and the binary cone parameter file. Most readers and writers come
 * in pairs, one taking a path or session and one taking an IniFile. The path form opens the file
 * and calls the IniFile form, and for writers it then saves the file. Numbered key names are built
 * at compile time. Readers keep a current or fallback value when a key is absent, and clamp
 * several numbers into their allowed ranges.
 */
#include "recording/Settings.h"

#include "conelink/ConeSession.h"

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
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace recording {

namespace {

using platform::trimmed;

// Paths are kept as the file system's bytes (UTF-8); INI files hold Windows-1250 text, and a path that
// Windows-1250 cannot hold in the form that reads back exactly.
std::string pathToIni(const std::string& path) { return platform::toCp1250Exact(QString::fromStdString(path)); }
std::string pathFromIni(const std::string& text) { return platform::fromCp1250Exact(text).toStdString(); }

// The names of numbered keys and sections ("Channel1" .. "Channel15"), made when the program is built:
// the settings are read and written by these names many times over.
struct NumberedName {
    // Sixteen bytes hold the longest prefix used here plus up to two digits.
    std::array<char, 16> text{};
    std::size_t size = 0;
    constexpr operator std::string_view() const { return {text.data(), size}; }
};

// Entry n is the prefix followed by n in decimal, so numberedNames<15>("Channel") holds "Channel3"
// at index 3 and "Channel12" at index 12. Entry 0 exists, but channel loops start at 1.
template <std::size_t Last>
constexpr std::array<NumberedName, Last + 1> numberedNames(std::string_view prefix) {
    static_assert(Last < 100);
    std::array<NumberedName, Last + 1> names{};
    for (std::size_t n = 0; n <= Last; ++n) {
        NumberedName& name = names[n];
        for (const char c : prefix) name.text[name.size++] = c;
        if (n >= 10) name.text[name.size++] = static_cast<char>('0' + n / 10);
        name.text[name.size++] = static_cast<char>('0' + n % 10);
    }
    return names;
}

constexpr auto kChannelKeys = numberedNames<kChannelCount>("Channel");
constexpr auto kUnitsSections = numberedNames<kChannelCount>("Units");
constexpr auto kWindowKeys = numberedNames<kGraphWindowCount>("Window");
// The empty prefix gives the keys "0" to "16" of the Flags section.
constexpr auto kFlagKeys = numberedNames<16>("");
constexpr auto kEndCodeKeys = numberedNames<kEndCodeCount>("Code");
constexpr auto kIntervalKeys = numberedNames<10>("Intervals");
constexpr auto kSpeedKeys = numberedNames<10>("Speeds");

std::string_view channelKey(int c) { return kChannelKeys[static_cast<std::size_t>(c)]; }

// Reads one level section in channel order; the first value that is not a number ends it.
void readLevels(const platform::IniFile& ini, const char* section, std::array<double, kChannelSlots>& levels) {
    // An absent key is skipped and keeps its current level. The first value that fails to parse
    // returns, so a bad Channel4, for example, leaves channels 4 onward as they were.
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
        // Non-finite levels are left out of the write.
        if (std::isfinite(v)) ini.writeFloat(section, channelKey(c), v);
    }
}

// A value of the strictly read group: absent gives the default, present but not an integer fails.
std::optional<int64_t> strictInt(const platform::IniFile& ini, std::string_view section, std::string_view key, int64_t def) {
    if (!ini.valueExists(section, key)) return def;
    return platform::parseInt(ini.readString(section, key, ""));
}

uint32_t readColor(const platform::IniFile& ini, std::string_view section, std::string_view key, uint32_t current) {
    // Both an absent key and text that stringToColor rejects leave the current colour.
    if (!ini.valueExists(section, key)) return current;
    return stringToColor(ini.readString(section, key, "")).value_or(current);
}

// Pads on the left with spaces, so "5.0" at width 10 gets seven spaces; longer text is returned as
// it is.
std::string rightAligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

// DataFolder joins DataRoot and DataSubFolder as they are and adds a closing '/'. ExeFolder also
// ends in '/', which dissipationConfigPath relies on when it appends the file name.
void locateFiles(LoggerFolders& folders, conelink::ConeSession& session) {
    folders.DataRoot = platform::dataRoot().toStdString();
    folders.DataFolder = folders.DataRoot + folders.DataSubFolder + "/";
    session.IniFileName = folders.DataFolder + "Vardex.ini";
    session.ExeFolder = platform::programFolder().toStdString();
    if (session.ExeFolder.empty() || session.ExeFolder.back() != '/') session.ExeFolder += '/';
}

CfgInOutTexts cfgInOutTexts(const char* const* table, int count) {
    CfgInOutTexts t;
    // present tells LoadSettings whether to take slots 1 to 6 as the defaults for flags 10 to 15.
    // Slots the table lacks stay empty.
    t.present = table != nullptr;
    for (int i = 0; i < 7; ++i)
        if (table && i < count && table[i]) t.slot[static_cast<std::size_t>(i)] = table[i];
    return t;
}

// Replaces %NAME% with the environment variable NAME, so with HOME=/h, "%HOME%/x" gives "/h/x". An
// unknown name is kept, so "%NOPE%x" stays "%NOPE%x"; "%%" and a lone % are copied through. A
// result over 32767 bytes gives an empty string; any other result is trimmed.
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

SettingsParts::SettingsParts(ChannelTable& channels, FlagTable& flags, TestRecord& test, ConeSettings& cone,
                             DisplaySettings& display, AlarmSettings& alarms, SiblingSettings& sibling)
    : channels(channels), flags(flags), test(test), cone(cone), display(display), alarms(alarms), sibling(sibling) {}

// Gives read-only access to the same objects that the SettingsParts refers to.
ConstSettingsParts::ConstSettingsParts(const SettingsParts& p)
    : ConstSettingsParts(p.channels, p.flags, p.test, p.cone, p.display, p.alarms, p.sibling) {}

ConstSettingsParts::ConstSettingsParts(const ChannelTable& channels, const FlagTable& flags, const TestRecord& test,
                                       const ConeSettings& cone, const DisplaySettings& display,
                                       const AlarmSettings& alarms, const SiblingSettings& sibling)
    : channels(channels), flags(flags), test(test), cone(cone), display(display), alarms(alarms), sibling(sibling) {}

// Reads the main INI file named by the session, then the dissipation table from the program
// folder.
void LoadSettings(const SettingsParts& parts, DissipationSettings& dissipation, const conelink::ConeSession& session,
                  const CfgInOutTexts& texts) {
    LoadSettings(parts, texts, platform::IniFile(session.IniFileName));
    ReadDissipationConfig(dissipation, session.ExeFolder);
}

void LoadSettings(const SettingsParts& parts, const CfgInOutTexts& texts, const platform::IniFile& ini) {
    DisplaySettings& display = parts.display;
    TestRecord& test = parts.test;
    ChannelTable& channels = parts.channels;
    FlagTable& flags = parts.flags;
    // Windows and the first General keys: a value that cannot be read stops the group.
    {
        bool ok = true;
        // Once a value fails, every later call returns nullopt without reading. The keys after the
        // failure keep their current values, and the error message is shown once.
        auto next = [&](std::string_view section, std::string_view key, int64_t def) -> std::optional<int64_t> {
            if (!ok) return std::nullopt;
            auto v = strictInt(ini, section, key, def);
            if (!v) ok = false;
            return v;
        };
        if (auto n = next("Windows", "NWin", 1))
            display.GraphWindowCount = static_cast<int32_t>(std::clamp<int64_t>(*n, 1, kGraphWindowCount));
        for (int w = 1; w <= kGraphWindowCount; ++w) {
            // A window key of 0 means window w shows channel w; other values are clamped. For
            // example, Window3=0 gives channel 3 and Window3=99 gives kChannelCount.
            if (auto c = next("Windows", kWindowKeys[static_cast<std::size_t>(w)], 0))
                display.GraphWindows[static_cast<std::size_t>(w)].Channel =
                    *c == 0 ? w : static_cast<int32_t>(std::clamp<int64_t>(*c, 1, kChannelCount));
        }
        if (auto t = next("General", "SoundingType", 0))
            test.SoundingType = static_cast<uint8_t>(std::clamp<int64_t>(*t, 0, 255));
        // Operator and ProjectNo are read only when no earlier value in the group has failed.
        if (ok) {
            test.TestHeader.OperatorName = cutTo(ini.readString("General", "Operator", ""), TDaneOtworu::kShortLen);
            test.TestHeader.ProjectNo = cutTo(ini.readString("General", "ProjectNo", ""), TDaneOtworu::kShortLen);
        }
        if (auto a = next("General", "AlarmsSet", 0)) parts.alarms.AlarmsSetManually = *a != 0;
        if (!ok)
            platform::prompter().message(platform::MsgKind::Error, QString(), platform::fromCp1250(texts.slot[0]),
                                         platform::Buttons::Ok);
    }
    test.TestLatitude = ini.readString("General", "Latitude", "N");
    test.TestLongitude = ini.readString("General", "Longitude", "E");

    // Depth range: the axis always starts at 0 m.
    channels.DepthInFeet = ini.readInteger("Depth", "Jed", 0) != 0;
    // Max is stored in hundredths, so 1000 gives 10.0. It is clamped to ±kMaxDepthAxis and then
    // pushed out to at least kMinDepthRange from zero, keeping its sign. The step becomes half the
    // range, for example 5.0 for an axis of 0 to 10.
    double to = static_cast<double>(ini.readInteger("Depth", "Max", 1000)) / 100.0;
    to = std::clamp(to, -kMaxDepthAxis, kMaxDepthAxis);
    if (std::fabs(to) < kMinDepthRange) to = to < 0 ? -kMinDepthRange : kMinDepthRange;
    display.DepthAxisFrom = 0.0;
    display.DepthAxisTo = to;
    display.SavedDepthMin = display.DepthAxisFrom;
    display.SavedDepthMax = display.DepthAxisTo;
    display.DepthAxisStep = (display.DepthAxisTo - display.DepthAxisFrom) / 2;

    // Dist defaults to 20 and is clamped to the range from kMinMeasureInterval to
    // kMaxMeasureInterval.
    test.MeasureInterval = static_cast<int32_t>(
        std::clamp<int64_t>(ini.readInteger("Distance", "Dist", 20), kMinMeasureInterval, kMaxMeasureInterval));

    readLevels(ini, "Level1", channels.ChannelLevel1);
    readLevels(ini, "Level2", channels.ChannelLevel2);
    readLevels(ini, "MinValue", channels.ChannelMinValue);

    // The tally number restarts at 1 whenever the stored date differs from today. When the date
    // key is missing, the date already in memory is compared instead. In both cases the date in
    // memory becomes today.
    const std::string today = cutTo(todayDateText(), 16);
    test.TallyNumber = static_cast<int32_t>(ini.readInteger("Header", "TallyNumber", 1));
    if (ini.readString("Header", "TallyNumberDate", test.TallyNumberDate) != today) test.TallyNumber = 1;
    test.TallyNumberDate = today;

    display.BoldFont = ini.readInteger("Font", "Bold", 1) == 1;

    // An absent or unreadable colour takes the default given in each call.
    display.PanelColor = readColor(ini, "Color", "Panel", 0x800000);
    display.ButtonColor = readColor(ini, "Color", "Btn", 0xF3A080);
    display.ButtonColorFrom = readColor(ini, "ColorFrom", "Btn", 0xF7E2CD);
    display.ButtonEnabledColor = readColor(ini, "Color", "BtnE", 0xF3A080);
    display.LabelColor = readColor(ini, "Color", "Lab", 0xFFFFFF);
    display.LabelFontColor = readColor(ini, "Color", "LabF", 0x000000);
    display.LabelTransparent = ini.readBool("Color", "LabT", false);

    // User flag texts default to empty. Flags 10 to 15 default to table slots 1 to 6 when a table
    // is present, and otherwise to their current text; flag 16 has its own default text.
    for (int f = 0; f < kUserFlagCount; ++f)
        flags.FlagTexts[static_cast<std::size_t>(f)] = ini.readString("Flags", kFlagKeys[static_cast<std::size_t>(f)], "");
    for (int f = 10; f <= 15; ++f) {
        auto& text = flags.FlagTexts[static_cast<std::size_t>(f)];
        const std::string def = texts.present ? texts.slot[static_cast<std::size_t>(f - 9)] : text;
        text = ini.readString("Flags", kFlagKeys[static_cast<std::size_t>(f)], def);
    }
    flags.FlagTexts[16] = ini.readString("Flags", "16", "Mechanical cone cycle start");
    // View is clamped to the range 0 to 3.
    flags.FlagsView = static_cast<uint8_t>(std::clamp<int64_t>(ini.readInteger("Flags", "View", 0), 0, 3));

    parts.cone.ConeTransmissionType = static_cast<int32_t>(ini.readInteger("Global", "TransmissionType", -1));
    parts.cone.MemoryOnly = ini.readBool("Global", "Transimission", false);

    // SendCount is clamped to its limits. Path and Enable default to the values already in memory,
    // with the path converted for the INI file and back.
    parts.sibling.MiravoSendCount = static_cast<int32_t>(std::clamp<int64_t>(
        ini.readInteger("MIRAVO", "SendCount", parts.sibling.MiravoSendCount), kMinSendCount, kMaxSendCount));
    parts.sibling.MiravoPath = pathFromIni(ini.readString("MIRAVO", "Path", pathToIni(parts.sibling.MiravoPath)));
    parts.sibling.MiravoEnable = ini.readBool("MIRAVO", "Enable", parts.sibling.MiravoEnable);

    // The keys Code1 onward fill end code texts 0 onward; an absent key keeps the current text.
    for (int i = 0; i < kEndCodeCount; ++i) {
        auto& text = flags.EndCodeTexts[static_cast<std::size_t>(i)];
        text = ini.readString("End Codes", kEndCodeKeys[static_cast<std::size_t>(i + 1)], text);
    }
}

// Returns whether saving the file succeeded.
bool SaveSettings(const ConstSettingsParts& parts, const conelink::ConeSession& session) {
    platform::IniFile ini(session.IniFileName);
    SaveSettings(parts, session, ini);
    return ini.save();
}

void SaveSettings(const ConstSettingsParts& parts, const conelink::ConeSession& session, platform::IniFile& ini) {
    const DisplaySettings& display = parts.display;
    const TestRecord& test = parts.test;
    const ChannelTable& channels = parts.channels;
    const FlagTable& flags = parts.flags;
    ini.writeInteger("Windows", "NWin", display.GraphWindowCount);
    for (int w = 1; w <= kGraphWindowCount; ++w)
        ini.writeInteger("Windows", kWindowKeys[static_cast<std::size_t>(w)],
                         display.GraphWindows[static_cast<std::size_t>(w)].Channel);
    ini.writeInteger("General", "SoundingType", test.SoundingType);
    ini.writeString("General", "Operator", test.TestHeader.OperatorName);
    ini.writeString("General", "ProjectNo", test.TestHeader.ProjectNo);
    ini.writeBool("General", "AlarmsSet", parts.alarms.AlarmsSetManually);
    ini.writeString("General", "Latitude", test.TestLatitude);
    ini.writeString("General", "Longitude", test.TestLongitude);

    ini.writeInteger("Depth", "Jed", channels.DepthInFeet ? 1 : 0);
    // Depths are written in hundredths, the scale that LoadSettings divides by. Non-finite values
    // are skipped.
    if (std::isfinite(display.SavedDepthMin))
        ini.writeInteger("Depth", "Min", platform::roundHalfEven(display.SavedDepthMin * 100));
    if (std::isfinite(display.SavedDepthMax))
        ini.writeInteger("Depth", "Max", platform::roundHalfEven(display.SavedDepthMax * 100));
    // The measuring interval is not written for a mechanical cone.
    if (session.ConeSearchResult.ConeType != conelink::ConeTypeMechanical)
        ini.writeInteger("Distance", "Dist", test.MeasureInterval);

    writeLevels(ini, "Level1", channels.ChannelLevel1);
    writeLevels(ini, "Level2", channels.ChannelLevel2);
    writeLevels(ini, "MinValue", channels.ChannelMinValue);

    ini.writeString("Fonts", "Name", display.GraphFontName);
    ini.writeInteger("Header", "TallyNumber", test.TallyNumber);
    // The stored date is always today, which is the value LoadSettings compares against to keep
    // the tally number.
    ini.writeString("Header", "TallyNumberDate", cutTo(todayDateText(), 16));
    ini.writeInteger("Font", "Bold", display.BoldFont ? 1 : 0);

    ini.writeString("Color", "Panel", colorToString(display.PanelColor));
    ini.writeString("Color", "Btn", colorToString(display.ButtonColor));
    ini.writeString("ColorFrom", "Btn", colorToString(display.ButtonColorFrom));
    ini.writeString("Color", "BtnE", colorToString(display.ButtonEnabledColor));
    ini.writeString("Color", "Lab", colorToString(display.LabelColor));
    ini.writeString("Color", "LabF", colorToString(display.LabelFontColor));
    ini.writeBool("Color", "LabT", display.LabelTransparent);

    // Only flags 0 to 15 are written.
    for (int f = 0; f <= 15; ++f)
        ini.writeString("Flags", kFlagKeys[static_cast<std::size_t>(f)], flags.FlagTexts[static_cast<std::size_t>(f)]);
    ini.writeInteger("Flags", "View", flags.FlagsView);

    ini.writeInteger("Global", "TransmissionType", parts.cone.ConeTransmissionType);
    ini.writeBool("Global", "Transimission", parts.cone.MemoryOnly);

    ini.writeInteger("MIRAVO", "SendCount", parts.sibling.MiravoSendCount);
    ini.writeString("MIRAVO", "Path", pathToIni(parts.sibling.MiravoPath));
    ini.writeBool("MIRAVO", "Enable", parts.sibling.MiravoEnable);

    for (int i = 0; i < kEndCodeCount; ++i)
        ini.writeString("End Codes", kEndCodeKeys[static_cast<std::size_t>(i + 1)],
                        flags.EndCodeTexts[static_cast<std::size_t>(i)]);
}

int ReadBasicSettings(AlarmSettings& alarms, LoggerFolders& folders, ConeSettings& cone, const std::string& iniFile) {
    return ReadBasicSettings(alarms, folders, cone, platform::IniFile(iniFile));
}

// Returns the COM port and fills in the alarm limits, the data folder and the last cone index.
int ReadBasicSettings(AlarmSettings& alarms, LoggerFolders& folders, ConeSettings& cone, const platform::IniFile& ini) {
    alarms.MaxTiltAngle = platform::parseLeadingFloat(ini.readString("Test", "MaxTiltAngle", "5"));
    alarms.MaxPointResistance = platform::parseLeadingFloat(ini.readString("Test", "MaxPointResistance", "20"));
    int64_t port = ini.readInteger("COMM", "Port", 1);
    // Any port outside the range 1 to 256 becomes 1.
    if (port < 1 || port > 256) port = 1;

    std::string dir = pathFromIni(ini.readString("Paths", "DataDir", ""));
    // When DataDir is empty, a folder under the documents location is created and used; the home
    // folder stands in when there is no documents location.
    if (dir.empty()) {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = (docs.isEmpty() ? QDir::homePath() : docs) + "/Terrava";
        QDir().mkpath(path);
        dir = path.toStdString();
    }
    // The stored path always ends in '/'.
    if (dir.back() != '/') dir += '/';
    folders.TestDataDir = dir;
    cone.LastConeIndex = static_cast<int32_t>(ini.readInteger("Cone", "Last", -1));
    return static_cast<int>(port);
}

bool WriteBasicSettings(const AlarmSettings& alarms, const LoggerFolders& folders, const ConeSettings& cone,
                        const conelink::ConeSession& session, int port) {
    platform::IniFile ini(session.IniFileName);
    WriteBasicSettings(alarms, folders, cone, session, port, ini);
    return ini.save();
}

void WriteBasicSettings(const AlarmSettings& alarms, const LoggerFolders& folders, const ConeSettings& cone,
                        const conelink::ConeSession& session, int port, platform::IniFile& ini) {
    // The alarm limits are written as fixed-point text right-aligned in 10 characters, and
    // non-finite values are skipped.
    if (std::isfinite(alarms.MaxTiltAngle))
        ini.writeString("Test", "MaxTiltAngle", rightAligned(platform::formatFixed(alarms.MaxTiltAngle, 1), 10));
    if (std::isfinite(alarms.MaxPointResistance))
        ini.writeString("Test", "MaxPointResistance",
                        rightAligned(platform::formatFixed(alarms.MaxPointResistance, 2), 10));
    ini.writeInteger("COMM", "Port", port);
    ini.writeString("Paths", "DataDir", pathToIni(folders.TestDataDir));
    ini.writeInteger("Cone", "Last", cone.LastConeIndex);
    // An empty name or a single space does not sort after " ", so neither is written.
    if (session.TestFileName.compare(" ") > 0) ini.writeString("Files", "LastData", pathToIni(session.TestFileName));
}

bool WriteComPort(const std::string& iniFile, int port) {
    platform::IniFile ini(iniFile);
    ini.writeInteger("COMM", "Port", port);
    return ini.save();
}

void ReadUserUnits(ChannelTable& channels, const std::string& iniFile) {
    ReadUserUnits(channels, platform::IniFile(iniFile));
}

void ReadUserUnits(ChannelTable& channels, const platform::IniFile& ini) {
    for (int c = 1; c <= kChannelCount; ++c) {
        const std::string_view section = kUnitsSections[static_cast<std::size_t>(c)];
        auto& u = channels.UserUnits[static_cast<std::size_t>(c)];
        u.ShortCut = ini.readString(section, "ShortCut", kDefaultUnits[static_cast<std::size_t>(c)]);
        u.Multiplier = ini.readFloat(section, "Multiplier", 1.0);
        u.Index = static_cast<int32_t>(ini.readInteger(section, "Index", 0));
    }
}

bool WriteUserUnits(const ChannelTable& channels, const std::string& iniFile) {
    platform::IniFile ini(iniFile);
    WriteUserUnits(channels, ini);
    return ini.save();
}

void WriteUserUnits(const ChannelTable& channels, platform::IniFile& ini) {
    for (int c = 1; c <= kChannelCount; ++c) {
        const std::string_view section = kUnitsSections[static_cast<std::size_t>(c)];
        const auto& u = channels.UserUnits[static_cast<std::size_t>(c)];
        ini.writeString(section, "ShortCut", u.ShortCut);
        if (std::isfinite(u.Multiplier)) ini.writeFloat(section, "Multiplier", u.Multiplier);
        ini.writeInteger(section, "Index", u.Index);
    }
}

// The file is saved only on the first run, so that FirstRun=false persists.
bool IsFirstRun(const std::string& iniFile) {
    platform::IniFile ini(iniFile);
    const bool first = IsFirstRun(ini);
    if (first) ini.save();
    return first;
}

bool IsFirstRun(platform::IniFile& ini) {
    // A missing key counts as the first run; writing false makes every later call return false.
    const bool first = ini.readBool("Flags", "FirstRun", true);
    if (first) ini.writeBool("Flags", "FirstRun", false);
    return first;
}

// ---------------------------------------------------------------------------------------------------
// Disscfg.ini

std::string dissipationConfigPath(const std::string& programFolder) {
    const QString dir = QString::fromStdString(programFolder);
    // The file name is matched ignoring case. When no match exists, the name as written is
    // returned, so a writer can create it.
    if (auto found = platform::findFileIgnoreCase(dir, "Disscfg.ini")) return found->toStdString();
    return programFolder + "Disscfg.ini";
}

void ReadDissipationConfig(DissipationSettings& dissipation, const std::string& programFolder) {
    const std::string path = dissipationConfigPath(programFolder);
    // When the file is missing, the dissipation settings stay as they are.
    if (!QFile::exists(QString::fromStdString(path))) return;
    ReadDissipationConfig(dissipation, platform::IniFile(path));
}

void ReadDissipationConfig(DissipationSettings& dissipation, const platform::IniFile& ini) {
    for (int i = 0; i < 10; ++i) {
        auto& iv = dissipation.DissipationIntervals[static_cast<std::size_t>(i)];
        auto& sp = dissipation.DissipationSpeeds[static_cast<std::size_t>(i)];
        // Intervals1 to Intervals10 and Speeds1 to Speeds10 fill entries 0 to 9; an absent key
        // keeps the current value.
        iv = static_cast<int32_t>(ini.readInteger("TABDISS", kIntervalKeys[static_cast<std::size_t>(i + 1)], iv));
        sp = static_cast<int32_t>(ini.readInteger("TABDISS", kSpeedKeys[static_cast<std::size_t>(i + 1)], sp));
    }
}

bool WriteDissipationConfig(const DissipationSettings& dissipation, const std::string& programFolder) {
    platform::IniFile ini(dissipationConfigPath(programFolder));
    WriteDissipationConfig(dissipation, ini);
    return ini.save();
}

void WriteDissipationConfig(const DissipationSettings& dissipation, platform::IniFile& ini) {
    for (int i = 0; i < 10; ++i) {
        ini.writeInteger("TABDISS", kIntervalKeys[static_cast<std::size_t>(i + 1)],
                         dissipation.DissipationIntervals[static_cast<std::size_t>(i)]);
        ini.writeInteger("TABDISS", kSpeedKeys[static_cast<std::size_t>(i + 1)],
                         dissipation.DissipationSpeeds[static_cast<std::size_t>(i)]);
    }
}

// ---------------------------------------------------------------------------------------------------
// Normal.con

std::string normalConPath(const LoggerFolders& folders) { return folders.DataFolder + "Normal.con"; }

// Reads at most one image of bytes. A file that cannot be opened gives false and leaves the cone
// unchanged.
bool ReadNormalCon(ConeSettings& cone, const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.read(ConeParamsBlock::kImageSize);
    return ReadNormalConBytes(cone, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool ReadNormalConBytes(ConeSettings& cone, std::string_view bytes) {
    // Fewer bytes than one image give false and leave the cone unchanged.
    if (bytes.size() < ConeParamsBlock::kImageSize) return false;
    cone.ConeParams = deserializeConeParams(reinterpret_cast<const uint8_t*>(bytes.data()));
    return true;
}

// Writes the whole image atomically. On failure the reason is copied to error when error is not
// null.
bool WriteNormalCon(const ConeSettings& cone, const std::string& path, std::string* error) {
    const auto image = serialize(cone.ConeParams);
    QString why;
    const bool ok = platform::writeFileAtomically(
        QString::fromStdString(path),
        QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())), &why);
    if (!ok && error) *error = why.toStdString();
    return ok;
}

}  // namespace recording
