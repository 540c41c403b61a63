/*
 * Drags objects of a drawing list with the mouse on a page view. A left press over an object
 * starts the list's drag and grabs the mouse, so moves outside the viewport still arrive. Each
 * move redraws a dotted focus rectangle on a transparent overlay, and the release drops the object
 * and emits objectMoved with the area to repaint. Escape, a lost grab, focus loss, hiding and the
 * list's dragCancelled signal end the drag through finish, which hides the overlay, frees the grab
 * and repaints.
 */
#include "drawing/widgets/ListDragController.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ExtViewPage.h"

namespace drawing {

// Mouse events fall through to the viewport beneath, and only the rectangle's outline is painted;
// the overlay stays hidden until it is given a rectangle.
FocusOverlay::FocusOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

// A null rectangle hides the overlay; any other makes it cover its whole parent and sit on top.
// The old and new rectangles, each grown by two pixels, are both repainted so the previous outline
// is erased.
void FocusOverlay::showRect(const QRect& r) {
    const QRect old = rect_;
    rect_ = r;
    if (r.isNull()) {
        hide();
    } else {
        if (parentWidget()) setGeometry(parentWidget()->rect());
        show();
        raise();
    }
    update(old.adjusted(-2, -2, 2, 2) | r.adjusted(-2, -2, 2, 2));
}

void FocusOverlay::paintEvent(QPaintEvent*) {
    if (rect_.isNull()) return;
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    // A zero-width white line under a black dotted one keeps the outline visible over both light
    // and dark content.
    p.setPen(QPen(Qt::white, 0, Qt::SolidLine));
    p.drawRect(rect_);
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawRect(rect_);
}

// Copies the window and viewport origins and extents the view recorded when it painted; BeginDrag
// takes this with the device point.
TWspolrzedne viewMapping(const controls::TExtViewPage& view) {
    const controls::GdiMapping& g = view.RecordedMapping();
    TWspolrzedne m;
    m.winOrgX = g.winOrgX;
    m.winOrgY = g.winOrgY;
    m.winExtX = g.winExtX;
    m.winExtY = g.winExtY;
    m.vpOrgX = g.vpOrgX;
    m.vpOrgY = g.vpOrgY;
    m.vpExtX = g.vpExtX;
    m.vpExtY = g.vpExtY;
    return m;
}

ListDragController::ListDragController(controls::TExtViewPage& view, TListaRysowana& list, QObject* parent)
    : QObject(parent), view_(view), list_(&list), overlay_(new FocusOverlay(view.viewport())) {
    view_.viewport()->installEventFilter(this);
    // The view is filtered too, because the press gives focus to the view and so Escape arrives
    // there.
    view_.installEventFilter(this);
    // A drag the list cancels on its own ends here with a repaint of the whole viewport.
    connect(&list, &TListaRysowana::dragCancelled, this, [this] { finish(QRect()); });
}

ListDragController::~ListDragController() {
    // An open drag is cancelled in the list and a grab still held is released.
    if (IsDragging()) list_->CancelDrag();
    if (QWidget::mouseGrabber() == view_.viewport()) view_.viewport()->releaseMouse();
}

void ListDragController::finish(const QRect& repaint) {
    overlay_->showRect(QRect());
    if (QWidget::mouseGrabber() == view_.viewport()) view_.viewport()->releaseMouse();
    // A null rectangle, as from dragCancelled, repaints the whole viewport.
    view_.viewport()->update(repaint.isNull() ? view_.viewport()->rect() : repaint);
}

bool ListDragController::eventFilter(QObject* watched, QEvent* event) {
    // With no list, every event passes through.
    if (!list_) return false;
    QWidget* viewport = view_.viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (watched != viewport) break;
        auto* e = static_cast<QMouseEvent*>(event);
        // Only a left press starts a drag, and only while none is running.
        if (e->button() != Qt::LeftButton || IsDragging()) break;
        // A press that hits no object is left to the view's own handling.
        if (!list_->BeginDrag(viewMapping(view_), e->position().toPoint())) break;
        viewport->grabMouse();
        view_.setFocus(Qt::MouseFocusReason);
        overlay_->showRect(list_->FocusRect());
        // Returning true keeps the view from also handling events the drag consumes.
        return true;
    }
    case QEvent::MouseMove: {
        if (watched != viewport || !IsDragging()) break;
        overlay_->showRect(list_->DragTo(static_cast<QMouseEvent*>(event)->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (watched != viewport || !IsDragging() || e->button() != Qt::LeftButton) break;
        // Drop gives the area to repaint, which goes both to finish and to the objectMoved signal.
        const QRect repaint = list_->Drop(e->position().toPoint());
        finish(repaint);
        emit objectMoved(repaint);
        return true;
    }
    case QEvent::KeyPress: {
        if (!IsDragging() || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) break;
        finish(list_->CancelDrag());
        return true;
    }
    // Losing the grab, the focus or visibility cancels the drag, but the event still goes on to
    // its target.
    case QEvent::UngrabMouse:
    case QEvent::FocusOut:
    case QEvent::Hide:
        if (IsDragging()) finish(list_->CancelDrag());
        break;
    default: break;
    }
    return false;
}

}  // namespace drawing
