/*
 * Reads Terrava CPT test files into a sounding with ReadTerravaCpt and checks the result. The
 * CptTest fixture writes the bytes to a file, points the state's CurrentFileName at it and resets
 * the sounding before each read. Results are checked through the sounding's channels and header
 * fields, the state's TestFlags and the prompts shown. The tests cover sample values and unit
 * scaling, flag texts, refused, warned and truncated files, the sample cap and memory use on a
 * huge file. They also cover the save-as copy with raised pore pressure, the state after a failed
 * load, and reading and writing the dissipation side file.
 */
#include "presentation/files/DissipationFile.h"
#include "presentation/files/TerravaCpt.h"
#include "presentation/files/TestLoad.h"
#include "presentation/files/TextLines.h"

#include "PresentationTestSupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

using namespace presentation;
using presentation::testing::readBytes;
using presentation::testing::writeBytes;

namespace {

// The "$" line opens the header and the "#" line closes it; fields are comma-separated key=value
// pairs on CRLF lines, and the values asserted in the first test come from here.
const std::string kHeader =
    "$\r\nHA=1,HB=2,HC=VARDEX-2.00,HD=05.03.2026,HG=2.5,HJ=P-17,HM=07,HO=1.00,HQ=J.Smith,HX=1000.50,HY=-20.13,"
    "HZ=12.35,KQ=1.00,KF=1.00,KU=1.00,MA=0.800,MB=0.010,MC=10.0,MD=150.0,ME=CPT1,MF=1800.000\r\nRN=,CA=1,CB=2\r\n#\r\n";
// "#$" ends the data and the numbered lines after it hold the flag texts, chosen by position, not
// by the number before the colon: code 15 takes the 15th line, "15:End of test", because there is
// no "10:" line and the positions and numbers part after "9:".
const std::string kTrailer =
    "#$\r\n0:User1\r\n1:User2\r\n2:\r\n3:\r\n4:\r\n5:\r\n6:\r\n7:\r\n8:\r\n9:\r\n11:Alarm\r\n12:\r\n13:Depth "
    "unchanged\r\n"
    "14:\r\n15:End of test\r\n16:\r\n";

class CptTest : public presentation::testing::PresentationTest {
protected:
    // The sounding is reset before each read so that values from an earlier case in the same test
    // cannot pass a later check.
    bool read(const std::string& bytes) {
        writeBytes(path("t.CPT"), bytes);
        state->CurrentFileName = path("t.CPT");
        sounding = TDaneSondowania();
        return ReadTerravaCpt(*state, sounding);
    }
    TDaneSondowania sounding;
};

}  // namespace

TEST_F(CptTest, DataLineWithFlagAndTimeStamp) {
    // FS and U are read divided by 1000 (31 becomes 0.031); 9999 stands for a missing value, and
    // the "%123456" token does not stop the line from being read.
    ASSERT_TRUE(read(kHeader +
                     "D=1.020,QC=2.5,FS=31,U=12,%123456 "
                     ",F=3\r\nD=1.040,QC=2.6,FS=9999,U=9999,TA=1.5,O=12.5,M=30,B=20.0,A=1.2,RM=7,F=15\r\n" +
                     kTrailer));
    // A whole file with a trailer shows no prompt.
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(sounding.Count, 2);
    EXPECT_FLOAT_EQ(sounding.Depth()[0], 1.02f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[0], 2.5f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelFs)[0], 0.031f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelU)[0], 0.012f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelFs)[1], kMissing);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelU)[1], kMissing);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelTilt)[1], 1.5f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelTemperature)[1], 12.5f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelConductivity)[1], 30.0f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelSpeed)[1], 20.0f);
    EXPECT_FLOAT_EQ(sounding.channel(10)[1], 1.2f);
    // Every channel named in either data line, and the channels computed on load, are marked
    // present.
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 18, 19, 20}) EXPECT_TRUE(sounding.has(c)) << c;
    ASSERT_EQ(state->TestFlags.size(), 2u);
    // F=3 on the first line records flag code "3" at that line's depth, 1.02.
    EXPECT_EQ(state->TestFlags[0].Code, "3");
    EXPECT_FLOAT_EQ(static_cast<float>(state->TestFlags[0].Depth), 1.02f);
    EXPECT_EQ(state->TestFlags[0].Text, "");  // trailer texts go by position: line 3 is "2:"
    EXPECT_EQ(state->TestFlags[1].Text, "End of test");
    // Header fields (upper-cased with the line).
    EXPECT_EQ(sounding.Date, "05.03.2026");
    EXPECT_EQ(sounding.WaterTable, "2.5");
    EXPECT_EQ(sounding.ProjectNo, "P-17");
    EXPECT_EQ(sounding.Operator, "J.SMITH");
    EXPECT_EQ(sounding.X, "1000.50");
    EXPECT_DOUBLE_EQ(sounding.YValue, -20.13);
    EXPECT_DOUBLE_EQ(sounding.A, 0.8);
    EXPECT_DOUBLE_EQ(sounding.B, 0.01);
    EXPECT_DOUBLE_EQ(sounding.AT, 10);
    EXPECT_DOUBLE_EQ(sounding.AS, 150);
    EXPECT_EQ(sounding.TestNo, "CPT1");
    EXPECT_DOUBLE_EQ(sounding.FirstLayerDens, 1800);
    EXPECT_FLOAT_EQ(sounding.Predriling, 1.0f);
}

