#pragma once
// The field logger's state, as the program's owner holds it: the device link's session and every part
// of the recording's state as named members. Each part lives in its own header and is handed by name
// to the code that uses it; only the owners (the program, the recording controller) hold the whole.
#include "conelink/ConeSession.h"
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"
#include "recording/Settings.h"
#include "recording/TestRecord.h"

#include <array>
#include <functional>
#include <string>

namespace recording {

// The device link's session of the field logger: a line the link drops counts as a decode failure
// (the 1,000th shows "Decode line error"). Assigning another session copies the link's fields and
// keeps counting into this session's own failure count.
class FailureCountingSession : public conelink::ConeSession {
public:
    explicit FailureCountingSession(DecodeFailureCount& failures) : failures_(&failures) {}
    FailureCountingSession(const FailureCountingSession&) = delete;
    FailureCountingSession& operator=(const FailureCountingSession& other) {
        ConeSession::operator=(other);
        return *this;
    }
    ~FailureCountingSession() override = default;

    void countFailedLine() override;

private:
    DecodeFailureCount* failures_;
};

struct LoggerState {
    LoggerState();
    LoggerState(const LoggerState&) = delete;
    LoggerState& operator=(const LoggerState&) = delete;
    LoggerState& operator=(LoggerState&&) = default;

    DecodeFailureCount failures;
    // The link's fields: the program and settings files, the test file, the transmission, the cone
    // search result, the clock and interface state.
    FailureCountingSession session{failures};
    LoggerFolders folders;
    ChannelTable channels;
    FlagTable flags;
    TestRecord test;
    ConeSettings cone;
    DisplaySettings display;
    AlarmSettings alarms;
    SiblingSettings sibling;
    DissipationSettings dissipation;
    Measurements measurements;
    DemoState demo;

    // The parts the settings file reads and writes.
    SettingsParts settings() { return {channels, flags, test, cone, display, alarms, sibling}; }
    ConstSettingsParts settings() const { return {channels, flags, test, cone, display, alarms, sibling}; }

    // Start-up: the folders (from platform::dataRoot/programFolder), the test date, the first 13 user
    // units, total force off and the end-code texts. Called by the constructor; tests call it again
    // after setting TERRAVA_DATA_ROOT / TERRAVA_PROGRAM_DIR.
    void initialise();
    // Copies the language table of the global unit into the channel names and flag texts (see
    // recording::applyDeklGlobTexts).
    void applyDeklGlobTexts(const char* const* table, int count) {
        recording::applyDeklGlobTexts(channels, flags, table, count);
    }
    void applyDeklGlobTexts(const std::array<std::string, 13>& channelNames,
                            const std::array<std::string, 10>& flagTexts) {
        recording::applyDeklGlobTexts(channels, flags, channelNames, flagTexts);
    }

    // Copies the default levels, allocates the buffers (counts 0), one graph window showing channel 1
    // in each of the four, TallyNumber 1 and today's date as the tally date.
    void AllocTestBuffers();
    // Releases the buffers and empties the WaterTable field of TestHeader.
    void FreeTestBuffers();

    // A penetration test in its frame: the buffers allocated and the settings (Vardex.ini read with
    // `texts`, the dissipation configuration, the user units) loaded before `test` runs; the settings
    // saved and the buffers released after it.
    void runTest(const CfgInOutTexts& texts, const std::function<void()>& test);
};

}  // namespace recording
