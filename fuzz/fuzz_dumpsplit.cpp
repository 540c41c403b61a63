// The interface's dump: the read-out's line filter and test separators over the input's lines, then
// dump.txt split into tests.
// Properties: every separator is three lines with "RN= " and eight or more digits, every record of the
// split comes from one line, and a test's number holds no surrounding blanks.
#include "FuzzSupport.h"

#include <readout/InterfaceDump.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::vector<std::string> kept;
    for (std::string_view l : fuzz::split(input, "\n")) {
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.emplace_back(l);
        switch (readout::classifyReadLine(l)) {
        case readout::ReadLineKind::Header:
            if (const auto sep = readout::SetR(l)) {
                FUZZ_CHECK(sep->size() == 3 && (*sep)[1].rfind("RN= ", 0) == 0 && (*sep)[1].size() >= 12,
                           "a bad separator");
                kept.insert(kept.end(), sep->begin(), sep->end());
            }
            break;
        case readout::ReadLineKind::Data: kept.emplace_back(l); break;
        case readout::ReadLineKind::Dropped: break;
        }
    }
    for (const auto* set : {&lines, &kept}) {
        std::size_t records = 0;
        for (const readout::DumpTest& t : readout::SplitDump(*set)) {
            records += t.records.size();
            if (!t.randomNumber.empty()) {
                FUZZ_CHECK(t.randomNumber.front() != ' ' && t.randomNumber.back() != ' ', "untrimmed number");
            }
        }
        FUZZ_CHECK(records <= set->size(), "more records than lines");
    }
    return 0;
}
