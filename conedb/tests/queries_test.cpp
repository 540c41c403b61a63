// The data module's queries and the writes that change several rows.
#include "TestSupport.h"

#include "platform/DayDate.h"

#include <QSqlQuery>
#include <cmath>
#include <functional>

namespace conedb::testing {
namespace {

// Each case gives a type code, the text coneTypeText must return and, for a valid code, the kind
// and memory flag parseConeType must give.
TEST(ConeType, CodesAndTheirTexts) {
    struct Case {
        const char* type;
        const char* text;
        int kind;  // 0: not a valid code
        int memory;
    };
    const Case cases[] = {
        {"10", "Classic cone", 1, 0},
        {"11", "Classic cone with memory", 1, 1},
        {"20", "ORVA cone", 2, 0},
        {"21", "ORVA cone with memory", 2, 1},
        {"31", "Cable cone with memory", 3, 1},
        {"40", "Mechanical cone", 4, 0},
        {"", "Not set", 0, 0},
        {"2", "Not set", 0, 0},
        {"210", "Not set", 0, 0},
        {"x1", "Not set", 0, 0},
        {"-1", " with memory", 0, 0},  // an integer of two characters, but no kind digit
    };
    for (const Case& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(coneTypeText(type), QString::fromLatin1(c.text)) << c.type;
        const std::optional<ConeKind> kind = parseConeType(type);
        // Codes of the wrong length or with a non-digit must parse to nothing.
        EXPECT_EQ(kind.has_value(), c.kind != 0) << c.type;
        if (kind) {
            EXPECT_EQ(kind->kind, c.kind) << c.type;
            EXPECT_EQ(kind->memory, c.memory) << c.type;
        }
    }
}

// Pins every default newConeDefaults sets; sampleCone later overrides pr and prsf.
TEST(NewCone, StartsWithTheDefaultValues) {
    const Cone c = newConeDefaults();
    EXPECT_EQ(c.a, 1.0);
    EXPECT_EQ(c.b, 0.001);
    EXPECT_EQ(c.tar, 10.0);
    EXPECT_EQ(c.sar, 150.0);
    EXPECT_EQ(c.nppk, 1500.0);
    EXPECT_EQ(c.sds, 0.0);
    EXPECT_EQ(c.sdsok, 0.0);
    EXPECT_EQ(c.sdsnk, 1500.0);
    EXPECT_FALSE(c.deleted);
    EXPECT_FALSE(c.pr);
    EXPECT_FALSE(c.prsf);
}

TEST_F(DatabaseFixture, AddingAConeWritesItsFirstServiceCalibrationAndSynchronisationTogether) {
    Cone c = sampleCone(QStringLiteral("Orva 7"), 7, QStringLiteral("21"));
    // NewSync carries a synchronisation date and an optional time difference, written together
    // with the cone.
    const std::optional<int> id = db.addCone(c, NewSync{45001.5, std::nullopt});
    ASSERT_TRUE(id) << db.lastError().toStdString();

    const std::optional<Cone> stored = db.cone(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Orva 7"));
    EXPECT_EQ(stored->type, QStringLiteral("21"));
    EXPECT_EQ(stored->serial, 7);
    // Type "21" starts with '2', so sampleCone set usbCone.
    EXPECT_TRUE(stored->usbCone);
    EXPECT_EQ(stored->sdsnk, 1500.0);
    EXPECT_FALSE(stored->lf);

    const std::vector<ServiceRow> services = db.services(*id);
    ASSERT_EQ(services.size(), 1u);
    // The first service and calibration are dated from c.data, the purchase day 45000.0 set by
    // sampleCone, not from the sync date.
    EXPECT_EQ(services[0].date, 45000.0);
    EXPECT_EQ(services[0].text, QStringLiteral("Standard service by Terrava, all OK"));
    const std::vector<CalibrationRow> calibrations = db.calibrations(*id);
    ASSERT_EQ(calibrations.size(), 1u);
    EXPECT_EQ(calibrations[0].date, 45000.0);
    // The first calibration has no length, as there is no earlier one to measure from.
    EXPECT_FALSE(calibrations[0].length);
    const std::optional<SyncRow> sync = db.newestSynchronization(*id);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->date, 45001.5);
    EXPECT_FALSE(sync->timeDifference);
}

TEST_F(DatabaseFixture, AFailedAddLeavesNoRowBehind) {
    // A trigger makes the calibration row fail after the cone and its service were written.
    QSqlQuery trigger(db.sqlDatabase());
    // A TEMP trigger exists only on this connection, so it refuses the calibration insert without
    // changing the file's schema.
    ASSERT_TRUE(trigger.exec(QStringLiteral(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON \"cone_3\" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(db.addCone(sampleCone(QStringLiteral("C1"), 1)));
    EXPECT_TRUE(db.lastError().contains(QStringLiteral("refused")));
    // All three tables being empty shows that the cone and service rows were rolled back too.
    for (const char* table : {"cone", "cone_2", "cone_3"}) {
        QSqlQuery q(db.sqlDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(table))) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << table;
    }
}

TEST_F(DatabaseFixture, TheEndOfATestUpdatesTheCountersAndAddsTheRowInOneTransaction) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1));
    ASSERT_TRUE(id);
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45100.5, 12.5, 0.1, 0.2, 0.3}));
    std::optional<Cone> c = db.cone(*id);
    EXPECT_EQ(c->sds, 12.5);
    EXPECT_EQ(c->sdsok, 12.5);
    // 1500 - 12.5 = 1487.5: the remaining count falls by the test's length while sds and sdsok
    // rise by it.
    EXPECT_EQ(c->sdsnk, 1487.5);

    QSqlQuery trigger(db.sqlDatabase());
    // This trigger refuses the insert into the tests table, after the counters would have been
    // updated.
    ASSERT_TRUE(trigger.exec(QStringLiteral(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON \"cone_1\" BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    EXPECT_FALSE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45101.5, 7.0, 0, 0, 0}));
    EXPECT_TRUE(db.lastError().contains(QStringLiteral("disk full")));
    c = db.cone(*id);
    EXPECT_EQ(c->sds, 12.5) << "the counters moved although the test row was not written";
    EXPECT_EQ(c->sdsnk, 1487.5);
    EXPECT_EQ(db.tests(*id).size(), 1u);

    // An unknown cone id and a NaN length are both refused.
    EXPECT_FALSE(db.recordTestEnd(9999, {QStringLiteral("Op"), 45101.5, 7.0, 0, 0, 0}));
    EXPECT_FALSE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45101.5, std::nan(""), 0, 0, 0}));
}

