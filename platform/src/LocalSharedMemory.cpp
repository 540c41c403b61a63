/*
 * Shares a named System V memory block among programs of this user, found through a private key
 * file in the local runtime folder. The key file's device and inode make the block's key, and an
 * exclusive flock on that file holds back other processes while one creates, attaches or detaches,
 * so the last holder to leave can remove both block and key file. Each block begins with a 16-byte
 * header of magic, payload size and a name tag, which attaching checks before data() hands out the
 * bytes behind it. open() gets the key file, openLocked() does the work under its lock, and
 * detach() undoes it.
 */
#include "platform/LocalSharedMemory.h"

#include "platform/AtomicFile.h"
#include "platform/LocalMessages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Header layout: bytes 0-3 this magic, 4-7 the payload size (little-endian), 8-15 the name tag.
constexpr char kSegmentMagic[4] = {'T', 'V', 'S', 'M'};
constexpr std::size_t kHeaderSize = 16;

// The first 8 bytes of the SHA-1 of the UTF-8 name; all 8 go in the block header, the first 4 (as
// 8 hex digits) in the key file's name.
QByteArray nameTag(const QString& name) {
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).left(8);
}

// The key of a key file, as ftok() would make it but from the open file itself (no second look-up by
// path that could meet another file).
int keyOf(const struct stat& st) {
    // 'T' in the top byte, the low 8 bits of the device next, the low 16 bits of the inode at the
    // bottom: device 0x0803 and inode 0x12345 give 0x54032345.
    return static_cast<int>((static_cast<unsigned>('T') << 24) | ((static_cast<unsigned>(st.st_dev) & 0xFFu) << 16) |
                            (static_cast<unsigned>(st.st_ino) & 0xFFFFu));
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Holds the key file's lock for one step.
class KeyLock {
public:
    // Blocks until the lock is free; locked_ records whether flock succeeded, so the destructor
    // only unlocks what it took.
    explicit KeyLock(int fd) : fd_(fd), locked_(::flock(fd, LOCK_EX) == 0) {}
    ~KeyLock() {
        if (locked_) ::flock(fd_, LOCK_UN);
    }
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_;
};

}  // namespace

LocalSharedMemory::LocalSharedMemory(QString name) : name_(std::move(name)) {}

LocalSharedMemory::~LocalSharedMemory() { detach(); }

bool LocalSharedMemory::fail(Error e, int code, const QString& text) {
    error_ = e;
    errorCode_ = code;
    errorString_ = text;
    return false;
}

// Anything but ASCII letters, digits, '-' and '.' becomes '_', cut to 80 characters; the tag keeps
// apart names that clean alike, such as "a b" and "a/b", which both give "a_b". Empty when there
// is no runtime folder.
QString LocalSharedMemory::keyFilePath() const {
    QString clean;
    for (const QChar c : name_)
        clean += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'.' ? c : QChar(u'_');
    const QString dir = localRuntimeDir();
    if (dir.isEmpty()) return {};
    return dir + QStringLiteral("/terrava-shm-") + clean.left(80) + QLatin1Char('-') +
           QString::fromLatin1(nameTag(name_).left(4).toHex()) + QStringLiteral(".key");
}

bool LocalSharedMemory::openKeyFile() {
    QString why;
    if (localRuntimeDir(&why).isEmpty()) return fail(Error::System, EACCES, why);
    const QByteArray path = QFile::encodeName(keyFilePath());
    // The file may be removed by the last holder between our open and our lock: then try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // O_NOFOLLOW refuses a link put at the path; a new file is made readable by this user
        // only.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return fail(Error::System, errno, QStringLiteral("Shared memory key file for \"%1\": %2")
                                                              .arg(name_, errnoText(errno)));
        struct stat st {};
        // The file must be a regular file of this user with no group or other bits.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
            ::close(fd);
            return fail(Error::NotOwned, EACCES,
                        QStringLiteral("The key file of shared memory block \"%1\" belongs to another user.").arg(name_));
        }
        if (::flock(fd, LOCK_EX) != 0) {
            const int code = errno;
            ::close(fd);
            return fail(Error::System, code, errnoText(code));
        }
        struct stat now {};
        // Once locked, the path must still name the file we opened; when a detaching holder
        // unlinked it in between, the loop opens the new one. The lock is let go here: each later
        // step takes it again.
        const bool current = ::stat(path.constData(), &now) == 0 && sameFile(st, now);
        ::flock(fd, LOCK_UN);
        if (current) {
            keyFd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return fail(Error::System, EAGAIN, QStringLiteral("Shared memory block \"%1\" keeps changing.").arg(name_));
}

