#include "recording/DptWriter.h"
#include "recording/CptWriter.h"
#include "recording/Decoder.h"
#include "testsupport/LoggerParts.h"
#include "testsupport/FolderFixture.h"
#include "recording/SampleBuffers.h"

#include "conelink/ComForm.h"
#include "platform/Clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "FileSizeLimit.h"
#include "FixtureFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace recording;

namespace {

using recording::testing::fixture;
using recording::testing::readBytes;

int countLines(const std::string& bytes, const std::string& prefix) {
    int n = 0;
    std::istringstream ss(bytes);
    for (std::string l; std::getline(ss, l);)
        if (l.rfind(prefix, 0) == 0) ++n;
    return n;
}

using testsupport::DecoderParts;

class DptWriterTest : public testsupport::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        DecoderParts& s = parts();
        s.measurements.allocateBuffers();
        clearTestData(s.measurements);
        s.measurements.ChannelPresent.fill(false);
        s.session.TestFileName = (tmp.path() + "/cable.CPT").toStdString();
    }

    DecoderParts& parts() { return parts_; }
    DecoderParts parts_;

    // Writers of the fixture's test.
    CptWriter cptWriter() {
        DecoderParts& s = parts();
        return CptWriter(s.test, s.measurements, s.flags, s.cone, s.session);
    }
    DptWriter dptWriter() { return DptWriter(parts().measurements, parts().session); }

    // The header of the cable cone test of the CPT golden file.
    void cableHeader() {
        DecoderParts& s = parts();
        s.test.TestDate = "05.03.2026";
        s.session.ConeSearchResult.ConeType = conelink::ConeTypeInterface;
        TDaneOtworu& h = s.test.TestHeader;
        h.OperatorName = "J.Smith";
        h.ProjectNo = "P-17";
        h.TestNo = "CPT1";
        h.GroundLevel = 12.345;
        h.PreDrillingDepth = 1.0;
        h.FirstLayerDensity = 1800;
        h.WaterTable = "2.5 m";
        h.CoordX = 1000.5;
        h.CoordY = -20.125;
        h.RoadSection = "A1";
        h.RightSide = "3.5";
        s.test.TallyNumber = 2;
        s.cone.ConeParams.ConeName = "S15CFIU";
        s.cone.ConeParams.A = 0.8;
        s.cone.ConeParams.B = 0.01;
    }

};

}  // namespace

TEST(DptFileName, IsTheTestFileNameWithTheDptExtension) {
    EXPECT_EQ(DptWriter::dptFileName("/data/tests/T1.CPT"), "/data/tests/T1.DPT");
    EXPECT_EQ(DptWriter::dptFileName("/data/a.b/T1"), "/data/a.b/T1.DPT");
    EXPECT_EQ(DptWriter::dptFileName("T1.x.cpt"), "T1.x.DPT");
}

TEST_F(DptWriterTest, TwoRunsGiveTheGoldenFile) {
    cableHeader();
    DecoderParts& s = parts();
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    EXPECT_EQ(dpt.path(), (tmp.path() + "/cable.DPT").toStdString());

    SampleBuffer& u = s.measurements.channelBuffer(ch::Dissipation);
    SampleBuffer& qc = s.measurements.dissipationBuffer(1);
    SampleBuffer& fs = s.measurements.dissipationBuffer(2);

    // Run 1 at 1.100 m: one sample is not yet a run.
    dpt.startRun(1100);
    u.append(0.0f, 0.2505f);
    qc.append(0.0f, 4.4445f);
    fs.append(0.0f, 0.0125f);
    EXPECT_EQ(dpt.appendDptLine(), 0);
    EXPECT_EQ(dpt.lineCount(), 0);
    u.append(0.35f, 0.2611f);
    qc.append(0.35f, 4.5f);
    fs.append(0.35f, 0.0135f);
    EXPECT_EQ(dpt.appendDptLine(), 2);
    u.append(1.25f, 0.27f);  // qc has no third sample: its last one is used
    fs.append(1.25f, 0.0145f);
    EXPECT_EQ(dpt.appendDptLine(), 1);
    EXPECT_EQ(dpt.appendDptLine(), 0);

    // Run 2 at 1.160 m, without any friction sample.
    clearDissipationBuffers(s.measurements);
    dpt.startRun(1160);
    u.append(0.0f, 0.3f);
    qc.append(0.0f, 5.0f);
    u.append(100.05f, 0.15f);
    EXPECT_EQ(dpt.appendDptLine(), 2);
    EXPECT_EQ(dpt.saveState(), SaveState::Saved);

    EXPECT_EQ(readBytes(dpt.path()), fixture("dpt_runs.DPT"));
}

