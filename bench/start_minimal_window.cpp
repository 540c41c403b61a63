// The start-up benchmark's peer (start_bench.cpp): the smallest Qt Widgets program with a main window,
// an empty QMainWindow shown maximised as the suite's programs show theirs, reporting its first paint
// the same way.
#include <platform/FirstPaint.h>

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    platform::reportFirstPaintWhenAsked(window);
    window.showMaximized();
    return QApplication::exec();
}
