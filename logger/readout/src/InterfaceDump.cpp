/*
 * Sorts the lines read from a cone interface into headers, data and dropped lines. It turns a '#'
 * header into the dashed random-number block that opens a test in the dump, and splits a dump back
 * into tests of letter records. SplitDump depends on that block: a line containing "RN" starts a
 * new test, and the dash lines around it are skipped.
 */
#include "readout/InterfaceDump.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFields.h"

#include <cstdio>

namespace readout {

namespace {

const std::string kDashes(52, '-');

std::optional<int64_t> fieldInt(std::string_view text) { return platform::parseInt(platform::trimBlanks(text)); }

int32_t int32Or0(std::string_view text) {
    const auto v = fieldInt(text);
    // A missing or unparsable field, or one outside the int32 range, reads as 0.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return 0;
    return static_cast<int32_t>(*v);
}

std::string pad4(int64_t v) {
    char buf[32];
    // Zero-pads to at least four digits and keeps any longer number whole: 12 gives "0012", 12345
    // gives "12345".
    std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(v));
    return buf;
}

}  // namespace

ReadLineKind classifyReadLine(std::string_view line) {
    if (line.empty()) return ReadLineKind::Dropped;
    const char c = line.front();
    if (c == '#') return ReadLineKind::Header;
    // Data lines start with an upper-case letter and contain neither "DU" nor "ERASE". Anything
    // else, except a '#' header, is dropped, empty lines included.
    if (c < 'A' || c > 'Z') return ReadLineKind::Dropped;
    if (line.find("DU") != std::string_view::npos || line.find("ERASE") != std::string_view::npos)
        return ReadLineKind::Dropped;
    return ReadLineKind::Data;
}

std::optional<std::vector<std::string>> SetR(std::string_view headerLine) {
    std::string_view rest = headerLine;
    std::string_view first = platform::trimBlanks(platform::CutToken(rest, ','));
    const std::string_view second = platform::trimBlanks(platform::CutToken(rest, ','));
    if (first.size() < 2) return std::nullopt;
    // Drops the first two characters of the first field. What is left, and the second field, must
    // be non-negative integers: "#R12, 345" gives "RN= 00120345".
    first.remove_prefix(2);
    const auto a = fieldInt(first);
    const auto b = fieldInt(second);
    if (!a || !b || *a < 0 || *b < 0) return std::nullopt;
    return std::vector<std::string>{kDashes, "RN= " + pad4(*a) + pad4(*b), kDashes};
}

std::vector<DumpTest> SplitDump(const std::vector<std::string>& lines) {
    std::vector<DumpTest> tests;
    for (const std::string& raw : lines) {
        const std::string line = platform::upper(raw);
        // Any line whose upper-cased text contains "RN" opens a test. Its number is the trimmed
        // text after the first '='.
        if (line.find("RN") != std::string::npos) {
            DumpTest t;
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos)
                t.randomNumber = std::string(platform::trimBlanks(std::string_view(line).substr(eq + 1)));
            tests.push_back(std::move(t));
            continue;
        }
        // Dash lines, blank lines and records before the first test are skipped.
        if (line.find("------") != std::string::npos || tests.empty() || platform::trimBlanks(line).empty()) continue;
        std::string_view rest = line;
        DumpRecord r;
        // The first character is the letter. The first field is skipped, and the next two fields
        // become value1 and value2.
        r.letter = line.front();
        platform::CutToken(rest, ',');
        r.value1 = int32Or0(platform::CutToken(rest, ','));
        r.value2 = int32Or0(platform::CutToken(rest, ','));
        tests.back().records.push_back(r);
    }
    return tests;
}

}  // namespace readout
