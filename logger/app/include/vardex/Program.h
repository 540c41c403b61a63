#pragma once
// The field logger from its start to its end, in the order runProgram() runs it:
//   1. initialiseUnits()        the unit initialisations and the language texts (below);
//   2. createDataModule()       the cone database in place and connected; false ends the program
//                               (runProgram() installs the data module's windows before);
//      recordTestsOfLastRun()   what an earlier run left unrecorded goes into the cone database;
// runProgram() owns the logger state and the data module and hands them to every step;
//   3. ProgramWindows           the main window and the windows and hooks that live for the whole run;
//   4. finishProgram()          after the main window has closed: the database closed, the rotating
//                               backup made.
// main() adds the application object (prepareApplication), the single-instance lock (InstanceLock) and
// the message boxes; runProgram() runs the main window until the user closes it (runMainWindow).
#include "vardex/MainForm.h"

#include "conelink/widgets/DelayFormWindows.h"
#include "recording/widgets/AlarmDlg.h"

#include <platform/ScopedValue.h>

#include <QLockFile>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class Prompter;
class WidgetPrompter;
}  // namespace platform

namespace conelink {
struct ConeSession;
}  // namespace conelink

namespace recording {
class ConeDbConnection;
struct LoggerState;
}  // namespace recording

namespace vardex {

// At most one field logger runs: a lock file in the data folder, held while the program runs.
class InstanceLock {
public:
    // StaleLockKept: the lock file of a field logger that has ended is there and cannot be removed
    // (a data folder that cannot be written).
    enum class Result { Acquired, AlreadyRunning, FolderNotWritable, StaleLockKept };

    explicit InstanceLock(const QString& dataFolder);
    Result acquire();
    // What to tell the user when acquire() did not succeed.
    QString message(Result result) const;

private:
    QString folder_;
    QLockFile lock_;
};

// The first step of a start: the data folder can be found (a home folder is set) and written, and no
// other field logger runs. Returns the lock that proves it, to be held for the whole run; null when
// the program cannot start: the cause has been shown in a box (before the main window exists, a
// top-level one) and written to standard error, and `exitCode` says which (3 another field logger
// runs, 4 the data folder cannot be found or written).
std::unique_ptr<InstanceLock> claimDataFolder(platform::Prompter& prompter, int& exitCode);

// When the settings file exists but cannot be read as settings (unreadable, or not text of
// sections and keys, such as random bytes), it is set aside as "<name>.unreadable" (replacing an
// earlier one), so that nothing is lost and the next start is clean, and the text that says so is
// returned; empty otherwise.
QString setAsideUnreadableSettings(const conelink::ConeSession& session);

// The application as the field logger runs it: its name, and an end only when the main window
// closes (never because the last visible window was a box that closed while the main window was
// hidden, as it is during a test).
void prepareApplication();

// The data module: the first run after an installation, then the connection to the cone database
// (its windows, such as the restore window, are those installed with installConeDbWindows()).
// False when the program cannot work without it (the reason has been shown). `s`: its settings file
// says whether this is the first run.
bool createDataModule(const conelink::ConeSession& s, recording::ConeDbConnection& dm);

// After the data module: the tests of an earlier run that the cone database has not yet taken (a
// test that never reached End, one whose entry the database refused) are recorded now; one box names
// the tests that ended unfinished, with what their files hold, and those still not recorded.
void recordTestsOfLastRun(recording::ConeDbConnection& dm);

// The start-up of the program (before the data module and the main window): the unit
// initialisations in their order (folders and globals, the global unit's own texts, the
// communication log's marker file), then every language table and the decoder's texts.
void initialiseUnits(recording::LoggerState& s);

// What the main window does, done with the program's state: the parts the main window shows, the
// penetration test in the state's frame with its controller and window, the memory read-out.
class LoggerTasks : public MainWindowTasks {
public:
    LoggerTasks(recording::LoggerState& s, recording::ConeDbConnection& dm) : s_(s), dm_(dm) {}

    recording::SiblingSettings& sibling() override;
    recording::DisplaySettings& display() override;
    conelink::ConeSession& session() override;
    void allocateTestBuffers() override;
    void runTest(const std::function<void()>& test) override;
    void showTestWindow(QWidget* mainWindow, recording::RecordingDialogs* dialogs,
                        const conelink::DeviceLinkPresenters& deviceLink) override;
    void readOutMemory(QWidget* mainWindow, const conelink::DeviceLinkPresenters& deviceLink) override;

private:
    recording::LoggerState& s_;
    recording::ConeDbConnection& dm_;
};

// The main window, doing its tasks with the program's state; the warning of lines that cannot be
// decoded is shown by the warning window for the run.
class ProgramWindows {
public:
    ProgramWindows(recording::LoggerState& s, recording::ConeDbConnection& dm);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TMainForm& mainForm() { return *main_; }
    // The warning window ("received lines were not decoded"); it is shown over the window that is
    // modal at that moment, so that its OK can be pressed while the recording window runs.
    recording::TWarningForm* warningForm() const { return warning_; }
    void showWarning(const QString& text);

private:
    LoggerTasks tasks_;
    // Declared after the main window, so they go before it: the device link's windows, handed to the
    // main window for its penetration tests and memory read-outs (taken back first), and the hooks
    // below, which are put back as they were.
    std::unique_ptr<TMainForm> main_;
    conelink::DeviceLinkWindows deviceLink_;
    platform::ScopedValue<conelink::DeviceLinkPresenters> mainDeviceLink_;
    QPointer<recording::TWarningForm> warning_;
    // Lines that cannot be decoded: the warning window.
    platform::ScopedValue<std::function<void(const QString&)>> decodeWarnings_;
};

// Shows the main window maximised, lets the message boxes belong to it and runs the event loop until
// the user closes it; the loop's result.
int runMainWindow(ProgramWindows& windows, platform::WidgetPrompter& prompter);

// The end of the run: the database closed and the rotating backup made. False when the backup
// failed (the reason has been shown).
bool finishProgram(recording::ConeDbConnection& dm);

// The run after the start's checks: the program's state and its data module made and handed to every
// step above, from initialiseUnits() to finishProgram(). The program's exit code (2: it cannot work
// without its data module).
int runProgram(platform::WidgetPrompter& prompter);

}  // namespace vardex
