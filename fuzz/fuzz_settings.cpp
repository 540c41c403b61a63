// The field logger's settings files. Input: Vardex.ini, then optionally Disscfg.ini and Normal.con,
// separated by lines "%%%%" ("\n%%%%\n"). The texts are read from memory into fresh parts of the
// logger's state with every reader, written back with every writer and read again into fresh parts.
// Properties:
//  - the values read are within the ranges the option dialogs enforce;
//  - Normal.con: 126 bytes or more load (the first 126 exactly as they are when the name's length
//    byte is valid), less leaves the block as it was;
//  - reading what the writers wrote gives the same settings (the writers' output is a fixed point).
// Under libFuzzer nothing goes through files, so that an input costs only the readers and writers, and
// the round trip (every writer, then every reader again: about three times the first read) runs for one
// input in kRoundTripEvery, picked by a hash of the input so that a saved crash input takes the same
// path again. The replay of the seeds and of saved inputs runs it for every input, and also puts the
// texts into the real files of a data folder and a program folder and checks that the readers and
// writers by path give the same settings and the same file text.
#include "FuzzSupport.h"

#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <recording/Settings.h>
#include <testsupport/LoggerParts.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace recording;
using platform::IniFile;

constexpr uint32_t kRoundTripEvery = 8;

bool roundTripFor(const uint8_t* data, std::size_t size) {
    if (fuzz::replaying()) return true;
    uint32_t h = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h % kRoundTripEvery == 0;
}

const char* const kCfgTexts[] = {
    "Data ini file error", "Flag 10", "Flag 11", "Flag 12", "Flag 13", "Flag 14", "Flag 15"};

using testsupport::SettingsFileParts;


struct Loaded {
    std::unique_ptr<SettingsFileParts> owned;  // the parts read into, when made for this read
    SettingsFileParts* state = nullptr;
    int port = 0;
    bool normalCon = false;
};

// The three files' contents; a file that is not there is null.
struct Files {
    const IniFile* vardex = nullptr;
    const IniFile* dissipation = nullptr;
    const std::string_view* normalCon = nullptr;
};

// Reads into `s`, which is first made equal to `fresh` (parts as the logger makes them at its start).
Loaded readEverything(const Files& files, const SettingsFileParts& fresh, SettingsFileParts& s) {
    Loaded l;
    s = fresh;
    l.state = &s;
    LoadSettings(s.settings(), cfgInOutTexts(kCfgTexts, 7), *files.vardex);
    if (files.dissipation) ReadDissipationConfig(s.dissipation, *files.dissipation);
    l.port = ReadBasicSettings(s.alarms, s.folders, s.cone, *files.vardex);
    ReadUserUnits(s.channels, *files.vardex);
    l.normalCon = files.normalCon && ReadNormalConBytes(s.cone, *files.normalCon);
    return l;
}

// The same through the files of the logger's folders.
Loaded readEverythingFromFiles() {
    Loaded l;
    l.owned = std::make_unique<SettingsFileParts>();
    l.state = l.owned.get();
    SettingsFileParts& s = *l.state;
    LoadSettings(s.settings(), s.dissipation, s.session, cfgInOutTexts(kCfgTexts, 7));
    l.port = ReadBasicSettings(s.alarms, s.folders, s.cone, s.session.IniFileName);
    ReadUserUnits(s.channels, s.session.IniFileName);
    l.normalCon = ReadNormalCon(s.cone, normalConPath(s.folders));
    return l;
}

