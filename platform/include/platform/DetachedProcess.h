#pragma once
// A program started on its own (not a child that dies with its starter) whose end is still reported:
// the process runs detached, so closing the program that started it never ends it, and its end is
// watched through its process id on the event loop of the thread that started it.
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;

namespace platform {

class DetachedProcess : public QObject {
    Q_OBJECT
public:
    explicit DetachedProcess(QObject* parent = nullptr);
    ~DetachedProcess() override;  // stops watching; the process runs on

    // Starts `program` (no shell) in `workingDirectory`. False, with the reason in `error`, when it
    // could not be started or one started before still runs.
    bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
               QString* error = nullptr);
    bool running() const { return pid_ > 0; }
    qint64 processId() const { return pid_; }

signals:
    // The started process has ended (its exit code is not known: it is no child of ours).
    void finished();

private:
    void watch();
    void ended();

    qint64 pid_ = 0;
    int pidFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_ = nullptr;
};

}  // namespace platform
