/*
 * Rebuilds a cpt test file with channel values taken from the logger memory dump. LoadCPTFile
 * reads the test file and its .dpt companion, checks the cone serial against the dump, and
 * corrects every time with the clock pair that lookup_ returns. SynchronizeFile finds the dump
 * records that cover the test and fills a table with one row per depth and one column per present
 * channel. It also samples the dissipation runs. SaveCPTFile claims the output names and writes
 * the rebuilt files under _m names. These three steps share file_ and must run in that order for
 * each file, as DoSynchronization runs them.
 */
#include "readout/MemorySync.h"

#include "platform/AtomicFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/TextFields.h"
#include "readout/Folders.h"
#include "readout/TestFiles.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace readout {

namespace {

// This value goes into every table cell the dump gives no value for, and into dissipation samples
// of a channel not seen yet.
constexpr double kMissing = 9999.0;

// The order matches factorSlot's cases and the indices of haveFactor.
const char* const kFactorKeys[5] = {"CA", "CB", "KU", "KQ", "KF"};

// Any index other than 0 to 3 falls through to KF.
double* factorSlot(Factors& f, int i) {
    switch (i) {
    case 0: return &f.CA;
    case 1: return &f.CB;
    case 2: return &f.KU;
    case 3: return &f.KQ;
    default: return &f.KF;
    }
}

// Reads key=value tokens from every header line, so a later occurrence of a key overwrites an
// earlier one. A factor that is not a number leaves its haveFactor flag false, and ParseCptLines
// then reports that factor as missing.
void interpreteHeader(CptFile& file) {
    for (const std::string& line : file.header) {
        for (std::string_view token : platform::splitTrimmed(line, ',')) {
            const std::string key = platform::upper(platform::trimBlanks(platform::CutToken(token, '=')));
            const std::string_view value = platform::trimBlanks(token);
            for (int i = 0; i < 5; ++i) {
                if (key == kFactorKeys[i]) {
                    if (const auto v = platform::parseFloat(value)) {
                        *factorSlot(file.factors, i) = *v;
                        file.haveFactor[i] = true;
                    }
                }
            }
            int64_t ms = 0;
            // A ZTE value that is not a valid seventeen-digit moment is ignored, which leaves
            // haveZeroTest false.
            if (key == "ZTE" && parseMoment17(value, ms)) {
                file.zeroTestMs = static_cast<double>(ms);
                file.haveZeroTest = true;
            } else if (key == "EZTE") {
                // An EZTE of "0", or one that cannot be read as a moment, turns the end zero off.
                file.endZeroFlag = value != "0" && parseMoment17(value, ms);
                if (file.endZeroFlag) file.endZeroMs = static_cast<double>(ms);
            }
        }
    }
}

// The lines of a file's bytes, read through views into them.
std::vector<std::string_view> fileLines(const QByteArray& bytes) {
    // The views point into bytes, so bytes must outlive them.
    return splitLineViews(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

double correctMoment(double tDays, CorrectionMode mode, const ClockSyncPair& sync) {
    switch (mode) {
    case CorrectionMode::Linear:
        // Linear spreads the difference over the interval. With a difference of 0.001 days over 10
        // days, a moment 5 days after syncDate moves 0.0005 days later. An interval of zero or
        // less leaves the time unchanged.
        return sync.interval > 0 ? tDays + (tDays - sync.syncDate) * sync.difference / sync.interval : tDays;
    case CorrectionMode::Shift: return tDays + sync.difference;
    case CorrectionMode::Ignore: break;
    }
    return tDays;
}

bool ParseCptLines(const std::vector<std::string_view>& lines, int32_t dumpSerial, CptFile& file, QString& error) {
    // The file name is kept across the reset, because it is the only field the caller fills in
    // before parsing.
    const QString name = file.fileName;
    file = CptFile{};
    file.fileName = name;
    std::size_t i = 0;
    while (i < lines.size() && platform::trimBlanks(lines[i]) != "$") ++i;
    // Lines before "$" are skipped. No "$", or "$" as the last line, counts as an empty header.
    if (i + 1 >= lines.size()) {
        error = QStringLiteral("File header is empty.");
        return false;
    }
    for (++i; i < lines.size() && platform::trimBlanks(lines[i]) != "#"; ++i) {
        const std::string_view line = lines[i];
        file.header.emplace_back(line);
        const std::string upper = platform::upper(line);
        // CSN= is searched for in the upper-cased copy, so any letter case matches. The serial is
        // the text up to the next comma.
        const std::size_t at = upper.find("CSN=");
        if (at != std::string::npos) {
            std::string_view rest = std::string_view(upper).substr(at + 4);
            const auto serial = platform::parseInt(platform::CutToken(rest, ','));
            if (!serial || *serial < INT32_MIN || *serial > INT32_MAX) {
                error = QStringLiteral("Error reading cone serial number.");
                return false;
            }
            file.coneSerial = static_cast<int32_t>(*serial);
        }
    }
    if (file.header.empty()) {
        error = QStringLiteral("File header is empty.");
        return false;
    }
    // The test must come from the same cone serial as the dump.
    if (file.coneSerial != dumpSerial) {
        error = QStringLiteral("Dump file and cpt file have different cone serial numbers.");
        return false;
    }
    // lastStamp carries the last readable time forward, so a row whose % stamp cannot be read gets
    // the previous stamp, or 0 before any stamp.
    double lastStamp = 0;
    // At most one row a line: one allocation each, not a copy of every row read so far at each growth.
    file.read.reserve(lines.size() - i);
    file.moments.reserve(lines.size() - i);
    file.flags.reserve(lines.size() - i);
    std::string upper;  // the line upper-cased, in one buffer for every line
    for (++i; i < lines.size(); ++i) {
        // Rows end at "#$", and the non-blank lines after it are kept as the trailer.
        if (platform::trimBlanks(lines[i]) == "#$") {
            ++i;
            break;
        }
        upper.assign(lines[i]);
        platform::upperInPlace(upper);
        // Only lines containing D= are rows; other lines between "#" and "#$" are dropped.
        if (upper.find("D=") == std::string::npos) continue;
        // Each token of the line; false ends the line (a depth that is no number).
        platform::forEachTrimmed(upper, ',', [&](std::string_view token) {
            // A % token stamps the most recent row. One that comes before any row exists is
            // ignored.
            if (!token.empty() && token.front() == '%') {
                if (file.moments.empty()) return true;
                int64_t ms = 0;
                if (parseMoment17(token.substr(1), ms)) lastStamp = static_cast<double>(ms);
                file.moments.back() = lastStamp;
                return true;
            }
            std::string_view value = token;
            const std::string_view key = platform::trimBlanks(platform::CutToken(value, '='));
            const auto number = platform::parseFloat(value);
            if (key == "D") {
                if (!number) return false;
                // A row is created only by a numeric depth. Its speed and force start at 0 and its
                // flag list starts empty.
                file.read.push_back(CptRow{*number, 0, 0});
                file.moments.push_back(0);
                file.flags.emplace_back();
                return true;
            }
            // Tokens before the first row exists, and values that are not numbers, are ignored. On
            // a later line, a token placed before D= applies to the previous row.
            if (file.read.empty() || !number) return true;
            if (key == "F" || key == "K") {
                // Values beyond ±2e9 cannot be held as an int32 and are dropped.
                if (std::fabs(*number) > 2.0e9) return true;
                // Rounding is half-even, so F=2.5 stores 2 and F=3.5 stores 4.
                const auto v = static_cast<int32_t>(platform::roundHalfEven(*number));
                if (key == "F")
                    file.flags.back().push_back(v);
                else
                    file.endCode = v;
                return true;
            }
            // Speed and total force come from the file; the dump holds every other channel.
            if (const int c = channelOfKey(key); c == 8 || c == 15) {
                (c == 8 ? file.read.back().speed : file.read.back().force) = *number;
                file.present[static_cast<std::size_t>(c)] = true;
            }
            return true;
        });
    }
    for (; i < lines.size(); ++i)
        if (!platform::trimBlanks(lines[i]).empty()) file.trailer.emplace_back(lines[i]);
    interpreteHeader(file);
    // All five factors and the zero test time must be present, and there must be at least two
    // rows; each check reports its own error.
    for (int k = 0; k < 5; ++k) {
        if (!file.haveFactor[k]) {
            error = QStringLiteral("Scaling factor %1 missing in file header.").arg(QLatin1String(kFactorKeys[k]));
            return false;
        }
    }
    if (!file.haveZeroTest) {
        error = QStringLiteral("Zero test time missing in file header.");
        return false;
    }
    if (file.read.size() < 2) {
        error = QStringLiteral("File is empty.");
        return false;
    }
    return true;
}

// Reads the .dpt lines that follow the first "#". Each line with ",D=" opens a run, starting at
// the time of the latest cpt row whose depth does not exceed the run's depth. If no such row
// exists, a warning is set and the runs found so far are returned.
std::vector<DissRun> ParseDissipationRuns(const std::vector<std::string_view>& lines, const CptFile& file,
                                          QString* warning) {
    std::vector<DissRun> runs;
    std::size_t i = 0;
    while (i < lines.size() && platform::trimBlanks(lines[i]) != "#") ++i;
    const std::size_t first = i + 1;
    bool open = false;
    std::size_t openLine = 0;
    for (i = first; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t d = line.find(",D=");
        if (d != std::string_view::npos) {
            const auto depth = platform::parseFloat(line.substr(d + 3));
            if (depth) {
                int64_t row = static_cast<int64_t>(file.read.size()) - 1;
                while (row >= 0 && file.read[static_cast<std::size_t>(row)].depth > *depth) --row;
                if (row < 0) {
                    if (warning)
                        *warning = QStringLiteral("Cannot find time for depth ") +
                                   QString::fromLatin1(std::string(line.substr(d + 3)).c_str());
                    return runs;
                }
                DissRun run;
                run.depth = *depth;
                run.startMs = file.moments[static_cast<std::size_t>(row)];
                runs.push_back(run);
                open = true;
                openLine = i;
            }
        }
        const bool last = i + 1 == lines.size();
        // A run is closed by a later line containing '#', or by the last line. The line that
        // opened the run can close it only when it is the last line.
        if ((line.find('#') != std::string_view::npos || last) && open && (i != openLine || last)) {
            // The search for AD= starts on the line before the '#' line, or on the last line
            // itself when that line has no '#'.
            int64_t k = static_cast<int64_t>(last && line.find('#') == std::string_view::npos ? i : i - 1);
            while (k >= 0 && lines[static_cast<std::size_t>(k)].find("AD=") == std::string_view::npos) --k;
            // If no AD= line or no readable seconds value is found, parsing stops, and the open
            // run is returned without an end set here.
            if (k < 0) return runs;
            std::string_view ad = lines[static_cast<std::size_t>(k)];
            ad.remove_prefix(ad.find('=') + 1);
            const auto seconds = platform::parseFloat(platform::CutToken(ad, ','));
            if (!seconds || std::fabs(*seconds) > 1.0e9) return runs;
            // Whole seconds and rounded milliseconds are added separately, so AD=12.3456 adds
            // 12000 + 346 ms.
            runs.back().endMs =
                runs.back().startMs + std::floor(*seconds) * 1000.0 +
                static_cast<double>(platform::roundHalfEven((*seconds - std::floor(*seconds)) * 1000.0));
            open = false;
        }
    }
    return runs;
}

MemorySynchronizer::MemorySynchronizer(const ParsedDump& dump, SyncOptions options, SyncLookup lookup,
                                       const recording::DissipationSettings& dissipation,
                                       recording::Measurements& measurements)
    : dump_(dump),
      options_(options),
      lookup_(std::move(lookup)),
      dissipation_(dissipation),
      measurements_(measurements) {}

// With extension cpt, test.cpt gives test_m.cpt in the same folder. completeBaseName keeps every
// dot except the last.
QString MemorySynchronizer::rebuiltName(const QString& testFile, const QString& extension) {
    const QFileInfo fi(testFile);
    return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral("_m.") + extension);
}

double MemorySynchronizer::convert(const MemoryRecord& r, int channel, bool second) const {
    const double v = convertRaw(channel, second, r.value1, r.value2, file_.factors, file_.startCounts);
    // A conversion that gives an infinite or NaN result is written as 0.
    return std::isfinite(v) ? v : 0.0;
}

bool MemorySynchronizer::LoadCPTFile(const QString& fileName, QString& error) {
    file_ = CptFile{};
    file_.fileName = fileName;
    file_.mode = options_.mode;
    {
        QByteArray bytes;
        if (!readBytes(fileName, bytes)) {
            error = QStringLiteral("Error loading file.");
            return false;
        }
        if (!ParseCptLines(fileLines(bytes), dump_.serial, file_, error)) return false;
    }
    // ParseCptLines resets file_ apart from its name, so the mode has to be set again here.
    file_.mode = options_.mode;
    const QFileInfo fi(fileName);
    // The .dpt file is optional and found by name in any letter case. If it cannot be read, no
    // runs are loaded and no error is given.
    if (const auto dpt = platform::findFileIgnoreCase(fi.path(), fi.completeBaseName() + QStringLiteral(".dpt"))) {
        QByteArray dptBytes;
        if (readBytes(*dpt, dptBytes)) {
            QString warning;
            file_.runs = ParseDissipationRuns(fileLines(dptBytes), file_, &warning);
            if (!warning.isEmpty() && onWarning) onWarning(warning);
        }
    }
    if (lookup_) {
        // A test is never rebuilt with uncorrected times because the database could not be read.
        QString lookupError;
        // lookup_ receives the cone serial and then the test's last and first row moments as day
        // numbers, in that order.
        file_.sync = lookup_(file_.coneSerial, dayNumberOfMs(static_cast<int64_t>(file_.moments.back())),
                             dayNumberOfMs(static_cast<int64_t>(file_.moments.front())), lookupError);
        if (!lookupError.isEmpty()) {
            error = lookupError;
            return false;
        }
    }
    if (file_.sync) {
        // Each moment is converted to days and corrected, and the change is converted back to
        // milliseconds and added.
        const auto fix = [this](double& ms) {
            const double days = ms / kDayMs;
            ms += (correctMoment(days, file_.mode, *file_.sync) - days) * kDayMs;
        };
        fix(file_.zeroTestMs);
        if (file_.endZeroFlag) fix(file_.endZeroMs);
        for (double& m : file_.moments) fix(m);
        for (DissRun& run : file_.runs) {
            fix(run.startMs);
            fix(run.endMs);
        }
    }
    return true;
}

// Scans forward from from (a negative value counts as 0) and returns the first record later than
// momentMs, or -1 if none is later.
int64_t MemorySynchronizer::firstLaterThan(double momentMs, int64_t from) const {
    const auto& rec = dump_.records;
    for (int64_t i = std::max<int64_t>(from, 0); i < static_cast<int64_t>(rec.size()); ++i)
        if (static_cast<double>(rec[static_cast<std::size_t>(i)].momentMs) > momentMs) return i;
    return -1;
}

void MemorySynchronizer::CreateZeroValues() {
    file_.startCounts = {};
    file_.startZero = {};
    // Walks backwards from the first record later than the zero test, so the first value found for
    // each of channels 1 to 3 is the one nearest that time. A count of 0 marks a channel as still
    // open, so a raw 0 lets older records overwrite it. If no record is later, from is -1 and
    // nothing is taken.
    const int64_t from = firstLaterThan(file_.zeroTestMs, 0);
    for (int64_t i = from; i >= 0; --i) {
        const MemoryRecord& r = dump_.records[static_cast<std::size_t>(i)];
        const LetterChannels lc = memoryLetter(r.letter, true);
        for (const auto& [c, second] : {std::pair{lc.first, false}, std::pair{lc.second, true}}) {
            if (c < 1 || c > 3 || file_.startCounts[static_cast<std::size_t>(c)] != 0) continue;
            file_.startZero[static_cast<std::size_t>(c)] = convert(r, c, second);
            file_.startCounts[static_cast<std::size_t>(c)] = second ? r.value2 : r.value1;
        }
        if (file_.startCounts[1] != 0 && file_.startCounts[2] != 0 && file_.startCounts[3] != 0) break;
    }
}

void MemorySynchronizer::CreateEndZero() {
    file_.endCounts = {};
    file_.endZero = {};
    // Without an end zero, endCounts and endZero stay cleared.
    if (!file_.endZeroFlag) return;
    const int64_t from = firstLaterThan(file_.endZeroMs, 0);
    for (int64_t i = from; i >= 0; --i) {
        const MemoryRecord& r = dump_.records[static_cast<std::size_t>(i)];
        const LetterChannels lc = memoryLetter(r.letter, true);
        for (const auto& [c, second] : {std::pair{lc.first, false}, std::pair{lc.second, true}}) {
            if (c < 1 || c > 3 || file_.endCounts[static_cast<std::size_t>(c)] != 0) continue;
            file_.endZero[static_cast<std::size_t>(c)] = convert(r, c, second);
            file_.endCounts[static_cast<std::size_t>(c)] = second ? r.value2 : r.value1;
        }
        if (file_.endCounts[1] != 0 && file_.endCounts[2] != 0 && file_.endCounts[3] != 0) break;
    }
}

bool MemorySynchronizer::SynchronizeFile(QString& error) {
    error.clear();
    // Start zeros come first, because convert uses file_.startCounts.
    CreateZeroValues();
    if (file_.read.size() < 2) {
        error = QStringLiteral("File is to short to synchronize.");
        return false;
    }
    const auto& rec = dump_.records;
    const ClockSyncPair sync = file_.sync.value_or(ClockSyncPair{});
    auto& ti = file_.timeInfo;
    ti.clear();
    // timeInfo is always built, but it is written to a .timeinfo file only when createSyncLog is
    // set.
    ti.push_back("Start cpt range (end of first zero test): " + formatMoment(std::llround(file_.zeroTestMs)));
    ti.push_back("End cpt range(last data line): " + formatMoment(std::llround(file_.moments.back())));
    ti.push_back("Start all dump range: " + (rec.empty() ? std::string() : formatMoment(rec.front().momentMs)));
    ti.push_back("End all dump range: " + (rec.empty() ? std::string() : formatMoment(rec.back().momentMs)));
    // The difference is held in days, so multiplying by 86400 gives seconds, rounded and without
    // sign.
    ti.push_back("Time difference: " + std::to_string(std::llabs(std::llround(sync.difference * 86400.0))));
    ti.push_back("Time difference period: " + platform::formatGeneral(sync.interval));
    ti.push_back("Time correction mode: " + std::to_string(static_cast<int>(file_.mode)));

    // s_ is the first record after the zero test. e_ is the first record after the last row, or
    // the last record when the dump ends first.
    s_ = firstLaterThan(file_.zeroTestMs, 0);
    e_ = -1;
    if (s_ >= 0) {
        e_ = firstLaterThan(file_.moments.back(), s_);
        if (e_ < 0) e_ = static_cast<int64_t>(rec.size()) - 1;
    }
    ti.push_back("Cpt in dump start line: " + std::to_string(s_));
    ti.push_back("Cpt in dump end line: " + std::to_string(e_));
    if (options_.createSyncLog) {
        const QFileInfo fi(file_.fileName);
        platform::writeFileAtomically(QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".timeinfo")),
                                      joinCrLf(ti));
    }
    // A range of a single record fails as well.
    if (s_ < 0 || s_ == e_) {
        error = QStringLiteral("Cannot find cpt file time range in dump file.");
        return false;
    }

