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
    app::prepareApplication();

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
        result = app::runMainWindow(windows, prompter);
    }
    app::finishProgram();
    return result;
}
