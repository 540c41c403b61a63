#pragma once
// A program's main window as the program: shown maximised, the owner of the prompter's boxes, and the
// event loop run until it closes.
#include <QCoreApplication>
#include <QObject>

class QWidget;

namespace platform {

class WidgetPrompter;

// Shows `main` maximised and runs the event loop until the program quits; the prompter's boxes belong
// to `main` meanwhile. `quitOnClose` (the connection that ends the loop when `main` closes) is dropped
// when the loop has ended. Returns the loop's exit code.
int runMainWindow(QWidget& main, WidgetPrompter& prompter, const QMetaObject::Connection& quitOnClose);

// As above, for a window with a `closed` signal: closing it ends the program, whatever other window is
// still open.
template <class MainWindow>
int runMainWindow(MainWindow& main, WidgetPrompter& prompter) {
    return runMainWindow(main, prompter,
                         QObject::connect(&main, &MainWindow::closed, qApp, &QCoreApplication::quit));
}

}  // namespace platform
