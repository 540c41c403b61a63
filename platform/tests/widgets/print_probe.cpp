// A program for the printing module's test: whether Qt's printing library is mapped into the process
// before the printing module is loaded and after; it prints "before <0|1> after <0|1>".
#include "platform/PrintSupport.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {
// -1: the process's map cannot be read.
int printingMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    return maps.readAll().contains("libQt6PrintSupport") ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int before = printingMapped();
    platform::PrintSupportModule printing;
    QString error;
    if (!printing.load(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::printf("before %d after %d\n", before, printingMapped());
    return 0;
}
