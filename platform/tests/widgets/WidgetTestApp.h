#pragma once
// The one application object of the platform widget test program, made on first use.
#include <QApplication>

namespace platform::test {

inline QApplication* widgetApp() {
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "platform_widget_tests";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }
    return qobject_cast<QApplication*>(QApplication::instance());
}

}  // namespace platform::test
