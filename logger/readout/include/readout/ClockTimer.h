#pragma once
// A window timer on the injectable clock (platform::clock()): it fires every `interval` of clock time,
// checked every few real milliseconds, so tests run long time-outs without waiting for them.
#include <QObject>
#include <cstdint>
#include <functional>

class QTimer;

namespace readout {

class ClockTimer : public QObject {
public:
    ClockTimer(int64_t intervalMs, QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return active_; }
    int64_t interval() const { return interval_; }

    std::function<void()> onTimeout;

private:
    void poll();

    QTimer* poll_ = nullptr;
    int64_t interval_;
    int64_t due_ = 0;
    bool active_ = false;
};

}  // namespace readout
