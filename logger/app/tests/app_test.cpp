// The field logger program: its main menu's checks and the database hand-over to the cone database
// program (a fake one built beside the tests), and the program itself started offscreen, refusing a
// second instance.
#include "recording/widgets/NavButtonsWidget.h"
#include "vardex/MainForm.h"
#include "vardex/MainMenu.h"
#include "vardex/Program.h"

#include "conedb/ConeDatabase.h"
#include "conedb/DatabaseFile.h"
#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Maker.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/WidgetPrompter.h"
#include "recording/ConeDbConnection.h"
#include "recording/LoggerState.h"
#include "testsupport/LoggerFixture.h"

#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "OtherUser.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <vector>

using namespace vardex;

namespace {

class AppFixture : public testsupport::LoggerFixture {
protected:
    void SetUp() override {
        LoggerFixture::SetUp();
        root = tmp.filePath(QStringLiteral("root"));
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath(QStringLiteral("config")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, tmp.filePath(QStringLiteral("sysconfig")));
        dm_ = std::make_unique<recording::ConeDbConnection>();
        tasks_ = std::make_unique<LoggerTasks>(state(), dm());
        // The database, with the cones of the test; FirstRun already done.
        const QString db = conedb::databasePath();
        QDir().mkpath(QFileInfo(db).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(EMPTY_DATABASE), db));
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        platform::IniFile ini(state().session.IniFileName);
        ini.writeBool("Flags", "FirstRun", false);
        ASSERT_TRUE(ini.save());
    }
    void TearDown() override {
        tasks_.reset();
        dm_.reset();
        LoggerFixture::TearDown();
    }

    // The test's own data module, as the program owns it.
    recording::ConeDbConnection& dm() { return *dm_; }
    std::unique_ptr<recording::ConeDbConnection> dm_;
    // What the main window does with the state, as the program hands it.
    LoggerTasks& tasks() { return *tasks_; }
    std::unique_ptr<LoggerTasks> tasks_;

    int addCone(const QString& name, std::optional<int> serial, const QString& type, bool deleted = false) {
        conedb::Database db;
        EXPECT_TRUE(db.open(conedb::databasePath()));
        conedb::Cone c = conedb::newConeDefaults();
        c.name = name;
        c.serial = serial;
        c.type = type;
        const int id = db.addCone(c).value_or(-1);
        if (deleted) {
            EXPECT_TRUE(db.deleteCone(id));
        }
        return id;
    }

    QString root;
};

}  // namespace

TEST_F(AppFixture, PenetrationChecksTheConeTable) {
    MainMenu menu(dm());
    bool ran = false, quit = false;
    menu.quit = [&] { quit = true; };
    const auto run = [&] { ran = true; };
    // The main window runs the test in the state's frame: the buffers and the settings.
    const auto penetrate = [&](const std::function<void()>& test) {
        menu.penetration([&] { state().runTest(recording::cfgInOutTexts(lang::vardex::LuCFGINOUT, 7), test); });
    };

    // Only deleted cones, even with broken rows: no cone entered.
    addCone(QStringLiteral("OLD"), std::nullopt, QStringLiteral("x"), true);
    penetrate(run);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(quit);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("You have not entered any cone into database !!\rCan't continue test"));

    // A cone in use: the test runs, with the buffers allocated and the settings saved afterwards.
    addCone(QStringLiteral("C1"), 4711, QStringLiteral("30"));
    penetrate([&] {
        ran = true;
        EXPECT_TRUE(state().measurements.buffersAllocated());
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(state().measurements.buffersAllocated());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(state().session.IniFileName)));

    // A cone in use whose type is no number: the program ends, no test.
    ran = false;
    addCone(QStringLiteral("C2"), 4712, QStringLiteral("A1"));
    penetrate(run);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(quit);
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Your cone data is not updated. Can't continue"));
}

