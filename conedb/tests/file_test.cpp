// Whole-file operations: checks, consistent copies and restores.
#include "TestSupport.h"

#include "conedb/DatabaseFile.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <sys/stat.h>
#include <QSqlQuery>

namespace conedb::testing {
namespace {

// Gives an empty array when the file cannot be opened, so a comparison with it fails rather than
// aborting the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An unopenable file yields one marker entry carrying the error, so a failed EXPECT_EQ shows why.
QStringList coneNames(const QString& path) {
    Database db;
    if (!db.open(path)) return {QStringLiteral("<cannot open: %1>").arg(db.lastError())};
    QStringList names;
    for (const Cone& c : db.conesInUse()) names << c.name;
    return names;
}

// A database with the cones named, each with a few tests.
void makeDatabase(const QString& path, const QStringList& names) {
    copyTemplate(path);
    Database db;
    ASSERT_TRUE(db.open(path));
    // Serials start at 1 and rise by one per name.
    int serial = 0;
    for (const QString& name : names) {
        const std::optional<int> id = db.addCone(sampleCone(name, ++serial));
        ASSERT_TRUE(id);
        // Three tests per cone, dated 45100, 45101 and 45102.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(db.recordTestEnd(*id, {QStringLiteral("Op"), 45100.0 + i, 1, 0, 0, 0}));
    }
}

// A raw connection that holds the write lock of a database until it is destroyed.
// With `exclusive` it keeps readers out as well, as a writer in the middle of its commit does.
class WriteLock {
public:
    explicit WriteLock(const QString& path, bool exclusive = false) {
        // No busy timeout is set, so a conflicting lock fails the BEGIN at once and ok() reports
        // it.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // BEGIN IMMEDIATE takes the write lock while readers continue. The update renames every
        // cone to "Locked", so a test can tell whether the uncommitted change reached a copy or
        // the file.
        const char* sql = exclusive ? "BEGIN EXCLUSIVE; UPDATE \"cone\" SET \"NAME\" = 'Locked';"
                                    : "BEGIN IMMEDIATE; UPDATE \"cone\" SET \"NAME\" = 'Locked';";
        ok_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        // Rolls back unless commit succeeded, so a test that stops early leaves the file's
        // committed data as it was.
        if (db_ && !committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    bool ok() const { return ok_; }
    bool commit() {
        committed_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return committed_;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
    bool committed_ = false;
};

class FileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        live = dir.filePath(QStringLiteral("vardex.kdb"));
        backup = dir.filePath(QStringLiteral("vardex1.kdb"));
        // The Backup subfolder does not exist yet, so a restore has to create it.
        safety = dir.filePath(QStringLiteral("Backup/_Before restore.kdb"));
        makeDatabase(live, {QStringLiteral("Live A"), QStringLiteral("Live B")});
        makeDatabase(backup, {QStringLiteral("Backup X")});
    }

    QTemporaryDir dir;
    QString live, backup, safety;
};

// A database put in place from the template gets the permissions of any new file of the user (the
// umask), not those of the installed template; a file it replaces keeps its own.
TEST_F(FileFixture, ACopiedDatabaseTakesTheUsersUmaskNotTheTemplatesMode) {
    struct Case {
        mode_t umask;
        QFile::Permissions expected;
    };
    // QFileInfo reports the User flags alongside the Owner flags for a file the current user owns,
    // so both are expected.
    const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // A new file of mode 0666 under umask 002 gives 0664, and under 077 gives 0600.
    const Case cases[] = {
        {002, rw | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther},
        {077, rw},
    };
    const QString source = dir.filePath(QStringLiteral("emptyvardex.kdb"));
    copyTemplate(source);
    // The source gets 0644, which differs from both expected results, so copying its mode would
    // fail the test.
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther |
                                                  QFile::WriteOwner | QFile::WriteUser));  // 0644
    int n = 0;
    for (const Case& c : cases) {
        const QString target = dir.filePath(QStringLiteral("new%1.kdb").arg(++n));
        // umask is process-wide, so it is restored right after the copy to keep later code
        // unaffected.
        const mode_t old = ::umask(c.umask);
        QString error;
        const bool copied = copyFileReplacing(source, target, &error);
        ::umask(old);
        ASSERT_TRUE(copied) << error.toStdString();
        EXPECT_EQ(QFileInfo(target).permissions(), c.expected) << std::oct << c.umask;
    }
    // Replacing keeps the replaced file's permissions.
    const QString kept = dir.filePath(QStringLiteral("new2.kdb"));
    // new2.kdb was created under umask 077 and is now replaced under the restored umask, yet it
    // must stay 0600.
    ASSERT_TRUE(copyFileReplacing(source, kept, nullptr));
    EXPECT_EQ(QFileInfo(kept).permissions(), cases[1].expected);
}

TEST_F(FileFixture, CheckTellsDatabasesFromOtherFiles) {
    QString error;
    EXPECT_TRUE(checkDatabaseFile(live, true, &error)) << error.toStdString();
    EXPECT_FALSE(checkDatabaseFile(dir.filePath(QStringLiteral("none.kdb")), false, &error));
    // Checking a missing file must not create it.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.kdb"))));

    const QString damaged = dir.filePath(QStringLiteral("damaged.kdb"));
    QByteArray bytes = readAll(backup);
    // The file must hold more than three 4096-byte blocks so that the third can be overwritten
    // with filler bytes.
    ASSERT_GT(bytes.size(), 3 * 4096);
    bytes.replace(2 * 4096, 4096, QByteArray(4096, char(0x5A)));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    EXPECT_FALSE(checkDatabaseFile(damaged, true, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FileFixture, ACopyIsConsistentWhileAnotherConnectionWrites) {
    const QString copy = dir.filePath(QStringLiteral("copy.kdb"));
    {
        // An IMMEDIATE writer leaves readers in, so the VACUUM copy's read proceeds while the
        // change is pending.
        WriteLock writer(live);  // an open write transaction: its change must not be in the copy
        ASSERT_TRUE(writer.ok());
        QString error;
        ASSERT_TRUE(copyDatabase(live, copy, 2000, &error)) << error.toStdString();
    }
    EXPECT_EQ(coneNames(copy), (QStringList{QStringLiteral("Live A"), QStringLiteral("Live B")}));
    EXPECT_TRUE(checkDatabaseFile(copy, true, nullptr));
    // The copy keeps the schema version.
    Database db;
    ASSERT_TRUE(db.open(copy));
    QSqlQuery q(db.sqlDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), kSchemaVersion);
    // The VACUUM temporary must have been renamed away.
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral(".tmp")));
}

