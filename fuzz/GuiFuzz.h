#pragma once
// For the fuzz targets that draw text: text needs the font database, which needs a GUI application (the
// offscreen platform needs no display). Include this header from the target's one source file.
#include <QGuiApplication>

namespace fuzz {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace fuzz

// Text goes through Qt's font engines and the system's font configuration and shaping, whose caches
// live as long as the program and are still held when the leak check runs at its exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Gui\nleak:libharfbuzz\nleak:libfontconfig\nleak:libfreetype\n";
}