TEST_F(CptTest, FlagTextsComeFromTheTrailerByPosition) {
    const std::string trailer = "#$\r\n0:first\r\nno colon\r\n2:third\r\n";
    ASSERT_TRUE(read(kHeader + "D=1.000,QC=1,F=1,F=2,F=3,F=0,F=17,F=x\r\n" + trailer));
    ASSERT_EQ(state->TestFlags.size(), 6u);
    EXPECT_EQ(state->TestFlags[0].Text, "first");
    EXPECT_EQ(state->TestFlags[1].Text, "first");  // a line without ":" repeats the previous text
    EXPECT_EQ(state->TestFlags[2].Text, "third");
    EXPECT_EQ(state->TestFlags[3].Text, "User5");  // code 0 is entry 10, untouched by a short trailer
    EXPECT_EQ(state->TestFlags[4].Text, "");       // beyond the table
    EXPECT_EQ(state->TestFlags[5].Text, "");
}

TEST_F(CptTest, RefusedAndFailedFiles) {
    struct Case {
        const char* name;
        std::string file;
        bool ok;
        QString message;
    };
    std::string lateDollar;
    for (int i = 0; i < 20; ++i) lateDollar += "x\r\n";
    const Case cases[] = {
        {"a value that is no number", kHeader + "D=1.0,QC=abc\r\n" + kTrailer, false, "Data error"},
        {"no $ in the first 20 lines", lateDollar + kHeader + "D=1.0,QC=1\r\n", false,
         QString::fromStdString(path("t.CPT")) + ": This is not correct CPT File"},
        {"$ on line 20", lateDollar.substr(3) + kHeader + "D=1.0,QC=1\r\n#$\r\n", true, {}},
        {"a wrong header number is only a warning", "$\r\nHA=2\r\n#\r\nD=1.0,QC=1\r\n#$\r\n", true,
         "Header number has not correct \"1\" value!"},
    };
    // prompts.shown is cleared for each case so that a case's check counts only its own prompts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        EXPECT_EQ(read(c.file), c.ok);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].text, c.message);
        }
    }
    // A file that does not exist fails with its own message rather than with the not-a-CPT
    // message.
    prompts.shown.clear();
    state->CurrentFileName = path("none.CPT");
    EXPECT_FALSE(ReadTerravaCpt(*state, sounding));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QString::fromStdString("File " + path("none.CPT") + " does not exist..."));
}

// A test file that ends early (a copy cut short, a full disk) is shown as far as it was read, and the
// user is told: where it ends inside a line, that line is not read (its last value may be cut).
TEST_F(CptTest, AFileThatEndsEarlySaysSoAndShowsWhatWasRead) {
    const std::string data = "D=1.00,QC=2.5\r\nD=1.02,QC=2.6\r\n";
    const struct {
        const char* name;
        std::string file;
        int count;
        QString message;
    } cases[] = {
        {"cut inside a data line", kHeader + data + "D=1.04,QC=2", 2,
         "The file FILE ends inside line 7, which is not read, and its end mark \"#$\" is missing. The test is "
         "shown as far as it was read, down to 1.02 m."},
        {"whole lines without the end mark", kHeader + data, 2,
         "The end mark \"#$\" of the file FILE is missing. The test is shown as far as it was read, down to 1.02 m."},
        {"cut in the header", kHeader.substr(0, 40), 0,
         "The end mark \"#$\" of the file FILE is missing. No data line was read."},
        {"the end mark without a line end", kHeader + data + "#$", 2, {}},
        {"a whole file", kHeader + data + kTrailer, 2, {}},
    };
    // Each case returns true, since a truncated file is still shown, and expects the count of
    // whole data lines read before the cut.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        ASSERT_TRUE(read(c.file));
        EXPECT_EQ(sounding.Count, c.count);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
        } else {
            QString expected = c.message;
            EXPECT_EQ(prompts.shownTexts(),
                      QStringList{expected.replace("FILE", QString::fromStdString(path("t.CPT")))});
        }
    }
    // The last case left a whole two-line sounding, so its second qc value is checked once more
    // after the loop.
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[1], 2.6f);
}

