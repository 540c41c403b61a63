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

#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vardex::prepareApplication();

    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);

    // A data folder that can be found and written, and at most one field logger: otherwise a box
    // says why and the program ends.
    int refused = 0;
    const std::unique_ptr<vardex::InstanceLock> instance = vardex::claimDataFolder(prompter, refused);
    if (!instance) return refused;

    // The program's state and its data module, handed to every part that needs them.
    recording::LoggerState state;
    recording::ConeDbConnection dataModule;
    vardex::initialiseUnits(state);

    // The data module first: the database in place and connected.
    recording::installConeDbWindows(dataModule);
    if (!vardex::createDataModule(state.session, dataModule)) return 2;

    int result = 0;
    {
        vardex::ProgramWindows windows(state, dataModule);
        result = vardex::runMainWindow(windows, prompter);
    }
    vardex::finishProgram(dataModule);
    return result;
}
