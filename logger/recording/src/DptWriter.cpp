#include "recording/DptWriter.h"

#include "recording/SampleBuffers.h"

#include "platform/AtomicFile.h"
#include "platform/Numbers.h"

#include <cmath>

namespace recording {

namespace {

std::string fixed(double v, int decimals) {
    if (!std::isfinite(v)) return "9999";
    return platform::formatFixed(v, decimals);
}

// Sample i of a buffer, or its last sample when it holds fewer (0 when empty).
float sampleOrLast(const SampleBuffer& b, int i) {
    if (b.Count <= 0) return 0.0f;
    return i <= b.Count ? b.value(i) : b.lastValue();
}

}  // namespace

DptWriter::DptWriter(LoggerState& s) : s_(s) {}

std::string DptWriter::dptFileName(const std::string& testFileName) {
    const auto slash = testFileName.find_last_of('/');
    const auto dot = testFileName.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? testFileName.substr(0, dot) : testFileName) + ".DPT";
}

void DptWriter::setSaveState(SaveState st) {
    saveState_ = st;
    if (onSaveStateChanged) onSaveStateChanged(st);
}

bool DptWriter::createDptFile(const std::string& path, const std::string& headerLine, const std::string& coneLine) {
    setSaveState(SaveState::Saving);
    path_ = path;
    const std::string bytes = "$\r\n" + headerLine + "\r\n" + coneLine + "\r\n";
    const bool ok = platform::writeFileAtomically(QString::fromStdString(path), QByteArray::fromStdString(bytes));
    clearDissipationBuffers(s_);
    lineCount_ = 0;
    setSaveState(ok ? SaveState::Saved : SaveState::Error);
    return ok;
}

bool DptWriter::createDptFile(const CptWriter& cpt) {
    return createDptFile(dptFileName(s_.TestFileName), cpt.headerLine(true), cpt.coneLine());
}

void DptWriter::startRun(double dissipationDepthMm) {
    runDepthMm_ = dissipationDepthMm;
    lineCount_ = 0;
}

int DptWriter::appendDptLine() {
    if (!s_.buffersAllocated() || path_.empty()) return 0;
    const SampleBuffer& u = s_.channelBuffer(ch::Dissipation);
    if (u.Count <= lineCount_) return 0;

    platform::AppendFile file(QString::fromStdString(path_));
    if (!file.open()) {
        setSaveState(SaveState::Error);
        return -1;
    }
    setSaveState(SaveState::Saving);
    int written = 0;
    if (u.Count > 1) {
        const SampleBuffer& qc = s_.dissipationBuffer(1);
        const SampleBuffer& fs = s_.dissipationBuffer(2);
        std::string out;
        for (int i = lineCount_ + 1; i <= u.Count; ++i) {
            if (i == 1) out += "#\r\n";
            out += "AD=" + fixed(u.depth(i), 1);
            out += ",U=" + fixed(static_cast<double>(u.value(i)) * 1000.0, 1);
            out += ",QC=" + fixed(sampleOrLast(qc, i), 3);
            out += ",FS=" + fixed(static_cast<double>(sampleOrLast(fs, i)) * 1000.0, 0);
            if (i == 1) out += ",D=" + fixed(runDepthMm_ / 1000.0, 3);
            out += "\r\n";
            ++written;
        }
        // Lines that do not go in whole are cut off again and written on the next tick.
        if (!file.append(out)) {
            setSaveState(SaveState::Error);
            return -1;
        }
        lineCount_ = u.Count;
        if (!file.sync()) {
            setSaveState(SaveState::Error);
            return written;
        }
    }
    setSaveState(SaveState::Saved);
    return written;
}

}  // namespace recording
