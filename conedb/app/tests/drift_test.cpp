// The drift charts: their series from the zero readings, the printed page's band geometry, and one
// chart painted into an image.
#include "Support.h"
#include "pelmora/ConeForm.h"
#include "pelmora/DriftChart.h"
#include "pelmora/DriftValues.h"
#include "platform/DayDate.h"

#include <QImage>
#include <QPainter>
#include <QSet>

namespace pelmora {
namespace {

TEST(DriftCharts, SeriesFollowTheRowsAndSkipMissingReadings) {
    std::vector<conedb::TestRow> rows(3);
    rows[0].date = 45000;
    rows[0].zeroQc = 0.1;
    rows[0].zeroFs = 2;
    rows[0].zeroU = 3;
    rows[1].date = 45001;
    rows[1].zeroQc = 0.2;
    rows[2].date = std::nullopt;  // no date: no point
    rows[2].zeroQc = 9;
    const DriftCharts c = driftCharts(testing::sampleCone(QStringLiteral("N"), 77), rows);
    EXPECT_EQ(c.title, QStringLiteral("Cone name: N        Serial No: 77"));
    EXPECT_EQ(c.series[0].x, (std::vector<double>{45000, 45001}));
    EXPECT_EQ(c.series[0].y, (std::vector<double>{0.1, 0.2}));
    EXPECT_EQ(c.series[1].y, (std::vector<double>{2}));
    EXPECT_EQ(c.series[0].title, QStringLiteral("QC -> Date"));
    EXPECT_EQ(c.series[1].axisTitle, QStringLiteral("[ KPa ]"));
    EXPECT_EQ(c.series[2].title, QStringLiteral("U -> Date"));
}

TEST(DriftCharts, PrintedPageBandsAreEqualThirdsWithinTheMargins) {
    // A4 at 300 dpi: 2480 x 3508 pixels; 20 mm = 236 px, 10 mm = 118 px.
    const DriftPageLayout l = driftPageLayout(QRect(0, 0, 2480, 3508), 300, 300, 50);
    EXPECT_EQ(l.area.left(), 236);
    EXPECT_EQ(l.area.top(), 236);
    EXPECT_EQ(l.area.right(), 2479 - 118);
    EXPECT_EQ(l.area.bottom(), 3507 - 236);
    EXPECT_EQ(l.title, QRect(236, 186, l.area.width(), 50));
    const int third = l.area.height() / 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.bands[size_t(i)].top(), 236 + i * third);
        EXPECT_EQ(l.bands[size_t(i)].height(), third);
        EXPECT_EQ(l.bands[size_t(i)].width(), l.area.width());
    }
}

TEST(DriftCharts, AChartPaintsItsLineALoneReadingAsADotAndAnEmptyOneOnlyItsFrame) {
    DriftSeries s;
    s.title = QStringLiteral("QC -> Date");
    s.axisTitle = QStringLiteral("[ MPa ]");
    for (int i = 0; i < 20; ++i) {
        s.x.push_back(45000 + i);
        s.y.push_back(i % 2 ? 0.5 : -0.5);
    }
    auto dark = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    QImage full(600, 300, QImage::Format_RGB32);
    {
        QPainter p(&full);
        paintDriftChart(p, full.rect(), s);
    }
    DriftSeries empty = s;
    empty.x.clear();
    empty.y.clear();
    QImage bare(600, 300, QImage::Format_RGB32);
    {
        QPainter p(&bare);
        paintDriftChart(p, bare.rect(), empty);
    }
    EXPECT_GT(dark(full), dark(bare) + 300);
    EXPECT_GT(dark(bare), 0);

    // A cone with one test so far: its reading is seen.
    DriftSeries one = s;
    one.x.resize(1);
    one.y.resize(1);
    QImage single(600, 300, QImage::Format_RGB32);
    {
        QPainter p(&single);
        paintDriftChart(p, single.rect(), one);
    }
    // Its date label goes below the chart: the dot is what lies inside, on the chart's middle.
    EXPECT_GT(dark(single.copy(200, 40, 200, 120)), 10);
    EXPECT_EQ(dark(bare.copy(200, 40, 200, 120)), 0);
}

