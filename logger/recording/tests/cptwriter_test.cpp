/*
 * Tests CptWriter by filling a shared WriterParts fixture (test record, channel samples, flags,
 * cone and session) and then calling the writer in the order a test runs: createTestFile,
 * writeDataLines on each tick, appendEndZeroStamp, writeEndLine, writeTrailer and rewriteTestFile.
 * The results are checked either byte for byte against golden fixture files or line by line after
 * splitting on CRLF. The writer keeps reading the parts after it is built, so tests change
 * samples, MaxDepth, flags and EndCode between calls and expect those changes to take effect.
 * Further groups cover depth gating, flag placement, header escaping, save states when writes
 * fail, the recovered copy, and a child process killed while it writes.
 */
#include "recording/CptWriter.h"
#include "testsupport/FolderFixture.h"
#include "testsupport/LoggerParts.h"
#include "recording/SampleBuffers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "FileSizeLimit.h"
#include "FixtureFiles.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace recording;

namespace {

using conelink::ConeTypeInterface;
using conelink::ConeTypeUsbMemory;
using recording::testing::fixture;
using recording::testing::readBytes;

// Splits only on CRLF, so a lone CR or LF stays inside a line. Text after the last CRLF is kept as
// a final line, which matters because the writer leaves its last data line open. An empty
// remainder is dropped, so "a\r\nb" and "a\r\nb\r\n" both give {"a", "b"}.
std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The i + 1 bound keeps a CR at the very end from reading past the string; such a CR is
        // kept as text.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out.push_back(cur);
            cur.clear();
            // Skips the LF of the pair, so it is not copied into the next line.
            ++i;
        } else {
            cur += bytes[i];
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

using testsupport::WriterParts;

// Appends one sample to a channel buffer. Depths are in thousandths of the D= value, so depth 20
// is written as D=0.020.
void add(WriterParts& s, int channel, float depth, float value) {
    s.measurements.channelBuffer(channel).append(depth, value);
}

class CptWriterTest : public testsupport::FolderFixture {
protected:
    // Resets the samples and marks no channel present, so each test names its own channels.
    // Table-driven tests call this again between cases to start from empty buffers.
    void SetUp() override {
        FolderFixture::SetUp();
        WriterParts& s = parts();
        s.measurements.allocateBuffers();
        clearTestData(s.measurements);
        s.test.TestDate = "05.03.2026";
        s.measurements.ChannelPresent.fill(false);
    }

    // Files go into the fixture's temporary folder tmp, so every test writes to a fresh path of
    // its own.
    std::string path(const char* name) const { return (tmp.path() + "/" + name).toStdString(); }

    WriterParts& parts() { return parts_; }
    // Holds everything the writer reads. Tests change it after writer() has been called, and the
    // writer sees those changes.
    WriterParts parts_;

    // A writer of the fixture's test: its record, samples, flag texts, cone and session.
    CptWriter writer() {
        WriterParts& s = parts();
        // Every call builds a new writer over the same parts, so two writers made in one test
        // share samples, flags and the test record.
        return CptWriter(s.test, s.measurements, s.flags, s.cone, s.session);
    }

    // A cable cone test: channels 1, 2, 3, 5, 7, 8; a pre-drilling depth of 1 m.
    void cableCone() {
        WriterParts& s = parts();
        // The CPT extension gives the golden cable file. The mechanical test uses .mcpt instead.
        s.session.TestFileName = path("cable.CPT");
        s.session.ConeSearchResult.ConeType = ConeTypeInterface;
        s.session.TransmissionMode = 0;
        TDaneOtworu& h = s.test.TestHeader;
        h.OperatorName = "J.Smith";
        h.ProjectNo = "P-17";
        // Empty and blank values (BoreholeNo, Longitude, Latitude, LeftSide) show how the golden
        // file writes empty header fields.
        h.BoreholeNo = "";
        h.TestNo = "CPT1";
        h.GroundLevel = 12.345;
        h.PreDrillingDepth = 1.0;
        h.FirstLayerDensity = 1800;
        h.WaterTable = "2.5 m";
        h.CoordX = 1000.5;
        h.CoordY = -20.125;
        h.Longitude = "";
        h.Latitude = "  ";
        h.RoadSection = "A1";
        h.LeftSide = "";
        h.RightSide = "3.5";
        s.test.TallyNumber = 2;
        ConeParamsBlock& p = s.cone.ConeParams;
        p.ConeName = "S15CFIU";
        p.A = 0.8;
        p.B = 0.01;
        // ChannelPresent is indexed by std::size_t, hence the cast from the int channel numbers.
        for (int c : {1, 2, 3, 5, 7, 8}) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;
        // These are the zero readings at the start of the test. The cable test replaces them
        // before writeEndLine for the end zero test.
        s.measurements.DecoderState.ZeroQc = 0.01234;
        s.measurements.DecoderState.ZeroFs = 1.25;
        s.measurements.DecoderState.ZeroU = -2.05;
    }

    void cableSample(int k) {
        WriterParts& s = parts();
        // Sample k lies at 1000 + 20·k, one grid step apart from the 1.0 m pre-drilling depth
        // onward; for example, k = 4 gives depth 1080. Channel 3's value becomes negative from k =
        // 3 (0.0305 − 0.0369).
        const float d = static_cast<float>(1000 + 20 * k);
        add(s, 1, d, static_cast<float>(1.5 + 0.37 * k));
        add(s, 2, d, static_cast<float>(0.0105 + 0.0021 * k));
        add(s, 3, d, static_cast<float>(0.0305 - 0.0123 * k));
        add(s, 5, d, static_cast<float>(0.3 + 0.07 * k));
        add(s, 7, d, static_cast<float>(11.95 + 0.1 * k));
        add(s, 8, d, static_cast<float>(19.5 + k));
        // The line time is stored per depth and is written after % on each data line.
        s.measurements.lineTimes().append(d, 100000 + 250 * k);
    }

    // Samples of channels 1, 2, 3 (and 8) at pre-drilling + 20 mm steps.
    void basicSamples(int count, double preDrillingMm, bool speed = true) {
        WriterParts& s = parts();
        for (int k = 0; k < count; ++k) {
            // Values are chosen so the lines are easy to read: with k = 1 the line is
            // "D=0.020,QC=2.0000,FS=10.0,U=100.0,%1001". So fs 0.01 prints as FS=10.0, u 0.1
            // prints as U=100.0, and the time 1000 + k follows %.
            const float d = static_cast<float>(preDrillingMm + 20 * k);
            add(s, 1, d, 1.0f + k);
            add(s, 2, d, 0.01f);
            add(s, 3, d, 0.1f);
            // Without speed samples the speed channel must not be marked present; otherwise no
            // line would be written (see the gating table).
            if (speed) add(s, 8, d, 20.0f);
            s.measurements.lineTimes().append(d, 1000 + k);
        }
    }

};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Whole files against golden files

TEST_F(CptWriterTest, CableConeTestGivesTheGoldenFile) {
    cableCone();
    WriterParts& s = parts();
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    // Before any data, the last written depth is one 20-step above the 1000 pre-drilling depth. It
    // is mirrored into the test record, so the first data line comes out at 1000.
    EXPECT_EQ(w.lastWrittenDepth(), 980);
    EXPECT_EQ(s.test.LastWrittenDepth, 980);
    s.test.TestFlags.add("User1", "6", 1040);
    s.test.TestFlags.add("User2", "7", 1080);
    // Two flags share depth 1080. That line carries both, in the order they were added.
    s.test.TestFlags.add("Depth unchanged for 5 second", "13", 1080);

    for (int k = 0; k < 5; ++k) cableSample(k);
    // Samples reach 1080, so depths 1000, 1020, 1040 and 1060 are written.
    s.measurements.MaxDepth = 1085;
    EXPECT_EQ(w.writeDataLines(), 4);  // 1.080 waits for a sample beyond it
    for (int k = 5; k < 10; ++k) cableSample(k);
    // Samples now reach 1180. Depths 1080 through 1160 are written (5 lines), and 1180 waits again
    // because nothing lies beyond it.
    s.measurements.MaxDepth = 1190;
    EXPECT_EQ(w.writeDataLines(), 5);
    // Nothing new to write returns 0, not an error.
    EXPECT_EQ(w.writeDataLines(), 0);

    s.measurements.DecoderState.ZeroQc = 0.02;  // the end zero test
    s.measurements.DecoderState.ZeroFs = 0.5;
    s.measurements.DecoderState.ZeroU = -1.0;
    // The end code goes into the end line as its K= key.
    s.test.EndCode = 93;
    ASSERT_TRUE(w.writeEndLine());
    ASSERT_TRUE(w.writeTrailer());
    ASSERT_TRUE(w.rewriteTestFile());  // temperature everywhere: nothing to fill
    EXPECT_EQ(readBytes(s.session.TestFileName), fixture("cpt_cable.CPT"));
    // writeEndLine records an end-of-test flag with code 15 at depth 1180 in the test's own flag
    // list, not only in the file.
    EXPECT_TRUE(s.test.TestFlags.hasAt("15", 1180));
    EXPECT_EQ(w.saveState(), SaveState::Saved);
}

TEST_F(CptWriterTest, UsbMemoryConeTestGivesTheGoldenFile) {
    WriterParts& s = parts();
    // USB memory cone: its cone line carries the serial and the zero test stamp.
    s.session.TestFileName = path("usb.CPT");
    s.session.ConeSearchResult.ConeType = ConeTypeUsbMemory;
    s.session.ConeSearchResult.Serial = 123456;
    s.cone.UsbCone = true;
    s.session.TransmissionMode = 1;
    s.session.TotalForceEnabled = true;
    s.session.TotalForceScaling = 0.000012;
    s.test.SoundingType = 1;
    TDaneOtworu& h = s.test.TestHeader;
    h.WaterDepth = 1.5;
    h.WaterTable = "dry";
    // Commas and = in free text are turned into spaces in the header, as the escaping test below
    // shows.
    h.BoreholeNo = "B,7=x";
    h.OperatorName = "A Kowalski";
    h.Longitude = "52 13 45 N";
    h.Latitude = "21 0 30 E";
    s.cone.ConeParams.ConeName = "7001";
    s.test.TallyNumber = 1;
    for (int c : {1, 2, 3, 8, 11, 14, 15}) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;
    s.measurements.DecoderState.ZeroQc = 0.004;
    s.measurements.DecoderState.ZeroFs = 2.0;
    s.measurements.DecoderState.ZeroU = 0.0;
    s.measurements.DecoderState.LatestRawForce = 1234;

    CptWriter w = writer();
    // The stamp must be set before createTestFile, because the cone line is written then.
    w.ZeroTestStamp = "20260305101500123";
    ASSERT_TRUE(w.createTestFile());
    for (int k = 0; k < 6; ++k) {
        const float d = static_cast<float>(20 * k);
        add(s, 1, d, static_cast<float>(3.2 + 0.55 * k));
        add(s, 2, d, static_cast<float>(0.021 + 0.004 * k));
        add(s, 3, d, static_cast<float>(0.12 - 0.01 * k));
        add(s, 8, d, 20.0f);
        add(s, 11, d, static_cast<float>(40.04 + 2.5 * k));
        add(s, 14, d, static_cast<float>(1000.0 / (40.04 + 2.5 * k)));
        add(s, 15, d, static_cast<float>(0.125 * k));
        // Line times here are 17-digit timestamps rather than small counters.
        s.measurements.lineTimes().append(d, 20260305101600000LL + 250 * k);
    }
    // Samples lie at 0 to 100. With MaxDepth 100, depths 0 to 80 are written (5 lines); 100 is not
    // below MaxDepth.
    s.measurements.MaxDepth = 100;
    EXPECT_EQ(w.writeDataLines(), 5);
    // Inserts ,EZTE= into the cone line already on disk, before the end line is written.
    ASSERT_TRUE(w.appendEndZeroStamp("20260305103000999"));
    ASSERT_TRUE(w.writeEndLine(0));
    ASSERT_TRUE(w.writeTrailer());
    ASSERT_TRUE(w.rewriteTestFile());
    EXPECT_EQ(readBytes(s.session.TestFileName), fixture("cpt_usbmemory.CPT"));
}

TEST_F(CptWriterTest, MechanicalConeTestGivesTheGoldenFile) {
    WriterParts& s = parts();
    s.session.TestFileName = path("mech.mcpt");
    s.session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    s.session.TotalForceEnabled = true;
    s.session.TotalForceScaling = 1.0;
    TDaneOtworu& h = s.test.TestHeader;
    h.PreDrillingDepth = 0.5;
    h.OperatorName = "Operator";
    h.CoordX = 10;
    h.CoordY = 20;
    h.GroundLevel = 30;
    h.FirstLayerDensity = 1.9;
    s.cone.ConeParams.ConeName = "MECH1";
    s.test.TallyNumber = 3;
    s.measurements.ChannelPresent[ch::Speed] = true;
    s.measurements.ChannelPresent[ch::Force] = true;
    s.measurements.DecoderState.LatestRawForce = 777;
    // Shows that the zero readings are left out of a mechanical cone's file even when they are
    // set.
    s.measurements.DecoderState.ZeroQc = 5;  // never written for a mechanical cone

    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    const float force[] = {0.0f, 1.255f, 2.5f, 3.745f, 5.0f, 6.25f};
    const float speed[] = {0.0f, 15.5f, 16.5f, 17.0f, 18.0f, 19.0f};
    for (int k = 0; k < 6; ++k) {
        // Samples begin at 500, matching the 0.5 m pre-drilling depth.
        add(s, ch::Force, static_cast<float>(500 + 20 * k), force[k]);
        add(s, ch::Speed, static_cast<float>(500 + 20 * k), speed[k]);
    }
    s.test.TestFlags.add("Mechanical cone cycle start", "17", 540);
    s.test.TestFlags.add("User1", "6", 560);
    s.measurements.MaxDepth = 610;
    // Depths 500 to 580 are written. 600 is the last sample, so no sample lies beyond it.
    EXPECT_EQ(w.writeDataLines(), 5);
    s.test.EndCode = 95;
    ASSERT_TRUE(w.writeEndLine());
    ASSERT_TRUE(w.writeTrailer());
    // The mechanical file is compared without calling rewriteTestFile.
    EXPECT_EQ(readBytes(s.session.TestFileName), fixture("cpt_mechanical.mcpt"));
}

// ---------------------------------------------------------------------------------------------------
// Data lines

TEST_F(CptWriterTest, FirstDataLineIsThePreDrillingDepthOnTheGridHalvesToEven) {
    struct Case {
        double preDrilling;
        const char* firstLine;
    };
    // The pre-drilling depth is snapped to the 20 grid, with halves going to the even step:
    // 1230/20 = 61.5 → 62 → 1.240; 1250/20 = 62.5 → 62 → 1.240; 1210/20 = 60.5 → 60 → 1.200;
    // 1270/20 = 63.5 → 64 → 1.280.
    const Case cases[] = {{1.23, "D=1.240,"}, {1.25, "D=1.240,"}, {1.21, "D=1.200,"}, {1.27, "D=1.280,"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preDrilling);
        // Re-runs SetUp so each case starts with empty buffers and no channels marked present.
        SetUp();
        WriterParts& s = parts();
        s.session.TestFileName = path("first.CPT");
        s.test.TestHeader.PreDrillingDepth = c.preDrilling;
        s.measurements.ChannelPresent[ch::Speed] = true;
        CptWriter w = writer();
        ASSERT_TRUE(w.createTestFile());
        // Samples start at the unrounded depth (for example 1230), so the grid depth 1240 falls
        // between two samples.
        basicSamples(6, std::nearbyint(c.preDrilling * 1000));
        s.measurements.MaxDepth = c.preDrilling * 1000 + 100;
        ASSERT_GT(w.writeDataLines(), 0);
        const auto l = lines(readBytes(s.session.TestFileName));
        ASSERT_GE(l.size(), 5u);
        // rfind with position 0 only matches at the start, so this checks that the line starts
        // with the expected prefix.
        EXPECT_EQ(l[4].rfind(c.firstLine, 0), 0u) << l[4];
    }
}

TEST_F(CptWriterTest, ADepthIsWrittenOnlyWhenEveryRequiredChannelHasDataBeyondIt) {
    // Five samples of channels 1, 2, 3 and 8 at 0, 20, ... 80 mm; MaxDepth 200. Lines 0..60 are
    // complete (a line needs more than position + 1 samples).
    struct Case {
        const char* what;
        std::function<void(WriterParts&)> setup;
        int lines;
        const char* inLine;  // text the first line holds
    };
    const std::vector<Case> cases = {
        {"channels 1-3 and 8", [](WriterParts&) {}, 4, ",B=20,"},
        {"tilt present, only two samples",
         [](WriterParts& s) {
             // A tilt channel that is present but too short holds back every depth, even though
             // channels 1, 2, 3 and 8 have enough samples.
             s.measurements.ChannelPresent[ch::Tilt] = true;
             add(s, ch::Tilt, 0, 1.0f);
             add(s, ch::Tilt, 20, 1.0f);
         },
         0, ""},
        {"temperature present, no sample ever",
         [](WriterParts& s) { s.measurements.ChannelPresent[ch::Temperature] = true; }, 4, ",O=9999,"},
        {"temperature present, one sample",
         [](WriterParts& s) {
             s.measurements.ChannelPresent[ch::Temperature] = true;
             add(s, ch::Temperature, 0, 10.0f);
         },
         0, ""},
        {"conductivity present, no sample: M and its resistivity missing",
         [](WriterParts& s) {
             s.measurements.ChannelPresent[ch::Conductivity] = true;
             s.measurements.ChannelPresent[ch::Resistivity] = true;
         },
         4, ",M=9999,RM=9999,"},
        {"speed present without samples blocks",
         [](WriterParts& s) { s.measurements.channelBuffer(ch::Speed).clear(); }, 0, ""},
        {"cone recording into memory only: every depth up to MaxDepth",
         [](WriterParts& s) {
             s.cone.MemoryOnly = true;
             // Channels are numbered from 1 to kChannelCount inclusive.
             for (int c = 1; c <= kChannelCount; ++c) {
                 s.measurements.channelBuffer(c).clear();
                 s.measurements.channelBuffer(c).Values[0] = kMissingValue;
             }
         },
         10, "D=0.000,QC=9999,FS=9999,U=9999,B=9999,%1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        WriterParts& s = parts();
        s.session.TestFileName = path("gate.CPT");
        s.measurements.ChannelPresent[ch::Speed] = true;
        CptWriter w = writer();
        ASSERT_TRUE(w.createTestFile());
        basicSamples(5, 0);
        c.setup(s);
        s.measurements.MaxDepth = 200;
        EXPECT_EQ(w.writeDataLines(), c.lines);
        // When no line was written there is nothing to inspect, so the text check only runs when
        // lines are expected.
        if (c.lines > 0) {
            const auto l = lines(readBytes(s.session.TestFileName));
            ASSERT_GE(l.size(), 5u);
            EXPECT_NE(l[4].find(c.inLine), std::string::npos) << l[4];
        }
    }
}

TEST_F(CptWriterTest, DataLinesNeverGoBeyondTheDeepestDepthReached) {
    WriterParts& s = parts();
    s.session.TestFileName = path("max.CPT");
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(20, 0, false);
    s.measurements.MaxDepth = 60;  // lines at 0, 20, 40
    // A depth must lie strictly below MaxDepth: 60 < 60 fails, so 60 waits.
    EXPECT_EQ(w.writeDataLines(), 3);
    EXPECT_EQ(w.lastWrittenDepth(), 40);
    s.measurements.MaxDepth = 61;
    // 60 < 61, so the depth that was held back earlier now gets its line.
    EXPECT_EQ(w.writeDataLines(), 1);
    EXPECT_EQ(w.lastWrittenDepth(), 60);
    EXPECT_EQ(s.test.LastWrittenDepth, 60);
}

TEST_F(CptWriterTest, FlagsOfADepthFollowTheTimeStampInTheOrderSet) {
    WriterParts& s = parts();
    s.session.TestFileName = path("flags.CPT");
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(8, 0, false);
    s.test.TestFlags.add("User3", "8", 20);
    s.test.TestFlags.add("Transmission lost", "14", 40);
    // Two flags at depth 40 are written in the order they were added.
    s.test.TestFlags.add("User1", "6", 40);
    s.measurements.MaxDepth = 100;
    ASSERT_EQ(w.writeDataLines(), 5);
    const auto l = lines(readBytes(s.session.TestFileName));
    // Checking starts at the second data line because the first one carries extra NA, NB and NC
    // keys. Each flag follows the time stamp as " ,F=" and its code.
    EXPECT_EQ(l[5], "D=0.020,QC=2.0000,FS=10.0,U=100.0,%1001 ,F=8");
    EXPECT_EQ(l[6], "D=0.040,QC=3.0000,FS=10.0,U=100.0,%1002 ,F=14 ,F=6");
    EXPECT_EQ(l[7], "D=0.060,QC=4.0000,FS=10.0,U=100.0,%1003");
}

TEST_F(CptWriterTest, WithoutLineTimesALineCarriesNeitherStampNorFlags) {
    WriterParts& s = parts();
    s.session.TestFileName = path("notimes.CPT");
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(6, 0, false);
    // Without line times, a line gets no %stamp and no F= keys; the flag at 20 does not appear
    // anywhere.
    s.measurements.lineTimes().clear();
    s.test.TestFlags.add("User1", "6", 20);
    s.measurements.MaxDepth = 60;
    ASSERT_EQ(w.writeDataLines(), 3);
    const auto l = lines(readBytes(s.session.TestFileName));
    // The first data line carries NA, NB and NC keys with the same precisions as QC, FS and U.
    EXPECT_EQ(l[4], "D=0.000,QC=1.0000,FS=10.0,U=100.0,NA=0.0000,NB=0.0,NC=0.0");
    EXPECT_EQ(l[5], "D=0.020,QC=2.0000,FS=10.0,U=100.0");
    EXPECT_EQ(l[6], "D=0.040,QC=3.0000,FS=10.0,U=100.0");
}

TEST_F(CptWriterTest, EndKeysLandOnTheLastLineWhenTheTestWentNoDeeper) {
    WriterParts& s = parts();
    s.session.TestFileName = path("end.CPT");
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(6, 0, false);
    // MaxDepth 61 writes depths 0 to 60, and 60 is left open at the end of the file.
    s.measurements.MaxDepth = 61;
    ASSERT_EQ(w.writeDataLines(), 4);
    // When MaxDepth equals the last written depth, writeEndLine adds F=15, K and the T= text to
    // that open line instead of starting a new one.
    s.measurements.MaxDepth = 60;  // the deepest depth equals the last data line
    s.test.EndCode = 91;
    ASSERT_TRUE(w.writeEndLine());
    const auto l = lines(readBytes(s.session.TestFileName));
    // 4 header lines plus 4 data lines: no separate end line was added.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[7],
              "D=0.060,QC=4.0000,FS=10.0,U=100.0,%1003,NA=0.0000,NB=0.0,NC=0.0,F=15,K=91,"
              "T=Could not penetrate the soil any further.");
}

TEST_F(CptWriterTest, AnEndOfTestFlagAlreadyThereIsNotRepeated) {
    WriterParts& s = parts();
    s.session.TestFileName = path("end15.CPT");
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(6, 0, false);
    s.measurements.MaxDepth = 61;
    ASSERT_EQ(w.writeDataLines(), 4);
    s.measurements.MaxDepth = 60;
    // An end-of-test flag that already exists at the end depth stops writeEndLine from adding
    // F=15, K or T=, and from adding a second flag to the list.
    s.test.TestFlags.add("End of test", "15", 60);
    ASSERT_TRUE(w.writeEndLine());
    const auto l = lines(readBytes(s.session.TestFileName));
    EXPECT_EQ(l.back(), "D=0.060,QC=4.0000,FS=10.0,U=100.0,%1003,NA=0.0000,NB=0.0,NC=0.0");
    EXPECT_EQ(s.test.TestFlags.size(), 1u);
}

TEST_F(CptWriterTest, EachWrittenLineIsHandedToTheSiblingLinkWithItsSharedChannels) {
    WriterParts& s = parts();
    s.session.TestFileName = path("shared.CPT");
    // Channel 3 has samples but is not marked present. The shared line must therefore report it as
    // 0.
    for (int c : {1, 2, 8}) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;  // u not marked present
    CptWriter w = writer();
    std::vector<SharedLine> got;
    // The callback runs once for each data line written, with the depth in metres and the values
    // in fixed slots.
    w.onSharedLine = [&](const SharedLine& l) { got.push_back(l); };
    ASSERT_TRUE(w.createTestFile());
    basicSamples(5, 0);
    s.measurements.MaxDepth = 100;
    ASSERT_EQ(w.writeDataLines(), 4);
    ASSERT_EQ(got.size(), 4u);
    // The third line is depth 40, which is 0.04 m, and its qc is 1 + 2.
    EXPECT_FLOAT_EQ(got[2].DepthM, 0.04f);
    EXPECT_FLOAT_EQ(got[2].Values[0], 3.0f);   // qc
    EXPECT_FLOAT_EQ(got[2].Values[1], 0.01f);  // fs
    EXPECT_FLOAT_EQ(got[2].Values[2], 0.0f);   // u: not marked present
    EXPECT_FLOAT_EQ(got[2].Values[6], 20.0f);  // speed
}

// ---------------------------------------------------------------------------------------------------
// Header

TEST_F(CptWriterTest, FreeTextNeverPutsSeparatorsOrLineEndsIntoTheHeader) {
    cableCone();
    WriterParts& s = parts();
    // Every separator (comma, =, ;, CR, LF, # and $) becomes a space. For example, "Smith, J."
    // becomes "Smith  J." and "1,5\r\nm" becomes "1 5  m", with one space for each of CR and LF.
    s.test.TestHeader.OperatorName = "Smith, J.";
    s.test.TestHeader.ProjectNo = "A=1;B=2";
    s.test.TestHeader.WaterTable = "1,5\r\nm";
    s.test.TestHeader.TestNo = "#$";
    s.test.TestHeader.Longitude = "52,13";
    s.test.TestDate = "5,3;26";
    s.cone.ConeParams.ConeName = "X=Y";
    CptWriter w = writer();
    w.PowerOnSerial = "12,34";
    ASSERT_TRUE(w.createTestFile());
    const auto l = lines(readBytes(s.session.TestFileName));
    // Exactly four lines, so the CR LF in WaterTable did not start a new line.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "$");
    EXPECT_EQ(l[3], "#");
    std::vector<std::string> keys;
    std::stringstream ss(l[1]);
    for (std::string item; std::getline(ss, item, ',');) {
        // Each comma-separated item must hold exactly one =, which shows no escaped value leaked a
        // separator.
        ASSERT_EQ(std::count(item.begin(), item.end(), '='), 1) << item;
        keys.push_back(item.substr(0, item.find('=')));
    }
    const std::vector<std::string> expected = {"HA", "HB", "HC", "HD", "HG", "HH", "HJ", "HL", "HM",
                                               "HN", "HO", "HQ", "HR", "HX", "HY", "HZ", "KQ", "KF",
                                               "KU", "MA", "MB", "MC", "MD", "ME", "MF"};
    // The header keys come in this fixed order. Their count is 25 for a cable cone with total
    // force disabled.
    EXPECT_EQ(keys, expected);
    EXPECT_NE(l[1].find(",HQ=Smith  J.,"), std::string::npos);
    EXPECT_NE(l[1].find(",HJ=A 1 B 2,"), std::string::npos);
    EXPECT_NE(l[1].find(",HG=1 5  m,"), std::string::npos);
    // PowerOnSerial is escaped too and written as RN= on the cone line.
    EXPECT_EQ(l[2], "RN=12 34,CA=88706,CB=-0.9798");
}

TEST_F(CptWriterTest, TotalForceScalingUsesTwoExponentDigits) {
    struct Case {
        double scaling;
        const char* text;
    };
    for (const Case& c :
         {Case{1.0, ",IK=1,"}, Case{0.25, ",IK=0.25,"}, Case{0.000012, ",IK=1.2E-05,"}, Case{2.5e20, ",IK=2.5E20,"}}) {
        parts().session.TotalForceEnabled = true;
        parts().session.TotalForceScaling = c.scaling;
        // headerLine can be formatted without creating a file. Each case builds a fresh writer
        // over the same parts.
        EXPECT_NE(writer().headerLine(true).find(c.text), std::string::npos) << c.text;
    }
}

TEST_F(CptWriterTest, ATestFileThatCannotBeCreatedReportsAnError) {
    // The folder does not exist, so the file cannot be opened.
    parts().session.TestFileName = path("missing-folder/x.CPT");
    CptWriter w = writer();
    std::vector<SaveState> seen;
    w.onSaveStateChanged = [&](SaveState st) { seen.push_back(st); };
    EXPECT_FALSE(w.createTestFile());
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.saveState(), SaveState::Error);
    // Save-state listeners see Saving first and then Error.
    EXPECT_EQ(seen, (std::vector<SaveState>{SaveState::Saving, SaveState::Error}));
    // A writer with no open file writes nothing and returns 0, not −1.
    EXPECT_EQ(w.writeDataLines(), 0);
}