TEST_F(DatabaseFixture, ADeletedConeAppearsInNoListAndKeepsItsTests) {
    const std::optional<int> kept = db.addCone(sampleCone(QStringLiteral("Kept"), 1));
    const std::optional<int> gone = db.addCone(sampleCone(QStringLiteral("Gone"), 2));
    ASSERT_TRUE(kept && gone);
    ASSERT_TRUE(db.recordTestEnd(*gone, {QStringLiteral("Op"), 45100, 3, 0, 0, 0}));
    ASSERT_TRUE(db.deleteCone(*gone));

    const std::vector<Cone> inUse = db.conesInUse();
    ASSERT_EQ(inUse.size(), 1u);
    EXPECT_EQ(inUse[0].id, *kept);
    EXPECT_FALSE(db.coneInUseBySerial(2));
    // Deleted cones are skipped, and names match without regard to case.
    EXPECT_FALSE(db.nameInUse(QStringLiteral("gone")));
    EXPECT_TRUE(db.nameInUse(QStringLiteral("KEPT")));
    // The second argument excludes that cone's own id, as when a cone keeps its name in an edit.
    EXPECT_FALSE(db.nameInUse(QStringLiteral("KEPT"), *kept));
    EXPECT_TRUE(db.hasConeInUse());
    // Deleting sets a flag and keeps the cone's tests.
    EXPECT_EQ(db.tests(*gone).size(), 1u);
    ASSERT_TRUE(db.cone(*gone));
    EXPECT_TRUE(db.cone(*gone)->deleted);

    ASSERT_TRUE(db.deleteCone(*kept));
    EXPECT_FALSE(db.hasConeInUse());
    // A call that finds no cone in use is not an error.
    EXPECT_TRUE(db.lastError().isEmpty());
}

