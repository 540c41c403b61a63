#pragma once
// End-to-end recording on a pseudo-terminal: the simulated cone, a cone database made from the
// generated empty database, scripted dialogs and a clock that the test moves.
#include "RecordingTestSupport.h"

#include "conedb/ConeDatabase.h"
#include "conedb/DatabaseFile.h"
#include "platform/Clock.h"
#include "platform/DayDate.h"
#include "platform/PortMap.h"
#include "recording/ConeChoice.h"
#include "recording/ConeDbConnection.h"
#include "recording/RecordingController.h"
#include "recording/Settings.h"
#include "recording/TestOptions.h"
#include "simcone/SimCone.h"
#include "testsupport/GoldenFile.h"
#include "testsupport/LoggerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace recording::testing {

// The shared set-up of the tests that drive the recording controller: a fresh whole logger state.
using RecordingFixture = testsupport::LoggerFixture;

// Wall-clock time stands still (17-digit stamps and dates are fixed); the tick moves by `autoAdvance`
// at every read, so waits that run out end quickly, and by explicit steps while a test records.
class TestClock : public platform::Clock {
public:
    int64_t tickMs() const override {
        const int64_t t = tick;
        tick += autoAdvance;
        return t;
    }
    QDateTime now() const override { return wall; }
    mutable int64_t tick = 100000;
    int64_t autoAdvance = 10;
    QDateTime wall = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 5, 250));
};

// One stream record as the simulated cone sends it (a classic record at 19.5 mm/s unless told).
inline std::string rec(char letter, long first, long second, long depth = 0, double speed = 19.5, long force = 0,
                       simcone::RecordForm form = simcone::RecordForm::Classic) {
    return simcone::formatRecord({letter, first, second, depth, speed, force}, form);
}

// The unloaded cone of a classic stream (raw counts are 32 times the interface's counts): qc with
// tilt, pore pressure with local friction, temperature with pore pressure; `drift` moves the
// counts, as after a test.
inline std::vector<std::string> zeroLines(int drift = 0) {
    return {rec('C', 32 * (100 + drift), 32 * 5), rec('F', 32 * 200, 32 * (300 + drift)),
            rec('A', 32 * 1150, 32 * 200)};
}

// The records of depth step k (20 mm each, below the pre-drilling depth).
inline std::vector<simcone::StreamRecord> depthRecords(int k) {
    const long depth = 20L * k + 3;
    return {{'C', 32L * (100 + 40 * k), 32L * (5 + k % 3), depth, 19.5, 0},
            {'F', 32L * (200 + 25 * k), 32L * (300 + 7 * k), depth, 19.5, 0},
            {'A', 32L * (1150 + 3 * (k / 4)), 32L * (200 + 25 * k), depth, 19.5, 0}};
}
inline std::vector<std::string> depthLines(int k) {
    std::vector<std::string> l;
    for (const simcone::StreamRecord& r : depthRecords(k))
        l.push_back(simcone::formatRecord(r, simcone::RecordForm::Classic));
    return l;
}

inline std::filesystem::path fixturesDir() {
    return std::filesystem::path(TERRAVA_SOURCE_DIR) / "logger/recording/tests/fixtures";
}

inline QByteArray readAll(const QString& path) { return testsupport::fileBytes(path); }

// Compares a file with its golden file; RECORDING_UPDATE_GOLDEN=1 writes the golden file instead.
inline void expectGolden(const QString& actualPath, const std::string& goldenName) {
    testsupport::expectGoldenFile(actualPath, QString::fromStdString((fixturesDir() / goldenName).string()),
                                  "RECORDING_UPDATE_GOLDEN");
}

// A save dialog in which the user chooses each of `files` in turn, then cancels.
struct FixedFileChooser : TestFileChooser {
    explicit FixedFileChooser(QString f) : files{std::move(f)} {}
    explicit FixedFileChooser(QStringList f) : files(std::move(f)) {}
    QStringList files;
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&, const QString&) override {
        if (files.isEmpty()) return std::nullopt;
        return files.takeFirst();
    }
};

// The dialogs of a test as a field engineer would answer them.
class ScriptedDialogs : public RecordingDialogs {
public:
    ScriptedDialogs(LoggerState& s, ConeDbConnection& dm) : s_(s), dm_(dm) {}

    int coneId = -1;
    int transmission = 0;  // "Cable"
    QString testFile;
    QStringList laterTestFiles;  // the answers when the save dialog comes back; then it is cancelled
    double preDrilling = 1.23;
    double conePR = 50;
    int endCodeChoice = 92;
    bool endCodeCancelled = false;
    std::optional<std::string> powerOnSerial;
    int alarms = 0;
    int coneChoices = 0;
    AutoZeroTestWindows zero{40};

