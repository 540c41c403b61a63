#include "platform/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// Installed on the application, so that the paint of any widget of the window counts: a window whose
// children cover it whole gets no paint event of its own.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, int fd) : QObject(&window), window_(window), fd_(fd) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The widgets of one pass are painted and put on the screen in one go: once control is back
            // in the event loop, the window shows its painting.
            QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report() {
        static const char kLine[] = "painted\n";
        if (::write(fd_, kLine, sizeof kLine - 1) != static_cast<ssize_t>(sizeof kLine - 1))
            std::fprintf(stderr, "The first paint could not be reported on descriptor %d: %s\n", fd_,
                         std::strerror(errno));
        window_.close();
    }

    QWidget& window_;
    int fd_;
};

}  // namespace

bool reportFirstPaintWhenAsked(QWidget& window) {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("TERRAVA_FIRST_PAINT_FD", &ok);
    if (!ok || fd < 0) return false;
    new FirstPaintWatch(window, fd);
    return true;
}

}  // namespace platform
