#pragma once
// Time for waits and time-outs, injectable so tests are quick and not flaky.
#include <QDateTime>
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // A monotonic millisecond tick, for time-outs and intervals.
    virtual int64_t tickMs() const = 0;
    // Local wall-clock time.
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    int64_t tickMs() const override;
    QDateTime now() const override;
};

// A clock that moves only when told; `autoAdvanceMs` is added on every tickMs() read so that waits
// on it end without real time passing.
class FakeClock : public Clock {
public:
    int64_t tickMs() const override;
    QDateTime now() const override;
    void advance(int64_t ms);
    void setNow(const QDateTime& t);

    int64_t autoAdvanceMs = 0;

private:
    mutable int64_t tick_ = 1000;
    mutable QDateTime start_ = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    mutable int64_t startTick_ = 1000;
};

// The process-wide clock (SystemClock unless a test installs another).
Clock& clock();
void setClock(Clock* c);  // nullptr restores the system clock

// Runs a nested event loop, without user input, until `done()` is true or `timeoutMs` has passed on
// the clock. Returns done()'s last value. Timers, socket and serial notifications keep running.
// `pollMs` is how often done() and the clock are checked.
bool waitUntil(const std::function<bool()>& done, int64_t timeoutMs, int pollMs = 5);

}  // namespace platform
