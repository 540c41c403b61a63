// Cone clock synchronisation end to end, the device link over the field logger's cone database: the
// search, the database checks, the clock difference, the setting of the cone's date and time and the
// cone_4 row.
#include "../../../conedb/tests/DamagedFile.h"
#include "conedb/ConeDatabase.h"
#include "platform/DayDate.h"
#include "conelink/ClockSync.h"
#include "conelink/ConeSearch.h"
#include "recording/ConeDbConnection.h"
#include "testsupport/DeviceFixture.h"
#include "testsupport/LoggerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace conelink {
namespace {

using simcone::DeviceKind;

// Answers the dialog as the test says when it is shown.
class ScriptedSyncPresenter : public ClockSyncPresenter {
public:
    std::function<void(TfrmSynchro*)> onShow;
    std::vector<int> progress;
    int shown = 0;
    void runSync(TfrmSynchro* d) override {
        ++shown;
        if (onShow) onShow(d);
        d->RunUnseen();
    }
    void setSyncProgress(int p) override { progress.push_back(p); }
};

class ClockSyncTest : public testsupport::DeviceFixture<testsupport::LoggerFixture> {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        state().session.ComPortScanCount = 4;
        const QString path = tmp.filePath("vardex.kdb");
        const QString templ = QCoreApplication::applicationDirPath() + "/emptyvardex.kdb";
        ASSERT_TRUE(QFile::copy(templ, path)) << templ.toStdString();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
        // The PC clock stands at this moment unless a test lets it run.
        clock.stepMs = 0;
        clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)));
        // The dialog's timer fires at once.
        presenter.onShow = [](TfrmSynchro* d) { d->Timer1Interval = 0; };
    }
    void TearDown() override {
        db.close();
        DeviceFixture::TearDown();
    }
    // A USB cone with memory in the database; with its first synchronisation row unless told.
    int addMemoryCone(int serial, bool withFirstSync = true) {
        conedb::Cone c = conedb::newConeDefaults();
        c.name = "M" + QString::number(serial);
        c.type = "21";
        c.serial = serial;
        c.usbCone = true;
        std::optional<conedb::NewSync> sync;
        if (withFirstSync) sync = conedb::NewSync{platform::toDayNumber(QDate(2024, 3, 1)), std::nullopt};
        const auto id = db.addCone(c, sync);
        EXPECT_TRUE(id.has_value()) << db.lastError().toStdString();
        return id.value_or(-1);
    }

    // The field logger's data module keeps the records; its database is the one opened above.
    recording::ConeDbConnection dm;
    conedb::Database& db = dm.db();
    ScriptedSyncPresenter presenter;
    // The synchronisation's windows: the scripted dialog, the search unseen.
    DeviceLinkPresenters windows() { return {.clock = &presenter}; }
};

TEST_F(ClockSyncTest, SetsTheConesClockAndRecordsTheDrift) {
    const int id = addMemoryCone(4711);
    simcone::SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    cone.clockOffsetMs = -42000;

    EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Synchronized);
    EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join("|").toStdString();
    const TConeSearchResult& r = state().session.ConeSearchResult;
    EXPECT_EQ(r.Port, 2);
    EXPECT_EQ(r.ConeId, id);
    EXPECT_EQ(r.ConfirmedSerial, 4711);
    EXPECT_EQ(state().session.ConeClockDifference, 42);
    cone.pump();
    EXPECT_EQ(cone.received(),
              "\x03\r>\rVER\rTIME\r"          // the search
              "\x03\rDATE\rTIME\r"            // the clock difference
              "DATE 240310\rTIME 090507\r");  // the setting
    EXPECT_EQ(cone.clockOffsetMs, 0);

    const auto rows = db.synchronizationsNewestFirst(id);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].date.value_or(0), platform::toDayNumber(QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7))));
    EXPECT_EQ(rows[0].timeDifference, std::optional<double>(42.0));
    EXPECT_EQ(presenter.progress.back(), TfrmSynchro::kProgressMax);
}

TEST_F(ClockSyncTest, TheRowCarriesTheMomentOfTheAttemptThatSucceeded) {
    const int id = addMemoryCone(4711);
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    QDateTime firstAttempt;
    int times = 0;
    cone.onCommand = [&](const std::string& cmd) {
        if (cmd.rfind("TIME ", 0) != 0) return false;
        if (++times == 1) {
            firstAttempt = state().session.SynchronizationMoment;
            clock.stepMs = 50;  // let the failed attempt's wait run out
            cone.sendRaw("999999\r\n>");
            return true;
        }
        return false;
    };
    EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Synchronized);
    EXPECT_EQ(times, 2);
    EXPECT_GT(state().session.SynchronizationMoment, firstAttempt);
    const auto newest = db.newestSynchronization(id);
    ASSERT_TRUE(newest.has_value());
    EXPECT_DOUBLE_EQ(newest->date.value_or(0), platform::toDayNumber(state().session.SynchronizationMoment));
}

