#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

void setError(QString* error, const QString& what) {
    if (error) *error = what;
}

// The process umask, read without changing it (umask() would change it for every thread).
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return static_cast<mode_t>(mask);
            }
        }
    }
    return 022;
}

}  // namespace

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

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
    const mode_t mode = ::stat(targetName.constData(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~currentUmask());

    QByteArray tmpName =
        QFile::encodeName(dir + QLatin1Char('/') + QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tmpName.data());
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
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpName.constData());
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, errnoText(err)));
        return false;
    }
    if (::rename(tmpName.constData(), targetName.constData()) != 0) {
        const int err = errno;
        ::unlink(tmpName.constData());
        setError(error, QStringLiteral("cannot replace %1: %2").arg(target, errnoText(err)));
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

}  // namespace platform