TEST_F(DatabaseFixture, ZeroReadingsStartStrictlyAfterTheLastCalibration) {
    Cone c = sampleCone(QStringLiteral("C1"), 1);
    c.data = 45000.0;  // first calibration on the date of purchase
    const std::optional<int> id = db.addCone(c);
    const std::optional<int> other = db.addCone(sampleCone(QStringLiteral("C2"), 2));
    ASSERT_TRUE(id && other);
    for (double date : {45000.0, 45010.25, 45020.5, 45030.0, 45040.75})
        ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), date, 1, date, 0, 0}));
    // The other cone's test, dated between this cone's tests, must not show up among this cone's
    // readings.
    ASSERT_TRUE(db.recordTestEnd(*other, {QStringLiteral("Op"), 45035.0, 1, 0, 0, 0}));

    auto dates = [&](const std::vector<TestRow>& rows) {
        std::vector<double> out;
        for (const TestRow& r : rows) out.push_back(*r.date);
        return out;
    };
    // A test dated exactly at the calibration is not included.
    EXPECT_EQ(dates(db.zeroReadings(*id)), (std::vector<double>{45010.25, 45020.5, 45030.0, 45040.75}));

    // A later calibration with a time of day: the test at that very moment is excluded as well.
    QSqlQuery q(db.sqlDatabase());
    // Inserting the calibration directly gives it a time of day, 45020.5, the exact date of one
    // test.
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO \"cone_3\" (\"ID_CONE\", \"DATEK\") VALUES (%1, 45020.5)").arg(*id)));
    EXPECT_EQ(db.lastCalibrationDate(*id), 45020.5);
    EXPECT_EQ(dates(db.zeroReadings(*id)), (std::vector<double>{45030.0, 45040.75}));
    // The since bound is exclusive as well: the test at 45030.0 is left out.
    EXPECT_EQ(dates(db.zeroReadingsSince(*id, 45030.0)), (std::vector<double>{45040.75}));
}

// Test rows read back field for field by every read of them: numbers, nulls, an operator's name in any
// script, the same name over several rows, an empty name and none; a closed database gives no rows and
// says why.
TEST_F(DatabaseFixture, TestRowsReadBackEveryField) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1));
    ASSERT_TRUE(id);
    QSqlQuery q(db.sqlDatabase());
    // Removing the first calibration leaves this cone with none.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM \"cone_3\"")));  // no calibration: every test is charted
    const QString name = QStringLiteral("\u0141\u00F3d\u017A \u017B\u00F3\u0142\u0107");  // nine letters of ten
    const std::optional<double> none;
    // Rows with every value set, all nulls, zeros with an empty name, the same name again, and a
    // name with a suffix.
    const struct {
        double date;
        std::optional<double> length, qc, fs, u;
        QString operatorName;
    } written[] = {
        {45001.25, 12.5, 0.1, -2.5, 1e-7, name},
        {45002.5, none, none, none, none, QString()},
        {45003.0, 0.0, 0.0, 0.0, 0.0, QStringLiteral("")},
        {45004.0, 1.0, 2.0, 3.0, 4.0, name},
        {45005.0, 1.0, 2.0, 3.0, 4.0, name + QLatin1Char('2')},
    };
    QSqlQuery insert(db.sqlDatabase());
    ASSERT_TRUE(insert.prepare(
        QStringLiteral("INSERT INTO \"cone_1\" (\"ID_CONE\",\"DATE\",\"DS\",\"OPERATOR\",\"ZEROTEST_QC(NA)\","
                       "\"ZEROTEST_FS(NB)\",\"ZEROTEST_U(NC)\") VALUES (?,?,?,?,?,?,?)")));
    // A null QVariant typed as double binds SQL NULL.
    const auto value = [](const std::optional<double>& v) {
        return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
    };
    for (const auto& w : written) {
        insert.addBindValue(*id);
        insert.addBindValue(w.date);
        insert.addBindValue(value(w.length));
        // A null QString binds NULL and an empty one binds '', so the read-back can tell them
        // apart.
        insert.addBindValue(w.operatorName.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                    : QVariant(w.operatorName));
        insert.addBindValue(value(w.qc));
        insert.addBindValue(value(w.fs));
        insert.addBindValue(value(w.u));
        ASSERT_TRUE(insert.exec());
    }
    const struct {
        const char* read;
        Rows<TestRow> rows;
    } reads[] = {{"tests", db.tests(*id)},
                 {"zero readings", db.zeroReadings(*id)},
                 {"zero readings since", db.zeroReadingsSince(*id, 45000.0)}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.read);
        ASSERT_TRUE(r.rows.ok()) << r.rows.error.toStdString();
        // All five rows come back in date order, which here is also the order of insertion.
        ASSERT_EQ(r.rows.size(), std::size(written));
        for (size_t i = 0; i < std::size(written); ++i) {
            SCOPED_TRACE(i);
            const TestRow& t = r.rows[i];
            EXPECT_GT(t.id, 0);
            EXPECT_EQ(t.coneId, *id);
            EXPECT_EQ(t.date, written[i].date);
            EXPECT_EQ(t.length, written[i].length);
            EXPECT_EQ(t.zeroQc, written[i].qc);
            EXPECT_EQ(t.zeroFs, written[i].fs);
            EXPECT_EQ(t.zeroU, written[i].u);
            EXPECT_EQ(t.operatorName, written[i].operatorName);
            // Equal strings are not enough; null and empty must survive as written.
            EXPECT_EQ(t.operatorName.isNull(), written[i].operatorName.isNull());
        }
    }
    db.close();
    // A closed database gives empty Rows carrying the reason.
    const Rows<TestRow> closed = db.tests(*id);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(closed.error, QStringLiteral("The cone database is not open."));
}

