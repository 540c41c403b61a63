// The generated empty database, the schema's rules and what opening accepts or refuses.
#include "TestSupport.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace conedb::testing {
namespace {

TEST(Template, IsGeneratedWithTheFiveTablesTheIndexesAndTheVersion) {
    // CONEDB_TEMPLATE_PATH is fixed at build time. Asserting on it first means a missing template
    // fails here with a clear cause, not later as an open error.
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(CONEDB_TEMPLATE_PATH)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vardex.kdb"));
    copyTemplate(path);
    Database db;
    ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();

    QSqlQuery q(db.sqlDatabase());
    // The schema version lives in SQLite's user_version header field. next() must succeed before
    // value(0), or the query is not on a row.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), kSchemaVersion);

    for (const char* table : {"cone", "cone_1", "cone_2", "cone_3", "cone_4"}) {
        QSqlQuery count(db.sqlDatabase());
        // A table name cannot be bound as a parameter, so it is formatted into the text in double
        // quotes. The streamed name tells which table failed.
        ASSERT_TRUE(count.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(table))) && count.next())
            << table;
        EXPECT_EQ(count.value(0).toInt(), 0) << table;
        QSqlQuery index(db.sqlDatabase());
        index.prepare(QStringLiteral("SELECT name FROM pragma_index_list(?)"));
        index.addBindValue(QString::fromLatin1(table));
        ASSERT_TRUE(index.exec());
        // The parent table "cone" is skipped. Only the four detail tables must carry an index.
        if (QLatin1String(table) != QLatin1String("cone")) {
            // Only the first index listed is inspected. Its column at seqno 0 must be ID_CONE, so
            // looking up one cone's rows can use that index.
            ASSERT_TRUE(index.next()) << table;
            QSqlQuery first(db.sqlDatabase());
            first.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"));
            first.addBindValue(index.value(0));
            ASSERT_TRUE(first.exec() && first.next());
            EXPECT_EQ(first.value(0).toString(), QStringLiteral("ID_CONE")) << table;
        }
    }
}

// Column names holding parentheses only work when quoted. One test row is written, then read back
// both raw and through tests(), to show that every such name round-trips.
TEST_F(DatabaseFixture, ParenthesisedColumnsSurviveAnInsertAndARead) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 101));
    ASSERT_TRUE(id) << db.lastError().toStdString();
    // The later checks show where the six values land: "Anna" is the operator, 45100.25 the date
    // and 12.34 the length. The remaining three go to ZEROTEST_QC(NA), ZEROTEST_FS(NB) and
    // ZEROTEST_U(NC).
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Anna"), 45100.25, 12.34, 0.125, -0.0625, 1e-3}))
        << db.lastError().toStdString();

    // Read back through the column names as a table model would see them.
    QSqlQuery q(db.sqlDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"cone_1\"")) && q.next());
    const QSqlRecord record = q.record();
    // indexOf gives -1 for an unknown name. This catches a column stored under another spelling
    // before value() returns an invalid variant that would read as 0.
    ASSERT_NE(record.indexOf(QStringLiteral("ZEROTEST_QC(NA)")), -1);
    // 0.125 and -0.0625 are exact in binary, and 1e-3 is stored and read back as the same double.
    // That is why even the plain EXPECT_EQ checks below can compare exactly.
    EXPECT_DOUBLE_EQ(record.value(QStringLiteral("ZEROTEST_QC(NA)")).toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(record.value(QStringLiteral("ZEROTEST_FS(NB)")).toDouble(), -0.0625);
    EXPECT_DOUBLE_EQ(record.value(QStringLiteral("ZEROTEST_U(NC)")).toDouble(), 1e-3);

    const std::vector<TestRow> rows = db.tests(*id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].zeroQc, 0.125);
    EXPECT_EQ(rows[0].zeroFs, -0.0625);
    EXPECT_EQ(rows[0].zeroU, 1e-3);
    EXPECT_EQ(rows[0].operatorName, QStringLiteral("Anna"));
    EXPECT_EQ(rows[0].date, 45100.25);
    EXPECT_EQ(rows[0].length, 12.34);
}

