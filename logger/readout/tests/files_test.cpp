// The read-out's file formats and computations: line assembly, the interface dump and its split, the
// memory cone's dump, the time correction, the test-file search, and both rebuilds against golden
// files.
#include "ReadoutTestSupport.h"

#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "readout/InterfaceDump.h"
#include "readout/InterfaceRebuild.h"
#include "readout/LineAssembler.h"
#include "readout/MemoryDump.h"
#include "readout/MemorySync.h"
#include "readout/MemoryWizard.h"
#include "readout/InterfaceSync.h"
#include "readout/TestFiles.h"
#include "recording/Decoder.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"

#include <QFileInfo>
#include <cmath>

namespace readout {
namespace {

using testing::expectGolden;
using testing::ReadoutFixture;

// ---------------------------------------------------------------------------------------------------
// Line assembly

TEST(LineAssemblerTest, GivesTheSameLinesHoweverTheBytesAreChunked) {
    // A backspace removes the letter before it ("SERI\bIAL" gives "SERIAL"). A ">" at a line's
    // start is a prompt and not part of the line. CR LF ends a line without leaving an empty one.
    const std::string stream = "VER 2.05P\r\nSERI\bIAL 12\r\n>#1,240305\r\nC,1,2,0\r\n";
    const std::vector<std::string> expected = {"VER 2.05P", "SERIAL 12", "#1,240305", "C,1,2,0"};
    // Chunks of 1, 2 and 3 bytes split CR LF pairs, the backspace and the prompt from what they
    // act on; 64 takes the stream in one piece.
    for (std::size_t chunk : {1u, 2u, 3u, 7u, 64u}) {
        LineAssembler a;
        std::vector<std::string> lines;
        int prompts = 0;
        // Both callbacks return true so the whole stream is taken in.
        a.onLine = [&lines](const std::string& l) {
            lines.push_back(l);
            return true;
        };
        a.onPrompt = [&prompts] {
            ++prompts;
            return true;
        };
        // The last chunk is cut to what is left, so no read runs past the stream.
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            a.feed(stream.data() + at, std::min(chunk, stream.size() - at));
        EXPECT_EQ(lines, expected) << "chunk " << chunk;
        EXPECT_EQ(prompts, 1);
        // Nothing half-finished is left once the stream ends on a line end.
        EXPECT_TRUE(a.partial().empty());
    }
}

TEST(LineAssemblerTest, DropsALineThatNeverEndsAndKeepsTheNext) {
    LineAssembler a;
    std::vector<std::string> lines;
    a.onLine = [&lines](const std::string& l) {
        lines.push_back(l);
        return true;
    };
    // kMaxLine + 10 bytes with no line end; the assembler may keep at most kMaxLine of them.
    const std::string noise(LineAssembler::kMaxLine + 10, 'x');
    a.feed(noise.data(), noise.size());
    EXPECT_LE(a.partial().size(), LineAssembler::kMaxLine);
    // 5 + 6 = 11 bytes: "tail\r" ends the overlong line, which is dropped whole with its tail, and
    // "C,1,2\r" arrives as the next line.
    a.feed("tail\rC,1,2\r", 11);
    EXPECT_EQ(lines, (std::vector<std::string>{"C,1,2"}));
    EXPECT_EQ(a.droppedLines(), 1);
}

TEST(LineAssemblerTest, APromptThatStopsDropsTheRestOfTheChunk) {
    LineAssembler a;
    std::vector<std::string> lines;
    a.onLine = [&lines](const std::string& l) {
        lines.push_back(l);
        return true;
    };
    a.onPrompt = [] { return false; };
    // 9 bytes: "A,1" is handed on, then the prompt's false return throws away the "B,2" that
    // follows in the same chunk.
    a.feed("A,1\r>B,2\r", 9);
    EXPECT_EQ(lines, (std::vector<std::string>{"A,1"}));
}

// ---------------------------------------------------------------------------------------------------
// The interface's dump

TEST(InterfaceDumpTest, LineFilterKeepsHeadersAndDataOnly) {
    struct Case {
        const char* line;
        ReadLineKind kind;
    };
    // Headers start with '#', and data lines with a capital letter and a comma. Echoed commands
    // such as DUMPA, DUMP and ERASE are dropped, as are bare numbers, lower-case letters and empty
    // lines.
    const Case cases[] = {
        {"#A12,7,3", ReadLineKind::Header}, {"C,1000,320,0,0", ReadLineKind::Data},
        {"DUMPA", ReadLineKind::Dropped},   {"DUMP", ReadLineKind::Dropped},
        {"ERASE", ReadLineKind::Dropped},   {"1234", ReadLineKind::Dropped},
        {"c,1,2", ReadLineKind::Dropped},   {"", ReadLineKind::Dropped},
        {"Z,0,0,12,0", ReadLineKind::Data},
    };
    for (const Case& c : cases) EXPECT_EQ(classifyReadLine(c.line), c.kind) << c.line;
}

TEST(InterfaceDumpTest, SetRMakesTheRandomNumberSeparator) {
    const std::string dashes(52, '-');
    struct Case {
        const char* header;
        const char* rn;  // nullptr: no separator
    };
    // The two numbers after the header's letter are each padded to four digits ("#A12,7,0,0" gives
    // "00120007"), and longer numbers are kept whole. A non-digit number, a single number or a
    // bare '#' gives no separator.
    const Case cases[] = {
        {"#A12,7,0,0", "RN= 00120007"},
        {"#A12345,67890", "RN= 1234567890"},
        {"#B0,0", "RN= 00000000"},
        {"#Axx,7", nullptr},
        {"#A12", nullptr},
        {"#", nullptr},
    };
    for (const Case& c : cases) {
        // SetR returns the three separator lines, or nothing when the header cannot be read.
        const auto lines = SetR(c.header);
        if (!c.rn) {
            EXPECT_FALSE(lines) << c.header;
            continue;
        }
        ASSERT_TRUE(lines) << c.header;
        EXPECT_EQ(*lines, (std::vector<std::string>{dashes, c.rn, dashes})) << c.header;
    }
}

TEST(InterfaceDumpTest, SplitDumpByRandomNumber) {
    // Lines before the first "RN=" line are ignored, as are dashed and empty lines. "c, 10 , 20"
    // becomes 'C' with 10 and 20 despite the case and spaces, and "E,x,5" reads the unreadable
    // value as 0. "RN=9" needs no space, and "Z,1" gets 0 for its missing second value.
    const std::vector<std::string> lines = {
        "ignored before the first test", "------", "RN= 00120007", "------", "c, 10 , 20", "E,x,5", "", "RN=9", "Z,1"};
    const auto tests = SplitDump(lines);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].randomNumber, "00120007");
    ASSERT_EQ(tests[0].records.size(), 2u);
    EXPECT_EQ(tests[0].records[0].letter, 'C');
    EXPECT_EQ(tests[0].records[0].value1, 10);
    EXPECT_EQ(tests[0].records[0].value2, 20);
    EXPECT_EQ(tests[0].records[1].value1, 0);
    EXPECT_EQ(tests[0].records[1].value2, 5);
    EXPECT_EQ(tests[1].randomNumber, "9");
    ASSERT_EQ(tests[1].records.size(), 1u);
    EXPECT_EQ(tests[1].records[0].value2, 0);
}