TEST_F(CptWriterTest, AFileGoneMidTestIsAnErrorAndTheLineIsWrittenLater) {
    WriterParts& s = parts();
    s.session.TestFileName = path("gone.CPT");
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(8, 0, false);
    s.measurements.MaxDepth = 21;
    ASSERT_EQ(w.writeDataLines(), 2);
    const std::string head = readBytes(s.session.TestFileName);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(s.session.TestFileName)));
    s.measurements.MaxDepth = 61;
    // Depths 40 and 60 are formatted and counted as written, but the write fails, so they stay
    // queued and −1 is returned.
    EXPECT_EQ(w.writeDataLines(), -1);
    EXPECT_EQ(w.saveState(), SaveState::Error);
    EXPECT_EQ(w.lastWrittenDepth(), 60);  // formatted and kept in memory
    EXPECT_EQ(w.unwrittenCount(), 2u);
    EXPECT_TRUE(w.error().contains(QStringLiteral("gone.CPT")));
    // The writer does not create the file again when it is missing, which would leave a file
    // without its header.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(s.session.TestFileName)));  // not recreated half-empty

    std::ofstream(s.session.TestFileName, std::ios::binary) << head;  // the file is back
    // Restoring the file lets the next call write the two queued lines. It returns 2 although no
    // new depth was reached.
    EXPECT_EQ(w.writeDataLines(), 2);
    EXPECT_EQ(w.saveState(), SaveState::Saved);
    const auto l = lines(readBytes(s.session.TestFileName));
    // l[4] and l[5] are depths 0 and 20, so the queued lines follow in depth order.
    EXPECT_EQ(l[6].substr(0, 8), "D=0.040,");
    EXPECT_EQ(l[7].substr(0, 8), "D=0.060,");
}