// The newest test row is deleted and another is inserted. If ids 1 and 2 existed and 2 is deleted,
// the new row must get 3, not a reused 2.
TEST_F(DatabaseFixture, IdsAreNeverReused) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 101));
    ASSERT_TRUE(id);
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("A"), 45100, 1, 0, 0, 0}));
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("A"), 45101, 1, 0, 0, 0}));
    const std::vector<TestRow> before = db.tests(*id);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(db.deleteTest(before[1].id));
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("A"), 45102, 1, 0, 0, 0}));
    const std::vector<TestRow> after = db.tests(*id);
    ASSERT_EQ(after.size(), 2u);
    // Rows are compared by position, so tests() is relied on here to list the newest row last.
    EXPECT_GT(after[1].id, before[1].id);
}

// Each statement must fail inside the database itself, showing the limits are kept by the schema
// and not only by the library. The cone added above already has detail rows, so the final DELETE
// is refused.
TEST_F(DatabaseFixture, TheFileRefusesWhatJetWouldHaveRefused) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 101));
    ASSERT_TRUE(id);
    struct Case {
        const char* sql;
        const char* why;
    };
    const Case cases[] = {
        {"UPDATE \"cone\" SET \"NAME\" = '1234567890123456'", "name of 16 characters"},
        {"UPDATE \"cone\" SET \"TYPE\" = '123456789012345678901'", "type of 21 characters"},
        {"UPDATE \"cone\" SET \"SERIAL\" = 2147483648", "serial beyond 32 bits"},
        {"UPDATE \"cone\" SET \"DELETED\" = 2", "boolean other than 0/1"},
        {"UPDATE \"cone\" SET \"USBCONE\" = -1", "boolean other than 0/1"},
        {"INSERT INTO \"cone_1\" (\"ID_CONE\", \"OPERATOR\") VALUES (1, '12345678901')", "operator of 11 characters"},
        {"INSERT INTO \"cone_1\" (\"ID_CONE\") VALUES (999)", "test of a cone that does not exist"},
        {"DELETE FROM \"cone\"", "removing a cone that has detail rows"},
    };
    for (const Case& c : cases) {
        QSqlQuery q(db.sqlDatabase());
        // EXPECT rather than ASSERT lets every case run, and each one that wrongly succeeds
        // reports its reason.
        EXPECT_FALSE(q.exec(QString::fromLatin1(c.sql))) << c.why;
    }
    QSqlQuery ok(db.sqlDatabase());
    // The boundary values are accepted: 15 characters for NAME and the lowest 32-bit SERIAL. This
    // pins the limits exactly rather than one off.
    EXPECT_TRUE(ok.exec(QStringLiteral("UPDATE \"cone\" SET \"NAME\" = '123456789012345', \"SERIAL\" = -2147483648")));

    // The library refuses the same before writing anything.
    Cone tooLong = sampleCone(QStringLiteral("1234567890123456"), 5);
    // addCone refuses the 16-character name itself. The count of cones in use staying at one shows
    // nothing was written.
    EXPECT_FALSE(db.addCone(tooLong));
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_EQ(db.conesInUse().size(), 1u);
}

// The 19-character name is kept as its first ten characters. The column itself refuses 11
// characters, as the previous test shows, so the writer must shorten the name before inserting.
TEST_F(DatabaseFixture, TheWriterCutsTheOperatorsNameToItsColumn) {
    const std::optional<int> id = db.addCone(sampleCone(QStringLiteral("C1"), 101));
    ASSERT_TRUE(id);
    ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Maximilian Kowalski"), 45100, 1, 0, 0, 0}));
    EXPECT_EQ(db.tests(*id).at(0).operatorName, QStringLiteral("Maximilian"));
}

// --- opening ---------------------------------------------------------------------------------------