TEST_F(AppFixture, ConeDatabaseProgramTakesOverTheDatabase) {
    addCone(QStringLiteral("C1"), 4711, QStringLiteral("30"));
    ASSERT_TRUE(dm().OpenConeTables());
    MainMenu menu(dm());
    int minimized = 0, restored = 0, ended = 0;
    menu.minimize = [&] { ++minimized; };
    menu.restore = [&] { ++restored; };
    menu.onConeDatabaseEnded = [&] { ++ended; };

    // Missing program: the message, the database taken again.
    EXPECT_FALSE(menu.coneDatabase());
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Database module not found !!!"));
    EXPECT_TRUE(dm().connected());

    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_PELMORA), QDir(programDir).filePath(QStringLiteral("Pelmora"))));
    ASSERT_TRUE(menu.coneDatabase());
    EXPECT_EQ(minimized, 1);
    EXPECT_FALSE(dm().connected());  // handed over while the program runs
    EXPECT_EQ(ended, 0);
    QFile end(QDir(platform::dataFolder()).filePath(QStringLiteral("pelmora.end")));
    ASSERT_TRUE(end.open(QIODevice::WriteOnly));  // lets the program end
    end.close();
    ASSERT_TRUE(platform::waitUntil([&] { return ended > 0; }, 10000));
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(dm().connected());
    EXPECT_EQ(QFile(QDir(platform::dataFolder()).filePath(QStringLiteral("pelmora.ran"))).size(), 1);
    // The field logger sees what the cone database program wrote.
    const auto cones = dm().db().conesInUse();
    ASSERT_EQ(cones.size(), 2u);
    EXPECT_EQ(cones.back().name, QStringLiteral("FROM-PELMORA"));
}

TEST_F(AppFixture, MissingConeDatabaseProgramChecksOnlyTheConeTypes) {
    ASSERT_TRUE(dm().OpenConeTables());
    MainMenu menu(dm());
    bool quit = false;
    menu.quit = [&] { quit = true; };

    // A cone in use without a serial number passes this check (a test would still refuse it).
    addCone(QStringLiteral("NOSERIAL"), std::nullopt, QStringLiteral("30"));
    addCone(QStringLiteral("OLD"), 4700, QStringLiteral("x"), true);
    EXPECT_FALSE(menu.coneDatabase());
    EXPECT_FALSE(quit);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Database module not found !!!"));
    EXPECT_TRUE(dm().connected());

    // A cone in use whose type is no number: both messages, the database closed, the program ends.
    addCone(QStringLiteral("BADTYPE"), 4711, QStringLiteral("A1"));
    EXPECT_FALSE(menu.coneDatabase());
    EXPECT_TRUE(quit);
    ASSERT_EQ(prompter.shown.size(), 4u);
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("Database module not found !!!"));
    EXPECT_EQ(prompter.shown[2].text, QStringLiteral("Please update your cone data."));
    EXPECT_EQ(prompter.shown[3].text, QStringLiteral("Your cone data is not updated. Can't continue"));
    EXPECT_FALSE(dm().connected());
}

