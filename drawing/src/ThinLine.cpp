#include "drawing/ThinLine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace drawing {

namespace {

// 26.6 fixed point, truncated toward zero.
int toFixed6(double v) { return static_cast<int>(v * 64.); }

// a / b in 16.16 fixed point.
int fixedDiv(int a, int b) { return static_cast<int>((static_cast<int64_t>(a) * 65536) / b); }

int swapCaps(int caps) { return ((caps & 1) << 1) | ((caps & 2) >> 1); }

}  // namespace

ThinLineRaster::ThinLineRaster(QRgb* pixels, std::ptrdiff_t stride, int width, int height, QRgb colour)
    : pixels_(pixels),
      stride_(stride),
      width_(width),
      height_(height),
      colour_(colour | 0xFF000000u),
      xmin_(-1.0),
      xmax_(width + 1.0),
      ymin_(-1.0),
      ymax_(height + 1.0) {}

void ThinLineRaster::setDashes(const QList<qreal>& pattern, qreal offset) {
    dashes_.clear();
    reverseDashes_.clear();
    dashLength_ = 0;
    if (pattern.isEmpty() || pattern.size() > 1024) return;
    const auto units = [](qreal v) { return static_cast<int>(std::clamp(v * 64, 1.0, 65536.0)); };
    for (const qreal v : pattern) dashes_.push_back(dashLength_ += units(v));
    int back = 0;
    for (auto it = pattern.rbegin(); it != pattern.rend(); ++it) reverseDashes_.push_back(back += units(*it));
    dashStart_ = static_cast<int>(offset * 64);
}

ThinLineRaster::Dasher ThinLineRaster::dasher(bool reverse, int start, int stop) {
    const int delta = stop - start;
    Dasher d{reverse ? reverseDashes_.data() : dashes_.data(), static_cast<int>(dashes_.size()), dashLength_, 0, 0,
             reverse ? 0 : 1};
    d.offset = reverse ? dashLength_ - dashOffset_ - delta - ((start & 63) - 32) : dashOffset_ - ((start & 63) - 32);
    d.offset %= dashLength_;
    if (d.offset < 0) d.offset += dashLength_;
    while (d.index < d.size - 1 && d.offset >= d.ends[d.index]) ++d.index;
    dashOffset_ = (dashOffset_ + delta) % dashLength_;
    return d;
}

void ThinLineRaster::line(const QLine& line, double sx, double dx, double sy, double dy) {
    lastPixel_ = {INT_MIN, INT_MIN};
    lastDir_ = NoDirection;
    lastAxisAligned_ = false;
    dashOffset_ = dashStart_;
    segment(sx * double(line.x1()) + dx, sy * double(line.y1()) + dy, sx * double(line.x2()) + dx,
            sy * double(line.y2()) + dy, CapBegin | CapEnd);
}

void ThinLineRaster::polyline(const QPoint* points, std::size_t count, double sx, double dx, double sy, double dy) {
    if (count < 2) return;
    lastPixel_ = {INT_MIN, INT_MIN};
    lastDir_ = NoDirection;
    lastAxisAligned_ = false;
    dashOffset_ = dashStart_;
    double px = sx * double(points[0].x()) + dx, py = sy * double(points[0].y()) + dy;
    int caps = CapBegin;
    for (std::size_t i = 1; i < count; ++i) {
        const double qx = sx * double(points[i].x()) + dx, qy = sy * double(points[i].y()) + dy;
        if (i == count - 1) caps |= CapEnd;
        // A segment that set no pixel is drawn again as part of the next one, from the same start.
        if (segment(px, py, qx, qy, caps) || i == 1 || i == count - 1) {
            px = qx;
            py = qy;
        }
        caps = 0;
    }
}

bool ThinLineRaster::clip(double& x1, double& y1, double& x2, double& y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    if (clipAxis(x1, y1, x2, y2, xmin_, xmax_) && clipAxis(y1, x1, y2, x2, ymin_, ymax_)) return true;
    lastPixel_.x = INT_MIN;
    return false;
}

// Clips the segment along the axis `a` to [lo, hi], moving `b` with it; an end moved there breaks the
// link to the next segment. False when nothing is left.
bool ThinLineRaster::clipAxis(double& a1, double& b1, double& a2, double& b2, double lo, double hi) {
    if (a1 < lo) {
        if (a2 <= lo) return false;
        b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
        a1 = lo;
    } else if (a1 > hi) {
        if (a2 >= hi) return false;
        b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
        a1 = hi;
    }
    if (a2 < lo) {
        lastPixel_.x = INT_MIN;
        b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
        a2 = lo;
    } else if (a2 > hi) {
        lastPixel_.x = INT_MIN;
        b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
        a2 = hi;
    }
    return true;
}