TEST(Opening, AMissingFileIsReportedAndNeverCreated) {
    // The temporary directory starts empty, so the path inside it surely names no file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vardex.kdb"));
    Database db;
    EXPECT_FALSE(db.open(path));
    EXPECT_EQ(db.openError(), OpenError::Missing);
    EXPECT_TRUE(db.lastError().contains(path));
    EXPECT_FALSE(db.isOpen());
    // The SQLite driver would create an empty file on open, so the file must still be absent after
    // the refused open.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(Opening, FilesThatAreNoConeDatabaseAreReportedAndLeftAlone) {
    struct Case {
        const char* name;
        QByteArray content;
        OpenError expected;
    };
    // To SQLite an empty file is a valid, empty database, so it is reported as lacking the cone
    // tables. The text, 29 bytes repeated 200 times (5800 bytes), is no database at all.
    const Case cases[] = {
        {"empty file", QByteArray(), OpenError::NotConeDatabase},
        {"text file", QByteArray("Standard Jet DB\r\nnot really\r\n").repeated(200), OpenError::NotADatabase},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vardex.kdb"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        Database db;
        EXPECT_FALSE(db.open(path)) << c.name;
        EXPECT_EQ(db.openError(), c.expected) << c.name;
        EXPECT_FALSE(db.lastError().isEmpty()) << c.name;
        EXPECT_FALSE(db.isOpen()) << c.name;
        // After a refusal, both the wrapper and its underlying connection must be left closed.
        EXPECT_FALSE(db.sqlDatabase().isOpen()) << c.name;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Comparing the exact bytes shows the failed open wrote nothing, not even a header into
        // the empty file.
        EXPECT_EQ(f.readAll(), c.content) << c.name << ": the file was changed";
    }
}

