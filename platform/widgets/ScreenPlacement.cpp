#include "platform/ScreenPlacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

QRect placedInside(const QRect& window, const QRect& available) {
    if (!available.isValid()) return window;
    const int width = std::min(window.width(), available.width());
    const int height = std::min(window.height(), available.height());
    const int x = std::clamp(window.x(), available.left(), available.left() + available.width() - width);
    const int y = std::clamp(window.y(), available.top(), available.top() + available.height() - height);
    return QRect(x, y, width, height);
}

void keepOnScreen(QWidget& window) {
    if (!window.isWindow()) return;
    // Maximised and full-screen windows are the window system's to place.
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect frame = window.frameGeometry();
    const QRect inside = placedInside(frame, screen->availableGeometry());
    if (inside == frame) return;
    // The frame's decorations stay around the client area.
    const QSize decorations = frame.size() - window.size();
    if (inside.size() != frame.size()) window.resize(inside.size() - decorations);
    window.move(inside.topLeft());
}

int titleWidth(const QWidget& window) {
    // Title bars set the title in bold; the window system's icon is at the left, its three buttons at the
    // right, with a margin at each end.
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(window.windowTitle()) + 9 * metrics.height();
}

void fitTitle(QWidget& window) {
    if (!window.isWindow() || window.windowTitle().isEmpty()) return;
    const int needed = std::min(titleWidth(window), window.maximumWidth());
    if (window.width() >= needed) return;
    // Only resized: a dialog not yet placed is then centred on its owner with its new width.
    window.setMinimumWidth(needed);
    window.resize(needed, window.height());
}

bool KeepWindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Menus and tips place themselves.
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip) {
            if (type == Qt::Dialog || type == Qt::Sheet) {
                // A dialog places itself over its owner as it shows (unless it was moved before): it is
                // kept on screen once it has done so. Moving it now would leave it where it was made,
                // at the screen's corner.
                fitTitle(*w);
                QMetaObject::invokeMethod(
                    w, [w] { keepOnScreen(*w); }, Qt::QueuedConnection);
            } else {
                keepOnScreen(*w);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