    bool chooseCone() override {
        ++coneChoices;
        if (!CheckFoundConeInDatabase(dm_, s_.session)) return false;
        ConeChoice cc(dm_, s_.cone, s_.session);
        cc.FormCreate();
        int index = -1;
        for (std::size_t i = 0; i < cc.items().size(); ++i)
            if (cc.items()[i].coneId == coneId) index = static_cast<int>(i);
        cc.CNameChange(index);
        if (!cc.mechanical()) cc.setCheckedTransmission(transmission);
        return cc.OKBtnClick();
    }
    bool testOptions(bool newTest) override {
        FixedFileChooser chooser{QStringList{testFile} + laterTestFiles};
        TestOptionsForm f = loadTestOptions(s_.test, s_.channels, s_.alarms, s_.session, 0);
        f.operatorName = QStringLiteral("J.Kowalski");
        f.projectNo = QStringLiteral("P-17");
        f.boreholeNo = QStringLiteral("B1");
        f.testNo = QStringLiteral("T1");
        f.date = QStringLiteral("10.03.2026");
        f.preDrilling = preDrilling;
        f.groundLevel = 12.5;
        f.x = 6543210.25;
        f.y = 5432109.75;
        f.water = QStringLiteral("2.5");
        f.latDeg = QStringLiteral("52");
        f.latMin = QStringLiteral("13");
        f.latSec = QStringLiteral("4.500");
        f.latLetter = QStringLiteral("N");
        f.longDeg = QStringLiteral("21");
        f.longMin = QStringLiteral("0");
        f.longSec = QStringLiteral("30.250");
        f.longLetter = QStringLiteral("E");
        f.prManual = false;
        f.forceManual = s_.session.ConeSearchResult.ConeType != conelink::ConeTypeMechanical;
        f.forceValue = 40;
        return !acceptTestOptions(f, s_.test, s_.channels, s_.alarms, s_.folders, s_.session, conePR, newTest,
                                  &chooser);
    }
    std::optional<std::string> powerOnSynchronisation() override { return powerOnSerial; }
    bool synchronisationAbortedConfirmed() override { return false; }
    void countDown(int64_t, const QString&, uint32_t) override {}
    bool endCode() override {
        if (endCodeCancelled) return false;
        s_.test.EndCode = endCodeChoice;
        return true;
    }
    // Counts the alarm windows a controller opens and the alarms it puts on an open one.
    void watchAlarms(RecordingController& c) {
        QObject::connect(&c, &RecordingController::alarmOpened, &c, [this](const QString& text) {
            ++alarms;
            alarmTexts << text;
        });
        QObject::connect(&c, &RecordingController::alarmUpdated, &c, [this](const QString& text) {
            ++alarmUpdates;
            alarmTexts << text;
        });
    }
    int alarmUpdates = 0;
    QStringList alarmTexts;  // what the alarm window showed, in order
    ZeroTestWindows& zeroTestWindows() override { return zero; }
    // The folder the user picks to save a test in (nothing: cancelled).
    std::optional<QString> folder;
    std::optional<QString> chooseFolder(const QString&) override { return folder; }

private:
    LoggerState& s_;
    ConeDbConnection& dm_;
};