TEST(DriftCharts, TestsSharingADayGetTheirHourInTheLabel) {
    const auto at = [](int day, int h, int m, int sec = 0) {
        return platform::toDayNumber(QDateTime(QDate(2024, 3, day), QTime(h, m, sec)));
    };
    const std::vector<double> x = {at(1, 9, 0), at(2, 8, 15), at(2, 14, 40), at(3, 7, 5, 10), at(3, 7, 5, 50)};
    const std::vector<QString> labels = driftDateLabels(x);
    ASSERT_EQ(labels.size(), x.size());
    EXPECT_EQ(labels[0], dateText(x[0]));
    EXPECT_EQ(labels[1], dateText(x[1]) + QStringLiteral(" 08:15"));
    EXPECT_EQ(labels[2], dateText(x[2]) + QStringLiteral(" 14:40"));
    EXPECT_EQ(labels[3], dateText(x[3]) + QStringLiteral(" 07:05:10"));
    EXPECT_EQ(labels[4], dateText(x[4]) + QStringLiteral(" 07:05:50"));
}

TEST(DriftCharts, EveryReadingHasAMarkerAndTheFirstDateStandsClearOfTheAxis) {
    DriftSeries s;
    s.title = QStringLiteral("QC -> Date");
    s.axisTitle = QStringLiteral("[ MPa ]");
    for (int i = 0; i < 4; ++i) {
        s.x.push_back(45000 + i * 10);
        s.y.push_back(0.25);  // a flat line: what lies off it is the markers
    }
    QImage img(600, 300, QImage::Format_RGB32);
    QPainter p(&img);
    const DriftChartGeometry g = driftChartGeometry(p, img.rect(), s);
    paintDriftChart(p, img.rect(), s);
    p.end();
    ASSERT_EQ(g.points.size(), 4u);
    ASSERT_TRUE(g.labelAnchors[0]);
    EXPECT_GE(g.points[0].x() - g.box.left(), g.textHeight);
    EXPECT_GE(g.labelAnchors[0]->x() - g.box.left(), g.textHeight);
    EXPECT_GE(g.box.left() + g.box.width() - g.points[3].x(), g.textHeight);
    // Chart text of 9 points: on a 96 dpi image about 15 pixels high.
    EXPECT_GE(g.textHeight, 13);
    for (const QPointF& pt : g.points) {
        const QPoint below = (pt + QPointF(0, g.markerRadius * 0.7)).toPoint();
        EXPECT_LT(qGray(img.pixel(below)), 128) << pt.x();
    }
    // Between the markers the line is thin.
    const QPoint between = ((g.points[0] + g.points[1]) / 2 + QPointF(0, g.markerRadius * 0.7)).toPoint();
    EXPECT_GT(qGray(img.pixel(between)), 128);
}

// Thousands of readings: the line is drawn one pixel wide without markers, where they could not be
// told apart, and labels stand a text height apart; a few readings far apart keep their markers.
TEST(DriftCharts, ABusyConesChartStaysLegible) {
    DriftSeries s;
    s.title = QStringLiteral("U -> Date");
    s.axisTitle = QStringLiteral("[ KPa ]");
    for (int i = 0; i < 5000; ++i) {
        s.x.push_back(45100 + i * 0.01);
        s.y.push_back(i == 2500 ? 0.75 : 0.25);  // flat, with one reading off the line
    }
    QImage img(1100, 500, QImage::Format_RGB32);
    QPainter p(&img);
    const DriftChartGeometry g = driftChartGeometry(p, img.rect(), s);
    paintDriftChart(p, img.rect(), s);
    p.end();
    ASSERT_EQ(g.points.size(), s.x.size());
    EXPECT_TRUE(g.markers.empty());
    double last = -1e9;
    int labels = 0;
    for (size_t i = 0; i < g.points.size(); ++i) {
        if (!g.labelAnchors[i]) continue;
        ++labels;
        EXPECT_GE(g.labelAnchors[i]->x() - last, g.textHeight);
        EXPECT_FALSE(g.labels[i].isEmpty());
        last = g.labelAnchors[i]->x();
    }
    EXPECT_GT(labels, 10);
    // Along the flat part each pixel column of the box holds one dark pixel: the line, no band.
    const int flatY = int(g.points[100].y());
    for (int x : {g.box.left() + g.box.width() / 4, g.box.left() + g.box.width() * 3 / 4}) {
        int dark = 0;
        for (int y = flatY - 10; y <= flatY + 10; ++y) dark += qGray(img.pixel(x, y)) < 128;
        EXPECT_EQ(dark, 1) << x;
    }
    // The reading off the line is still reached by it.
    const QPoint peak = g.points[2500].toPoint();
    int nearPeak = 0;
    for (int dx = -1; dx <= 1; ++dx) nearPeak += qGray(img.pixel(peak + QPoint(dx, 2))) < 128;
    EXPECT_GT(nearPeak, 0);

    // A handful of readings: each one marked.
    DriftSeries few = s;
    few.x.resize(5);
    few.y.resize(5);
    for (size_t i = 0; i < 5; ++i) few.x[i] = 45100 + 10.0 * double(i);
    QPainter q(&img);
    EXPECT_EQ(driftChartGeometry(q, img.rect(), few).markers.size(), 5u);
}

