// Charts and data series: data ranges, axis steps, line rebuilding, drawing, curves and areas.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RecordingCanvas.h"
#include "drawing/BSpline.h"
#include "drawing/DrawingError.h"
#include "drawing/DataSeries.h"
#include "drawing/Chart.h"

using namespace drawing;
using drawing::test::Primitive;
using drawing::test::RecordingCanvas;

namespace {

// Fills a new line point by point with AddChartPoint, hands it to the chart's line list and
// returns the pointer that AddLine gives back, so tests can inspect the line the chart now holds.
TLiniaWykresu* addLine(TWykres& chart, std::initializer_list<std::pair<double, double>> pts) {
    auto line = std::make_unique<TLiniaWykresu>();
    for (const auto& [x, y] : pts) AddChartPoint(line->points, x, y);
    return chart.Lines().AddLine(std::move(line));
}

// A line with its label, in a chart whose axes are set up over 0..10 both ways and whose lines are
// rebuilt.
TLiniaWykresu* labelledLine(TWykres& chart, std::initializer_list<std::pair<double, double>> pts,
                            const QString& label) {
    TLiniaWykresu* line = addLine(chart, pts);
    line->label = label;
    // With the chart spanning 0..1000 page units both ways, this fixed range gives 100 page units
    // per data unit, so the point (10, 2) lands at (1000, 200).
    DataRange r{0, 0, 10, 10};
    chart.SetupAxes(r);
    // SetupAxes comes first because it hands the chart's axes to its lines (see the axes edge
    // test), and the rebuild lays the lines out on those axes.
    chart.RebuildLines();
    return line;
}

}  // namespace

// A chart with no lines falls back to the range 0..100 on both axes and raises noData; rebuilding
// an empty line list must simply do nothing.
TEST(Chart, WithoutLinesTheRangeIs0To100AndLinesAreNotRebuilt) {
    TWykres chart(0, 1000, 1000, 0);
    DataRange r;
    chart.GetDataRange(r);
    EXPECT_EQ(r, (DataRange{0, 0, 100, 100}));
    EXPECT_TRUE(chart.noData);
    chart.SetupAxes(r);
    EXPECT_EQ(chart.AxisX()->V2(), 100);
    chart.RebuildLines();  // nothing to rebuild
}

TEST(Chart, NoDataFlagIsClearedWhenDataArrives) {
    TWykres chart(0, 1000, 1000, 0);
    DataRange r;
    chart.GetDataRange(r);
    ASSERT_TRUE(chart.noData);
    auto* line = addLine(chart, {{0, 0}, {10, 5}});
    // noData is worked out again on each GetDataRange call, so one line with points is enough to
    // clear it.
    chart.GetDataRange(r);
    EXPECT_FALSE(chart.noData);
    chart.SetupAxes(r);
    chart.RebuildLines();
    EXPECT_EQ(line->N(), 2);
}

// Both charts see the points (0, 0) and (100, 10). In equal-scale mode the y span of 11.025 is
// stretched to the x span of 105, because the chart is square; maxY becomes -0.525 + 105 =
// 104.475.
TEST(Chart, RangeModes) {
    struct Case {
        uint8_t mode;
        DataRange expected;
    } cases[] = {
        {kMarginRange, DataRange{0, -0.525, 105, 10.5}},
        // 1000 x 1000 page units: y is stretched to the x scale.
        {kEqualScaleRange, DataRange{0, -0.525, 105, -0.525 + 11.025 * (105 / 11.025)}},
    };
    for (const Case& c : cases) {
        TWykres chart(0, 1000, 1000, 0);
        chart.rangeMode = c.mode;
        addLine(chart, {{0, 0}, {100, 10}});
        DataRange r;
        chart.GetDataRange(r);
        EXPECT_NEAR(r.minX, c.expected.minX, 1e-9);
        EXPECT_NEAR(r.minY, c.expected.minY, 1e-9);
        EXPECT_NEAR(r.maxX, c.expected.maxX, 1e-9);
        EXPECT_NEAR(r.maxY, c.expected.maxY, 1e-9);
    }
    // In kNoRange mode GetDataRange leaves the caller's range exactly as it was passed in.
    TWykres none(0, 1000, 1000, 0);
    none.rangeMode = kNoRange;
    addLine(none, {{0, 0}, {100, 10}});
    DataRange untouched{1, 2, 3, 4};
    none.GetDataRange(untouched);
    EXPECT_EQ(untouched, (DataRange{1, 2, 3, 4}));
}