TEST_F(DptWriterTest, ARunStoppedBeforeItsSecondSampleWritesNothing) {
    DecoderParts& s = parts();
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    const std::string head = readBytes(dpt.path());
    dpt.startRun(500);
    s.measurements.channelBuffer(ch::Dissipation).append(0.0f, 0.1f);
    EXPECT_EQ(dpt.appendDptLine(), 0);  // the tick
    EXPECT_EQ(dpt.appendDptLine(), 0);  // the end of the run
    EXPECT_EQ(readBytes(dpt.path()), head);
}

TEST_F(DptWriterTest, AClosedWriterNeverWritesIntoTheEarlierTestsFile) {
    DecoderParts& s = parts();
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    const std::string earlier = dpt.path();
    const std::string head = readBytes(earlier);
    dpt.close();  // the next test (a mechanical cone) has no dissipation file
    dpt.startRun(500);
    s.measurements.channelBuffer(ch::Dissipation).append(0.0f, 0.1f);
    s.measurements.channelBuffer(ch::Dissipation).append(1.0f, 0.2f);
    EXPECT_EQ(dpt.appendDptLine(), 0);
    EXPECT_EQ(readBytes(earlier), head);
}

TEST_F(DptWriterTest, CreatingTheFileEmptiesTheDissipationBuffers) {
    DecoderParts& s = parts();
    s.measurements.channelBuffer(ch::Dissipation).append(1.0f, 0.1f);
    s.measurements.dissipationBuffer(1).append(1.0f, 2.0f);
    s.measurements.dissipationBuffer(2).append(1.0f, 0.01f);
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    EXPECT_EQ(s.measurements.channelBuffer(ch::Dissipation).Count, 0);
    EXPECT_EQ(s.measurements.dissipationBuffer(1).Count, 0);
    EXPECT_EQ(s.measurements.dissipationBuffer(2).Count, 0);
}

TEST_F(DptWriterTest, AFileThatCannotBeWrittenIsAnError) {
    DecoderParts& s = parts();
    s.session.TestFileName = (tmp.path() + "/no-folder/x.CPT").toStdString();
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    EXPECT_FALSE(dpt.createDptFile(cpt));
    EXPECT_EQ(dpt.saveState(), SaveState::Error);
    s.measurements.channelBuffer(ch::Dissipation).append(0.0f, 0.1f);
    s.measurements.channelBuffer(ch::Dissipation).append(1.0f, 0.1f);
    EXPECT_EQ(dpt.appendDptLine(), -1);
    EXPECT_EQ(dpt.saveState(), SaveState::Error);
}

