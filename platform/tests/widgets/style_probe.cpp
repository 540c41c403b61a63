// A program for the start-up style's test: a main window with a menu bar, a tool bar and a group box,
// painted once, under the start-up style (or, with --plain, under the style alone); then it prints the
// image-format plug-ins the process has loaded, one a line.
#include "platform/StartUpStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (!QApplication::arguments().contains(QStringLiteral("--plain")))
        QApplication::setStyle(new platform::StartUpStyle);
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
