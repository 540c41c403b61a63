// The page view's mapping between client pixels and page units.
#include <gtest/gtest.h>

#include "controls/PageMapping.h"

using namespace controls;

// At scale one the rectangle's two middle fields are eleven times the height and width: 3267 is 11
// × 297 and 2310 is 11 × 210. A width of zero or below falls back to 210, a height to 297, and any
// scale of 0.1 or less becomes 1.0.
TEST(PageMappingTest, PageRectangleSizesAndScale) {
    EXPECT_EQ(pageRectFor(210, 297), (PageRect{210, 3267, 2310, 297}));
    EXPECT_EQ(boundedPageWidth(0), 210);
    EXPECT_EQ(boundedPageWidth(-1), 210);
    EXPECT_EQ(boundedPageWidth(148), 148);
    EXPECT_EQ(boundedPageHeight(-5), 297);
    EXPECT_EQ(boundedViewScale(0.05), 1.0);
    EXPECT_EQ(boundedViewScale(0.1), 1.0);
    EXPECT_EQ(boundedViewScale(0.11), 0.11);
}

// The range is 1.2 times the page size times the scale, rounded to the nearest pixel: 297 × 1.2 =
// 356.4 gives 356, and 297 × 4 × 1.2 = 1425.6 gives 1426.
TEST(PageMappingTest, ScrollRangesAndPositions) {
    EXPECT_EQ(scrollRange(210, 1.0), 252);
    EXPECT_EQ(scrollRange(297, 1.0), 356);
    EXPECT_EQ(scrollRange(210, 4.0), 1008);
    EXPECT_EQ(scrollRange(297, 4.0), 1426);

    EXPECT_EQ(rescaledScrollPosition(50, 252, 504, 210), 100);   // kept in proportion
    EXPECT_EQ(rescaledScrollPosition(51, 252, 505, 210), 102);   // integer division
    // 100 × 252 / 504 would give 50, but 252 is within 100 + 210, so the position stays at 100.
    EXPECT_EQ(rescaledScrollPosition(100, 504, 252, 210), 100);  // new range not beyond pos + page
    EXPECT_EQ(rescaledScrollPosition(50, 0, 504, 210), 50);      // no current range
}

// The 252-pixel width leaves 21 pixels on each side of the 210-pixel page. Vertically the page
// spans 30 to 326 of the 356-pixel range, and page y grows upward.
TEST(PageMappingTest, A4AtScaleOneMapsThePageCorners) {
    const PageViewGeometry g = computePageView(210, 297, 1.0, TMapMode::LO_METRIC, 0, 0);
    EXPECT_EQ(g.devLeft, 21);
    EXPECT_EQ(g.devTop, 30);
    EXPECT_EQ(g.devRight, 231);
    EXPECT_EQ(g.devBottom, 326);
    EXPECT_EQ(g.area.toDevice(0, 0), QPoint(0, 356));  // the area's bottom-left corner

    // At scale one each millimetre is one pixel. LO_METRIC therefore maps 2100 units across 210
    // pixels, ten units per pixel, with unit 0 at the bottom pixel 326 and 2970 at the top pixel
    // 30.
    const GdiMapping& m = g.pageMapping;
    EXPECT_EQ(m.toDevice(0, 0), QPoint(21, 326));
    EXPECT_EQ(m.toDevice(2100, 2970), QPoint(231, 30));
    EXPECT_EQ(convertBackX(m, 0), 21);
    EXPECT_EQ(convertBackY(m, 0), 326);
    EXPECT_EQ(convertBackX(m, 2100), 231);
    EXPECT_EQ(convertBackY(m, 2970), 30);
    EXPECT_EQ(convertX(m, 21), 0);
    EXPECT_EQ(convertY(m, 326), 0);
    EXPECT_EQ(convertX(m, 231), 2100);
    EXPECT_EQ(convertY(m, 30), 2970);

    const GdiMapping hi = computePageView(210, 297, 1.0, TMapMode::HI_METRIC, 0, 0).pageMapping;
    EXPECT_EQ(hi.toDevice(0, 0), QPoint(21, 326));
    EXPECT_EQ(hi.toDevice(21000, 29700), QPoint(231, 30));
    EXPECT_EQ(convertX(hi, 231), 21000);
    EXPECT_EQ(convertY(hi, 30), 29700);
}

// Scrolling subtracts the scroll offsets from the unscrolled edges: 21 − 40 = −19 and 30 − 100 =
// −70.
TEST(PageMappingTest, ScrollingShiftsThePageOnTheClient) {
    const PageViewGeometry g = computePageView(210, 297, 1.0, TMapMode::LO_METRIC, 40, 100);
    EXPECT_EQ(g.devLeft, -19);
    EXPECT_EQ(g.devTop, -70);
    EXPECT_EQ(g.devRight, 191);
    EXPECT_EQ(g.devBottom, 226);
    EXPECT_EQ(convertX(g.pageMapping, -19), 0);
    EXPECT_EQ(convertY(g.pageMapping, 226), 0);
}

// Pixels sent to units and back land within one pixel. Units sent to pixels and back land within
// one pixel's worth of units, taken from the ratio of the extents.
TEST(PageMappingTest, PixelsToPageUnitsAndBackStayWithinOneUnit) {
    struct Case {
        int w, h;
        double scale;
        TMapMode mode;
        int hs, vs;
    };
    const Case cases[] = {
        {210, 297, 1.0, TMapMode::LO_METRIC, 0, 0},      {210, 297, 4.0, TMapMode::LO_METRIC, 120, 333},
        {297, 210, 2.5, TMapMode::HI_METRIC, 17, 0},     {420, 297, 0.5, TMapMode::LO_METRIC, 0, 9},
        {100, 100, 13.7, TMapMode::HI_METRIC, 500, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " scale " << c.scale);
        const GdiMapping m = computePageView(c.w, c.h, c.scale, c.mode, c.hs, c.vs).pageMapping;
        for (int px = -50; px < 600; px += 7) {
            EXPECT_NEAR(convertBackX(m, convertX(m, px)), px, 1);
            EXPECT_NEAR(convertBackY(m, convertY(m, px)), px, 1);
        }
        // Page units to pixels and back land within one pixel's worth of units.
        const double unitsPerPixelX = std::abs(m.winExtX / m.vpExtX);
        const double unitsPerPixelY = std::abs(m.winExtY / m.vpExtY);
        // The unit range uses the page width for both axes, so it covers u from zero to c.w ×
        // unitsPerMm.
        for (int u = 0; u < c.w * unitsPerMm(c.mode); u += 97) {
            EXPECT_LE(std::abs(convertX(m, convertBackX(m, u)) - u), unitsPerPixelX);
            EXPECT_LE(std::abs(convertY(m, convertBackY(m, u)) - u), unitsPerPixelY);
        }
    }
}

// A default-constructed mapping returns every coordinate unchanged.
TEST(PageMappingTest, TheIdentityBeforeAnyMapping) {
    const GdiMapping identity;
    EXPECT_EQ(convertX(identity, 123), 123);
    EXPECT_EQ(convertY(identity, -7), -7);
    EXPECT_EQ(convertBackX(identity, 5), 5);
}
