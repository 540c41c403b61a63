// The field logger's settings files. Input: Vardex.ini, then optionally Disscfg.ini and Normal.con,
// separated by lines "%%%%" ("\n%%%%\n"). The files are put into a fresh data folder and program
// folder, read into a fresh logger state with every reader, written back with every writer and read
// again into a second fresh state.
// Properties:
//  - the values read are within the ranges the option dialogs enforce;
//  - Normal.con: 126 bytes or more load (the first 126 exactly as they are when the name's length
//    byte is valid), less leaves the block as it was;
//  - reading what the writers wrote gives the same settings (the writers' output is a fixed point).
// The round trip (every writer, then every reader again) costs about ten times the first read: under
// libFuzzer it runs for one input in kRoundTripEvery, picked by a hash of the input so that a saved
// crash input takes the same path again; the replay of the seeds and of saved inputs runs it for every
// input.
#include "FuzzSupport.h"

#include <platform/Numbers.h>
#include <recording/LoggerState.h>
#include <recording/Settings.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

// Present only in a libFuzzer program (the replay program has no mutator).
extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize) __attribute__((weak));

namespace {

using namespace recording;

constexpr uint32_t kRoundTripEvery = 32;

bool roundTripFor(const uint8_t* data, std::size_t size) {
    if (!LLVMFuzzerMutate) return true;
    uint32_t h = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h % kRoundTripEvery == 0;
}

const char* const kCfgTexts[] = {
    "Data ini file error", "Flag 10", "Flag 11", "Flag 12", "Flag 13", "Flag 14", "Flag 15"};

struct Loaded {
    std::unique_ptr<LoggerState> state;
    int port = 0;
    bool normalCon = false;
};

Loaded readEverything() {
    Loaded l;
    l.state = std::make_unique<LoggerState>();
    LoggerState& s = *l.state;
    LoadSettings(s, cfgInOutTexts(kCfgTexts, 7));
    l.port = ReadBasicSettings(s);
    ReadUserUnits(s);
    l.normalCon = ReadNormalCon(s, normalConPath(s));
    return l;
}

std::string imageText(const std::array<uint8_t, ConeParamsBlock::kImageSize>& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// The numbers of the settings the writers store, as text that must not change through a write and
// a read. Doubles that are written in general form compare by that form; the alarm limits (written
// with a fixed number of decimals) by that text while it holds at most 15 digits.
std::string fingerprint(const LoggerState& s, int port) {
    std::string f;
    auto add = [&f](const std::string& name, const std::string& value) { f += name + "=" + value + "\n"; };
    auto addInt = [&](const std::string& name, int64_t v) { add(name, std::to_string(v)); };
    auto addGeneral = [&](const std::string& name, double v) { add(name, platform::formatGeneral(v)); };
    auto addFixed = [&](const std::string& name, double v, int decimals) {
        add(name, std::fabs(v) < 1e12 ? platform::formatFixed(v, decimals) : "(large)");
    };
    addInt("NWin", s.GraphWindowCount);
    for (int w = 1; w <= kGraphWindowCount; ++w)
        addInt("Window" + std::to_string(w), s.GraphWindows[static_cast<std::size_t>(w)].Channel);
    addInt("SoundingType", s.SoundingType);
    addInt("AlarmsSet", s.AlarmsSetManually);
    addInt("Jed", s.DepthInFeet);
    addGeneral("DepthAxisTo", s.DepthAxisTo);
    addInt("Dist", s.MeasureInterval);
    for (int c = 1; c <= kChannelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        addGeneral("Level1." + std::to_string(c), s.ChannelLevel1[i]);
        addGeneral("Level2." + std::to_string(c), s.ChannelLevel2[i]);
        addGeneral("MinValue." + std::to_string(c), s.ChannelMinValue[i]);
        addGeneral("Multiplier." + std::to_string(c), s.UserUnits[i].Multiplier);
        addInt("UnitIndex." + std::to_string(c), s.UserUnits[i].Index);
    }
    addInt("TallyNumber", s.TallyNumber);
    addInt("Bold", s.BoldFont);
    for (uint32_t c :
         {s.PanelColor, s.ButtonColor, s.ButtonColorFrom, s.ButtonEnabledColor, s.LabelColor, s.LabelFontColor})
        addInt("Color", c);
    addInt("LabT", s.LabelTransparent);
    addInt("View", s.FlagsView);
    addInt("TransmissionType", s.ConeTransmissionType);
    addInt("Transimission", s.MemoryOnly);
    addInt("SendCount", s.MiravoSendCount);
    addInt("Enable", s.MiravoEnable);
    for (std::size_t i = 0; i < s.DissipationIntervals.size(); ++i) {
        addInt("Intervals" + std::to_string(i + 1), s.DissipationIntervals[i]);
        addInt("Speeds" + std::to_string(i + 1), s.DissipationSpeeds[i]);
    }
    addFixed("MaxTiltAngle", s.MaxTiltAngle, 1);
    addFixed("MaxPointResistance", s.MaxPointResistance, 2);
    addInt("Port", port);
    addInt("LastCone", s.LastConeIndex);
    add("Normal.con", imageText(serialize(s.ConeParams)));
    return f;
}

void checkRanges(const LoggerState& s, int port) {
    FUZZ_CHECK(s.GraphWindowCount >= 1 && s.GraphWindowCount <= kGraphWindowCount,
               "NWin " + std::to_string(s.GraphWindowCount));
    for (int w = 1; w <= kGraphWindowCount; ++w) {
        const int c = s.GraphWindows[static_cast<std::size_t>(w)].Channel;
        FUZZ_CHECK(c >= 1 && c <= kChannelCount, "window " + std::to_string(w) + " shows channel " + std::to_string(c));
    }
    FUZZ_CHECK(s.MeasureInterval >= kMinMeasureInterval && s.MeasureInterval <= kMaxMeasureInterval,
               "data-line distance " + std::to_string(s.MeasureInterval));
    FUZZ_CHECK(std::fabs(s.DepthAxisTo) >= kMinDepthRange && std::fabs(s.DepthAxisTo) <= kMaxDepthAxis,
               "depth range " + fuzz::describe(s.DepthAxisTo));
    FUZZ_CHECK(s.FlagsView <= 3, "flags view " + std::to_string(s.FlagsView));
    FUZZ_CHECK(s.MiravoSendCount >= kMinSendCount && s.MiravoSendCount <= kMaxSendCount,
               "send count " + std::to_string(s.MiravoSendCount));
    FUZZ_CHECK(port >= 1 && port <= 256, "port " + std::to_string(port));
    FUZZ_CHECK(std::isfinite(s.MaxTiltAngle) && std::isfinite(s.MaxPointResistance), "alarm limits not finite");
    FUZZ_CHECK(!s.TestDataDir.empty() && s.TestDataDir.back() == '/', "test data folder '" + s.TestDataDir + "'");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");

    // Paths as the logger state makes them from the folders the scratch folder set up, and the cone
    // block of a fresh state; both the same for every input.
    static const auto paths = std::make_unique<LoggerState>();
    static const auto defaults = std::make_unique<LoggerState>();
    static const std::string iniPath = paths->IniFileName;
    static const std::string dissPath = paths->ExeFolder + "Disscfg.ini";
    static const std::string conPath = normalConPath(*paths);
    fuzz::writeFile(iniPath, parts[0]);
    if (parts.size() > 1)
        fuzz::writeFile(dissPath, parts[1]);
    else
        fuzz::removeFile(dissPath);
    if (parts.size() > 2)
        fuzz::writeFile(conPath, parts[2]);
    else
        fuzz::removeFile(conPath);

    const Loaded first = readEverything();
    const LoggerState& s = *first.state;
    checkRanges(s, first.port);

    if (parts.size() > 2 && parts[2].size() >= ConeParamsBlock::kImageSize) {
        FUZZ_CHECK(first.normalCon, "a Normal.con of " + std::to_string(parts[2].size()) + " bytes did not load");
        if (static_cast<uint8_t>(parts[2][0]) <= 20)
            FUZZ_CHECK(imageText(serialize(s.ConeParams)) == parts[2].substr(0, ConeParamsBlock::kImageSize),
                       "Normal.con does not survive a read and a write unchanged");
    } else {
        FUZZ_CHECK(!first.normalCon, "a missing or short Normal.con loaded");
        FUZZ_CHECK(serialize(s.ConeParams) == serialize(defaults->ConeParams), "a short Normal.con changed the block");
    }

    if (!roundTripFor(data, size)) return 0;

    // Every writer, then every reader again.
    FUZZ_CHECK(SaveSettings(s), "SaveSettings failed");
    FUZZ_CHECK(WriteBasicSettings(s, first.port), "WriteBasicSettings failed");
    FUZZ_CHECK(WriteUserUnits(s), "WriteUserUnits failed");
    FUZZ_CHECK(WriteDissipationConfig(s), "WriteDissipationConfig failed");
    std::string error;
    FUZZ_CHECK(WriteNormalCon(s, conPath, &error), "WriteNormalCon failed: " + error);

    const Loaded second = readEverything();
    checkRanges(*second.state, second.port);
    FUZZ_CHECK(second.normalCon, "the written Normal.con did not load");
    const std::string before = fingerprint(s, first.port);
    const std::string after = fingerprint(*second.state, second.port);
    if (before != after) {
        // Name the first setting that changed.
        std::size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
        const std::size_t lineStart = before.rfind('\n', at) == std::string::npos ? 0 : before.rfind('\n', at) + 1;
        fuzz::fail(__FILE__, __LINE__,
                   "settings changed through a write and a read: '" +
                       before.substr(lineStart, before.find('\n', at) - lineStart) + "' became '" +
                       after.substr(lineStart, after.find('\n', at) - lineStart) + "'");
    }
    IsFirstRun(*second.state);
    return 0;
}
