#include "recording/DptWriter.h"

#include "recording/SampleBuffers.h"

#include "platform/AtomicFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <cmath>

namespace recording {

namespace {

// What a value that is not finite is written as.
constexpr std::string_view kMissingText = "9999";

// Sample i of a buffer, or its last sample when it holds fewer (0 when empty).
float sampleOrLast(const SampleBuffer& b, int i) {
    if (b.Count <= 0) return 0.0f;
    return i <= b.Count ? b.value(i) : b.lastValue();
}

}  // namespace

DptWriter::DptWriter(Measurements& measurements, const conelink::ConeSession& session)
    : measurements_(measurements), session_(session) {}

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
    unwritten_.reset(QString::fromStdString(path));
    whole_ = bytes;
    error_.clear();
    const bool ok =
        platform::writeFileAtomically(QString::fromStdString(path), QByteArray::fromStdString(bytes), &error_);
    clearDissipationBuffers(measurements_);
    lineCount_ = 0;
    setSaveState(ok ? SaveState::Saved : SaveState::Error);
    return ok;
}

bool DptWriter::createDptFile(const CptWriter& cpt) {
    // A file of this name spelt in other letter case (which the user agreed to replace when the test's
    // name was chosen) is the one replaced: two files whose names differ only in case would leave the
    // readers, which ignore case, with the wrong one.
    const QString path = QString::fromStdString(dptFileName(session_.TestFileName));
    return createDptFile(platform::existingFileIgnoreCase(path).value_or(path).toStdString(), cpt.headerLine(true),
                         cpt.coneLine());
}

void DptWriter::startRun(double dissipationDepthMm) {
    runDepthMm_ = dissipationDepthMm;
    lineCount_ = 0;
}

int DptWriter::appendDptLine() {
    if (!measurements_.buffersAllocated() || path_.empty()) return 0;
    const SampleBuffer& u = measurements_.channelBuffer(ch::Dissipation);
    if (u.Count > 1 && u.Count > lineCount_) {
        const SampleBuffer& qc = measurements_.dissipationBuffer(1);
        const SampleBuffer& fs = measurements_.dissipationBuffer(2);
        // One piece per sample: the disk takes whole lines or none.
        for (int i = lineCount_ + 1; i <= u.Count; ++i) {
            std::string out;
            if (i == 1) out += "#\r\n";
            out += "AD=" + platform::formatFixed(u.depth(i), 1, kMissingText);
            out += ",U=" + platform::formatFixed(static_cast<double>(u.value(i)) * 1000.0, 1, kMissingText);
            out += ",QC=" + platform::formatFixed(sampleOrLast(qc, i), 3, kMissingText);
            out += ",FS=" + platform::formatFixed(static_cast<double>(sampleOrLast(fs, i)) * 1000.0, 0, kMissingText);
            if (i == 1) out += ",D=" + platform::formatFixed(runDepthMm_ / 1000.0, 3, kMissingText);
            out += "\r\n";
            unwritten_.add(out);
            whole_ += out;
        }
        lineCount_ = u.Count;
    }
    return writeUnwritten();
}

int DptWriter::writeUnwritten() {
    if (unwritten_.empty()) return 0;
    setSaveState(SaveState::Saving);
    // Lines the disk does not take stay in memory, in order, for the next tick: the dissipation
    // buffers are emptied when the run ends.
    const int written = unwritten_.flush();
    if (written < 0) error_ = unwritten_.error();
    setSaveState(written < 0 ? SaveState::Error : SaveState::Saved);
    return written;
}

std::optional<std::string> DptWriter::writeRecoveredCopy(const std::string& folder) {
    return writeRecovered(CptWriter::recoveredFileName(folder, path_, "dpt"), whole_, error_);
}

std::optional<std::string> DptWriter::writeWholeFileTo(const std::string& path) {
    return writeRecovered(path, whole_, error_);
}

}  // namespace recording
