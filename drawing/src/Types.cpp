/*
 * Helpers for drawing types: rectangles put in order, and pen and brush styles read from stored
 * bytes, with unknown values becoming Solid.
 */
#include "drawing/Types.h"

#include <utility>

namespace drawing {

TRect NormalizeRect(TRect r) {
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return r;
}

PenStyle penStyleFromByte(uint8_t b) { return b <= 5 ? static_cast<PenStyle>(b) : PenStyle::Solid; }

BrushStyle brushStyleFromByte(uint8_t b) { return b <= 7 ? static_cast<BrushStyle>(b) : BrushStyle::Solid; }

}  // namespace drawing
