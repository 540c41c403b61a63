#include "platform/DetachedProcess.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace platform {

namespace {
// How often a process that cannot be watched through a process descriptor is looked for.
constexpr int kPollMs = 250;

bool processExists(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }
}  // namespace

DetachedProcess::DetachedProcess(QObject* parent) : QObject(parent) {}

DetachedProcess::~DetachedProcess() {
    if (pidFd_ >= 0) ::close(pidFd_);
}

bool DetachedProcess::start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                            QString* error) {
    if (running()) {
        if (error) *error = QStringLiteral("another program started from here still runs");
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) {
        if (error) *error = process.errorString();
        return false;
    }
    pid_ = pid;
    watch();
    return true;
}

void DetachedProcess::watch() {
    // A process descriptor becomes readable when the process ends, even though it is no child of ours.
#ifdef SYS_pidfd_open
    pidFd_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid_), 0));
#endif
    if (pidFd_ >= 0) {
        ::fcntl(pidFd_, F_SETFD, FD_CLOEXEC);
        notifier_ = new QSocketNotifier(pidFd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &DetachedProcess::ended);
        return;
    }
    // Kernels without process descriptors: look for the process now and then.
    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (!processExists(pid_)) ended();
    });
    poll_->start(kPollMs);
    if (!processExists(pid_)) QTimer::singleShot(0, this, &DetachedProcess::ended);
}

void DetachedProcess::ended() {
    if (!running()) return;
    delete notifier_;
    notifier_ = nullptr;
    delete poll_;
    poll_ = nullptr;
    if (pidFd_ >= 0) {
        ::close(pidFd_);
        pidFd_ = -1;
    }
    pid_ = 0;
    emit finished();
}

}  // namespace platform

#include "platform/moc_DetachedProcess.cpp"