// A disk that fills up in the middle of the tick's lines: they come off again, the DPT icon shows
// the error, and the next tick writes them whole.
TEST_F(DptWriterTest, LinesCutPartwayAreTakenBackAndWrittenWholeLater) {
    DecoderParts& s = parts();
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    dpt.startRun(500);
    SampleBuffer& u = s.measurements.channelBuffer(ch::Dissipation);
    u.append(0.0f, 0.1f);
    u.append(1.0f, 0.2f);
    ASSERT_EQ(dpt.appendDptLine(), 2);
    const std::string before = readBytes(dpt.path());
    u.append(2.0f, 0.3f);
    u.append(3.0f, 0.4f);
    int result = 0;
    {
        platform::test::FileSizeLimit limit(before.size() + 30);  // the second new line is cut
        result = dpt.appendDptLine();
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dpt.saveState(), SaveState::Error);
    EXPECT_EQ(readBytes(dpt.path()), before + "AD=2.0,U=300.0,QC=0.000,FS=0\r\n");  // whole lines only
    EXPECT_EQ(dpt.unwrittenCount(), 1u);
    EXPECT_EQ(dpt.appendDptLine(), 1);
    EXPECT_EQ(dpt.saveState(), SaveState::Saved);
    const std::string after = readBytes(dpt.path());
    EXPECT_EQ(after.substr(before.size()), "AD=2.0,U=300.0,QC=0.000,FS=0\r\nAD=3.0,U=400.0,QC=0.000,FS=0\r\n");
}

// A disk full during a dissipation run: the samples of the run are kept although the run's buffers are
// emptied at its end, and go into the file in order once the disk takes them again.
TEST_F(DptWriterTest, SamplesOfARunOnAFullDiskAreKeptAfterTheRunEnds) {
    DecoderParts& s = parts();
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    const std::string before = readBytes(dpt.path());
    dpt.startRun(1500);
    SampleBuffer& u = s.measurements.channelBuffer(ch::Dissipation);
    {
        platform::test::FileSizeLimit full(before.size());
        for (int i = 0; i < 5; ++i) {
            u.append(static_cast<float>(i), 0.5f - 0.05f * static_cast<float>(i));
            EXPECT_EQ(dpt.appendDptLine(), i == 0 ? 0 : -1) << i;
        }
        clearDissipationBuffers(s.measurements);  // the run ends
        EXPECT_EQ(dpt.writeUnwritten(), -1);
        EXPECT_TRUE(dpt.error().contains(QString::fromStdString(dpt.path()))) << dpt.error().toStdString();
    }
    EXPECT_EQ(readBytes(dpt.path()), before);
    EXPECT_EQ(dpt.unwrittenCount(), 5u);
    EXPECT_EQ(dpt.writeUnwritten(), 5);
    EXPECT_EQ(readBytes(dpt.path()).substr(before.size()),
              "#\r\nAD=0.0,U=500.0,QC=0.000,FS=0,D=1.500\r\nAD=1.0,U=450.0,QC=0.000,FS=0\r\n"
              "AD=2.0,U=400.0,QC=0.000,FS=0\r\nAD=3.0,U=350.0,QC=0.000,FS=0\r\nAD=4.0,U=300.0,QC=0.000,FS=0\r\n");
}

// With the default intervals a run of 120 s stores every decoded pore-pressure sample of the first
// 100 s, then one whenever more than 1 s has passed since the last stored one.
TEST_F(DptWriterTest, ARunOf120SecondsStoresTheSamplesOfTheDefaultIntervals) {
    DecoderParts& s = parts();
    s.session.TransmissionMode = 0;
    s.measurements.ChannelPresent[ch::U] = true;
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    Decoder decoder = s.decoder();

    // The dissipation start: sample 1 at time 0 with the latest pore pressure.
    s.session.DissipationTiming = true;
    s.measurements.LastDissipationTime = -30.0;
    s.measurements.channelBuffer(ch::Dissipation).append(0.0f, 0.0f);
    s.measurements.dissipationBuffer(1).append(0.0f, 0.0f);
    s.measurements.dissipationBuffer(2).append(0.0f, 0.0f);
    dpt.startRun(2000);

    // An "F" record (pore pressure, friction) every 250 ms; a display tick every 375 ms.
    int written = 0;
    int64_t nextTick = 375;
    for (int ms = 250; ms <= 120000; ms += 250) {
        const std::string line = "F,3200,1600,2000,20," + std::to_string(100000 + ms) + "," + std::to_string(ms);
        ASSERT_EQ(decoder.DecodeDataLine(line), DecodeResult::Decoded) << line;
        if (ms >= nextTick) {
            const int n = dpt.appendDptLine();
            ASSERT_GE(n, 0);
            written += n;
            nextTick += 375;
        }
    }
    written += dpt.appendDptLine();  // the end of the run

    // 1 start sample + 399 samples of 0.25..99.75 s + 16 after 100 s (101.00, 102.25, ... 119.75 s).
    EXPECT_EQ(s.measurements.channelBuffer(ch::Dissipation).Count, 416);
    EXPECT_EQ(written, 416);
    const std::string bytes = readBytes(dpt.path());
    EXPECT_EQ(countLines(bytes, "AD="), 416);
    EXPECT_EQ(countLines(bytes, "#"), 1);
    EXPECT_NE(bytes.find("AD=99.8,"), std::string::npos);
    EXPECT_NE(bytes.find("AD=101.0,"), std::string::npos);
    EXPECT_EQ(bytes.find("AD=100.0,"), std::string::npos);
    EXPECT_NE(bytes.find("AD=119.8,"), std::string::npos);
}

