#pragma once
// The communication log: the serial traffic of a test, collected while the test runs and written at
// its end into a text file beside the test file (the test file's name with the extension ".log").
// Collected and written only when the marker file "setlog.set" lies in the program folder
// (ConeSession::CommLogEnabled).
#include "conelink/ConeSession.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AppendFile;
}

namespace conelink {

// True when `exeFolder` + "setlog.set" exists (any content).
bool commLogMarkerPresent(const std::string& exeFolder);
// Sets s.CommLogEnabled from the marker in s.ExeFolder (start-up).
void InitCommLogFlag(ConeSession& s);

// The two traffic lists of the command layer, with the rules by which they grow.
class TrafficLog {
public:
    static constexpr std::size_t kMaxItems = 100000;

    // The sent texts with control characters rendered; a text without CR is appended to the last
    // item, a CR starts a new item.
    std::vector<std::string> SentTraffic;
    // Received characters appended to the last item, the layer's messages as items of their own, an
    // empty item after every line end.
    std::vector<std::string> ReceivedTraffic;

    // `s`: the state whose CommLogEnabled says whether anything is collected.
    explicit TrafficLog(const ConeSession& s);
    ~TrafficLog();
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;
    bool enabled() const { return s_.CommLogEnabled; }
    // Both lists stop growing while either holds kMaxItems items or more.
    bool full() const;

    void logSent(std::string_view text);
    // Appends received text (a character, "[BACKSPACE]", "[CR],<stamp>") to the last item.
    void logReceived(std::string_view text);
    // Ends the current received item (a line end).
    void endReceivedLine();
    // A message of the layer as an item of its own, then an empty item.
    void logMessage(std::string_view message);
    // "<" + name + " " + the time in the long time format + ">" and an empty item, in both lists.
    void LogEvent(std::string_view eventName);
    void clear();

    // The running record: from now on the traffic is appended to `logFile`, after what the file
    // holds, as it comes (a line at a time), so that a crash leaves what was sent and received. It
    // begins with the block's head and what the lists hold already; each change of direction starts
    // a "<Transmited Data>" or "<Received Data>" part. WriteCommLog replaces the running record with
    // the test's block. False, with the reason in `error`, when the file cannot be written.
    bool startRunningRecord(const std::string& logFile, QString* error = nullptr);
    // The file the running record goes to (empty when none runs) and where in it the record begins.
    const std::string& runningRecordFile() const { return runningPath_; }
    int64_t runningRecordStart() const { return runningFrom_; }
    // Ends the running record; the file keeps what it holds.
    void stopRunningRecord();

private:
    enum class Part { None, Sent, Received };
    // The running record: `text` in the part of `part`; a line end there; what is held to the file.
    void recordText(Part part, std::string_view text);
    void recordLineEnd(Part part);
    void flushRecord();
    void switchPart(Part part);

    const ConeSession& s_;
    std::unique_ptr<platform::AppendFile> running_;
    std::string runningPath_;
    int64_t runningFrom_ = 0;
    std::string held_;  // not yet appended (the received line under way, or what the disk refused)
    Part part_ = Part::None;
    bool atLineStart_ = true;
};

// Replaces the first CR by "[CR]", the first LF by "[LF]", the first Ctrl-C by "[^C]", the first
// Ctrl-S by "[^S]", the first Ctrl-Q by "[^Q]" and the first BEL by "[^G]".
std::string RenderTraffic(std::string_view text);

// The log file of a test file: its name with the extension ".log".
std::string commLogFileName(const std::string& testFileName);

// When CommLogEnabled and CommLogArmed and TestFileName is not empty: appends the test's block to the
// log file (in place of the running record when one runs into that file, the file replaced in one
// step), empties both lists, ends the running record and clears CommLogArmed. Throws
// std::runtime_error when the file cannot be written (the lists and the file are then kept).
void WriteCommLog(TrafficLog& log, ConeSession& s);

}  // namespace conelink