// A damaged page of the tests table: each read that reaches it reports SQLite's reason and gives no
// rows at all, never the rows that happened to lie before the damage.
TEST_F(DatabaseFixture, ADamagedTestsPageIsReportedByEveryReadThatReachesIt) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1));
    ASSERT_TRUE(id);
    // Eleven rows give damageTablePage records in the tests table to overwrite.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Operator"), 45001.0 + i, 12.5, 0.01 * i, 0.5, 1.5}));
    ASSERT_EQ(db.tests(*id).size(), 11u);
    // Closed before damageTablePage rewrites bytes of the file.
    db.close();
    damageTablePage(path, "cone_1");
    // Opening still succeeds: only a page of the tests table is damaged, not the schema.
    ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();

    const Rows<TestRow> tests = db.tests(*id);
    const Rows<TestRow> zeros = db.zeroReadings(*id);
    for (const Rows<TestRow>* rows : {&tests, &zeros}) {
        EXPECT_FALSE(rows->ok());
        // Rows read before the damage must not be returned; the message carries SQLite's
        // "malformed" reason.
        EXPECT_TRUE(rows->empty()) << rows->size() << " rows pass for the whole table";
        EXPECT_TRUE(rows->error.contains(QStringLiteral("malformed"))) << rows->error.toStdString();
    }
    // lastError holds the reason from the latest failing read.
    EXPECT_EQ(db.lastError(), zeros.error);
    // The other tables still read, and a read that succeeds says so.
    const Rows<Cone> cones = db.conesInUse();
    EXPECT_TRUE(cones.ok()) << cones.error.toStdString();
    EXPECT_EQ(cones.size(), 1u);
    // A successful read clears lastError.
    EXPECT_TRUE(db.lastError().isEmpty());
}

TEST_F(DatabaseFixture, AConeWithoutCalibrationsGetsAllItsTestsOldestFirst) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1));
    ASSERT_TRUE(id);
    QSqlQuery q(db.sqlDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM \"cone_3\"")));
    // Inserted out of date order, so the read has to sort.
    for (double date : {45030.0, 45010.0, 45020.0})
        ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), date, 1, 0, 0, 0}));
    // With no calibration, the last calibration date is 0.0, before every test.
    EXPECT_EQ(db.lastCalibrationDate(*id), 0.0);
    const std::vector<TestRow> rows = db.zeroReadings(*id);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].date, 45010.0);
    EXPECT_EQ(rows[2].date, 45030.0);
}

