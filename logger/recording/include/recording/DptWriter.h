#pragma once
// The DPT dissipation file beside the test file: "$", the test file's long header line and cone line,
// then per dissipation run "#" and one line per sample:
//   AD=<s, 1 decimal>,U=<kPa, 1 decimal>,QC=<MPa, 3 decimals>,FS=<kPa, 0 decimals>[,D=<m, 3 decimals>]
// (D= on the first line of a run: the depth at which the run started). Windows-1250, CRLF.
// Lines are flushed to the file before appendDptLine returns; lines the disk does not take are kept in
// memory and written, in order, by the next write that succeeds.
#include "conelink/ConeSession.h"
#include "recording/CptWriter.h"
#include "recording/Measurements.h"

#include <functional>
#include <string>

namespace recording {

class DptWriter {
public:
    // The writer reads the dissipation samples from the measurements (and empties them when the file is
    // created) and the test file's name from the device link's session.
    DptWriter(Measurements& measurements, const conelink::ConeSession& session);

    // The test file's name with the extension ".DPT".
    static std::string dptFileName(const std::string& testFileName);

    // Creates (replaces) the file with "$", the header line and the cone line; empties the dissipation
    // buffers; no sample written yet. False (save state Error) when the file cannot be written.
    bool createDptFile(const std::string& path, const std::string& headerLine, const std::string& coneLine);
    // The same, for the current test file (the session's TestFileName) and the writer's long header;
    // a file of that name in other letter case is the one replaced.
    bool createDptFile(const CptWriter& cpt);

    // Forgets the file: a test without a dissipation file (a mechanical cone) writes nothing, and
    // never into the file of an earlier test.
    void close() {
        path_.clear();
        lineCount_ = 0;
        unwritten_.reset(QString());
        whole_.clear();
    }

    // A dissipation run starts at this depth (mm below the surface): no sample of it written yet.
    void startRun(double dissipationDepthMm);

    // Writes the samples of the running dissipation test not written yet (once the channel-10 buffer
    // holds two samples or more). Called on every display tick of a dissipation test and once at its end.
    // Returns the number of lines that reached the file, -1 on a file error (save state Error; the
    // lines are kept and tried again by the next call).
    int appendDptLine();
    // Writes the lines kept from failed writes: how many reached the file, -1 when some are still kept.
    int writeUnwritten();
    bool hasUnwritten() const { return !unwritten_.empty(); }
    std::size_t unwrittenCount() const { return unwritten_.size(); }
    const QString& error() const { return error_; }
    // Writes the whole file, from memory, to `<folder>/<name>.recovered.dpt`: the path, or nothing.
    std::optional<std::string> writeRecoveredCopy(const std::string& folder);
    // Writes the whole file, from memory, to `path`: the path, or nothing.
    std::optional<std::string> writeWholeFileTo(const std::string& path);
    // Forgets the kept lines (the user gave them up, or saved the whole file elsewhere).
    void discardUnwritten() { unwritten_.reset(unwritten_.path()); }

    const std::string& path() const { return path_; }
    int lineCount() const { return lineCount_; }

    SaveState saveState() const { return saveState_; }
    void setSaveState(SaveState st);
    std::function<void(SaveState)> onSaveStateChanged;

private:
    Measurements& measurements_;
    const conelink::ConeSession& session_;
    std::string path_;
    platform::AppendQueue unwritten_;
    std::string whole_;
    QString error_;
    int lineCount_ = 0;
    double runDepthMm_ = 0;
    SaveState saveState_ = SaveState::Saved;
};

}  // namespace recording
