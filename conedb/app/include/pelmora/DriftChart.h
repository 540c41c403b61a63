#pragma once
// Zero-reading drift: the three zero readings of each test since the cone's last calibration, charted
// against the test date. One painter draws a chart on the screen, into an image and on paper.
#include "conedb/ConeDatabase.h"

#include <QRect>
#include <QString>
#include <array>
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

// One chart into `rect`: axes, the y-axis title, dates as labels turned 90°, a black line.
void paintDriftChart(QPainter& painter, const QRect& rect, const DriftSeries& series);
// The whole page: title and the three charts in their bands.
void paintDriftPage(QPainter& painter, const QRect& page, double dpiX, double dpiY, const DriftCharts& charts);

}  // namespace pelmora