    // Channel presence is judged from at most the first 21 records of the range.
    for (int64_t i = s_; i <= std::min(s_ + 20, e_); ++i) {
        const LetterChannels lc = memoryLetter(rec[static_cast<std::size_t>(i)].letter);
        if (lc.first > 0) file_.present[static_cast<std::size_t>(lc.first)] = true;
        if (lc.second > 0) file_.present[static_cast<std::size_t>(lc.second)] = true;
    }
    // Only the present channels are written: only they are kept, missing until the dump gives them a
    // value; speed and total force come from the file.
    file_.rebuiltColumn.fill(-1);
    file_.rebuiltColumns = 0;
    // Columns are numbered in channel order, so present channels 1, 3 and 8 get columns 0, 1 and
    // 2.
    for (int c = 1; c <= 15; ++c)
        if (file_.present[static_cast<std::size_t>(c)])
            file_.rebuiltColumn[static_cast<std::size_t>(c)] = static_cast<int>(file_.rebuiltColumns++);
    const std::size_t rows = file_.read.size();
    const std::size_t columns = file_.rebuiltColumns;
    file_.rebuilt.assign(rows * columns, kMissing);
    // cell may be used only for present channels, because rebuiltColumn holds -1 for the others.
    const auto cell = [this, columns](std::size_t r, int c) -> double& {
        return file_.rebuilt[r * columns + static_cast<std::size_t>(file_.rebuiltColumn[static_cast<std::size_t>(c)])];
    };
    for (std::size_t r = 0; r < rows; ++r) {
        if (file_.present[8]) cell(r, 8) = file_.read[r].speed;
        if (file_.present[15]) cell(r, 15) = file_.read[r].force;
    }

