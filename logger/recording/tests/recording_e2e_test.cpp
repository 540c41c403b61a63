// A test recorded end to end: New, Start, a dissipation test and End through the recording window's
// logic, against the simulated cone on a pseudo-terminal, for a cable cone, a USB cone with memory
// and a mechanical cone. The test and dissipation files are compared with golden files byte for
// byte, and the cone database with what the end of a test records. The controller's display tick, alarm
// gate and demo replay.
#include "RecordingE2eSupport.h"

#include "conelink/CommLog.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "recording/DptWriter.h"
#include "recording/PendingTests.h"
#include "recording/SampleBuffers.h"
#include "recording/SiblingLink.h"

#include "platform/LocalMessages.h"

#include "FileSizeLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QEvent>
#include <QRegularExpression>
#include <QTimer>
#include "platform/LocalSharedMemory.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>

using namespace recording;
using namespace recording::testing;
using simcone::DeviceKind;
using simcone::RecordForm;
using simcone::StreamRecord;

namespace {

// The records of the depth steps 0 to `steps` - 1, as the cone streams them.
std::vector<StreamRecord> descent(int steps) {
    std::vector<StreamRecord> all;
    for (int k = 0; k < steps; ++k)
        for (const StreamRecord& r : depthRecords(k)) all.push_back(r);
    return all;
}

// A test file's data lines, in order.
QList<QByteArray> dataLines(const QString& path) {
    QList<QByteArray> lines;
    for (const QByteArray& l : readAll(path).split('\n'))
        if (l.startsWith("D=")) lines << l;
    return lines;
}
// The number a data line holds under `key` ("D", "QC", ...).
double valueOf(const QByteArray& line, const QByteArray& key) {
    const QByteArray field = key + '=';
    qsizetype from = line.startsWith(field) ? 0 : line.indexOf(',' + field);
    if (from < 0) return -1;
    from = line.indexOf('=', from) + 1;
    const qsizetype to = line.indexOf(',', from);
    return line.mid(from, to < 0 ? -1 : to - from).toDouble();
}
// The depths (mm) of a test file's data lines, in order.
std::vector<int> dataLineDepths(const QString& path) {
    std::vector<int> depths;
    for (const QByteArray& l : dataLines(path)) depths.push_back(qRound(valueOf(l, "D") * 1000));
    return depths;
}

// Graphs that let a test act inside the display tick, where the new samples are drawn.
class TickGraphs : public RecordingGraphs {
public:
    std::function<void()> onDrawNewSamples;
    void drawNewSamples() override {
        if (onDrawNewSamples) onDrawNewSamples();
    }
};

// How deep the program is inside a timer's ticks: a tick begins with the timer's event and ends after
// the last slot of its timeout (this one, connected after the program's).
class TickDepth : public QObject {
public:
    explicit TickDepth(QTimer& timer) {
        timer.installEventFilter(this);
        connect(&timer, &QTimer::timeout, this, [this] { --depth; });
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer) ++depth;
        return false;
    }
    int depth = 0;
};

// The operator at "End test is selected. Do you confirm?": the question stays open, the event loop
// running as under a box, until `until` holds; then `answer` is given. Every other message goes on to
// the prompter installed before.
class EndQuestion : public platform::Prompter {
public:
    explicit EndQuestion(platform::Prompter& next) : next_(next) { platform::setPrompter(this); }
    ~EndQuestion() override { platform::setPrompter(&next_); }
    EndQuestion(const EndQuestion&) = delete;
    EndQuestion& operator=(const EndQuestion&) = delete;

    platform::Answer message(platform::MsgKind kind, const QString& title, const QString& text,
                             platform::Buttons buttons) override {
        if (text != QStringLiteral("End test is selected. Do you confirm?"))
            return next_.message(kind, title, text, buttons);
        if (onOpen) onOpen();
        held = platform::waitUntil(until, 20000);
        if (onAnswer) onAnswer();
        return answer;
    }
    void beep() override { next_.beep(); }

    std::function<void()> onOpen;
    std::function<bool()> until;
    std::function<void()> onAnswer;
    platform::Answer answer = platform::Answer::Yes;
    bool held = false;  // `until` came true while the question was open

private:
    platform::Prompter& next_;
};

// The fake partner program of the link to the sibling product, started by the link check, in a
// message scope of this test. Gone, and the link switched off, with this object.
class FakePartner {
public:
    FakePartner(TestClock& clock, LoggerState& s, const QString& folder) : clock_(clock), s_(s), folder_(folder) {
        qputenv("TERRAVA_IPC_SCOPE", QByteArray("e2e") + QByteArray::number(QCoreApplication::applicationPid()));
    }
    ~FakePartner() {
        platform::setClock(nullptr);
        platform::LocalMessage close;
        close.message = 0x0010;  // the partner's close message
        if (platform::postLocalMessage(QStringLiteral("TMIRAVOF"), close))
            platform::waitUntil(
                [] { return platform::findLocalWindow(QStringLiteral("TMIRAVOF"), QString(), 200) == 0; }, 5000);
        platform::setClock(&clock_);
        s_.sibling.MiravoEnable = false;
        s_.sibling.MiravoPath.clear();
        qunsetenv("FAKESIBLING_CONFIG");
        qunsetenv("TERRAVA_IPC_SCOPE");
    }
    FakePartner(const FakePartner&) = delete;
    FakePartner& operator=(const FakePartner&) = delete;

    // Its configuration lines besides its log; false when the program or its configuration is missing.
    bool configure(const QByteArray& lines = {}) {
        if (!QFileInfo(program()).isExecutable()) return false;
        const QString config = folder_ + QStringLiteral("/partner.cfg");
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        f.write("log=" + logPath().toUtf8() + "\n" + lines);
        qputenv("FAKESIBLING_CONFIG", config.toUtf8());
        return true;
    }
    // The link on for the controller; its check waits for the partner in real time.
    void link(RecordingController& c) {
        s_.sibling.MiravoPath = program().toStdString();
        s_.sibling.MiravoEnable = true;
        c.link().checkPresenter = [this](SiblingLink& l) {
            platform::setClock(nullptr);
            const bool ok = l.runLinkCheck();
            platform::setClock(&clock_);
            return ok;
        };
    }
    // What the partner logged, a line an event.
    QStringList log() const {
        return QString::fromUtf8(readAll(logPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/fakesibling"); }
    QString logPath() const { return folder_ + QStringLiteral("/partner.log"); }

    TestClock& clock_;
    LoggerState& s_;
    QString folder_;
};

}  // namespace

class RecordingE2eTest : public RecordingE2eFixture {
protected:
    // New with the cone's zero test on the stream (`zero` lines sent at every zero-window tick).
    bool prepare(std::vector<std::string> zero) {
        dialogs->zero.beforeTick = [this, zero] { sendLines(zero); };
        thawClock();
        return controller->New();
    }
    // A record of a USB cone.
    static std::string usb(char letter, long first, long second) {
        return rec(letter, first, second, 0, 0, 0, RecordForm::Usb);
    }
    // A USB cone with memory (synchronised three days ago) in the database and on COM1, as the cone
    // search found it, and New with its zero test; the cone's id, -1 when New failed.
    int prepareUsbMemoryCone(const QString& name, int serial, const QString& fileName) {
        useUsbMemoryCone(name, serial, fileName);
        if (HasFatalFailure()) return -1;
        sim->serial = serial;
        const bool prepared = prepare({usb('C', 3200, 160), usb('F', 6400, 9600)});
        EXPECT_TRUE(prepared) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        return prepared ? dialogs->coneId : -1;
    }

    // What a test does at the points of the golden cable cone test.
    struct Points {
        std::function<void()> afterFiveSteps;    // the test file holds the lines of five depth steps
        std::function<void()> afterTenSteps;     // before the dissipation test
        std::function<void()> afterDissipation;  // before the second Start
        std::function<void()> beforeEnd;         // after the pause
    };
    // The cable cone test of the golden files, in `<dataDir>/<name>.cpt`, on a new simulated cone: ten
    // depth steps, a dissipation test of six records, six more depth steps, Pause and End (whose errors
    // are returned).
    QStringList recordGoldenCableTest(int coneId, const QString& name, const Points& at) {
        startSim(DeviceKind::Interface);
        swallowStreamStarts();
        dialogs->coneId = coneId;
        dialogs->testFile = dataDir + QLatin1Char('/') + name + QStringLiteral(".cpt");
        LoggerState& s = state();
        s.test.TallyNumber = 1;
        EXPECT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(controller->Start());
        freezeAt(200000);
        s.session.TimeStampReferenceTick = 200000;
        for (int k = 0; k < 5; ++k) stepLines(250, depthLines(k));
        if (at.afterFiveSteps) at.afterFiveSteps();
        for (int k = 5; k < 10; ++k) stepLines(250, depthLines(k));
        if (at.afterTenSteps) at.afterTenSteps();
        EXPECT_TRUE(controller->toggleDissipation());
        for (int i = 0; i < 6; ++i) stepLines(1000, {rec('F', 32 * (900 - 60 * i), 32 * 340, 183)});
        thawClock();
        EXPECT_TRUE(controller->toggleDissipation());
        if (at.afterDissipation) at.afterDissipation();
        EXPECT_TRUE(controller->Start());
        freezeAt(300000);
        for (int k = 10; k < 16; ++k) stepLines(250, depthLines(k));
        thawClock();
        EXPECT_TRUE(controller->Pause());
        dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
        if (at.beforeEnd) at.beforeEnd();
        const std::size_t shownBefore = prompter.shown.size();
        EXPECT_TRUE(controller->End());
        QStringList errors;
        for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i)
            if (prompter.shown[i].kind == platform::MsgKind::Error) errors << prompter.shown[i].text;
        return errors;
    }
    // A cable cone in the database and on the simulated port, and the test file `name`.cpt: the cone's id.
    int useCableCone(const QString& name) {
        const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
        startSim(DeviceKind::Interface);
        swallowStreamStarts();
        dialogs->coneId = coneId;
        dialogs->testFile = dataDir + QLatin1Char('/') + name + QStringLiteral(".cpt");
        return coneId;
    }
    // From here the program runs on its own: its timers, the event loop and the system clock; the
    // cone streams `records`, one every `intervalMs`, from the next stream start on.
    void streamOnItsOwn(std::vector<StreamRecord> records, int intervalMs) {
        platform::setClock(nullptr);
        controller->setTimersEnabled(true);
        controller->setGraphs(&graphs);
        sim->onCommand = nullptr;
        sim->records = std::move(records);
        sim->streamIntervalMs = intervalMs;
    }
    // Start, once the cone streams: the stream starts of End's zero test are swallowed.
    bool startOnItsOwn() {
        if (!controller->Start() || !platform::waitUntil([this] { return sim->streaming(); }, 20000)) return false;
        swallowStreamStarts();
        return true;
    }
    // The simulated cone and the window's logic of a test gone.
    void closeSim() {
        controller.reset();
        rc = nullptr;
        sim.reset();
        platform::setPortMap(nullptr);
    }

    TickGraphs graphs;
};

TEST_F(RecordingE2eTest, CableConeWithADissipationTest) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/B1.cpt");
    LoggerState& s = state();

    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(controller->view().status.text, QStringLiteral("PRESS START TO SOUNDING"));
    EXPECT_TRUE(controller->view().btnStart.look.enabled);
    EXPECT_FALSE(controller->view().btnNew.look.enabled);
    EXPECT_TRUE(s.measurements.ChannelPresent[ch::Temperature]);
    EXPECT_EQ(s.test.TallyNumber, 2);  // the file carries HB=1

    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    s.session.TimeStampReferenceTick = 200000;
    for (int k = 0; k < 10; ++k) stepLines(250, depthLines(k));
    EXPECT_EQ(controller->cpt().writtenLineCount(), 9);