// Test files are read as a stream: a file far larger than the lines a reader keeps costs the memory
// of those lines, not of the file. A child process whose address space has room for much less than the
// file reads it with the stream readers (a sparse file: its size costs no disk).
TEST_F(CptTest, AHugeFileIsReadWithinTheMemoryOfTheLinesKept) {
    // 256 MB; truncate extends the written file with zero bytes that take no disk space.
    constexpr off_t kFileSize = off_t{256} << 20;
    writeBytes(path("t.CPT"), kHeader + "D=1.00,QC=2.5\r\nD=1.02,QC=2.6\r\n");
    ASSERT_EQ(::truncate(path("t.CPT").c_str(), kFileSize), 0);
    state->CurrentFileName = path("t.CPT");

    // The memory limit is set in a forked child so that the test process keeps its own address
    // space.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for what is mapped now and 128 MB more: half the file.
        long pages = 0;
        // The first field of /proc/self/statm is the total program size in pages.
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const rlim_t room =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{128} << 20);
        const rlimit limit{room, room};
        // Exit codes tell the parent what went wrong: 3 setup failed, 2 an exception, 1 a reader
        // gave the wrong result, 0 all readers passed; _exit skips the atexit handlers and stdio
        // flushes the child shares with the parent.
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        try {
            TDaneSondowania s;
            const bool cpt = ReadTerravaCpt(*state, s) && s.Count == 2;
            // readFileBytes must keep at most kMaxTestFileBytes, and readLines must also succeed
            // under the limit.
            const auto bytes = readFileBytes(path("t.CPT"), kMaxTestFileLines);
            const auto lines = readLines(path("t.CPT"), kMaxTestFileLines);
            ::_exit(cpt && bytes && bytes->size() <= kMaxTestFileBytes && lines ? 0 : 1);
        } catch (...) {
            ::_exit(2);  // out of memory
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal (for example when it runs out of memory without an exception)
    // fails here, with the signal number in the message.
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died: signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CptTest, ValuesBeforeTheFirstDepthAreIgnored) {
    // Neither QC=5,FS=10 nor X=1,QC=6 has a depth before it, so both are dropped; QC=2 with no D
    // overwrites qc of the one sample.
    ASSERT_TRUE(read(kHeader + "QC=5,FS=10\r\nX=1,QC=6\r\nD=1.0,QC=1\r\nQC=2\r\n" + kTrailer));
    ASSERT_EQ(sounding.Count, 1);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[0], 2.0f);  // a line without depth lands on the previous sample
    EXPECT_FLOAT_EQ(sounding.channel(ChannelFs)[0], 0.0f);
}

TEST_F(CptTest, MoreThanTenThousandLinesStopAtTheArrays) {
    std::string file = kHeader;
    // The loop writes kMaxSamples + 3 lines at depths 0, 1, 2 and so on, then two more lines, so
    // only the first kMaxSamples lines fit.
    for (int i = 0; i < kMaxSamples + 3; ++i)
        file += "D=" + std::to_string(i) + ".000,QC=" + std::to_string(i % 7) + "\r\n";
    file += "D=99999.000,QC=1\r\nQC=8\r\n" + kTrailer;
    ASSERT_TRUE(read(file));
    EXPECT_EQ(sounding.Count, kMaxSamples);
    EXPECT_FLOAT_EQ(sounding.Depth()[kMaxSamples - 1], 9999.0f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[kMaxSamples - 1], static_cast<float>(9999 % 7));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains("only the first 10000 data lines"));
}

