#include "plotra/Program.h"

#include "PlotraMainWindow.h"

#include <platform/MainWindowRun.h>
#include <platform/ScreenPlacement.h>
#include <platform/WidgetPrompter.h>
#include <presentation/PresentationState.h>

#include <QApplication>

namespace plotra {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Plotra"));
    // The program ends when its main window closes (runMainWindow), never because a box or a dialog
    // was the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window, dialog and box opens inside the screen's available area.
    qApp->installEventFilter(new platform::KeepWindowsOnScreen(qApp));
}

presentation::PresentationTexts loadLanguage() {
    presentation::PresentationTexts texts;
    presentation::fillTextsFromLanguage(texts);
    return texts;
}

ProgramWindows::ProgramWindows(presentation::PresentationState& st, MainState& ms, const QStringList& arguments)
    : main_(std::make_unique<TPLOTRAF>(st, ms, arguments)) {}

ProgramWindows::~ProgramWindows() = default;

int runMainWindow(ProgramWindows& windows, platform::WidgetPrompter& prompter) {
    return platform::runMainWindow(windows.mainForm(), prompter);
}

}  // namespace plotra
