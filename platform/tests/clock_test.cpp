/*
 * Tests the platform clock and waitUntil, which runs the event loop until a condition holds or a
 * timeout on the injected clock passes. Tests that install a FakeClock with setClock read time
 * only through it, and TearDown clears it again. The waits let timers and other events run, and
 * they can nest. Key and mouse events posted during any wait are held back until the outermost
 * wait ends, and are then delivered in the order they were posted. A QEventLoop started inside a
 * wait still gets its input.
 */
#include "platform/Clock.h"

#include "TestApp.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Records the events of the given types it receives.
class Recorder : public QObject {
public:
    // Event types in the order they arrived; the tests compare the whole sequence, so order
    // matters.
    std::vector<QEvent::Type> got;

protected:
    // The three recorded types are reported as handled, so nothing else acts on them; every other
    // event goes to QObject::event.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::User) {
            got.push_back(e->type());
            return true;
        }
        return QObject::event(e);
    }
};

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { test::app(); }
    // A test's FakeClock is a local that dies when the test ends, so the pointer is cleared here
    // rather than left pointing at it.
    void TearDown() override { setClock(nullptr); }
};

TEST_F(ClockTest, SystemClockIsMonotonicAndLocal) {
    SystemClock c;
    const int64_t a = c.tickMs();
    const int64_t b = c.tickMs();
    EXPECT_GE(b, a);
    EXPECT_EQ(c.now().timeSpec(), Qt::LocalTime);
    // clock() hands back the same object on every call.
    EXPECT_EQ(&platform::clock(), &platform::clock());
}

TEST_F(ClockTest, FakeClockMovesOnlyWhenTold) {
    FakeClock fake;
    setClock(&fake);
    const int64_t t0 = platform::clock().tickMs();
    EXPECT_EQ(platform::clock().tickMs(), t0);
    const QDateTime n0 = platform::clock().now();
    // advance moves both the tick count and now() by the same milliseconds.
    fake.advance(2500);
    EXPECT_EQ(platform::clock().tickMs(), t0 + 2500);
    EXPECT_EQ(platform::clock().now(), n0.addMSecs(2500));
    // From here on every tickMs() read first moves the clock 10 ms: the two reads give t0+2510 and
    // then t0+2520.
    fake.autoAdvanceMs = 10;
    EXPECT_EQ(platform::clock().tickMs(), t0 + 2510);
    EXPECT_EQ(platform::clock().tickMs(), t0 + 2520);
    const QDateTime fixed(QDate(2030, 1, 2), QTime(3, 4, 5));
    fake.setNow(fixed);
    EXPECT_EQ(platform::clock().now(), fixed);
    fake.advance(1000);
    // After setNow, advance still counts from the new time: fixed plus 1000 ms is fixed plus one
    // second.
    EXPECT_EQ(platform::clock().now(), fixed.addSecs(1));
}

TEST_F(ClockTest, WaitEndsEarlyWhenDone) {
    bool flag = false;
    QTimer::singleShot(20, [&] { flag = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(waitUntil([&] { return flag; }, 30000));
    EXPECT_LT(elapsed.elapsed(), 20000);
    // A zero timeout still checks the condition once, so a condition that already holds gives
    // true.
    EXPECT_TRUE(waitUntil([] { return true; }, 0));  // already done: true even with no time
}

TEST_F(ClockTest, WaitTimesOutOnTheInjectedClock) {
    FakeClock fake;
    // Each read of the fake clock adds a second, so the 60000 ms timeout runs out after about
    // sixty reads. That takes far less than 30 s of real time, and the condition is checked on the
    // way.
    fake.autoAdvanceMs = 1000;
    setClock(&fake);
    const int64_t before = fake.tickMs();
    int calls = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(waitUntil(
        [&] {
            ++calls;
            return false;
        },
        60000));  // a minute on the fake clock
    EXPECT_LT(elapsed.elapsed(), 30000);
    EXPECT_GE(fake.tickMs() - before, 60000);
    EXPECT_GT(calls, 1);
}

TEST_F(ClockTest, TimersRunAndWaitsNest) {
    bool inner = false, outer = false, innerResult = false;
    QTimer::singleShot(5, [&] {
        // A wait started from inside a wait (as a handler that waits for a device answer).
        QTimer::singleShot(10, [&] { inner = true; });
        innerResult = waitUntil([&] { return inner; }, 30000);
        outer = true;
    });
    EXPECT_TRUE(waitUntil([&] { return outer; }, 30000));
    EXPECT_TRUE(innerResult);
}

TEST_F(ClockTest, UserInputIsHeldUntilTheWaitEnds) {
    Recorder r;
    bool posted = false;
    QTimer::singleShot(5, [&] {
        QCoreApplication::postEvent(&r, new QEvent(QEvent::KeyPress));
        QCoreApplication::postEvent(&r, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&r, new QEvent(QEvent::MouseButtonPress));
        posted = true;
    });
    bool sawOther = false;
    EXPECT_TRUE(waitUntil(
        [&] {
            // The condition returns false until at least one event has arrived. Only the User
            // event can arrive, because the input events are held.
            sawOther = !r.got.empty();
            return posted && sawOther;
        },
        30000));
    // Only the non-input event came through during the wait.
    EXPECT_EQ(r.got, std::vector<QEvent::Type>{QEvent::User});
    // Once the wait has ended, the held key and mouse presses come through in the order they were
    // posted, after the User event.
    QCoreApplication::processEvents();
    EXPECT_EQ(r.got, (std::vector<QEvent::Type>{QEvent::User, QEvent::KeyPress, QEvent::MouseButtonPress}));
}

TEST_F(ClockTest, ModalLoopOpenedDuringAWaitStillGetsInput) {
    // A message box shown by a handler during a wait runs its own loop; it must take input.
    Recorder r;
    bool dialogDone = false;
    QTimer::singleShot(5, [&] {
        QEventLoop dialog;
        // The key press is posted from inside the dialog's own loop, and the recorder gets it
        // while the outer wait is still running.
        QTimer::singleShot(0, [&] { QCoreApplication::postEvent(&r, new QEvent(QEvent::KeyPress)); });
        QTimer::singleShot(20, &dialog, &QEventLoop::quit);
        dialog.exec();
        dialogDone = true;
    });
    EXPECT_TRUE(waitUntil([&] { return dialogDone; }, 30000));
    EXPECT_EQ(r.got, std::vector<QEvent::Type>{QEvent::KeyPress});
}

TEST_F(ClockTest, InputPostedInANestedWaitIsHeldUntilTheOuterWaitEnds) {
    Recorder r;
    bool innerDone = false;
    // 99 means the timer never ran, so a handler that did not run fails the check below.
    std::size_t seenAfterInner = 99;
    QTimer::singleShot(5, [&] {
        QCoreApplication::postEvent(&r, new QEvent(QEvent::KeyPress));
        waitUntil([] { return false; }, 20);
        // Any key press the inner wait had let go would be delivered here. A count of 0 shows the
        // press stays held until the outer wait ends.
        QCoreApplication::sendPostedEvents(&r);  // nothing may have slipped out of the inner wait
        seenAfterInner = r.got.size();
        innerDone = true;
    });
    EXPECT_TRUE(waitUntil([&] { return innerDone; }, 30000));
    EXPECT_EQ(seenAfterInner, 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.got, std::vector<QEvent::Type>{QEvent::KeyPress});
}

}  // namespace
