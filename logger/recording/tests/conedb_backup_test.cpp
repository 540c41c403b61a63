// Rotating copies made when the field logger ends, and the restore window.
#include "conedb_test_support.h"

#include "recording/ConeBackup.h"
#include "recording/widgets/ConeBackupWindow.h"

#include "platform/DayDate.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <functional>

namespace recording::conedbtesting {
namespace {

// Opens the database at the given path, renames its first cone in use and writes that cone back.
// The tests use the name as a marker of which version of the live database a copy or a restore
// holds. It needs at least one cone in use, which the fixture gives.
void renameOnlyCone(const QString& path, const QString& name) {
    conedb::Database db;
    ASSERT_TRUE(db.open(path));
    conedb::Cone c = db.conesInUse().at(0);
    c.name = name;
    ASSERT_TRUE(db.updateCone(c));
}

// Each test starts with a live database at the program's path holding one cone, named "Live" with
// serial 1, so a restored database can be recognised by that name.
class BackupFixture : public ConeDbFixture {
protected:
    void SetUp() override {
        ConeDbFixture::SetUp();
        live = conedb::databasePath();
        makeDatabase(live, {cone(QStringLiteral("Live"), 1)});
    }
    QString live;
};

// Six program ends, each after renaming the cone to "Run n", so copy n holds run 7 - n: copy 1 is
// "Run 6", copy 5 is "Run 2", and "Run 1" has dropped off the end.
TEST_F(BackupFixture, SixProgramEndsKeepTheFiveNewestCopiesInOrder) {
    // The backup folder is not there yet, so the first call has to create it.
    ASSERT_FALSE(QFileInfo::exists(conedb::backupFolder()));
    for (int run = 1; run <= 6; ++run) {
        renameOnlyCone(live, QStringLiteral("Run %1").arg(run));
        // If a call fails, the messages it showed go into the failure text.
        ASSERT_TRUE(MakeRotatingBackup()) << shownTexts().join(QLatin1Char('|')).toStdString();
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(coneNames(rotatingBackupPath(n)), QStringList{QStringLiteral("Run %1").arg(7 - n)}) << "copy " << n;
    // There is no sixth copy and exactly five files in the folder, so no half-made or temporary
    // file stays behind.
    EXPECT_FALSE(QFileInfo::exists(rotatingBackupPath(6)));
    const QStringList files = QDir(conedb::backupFolder()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 5) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BackupFixture, ACopyIsAsPrivateAsTheLiveDatabase) {
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(live, privateMode));
    // With umask 022 a freshly created file gets read bits for group and others. An owner-only
    // copy therefore shows that the copy takes the live file's permissions rather than the
    // defaults. The old mask is put back before any ASSERT can return from the test.
    const mode_t old = ::umask(022);  // a new file would be readable by all
    const bool made = MakeRotatingBackup();
    ::umask(old);
    ASSERT_TRUE(made) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFileInfo(rotatingBackupPath(1)).permissions(), privateMode);
}

TEST_F(BackupFixture, AFailedCopyIsReportedAndLosesNoOlderCopy) {
    ASSERT_TRUE(MakeRotatingBackup());
    ASSERT_TRUE(MakeRotatingBackup());
    // Two copies are made first and their bytes kept, to show that the failed call leaves them as
    // they were.
    const QByteArray copy1 = fileBytes(rotatingBackupPath(1));
    const QByteArray copy2 = fileBytes(rotatingBackupPath(2));

    // The live file is damaged: no copy can be made of it.
    QFile f(live);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("garbage").repeated(1000));
    f.close();
    EXPECT_FALSE(MakeRotatingBackup());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("Error copying file: \n") + live))
        << prompter.shown[0].text.toStdString();
    // Copies 1 and 2 are unchanged and no copy 3 appeared, so the failed copy did not shift the
    // older ones along.
    EXPECT_EQ(fileBytes(rotatingBackupPath(1)), copy1);
    EXPECT_EQ(fileBytes(rotatingBackupPath(2)), copy2);
    EXPECT_FALSE(QFileInfo::exists(rotatingBackupPath(3)));

    prompter.shown.clear();
    // With the live file gone, the message is exactly the path followed by "\nFile not found".
    ASSERT_TRUE(QFile::remove(live));
    EXPECT_FALSE(MakeRotatingBackup());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, live + QStringLiteral("\nFile not found"));

    prompter.shown.clear();
    // Called with 0, the call succeeds and shows nothing, although the live file is still missing.
    EXPECT_TRUE(MakeRotatingBackup(0));
    EXPECT_TRUE(prompter.shown.empty());
}

