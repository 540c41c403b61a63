// The field logger Vardex: start-up, single instance, the data module, the main window.
#include "ConeBackupWindow.h"
#include "MainForm.h"

#include "app/MainMenu.h"
#include "app/Program.h"
#include "platform/Paths.h"
#include "recording/ConeDbConnection.h"
#include "recording/LoggerState.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    app::prepareApplication();

    // The program's state and its data module, handed to every part that needs them.
    recording::LoggerState state;
    recording::ConeDbConnection dataModule;
    app::initialiseUnits(state);

    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);

    // At most one field logger runs.
    app::InstanceLock instance(platform::dataFolder());
    const app::InstanceLock::Result locked = instance.acquire();
    if (locked == app::InstanceLock::Result::AlreadyRunning) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.message(locked)));
        return 3;
    }
    // A data folder that cannot be written (a stale lock in it that cannot be removed as well) is
    // said in a window.
    if (locked != app::InstanceLock::Result::Acquired) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.message(locked)));
        prompter.error(instance.message(locked));
        return 4;
    }

    // The data module first: the database in place and connected.
    recording::installConeDbWindows(dataModule);
    if (!app::createDataModule(state, dataModule)) return 2;

    int result = 0;
    {
        app::ProgramWindows windows(state, dataModule);
        result = app::runMainWindow(windows, prompter);
    }
    app::finishProgram(dataModule);
    return result;
}
