#pragma once
// The cone database program's start-up, in a fixed order: the language texts and the application
// object (main()), then the application's settings, the database connection (the data module), the
// colour scheme, the main window and its event loop.
#include <QStringList>

namespace platform {
class WidgetPrompter;
}

namespace pelmora {

// Runs the program after main() has bound the texts and made the application object, until the user
// closes the main window; its exit code. `arguments` as the command line gives them (the first is the
// program). The message boxes belong to the main window while it runs (to the window that declared
// itself their owner, see runModal).
int runProgram(const QStringList& arguments, platform::WidgetPrompter& prompter);

}  // namespace pelmora