TEST_F(CptTest, SaveAsRaisesPorePressureOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // U gains 100 and is written as a whole number (12.3 to 112); a lowercase line comes back
    // upper-cased, 9999 and non-numbers keep their value, and lines after "#$" keep even their
    // case.
    const Case cases[] = {
        {"D=1.0,QC=1,FS=2,U=12.3,%1", "D=1.0,QC=1,FS=2,U=112,%1"},
        {"d=1.0,u=-5", "D=1.0,U=95"},
        {"D=1.0,U=9999", "D=1.0,U=9999"},
        {"D=1.0,U=abc,QC=1", "D=1.0,U=ABC,QC=1"},  // no number: nothing invented
        {"HA=1,KU=1.00,MA=0.8", "HA=1,KU=1.00,MA=0.8"},
        {"#$", "#$"},
        {"u=5 stays after the data", "u=5 stays after the data"},
    };
    std::vector<std::string> in, expected;
    for (const Case& c : cases) {
        in.emplace_back(c.in);
        expected.emplace_back(c.out);
    }
    EXPECT_EQ(raisePorePressure(in), expected);

    writeBytes(path("s.CPT"), "$\r\nHA=1\r\n#\r\nD=1.0,U=12\r\nD=1.1,U=abc\r\n#$\r\n");
    writeBytes(path("s.DPT"), "$\r\nMIRAVO-1.00\r\n#\r\nAD=0.0,U=120.5,D=12.345\r\n");
    // The raised copies of both the .CPT and its .DPT go into a Brannik folder and the source
    // files stay as they were; the DPT value 120.5 becomes 220.5, written as 221.
    ASSERT_TRUE(WriteTerravaCpt(path("s.CPT")));
    EXPECT_EQ(readBytes(path("Brannik/s.CPT")), "$\r\nHA=1\r\n#\r\nD=1.0,U=112\r\nD=1.1,U=ABC\r\n#$\r\n");
    EXPECT_EQ(readBytes(path("Brannik/s.DPT")), "$\r\nMIRAVO-1.00\r\n#\r\nAD=0.0,U=221,D=12.345\r\n");
    EXPECT_EQ(readBytes(path("s.CPT")), "$\r\nHA=1\r\n#\r\nD=1.0,U=12\r\nD=1.1,U=abc\r\n#$\r\n");
}

TEST_F(CptTest, AFailedLoadLeavesNoHalfFilledSounding) {
    // A good load first fills the state, so the checks below show that the failed load clears it
    // rather than keeping the earlier sounding.
    writeBytes(path("good.CPT"), kHeader + "D=1.0,QC=1,FS=10,U=5\r\nD=1.02,QC=2,FS=10,U=5\r\n" + kTrailer);
    ASSERT_TRUE(loadTest(*state, path("good.CPT"), TestFormat::Cpt));
    EXPECT_EQ(state->CurrentSounding.Count, 2);
    writeBytes(path("bad.CPT"), kHeader + "D=1.0,QC=1\r\nD=1.02,QC=oops\r\n" + kTrailer);
    EXPECT_FALSE(loadTest(*state, path("bad.CPT"), TestFormat::Cpt));
    // After the failed load, the file name is empty, the sounding has no samples or channels and
    // there are no flags.
    EXPECT_EQ(state->CurrentFileName, "");
    EXPECT_EQ(state->CurrentSounding.Count, 0);
    EXPECT_FALSE(state->CurrentSounding.has(ChannelQc));
    EXPECT_TRUE(state->TestFlags.empty());
}

// ---------------------------------------------------------------------------------------------------
// Dissipation side file

