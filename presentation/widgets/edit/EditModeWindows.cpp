/*
 * Draws XOR rubber-band lines over a page view and forwards object editing to a dialog editor.
 * EditOverlay is a transparent child of the viewport that keeps a set of segments, each toggled on
 * or off, and repaints them with an XOR pen. PageEditView ties one overlay to a TExtViewPage and
 * converts between pixel and page coordinates through the view's Convert functions. Its Invalidate
 * drops the overlay lines inside an area before repainting that area of the viewport.
 * WindowEditDialogs passes each edit call to the editor it builds from the texts and palette file.
 */
#include <presentation/widgets/edit/EditModeWindows.h>

#include <controls/ExtViewPage.h>

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace presentation {

// Mouse events fall through to the viewport, no background is filled so the page shows through,
// and the filter on the viewport lets the overlay follow its size.
EditOverlay::EditOverlay(QWidget* viewport) : QWidget(viewport) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(viewport->rect());
    viewport->installEventFilter(this);
    show();
}

bool EditOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the overlay covering the whole viewport after each resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void EditOverlay::toggle(QPoint from, QPoint to) {
    if (from == to) return;
    std::array<int, 4> line{from.x(), from.y(), to.x(), to.y()};
    // Orders the endpoints so a segment maps to one key whichever way it is drawn:
    // toggle((5,9),(2,3)) and toggle((2,3),(5,9)) both use {2,3,5,9}.
    if (std::pair(to.x(), to.y()) < std::pair(from.x(), from.y())) line = {to.x(), to.y(), from.x(), from.y()};
    // erase returns 0 only for an absent segment, so the first toggle adds a line and a second
    // toggle of the same segment removes it.
    if (lines_.erase(line) == 0) lines_.insert(line);
    // Repaints only the segment's bounding box, widened by 2 pixels on each side so the pixels at
    // its ends are covered.
    update(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
               .adjusted(-2, -2, 2, 2));
}

void EditOverlay::clearOver(const QRect& area) {
    // A line is dropped only when both of its endpoints lie in the area; a line that crosses the
    // area's edge stays.
    std::erase_if(lines_, [&](const std::array<int, 4>& l) {
        return area.contains(QPoint(l[0], l[1])) && area.contains(QPoint(l[2], l[3]));
    });
    update();
}

void EditOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // XOR with a white pen inverts the pixels beneath, so a line shows on any background.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    for (const std::array<int, 4>& l : lines_) p.drawLine(l[0], l[1], l[2], l[3]);
}

// The overlay is parented to the view's viewport, which owns it.
PageEditView::PageEditView(controls::TExtViewPage& view) : view_(view), overlay_(new EditOverlay(view.viewport())) {}

QPoint PageEditView::ToPage(QPoint pixel) const { return QPoint(view_.ConvertX(pixel.x()), view_.ConvertY(pixel.y())); }

QPoint PageEditView::ToPixel(QPoint page) const {
    return QPoint(view_.ConvertBackX(page.x()), view_.ConvertBackY(page.y()));
}

void PageEditView::ToggleLine(QPoint from, QPoint to) {
    if (overlay_) overlay_->toggle(from, to);
}

// The second argument is ignored.
void PageEditView::Invalidate(const QRect& pixels, bool) {
    if (overlay_) overlay_->clearOver(pixels);
    view_.viewport()->update(pixels);
}

WindowEditDialogs::WindowEditDialogs(QWidget* parent, drawing::ObjectDialogTexts texts, QString paletteFile)
    : editor_(parent, std::move(texts), std::move(paletteFile)) {}

void WindowEditDialogs::EditText(drawing::TTekst& text, int scale) { editor_.EditText(text, scale); }
void WindowEditDialogs::EditPolylineSeries(drawing::TLiniaLamanaDanych& series) { editor_.EditPolylineSeries(series); }
void WindowEditDialogs::EditPolygonSeries(drawing::TWielobokDanych& series) { editor_.EditPolygonSeries(series); }

}  // namespace presentation
