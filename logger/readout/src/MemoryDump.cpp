/*
 * Records and reads the text lines of a logger memory dump. MemoryDumpRecorder keeps lines from
 * start until a line of just "B" appears, or until the last data line of the block whose header
 * says one block is left. addSerialLine then puts a serial line in front. VerifyDumpFile checks
 * that lines look like a dump. ParseDumpFile turns the serial line and the blocks into records
 * timed in milliseconds: each header sets a block moment, an offset and an interval, and each data
 * line adds its sample number times that interval. The moment helpers convert between this
 * millisecond count, day numbers and text.
 */
#include "readout/MemoryDump.h"

#include "platform/DayDate.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFields.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace readout {

namespace {

// Blanks around the field are trimmed before parsing; an empty or non-numeric field gives no
// value.
std::optional<int64_t> intField(std::string_view s) { return platform::parseInt(platform::trimBlanks(s)); }

bool twoDigits(std::string_view s, std::size_t at, int& out) {
    const auto v = intField(s.substr(at, 2));
    // trimBlanks would let a blank through, so both characters are also checked to be digits.
    if (!v || s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
    out = static_cast<int>(*v);
    return true;
}

int64_t epochDay(const QDate& d) { return static_cast<int64_t>(platform::toDayNumber(d)); }

}  // namespace

void MemoryDumpRecorder::start() {
    lines_.clear();
    dumping_ = true;
    firstBlock_ = true;
    // All counters restart, so a new dump is not judged by the previous dump's block count.
    blocksLeft_ = blocksTotal_ = blockLineCount_ = badHeaders_ = 0;
}

void MemoryDumpRecorder::addLine(const std::string& line) {
    if (!dumping_) return;
    lines_.push_back(line);
    // The "B" line is stored before recording stops.
    if (line == "B") {
        dumping_ = false;
        return;
    }
    // Empty and one-character lines are kept, but they are neither counted as data nor read as
    // headers.
    if (line.size() <= 1) return;
    if (line.front() == '#')
        processBlockLine(line);
    else
        processDataLine();
}

// A header is recognised only by having exactly eleven commas, which means twelve fields.
bool isBlockHeader(const std::string& line) { return std::count(line.begin(), line.end(), ',') == 11; }

void MemoryDumpRecorder::processBlockLine(const std::string& line) {
    if (!isBlockHeader(line)) return;
    const auto fields = platform::splitTrimmed(line, ',');
    const auto left = intField(fields[4]);
    // A header whose fifth field is not an int of 0 or more is counted in badHeaders_ and leaves
    // the block state unchanged.
    if (!left || *left < 0 || *left > INT32_MAX) {
        ++badHeaders_;
        return;
    }
    blocksLeft_ = static_cast<int>(*left);
    // Only the first valid header sets blocksTotal_; later headers update blocksLeft_ only.
    if (firstBlock_) {
        blocksTotal_ = blocksLeft_;
        firstBlock_ = false;
    }
    blockLineCount_ = 0;
}

void MemoryDumpRecorder::processDataLine() {
    ++blockLineCount_;
    // Recording stops by itself after kBlockLines data lines of the block whose header says one
    // block is left, so the dump need not end with "B".
    if (blocksLeft_ == 1 && blockLineCount_ == kBlockLines) dumping_ = false;
}

void MemoryDumpRecorder::addSerialLine(int32_t serial) {
    // The serial line is added only when more than one line was recorded and the first line does
    // not already contain SERIALNUMBER in any letter case.
    if (lines_.size() > 1 && platform::upper(lines_.front()).find("SERIALNUMBER") == std::string::npos)
        lines_.insert(lines_.begin(), "SERIALNUMBER=" + std::to_string(serial));
}

bool VerifyDumpFile(const std::vector<std::string>& lines) {
    if (lines.size() < 10) return false;
    std::size_t longest = 0;
    for (std::size_t i = 1; i < 10; ++i)
        if (lines[i].size() > lines[longest].size()) longest = i;
    return std::count(lines[longest].begin(), lines[longest].end(), ',') == 11;
}

int64_t momentMsOf(const QDate& date, int64_t msOfDay) { return epochDay(date) * kDayMs + msOfDay; }

double dayNumberOfMs(int64_t momentMs) {
    // Floor division: for -1 ms the day is -1 and the fraction is (kDayMs-1)/kDayMs, rather than
    // day 0 with a negative fraction.
    const int64_t day = momentMs >= 0 ? momentMs / kDayMs : -((-momentMs + kDayMs - 1) / kDayMs);
    return static_cast<double>(day) + static_cast<double>(momentMs - day * kDayMs) / kDayMs;
}

bool parseMoment17(std::string_view text, int64_t& momentMs) {
    text = platform::trimBlanks(text);
    // The text must be exactly seventeen digits: a four-digit year, then month, day, hour, minute
    // and second with two digits each, then three digits of milliseconds.
    if (text.size() != 17) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const auto num = [&text](std::size_t at, std::size_t len) {
        return static_cast<int>(platform::parseIntDef(text.substr(at, len), -1));
    };
    const QDate d(num(0, 4), num(4, 2), num(6, 2));
    const int h = num(8, 2), n = num(10, 2), s = num(12, 2), z = num(14, 3);
    // An impossible calendar date fails through QDate. The milliseconds need no check, because
    // three digits stay below 1000.
    if (!d.isValid() || h > 23 || n > 59 || s > 59) return false;
    momentMs = momentMsOf(d, ((h * 60 + n) * 60 + s) * 1000LL + z);
    return true;
}

std::string formatMoment(int64_t momentMs) {
    // This is the same floor division as dayNumberOfMs, so ms is never negative and the clock
    // fields printed below are never negative.
    const int64_t day = momentMs >= 0 ? momentMs / kDayMs : -((-momentMs + kDayMs - 1) / kDayMs);
    int64_t ms = momentMs - day * kDayMs;
    const QDate d = QDate(1899, 12, 30).addDays(day);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d:%03d", d.year(), d.month(), d.day(),
                  static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
                  static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
    return buf;
}

ParseDumpResult ParseDumpFile(const std::vector<std::string>& lines, ParsedDump& out) {
    // out is reset first, so a failed parse never leaves records from an earlier dump.
    out = ParsedDump{};
    if (lines.empty() || platform::upper(lines.front()).find("SERIALNUMBER") == std::string::npos)
        return ParseDumpResult::NoSerialLine;
    {
        std::string_view first = lines.front();
        const std::size_t eq = first.find('=');
        // The serial is the integer after the first '='. A first line without '=' gives BadSerial.
        const auto serial = eq == std::string_view::npos ? std::nullopt : intField(first.substr(eq + 1));
        if (!serial || *serial < INT32_MIN || *serial > INT32_MAX) return ParseDumpResult::BadSerial;
        out.serial = static_cast<int32_t>(*serial);
    }
    bool haveBlock = false;
    int64_t blockMoment = 0;
    int64_t blockMs = 0;
    int64_t interval = 0;
    // At most one record a line: the list is made once, not grown and copied as it fills.
    out.records.reserve(lines.size());
    // The fields a line's reading looks at (a block header's first twelve), and how many it has.
    std::array<std::string_view, 12> fields;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = platform::trimBlanks(lines[i]);
        // Lines without a comma, such as the "B" terminator, are skipped.
        if (line.empty() || line.find(',') == std::string_view::npos) continue;
        std::size_t fieldCount = 0;
        platform::forEachTrimmed(line, ',', [&](std::string_view field) {
            // Only the first twelve fields are stored, but every field is counted, so fieldCount
            // shows whether a header is complete.
            if (fieldCount < fields.size()) fields[fieldCount] = field;
            ++fieldCount;
            return true;
        });
        if (line.front() == '#') {
            // A malformed header ends the whole parse, while a malformed data line further down is
            // only skipped.
            if (fieldCount < 12) return ParseDumpResult::BadHeader;
            const std::string_view date = fields[1], time = fields[2];
            int yy = 0, mm = 0, dd = 0, hh = 0, nn = 0, ss = 0;
            if (date.size() != 6 || time.size() != 6 || fields[3].empty() || !twoDigits(date, 0, yy) ||
                !twoDigits(date, 2, mm) || !twoDigits(date, 4, dd) || !twoDigits(time, 0, hh) ||
                !twoDigits(time, 2, nn) || !twoDigits(time, 4, ss))
                return ParseDumpResult::BadHeader;
            // The two-digit year counts from 2000, so a year field of 07 gives 2007.
            const QDate d(2000 + yy, mm, dd);
            const auto ms = intField(fields[3]);
            const auto iv = intField(fields[6]);
            // The block's millisecond offset (fourth field) and its interval (seventh field) must
            // each lie between 0 and one day.
            if (!d.isValid() || hh > 23 || nn > 59 || ss > 59 || !ms || !iv || *ms < 0 || *ms > 86'400'000 || *iv < 0 ||
                *iv > 86'400'000)
                return ParseDumpResult::BadHeader;
            blockMoment = momentMsOf(d, ((hh * 60 + nn) * 60 + ss) * 1000LL);
            blockMs = *ms;
            interval = *iv;
            haveBlock = true;
            continue;
        }
        // Data lines before the first valid header have no time base and are dropped.
        if (!haveBlock || fieldCount < 4 || fields[0].empty()) continue;
        const auto v1 = intField(fields[1]);
        const auto v2 = intField(fields[2]);
        const auto n = intField(fields[3]);
        if (!v1 || !v2 || !n || *v1 < INT32_MIN || *v1 > INT32_MAX || *v2 < INT32_MIN || *v2 > INT32_MAX || *n < 0 ||
            *n > 1'000'000)
            continue;
        // With a block moment of 10:00:00, an offset of 250 ms and an interval of 100 ms, sample
        // number 3 is timed at 10:00:00.550.
        MemoryRecord r;
        r.letter = fields[0].front();
        r.value1 = static_cast<int32_t>(*v1);
        r.value2 = static_cast<int32_t>(*v2);
        // The offset is held wide: a block may run far past 65,536 ms.
        r.momentMs = blockMoment + blockMs + *n * interval;
        out.records.push_back(r);
    }
    return ParseDumpResult::Ok;
}

}  // namespace readout
