#pragma once
// The page view's coordinate mapping as pure functions.
//
// The view's drawing area is 1.2 times the page in both directions, in 0.1 mm with y growing upward;
// the page sits at 10 % of the area's width from its left and 10 % of its height from its bottom.
// The area is shown at `ViewScale` pixels per millimetre and scrolled by the scroll positions. On it
// a second mapping puts page units (0.1 mm for LO_METRIC, 0.01 mm for HI_METRIC) with the origin at
// the page's bottom-left corner and y growing upward.
//
// A mapping is a window (logical) origin and extent and a viewport (device) origin and extent:
//   device = (logical - windowOrigin) * viewportExtent / windowExtent + viewportOrigin.
// The device side rounds as a graphics device does (halves upward); the view's own conversions
// (ConvertX and friends) round halves to even.
#include <QPoint>
#include <QRect>

namespace controls {

enum class TMapMode { LO_METRIC, HI_METRIC };

inline int unitsPerMm(TMapMode m) { return m == TMapMode::HI_METRIC ? 100 : 10; }

// A window/viewport mapping.
struct GdiMapping {
    double winOrgX = 0, winOrgY = 0;
    double winExtX = 1, winExtY = 1;
    double vpOrgX = 0, vpOrgY = 0;
    double vpExtX = 1, vpExtY = 1;

    // Logical to device and back, rounded as the device rounds.
    QPoint toDevice(int x, int y) const;
    QPoint toLogical(int x, int y) const;
    bool operator==(const GdiMapping&) const = default;
};

// The view's conversions by a recorded mapping (halves to even).
int convertX(const GdiMapping& m, int x);  // client pixels to page units
int convertY(const GdiMapping& m, int y);
int convertBackX(const GdiMapping& m, int x);  // page units to client pixels
int convertBackY(const GdiMapping& m, int y);

// The page inside the area, in 0.1 mm (y up): top > bottom.
struct PageRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PageRect&) const = default;
};
PageRect pageRectFor(int pageWidthMm, int pageHeightMm);

// Page sizes of 0 or less become A4's 210 and 297 mm.
int boundedPageWidth(int mm);
int boundedPageHeight(int mm);
// A view scale of 0.1 or less becomes 1.0.
double boundedViewScale(double scale);
// Scroll range of one direction: round(pageMm * 1.2 * scale).
int scrollRange(int pageMm, double scale);
// The scroll position kept in proportion when the range changes from `currentRange` to `newRange`;
// only when the new range exceeds position + pageMm and the current range is positive, and never
// negative. Otherwise `position` unchanged.
int rescaledScrollPosition(int position, int currentRange, int newRange, int pageMm);

// What the page view's mapping depends on.
struct PageViewGeometry {
    GdiMapping area;   // 0.1 mm of the drawing area, y up, scrolled
    PageRect page;     // the page in area units
    QRect devicePage;  // the page in client pixels (left, top inclusive; as drawn)
    int devLeft = 0, devTop = 0, devRight = 0, devBottom = 0;  // page corners in client pixels
    GdiMapping pageMapping;                                    // page units, origin at the page's bottom-left, y up
};

// Everything one paint of the page view sets up, for a page of the given size, scale, mapping mode
// and scroll positions (pixels).
PageViewGeometry computePageView(int pageWidthMm, int pageHeightMm, double viewScale, TMapMode mode, int hScroll,
                                 int vScroll);

}  // namespace controls
