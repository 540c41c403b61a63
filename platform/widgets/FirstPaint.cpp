#include "platform/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Installed on the application, so that the paint of any widget of the window counts: a window whose
// children cover it whole gets no paint event of its own.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> then)
        : QObject(&window), window_(window), then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The widgets of one pass are painted and put on the screen in one go: once control is back
            // in the event loop, the window shows its painting.
            QMetaObject::invokeMethod(this, [this] { then_(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> then_;
};

// Keeps Qt's global thread pool to one thread until the window's first paint, or until the window goes.
class PaintThreadHold : public QObject {
public:
    explicit PaintThreadHold(QWidget& window)
        : QObject(&window), before_(QThreadPool::globalInstance()->maxThreadCount()) {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    }
    ~PaintThreadHold() override { release(); }

    void release() {
        if (!held_) return;
        held_ = false;
        QThreadPool::globalInstance()->setMaxThreadCount(before_);
    }

private:
    int before_;
    bool held_ = true;
};

}  // namespace

void afterFirstPaint(QWidget& window, std::function<void()> then) { new FirstPaintWatch(window, std::move(then)); }

bool reportFirstPaintWhenAsked(QWidget& window) {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("TERRAVA_FIRST_PAINT_FD", &ok);
    if (!ok || fd < 0) return false;
    afterFirstPaint(window, [fd, &window] {
        static const char kLine[] = "painted\n";
        if (::write(fd, kLine, sizeof kLine - 1) != static_cast<ssize_t>(sizeof kLine - 1))
            std::fprintf(stderr, "The first paint could not be reported on descriptor %d: %s\n", fd,
                         std::strerror(errno));
        window.close();
    });
    return true;
}

void holdPaintThreadsUntilFirstPaint(QWidget& window) {
    auto* hold = new PaintThreadHold(window);
    afterFirstPaint(window, [hold] { hold->release(); });
}

}  // namespace platform
