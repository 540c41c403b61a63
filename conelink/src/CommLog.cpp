/*
 * Logs serial traffic in two in-memory lists, sent and received, each item one line, and can
 * mirror them into a running record file. Sent text is rendered with control characters shown as
 * tokens and split at CR; received text is split by endReceivedLine. The running record is built
 * up in held_, with section headers added by switchPart whenever the part changes, and appended a
 * line at a time by flushRecord. WriteCommLog writes the whole block to the test's .log file,
 * replacing the running record when it targets that file, then clears the lists and disarms
 * logging.
 */
#include "conelink/CommLog.h"

#include "platform/AtomicFile.h"

#include "conelink/ConeSession.h"
#include "conelink/LinkTexts.h"
#include "lang/Text.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/DayDate.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

namespace conelink {

// True only when setlog.set exists as a regular file in the folder; a slash is added when the
// folder lacks one.
bool commLogMarkerPresent(const std::string& exeFolder) {
    std::string dir = exeFolder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return QFileInfo(QString::fromStdString(dir + "setlog.set")).isFile();
}

void InitCommLogFlag(ConeSession& s) { s.CommLogEnabled = commLogMarkerPresent(s.ExeFolder); }

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The block's first lines: the program version, the begin mark, the date and an empty line.
std::string blockHead(const ConeSession& s) {
    using lang::copyText;
    namespace v = texts;
    std::string out;
    // ProgramVersion is divided by 1000 and shown with two decimals: 1234 shows as "1.23".
    for (const std::string& l :
         {"Vardex version: " + platform::formatFixed(s.ProgramVersion / 1000.0, 2), copyText(v::LuTESTLOG[0]),
          copyText(v::LuTESTLOG[1]) + platform::toCp1250(platform::shortDate(platform::clock().now().date())),
          std::string()}) {
        out += l;
        out += kLineEnd;
    }
    return out;
}

}  // namespace

TrafficLog::TrafficLog(const ConeSession& s) : s_(s) {}

TrafficLog::~TrafficLog() { stopRunningRecord(); }

// Once either list holds kMaxItems items, logging stops for both directions.
bool TrafficLog::full() const { return SentTraffic.size() >= kMaxItems || ReceivedTraffic.size() >= kMaxItems; }

// A CR in the text closes the current item, so the next send starts a new line.
void TrafficLog::logSent(std::string_view text) {
    if (!enabled() || full()) return;
    if (SentTraffic.empty()) SentTraffic.emplace_back();
    const std::string shown = RenderTraffic(text);
    SentTraffic.back() += shown;
    recordText(Part::Sent, shown);
    if (text.find('\r') != std::string_view::npos) {
        SentTraffic.emplace_back();
        recordLineEnd(Part::Sent);
    }
    flushRecord();
}

void TrafficLog::logReceived(std::string_view text) {
    if (!enabled() || full()) return;
    if (ReceivedTraffic.empty()) ReceivedTraffic.emplace_back();
    ReceivedTraffic.back() += text;
    // Held until the line ends: one write per line, not per character.
    recordText(Part::Received, text);
}

void TrafficLog::endReceivedLine() {
    if (!enabled() || full()) return;
    ReceivedTraffic.emplace_back();
    recordLineEnd(Part::Received);
    flushRecord();
}

// The message takes an item of its own, with an empty item after it for the traffic that follows;
// in the record it stands on its own line.
void TrafficLog::logMessage(std::string_view message) {
    if (!enabled() || full()) return;
    ReceivedTraffic.emplace_back(message);
    ReceivedTraffic.emplace_back();
    recordLineEnd(Part::Received);
    recordText(Part::Received, message);
    recordLineEnd(Part::Received);
    flushRecord();
}

// Replaces any open record. The file's size before writing is kept in runningFrom_, so that
// WriteCommLog can later keep only what came before the record. The block head and every item
// logged so far go out in one append; on failure the record is closed again.
bool TrafficLog::startRunningRecord(const std::string& logFile, QString* error) {
    stopRunningRecord();
    const QString path = QString::fromStdString(logFile);
    auto file = std::make_unique<platform::AppendFile>(path);
    QString why;
    if (!file->openOrCreate(&why)) {
        if (error) *error = QStringLiteral("Cannot open file %1: %2").arg(path, why);
        return false;
    }
    running_ = std::move(file);
    runningPath_ = logFile;
    runningFrom_ = QFileInfo(path).size();
    held_ = blockHead(s_);
    atLineStart_ = true;
    part_ = Part::None;
    // Empty items add nothing: recordText skips them and recordLineEnd does nothing at a line
    // start.
    for (const auto& [part, items] : {std::pair{Part::Sent, &SentTraffic}, std::pair{Part::Received, &ReceivedTraffic}})
        for (const std::string& item : *items) {
            recordText(part, item);
            recordLineEnd(part);
        }
    if (!running_->append(held_, &why)) {
        stopRunningRecord();
        if (error) *error = QStringLiteral("Cannot write file %1: %2").arg(path, why);
        return false;
    }
    held_.clear();
    return true;
}

// Text still held after a last failed flush is dropped with the record.
void TrafficLog::stopRunningRecord() {
    if (running_) {
        flushRecord();
        running_->close();
    }
    running_.reset();
    runningPath_.clear();
    runningFrom_ = 0;
    held_.clear();
}

