#pragma once
// The rebuild of the interface road: a test file's header, zero texts and rows, and the rebuilt lines
// whose channel values come from the interface's memory of that test.
#include "readout/Conversion.h"
#include "readout/InterfaceDump.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace readout {

// One data row of a test file.
struct TestRow {
    double depth = 0;   // m
    int32_t stamp = 0;  // the row's "%" number: ms since the test's start
    std::string bText;  // from "B=" to the next comma
    std::vector<int32_t> flags;
};

// A test file as the interface road reads it. Everything is filled afresh for every file.
struct RebuildTest {
    QString path;
    Factors factors;
    std::vector<std::string> header;      // the first four lines, as bytes
    std::string firstZero;                // from the comma before "NA=" to the line's end, first such row
    std::string lastZero;                 // the same of the last row holding "NA=" after the first
    std::array<int32_t, 4> zeroCounts{};  // channels 1..3
    ChannelFlags present{};
    std::vector<TestRow> rows;
    std::vector<std::string> trailer;
};

// Reads a test file's lines. False with `error` set when the header's factors are missing or no
// number (or a qc, fs or u factor is 0), when a row's depth or stamp is no number, or when the file
// has no row.
bool ParseTestFile(const std::vector<std::string>& lines, RebuildTest& test, QString& error);
bool ReadTestFile(const QString& path, RebuildTest& test, QString& error);

struct RebuiltLines {
    std::vector<std::string> lines;  // header, rows, "#$"
    int writtenRows = 0;
    int cutRows = 0;  // rows left out because their stamp lies outside the memory
};
// The rebuilt lines of `test` from the memory of `dump`. False with `error` set when a value cannot
// be computed (not finite).
bool BuildRebuiltLines(const RebuildTest& test, const DumpTest& dump, RebuiltLines& out, QString& error);

// Where the rebuilt file goes: beside the test file, or in `memoryFolder`; the test file's name
// without its last four characters, then "_m.cpt".
QString rebuiltPath(const QString& testFile, bool besideTestFile, const QString& memoryFolder);

}  // namespace readout