TEST_F(DatabaseFixture, TheZeroReadingsQueryUsesTheIndex) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1));
    ASSERT_TRUE(id);
    // The plan lines are SQLite's query-plan text; the cone id is bound to both parameters of
    // zeroReadingsSql.
    const QStringList plan = db.queryPlan(Database::zeroReadingsSql(), {*id, *id});
    ASSERT_FALSE(plan.isEmpty()) << db.lastError().toStdString();
    const QString all = plan.join(QLatin1Char('\n'));
    // The tests are searched through the ID_CONE index, with both the cone and the date bound used
    // on it.
    EXPECT_TRUE(all.contains(QStringLiteral("SEARCH cone_1 USING INDEX cone_1_ID_CONE (ID_CONE=? AND DATE>?)")))
        << all.toStdString();
    // Either form is accepted, since SQLite calls the index covering only when it holds every
    // column the query needs.
    EXPECT_TRUE(all.contains(QStringLiteral("USING COVERING INDEX cone_3_ID_CONE")) ||
                all.contains(QStringLiteral("USING INDEX cone_3_ID_CONE")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("SCAN cone_1"))) << all.toStdString();
    // Neither a full scan of the tests table nor a temporary sort structure may appear.
    EXPECT_FALSE(all.contains(QStringLiteral("TEMP B-TREE"))) << all.toStdString();
}

TEST_F(DatabaseFixture, NewCalibrationMeasuresDaysAndResetsTheCounters) {
    Cone c = sampleCone(QStringLiteral("C1"), 1);
    c.data = 45000.75;  // purchased in the evening
    const std::optional<int> id = db.addCone(c);
    ASSERT_TRUE(id);
    // One test of length 1600 raises the counters before the calibration resets them.
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45001, 1600, 0, 0, 0}));
    ASSERT_TRUE(db.addCalibration(*id, 45030.0));
    ASSERT_TRUE(db.addCalibration(*id, 45030.0));  // the same day again is accepted, length 0
    const std::vector<CalibrationRow> rows = db.calibrations(*id);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].length, 30.0);  // from the whole day of 45000.75
    EXPECT_EQ(rows[2].length, 0.0);
    const std::optional<Cone> after = db.cone(*id);
    // sdsok starts again at 0 and sdsnk goes back to 1500.
    EXPECT_EQ(after->sdsok, 0.0);
    EXPECT_EQ(after->sdsnk, 1500.0);
    // sds is a running total that a calibration does not reset.
    EXPECT_EQ(after->sds, 1600.0);
    // An unknown cone id is refused and leaves no row.
    EXPECT_FALSE(db.addCalibration(12345, 45031.0));
    EXPECT_EQ(db.calibrations(12345).size(), 0u);
}

TEST_F(DatabaseFixture, SynchronisationsNewestAndOldest) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1, QStringLiteral("21")));
    ASSERT_TRUE(id);
    EXPECT_FALSE(db.newestSynchronization(*id));
    ASSERT_TRUE(db.addSynchronization(*id, 45010.5, 3.0));
    ASSERT_TRUE(db.addSynchronization(*id, 45030.5, -2.0));
    // Added out of date order: newest and oldest go by date, not by insertion.
    ASSERT_TRUE(db.addSynchronization(*id, 45020.5, std::nullopt));
    EXPECT_EQ(db.newestSynchronization(*id)->date, 45030.5);
    EXPECT_EQ(db.newestSynchronization(*id)->timeDifference, -2.0);
    EXPECT_EQ(db.oldestSynchronization(*id)->date, 45010.5);
    const std::vector<SyncRow> oldestFirst = db.synchronizationsOldestFirst(*id);
    ASSERT_EQ(oldestFirst.size(), 3u);
    EXPECT_EQ(oldestFirst[1].date, 45020.5);
    // A null time difference stays null.
    EXPECT_FALSE(oldestFirst[1].timeDifference);
    // Newest first puts the oldest, 45010.5, at index 2.
    EXPECT_EQ(db.synchronizationsNewestFirst(*id)[2].date, 45010.5);
}