// A disk that fills up in the middle of a line (here a file size limit): the cut line comes off
// again, the save icon shows the error, and once there is room the line is written whole, once.
TEST_F(CptWriterTest, ALineCutPartwayIsTakenBackAndWrittenWholeLater) {
    WriterParts& s = parts();
    s.session.TestFileName = path("full.CPT");
    CptWriter w = writer();
    std::vector<SaveState> seen;
    w.onSaveStateChanged = [&](SaveState st) { seen.push_back(st); };
    ASSERT_TRUE(w.createTestFile());
    basicSamples(8, 0, false);
    s.measurements.MaxDepth = 21;
    ASSERT_EQ(w.writeDataLines(), 2);
    const std::string before = readBytes(s.session.TestFileName);

    s.measurements.MaxDepth = 61;
    seen.clear();
    int result = 0;
    {
        // 10 bytes fit exactly 2 for CRLF plus 8 for "D=0.040,", so the write of that line fails
        // partway through.
        platform::test::FileSizeLimit limit(before.size() + 10);  // room for "\r\nD=0.040,"
        result = w.writeDataLines();
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(w.saveState(), SaveState::Error);
    EXPECT_EQ(seen.back(), SaveState::Error);
    EXPECT_EQ(w.lastWrittenDepth(), 60);  // formatted and kept in memory
    EXPECT_TRUE(w.hasUnwritten());
    // The partial bytes are cut off again, so the file matches its state before the failed write.
    EXPECT_EQ(readBytes(s.session.TestFileName), before);

    EXPECT_EQ(w.writeDataLines(), 2);
    EXPECT_EQ(w.saveState(), SaveState::Saved);
    const std::string after = readBytes(s.session.TestFileName);
    ASSERT_EQ(after.compare(0, before.size(), before), 0);
    const auto l = lines(after);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[6].substr(0, 11), "D=0.040,QC=");
    EXPECT_EQ(l[7].substr(0, 11), "D=0.060,QC=");
    // The first and last match are at the same position, so depth 0.040 is written only once.
    EXPECT_EQ(after.find("D=0.040"), after.rfind("D=0.040"));
}

