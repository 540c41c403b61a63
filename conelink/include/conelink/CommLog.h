#pragma once
// The communication log: the serial traffic of a test, collected while the test runs and written at
// its end into a text file beside the test file (the test file's name with the extension ".log").
// Collected and written only when the marker file "setlog.set" lies in the program folder
// (ConeSession::CommLogEnabled).
#include "conelink/ConeSession.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    explicit TrafficLog(const ConeSession& s) : s_(s) {}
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

private:
    const ConeSession& s_;
};

// Replaces the first CR by "[CR]", the first LF by "[LF]", the first Ctrl-C by "[^C]", the first
// Ctrl-S by "[^S]", the first Ctrl-Q by "[^Q]" and the first BEL by "[^G]".
std::string RenderTraffic(std::string_view text);

// The log file of a test file: its name with the extension ".log".
std::string commLogFileName(const std::string& testFileName);

// When CommLogEnabled and CommLogArmed and TestFileName is not empty: appends the test's block to the
// log file, empties both lists and clears CommLogArmed. Throws std::runtime_error when the file
// cannot be written (the lists are then kept).
void WriteCommLog(TrafficLog& log, ConeSession& s);

}  // namespace conelink
