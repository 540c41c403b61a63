#pragma once
// Another local user, for tests that run as root: each step runs in a child process that has given up
// root, either for an unused user id acting against this user's shared memory and sockets, or for the
// unprivileged user nobody, whom a folder without write permission stops.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace platform::test {

inline constexpr uid_t kOtherUid = 54321;
inline constexpr uid_t kNobody = 65534;

// A folder of the test's own (made in the temporary folder, with `mode`) named by the environment
// variable `variable` for as long as the object lives; the variable's value before comes back after.
class FolderInVariable {
public:
    FolderInVariable(const char* variable, mode_t mode) : variable_(variable), saved_(qgetenv(variable)) {
        valid_ = dir_.isValid() && ::chmod(QFile::encodeName(dir_.path()).constData(), mode) == 0;
        qputenv(variable_, QFile::encodeName(dir_.path()));
    }
    ~FolderInVariable() {
        if (saved_.isEmpty())
            qunsetenv(variable_);
        else
            qputenv(variable_, saved_);
    }
    FolderInVariable(const FolderInVariable&) = delete;
    FolderInVariable& operator=(const FolderInVariable&) = delete;
    bool isValid() const { return valid_; }
    QString path() const { return dir_.path(); }

private:
    const char* variable_;
    QByteArray saved_;
    QTemporaryDir dir_;
    bool valid_ = false;
};

// A runtime folder of the test's own ($XDG_RUNTIME_DIR, 0700) for as long as the object lives.
class PrivateRuntimeDir : public FolderInVariable {
public:
    PrivateRuntimeDir() : FolderInVariable("XDG_RUNTIME_DIR", 0700) {}
};

// A temporary folder of the test's own, open to every user like /tmp ($TMPDIR, mode 1777), for as long as
// the object lives: what a program makes in the temporary folder is then never met by other test runs
// on the machine (or one killed before), which keep theirs in the shared one.
class OwnTemporaryFolder : public FolderInVariable {
public:
    OwnTemporaryFolder() : FolderInVariable("TMPDIR", 01777) {}
};

// Whether this test program can act as another user (it runs as root).
inline bool canActAsOtherUser() { return ::geteuid() == 0; }

// Runs `step` in a child process as `uid` (this program's own user: a second program of this user); the
// child ends as soon as step returns, without tidying up, as a killed program does. Its exit code is
// step's result (0 = done), -1 when the child could not be made or died.
inline int runAs(uid_t uid, const std::function<int()>& step) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (uid != ::geteuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(100);
        ::_exit(step());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs `body` in a child process for which a folder without write permission cannot be written: as root
// the child becomes the user nobody; otherwise it keeps the test's user, whom the permission stops as
// well. The child's exit code (0 to 99), 100 when it could not drop root, -1 when it did not exit.
template <class Body>
int runAsOtherUser(Body body) {
    std::fflush(nullptr);
    return runAs(::geteuid() == 0 ? kNobody : ::geteuid(), [&] { return static_cast<int>(body()); });
}

// Makes `folder` readable and searchable by everyone but writable by nobody (and its parents
// searchable, so that the other user reaches it).
inline bool makeReadOnlyForOthers(const QString& folder, const QString& reachableFrom) {
    for (QString dir = folder; dir.startsWith(reachableFrom) && dir.size() > 1; dir = dir.section('/', 0, -2))
        if (::chmod(QFile::encodeName(dir).constData(), dir == folder ? 0555 : 0755) != 0) return false;
    return ::chmod(QFile::encodeName(reachableFrom).constData(), 0755) == 0;
}

// The other user makes a System V segment of `size` bytes under `key`, open to everybody (mode 0666),
// with `text` at its start, and leaves it behind. Its id, or -1.
inline int plantOthersSegment(int key, std::size_t size, const QByteArray& text) {
    const int rc = runAs(kOtherUid, [&] {
        const int id = ::shmget(key, size, IPC_CREAT | IPC_EXCL | 0666);
        if (id < 0) return 1;
        void* p = ::shmat(id, nullptr, 0);
        if (p == reinterpret_cast<void*>(-1)) return 2;
        std::memcpy(p, text.constData(), static_cast<std::size_t>(text.size()));
        ::shmdt(p);
        return 0;
    });
    return rc == 0 ? ::shmget(key, 0, 0) : -1;
}

// A socket on which the other user listens (it accepts nothing: a connection attempt succeeds all the
// same). The child lives until the object goes.
class OthersListeningSocket {
public:
    // Binds at `path` (in a folder the other user may write to).
    explicit OthersListeningSocket(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(stop_) != 0) return;
        const QByteArray native = path.toLocal8Bit();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(stop_[1]);
            if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0) ::_exit(100);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::strncpy(addr.sun_path, native.constData(), sizeof(addr.sun_path) - 1);
            char ok = (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                       ::chmod(native.constData(), 0777) == 0 && ::listen(fd, 16) == 0)
                          ? 1
                          : 0;
            if (::write(ready[1], &ok, 1) != 1) ::_exit(101);
            char c;
            while (::read(stop_[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop_[0]);
        char ok = 0;
        listening_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~OthersListeningSocket() {
        ::close(stop_[1]);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    OthersListeningSocket(const OthersListeningSocket&) = delete;
    OthersListeningSocket& operator=(const OthersListeningSocket&) = delete;
    bool listening() const { return listening_; }

private:
    pid_t pid_ = -1;
    int stop_[2] = {-1, -1};
    bool listening_ = false;
};

}  // namespace platform::test
