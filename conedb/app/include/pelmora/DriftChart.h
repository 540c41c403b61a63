#pragma once
// Zero-reading drift: the three zero readings of each test since the cone's last calibration, charted
// against the test date. One painter draws a chart on the screen, into an image and on paper.
#include "conedb/ConeDatabase.h"

#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace pelmora {

struct DriftSeries {
    QString title;          // "QC -> Date"
    QString axisTitle;      // "[ MPa ]"
    std::vector<double> x;  // test dates (day numbers), ascending
    std::vector<double> y;  // zero readings; a test without a reading has no point
};

struct DriftCharts {
    QString title;                      // "Cone name: <NAME>        Serial No: <SERIAL>"
    std::array<DriftSeries, 3> series;  // point resistance, local friction, pore pressure
};

QString driftTitle(const conedb::Cone& cone);
// The charts of the rows (oldest first, as the zero-readings query gives them).
DriftCharts driftCharts(const conedb::Cone& cone, const std::vector<conedb::TestRow>& rows);

// The printed page: the area within 20 mm left, 20 mm top, 10 mm right and 20 mm bottom margins, the
// title line one text height above it, and three bands of equal height (area height div 3).
struct DriftPageLayout {
    QRect area;
    QRect title;
    std::array<QRect, 3> bands;
};
DriftPageLayout driftPageLayout(const QRect& page, double dpiX, double dpiY, int titleHeight);

// The points' labels on the bottom axis (x ascending): the date, with the hour ("HH:mm", or "HH:mm:ss"
// when that is not enough) where several tests share a day, so that no two points carry the same label.
// One label, or all of them; dates are read straight from the day numbers.
QString driftDateLabel(const std::vector<double>& x, size_t i);
std::vector<QString> driftDateLabels(const std::vector<double>& x);

// Chart text size in points: legible on the screen and on paper.
inline constexpr double kDriftChartPointSize = 9;

// Where one chart draws on `painter`'s device within `rect`: the plot box, each point, the corner
// from which its label runs downwards (turned 90°) and the points that carry a marker. Points keep a
// text height clear of the box's sides, so the first and the last date stand apart from the axes.
// Labels and markers are drawn only where they can be told apart: a label a text height clear of the
// one before, a marker on a point whose neighbours along the dates leave room for it. Thousands of readings are
// drawn as their line alone, with labels at a text height's spacing.
struct DriftChartGeometry {
    QRect box;
    std::vector<QPointF> points;
    std::vector<std::optional<QPointF>> labelAnchors;  // none for a label left out (it would overlap)
    std::vector<QString> labels;                       // the text of each label drawn (empty where none)
    std::vector<size_t> markers;                       // the points that carry a marker
    double markerRadius = 0;
    int textHeight = 0;
};
DriftChartGeometry driftChartGeometry(QPainter& painter, const QRect& rect, const DriftSeries& series);

// One chart into `rect`: axes, the y-axis title, dates as labels turned 90°, a black line through the
// points (one span per pixel column on the screen, so its cost follows the pixels) and the markers.
void paintDriftChart(QPainter& painter, const QRect& rect, const DriftSeries& series);
// The whole page: title and the three charts in their bands.
void paintDriftPage(QPainter& painter, const QRect& page, double dpiX, double dpiY, const DriftCharts& charts);

}  // namespace pelmora