TEST_F(AppFixture, SiblingButtonsFollowTheSiblingInstallation) {
    ASSERT_TRUE(dm().OpenConeTables());
    {
        TMainForm form(tasks(), dm());
        EXPECT_FALSE(form.SoilBtn->isEnabled());
        EXPECT_EQ(form.SoilBtn->look().imageIndex, 1);  // the disabled picture
        EXPECT_FALSE(form.Panel3->isHidden());
        EXPECT_TRUE(form.LMDSpeedButton4->isEnabled());
    }
    // A folder name outside ASCII: the state keeps the program's path as UTF-8.
    const QString folder = tmp.filePath(QString::fromUtf8("Miravo Łódź"));
    QDir().mkpath(folder);
    QFile trelvo(folder + QStringLiteral("/Trelvo.exe"));
    ASSERT_TRUE(trelvo.open(QIODevice::WriteOnly));
    trelvo.close();
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillon"), QStringLiteral("Miravo"));
    settings.setValue(QStringLiteral("5.01/Location"), folder + QLatin1Char('/'));
    settings.sync();
    TMainForm form(tasks(), dm());
    EXPECT_TRUE(form.SoilBtn->isEnabled());
    EXPECT_EQ(form.SoilBtn->look().imageIndex, 0);
    EXPECT_TRUE(form.Panel3->isHidden());
    EXPECT_EQ(QString::fromStdString(state().sibling.MiravoPath), folder + QStringLiteral("/Trelvo.exe"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VARDEX"));
    EXPECT_FALSE(form.LMDSimpleLabel2->text().isEmpty());
}

// Minimised while the cone database program runs, the main window comes back in the state it had.
TEST_F(AppFixture, TheMainWindowComesBackAsItWasAfterTheConeDatabaseProgram) {
    ASSERT_TRUE(dm().OpenConeTables());
    for (bool maximised : {true, false}) {
        SCOPED_TRACE(maximised);
        TMainForm form(tasks(), dm());
        if (maximised)
            form.showMaximized();
        else
            form.showNormal();
        form.menu().minimize();
        EXPECT_TRUE(form.isMinimized());
        form.menu().restore();
        EXPECT_FALSE(form.isMinimized());
        EXPECT_EQ(form.isMaximized(), maximised);
        EXPECT_TRUE(form.isVisible());
    }
}

TEST_F(AppFixture, EveryMenuButtonShowsItsWholeCaption) {
    ASSERT_TRUE(dm().OpenConeTables());
    TMainForm form(tasks(), dm());
    form.show();
    QApplication::processEvents();
    const auto buttons = form.findChildren<recording::TNavButton*>();
    ASSERT_EQ(buttons.size(), 9);
    for (const recording::TNavButton* b : buttons) {
        const int needed = QFontMetrics(b->captionFont()).horizontalAdvance(b->paintedCaption());
        EXPECT_GT(b->width() - 8, needed) << b->paintedCaption().toStdString();
    }
}

TEST_F(AppFixture, MakersPanelShowsItsTextsAndOpensItsLinks) {
    ASSERT_TRUE(dm().OpenConeTables());
    TMainForm form(tasks(), dm());
    std::vector<QUrl> opened;
    form.openUrl = [&](const QUrl& url) { opened.push_back(url); };
    form.show();
    EXPECT_TRUE(form.PanelFirma->isVisible());
    EXPECT_EQ(form.FirmaName->text(), lang::lng(lang::vardex::LfMAIN[11]));
    // Lines the language does not give are the maker's own details; a line with neither is not shown.
    EXPECT_EQ(form.FirmaStreet->text(), QString::fromLatin1(platform::maker::kStreet));
    EXPECT_EQ(form.FirmaTown->text(), QString::fromLatin1(platform::maker::kTown));
    for (QLabel* l : {form.FirmaName, form.FirmaStreet, form.FirmaTown, form.Label7, form.Label8}) {
        EXPECT_FALSE(l->text().trimmed().isEmpty()) << l->objectName().toStdString();
        EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
    }
    EXPECT_TRUE(form.FirmaPhone->text().isEmpty());
    EXPECT_FALSE(form.FirmaPhone->isVisible());
    // Each link shows the address it opens.
    EXPECT_EQ(form.Label7->text(), QStringLiteral("Internet: ") + QString::fromLatin1(platform::maker::kWeb));
    EXPECT_EQ(form.Label8->text(), QStringLiteral("E-mail: ") + QString::fromLatin1(platform::maker::kMail));
    QTest::mouseClick(form.Label7, Qt::LeftButton);
    QTest::mouseClick(form.Label8, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(platform::maker::kWeb)));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:") + QString::fromLatin1(platform::maker::kMail)));
    opened.clear();

    // An empty link opens nothing.
    form.Label7Link.clear();
    form.Label8Link.clear();
    QTest::mouseClick(form.Label7, Qt::LeftButton);
    QTest::mouseClick(form.Label8, Qt::LeftButton);
    EXPECT_TRUE(opened.empty());

    // With link texts: the web page and a new mail.
    form.Label7Link = QStringLiteral("www.example.com");
    form.Label8Link = QStringLiteral("info@example.com");
    QTest::mouseClick(form.Label7, Qt::LeftButton);
    QTest::mouseClick(form.Label8, Qt::RightButton);  // only the left button
    QTest::mouseClick(form.Label8, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].host(), QStringLiteral("www.example.com"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:info@example.com")));
}

TEST_F(AppFixture, ProgramStartsOffscreenAndRefusesASecondInstance) {
    addCone(QStringLiteral("C1"), 4711, QStringLiteral("30"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TERRAVA_DATA_ROOT"), root);
    env.insert(QStringLiteral("TERRAVA_PROGRAM_DIR"), programDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(VARDEX_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString lock = QDir(platform::dataFolder()).filePath(QStringLiteral("Vardex.lock"));
    ASSERT_TRUE(platform::waitUntil([&] { return QFile::exists(lock); }, 10000));
    // Give the first instance time to come up fully (it must still be running).
    EXPECT_FALSE(first.waitForFinished(500)) << first.readAllStandardError().toStdString();

    // The second one says so (on standard error too) and waits in its box for the user; it takes
    // nothing from the first. (The box and its exit code: EveryRefusedStartIsSaidInABoxWithItsCause.)
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VARDEX_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    QByteArray said;
    EXPECT_TRUE(platform::waitUntil(
        [&] {
            second.waitForReadyRead(50);
            said += second.readAllStandardError();
            return said.contains("already running") || second.state() != QProcess::Running;
        },
        10000));
    EXPECT_TRUE(said.contains("already running")) << said.toStdString();
    EXPECT_EQ(second.state(), QProcess::Running) << "the box waits for the user";
    second.kill();
    second.waitForFinished(5000);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(5000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

TEST_F(AppFixture, BackupMemoryOpensTheWizardForAUsbConeAndTheInterfaceReadOutOtherwise) {
    addCone(QStringLiteral("C1"), 4711, QStringLiteral("30"));
    ASSERT_TRUE(dm().OpenConeTables());
    TMainForm form(tasks(), dm());
    ASSERT_TRUE(form.LMDSpeedButton4->isEnabled());
    // Every modal window that opens is noted and closed again.
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened << w->objectName();
            w->close();
        }
    });
    closer.start(10);
    form.LMDSpeedButton4->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TSelectRead")});

    // A USB cone, even a deleted one, makes the command open the memory-cone wizard; closing it returns
    // to the menu.
    const int id = addCone(QStringLiteral("USB"), 4712, QStringLiteral("21"), true);
    {
        conedb::Database db;
        ASSERT_TRUE(db.open(conedb::databasePath()));
        conedb::Cone c = db.cone(id).value();
        c.usbCone = true;
        ASSERT_TRUE(db.updateCone(c));
    }
    opened.clear();
    form.LMDSpeedButton4->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmMemorySynch")});
}

// A settings file of random bytes reads as a first run; the user is told why before anything else.
TEST_F(AppFixture, ASettingsFileThatCannotBeReadIsSaidSoAtStart) {
    const QString ini = QString::fromStdString(state().session.IniFileName);
    EXPECT_TRUE(vardex::setAsideUnreadableSettings(state().session).isEmpty());
    QByteArray random(2048, '\0');
    quint32 v = 77;
    for (char& c : random) c = static_cast<char>((v = v * 1664525u + 1013904223u) >> 24);
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(random);
    }
    int messagesBeforeRestore = -1;
    dm().hooks.showBackupWindow = [&] {
        messagesBeforeRestore = static_cast<int>(prompter.shown.size());
        return false;
    };
    createDataModule(state().session, dm());
    dm().hooks.showBackupWindow = nullptr;
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("could not be read")));
    EXPECT_TRUE(prompter.shown[0].text.contains(ini));
    EXPECT_NE(messagesBeforeRestore, 0);
    // Nothing is lost, and the next start is a normal one.
    QFile kept(ini + QStringLiteral(".unreadable"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), random);
    dm().CloseConeTables();
    prompter.shown.clear();
    createDataModule(state().session, dm());
    for (const auto& shown : prompter.shown) EXPECT_FALSE(shown.text.contains(QStringLiteral("could not be read")));
}

// Only a lock that another field logger holds means "already running"; a data folder in which no
// lock file can be made is named as such.
TEST_F(AppFixture, TheInstanceLockTellsARunningProgramFromAFolderThatCannotBeWritten) {
    const QString folder = tmp.filePath(QStringLiteral("lockdata"));
    ASSERT_TRUE(QDir().mkpath(folder));
    InstanceLock first(folder);
    ASSERT_EQ(first.acquire(), InstanceLock::Result::Acquired);
    InstanceLock second(folder);
    const InstanceLock::Result held = second.acquire();
    EXPECT_EQ(held, InstanceLock::Result::AlreadyRunning);
    EXPECT_EQ(second.message(held), QStringLiteral("Vardex is already running."));

    // A file where the data folder should be: no lock file can be made in it, whoever runs the test.
    const QString notAFolder = tmp.filePath(QStringLiteral("plainfile"));
    {
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    InstanceLock blocked(notAFolder);
    const InstanceLock::Result r = blocked.acquire();
    EXPECT_EQ(r, InstanceLock::Result::FolderNotWritable);
    EXPECT_TRUE(blocked.message(r).contains(QStringLiteral("cannot be written")));
    EXPECT_TRUE(blocked.message(r).contains(notAFolder));
}

// What stops a start is said in a box with its cause, before anything else runs: a missing home
// folder (named as HOME), a data folder that is a named pipe or a file, and another field logger
// that runs. Only a claim that succeeded gives a lock.
TEST_F(AppFixture, EveryRefusedStartIsSaidInABoxWithItsCause) {
    const QString dataRootOf = tmp.filePath(QStringLiteral("starts"));
    const struct Case {
        const char* name;
        const char* dataFolderIs;  // "fifo", "file", "held", "missing home", "folder"
        int exitCode;
        QStringList says;
    } cases[] = {
        {"no home folder", "missing home", 4, {QStringLiteral("HOME"), QStringLiteral("home folder is not set")}},
        {"a named pipe", "fifo", 4, {QStringLiteral("cannot be written"), QStringLiteral("named pipe (FIFO)")}},
        {"a file", "file", 4, {QStringLiteral("cannot be written"), QStringLiteral("it is a file, not a folder")}},
        {"another field logger", "held", 3, {QStringLiteral("Vardex is already running.")}},
        {"a usable folder", "folder", 0, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        const QString rootOfCase = dataRootOf + QString::number(n++);
        const QString folder = rootOfCase + QStringLiteral("/Terrava/Vardex");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
        const QByteArray home = qgetenv("HOME");
        const QByteArray xdg = qgetenv("XDG_DATA_HOME");
        std::unique_ptr<InstanceLock> other;
        const QString kind = QString::fromLatin1(c.dataFolderIs);
        if (kind == QStringLiteral("missing home")) {
            qunsetenv("TERRAVA_DATA_ROOT");
            qunsetenv("XDG_DATA_HOME");
            qunsetenv("HOME");
        } else {
            qputenv("TERRAVA_DATA_ROOT", rootOfCase.toUtf8());
        }
        if (kind == QStringLiteral("fifo")) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(folder).constData(), 0600), 0);
        }
        if (kind == QStringLiteral("file")) {
            QFile f(folder);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        if (kind == QStringLiteral("held")) {
            ASSERT_TRUE(QDir().mkpath(folder));
            other = std::make_unique<InstanceLock>(folder);
            ASSERT_EQ(other->acquire(), InstanceLock::Result::Acquired);
        }
        int exitCode = -1;
        const std::unique_ptr<InstanceLock> lock = claimDataFolder(prompter, exitCode);
        qputenv("HOME", home);
        if (!xdg.isEmpty()) qputenv("XDG_DATA_HOME", xdg);
        qputenv("TERRAVA_DATA_ROOT", root.toUtf8());
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(lock != nullptr, c.exitCode == 0);
        if (c.exitCode == 0) {
            EXPECT_TRUE(prompter.shown.empty()) << prompter.shownTexts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(prompter.shown.size(), 1u) << prompter.shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Error);
        const QString& text = prompter.shown[0].text;
        for (const QString& words : c.says) EXPECT_TRUE(text.contains(words)) << text.toStdString();
        if (kind == QStringLiteral("fifo") || kind == QStringLiteral("file")) {
            EXPECT_TRUE(text.contains(folder)) << text.toStdString();
        }
    }
}

// The box of a refused start is a real one with no window under it (the main window does not exist
// yet), and a key press closes it.
TEST_F(AppFixture, ASecondFieldLoggerShowsARealBoxThatAKeyCloses) {
    InstanceLock first(platform::dataFolder());
    ASSERT_EQ(first.acquire(), InstanceLock::Result::Acquired);
    platform::WidgetPrompter boxes;
    QString shownText;
    bool topLevel = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !shownText.isEmpty()) return;
        shownText = box->text();
        topLevel = box->parentWidget() == nullptr;
        QTest::keyClick(box, Qt::Key_Return);
    });
    presser.start(10);
    int exitCode = -1;
    EXPECT_EQ(claimDataFolder(boxes, exitCode), nullptr);
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(shownText, QStringLiteral("Vardex is already running."));
    EXPECT_TRUE(topLevel);
}

// A read-only data folder holding the lock file of a field logger that has ended (killed, or the
// machine switched off): the folder that cannot be written is named, not "already running".
TEST_F(AppFixture, AStaleLockInAReadOnlyFolderIsNamedAsSuch) {
    const QString folder = tmp.filePath(QStringLiteral("stale"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A program that took the lock and ended without giving it back.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto* lock = new InstanceLock(folder);
        ::_exit(lock->acquire() == InstanceLock::Result::Acquired ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Vardex.lock")));
    ASSERT_TRUE(platform::test::makeReadOnlyForOthers(folder, tmp.path()));

    const int result = platform::test::runAsOtherUser([&] { return static_cast<int>(InstanceLock(folder).acquire()); });
    EXPECT_EQ(result, static_cast<int>(InstanceLock::Result::StaleLockKept));
    const QString text = InstanceLock(folder).message(InstanceLock::Result::StaleLockKept);
    EXPECT_TRUE(text.contains(folder)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be written"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vardex.lock"))) << text.toStdString();

    // Writable again: the stale lock is taken over.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(InstanceLock(folder).acquire(), InstanceLock::Result::Acquired);
}