// ---------------------------------------------------------------------------------------------------
// The memory cone's dump

std::string header(int commas) {
    // Builds "#1" and the first `commas` fields, so header(11) is
    // "#1,240305,140000,0,1,0,250,0,0,0,0,0"; its 1 after the time and the 0 is the block total.
    std::string h = "#1";
    const char* fields[] = {"240305", "140000", "0", "1", "0", "250", "0", "0", "0", "0", "0", "0", "0"};
    for (int i = 0; i < commas; ++i) h += std::string(",") + fields[i];
    return h;
}

TEST(MemoryDumpTest, OnlyALineWithElevenCommasIsABlockHeader) {
    for (int commas : {10, 11, 12}) {
        MemoryDumpRecorder r;
        r.start();
        r.addLine(header(commas));
        // kBlockLines data lines, the whole of the one block the header announces.
        for (int n = 0; n < kBlockLines; ++n) r.addLine("C,1,2," + std::to_string(n));
        // With a header the 64th line of the last block ends the dump; without one it goes on.
        EXPECT_EQ(r.dumping(), commas != 11) << commas;
        // isBlockHeader gives the same answer on its own.
        EXPECT_EQ(isBlockHeader(header(commas)), commas == 11);
        // Lines are kept whatever the header: the header and its 64 data lines.
        EXPECT_EQ(r.lines().size(), 65u);
    }
}

TEST(MemoryDumpTest, RecordingStopsAtTheEndLineOrAfterTheLastBlock) {
    MemoryDumpRecorder r;
    r.start();
    r.addLine("DUMP");
    // Its fifth part, 2, announces two blocks, so recording goes on after the first block's 64
    // lines.
    r.addLine("#1,240305,140000,0,2,0,250,0,0,0,0,0");
    for (int n = 0; n < kBlockLines; ++n) r.addLine("C,1,2," + std::to_string(n));
    EXPECT_TRUE(r.dumping());
    EXPECT_EQ(r.blocksTotal(), 2);
    // An 'x' where a number belongs makes a header unreadable; it is counted in badHeaders.
    r.addLine("#2,240305,140016,0,x,0,250,0,0,0,0,0");
    EXPECT_EQ(r.badHeaders(), 1);
    // The 'B' line ends the recording at once and marks the memory empty, though a block was
    // recorded.
    r.addLine("B");
    EXPECT_FALSE(r.dumping());
    EXPECT_TRUE(r.emptyMemory());
    // Lines after the end are not recorded.
    r.addLine("C,9,9,0");
    EXPECT_EQ(r.lines().back(), "B");
    // With no serial line recorded, addSerialLine puts one first.
    r.addSerialLine(77);
    EXPECT_EQ(r.lines().front(), "SERIALNUMBER=77");

    // start clears the lines of the earlier dump.
    r.start();
    EXPECT_TRUE(r.lines().empty());
    // A serial line from the cone is kept as written, and addSerialLine adds none.
    r.addLine("SerialNumber=5");
    r.addLine("B");
    r.addSerialLine(77);
    EXPECT_EQ(r.lines().front(), "SerialNumber=5");
}

TEST(MemoryDumpTest, VerifyLooksAtTheLongestOfTheFirstTenLines) {
    // Ten lines: the serial, an eleven-comma header and eight data lines. The header, the longest
    // of them, must have exactly eleven commas.
    std::vector<std::string> lines = {"SERIALNUMBER=1", header(11)};
    for (int n = 0; n < 8; ++n) lines.push_back("C,1,2," + std::to_string(n));
    EXPECT_TRUE(VerifyDumpFile(lines));
    lines[1] = header(12);
    EXPECT_FALSE(VerifyDumpFile(lines));
    lines[1] = header(11);
    // Nine lines fail as well.
    lines.pop_back();
    EXPECT_FALSE(VerifyDumpFile(lines));
}

TEST(MemoryDumpTest, ParsingCarriesPastMidnightAndHoldsLongOffsets) {
    // Block 1 starts at 2026-03-05 23:59:59 plus 900 ms with 250 ms between samples. Sample 0 is
    // 23:59:59.900, sample 1 crosses midnight to 00:00:00.150, and "C,1,x,2" is skipped. Block 2
    // has 2000 ms steps, so sample 40 lands 80,000 ms after 12:00:00.
    const std::vector<std::string> lines = {
        "SERIALNUMBER=123456",
        "#1,260305,235959,900,1,0,250,0,0,0,0,0",
        "C,1,2,0",
        "C,1,2,1",
        "C,1,x,2",
        "#2,260306,120000,0,1,0,2000,0,0,0,0,0",
        "A,5,6,40",  // 80,000 ms after the block: beyond what 16 bits hold
    };
    ParsedDump d;
    ASSERT_EQ(ParseDumpFile(lines, d), ParseDumpResult::Ok);
    EXPECT_EQ(d.serial, 123456);
    ASSERT_EQ(d.records.size(), 3u);
    EXPECT_EQ(formatMoment(d.records[0].momentMs), "2026-03-05 23:59:59:900");
    EXPECT_EQ(formatMoment(d.records[1].momentMs), "2026-03-06 00:00:00:150");
    EXPECT_EQ(formatMoment(d.records[2].momentMs), "2026-03-06 12:01:20:000");
    EXPECT_EQ(d.records[2].letter, 'A');

    int64_t stamp = 0;
    ASSERT_TRUE(parseMoment17("20260306000000150", stamp));
    // The same moment written as 17 digits, year down to milliseconds, gives sample 1's stamp;
    // sixteen digits or month 13 are refused.
    EXPECT_EQ(stamp, d.records[1].momentMs);
    EXPECT_FALSE(parseMoment17("2026030600000015", stamp));
    EXPECT_FALSE(parseMoment17("20261306000000150", stamp));
}

