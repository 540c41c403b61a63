// A program for the printing module's test: whether Qt's printing and SVG libraries are mapped into the
// process before the printing module is loaded and after; it prints
// "printing before <0|1> after <0|1>, svg before <0|1> after <0|1>".
#include "platform/PrintSupport.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {
// Whether the library `name` is mapped; -1: the process's map cannot be read.
int mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    return maps.readAll().contains(name) ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int printingBefore = mapped("libQt6PrintSupport"), svgBefore = mapped("libQt6Svg");
    platform::PrintSupportModule printing;
    QString error;
    if (!printing.load(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::printf("printing before %d after %d, svg before %d after %d\n", printingBefore, mapped("libQt6PrintSupport"),
                svgBefore, mapped("libQt6Svg"));
    return 0;
}