// Each case damages its own copy of the template through a connection closed at the end of its
// block. A fresh open must then refuse the file with the expected kind of error and a message
// naming the cause.
TEST(Opening, ADatabaseWithoutTheConeTablesOrFromANewerVersionIsRefused) {
    QTemporaryDir dir;
    struct Case {
        const char* sql;
        OpenError expected;
        const char* mentions;
    };
    const Case cases[] = {
        {"DROP TABLE \"cone_4\"", OpenError::NotConeDatabase, "cone_4"},
        {"ALTER TABLE \"cone_1\" RENAME COLUMN \"ZEROTEST_U(NC)\" TO \"ZU\"", OpenError::NotConeDatabase,
         "ZEROTEST_U(NC)"},
        {"PRAGMA user_version = 3", OpenError::NewerSchema, "newer"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A separate file per case keeps one case's damage from reaching the next.
        const QString path = dir.filePath(QStringLiteral("db%1.kdb").arg(++n));
        copyTemplate(path);
        {
            Database setup;
            ASSERT_TRUE(setup.open(path));
            QSqlQuery q(setup.sqlDatabase());
            ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().text().toStdString();
        }
        // The damage was made after a successful open, so only this second open sees it.
        Database db;
        EXPECT_FALSE(db.open(path)) << c.sql;
        EXPECT_EQ(db.openError(), c.expected) << c.sql;
        EXPECT_TRUE(db.lastError().contains(QLatin1String(c.mentions))) << db.lastError().toStdString();
    }
}

// A file of the first version held the serial number as 16 bits. Opening it brings it up to date: the
// cones keep their rows, IDs and detail rows, the next cone gets a new ID, and serials beyond 16 bits
// are taken.
TEST(Opening, AFileWithSixteenBitSerialsTakesThirtyTwoBitSerialsOnceOpened) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.kdb"));
    copyTemplate(path);
    // kept holds the id of the surviving cone. If addCone failed it is -1, and the assert on
    // recordTestEnd then fails.
    int kept = 0;
    {
        Database setup;
        ASSERT_TRUE(setup.open(path));
        // 32767 is the largest 16-bit serial, so this row still fits the narrowed check written
        // below.
        kept = setup.addCone(sampleCone(QStringLiteral("OLD"), 32767)).value_or(-1);
        const int gone = setup.addCone(sampleCone(QStringLiteral("GONE"), 2)).value_or(-1);
        ASSERT_TRUE(setup.recordTestEnd(kept, {QStringLiteral("Op"), 45001.5, 10, 0.1, 0.2, 0.3}));
        QSqlQuery q(setup.sqlDatabase());
        // The newest cone removed outright: its ID must still never come back.
        for (const QString& sql :
             {QStringLiteral("DELETE FROM \"cone_2\" WHERE \"ID_CONE\" = %1").arg(gone),
              QStringLiteral("DELETE FROM \"cone_3\" WHERE \"ID_CONE\" = %1").arg(gone),
              QStringLiteral("DELETE FROM \"cone\" WHERE \"ID\" = %1").arg(gone)})
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // The first version's table "cone", as its template had it.
    const QString narrow = rawRows(path, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'cone'"))
                               .value(0)
                               .replace(QStringLiteral("-2147483648 AND 2147483647"), QStringLiteral("-32768 AND 32767"))
                               .replace(QStringLiteral("CREATE TABLE \"cone\""), QStringLiteral("CREATE TABLE \"cone_v1\""));
    // The replacements only work if the template spells the range exactly as searched. Otherwise
    // this assert fails instead of the test silently keeping a 32-bit table.
    ASSERT_TRUE(narrow.contains(QStringLiteral("BETWEEN -32768 AND 32767")));
    // The rows are copied into a table with the narrow check, the old table is replaced by
    // renaming, and the file is marked as version 1. The AUTOINCREMENT counter is set to kept + 1,
    // so the removed cone's id still counts as handed out.
    for (const QString& sql : {narrow, QStringLiteral("INSERT INTO \"cone_v1\" SELECT * FROM \"cone\""),
                               QStringLiteral("DROP TABLE \"cone\""),
                               QStringLiteral("ALTER TABLE \"cone_v1\" RENAME TO \"cone\""),
                               QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = 'cone'").arg(kept + 1),
                               QStringLiteral("PRAGMA user_version = 1")})
        rawRows(path, sql);
    // Both markers are checked before opening, so the upgrade below starts from a genuine
    // version-1 file.
    ASSERT_EQ(rawRows(path, QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("1")});
    ASSERT_TRUE(rawRows(path, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'cone'"))
                    .value(0)
                    .contains(QStringLiteral("-32768 AND 32767")));

    Database db;
    // This open performs the upgrade. Afterwards the version must equal kSchemaVersion, and the
    // surviving cone must keep its id, serial and test row.
    ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
    QSqlQuery q(db.sqlDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), kSchemaVersion);
    const Rows<Cone> cones = db.conesInUse();
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_EQ(cones[0].id, kept);
    EXPECT_EQ(cones[0].serial, 32767);
    EXPECT_EQ(db.tests(kept).size(), 1u);
    // 12345678 is beyond 32767, so the old check would refuse it. Success shows the widened range
    // is in force.
    const std::optional<int> added = db.addCone(sampleCone(QStringLiteral("NEW"), 12345678));
    ASSERT_TRUE(added) << db.lastError().toStdString();
    // Worked: if kept is 1, the removed cone was 2 and the counter holds 2, so the new cone gets
    // 3. An upgrade that rebuilt the counter from the remaining rows would give 2.
    EXPECT_EQ(*added, kept + 2) << "an ID handed out before is never handed out again";
    // value_or(Cone{}) yields a default Cone when no cone is found, so the comparison fails
    // instead of reading an empty optional.
    EXPECT_EQ(db.coneInUseBySerial(12345678).value_or(Cone{}).id, *added);
    // The detail tables still point at the cones, and the file is sound.
    QSqlQuery orphan(db.sqlDatabase());
    // The orphan insert must still be refused, showing that the link from cone_1 to "cone"
    // survived the rebuild.
    EXPECT_FALSE(orphan.exec(QStringLiteral("INSERT INTO \"cone_1\" (\"ID_CONE\") VALUES (999)")));
    db.close();
    // The connection is closed before the file is checked. A sound file gives the single row "ok"
    // here and no rows from foreign_key_check.
    EXPECT_EQ(rawRows(path, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(rawRows(path, QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

TEST(Opening, APathWithBlanksAndUriCharactersOpens) {
    QTemporaryDir dir;
    // A blank, '#', '?' and '%' all carry meaning in a file: URI, so this path must still be
    // opened as a plain file name.
    const QString path = dir.filePath(QStringLiteral("odd #name? 50%.kdb"));
    copyTemplate(path);
    Database db;
    EXPECT_TRUE(db.open(path)) << db.lastError().toStdString();
    EXPECT_TRUE(db.addCone(sampleCone(QStringLiteral("C1"), 1)));
    db.close();
    EXPECT_FALSE(db.isOpen());
    // Reopening the same object after close() must work and must find the cone written before.
    EXPECT_TRUE(db.open(path));
    EXPECT_EQ(db.conesInUse().size(), 1u);
}

}  // namespace
}  // namespace conedb::testing
