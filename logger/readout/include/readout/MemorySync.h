#pragma once
// The rebuild of the memory-cone road: a live test file placed in a memory cone's dump by time (with
// the correction from the cone's clock synchronisations), its channel values taken from the dump, and
// the rebuilt test file, dissipation files and logs written.
#include "readout/Conversion.h"
#include "readout/MemoryDump.h"
#include "readout/TestFiles.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recording {
struct DissipationSettings;
struct Measurements;
}  // namespace recording

namespace readout {

enum class CorrectionMode { Linear = 0, Shift = 1, Ignore = 2 };

// Two clock synchronisations around a test (days): the later one's clock difference (cone minus PC),
// the earlier one's moment and the days between the two.
struct ClockSyncPair {
    double difference = 0;
    double syncDate = 0;
    double interval = 0;
};
// The corrected moment of `tDays`: Linear t + (t - SyncDate) x Difference / Interval (t when the
// interval is not above 0); Shift t + Difference; Ignore t.
double correctMoment(double tDays, CorrectionMode mode, const ClockSyncPair& sync);

// The look-up of the synchronisations of a cone around a test: the first after `afterDays` and the
// one before it, which must be earlier than `beforeDays`. Nothing when there is no such pair; nothing
// with `error` set when the synchronisations cannot be read.
using SyncLookup =
    std::function<std::optional<ClockSyncPair>(int serial, double afterDays, double beforeDays, QString& error)>;

struct DissSample {
    double seconds = 0, u = 0, qc = 0, fs = 0;
};
struct DissRun {
    double startMs = 0, endMs = 0;
    double depth = 0;
    std::vector<DissSample> samples;
};

// What the rebuild keeps of a test file's data line: its depth and the two channels that the dump does
// not hold, speed (8) and total force (15), as the file has them (0 when the line has none).
struct CptRow {
    double depth = 0;
    double speed = 0;
    double force = 0;
};

// A test file being rebuilt. Everything, the factors and zero moments included, is read afresh for
// every file.
struct CptFile {
    QString fileName;
    std::vector<std::string> header;  // as read, between "$" and "#"
    ChannelFlags present{};
    std::vector<CptRow> read;                     // per row
    // The rebuilt values of the present channels, row after row: each row holds rebuiltColumns values,
    // that of channel c in column rebuiltColumn[c] (-1 for a channel not present).
    std::vector<double> rebuilt;
    std::array<int, 16> rebuiltColumn{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::size_t rebuiltColumns = 0;
    std::vector<double> moments;                  // per row, ms since the day-number epoch
    std::vector<std::vector<int32_t>> flags;      // per row
    Factors factors;
    bool haveFactor[5] = {};  // CA, CB, KU, KQ, KF found
    // Zero readings.
    std::array<int32_t, 4> startCounts{};
    std::array<double, 4> startZero{};
    std::array<int32_t, 4> endCounts{};
    std::array<double, 4> endZero{};
    double zeroTestMs = 0;
    bool haveZeroTest = false;
    double endZeroMs = 0;
    bool endZeroFlag = false;
    int32_t coneSerial = -1;
    int32_t endCode = 0;
    std::vector<std::string> trailer;
    std::optional<ClockSyncPair> sync;
    CorrectionMode mode = CorrectionMode::Linear;
    std::vector<DissRun> runs;
    std::vector<std::string> timeInfo;
};

// Reads the header, rows and trailer of a test file's lines. `dumpSerial` is the dump's cone serial.
// False with `error` set (the wizard's texts) when the file cannot be used.
bool ParseCptLines(const std::vector<std::string_view>& lines, int32_t dumpSerial, CptFile& file, QString& error);
// The dissipation runs of a test file's ".dpt" lines; `warning` gets "Cannot find time for depth ..."
// when a run's depth lies above every row (reading stops there).
std::vector<DissRun> ParseDissipationRuns(const std::vector<std::string_view>& lines, const CptFile& file,
                                          QString* warning);

struct SyncOptions {
    CorrectionMode mode = CorrectionMode::Linear;
    bool createSyncLog = false;
    bool saveMaxDpt = false;
};

class MemorySynchronizer {
public:
    // `dissipation`: the sampling intervals that thin the rebuilt ".dpt" as the live test thins its
    // own; `measurements`: where the time of the last kept dissipation sample is counted.
    MemorySynchronizer(const ParsedDump& dump, SyncOptions options, SyncLookup lookup,
                       const recording::DissipationSettings& dissipation, recording::Measurements& measurements);

    // Reads the test file, its ".dpt" and the clock correction. False with `error`.
    bool LoadCPTFile(const QString& fileName, QString& error);
    bool SynchronizeFile(QString& error);
    // Writes the rebuilt files once their names are checked (RebuiltTargets, over every file this
    // synchronizer saves): a name another test file of this synchronization took, or an existing file
    // the user keeps, fails the file with nothing written.
    bool SaveCPTFile(QString& error);

    const CptFile& file() const { return file_; }
    // The record range of the test in the dump (-1 when none).
    int64_t rangeStart() const { return s_; }
    int64_t rangeEnd() const { return e_; }
    // Warnings shown whatever the error setting ("Cannot find time for depth ...").
    std::function<void(const QString&)> onWarning;

    // The rebuilt files of a test file: "<folder>/<name>_m.cpt", "_m.dpt", "_m.maxdpt".
    static QString rebuiltName(const QString& testFile, const QString& extension);

    double convert(const MemoryRecord& r, int channel, bool second) const;

private:
    void CreateZeroValues();
    void CreateEndZero();
    void fillRunSamples(DissRun& run) const;
    int64_t firstLaterThan(double momentMs, int64_t from) const;
    // The rebuilt data line of `row` appended to `line`.
    void appendRowLine(std::size_t row, std::string& line) const;
    // The rebuilt test file: "$", the header, "#", the rows, "#$" and the trailer, each line with CRLF.
    QByteArray rebuiltFileBytes() const;

    const ParsedDump& dump_;
    SyncOptions options_;
    SyncLookup lookup_;
    const recording::DissipationSettings& dissipation_;
    recording::Measurements& measurements_;
    CptFile file_;
    RebuiltTargets targets_;
    int64_t s_ = -1;
    int64_t e_ = -1;
};

// One line of the status list.
struct SyncStatus {
    QString text;
    enum class Icon { Failed, Done, InProgress } icon = Icon::InProgress;
};
// The synchronisation of every file: per file its full name, "; " and the error when it failed, and
// "; " + a note when its moments could not be corrected; "Synchronization completed" last. File
// errors are shown through `showError` (the window shows them while its error box is checked).
std::vector<SyncStatus> DoSynchronization(const QStringList& files, MemorySynchronizer& sync,
                                          const std::function<void(const QString&)>& showError,
                                          const std::function<void(const SyncStatus&)>& progress = {});

// The results log (".syn").
struct SyncLogInfo {
    bool userDump = false;
    QString userDumpPath;
    bool fromTime = false;
    QDateTime dumpStart;
    bool byFolder = true;
    QString folder;
};
std::vector<std::string> SyncLogLines(const QDateTime& now, const SyncLogInfo& info,
                                      const std::vector<SyncStatus>& status);

// The test files to synchronise from a manual list: rebuilt files are left out.
QStringList withoutRebuiltFiles(const QStringList& files);

}  // namespace readout