    // When the range is ordered by time, a binary search finds each row's record; otherwise a
    // linear scan does. Both find the first record later than the row's moment.
    const bool sorted =
        std::is_sorted(rec.begin() + s_, rec.begin() + e_ + 1,
                       [](const MemoryRecord& a, const MemoryRecord& b) { return a.momentMs < b.momentMs; });
    CarrierSweep sweep;
    sweep.reset(s_);
    auto letterAt = [&rec](int64_t i) { return memoryLetter(rec[static_cast<std::size_t>(i)].letter); };
    for (std::size_t r = 0; r < rows; ++r) {
        const double moment = file_.moments[r];
        int64_t at = -1;
        if (sorted) {
            const auto it =
                std::upper_bound(rec.begin() + s_, rec.begin() + e_ + 1, moment,
                                 [](double m, const MemoryRecord& x) { return m < static_cast<double>(x.momentMs); });
            if (it != rec.begin() + e_ + 1) at = it - rec.begin();
        } else {
            for (int64_t i = s_; i <= e_ && at < 0; ++i)
                if (static_cast<double>(rec[static_cast<std::size_t>(i)].momentMs) > moment) at = i;
        }
        // A row later than every record in the range keeps missing values.
        if (at < 0) continue;
        sweep.advanceTo(at, letterAt);
        for (int c = 1; c <= 15; ++c) {
            if (!file_.present[static_cast<std::size_t>(c)] || c == 8 || c == 15) continue;
            const Carrier k = sweep[c];
            // sweep[c] gives the record index for channel c, -1 when there is none, and .second
            // tells whether the value is the record's second one.
            if (k.index >= 0) cell(r, c) = convert(rec[static_cast<std::size_t>(k.index)], c, k.second);
        }
    }
    // End zeros are taken after the table, around the end zero time.
    CreateEndZero();
    for (DissRun& run : file_.runs) fillRunSamples(run);
    return true;
}

