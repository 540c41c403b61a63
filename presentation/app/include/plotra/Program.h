#pragma once
// The presentation program from its start to its end, in the order main() runs it:
//   1. loadLanguage()         every language table, then the logic's own texts;
//   2. prepareApplication()   the application's name, and an end only when the main window closes;
//   3. ProgramWindows         the main window (which reads the settings) and the windows of the run;
//   4. runMainWindow()        shows the main window, lets the message boxes belong to it and runs the
//                             event loop until it closes (the settings are written as it closes).
#include <QStringList>
#include <memory>

namespace platform {
class WidgetPrompter;
}
#include <presentation/Texts.h>

namespace presentation {
struct PresentationState;
}

namespace plotra {

class TPLOTRAF;
struct MainState;

void prepareApplication();
// Every language table of the program, then the texts the logic keeps.
presentation::PresentationTexts loadLanguage();

class ProgramWindows {
public:
    ProgramWindows(presentation::PresentationState& st, MainState& ms, const QStringList& arguments);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TPLOTRAF& mainForm() { return *main_; }

private:
    std::unique_ptr<TPLOTRAF> main_;
};

int runMainWindow(ProgramWindows& windows, platform::WidgetPrompter& prompter);

}  // namespace plotra
