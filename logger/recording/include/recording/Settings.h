#pragma once
// The field logger's settings files: Vardex.ini in the data folder, Disscfg.ini beside the program and
// the cone parameter block Normal.con in the data folder. Key names are those of existing files,
// misspellings included ("Transimission", "ForceScalling").
//
// Values read from Vardex.ini are clamped to the ranges the option dialogs enforce, so a hand-edited
// file cannot give an out-of-range window count, channel number, data-line distance, depth range or
// send count.
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/LoggerSettings.h"
#include "recording/TestRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conelink {
struct ConeSession;
}
namespace platform {
class IniFile;
}

namespace recording {

// The texts of the language table of the settings unit: slot 0 the error text of a broken Vardex.ini
// ("Data ini file error"), slots 1..6 the default texts of the system flags 10..15.
struct CfgInOutTexts {
    std::array<std::string, 7> slot;
    bool present = false;  // false: the system flag texts keep their current values
};
// From a language table (e.g. lang::vardex::LuCFGINOUT, 7); null slots give empty texts.
CfgInOutTexts cfgInOutTexts(const char* const* table, int count);

// Where the program finds its files, as at its start: the data folder under platform::dataRoot() and
// Vardex.ini in it, and the program's folder (platform::programFolder(), ending in "/").
void locateFiles(LoggerFolders& folders, conelink::ConeSession& session);

// Ranges enforced on values read from Vardex.ini.
inline constexpr int kMinMeasureInterval = 10;
inline constexpr int kMaxMeasureInterval = 32000;
inline constexpr double kMaxDepthAxis = 100.0;  // m, either sign
inline constexpr double kMinDepthRange = 0.2;   // m
inline constexpr int kMinSendCount = 1;
inline constexpr int kMaxSendCount = 100;

// Expands %NAME% environment references (unknown names stay as written) and trims blanks. A result
// longer than 32,767 characters gives an empty text.
std::string ExpandEnvPath(std::string_view text);

// Colour texts: a colour name ("clNavy") or "$00BBGGRR" hexadecimal, both directions.
std::string colorToString(uint32_t color);
std::optional<uint32_t> stringToColor(std::string_view text);

// Each file's readers and writers come twice: on the file by its path, and on an INI text already in
// memory (`ini`), which a writer changes without saving; the file's own versions read or write the
// file and then do the same. `iniFile` is the path of Vardex.ini (the session's IniFileName),
// `programFolder` the folder of Disscfg.ini (the session's ExeFolder).

// The parts of the logger's state whose values Vardex.ini keeps: the graph windows, depth axis, font
// and colours, the sounding type, operator, project, hemispheres, data-line distance and tally number,
// the manual-alarm flag, the depth unit and channel levels, the flag and end-code texts, the cone's
// transmission and the link to the sibling product.
struct SettingsParts {
    SettingsParts(ChannelTable& channels, FlagTable& flags, TestRecord& test, ConeSettings& cone,
                  DisplaySettings& display, AlarmSettings& alarms, SiblingSettings& sibling);

    ChannelTable& channels;
    FlagTable& flags;
    TestRecord& test;
    ConeSettings& cone;
    DisplaySettings& display;
    AlarmSettings& alarms;
    SiblingSettings& sibling;
};

// The same parts, read only (what the writers store).
struct ConstSettingsParts {
    ConstSettingsParts(const SettingsParts& p);
    ConstSettingsParts(const ChannelTable& channels, const FlagTable& flags, const TestRecord& test,
                       const ConeSettings& cone, const DisplaySettings& display, const AlarmSettings& alarms,
                       const SiblingSettings& sibling);

