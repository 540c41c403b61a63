// Saving cones: nothing is written unless every check passed; the memory cone's serial check and clock
// come before the one transaction that writes the cone with its first rows.
#include "Support.h"
#include "pelmora/ConeSaver.h"
#include "platform/DayDate.h"

#include <QSqlQuery>
#include <functional>

namespace pelmora {
namespace {

// A scripted MemoryConeLink: findCone counts its calls and returns found, empty meaning no cone is
// connected; synchronize records each serial and answers syncs; clockDifference returns
// difference.
class FakeLink : public MemoryConeLink {
public:
    std::optional<int> found;
    bool syncs = true;
    int64_t difference = 0;
    int finds = 0;
    std::vector<int> synchronized;
    std::optional<int> findCone() override {
        ++finds;
        return found;
    }
    bool synchronize(int serial) override {
        synchronized.push_back(serial);
        return syncs;
    }
    int64_t clockDifference() const override { return difference; }
};

class ConeSaving : public testing::DatabaseFixture {
protected:
    // Form values from newConeDefaults with a name, day 45000 as the purchase date, a PR range of
    // 100 and the given serial, kind and memory choice.
    ConeFormValues values(const QString& name, int kind, int memory, const QString& serial) {
        ConeFormValues v = formValues(conedb::newConeDefaults());
        v[Field::Name] = name;
        v[Field::Date] = dateText(45000);
        v[Field::Pr] = QStringLiteral("100");
        v[Field::Serial] = serial;
        v.kind = kind;
        v.memory = memory;
        return v;
    }
    int count(const char* table) {
        QSqlQuery q(db.sqlDatabase());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table))));
        q.next();
        return q.value(0).toInt();
    }
    FakeLink link;
    // A fixed moment, so a first synchronisation's date can be compared with its day number.
    const QDateTime now{QDate(2024, 3, 10), QTime(9, 5, 7)};
};

// Code 11 is a memory cone that needs no serial port: findCone is never called, usbCone stays
// false, no synchronisation row is written, and the new cone gets one service row and one
// calibration row without a length.
TEST_F(ConeSaving, AClassicConeWithMemoryIsSavedWithoutTheSerialPort) {
    ConeSaver saver(db, link);
    const SaveResult r = saver.addCone(values(QStringLiteral("C11"), kKindClassic, 1, QStringLiteral("5")), {}, now);
    ASSERT_TRUE(r.saved) << r.failure->message.toStdString();
    EXPECT_EQ(link.finds, 0);
    const auto cone = db.cone(r.coneId);
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->type, QStringLiteral("11"));
    EXPECT_FALSE(cone->usbCone);
    EXPECT_EQ(cone->sdsnk, 1500.0);
    EXPECT_EQ(db.services(r.coneId).size(), 1u);
    EXPECT_EQ(db.services(r.coneId)[0].text, QStringLiteral("Standard service by Terrava, all OK"));
    ASSERT_EQ(db.calibrations(r.coneId).size(), 1u);
    EXPECT_FALSE(db.calibrations(r.coneId)[0].length);
    EXPECT_TRUE(db.synchronizationsNewestFirst(r.coneId).empty());
}

// A new cone's length counters follow from its first calibration, written with it: SDSOK + SDSNK =
// NPPK, whatever lengths the form held.
TEST_F(ConeSaving, ANewConesCountersFollowFromItsFirstCalibration) {
    ConeSaver saver(db, link);
    ConeFormValues v = values(QStringLiteral("C12"), kKindClassic, 0, QStringLiteral("6"));
    v[Field::Sds] = QStringLiteral("250");
    v[Field::Sdsok] = QStringLiteral("100");
    v[Field::Sdsnk] = QStringLiteral("1500");
    v[Field::Nppk] = QStringLiteral("1200");
    const SaveResult r = saver.addCone(v, {}, now);
    ASSERT_TRUE(r.saved) << r.failure->message.toStdString();
    const auto cone = db.cone(r.coneId);
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->sds, 0.0);
    EXPECT_EQ(cone->sdsok, 0.0);
    EXPECT_EQ(cone->sdsnk, 1200.0);
    EXPECT_EQ(cone->nppk, 1200.0);
    ASSERT_EQ(db.calibrations(r.coneId).size(), 1u);
    // The first calibration takes the cone's purchase date, its data column.
    EXPECT_EQ(db.calibrations(r.coneId)[0].date, cone->data);
}