TEST_F(CptTest, DissipationRunsDropTheirSettlingSamples) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::pair<double, std::vector<float>>> runs;  // depth, times
    };
    // A run begins at each "#" line and takes its depth from the D key of its first sample line;
    // the line after "$" is the signature, and any further lines up to the first "#" are skipped.
    const Case cases[] = {
        {"samples up to 1 s are dropped, the last ones kept",
         "$\r\nMIRAVO-1.00\r\nhead\r\n#\r\nAD=0.0,U=120.5,QC=5.120,FS=20,D=12.345\r\nAD=0.5,U=118.0\r\nAD=2.0,U=110."
         "0\r\n"
         "AD=3.0,U=105.0\r\nAD=4.0,U=100.0\r\n",
         {{12.345, {2.0f, 3.0f, 4.0f}}}},
        {"a run starting after 1 s stays whole",
         "$\r\nSIG\r\n#\r\nAD=1.5,U=10,D=2\r\nAD=2.5,U=9\r\n",
         {{2.0, {1.5f, 2.5f}}}},
        {"a run without a sample after 1 s stays whole",
         "$\r\nSIG\r\n#\r\nAD=0.0,U=10,D=2\r\nAD=0.5,U=9\r\n",
         {{2.0, {0.0f, 0.5f}}}},
        {"two runs",
         "$\r\nSIG\r\n#\r\nAD=0.0,U=1,D=1\r\nAD=2.0,U=1\r\n#\r\nAD=0.0,U=1,D=3\r\nAD=5.0,U=1\r\n",
         {{1.0, {2.0f}}, {3.0, {5.0f}}}},
        {"samples before the first depth are not stored",
         "$\r\nSIG\r\n#\r\nAD=0.0,U=1\r\nAD=2.0,U=1,D=4\r\n",
         {{4.0, {2.0f}}}},
        {"no $", "SIG\r\n#\r\nAD=0.0,U=1,D=1\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DissipationSet d;
        // readDissipationBytes parses bytes already in memory, so no file is written for these
        // cases.
        readDissipationBytes(c.file, d);
        ASSERT_EQ(d.Count(), static_cast<int>(c.runs.size()));
        for (std::size_t r = 0; r < c.runs.size(); ++r) {
            EXPECT_DOUBLE_EQ(d.Runs[r].Depth, c.runs[r].first);
            EXPECT_EQ(d.Runs[r].Times, c.runs[r].second);
        }
    }
    DissipationSet d;
    readDissipationBytes(cases[0].file, d);
    EXPECT_EQ(d.Signature, "MIRAVO-1.00");
    // U values are divided by 1000; 120.5 and 118.0 were dropped with their times 0.0 and 0.5, so
    // the first kept value is 110 giving 0.110, and LastValue is the last U of 100 giving 0.1.
    EXPECT_FLOAT_EQ(d.Runs[0].Values[0], 0.110f);
    EXPECT_FLOAT_EQ(d.Runs[0].LastValue, 0.1f);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(CptTest, DissipationCapacitiesHoldWithAWarning) {
    std::string file = "$\r\nSIG\r\n";
    for (int r = 0; r < kMaxDissipationRuns + 2; ++r)
        file += "#\r\nAD=0.0,U=1,D=" + std::to_string(r) + "\r\nAD=2.0,U=1\r\n";
    DissipationSet d;
    readDissipationBytes(file, d);
    // Only the first kMaxDissipationRuns runs are kept, and a single warning is shown.
    EXPECT_EQ(d.Count(), kMaxDissipationRuns);
    EXPECT_DOUBLE_EQ(d.Runs.back().Depth, kMaxDissipationRuns - 1);
    ASSERT_EQ(prompts.shown.size(), 1u);

    std::string longRun = "$\r\nSIG\r\n#\r\nAD=2.0,U=1,D=1\r\n";
    for (int i = 0; i < kMaxDissipationSamples + 5; ++i) longRun += "AD=3.0,U=2\r\n";
    // Reading into the same set replaces its earlier runs, so only this run is counted.
    readDissipationBytes(longRun, d);
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Runs[0].SampleCount(), kMaxDissipationSamples);
}

TEST_F(CptTest, DissipationFileIsWrittenReducedAndReadBack) {
    DissipationSet d;
    readDissipationBytes(
        "$\r\nMIRAVO-1.00\r\n#\r\nAD=0.0,U=120.5,D=12.345\r\nAD=2.04,U=110.4\r\nAD=3.0,U=9999\r\n"
        "#\r\nAD=1.5,U=50,D=13\r\nAD=2.5,U=49.6\r\n",
        d);
    // The written file uses LastValue for the last sample of a run: 0.048 is written as U=48
    // instead of the read 49.6.
    d.Runs[1].LastValue = 0.048f;
    ASSERT_TRUE(WriteDissipationFile(path("w.CPT"), d));
    // The name becomes w.dpt; the settling sample at 0.0 is gone, times take one decimal (2.04 to
    // 2.0), depths two (12.345 to 12.35), U values are whole kPa (110.4 to 110) and 9999 stays.
    EXPECT_EQ(readBytes(path("w.dpt")),
              "$\r\nMIRAVO-1.00\r\n#\r\nAD=2.0,U=110,D=12.35\r\nAD=3.0,U=9999\r\n"
              "#\r\nAD=1.5,U=50,D=13.00\r\nAD=2.5,U=48\r\n");
    TDaneSondowania s;
    DissipationSet back;
    // Reading the side file back marks the dissipation channel present in the sounding, and the
    // stored 9999 comes back as kMissing.
    ASSERT_TRUE(ReadDissipationFile(path("w.CPT"), back, s));
    EXPECT_TRUE(s.has(ChannelDissipation));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_FLOAT_EQ(back.Runs[0].Values[1], kMissing);
    DissipationSet none;
    EXPECT_FALSE(ReadDissipationFile(path("nothing.CPT"), none, s));
}