void MemorySynchronizer::fillRunSamples(DissRun& run) const {
    run.samples.clear();
    const auto& rec = dump_.records;
    // Samples cover the records from the run's start to its end, or to the end of the dump.
    const int64_t s = firstLaterThan(run.startMs, 0);
    if (s < 0) return;
    int64_t e = firstLaterThan(run.endMs, s);
    if (e < 0) e = static_cast<int64_t>(rec.size()) - 1;
    if (s == e) return;
    auto carriesU = [&rec](int64_t i) {
        const LetterChannels lc = memoryLetter(rec[static_cast<std::size_t>(i)].letter);
        return lc.first == 3 || lc.second == 3;
    };
    int64_t k = s;
    while (k >= 1 && !carriesU(k)) --k;
    if (k < 1 || !carriesU(k)) k = s;
    run.startMs = static_cast<double>(rec[static_cast<std::size_t>(k)].momentMs);
    CarrierSweep sweep;
    sweep.reset(0);
    auto letterAt = [&rec](int64_t i) { return memoryLetter(rec[static_cast<std::size_t>(i)].letter); };
    // Only records that carry channel 3 make a sample.
    for (int64_t i = k; i <= e; ++i) {
        if (!carriesU(i)) continue;
        sweep.advanceTo(i, letterAt);
        DissSample sample;
        sample.seconds = (static_cast<double>(rec[static_cast<std::size_t>(i)].momentMs) - run.startMs) / 1000.0;
        // Slot 0 is unused, so channels 1, 2 and 3 index qc, fs and u directly.
        double* targets[4] = {nullptr, &sample.qc, &sample.fs, &sample.u};
        for (int c = 1; c <= 3; ++c) {
            const Carrier kc = sweep[c];
            *targets[c] = kc.index >= 0 ? convert(rec[static_cast<std::size_t>(kc.index)], c, kc.second) : kMissing;
        }
        run.samples.push_back(sample);
    }
}

