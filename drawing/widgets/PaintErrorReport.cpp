/*
 * Gathers errors raised during a paint and shows them newline-joined in one error box once the
 * event loop runs; adds made before then share one queued report.
 */
#include "drawing/widgets/PaintErrorReport.h"

#include <QTimer>

#include "platform/Prompter.h"

namespace drawing {

void PaintErrorReport::add(const QStringList& errors) {
    if (errors.isEmpty()) return;
    pending_ += errors;
    if (queued_) return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] { report(); });
}

void PaintErrorReport::report() {
    queued_ = false;
    const QStringList errors = pending_;
    pending_.clear();
    if (!errors.isEmpty()) platform::prompter().error(errors.join(QChar('\n')));
}

}  // namespace drawing