    // A dissipation test at the depth reached: pore pressure falling against time.
    ASSERT_TRUE(controller->toggleDissipation());
    EXPECT_EQ(controller->view().btnDissipation.look.caption, QStringLiteral("F10 - Stop"));
    EXPECT_EQ(controller->view().status.text, QStringLiteral("CPT - DISSIPATION TEST"));
    for (int i = 0; i < 6; ++i) stepLines(1000, {rec('F', 32 * (900 - 60 * i), 32 * 340, 183)});
    thawClock();
    ASSERT_TRUE(controller->toggleDissipation());
    EXPECT_EQ(controller->view().btnDissipation.look.caption, QStringLiteral("F10 - Start"));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Dissipation time: 6 s\rDissipation value: 0.65 MPa"));

    // On down, then the rods are added (Pause) and the test ends.
    ASSERT_TRUE(controller->Start());
    freezeAt(300000);
    for (int k = 10; k < 16; ++k) stepLines(250, depthLines(k));
    thawClock();
    const double lengthM = s.measurements.CurrentDepth / 1000.0;
    EXPECT_DOUBLE_EQ(lengthM, 1.533);
    ASSERT_TRUE(controller->Pause());
    dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
    ASSERT_TRUE(controller->End());
    EXPECT_EQ(controller->view().status.text, QStringLiteral("END OF CPT-SOUNDING"));
    EXPECT_TRUE(controller->view().btnNew.look.enabled);

    expectGolden(dialogs->testFile, "recording_cable.cpt");
    expectGolden(QString::fromStdString(DptWriter::dptFileName(dialogs->testFile.toStdString())),
                 "recording_cable.dpt");

    // The cone database: one test row with the start zero readings, the length counters moved on.
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), lengthM);
    EXPECT_EQ(rows[0].operatorName, QStringLiteral("J.Kowalski"));
    EXPECT_DOUBLE_EQ(rows[0].zeroQc.value_or(-1), 0.6971);
    EXPECT_DOUBLE_EQ(rows[0].zeroFs.value_or(-1), 73.2);
    EXPECT_DOUBLE_EQ(rows[0].zeroU.value_or(-1), 325.3);
    const auto cone = dm().db().cone(coneId);
    ASSERT_TRUE(cone);
    EXPECT_NEAR(cone->sds.value_or(0), 100 + lengthM, 1e-9);
    EXPECT_NEAR(cone->sdsok.value_or(0), 10 + lengthM, 1e-9);
    EXPECT_NEAR(cone->sdsnk.value_or(0), 1490 - lengthM, 1e-9);
}

// Start, then at once Pause and End, before any data line was written: the end line is the file's
// only data line and carries the start zero readings (0.6971 MPa, 73.2 and 325.3 kPa) before those of
// the end zero test, whether it is a final data line at the surface or at the pre-drilling depth.
TEST_F(RecordingE2eTest, ATestEndedAtOnceKeepsItsStartZeroReadings) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    const struct {
        double preDrilling;
        const char* golden;
    } cases[] = {{0, "recording_ended_at_once.cpt"}, {1.23, "recording_ended_at_once_predrilled.cpt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        startSim(DeviceKind::Interface);
        swallowStreamStarts();
        dialogs->coneId = coneId;
        dialogs->preDrilling = c.preDrilling;
        dialogs->testFile = dataDir + QLatin1Char('/') + QString::fromLatin1(c.golden);
        state().test.TallyNumber = 1;
        ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(controller->Start());
        ASSERT_TRUE(controller->Pause());
        dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
        ASSERT_TRUE(controller->End());

        const QList<QByteArray> lines = dataLines(dialogs->testFile);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(",NA=0.6971,NB=73.2,NC=325.3,NA=0.0140,NB=0.5,NC=0.0,F=15,K=92,"))
            << lines[0].toStdString();
        expectGolden(dialogs->testFile, c.golden);
        closeSim();
    }
}

// F10 while a record of the dissipation test still waits in the queue (it arrived after the last
// display tick): the record belongs to the run and is written before the run ends.
TEST_F(RecordingE2eTest, TheRecordQueuedWhenF10StopsTheDissipationIsWritten) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/Q1.cpt");
    LoggerState& s = state();
    s.test.TallyNumber = 1;
    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    s.session.TimeStampReferenceTick = 200000;
    for (int k = 0; k < 10; ++k) stepLines(250, depthLines(k));
    ASSERT_TRUE(controller->toggleDissipation());
    for (int i = 0; i < 5; ++i) stepLines(1000, {rec('F', 32 * (900 - 60 * i), 32 * 340, 183)});
    // The last record arrives; F10 comes before the next display tick.
    clock.tick += 1000;
    sendLines({rec('F', 32 * (900 - 60 * 5), 32 * 340, 183)});
    ASSERT_EQ(controller->com().LineQueue.size(), 1u);
    thawClock();
    ASSERT_TRUE(controller->toggleDissipation());
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Dissipation time: 6 s\rDissipation value: 0.65 MPa"));
    ASSERT_TRUE(controller->Start());
    freezeAt(300000);
    for (int k = 10; k < 16; ++k) stepLines(250, depthLines(k));
    thawClock();
    ASSERT_TRUE(controller->Pause());
    dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
    ASSERT_TRUE(controller->End());
    expectGolden(QString::fromStdString(DptWriter::dptFileName(dialogs->testFile.toStdString())),
                 "recording_cable.dpt");
    expectGolden(dialogs->testFile, "recording_cable.cpt");
}

TEST_F(RecordingE2eTest, UsbConeWithMemory) {
    const int coneId = prepareUsbMemoryCone(QStringLiteral("ORVA-7"), 23456, QStringLiteral("ORVA7.cpt"));
    ASSERT_GE(coneId, 0);
    LoggerState& s = state();
    EXPECT_EQ(s.session.ConeSearchResult.ConeType, conelink::ConeTypeUsbMemory);
    EXPECT_TRUE(s.cone.UsbCone);

    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    // A USB cone has no depth counter: the window's one-second timer moves the depth on.
    for (int k = 0; k < 8; ++k) {
        controller->usbConeTick();
        stepLines(1000, {usb('C', 32L * (100 + 30 * k), 160), usb('F', 32L * (200 + 20 * k), 32L * (300 + 5 * k))});
    }
    ASSERT_TRUE(controller->toggleDissipation());
    for (int i = 0; i < 3; ++i) stepLines(1000, {usb('F', 32 * (700 - 50 * i), 32 * 330)});
    thawClock();
    ASSERT_TRUE(controller->toggleDissipation());
    ASSERT_TRUE(controller->End());

    expectGolden(dialogs->testFile, "recording_usb.cpt");
    expectGolden(QString::fromStdString(DptWriter::dptFileName(dialogs->testFile.toStdString())), "recording_usb.dpt");
    const QByteArray cpt = readAll(dialogs->testFile);
    EXPECT_TRUE(cpt.contains(",ZTE=20260310120005250,CSN=23456,EZTE=20260310120005250\r\n"));
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), 1.39);
}

// "Cone synchronization" after a test, while this window still holds the cone's port: the port is
// closed for the search and the clock setting (which hold each port for themselves), the cone gets its
// date and time, the row is written, and the port is this window's again.
TEST_F(RecordingE2eTest, ConeSynchronisationAfterATestUsesThePortTheWindowHeld) {
    const int coneId = prepareUsbMemoryCone(QStringLiteral("ORVA-9"), 23458, QStringLiteral("SYNC.cpt"));
    ASSERT_GE(coneId, 0);
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    for (int k = 0; k < 3; ++k) {
        controller->usbConeTick();
        stepLines(1000, {usb('C', 32L * (100 + 30 * k), 160), usb('F', 32L * (200 + 20 * k), 320)});
    }
    thawClock();
    ASSERT_TRUE(controller->End());
    ASSERT_TRUE(controller->com().CommPortDriver.Connected());
    prompter.shown.clear();
    sim->pump();
    sim->clearReceived();

    // The search's short waits run on a clock that stands still while bytes are on the line.
    simcone::QuietClock quiet;
    quiet.watch(sim.get());
    platform::setClock(&quiet);
    controller->synchronizeConeClock({});
    const std::string today = quiet.now().toString(QStringLiteral("yyMMdd")).toStdString();
    platform::setClock(&clock);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Operation completed successfully.")});
    sim->pump();
    const std::string sent = sim->received();
    EXPECT_NE(sent.find("VER\r"), std::string::npos) << sent;
    EXPECT_NE(sent.find("DATE " + today + "\r"), std::string::npos) << sent;
    EXPECT_NE(sent.find("TIME "), std::string::npos) << sent;
    EXPECT_EQ(dm().db().synchronizationsNewestFirst(coneId).size(), 2u);
    EXPECT_TRUE(controller->com().CommPortDriver.Connected());
}

