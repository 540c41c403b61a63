#pragma once
// Errors recorded while a page was painted are reported after the paint, once, through the
// prompter: never as a box inside a paint. Each object records an error only the first time, so
// repaints and printed pages do not report it again.
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace drawing {

// Reports the errors of a paint after it, once each.
class PaintErrorReport : public QObject {
    Q_OBJECT
public:
    explicit PaintErrorReport(QObject* parent = nullptr) : QObject(parent) {}
    // Queues the errors of one paint; they are shown once control returns to the event loop.
    void add(const QStringList& errors);
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    void report();
    QStringList pending_;
    bool queued_ = false;
};

}  // namespace drawing