TEST(MemoryDumpTest, ParseFailures) {
    ParsedDump d;
    // No serial line first, a serial that is not a number, a four-digit date, an empty millisecond
    // field and a header of five parts each fail with their own result.
    EXPECT_EQ(ParseDumpFile({"#1,2"}, d), ParseDumpResult::NoSerialLine);
    EXPECT_EQ(ParseDumpFile({"SERIALNUMBER=abc"}, d), ParseDumpResult::BadSerial);
    EXPECT_EQ(ParseDumpFile({"SERIALNUMBER=1", "#1,2603,235959,0,1,0,250,0,0,0,0,0"}, d), ParseDumpResult::BadHeader);
    EXPECT_EQ(ParseDumpFile({"SERIALNUMBER=1", "#1,260305,235959,,1,0,250,0,0,0,0,0"}, d), ParseDumpResult::BadHeader);
    EXPECT_EQ(ParseDumpFile({"SERIALNUMBER=1", "#1,260305,235959,0,1"}, d), ParseDumpResult::BadHeader);
}

// ---------------------------------------------------------------------------------------------------
// Time correction

TEST(TimeCorrectionTest, LinearShiftAndIgnore) {
    // With {0.001, 1000, 10}, Linear at 1005 adds 0.0005, which is 0.001 × (1005 − 1000) / 10.
    // Shift adds the whole 0.001 and Ignore adds nothing. With 0 as the third value, Linear adds
    // nothing.
    const ClockSyncPair sync{0.001, 1000.0, 10.0};
    EXPECT_NEAR(correctMoment(1005.0, CorrectionMode::Linear, sync) - 1005.0, 0.0005, 1e-12);
    EXPECT_NEAR(correctMoment(1005.0, CorrectionMode::Shift, sync) - 1005.0, 0.001, 1e-12);
    EXPECT_EQ(correctMoment(1005.0, CorrectionMode::Ignore, sync), 1005.0);
    EXPECT_EQ(correctMoment(1005.0, CorrectionMode::Linear, ClockSyncPair{0.001, 1000.0, 0.0}), 1005.0);
}

// ---------------------------------------------------------------------------------------------------
// The version classifier of the wizard's search

class VersionTest : public ReadoutFixture {};

TEST_F(VersionTest, ClassifiesEveryLineAndTakesTheSerialAfterACone) {
    struct Step {
        const char* line;
        uint8_t kind;
        int32_t serial;
    };
    // Kind 0 is unknown, 1 an interface and 2 a cone with memory, as the log lines below show. A
    // serial is taken only after a cone, and a kind once set stays through lines that say nothing.
    const std::vector<std::vector<Step>> scripts = {
        {{"VER", 0, 0}, {"VER 2.05P", 2, 0}, {"SERIAL 12345678", 2, 12345678}},
        {{"VER 4.12D", 1, 0}, {"SERIAL 55", 1, 0}},
        {{"VER 1.05M", 1, 0}},
        {{"P-cone", 2, 0}, {"nothing", 2, 0}},
        {{"xyz", 0, 0}},
    };
    for (const auto& script : scripts) {
        // A fresh wizard per script, so no kind or serial carries over.
        MemoryWizard w(parts().session, parts().dissipation, parts().measurements, dm());
        for (const Step& s : script) {
            w.examineVersionLine(s.line);
            EXPECT_EQ(w.ConeKind, s.kind) << s.line;
            EXPECT_EQ(w.ConeSerial, s.serial) << s.line;
        }
        // Only the interface versions set InterfaceFound.
        EXPECT_EQ(w.InterfaceFound,
                  script.front().line == std::string("VER 4.12D") || script.front().line == std::string("VER 1.05M"));
    }
    // All scripts write to one version log, which keeps the received line after each finding.
    const QByteArray log = testing::fileBytes(versionLogPath());
    EXPECT_TRUE(log.contains("Current unknown cone version. Recived string VER\r\n"));
    EXPECT_TRUE(log.contains("New cone with memory found. Recived string VER 2.05P\r\n"));
    EXPECT_TRUE(log.contains("Found interface. Recived string VER 4.12D\r\n"));
}

TEST_F(VersionTest, WizardSettingsRoundTrip) {
    const std::string ini = path(QStringLiteral("Vardex.ini")).toStdString();
    // Before anything is saved, the manual port is off and synchronisation errors are shown.
    WizardSettings s = ReadWizardSettings(ini);
    EXPECT_FALSE(s.manualPort);
    EXPECT_TRUE(s.showSyncErrors);
    s.manualPort = true;
    s.comNr = 2;
    s.folderPath = "/t";
    s.createSyncLog = true;
    ASSERT_TRUE(SaveWizardSettings(ini, s));
    const WizardSettings r = ReadWizardSettings(ini);
    EXPECT_TRUE(r.manualPort);
    EXPECT_EQ(r.comNr, 2);
    EXPECT_EQ(r.folderPath, "/t");
    EXPECT_TRUE(r.createSyncLog);
    // -1 means no cone type was ever saved.
    EXPECT_EQ(ReadLastSelectedConeType(ini), -1);
    ASSERT_TRUE(SaveLastSelectedConeType(ini, 1));
    EXPECT_EQ(ReadLastSelectedConeType(ini), 1);
}

// ---------------------------------------------------------------------------------------------------
// Test-file search

class SearchTest : public ReadoutFixture {};