// A tilt alarm opens the alarm window while the USB cone streams on and its depth timer moves the
// depth on: the records that arrive while the window is open are decoded and written as they come, so
// every data line carries the record (values and time) that arrived for its depth.
TEST_F(RecordingE2eTest, RecordsArrivingWhileTheAlarmWindowIsOpenAreWrittenWithTheirOwnDepth) {
    ASSERT_NO_FATAL_FAILURE(useUsbMemoryCone(QStringLiteral("ORVA-8"), 23457, QStringLiteral("ALARM.cpt")));
    const auto usb = [](char l, long a, long b) { return rec(l, a, b, 0, 0, 0, RecordForm::Usb); };
    ASSERT_TRUE(prepare({usb('C', 3200, 160), usb('F', 6400, 9600)}))
        << shownTexts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    // One second of the cone: the depth timer, then the records of that second (qc grows with k; the
    // tilt jumps at k = 4, an alarm).
    const auto second = [&](int k) {
        controller->usbConeTick();
        clock.wall = clock.wall.addSecs(1);
        stepLines(1000, {usb('C', 32L * (100 + 30 * k), k < 4 ? 160 : 480), usb('F', 32L * (200 + 20 * k), 320)});
    };
    int k = 0;
    for (; k <= 4;) second(k++);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->alarms, 1);
    EXPECT_TRUE(controller->alarmWindowOpen());
    // Five seconds pass before the operator closes the window with the Pause key, as it asks him to.
    for (int i = 0; i < 5; ++i) second(k++);
    thawClock();  // the pause talks to the interface
    controller->alarmWindowClosed(true);
    QCoreApplication::processEvents();  // the pause comes from the event loop
    EXPECT_EQ(dialogs->alarms, 1);
    EXPECT_EQ(controller->view().status.text, QStringLiteral("CPT-PAUSE"));
    EXPECT_TRUE(controller->view().btnStart.look.enabled);
    EXPECT_FALSE(controller->view().btnPause.look.enabled);
    ASSERT_TRUE(controller->End());

    // Each data line from the alarm on has its own qc and its own time stamp, growing line by line.
    const QList<QByteArray> lines = readAll(dialogs->testFile).split('\n');
    std::vector<double> qc;
    std::vector<QByteArray> stamps;
    for (const QByteArray& l : lines) {
        if (!l.startsWith("D=")) continue;
        const int q = l.indexOf(",QC=");
        const int p = l.indexOf(",%");
        if (q < 0 || p < 0) continue;
        qc.push_back(l.mid(q + 4, l.indexOf(',', q + 4) - q - 4).toDouble());
        stamps.push_back(l.mid(p + 2, 17));
    }
    ASSERT_GE(qc.size(), 10u) << readAll(dialogs->testFile).toStdString();
    for (std::size_t i = qc.size() - 8; i < qc.size(); ++i) {
        EXPECT_GT(qc[i], qc[i - 1]) << "line " << i;
        EXPECT_GT(stamps[i], stamps[i - 1]) << "line " << i;
    }
}

// The stream runs only between Start and a pause, or until the end of a dissipation test: what
// watches it (no line for 10 s, only empty records, the depth unchanged) and the depth timer of a USB
// cone stop whenever the program stops it, so that a paused test never turns red with "Lost interface
// signal" or "Signal lost."; the lines of the zero test at New do not set the watchdog going either.
TEST_F(RecordingE2eTest, WheneverTheStreamStopsItsWatchdogsStop) {
    ASSERT_NO_FATAL_FAILURE(useUsbMemoryCone(QStringLiteral("ORVA-6"), 23455, QStringLiteral("WATCH.cpt")));
    controller->setTimersEnabled(true);
    const auto running = [&](const char* name) {
        const auto* t = controller->findChild<QTimer*>(QLatin1String(name));
        EXPECT_NE(t, nullptr) << name;
        return t && t->isActive();
    };
    const auto usb = [](char l, long a, long b) { return rec(l, a, b, 0, 0, 0, RecordForm::Usb); };
    ASSERT_TRUE(prepare({usb('C', 3200, 160), usb('F', 6400, 9600)}))
        << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(running("transmissionTimer")) << "after the zero test of New";

    const char* const watchdogs[] = {"flagDepthTimer", "signalTimer", "transmissionTimer", "usbConeTimer"};
    const auto expect = [&](bool on, const char* when) {
        for (const char* name : watchdogs) EXPECT_EQ(running(name), on) << name << " " << when;
    };
    ASSERT_TRUE(controller->Start());
    expect(true, "after Start");
    ASSERT_TRUE(controller->Pause());
    expect(false, "after the pause");

    ASSERT_TRUE(controller->Start());
    ASSERT_TRUE(controller->toggleDissipation());
    expect(true, "during the dissipation test");
    ASSERT_TRUE(controller->toggleDissipation());
    expect(false, "after the dissipation test was stopped");
    EXPECT_NE(controller->view().signal.text, QStringLiteral("Signal lost."));
    EXPECT_NE(controller->view().status.text, QStringLiteral("Lost interface signal"));
}

TEST_F(RecordingE2eTest, UsbConeClockSynchronisationCheck) {
    startSim(DeviceKind::UsbMemoryCone);
    dialogs->testFile.clear();  // the file choice is cancelled: New got past the check
    struct Case {
        std::optional<int> daysAgo;
        QString message;
    };
    const QString passed = QStringLiteral("Please select data filename...");
    const std::vector<Case> cases{
        {std::nullopt, QStringLiteral("Improper or uncompleted cone record in database. Check it to continue")},
        {15, QStringLiteral("Cone have not been synchronized since two weeks. Please sychronize.")},
        {-2, QStringLiteral("Last synchronization date is later than current computer date. Please "
                            "synchronize to continue.")},
        {14, passed},
        {0, passed},
    };
    int serial = 30000;
    for (const Case& c : cases) {
        const int coneId = addCone(QStringLiteral("ORVA-%1").arg(serial), serial, QStringLiteral("21"), true);
        ++serial;
        if (c.daysAgo) {
            ASSERT_TRUE(
                dm().db().addSynchronization(coneId, platform::toDayNumber(clock.wall.addDays(-*c.daysAgo)), 0));
        }
        dialogs->coneId = coneId;
        prompter.shown.clear();
        EXPECT_FALSE(controller->New());
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, c.message) << c.daysAgo.value_or(-1);
        EXPECT_FALSE(controller->view().btnStart.look.enabled);
    }
}

TEST_F(RecordingE2eTest, MechanicalConeThenAnElectricCone) {
    const int mechId = addCone(QStringLiteral("MECH-1"), 9999, QStringLiteral("40"), false);
    const int cableId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::MechanicalInterface);
    const auto tf = [](long depth, long force) { return rec('Z', 0, 0, depth, 12.0, force, RecordForm::TotalForce); };
    swallowStreamStarts(tf(0, 1000));
    dialogs->coneId = mechId;
    dialogs->testFile = dataDir + QStringLiteral("/M1.cpt");
    LoggerState& s = state();
    ASSERT_TRUE(prepare({tf(0, 1000)})) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s.session.ConeSearchResult.ConeType, conelink::ConeTypeMechanical);
    EXPECT_TRUE(s.session.TotalForceEnabled);
    EXPECT_EQ(s.test.MeasureInterval, 10);
    EXPECT_EQ(s.session.TestFileName, (dataDir + QStringLiteral("/M1.mcpt")).toStdString());

    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    for (int k = 0; k < 8; ++k) {
        if (k == 3) controller->siblingKey();  // the start of a mechanical cone cycle
        stepLines(500, {tf(10L * k + 2, 1000 + 400 * k)});
    }
    thawClock();
    ASSERT_TRUE(controller->Pause());
    dialogs->zero.beforeTick = [this, tf] { sendLines({tf(72, 1010)}); };
    ASSERT_TRUE(controller->End());
    expectGolden(QString::fromStdString(s.session.TestFileName), "recording_mechanical.mcpt");
    EXPECT_FALSE(QFile::exists(dataDir + QStringLiteral("/M1.DPT")));
    EXPECT_EQ(dm().db().tests(mechId).size(), 1u);

    // The next test, with a cable cone, starts from the electric settings again.
    dialogs->coneId = cableId;
    dialogs->testFile = dataDir + QStringLiteral("/E1.cpt");
    swallowStreamStarts();
    sim->clearReceived();
    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(s.session.ConeSearchResult.ConeType, conelink::ConeTypeMechanical);
    EXPECT_FALSE(s.session.TotalForceEnabled);
    EXPECT_EQ(s.test.MeasureInterval, 20);
    const auto& cmds = sim->commands();
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), "SCANF"), cmds.end());
    EXPECT_EQ(std::find(cmds.begin(), cmds.end(), "SCAN E"), cmds.end());
    const QByteArray head = readAll(dialogs->testFile);
    EXPECT_TRUE(head.contains(",KQ=3500.00,")) << head.toStdString();  // the long header again
    EXPECT_TRUE(head.contains("HB=2,")) << head.toStdString();         // the second test of the day
}

// The disk fills up in the middle of the test (the test and dissipation files then lead to a device that
// takes nothing, /dev/full) and stays full through the dissipation test, or through the end of the
// test. While lines wait the window says so with the file and the reason. A disk that has room again
// before the end gets every kept line in order: the files are those of a test without the full disk.
// A disk still full at the end leaves the files incomplete, the save icon on error, and the whole test
// and dissipation files, byte for byte those of the test without a full disk, in the data folder.
TEST_F(RecordingE2eTest, DiskFullFromMidTestLosesNoLine) {
    ASSERT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    for (const bool fullThroughEnd : {false, true}) {
        SCOPED_TRACE(fullThroughEnd ? "full through the end" : "room again before the end");
        const QString name = fullThroughEnd ? QStringLiteral("FULL") : QStringLiteral("ROOM");
        const QString testFile = dataDir + QLatin1Char('/') + name + QStringLiteral(".cpt");
        const QString dptFile = QString::fromStdString(DptWriter::dptFileName(testFile.toStdString()));
        QByteArray cptOnDisk, dptOnDisk;
        Points at;
        // The disk fills up.
        at.afterFiveSteps = [&] {
            cptOnDisk = readAll(testFile);
            dptOnDisk = readAll(dptFile);
            for (const QString& f : {testFile, dptFile}) {
                ASSERT_TRUE(QFile::remove(f));
                ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), f));
            }
        };
        at.afterTenSteps = [&] {
            EXPECT_EQ(controller->view().cptSave, SaveState::Error);
            EXPECT_TRUE(controller->view().unsaved.contains(testFile)) << controller->view().unsaved.toStdString();
            EXPECT_TRUE(controller->view().unsaved.contains(QStringLiteral("No space left on device")))
                << controller->view().unsaved.toStdString();
        };
        at.afterDissipation = [&] {
            EXPECT_EQ(controller->view().dptSave, SaveState::Error);
            EXPECT_TRUE(controller->view().unsaved.contains(dptFile)) << controller->view().unsaved.toStdString();
            if (fullThroughEnd) return;
            for (const auto& [f, bytes] : {std::pair{testFile, cptOnDisk}, std::pair{dptFile, dptOnDisk}}) {
                ASSERT_TRUE(QFile::remove(f));
                QFile out(f);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                ASSERT_EQ(out.write(bytes), bytes.size());
            }
        };
        const QStringList errors = recordGoldenCableTest(coneId, name, at);

        const QString folder = QString::fromStdString(state().folders.DataFolder);
        const QString cptCopy = folder + name + QStringLiteral(".recovered.cpt");
        const QString dptCopy = folder + name + QStringLiteral(".recovered.dpt");
        if (fullThroughEnd) {
            EXPECT_EQ(controller->view().cptSave, SaveState::Error);  // never "saved"
            EXPECT_TRUE(controller->view().unsaved.contains(cptCopy)) << controller->view().unsaved.toStdString();
            ASSERT_EQ(errors.size(), 4) << errors.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(errors[0].startsWith(QStringLiteral("CPT error no. 8\r")));
            EXPECT_TRUE(errors[0].contains(QStringLiteral("No space left on device"))) << errors[0].toStdString();
            EXPECT_TRUE(errors[1].startsWith(QStringLiteral("CPT error no. 9\r")));
            EXPECT_TRUE(errors[2].contains(cptCopy)) << errors[2].toStdString();
            EXPECT_TRUE(errors[3].contains(dptCopy)) << errors[3].toStdString();
            expectGolden(cptCopy, "recording_cable.cpt");
            expectGolden(dptCopy, "recording_cable.dpt");
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(controller->view().cptSave, SaveState::Saved);
            EXPECT_TRUE(controller->view().unsaved.isEmpty());
            EXPECT_FALSE(QFile::exists(cptCopy));
            expectGolden(testFile, "recording_cable.cpt");
            expectGolden(dptFile, "recording_cable.dpt");
        }
        closeSim();
    }
}