// For an ORVA cone with memory the connected cone's serial 321 matches the form, synchronize is
// called once with it, and the first sync row has now's day number and no time difference.
TEST_F(ConeSaving, AnOrvaMemoryConeIsCheckedSynchronisedAndGetsItsFirstSyncRow) {
    link.found = 321;
    ConeSaver saver(db, link);
    const SaveResult r = saver.addCone(values(QStringLiteral("U1"), kKindOrva, 1, QStringLiteral("321")), {}, now);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(link.synchronized, std::vector<int>{321});
    const auto cone = db.cone(r.coneId);
    EXPECT_EQ(cone->type, QStringLiteral("21"));
    EXPECT_TRUE(cone->usbCone);
    const auto sync = db.newestSynchronization(r.coneId);
    ASSERT_TRUE(sync);
    EXPECT_DOUBLE_EQ(sync->date.value_or(0), platform::toDayNumber(now));
    EXPECT_FALSE(sync->timeDifference);
}

// Three failures: no cone found, a cone with another serial (the only case that asks for the
// serial text to be selected) and a failed clock setting; each puts the focus on the serial field.
TEST_F(ConeSaving, EveryMemoryConeFailureKeepsTheDialogOpenAndWritesNothing) {
    struct Case {
        const char* name;
        std::optional<int> found;
        bool syncs;
        const char* message;
        bool selectSerial;
    } cases[] = {
        {"no cone", std::nullopt, true, "Cannot find cone. Connect it and try again.", false},
        {"other serial", 999, true, "Connected cone has invalid serial number.", true},
        {"clock not set", 321, false, "Unable to synchronize cone date and time.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.found = c.found;
        link.syncs = c.syncs;
        ConeSaver saver(db, link);
        const SaveResult r = saver.addCone(values(QStringLiteral("U1"), kKindOrva, 1, QStringLiteral("321")), {}, now);
        EXPECT_FALSE(r.saved);
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(r.failure->message, QString::fromLatin1(c.message));
        EXPECT_EQ(r.failure->focus, Field::Serial);
        EXPECT_EQ(r.selectSerial, c.selectSerial);
        // All cases share one database, so zero rows in each of the four tables after every case
        // shows that no case wrote anything.
        for (const char* t : {"cone", "cone_2", "cone_3", "cone_4"}) EXPECT_EQ(count(t), 0) << t;
    }
}

TEST_F(ConeSaving, AFailedWriteIsReportedWithItsReasonAndLeavesNoHalfCone) {
    // Another program holds a write lock: the transaction cannot start or commit.
    conedb::Database other;
    // A second connection to the same file starts an immediate transaction, which in SQLite holds
    // the write lock until its ROLLBACK.
    ASSERT_TRUE(other.open(path, 0));
    QSqlQuery lock(other.sqlDatabase());
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    db.close();
    ASSERT_TRUE(db.open(path, 0));
    ConeSaver saver(db, link);
    const SaveResult r = saver.addCone(values(QStringLiteral("C1"), kKindClassic, 0, QStringLiteral("1")), {}, now);
    EXPECT_FALSE(r.saved);
    ASSERT_TRUE(r.failure);
    // The message is the fixed line, a carriage return, then a reason that is not empty.
    EXPECT_TRUE(r.failure->message.startsWith(QStringLiteral("Cannot save new cone data.\r")));
    EXPECT_GT(r.failure->message.size(), QStringLiteral("Cannot save new cone data.\r").size());
    ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    // Once the lock is gone, the cone and cone_3 tables are still empty.
    EXPECT_EQ(count("cone"), 0);
    EXPECT_EQ(count("cone_3"), 0);
}

// A stored code 21 cone: editing LF finds it, sets its clock and writes the link's difference of
// 42 into a new sync row.
TEST_F(ConeSaving, EditingACode21ConeSetsItsClockAndStoresTheDifferenceWithTheCone) {
    conedb::Cone c = testing::sampleCone(QStringLiteral("U1"), 321, QStringLiteral("21"));
    const auto id = db.addCone(c);
    ASSERT_TRUE(id);
    c = *db.cone(*id);
    link.found = 321;
    link.difference = 42;
    ConeSaver saver(db, link);
    ConeFormValues v = formValues(c);
    v[Field::Lf] = QStringLiteral("2.5");
    const SaveResult r = saver.editCone(v, c, now);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(db.cone(*id)->lf, 2.5);
    const auto sync = db.newestSynchronization(*id);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->timeDifference, 42.0);

    // Without the cone connected nothing is saved.
    c = *db.cone(*id);
    // The cone was read again just above, so this edit starts from what the first one stored; with
    // no cone found it fails, LF stays 2.5 and no sync row is added.
    link.found.reset();
    v[Field::Lf] = QStringLiteral("3.5");
    const SaveResult failed = saver.editCone(v, c, now);
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.failure->message, QStringLiteral("Cannot find cone. Connect it and try again."));
    EXPECT_EQ(db.cone(*id)->lf, 2.5);
    EXPECT_EQ(db.synchronizationsNewestFirst(*id).size(), 1u);
}

