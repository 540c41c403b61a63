#pragma once
// A named block of shared memory that only the programs of this user on this machine share.
//
// The block is a System V segment whose key comes from a key file in the user's private folder
// (platform::localRuntimeDir()). Before any use the segment is checked: it must have been made by this
// user, belong to this user and be closed to everybody else (mode 0600), and carry this name in its
// header; anything else is refused and left alone. A segment that nobody holds any more was left by a
// program that ended without letting go: its content is stale, so it is removed and made anew, zeroed.
// The last holder to let go removes the segment and its key file.
//
// Layout: a 16-byte header (magic "TVSM", size of the data as uint32, first 8 bytes of the SHA-1 of the
// name), then the data. data() and size() are the data alone.
#include <QString>

#include <cstddef>
#include <optional>

namespace platform {

class LocalSharedMemory {
public:
    enum class Error { None, NotFound, AlreadyExists, NotOwned, Foreign, System };

    explicit LocalSharedMemory(QString name);
    ~LocalSharedMemory();
    LocalSharedMemory(const LocalSharedMemory&) = delete;
    LocalSharedMemory& operator=(const LocalSharedMemory&) = delete;

    // Makes a new block of `size` bytes, zeroed. A live block of the name is AlreadyExists.
    bool create(std::size_t size);
    // Attaches the block that a running program holds. A stale block is removed: NotFound.
    bool attach(bool readOnly = false);
    // Attaches the live block of the name, or makes a new one; created() tells which.
    bool createOrAttach(std::size_t size, bool readOnly = false);
    // Lets go; the last holder removes the block. False when the system refuses.
    bool detach();

    bool isAttached() const { return base_ != nullptr; }
    // True when this object made the block (a new or renewed one): its content is this program's to fill.
    bool created() const { return created_; }
    void* data() const;
    std::size_t size() const { return size_; }
    const QString& name() const { return name_; }

    // Orders access between programs (an exclusive lock on the key file). Only while attached.
    bool lock();
    bool unlock();

    Error error() const { return error_; }
    // The system error number that stands for error() (ENOENT, EEXIST, EACCES, ...).
    int errorCode() const { return errorCode_; }
    QString errorString() const { return errorString_; }

    // The System V key of the block's name (makes the key file); for tools and tests.
    std::optional<int> systemKey();

private:
    enum class Mode { Create, Attach, CreateOrAttach };
    bool open(Mode mode, std::size_t size, bool readOnly);
    bool openLocked(Mode mode, std::size_t size, bool readOnly, int key);
    bool openKeyFile();
    void closeKeyFile();
    bool fail(Error e, int code, const QString& text);
    QString keyFilePath() const;

    QString name_;
    int keyFd_ = -1;
    int shmId_ = -1;
    char* base_ = nullptr;
    std::size_t size_ = 0;
    bool created_ = false;
    Error error_ = Error::None;
    int errorCode_ = 0;
    QString errorString_;
};

}  // namespace platform
