// The cone database program's variant of the cone search and clock synchronisation, end to end against
// the simulated cone: its version letters, finding the cone by the confirmed serial without the
// database, setting the clock without writing cone_4, and saving a memory cone through it.
#include "comport_fixture.h"

#include "Support.h"
#include "pelmora/ConeSaver.h"
#include "platform/DayDate.h"
#include "recording/ClockSync.h"
#include "recording/ConeSearch.h"

#include <QSqlQuery>

namespace recording {
namespace {

using simcone::DeviceKind;

// Fires the synchronisation dialog's timer at once, so the clock can stand still meanwhile.
class ImmediateSyncPresenter : public ClockSyncPresenter {
public:
    void runSync(TfrmSynchro* d) override {
        d->Timer1Interval = 0;
        d->RunUnseen();
    }
    void setSyncProgress(int) override {}
};

class ConeDatabaseVariant : public testing::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        pelmora::testing::loadTexts();
        state().ComPortScanCount = 4;
        clock.stepMs = 0;
        clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)));
        clock.stepMs = 50;
    }
    // The PC clock stands still from here on: the cone's clock is compared to the second.
    void freezeClock() { clock.stepMs = 0; }
    TConeSearchResult& result() { return state().ConeSearchResult; }
    ImmediateSyncPresenter presenter;
    // The synchronisation dialog's window; the search runs unseen.
    DeviceLinkPresenters windows() { return {.clock = &presenter}; }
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
            TfrmSearchForCone w;
            w.variant = v;
            EXPECT_EQ(w.CheckConeVersion(c.line), v == SearchVariant::FieldLogger ? c.fieldLogger : c.coneDatabase);
        }
    }
}

TEST_F(ConeDatabaseVariant, AMemoryConeWithAnMInItsVersionIsFoundWithItsSerial) {
    simcone::SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    cone.version = "2.05PM";
    cone.serial = 4711;
    EXPECT_FALSE(ScanForMemoryCone(nullptr, SearchVariant::FieldLogger));
    EXPECT_TRUE(ScanForMemoryCone(nullptr, SearchVariant::ConeDatabase));
    EXPECT_EQ(result().Serial, 4711);
    EXPECT_EQ(result().Port, 2);
}

TEST_F(ConeDatabaseVariant, AnInvalidConeDateIsShownAsAnInvalidDateTime) {
    TfrmSearchForCone w;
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
    result() = TConeSearchResult();
    result().ConeType = ConeTypeUsbMemory;
    result().ConfirmedSerial = 4711;
    freezeClock();
    // The last search found nothing yet: the cone is searched for first.
    EXPECT_TRUE(SynchronizeConfirmedCone(windows()));
    EXPECT_EQ(ConeClockDifference, 42);
    EXPECT_EQ(cone.clockOffsetMs, 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ConeDatabaseVariant, AConeThatIsNotConnectedIsAskedForUntilAbort) {
    plug(1, DeviceKind::Interface);
    result() = TConeSearchResult();
    result().ConeType = ConeTypeUsbMemory;
    result().ConfirmedSerial = 4711;
    prompter.answers = {platform::Answer::Ok, platform::Answer::Abort};
    EXPECT_FALSE(SynchronizeConfirmedCone(windows()));
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Cone not detected. Connect it to synchronize."),
                                         QStringLiteral("Cone not detected. Connect it to synchronize.")}));
    for (const auto& shown : prompter.shown) EXPECT_EQ(shown.buttons, platform::Buttons::OkAbort);
}

TEST_F(ConeDatabaseVariant, NoMemoryConeInTheLastSearchNeedsNoClock) {
    result() = TConeSearchResult();
    result().ConeType = ConeTypeInterface;
    EXPECT_TRUE(SynchronizeConfirmedCone(windows()));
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

}  // namespace
}  // namespace recording