// A row is D= with three decimals, then one CODE=value for each present channel, in channel order.
void MemorySynchronizer::appendRowLine(std::size_t r, std::string& line) const {
    line += "D=";
    platform::appendFixed(line, file_.read[r].depth, 3);
    const double* values = file_.rebuilt.data() + r * file_.rebuiltColumns;
    for (int c = 1; c <= 15; ++c) {
        const int column = file_.rebuiltColumn[static_cast<std::size_t>(c)];
        if (column < 0) continue;
        line += ',';
        line += upperCode(c);
        line += '=';
        platform::appendFixed(line, values[column], rebuiltDecimals(c));
    }
    const auto zeroKeys = [&line](const std::array<double, 4>& z) {
        line += ",NA=" + platform::formatFixed(z[1], 4) + ",NB=" + platform::formatFixed(z[2], 1) +
                ",NC=" + platform::formatFixed(z[3], 1);
    };
    const bool lastRow = r + 1 == file_.read.size();
    // Start zeros go on the first row, and end zeros go on the last row when the header has an end
    // zero.
    if (r == 0) zeroKeys(file_.startZero);
    if (lastRow && file_.endZeroFlag) zeroKeys(file_.endZero);
    for (int32_t f : file_.flags[r]) line += ",F=" + std::to_string(f);
    // The K end code goes on the last row, and only when it is not 0.
    if (lastRow && file_.endCode != 0) line += ",K=" + std::to_string(file_.endCode);
}

