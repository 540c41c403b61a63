#include "plotra/Program.h"

#include "PlotraMainWindow.h"

#include <platform/FirstPaint.h>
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
    TPLOTRAF& main = windows.mainForm();
    prompter.setMainWindow(&main);
    // Closing the main window ends the program, whatever other window is still open.
    const QMetaObject::Connection quit = QObject::connect(&main, &TPLOTRAF::closed, qApp, &QCoreApplication::quit);
    platform::holdPaintThreadsUntilFirstPaint(main);
    platform::reportFirstPaintWhenAsked(main);
    main.showMaximized();
    const int result = QApplication::exec();
    QObject::disconnect(quit);
    prompter.setMainWindow(nullptr);
    return result;
}

}  // namespace plotra
