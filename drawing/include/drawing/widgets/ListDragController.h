#pragma once
// Dragging drawing objects on the page view. The controller watches the view's mouse and keys and
// drives the drawable list's drag state machine: a left press on an object starts a drag and grabs
// the mouse, moves show a dotted focus rectangle on an overlay above the page, the release drops the
// object, and Escape, a lost mouse grab or any change of the list cancels the drag. Nothing runs a
// loop of its own: every step returns to the application's event loop.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "drawing/DrawableList.h"

namespace controls {
class TExtViewPage;
}

namespace drawing {

// The dotted focus rectangle drawn over the page while an object is dragged.
class FocusOverlay : public QWidget {
    Q_OBJECT
public:
    explicit FocusOverlay(QWidget* parent);
    void showRect(const QRect& r);
    QRect shownRect() const { return rect_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect rect_;
};

// The page view's mapping at its last paint, as the lists use it.
TWspolrzedne viewMapping(const controls::TExtViewPage& view);

// Drives the dragging of drawing objects on the page view.
class ListDragController : public QObject {
    Q_OBJECT
public:
    ListDragController(controls::TExtViewPage& view, TListaRysowana& list, QObject* parent = nullptr);
    ~ListDragController() override;

    bool IsDragging() const { return list_ && list_->IsDragging(); }
    const FocusOverlay* Overlay() const { return overlay_; }

signals:
    // An object was dropped; the view repaints the area given (client pixels).
    void objectMoved(const QRect& repaint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish(const QRect& repaint);
    controls::TExtViewPage& view_;
    QPointer<TListaRysowana> list_;
    FocusOverlay* overlay_;
};

}  // namespace drawing
