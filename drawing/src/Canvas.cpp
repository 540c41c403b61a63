#include "drawing/Canvas.h"

#include <cmath>

#include "drawing/PageFonts.h"

namespace drawing {

void TCanvas::lineTo(int x, int y) {
    line(pos_.x(), pos_.y(), x, y);
    pos_ = QPoint(x, y);
}

QSizeF TCanvas::textExtent(const QString& text) const { return pageTextExtent(font, text); }

int TCanvas::textWidth(const QString& text) const { return static_cast<int>(std::lround(textExtent(text).width())); }

int TCanvas::textHeight(const QString& text) const { return static_cast<int>(std::lround(textExtent(text).height())); }

}  // namespace drawing
