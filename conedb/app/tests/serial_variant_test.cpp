// The cone database program's variant of the cone search and clock synchronisation, end to end against
// the simulated cone: its version letters, finding the cone by the confirmed serial without the
// database, setting the clock without writing cone_4, and saving a memory cone through it. Then a
// memory cone across both programs: added here, read out and synchronised by the field logger's memory
// wizard, its synchronisations found by the rebuild of a test.
#include "Support.h"
#include "conedb/DatabaseFile.h"
#include "pelmora/ConeSaver.h"
#include "platform/DayDate.h"
#include "readout/BackupMemory.h"
#include "readout/MemoryWizard.h"
#include "conelink/ClockSync.h"
#include "recording/ConeDbConnection.h"
#include "conelink/ConeSearch.h"
#include "simcone/SimMemory.h"
#include "testsupport/DeviceFixture.h"
#include "testsupport/LoggerFixture.h"

#include <QSqlQuery>

namespace recording {
namespace {

using conelink::ConeTypeInterface;
using conelink::ConeTypeNone;
using conelink::ConeTypeUsbMemory;
using conelink::SearchVariant;
using simcone::DeviceKind;

// Fires the synchronisation dialog's timer at once, so the clock can stand still meanwhile.
class ImmediateSyncPresenter : public conelink::ClockSyncPresenter {
public:
    void runSync(conelink::TfrmSynchro* d) override {
        d->Timer1Interval = 0;
        d->RunUnseen();
    }
    void setSyncProgress(int) override {}
};

class ConeDatabaseVariant : public testsupport::DeviceFixture<testsupport::LoggerFixture> {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        state().session.ComPortScanCount = 4;
        clock.stepMs = 0;
        clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)));
        clock.stepMs = 50;
    }
    // The PC clock stands still from here on: the cone's clock is compared to the second.
    void freezeClock() { clock.stepMs = 0; }
    conelink::TConeSearchResult& result() { return state().session.ConeSearchResult; }
    ImmediateSyncPresenter presenter;
    // The synchronisation dialog's window; the search runs unseen.
    conelink::DeviceLinkPresenters windows() { return {.clock = &presenter}; }
};

TEST_F(ConeDatabaseVariant, VersionLettersDifferFromTheFieldLoggers) {
    struct Case {
        const char* line;
        uint8_t fieldLogger;
        uint8_t coneDatabase;
    } cases[] = {
        {"VER 4.12D", ConeTypeInterface, ConeTypeNone},
        {"VER 4.12DT", ConeTypeInterface, ConeTypeInterface},
        {"VER 2.05P", ConeTypeUsbMemory, ConeTypeUsbMemory},
        {"VER 2.05PM", ConeTypeInterface, ConeTypeUsbMemory},
        {"VER", ConeTypeNone, ConeTypeNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (SearchVariant v : {SearchVariant::FieldLogger, SearchVariant::ConeDatabase}) {
            result().ConeType = ConeTypeNone;
            conelink::TfrmSearchForCone w(state().session);
            w.variant = v;
            EXPECT_EQ(w.CheckConeVersion(c.line), v == SearchVariant::FieldLogger ? c.fieldLogger : c.coneDatabase);
        }
    }
}

TEST_F(ConeDatabaseVariant, AMemoryConeWithAnMInItsVersionIsFoundWithItsSerial) {
    simcone::SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    cone.version = "2.05PM";
    cone.serial = 4711;
    EXPECT_FALSE(ScanForMemoryCone(state().session, nullptr, SearchVariant::FieldLogger));
    EXPECT_TRUE(ScanForMemoryCone(state().session, nullptr, SearchVariant::ConeDatabase));
    EXPECT_EQ(result().Serial, 4711);
    EXPECT_EQ(result().Port, 2);
}

TEST_F(ConeDatabaseVariant, AnInvalidConeDateIsShownAsAnInvalidDateTime) {
    conelink::TfrmSearchForCone w(state().session);
    w.variant = SearchVariant::ConeDatabase;
    w.GetDate("240230");
    w.GetTime("115955");
    EXPECT_FALSE(w.CreateTimeDifference());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("'240230 115955' is not a valid date and time")});
}

