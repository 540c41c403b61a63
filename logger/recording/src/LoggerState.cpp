#include "recording/LoggerState.h"

#include "recording/Decoder.h"

#include <platform/Paths.h>

namespace recording {

DisplaySettings::DisplaySettings() {
    for (int w = 1; w <= kGraphWindowCount; ++w) GraphWindows[static_cast<std::size_t>(w)].Channel = w;
}

void DisplaySettings::resetGraphWindows() {
    GraphWindowCount = 1;
    for (int w = 1; w <= kGraphWindowCount; ++w) GraphWindows[static_cast<std::size_t>(w)].Channel = 1;
}

int32_t DissipationSettings::interval(double t) const {
    for (std::size_t i = 0; i + 1 < DissipationIntervals.size(); ++i)
        if (t < DissipationIntervals[i + 1]) return DissipationSpeeds[i];
    return DissipationSpeeds[DissipationIntervals.size() - 1];
}

bool DissipationSettings::sampleDue(double& lastKept, double t) const {
    if (t - lastKept > interval(t)) {
        lastKept = t;
        return true;
    }
    return false;
}

LoggerState::LoggerState() { initialise(); }

void LoggerState::countFailedLine() { recording::countDecodeFailure(*this); }

void LoggerState::initialise() {
    DataRoot = platform::dataRoot().toStdString();
    DataFolder = DataRoot + DataSubFolder + "/";
    IniFileName = DataFolder + "Vardex.ini";
    ExeFolder = platform::programFolder().toStdString();
    if (ExeFolder.empty() || ExeFolder.back() != '/') ExeFolder += '/';
    TestDate = cutTo(todayDateText(), 12);
    resetUserUnits();
    TotalForceEnabled = false;
    TotalForceScaling = 1.0;
    for (int i = 0; i < kEndCodeCount; ++i)
        EndCodeTexts[static_cast<std::size_t>(i)] = kDefaultEndCodeTexts[static_cast<std::size_t>(i)];
}

void LoggerState::AllocTestBuffers() {
    resetLevels();
    allocateBuffers();
    resetGraphWindows();
    TallyNumber = 1;
    TallyNumberDate = cutTo(todayDateText(), 16);
}

void LoggerState::FreeTestBuffers() {
    releaseBuffers();
    TestHeader.WaterTable.clear();
}

}  // namespace recording