// Records that arrive in one read share its moment: they are spread over the time since the read
// before, so that every pore-pressure sample of the first 100 s reaches the file, in order, each with
// a time of its own.
TEST_F(DptWriterTest, EveryRecordOfAReadCarryingSeveralIsWritten) {
    DecoderParts& s = parts();
    s.session.TransmissionMode = 0;
    s.measurements.ChannelPresent[ch::U] = true;
    platform::FakeClock clock;
    platform::setClock(&clock);
    struct Restore {
        ~Restore() { platform::setClock(nullptr); }
    } restore;
    conelink::TCOMForm com(s.session);
    com.Streaming = true;
    CptWriter cpt = cptWriter();
    DptWriter dpt = dptWriter();
    ASSERT_TRUE(dpt.createDptFile(cpt));
    const std::string head = readBytes(dpt.path());
    Decoder decoder = s.decoder();

    // The dissipation start: sample 1 at time 0.
    s.session.DissipationTiming = true;
    s.measurements.LastDissipationTime = -30.0;
    s.session.DissipationStartTick = clock.tickMs();
    s.measurements.channelBuffer(ch::Dissipation).append(0.0f, 0.0f);
    s.measurements.dissipationBuffer(1).append(0.0f, 0.0f);
    s.measurements.dissipationBuffer(2).append(0.0f, 0.0f);
    dpt.startRun(2000);

    // A read `ms` after the one before carrying these records; a display tick after it.
    const auto read = [&](int64_t ms, const std::string& bytes) {
        clock.advance(ms);
        com.ReceiveData(bytes.data(), static_cast<uint32_t>(bytes.size()));
        decoder.DrainLineQueue(com.LineQueue);
        EXPECT_GE(dpt.appendDptLine(), 0) << bytes;
    };
    read(1000, "F,3200,1600,2000,20\r\n");
    read(1000, "F,3100,1600,2000,20\r\nF,3000,1600,2000,20\r\n");
    read(1500, "F,2900,1600,2000,20\r\nE,4000,2800,2000,20\r\nF,2700,1700,2000,20\r\n");
    read(0, "F,2600,1700,2000,20\r\n");  // at the moment of the read before: just after it
    EXPECT_EQ(readBytes(dpt.path()).substr(head.size()),
              "#\r\n"
              "AD=0.0,U=0.0,QC=0.000,FS=0,D=2.000\r\n"
              "AD=1.0,U=162.7,QC=0.000,FS=12\r\n"
              "AD=1.5,U=157.6,QC=0.000,FS=12\r\n"
              "AD=2.0,U=152.5,QC=0.000,FS=12\r\n"
              "AD=2.5,U=147.4,QC=0.610,FS=12\r\n"
              "AD=3.0,U=203.3,QC=0.610,FS=13\r\n"
              "AD=3.5,U=137.3,QC=0.610,FS=13\r\n"
              "AD=3.5,U=132.2,QC=0.610,FS=13\r\n");
}
