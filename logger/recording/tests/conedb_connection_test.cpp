// The field logger's data module: first run, opening, the hand-over to the cone database program,
// FindSynchronization and SecondsToDayOffset.
#include "conedb_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cmath>

namespace recording::conedbtesting {
namespace {

// Drives the field logger's data module through start-up (DataModuleCreate), connecting and
// disconnecting (OpenConeTables, TestOpenTables, CloseConeTables), the hand-over to the cone
// database program (StartConeDatabase) and the lookups FindSynchronization and SecondsToDayOffset,
// all against real database files made in the fixture's temporary folders. The module's hooks
// stand in for the restore window, program starts and minimising, so each test counts those calls
// and decides their results. The prompter records every message shown, in order, and shownTexts()
// returns their texts. Each FirstRun case rebuilds the folders from nothing and closes the tables
// at its end, so no file or connection carries over into the next case.
TEST_F(ConeDbFixture, FirstRun) {
    struct Case {
        const char* name;
        bool hasTemplate;
        bool hasLive;
        StartUpResult expected;
        int windows;           // times the restore window was shown
        QStringList messages;  // in order
        QStringList coneNamesAfter;
    };
    const QString live = conedb::databasePath();
    const QString unopened = QStringLiteral("The cone database %1 cannot be opened").arg(live);
    // Messages are matched as substrings in order, so "does not exist" passes for any message that
    // contains it; the first case expects the restore window once and three messages.
    const Case cases[] = {
        {"no template, no database",
         false,
         false,
         StartUpResult::Failed,
         1,
         {QStringLiteral("Can't find empty database"), QStringLiteral("does not exist"),
          QStringLiteral("does not exist")},
         {}},
        {"template without a live file",
         true,
         false,
         StartUpResult::NoConeInUse,
         0,
         {QStringLiteral("Please update your cone data.")},
         {}},
        {"both present", true, true, StartUpResult::Ready, 1, {}, {QStringLiteral("Kept")}},
        {"live file without template",
         false,
         true,
         StartUpResult::Ready,
         1,
         {QStringLiteral("Can't find empty database")},
         {QStringLiteral("Kept")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the root folder and the template returns each case to a first-run state;
        // otherwise an earlier case's live file would still be there.
        QDir(tmp.filePath(QStringLiteral("root"))).removeRecursively();
        QFile::remove(programDir + QStringLiteral("/emptyvardex.kdb"));
        prompter.shown.clear();
        if (c.hasTemplate) installTemplate();
        QByteArray liveBefore;
        if (c.hasLive) {
            // The bytes are kept to prove that start-up saves a copy of the live file without
            // changing the file itself.
            makeDatabase(live, {cone(QStringLiteral("Kept"), 11)});
            liveBefore = fileBytes(live);
        }
        int windows = 0;
        // The window restores nothing and reports that, so start-up goes on with whatever is on
        // disk; the count is compared with c.windows, which is 0 for "template without a live
        // file".
        dm().hooks.showBackupWindow = [&] {
            ++windows;
            return false;
        };
        // Reports a successful start without launching anything, so the NoConeInUse case runs no
        // real program.
        dm().hooks.startProgram = [](const QString&) { return true; };

        // Both first-run tests pass true; the other tests pass false.
        EXPECT_EQ(dm().DataModuleCreate(true), c.expected);
        EXPECT_EQ(windows, c.windows);
        const QStringList shown = shownTexts();
        // Asserting the count first keeps shown[i] and c.messages[i] in range in the loop below.
        ASSERT_EQ(shown.size(), c.messages.size()) << shown.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i].contains(c.messages[i])) << shown[i].toStdString();
        if (c.hasLive) {
            // The copy made before the installation holds the cone the live file had.
            const QString saved = conedb::backupFolder() + QStringLiteral("/_Before last installation .kdb");
            EXPECT_EQ(coneNames(saved), QStringList{QStringLiteral("Kept")});
            EXPECT_EQ(fileBytes(live), liveBefore);
        }
        if (c.expected == StartUpResult::Ready) {
            EXPECT_TRUE(dm().connected());
            QStringList names;
            for (const conedb::Cone& k : dm().db().conesInUse()) names << k.name;
            EXPECT_EQ(names, c.coneNamesAfter);
        } else {
            EXPECT_FALSE(dm().connected());
        }
        // The live file exists afterwards in every case except Failed; in "template without a live
        // file" the template was put in its place.
        EXPECT_EQ(QFileInfo::exists(live), c.expected != StartUpResult::Failed);
        // Closing frees the file, so the next case can delete the root folder.
        dm().CloseConeTables();
    }
}

// The first run after an installation never loses the database it finds: a safety copy that cannot
// be made, or an empty database that cannot be put in place, is said, and the live file stays.
TEST_F(ConeDbFixture, FirstRunFileFailuresAreReportedAndKeepTheLiveDatabase) {
    const QString live = conedb::databasePath();
    installTemplate();

    // A file where the backup folder goes: the copy "before last installation" cannot be made.
    makeDatabase(live, {cone(QStringLiteral("Kept"), 11)});
    const QByteArray liveBefore = fileBytes(live);
    {
        // A plain file at the backup folder's path stops the folder from being made; the braces
        // close the QFile before start-up runs.
        QFile blocker(conedb::backupFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    int windows = 0;
    dm().hooks.showBackupWindow = [&] {
        ++windows;
        return false;
    };
    EXPECT_EQ(dm().DataModuleCreate(true), StartUpResult::Ready);
    QStringList shown = shownTexts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Can't make before instalation backup\n")))
        << shown[0].toStdString();
    // When the safety copy cannot be made, the restore window is expected not to appear at all.
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(fileBytes(live), liveBefore);
    dm().CloseConeTables();
    // The blocking file is removed so the second half of the test can make backups again.
    QFile::remove(conedb::backupFolder());

    // A damaged empty database is not copied into place.
    ASSERT_TRUE(QFile::remove(live));
    {
        QFile damaged(programDir + QStringLiteral("/emptyvardex.kdb"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Plain text repeated to 1400 bytes has no SQLite header, so it must not be copied into
        // place as the live database.
        damaged.write(QByteArray("not a database").repeated(100));
    }
    prompter.shown.clear();
    EXPECT_EQ(dm().DataModuleCreate(true), StartUpResult::Failed);
    shown = shownTexts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Can't copy empty database\n"))) << shown[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(live));
    // The hook captures the local windows by reference, so it is cleared before that variable goes
    // out of scope.
    dm().hooks.showBackupWindow = nullptr;
}

TEST_F(ConeDbFixture, AnUnreadableDatabaseIsReportedAndTheRestoreWindowOffersACopy) {
    const QString live = conedb::databasePath();
    QDir().mkpath(conedb::databaseFolder());
    QFile f(live);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file of text that SQLite refuses, so opening it fails with "not a database".
    f.write(QByteArray("this is not the cone database\n").repeated(100));
    f.close();
    const QString copy = conedb::backupFolder() + QStringLiteral("/vardex1.kdb");
    makeDatabase(copy, {cone(QStringLiteral("From copy"), 5)});

    dm().hooks.showBackupWindow = [&] {
        QString why;
        // The restore window is played by restoreDatabase: it copies the backup over the live file
        // and keeps a .safety file; returning its result lets start-up reopen the restored file.
        const bool ok = conedb::restoreDatabase(copy, live, copy + QStringLiteral(".safety"), 1000, &why);
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    };
    EXPECT_EQ(dm().DataModuleCreate(false), StartUpResult::Ready);
    // Only the message about the unreadable file is expected; the successful restore adds none.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("not a database")))
        << prompter.shown[0].text.toStdString();
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Error);
    ASSERT_TRUE(dm().connected());
    EXPECT_EQ(dm().db().conesInUse().at(0).name, QStringLiteral("From copy"));
}

// A database that opens but whose cone table fails when read (here a view that overflows for every
// row) ends the start with the reason; the file is left as it was and closed.
TEST_F(ConeDbFixture, AConeTableThatCannotBeReadEndsTheStartWithTheReason) {
    const QString live = conedb::databasePath();
    makeDatabase(live, {cone(QStringLiteral("C"), 1)});
    {
        // A separately named connection edits the file directly; it is removed only after raw and
        // q have gone out of scope, as Qt requires before removeDatabase.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("break-cone"));
        raw.setDatabaseName(live);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE \"cone\" RENAME TO cone_kept")));
        // abs() of the smallest 64-bit integer raises SQLite's "integer overflow" error, and the 0
        // * ID term makes the filter run for every row, so any read of "cone" fails while opening
        // the file still works.
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE VIEW \"cone\" AS SELECT * FROM cone_kept "
                                  "WHERE abs(-9223372036854775807 - 1 + 0 * ID) > 0")));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("break-cone"));
    // The snapshot shows that a failed start leaves the file byte for byte as it was.
    const QByteArray before = fileBytes(live);

    EXPECT_EQ(dm().DataModuleCreate(false), StartUpResult::Failed);
    ASSERT_EQ(prompter.shown.size(), 1u) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("Database error !!\r") +
                                                  QDir::toNativeSeparators(live) + QLatin1Char('\r')))
        << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("integer overflow")))
        << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(
        prompter.shown[0].text.endsWith(QStringLiteral("\nThe program cannot work without its cone database.")));
    EXPECT_FALSE(dm().connected());
    EXPECT_EQ(fileBytes(live), before);
}

