// The communication log: what the command layer collects during a test and the block written at its
// end, byte for byte.
#include "comport_fixture.h"

#include "platform/Cp1250.h"
#include "platform/DayDate.h"
#include "conelink/ComForm.h"
#include "conelink/CommLog.h"

#include "FileSizeLimit.h"

#include <QFile>

namespace conelink {
namespace {

class CommLogTest : public testing::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        state().CommLogArmed = false;
        state().TestFileName = tmp.filePath("T1.CPT").toStdString();
    }
    void TearDown() override {
        state().CommLogArmed = false;
        DeviceFixture::TearDown();
    }
    void enableByMarker() {
        QFile marker(tmp.filePath("prog/setlog.set"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        InitCommLogFlag(state());
        ASSERT_TRUE(state().CommLogEnabled);
    }
    QByteArray logFile() const {
        QFile f(tmp.filePath("T1.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A short session: a new-test mark, the port opened, a reset, a stream start and one streamed line.
    void session(TCOMForm& form, simcone::SimCone& cone) {
        form.Traffic.LogEvent("NewTest");
        ASSERT_TRUE(form.OpenPort());
        ASSERT_TRUE(form.ResetInterface(true));
        state().TransmissionMode = 1;
        cone.records = {{'C', 1000, 20, 40, 20.0, 0}, {'F', 900, 300, 60, 21.0, 0}};
        ASSERT_TRUE(form.StartScan());
        cone.sendRecords(1);
        ASSERT_TRUE(pumpUntil([&] { return form.LineQueue.size() == 1; }));
    }
};

TEST_F(CommLogTest, WithoutTheMarkerNothingIsCollectedOrWritten) {
    InitCommLogFlag(state());
    EXPECT_FALSE(state().CommLogEnabled);
    simcone::SimCone& cone = plug(1);
    TCOMForm form(state());
    form.CommPortDriver.setPort(1);
    form.CommPortDriver.setPollingDelay(5);
    session(form, cone);
    EXPECT_TRUE(form.Traffic.SentTraffic.empty());
    EXPECT_TRUE(form.Traffic.ReceivedTraffic.empty());
    state().CommLogArmed = true;
    WriteCommLog(form.Traffic, state());
    EXPECT_FALSE(QFile::exists(tmp.filePath("T1.log")));
}

TEST_F(CommLogTest, ATestsTrafficIsWrittenAsOneBlockAndFurtherBlocksAreAppended) {
    enableByMarker();
    clock.stepMs = 0;  // the wait times and stamps in the log are then fixed
    state().TimeStampReferenceTick = 0;
    simcone::SimCone& cone = plug(1);
    TCOMForm form(state());
    form.CommPortDriver.setPort(1);
    form.CommPortDriver.setPollingDelay(5);
    session(form, cone);

    state().CommLogArmed = true;
    WriteCommLog(form.Traffic, state());
    EXPECT_FALSE(state().CommLogArmed);
    EXPECT_TRUE(form.Traffic.SentTraffic.empty());
    EXPECT_TRUE(form.Traffic.ReceivedTraffic.empty());

    const QByteArray date = QByteArray::fromStdString(platform::toCp1250(platform::shortDate(QDate(2026, 1, 1))));
    const QByteArray block =
        "Vardex version: 5.03\r\n"
        "======== BEGIN OF TEST ========\r\n"
        "DATE " +
        date +
        "\r\n"
        "\r\n"
        "<Transmited Data>\r\n"
        "<NewTest 12:00:00>\r\n"
        "[^C][CR]\r\n"
        "SCAN[CR]\r\n"
        "\r\n"
        "\r\n"
        "<Received Data>\r\n"
        "<NewTest 12:00:00>\r\n"
        "\r\n"
        ">\r\n"
        "Reset interface. Wait time for interface: 0\r\n"
        "C,1000,20,40,20.0\r\n"  // the stream's first record, before streaming began
        "F,900,300,60,21.0[CR],1000\r\n"
        "\r\n"
        "\r\n"
        "======== END OF TEST ========\r\n"
        "\r\n"
        "\r\n";
    EXPECT_EQ(logFile(), block);

    // A second test under the same name: lists without traffic give the end lines alone.
    state().CommLogArmed = true;
    WriteCommLog(form.Traffic, state());
    EXPECT_EQ(logFile(), block + "\r\n======== END OF TEST ========\r\n\r\n\r\n");
    // Not armed: nothing more.
    WriteCommLog(form.Traffic, state());
    EXPECT_EQ(logFile().size(), block.size() + 37);
}

// The traffic of a test is in its log file as it comes, a line at a time, so that a crash leaves it
// there (after the blocks of earlier tests); the test's end puts its block in place of that running
// record, the same block as without one.
TEST_F(CommLogTest, TheTrafficIsInTheLogAsItComesAndTheBlockTakesItsPlace) {
    enableByMarker();
    clock.stepMs = 0;
    state().TimeStampReferenceTick = 0;
    simcone::SimCone& cone = plug(1);
    TCOMForm form(state());
    form.CommPortDriver.setPort(1);
    form.CommPortDriver.setPollingDelay(5);
    // An earlier test's block, and traffic before the test's file is known (it goes in with the head).
    form.Traffic.logSent("VER\r");
    state().CommLogArmed = true;
    WriteCommLog(form.Traffic, state());
    const QByteArray earlier = logFile();
    form.Traffic.logMessage("Cone found");

    QString why;
    ASSERT_TRUE(form.Traffic.startRunningRecord(tmp.filePath("T1.log").toStdString(), &why)) << why.toStdString();
    session(form, cone);
    // A received line under way is held until it ends.
    form.Traffic.logReceived("C,10");
    const QByteArray date = QByteArray::fromStdString(platform::toCp1250(platform::shortDate(QDate(2026, 1, 1))));
    const QByteArray head =
        "Vardex version: 5.03\r\n"
        "======== BEGIN OF TEST ========\r\n"
        "DATE " +
        date + "\r\n\r\n";
    EXPECT_EQ(logFile().toStdString(), (earlier + head +
                                        "<Received Data>\r\n"
                                        "Cone found\r\n"
                                        "\r\n"
                                        "<Transmited Data>\r\n"
                                        "<NewTest 12:00:00>\r\n"
                                        "\r\n"
                                        "<Received Data>\r\n"
                                        "<NewTest 12:00:00>\r\n"
                                        "\r\n"
                                        "<Transmited Data>\r\n"
                                        "[^C][CR]\r\n"
                                        "\r\n"
                                        "<Received Data>\r\n"
                                        ">\r\n"
                                        "Reset interface. Wait time for interface: 0\r\n"
                                        "\r\n"
                                        "<Transmited Data>\r\n"
                                        "SCAN[CR]\r\n"
                                        "\r\n"
                                        "<Received Data>\r\n"
                                        "C,1000,20,40,20.0\r\n"
                                        "F,900,300,60,21.0[CR],1000\r\n")
                                           .toStdString());

    // The block, in place of the running record, as a log without one has it.
    state().CommLogArmed = true;
    TrafficLog plain(state());
    plain.SentTraffic = form.Traffic.SentTraffic;
    plain.ReceivedTraffic = form.Traffic.ReceivedTraffic;
    WriteCommLog(form.Traffic, state());
    EXPECT_TRUE(form.Traffic.runningRecordFile().empty());
    const QByteArray withBlock = logFile();
    ASSERT_TRUE(QFile::resize(tmp.filePath("T1.log"), earlier.size()));
    state().CommLogArmed = true;
    WriteCommLog(plain, state());
    EXPECT_EQ(withBlock, logFile());
    EXPECT_TRUE(withBlock.startsWith(earlier + head + "<Transmited Data>\r\n<NewTest 12:00:00>\r\n"));
    EXPECT_TRUE(withBlock.endsWith("C,10\r\n\r\n======== END OF TEST ========\r\n\r\n\r\n"));
}

TEST_F(CommLogTest, ControlCharactersAreRenderedOnceEach) {
    EXPECT_EQ(RenderTraffic("\x03\r"), "[^C][CR]");
    EXPECT_EQ(RenderTraffic("A\rB\r"), "A[CR]B\r");
    EXPECT_EQ(RenderTraffic("\x13\x11\x07\n\n"), "[^S][^Q][^G][LF]\n");
    EXPECT_EQ(RenderTraffic("STRDL\r\n"), "STRDL[CR][LF]");

    enableByMarker();
    TrafficLog log(state());
    log.logSent("EX");
    log.logSent("IT");
    log.logSent("DON\r");
    log.logSent("\x07");
    EXPECT_EQ(log.SentTraffic, (std::vector<std::string>{"EXITDON[CR]", "[^G]"}));
}

TEST_F(CommLogTest, ListsStopGrowingAtTheirLimit) {
    enableByMarker();
    TrafficLog log(state());
    log.ReceivedTraffic.assign(TrafficLog::kMaxItems, "x");
    log.logSent("DON\r");
    log.logMessage("m");
    log.LogEvent("Start");
    EXPECT_TRUE(log.SentTraffic.empty());
    EXPECT_EQ(log.ReceivedTraffic.size(), TrafficLog::kMaxItems);
}

// A disk that fills up while a block is written: the block comes off again, the caller hears of it
// and keeps the traffic for the next try.
TEST_F(CommLogTest, ABlockThatDoesNotFitIsTakenBackAndKept) {
    enableByMarker();
    TrafficLog log(state());
    log.logSent("DON\r");
    state().CommLogArmed = true;
    WriteCommLog(log, state());
    const QByteArray before = logFile();
    ASSERT_FALSE(before.isEmpty());
    log.logSent("DON\r");
    log.logSent(std::string(2000, 'S'));
    state().CommLogArmed = true;
    bool threw = false;
    {
        platform::test::FileSizeLimit limit(static_cast<rlim_t>(before.size() + 100));
        try {
            WriteCommLog(log, state());
        } catch (const std::runtime_error& e) {
            threw = std::string(e.what()).rfind("Cannot write file", 0) == 0;
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(logFile(), before);
    EXPECT_TRUE(state().CommLogArmed);
    EXPECT_FALSE(log.SentTraffic.empty());
    WriteCommLog(log, state());
    EXPECT_TRUE(logFile().startsWith(before));
    EXPECT_TRUE(logFile().contains(QByteArray(2000, 'S')));
}

TEST_F(CommLogTest, AnUnwritableLogIsReportedToTheCaller) {
    enableByMarker();
    state().TestFileName = tmp.filePath("missing/dir/T2.CPT").toStdString();
    TrafficLog log(state());
    log.logSent("DON\r");
    state().CommLogArmed = true;
    EXPECT_THROW(WriteCommLog(log, state()), std::runtime_error);
    EXPECT_TRUE(state().CommLogArmed);
    EXPECT_FALSE(log.SentTraffic.empty());
    EXPECT_EQ(commLogFileName("/a/b.c/T1.CPT"), "/a/b.c/T1.log");
    EXPECT_EQ(commLogFileName("/a/b.c/T1"), "/a/b.c/T1.log");
}

}  // namespace
}  // namespace conelink
