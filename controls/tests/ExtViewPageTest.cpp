// The page view: scale, ranges, the recorded mapping and what it paints.
#include <gtest/gtest.h>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "controls/ExtViewPage.h"
#include "controls/ScrollPaint.h"

using namespace controls;

// Drives TExtViewPage and TScrollPaint directly and through images of their grabbed viewports. The
// tests cover the defaults and bounds of page size and scale, the scroll ranges a scale sets, and
// the events fired around a scale change. They also check how scrolling and the mapping mode
// change the recorded mapping behind ConvertX and ConvertY. The paint tests check the background,
// page, outline and shadow, and where the owner's OnPaintPage drawing lands. Tests that read
// scroll bar positions show the view first, while the paint tests only grab the viewport.
TEST(ExtViewPageTest, DefaultsAndSizes) {
    TExtViewPage view;
    EXPECT_EQ(view.MappingMode(), TMapMode::LO_METRIC);
    EXPECT_EQ(view.ViewScale(), 1.0);
    EXPECT_EQ(view.PageWidth(), 210);
    EXPECT_EQ(view.PageHeight(), 297);
    EXPECT_EQ(view.PageRectangle(), (PageRect{210, 3267, 2310, 297}));
    EXPECT_EQ(view.ConvertX(37), 37);  // identity before the first paint
    EXPECT_EQ(view.ConvertBackY(-5), -5);

    // A width of zero and a negative height are both ignored, so the defaults of 210 and 297 stay.
    view.SetPageWidth(0);
    view.SetPageHeight(-5);
    EXPECT_EQ(view.PageWidth(), 210);
    EXPECT_EQ(view.PageHeight(), 297);
}

TEST(ExtViewPageTest, ScaleSetsTheRangesAndFiresItsEventsAroundTheChange) {
    TExtViewPage view;
    std::vector<std::string> events;
    // Each handler records the scale it sees: the before event fires with the old scale and the
    // after event with the new one, also when the scale is set to the value it already has.
    view.OnBeforeScaleChange = [&](QObject*) { events.push_back("before " + std::to_string(view.ViewScale())); };
    view.OnAfterScaleChange = [&](QObject*) { events.push_back("after " + std::to_string(view.ViewScale())); };

    view.SetViewScale(1.0);
    // The ranges are the page size times the scale times 1.2, rounded: 210 gives 252 and 297 gives
    // 356.4, so 356; at scale 4, 1188 × 1.2 = 1425.6 gives 1426.
    EXPECT_EQ(view.HorzRange(), 252);
    EXPECT_EQ(view.VertRange(), 356);
    view.SetViewScale(4);
    EXPECT_EQ(view.HorzRange(), 1008);
    EXPECT_EQ(view.VertRange(), 1426);
    EXPECT_EQ(events,
              (std::vector<std::string>{"before 1.000000", "after 1.000000", "before 1.000000", "after 4.000000"}));
    // A scale of 0.05 is refused and leaves the scale at 1, while 0.11 is taken as given.
    view.SetViewScale(0.05);
    EXPECT_EQ(view.ViewScale(), 1.0);
    view.SetViewScale(0.11);
    EXPECT_EQ(view.ViewScale(), 0.11);

    view.SetViewScale(1);
    view.SetPageWidth(420);  // the ranges wait for the next scale
    EXPECT_EQ(view.HorzRange(), 252);
    view.SetViewScale(1);
    // Only the scale set after the width change brings the new width into the range: 420 × 1.2 =
    // 504.
    EXPECT_EQ(view.HorzRange(), 504);
}

TEST(ExtViewPageTest, ZoomingKeepsTheScrollPositionInProportion) {
    TExtViewPage view;
    view.resize(150, 150);
    view.show();
    view.SetViewScale(1);
    view.horizontalScrollBar()->setValue(50);
    view.verticalScrollBar()->setValue(100);
    // Doubling the scale doubles both positions, 50 to 100 and 100 to 200, keeping them in
    // proportion to the doubled ranges.
    view.SetViewScale(2);
    EXPECT_EQ(view.HorzPosition(), 100);
    EXPECT_EQ(view.VertPosition(), 200);
}

TEST(ExtViewPageTest, TheMappingFollowsAScrollBeforeTheRepaint) {
    TExtViewPage view;
    view.resize(150, 150);
    view.show();
    view.SetViewScale(1);
    view.verticalScrollBar()->setValue(100);
    view.horizontalScrollBar()->setValue(40);
    // No paint has happened; a mouse event now must map with the new position.
    EXPECT_EQ(view.RecordedMapping(), computePageView(210, 297, 1.0, TMapMode::LO_METRIC, 40, 100).pageMapping);
    // computePageView takes no view size, so the page's left edge sits at device x 21 as in the
    // paint test; scrolled 40 across it lies at 21 − 40 = −19, which maps to page x 0. Its bottom
    // edge, one past row 325, lies at 326 − 100 = 226 when scrolled 100 down.
    EXPECT_EQ(view.ConvertX(-19), 0);
    EXPECT_EQ(view.ConvertY(226), 0);
    // ConvertBackY undoes ConvertY for the same mapping.
    EXPECT_EQ(view.ConvertBackY(0), 226);

    view.SetMappingMode(TMapMode::HI_METRIC);
    // The mode change reaches the mapping at once: the page's right edge, one past 230, sits at
    // 231 − 40 = 191 and maps to 210 mm at 100 units each.
    EXPECT_EQ(view.ConvertX(191), 21000);
}

