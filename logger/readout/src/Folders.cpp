/*
 * Derives the read-out's file locations from the platform data folder, and converts between lists
 * of lines and raw bytes. Lines are written with CRLF endings and split on LF, with a CR dropped
 * just before it. Lines that hold no CR or LF therefore read back exactly as they were written,
 * including empty ones.
 */
#include "readout/Folders.h"

#include "platform/Paths.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>

namespace readout {

QString readoutFolder() { return platform::dataFolder(); }
QString defaultDumpPath() { return QDir(readoutFolder()).filePath(QStringLiteral("dump.txt")); }
QString dumpBackupFolder() { return QDir(readoutFolder()).filePath(QStringLiteral("DumpBackup")); }
QString versionLogPath() { return QDir(readoutFolder()).filePath(QStringLiteral("Vardex.txt")); }

QByteArray joinCrLf(const std::vector<std::string>& lines) {
    QByteArray out;
    // Sizes the buffer once: each line plus the two bytes of CRLF.
    std::size_t size = 0;
    for (const std::string& l : lines) size += l.size() + 2;
    out.reserve(static_cast<qsizetype>(size));
    for (const std::string& l : lines) {
        out.append(l.data(), static_cast<qsizetype>(l.size()));
        out.append("\r\n", 2);
    }
    return out;
}

std::vector<std::string_view> splitLineViews(std::string_view bytes) {
    std::vector<std::string_view> lines;
    lines.reserve(platform::countOf(bytes, '\n') + 1);
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    // A final line without LF is kept, and a trailing LF adds no empty line. So "a\r\nb" and
    // "a\r\nb\r\n" both give {"a", "b"}, and empty input gives no lines.
    while (start < n) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = n;
        std::size_t stop = end;
        // Only a CR right before the LF, or before the end of the text, is removed; a CR anywhere
        // else stays in the line.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(bytes.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

// The views point into `bytes` and are copied into owned strings here.
std::vector<std::string> splitLines(const QByteArray& bytes) {
    const std::vector<std::string_view> views =
        splitLineViews(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return std::vector<std::string>(views.begin(), views.end());
}

bool readBytes(const QString& path, QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    // A read error after a successful open counts as failure, even though `bytes` has already been
    // assigned.
    return f.error() == QFileDevice::NoError;
}

bool readLines(const QString& path, std::vector<std::string>& lines) {
    QByteArray bytes;
    if (!readBytes(path, bytes)) return false;
    lines = splitLines(bytes);
    return true;
}

}  // namespace readout