// A point with a coordinate that is not finite is left out of the range whole, its other coordinate
// too: the range is that of the finite points alone, over every line of the chart.
TEST(Chart, TheRangeIsThatOfTheFinitePointsAlone) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Points = std::vector<std::pair<double, double>>;
    struct Case {
        const char* what;
        std::vector<Points> lines;  // with points that are not finite
        std::vector<Points> finite;  // the same lines with only their finite points
    } cases[] = {
        {"an infinite x hides its y", {{{1, 2}, {inf, 50}, {3, 4}}}, {{{1, 2}, {3, 4}}}},
        {"a NaN y hides its x", {{{1, 2}, {-40, nan}, {3, 4}}}, {{{1, 2}, {3, 4}}}},
        {"extremes after a hidden point", {{{nan, nan}, {-inf, 9}, {-2, -7}, {8, 0.5f}}}, {{{-2, -7}, {8, 0.5f}}}},
        {"a line of hidden points beside a finite one",
         {{{inf, 1}, {nan, 2}}, {{10, 20}, {30, 40}}},
         {{{10, 20}, {30, 40}}}},
        {"extremes on different lines", {{{5, -1}, {inf, inf}}, {{-6, 3}, {2, nan}}}, {{{5, -1}}, {{-6, 3}}}},
    };
    for (const Case& c : cases) {
        // Each list of lines gets a fresh chart, so the range with hidden points and the range of
        // the finite points alone come from identical setups. Every case keeps at least one finite
        // point, so noData must stay clear.
        const auto rangeOf = [](const std::vector<Points>& lines) {
            TWykres chart(0, 1000, 1000, 0);
            for (const Points& points : lines) {
                auto line = std::make_unique<TLiniaWykresu>();
                for (const auto& [x, y] : points) AddChartPoint(line->points, x, y);
                chart.Lines().AddLine(std::move(line));
            }
            DataRange r;
            chart.GetDataRange(r);
            EXPECT_FALSE(chart.noData);
            return r;
        };
        EXPECT_EQ(rangeOf(c.lines), rangeOf(c.finite)) << c.what;
    }
    // Only points that are not finite: no data.
    TWykres chart(0, 1000, 1000, 0);
    // When no point is finite, the chart falls back to the same result as a chart with no lines:
    // noData, and 0..100 on both axes.
    addLine(chart, {{inf, 1}, {2, nan}, {-inf, -inf}});
    DataRange r;
    chart.GetDataRange(r);
    EXPECT_TRUE(chart.noData);
    EXPECT_EQ(r, (DataRange{0, 0, 100, 100}));
}

TEST(Chart, ZeroWidthRangeGetsOneAdded) {
    TWykres chart(0, 1000, 1000, 0);
    addLine(chart, {{5, 7}, {5, 7}});
    DataRange r;
    chart.GetDataRange(r);
    EXPECT_EQ(r, (DataRange{5, 7, 6, 8}));
}

// Each case pairs a data span and a division limit with the step StepFor returns. A zero span
// still yields the positive step 0.05.
TEST(Chart, StepRule) {
    struct Case {
        double range;
        int limit;
        double step;
    } cases[] = {{47, 15, 5}, {100, 15, 10}, {1000, 15, 100}, {7, 15, 1}, {100, 4, 40}, {0, 15, 0.05}};
    for (const Case& c : cases) EXPECT_NEAR(TWykres::StepFor(c.range, c.limit), c.step, 1e-12) << c.range;
}