TEST_F(ClockSyncTest, AConeThatEchoesAnotherTimeIsNotSynchronised) {
    const int id = addMemoryCone(4711);
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    cone.timeEchoSkewSeconds = 1;  // the cone rounds the seconds
    presenter.onShow = [this](TfrmSynchro* d) {
        d->Timer1Interval = 0;
        clock.stepMs = 50;
    };
    EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Failed);
    cone.pump();
    const std::string& bytes = cone.received();
    int timeCommands = 0;
    for (size_t p = bytes.find("TIME "); p != std::string::npos; p = bytes.find("TIME ", p + 1)) ++timeCommands;
    EXPECT_EQ(timeCommands, 3);
    EXPECT_EQ(db.synchronizationsNewestFirst(id).size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ClockSyncTest, AbortBeforeTheTimerWritesNothing) {
    const int id = addMemoryCone(4711);
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    presenter.onShow = [](TfrmSynchro* d) { d->Abort(); };
    EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Failed);
    cone.pump();
    EXPECT_EQ(cone.received().find("DATE 2"), std::string::npos);
    EXPECT_EQ(db.synchronizationsNewestFirst(id).size(), 1u);
}

TEST_F(ClockSyncTest, EachRefusalHasItsMessage) {
    struct Case {
        const char* name;
        int dbSerial;  // 0: no cone in the database
        bool firstSync;
        bool coneOnPort;
        bool dateAnswered;
        QStringList messages;
    } cases[] = {
        {"no cone on any port", 4711, true, false, true, {"The relevant cone haven't been detected."}},
        {"serial not in the database",
         4712,
         true,
         true,
         true,
         {"Cone cannot be found in database.", "The relevant cone haven't been detected."}},
        {"no synchronisation row",
         4711,
         false,
         true,
         true,
         {"Improper or uncompleted cone record in database. Check it to continue",
          "The relevant cone haven't been detected."}},
        {"clock unreadable", 4711, true, true, false, {"Error during checking of time difference."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        ports.clear();
        simcone::installPortMap(ports);
        const int id = addMemoryCone(c.dbSerial, c.firstSync);
        if (c.coneOnPort) {
            simcone::SimCone& cone = plug(3, DeviceKind::UsbMemoryCone);
            cone.serial = 4711;
            if (!c.dateAnswered) {
                clock.stepMs = 50;
                cone.onCommand = [](const std::string& cmd) { return cmd == "DATE"; };
            }
        }
        EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Failed);
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(db.synchronizationsNewestFirst(id).size(), c.firstSync ? 1u : 0u);
        db.deleteCone(id);
        clock.stepMs = 0;
    }
}

// The cone behind a port that another program holds (flock, as a terminal program does) is never
// written to, and the user is told that in one message, not that the cone or its database row is
// missing. A cone kind left from the last cone choice does not turn "no cone answered" into "not in
// the database".
TEST_F(ClockSyncTest, APortHeldByAnotherProgramIsSaidInOneMessage) {
    const int id = addMemoryCone(4711);
    simcone::SimCone& cone = plug(3, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    state().session.ConeSearchResult.ConeType = ConeTypeUsbMemory;  // the cone chosen for the last test
    state().session.ConeSearchResult.Port = 3;
    clock.stepMs = 50;
    {
        const int holder = ::open(cone.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::PortBusy);
        ::close(holder);
    }
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("COM3 is in use by another program, so the cone cannot be "
                                                       "reached there. Close that program and try again.")});
    cone.pump();
    EXPECT_EQ(cone.received(), "");
    EXPECT_EQ(db.synchronizationsNewestFirst(id).size(), 1u);

    // Nobody holds it now, but the cone is gone: no cone answered, whatever kind was chosen before.
    prompter.shown.clear();
    cone.silent = true;
    state().session.ConeSearchResult.ConeType = ConeTypeUsbMemory;
    EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Failed);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The relevant cone haven't been detected.")});

    // Free and answering: synchronised.
    prompter.shown.clear();
    cone.silent = false;
    clock.stepMs = 0;
    EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Synchronized)
        << shownTexts().join("|").toStdString();
    EXPECT_EQ(db.synchronizationsNewestFirst(id).size(), 2u);
}

// A damaged page of the synchronisations, then of the cone table: the synchronisation stops with
// "Database error !!", the file and SQLite's reason, not with "no such cone" or "no synchronisation",
// and leaves the cone's clock alone.
TEST_F(ClockSyncTest, ADamagedDatabaseIsReportedNotTakenForMissingRows) {
    int id = -1;
    for (int serial = 4700; serial <= 4711; ++serial) id = addMemoryCone(serial);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(db.addSynchronization(id, 45001.0 + i, 2.0));
    simcone::SimCone& cone = plug(3, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    const QString path = db.path();
    for (const char* table : {"cone_4", "cone"}) {
        SCOPED_TRACE(table);
        db.close();
        conedb::testing::damageTablePage(path, table);
        ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
        prompter.shown.clear();
        EXPECT_EQ(SynchronizeConeClock(dm, state().session, windows()), SyncOutcome::Failed);
        const QStringList shown = shownTexts();
        ASSERT_EQ(shown.size(), 2) << shown.join("|").toStdString();
        EXPECT_TRUE(shown[0].startsWith("Database error !!\r" + QDir::toNativeSeparators(path) + "\r"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("malformed")) << shown[0].toStdString();
        EXPECT_EQ(shown[1], "The relevant cone haven't been detected.");
        cone.pump();
        EXPECT_EQ(cone.received().find("DATE "), std::string::npos) << cone.received();
        cone.clearReceived();
    }
}

}  // namespace
}  // namespace conelink