TEST_F(ConeDbFixture, OnlyDeletedConesSendTheUserToTheConeDatabaseProgram) {
    const QString live = conedb::databasePath();
    const std::vector<int> ids = makeDatabase(live, {cone(QStringLiteral("Old"), 1)});
    {
        conedb::Database db;
        ASSERT_TRUE(db.open(live));
        ASSERT_TRUE(db.deleteCone(ids.at(0)));
    }
    // An executable stub in the program folder gives the module a program to start; the
    // startProgram hook intercepts the call, so the script never runs.
    QFile program(programDir + QStringLiteral("/Pelmora"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(program.permissions() | QFile::ExeOwner);

    QStringList started;
    int minimised = 0;
    dm().hooks.startProgram = [&](const QString& path) {
        // Checked inside the hook so the connection must already be closed at the moment of the
        // start, not just afterwards.
        EXPECT_FALSE(dm().connected()) << "the file must be free when the cone database program starts";
        started << path;
        return true;
    };
    dm().hooks.minimizeApplication = [&] { ++minimised; };

    EXPECT_EQ(dm().DataModuleCreate(false), StartUpResult::NoConeInUse);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Please update your cone data.")});
    EXPECT_EQ(started, QStringList{programDir + QStringLiteral("/Pelmora")});
    EXPECT_EQ(minimised, 1);
    EXPECT_FALSE(dm().connected());

    // The main menu reconnects after the cone database program ends.
    EXPECT_TRUE(dm().OpenConeTables());
    EXPECT_TRUE(dm().TestOpenTables());
}

TEST_F(ConeDbFixture, WithoutTheConeDatabaseProgramNothingStartsAndNothingIsSaid) {
    makeDatabase(conedb::databasePath(), {cone(QStringLiteral("C"), 1)});
    ASSERT_TRUE(dm().OpenConeTables());
    bool called = false;
    // The assignment sets the flag and returns true. No program file exists in programDir here, so
    // the hook must never be called, yet the connection still ends closed.
    dm().hooks.startProgram = [&](const QString&) { return called = true; };
    EXPECT_FALSE(dm().StartConeDatabase());
    EXPECT_FALSE(called);
    EXPECT_FALSE(dm().connected());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ConeDbFixture, OpeningNeverCreatesAMissingDatabase) {
    // With no file present, opening fails with a reason and must not create an empty database.
    EXPECT_FALSE(dm().OpenConeTables());
    EXPECT_FALSE(dm().lastError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(conedb::databasePath()));
    EXPECT_FALSE(dm().TestOpenTables());
}

TEST_F(ConeDbFixture, FindSynchronizationAtTheBoundaries) {
    const QString live = conedb::databasePath();
    const std::vector<int> ids = makeDatabase(live, {cone(QStringLiteral("Orva"), 77, QStringLiteral("21")),
                                                     cone(QStringLiteral("Other"), 78, QStringLiteral("21"))});
    {
        conedb::Database db;
        ASSERT_TRUE(db.open(live));
        // Cone 77 gets rows at days 100, 110 and 120 with differences of 10, 3600 and -90061
        // seconds; cone 78's row at 105 checks that the lookup filters by serial.
        ASSERT_TRUE(db.addSynchronization(ids[0], 100.0, 10.0));
        ASSERT_TRUE(db.addSynchronization(ids[0], 110.0, 3600.0));
        ASSERT_TRUE(db.addSynchronization(ids[0], 120.0, -90061.0));
        ASSERT_TRUE(db.addSynchronization(ids[1], 105.0, 1.0));
    }
    ASSERT_TRUE(dm().OpenConeTables());

    struct Case {
        const char* name;
        int serial;
        double after, before;
        bool found;
        double syncDate, interval, differenceSeconds;  // the later row's TIMEDIFFERENCE
    };
    // The first case traces like this: stamps 101 to 105 lie inside 100..110, so syncDate is 100,
    // interval is 10 and difference is -3600 / 86400, that is -1/24 day, taken from the later row.
    // Spans that touch or cross a synchronisation at the wrong end, or lie outside all rows, find
    // nothing.
    const Case cases[] = {
        {"recording between the first and second", 77, 105.0, 101.0, true, 100.0, 10.0, 3600.0},
        {"newest stamp exactly at a synchronisation: the next one is taken", 77, 110.0, 101.0, false, 0, 0, 0},
        {"newest stamp exactly at a synchronisation, oldest after it", 77, 110.0, 110.5, true, 110.0, 10.0, -90061.0},
        {"oldest stamp exactly at the earlier synchronisation", 77, 115.0, 110.0, false, 0, 0, 0},
        {"before the first synchronisation: it is its own predecessor", 77, 99.0, 98.0, false, 0, 0, 0},
        {"after the last synchronisation", 77, 120.0, 119.0, false, 0, 0, 0},
        {"unknown serial", 79, 105.0, 101.0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start at non-zero values so the test can show that a failed lookup sets
        // difference and interval to 0; syncDate is not checked in that case.
        double difference = 99, syncDate = -1, interval = 99;
        EXPECT_EQ(dm().FindSynchronization(c.serial, difference, syncDate, interval, c.after, c.before), c.found);
        if (c.found) {
            EXPECT_EQ(syncDate, c.syncDate);
            EXPECT_EQ(interval, c.interval);
            // The result is the later row's seconds, negated and turned into days.
            EXPECT_NEAR(difference, -c.differenceSeconds / 86400.0, 1e-12);
        } else {
            EXPECT_EQ(difference, 0.0);
            EXPECT_EQ(interval, 0.0);
        }
    }

    // A deleted cone is not looked at.
    {
        conedb::Database db;
        ASSERT_TRUE(db.open(live));
        // Once cone 77 is deleted, the stamps that matched in the first case find nothing.
        ASSERT_TRUE(db.deleteCone(ids[0]));
    }
    double difference = 0, syncDate = 0, interval = 0;
    EXPECT_FALSE(dm().FindSynchronization(77, difference, syncDate, interval, 105.0, 101.0));
}

TEST(SecondsToDayOffset, TurnsSecondsIntoANegatedDaySpan) {
    struct Case {
        double seconds;
        double expectedDays;
    };
    // Expected values are in days, so these are the day fractions of one unit each.
    const double day = 1.0, hour = 1.0 / 24, minute = 1.0 / 1440, second = 1.0 / 86400;
    // Whole seconds are kept and the fraction dropped toward zero, then the sign is flipped: 90061
    // s is one day, hour, minute and second, so it gives their negated sum; 59.9 gives -59 seconds
    // and -3600.7 gives +1 hour. NaN, infinity and 1e300 give 0.
    const Case cases[] = {
        {90061, -(day + hour + minute + second)},
        {-30, 30 * second},
        {0, 0},
        {59.9, -59 * second},
        {-3600.7, hour},
        {86399, -(23 * hour + 59 * minute + 59 * second)},
        {864000, -10 * day},
        {std::nan(""), 0},
        {INFINITY, 0},
        {1e300, 0},
    };
    // The 1e-12 tolerance allows for rounding in the day fractions; the seconds value is printed
    // so a failing case can be identified.
    for (const Case& c : cases) EXPECT_NEAR(SecondsToDayOffset(c.seconds), c.expectedDays, 1e-12) << c.seconds;
}

}  // namespace
}  // namespace recording::conedbtesting