// The x axis starts at the chart's left edge, 100, and lies along its bottom, 200. The y axis lies
// along the left edge and ends at the top, 900. The 47-wide range gives the main step 5 from the
// step table, 10 minor divisions and no AutoSkalowanie.
TEST(Chart, SetupAxesPlacesAxesOnTheChartEdges) {
    TWykres chart(100, 900, 800, 200);
    auto* line = addLine(chart, {{0, 0}, {47, 20}});
    DataRange r{0, 0, 47, 20};
    chart.SetupAxes(r);
    EXPECT_EQ(chart.AxisX()->P1(), 100);
    EXPECT_EQ(chart.AxisX()->Position(), 200);
    EXPECT_EQ(chart.AxisX()->JednGl(), 5);
    EXPECT_FALSE(chart.AxisX()->AutoSkalowanie());
    EXPECT_EQ(chart.AxisX()->MinorDivisions(), 10);
    EXPECT_EQ(chart.AxisX()->font.height, 30);
    EXPECT_EQ(chart.AxisY()->P2(), 900);
    EXPECT_EQ(chart.AxisY()->Position(), 100);
    EXPECT_EQ(line->AxisX(), chart.AxisX());
}

// Two points share the largest x, 10. The first of them, (10, 2), holds the label, which lands at
// (1000, 200) on the 100-units-per-value layout.
TEST(Chart, LineLabelGoesToTheFirstPointWithTheLargestX) {
    TWykres chart(0, 1000, 1000, 0);
    auto* line = labelledLine(chart, {{0, 0}, {10, 2}, {10, 8}, {5, 5}}, QStringLiteral("qc"));
    ASSERT_NE(line->LabelText(), nullptr);
    RecordingCanvas c;
    line->Draw(c);
    const auto texts = c.of(Primitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("qc"));
    EXPECT_EQ(texts[0].points[0], QPoint(1000, 200));
    EXPECT_EQ(texts[0].font.height, 36);
    EXPECT_EQ(texts[0].font.face, QStringLiteral("Arial"));
}

// A line rebuilt after it was drawn draws the new label alone, laid out again; a line rebuilt without
// points draws none.
TEST(Chart, RebuiltLineDrawsOnlyItsNewLabel) {
    TWykres chart(0, 1000, 1000, 0);
    auto* line = labelledLine(chart, {{0, 0}, {10, 2}}, QStringLiteral("qc"));
    RecordingCanvas first;
    line->Draw(first);
    ASSERT_EQ(first.of(Primitive::Text).size(), 1u);

    // New label and points: the old "qc" must not be drawn again, and the label must move to the
    // new largest x, 5, that is (500, 500).
    line->label = QStringLiteral("fs");
    line->points = {{5, 5}, {2, 8}};
    chart.RebuildLines();
    RecordingCanvas second;
    line->Draw(second);
    const auto texts = second.of(Primitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("fs"));
    EXPECT_EQ(texts[0].points[0], QPoint(500, 500));

    // With no points there is no point to hang the label on, so the rebuild drops the label text
    // entirely.
    line->points.clear();
    chart.RebuildLines();
    EXPECT_EQ(line->LabelText(), nullptr);
    RecordingCanvas third;
    line->Draw(third);
    EXPECT_EQ(third.count(Primitive::Text), 0);
}