TEST_F(FileFixture, RestoreFromAGoodCopyKeepsASafetyCopy) {
    QString error;
    ASSERT_TRUE(restoreDatabase(backup, live, safety, 2000, &error)) << error.toStdString();
    EXPECT_EQ(coneNames(live), QStringList{QStringLiteral("Backup X")});
    EXPECT_EQ(coneNames(safety), (QStringList{QStringLiteral("Live A"), QStringLiteral("Live B")}));
    EXPECT_EQ(coneNames(backup), QStringList{QStringLiteral("Backup X")});
}

TEST_F(FileFixture, RestoringTheSafetyCopyUndoesTheRestore) {
    QString error;
    ASSERT_TRUE(restoreDatabase(backup, live, safety, 2000, &error)) << error.toStdString();
    // The safety copy is both the chosen file and the safety target here, which takes the staging
    // path.
    ASSERT_TRUE(restoreDatabase(safety, live, safety, 2000, &error)) << error.toStdString();
    EXPECT_EQ(coneNames(live), (QStringList{QStringLiteral("Live A"), QStringLiteral("Live B")}));
    // The safety copy now holds what was live before the undo.
    EXPECT_EQ(coneNames(safety), QStringList{QStringLiteral("Backup X")});
    // The staging copy is removed on return.
    EXPECT_FALSE(QFile::exists(safety + QStringLiteral(".restoring")));
}

