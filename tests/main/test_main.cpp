// Entry point of the test programs: one application object for the whole run, on Qt's offscreen
// platform unless another is asked for, and a private runtime folder of the program's own.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Listing the tests (the build does, to register them with ctest) runs none.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // Local sockets and shared-memory keys live in the user's runtime folder: each test program gets a
    // folder of its own (mode 0700), which the programs it starts inherit, so that test runs side by side
    // on one machine, or one killed before, never meet there.
    QTemporaryDir runtime;
    if (!runtime.isValid()) {
        fprintf(stderr, "No private runtime folder: %s\n", qPrintable(runtime.errorString()));
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