class RecordingE2eFixture : public RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        dm_ = std::make_unique<ConeDbConnection>();
        platform::setClock(&clock);
        dataDir = tmp.filePath(QStringLiteral("tests"));
        QDir().mkpath(dataDir);
        LoggerState& s = state();
        s.AllocTestBuffers();
        // The database, from the generated empty one beside the test programs.
        const QString db = conedb::databasePath();
        QDir().mkpath(QFileInfo(db).absolutePath());
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/emptyvardex.kdb"), db));
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(dm().OpenConeTables()) << dm().lastError().toStdString();
    }
    void TearDown() override {
        controller.reset();
        rc = nullptr;
        dm_.reset();
        sim.reset();
        platform::setPortMap(nullptr);
        platform::setClock(nullptr);
        RecordingFixture::TearDown();
    }

    // The test's own data module.
    ConeDbConnection& dm() { return *dm_; }
    std::unique_ptr<ConeDbConnection> dm_;

    int addCone(const QString& name, int serial, const QString& type, bool usb) {
        conedb::Cone c = conedb::newConeDefaults();
        c.name = name;
        c.serial = serial;
        c.type = type;
        c.usbCone = usb;
        c.data = platform::toDayNumber(QDate(2025, 1, 1));
        c.pr = 50;
        c.prsf = type.startsWith(QLatin1Char('4')) ? 2.5 : 3500;
        c.lfsf = 5000;
        c.ppsf = 1500;
        c.ecasf = 88706;
        c.ecbsf = -0.9798;
        c.sds = 100;
        c.sdsok = 10;
        c.sdsnk = 1490;
        c.nppk = 1500;
        const auto id = dm().db().addCone(c);
        EXPECT_TRUE(id) << dm().db().lastError().toStdString();
        return id.value_or(-1);
    }

    void startSim(simcone::DeviceKind kind) {
        sim = std::make_unique<simcone::SimCone>(kind);
        ASSERT_TRUE(sim->isOpen());
        simcone::installPortMap({{1, sim->slavePath()}});
        dialogs = std::make_unique<ScriptedDialogs>(state(), dm());
        dialogs->zero.tickMs = 20;
        dialogs->zero.beforeTick = [this] { sendRecords(1); };
        controller = std::make_unique<RecordingController>(state(), dm(), *dialogs);
        useController(*controller);
    }
    void startSimOnly(simcone::DeviceKind kind) {
        sim = std::make_unique<simcone::SimCone>(kind);
        ASSERT_TRUE(sim->isOpen());
        simcone::installPortMap({{1, sim->slavePath()}});
        dialogs = std::make_unique<ScriptedDialogs>(state(), dm());
        dialogs->zero.tickMs = 20;
    }
    // A USB cone with memory, synchronised three days ago, in the database and on the simulated port
    // (with a controller unless `withController` is false), as the cone search found it; the test
    // file `fileName` in the data folder. The stream starts are swallowed.
    void useUsbMemoryCone(const QString& name, int serial, const QString& fileName, bool withController = true) {
        const int coneId = addCone(name, serial, QStringLiteral("21"), true);
        ASSERT_TRUE(dm().db().addSynchronization(coneId, platform::toDayNumber(clock.wall.addDays(-3)), 2));
        if (withController)
            startSim(simcone::DeviceKind::UsbMemoryCone);
        else
            startSimOnly(simcone::DeviceKind::UsbMemoryCone);
        swallowStreamStarts();
        dialogs->coneId = coneId;
        dialogs->testFile = dataDir + QLatin1Char('/') + fileName;
        LoggerState& s = state();
        s.session.ConeSearchResult.Port = 1;
        s.session.ConeSearchResult.Serial = serial;
        s.session.ConeSearchResult.ConeType = conelink::ConeTypeUsbMemory;
    }

    // The controller the helpers below drive (its timers off: the test ticks).
    void useController(RecordingController& c) {
        rc = &c;
        if (dialogs) dialogs->watchAlarms(c);
        rc->setTimersEnabled(false);
        rc->com().CommPortDriver.setPollingDelay(2);
    }

    // Lets the simulated cone send records and the command layer receive them.
    void sendRecords(int n) {
        sim->pump();
        sim->sendRecords(n);
        receive();
    }
    void receive() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            sim->pump();
            rc->com().CommPortDriver.TimerWndProc();
        }
    }
    // One display tick after `ms` of test time with `n` new records.
    void step(int ms, int n) {
        clock.tick += ms;
        sendRecords(n);
        rc->displayTick();
    }
    // Recording phases run on the explicit clock, from a fixed tick (so that time stamps do not depend
    // on how often the waits before read the clock).
    void freezeAt(int64_t tick) {
        clock.autoAdvance = 0;
        clock.tick = tick;
    }
    void thawClock() { clock.autoAdvance = 10; }
    // Lines the cone sends: the stream start itself sends nothing (the test sends every line).
    void swallowStreamStarts(const std::string& replyToWaitingStart = "Z,0,0,0,0.0") {
        sim->onCommand = [this, replyToWaitingStart](const std::string& cmd) {
            if (cmd.rfind("SCAN", 0) != 0) return false;
            if (cmd != "SCANF") sim->sendLine(replyToWaitingStart);
            return true;
        };
    }
    // Sends lines and waits until the command layer has queued them all. The wait is on the steady
    // clock, not the test clock: a pseudo-terminal hands bytes on asynchronously. Lines that never
    // arrive fail the test instead of letting it go on with fewer.
    void sendLines(const std::vector<std::string>& lines) {
        sim->pump();
        const std::size_t before = rc->com().LineQueue.size();
        for (const auto& l : lines) sim->sendLine(l);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (true) {
            receive();
            if (rc->com().LineQueue.size() >= before + lines.size()) return;
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the port queued " << rc->com().LineQueue.size() - before << " of "
                              << lines.size() << " lines sent";
                return;
            }
            QThread::msleep(1);
        }
    }
    // One display tick after `ms` of test time with these lines.
    void stepLines(int ms, const std::vector<std::string>& lines) {
        clock.tick += ms;
        sendLines(lines);
        rc->displayTick();
    }

    TestClock clock;
    QString dataDir;
    std::unique_ptr<simcone::SimCone> sim;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<RecordingController> controller;
    RecordingController* rc = nullptr;
};

}  // namespace recording::testing
