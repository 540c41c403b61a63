/*
 * Times an interval against the platform clock's millisecond tick by polling it with a short
 * QTimer; after each timeout the next deadline counts from the moment the timeout was seen.
 */
#include "readout/ClockTimer.h"

#include "platform/Clock.h"

#include <QTimer>
#include <algorithm>

namespace readout {

ClockTimer::ClockTimer(int64_t intervalMs, QObject* parent) : QObject(parent), interval_(intervalMs) {
    poll_ = new QTimer(this);
    // Polls at a tenth of the interval, kept between 1 and 20 ms: 300 ms polls every 20 ms, 5 ms
    // every 1 ms.
    poll_->setInterval(static_cast<int>(std::clamp<int64_t>(intervalMs / 10, 1, 20)));
    connect(poll_, &QTimer::timeout, this, [this] { poll(); });
}

void ClockTimer::start() {
    due_ = platform::clock().tickMs() + interval_;
    active_ = true;
    poll_->start();
}

void ClockTimer::stop() {
    active_ = false;
    poll_->stop();
}

void ClockTimer::poll() {
    if (!active_) return;
    const int64_t now = platform::clock().tickMs();
    if (now < due_) return;
    due_ = now + interval_;
    if (onTimeout) onTimeout();
}

}  // namespace readout
