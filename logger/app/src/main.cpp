// The field logger Vardex: start-up, single instance, the data module, the main window.
#include "ConeBackupWindow.h"
#include "MainForm.h"

#include "app/MainMenu.h"
#include "app/Program.h"
#include "platform/Paths.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardex"));
    // The program ends when its main window is closed, never because the last visible window was a
    // box or dialog that closed while the main window was hidden (as it is while a test runs).
    QApplication::setQuitOnLastWindowClosed(false);

    app::initialiseUnits();

    // At most one field logger runs.
    QLockFile instance(QDir(platform::dataFolder()).filePath(QStringLiteral("Vardex.lock")));
    instance.setStaleLockTime(0);
    if (!instance.tryLock(0)) {
        std::fprintf(stderr, "Vardex is already running.\n");
        return 3;
    }

    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);

    // The data module first: the database in place and connected.
    recording::installConeDbWindows();
    if (!app::createDataModule())
        return 2;

    int result = 0;
    {
        app::ProgramWindows windows;
        prompter.setMainWindow(&windows.mainForm());
        // Closing the main window ends the program, whatever other window is still open.
        QObject::connect(&windows.mainForm(), &app::TMainForm::closed, &application, &QCoreApplication::quit);
        windows.mainForm().showMaximized();
        result = QApplication::exec();
        prompter.setMainWindow(nullptr);
    }
    app::finishProgram();
    return result;
}