// A list that is cleared keeps the large point buffers of its chart lines, and the next chart built
// into it takes them: a page rebuilt with the same test allocates no new point memory.
TEST(Chart, AClearedListKeepsTheLargeBuffersOfItsChartsForTheNextBuild) {
    // The page's recycler holds the buffers across Clear calls; the kept pointers compare each
    // build with the memory of the one before.
    TListaRysowana page;
    const QPoint* keptVertices = nullptr;
    const TPunktWykresu* keptPoints = nullptr;
    for (int build = 0; build < 3; ++build) {
        page.Clear();
        auto chart = std::make_unique<TWykres>(0, 1000, 1000, 0);
        auto line = std::make_unique<TLiniaWykresu>();
        // On the first build the recycler has nothing kept. On later builds it returns the buffers
        // that the previous Clear took back, emptied but with their memory.
        line->points = page.Recycler().TakeChartPoints();
        line->vertices = page.Recycler().TakeVertices();
        EXPECT_TRUE(line->points.empty());
        // 5000 points make both buffers large enough to be kept; the ten-element vector below is
        // not.
        for (int i = 0; i < 5000; ++i) AddChartPoint(line->points, i % 10, i * 0.002);
        TLiniaWykresu* l = chart->Lines().AddLine(std::move(line));
        DataRange r{0, 0, 10, 10};
        chart->SetupAxes(r);
        chart->RebuildLines();
        ASSERT_EQ(l->N(), 5000);
        if (build > 0) {
            // The memory of the previous build, not a new allocation.
            EXPECT_EQ(l->points.data(), keptPoints);
            EXPECT_EQ(l->vertices.data(), keptVertices);
        }
        keptPoints = l->points.data();
        keptVertices = l->vertices.data();
        page.Add(std::move(chart));
    }
    // The final Clear keeps exactly two buffers: the points and the vertices of the one line.
    page.Clear();
    EXPECT_EQ(page.Recycler().KeptBuffers(), 2u);

    // Small buffers are left to the allocator.
    BufferRecycler recycler;
    recycler.Give(std::vector<QPoint>(10));
    EXPECT_EQ(recycler.KeptBuffers(), 0u);
}

// Both the data and the chart run 100..1100, so one data unit is one page unit.
TEST(Chart, DrawsAxesLinesGridTitlesAndFrame) {
    TWykres chart(100, 1100, 1100, 100);
    chart.titleX = QStringLiteral("qc [MPa]");
    chart.titleY = QStringLiteral("depth");
    addLine(chart, {{0, 0}, {100, 100}});
    DataRange r;
    chart.GetDataRange(r);
    chart.SetupAxes(r);
    chart.RebuildLines();
    RecordingCanvas c;
    chart.Draw(c);
    // One polyline, for the single data line.
    EXPECT_EQ(c.count(Primitive::Polyline), 1);
    const QStringList texts = c.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("qc [MPa]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("depth")));
    for (const Primitive& p : c.of(Primitive::Text)) {
        if (p.text == QStringLiteral("depth")) {
            EXPECT_EQ(p.font.escapement, -900);
            // The y title sits 160 units left of the chart's left edge and 100 below its top,
            // turned by an escapement of -900, and is aligned by its right-top corner.
            EXPECT_EQ(p.points[0], QPoint(100 - 160, 1100 - 100));
            EXPECT_EQ(p.align, kAlignRight | kAlignTop);
        }
    }
    // Dotted grid lines across the chart; the frame last, 3 wide and black.
    int grid = 0;
    // Counts the dotted pen lines, which are the grid; more than ten are expected over a 0..100
    // range.
    for (const Primitive& p : c.of(Primitive::Line)) grid += p.pen.style == PenStyle::Dot;
    EXPECT_GT(grid, 10);
    const auto lines = c.of(Primitive::Line);
    // The last line drawn is the frame's left edge, from (100, 100) to (100, 1100), with pen width
    // 3.
    EXPECT_EQ(lines.back().points, (std::vector<QPoint>{{100, 100}, {100, 1100}}));
    EXPECT_EQ(lines.back().pen.width, 3);
}

TEST(Series, PolylineThroughTheAxesWithItsPen) {
    // Page 0..1000 maps values 0..100 on x and 0..10 on y, so (50, 5) lands at (500, 500).
    TOsRzeczywistaX x(kLinearScale, 0, 1000, 0, 0, 100);
    TOsRzeczywistaY y(kLinearScale, 0, 1000, 0, 0, 10);
    TLiniaLamanaDanych s;
    s.AddPoint(0, 0);
    s.AddPoint(50, 5);
    s.penColor = 0xFF;
    s.penWidth = 4;
    RecordingCanvas c;
    // With no axes set the series records nothing at all.
    s.Draw(c);
    EXPECT_TRUE(c.log.empty());  // no axes yet
    s.axisX = &x;
    s.axisY = &y;
    s.Draw(c);
    const auto lines = c.of(Primitive::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<QPoint>{{0, 0}, {500, 500}}));
    EXPECT_EQ(lines[0].pen, (TPen{0xFF, PenStyle::Solid, 4}));
    // After drawing, the canvas pen is back to its default, so the series' own pen does not carry
    // over.
    EXPECT_EQ(c.pen, TPen{});
    s.DeletePoint(0);
    EXPECT_EQ(s.PointCount(), 1);
    // An index out of range, here -1, reads as (0, 0).
    EXPECT_EQ(s.GetPointD(-1), std::make_pair(0.0, 0.0));
}