// A disk full from mid-test through the end: no line is dropped or reordered. The lines, the end line
// and the trailer that the disk refused are kept; a later write puts them into the file in order, and
// the whole test kept in memory is the same file.
TEST_F(CptWriterTest, LinesRefusedThroughTheEndAreKeptInOrderAndTheWholeTestStaysInMemory) {
    WriterParts& s = parts();
    s.session.TestFileName = path("full.CPT");
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(10, 0, false);
    s.measurements.MaxDepth = 21;
    ASSERT_EQ(w.writeDataLines(), 2);
    const std::string before = readBytes(s.session.TestFileName);
    {
        // A limit at the current size means no further byte can be written.
        platform::test::FileSizeLimit full(before.size());
        s.measurements.MaxDepth = 61;
        EXPECT_EQ(w.writeDataLines(), -1);
        s.measurements.MaxDepth = 101;
        // Depths 80 and 100 join 40 and 60 in the queue, in depth order.
        EXPECT_EQ(w.writeDataLines(), -1);  // every tick tries again
        EXPECT_FALSE(w.writeEndLine());
        EXPECT_FALSE(w.writeTrailer());
        // With the disk still full, flushing the queue fails as well and keeps everything queued.
        EXPECT_EQ(w.writeUnwritten(), -1);
        EXPECT_EQ(w.saveState(), SaveState::Error);
        EXPECT_TRUE(w.error().contains(QStringLiteral("full.CPT"))) << w.error().toStdString();
        EXPECT_EQ(readBytes(s.session.TestFileName), before);
    }
    EXPECT_EQ(w.unwrittenCount(), 6u);  // four data lines, the end line, the trailer
    EXPECT_EQ(w.writeUnwritten(), 6);
    EXPECT_EQ(w.saveState(), SaveState::Saved);
    EXPECT_FALSE(w.hasUnwritten());
    const std::string after = readBytes(s.session.TestFileName);
    // wholeTest is the complete file kept in memory, including what the disk refused. After the
    // flush it matches the file byte for byte.
    EXPECT_EQ(after, w.wholeTest());
    const auto l = lines(after);
    ASSERT_GE(l.size(), 13u);
    const char* depths[] = {"D=0.000", "D=0.020", "D=0.040", "D=0.060", "D=0.080", "D=0.100"};
    // Data lines sit at l[4] to l[9], for depths 0 to 100.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l[static_cast<std::size_t>(4 + i)].substr(0, 7), depths[i]) << i;
    EXPECT_EQ(l[10].substr(0, 7), "D=0.120");  // the end line: deeper than the last data line
    EXPECT_NE(l[10].find(",F=15,K=90,"), std::string::npos);
    // The trailer starts with a "#$" line. Lines after it exist too, hence the size check of at
    // least 13.
    EXPECT_EQ(l[11], "#$");
    // A second flush finds the queue empty and returns 0 without writing again.
    EXPECT_EQ(w.writeUnwritten(), 0);
    EXPECT_EQ(readBytes(s.session.TestFileName), after);  // written once
}

