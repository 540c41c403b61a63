/*
 * Builds the about box's system texts: the OS product name with the kernel type and the kernel's
 * major.minor version, and the total memory read from /proc/meminfo.
 */
#include "programinfo/About.h"

#include <QFile>
#include <QOperatingSystemVersion>
#include <QSysInfo>

namespace programinfo {

// Integer division to whole MB, e.g. 17179869184 bytes gives "16384 MB"; less than 1 MB gives "0
// MB".
QString memoryText(uint64_t totalBytes) { return QString::number(totalBytes / 1048576u) + QStringLiteral(" MB"); }

namespace {
// Returns 0 when the file cannot be opened or has no usable MemTotal line, which shows as "0 MB".
uint64_t totalMemoryBytes() {
    // "MemTotal:  16318492 kB"
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // A /proc file has no size: atEnd() is true before the first read, so read until no line comes.
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
        if (line.startsWith("MemTotal:")) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            // The kernel reports kB, e.g. 16318492 kB becomes 16710135808 bytes, shown as "15936
            // MB".
            if (parts.size() >= 2) return parts[1].toULongLong() * 1024u;
        }
    }
    return 0;
}
}  // namespace

AboutSystemInfo aboutSystemInfo() {
    AboutSystemInfo info;
    const QString kernel = QSysInfo::kernelVersion();
    const QStringList nums = kernel.split(QLatin1Char('.'));
    // Keeps the first two numbers and drops any suffix after '-'. E.g. "6.5.0-14-generic" and
    // "6.5-rc1" both give "6.5"; a version with no '.' is used whole.
    const QString majorMinor =
        nums.size() >= 2 ? nums[0] + QLatin1Char('.') + nums[1].section(QLatin1Char('-'), 0, 0) : kernel;
    info.system =
        QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelType() + QLatin1Char('\n') + majorMinor;
    info.memory = memoryText(totalMemoryBytes());
    return info;
}

}  // namespace programinfo
