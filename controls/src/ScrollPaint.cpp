/*
 * A scroll area with both scroll bars always shown and a 4-pixel step; its viewport is filled
 * white and the painter is then handed to OnPaintPage, with the widget's font set.
 */
#include "controls/ScrollPaint.h"

#include <QPainter>
#include <QScrollBar>

namespace controls {

TScrollPaint::TScrollPaint(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(4);
    verticalScrollBar()->setSingleStep(4);
}

void TScrollPaint::paintEvent(QPaintEvent*) {
    QPainter canvas(viewport());
    canvas.fillRect(viewport()->rect(), Qt::white);
    canvas.setFont(font());
    if (OnPaintPage) OnPaintPage(canvas);
}

}  // namespace controls