// The test folder and the data folder on one file system that fills up in the middle of the test
// (every write beyond what the files hold fails) and stays full through the end: neither the test
// files, nor their copies in the data folder, nor the cone database take anything. What the test
// keeps is tried again after End: once the disk has room, the files are those of a test without a
// full disk and the cone database has the test's row. When the test's disk never gets room, closing
// the window asks, with the count and the file; trying again keeps the window open, and the whole
// test goes into the folder the user picks.
TEST_F(RecordingE2eTest, KeptLinesAreWrittenAfterTheEndOrSavedWhereTheUserChooses) {
    ASSERT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    int rowsExpected = 0;
    for (const bool roomAfterEnd : {true, false}) {
        SCOPED_TRACE(roomAfterEnd ? "room after the end" : "never room on the test's disk");
        const QString name = roomAfterEnd ? QStringLiteral("ROOM") : QStringLiteral("NOROOM");
        const QString testFile = dataDir + QLatin1Char('/') + name + QStringLiteral(".cpt");
        const QString dptFile = QString::fromStdString(DptWriter::dptFileName(testFile.toStdString()));
        QByteArray cptOnDisk, dptOnDisk;
        std::optional<platform::test::FileSizeLimit> full;
        Points at;
        at.afterFiveSteps = [&] {
            cptOnDisk = readAll(testFile);
            dptOnDisk = readAll(dptFile);
            full.emplace(static_cast<rlim_t>(std::min(cptOnDisk.size(), dptOnDisk.size())));
        };
        const QStringList errors = recordGoldenCableTest(coneId, name, at);
        // Still full: tried again, nothing changes.
        controller->retryUnwrittenTick();
        EXPECT_EQ(readAll(testFile), cptOnDisk);
        EXPECT_EQ(readAll(dptFile), dptOnDisk);
        full.reset();
        const QString joined = errors.join(QStringLiteral(" | "));
        EXPECT_TRUE(joined.contains(QStringLiteral("Database error !!"))) << joined.toStdString();
        EXPECT_TRUE(joined.contains(QStringLiteral("CPT error no. 8\r"))) << joined.toStdString();
        EXPECT_TRUE(joined.contains(QStringLiteral("could not be written to the data folder"))) << joined.toStdString();
        EXPECT_EQ(dm().db().tests(coneId).size(), static_cast<std::size_t>(rowsExpected));
        const QString unsaved = controller->view().unsaved;
        EXPECT_TRUE(unsaved.contains(dialogs->testFile)) << unsaved.toStdString();
        EXPECT_TRUE(unsaved.contains(dptFile)) << unsaved.toStdString();
        EXPECT_TRUE(unsaved.contains(QStringLiteral("cone database"))) << unsaved.toStdString();
        EXPECT_EQ(controller->view().cptSave, SaveState::Error);
        EXPECT_TRUE(controller->hasUnwritten());

        if (roomAfterEnd) {
            controller->retryUnwrittenTick();
            expectGolden(dialogs->testFile, "recording_cable.cpt");
            expectGolden(dptFile, "recording_cable.dpt");
            EXPECT_EQ(controller->view().cptSave, SaveState::Saved);
            EXPECT_EQ(controller->view().dptSave, SaveState::Saved);
            EXPECT_TRUE(controller->view().unsaved.isEmpty()) << controller->view().unsaved.toStdString();
            EXPECT_FALSE(controller->hasUnwritten());
            // Nothing left to ask about when the window closes.
            const std::size_t shownBefore = prompter.shown.size();
            EXPECT_TRUE(controller->close());
            for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i)
                EXPECT_NE(prompter.shown[i].buttons, platform::Buttons::RetrySaveDiscard);
        } else {
            // The cone database has room again, the test's own disk stays full.
            for (const QString& f : {dialogs->testFile, dptFile}) {
                ASSERT_TRUE(QFile::remove(f));
                ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), f));
            }
            const QString chosen = tmp.filePath(QStringLiteral("stick"));
            ASSERT_TRUE(QDir().mkpath(chosen));
            const auto question = [&]() -> const platform::ScriptedPrompter::Shown* {
                for (auto it = prompter.shown.rbegin(); it != prompter.shown.rend(); ++it)
                    if (it->buttons == platform::Buttons::RetrySaveDiscard) return &*it;
                return nullptr;
            };
            // Try again: the disk still takes nothing, the window stays open.
            prompter.answers = {platform::Answer::Retry};
            EXPECT_FALSE(controller->close());
            const auto* asked = question();
            ASSERT_NE(asked, nullptr);
            EXPECT_TRUE(asked->text.contains(QStringLiteral("line(s) are not yet written to ") + dialogs->testFile))
                << asked->text.toStdString();
            EXPECT_TRUE(asked->text.contains(dptFile)) << asked->text.toStdString();
            EXPECT_TRUE(controller->hasUnwritten());
            // Save, but no folder chosen: still open.
            prompter.answers = {platform::Answer::Save};
            dialogs->folder.reset();
            EXPECT_FALSE(controller->close());
            // The folder the user picks holds both files already, named in other letter cases: each
            // is asked about (default No), and a No to either writes nothing.
            const QString oldCpt = chosen + QLatin1Char('/') + name.toLower() + QStringLiteral(".CPT");
            const QString oldDpt = chosen + QLatin1Char('/') + name.toLower() + QStringLiteral(".dpt");
            ASSERT_TRUE(platform::writeFileAtomically(oldCpt, "old test\r\n"));
            ASSERT_TRUE(platform::writeFileAtomically(oldDpt, "old dissipation\r\n"));
            const QString replaceCpt = oldCpt + QStringLiteral(" already exists. Replace it?");
            const QString replaceDpt = oldDpt + QStringLiteral(" already exists. Replace it?");
            dialogs->folder = chosen;
            const std::vector<std::vector<platform::Answer>> refusals{{platform::Answer::No},
                                                                      {platform::Answer::Yes, platform::Answer::No}};
            for (const auto& answers : refusals) {
                prompter.answers = {platform::Answer::Save};
                prompter.answers.insert(prompter.answers.end(), answers.begin(), answers.end());
                const std::size_t shownBefore = prompter.shown.size();
                EXPECT_FALSE(controller->close());
                QStringList asked;
                for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i)
                    if (prompter.shown[i].text.endsWith(QStringLiteral("Replace it?"))) {
                        asked << prompter.shown[i].text;
                        EXPECT_EQ(prompter.shown[i].buttons, platform::Buttons::YesNoDefaultNo);
                    }
                EXPECT_EQ(asked, (answers.size() == 1 ? QStringList{replaceCpt} : QStringList{replaceCpt, replaceDpt}));
                EXPECT_EQ(readAll(oldCpt), QByteArray("old test\r\n"));
                EXPECT_EQ(readAll(oldDpt), QByteArray("old dissipation\r\n"));
                EXPECT_TRUE(controller->hasUnwritten());
            }
            // Yes to both: the whole test, byte for byte, under the names that were there.
            prompter.answers = {platform::Answer::Save, platform::Answer::Yes, platform::Answer::Yes};
            EXPECT_TRUE(controller->close());
            expectGolden(oldCpt, "recording_cable.cpt");
            expectGolden(oldDpt, "recording_cable.dpt");
            EXPECT_EQ(QDir(chosen).entryList(QDir::Files, QDir::Name),
                      (QStringList{QFileInfo(oldCpt).fileName(), QFileInfo(oldDpt).fileName()}));
            EXPECT_FALSE(controller->hasUnwritten());
            EXPECT_TRUE(controller->view().unsaved.isEmpty()) << controller->view().unsaved.toStdString();
        }
        // The cone database took the test's entry once it had room.
        ++rowsExpected;
        const auto rows = dm().db().tests(coneId);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(rowsExpected));
        EXPECT_DOUBLE_EQ(rows.back().length.value_or(-1), 1.533);
        EXPECT_DOUBLE_EQ(rows.back().zeroQc.value_or(-1), 0.6971);
        const auto cone = dm().db().cone(coneId);
        ASSERT_TRUE(cone);
        EXPECT_NEAR(cone->sds.value_or(0), 100 + 1.533 * rowsExpected, 1e-9);
        closeSim();
    }
}

