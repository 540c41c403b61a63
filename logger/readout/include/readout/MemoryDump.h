#pragma once
// A memory cone's dump: recording it as it arrives (blocks of 64 data lines after a 12-field header,
// ended by a line "B" or by the last line of the last block), checking a dump file and parsing it into
// time-stamped records.
#include <QDate>
#include <cstdint>
#include <string>
#include <vector>

namespace readout {

inline constexpr int kBlockLines = 64;

// The dump as it arrives during DumpAll.
class MemoryDumpRecorder {
public:
    // Starts an empty dump.
    void start();
    bool dumping() const { return dumping_; }
    void stop() { dumping_ = false; }
    // One received line; ignored unless dumping.
    void addLine(const std::string& line);

    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string>& lines() { return lines_; }
    int blocksLeft() const { return blocksLeft_; }
    int blockLineCount() const { return blockLineCount_; }
    int blocksTotal() const { return blocksTotal_; }
    // Headers whose field 5 was no integer ("Block process error").
    int badHeaders() const { return badHeaders_; }
    // True when the last recorded line is "B": the memory held nothing.
    bool emptyMemory() const { return !lines_.empty() && lines_.back() == "B"; }
    // Puts "SERIALNUMBER=<serial>" first when more than one line was recorded and the first does not
    // hold "SERIALNUMBER".
    void addSerialLine(int32_t serial);

private:
    void processBlockLine(const std::string& line);
    void processDataLine();

    std::vector<std::string> lines_;
    bool dumping_ = false;
    bool firstBlock_ = true;
    int blocksLeft_ = 0;
    int blocksTotal_ = 0;
    int blockLineCount_ = 0;
    int badHeaders_ = 0;
};

// A header line: exactly 11 commas.
bool isBlockHeader(const std::string& line);

// At least 10 lines, and the longest of the first 10 (the first of equal length) has exactly 11 commas.
bool VerifyDumpFile(const std::vector<std::string>& lines);

// One record of a parsed dump.
struct MemoryRecord {
    int64_t momentMs = 0;  // milliseconds since 1899-12-30 00:00 (local wall-clock)
    char letter = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// Moments: milliseconds since the day-number epoch, and day numbers.
inline constexpr int64_t kDayMs = 86'400'000;
int64_t momentMsOf(const QDate& date, int64_t msOfDay);
double dayNumberOfMs(int64_t momentMs);
// "yyyymmddhhnnsszzz" as a moment; false when it is not such a moment.
bool parseMoment17(std::string_view text, int64_t& momentMs);
// A moment as "yyyy-mm-dd hh:nn:ss:zzz".
std::string formatMoment(int64_t momentMs);

struct ParsedDump {
    int32_t serial = 0;
    std::vector<MemoryRecord> records;
};
enum class ParseDumpResult { Ok, NoSerialLine, BadSerial, BadHeader };
// The serial of the first line, then the records of every block. Data lines whose fields 2 to 4 are
// no integers, and lines before the first header, are skipped.
ParseDumpResult ParseDumpFile(const std::vector<std::string>& lines, ParsedDump& out);

}  // namespace readout