// A copy that cannot be rotated stops the rotation with a message that names what failed; the copies
// made so far and the live database stay as they were, and no half-made copy is left behind.
TEST_F(BackupFixture, RotationFailuresAreReportedAndLoseNothing) {
    // obstacle is set up after four good runs and before the fifth. message is the only text the
    // fifth run may show. keepsCopies says whether copies 1 to 4 must come out byte for byte as
    // before.
    struct Case {
        const char* name;
        std::function<void()> obstacle;
        QString message;
        bool keepsCopies;
    };
    const QString folder = conedb::backupFolder();
    // A folder with something inside it stands where a file is expected, so erasing it as a file
    // fails.
    auto nonEmptyFolderAt = [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside"))); };
    const Case cases[] = {
        {"a file where the backup folder goes",
         [&] {
             // The backup folder, copies and all, is replaced by a plain file of the same name, so
             // the folder cannot be created. The copies are already gone, which is why this case
             // does not expect them kept.
             QDir(folder).removeRecursively();
             QFile f(folder);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         QStringLiteral("Error creating folder: ") + folder + QStringLiteral("\nCheck security permissions"), false},
        {"an oldest copy that cannot be erased", [&] { nonEmptyFolderAt(rotatingBackupPath(5)); },
         QStringLiteral("Error erasing file: ") + rotatingBackupPath(5), true},
        // The place of copy 5 taken by a link into a folder that does not exist: nothing to erase
        // there, and copy 4 cannot be moved onto it (not even by copying through the link).
        {"a copy that cannot be renamed",
         [&] { ASSERT_TRUE(QFile::link(folder + QStringLiteral("/missing/vardex.kdb"), rotatingBackupPath(5))); },
         QStringLiteral("Error renaming file: \n") + rotatingBackupPath(4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing. The first case leaves a file where the folder goes, so
        // both a file and a folder at that path are removed.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        // Four runs fill copies 1 to 4, so the fifth run must move copy 4 onto copy 5's place,
        // which is where the last two obstacles sit.
        for (int run = 0; run < 4; ++run) ASSERT_TRUE(MakeRotatingBackup());
        QList<QByteArray> copies;
        for (int n = 1; n <= 4; ++n) copies << fileBytes(rotatingBackupPath(n));
        const QByteArray liveBefore = fileBytes(live);
        prompter.shown.clear();
        c.obstacle();

        EXPECT_FALSE(MakeRotatingBackup());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, c.message);
        // In every case the live database keeps its bytes.
        EXPECT_EQ(fileBytes(live), liveBefore);
        if (c.keepsCopies) {
            for (int n = 1; n <= 4; ++n) EXPECT_EQ(fileBytes(rotatingBackupPath(n)), copies[n - 1]) << "copy " << n;
            // A file named vardex.new here would be a half-made copy left in the folder.
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/vardex.new")));
        }
    }
    QFile::remove(folder);
}

// With no copies, showing the window reports "Can't find any backup", lists nothing, selects
// nothing (-1), and restore does nothing.
TEST_F(BackupFixture, TheWindowListsTheCopiesByName) {
    BackupWindow window(dm());
    window.FormShow();
    EXPECT_TRUE(window.items().empty());
    EXPECT_EQ(window.selected, -1);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Can't find any backup")});
    EXPECT_FALSE(window.btnRestoreClick());

    ASSERT_TRUE(MakeRotatingBackup());
    ASSERT_TRUE(MakeRotatingBackup());
    // Besides the two rotating copies, a differently named .kdb file and a text file go into the
    // folder. Only the three .kdb files are listed, sorted by name, so the name starting with an
    // underscore comes first.
    ASSERT_TRUE(QFile::copy(live, conedb::backupFolder() + QStringLiteral("/_Before last installation .kdb")));
    QFile other(conedb::backupFolder() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    prompter.shown.clear();
    window.FormShow();
    ASSERT_EQ(window.items().size(), 3u);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(window.selected, 0);
    // Each item carries its file's own date.
    auto dateOf = [](const QString& path) { return platform::shortDate(QFileInfo(path).lastModified().date()); };
    // An item's text is the file name, five spaces, then the short form of that file's
    // modification date.
    EXPECT_EQ(window.items()[0].text,
              QStringLiteral("_Before last installation .kdb     ") + dateOf(window.items()[0].path));
    EXPECT_EQ(window.items()[1].text, QStringLiteral("vardex1.kdb     ") + dateOf(rotatingBackupPath(1)));
    EXPECT_EQ(window.items()[2].path, rotatingBackupPath(2));
    // Showing and listing alone do not let the window close; that takes a completed choice.
    EXPECT_FALSE(window.closeAllowed());
}

TEST_F(BackupFixture, RestoringAskWarnsAndKeepsTheLiveDatabase) {
    ASSERT_TRUE(MakeRotatingBackup());
    renameOnlyCone(live, QStringLiteral("Changed"));
    BackupWindow window(dm());
    window.FormShow();

    // Cancel on the warning: nothing is restored, the live database still holds "Changed", and the
    // window may not close.
    prompter.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(window.btnRestoreClick());
    EXPECT_FALSE(window.closeAllowed());
    EXPECT_EQ(coneNames(live), QStringList{QStringLiteral("Changed")});
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("!!! Warning !!!"));
    EXPECT_EQ(prompter.shown[0].buttons, platform::Buttons::OkCancelDefaultCancel);  // Enter keeps the database
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Warning);

    prompter.shown.clear();
    // Ok: the live database gets copy 1's content back ("Live"), and the last message names the
    // copy. The database it replaced is kept as "_Before restore.kdb" with its "Changed" cone.
    prompter.answers = {platform::Answer::Ok};
    EXPECT_TRUE(window.btnRestoreClick());
    EXPECT_TRUE(window.closeAllowed());
    EXPECT_EQ(coneNames(live), QStringList{QStringLiteral("Live")});
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("File restored :") + rotatingBackupPath(1));
    EXPECT_EQ(coneNames(conedb::backupFolder() + QStringLiteral("/_Before restore.kdb")),
              QStringList{QStringLiteral("Changed")});
}

TEST_F(BackupFixture, RestoringADamagedCopyChangesNothingAndSaysSo) {
    ASSERT_TRUE(MakeRotatingBackup());
    QByteArray bytes = fileBytes(rotatingBackupPath(1));
    // The 4096 bytes from offset 4096 are overwritten and the start of the copy is left as it was,
    // so the damage shows only when the copy is read.
    bytes.replace(4096, 4096, QByteArray(4096, char(0x77)));
    QFile f(rotatingBackupPath(1));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    renameOnlyCone(live, QStringLiteral("Precious"));
    const QByteArray before = fileBytes(live);

    BackupWindow window(dm());
    window.FormShow();
    prompter.answers = {platform::Answer::Ok};
    EXPECT_FALSE(window.btnRestoreClick());
    EXPECT_TRUE(window.closeAllowed()) << "the user may still leave the window";
    EXPECT_EQ(fileBytes(live), before);
    // Two messages appear: the warning answered with Ok, then the error, which says the live
    // database was not changed.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].kind, platform::MsgKind::Error);
    EXPECT_TRUE(prompter.shown[1].text.startsWith(QStringLiteral("Error restoring backup")));
    EXPECT_TRUE(prompter.shown[1].text.contains(QStringLiteral("not changed"))) << prompter.shown[1].text.toStdString();
}

TEST_F(BackupFixture, RestoringWhileTheConeDatabaseProgramHoldsTheFile) {
    ASSERT_TRUE(MakeRotatingBackup());
    renameOnlyCone(live, QStringLiteral("Newer"));
    // The data module has the tables open too, so two connections hold the live file during the
    // restore.
    ASSERT_TRUE(dm().OpenConeTables());

    // The other program has the database open: the restore goes through, and its connection sees it.
    conedb::Database other;
    ASSERT_TRUE(other.open(live));
    ASSERT_EQ(other.conesInUse().at(0).name, QStringLiteral("Newer"));
    BackupWindow window(dm());
    window.FormShow();
    prompter.answers = {platform::Answer::Ok};
    EXPECT_TRUE(window.btnRestoreClick()) << shownTexts().join(QLatin1Char('|')).toStdString();
    // After the restore, both the other connection and the data module read the restored cone.
    EXPECT_EQ(other.conesInUse().at(0).name, QStringLiteral("Live"));
    EXPECT_TRUE(dm().connected()) << "the data module reconnects after the restore";
    EXPECT_EQ(dm().db().conesInUse().at(0).name, QStringLiteral("Live"));
}

TEST_F(BackupFixture, StartingWithTheEmptyDatabase) {
    BackupWindow window(dm());
    window.FormShow();
    // The "Can't find any backup" message from showing the window is dropped, since this folder
    // has no copies.
    prompter.shown.clear();

    // Answering No does nothing; the question offers Yes and No, with No as the default.
    prompter.answers = {platform::Answer::No};
    EXPECT_FALSE(window.btnEmptyClick());
    EXPECT_FALSE(window.closeAllowed());
    EXPECT_EQ(prompter.shown.at(0).title, QStringLiteral("Empty database"));
    EXPECT_EQ(prompter.shown.at(0).buttons, platform::Buttons::YesNoDefaultNo);

    // No empty database anywhere.
    prompter.answers = {platform::Answer::Yes};
    EXPECT_FALSE(window.btnEmptyClick());
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Cant find empty database"));
    EXPECT_EQ(coneNames(live), QStringList{QStringLiteral("Live")});

    // Once a template is installed, Yes replaces the live database with an empty one, and the
    // replaced database is kept as "_Before restore.kdb".
    installTemplate();
    prompter.answers = {platform::Answer::Yes};
    EXPECT_TRUE(window.btnEmptyClick()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(window.closeAllowed());
    EXPECT_TRUE(coneNames(live).isEmpty());
    EXPECT_EQ(coneNames(conedb::backupFolder() + QStringLiteral("/_Before restore.kdb")),
              QStringList{QStringLiteral("Live")});
}

TEST_F(BackupFixture, TheWindowCannotBeClosedUntilAChoiceWasMade) {
    ASSERT_TRUE(MakeRotatingBackup());
    ASSERT_TRUE(MakeRotatingBackup());
    renameOnlyCone(live, QStringLiteral("Changed"));
    // This is the real window, driven through its widgets.
    TfrmBackup window(dm());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Restore Backup"));
    ASSERT_EQ(window.lbBackups->count(), 2);
    EXPECT_EQ(window.lbBackups->currentRow(), 0);
    // Both copies were made before the rename, so both hold "Live"; the second row is picked
    // below.
    EXPECT_TRUE(window.lbBackups->item(1)->text().startsWith(QStringLiteral("vardex2.kdb     ")));

    // Neither close() nor Escape hides the window while no choice has been made.
    window.close();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());

    window.lbBackups->setCurrentRow(1);
    prompter.answers = {platform::Answer::Ok};
    // Restoring copy 2 accepts the dialog and hides it.
    window.btnRestore->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(coneNames(live), QStringList{QStringLiteral("Live")});
}

}  // namespace
}  // namespace recording::conedbtesting
