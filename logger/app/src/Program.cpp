#include "vardex/Program.h"

#include "vardex/MainForm.h"

#include "conelink/CommLog.h"
#include "conelink/widgets/DelayFormWindows.h"
#include "conelink/widgets/InterfaceSettingsDialogs.h"
#include "lang/VardexStrings.h"
#include "recording/ConeBackup.h"
#include "recording/ConeDbConnection.h"
#include "recording/Decoder.h"
#include "recording/LoggerState.h"
#include "recording/PendingTests.h"
#include "recording/Settings.h"
#include "recording/widgets/AlarmDlg.h"
#include "recording/widgets/ConeBackupWindow.h"
#include "recording/widgets/ConeChoiceDialog.h"
#include "recording/widgets/RecordingWindow.h"
#include "readout/widgets/MemorySynchWizard.h"

#include "platform/MainWindowRun.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/UnreadableSettings.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QDir>
#include <QSysInfo>

#include <signal.h>
#include <cerrno>
#include <cstdio>

namespace vardex {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Vardex"));
    // The program ends when its main window closes (runMainWindow), never because the last visible
    // window closed: while a test runs the main window is hidden, and a box closing then would end the
    // program in the middle of the test.
    QApplication::setQuitOnLastWindowClosed(false);
}

int runMainWindow(ProgramWindows& windows, platform::WidgetPrompter& prompter) {
    return platform::runMainWindow(windows.mainForm(), prompter);
}

InstanceLock::InstanceLock(const QString& dataFolder)
    : folder_(dataFolder), lock_(QDir(dataFolder).filePath(QStringLiteral("Vardex.lock"))) {
    lock_.setStaleLockTime(0);  // a lock is stale only when its process is gone
}