QByteArray MemorySynchronizer::rebuiltFileBytes() const {
    // The file is put together in one buffer, each row formatted into a second one that every row reuses:
    // no list of a hundred thousand lines to join afterwards.
    std::string line;
    line.reserve(192);
    // Made large enough at once, from the length of the first row: the rows differ by a few digits.
    std::size_t size = 16;
    for (const std::string& l : file_.header) size += l.size() + 2;
    for (const std::string& l : file_.trailer) size += l.size() + 2;
    if (!file_.read.empty()) {
        appendRowLine(0, line);
        // The size estimate is the first row's length plus 6 bytes of slack, times the row count,
        // added to the header and trailer with their CR LF.
        size += (line.size() + 6) * file_.read.size();
    }
    QByteArray out;
    out.reserve(static_cast<qsizetype>(size));
    const auto append = [&out](std::string_view l) {
        out.append(l.data(), static_cast<qsizetype>(l.size()));
        out.append("\r\n", 2);
    };
    append("$");
    for (const std::string& l : file_.header) append(l);
    append("#");
    // Row 0 was already formatted into line for the size estimate, so that text is reused.
    for (std::size_t r = 0; r < file_.read.size(); ++r) {
        if (r > 0) {
            line.clear();
            appendRowLine(r, line);
        }
        append(line);
    }
    append("#$");
    for (const std::string& l : file_.trailer) append(l);
    return out;
}

