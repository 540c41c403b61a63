/*
 * Keeps an INI file of tests whose end is not yet recorded in the cone database, so a program that
 * stops before recording them loses none. noteRunning, noteEnded and remove each reload the file,
 * change a copy, save it, and replace entries_ only after the save succeeds, so memory matches the
 * file after success. At start, recordPendingTestsAtStart takes each note and fills in the length
 * of unfinished tests from their test file. It skips rows the database already holds and records
 * the others. Recorded notes are removed, and what failed comes back as messages.
 */
#include "recording/PendingTests.h"

#include "recording/ConeDbConnection.h"

#include "conedb/DatabaseFile.h"
#include "platform/Cp1250.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace recording {

namespace {

// Sections are named this prefix plus the key, for example "Test 3"; load ignores every other
// section.
constexpr std::string_view kSectionPrefix = "Test ";

// Shortest text that reads back as the same double: the start date must find its own row again.
std::string exactNumber(double v) {
    // to_chars without a precision gives the shortest round-trip form, which fits in 32 chars.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Yields nothing for a missing key (the default is empty), trailing text such as "12.5x", or an
// infinite or NaN value.
std::optional<double> numberIn(const platform::IniFile& ini, const std::string& section, std::string_view key) {
    const std::string text = ini.readString(section, key, "");
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The same start within a tenth of a millisecond (the column keeps day numbers as REAL).
constexpr double kSameStartDays = 1e-9;

// The test's row is in the database already: the program ended after the database took it and before
// the note of it was removed.
bool alreadyRecorded(conedb::Database& db, const PendingTests::Entry& e, QString& error) {
    // The query starts 1e-6 days (about 86 ms) early so a row stored with slightly smaller
    // rounding is still returned; the match below uses the tighter tolerance. On a query failure
    // the error is set and false is returned, and callers must check the error.
    const conedb::Rows<conedb::TestRow> rows = db.zeroReadingsSince(e.coneId, e.row.startDate - 1e-6);
    if (!rows.ok()) {
        error = rows.error;
        return false;
    }
    return std::any_of(rows.begin(), rows.end(), [&](const conedb::TestRow& r) {
        // Rows without a date never match.
        return r.date && std::fabs(*r.date - e.row.startDate) < kSameStartDays;
    });
}

QString fileName(const std::string& path) { return QDir::toNativeSeparators(QString::fromStdString(path)); }

}  // namespace

QString PendingTests::defaultPath() { return conedb::databaseFolder() + QStringLiteral("/PendingTests.ini"); }

PendingTests::PendingTests(QString path) : path_(std::move(path)) {}

// entries_ is cleared first, so after any failure it stays empty. One incomplete section fails the
// whole load.
bool PendingTests::load() {
    entries_.clear();
    error_.clear();
    const platform::IniFile ini(path_.toStdString());
    if (!ini.readable()) {
        error_ = QStringLiteral("%1 cannot be read").arg(QDir::toNativeSeparators(path_));
        return false;
    }
    std::vector<Entry> read;
    for (const std::string& section : ini.sections()) {
        if (section.rfind(kSectionPrefix, 0) != 0) continue;
        Entry e;
        const auto key = numberIn(ini, section, "Key");
        const auto cone = numberIn(ini, section, "Cone");
        const auto start = numberIn(ini, section, "Start");
        const auto qc = numberIn(ini, section, "ZeroQc");
        const auto fs = numberIn(ini, section, "ZeroFs");
        const auto u = numberIn(ini, section, "ZeroU");
        const auto length = numberIn(ini, section, "Length");
        // A Length key marks the test as ended even if its value is unreadable; it must then
        // parse.
        e.ended = ini.valueExists(section, "Length");
        if (!key || !cone || !start || !qc || !fs || !u || (e.ended && !length)) {
            error_ = QStringLiteral("%1 cannot be read: [%2] is not whole")
                         .arg(QDir::toNativeSeparators(path_), QString::fromStdString(section));
            return false;
        }
        e.key = static_cast<int>(*key);
        e.coneId = static_cast<int>(*cone);
        e.row.startDate = *start;
        e.row.zeroQc = *qc;
        e.row.zeroFs = *fs;
        e.row.zeroU = *u;
        // Tests not yet ended carry length 0.
        e.row.lengthM = length.value_or(0);
        // Operator and TestFile are optional and read as empty when absent.
        e.row.operatorName = platform::fromCp1250Exact(ini.readString(section, "Operator", ""));
        e.testFile = platform::fromCp1250Exact(ini.readString(section, "TestFile", "")).toStdString();
        read.push_back(std::move(e));
    }
    entries_ = std::move(read);
    return true;
}

// An empty list deletes the file, which counts as success if it is already gone.
bool PendingTests::save(const std::vector<Entry>& entries) {
    error_.clear();
    if (entries.empty()) {
        if (!QFile::exists(path_) || QFile::remove(path_)) return true;
        error_ = QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(path_));
        return false;
    }
    platform::IniFile ini(path_.toStdString());
    // Every section is erased first, including any without the "Test " prefix, so the file holds
    // exactly the given entries.
    for (const std::string& s : ini.sections()) ini.eraseSection(s);
    for (const Entry& e : entries) {
        const std::string section = std::string(kSectionPrefix) + std::to_string(e.key);
        ini.writeInteger(section, "Key", e.key);
        ini.writeInteger(section, "Cone", e.coneId);
        ini.writeString(section, "Operator", platform::toCp1250Exact(e.row.operatorName));
        ini.writeString(section, "TestFile", platform::toCp1250Exact(QString::fromStdString(e.testFile)));
        ini.writeString(section, "Start", exactNumber(e.row.startDate));
        ini.writeString(section, "ZeroQc", exactNumber(e.row.zeroQc));
        ini.writeString(section, "ZeroFs", exactNumber(e.row.zeroFs));
        ini.writeString(section, "ZeroU", exactNumber(e.row.zeroU));
        // Length is written only for ended tests; load tells ended tests by it.
        if (e.ended) ini.writeString(section, "Length", exactNumber(e.row.lengthM));
    }
    QString why;
    if (ini.save(&why)) return true;
    error_ = QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path_), why);
    return false;
}

