// The backup listing and the restore through the library's safe restore, against temporary files.
#include "Support.h"
#include "conedb/DatabaseFile.h"
#include "pelmora/DataModule.h"

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>

namespace pelmora {
namespace {

// folder() names a Backup folder inside the temporary directory; each test creates it itself when
// needed.
class Backups : public testing::DatabaseFixture {
protected:
    QString folder() { return dir.filePath(QStringLiteral("Backup")); }
};

// A folder whose name ends in .kdb and a .txt file are both left out, and the list comes out
// sorted by name.
TEST_F(Backups, OnlyKdbFilesAreListedNotFoldersOrOtherFiles) {
    QDir().mkpath(folder() + QStringLiteral("/folder.kdb"));
    QFile::copy(path, folder() + QStringLiteral("/b.kdb"));
    QFile::copy(path, folder() + QStringLiteral("/a.kdb"));
    QFile other(folder() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    const auto list = listBackups(folder());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].path.endsWith(QStringLiteral("/a.kdb")));
    // The display text starts with the file name followed by padding spaces.
    EXPECT_TRUE(list[0].display.startsWith(QStringLiteral("a.kdb     ")));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(listBackups(dir.filePath(QStringLiteral("none"))).empty());
}

// The backup is taken while only OLD exists, so after the restore NEW is gone even though the
// database stays open.
TEST_F(Backups, ARestoreBringsBackTheBackupsConesAndKeepsTheLiveFile) {
    ASSERT_TRUE(db.addCone(testing::sampleCone(QStringLiteral("OLD"), 1)));
    QDir().mkpath(folder());
    const QString backup = folder() + QStringLiteral("/copy.kdb");
    QString error;
    ASSERT_TRUE(conedb::copyDatabase(path, backup, 1000, &error)) << error.toStdString();
    ASSERT_TRUE(db.addCone(testing::sampleCone(QStringLiteral("NEW"), 2)));
    ASSERT_TRUE(restoreBackup(db, backup, path, folder(), &error)) << error.toStdString();
    ASSERT_TRUE(db.isOpen());
    const auto cones = db.conesInUse();
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_EQ(cones[0].name, QStringLiteral("OLD"));
    // The file as it was before is kept beside the backups.
    conedb::Database before;
    // The live file from before the restore is saved in the backup folder under this name, still
    // holding both cones.
    ASSERT_TRUE(before.open(folder() + QStringLiteral("/_Before restore.kdb")));
    EXPECT_EQ(before.conesInUse().size(), 2u);
}

// The copy of the live file kept before a restore is as private as the live file, whether that is a
// database or a file too damaged to read.
TEST_F(Backups, TheCopyKeptBeforeARestoreKeepsTheLiveFilesMode) {
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QDir().mkpath(folder());
    const QString backup = folder() + QStringLiteral("/copy.kdb");
    QString error;
    ASSERT_TRUE(conedb::copyDatabase(path, backup, 1000, &error)) << error.toStdString();
    const QString kept = folder() + QStringLiteral("/_Before restore.kdb");
    // The same restore is run once over a readable database and once over a file overwritten with
    // text.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged live file" : "live database");
        db.close();
        // Removing the kept copy makes each pass check a freshly written copy.
        QFile::remove(kept);
        if (damaged) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("this is no database");
        }
        ASSERT_TRUE(QFile::setPermissions(path, privateMode));
        // With this umask a newly created file would be readable by group and others, so an
        // owner-only result shows that the live file's mode was carried over.
        const mode_t old = ::umask(022);  // a new file would be readable by all
        const bool restored = restoreBackup(db, backup, path, folder(), &error);
        ::umask(old);
        ASSERT_TRUE(restored) << error.toStdString();
        ASSERT_TRUE(QFileInfo::exists(kept));
        EXPECT_EQ(QFileInfo(kept).permissions(), privateMode);
    }
}

// A file that is not a database makes the restore fail with a message starting with the heading
// and a carriage return, while the live database stays open with its one cone.
TEST_F(Backups, ABadBackupLeavesTheLiveDatabaseAsItWasAndConnected) {
    ASSERT_TRUE(db.addCone(testing::sampleCone(QStringLiteral("LIVE"), 1)));
    QDir().mkpath(folder());
    const QString bad = folder() + QStringLiteral("/bad.kdb");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no database");
    f.close();
    QString error;
    EXPECT_FALSE(restoreBackup(db, bad, path, folder(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error restoring backup\r")));
    ASSERT_TRUE(db.isOpen());
    ASSERT_EQ(db.conesInUse().size(), 1u);
    EXPECT_EQ(db.conesInUse()[0].name, QStringLiteral("LIVE"));
}

TEST_F(Backups, DatabaseErrorSaysWhichFileAndWhy) {
    conedb::Database missing;
    const QString p = dir.filePath(QStringLiteral("Data/vardex.kdb"));
    EXPECT_FALSE(missing.open(p));
    const QString text = databaseErrorText(missing, p);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Database error !!\r") + QDir::toNativeSeparators(p) + QLatin1Char('\r')));
    // The text must go past the heading, the path and one separator, so some reason follows.
    EXPECT_GT(text.size(), QStringLiteral("Database error !!\r").size() + p.size() + 1);
}

// Only the first argument after the program name is checked, matching "debug" in any case and
// anywhere inside the word.
TEST(DebugTrace, FirstArgumentInAnyCaseOrInsideAWord) {
    EXPECT_TRUE(debugTraceRequested({QStringLiteral("p"), QStringLiteral("debug")}));
    EXPECT_TRUE(debugTraceRequested({QStringLiteral("p"), QStringLiteral("xDeBuGx")}));
    EXPECT_FALSE(debugTraceRequested({QStringLiteral("p")}));
    EXPECT_FALSE(debugTraceRequested({QStringLiteral("p"), QStringLiteral("x"), QStringLiteral("DEBUG")}));
}

}  // namespace
}  // namespace pelmora