// The field logger killed (SIGKILL) in the middle of a test, five depth steps after Start: the test
// file keeps its lines, the communication log what was sent and received, Vardex.ini what the test
// options took; the next start records the test in the cone database with the depth of its last line
// (once, however often it starts) and names it in one box with what its file holds.
TEST_F(RecordingE2eTest, ATestKilledMidwayIsOnDiskAndRecordedAtTheNextStart) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    {
        QFile marker(QString::fromStdString(state().session.ExeFolder) + QStringLiteral("setlog.set"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    conelink::InitCommLogFlag(state().session);
    ASSERT_TRUE(state().session.CommLogEnabled);
    const QString testFile = dataDir + QStringLiteral("/BH12.cpt");
    // The test runs in a process of its own, which the test kills; the database is its own meanwhile.
    dm().CloseConeTables();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        if (!dm().OpenConeTables()) ::_exit(2);
        Points at;
        at.afterFiveSteps = [&] {
            const char c = 'k';
            if (::write(ready[1], &c, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        };
        recordGoldenCableTest(coneId, QStringLiteral("BH12"), at);
        ::_exit(4);
    }
    ::close(ready[1]);
    char c = 0;
    const ssize_t got = ::read(ready[0], &c, 1);  // 0: the child ended before the point
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the recording ended early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(dm().OpenConeTables()) << dm().lastError().toStdString();

    const QByteArray cpt = readAll(testFile);
    ASSERT_TRUE(cpt.startsWith("$\r\n"));
    EXPECT_FALSE(cpt.contains("#$")) << "no end line";
    const TestFileState onDisk = readTestFileState(testFile);
    EXPECT_EQ(onDisk.dataLines, 4);
    EXPECT_DOUBLE_EQ(onDisk.lastDepthM, 1.3);
    EXPECT_TRUE(cpt.endsWith(",%1000")) << cpt.right(40).toStdString();
    // The communication log as far as the traffic went: the block's head, the events, the lines.
    const QByteArray log = readAll(dataDir + QStringLiteral("/BH12.log"));
    EXPECT_TRUE(log.startsWith("Vardex version: ")) << log.left(80).toStdString();
    EXPECT_TRUE(log.contains("\r\n<Transmited Data>\r\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("<START BUTTON ")) << log.toStdString();
    EXPECT_TRUE(log.contains("SCANF[CR]\r\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("[CR],1000\r\n")) << log.toStdString();
    EXPECT_FALSE(log.contains("END OF TEST"));
    // What the test options took is in Vardex.ini, with the test number of the day.
    const platform::IniFile ini(state().session.IniFileName);
    EXPECT_EQ(ini.readString("General", "Operator", ""), "J.Kowalski");
    EXPECT_EQ(ini.readString("General", "ProjectNo", ""), "P-17");
    EXPECT_EQ(ini.readString("Files", "LastData", ""), testFile.toStdString());
    EXPECT_TRUE(cpt.contains(",HB=1,"));
    EXPECT_EQ(ini.readInteger("Header", "TallyNumber", 0), 2) << "the number of the day's next test";

    // The next start: the test recorded with the depth of its last line, named once.
    EXPECT_TRUE(dm().db().tests(coneId).empty());
    PendingTests pending;
    const QString told = recordPendingTestsAtStart(pending, dm());
    EXPECT_EQ(told.toStdString(),
              QStringLiteral("The test %1 ended unfinished: it holds 4 data line(s), down to 1.300 m. Its "
                             "lines are kept as they are.")
                  .arg(QDir::toNativeSeparators(testFile))
                  .toStdString());
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), 1.3);
    EXPECT_DOUBLE_EQ(rows[0].zeroQc.value_or(-1), 0.6971);
    EXPECT_EQ(rows[0].operatorName, QStringLiteral("J.Kowalski"));
    EXPECT_NEAR(dm().db().cone(coneId)->sds.value_or(0), 100 + 1.3, 1e-9);
    EXPECT_EQ(readAll(testFile), cpt) << "its lines stay as they are";
    EXPECT_TRUE(recordPendingTestsAtStart(pending, dm()).isEmpty());
    EXPECT_EQ(dm().db().tests(coneId).size(), 1u);
}

// The cone database out of reach at End: the test's entry is kept beside the database, so a program
// killed while it waits loses none of it. The next start records it, once: an entry whose row the
// database took before the program ended is not counted again; one it still refuses is named.
TEST_F(RecordingE2eTest, AnEntryTheDatabaseRefusedAtEndIsRecordedAtTheNextStart) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    const QString db = conedb::databasePath();
    const QString away = db + QStringLiteral(".away");
    Points at;
    at.beforeEnd = [&] {
        dm().CloseConeTables();
        ASSERT_TRUE(QFile::rename(db, away));
    };
    const QStringList errors = recordGoldenCableTest(coneId, QStringLiteral("RO"), at);
    EXPECT_TRUE(errors.join(QLatin1Char(' ')).contains(QStringLiteral("Database error !!")));
    EXPECT_TRUE(controller->hasUnwritten());
    PendingTests kept;
    ASSERT_TRUE(kept.load()) << kept.error().toStdString();
    ASSERT_EQ(kept.entries().size(), 1u);
    EXPECT_TRUE(kept.entries()[0].ended);
    EXPECT_DOUBLE_EQ(kept.entries()[0].row.lengthM, 1.533);
    // What the window held in memory goes with it, as with a kill.
    controller.reset();
    rc = nullptr;

    // Still out of reach at the next start: named, and kept.
    const QString stillAway = recordPendingTestsAtStart(kept, dm());
    EXPECT_TRUE(stillAway.startsWith(QStringLiteral("The test %1 is not yet recorded in the cone database (")
                                         .arg(QDir::toNativeSeparators(dialogs->testFile))))
        << stillAway.toStdString();
    EXPECT_TRUE(stillAway.endsWith(QStringLiteral("it is tried again at the next start."))) << stillAway.toStdString();
    ASSERT_TRUE(kept.load());
    EXPECT_EQ(kept.entries().size(), 1u);

    ASSERT_TRUE(QFile::rename(away, db));
    ASSERT_TRUE(dm().OpenConeTables());
    EXPECT_TRUE(recordPendingTestsAtStart(kept, dm()).isEmpty());
    auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), 1.533);
    EXPECT_NEAR(dm().db().cone(coneId)->sds.value_or(0), 100 + 1.533, 1e-9);
    EXPECT_FALSE(QFile::exists(PendingTests::defaultPath())) << "nothing left to record";

    // The program ended after the database took the row and before the entry went: not counted twice.
    const conedb::TestEnd same{rows[0].operatorName, *rows[0].date, 1.533, 0.6971, 0, 0};
    const auto key = kept.noteRunning(coneId, same, dialogs->testFile.toStdString());
    ASSERT_TRUE(key);
    ASSERT_TRUE(kept.noteEnded(*key, 1.533));
    EXPECT_TRUE(recordPendingTestsAtStart(kept, dm()).isEmpty());
    EXPECT_EQ(dm().db().tests(coneId).size(), 1u);
    EXPECT_NEAR(dm().db().cone(coneId)->sds.value_or(0), 100 + 1.533, 1e-9);
}

// A note file that cannot be read whole (cut short, or not INI text) is not used in part, not
// written over by the next test's note, and named at the start.
TEST_F(RecordingE2eTest, ANoteFileReadInPartIsNeitherUsedNorWrittenOver) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    const QByteArray whole = "[Test 1]\r\nKey=1\r\nCone=" + QByteArray::number(coneId) +
                             "\r\nOperator=JK\r\nTestFile=/t/A.cpt\r\nStart=46091.5\r\nZeroQc=0.5\r\nZeroFs=1\r\n"
                             "ZeroU=2\r\nLength=3\r\n";
    for (const QByteArray& broken : {whole.left(whole.indexOf("ZeroFs")), QByteArray("\x00\x01\x02", 3),
                                     QByteArray(whole).replace("Start=46091.5", "Start=46091,5")}) {
        SCOPED_TRACE(broken.toStdString());
        {
            QFile f(PendingTests::defaultPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(broken), broken.size());
        }
        PendingTests pending;
        EXPECT_FALSE(pending.noteRunning(coneId, conedb::TestEnd{}, "/t/B.cpt"));
        EXPECT_EQ(readAll(PendingTests::defaultPath()), broken);
        const QString told = recordPendingTestsAtStart(pending, dm());
        EXPECT_TRUE(told.startsWith(QStringLiteral("The tests not yet recorded in the cone database cannot be read: ")))
            << told.toStdString();
        EXPECT_TRUE(dm().db().tests(coneId).empty());
        EXPECT_EQ(readAll(PendingTests::defaultPath()), broken);
    }
}

TEST_F(RecordingE2eTest, ConeUnpluggedMidTestKeepsTheLinesWritten) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/U1.cpt");
    ASSERT_TRUE(prepare(zeroLines()));
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    for (int k = 0; k < 6; ++k) stepLines(250, depthLines(k));
    const QByteArray before = readAll(dialogs->testFile);
    ASSERT_TRUE(before.contains("D=1.320,"));
    sim->unplug();
    for (int i = 0; i < 3; ++i) {
        clock.tick += 250;
        receive();
        controller->displayTick();
    }
    EXPECT_EQ(readAll(dialogs->testFile), before);
    // The end of the test cannot reach the cone; the file is still closed properly.
    clock.autoAdvance = 200;
    dialogs->zero.beforeTick = nullptr;
    ASSERT_TRUE(controller->Pause());
    ASSERT_TRUE(controller->End());
    const QByteArray after = readAll(dialogs->testFile);
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_TRUE(after.contains("\r\n#$\r\n0:"));
    EXPECT_TRUE(after.contains(",F=15,K=92,T="));
}

TEST_F(RecordingE2eTest, WhatAnEarlierTestLeftDoesNotReachTheNextOne) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/L1.cpt");
    LoggerState& s = state();
    s.session.DissipationTiming = true;  // a window closed during a dissipation test
    s.test.EndCode = 97;                 // the code of the earlier test
    ASSERT_TRUE(prepare(zeroLines()));
    EXPECT_FALSE(s.session.DissipationTiming);
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    for (int k = 0; k < 3; ++k) stepLines(250, depthLines(k));
    // The watchdog said the signal was lost; the next line says it is back.
    controller->transmissionLost();
    EXPECT_EQ(controller->view().status.text, QStringLiteral("Lost interface signal"));
    for (int k = 3; k < 6; ++k) stepLines(250, depthLines(k));
    EXPECT_EQ(controller->view().status.text, QStringLiteral("CPT-SOUNDING"));
    EXPECT_TRUE(readAll(dialogs->testFile).contains("D=1.320,")) << "depth lines are written";
    // The version query resets the interface: not while the test streams.
    sim->clearReceived();
    controller->showInterfaceVersion();
    EXPECT_TRUE(sim->commands().empty());
    thawClock();
    ASSERT_TRUE(controller->Pause());
    dialogs->endCodeCancelled = true;
    ASSERT_TRUE(controller->End());
    EXPECT_TRUE(readAll(dialogs->testFile).contains(",F=15,K=90,T=")) << "no code chosen: 90";
}

TEST_F(RecordingE2eTest, FailedZeroTestLeavesNoRowInTheConeHistory) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/Z1.cpt");
    dialogs->zero = AutoZeroTestWindows(4);
    dialogs->zero.tickMs = 20;
    ASSERT_FALSE(prepare({}));  // the cone sends nothing: no zero reading
    EXPECT_EQ(controller->view().status.text, QStringLiteral("CPT ZEROTEST NOT EXECUTED"));
    EXPECT_FALSE(controller->view().btnStart.look.enabled);
    EXPECT_FALSE(controller->testPrepared());
    controller->close();  // End with its confirmation
    EXPECT_TRUE(dm().db().tests(coneId).empty());
    EXPECT_NEAR(dm().db().cone(coneId)->sds.value_or(0), 100, 1e-12);
    EXPECT_FALSE(QFile::exists(dialogs->testFile));
}

