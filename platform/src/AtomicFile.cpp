#include "platform/AtomicFile.h"

#include "platform/FolderEntries.h"
#include "platform/Strings.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

void setError(QString* error, const QString& what) {
    if (error) *error = what;
}

// The process umask, read without changing it (umask() would change it for every thread). Plain system
// calls into a buffer on the stack: every new file asks, and the status file is small.
mode_t currentUmask() {
    char text[4096];
    std::size_t size = 0;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        while (size < sizeof text) {
            const ssize_t n = ::read(fd, text + size, sizeof text - size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            size += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    const std::string_view status(text, size);
    const std::size_t at = status.find("\nUmask:");
    if (at == std::string_view::npos) return 022;
    std::string_view digits = status.substr(at + 7);
    digits = trimmedSpaceTab(digits.substr(0, digits.find('\n')));
    unsigned mask = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), mask, 8);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || mask > 0777) return 022;
    return static_cast<mode_t>(mask);
}

constexpr int kTemplateLetters = 6;  // the "XXXXXX" that mkstemp replaces

// The temporary file's name for `fileName`: hidden, the file's name, a dot and mkstemp's letters.
QString temporaryPrefix(const QString& fileName) { return QLatin1Char('.') + fileName + QLatin1Char('.'); }

bool isTemplateLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Removes the temporary files that an earlier save of `fileName` in `dir` left behind when it was killed
// before its rename. Only regular files named exactly as this writer names them go, and only those that
// no save holds: a save keeps its temporary file locked until it is renamed, and the lock dies with
// the process, so one that can be locked is left over.
void removeStaleTemporaries(const QString& dir, const QString& fileName) {
    const QByteArray prefix = QFile::encodeName(temporaryPrefix(fileName));
    const QByteArray dirName = QFile::encodeName(dir);
    // Plain system calls and a buffer on the stack: every save looks, and most folders hold none.
    const int dirFd = ::open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    forEachFolderEntry(dirFd, [&](const char* entry) {
        const std::string_view name(entry);
        if (name.size() != static_cast<std::size_t>(prefix.size()) + kTemplateLetters ||
            !name.starts_with(std::string_view(prefix.constData(), static_cast<std::size_t>(prefix.size()))))
            return;
        if (!std::all_of(name.cbegin() + prefix.size(), name.cend(), isTemplateLetter)) return;
        const int fd = ::openat(dirFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry, 0);
        ::close(fd);
    });
    ::close(dirFd);
}

// A new temporary file for `target` in `dir`, locked for this save; -1 with errno set when it cannot
// be made.
int createTemporary(const QString& dir, const QString& fileName, QByteArray& tmpName) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        tmpName = QFile::encodeName(dir + QLatin1Char('/') + temporaryPrefix(fileName) +
                                    QString(kTemplateLetters, QLatin1Char('X')));
        const int fd = ::mkstemp(tmpName.data());
        if (fd < 0) return -1;
        // Another save's clean-up may have taken it before the lock: then a fresh one is made.
        struct stat st;
        // The lock is taken where the file system has locks; without them nothing is cleaned up either.
        ::flock(fd, LOCK_EX);
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