std::string imageText(const std::array<uint8_t, ConeParamsBlock::kImageSize>& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// The numbers of the settings the writers store, as text that must not change through a write and
// a read, into `f` (whose storage is kept from one input to the next). Doubles that are written in
// general form compare by that form; the alarm limits (written with a fixed number of decimals) by that
// text while it holds at most 15 digits.
const std::string& fingerprint(const SettingsFileParts& s, int port, std::string& f) {
    f.clear();
    auto add = [&f](std::string_view name, std::string_view value) {
        f.append(name).append(1, '=').append(value).append(1, '\n');
    };
    auto addInt = [&](std::string_view name, int64_t v) { add(name, std::to_string(v)); };
    auto addGeneral = [&](std::string_view name, double v) { add(name, platform::formatGeneral(v)); };
    auto addFixed = [&](std::string_view name, double v, int decimals) {
        add(name, std::fabs(v) < 1e12 ? platform::formatFixed(v, decimals) : "(large)");
    };
    addInt("NWin", s.display.GraphWindowCount);
    for (int w = 1; w <= kGraphWindowCount; ++w)
        addInt("Window" + std::to_string(w), s.display.GraphWindows[static_cast<std::size_t>(w)].Channel);
    addInt("SoundingType", s.test.SoundingType);
    addInt("AlarmsSet", s.alarms.AlarmsSetManually);
    addInt("Jed", s.channels.DepthInFeet);
    addGeneral("DepthAxisTo", s.display.DepthAxisTo);
    addInt("Dist", s.test.MeasureInterval);
    for (int c = 1; c <= kChannelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        addGeneral("Level1." + std::to_string(c), s.channels.ChannelLevel1[i]);
        addGeneral("Level2." + std::to_string(c), s.channels.ChannelLevel2[i]);
        addGeneral("MinValue." + std::to_string(c), s.channels.ChannelMinValue[i]);
        addGeneral("Multiplier." + std::to_string(c), s.channels.UserUnits[i].Multiplier);
        addInt("UnitIndex." + std::to_string(c), s.channels.UserUnits[i].Index);
    }
    addInt("TallyNumber", s.test.TallyNumber);
    addInt("Bold", s.display.BoldFont);
    for (uint32_t c : {s.display.PanelColor, s.display.ButtonColor, s.display.ButtonColorFrom,
                       s.display.ButtonEnabledColor, s.display.LabelColor, s.display.LabelFontColor})
        addInt("Color", c);
    addInt("LabT", s.display.LabelTransparent);
    addInt("View", s.flags.FlagsView);
    addInt("TransmissionType", s.cone.ConeTransmissionType);
    addInt("Transimission", s.cone.MemoryOnly);
    addInt("SendCount", s.sibling.MiravoSendCount);
    addInt("Enable", s.sibling.MiravoEnable);
    for (std::size_t i = 0; i < s.dissipation.DissipationIntervals.size(); ++i) {
        addInt("Intervals" + std::to_string(i + 1), s.dissipation.DissipationIntervals[i]);
        addInt("Speeds" + std::to_string(i + 1), s.dissipation.DissipationSpeeds[i]);
    }
    addFixed("MaxTiltAngle", s.alarms.MaxTiltAngle, 1);
    addFixed("MaxPointResistance", s.alarms.MaxPointResistance, 2);
    addInt("Port", port);
    addInt("LastCone", s.cone.LastConeIndex);
    add("Normal.con", imageText(serialize(s.cone.ConeParams)));
    return f;
}

std::string fingerprint(const SettingsFileParts& s, int port) {
    std::string f;
    fingerprint(s, port, f);
    return f;
}

void checkRanges(const SettingsFileParts& s, int port) {
    FUZZ_CHECK(s.display.GraphWindowCount >= 1 && s.display.GraphWindowCount <= kGraphWindowCount,
               "NWin " + std::to_string(s.display.GraphWindowCount));
    for (int w = 1; w <= kGraphWindowCount; ++w) {
        const int c = s.display.GraphWindows[static_cast<std::size_t>(w)].Channel;
        FUZZ_CHECK(c >= 1 && c <= kChannelCount, "window " + std::to_string(w) + " shows channel " + std::to_string(c));
    }
    FUZZ_CHECK(s.test.MeasureInterval >= kMinMeasureInterval && s.test.MeasureInterval <= kMaxMeasureInterval,
               "data-line distance " + std::to_string(s.test.MeasureInterval));
    FUZZ_CHECK(std::fabs(s.display.DepthAxisTo) >= kMinDepthRange && std::fabs(s.display.DepthAxisTo) <= kMaxDepthAxis,
               "depth range " + fuzz::describe(s.display.DepthAxisTo));
    FUZZ_CHECK(s.flags.FlagsView <= 3, "flags view " + std::to_string(s.flags.FlagsView));
    FUZZ_CHECK(s.sibling.MiravoSendCount >= kMinSendCount && s.sibling.MiravoSendCount <= kMaxSendCount,
               "send count " + std::to_string(s.sibling.MiravoSendCount));
    FUZZ_CHECK(port >= 1 && port <= 256, "port " + std::to_string(port));
    FUZZ_CHECK(std::isfinite(s.alarms.MaxTiltAngle) && std::isfinite(s.alarms.MaxPointResistance),
               "alarm limits not finite");
    FUZZ_CHECK(!s.folders.TestDataDir.empty() && s.folders.TestDataDir.back() == '/',
               "test data folder '" + s.folders.TestDataDir + "'");
}

// Names the first setting in which two fingerprints differ.
void checkSameSettings(const std::string& before, const std::string& after, const std::string& through) {
    if (before == after) return;
    std::size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    const std::size_t lineStart = before.rfind('\n', at) == std::string::npos ? 0 : before.rfind('\n', at) + 1;
    fuzz::fail(__FILE__, __LINE__,
               "settings changed through " + through + ": '" +
                   before.substr(lineStart, before.find('\n', at) - lineStart) + "' became '" +
                   after.substr(lineStart, after.find('\n', at) - lineStart) + "'");
}

// The replay's check of the readers and writers by path against those in memory: the same settings
// read, and the same text written.
void checkTheFiles(const std::vector<std::string_view>& parts, const Loaded& fromMemory, const std::string& vardexOut,
                   const std::string& dissipationOut) {
    static const auto paths = std::make_unique<SettingsFileParts>();
    const std::string& iniPath = paths->session.IniFileName;
    const std::string dissPath = paths->session.ExeFolder + "Disscfg.ini";
    const std::string conPath = normalConPath(paths->folders);
    fuzz::writeFile(iniPath, parts[0]);
    if (parts.size() > 1)
        fuzz::writeFile(dissPath, parts[1]);
    else
        fuzz::removeFile(dissPath);
    if (parts.size() > 2)
        fuzz::writeFile(conPath, parts[2]);
    else
        fuzz::removeFile(conPath);

    const Loaded first = readEverythingFromFiles();
    FUZZ_CHECK(first.normalCon == fromMemory.normalCon, "Normal.con loads from the file but not from memory or back");
    checkSameSettings(fingerprint(*fromMemory.state, fromMemory.port), fingerprint(*first.state, first.port),
                      "reading the files instead of memory");

    const SettingsFileParts& s = *first.state;
    FUZZ_CHECK(SaveSettings(s.settings(), s.session), "SaveSettings failed");
    FUZZ_CHECK(WriteBasicSettings(s.alarms, s.folders, s.cone, s.session, first.port), "WriteBasicSettings failed");
    FUZZ_CHECK(WriteUserUnits(s.channels, s.session.IniFileName), "WriteUserUnits failed");
    FUZZ_CHECK(WriteDissipationConfig(s.dissipation, s.session.ExeFolder), "WriteDissipationConfig failed");
    std::string error;
    FUZZ_CHECK(WriteNormalCon(s.cone, conPath, &error), "WriteNormalCon failed: " + error);
    FUZZ_CHECK(fuzz::readFile(iniPath) == vardexOut, "Vardex.ini written by path differs from the text in memory");
    FUZZ_CHECK(fuzz::readFile(dissPath) == dissipationOut,
               "Disscfg.ini written by path differs from the text in memory");
    FUZZ_CHECK(fuzz::readFile(conPath) == imageText(serialize(s.cone.ConeParams)), "Normal.con written differs");

    const Loaded second = readEverythingFromFiles();
    checkSameSettings(fingerprint(s, first.port), fingerprint(*second.state, second.port),
                      "a write and a read of the files");
    IniFile again = IniFile::fromText(vardexOut);
    FUZZ_CHECK(IsFirstRun(second.state->session.IniFileName) == IsFirstRun(again),
               "the first-run flag differs from the one in memory");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    // Parts as the logger makes them at its start, made once (their cone block is the same for every
    // input), and the parts every input reads into, each first made equal to them.
    struct Parts {
        SettingsFileParts fresh, first, second;
        std::string before, after;  // the fingerprints of the round trip
    };
    static const auto reused = std::make_unique<Parts>();
    const SettingsFileParts* const defaults = &reused->fresh;

    IniFile vardex = IniFile::fromText(parts[0]);
    IniFile dissipation = IniFile::fromText(parts.size() > 1 ? parts[1] : std::string_view());
    Files files{&vardex, parts.size() > 1 ? &dissipation : nullptr, parts.size() > 2 ? &parts[2] : nullptr};
    const Loaded first = readEverything(files, reused->fresh, reused->first);
    const SettingsFileParts& s = *first.state;
    checkRanges(s, first.port);

    if (parts.size() > 2 && parts[2].size() >= ConeParamsBlock::kImageSize) {
        FUZZ_CHECK(first.normalCon, "a Normal.con of " + std::to_string(parts[2].size()) + " bytes did not load");
        if (static_cast<uint8_t>(parts[2][0]) <= 20)
            FUZZ_CHECK(imageText(serialize(s.cone.ConeParams)) == parts[2].substr(0, ConeParamsBlock::kImageSize),
                       "Normal.con does not survive a read and a write unchanged");
    } else {
        FUZZ_CHECK(!first.normalCon, "a missing or short Normal.con loaded");
        FUZZ_CHECK(serialize(s.cone.ConeParams) == serialize(defaults->cone.ConeParams),
                   "a short Normal.con changed the block");
    }

    if (!roundTripFor(data, size)) return 0;

    // Every writer into the texts as read (the files' writers each change the file the one before
    // left), then every reader again on the texts they give.
    SaveSettings(s.settings(), s.session, vardex);
    WriteBasicSettings(s.alarms, s.folders, s.cone, s.session, first.port, vardex);
    WriteUserUnits(s.channels, vardex);
    WriteDissipationConfig(s.dissipation, dissipation);
    const std::string vardexOut = vardex.text();
    const std::string dissipationOut = dissipation.text();
    const std::string conOut = imageText(serialize(s.cone.ConeParams));
    IniFile vardexAgain = IniFile::fromText(vardexOut);
    const IniFile dissipationAgain = IniFile::fromText(dissipationOut);
    const std::string_view conAgain(conOut);
    const Loaded second = readEverything({&vardexAgain, &dissipationAgain, &conAgain}, reused->fresh, reused->second);
    checkRanges(*second.state, second.port);
    FUZZ_CHECK(second.normalCon, "the written Normal.con did not load");
    checkSameSettings(fingerprint(s, first.port, reused->before),
                      fingerprint(*second.state, second.port, reused->after), "a write and a read");
    // The first-run flag, once cleared, stays cleared.
    IsFirstRun(vardexAgain);
    FUZZ_CHECK(!IsFirstRun(vardexAgain), "FirstRun still set after it was cleared");

    if (fuzz::replaying()) checkTheFiles(parts, first, vardexOut, dissipationOut);
    return 0;
}