// A new test takes none of an earlier test's files: a name that differs from the earlier test's in
// letter case only is refused, and a dissipation file left without its test file is replaced, under the
// name it has on disk, only when the user says so.
TEST_F(RecordingE2eTest, ANewTestTakesNoEarlierTestsFiles) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    ASSERT_TRUE(recordGoldenCableTest(coneId, QStringLiteral("BH12"), {}).isEmpty());
    const QString cpt = dataDir + QStringLiteral("/BH12.cpt");
    const QString dpt = dataDir + QStringLiteral("/BH12.DPT");
    const QByteArray cptBytes = readAll(cpt);
    const QByteArray dptBytes = readAll(dpt);
    ASSERT_GT(dptBytes.count("AD="), 1) << "the dissipation run is in the file";
    const auto testFiles = [this] {
        return QDir(dataDir).entryList({QStringLiteral("*.cpt"), QStringLiteral("*.dpt")}, QDir::Files, QDir::Name);
    };

    // "BH12.CPT" is refused; the save dialog comes back and is cancelled: New ends, both files untouched.
    dialogs->testFile = dataDir + QStringLiteral("/BH12.CPT");
    prompter.shown.clear();
    EXPECT_FALSE(prepare(zeroLines()));
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Specified file already exists. Please enter new file name.")))
        << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(controller->view().btnStart.look.enabled);
    EXPECT_EQ(readAll(cpt), cptBytes);
    EXPECT_EQ(readAll(dpt), dptBytes);
    EXPECT_EQ(testFiles(), (QStringList{QStringLiteral("BH12.DPT"), QStringLiteral("BH12.cpt")}));

    // The test file moved away: its dissipation file is not replaced unasked.
    ASSERT_TRUE(QDir(dataDir).mkdir(QStringLiteral("archive")));
    ASSERT_TRUE(QFile::rename(cpt, dataDir + QStringLiteral("/archive/BH12.cpt")));
    dialogs->testFile = dataDir + QStringLiteral("/bh12.cpt");
    prompter.shown.clear();
    prompter.answers = {platform::Answer::No};
    EXPECT_FALSE(prepare(zeroLines()));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown[0].text, dpt + QStringLiteral(" already exists. Replace it?"));
    EXPECT_EQ(prompter.shown[0].buttons, platform::Buttons::YesNoDefaultNo);
    EXPECT_EQ(readAll(dpt), dptBytes);
    EXPECT_EQ(testFiles(), QStringList{QStringLiteral("BH12.DPT")});

    // With the user's Yes the new test's dissipation file replaces it under the name it has.
    prompter.answers = {platform::Answer::Yes};
    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(testFiles(), (QStringList{QStringLiteral("BH12.DPT"), QStringLiteral("bh12.cpt")}));
    const QByteArray fresh = readAll(dpt);
    EXPECT_TRUE(fresh.startsWith("$\r\n")) << fresh.toStdString();
    EXPECT_EQ(fresh.count("\r\n"), 3) << "the new test's header only";
    EXPECT_EQ(readAll(dataDir + QStringLiteral("/archive/BH12.cpt")), cptBytes);
}

TEST_F(RecordingE2eTest, TestFileThatCannotBeCreatedStopsStart) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/no/such/folder/B1.cpt");
    EXPECT_FALSE(prepare(zeroLines()));
    EXPECT_FALSE(controller->view().btnStart.look.enabled);
    EXPECT_TRUE(controller->view().btnNew.look.enabled);
    EXPECT_EQ(controller->view().cptSave, SaveState::Error);
    // The zero test ran and succeeded (the file was asked for only then): the status panel names
    // what failed, not the zero test.
    EXPECT_EQ(controller->view().status.text, QStringLiteral("TEST FILE NOT CREATED"));
    EXPECT_EQ(controller->view().status.colour, PanelColour::Red);
    ASSERT_FALSE(prompter.shown.empty());
    // The box says which file and why.
    EXPECT_EQ(prompter.shown.back().kind, platform::MsgKind::Error);
    const QString& text = prompter.shown.back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The test file could not be created:\r") + dialogs->testFile))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No such file or directory"))) << text.toStdString();
    EXPECT_TRUE(text.contains(dataDir + QStringLiteral("/no/such/folder"))) << text.toStdString();
    EXPECT_FALSE(controller->Start());
}

// An interface that does not confirm CLEAR after the zero test: the operator is told to clear it by
// hand; no test file is made and no test can be started on that New.
TEST_F(RecordingE2eTest, AnInterfaceThatDoesNotClearStopsNewWithTheManualClearMessage) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    const auto streams = sim->onCommand;
    // The zero test is over when CLEAR comes: the clock may run fast through the three waits for OK.
    sim->onCommand = [this, streams](const std::string& cmd) {
        if (cmd != "CLEAR") return streams(cmd);
        clock.autoAdvance = 200;
        return true;
    };
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/C1.cpt");
    EXPECT_FALSE(prepare(zeroLines()));
    thawClock();
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text,
              QStringLiteral("Please turn off and turn on interface to clear it manually and start test again."));
    EXPECT_EQ(prompter.shown.back().kind, platform::MsgKind::Error);
    EXPECT_FALSE(QFile::exists(dialogs->testFile));
    EXPECT_FALSE(controller->view().btnStart.look.enabled);
    EXPECT_TRUE(controller->view().btnNew.look.enabled);
    EXPECT_FALSE(controller->Start());
}

TEST_F(RecordingE2eTest, DatabaseErrorAtEndIsReportedAndTheFileStillClosed) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/D1.cpt");
    ASSERT_TRUE(prepare(zeroLines()));
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    for (int k = 0; k < 4; ++k) stepLines(250, depthLines(k));
    thawClock();
    ASSERT_TRUE(controller->Pause());
    // The database is gone when the test ends (taken away while the test ran).
    dm().CloseConeTables();
    const QString db = conedb::databasePath();
    ASSERT_TRUE(QFile::rename(db, db + QStringLiteral(".away")));
    ASSERT_TRUE(controller->End());
    ASSERT_TRUE(QFile::rename(db + QStringLiteral(".away"), db));
    EXPECT_TRUE(std::any_of(prompter.shown.begin(), prompter.shown.end(), [](const auto& m) {
        return m.kind == platform::MsgKind::Error && m.text.startsWith(QStringLiteral("Database error !!"));
    })) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    const QByteArray file = readAll(dialogs->testFile);
    EXPECT_TRUE(file.contains(",F=15,K=92,T="));
    EXPECT_TRUE(file.endsWith("16:Dissipation start\r\n")) << file.toStdString();
    ASSERT_TRUE(dm().OpenConeTables());
    EXPECT_TRUE(dm().db().tests(coneId).empty());
}

TEST_F(RecordingE2eTest, NoCommandRunsInsideAnotherWhileEndWaitsInItsZeroTest) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSim(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/B1.cpt");
    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    for (int k = 0; k < 6; ++k) stepLines(250, depthLines(k));
    thawClock();
    ASSERT_TRUE(controller->Pause());

    // While the end zero test waits for the cone, a close, a second End, New, Start, the dissipation
    // key, the version check and a display tick arrive (from a window, a timer, a key): none of them
    // runs, and the window learns when End is over.
    std::vector<bool> ran;
    int idles = 0;
    QObject::connect(controller.get(), &RecordingController::idle, [&] { ++idles; });
    dialogs->zero.beforeTick = [&] {
        sendLines(zeroLines(2));
        if (!ran.empty()) return;
        const std::size_t linesBefore = controller->cpt().writtenLineCount();
        ran = {controller->close(), controller->End(), controller->New(), controller->Start(),
               controller->toggleDissipation()};
        controller->showInterfaceVersion();
        controller->displayTick();
        EXPECT_TRUE(controller->busy());
        EXPECT_EQ(controller->cpt().writtenLineCount(), linesBefore);
    };
    const std::size_t shownBefore = prompter.shown.size();
    ASSERT_TRUE(controller->End());
    EXPECT_EQ(ran, std::vector<bool>(5, false));
    EXPECT_FALSE(controller->busy());
    EXPECT_EQ(idles, 1);
    // End asked once; nothing that the refused commands would have asked was shown.
    int endQuestions = 0;
    for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i)
        endQuestions += prompter.shown[i].text == QStringLiteral("End test is selected. Do you confirm?");
    EXPECT_EQ(endQuestions, 1);
    const QByteArray file = readAll(dialogs->testFile);
    EXPECT_EQ(file.count("#$\r\n"), 1);
    EXPECT_EQ(file.count(",F=15,K="), 1);
    EXPECT_EQ(dm().db().tests(coneId).size(), 1u);
    // Afterwards the window may close as usual.
    EXPECT_TRUE(controller->close());
}