unsigned newFileMode() { return 0666 & ~currentUmask(); }

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool takeModeOfReplaced(const QString& file, const QString& replaced, QString* error) {
    struct stat st;
    const mode_t mode = ::stat(QFile::encodeName(replaced).constData(), &st) == 0
                            ? (st.st_mode & 07777)
                            : static_cast<mode_t>(newFileMode());
    if (::chmod(QFile::encodeName(file).constData(), mode) == 0) return true;
    if (error) *error = errnoText(errno);
    return false;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QFileInfo info(path);
    // A link is followed: the file it points at gets the new content, the link stays.
    if (info.isSymLink() && info.exists()) info = QFileInfo(info.canonicalFilePath());
    const QString dir = info.absolutePath();
    const QString target = info.absoluteFilePath();
    if (info.isDir()) {
        setError(error, QStringLiteral("%1 is a folder").arg(target));
        return false;
    }

    // A replaced file keeps its permissions; a new one gets what a plain create would give.
    const QByteArray targetName = QFile::encodeName(target);
    struct stat st;
    const mode_t mode = ::stat(targetName.constData(), &st) == 0 ? (st.st_mode & 07777) : static_cast<mode_t>(newFileMode());

    // What a killed save left behind goes first: it would only take room the new content may need.
    removeStaleTemporaries(dir, info.fileName());
    QByteArray tmpName;
    const int fd = createTemporary(dir, info.fileName(), tmpName);
    if (fd < 0) {
        setError(error, QStringLiteral("cannot create a file in %1: %2").arg(dir, errnoText(errno)));
        return false;
    }
    auto fail = [&](const QString& what, int err) {
        ::close(fd);
        ::unlink(tmpName.constData());
        setError(error, QStringLiteral("%1 %2: %3").arg(what, target, errnoText(err)));
        return false;
    };

    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(QStringLiteral("cannot write"), errno);
        }
        p += n;
        left -= n;
    }
    // mkstemp creates the file with mode 0600.
    if (::fchmod(fd, mode) != 0) return fail(QStringLiteral("cannot set the permissions of"), errno);
    if (::fsync(fd) != 0) return fail(QStringLiteral("cannot flush"), errno);
    // Renamed while still open, so that its lock holds until it has its name.
    if (::rename(tmpName.constData(), targetName.constData()) != 0)
        return fail(QStringLiteral("cannot replace"), errno);
    if (::close(fd) != 0) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, errnoText(errno)));
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool syncToDisk(QFileDevice& file) {
    if (!file.flush()) return false;
    const int fd = file.handle();
    if (fd < 0) return false;
    return ::fdatasync(fd) == 0;
}

AppendFile::AppendFile(QString path) : path_(std::move(path)) {}

AppendFile::~AppendFile() { close(); }

bool AppendFile::open(QString* error) { return openWith(0, error); }

bool AppendFile::openOrCreate(QString* error) { return openWith(O_CREAT, error); }

bool AppendFile::openWith(int extraFlags, QString* error) {
    close();
    do {
        fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC | extraFlags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        setError(error, QStringLiteral("cannot open %1: %2").arg(path_, errnoText(errno)));
        return false;
    }
    return true;
}

bool AppendFile::append(std::string_view bytes, QString* error) {
    if (fd_ < 0) {
        setError(error, QStringLiteral("%1 is not open").arg(path_));
        return false;
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        setError(error, QStringLiteral("cannot read the length of %1: %2").arg(path_, errnoText(errno)));
        return false;
    }
    const off_t lengthBefore = st.st_size;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            // What went in of this piece comes off again: the file never ends in a cut piece.
            const bool cut = ::ftruncate(fd_, lengthBefore) == 0;
            setError(error, cut ? QStringLiteral("cannot write %1: %2").arg(path_, errnoText(err))
                                : QStringLiteral("cannot write %1 (%2) nor cut it back: %3")
                                      .arg(path_, errnoText(err), errnoText(errno)));
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool AppendFile::sync(QString* error) {
    if (fd_ < 0 || ::fdatasync(fd_) != 0) {
        setError(error, QStringLiteral("cannot flush %1: %2").arg(path_, errnoText(fd_ < 0 ? EBADF : errno)));
        return false;
    }
    return true;
}

void AppendFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void AppendQueue::reset(QString path) {
    path_ = std::move(path);
    pieces_.clear();
    error_.clear();
}

int AppendQueue::flush() {
    if (pieces_.empty()) {
        error_.clear();
        return 0;
    }
    AppendFile file(path_);
    QString error;
    if (!file.open(&error)) {
        error_ = error;
        return -1;
    }
    int written = 0;
    while (!pieces_.empty()) {
        if (!file.append(pieces_.front(), &error)) break;
        pieces_.pop_front();
        ++written;
    }
    const bool synced = written == 0 || file.sync(pieces_.empty() ? &error : nullptr);
    if (!pieces_.empty() || !synced) {
        error_ = error;
        return -1;
    }
    error_.clear();
    return written;
}

std::string AppendQueue::text() const {
    std::string out;
    for (const std::string& p : pieces_) out += p;
    return out;
}

}  // namespace platform
