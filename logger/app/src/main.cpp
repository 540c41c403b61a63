// The field logger Vardex: start-up, single instance, the data module, the main window.
#include "vardex/Program.h"

#include "platform/Prompter.h"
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

    return vardex::runProgram(prompter);
}
