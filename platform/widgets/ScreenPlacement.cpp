#include "platform/ScreenPlacement.h"

#include <QEvent>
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

bool KeepWindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Menus and tips place themselves.
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip) keepOnScreen(*w);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
