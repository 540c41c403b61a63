#pragma once
// The interface's memory dump: which received lines are kept, the test separator that a block header
// becomes in dump.txt, and the split of dump.txt into tests by their random number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace readout {

// What a received line is during an interface read-out.
enum class ReadLineKind {
    Dropped,  // empty, not starting with "A".."Z" or "#", or the echo of DUMP, DUMPA or ERASE
    Header,   // a block header: starts with "#"
    Data,     // a data line, kept as received
};
ReadLineKind classifyReadLine(std::string_view line);

// The three dump.txt lines of a block header ("#A12,7,..." gives 52 dashes, "RN= 00120007" and the
// dashes again): the first field without its first two characters and the second field, each an
// integer left-padded with zeros to four digits. Nothing when either is no integer.
std::optional<std::vector<std::string>> SetR(std::string_view headerLine);

inline constexpr int kSampleMs = 375;  // one record of the interface's memory per 375 ms

struct DumpRecord {
    char letter = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

struct DumpTest {
    std::string randomNumber;
    std::vector<DumpRecord> records;
};

// The tests of dump.txt in dump order. Each line is upper-cased; a line holding "RN" starts a test
// (its number is the trimmed text after the first "="), a line holding "------" is skipped, an empty
// line is skipped, and any other line after the first test adds a record: its first character and the
// second and third comma-separated parts as integers (0 when a part is no 32-bit integer).
std::vector<DumpTest> SplitDump(const std::vector<std::string>& lines);

}  // namespace readout
