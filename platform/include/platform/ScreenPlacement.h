#pragma once
// Windows open inside the screen's available area (the screen without its panels): a window placed,
// by its owner or by the window system, partly beyond an edge is moved back in, and one larger than
// the area is made to fit it.
#include <QObject>
#include <QRect>

class QWidget;

namespace platform {

// `window` (its frame) moved, and shrunk where it is larger, to lie inside `available`.
QRect placedInside(const QRect& window, const QRect& available);

// Moves a top-level widget into the available area of the screen it is on (or the primary screen).
void keepOnScreen(QWidget& window);

// The width a window needs for its title to show whole in its title bar: the title in the window's font,
// with room for the window system's icon and buttons.
int titleWidth(const QWidget& window);
// A dialog at least as wide as its title needs (no wider than the screen allows).
void fitTitle(QWidget& window);

// Installed on the application: every top-level window is kept on screen as it is shown, and a dialog is
// first made wide enough for its title.
class KeepWindowsOnScreen : public QObject {
public:
    explicit KeepWindowsOnScreen(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
