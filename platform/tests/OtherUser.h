#pragma once
// Runs a piece of a test in a child process for which a folder without write permission cannot be
// written: as root (the tests run as root in CI) the child becomes the unprivileged user nobody;
// otherwise it keeps the test's user, whom the permission stops as well.
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

namespace platform::test {

constexpr uid_t kNobody = 65534;

// `body` returns the child's exit code (0 to 119); 120 when the child could not drop root, -1 when
// it did not exit normally.
template <class Body>
int runAsOtherUser(Body body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(120);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes `folder` readable and searchable by everyone but writable by nobody (and its parents
// searchable, so that the other user reaches it).
inline bool makeReadOnlyForOthers(const QString& folder, const QString& reachableFrom) {
    for (QString dir = folder; dir.startsWith(reachableFrom) && dir.size() > 1; dir = dir.section('/', 0, -2))
        if (::chmod(QFile::encodeName(dir).constData(), dir == folder ? 0555 : 0755) != 0) return false;
    return ::chmod(QFile::encodeName(reachableFrom).constData(), 0755) == 0;
}

}  // namespace platform::test
