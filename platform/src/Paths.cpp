#include "platform/Paths.h"

#include "platform/AtomicFile.h"
#include "platform/FolderEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVarLengthArray>

#include <fcntl.h>
#include <sys/stat.h>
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

namespace {

QString notAFolder(const struct stat& st) {
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("it is a named pipe (FIFO), not a folder");
    if (S_ISREG(st.st_mode)) return QStringLiteral("it is a file, not a folder");
    return QStringLiteral("it is not a folder");
}

}  // namespace

QString folderProblem(const QString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
        const int err = errno;
        if (err != ENOENT && err != ENOTDIR) return errnoText(err);
        // Missing: the nearest path above it that exists says why it could not be made.
        QString above = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        for (;;) {
            const QString parent = QFileInfo(above).path();
            if (parent == above) return QStringLiteral("it does not exist");
            above = parent;
            struct stat up {};
            if (::stat(QFile::encodeName(above).constData(), &up) != 0) continue;
            if (!S_ISDIR(up.st_mode))
                return QStringLiteral("it does not exist and cannot be made: %1 is not a folder (%2)")
                    .arg(QDir::toNativeSeparators(above), notAFolder(up).section(QLatin1Char(','), 0, 0));
            const QString why = notWritableReason(above);
            return why.isEmpty() ? QStringLiteral("it does not exist")
                                 : QStringLiteral("it does not exist and cannot be made in %1: %2")
                                       .arg(QDir::toNativeSeparators(above), why);
        }
    }
    if (!S_ISDIR(st.st_mode)) return notAFolder(st);
    if (const QString why = notWritableReason(folder); !why.isEmpty()) return why;
    // Writable by its permissions: a file made and written in it shows a full or read-only file system.
    const QByteArray probe =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".write-check-%1").arg(::getpid())));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errnoText(errno);
    const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return written ? QString() : errnoText(err);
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

// The names of every entry of the folder (of the working folder for an empty name) but "." and "..",
// unsorted; none when it cannot be read.
QStringList entryNames(const QString& dir) {
    QStringList names;
    const QByteArray path = QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    // A folder that fails part-way gives no names, as one that cannot be opened: a partial list would
    // tell a caller that a file is missing when it is not.
    if (!forEachFolderEntry(fd, [&names](const char* name) { names.push_back(QFile::decodeName(name)); }))
        names.clear();
    ::close(fd);
    return names;
}

}  // namespace

FolderListing::FolderListing(const QString& dir) : dir_(dir), names_(entryNames(dir)) {
    std::sort(names_.begin(), names_.end());
    // QDir::filePath joins a relative name to the folder's path with one separator: the path of "x"
    // without its "x" is what goes before every name.
    prefix_ = QDir(dir_).filePath(QStringLiteral("x"));
    prefix_.chop(1);
}

void FolderListing::fold(QStringView name, char16_t* out) {
    // Each unit folds as its code point does; the low unit of a surrogate pair as the pair's code
    // point, keeping the folded point's low 16 bits, the high unit as itself. ASCII folds to its lower
    // case, as Unicode's case folding has it.
    const char16_t* units = name.utf16();
    const qsizetype size = name.size();
    char32_t last = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            out[i] = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
            last = unit;
            continue;
        }
        char32_t point = unit;
        if (QChar::isLowSurrogate(point) && QChar::isHighSurrogate(last)) point = QChar::surrogateToUcs4(char16_t(last), unit);
        last = unit;
        out[i] = static_cast<char16_t>(QChar::toCaseFolded(point));
    }
}

QString FolderListing::folded(QStringView name) {
    QString out(name.size(), Qt::Uninitialized);
    fold(name, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QString FolderListing::pathOf(const QString& name) const {
    // A name with a colon may be a resource path, which QDir::filePath takes as absolute.
    if (name.contains(QLatin1Char(':'))) return QDir(dir_).filePath(name);
    return prefix_ + name;
}

std::optional<QString> FolderListing::find(const QString& name) const {
    if (name.isEmpty()) return std::nullopt;
    if (std::binary_search(names_.begin(), names_.end(), name)) return pathOf(name);
    if (folded_.size() != static_cast<std::size_t>(names_.size())) {
        folded_.reserve(static_cast<std::size_t>(names_.size()));
        for (qsizetype i = 0; i < names_.size(); ++i) folded_.emplace_back(folded(names_[i]), i);
        std::sort(folded_.begin(), folded_.end());
    }
    // The name folded on the stack, looked for with Qt's comparison of texts. Several names may
    // differ only in case: the first of them in the index is the first in code-point order.
    QVarLengthArray<char16_t, 128> units(name.size());
    fold(name, units.data());
    const QStringView key(units.data(), units.size());
    const auto at = std::lower_bound(folded_.begin(), folded_.end(), key,
                                     [](const auto& entry, QStringView k) { return QStringView(entry.first) < k; });
    if (at == folded_.end() || QStringView(at->first) != key) return std::nullopt;
    return pathOf(names_[at->second]);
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

std::optional<QString> existingFileIgnoreCase(const QString& path) {
    const QFileInfo fi(path);
    auto found = findFileIgnoreCase(fi.path(), fi.fileName());
    if (found && QFileInfo(*found).isDir()) return std::nullopt;
    return found;
}

}  // namespace platform
