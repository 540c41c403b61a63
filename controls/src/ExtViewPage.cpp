/*
 * Shows a white page with a shadow on a coloured background inside a scroll area, at a chosen view
 * scale and mapping mode. The owner sets the scroll ranges with SetRanges, or SetViewScale derives
 * them from the page size. Each change of page size, scale, mode or scroll position recomputes
 * mapping_ from computePageView and the current scroll positions. paintEvent draws the frame, then
 * hands the canvas to OnPaintPage with a world transform built from that mapping, so the owner
 * draws in page units. Mouse moves over either scroll bar are reported through OnNcMouseMove.
 */
#include "controls/ExtViewPage.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace controls {

namespace {

// Maps window units to viewport pixels: each axis scales by viewport extent over window extent and
// shifts so that the window origin lands on the viewport origin. For example, winOrgX 0, vpOrgX 10
// and sx 2 send x = 5 to 20.
QTransform transformOf(const GdiMapping& m) {
    const double sx = m.vpExtX / m.winExtX;
    const double sy = m.vpExtY / m.winExtY;
    return QTransform(sx, 0, 0, sy, m.vpOrgX - m.winOrgX * sx, m.vpOrgY - m.winOrgY * sy);
}

}  // namespace

TExtViewPage::TExtViewPage(QWidget* parent) : QAbstractScrollArea(parent) {
    pageRect_ = pageRectFor(pageWidth_, pageHeight_);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(4);
    verticalScrollBar()->setSingleStep(4);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
    }
    updateScrollBars();
}

void TExtViewPage::SetMappingMode(TMapMode m) {
    mappingMode_ = m;
    recomputeMapping();
    viewport()->update();
}

// Both scroll positions are rescaled from the old ranges, still held in hRange_ and vRange_, to
// the new ones. So the range fields may only be replaced after the two setValue calls.
void TExtViewPage::SetViewScale(double x) {
    if (OnBeforeScaleChange) OnBeforeScaleChange(this);
    viewScale_ = boundedViewScale(x);
    const int h = scrollRange(pageWidth_, viewScale_);
    const int v = scrollRange(pageHeight_, viewScale_);
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    hbar->setValue(rescaledScrollPosition(hbar->value(), hRange_, h, pageWidth_));
    vbar->setValue(rescaledScrollPosition(vbar->value(), vRange_, v, pageHeight_));
    hRange_ = h;
    vRange_ = v;
    updateScrollBars();
    recomputeMapping();
    if (OnAfterScaleChange) OnAfterScaleChange(this);
    viewport()->update();
}

void TExtViewPage::SetPageWidth(int w) {
    pageWidth_ = boundedPageWidth(w);
    pageRect_ = pageRectFor(pageWidth_, pageHeight_);
    recomputeMapping();
    viewport()->update();
}

void TExtViewPage::SetPageHeight(int h) {
    pageHeight_ = boundedPageHeight(h);
    pageRect_ = pageRectFor(pageWidth_, pageHeight_);
    recomputeMapping();
    viewport()->update();
}

void TExtViewPage::SetColor(const QColor& c) {
    if (c == color_) return;
    color_ = c;
    viewport()->update();
}

void TExtViewPage::SetRanges(int horizontal, int vertical) {
    hRange_ = std::max(0, horizontal);
    vRange_ = std::max(0, vertical);
    updateScrollBars();
}

int TExtViewPage::HorzPosition() const { return horizontalScrollBar()->value(); }
int TExtViewPage::VertPosition() const { return verticalScrollBar()->value(); }

// A bar runs from 0 to the content range less the visible size, so its last position shows the end
// of the content. For example, hRange_ 1000 and a viewport 300 wide give 0..700 with a page step
// of 300. The page step is at least 1, even for an empty viewport.
void TExtViewPage::updateScrollBars() {
    const QSize client = viewport()->size();
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    hbar->setRange(0, std::max(0, hRange_ - client.width()));
    hbar->setPageStep(std::max(1, client.width()));
    vbar->setRange(0, std::max(0, vRange_ - client.height()));
    vbar->setPageStep(std::max(1, client.height()));
}

// Depends on the current scroll positions, which is why every scroll, scale, mode and page-size
// change calls it.
void TExtViewPage::recomputeMapping() {
    mapping_ =
        computePageView(pageWidth_, pageHeight_, viewScale_, mappingMode_, HorzPosition(), VertPosition()).pageMapping;
}

void TExtViewPage::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// No pixels are moved. The mapping follows the new scroll positions and the whole viewport is
// repainted.
void TExtViewPage::scrollContentsBy(int, int) {
    recomputeMapping();
    viewport()->update();
}

// Moves arrive here without a pressed button only because the constructor turned on mouse tracking
// for both bars.
bool TExtViewPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        if (OnNcMouseMove) OnNcMouseMove(this);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TExtViewPage::paintEvent(QPaintEvent*) {
    const PageViewGeometry g =
        computePageView(pageWidth_, pageHeight_, viewScale_, mappingMode_, HorzPosition(), VertPosition());
    QPainter canvas(viewport());
    canvas.fillRect(viewport()->rect(), color_);
    canvas.setFont(font());

    // Shadow 10 mm right of and below the page, then the page.
    const QPoint shadowTopLeft = g.area.toDevice(g.page.left + 100, g.page.top - 100);
    const QPoint shadowBottomRight = g.area.toDevice(g.page.right + 100, g.page.bottom - 100);
    // QRect built from two corners includes both, hence the one-pixel trim.
    const QRect shadow(shadowTopLeft, shadowBottomRight - QPoint(1, 1));
    canvas.setPen(Qt::black);
    canvas.fillRect(shadow, Qt::black);
    canvas.fillRect(g.devicePage, Qt::white);
    canvas.drawRect(g.devicePage.adjusted(0, 0, -1, -1));

    // Stored again so that mapping_ matches exactly what was drawn.
    mapping_ = g.pageMapping;
    if (OnPaintPage) {
        // save and restore keep the owner's transform and pen changes out of later painting.
        canvas.save();
        canvas.setWorldTransform(transformOf(mapping_));
        OnPaintPage(canvas, g.devicePage);
        canvas.restore();
    }
}

}  // namespace controls
