#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

int64_t SystemClock::tickMs() const {
    // Milliseconds on the monotonic clock (since boot on Linux).
    QElapsedTimer t;
    t.start();
    return t.msecsSinceReference();
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

int64_t FakeClock::tickMs() const {
    tick_ += autoAdvanceMs;
    return tick_;
}

QDateTime FakeClock::now() const { return start_.addMSecs(tick_ - startTick_); }

void FakeClock::advance(int64_t ms) { tick_ += ms; }

void FakeClock::setNow(const QDateTime& t) {
    start_ = t;
    startTick_ = tick_;
}

namespace {

SystemClock& systemClock() {
    static SystemClock c;
    return c;
}

std::atomic<Clock*> currentClock{nullptr};

bool isUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod: return true;
    default: return false;
    }
}

// Input from the window system stays queued while the loop runs with ExcludeUserInputEvents, but
// input events posted inside the program would still be delivered. This filter holds those back
// while a wait is pumping events itself (not while a modal dialog opened meanwhile runs its own
// loop) and posts them again when the wait is over.
struct WaitFrame {
    int loopLevel;
    std::vector<std::pair<QPointer<QObject>, QEvent*>> held;
};

class InputHolder : public QObject {
public:
    std::vector<WaitFrame*> frames;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (frames.empty() || !isUserInput(event->type())) return false;
        if (QThread::currentThread() != thread()) return false;
        WaitFrame* top = frames.back();
        if (QThread::currentThread()->loopLevel() != top->loopLevel) return false;
        top->held.emplace_back(QPointer<QObject>(watched), event->clone());
        return true;
    }
};

InputHolder* inputHolder() {
    static QPointer<InputHolder> holder;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    if (!holder) {
        holder = new InputHolder;
        holder->setParent(app);
    }
    return holder;
}

}  // namespace

Clock& clock() {
    Clock* c = currentClock.load(std::memory_order_acquire);
    return c ? *c : systemClock();
}

void setClock(Clock* c) { currentClock.store(c, std::memory_order_release); }

bool waitUntil(const std::function<bool()>& done, int64_t timeoutMs, int pollMs) {
    if (pollMs < 1) pollMs = 1;
    const int64_t start = clock().tickMs();
    auto timedOut = [&] { return clock().tickMs() - start >= timeoutMs; };

    // Without an event dispatcher in this thread there is nothing to pump: just poll.
    if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance()) {
        while (true) {
            if (done()) return true;
            if (timedOut()) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
        }
    }

    // Registers this wait with the input holder for its lifetime (also when done() throws).
    struct Registration {
        InputHolder* holder;
        WaitFrame frame;
        explicit Registration(InputHolder* h) : holder(h), frame{QThread::currentThread()->loopLevel(), {}} {
            if (!holder) return;
            if (holder->frames.empty()) QCoreApplication::instance()->installEventFilter(holder);
            holder->frames.push_back(&frame);
        }
        ~Registration() {
            if (holder) {
                holder->frames.pop_back();
                if (!holder->frames.empty() && holder->frames.back()->loopLevel == frame.loopLevel) {
                    // The enclosing wait pumps the same loop level: it keeps holding the input.
                    auto& outer = holder->frames.back()->held;
                    outer.insert(outer.end(), frame.held.begin(), frame.held.end());
                    frame.held.clear();
                } else if (holder->frames.empty()) {
                    QCoreApplication::instance()->removeEventFilter(holder);
                }
            }
            for (auto& [receiver, event] : frame.held) {
                if (receiver)
                    QCoreApplication::postEvent(receiver, event);
                else
                    delete event;
            }
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
    };
    Registration registration(inputHolder());

    // The poll timer wakes the loop at least every pollMs, so the clock is looked at even when
    // nothing else happens.
    QTimer poll;
    poll.setInterval(pollMs);
    poll.start();
    QEventLoop loop;
    while (true) {
        if (done()) return true;
        if (timedOut()) return done();
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace platform
