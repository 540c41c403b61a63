#pragma once
// The cone database program's start-up, in a fixed order: the language texts, the application, the
// database connection (the data module), the colour scheme, the main window.
#include <QStringList>

namespace pelmora {

// Runs the program until its main window closes; its exit code. `arguments` as the command line gives
// them (the first is the program).
int runProgram(const QStringList& arguments);

}  // namespace pelmora