TEST_F(SearchTest, TheRebuiltRuleLooksAtTheBaseNameAndLinksAreNotFollowed) {
    // The tree: T1.CPT and T1_m.cpt at the top, T2.cpt in ab_mx, T3_M.CPT in ab_mx/deep, and a
    // link to outside, which holds T9.cpt.
    QDir root(path(QStringLiteral("t")));
    QDir().mkpath(root.filePath(QStringLiteral("ab_mx/deep")));
    QDir().mkpath(path(QStringLiteral("outside")));
    const auto touch = [](const QString& p) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The third line holds RN=42.
        f.write("$\r\nHA=1\r\nRN=42,CA=1\r\n#\r\n");
    };
    touch(root.filePath(QStringLiteral("T1.CPT")));
    touch(root.filePath(QStringLiteral("T1_m.cpt")));
    touch(root.filePath(QStringLiteral("ab_mx/T2.cpt")));
    touch(root.filePath(QStringLiteral("ab_mx/deep/T3_M.CPT")));
    touch(path(QStringLiteral("outside/T9.cpt")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), root.filePath(QStringLiteral("link"))));

    // Only the base name counts: a folder ending in _m does not make its files rebuilt.
    EXPECT_TRUE(isRebuiltFile(QStringLiteral("/x/T1_m.cpt")));
    EXPECT_FALSE(isRebuiltFile(QStringLiteral("/ab_m/T1.cpt")));
    // Rebuilt T1_m and T3_M are left out, and the folder name ab_mx does not count. T9 can only be
    // reached through the link, which is not followed.
    const QStringList all = findCptFiles(root.path(), true);
    EXPECT_EQ(all,
              (QStringList{root.filePath(QStringLiteral("T1.CPT")), root.filePath(QStringLiteral("ab_mx/T2.cpt"))}));
    // Without recursion only the top folder is read.
    EXPECT_EQ(findCptFiles(root.path(), false), QStringList{root.filePath(QStringLiteral("T1.CPT"))});
    // T1.CPT and T2.cpt both carry RN=42; no file carries RN=43.
    EXPECT_EQ(findTestFiles(root.path(), "42").size(), 2);
    EXPECT_TRUE(findTestFiles(root.path(), "43").isEmpty());
    // The same base-name rule filters a given list.
    EXPECT_EQ(withoutRebuiltFiles({QStringLiteral("/a/b_m.cpt"), QStringLiteral("/a_m/b.cpt")}),
              QStringList{QStringLiteral("/a_m/b.cpt")});
    // The rebuilt name adds "_m" and a lower-case ".cpt" to the base name. With false it goes into
    // the given folder, with true beside the test file.
    EXPECT_EQ(rebuiltPath(QStringLiteral("/d/t/T7.cpt"), false, QStringLiteral("/c/m")),
              QStringLiteral("/c/m/T7_m.cpt"));
    EXPECT_EQ(rebuiltPath(QStringLiteral("/d/t/T7.CPT"), true, QString()), QStringLiteral("/d/t/T7_m.cpt"));
}

// ---------------------------------------------------------------------------------------------------
// The interface road's rebuild

class InterfaceRebuildTest : public ReadoutFixture {
protected:
    // Each test works on its own copy of the interface fixture, so rebuilds and edits leave the
    // fixture as it is.
    void SetUp() override {
        ReadoutFixture::SetUp();
        root = path(QStringLiteral("iface"));
        testing::copyFixtureFolder("interface", root);
    }
    // The search over the copy of the interface fixture: its dump and the test files below "tests".
    SkoraSession searched() {
        SkoraSession s;
        s.dumpFilePath = root + QStringLiteral("/dump.txt");
        s.cptFolder = root + QStringLiteral("/tests");
        QString error;
        EXPECT_TRUE(s.search(error)) << error.toStdString();
        return s;
    }
    // Asserts the open and a full write; the default mode replaces the file.
    static void writeFile(const QString& file, const QByteArray& bytes,
                          QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate) {
        QFile f(file);
        ASSERT_TRUE(f.open(mode)) << file.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QString root;
};

TEST_F(InterfaceRebuildTest, DumpSplitIntoTwoTestsIsRebuiltBesideTheirFiles) {
    SkoraSession s = searched();
    ASSERT_TRUE(s.searchEnabled());
    ASSERT_EQ(s.DumpTests.size(), 2u);
    // Each dump test gets the test file carrying its random number, in dump order.
    EXPECT_EQ(s.proposed[0], root + QStringLiteral("/tests/a/T7.CPT"));
    EXPECT_EQ(s.proposed[1], root + QStringLiteral("/tests/b/T8.cpt"));

    // An empty error callback, since no file is expected to fail.
    const auto out = s.synchronize({});
    EXPECT_EQ(out.written, 2);
    expectGolden(root + QStringLiteral("/tests/a/T7_m.cpt"), "golden/T7_m.cpt");
    expectGolden(root + QStringLiteral("/tests/b/T8_m.cpt"), "golden/T8_m.cpt");
    // The message counts written files against dump tests.
    EXPECT_TRUE(
        out.message.startsWith(QStringLiteral("Synchronization completed\r\r2/2 file(s) have been synchronized")));
    // T7's last row lies beyond the 8 records of its test: it is left out and said so.
    EXPECT_TRUE(out.message.contains(QStringLiteral("T7.CPT: 1 of 5 rows lie beyond the memory")));
}

TEST_F(InterfaceRebuildTest, RowValuesComeFromTheNearestRecords) {
    RebuildTest t;
    QString error;
    ASSERT_TRUE(ReadTestFile(QString::fromStdString(testing::fixturePath("interface/tests/a/T7.CPT")), t, error));
    EXPECT_EQ(t.factors.KQ, 3500.0);
    EXPECT_EQ(t.zeroCounts[1], 56);  // round(0.0123 x 32 x 3500 / 24.4)
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[2].flags, std::vector<int32_t>{6});
    DumpTest d;
    d.records = {{'C', 1000, 320}, {'E', 500, 1100}, {'X', 0, 0}, {'A', 38400, 510}};
    RebuiltLines out;
    ASSERT_TRUE(BuildRebuiltLines(t, d, out, error));
    // Row 3 (stamp 1200, record 3): qc from E (record 1), TA from C, temperature and u from A.
    const std::string& row = out.lines[4 + 3];
    // (1100 − 56) × 24.4 / 3500 / 32 = 0.2274 to four places: E's second value less the zero
    // count, scaled back by KQ.
    EXPECT_NE(row.find("QC=" + platform::formatFixed((1100 - 56) * 24.4 / 3500 / 32, 4)), std::string::npos) << row;
    EXPECT_NE(row.find(",TA=1.00,"), std::string::npos) << row;
    EXPECT_NE(row.find(",O=20.00,"), std::string::npos) << row;
    EXPECT_NE(row.find(",B=23.0,%1200"), std::string::npos) << row;
}