// The new key is one above the largest existing key, and at least 1: keys {2, 5} give 6, and an
// empty file gives 1. Returns nothing when load or save fails, with error() holding why.
std::optional<int> PendingTests::noteRunning(int coneId, const conedb::TestEnd& row, const std::string& testFile) {
    if (!load()) return std::nullopt;
    int key = 1;
    for (const Entry& e : entries_) key = std::max(key, e.key + 1);
    std::vector<Entry> next = entries_;
    next.push_back(Entry{key, coneId, row, testFile, false});
    if (!save(next)) return std::nullopt;
    entries_ = std::move(next);
    return key;
}

bool PendingTests::noteEnded(int key, double lengthM) {
    if (!load()) return false;
    std::vector<Entry> next = entries_;
    const auto it = std::find_if(next.begin(), next.end(), [key](const Entry& e) { return e.key == key; });
    if (it == next.end()) {
        error_ = QStringLiteral("%1 no longer holds the test").arg(QDir::toNativeSeparators(path_));
        return false;
    }
    it->ended = true;
    it->row.lengthM = lengthM;
    if (!save(next)) return false;
    entries_ = std::move(next);
    return true;
}

// An unknown key returns true without writing the file.
bool PendingTests::remove(int key) {
    if (!load()) return false;
    std::vector<Entry> next = entries_;
    std::erase_if(next, [key](const Entry& e) { return e.key == key; });
    if (next.size() == entries_.size()) return true;
    if (!save(next)) return false;
    entries_ = std::move(next);
    return true;
}

// Reads the whole file. Lines starting "D=" are counted as data, and the text between "D=" and the
// first comma is parsed as depth: "D=12.345,7,8" gives 12.345. A line whose depth does not parse
// still counts but leaves lastDepthM unchanged. "#$" marks the end line.
TestFileState readTestFileState(const QString& path) {
    TestFileState st;
    QFile f(path);
    st.exists = f.exists();
    if (!st.exists || !f.open(QIODevice::ReadOnly)) return st;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return st;
    st.readable = true;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line == "#$") st.hasEndLine = true;
        if (!line.startsWith("D=")) continue;
        ++st.dataLines;
        const qsizetype comma = line.indexOf(',');
        // Without a comma, length -1 takes the rest of the line.
        const QByteArray value = line.mid(2, comma < 0 ? -1 : comma - 2);
        double depth = 0;
        const auto r = std::from_chars(value.data(), value.data() + value.size(), depth);
        if (r.ec == std::errc() && r.ptr == value.data() + value.size()) st.lastDepthM = depth;
    }
    return st;
}

QString recordPendingTestsAtStart(PendingTests& pending, ConeDbConnection& dm) {
    QStringList lines;
    if (!pending.load()) {
        lines << QStringLiteral("The tests not yet recorded in the cone database cannot be read: %1.")
                     .arg(pending.error());
        return lines.join(QLatin1Char('\r'));
    }
    const std::vector<PendingTests::Entry> entries = pending.entries();
    // Each entry is copied, so setting its length does not touch the pending list.
    for (PendingTests::Entry e : entries) {
        const QString file = fileName(e.testFile);
        if (!e.ended) {
            const TestFileState st = readTestFileState(QString::fromStdString(e.testFile));
            if (!st.readable)
                lines << QStringLiteral("The test %1 ended unfinished; its file cannot be read.").arg(file);
            else if (!st.hasEndLine)
                lines << QStringLiteral(
                             "The test %1 ended unfinished: it holds %2 data line(s), down to %3 m. "
                             "Its lines are kept as they are.")
                             .arg(file)
                             .arg(st.dataLines)
                             .arg(QString::number(st.lastDepthM, 'f', 3));
            // An unfinished test's length becomes the last depth read from its file.
            e.row.lengthM = st.lastDepthM;
        }
        QString why;
        bool recorded = false;
        // Closed, the database is the cone database program's (started when no cone is in use).
        if (!dm.connected()) {
            why = QStringLiteral("the cone database is not open");
        } else {
            const bool already = alreadyRecorded(dm.db(), e, why);
            // If the lookup failed, why is set and nothing is recorded. A row already present is
            // not recorded again.
            recorded = why.isEmpty() && (already || dm.db().recordTestEnd(e.coneId, e.row));
        }
        // The connection's last error is used first, then a generic reason.
        if (!recorded && why.isEmpty()) why = dm.lastError();
        if (!recorded && why.isEmpty()) why = QStringLiteral("the database did not take it");
        // A note that cannot be removed is found recorded at the next start, not counted twice.
        if (recorded) pending.remove(e.key);
        if (!recorded)
            lines << QStringLiteral(
                         "The test %1 is not yet recorded in the cone database (%2); it is tried again "
                         "at the next start.")
                         .arg(file, why);
    }
    // Messages are joined with '\r'; the result is empty when every test was recorded.
    return lines.join(QLatin1Char('\r'));
}

}  // namespace recording