// A test that cannot be completed goes whole, from memory, to "<name>.recovered.cpt" in the given
// folder, with its temperatures filled in as the end of a test does; the end zero stamp is there too.
TEST_F(CptWriterTest, TheRecoveredCopyIsTheWholeTestFromMemory) {
    WriterParts& s = parts();
    s.session.TestFileName = path("rec.CPT");
    s.session.ConeSearchResult.ConeType = ConeTypeUsbMemory;
    CptWriter w = writer();
    ASSERT_TRUE(w.createTestFile());
    basicSamples(6, 0, false);
    s.measurements.MaxDepth = 101;
    ASSERT_GT(w.writeDataLines(), 0);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(s.session.TestFileName)));
    // A folder in place of the file makes every later write fail.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(s.session.TestFileName)));  // the file cannot be written
    EXPECT_FALSE(w.appendEndZeroStamp("20260310120005250"));
    EXPECT_FALSE(w.writeEndLine());
    EXPECT_FALSE(w.writeTrailer());
    const std::string folder = path("data/Terrava/Vardex");
    // The target folder does not exist yet, so writeRecoveredCopy creates it. It returns the
    // copy's path when the copy succeeds.
    const auto copy = w.writeRecoveredCopy(folder);
    ASSERT_TRUE(copy) << w.error().toStdString();
    EXPECT_EQ(*copy, folder + "/rec.recovered.cpt");
    const std::string whole = readBytes(*copy);
    EXPECT_EQ(whole, w.wholeTest());
    const auto l = lines(whole);
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0], "$");
    // The end zero stamp reaches the in-memory cone line even though writing it to disk failed.
    EXPECT_NE(l[2].find(",EZTE=20260310120005250"), std::string::npos) << l[2];
    EXPECT_EQ(l[3], "#");
    EXPECT_EQ(l[4].substr(0, 7), "D=0.000");
    // "#$" is the 17th line from the end, so the trailer adds 16 more lines after it in this copy.
    EXPECT_EQ(l[l.size() - 17], "#$");
    // Only the last extension is replaced: "x.y.CPT" becomes "x.y.recovered.cpt". The trailing
    // slash of the folder does not produce a doubled separator.
    EXPECT_EQ(CptWriter::recoveredFileName("/d/", "/t/x.y.CPT", "cpt"), "/d/x.y.recovered.cpt");

    // A data folder that cannot take the copy either (a file in its place): nothing, and the reason.
    const std::string notAFolder = path("plain");
    // A plain file at the folder path makes the copy fail. The error then names that path.
    std::ofstream(notAFolder) << "x";
    EXPECT_FALSE(w.writeRecoveredCopy(notAFolder));
    EXPECT_TRUE(w.error().contains(QString::fromStdString(notAFolder))) << w.error().toStdString();
    EXPECT_EQ(w.wholeTest(), whole);  // still kept
}