TEST_F(InterfaceRebuildTest, ABadFileIsReportedAndTheOthersAreRebuilt) {
    // T7 loses its KQ factor: nothing of T8 may stand in for it.
    const QString t7 = root + QStringLiteral("/tests/a/T7.CPT");
    writeFile(t7, testing::fileBytes(t7).replace("KQ=3500.00,", ""));
    SkoraSession s = searched();
    std::swap(s.proposed[0], s.proposed[1]);  // the good file first, so its factors were read before
    // The dump tests are swapped too, so each stays with its file.
    std::swap(s.DumpTests[0], s.DumpTests[1]);
    QStringList reported;
    const auto out = s.synchronize([&reported](const QString& e) { reported << e; });
    EXPECT_EQ(out.written, 1);
    ASSERT_EQ(reported.size(), 1);
    // The one report names the bad file; T8 is still rebuilt.
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("Error in file ") + t7)) << reported[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/tests/a/T7_m.cpt")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/tests/b/T8_m.cpt")));
    EXPECT_TRUE(
        out.message.startsWith(QStringLiteral("Synchronization completed\r\r1/2 file(s) have been synchronized")));
    EXPECT_TRUE(out.message.contains(QStringLiteral("1 file(s) could not be rebuilt.")));
}

// Two tests whose rebuilt files would share a name (letter case ignored) and a test none of whose rows
// lies within the memory: the first test alone is rebuilt, the other two get no file, are not counted
// as synchronized and the closing message says why.
TEST_F(InterfaceRebuildTest, OnlyATestWrittenWithRowsUnderItsOwnNameCountsAsSynchronized) {
    // T8's test file beside T7's, named like it but for letter case; a third test of one record whose
    // file's rows all lie after it.
    const QString t7 = root + QStringLiteral("/tests/a/T7.CPT");
    // Same folder, with a name differing from T7.CPT only in letter case, so both rebuilt names
    // fold to one key.
    const QString t8 = root + QStringLiteral("/tests/a/t7.cpt");
    const QString t9 = root + QStringLiteral("/tests/c/T9.cpt");
    ASSERT_TRUE(QFile::rename(root + QStringLiteral("/tests/b/T8.cpt"), t8));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/tests/c")));
    // T9 copies the renamed T8 with its own random number and its row moment moved from %0 to
    // %375, past the one record the dump gets for it.
    writeFile(t9, testing::fileBytes(t8).replace("RN=00120008", "RN=00120009").replace(",%0,", ",%375,"));
    // Appends T9's test, a single C record, to the dump.
    writeFile(root + QStringLiteral("/dump.txt"), "------\r\nRN= 00120009\r\n------\r\nC,3000,300,0,0\r\n",
              QIODevice::Append);
    SkoraSession s = searched();
    // The search finds all three, in dump order.
    ASSERT_EQ(s.proposed, (QStringList{t7, t8, t9}));

    const auto out = s.synchronize({});
    EXPECT_EQ(out.written, 1);
    EXPECT_TRUE(out.failures.isEmpty());
    // The clash is found before any prompt.
    EXPECT_TRUE(prompter.shown.empty()) << "no file was there to replace";
    EXPECT_EQ(QDir(root + QStringLiteral("/tests/a")).entryList({QStringLiteral("*_m.cpt")}, QDir::Files),
              QStringList{QStringLiteral("T7_m.cpt")});
    expectGolden(root + QStringLiteral("/tests/a/T7_m.cpt"), "golden/T7_m.cpt");
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/tests/c/T9_m.cpt")));
    EXPECT_TRUE(
        out.message.startsWith(QStringLiteral("Synchronization completed\r\r1/3 file(s) have been synchronized")))
        << out.message.toStdString();
    // t8's reason names the rebuilt path in its own case, t7_m.cpt.
    EXPECT_TRUE(out.message.contains(t8 + QStringLiteral(": not synchronized: ") + root +
                                     QStringLiteral("/tests/a/t7_m.cpt is the rebuilt file of ") + t7 +
                                     QStringLiteral(" too.")))
        << out.message.toStdString();
    EXPECT_TRUE(out.message.contains(
        t9 + QStringLiteral(": none of its 5 rows lies within the memory; it was not synchronized.")))
        << out.message.toStdString();
}

// A rebuilt file already on disk is replaced only when the user says so; kept, its test is not counted.
TEST_F(InterfaceRebuildTest, AnExistingRebuiltFileIsReplacedOnlyWithTheUsersYes) {
    // An earlier rebuild of T8, under a name differing in case from the T8_m.cpt that would be
    // made.
    const QString old = root + QStringLiteral("/tests/b/t8_M.CPT");
    writeFile(old, "an earlier rebuild\r\n");
    SkoraSession s = searched();

    prompter.answers = {platform::Answer::No};
    auto out = s.synchronize({});
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The prompt names the file as it is on disk.
    EXPECT_EQ(prompter.shown[0].text, old + QStringLiteral(" already exists. Replace it?"));
    EXPECT_EQ(prompter.shown[0].buttons, platform::Buttons::YesNoDefaultNo);
    // T7 is still written; only T8 is held back.
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(testing::fileBytes(old), QByteArray("an earlier rebuild\r\n"));
    EXPECT_TRUE(out.message.startsWith(QStringLiteral("Synchronization completed\r\r1/2 ")));
    EXPECT_TRUE(out.message.contains(QStringLiteral("T8.cpt: not synchronized: ") + old +
                                     QStringLiteral(" already exists and was kept.")))
        << out.message.toStdString();

    // Yes, for T7's file made just now and for T8's: T8's rebuild takes the name on disk.
    prompter.shown.clear();
    // The second run also meets the T7_m.cpt made by the first, hence two prompts.
    prompter.answers = {platform::Answer::Yes, platform::Answer::Yes};
    out = s.synchronize({});
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(out.written, 2);
    // Only the name on disk remains; no T8_m.cpt is made beside it.
    EXPECT_EQ(QDir(root + QStringLiteral("/tests/b")).entryList({QStringLiteral("*_m.cpt")}, QDir::Files),
              QStringList{QStringLiteral("t8_M.CPT")});
    // The replaced file holds T8's rebuild under its old name.
    expectGolden(old, "golden/T8_m.cpt");
}