TEST_F(DatabaseFixture, DayNumbersKeepTheWallClockAcrossADaylightSavingChange) {
    // Europe/Warsaw: clocks go from 02:00 to 03:00 on 2024-03-31 and from 03:00 back to 02:00 on
    // 2024-10-27.
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1));
    ASSERT_TRUE(id);
    const QDateTime beforeSpring(QDate(2024, 3, 31), QTime(1, 30), Qt::LocalTime);
    const QDateTime afterSpring(QDate(2024, 3, 31), QTime(3, 30), Qt::LocalTime);
    const QDateTime autumn(QDate(2024, 10, 27), QTime(1, 45, 30), Qt::LocalTime);
    ASSERT_EQ(beforeSpring.secsTo(afterSpring), 3600);  // one real hour apart
    for (const QDateTime& t : {beforeSpring, afterSpring, autumn})
        ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), platform::toDayNumber(t), 1, 0, 0, 0}));

    const std::vector<TestRow> rows = db.tests(*id);
    ASSERT_EQ(rows.size(), 3u);
    // Two wall-clock hours apart as day numbers.
    EXPECT_NEAR(*rows[1].date - *rows[0].date, 2.0 / 24.0, 1e-9);
    EXPECT_EQ(platform::fromDayNumber(*rows[0].date), beforeSpring);
    EXPECT_EQ(platform::fromDayNumber(*rows[1].date), afterSpring);
    EXPECT_EQ(platform::fromDayNumber(*rows[2].date), autumn);
    // 01:30 is 1.5/24 of a day after midnight in the day number.
    EXPECT_EQ(*rows[0].date, std::floor(*rows[0].date) + 1.5 / 24.0);
}

TEST_F(DatabaseFixture, EditingAConeAndItsTests) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 1, QStringLiteral("21")));
    ASSERT_TRUE(id);
    Cone c = *db.cone(*id);
    c.lf = 2.0;
    c.lfsf = 5000;
    // The serial is cleared, which must be stored as null.
    c.serial.reset();
    // Passing a NewSync also adds a synchronisation with difference 12.0.
    ASSERT_TRUE(db.updateCone(c, NewSync{45050.0, 12.0}));
    const Cone stored = *db.cone(*id);
    EXPECT_EQ(stored.lf, 2.0);
    EXPECT_FALSE(stored.serial);
    EXPECT_EQ(db.newestSynchronization(*id)->timeDifference, 12.0);

    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45100, 1, 0.5, 0, 0}));
    TestRow row = db.tests(*id).at(0);
    row.zeroQc = 0.75;
    ASSERT_TRUE(db.updateTest(row));
    EXPECT_EQ(db.tests(*id).at(0).zeroQc, 0.75);
    // An eleven-character operator name is refused by updateTest.
    row.operatorName = QStringLiteral("Eleven char");
    EXPECT_FALSE(db.updateTest(row));
}

