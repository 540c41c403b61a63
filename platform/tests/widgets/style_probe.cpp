// A program for the start-up style's test: a main window with a menu bar, a tool bar and a group box,
// painted once, under the start-up style (or, with --plain, under the style alone); then it prints the
// image-format plug-ins the process has loaded, one a line. With --picture-first a PNG picture is read
// by its format, as a window does for a picture of its own, before the window is made.
#include "platform/StartUpStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (!QApplication::arguments().contains(QStringLiteral("--plain")))
        QApplication::setStyle(new platform::StartUpStyle);
    if (QApplication::arguments().contains(QStringLiteral("--picture-first"))) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/up-16.png"), "png");
        reader.setAutoDetectImageFormat(false);
        if (reader.read().isNull()) return 4;
    }
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Open"));
    window.setCentralWidget(new QGroupBox(QStringLiteral("Tests")));
    window.resize(400, 300);
    if (window.grab().isNull()) return 2;

    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return 3;
    QSet<QByteArray> plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/")) plugins.insert(line.mid(line.lastIndexOf('/') + 1));
    for (const QByteArray& p : plugins) std::printf("%s\n", p.constData());
    return 0;
}