bool ThinLineRaster::segment(double x1, double y1, double x2, double y2, int caps) {
    didDraw_ = std::abs(x2 - x1) + std::abs(y2 - y1) >= 1.0;
    // A segment wholly outside counts as drawn: the next one starts at its end.
    if (!clip(x1, y1, x2, y2)) return true;
    const int fx1 = toFixed6(x1), fy1 = toFixed6(y1), fx2 = toFixed6(x2), fy2 = toFixed6(y2);
    Pixel last = lastPixel_;
    if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1)) {
        run<true>(fy1, fx1, fy2, fx2, caps, last);
    } else {
        if (fx2 == fx1) return true;
        run<false>(fx1, fy1, fx2, fy2, caps, last);
    }
    lastPixel_ = last;
    return didDraw_;
}

// Steps along the major axis `a` (y for a steep segment, x otherwise), the minor axis `b` in 16.16.
template <bool Vertical>
void ThinLineRaster::run(int a1, int b1, int a2, int b2, int caps, Pixel& last) {
    const auto at = [](int a, int b) { return Vertical ? Pixel{b, a} : Pixel{a, b}; };
    const auto majorOf = [](const Pixel& p) { return Vertical ? p.y : p.x; };
    const int mask = Vertical ? (TopToBottom | BottomToTop) : (LeftToRight | RightToLeft);
    int dir = Vertical ? TopToBottom : LeftToRight;
    const bool swapped = a1 > a2;
    if (swapped) {
        std::swap(a1, a2);
        std::swap(b1, b2);
        caps = swapCaps(caps);
        dir = Vertical ? BottomToTop : RightToLeft;
    }
    const int inc = fixedDiv(b2 - b1, a2 - a1);
    int b = b1 * 1024;
    // Turning back on the segment before: half a pixel more here too.
    if ((lastDir_ ^ mask) == dir) caps |= swapped ? CapEnd : CapBegin;
    if (caps & CapBegin) {
        a1 -= 32;
        b -= inc >> 1;
    }
    if (caps & CapEnd) a2 += 32;
    int a = (a1 + 32) >> 6;
    int end = (a2 + 32) >> 6;
    // Where the half pixel at the start reached back onto the pixel the segment before ended on, the
    // start stays where it was.
    if ((caps & CapBegin) && (Vertical ? lastPixel_.y : lastPixel_.x) == a + 1) ++a;
    if (a == end) return;
    const int round = inc > 0 ? 32 : 0;
    b += ((a * 64 + round - a1) * inc) >> 6;

    Pixel first = at(a, b >> 16);
    last = at(end - 1, (b + (end - a - 1) * inc) >> 16);
    if (swapped) std::swap(first, last);
    const bool axisAligned = std::abs(inc) < (1 << 14);
    if (lastPixel_.x > INT_MIN) {
        if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
            // The pixel the segment before ended on.
            if (swapped) {
                --end;
            } else {
                ++a;
                b += inc;
            }
        } else if (lastDir_ != dir &&
                   ((axisAligned && lastAxisAligned_ && lastPixel_.x != first.x && lastPixel_.y != first.y) ||
                    std::abs(lastPixel_.x - first.x) > 1 || std::abs(lastPixel_.y - first.y) > 1)) {
            // A gap at the turn: one pixel more.
            if (swapped) {
                ++end;
            } else {
                --a;
                b -= inc;
            }
        } else if (lastDir_ == dir && std::abs(lastPixel_.x - first.x) <= 1 && std::abs(lastPixel_.y - first.y) > 1) {
            // Going on the same way with a gap down the rows (whichever the major axis): half a step
            // across.
            b += inc >> 1;
            last = at(majorOf(last), swapped ? b >> 16 : (b + (end - a - 1) * inc) >> 16);
        }
    }
    lastDir_ = dir;
    lastAxisAligned_ = axisAligned;
    if (dashes_.empty()) {
        do {
            const Pixel p = at(a, b >> 16);
            put(p.x, p.y);
            b += inc;
        } while (++a < end);
    } else {
        Dasher d = dasher(swapped, a * 64, end * 64);
        do {
            if (d.isOn()) {
                const Pixel p = at(a, b >> 16);
                put(p.x, p.y);
            }
            d.step();
            b += inc;
        } while (++a < end);
    }
    didDraw_ = true;
}

}  // namespace drawing