InstanceLock::Result InstanceLock::acquire() {
    if (lock_.tryLock(0)) return Result::Acquired;
    // Any failure to create the lock file other than an existing lock is a data folder that cannot be
    // written (read-only, full, another user's).
    if (lock_.error() != QLockFile::LockFailedError) return Result::FolderNotWritable;
    // Only a lock held by a process that still runs means another field logger. The lock of one that
    // has ended is removed by tryLock, unless the folder cannot be written.
    qint64 pid = 0;
    QString host, application;
    if (lock_.getLockInfo(&pid, &host, &application) && pid > 0 && host == QSysInfo::machineHostName() &&
        ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return Result::StaleLockKept;
    return Result::AlreadyRunning;
}

QString InstanceLock::message(Result result) const {
    switch (result) {
    case Result::Acquired: return {};
    case Result::AlreadyRunning: return QStringLiteral("Vardex is already running.");
    case Result::FolderNotWritable: {
        const QString why = platform::folderProblem(folder_);
        if (why.isEmpty())
            return QStringLiteral("The data folder %1 cannot be written: the lock file Vardex.lock cannot be made in it.")
                .arg(QDir::toNativeSeparators(folder_));
        return QStringLiteral("The data folder %1 cannot be written: %2.").arg(QDir::toNativeSeparators(folder_), why);
    }
    case Result::StaleLockKept:
        return QStringLiteral(
                   "The data folder %1 cannot be written: the lock file Vardex.lock, left by a field logger "
                   "that has ended, cannot be removed.")
            .arg(QDir::toNativeSeparators(folder_));
    }
    return {};
}

std::unique_ptr<InstanceLock> claimDataFolder(platform::Prompter& prompter, int& exitCode) {
    exitCode = 0;
    // Without a home folder there is no data folder to look in (it would be one under "/").
    if (const QString problem = platform::dataRootProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        prompter.error(problem);
        exitCode = 4;
        return nullptr;
    }
    auto lock = std::make_unique<InstanceLock>(platform::dataFolder());
    const InstanceLock::Result result = lock->acquire();
    if (result == InstanceLock::Result::Acquired) return lock;
    const QString text = lock->message(result);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    prompter.error(text);
    exitCode = result == InstanceLock::Result::AlreadyRunning ? 3 : 4;
    return nullptr;
}

QString setAsideUnreadableSettings(const conelink::ConeSession& session) {
    const std::string& path = session.IniFileName;
    if (platform::IniFile(path).readable()) return {};
    return platform::setAsideUnreadableSettings(QString::fromStdString(path), QString(),
                                                QStringLiteral("the program starts as after a new installation"));
}

bool createDataModule(const conelink::ConeSession& s, recording::ConeDbConnection& dm) {
    // A settings file that cannot be read reads as a first run: say why before the restore window.
    const QString problem = setAsideUnreadableSettings(s);
    if (!problem.isEmpty()) platform::prompter().error(problem);
    const recording::StartUpResult result = dm.DataModuleCreate(recording::IsFirstRun(s.IniFileName));
    return result != recording::StartUpResult::Failed;
}

void recordTestsOfLastRun(recording::ConeDbConnection& dm) {
    recording::PendingTests pending;
    const QString text = recording::recordPendingTestsAtStart(pending, dm);
    if (!text.isEmpty()) platform::prompter().warning(text);
}

// The windows of the device link (waits, cone search, clock synchronisation, power-on and its
// count-down) centre on the main window.
ProgramWindows::ProgramWindows(recording::LoggerState& s, recording::ConeDbConnection& dm)
    : tasks_(s, dm),
      main_(std::make_unique<TMainForm>(tasks_, dm)),
      deviceLink_(main_.get()),
      mainDeviceLink_(main_->deviceLink, deviceLink_.presenters()),
      warning_(new recording::TWarningForm(main_.get())),
      decodeWarnings_(s.failures.DecodeWarning, [this](const QString& text) { showWarning(text); }) {}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::showWarning(const QString& text) {
    // A modal window blocks every window that is not its own: the warning goes over it. (A window it
    // went over may be gone since; then a new one is made over the main window.)
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = main_.get();
    if (!warning_)
        warning_ = new recording::TWarningForm(owner);
    else if (warning_->parentWidget() != owner)
        warning_->setParent(owner, warning_->windowFlags());
    warning_->showText(text);
}

bool finishProgram(recording::ConeDbConnection& dm) {
    dm.CloseConeTables();
    return recording::MakeRotatingBackup();
}

int runProgram(platform::WidgetPrompter& prompter) {
    // The program's state and its data module, handed to every part that needs them.
    recording::LoggerState state;
    recording::ConeDbConnection dataModule;
    initialiseUnits(state);

    // The data module first: the database in place and connected.
    recording::installConeDbWindows(dataModule);
    if (!createDataModule(state.session, dataModule)) return 2;
    recordTestsOfLastRun(dataModule);

    int result = 0;
    {
        ProgramWindows windows(state, dataModule);
        result = runMainWindow(windows, prompter);
    }
    finishProgram(dataModule);
    return result;
}

recording::SiblingSettings& LoggerTasks::sibling() { return s_.sibling; }
recording::DisplaySettings& LoggerTasks::display() { return s_.display; }
conelink::ConeSession& LoggerTasks::session() { return s_.session; }
void LoggerTasks::allocateTestBuffers() { s_.AllocTestBuffers(); }

void LoggerTasks::runTest(const std::function<void()>& test) {
    s_.runTest(recording::cfgInOutTexts(lang::vardex::LuCFGINOUT, 7), test);
}

void LoggerTasks::showTestWindow(QWidget* mainWindow, recording::RecordingDialogs* dialogs,
                                 const conelink::DeviceLinkPresenters& deviceLink) {
    recording::ReadNormalCon(s_.cone, recording::normalConPath(s_.folders));
    {
        recording::TRejForm form(std::make_unique<recording::RecordingController>(s_, dm_, deviceLink.waits), dm_,
                                 mainWindow, dialogs, deviceLink);
        if (mainWindow) mainWindow->hide();
        form.exec();
    }
    if (mainWindow) mainWindow->show();
    std::string error;
    if (!recording::WriteNormalCon(s_.cone, recording::normalConPath(s_.folders), &error))
        platform::prompter().error(QString::fromStdString(error));
}

void LoggerTasks::readOutMemory(QWidget* mainWindow, const conelink::DeviceLinkPresenters& deviceLink) {
    readout::RunBackupMemory({s_.session, s_.alarms, s_.folders, s_.cone}, s_.dissipation, s_.measurements, dm_,
                             mainWindow, deviceLink);
}

void initialiseUnits(recording::LoggerState& s) {
    using namespace recording;
    // Folders, paths, dates and defaults of the global state; the channel names and user flag texts
    // from the language library's table of the global unit.
    s.initialise();
    std::array<std::string, 13> names;
    std::array<std::string, 10> flags;
    lang::vardex::LoadDeklGlobEarly(names, flags);
    s.applyDeklGlobTexts(names, flags);
    // The communication log's marker file.
    conelink::InitCommLogFlag(s.session);
    setDecodeTexts(s.failures, lang::vardex::LuDECODE, 3);
}

}  // namespace vardex
