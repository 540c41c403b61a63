/*
 * Shows wait windows through an optional presenter while waiting with the event loop running, and
 * looks up the captions of these windows in the language texts.
 */
#include "conelink/DelayForm.h"

#include "conelink/LinkTexts.h"
#include "lang/Text.h"
#include "platform/Clock.h"

#include <algorithm>

namespace conelink {

// Returns true only when open_ was cleared during the wait; a call made while one window is
// showing returns false at once.
bool TDelayForm::ShowDelayForm(WaitPresenter* presenter, const QString& text, int64_t timeoutMs, bool bordered) {
    if (open_) return false;  // only one wait window at a time
    open_ = true;
    if (presenter) presenter->showDelay(text, bordered);
    platform::waitUntil([this] { return !open_; }, timeoutMs);
    const bool closed = !open_;
    open_ = false;
    if (presenter) presenter->hideDelay();
    return closed;
}

void ShowAbortWait(WaitPresenter* presenter, int64_t ms) {
    if (presenter) presenter->showAbort();
    platform::waitUntil([] { return false; }, ms);
    if (presenter) presenter->hideAbort();
}

CountDownResult ShowCountDown(WaitPresenter* presenter, int64_t durationMs, const QString& text, uint32_t colour) {
    CountDownResult r;
    // The count-down has a hundred steps: 5000 ms gives 50 ms per step. The loop waits once more
    // after the bar reaches 100, so ticks ends at 101.
    r.intervalMs = static_cast<int>(std::max<int64_t>(durationMs / 100, 1));
    if (presenter) presenter->showCountDown(text, colour);
    int position = 0;
    for (;;) {
        platform::waitUntil([] { return false; }, r.intervalMs, std::min(r.intervalMs, 5));
        ++r.ticks;
        if (position >= 100) break;
        ++position;
        if (presenter) presenter->setCountDownPosition(position);
    }
    if (presenter) presenter->hideCountDown();
    return r;
}

QString delayFormCaption() { return lang::lng(texts::LfDELAYFRM[0]); }
QString countDownCaption() { return lang::lng(texts::LfDELFRM[0]); }
QString abortFormCaption() { return lang::lng(texts::LfABORTFRM[0]); }
QString abortFormLabel() { return lang::lng(texts::LfABORTFRM[1]); }

}  // namespace conelink