TEST_F(FileFixture, RestoreFromADamagedOrForeignFileChangesNothing) {
    const QByteArray before = readAll(live);
    QByteArray damagedBytes = readAll(backup);
    damagedBytes.replace(2 * 4096, 4096, QByteArray(4096, char(0x5A)));
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"damaged database", damagedBytes},
        {"text file", QByteArray("not a database\r\n").repeated(500)},
        {"empty file", QByteArray()},
    };
    for (const Case& c : cases) {
        const QString source = dir.filePath(QStringLiteral("source.kdb"));
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        QString error;
        // The chosen file fails its check before any wait, so the short timeout does not matter.
        EXPECT_FALSE(restoreDatabase(source, live, safety, 500, &error)) << c.name;
        EXPECT_TRUE(error.contains(QStringLiteral("not changed"))) << error.toStdString();
        EXPECT_EQ(readAll(live), before) << c.name;
        // The failed check returns before keepCopy, so no safety copy appears.
        EXPECT_FALSE(QFileInfo::exists(safety)) << c.name << ": nothing to keep a safety copy for";
    }
}

TEST_F(FileFixture, RestoreWhileASecondConnectionIsOpen) {
    Database other;
    ASSERT_TRUE(other.open(live));
    ASSERT_EQ(other.conesInUse().size(), 2u);
    QString error;
    // The other connection keeps the live database readable, so the backup API writes into it.
    ASSERT_TRUE(restoreDatabase(backup, live, safety, 2000, &error)) << error.toStdString();
    // The other program's connection stays usable and sees the restored data.
    const std::vector<Cone> cones = other.conesInUse();
    ASSERT_EQ(cones.size(), 1u) << other.lastError().toStdString();
    EXPECT_EQ(cones[0].name, QStringLiteral("Backup X"));
    // The other connection can still write after the restore.
    EXPECT_TRUE(other.recordTestEnd(cones[0].id, {QStringLiteral("Op"), 45200, 1, 0, 0, 0}))
        << other.lastError().toStdString();
}

TEST_F(FileFixture, RestoreWhileAnotherProgramWritesFailsAndLeavesTheDatabaseAsItWas) {
    {
        WriteLock writer(live);
        ASSERT_TRUE(writer.ok());
        QString error;
        // The writer leaves readers in, so the safety copy is taken, but the backup step meets its
        // lock and gives up after 200 ms.
        EXPECT_FALSE(restoreDatabase(backup, live, safety, 200, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("in use"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("not changed"))) << error.toStdString();
    }
    EXPECT_EQ(coneNames(live), (QStringList{QStringLiteral("Live A"), QStringLiteral("Live B")}));
    EXPECT_TRUE(checkDatabaseFile(live, true, nullptr));
}

TEST_F(FileFixture, AWriterThatKeepsReadersOutIsNeverOverwritten) {
    // A writer keeping readers out makes classify report Unavailable, so restore stops before any
    // safety copy or write.
    WriteLock writer(live, true);
    ASSERT_TRUE(writer.ok());
    QString error;
    EXPECT_FALSE(restoreDatabase(backup, live, safety, 200, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not changed"))) << error.toStdString();
    // keepCopy falls back to bytes only for a file that is not a database or is corrupt. A busy
    // source is refused.
    EXPECT_FALSE(keepCopy(live, safety, 200, &error)) << "bytes in the middle of a commit are no copy";
    // The writer's work reaches the file the programs use.
    ASSERT_TRUE(writer.commit());
    // Both cones carry the writer's new name, so its commit reached the file.
    EXPECT_EQ(coneNames(live), (QStringList{QStringLiteral("Locked"), QStringLiteral("Locked")}));
}

TEST_F(FileFixture, RestoreOverADamagedOrMissingLiveFile) {
    const QByteArray garbage = QByteArray("garbage ").repeated(1000);
    QFile f(live);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(garbage);
    f.close();
    QString error;
    // The garbage file classifies as not a database: it is kept byte for byte as the safety copy,
    // then replaced by a VACUUM copy of the backup.
    ASSERT_TRUE(restoreDatabase(backup, live, safety, 2000, &error)) << error.toStdString();
    EXPECT_EQ(coneNames(live), QStringList{QStringLiteral("Backup X")});
    EXPECT_EQ(readAll(safety), garbage) << "the damaged file is kept as it was";

    ASSERT_TRUE(QFile::remove(live));
    // With the live file missing, no safety copy is taken and the copy is put in place as a new
    // file.
    ASSERT_TRUE(restoreDatabase(backup, live, safety, 2000, &error)) << error.toStdString();
    EXPECT_EQ(coneNames(live), QStringList{QStringLiteral("Backup X")});
}

}  // namespace
}  // namespace conedb::testing