// The Values grid sizes each column by a few texts instead of every cell: among them is the column's
// longest cell (digits being equally wide), each is a cell's text, and every operator's name is there
// (names differ in width letter by letter).
TEST(DriftValues, WidthTextsHoldEachColumnsLongestCell) {
    const auto row = [](int id, double date, std::optional<double> reading, const QString& name) {
        conedb::TestRow r;
        r.id = id;
        r.coneId = 7;
        r.date = date;
        r.length = reading;
        r.operatorName = name;
        r.zeroQc = reading;
        r.zeroFs = reading ? std::optional<double>(-*reading) : std::nullopt;
        r.zeroU = 0.25;
        return r;
    };
    const auto day = [](int y, int m, int d) { return platform::toDayNumber(QDateTime(QDate(y, m, d), QTime(9, 5))); };
    const struct {
        const char* what;
        std::vector<conedb::TestRow> rows;
    } cases[] = {
        {"a negative reading longest", {row(1, day(2024, 1, 1), 0.5, "A"), row(2, day(2024, 1, 2), -12.25, "A")}},
        {"a reading rounded up to one more digit",
         {row(1, day(2024, 1, 1), 9.5, "A"), row(2, day(2024, 1, 2), 9.99999, "A"), row(3, day(2024, 1, 3), 3, "A")}},
        {"one- and two-digit days and months",
         {row(9, day(2024, 1, 1), 1, "A"), row(10, day(2024, 1, 31), 1, "A"), row(11, day(2024, 12, 1), 1, "A"),
          row(12, day(2024, 12, 24), 1, "A"), row(13, day(2024, 5, 5), 1, "A")}},
        {"names and null readings",
         {row(1, day(2024, 1, 1), std::nullopt, "W"), row(2, day(2024, 1, 2), std::nullopt, "iiiiiiii"),
          row(3, day(2024, 1, 3), std::nullopt, ""), row(4, day(2024, 1, 4), std::nullopt, "W")}},
        {"a lone row", {row(5, day(2024, 6, 15), 0, "Op")}},
    };
    const auto longest = [](const QStringList& texts) {
        qsizetype n = 0;
        for (const QString& t : texts) n = std::max(n, t.size());
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto width = driftValueWidthTexts(c.rows);
        for (int column = 0; column < kDriftValueColumns; ++column) {
            SCOPED_TRACE(column);
            QStringList cells;
            for (const conedb::TestRow& r : c.rows) cells << driftValueText(r, column);
            for (const QString& t : width[size_t(column)]) EXPECT_TRUE(cells.contains(t)) << t.toStdString();
            EXPECT_EQ(longest(width[size_t(column)]), longest(cells));
        }
        for (const conedb::TestRow& r : c.rows) EXPECT_TRUE(width[4].contains(r.operatorName));
    }
    for (const QStringList& column : driftValueWidthTexts({})) EXPECT_TRUE(column.isEmpty());
}

}  // namespace
}  // namespace pelmora