// An edit writes the columns it changed, and only while the cone is stored as the editor read it: what
// another program or window changed meanwhile is neither undone nor written over unseen.
TEST_F(DatabaseFixture, AnEditWritesItsColumnsOnlyOverTheConeAsItWasRead) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("SIM-CONE"), 1, QStringLiteral("10")));
    ASSERT_TRUE(id);
    const Cone read = *db.cone(*id);
    Cone edited = read;
    // Only LFSF is edited, so every other column must compare equal to the cone as read.
    edited.lfsf = 5200;

    // A second connection stands for the other program or window.
    Database other;
    ASSERT_TRUE(other.open(path));
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        StoredCone::State state;
        QStringList changed;  // Changed: the columns named
    };
    const Case cases[] = {
        {"a test recorded: the counters are the test's",
         [&] {
             ASSERT_TRUE(other.recordTestEnd(*id, {QStringLiteral("Op"), 45100, 1.0, 0, 0, 0}));
         },
         StoredCone::State::AsRead,
         {}},
        {"a scaling factor changed",
         [&] {
             Cone c = read;
             c.prsf = 3700;
             ASSERT_EQ(other.editCone(read, c, {QStringLiteral("PRSF")}).state, StoredCone::State::AsRead);
         },
         StoredCone::State::Changed,
         {QStringLiteral("PRSF")}},
        {"a range emptied",
         [&] {
             Cone c = read;
             c.pr.reset();
             ASSERT_TRUE(other.updateCone(c));
         },
         StoredCone::State::Changed,
         {QStringLiteral("PR")}},
        {"deleted", [&] { ASSERT_TRUE(other.deleteCone(*id)); }, StoredCone::State::Deleted, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The DELETE empties the tests table, so counters from an earlier case do not carry over.
        ASSERT_TRUE(db.updateCone(read));  // the cone as read, with counters of no test
        QSqlQuery(db.sqlDatabase()).exec(QStringLiteral("DELETE FROM cone_1"));
        c.meanwhile();
        const Cone before = *db.cone(*id);
        // storedSince and editCone must agree on the state.
        EXPECT_EQ(db.storedSince(read).state, c.state);
        const StoredCone found = db.editCone(read, edited, {QStringLiteral("LFSF")});
        EXPECT_EQ(found.state, c.state);
        EXPECT_EQ(found.changed, c.changed);
        const Cone after = *db.cone(*id);
        if (c.state == StoredCone::State::AsRead) {
            EXPECT_EQ(after.lfsf, 5200.0);
            // One test of length 1 gives sds 1, sdsok 1 and sdsnk 1500 - 1 = 1499.
            EXPECT_EQ(after.sds, 1.0);
            EXPECT_EQ(after.sdsok, 1.0);
            EXPECT_EQ(after.sdsnk, 1499.0);
        } else {
            // Nothing written: the cone is as the other left it.
            EXPECT_TRUE(
                differingColumns(before, after,
                                 coneEditColumns() + QStringList{QStringLiteral("DELETED"), QStringLiteral("SDS")})
                    .isEmpty());
            // found.stored is the cone as stored: deleted only in the deleted case.
            EXPECT_EQ(found.stored.deleted, c.state == StoredCone::State::Deleted);
        }
    }
}

TEST_F(DatabaseFixture, AnEditWritesNeitherTheCountersNorTheDeleteFlag) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C"), 1));
    ASSERT_TRUE(id);
    const Cone read = *db.cone(*id);
    Cone edited = read;
    edited.sds = 99;
    edited.deleted = true;
    // Counter, delete-flag and id columns are refused as edit columns, each with an error.
    for (const char* column : {"SDS", "SDSOK", "SDSNK", "NPPK", "DELETED", "ID"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(db.editCone(read, edited, {QLatin1String(column)}).state, StoredCone::State::Failed);
        EXPECT_FALSE(db.lastError().isEmpty());
    }
    const Cone after = *db.cone(*id);
    // The refused edits wrote nothing.
    EXPECT_EQ(after.sds, read.sds);
    EXPECT_FALSE(after.deleted);
}

// A correction of some fields of a test row leaves the others as stored, not as a copy read before.
TEST_F(DatabaseFixture, ACorrectionOfATestRowWritesOnlyItsFields) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C"), 1));
    ASSERT_TRUE(id);
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45100.123456, 2.521, 0.153, 1, 2}));
    TestRow copy = db.tests(*id).at(0);
    TestRow elsewhere = copy;
    elsewhere.length = 3.5;
    // Writes only the length, 3.5.
    ASSERT_TRUE(db.updateTest(elsewhere, {TestField::Length}));
    copy.zeroQc = 0.2;
    // copy still holds the old length, 2.521, but writing only ZeroQc leaves 3.5 in place.
    ASSERT_TRUE(db.updateTest(copy, {TestField::ZeroQc}));
    const TestRow stored = db.tests(*id).at(0);
    EXPECT_EQ(stored.zeroQc, 0.2);
    EXPECT_EQ(stored.length, 3.5);
    // The date keeps its full precision.
    EXPECT_EQ(stored.date, 45100.123456);
    EXPECT_EQ(stored.operatorName, QStringLiteral("Op"));
}

}  // namespace
}  // namespace conedb::testing