// A code 20 cone, ORVA without memory, switched to mechanical: the link is never asked, and the
// stored cone takes code 40, serial 9999 and usbCone false.
TEST_F(ConeSaving, EditingAnyOtherKindTouchesNoCone) {
    const auto id = db.addCone(testing::sampleCone(QStringLiteral("C"), 5, QStringLiteral("20")));
    const conedb::Cone c = *db.cone(*id);
    ConeSaver saver(db, link);
    ConeFormValues v = formValues(c);
    v.kind = kKindMechanical;
    applyKind(v, kKindMechanical, true);
    ASSERT_TRUE(saver.editCone(v, c, now).saved);
    EXPECT_EQ(link.finds, 0);
    EXPECT_EQ(db.cone(*id)->type, QStringLiteral("40"));
    EXPECT_EQ(db.cone(*id)->serial, 9999);
    EXPECT_FALSE(db.cone(*id)->usbCone);
}

// The edit dialog's OK writes the fields the user changed and nothing else: the counters a test
// recorded meanwhile stay, and a date of purchase with its time is not cut to the day shown.
TEST_F(ConeSaving, AnEditWritesOnlyTheFieldsTheUserChanged) {
    // The 1 m test recorded after the dialog read the cone raises SDS and SDSOK to 1 and lowers
    // SDSNK to 1499; the edit of LFSF keeps those counters, the time of day in the purchase date
    // and the test row.
    conedb::Cone c = testing::sampleCone(QStringLiteral("SIM-CONE"), 5, QStringLiteral("10"));
    c.data = 45000.53125;
    const auto id = db.addCone(c);
    ASSERT_TRUE(id);
    const conedb::Cone read = *db.cone(*id);
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45100, 1.0, 0, 0, 0}));
    ConeSaver saver(db, link);
    ConeFormValues v = formValues(read);
    v[Field::Lfsf] = QStringLiteral("5200");
    ASSERT_TRUE(saver.editCone(v, read, now).saved);
    const conedb::Cone after = *db.cone(*id);
    EXPECT_EQ(after.lfsf, 5200.0);
    EXPECT_EQ(after.sds, 1.0);
    EXPECT_EQ(after.sdsok, 1.0);
    EXPECT_EQ(after.sdsnk, 1499.0);
    EXPECT_EQ(after.data, 45000.53125);
    EXPECT_EQ(db.tests(*id).size(), 1u);
}