TEST(Series, PolygonFillsOnlyInTransparentMode) {
    TOsRzeczywistaX x(kLinearScale, 0, 100, 0, 0, 100);
    TOsRzeczywistaY y(kLinearScale, 0, 100, 0, 0, 100);
    TWielobokDanych s;
    s.axisX = &x;
    s.axisY = &y;
    s.AddPoint(0, 0);
    s.AddPoint(10, 0);
    s.AddPoint(5, 5);
    s.brushColor = 0xFF00;
    RecordingCanvas c;
    s.Draw(c);
    ASSERT_EQ(c.count(Primitive::Polygon), 1);
    EXPECT_EQ(c.log[0].brush.color, 0xFF00u);
    // Mode 3 is rejected with EPodst. Once kOpaque is set, the polygon draws nothing.
    EXPECT_THROW(s.UstawBkMode(3), EPodst);
    s.UstawBkMode(kOpaque);
    RecordingCanvas opaque;
    s.Draw(opaque);
    EXPECT_TRUE(opaque.log.empty());
}

TEST(Series, CurveThroughTwoPointsIsTheStraightSegment) {
    TOsRzeczywistaX x(kLinearScale, 0, 1000, 0, 0, 1000);
    TOsRzeczywistaY y(kLinearScale, 0, 1000, 0, 0, 1000);
    TKrzywaDanych s;
    s.axisX = &x;
    s.axisY = &y;
    s.AddPoint(0, 0);
    s.AddPoint(1000, 500);
    RecordingCanvas c;
    s.Draw(c);
    const auto lines = c.of(Primitive::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 201u);
    EXPECT_EQ(lines[0].points.front(), QPoint(0, 0));
    EXPECT_EQ(lines[0].points.back(), QPoint(1000, 500));
    // A two-point curve is drawn as 201 points, each within one page unit of the line y = x / 2.
    for (const QPoint& p : lines[0].points) EXPECT_NEAR(p.y(), p.x() / 2.0, 1.0);
}

TEST(Series, CurveWithMoreThan100PointsReportsOnceAndUsesTheFirst100) {
    TOsRzeczywistaX x(kLinearScale, 0, 1000, 0, 0, 1000);
    TOsRzeczywistaY y(kLinearScale, 0, 1000, 0, 0, 1000);
    TPowierzchniaDanych s;
    s.axisX = &x;
    s.axisY = &y;
    // 150 points, beyond the 100-vertex limit; on the 1:1 axes the last vertex used is x = 99.
    for (int i = 0; i < 150; ++i) s.AddPoint(i, i % 10);
    RecordingCanvas c;
    s.Draw(c);
    EXPECT_EQ(c.errors(), QStringList{QStringLiteral("Maximum number of vertices reached.")});
    ASSERT_EQ(c.count(Primitive::Polygon), 1);
    EXPECT_EQ(c.of(Primitive::Polygon)[0].points.back().x(), 99);
    // The limit error is reported on the first draw only.
    RecordingCanvas again;
    s.Draw(again);
    EXPECT_TRUE(again.errors().isEmpty());
}

