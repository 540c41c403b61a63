#include "readout/Folders.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>

namespace readout {

QString readoutFolder() { return platform::dataFolder(); }
QString defaultDumpPath() { return QDir(readoutFolder()).filePath(QStringLiteral("dump.txt")); }
QString dumpBackupFolder() { return QDir(readoutFolder()).filePath(QStringLiteral("DumpBackup")); }
QString versionLogPath() { return QDir(readoutFolder()).filePath(QStringLiteral("Vardex.txt")); }

QByteArray joinCrLf(const std::vector<std::string>& lines) {
    QByteArray out;
    std::size_t size = 0;
    for (const std::string& l : lines) size += l.size() + 2;
    out.reserve(static_cast<qsizetype>(size));
    for (const std::string& l : lines) {
        out.append(l.data(), static_cast<qsizetype>(l.size()));
        out.append("\r\n", 2);
    }
    return out;
}

std::vector<std::string> splitLines(const QByteArray& bytes) {
    std::vector<std::string> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool last = end < 0;
        if (last) end = n;
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes.constData() + start, static_cast<std::size_t>(stop - start));
        start = end + 1;
    }
    return lines;
}

bool readLines(const QString& path, std::vector<std::string>& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    lines = splitLines(f.readAll());
    return f.error() == QFileDevice::NoError;
}

}  // namespace readout