// A cone changed or deleted elsewhere since the dialog read it: nothing is written, and the box names
// the cone, each field changed there (with the user's own value where the user changed it too) or the
// deletion. A memory cone's clock is not set for such an edit.
TEST_F(ConeSaving, AConeChangedOrDeletedElsewhereIsNamedAndNothingIsWritten) {
    const auto id = db.addCone(testing::sampleCone(QStringLiteral("SIM-CONE"), 321, QStringLiteral("21")));
    ASSERT_TRUE(id);
    const conedb::Cone read = *db.cone(*id);
    link.found = 321;
    struct Case {
        const char* name;
        std::function<void(conedb::Database&)> elsewhere;
        Field typed;
        const char* text;
        conedb::StoredCone::State state;
        const char* box;
    };
    const Case cases[] = {
        {"another field changed",
         [&](conedb::Database& other) {
             conedb::Cone c = read;
             c.prsf = 3700;
             // Another connection's own edit, given the columns it changes, finds the stored cone
             // still as read and goes through.
             ASSERT_EQ(other.editCone(read, c, {QStringLiteral("PRSF")}).state, conedb::StoredCone::State::AsRead);
         },
         Field::Lfsf, "5200", conedb::StoredCone::State::Changed,
         "The cone \"SIM-CONE\" was changed elsewhere since this dialog opened:\r"
         "Scaling factors / Point resistance: 3500 is now 3700\r"
         "Nothing was written. The dialog now shows the cone as it is stored, with your changes; OK saves them."},
        {"the same field changed, and a range emptied",
         [&](conedb::Database& other) {
             conedb::Cone c = read;
             c.prsf = 3700;
             c.pr.reset();
             ASSERT_EQ(other.editCone(read, c, {QStringLiteral("PR"), QStringLiteral("PRSF")}).state,
                       conedb::StoredCone::State::AsRead);
         },
         Field::Prsf, "3650", conedb::StoredCone::State::Changed,
         "The cone \"SIM-CONE\" was changed elsewhere since this dialog opened:\r"
         "Ranges / Point resistance: 100 is now empty\r"
         "Scaling factors / Point resistance: 3500 is now 3700 (yours: 3650)\r"
         "Nothing was written. The dialog now shows the cone as it is stored, with your changes; OK saves them."},
        {"deleted", [&](conedb::Database& other) { ASSERT_TRUE(other.deleteCone(*id)); }, Field::Lfsf, "5200",
         conedb::StoredCone::State::Deleted,
         "The cone \"SIM-CONE\" was deleted elsewhere since this dialog opened. Nothing was written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the read values back first, so each case starts from the same stored cone
        // whatever the case before it changed.
        ASSERT_TRUE(db.updateCone(read));
        conedb::Database other;
        ASSERT_TRUE(other.open(path));
        c.elsewhere(other);
        const conedb::Cone before = *db.cone(*id);
        const int syncs = int(db.synchronizationsNewestFirst(*id).size());
        link.synchronized.clear();
        ConeFormValues v = formValues(read);
        v[c.typed] = QString::fromLatin1(c.text);
        ConeSaver saver(db, link);
        const SaveResult r = saver.editCone(v, read, now);
        EXPECT_FALSE(r.saved);
        ASSERT_TRUE(r.elsewhere);
        EXPECT_EQ(r.elsewhere->state, c.state);
        // The box names the cone, lists each field changed elsewhere with its old and new value,
        // adds "(yours: ...)" where the user typed into that same field, and ends with what the
        // dialog does next.
        EXPECT_EQ(changedElsewhereText(read, *r.elsewhere, v), QString::fromLatin1(c.box));
        const conedb::Cone after = *db.cone(*id);
        // Compared with the cone read just before the edit, the refused save changed no edit
        // column or deleted flag, set no clock and added no sync row.
        EXPECT_TRUE(conedb::differingColumns(before, after, conedb::coneEditColumns()).isEmpty());
        EXPECT_EQ(after.deleted, before.deleted);
        EXPECT_TRUE(link.synchronized.empty());
        EXPECT_EQ(int(db.synchronizationsNewestFirst(*id).size()), syncs);
    }
}

}  // namespace
}  // namespace pelmora
