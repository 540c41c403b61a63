// The field logger Vardex: start-up, single instance, the data module, the main window.
#include "recording/widgets/ConeBackupWindow.h"
#include "vardex/MainForm.h"

#include "vardex/MainMenu.h"
#include "vardex/Program.h"
#include "platform/Paths.h"
#include "recording/ConeDbConnection.h"
#include "recording/LoggerState.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vardex::prepareApplication();

    // The program's state and its data module, handed to every part that needs them.
    recording::LoggerState state;
    recording::ConeDbConnection dataModule;
    vardex::initialiseUnits(state);

    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);

    // At most one field logger runs.
    vardex::InstanceLock instance(platform::dataFolder());
    const vardex::InstanceLock::Result locked = instance.acquire();
    if (locked == vardex::InstanceLock::Result::AlreadyRunning) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.message(locked)));
        return 3;
    }
    // A data folder that cannot be written (a stale lock in it that cannot be removed as well) is
    // said in a window.
    if (locked != vardex::InstanceLock::Result::Acquired) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.message(locked)));
        prompter.error(instance.message(locked));
        return 4;
    }

    // The data module first: the database in place and connected.
    recording::installConeDbWindows(dataModule);
    if (!vardex::createDataModule(state, dataModule)) return 2;

    int result = 0;
    {
        vardex::ProgramWindows windows(state, dataModule);
        result = vardex::runMainWindow(windows, prompter);
    }
    vardex::finishProgram(dataModule);
    return result;
}
