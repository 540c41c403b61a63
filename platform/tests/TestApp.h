#pragma once
// The one application object of the platform test program, made on first use.
#include <QCoreApplication>

namespace platform::test {

inline QCoreApplication* app() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
    return QCoreApplication::instance();
}

}  // namespace platform::test