TEST_F(ConeDatabaseVariant, SetsTheClockOfTheConfirmedConeWithoutTheDatabase) {
    simcone::SimCone& cone = plug(3, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    cone.clockOffsetMs = -42000;
    result() = conelink::TConeSearchResult();
    result().ConeType = ConeTypeUsbMemory;
    result().ConfirmedSerial = 4711;
    freezeClock();
    // The last search found nothing yet: the cone is searched for first.
    EXPECT_TRUE(SynchronizeConfirmedCone(state().session, windows()));
    EXPECT_EQ(state().session.ConeClockDifference, 42);
    EXPECT_EQ(cone.clockOffsetMs, 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ConeDatabaseVariant, AConeThatIsNotConnectedIsAskedForUntilAbort) {
    plug(1, DeviceKind::Interface);
    result() = conelink::TConeSearchResult();
    result().ConeType = ConeTypeUsbMemory;
    result().ConfirmedSerial = 4711;
    prompter.answers = {platform::Answer::Ok, platform::Answer::Abort};
    EXPECT_FALSE(SynchronizeConfirmedCone(state().session, windows()));
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Cone not detected. Connect it to synchronize."),
                                         QStringLiteral("Cone not detected. Connect it to synchronize.")}));
    for (const auto& shown : prompter.shown) EXPECT_EQ(shown.buttons, platform::Buttons::OkAbort);
}

TEST_F(ConeDatabaseVariant, NoMemoryConeInTheLastSearchNeedsNoClock) {
    result() = conelink::TConeSearchResult();
    result().ConeType = ConeTypeInterface;
    EXPECT_TRUE(SynchronizeConfirmedCone(state().session, windows()));
}

TEST_F(ConeDatabaseVariant, SavingAnOrvaMemoryConeChecksItsSerialAndSetsItsClock) {
    simcone::SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    cone.serial = 321;
    cone.clockOffsetMs = 5000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vardex.kdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONEDB_TEMPLATE_PATH), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    conedb::Database db;
    ASSERT_TRUE(db.open(path));
    pelmora::DeviceMemoryConeLink link;
    link.windows = windows();
    pelmora::ConeSaver saver(db, link);
    pelmora::ConeFormValues v = pelmora::formValues(conedb::newConeDefaults());
    v[pelmora::Field::Name] = QStringLiteral("U1");
    v[pelmora::Field::Date] = pelmora::dateText(45000);
    v[pelmora::Field::Serial] = QStringLiteral("320");
    v.kind = pelmora::kKindOrva;
    v.memory = 1;
    const QDateTime now = platform::nowLocal();
    pelmora::SaveResult r = saver.addCone(v, {}, now);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.failure->message, QStringLiteral("Connected cone has invalid serial number."));
    EXPECT_TRUE(db.conesInUse().empty());
    EXPECT_EQ(cone.clockOffsetMs, 5000);

    v[pelmora::Field::Serial] = QStringLiteral("321");
    freezeClock();
    r = saver.addCone(v, {}, now);
    ASSERT_TRUE(r.saved) << r.failure->message.toStdString();
    // The cone is set to the PC's time in whole seconds: it runs behind by the PC's part of a second.
    EXPECT_EQ(cone.coneNow().toSecsSinceEpoch(), platform::clock().now().toSecsSinceEpoch());
    EXPECT_LE(cone.clockOffsetMs, 0);
    EXPECT_EQ(db.synchronizationsNewestFirst(r.coneId).size(), 1u);
    db.close();
}

// The cone database program and the field logger on the live database of the data folder.
class MemoryConeAcrossPrograms : public ConeDatabaseVariant {
protected:
    // The field logger's data module, as its program owns one.
    ConeDbConnection& dm() { return *dm_; }
    std::unique_ptr<ConeDbConnection> dm_;

    void SetUp() override {
        ConeDatabaseVariant::SetUp();
        dm_ = std::make_unique<ConeDbConnection>();
    }
    void TearDown() override {
        dm_.reset();
        ConeDatabaseVariant::TearDown();
    }
};