// On each change of part: ends an open line, leaves a blank line between sections (none before the
// first), then writes the part's header.
void TrafficLog::switchPart(Part part) {
    if (part_ == part) return;
    namespace v = texts;
    if (!atLineStart_) held_ += kLineEnd;
    if (part_ != Part::None) held_ += kLineEnd;
    held_ += lang::copyText(part == Part::Sent ? v::LuTESTLOG[2] : v::LuTESTLOG[3]);
    held_ += kLineEnd;
    atLineStart_ = true;
    part_ = part;
}

void TrafficLog::recordText(Part part, std::string_view text) {
    if (!running_ || text.empty()) return;
    switchPart(part);
    held_ += text;
    atLineStart_ = false;
}

void TrafficLog::recordLineEnd(Part part) {
    if (!running_) return;
    switchPart(part);
    if (atLineStart_) return;
    held_ += kLineEnd;
    atLineStart_ = true;
}

// What the disk refuses stays held and goes with the next line (a refused piece leaves no part of itself
// in the file).
void TrafficLog::flushRecord() {
    if (!running_ || held_.empty()) return;
    if (running_->append(held_)) held_.clear();
}

namespace {

// The system's long time format without the time zone.
QString longTime(const QTime& t) {
    QString fmt = QLocale::system().timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : fmt) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out += c;
    }
    return QLocale::system().toString(t, out.trimmed());
}

}  // namespace

// The mark "<eventName time>" gets a line of its own in both lists and both record sections.
void TrafficLog::LogEvent(std::string_view eventName) {
    if (!enabled() || full()) return;
    const std::string mark =
        "<" + std::string(eventName) + " " + platform::toCp1250(longTime(platform::clock().now().time())) + ">";
    SentTraffic.push_back(mark);
    SentTraffic.emplace_back();
    ReceivedTraffic.push_back(mark);
    ReceivedTraffic.emplace_back();
    for (Part part : {Part::Sent, Part::Received}) {
        recordLineEnd(part);
        recordText(part, mark);
        recordLineEnd(part);
    }
    flushRecord();
}

void TrafficLog::clear() {
    SentTraffic.clear();
    ReceivedTraffic.clear();
}

// Each listed control character is replaced at its first occurrence only: "\x03\r" becomes
// "[^C][CR]".
std::string RenderTraffic(std::string_view text) {
    static const struct {
        char c;
        const char* shown;
    } kControls[] = {{'\r', "[CR]"},   {'\n', "[LF]"},   {'\x03', "[^C]"},
                     {'\x13', "[^S]"}, {'\x11', "[^Q]"}, {'\x07', "[^G]"}};
    std::string out(text);
    for (const auto& k : kControls) {
        const auto pos = out.find(k.c);
        if (pos != std::string::npos) out.replace(pos, 1, k.shown);
    }
    return out;
}

// Replaces the extension after the last dot, or adds .log when the last dot lies in a folder name
// or there is none: "/d/t1.csv" gives "/d/t1.log", "/d.v2/t1" gives "/d.v2/t1.log".
std::string commLogFileName(const std::string& testFileName) {
    const auto slash = testFileName.find_last_of('/');
    const auto dot = testFileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return testFileName + ".log";
    return testFileName.substr(0, dot) + ".log";
}

// Does nothing unless logging is enabled and armed and a test file is named. Failures throw
// std::runtime_error. After writing, the record is closed, the lists are cleared and logging stays
// disarmed until armed again.
void WriteCommLog(TrafficLog& log, ConeSession& s) {
    if (!s.CommLogEnabled || !s.CommLogArmed || s.TestFileName.empty()) return;
    using lang::copyText;
    namespace v = texts;
    std::string out;
    auto line = [&out](std::string_view l) {
        out += l;
        out += "\r\n";
    };
    // The head and traffic sections are written only with more than one sent item or at least two
    // received items; the end mark is always written.
    if (log.SentTraffic.size() > 1 || log.ReceivedTraffic.size() >= 2) {
        out += blockHead(s);
        line(copyText(v::LuTESTLOG[2]));
        for (const auto& item : log.SentTraffic) line(item);
        line("");
        line(copyText(v::LuTESTLOG[3]));
        for (const auto& item : log.ReceivedTraffic) line(item);
    }
    line("");
    line(copyText(v::LuTESTLOG[4]));
    line("");
    line("");

    const std::string logFile = commLogFileName(s.TestFileName);
    const QString path = QString::fromStdString(logFile);
    QString why;
    if (log.runningRecordFile() == logFile) {
        // The running record gives way to the block: what the file held before it, then the block, in
        // one step (a failure leaves the running record).
        QFile f(path);
        QByteArray before;
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("Cannot open file " + logFile + ": " + f.errorString().toStdString());
            // Only the bytes from before the record started are kept; the record's own lines give
            // way to the block.
            before = f.read(log.runningRecordStart());
            if (f.error() != QFileDevice::NoError)
                throw std::runtime_error("Cannot read file " + logFile + ": " + f.errorString().toStdString());
        }
        log.stopRunningRecord();
        if (!platform::writeFileAtomically(path, before + QByteArray::fromStdString(out), &why))
            throw std::runtime_error("Cannot write file " + logFile + ": " + why.toStdString());
    } else {
        // The block goes in whole or not at all: a disk that fills up leaves no cut block behind.
        platform::AppendFile f(path);
        if (!f.openOrCreate(&why)) throw std::runtime_error("Cannot open file " + logFile + ": " + why.toStdString());
        if (!f.append(out, &why) || !f.sync(&why))
            throw std::runtime_error("Cannot write file " + logFile + ": " + why.toStdString());
        f.close();
    }
    log.stopRunningRecord();
    log.clear();
    s.CommLogArmed = false;
}

}  // namespace conelink