// ---------------------------------------------------------------------------------------------------
// End of a test: rewrites

TEST_F(CptWriterTest, RewriteFillsMissingTemperaturesOfTheFixture) {
    WriterParts& s = parts();
    s.session.TestFileName = path("rewrite.CPT");
    std::ofstream(s.session.TestFileName, std::ios::binary) << fixture("rewrite_in.CPT");
    // The writer fills missing temperatures only when the temperature channel is marked present;
    // here it is one of 1, 2, 3, 5 and 7.
    for (int c : {1, 2, 3, 5, 7}) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;
    CptWriter w = writer();
    ASSERT_TRUE(w.rewriteTestFile());
    EXPECT_EQ(readBytes(s.session.TestFileName), fixture("rewrite_out.CPT"));
}

TEST_F(CptWriterTest, RewriteLeavesTheFileAloneWithoutTemperatureOrWithoutAnyValue) {
    WriterParts& s = parts();
    s.session.TestFileName = path("rewrite.CPT");
    const std::string input = fixture("rewrite_in.CPT");
    std::ofstream(s.session.TestFileName, std::ios::binary) << input;
    CptWriter w = writer();
    // With no temperature channel present, the file is rewritten byte for byte as it was.
    ASSERT_TRUE(w.rewriteTestFile());  // channel 7 not present
    EXPECT_EQ(readBytes(s.session.TestFileName), input);

    s.measurements.ChannelPresent[ch::Temperature] = true;
    const std::string noValues =
        "$\r\nHA=1\r\nRN=\r\n#\r\nD=0.000,QC=1,FS=2,U=3,%1\r\nD=0.020,QC=1,FS=2,U=3,%2\r\n#$\r\n";
    std::ofstream(s.session.TestFileName, std::ios::binary | std::ios::trunc) << noValues;
    // Temperature is present, but the file holds no temperature value to fill from, so it is left
    // as it was.
    ASSERT_TRUE(w.rewriteTestFile());
    EXPECT_EQ(readBytes(s.session.TestFileName), noValues);
}