TEST(Series, SeriesWithAnotherPrecisionDrawsNothing) {
    TOsRzeczywistaX x(kLinearScale, 0, 1000, 0, 0, 1000);
    TOsRzeczywistaY y(kLinearScale, 0, 1000, 0, 0, 1000);
    TLiniaLamanaDanych s;
    // With precision set to 1, the series draws nothing on these axes.
    s.precision = 1;
    s.axisX = &x;
    s.axisY = &y;
    s.AddPoint(1, 1);
    RecordingCanvas c;
    s.Draw(c);
    EXPECT_TRUE(c.log.empty());
}

TEST(BSpline, InterpolatedCurvePassesThroughTheVertices) {
    TBSpline s;
    const float xs[] = {0, 100, 200, 300, 400};
    const float ys[] = {0, 80, -20, 50, 0};
    for (int i = 0; i < 5; ++i) s.AddVertex(xs[i], ys[i]);
    ASSERT_TRUE(s.Interpolate());
    EXPECT_TRUE(s.Interpolated());
    for (int i = 0; i < 5; ++i) {
        // The parameter i / 4 over five vertices meets vertex i, each within 0.01.
        const auto [x, y] = s.Evaluate(i / 4.0);
        EXPECT_NEAR(x, xs[i], 0.01) << i;
        EXPECT_NEAR(y, ys[i], 0.01) << i;
    }
}

TEST(BSpline, CoincidingVerticesKeepTheirCornerAndTheLimitIs100) {
    TBSpline s;
    for (auto [x, y] : std::initializer_list<std::pair<float, float>>{{0, 0}, {50, 50}, {50, 50}, {50, 50}, {100, 0}})
        s.AddVertex(x, y);
    ASSERT_TRUE(s.Interpolate());
    // The three coinciding vertices at (50, 50) survive interpolation unchanged.
    EXPECT_EQ(s.GetVertex(3), std::make_pair(50.f, 50.f));
    TBSpline full;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(full.AddVertex(i, 0));
    EXPECT_FALSE(full.AddVertex(100, 0));
    EXPECT_EQ(full.VertexCount(), 100);
    // Index 101 reads (100, 0), one step beyond the last vertex (99, 0).
    EXPECT_EQ(full.GetVertex(101), std::make_pair(100.f, 0.f));  // phantom end
}

// A curve on linear axes converts its points without a call per point: each vertex is what the axes'
// ValueToPixel gives for the point, halves, huge and missing values included.
TEST(Chart, CurveVerticesAreTheAxesPageCoordinatesOfItsPoints) {
    // The y page run is reversed, 2800 down to 300. The points include steps of 0.03125, 1e30, NaN
    // and -infinity, and each vertex must match ValueToPixel exactly.
    TOsRzeczywistaX x(kLinearScale, 100, 1100, 50, 0, 64);
    TOsRzeczywistaY y(kLinearScale, 2800, 300, 100, 0, 12.5);
    TLiniaWykresu curve;
    curve.SetAxisX(&x);
    curve.SetAxisY(&y);
    for (int i = 0; i < 500; ++i) AddChartPoint(curve.points, 0.5 * i - 60 + 0.03125 * (i % 7), 0.0625 * i - 3);
    AddChartPoint(curve.points, 1e30, std::numeric_limits<double>::quiet_NaN());
    AddChartPoint(curve.points, -std::numeric_limits<double>::infinity(), 6.25);
    curve.BuildPoints();
    ASSERT_EQ(curve.vertices.size(), curve.points.size());
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        EXPECT_EQ(curve.vertices[i], QPoint(x.ValueToPixel(curve.points[i].x), y.ValueToPixel(curve.points[i].y))) << i;
}
