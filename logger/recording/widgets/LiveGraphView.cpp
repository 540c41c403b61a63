/*
 * Shows the LiveGraph's image in a widget that paints all of its own pixels, so Qt skips erasing
 * it; each paint copies only the exposed rectangle, and each resize is passed to onResized when a
 * callback is set.
 */
#include "recording/widgets/LiveGraphView.h"

#include "recording/LiveGraph.h"

#include <QPainter>
#include <QResizeEvent>

namespace recording {

LiveGraphView::LiveGraphView(LiveGraph& graph, QWidget* parent) : QWidget(parent), graph_(graph) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LiveGraphView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), graph_.image(), event->rect());
}

void LiveGraphView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResized) onResized(event->size().width(), event->size().height());
}

}  // namespace recording
