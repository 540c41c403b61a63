// The field logger Vardex: start-up, single instance, the data module, the main window.
#include "ConeBackupWindow.h"
#include "MainForm.h"

#include "app/MainMenu.h"
#include "app/Program.h"
#include "platform/Paths.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardex"));
    // The program ends when its main window closes (below), never because the last visible window
    // closed: while a test runs the main window is hidden, and a message box without a parent closing
    // then would end the program in the middle of the test.
    QApplication::setQuitOnLastWindowClosed(false);

    app::initialiseUnits();

    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);

    // At most one field logger runs.
    app::InstanceLock instance(platform::dataFolder());
    const app::InstanceLock::Result locked = instance.acquire();
    if (locked == app::InstanceLock::Result::AlreadyRunning) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.message(locked)));
        return 3;
    }
    if (locked == app::InstanceLock::Result::FolderNotWritable) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.message(locked)));
        prompter.error(instance.message(locked));
        return 4;
    }

    // The data module first: the database in place and connected.
    recording::installConeDbWindows();
    if (!app::createDataModule())
        return 2;

    int result = 0;
    {
        app::ProgramWindows windows;
        // Closing the main window ends the program, whatever other window is still open.
        QObject::connect(&windows.mainForm(), &app::TMainForm::closed, &application, &QCoreApplication::quit);
        windows.mainForm().showMaximized();
        result = QApplication::exec();
    }
    app::finishProgram();
    return result;
}
