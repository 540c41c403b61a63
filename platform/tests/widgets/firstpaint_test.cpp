#include "platform/FirstPaint.h"
#include "platform/Clock.h"

#include <QEvent>
#include <QMainWindow>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "WidgetTestApp.h"

using namespace platform;

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The environment variable for the time of a test.
class ScopedFirstPaintFd {
public:
    explicit ScopedFirstPaintFd(const char* value) {
        if (value)
            qputenv("TERRAVA_FIRST_PAINT_FD", value);
        else
            qunsetenv("TERRAVA_FIRST_PAINT_FD");
    }
    ~ScopedFirstPaintFd() { qunsetenv("TERRAVA_FIRST_PAINT_FD"); }
};

// What has been written to the pipe so far (its read end does not block).
std::string drain(int fd) {
    std::string got;
    char buffer[64];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(n));
    return got;
}

TEST(FirstPaint, OnlyADescriptorInTheEnvironmentInstallsTheWatch) {
    test::widgetApp();
    const struct {
        const char* value;
        bool watched;
    } cases[] = {{nullptr, false}, {"", false}, {"three", false}, {"-1", false}, {"2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        const ScopedFirstPaintFd fd(c.value);
        QWidget window;
        EXPECT_EQ(reportFirstPaintWhenAsked(window), c.watched);
    }
}

// The central widget covers the whole window, so the window itself is never painted: its children's
// paint counts. Another window painted before it does not.
TEST(FirstPaint, TheFirstPaintOfTheWindowIsSaidOnceAndTheWindowCloses) {
    test::widgetApp();
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    const ScopedFirstPaintFd fd(std::to_string(fds[1]).c_str());

    QWidget other;
    PaintCounter otherPaints;
    other.installEventFilter(&otherPaints);
    QMainWindow window;
    auto* central = new QWidget;
    central->setAutoFillBackground(true);
    window.setCentralWidget(central);
    PaintCounter centralPaints;
    central->installEventFilter(&centralPaints);
    ASSERT_TRUE(reportFirstPaintWhenAsked(window));

    other.show();
    ASSERT_TRUE(waitUntil([&] { return otherPaints.paints > 0; }, 30000));
    window.show();
    std::string said;
    ASSERT_TRUE(waitUntil([&] { return !(said += drain(fds[0])).empty() && !window.isVisible(); }, 30000));
    EXPECT_EQ(said, "painted\n");
    EXPECT_GT(centralPaints.paints, 0) << "said before the window was painted";

    // Painted again: nothing more is said.
    const int before = centralPaints.paints;
    window.show();
    ASSERT_TRUE(waitUntil([&] { return centralPaints.paints > before; }, 30000));
    other.repaint();
    EXPECT_EQ(drain(fds[0]), "");
    EXPECT_TRUE(window.isVisible());
    ::close(fds[0]);
    ::close(fds[1]);
}

// Qt's global pool keeps to one thread until the window has been painted, then has its count back; a
// window that goes before it was painted gives it back too.
TEST(FirstPaint, PaintThreadsAreHeldToOneUntilTheFirstPaint) {
    test::widgetApp();
    QThreadPool* pool = QThreadPool::globalInstance();
    const int machines = pool->maxThreadCount();
    const int before = 4;  // whatever the machine's cores
    pool->setMaxThreadCount(before);
    {
        QMainWindow window;
        auto* central = new QWidget;
        window.setCentralWidget(central);
        PaintCounter paints;
        central->installEventFilter(&paints);
        holdPaintThreadsUntilFirstPaint(window);
        EXPECT_EQ(pool->maxThreadCount(), 1);
        window.show();
        ASSERT_TRUE(waitUntil([&] { return pool->maxThreadCount() == before; }, 30000));
        EXPECT_GT(paints.paints, 0);
    }
    {
        QMainWindow never;
        holdPaintThreadsUntilFirstPaint(never);
        EXPECT_EQ(pool->maxThreadCount(), 1);
    }
    EXPECT_EQ(pool->maxThreadCount(), before);
    pool->setMaxThreadCount(machines);
}

}  // namespace
