#pragma once
// The wait windows of the device link: the wait window `TDelayForm` (closed by an awaited reply or by
// its time-out), the abort wait `TAbortForm`, and the count-down `TDelFrm`.
//
// The logic waits with platform::waitUntil; what the operator sees during a wait is drawn by the
// presenter the caller passes (the windows in recording_widgets). With none, the waits run unseen,
// which is what tests do.
#include <QString>
#include <cstdint>
#include <functional>

namespace conelink {

class WaitPresenter {
public:
    virtual ~WaitPresenter() = default;
    // The wait window: `text` centred; without `bordered` the window has no border and no width.
    virtual void showDelay(const QString& text, bool bordered) = 0;
    virtual void hideDelay() = 0;
    // The abort wait: "ABORT" in a borderless window of no width.
    virtual void showAbort() = 0;
    virtual void hideAbort() = 0;
    // The count-down: `text` in `colour` ($00BBGGRR) over a bar of 100 steps.
    virtual void showCountDown(const QString& text, uint32_t colour) = 0;
    virtual void setCountDownPosition(int position) = 0;  // 0..100
    virtual void hideCountDown() = 0;
};

// The wait window of one port's owner (the command layer, the read-out), one wait at a time.
// `ShowDelayForm` returns when `CloseDelayForm` was called (from the receive handler inside the
// wait) or when `timeoutMs` passed; true when it was closed. While a wait is open a second one
// returns false at once.
class TDelayForm {
public:
    bool ShowDelayForm(WaitPresenter* presenter, const QString& text, int64_t timeoutMs, bool bordered);
    void CloseDelayForm() { open_ = false; }
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

// Shows the abort wait for `ms` milliseconds.
void ShowAbortWait(WaitPresenter* presenter, int64_t ms);

// The count-down: a timer of Duration / 100 ms (at least 1 ms) advances a bar of 100 steps and closes
// the window at the tick after the bar is full. Returns the number of ticks.
struct CountDownResult {
    int ticks = 0;
    int intervalMs = 0;
};
CountDownResult ShowCountDown(WaitPresenter* presenter, int64_t durationMs, const QString& text, uint32_t colour);

// The language texts of these windows.
QString delayFormCaption();  // "Wait"
QString countDownCaption();  // "Countdown status"
QString abortFormCaption();  // "Wait"
QString abortFormLabel();    // "ABORT"

}  // namespace conelink
