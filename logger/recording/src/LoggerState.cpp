/*
 * Sets up, resets and tears down the logger's shared state around a test. Construction fills in
 * files, date, user units, total-force defaults and end-code texts. DissipationSettings picks a
 * sampling interval by elapsed time and decides whether a sample is kept. runTest fixes the call
 * order: allocate buffers, load settings, read user units, run the callback, save settings, free
 * buffers.
 */
#include "recording/LoggerState.h"

#include "recording/Decoder.h"


namespace recording {

DisplaySettings::DisplaySettings() {
    // Windows are indexed from 1 to kGraphWindowCount, so slot 0 is never set here; window w
    // starts on channel w.
    for (int w = 1; w <= kGraphWindowCount; ++w) GraphWindows[static_cast<std::size_t>(w)].Channel = w;
}

void DisplaySettings::resetGraphWindows() {
    GraphWindowCount = 1;
    for (int w = 1; w <= kGraphWindowCount; ++w) GraphWindows[static_cast<std::size_t>(w)].Channel = 1;
}

// Returns the speed of the first span whose next boundary lies above t. With intervals {0, 60,
// 300}, t = 100 gives speed 1 and t = 500 falls through to speed 2. DissipationIntervals must not
// be empty, and DissipationSpeeds must be at least as long.
int32_t DissipationSettings::interval(double t) const {
    for (std::size_t i = 0; i + 1 < DissipationIntervals.size(); ++i)
        if (t < DissipationIntervals[i + 1]) return DissipationSpeeds[i];
    return DissipationSpeeds[DissipationIntervals.size() - 1];
}

bool DissipationSettings::sampleDue(double& lastKept, double t) const {
    // The gap must exceed the interval strictly: with lastKept 10, t 15 and interval 5, no sample
    // is kept. lastKept advances only when a sample is kept.
    if (t - lastKept > interval(t)) {
        lastKept = t;
        return true;
    }
    return false;
}

LoggerState::LoggerState() { initialise(); }

void FailureCountingSession::countFailedLine() { countDecodeFailure(*failures_); }

void LoggerState::initialise() {
    locateFiles(folders, session);
    test.TestDate = cutTo(todayDateText(), 12);
    channels.resetUserUnits();
    session.TotalForceEnabled = false;
    session.TotalForceScaling = 1.0;
    for (int i = 0; i < kEndCodeCount; ++i)
        flags.EndCodeTexts[static_cast<std::size_t>(i)] = kDefaultEndCodeTexts[static_cast<std::size_t>(i)];
}

void LoggerState::AllocTestBuffers() {
    channels.resetLevels();
    measurements.allocateBuffers();
    display.resetGraphWindows();
    test.TallyNumber = 1;
    test.TallyNumberDate = cutTo(todayDateText(), 16);
}

void LoggerState::runTest(const CfgInOutTexts& texts, const std::function<void()>& test) {
    AllocTestBuffers();
    LoadSettings(settings(), dissipation, session, texts);
    ReadUserUnits(channels, session.IniFileName);
    if (test) test();
    SaveSettings(settings(), session);
    FreeTestBuffers();
}

void LoggerState::FreeTestBuffers() {
    measurements.releaseBuffers();
    test.TestHeader.WaterTable.clear();
}

}  // namespace recording