TEST_F(InterfaceRebuildTest, ReaderErrors) {
    struct Case {
        std::vector<std::string> lines;
        const char* startsWith;
    };
    // An empty CA and a zero KQ are header errors. A file ending right after the header, an
    // unreadable D and an unreadable moment are row errors, each with its own message start.
    const Case cases[] = {
        {{"$", "KU=1,KQ=1,KF=1", "RN=1,CA=,CB=1", "#", "D=1,B=1,%0"}, "Error in file "},
        {{"$", "KU=1,KQ=0,KF=1", "RN=1,CA=1,CB=1", "#", "D=1,B=1,%0"}, "Error in file "},
        {{"$", "KU=1,KQ=1,KF=1", "RN=1,CA=1,CB=1", "#", "#$"}, "Error in the file: "},
        {{"$", "KU=1,KQ=1,KF=1", "RN=1,CA=1,CB=1", "#", "D=x,B=1,%0"}, "Error in the file: "},
        {{"$", "KU=1,KQ=1,KF=1", "RN=1,CA=1,CB=1", "#", "D=1,B=1,%zz"}, "Error in the file: "},
    };
    for (const Case& c : cases) {
        RebuildTest t;
        t.path = QStringLiteral("f.cpt");
        QString error;
        // Parsed from the given lines; no file is read.
        EXPECT_FALSE(ParseTestFile(c.lines, t, error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.startsWith))) << error.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------
// The memory cone's rebuild

class MemoryRebuildTest : public ReadoutFixture {
protected:
    void SetUp() override {
        ReadoutFixture::SetUp();
        root = path(QStringLiteral("mem"));
        testing::copyFixtureFolder("memory", root);
        std::vector<std::string> lines;
        // Every test here starts from a dump that verifies and parses.
        ASSERT_TRUE(readLines(root + QStringLiteral("/dump.txt"), lines));
        ASSERT_TRUE(VerifyDumpFile(lines));
        ASSERT_EQ(ParseDumpFile(lines, dump), ParseDumpResult::Ok);
    }
    // The cone's clock was one second ahead of the PC's.
    static std::optional<ClockSyncPair> oneSecondAhead(int serial, double, double, QString&) {
        EXPECT_EQ(serial, 123456);
        return ClockSyncPair{1.0 / 86400.0, 46000.0, 10.0};
    }
    QString root;
    ParsedDump dump;
    // What the rebuild thins its dissipation lines with.
    recording::DissipationSettings dissipation;
    recording::Measurements measurements;
};

TEST_F(MemoryRebuildTest, GoldenTestAndDissipationFilesAcrossMidnight) {
    MemorySynchronizer sync(dump, SyncOptions{CorrectionMode::Shift, true, true}, oneSecondAhead, dissipation,
                            measurements);
    const QStringList files = {root + QStringLiteral("/T1.cpt")};
    // One status per test file, then the closing line.
    const auto status = DoSynchronization(files, sync, {});
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].text, files[0]);
    EXPECT_EQ(status[0].icon, SyncStatus::Icon::Done);
    EXPECT_EQ(status[1].text, QStringLiteral("Synchronization completed"));
    // All four files match their golden copies: the rebuilt test, its two dissipation files and
    // the time information.
    expectGolden(root + QStringLiteral("/T1_m.cpt"), "golden/T1_m.cpt");
    expectGolden(root + QStringLiteral("/T1_m.dpt"), "golden/T1_m.dpt");
    expectGolden(root + QStringLiteral("/T1_m.maxdpt"), "golden/T1_m.maxdpt");
    expectGolden(root + QStringLiteral("/T1.timeinfo"), "golden/T1.timeinfo");
    // The zero test ended at 23:59:51 (23:59:52 on the cone's clock): the test starts at record 9 (23:59:52.250).
    EXPECT_EQ(sync.rangeStart(), 9);
    const CptFile& f = sync.file();
    EXPECT_TRUE(f.endZeroFlag);
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_FALSE(f.runs[0].samples.empty());
    // The header's Windows-1250 letters are copied as bytes.
    EXPECT_TRUE(testing::fileBytes(root + QStringLiteral("/T1_m.cpt")).contains("HK=Otw\xf3r \xb3\xb9ka"));
}

// The rebuilt ".dpt" keeps the samples the dissipation settings handed in call for, each run counted
// afresh: by default every sample of the first 100 s, as in the ".maxdpt"; with one line a second, the
// first sample, the next one and the first more than a second after it.
TEST_F(MemoryRebuildTest, RebuiltDissipationLinesFollowTheDissipationSettings) {
    const QString test = root + QStringLiteral("/T1.cpt");
    const auto rebuild = [&] {
        MemorySynchronizer sync(dump, SyncOptions{CorrectionMode::Shift, false, true}, oneSecondAhead, dissipation,
                                measurements);
        ASSERT_EQ(DoSynchronization({test}, sync, {})[0].icon, SyncStatus::Icon::Done);
    };
    rebuild();
    EXPECT_EQ(testing::fileBytes(root + QStringLiteral("/T1_m.dpt")),
              testing::fileBytes(root + QStringLiteral("/T1_m.maxdpt")));

    // One dissipation line a second for the first speed setting.
    dissipation.DissipationSpeeds[0] = 1;
    measurements.LastDissipationTime = 12345.0;  // left by an earlier test: not carried into the run
    rebuild();
    const QByteArray dpt = testing::fileBytes(root + QStringLiteral("/T1_m.dpt"));
    // Samples lie 0.25 s apart. 0.00 is kept, 0.25 as the next one, then 1.50 as the first more
    // than a second after 0.25; 1.25 is exactly a second after it and is left out.
    EXPECT_TRUE(dpt.contains("\r\nAD=0.00,") && dpt.contains("\r\nAD=0.25,") && dpt.contains("\r\nAD=1.50,"));
    EXPECT_FALSE(dpt.contains("AD=1.00,") || dpt.contains("AD=1.25,") || dpt.contains("AD=1.75,"));
    // The last kept moment, 1.5, is stored back.
    EXPECT_DOUBLE_EQ(measurements.LastDissipationTime, 1.5);
    // The .maxdpt still holds 1.75, which the .dpt left out.
    EXPECT_TRUE(testing::fileBytes(root + QStringLiteral("/T1_m.maxdpt")).contains("AD=1.75,"));
}

