/*
 * Page preview geometry built on GDI-style window and viewport mappings, where logical = (device -
 * vpOrg) * winExt / vpExt + winOrg, and the reverse. computePageView first builds an isotropic
 * area mapping of 0.1 mm per unit with y up, shifted by the scroll position. It maps the page
 * rectangle through that area to device pixels. It then builds an anisotropic page mapping from
 * the mode's units per mm onto that device rectangle, with the origin at the page's bottom-left
 * corner. toDevice and toLogical round halves upward; the convert functions round halves to even.
 */
#include "controls/PageMapping.h"

#include <cmath>

#include "platform/Numbers.h"

namespace controls {

namespace {

// A device's rounding: halves upward.
int deviceRound(double v) { return static_cast<int>(std::floor(v + 0.5)); }

int roundEven(double v) { return static_cast<int>(platform::roundHalfEven(v)); }

// An extent is never 0: a zero size would make the mapping singular.
double nonZero(int v, bool negative) {
    if (v != 0) return v;
    return negative ? -1 : 1;
}

// Isotropic mapping: the device makes one logical unit equally long in x and y by shrinking the
// viewport extent of the direction with the larger ratio (square pixels assumed).
void fixIsotropic(GdiMapping& m) {
    const double xdim = std::fabs(m.vpExtX / m.winExtX);
    const double ydim = std::fabs(m.vpExtY / m.winExtY);
    if (xdim > ydim) {
        // Example: winExt 100x100 and vpExt 50x-80 give xdim 0.5 and ydim 0.8, so y is shrunk:
        // vpExtY = round(-80 * 0.5 / 0.8) = -50.
        int x = deviceRound(m.vpExtX * ydim / xdim);
        m.vpExtX = nonZero(x, m.vpExtX < 0);
    } else {
        int y = deviceRound(m.vpExtY * xdim / ydim);
        m.vpExtY = nonZero(y, m.vpExtY < 0);
    }
}

}  // namespace

QPoint GdiMapping::toDevice(int x, int y) const {
    return QPoint(deviceRound((x - winOrgX) * vpExtX / winExtX + vpOrgX),
                  deviceRound((y - winOrgY) * vpExtY / winExtY + vpOrgY));
}

QPoint GdiMapping::toLogical(int x, int y) const {
    return QPoint(deviceRound((x - vpOrgX) * winExtX / vpExtX + winOrgX),
                  deviceRound((y - vpOrgY) * winExtY / vpExtY + winOrgY));
}

int convertX(const GdiMapping& m, int x) { return roundEven((x - m.vpOrgX) * m.winExtX / m.vpExtX + m.winOrgX); }
int convertY(const GdiMapping& m, int y) { return roundEven((y - m.vpOrgY) * m.winExtY / m.vpExtY + m.winOrgY); }
int convertBackX(const GdiMapping& m, int x) { return roundEven((x - m.winOrgX) * m.vpExtX / m.winExtX + m.vpOrgX); }
int convertBackY(const GdiMapping& m, int y) { return roundEven((y - m.winOrgY) * m.vpExtY / m.winExtY + m.vpOrgY); }

PageRect pageRectFor(int pageWidthMm, int pageHeightMm) {
    PageRect r;
    // The area is 1.2 times the page, leaving a 10% margin on each side; coordinates are in 0.1
    // mm. Top uses 1.1 because y grows upward. For a 210 mm width, left = 210 and right = 2310.
    r.left = roundEven(pageWidthMm * 0.1 * 10);
    r.right = roundEven(pageWidthMm * 1.1 * 10);
    r.top = roundEven(pageHeightMm * 1.1 * 10);
    r.bottom = roundEven(pageHeightMm * 0.1 * 10);
    return r;
}

// Non-positive sizes fall back to 210 by 297 mm.
int boundedPageWidth(int mm) { return mm <= 0 ? 210 : mm; }
int boundedPageHeight(int mm) { return mm <= 0 ? 297 : mm; }
// Scales of 0.1 or less fall back to 1.0.
double boundedViewScale(double scale) { return scale <= 0.1 ? 1.0 : scale; }

int scrollRange(int pageMm, double scale) { return roundEven(pageMm * 1.2 * scale); }

int rescaledScrollPosition(int position, int currentRange, int newRange, int pageMm) {
    if (newRange > position + pageMm && currentRange > 0) {
        // The product is taken in long long to avoid int overflow; e.g. position 100, current
        // range 500 and new range 1000 give 200. A rescale happens only when the new range exceeds
        // position plus page and the current range is positive; a negative result keeps the old
        // position.
        const long long p = static_cast<long long>(position) * newRange / currentRange;
        if (p >= 0) return static_cast<int>(p);
    }
    return position;
}

PageViewGeometry computePageView(int pageWidthMm, int pageHeightMm, double viewScale, TMapMode mode, int hScroll,
                                 int vScroll) {
    PageViewGeometry g;
    g.page = pageRectFor(pageWidthMm, pageHeightMm);

    // The area: isotropic, 0.1 mm per logical unit, y up.
    GdiMapping& a = g.area;
    const int areaHeight = roundEven(pageHeightMm * 1.2 * 10);
    a.winExtX = nonZero(roundEven(pageWidthMm * 1.2 * 10), false);
    a.winExtY = nonZero(areaHeight, false);
    a.vpExtX = nonZero(roundEven(pageWidthMm * 1.2 * viewScale), false);
    // The negative y extent flips the axis so that y grows upward.
    a.vpExtY = nonZero(-roundEven(pageHeightMm * 1.2 * viewScale), true);
    fixIsotropic(a);
    // The scroll positions in area units shift the window origin.
    const QPoint s = a.toLogical(hScroll, vScroll);
    a.winOrgX = s.x();
    // The window's y origin sits at the area's full height, offset by the scrolled amount.
    a.winOrgY = roundEven(pageHeightMm * 1.2 * 10 + s.y());

    const QPoint topLeft = a.toDevice(g.page.left, g.page.top);
    const QPoint bottomRight = a.toDevice(g.page.right, g.page.bottom);
    g.devLeft = topLeft.x();
    g.devTop = topLeft.y();
    g.devRight = bottomRight.x();
    g.devBottom = bottomRight.y();
    // QRect corners are inclusive, so the exclusive right and bottom edges lose one pixel.
    g.devicePage = QRect(QPoint(g.devLeft, g.devTop), QPoint(g.devRight - 1, g.devBottom - 1));

    // The page: anisotropic, page units, origin at the page's bottom-left corner.
    GdiMapping& p = g.pageMapping;
    const int upm = unitsPerMm(mode);
    p.winExtX = nonZero(pageWidthMm * upm, false);
    p.winExtY = nonZero(pageHeightMm * upm, false);
    p.vpExtX = nonZero(g.devRight - g.devLeft, false);
    // Top minus bottom is negative, which keeps y pointing upward on the page as well.
    p.vpExtY = nonZero(g.devTop - g.devBottom, true);
    // The logical value of the page's bottom-left device point, negated into winOrg, makes that
    // point logical (0, 0).
    const QPoint origin = p.toLogical(g.devLeft, g.devBottom);
    p.winOrgX = -origin.x();
    p.winOrgY = -origin.y();
    return g;
}

}  // namespace controls