void LocalSharedMemory::closeKeyFile() {
    if (keyFd_ >= 0) ::close(keyFd_);
    keyFd_ = -1;
}

std::optional<int> LocalSharedMemory::systemKey() {
    // With no key file held, it is opened just for this look-up and closed again.
    const bool opened = keyFd_ < 0;
    if (opened && !openKeyFile()) return std::nullopt;
    struct stat st {};
    const bool ok = ::fstat(keyFd_, &st) == 0;
    if (opened) closeKeyFile();
    if (!ok) return std::nullopt;
    return keyOf(st);
}

bool LocalSharedMemory::create(std::size_t size) { return open(Mode::Create, size, false); }

bool LocalSharedMemory::attach(bool readOnly) { return open(Mode::Attach, 0, readOnly); }

bool LocalSharedMemory::createOrAttach(std::size_t size, bool readOnly) {
    return open(Mode::CreateOrAttach, size, readOnly);
}

bool LocalSharedMemory::open(Mode mode, std::size_t size, bool readOnly) {
    if (isAttached()) return fail(Error::AlreadyExists, EEXIST, QStringLiteral("Already attached."));
    error_ = Error::None;
    errorCode_ = 0;
    errorString_.clear();
    created_ = false;
    // The header stores the size in 32 bits, so 0 and anything past its range are refused; Attach
    // takes its size from the block.
    if (mode != Mode::Attach && (size == 0 || size > std::numeric_limits<uint32_t>::max()))
        return fail(Error::System, EINVAL, QStringLiteral("%1 is not a valid size").arg(size));
    if (!openKeyFile()) return false;
    struct stat st {};
    if (::fstat(keyFd_, &st) != 0) {
        fail(Error::System, errno, errnoText(errno));
        closeKeyFile();
        return false;
    }
    bool ok = false;
    {
        KeyLock lock(keyFd_);
        ok = lock.locked() ? openLocked(mode, size, readOnly, keyOf(st)) : fail(Error::System, errno, errnoText(errno));
        // No block under the key: the key file goes too, so that nothing is left behind.
        if (!ok && ::shmget(keyOf(st), 0, 0) < 0 && errno == ENOENT)
            ::unlink(QFile::encodeName(keyFilePath()).constData());
    }
    // keyFd_ stays open only on success: detach(), lock() and unlock() use it.
    if (!ok) closeKeyFile();
    return ok;
}

