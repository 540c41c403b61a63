#include "app/Program.h"

#include "MainForm.h"

#include "AlarmDlg.h"
#include "ConeChoiceDialog.h"
#include "DelayFormWindows.h"
#include "InterfaceSettingsDialogs.h"
#include "recording/ConeBackup.h"
#include "recording/ConeDbConnection.h"
#include "recording/Decoder.h"
#include "recording/LoggerState.h"
#include "recording/Settings.h"

#include "platform/WidgetPrompter.h"

#include <QApplication>

namespace app {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Vardex"));
    // The program ends when its main window closes (runMainWindow), never because the last visible
    // window closed: while a test runs the main window is hidden, and a box closing then would end the
    // program in the middle of the test.
    QApplication::setQuitOnLastWindowClosed(false);
}

int runMainWindow(ProgramWindows& windows, platform::WidgetPrompter& prompter) {
    TMainForm& main = windows.mainForm();
    prompter.setMainWindow(&main);
    // Closing the main window ends the program, whatever other window is still open.
    const QMetaObject::Connection quit = QObject::connect(&main, &TMainForm::closed, qApp, &QCoreApplication::quit);
    main.showMaximized();
    const int result = QApplication::exec();
    QObject::disconnect(quit);
    prompter.setMainWindow(nullptr);
    return result;
}

bool createDataModule() {
    const recording::StartUpResult result =
        recording::dm().DataModuleCreate(recording::IsFirstRun(recording::state()));
    return result != recording::StartUpResult::Failed;
}

ProgramWindows::ProgramWindows() : main_(std::make_unique<TMainForm>(recording::dm())) {
    // The windows of the device link (waits, cone search, clock synchronisation, power-on and its
    // count-down) centre on the main window and live as long as it.
    recording::installDeviceLinkWindows(main_.get());
    warning_ = new recording::TWarningForm(main_.get());
    recording::setDecodeWarningHandler([this](const QString& text) { showWarning(text); });
    // "Advanced" in the cone choice: the total-force logging options.
    recording::TConeParDlg::advancedHandler() = [](QWidget* parent) {
        recording::ShowTotalForceOptions(recording::totalForceDialog(parent));
    };
}

ProgramWindows::~ProgramWindows() {
    recording::TConeParDlg::advancedHandler() = nullptr;
    recording::setDecodeWarningHandler(nullptr);
    main_.reset();
}

void ProgramWindows::showWarning(const QString& text) {
    // A modal window blocks every window that is not its own: the warning goes over it. (A window it
    // went over may be gone since; then a new one is made over the main window.)
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = main_.get();
    if (!warning_)
        warning_ = new recording::TWarningForm(owner);
    else if (warning_->parentWidget() != owner)
        warning_->setParent(owner, warning_->windowFlags());
    warning_->showText(text);
}

bool finishProgram() {
    recording::dm().CloseConeTables();
    return recording::MakeRotatingBackup();
}

}  // namespace app
