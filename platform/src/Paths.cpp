#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

QString envPath(const char* name) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString() : QDir::cleanPath(v);
}

}  // namespace

QString dataRoot() {
    const QString root = envPath("TERRAVA_DATA_ROOT");
    if (!root.isEmpty()) return root;
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString dataRootProblem() {
    if (!envPath("TERRAVA_DATA_ROOT").isEmpty() || !qEnvironmentVariableIsEmpty("XDG_DATA_HOME") ||
        !qEnvironmentVariableIsEmpty("HOME"))
        return {};
    return QStringLiteral(
        "The home folder is not set (the environment variable HOME is empty), so the data folder cannot be "
        "found. Start the program from a session of a user with a home folder.");
}

QString notWritableReason(const QString& path) {
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0) return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString dataFolder() {
    const QString folder = dataRoot() + QStringLiteral("/Terrava/Vardex");
    QDir().mkpath(folder);
    return folder;
}

QString userConfigFolder(const QString& program) {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QStringLiteral("/Terrava/") + program;
}

QString programFolder() {
    const QString dir = envPath("TERRAVA_PROGRAM_DIR");
    if (!dir.isEmpty()) return dir;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

namespace {

std::optional<QString> findEntry(const QString& dir, const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    const QString exact = QDir(dir).filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    return FolderListing(dir).find(name);
}

}  // namespace

FolderListing::FolderListing(const QString& dir)
    : dir_(dir),
      names_(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)) {
    std::sort(names_.begin(), names_.end());
}

std::optional<QString> FolderListing::find(const QString& name) const {
    if (name.isEmpty()) return std::nullopt;
    const QDir folder(dir_);
    if (std::binary_search(names_.begin(), names_.end(), name)) return folder.filePath(name);
    // Several names may differ only in case: take the first in code-point order.
    for (const QString& e : names_)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(e);
    return std::nullopt;
}

std::optional<QString> findFileIgnoreCase(const QString& dir, const QString& name) {
    // Each folder of a relative name is matched the same way.
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    QString current = dir.isEmpty() ? QStringLiteral(".") : dir;
    while (current.size() > 1 && current.endsWith(QLatin1Char('/'))) current.chop(1);
    for (const QString& part : parts) {
        auto found = findEntry(current, part);
        if (!found) return std::nullopt;
        current = *found;
    }
    return current;
}

}  // namespace platform