// The test file taken away while the test runs (a folder of the same name in its place): every step
// of the end that writes the file says so by its number, the later steps still run, the folder stays
// as it was and the test ends. A USB cone with memory also stamps its end zero test into the file (no.
// 7); a cone with a temperature channel rewrites the file at the end (no. 10).
TEST_F(RecordingE2eTest, EndStepsThatCannotWriteTheTestFileAreReportedByNumber) {
    struct Case {
        const char* name;
        bool usb;
        QStringList errors;
    };
    const Case cases[] = {
        {"cable cone", false, {QStringLiteral("CPT error no. 8"), QStringLiteral("CPT error no. 9")}},
        {"USB cone with memory",
         true,
         {QStringLiteral("CPT error no. 7"), QStringLiteral("CPT error no. 8"), QStringLiteral("CPT error no. 9")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const auto usb = [](char l, long a, long b) { return rec(l, a, b, 0, 0, 0, RecordForm::Usb); };
        if (c.usb) {
            const int coneId = addCone(QStringLiteral("ORVA-%1").arg(n), 23456 + n, QStringLiteral("21"), true);
            ASSERT_TRUE(dm().db().addSynchronization(coneId, platform::toDayNumber(clock.wall.addDays(-3)), 2));
            startSim(DeviceKind::UsbMemoryCone);
            swallowStreamStarts();
            dialogs->coneId = coneId;
            LoggerState& s = state();
            s.session.ConeSearchResult.Port = 1;
            s.session.ConeSearchResult.Serial = 23456 + n;
            s.session.ConeSearchResult.ConeType = conelink::ConeTypeUsbMemory;
        } else {
            const int coneId = addCone(QStringLiteral("CABLE-%1").arg(n), 4711 + n, QStringLiteral("30"), false);
            startSim(DeviceKind::Interface);
            swallowStreamStarts();
            dialogs->coneId = coneId;
        }
        dialogs->testFile = dataDir + QStringLiteral("/E%1.cpt").arg(n);
        const std::vector<std::string> zero =
            c.usb ? std::vector<std::string>{usb('C', 3200, 160), usb('F', 6400, 9600)} : zeroLines();
        ASSERT_TRUE(prepare(zero)) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(controller->Start());
        freezeAt(200000);
        for (int k = 0; k < 4; ++k) {
            if (c.usb) {
                controller->usbConeTick();
                stepLines(1000, {usb('C', 32L * (100 + 30 * k), 160), usb('F', 32L * (200 + 20 * k), 320)});
            } else {
                stepLines(250, depthLines(k));
            }
        }
        thawClock();
        ASSERT_TRUE(controller->Pause());
        ASSERT_TRUE(QFile::remove(dialogs->testFile));
        ASSERT_TRUE(QDir().mkdir(dialogs->testFile));
        ASSERT_TRUE(QFile::copy(QString::fromStdString((fixturesDir() / "recording_cable.cpt").string()),
                                dialogs->testFile + QStringLiteral("/kept.cpt")));
        if (!c.usb) dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
        const std::size_t shownBefore = prompter.shown.size();
        ASSERT_TRUE(controller->End());

        // Each numbered error names its cause; the test that could not be completed goes whole to the
        // data folder (instead of the final rewrite), and the user is told where.
        QStringList errors;
        QString recovery;
        for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i) {
            if (prompter.shown[i].kind != platform::MsgKind::Error) continue;
            const QString& text = prompter.shown[i].text;
            if (text.startsWith(QStringLiteral("CPT error no."))) {
                errors << text.section(QLatin1Char('\r'), 0, 0);
                EXPECT_TRUE(text.section(QLatin1Char('\r'), 1).contains(dialogs->testFile)) << text.toStdString();
            } else if (text.startsWith(QStringLiteral("The test is not complete"))) {
                recovery = text;
            }
        }
        EXPECT_EQ(errors, c.errors) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        const QString copy =
            QString::fromStdString(state().folders.DataFolder) + QStringLiteral("E%1.recovered.cpt").arg(n);
        EXPECT_TRUE(recovery.contains(copy)) << recovery.toStdString();
        const QByteArray recovered = readAll(copy);
        EXPECT_TRUE(recovered.startsWith("$\r\n")) << recovered.toStdString();
        EXPECT_TRUE(recovered.contains(",F=15,K=92,T=")) << recovered.toStdString();
        EXPECT_TRUE(recovered.endsWith("16:Dissipation start\r\n")) << recovered.toStdString();
        if (c.usb) {
            EXPECT_TRUE(recovered.contains(",EZTE=")) << recovered.toStdString();
        }
        EXPECT_EQ(controller->view().status.text, QStringLiteral("END OF CPT-SOUNDING"));
        EXPECT_TRUE(controller->view().btnNew.look.enabled);
        EXPECT_EQ(controller->view().cptSave, SaveState::Error);
        EXPECT_EQ(QDir(dialogs->testFile).entryList(QDir::Files), QStringList{QStringLiteral("kept.cpt")});
        EXPECT_EQ(readAll(dialogs->testFile + QStringLiteral("/kept.cpt")),
                  readAll(QString::fromStdString((fixturesDir() / "recording_cable.cpt").string())));
        controller.reset();
        rc = nullptr;
        sim.reset();
        platform::setPortMap(nullptr);
    }
}

// The sibling product switched on (the fake partner program, started by the link check in a message
// scope of this test) while one of the link's shared-memory blocks is held by another program: New
// says which step failed and does not go on to a test the partner would not see.
TEST_F(RecordingE2eTest, SharedMemoryBlocksHeldByAnotherProgramStopNewWithTheirMessage) {
    struct Case {
        const char* block;
        int heldSize;
        QString message;
        bool testFileMade;
    };
    const Case cases[] = {
        {kHeaderBlockName, kHeaderBlockSize, QStringLiteral("Error sending data header to Miravo"), false},
        {kChannelsBlockName, kChannelsBlockSize - 4,
         QStringLiteral("Error sending Vardex channels to Miravo software."), false},
        {kShareBlockName, kShareBlockSize / 2, QStringLiteral("Error while creating share data."), true},
    };
    // The partner closed and the link switched off again, also when a check below stops the test.
    FakePartner partner(clock, state(), tmp.path());
    ASSERT_TRUE(partner.configure());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        ++n;
        const int coneId = addCone(QStringLiteral("LINK-%1").arg(n), 5100 + n, QStringLiteral("30"), false);
        startSim(DeviceKind::Interface);
        swallowStreamStarts();
        dialogs->coneId = coneId;
        dialogs->testFile = dataDir + QStringLiteral("/L%1.cpt").arg(n);
        partner.link(*controller);
        platform::LocalSharedMemory held(platform::localObjectName(QString::fromLatin1(c.block)));
        ASSERT_TRUE(held.create(c.heldSize)) << held.errorString().toStdString();

        EXPECT_FALSE(prepare(zeroLines()));
        EXPECT_TRUE(std::any_of(prompter.shown.begin(), prompter.shown.end(), [&](const auto& m) {
            return m.kind == platform::MsgKind::Error && m.text == c.message;
        })) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(QFile::exists(dialogs->testFile), c.testFileMade);
        // No test can be started on a New that failed; New is offered again.
        EXPECT_FALSE(controller->view().btnStart.look.enabled);
        EXPECT_TRUE(controller->view().btnNew.look.enabled);
        controller.reset();
        rc = nullptr;
        sim.reset();
        platform::setPortMap(nullptr);
    }
}

// The operator's Pause reaches the window while a display tick draws (from the alarm window): the pause,
// which talks to the interface and waits for it, runs after the display timer's tick has returned.
TEST_F(RecordingE2eTest, APauseAskedForDuringADisplayTickComesAfterTheTick) {
    useCableCone(QStringLiteral("P1"));
    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    streamOnItsOwn(descent(2000), 10);
    auto* display = controller->findChild<QTimer*>(QStringLiteral("displayTimer"));
    ASSERT_NE(display, nullptr);
    TickDepth tick(*display);
    std::optional<bool> pausedInTick;
    QObject::connect(controller.get(), &RecordingController::viewChanged, controller.get(), [&] {
        if (!pausedInTick && controller->view().status.text == QStringLiteral("CPT-PAUSE"))
            pausedInTick = tick.depth > 0;
    });
    ASSERT_TRUE(controller->Start());
    int ticks = 0;
    graphs.onDrawNewSamples = [&] {
        if (++ticks == 3) controller->alarmWindowClosed(true);
    };
    ASSERT_TRUE(platform::waitUntil([&] { return pausedInTick.has_value(); }, 20000)) << ticks << " display ticks";
    graphs.onDrawNewSamples = nullptr;
    EXPECT_FALSE(*pausedInTick);
    EXPECT_TRUE(controller->view().btnStart.look.enabled);
    EXPECT_FALSE(controller->view().btnPause.look.enabled);
}

// With the link to the sibling product on, every data line is handed over (the partner takes its time
// to answer): the hand-over never waits inside the display tick, so nothing else runs in the middle of
// a tick's decoding and writing, and the partner still gets each share block after it took the last.
TEST_F(RecordingE2eTest, TheLinkToTheSiblingProductNeverWaitsInsideTheDisplayTick) {
    FakePartner partner(clock, state(), tmp.path());
    ASSERT_TRUE(partner.configure("shareDelayMs=300\n"));
    useCableCone(QStringLiteral("S1"));
    state().sibling.MiravoSendCount = 1;
    partner.link(*controller);
    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    streamOnItsOwn(descent(2000), 10);
    ASSERT_TRUE(startOnItsOwn());
    dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };

    // What the event loop runs while a tick is under way (no command runs now) ran inside the tick.
    int probes = 0;
    int insideTick = 0;
    graphs.onDrawNewSamples = [&] {
        QTimer::singleShot(0, controller.get(), [&] {
            ++probes;
            if (controller->busy()) ++insideTick;
        });
    };
    const auto shares = [&] { return partner.log().filter(QStringLiteral("share ")); };
    ASSERT_TRUE(platform::waitUntil([&] { return shares().size() >= 3; }, 20000))
        << partner.log().join(QLatin1Char('|')).toStdString();
    graphs.onDrawNewSamples = nullptr;
    EXPECT_EQ(insideTick, 0) << "of " << probes;
    EXPECT_GT(probes, 0);

    // End tells the partner, after the answer to the last share request.
    ASSERT_TRUE(controller->End());
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Error sending message to Miravo.")))
        << shownTexts().join(QStringLiteral(" | ")).toStdString();
    const QStringList log = partner.log();
    ASSERT_FALSE(log.filter(QStringLiteral("request 3")).isEmpty()) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(log.indexOf(QStringLiteral("request 3")), log.lastIndexOf(QStringLiteral("request 4")));
    // Each share block holds the data lines handed over so far: its count grows, and its last depth
    // is that of the data line of that number.
    const std::vector<int> depths = dataLineDepths(dialogs->testFile);
    int lastCount = 0;
    for (const QString& share : shares()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^share count=(\\d+) depth=([0-9.]+) ")).match(share);
        ASSERT_TRUE(m.hasMatch()) << share.toStdString();
        const int count = m.captured(1).toInt();
        EXPECT_GT(count, lastCount) << share.toStdString();
        lastCount = count;
        ASSERT_LE(count, static_cast<int>(depths.size())) << share.toStdString();
        EXPECT_EQ(qRound(m.captured(2).toDouble() * 1000), depths[static_cast<std::size_t>(count - 1)])
            << share.toStdString();
    }
}