bool MemorySynchronizer::SaveCPTFile(QString& error) {
    std::vector<std::pair<QString, QByteArray>> out{
        {rebuiltName(file_.fileName, QStringLiteral("cpt")), rebuiltFileBytes()}};
    if (!file_.runs.empty()) {
        std::vector<std::string> dpt{"$"};
        dpt.insert(dpt.end(), file_.header.begin(), file_.header.end());
        dpt.emplace_back("#");
        std::vector<std::string> maxDpt = dpt;
        bool written = false;
        for (const DissRun& run : file_.runs) {
            if (run.samples.empty()) continue;
            // Runs that have samples are separated by "#" lines.
            if (written) {
                dpt.emplace_back("#");
                maxDpt.emplace_back("#");
            }
            written = true;
            // LastDissipationTime is reset before each run and passed to sampleDue, which decides
            // which later samples go into the thinned dpt. maxdpt keeps every sample.
            measurements_.LastDissipationTime = -30.0;
            for (std::size_t k = 0; k < run.samples.size(); ++k) {
                const DissSample& s = run.samples[k];
                std::string line = "AD=" + platform::formatFixed(s.seconds, 2) + ",U=" + platform::formatFixed(s.u, 2) +
                                   ",QC=" + platform::formatFixed(s.qc, 4) + ",FS=" + platform::formatFixed(s.fs, 2);
                // The run's first sample always goes into both files and carries the depth.
                if (k == 0) {
                    line += ",D=" + platform::formatGeneral(run.depth);
                    dpt.push_back(line);
                    maxDpt.push_back(line);
                    continue;
                }
                if (dissipation_.sampleDue(measurements_.LastDissipationTime, s.seconds)) dpt.push_back(line);
                maxDpt.push_back(line);
            }
        }
        out.emplace_back(rebuiltName(file_.fileName, QStringLiteral("dpt")), joinCrLf(dpt));
        if (options_.saveMaxDpt)
            out.emplace_back(rebuiltName(file_.fileName, QStringLiteral("maxdpt")), joinCrLf(maxDpt));
    }
    // The names are checked before the first file is written.
    QStringList paths;
    for (const auto& f : out) paths << f.first;
    // Every name is claimed before the first write, so a refused claim means no file is written.
    if (!targets_.claim(file_.fileName, paths, error)) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const QString& path = paths[static_cast<qsizetype>(i)];
        if (!platform::writeFileAtomically(path, out[i].second)) {
            error = QStringLiteral("Unable to write file ") + path;
            return false;
        }
    }
    return true;
}

