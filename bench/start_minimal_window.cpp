// The start-up benchmark's peer (start_bench.cpp): the smallest Qt Widgets program with a main window,
// an empty QMainWindow shown maximised as the suite's programs show theirs, reporting its first paint
// the same way. Built a second time as start_label_window with START_ONE_LABEL: the same window showing
// one word in a label, to tell what any text in a first window costs (the empty window lays out none,
// so it never reads the system's font configuration before it paints).
#include <platform/FirstPaint.h>

#include <QApplication>
#include <QMainWindow>
#ifdef START_ONE_LABEL
#include <QLabel>
#endif

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
#ifdef START_ONE_LABEL
    window.setCentralWidget(new QLabel(QStringLiteral("Cones")));
#endif
    platform::reportFirstPaintWhenAsked(window);
    window.showMaximized();
    return QApplication::exec();
}
