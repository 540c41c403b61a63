/*
 * Shows the main window maximised and runs the event loop, with prompts owned by that window only
 * while the loop runs.
 */
#include "platform/MainWindowRun.h"

#include "platform/FirstPaint.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QWidget>

namespace platform {

int runMainWindow(QWidget& main, WidgetPrompter& prompter, const QMetaObject::Connection& quitOnClose) {
    prompter.setMainWindow(&main);
    holdPaintThreadsUntilFirstPaint(main);
    reportFirstPaintWhenAsked(main);
    main.showMaximized();
    const int result = QApplication::exec();
    QObject::disconnect(quitOnClose);
    // Cleared so later prompts never refer to a window the caller may then destroy.
    prompter.setMainWindow(nullptr);
    return result;
}

}  // namespace platform