TEST(ExtViewPageTest, PaintsPageShadowAndBackgroundAndMapsTheOwnersPainting) {
    for (TMapMode mode : {TMapMode::LO_METRIC, TMapMode::HI_METRIC}) {
        SCOPED_TRACE(mode == TMapMode::LO_METRIC ? "LO_METRIC" : "HI_METRIC");
        // u is the mode's units per millimetre, so the owner's squares are given in page units and
        // must land on the same pixels in either mode.
        const int u = unitsPerMm(mode);
        TExtViewPage view;
        view.resize(420, 480);
        view.SetMappingMode(mode);
        view.SetViewScale(1);
        QRect pageSeen;
        // OnPaintPage gets a painter mapped to page units with y growing upwards: the square at
        // the origin shows at pixel (25, 320) and the one at (190u, 277u) at (226, 35).
        view.OnPaintPage = [&](QPainter& canvas, const QRect& page) {
            pageSeen = page;
            canvas.fillRect(QRect(0, 0, 20 * u, 20 * u), Qt::red);               // bottom-left corner
            canvas.fillRect(QRect(190 * u, 277 * u, 20 * u, 20 * u), Qt::blue);  // top-right corner
        };
        // grab renders the viewport into an image without a shown window; the size asserts guard
        // the pixel reads below.
        const QImage img = view.viewport()->grab().toImage();
        ASSERT_GE(img.width(), 300);
        ASSERT_GE(img.height(), 360);
        auto at = [&](int x, int y) { return QColor(img.pixel(x, y)); };

        // The default colour around the page.
        const QColor green(0, 128, 0);
        EXPECT_EQ(at(10, 10), green);    // area outside the page
        EXPECT_EQ(at(300, 200), green);  // beyond the area
        EXPECT_EQ(at(100, 200), QColor(Qt::white));
        // At scale 1 the page covers pixels 21 to 230 across and 30 to 325 down, one pixel per
        // millimetre; the shadow lies only just past its right and lower edges.
        EXPECT_EQ(at(236, 200), QColor(Qt::black));  // shadow right of the page
        EXPECT_EQ(at(100, 331), QColor(Qt::black));  // shadow below the page
        EXPECT_EQ(at(236, 35), green);               // no shadow above its top edge
        EXPECT_EQ(at(21, 200), QColor(Qt::black));   // page outline

        // The rectangle handed to OnPaintPage is in device pixels, though its painter draws in
        // page units.
        EXPECT_EQ(pageSeen, QRect(QPoint(21, 30), QPoint(230, 325)));
        EXPECT_EQ(at(25, 320), QColor(Qt::red));
        EXPECT_EQ(at(226, 35), QColor(Qt::blue));
        // After the paint, the recorded mapping takes the page's top-left pixel to page x 0 and y
        // 297 mm.
        EXPECT_EQ(view.ConvertX(21), 0);
        EXPECT_EQ(view.ConvertY(30), 297 * u);
    }
}

TEST(ExtViewPageTest, TheBackgroundTakesTheColourSet) {
    TExtViewPage view;
    view.resize(420, 480);
    view.SetViewScale(1);
    const QColor chosen(0x20, 0x40, 0xC0);
    view.SetColor(chosen);
    EXPECT_EQ(view.Color(), chosen);
    const QImage img = view.viewport()->grab().toImage();
    // Both samples lie off the page, beside it and beyond it, and show the set colour in place of
    // the default green.
    EXPECT_EQ(QColor(img.pixel(10, 10)), chosen);
    EXPECT_EQ(QColor(img.pixel(300, 200)), chosen);
    EXPECT_EQ(QColor(img.pixel(100, 200)), QColor(Qt::white));  // the page stays white
}

TEST(ExtViewPageTest, MouseMovesOverAScrollBarFireOnNcMouseMove) {
    TExtViewPage view;
    view.resize(200, 200);
    view.show();
    int moves = 0;
    // The sender is the view itself, not the scroll bar under the mouse.
    view.OnNcMouseMove = [&](QObject* sender) {
        EXPECT_EQ(sender, &view);
        ++moves;
    };
    QScrollBar* bar = view.verticalScrollBar();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 20), bar->mapToGlobal(QPointF(3, 20)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    // A move sent to the scroll bar counts once, and the same move over the viewport adds nothing.
    EXPECT_EQ(moves, 1);
    QMouseEvent inside(QEvent::MouseMove, QPointF(20, 20), view.viewport()->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &inside);
    EXPECT_EQ(moves, 1);
}

TEST(ScrollPaintTest, HandsItsCanvasInPixelsOnAWhiteBackground) {
    TScrollPaint box;
    box.resize(120, 120);
    // This OnPaintPage takes only a painter and draws in viewport pixels, so the 5-pixel square at
    // (10, 10) covers (12, 12).
    box.OnPaintPage = [](QPainter& canvas) { canvas.fillRect(QRect(10, 10, 5, 5), Qt::red); };
    const QImage img = box.viewport()->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(12, 12)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(30, 30)), QColor(Qt::white));
}
