#pragma once
// The field logger's state, as the program's owner holds it: the device link's session and every part
// of the recording's state side by side. Each part lives in its own header and is handed to the code
// that uses it; only the owners (the program, the recording controller) hold the whole.
#include "conelink/ConeSession.h"
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"
#include "recording/TestRecord.h"

#include <array>
#include <string>

namespace recording {

// The field logger's state is the device link's session too (the link's fields are the base's: the
// program and settings files, the test file, the transmission, the cone search result, the clock and
// interface state); it counts the lines the link drops with the decoder's failures.
struct LoggerState : conelink::ConeSession,
                     LoggerFolders,
                     ChannelTable,
                     FlagTable,
                     TestRecord,
                     ConeSettings,
                     DisplaySettings,
                     AlarmSettings,
                     SiblingSettings,
                     DissipationSettings,
                     Measurements,
                     DemoState,
                     DecodeFailureCount {
    LoggerState();

    // Counts a dropped line as a decode failure (the 1,000th shows "Decode line error").
    void countFailedLine() override;

    // Start-up: the folders (from platform::dataRoot/programFolder), the test date, the first 13 user
    // units, total force off and the end-code texts. Called by the constructor; tests call it again
    // after setting TERRAVA_DATA_ROOT / TERRAVA_PROGRAM_DIR.
    void initialise();
    // Copies the language table of the global unit into the channel names and flag texts (see
    // recording::applyDeklGlobTexts).
    void applyDeklGlobTexts(const char* const* table, int count) {
        recording::applyDeklGlobTexts(*this, *this, table, count);
    }
    void applyDeklGlobTexts(const std::array<std::string, 13>& channelNames,
                            const std::array<std::string, 10>& flagTexts) {
        recording::applyDeklGlobTexts(*this, *this, channelNames, flagTexts);
    }

    // Copies the default levels, allocates the buffers (counts 0), one graph window showing channel 1
    // in each of the four, TallyNumber 1 and today's date as the tally date.
    void AllocTestBuffers();
    // Releases the buffers and empties the WaterTable field of TestHeader.
    void FreeTestBuffers();
};

}  // namespace recording