// While "End test is selected. Do you confirm?" is open a command runs: the timers that change the
// test data fire and do nothing, and the cone's lines wait in the queue. Answered No, the test goes on
// as it was: the queued lines are decoded, the timer moves the data on again and lines are written.
TEST_F(RecordingE2eTest, TimersThatChangeTheTestDataWaitWhileEndAsksAndGoOnAfterNo) {
    struct Case {
        const char* name;
        const char* timer;
        bool usb;
    };
    const Case cases[] = {
        {"the depth of a USB cone", "usbConeTimer", true},
        {"the demo replay", "demoTimer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setClock(&clock);
        std::vector<StreamRecord> records;
        std::function<long()> value;
        if (c.usb) {
            ASSERT_NO_FATAL_FAILURE(useUsbMemoryCone(QStringLiteral("ORVA-5"), 23454, QStringLiteral("USB.cpt")));
            sim->serial = 23454;
            const auto usb = [](char l, long a, long b) { return rec(l, a, b, 0, 0, 0, RecordForm::Usb); };
            ASSERT_TRUE(prepare({usb('C', 3200, 160), usb('F', 6400, 9600)}))
                << shownTexts().join(QStringLiteral(" | ")).toStdString();
            for (long i = 0; i < 3000; ++i) {
                records.push_back({'C', 3200 + 32 * i, 160, 0, 0, 0});
                records.push_back({'F', 6400 + 16 * i, 9600, 0, 0, 0});
            }
            value = [&] { return static_cast<long>(controller->decoder().depthCounter()); };
        } else {
            QFile demo(programDir + QStringLiteral("/demo.dmo"));
            ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
            for (int i = 0; i < 1000; ++i) demo.write("0.050\t0.120\r\n");
            demo.close();
            useCableCone(QStringLiteral("DEMO"));
            ASSERT_TRUE(controller->view().demo);
            ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
            records = descent(2000);
            value = [&] { return static_cast<long>(state().demo.DemoRow); };
        }
        streamOnItsOwn(records, 20);
        auto* timer = controller->findChild<QTimer*>(QLatin1String(c.timer));
        ASSERT_NE(timer, nullptr);
        timer->setInterval(20);  // every second in the field
        int fired = 0;
        QObject::connect(timer, &QTimer::timeout, controller.get(), [&] { ++fired; });
        ASSERT_TRUE(controller->Start());
        const long started = value();
        ASSERT_TRUE(platform::waitUntil([&] { return value() != started; }, 20000));

        EndQuestion question(prompter);
        question.answer = platform::Answer::No;
        long asked = 0, answered = 0;
        int firedAsked = 0;
        std::size_t queued = 0;
        question.onOpen = [&] {
            asked = value();
            firedAsked = fired;
        };
        question.until = [&] { return fired >= firedAsked + 3 && controller->com().LineQueue.size() >= 6; };
        question.onAnswer = [&] {
            answered = value();
            queued = controller->com().LineQueue.size();
        };
        EXPECT_FALSE(controller->End());
        EXPECT_TRUE(question.held) << fired - firedAsked << " ticks of the timer, " << queued << " lines queued";
        EXPECT_EQ(answered, asked);

        EXPECT_TRUE(timer->isActive());
        const int lines = controller->cpt().writtenLineCount();
        EXPECT_TRUE(platform::waitUntil(
            [&] {
                return value() != answered && controller->com().LineQueue.size() < queued &&
                       controller->cpt().writtenLineCount() > lines + 2;
            },
            20000))
            << "after No: " << controller->com().LineQueue.size() << " lines queued, "
            << controller->cpt().writtenLineCount() - lines << " data lines written";
        EXPECT_EQ(controller->view().status.text, QStringLiteral("CPT-SOUNDING"));
        closeSim();
    }
}

// The cone keeps moving while "End test is selected. Do you confirm?" is open. Answered No, the lines
// queued meanwhile are decoded and the test goes on without a gap; answered Yes, every record the cone
// sent before it was stopped is decoded and written: the file's data lines follow each other down to
// the last record's depth, and the cone database has that depth as the test's length.
TEST_F(RecordingE2eTest, EndWritesEveryRecordTheConeSentBeforeItWasStopped) {
    const int coneId = useCableCone(QStringLiteral("STOP"));
    ASSERT_TRUE(prepare(zeroLines())) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    streamOnItsOwn(descent(3000), 10);
    ASSERT_TRUE(startOnItsOwn());
    dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
    ASSERT_TRUE(platform::waitUntil([&] { return controller->cpt().writtenLineCount() >= 5; }, 20000));

    EndQuestion question(prompter);
    question.until = [&] { return controller->com().LineQueue.size() >= 9; };
    question.answer = platform::Answer::No;
    EXPECT_FALSE(controller->End());
    EXPECT_TRUE(question.held);
    const int linesAtNo = controller->cpt().writtenLineCount();
    ASSERT_TRUE(platform::waitUntil([&] { return controller->cpt().writtenLineCount() >= linesAtNo + 5; }, 20000));

    // The interface is stopped by the reset that precedes CLEAR: what the cone sent until then counts.
    std::optional<std::size_t> sentBeforeStop;
    QObject::connect(sim.get(), &simcone::SimCone::commandReceived, controller.get(), [&](const QString& cmd) {
        if (cmd == QStringLiteral("\x03") && !sentBeforeStop) sentBeforeStop = sim->recordsSent();
    });
    question.held = false;
    question.answer = platform::Answer::Yes;
    ASSERT_TRUE(controller->End());
    EXPECT_TRUE(question.held);
    ASSERT_TRUE(sentBeforeStop.has_value());
    ASSERT_GT(*sentBeforeStop, 0u);
    // Depth steps of 20 mm below the pre-drilling depth of 1.23 m, each step three records.
    const int lastDepth = 1230 + 20 * static_cast<int>((*sentBeforeStop - 1) / 3) + 3;

    const std::vector<int> depths = dataLineDepths(dialogs->testFile);
    ASSERT_GE(depths.size(), 3u);
    EXPECT_EQ(depths.front(), 1240);
    for (std::size_t i = 1; i < depths.size(); ++i) ASSERT_EQ(depths[i], depths[i - 1] + 20) << "line " << i;
    // Data line i holds the records of depth step i, the last line (that of the end) the largest
    // values since: the cone resistance of the last record, which grows by the same step each step.
    const QList<QByteArray> lines = dataLines(dialogs->testFile);
    const auto before = lines.size() - 2;
    const double qc0 = valueOf(lines[0], "QC");
    const double qcStep = (valueOf(lines[before], "QC") - qc0) / static_cast<double>(before);
    EXPECT_NEAR(valueOf(lines.back(), "QC"), qc0 + qcStep * ((lastDepth - 1233) / 20), 0.0005)
        << lines.back().toStdString() << " after " << *sentBeforeStop << " records";
    EXPECT_TRUE(readAll(dialogs->testFile).contains(",F=15,K=92,T="));
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), lastDepth / 1000.0);
}

// The disk fills up in the middle of the test and has room again after End: the retry timer that End
// starts writes every kept line, the end of the test file and the test's entry in the cone database,
// with nobody but the timer trying again; then it stops.
TEST_F(RecordingE2eTest, TheRetryTimerStartedByEndWritesWhatTheFullDiskKept) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    const QString testFile = dataDir + QStringLiteral("/RETRY.cpt");
    const QString dptFile = QString::fromStdString(DptWriter::dptFileName(testFile.toStdString()));
    QByteArray cptOnDisk;
    std::optional<platform::test::FileSizeLimit> full;
    Points at;
    at.afterFiveSteps = [&] {
        cptOnDisk = readAll(testFile);
        full.emplace(static_cast<rlim_t>(std::min(cptOnDisk.size(), readAll(dptFile).size())));
    };
    at.beforeEnd = [&] { controller->setTimersEnabled(true); };
    recordGoldenCableTest(coneId, QStringLiteral("RETRY"), at);
    ASSERT_TRUE(controller->hasUnwritten());
    auto* retry = controller->findChild<QTimer*>(QStringLiteral("keptRetryTimer"));
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->isActive());
    EXPECT_EQ(retry->interval(), 2000);
    int fired = 0;
    QObject::connect(retry, &QTimer::timeout, controller.get(), [&] { ++fired; });

    // Still full: the timer tries, nothing is written, it goes on trying.
    platform::setClock(nullptr);
    ASSERT_TRUE(platform::waitUntil([&] { return fired >= 1; }, 20000));
    EXPECT_EQ(readAll(testFile), cptOnDisk);
    EXPECT_TRUE(retry->isActive());
    EXPECT_TRUE(controller->hasUnwritten());

    full.reset();
    ASSERT_TRUE(platform::waitUntil([&] { return !controller->hasUnwritten(); }, 20000))
        << controller->view().unsaved.toStdString();
    EXPECT_GE(fired, 2);
    EXPECT_FALSE(retry->isActive());
    expectGolden(testFile, "recording_cable.cpt");
    expectGolden(dptFile, "recording_cable.dpt");
    EXPECT_EQ(controller->view().cptSave, SaveState::Saved);
    EXPECT_TRUE(controller->view().unsaved.isEmpty()) << controller->view().unsaved.toStdString();
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), 1.533);
}

class ControllerTest : public RecordingE2eFixture {};

// Alarms of one display tick show one window, once the tick is over; alarms while it is open put
// their text on it, and once the operator closed it the next alarm opens a new one.
TEST_F(ControllerTest, AlarmsShowOneWindowAfterTheTickAndUpdateTheOpenOne) {
    LoggerState& s = state();
    ScriptedDialogs dialogs(s, dm());
    RecordingController c(s, dm(), dialogs);
    dialogs.watchAlarms(c);
    c.setTimersEnabled(false);
    s.session.TransmissionMode = 1;
    s.alarms.MaxPointResistance = 0.001;  // every qc passes the limit
    s.test.TestHeader.PreDrillingDepth = 0;
    const auto tick = [&](long depth) {
        c.com().LineQueue.push_back("C,1000,0," + std::to_string(depth) + ",10.0,100");
        c.com().LineQueue.push_back("C,1200,0," + std::to_string(depth + 20) + ",10.0,200");
        c.displayTick();
    };
    tick(20);
    EXPECT_EQ(dialogs.alarms, 0) << "the window never opens from inside the decoding";
    EXPECT_TRUE(c.com().LineQueue.empty());
    EXPECT_EQ(s.measurements.channelBuffer(ch::Qc).Count, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.alarms, 1);
    EXPECT_TRUE(c.alarmWindowOpen());
    tick(60);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.alarms, 1);
    EXPECT_EQ(dialogs.alarmUpdates, 1);
    c.alarmWindowClosed(false);
    EXPECT_FALSE(c.alarmWindowOpen());
    tick(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.alarms, 2);
    EXPECT_EQ(dialogs.alarmTexts.size(), 3);
}

// A serial record read in a display tick names the cone in the logger's state (its parameter block, as
// Normal.con and the test file carry it); the same name again leaves it as it is.
TEST_F(ControllerTest, ASerialRecordNamesTheConeOfTheState) {
    LoggerState& s = state();
    ScriptedDialogs dialogs(s, dm());
    RecordingController c(s, dm(), dialogs);
    c.setTimersEnabled(false);
    s.session.TransmissionMode = 0;
    s.cone.ConeParams.ConeName = "S15CFIU";
    for (int round = 0; round < 2; ++round) {
        c.com().LineQueue.push_back("G,12345678,1600,0,0,1");
        c.displayTick();
        EXPECT_TRUE(c.com().LineQueue.empty());
        EXPECT_EQ(s.cone.ConeParams.ConeName, "12345678") << round;
    }
}

TEST_F(ControllerTest, DemoReplayShowsThatItIsADemo) {
    QFile demo(QString::fromStdString(state().session.ExeFolder) + QStringLiteral("demo.dmo"));
    ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
    demo.write("0.05\t0.2\r\n0.06\tx\r\n0.07\t0.3\r\n");
    demo.close();
    ScriptedDialogs dialogs(state(), dm());
    RecordingController c(state(), dm(), dialogs);
    EXPECT_EQ(c.demoRowCount(), 3);
    EXPECT_TRUE(c.view().demo);
    EXPECT_TRUE(c.view().caption.endsWith(QStringLiteral("DEMO")));
    EXPECT_TRUE(state().demo.DemoActive);
}
