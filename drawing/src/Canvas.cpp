/*
 * Measures and draws text and lines for TCanvas. textBounds turns a text's extent, alignment and
 * escapement into the page rectangle it covers, and the canvas text sizes all come from
 * pageTextExtent with the current font.
 */
#include "drawing/Canvas.h"

#include <algorithm>
#include <cmath>

#include "drawing/PageFonts.h"

namespace drawing {

QRectF textBounds(const TFontDesc& font, uint16_t align, int x, int y, const QString& text) {
    if (text.isEmpty()) return QRectF(x, y, 0, 0);
    const QSizeF size = pageTextExtent(font, text);
    const double w = size.width(), h = size.height();
    // Centred text starts half its width left of x and right-aligned text a full width left; a
    // 100-wide centred text spans -50..50. Unless the text is bottom-aligned, the box spans y-h to
    // y.
    const double left = isCentred(align) ? -w / 2 : isRight(align) ? -w : 0.0;
    const double low = isBottom(align) ? 0.0 : -h;
    // A negative escapement turns the text counter-clockwise on the page.
    const double a = -font.escapement / 10.0 * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    // Turns all four corners about (x,y) and keeps their extremes, which gives the axis-aligned
    // box around the rotated text.
    for (const QPointF& p :
         {QPointF(left, low), QPointF(left + w, low), QPointF(left, low + h), QPointF(left + w, low + h)}) {
        const double px = x + p.x() * c - p.y() * s;
        const double py = y + p.x() * s + p.y() * c;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

void TCanvas::lineTo(int x, int y) {
    line(pos_.x(), pos_.y(), x, y);
    // Moving the current position after drawing lets successive lineTo calls chain into a path.
    pos_ = QPoint(x, y);
}

void TCanvas::lines(const std::vector<QLine>& segments) {
    for (const QLine& s : segments) line(s.x1(), s.y1(), s.x2(), s.y2());
}

QSizeF TCanvas::textExtent(const QString& text) const { return pageTextExtent(font, text); }

int TCanvas::textWidth(const QString& text) const { return static_cast<int>(std::lround(textExtent(text).width())); }

int TCanvas::textHeight(const QString& text) const { return static_cast<int>(std::lround(textExtent(text).height())); }

}  // namespace drawing