    const ChannelTable& channels;
    const FlagTable& flags;
    const TestRecord& test;
    const ConeSettings& cone;
    const DisplaySettings& display;
    const AlarmSettings& alarms;
    const SiblingSettings& sibling;
};

// Vardex.ini (session.IniFileName). LoadSettings ends with ReadDissipationConfig (in
// session.ExeFolder). A value of the window, sounding-type or alarm group that cannot be read shows the
// CfgInOut slot-0 text as an error box and leaves the rest of that group at its current values.
void LoadSettings(const SettingsParts& parts, DissipationSettings& dissipation, const conelink::ConeSession& session,
                  const CfgInOutTexts& texts);
// The keys of Vardex.ini alone (without the dissipation configuration).
void LoadSettings(const SettingsParts& parts, const CfgInOutTexts& texts, const platform::IniFile& ini);
// Writes the same keys (Flags 0..15; Distance/Dist not when the session's cone is mechanical). False
// when the file could not be written.
bool SaveSettings(const ConstSettingsParts& parts, const conelink::ConeSession& session);
void SaveSettings(const ConstSettingsParts& parts, const conelink::ConeSession& session, platform::IniFile& ini);

// [Test] MaxTiltAngle/MaxPointResistance, [Paths] DataDir (into folders.TestDataDir), [Cone] Last;
// returns [COMM] Port (1..256, else 1). An empty DataDir gives the documents folder + "/Terrava"
// (created).
int ReadBasicSettings(AlarmSettings& alarms, LoggerFolders& folders, ConeSettings& cone, const std::string& iniFile);
int ReadBasicSettings(AlarmSettings& alarms, LoggerFolders& folders, ConeSettings& cone, const platform::IniFile& ini);
// The same keys with the given port and [Files] LastData, the session's TestFileName (only when it
// sorts after " "), into the session's IniFileName.
bool WriteBasicSettings(const AlarmSettings& alarms, const LoggerFolders& folders, const ConeSettings& cone,
                        const conelink::ConeSession& session, int port);
void WriteBasicSettings(const AlarmSettings& alarms, const LoggerFolders& folders, const ConeSettings& cone,
                        const conelink::ConeSession& session, int port, platform::IniFile& ini);
bool WriteComPort(const std::string& iniFile, int port);

// [Units1]..[Units15] ShortCut, Multiplier, Index into UserUnits 1..15.
void ReadUserUnits(ChannelTable& channels, const std::string& iniFile);
void ReadUserUnits(ChannelTable& channels, const platform::IniFile& ini);
bool WriteUserUnits(const ChannelTable& channels, const std::string& iniFile);
void WriteUserUnits(const ChannelTable& channels, platform::IniFile& ini);

// [Flags] FirstRun (default true); when true, writes false. Returns the value read.
bool IsFirstRun(const std::string& iniFile);
bool IsFirstRun(platform::IniFile& ini);

// Disscfg.ini in the program folder, section TABDISS. Read only when the file exists; each key
// defaults to the current value.
std::string dissipationConfigPath(const std::string& programFolder);
void ReadDissipationConfig(DissipationSettings& dissipation, const std::string& programFolder);
void ReadDissipationConfig(DissipationSettings& dissipation, const platform::IniFile& ini);
bool WriteDissipationConfig(const DissipationSettings& dissipation, const std::string& programFolder);
void WriteDissipationConfig(const DissipationSettings& dissipation, platform::IniFile& ini);

// Normal.con: DataFolder + "Normal.con".
std::string normalConPath(const LoggerFolders& folders);
// Reads the first 126 bytes into cone.ConeParams; a missing or short file, or a read error, leaves the
// block unchanged (false).
bool ReadNormalCon(ConeSettings& cone, const std::string& path);
// The same from the file's bytes.
bool ReadNormalConBytes(ConeSettings& cone, std::string_view bytes);
// Writes the 126 bytes (replacing the file as a whole). False on an I/O error, with the reason in
// `error` (UTF-8, naming the file) when given; the old file is then left as it was.
[[nodiscard]] bool WriteNormalCon(const ConeSettings& cone, const std::string& path, std::string* error = nullptr);

}  // namespace recording