// Synchronisations that cannot be read fail the test file with the reason: it is never rebuilt with
// uncorrected times as if the cone had no synchronisation.
TEST_F(MemoryRebuildTest, SynchronisationsThatCannotBeReadFailTheFileWithTheReason) {
    const QString reason = QStringLiteral("Database error !!\rvardex.kdb\rdatabase disk image is malformed");
    MemorySynchronizer sync(
        dump, SyncOptions{CorrectionMode::Linear, true, true},
        [&reason](int, double, double, QString& error) {
            error = reason;
            return std::optional<ClockSyncPair>();
        },
        dissipation, measurements);
    const QString test = root + QStringLiteral("/T1.cpt");
    const auto status = DoSynchronization({test}, sync, {});
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].icon, SyncStatus::Icon::Failed);
    // The status is the test path, "; " and the reason.
    EXPECT_EQ(status[0].text, test + QStringLiteral("; ") + reason);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/T1_m.cpt")));
}

// A rebuilt file that cannot be written fails that test file with the file's name; the test file
// itself stays as it was.
TEST_F(MemoryRebuildTest, RebuiltFilesThatCannotBeWrittenAreReportedAndTheTestFileIsKept) {
    const QString test = root + QStringLiteral("/T1.cpt");
    const QByteArray before = testing::fileBytes(test);
    // Each of the three rebuilt files in turn is blocked by a folder of its name.
    for (const char* name : {"/T1_m.cpt", "/T1_m.dpt", "/T1_m.maxdpt"}) {
        SCOPED_TRACE(name);
        const QString target = root + QLatin1String(name);
        for (const char* rebuilt : {"/T1_m.cpt", "/T1_m.dpt", "/T1_m.maxdpt"})
            QFile::remove(root + QLatin1String(rebuilt));
        ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
        MemorySynchronizer sync(dump, SyncOptions{CorrectionMode::Shift, true, true}, oneSecondAhead, dissipation,
                                measurements);
        QStringList shown;
        const auto status = DoSynchronization({test}, sync, [&shown](const QString& t) { shown << t; });
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status[0].icon, SyncStatus::Icon::Failed);
        EXPECT_EQ(status[0].text, test + QStringLiteral("; Unable to write file ") + target);
        EXPECT_EQ(testing::fileBytes(test), before);
        // The blocking folder is left in place, not replaced.
        EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inside")).isDir());
        QDir(target).removeRecursively();
    }
}

// The rebuilt files of two test files whose names differ only in letter case would be one: the second
// test file fails with nothing written; a rebuilt file already on disk is replaced only with the
// user's Yes, under the name it has.
TEST_F(MemoryRebuildTest, RebuiltFilesTakeNoOtherTestsNameAndReplaceOnlyWithTheUsersYes) {
    const QString t1 = root + QStringLiteral("/T1.cpt");
    // A copy whose name differs from T1.cpt only in letter case.
    const QString twin = root + QStringLiteral("/t1.CPT");
    ASSERT_TRUE(QFile::copy(t1, twin));
    const auto rebuiltFiles = [this] {
        return QDir(root).entryList({QStringLiteral("*_m.*")}, QDir::Files, QDir::Name);
    };
    {
        MemorySynchronizer sync(dump, SyncOptions{CorrectionMode::Shift, false, true}, oneSecondAhead, dissipation,
                                measurements);
        const auto status = DoSynchronization({t1, twin}, sync, {});
        ASSERT_EQ(status.size(), 3u);
        EXPECT_EQ(status[0].icon, SyncStatus::Icon::Done);
        // The twin's rebuilt names fold to T1's, so it fails with no prompt and nothing written.
        EXPECT_EQ(status[1].icon, SyncStatus::Icon::Failed);
        EXPECT_EQ(status[1].text, twin + QStringLiteral("; ") + root +
                                      QStringLiteral("/t1_m.cpt is the rebuilt file of ") + t1 +
                                      QStringLiteral(" too"));
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_EQ(rebuiltFiles(),
                  (QStringList{QStringLiteral("T1_m.cpt"), QStringLiteral("T1_m.dpt"), QStringLiteral("T1_m.maxdpt")}));
        expectGolden(root + QStringLiteral("/T1_m.cpt"), "golden/T1_m.cpt");
    }
    // Synchronized again from the twin: No to its rebuilt test file keeps all three as they are.
    const QByteArray before = testing::fileBytes(root + QStringLiteral("/T1_m.cpt"));
    // Removing T1 leaves the twin alone; emptying T1_m.dpt shows whether a No leaves it untouched.
    ASSERT_TRUE(QFile::remove(t1));
    QFile::resize(root + QStringLiteral("/T1_m.dpt"), 0);
    prompter.answers = {platform::Answer::No};
    {
        MemorySynchronizer sync(dump, SyncOptions{CorrectionMode::Shift, false, true}, oneSecondAhead, dissipation,
                                measurements);
        const auto status = DoSynchronization({twin}, sync, {});
        EXPECT_EQ(status[0].icon, SyncStatus::Icon::Failed);
        EXPECT_EQ(status[0].text,
                  twin + QStringLiteral("; ") + root + QStringLiteral("/T1_m.cpt already exists and was kept"));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, root + QStringLiteral("/T1_m.cpt already exists. Replace it?"));
        EXPECT_EQ(testing::fileBytes(root + QStringLiteral("/T1_m.cpt")), before);
        // No to T1_m.cpt writes none of the three.
        EXPECT_TRUE(testing::fileBytes(root + QStringLiteral("/T1_m.dpt")).isEmpty());
    }
    // Yes to each: the files on disk are replaced, none is made beside them.
    prompter.shown.clear();
    // One Yes for each of the three rebuilt files already on disk.
    prompter.answers = {platform::Answer::Yes, platform::Answer::Yes, platform::Answer::Yes};
    {
        MemorySynchronizer sync(dump, SyncOptions{CorrectionMode::Shift, false, true}, oneSecondAhead, dissipation,
                                measurements);
        EXPECT_EQ(DoSynchronization({twin}, sync, {})[0].icon, SyncStatus::Icon::Done);
    }
    EXPECT_EQ(prompter.shown.size(), 3u);
    // The names on disk, T1_m.*, are kept, and no t1_m.* file appears.
    EXPECT_EQ(rebuiltFiles(),
              (QStringList{QStringLiteral("T1_m.cpt"), QStringLiteral("T1_m.dpt"), QStringLiteral("T1_m.maxdpt")}));
    expectGolden(root + QStringLiteral("/T1_m.cpt"), "golden/T1_m.cpt");
    expectGolden(root + QStringLiteral("/T1_m.dpt"), "golden/T1_m.dpt");
}