std::vector<SyncStatus> DoSynchronization(const QStringList& files, MemorySynchronizer& sync,
                                          const std::function<void(const QString&)>& showError,
                                          const std::function<void(const SyncStatus&)>& progress) {
    std::vector<SyncStatus> status;
    for (const QString& name : files) {
        SyncStatus item{name, SyncStatus::Icon::InProgress};
        if (progress) progress(item);
        QString error;
        // Stops at the first step that fails. Its error is added to the item's text and passed to
        // showError.
        const bool ok = sync.LoadCPTFile(name, error) && sync.SynchronizeFile(error) && sync.SaveCPTFile(error);
        item.icon = ok ? SyncStatus::Icon::Done : SyncStatus::Icon::Failed;
        if (!error.isEmpty()) {
            item.text += QStringLiteral("; ") + error;
            if (showError) showError(error + QStringLiteral(" File: ") + name);
        }
        // If file().sync is empty, no clock pair was applied, so the times were kept as read.
        if (ok && !sync.file().sync)
            item.text += QStringLiteral("; no clock synchronisation around the test: times not corrected");
        status.push_back(item);
    }
    // A final Done item is always appended, even when every file failed.
    status.push_back({QStringLiteral("Synchronization completed"), SyncStatus::Icon::Done});
    return status;
}

std::vector<std::string> SyncLogLines(const QDateTime& now, const SyncLogInfo& info,
                                      const std::vector<SyncStatus>& status) {
    std::vector<std::string> lines;
    const auto utf8 = [](const QString& s) { return s.toStdString(); };
    lines.push_back("Log saved: " + utf8(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    if (info.userDump) {
        lines.push_back("User selected dump. Path: " + utf8(info.userDumpPath));
    } else {
        lines.push_back("Default dump file.");
        lines.push_back(info.fromTime ? "Time range memory dumped. Start: " +
                                            utf8(info.dumpStart.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                      : std::string("All memory dumped."));
    }
    lines.push_back(info.byFolder ? "File list: by directory. Folder:" + utf8(info.folder)
                                  : std::string("File list: user list."));
    for (const SyncStatus& s : status) lines.push_back(utf8(s.text));
    return lines;
}

// Keeps the order of files and drops each file that isRebuiltFile accepts.
QStringList withoutRebuiltFiles(const QStringList& files) {
    QStringList out;
    for (const QString& f : files)
        if (!isRebuiltFile(f)) out << f;
    return out;
}

}  // namespace readout