// CSN names the cone whose memory holds the test; the memory read-out refuses a dump whose serial
// differs from it. A cone chosen without a search (a cable cone recording into memory) is named by
// its database serial; a search that found the cone gave the same serial to both fields.
TEST_F(CptWriterTest, ConeSerialIsTheChosenConesSerial) {
    struct Case {
        uint8_t coneType;
        bool memoryOnly;
        int32_t searched, confirmed;
        const char* coneLine;
    };
    const Case cases[] = {
        {ConeTypeInterface, true, 0, 4711, "RN=,CA=88706,CB=-0.9798,CSN=4711"},  // no search ran
        {ConeTypeUsbMemory, false, 23456, 23456, ",CA=88706,CB=-0.9798,ZTE=0,CSN=23456"},
        {ConeTypeUsbMemory, false, 0, 23456, ",CA=88706,CB=-0.9798,ZTE=0,CSN=23456"},    // chosen from the list
        {ConeTypeUsbMemory, false, 777, 23456, ",CA=88706,CB=-0.9798,ZTE=0,CSN=23456"},  // an earlier search
        {ConeTypeInterface, true, 42, 0, "RN=,CA=88706,CB=-0.9798,CSN=42"},              // a cone row without serial
        {ConeTypeInterface, false, 42, 4711, "RN=,CA=88706,CB=-0.9798"},                 // streamed: no CSN
        {conelink::ConeTypeUsbNoMemory, false, 0, 4711, "RN=,CA=88706,CB=-0.9798"},
    };
    WriterParts& s = parts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coneLine);
        s.session.ConeSearchResult.ConeType = c.coneType;
        s.cone.MemoryOnly = c.memoryOnly;
        s.session.ConeSearchResult.Serial = c.searched;
        s.session.ConeSearchResult.ConfirmedSerial = c.confirmed;
        // Every case writes the same path, so createTestFile must replace the file left by the
        // previous case.
        s.session.TestFileName = path("csn.CPT");
        CptWriter w = writer();
        ASSERT_TRUE(w.createTestFile());
        const auto l = lines(readBytes(s.session.TestFileName));
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ(l[2], c.coneLine);
    }
}