bool LocalSharedMemory::openLocked(Mode mode, std::size_t size, bool readOnly, int key) {
    // Size 0 finds a block under the key whatever its size.
    int id = ::shmget(key, 0, 0);
    if (id >= 0) {
        struct shmid_ds ds {};
        if (::shmctl(id, IPC_STAT, &ds) != 0) return fail(Error::System, errno, errnoText(errno));
        const uid_t me = ::geteuid();
        // Owner and creator must both be this user, with no group or other permission bits.
        if (ds.shm_perm.uid != me || ds.shm_perm.cuid != me || (ds.shm_perm.mode & 077) != 0)
            return fail(Error::NotOwned, EACCES,
                        QStringLiteral("Shared memory block \"%1\" belongs to another user or is open to others.")
                            .arg(name_));
        if (ds.shm_nattch == 0) {
            // Left by a program that ended without letting go: its content is stale.
            if (::shmctl(id, IPC_RMID, nullptr) != 0) return fail(Error::System, errno, errnoText(errno));
            id = -1;
        } else if (mode == Mode::Create) {
            return fail(Error::AlreadyExists, EEXIST,
                        QStringLiteral("Shared memory block \"%1\" is still held by another program.").arg(name_));
        } else {
            void* p = ::shmat(id, nullptr, readOnly ? SHM_RDONLY : 0);
            if (p == reinterpret_cast<void*>(-1)) return fail(Error::System, errno, errnoText(errno));
            const char* h = static_cast<const char*>(p);
            // The block must hold a header, the magic, this name's tag, and a size field equal to
            // the segment less 16: a 4112-byte segment needs 4096 there.
            if (ds.shm_segsz < kHeaderSize || std::memcmp(h, kSegmentMagic, 4) != 0 ||
                QByteArray(h + 8, 8) != nameTag(name_) ||
                qFromLittleEndian<quint32>(h + 4) != ds.shm_segsz - kHeaderSize) {
                ::shmdt(p);
                return fail(Error::Foreign, EINVAL,
                            QStringLiteral("Shared memory block \"%1\" is not one of this program's.").arg(name_));
            }
            shmId_ = id;
            base_ = static_cast<char*>(p);
            size_ = ds.shm_segsz - kHeaderSize;
            return true;
        }
    }
    if (mode == Mode::Attach)
        return fail(Error::NotFound, ENOENT, QStringLiteral("Shared memory block \"%1\" does not exist.").arg(name_));
    // IPC_EXCL fails rather than reuse a block made under the same key since the look-up above.
    id = ::shmget(key, size + kHeaderSize, IPC_CREAT | IPC_EXCL | 0600);
    if (id < 0) return fail(Error::System, errno, errnoText(errno));
    void* p = ::shmat(id, nullptr, 0);
    if (p == reinterpret_cast<void*>(-1)) {
        const int code = errno;
        ::shmctl(id, IPC_RMID, nullptr);
        return fail(Error::System, code, errnoText(code));
    }
    char* h = static_cast<char*>(p);
    std::memcpy(h, kSegmentMagic, 4);
    qToLittleEndian<quint32>(static_cast<quint32>(size), h + 4);
    std::memcpy(h + 8, nameTag(name_).constData(), 8);
    if (readOnly) {
        // Written the header; the view itself is read-only.
        void* view = ::shmat(id, nullptr, SHM_RDONLY);
        ::shmdt(p);
        if (view == reinterpret_cast<void*>(-1)) {
            const int code = errno;
            ::shmctl(id, IPC_RMID, nullptr);
            return fail(Error::System, code, errnoText(code));
        }
        p = view;
    }
    shmId_ = id;
    base_ = static_cast<char*>(p);
    size_ = size;
    created_ = true;
    return true;
}

// Returns false when not attached; the shmdt and the check of the attach count run under the key
// file's lock.
bool LocalSharedMemory::detach() {
    if (!isAttached()) return false;
    int code = 0;
    {
        KeyLock lock(keyFd_);
        if (::shmdt(base_) != 0) code = errno;
        struct shmid_ds ds {};
        // No process attached any more: the block and its key file go, and the next open makes
        // both anew.
        if (code == 0 && ::shmctl(shmId_, IPC_STAT, &ds) == 0 && ds.shm_nattch == 0) {
            ::shmctl(shmId_, IPC_RMID, nullptr);
            ::unlink(QFile::encodeName(keyFilePath()).constData());
        }
    }
    // When shmdt fails, the state and the open key file are kept.
    if (code != 0) return fail(Error::System, code, errnoText(code));
    base_ = nullptr;
    shmId_ = -1;
    size_ = 0;
    created_ = false;
    closeKeyFile();
    return true;
}

// The caller's bytes start after the header; null when detached.
void* LocalSharedMemory::data() const { return base_ ? base_ + kHeaderSize : nullptr; }

// Takes the same exclusive flock that open() and detach() take, so until unlock() other processes
// wait to create, attach or remove this block; false when not attached or flock fails.
bool LocalSharedMemory::lock() { return isAttached() && ::flock(keyFd_, LOCK_EX) == 0; }

bool LocalSharedMemory::unlock() { return isAttached() && ::flock(keyFd_, LOCK_UN) == 0; }

}  // namespace platform