TEST_F(MemoryConeAcrossPrograms, AConeOfSerial12345678IsAddedReadOutAndSynchronised) {
    constexpr int kSerial = 12345678;
    simcone::SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    cone.serial = kSerial;
    cone.clockOffsetMs = 5000;
    simcone::SimMemory memory(cone, simcone::MemoryFraming::MemoryCone);
    std::vector<simcone::StreamRecord> samples;
    for (int i = 0; i < 64; ++i) samples.push_back({"CEFADB"[i % 6], 1000L + i, 500L + i});
    memory.memory = simcone::SimMemory::blocks(QDateTime(QDate(2026, 3, 12), QTime(10, 0)), 250, samples);

    // Both programs use the live database of the data folder.
    const QString live = conedb::databasePath();
    ASSERT_TRUE(QDir().mkpath(conedb::databaseFolder()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONEDB_TEMPLATE_PATH), live));
    QFile::setPermissions(live, QFile::ReadOwner | QFile::WriteOwner);

    // The cone database program adds it as an ORVA cone with memory.
    int coneId = -1;
    {
        conedb::Database db;
        ASSERT_TRUE(db.open(live)) << db.lastError().toStdString();
        pelmora::DeviceMemoryConeLink link;
        link.windows = windows();
        pelmora::ConeSaver saver(db, link);
        pelmora::ConeFormValues v = pelmora::formValues(conedb::newConeDefaults());
        v[pelmora::Field::Name] = QStringLiteral("MEM-8");
        v[pelmora::Field::Date] = pelmora::dateText(46000);
        v[pelmora::Field::Serial] = QString::number(kSerial);
        v.kind = pelmora::kKindOrva;
        v.memory = 1;
        clock.stepMs = 0;  // the cone's clock is compared to the second
        const pelmora::SaveResult r = saver.addCone(v, {}, platform::nowLocal());
        ASSERT_TRUE(r.saved) << (r.failure ? r.failure->message.toStdString() : std::string());
        coneId = r.coneId;
        EXPECT_EQ(db.cone(coneId)->serial, kSerial);
        EXPECT_EQ(db.cone(coneId)->type, QStringLiteral("21"));
        EXPECT_EQ(db.synchronizationsNewestFirst(coneId).size(), 1u);
        // Set to the PC's time in whole seconds: behind it by less than a second.
        EXPECT_LE(cone.clockOffsetMs, 0);
        EXPECT_GT(cone.clockOffsetMs, -1000);
    }

    // Two days later the field logger's memory wizard reads it out; its clock has fallen 7 s behind.
    clock.setNow(QDateTime(QDate(2026, 3, 12), QTime(16, 30)));
    cone.clockOffsetMs = -7000;
    ASSERT_TRUE(dm().OpenConeTables()) << dm().lastError().toStdString();
    clock.stepMs = 50;
    readout::MemoryWizard wizard(state().session, state().dissipation, state().measurements, dm(), windows());
    ASSERT_EQ(wizard.stepOne(false, -1), readout::MemoryWizard::StepOne::Next)
        << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(wizard.ConeSerial, kSerial);
    // The wizard's own clock setting after the dump, with the PC clock standing still on a whole
    // second from then on (the clocks are compared to the second).
    wizard.synchronizeClock = [this, setClock = wizard.synchronizeClock] {
        clock.stepMs = 0;
        const QDateTime now = platform::nowLocal();
        clock.setNow(now.addMSecs(1000 - now.time().msec()));
        return setClock();
    };
    ASSERT_TRUE(wizard.stepTwo(false, {})) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(wizard.DumpDone);
    EXPECT_EQ(wizard.DumpLines().front(), "SERIALNUMBER=12345678");
    EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    // Set to the PC's time in whole seconds: behind it by less than a second.
    EXPECT_LE(cone.clockOffsetMs, 0);
    EXPECT_GT(cone.clockOffsetMs, -1000);
    const conedb::Rows<conedb::SyncRow> syncs = dm().db().synchronizationsNewestFirst(coneId);
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_EQ(syncs[0].timeDifference, 7.0);
    EXPECT_EQ(syncs[0].date, platform::toDayNumber(platform::nowLocal()));

    // The rebuild of a test recorded between the two finds them by the cone's serial.
    QString error;
    const readout::SyncLookup lookup = readout::databaseSyncLookup(dm());
    const auto pair = lookup(kSerial, platform::toDayNumber(QDateTime(QDate(2026, 3, 12), QTime(10, 5))),
                             platform::toDayNumber(QDateTime(QDate(2026, 3, 12), QTime(10, 0))), error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(pair);
    EXPECT_DOUBLE_EQ(pair->difference, 7.0 / 86400.0 * -1);
    EXPECT_DOUBLE_EQ(pair->syncDate, *syncs[1].date);
}

}  // namespace
}  // namespace recording