TEST_F(CptWriterTest, EndZeroStampGoesOntoTheConeLineOfEveryConeWithOne) {
    WriterParts& s = parts();
    s.session.TestFileName = path("ezte.CPT");
    // An interface cone recording into memory: its cone line has no ZTE; the operator typed "ZTE".
    s.session.ConeSearchResult.ConeType = ConeTypeInterface;
    s.session.ConeSearchResult.Serial = 42;
    s.cone.MemoryOnly = true;
    // An operator name of "ZTE" shows that the stamp is placed by the cone line's position, not by
    // searching the file for that text.
    s.test.TestHeader.OperatorName = "ZTE";
    CptWriter w = writer();
    w.PowerOnSerial = "00012345";
    ASSERT_TRUE(w.createTestFile());
    basicSamples(5, 0, false);
    s.measurements.MaxDepth = 40;
    ASSERT_EQ(w.writeDataLines(), 2);
    const std::string before = readBytes(s.session.TestFileName);
    ASSERT_TRUE(w.appendEndZeroStamp("20260305120000000"));
    const std::string after = readBytes(s.session.TestFileName);
    const auto l = lines(after);
    EXPECT_EQ(l[2], "RN=00012345,CA=88706,CB=-0.9798,CSN=42,EZTE=20260305120000000");
    EXPECT_EQ(l[1], lines(before)[1]);
    // Every other byte as it was, the last data line still open for the end keys.
    const std::string inserted = ",EZTE=20260305120000000";
    const auto at = after.find(inserted);
    ASSERT_NE(at, std::string::npos);
    // Removing the inserted text gives back the earlier file exactly, so only the cone line
    // changed.
    EXPECT_EQ(after.substr(0, at) + after.substr(at + inserted.size()), before);
    // The file still does not end in CRLF, so the last data line can still take the end keys.
    EXPECT_NE(after.substr(after.size() - 2), "\r\n");

    // A mechanical cone's file has no cone line: nothing changes.
    s.session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    s.session.TestFileName = path("ezte.mcpt");
    CptWriter m = writer();
    ASSERT_TRUE(m.createTestFile());
    const std::string mech = readBytes(s.session.TestFileName);
    // With no cone line in a mechanical file, the call succeeds and changes nothing.
    ASSERT_TRUE(m.appendEndZeroStamp("1"));
    EXPECT_EQ(readBytes(s.session.TestFileName), mech);
}

// ---------------------------------------------------------------------------------------------------
// A program killed while it writes

TEST_F(CptWriterTest, KillingTheWriterLeavesEveryLineWrittenSoFarIntact) {
    WriterParts& s = parts();
    auto run = [&](const std::string& file, int ticks, int notifyFd) {
        s.session.TestFileName = file;
        // The child inherits the parts as the reference run left them, so both runs clear the data
        // to start the same way.
        clearTestData(s.measurements);
        CptWriter w = writer();
        if (!w.createTestFile()) return false;
        for (int k = 0; k < ticks; ++k) {
            add(s, 1, static_cast<float>(20 * k), static_cast<float>(k) * 0.001f);
            add(s, 2, static_cast<float>(20 * k), 0.0123f);
            add(s, 3, static_cast<float>(20 * k), -0.05f);
            s.measurements.lineTimes().append(static_cast<float>(20 * k), 1000000 + k);
            // MaxDepth just past the newest sample lets each tick write whatever its samples
            // allow.
            s.measurements.MaxDepth = 20 * k + 1;
            if (w.writeDataLines() < 0) return false;
            if (notifyFd >= 0) {
                const int n = w.writtenLineCount();
                // After each tick, the number of lines written so far is sent as a raw int so the
                // parent knows how far the file has got.
                if (::write(notifyFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return false;
            }
        }
        return true;
    };

    // The child blocks on the small pipe at most 300 + 1024 reports in, long before the last tick.
    constexpr int kTicks = 2000;
    const std::string reference = path("reference.CPT");
    // A run to the end without a pipe gives the complete file that the killed file must be a
    // prefix of.
    ASSERT_TRUE(run(reference, kTicks, -1));
    const std::string full = readBytes(reference);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // A small pipe: the child cannot run ahead to the end of the test while the parent reads, so
    // the kill lands in the middle of the run.
    ASSERT_GT(::fcntl(fds[1], F_SETPIPE_SZ, 4096), 0);
    const std::string killed = path("killed.CPT");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        // The child writes its reports to the pipe and blocks once the pipe is full until the
        // parent reads.
        run(killed, kTicks, fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    int reported = 0;
    auto readReport = [&] {
        int n = 0;
        if (::read(fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return false;
        reported = n;
        return true;
    };
    // Reading stops once at least 300 lines are reported or the pipe closes early.
    while (reported < 300 && readReport()) {}
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Every line the child reported before it died.
    while (readReport()) {}
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
    ASSERT_GE(reported, 300);
    ASSERT_LT(reported, kTicks) << "the child had finished before the kill";

    const std::string got = readBytes(killed);
    ASSERT_LE(got.size(), full.size());
    // The killed file must match the start of the complete file byte for byte.
    EXPECT_EQ(full.compare(0, got.size(), got), 0) << "the file is not a prefix of the complete file";
    if (got.size() < full.size()) {
        // The two bytes that follow in the complete file must be CRLF, so the killed file stops at
        // the end of a whole line.
        EXPECT_EQ(full.substr(got.size(), 2), "\r\n") << "a line was cut";
    }
    // The header lines and the reported data lines, and at most the one line that was being
    // written when the kill came.
    const auto l = lines(got);
    // The four header lines are not data lines.
    const int dataLines = static_cast<int>(l.size()) - 4;
    EXPECT_GE(dataLines, reported);
    // One line more than reported is allowed: the child may write a line and be killed before it
    // sends the report.
    EXPECT_LE(dataLines, reported + 1);
}