TEST_F(MemoryRebuildTest, WithoutSynchronisationTheStatusSaysTimesAreNotCorrected) {
    // With no options and no lookup, times go uncorrected and no .timeinfo is written.
    MemorySynchronizer sync(dump, SyncOptions{}, {}, dissipation, measurements);
    const auto status = DoSynchronization({root + QStringLiteral("/T1.cpt")}, sync, {});
    EXPECT_EQ(status[0].icon, SyncStatus::Icon::Done);
    EXPECT_TRUE(status[0].text.contains(QStringLiteral("times not corrected")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/T1.timeinfo")));
}

TEST_F(MemoryRebuildTest, FactorsAndZeroMomentsAreNotCarriedToTheNextFile) {
    QByteArray bytes = testing::fileBytes(root + QStringLiteral("/T1.cpt"));
    // T2 is T1 without its KQ factor and its ZTE moment; T1, read first, must not lend them.
    bytes.replace("KQ=3500.00,", "").replace("ZTE=20260305235951000,", "");
    QFile f(root + QStringLiteral("/T2.cpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    MemorySynchronizer sync(dump, SyncOptions{}, {}, dissipation, measurements);
    QStringList shown;
    const auto status = DoSynchronization({root + QStringLiteral("/T1.cpt"), root + QStringLiteral("/T2.cpt")}, sync,
                                          [&shown](const QString& t) { shown << t; });
    EXPECT_EQ(status[0].icon, SyncStatus::Icon::Done);
    // T2 fails on its own missing factor.
    EXPECT_EQ(status[1].icon, SyncStatus::Icon::Failed);
    EXPECT_EQ(status[1].text, root + QStringLiteral("/T2.cpt; Scaling factor KQ missing in file header."));
    // The shown message is the reason, " File: " and the path.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Scaling factor KQ missing in file header. File: ") + root +
                                 QStringLiteral("/T2.cpt")});
}

TEST_F(MemoryRebuildTest, FileErrors) {
    struct Case {
        std::vector<std::string> lines;
        const char* error;
    };
    // A header with every factor and a ZTE moment, lacking only the serial.
    const std::string head = "KQ=1,KF=1,KU=1,CA=1,CB=1,ZTE=20260305235951000";
    // In turn: no "$" start, an empty header, an unreadable serial, a serial not the dump's, and a
    // file whose only row is D=0.
    const Case cases[] = {
        {{"no header"}, "File header is empty."},
        {{"$", "#"}, "File header is empty."},
        {{"$", "CSN=abc", "#"}, "Error reading cone serial number."},
        {{"$", "CSN=9", "#"}, "Dump file and cpt file have different cone serial numbers."},
        {{"$", head + ",CSN=123456", "#", "D=0,%20260306000000000", "#$"}, "File is empty."},
    };
    for (const Case& c : cases) {
        CptFile file;
        QString error;
        // 123456 is the dump's serial that the file must match.
        EXPECT_FALSE(ParseCptLines(std::vector<std::string_view>(c.lines.begin(), c.lines.end()), 123456, file, error));
        EXPECT_EQ(error, QString::fromLatin1(c.error));
    }
    // A test outside the dump's time range.
    CptFile file;
    QString error;
    // Moments in 2027 parse without fault but lie outside the dump's moments.
    ASSERT_TRUE(ParseCptLines({"$", "KQ=1,KF=1,KU=1,CA=1,CB=1,ZTE=20270101000000000,CSN=123456", "#",
                               "D=0,%20270101000001000", "D=1,%20270101000002000", "#$"},
                              123456, file, error));
    const QString t = root + QStringLiteral("/late.cpt");
    QFile out(t);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        "$\r\nKQ=1,KF=1,KU=1,CA=1,CB=1,ZTE=20270101000000000,CSN=123456\r\n#\r\nD=0,%20270101000001000\r\n"
        "D=1,%20270101000002000\r\n#$\r\n");
    out.close();
    MemorySynchronizer sync(dump, SyncOptions{}, {}, dissipation, measurements);
    // Loading succeeds; only matching against the dump fails.
    ASSERT_TRUE(sync.LoadCPTFile(t, error));
    EXPECT_FALSE(sync.SynchronizeFile(error));
    EXPECT_EQ(error, QStringLiteral("Cannot find cpt file time range in dump file."));
}

TEST(SyncLogTest, ResultsLogLines) {
    const std::vector<SyncStatus> status = {{QStringLiteral("/t/T1.cpt; File is empty."), SyncStatus::Icon::Failed},
                                            {QStringLiteral("Synchronization completed"), SyncStatus::Icon::Done}};
    SyncLogInfo info;
    info.fromTime = true;
    info.dumpStart = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 59));
    info.folder = QStringLiteral("/t");
    const QDateTime now(QDate(2026, 3, 6), QTime(9, 1, 2));
    // The lines are the save time, the dump kind, the range start, the list kind and folder, then
    // each status text.
    EXPECT_EQ(SyncLogLines(now, info, status),
              (std::vector<std::string>{"Log saved: 2026-03-06 09:01:02", "Default dump file.",
                                        "Time range memory dumped. Start: 2024-03-05 14:07:59",
                                        "File list: by directory. Folder:/t", "/t/T1.cpt; File is empty.",
                                        "Synchronization completed"}));
    // A user's dump and a hand-made list change the second and third log lines.
    info.userDump = true;
    info.userDumpPath = QStringLiteral("/d/dump.txt");
    info.byFolder = false;
    const auto user = SyncLogLines(now, info, {});
    EXPECT_EQ(user[1], "User selected dump. Path: /d/dump.txt");
    EXPECT_EQ(user[2], "File list: user list.");
}

}  // namespace
}  // namespace readout
