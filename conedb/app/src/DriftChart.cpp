#include "pelmora/DriftChart.h"

#include "drawing/Thinning.h"
#include "pelmora/ConeForm.h"
#include "platform/DayDate.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pelmora {

namespace {

int mm(double millimetres, double dpi) { return static_cast<int>(millimetres / 25.4 * dpi); }

// A tick step of 1, 2 or 5 times a power of ten giving about `count` steps over `span`.
double niceStep(double span, int count) {
    if (!(span > 0)) return 1.0;
    const double raw = span / std::max(count, 1);
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

}  // namespace

QString driftTitle(const conedb::Cone& cone) {
    return QStringLiteral("Cone name: ") + cone.name + QStringLiteral("        Serial No: ") +
           (cone.serial ? QString::number(*cone.serial) : QString());
}

DriftCharts driftCharts(const conedb::Cone& cone, const std::vector<conedb::TestRow>& rows) {
    DriftCharts c;
    c.title = driftTitle(cone);
    c.series[0].title = QStringLiteral("QC -> Date");
    c.series[0].axisTitle = QStringLiteral("[ MPa ]");
    c.series[1].title = QStringLiteral("FS -> Date");
    c.series[1].axisTitle = QStringLiteral("[ KPa ]");
    c.series[2].title = QStringLiteral("U -> Date");
    c.series[2].axisTitle = QStringLiteral("[ KPa ]");
    for (auto& s : c.series) {
        s.x.reserve(rows.size());
        s.y.reserve(rows.size());
    }
    for (const conedb::TestRow& r : rows) {
        if (!r.date) continue;
        const std::optional<double> v[3] = {r.zeroQc, r.zeroFs, r.zeroU};
        for (int i = 0; i < 3; ++i)
            if (v[i]) {
                c.series[static_cast<size_t>(i)].x.push_back(*r.date);
                c.series[static_cast<size_t>(i)].y.push_back(*v[i]);
            }
    }
    return c;
}

DriftPageLayout driftPageLayout(const QRect& page, double dpiX, double dpiY, int titleHeight) {
    DriftPageLayout l;
    l.area = QRect(QPoint(page.left() + mm(20, dpiX), page.top() + mm(20, dpiY)),
                   QPoint(page.right() - mm(10, dpiX), page.bottom() - mm(20, dpiY)));
    l.title = QRect(l.area.left(), l.area.top() - titleHeight, l.area.width(), titleHeight);
    const int h = l.area.height() / 3;
    for (int i = 0; i < 3; ++i)
        l.bands[static_cast<size_t>(i)] = QRect(l.area.left(), l.area.top() + i * h, l.area.width(), h);
    return l;
}

namespace {
// The day and the minute of a day number, as whole numbers, without a time-zone look-up.
int64_t dayOf(double d) { return platform::dayDate(d).toJulianDay(); }
int64_t minuteOf(double d) { return dayOf(d) * 1440 + platform::dayTime(d).msecsSinceStartOfDay() / 60000; }
}  // namespace

QString driftDateLabel(const std::vector<double>& x, size_t i) {
    // x ascending: the tests of one day (of one minute) stand side by side.
    auto sharedWithNeighbour = [&](int64_t (*key)(double)) {
        const int64_t k = key(x[i]);
        return (i > 0 && key(x[i - 1]) == k) || (i + 1 < x.size() && key(x[i + 1]) == k);
    };
    const QString day = dateText(x[i]);
    if (!sharedWithNeighbour(dayOf)) return day;
    const QTime t = platform::dayTime(x[i]);
    return day + t.toString(sharedWithNeighbour(minuteOf) ? QStringLiteral(" HH:mm:ss") : QStringLiteral(" HH:mm"));
}

std::vector<QString> driftDateLabels(const std::vector<double>& x) {
    std::vector<QString> labels(x.size());
    for (size_t i = 0; i < x.size(); ++i) labels[i] = driftDateLabel(x, i);
    return labels;
}

namespace {

void useChartFont(QPainter& p) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kDriftChartPointSize);
    p.setFont(QFont(font, p.device()));
}

struct YScale {
    double min = 0, max = 1, step = 1;
};

YScale yScale(const DriftSeries& s) {
    YScale y;
    if (s.y.empty()) return y;
    const auto [ymin0, ymax0] = std::minmax_element(s.y.begin(), s.y.end());
    y.min = *ymin0;
    y.max = *ymax0;
    if (y.max - y.min < 1e-9) {
        y.min -= 1;
        y.max += 1;
    }
    y.step = niceStep(y.max - y.min, 5);
    y.min = std::floor(y.min / y.step) * y.step;
    y.max = std::ceil(y.max / y.step) * y.step;
    return y;
}

// A line one pixel wide through `points` (x ascending) in the painter's pen colour: per pixel column
// one span from the lowest to the highest of its points, reaching to the last point of the column
// before when that is the neighbouring one; a line to the column before when columns lie apart.
void drawThinLine(QPainter& p, const std::vector<QPointF>& points) {
    const QColor colour = p.pen().color();
    std::vector<QLineF> joins;
    bool any = false;
    int64_t previousColumn = 0;
    QPointF previous;
    size_t i = 0;
    while (i < points.size()) {
        const auto column = static_cast<int64_t>(std::floor(points[i].x()));
        const QPointF first = points[i];
        double low = first.y(), high = first.y();
        while (i + 1 < points.size() && static_cast<int64_t>(std::floor(points[i + 1].x())) == column) {
            ++i;
            low = std::min(low, points[i].y());
            high = std::max(high, points[i].y());
        }
        if (any && column == previousColumn + 1) {
            low = std::min(low, previous.y());
            high = std::max(high, previous.y());
        } else if (any) {
            joins.emplace_back(previous, first);
        }
        const double top = std::floor(low);
        p.fillRect(QRectF(double(column), top, 1, std::floor(high) - top + 1), colour);
        any = true;
        previousColumn = column;
        previous = points[i];
        ++i;
    }
    p.drawLines(joins.data(), static_cast<int>(joins.size()));
}

}  // namespace

DriftChartGeometry driftChartGeometry(QPainter& p, const QRect& rect, const DriftSeries& s) {
    p.save();
    useChartFont(p);
    const QFontMetrics fm(p.font());
    p.restore();
    DriftChartGeometry g;
    const int th = fm.height();
    g.textHeight = th;
    g.markerRadius = std::max(2.5, th / 4.0);
    // Room for the title above, the y axis title and values on the left, the labels below.
    const int boxLeft = rect.left() + 2 * th + fm.horizontalAdvance(QStringLiteral("-0000.00"));
    const int boxRight = rect.right() - th;
    const int boxWidth = boxRight - boxLeft + 1;
    int labelLength = fm.horizontalAdvance(dateText(45000));
    const bool drawn = !s.x.empty() && boxWidth >= 4 * th;
    if (drawn) {
        // A text height clear of both sides: the first label does not run along the left axis.
        const double xmin = s.x.front(), xmax = s.x.back();
        const double xspan = xmax > xmin ? xmax - xmin : 1.0;
        const double left = boxLeft + th, width = boxWidth - 2.0 * th;
        const double centre = boxLeft + (boxWidth - 1) / 2;
        g.points.resize(s.x.size());
        g.labelAnchors.resize(s.x.size());
        g.labels.resize(s.x.size());
        double lastLabel = -1e9;
        for (size_t i = 0; i < s.x.size(); ++i) {
            const double x = s.x.size() == 1 ? centre : left + (s.x[i] - xmin) / xspan * width;
            g.points[i].setX(x);
            // Labels that would overlap the one before are left out.
            if (x - lastLabel < th) continue;
            lastLabel = x;
            g.labelAnchors[i] = QPointF(x, 0);
            g.labels[i] = driftDateLabel(s.x, i);
            labelLength = std::max(labelLength, fm.horizontalAdvance(g.labels[i]));
        }
    }
    g.box = QRect(QPoint(boxLeft, rect.top() + th * 3 / 2), QPoint(boxRight, rect.bottom() - labelLength - th / 2));
    if (!drawn || g.box.height() < 10) {
        g.points.clear();
        g.labelAnchors.clear();
        g.labels.clear();
        return g;
    }
    const YScale ys = yScale(s);
    for (size_t i = 0; i < s.y.size(); ++i) {
        g.points[i].setY(g.box.bottom() - (s.y[i] - ys.min) / (ys.max - ys.min) * g.box.height());
        if (g.labelAnchors[i]) g.labelAnchors[i]->setY(g.box.bottom() + th / 4.0);
    }
    // A marker on a reading whose neighbours along the dates leave room for its marker, so that no two
    // markers touch.
    const double apart = 2 * g.markerRadius + 1;
    auto clear = [&](size_t a, size_t b) { return std::fabs(g.points[a].x() - g.points[b].x()) >= apart; };
    for (size_t i = 0; i < g.points.size(); ++i)
        if ((i == 0 || clear(i, i - 1)) && (i + 1 == g.points.size() || clear(i, i + 1))) g.markers.push_back(i);
    return g;
}

void paintDriftChart(QPainter& p, const QRect& rect, const DriftSeries& s) {
    const DriftChartGeometry g = driftChartGeometry(p, rect, s);
    p.save();
    p.fillRect(rect, Qt::white);
    useChartFont(p);
    const int th = g.textHeight;
    const QRect& box = g.box;
    p.setPen(Qt::black);
    p.drawText(QRect(rect.left(), rect.top(), rect.width(), th * 3 / 2), Qt::AlignCenter, s.title);
    if (box.width() < 10 || box.height() < 10) {
        p.restore();
        return;
    }
    p.drawRect(box);
    // The y axis title, turned.
    p.save();
    p.translate(rect.left() + th, box.center().y());
    p.rotate(-90);
    p.drawText(QRect(-box.height() / 2, -th, box.height(), th), Qt::AlignCenter, s.axisTitle);
    p.restore();
    if (g.points.empty()) {
        p.restore();
        return;
    }
    const YScale ys = yScale(s);
    auto py = [&](double y) { return box.bottom() - (y - ys.min) / (ys.max - ys.min) * box.height(); };
    // Values on the left axis.
    for (double y = ys.min; y <= ys.max + ys.step / 2; y += ys.step) {
        const double yy = py(y);
        p.drawLine(QPointF(box.left() - th / 3.0, yy), QPointF(box.left(), yy));
        p.drawText(QRectF(rect.left() + th, yy - th / 2.0, box.left() - rect.left() - th * 4 / 3.0, th),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'g', 6));
    }
    // The labels, turned 90°.
    const QFontMetrics fm(p.font());
    for (size_t i = 0; i < g.points.size(); ++i) {
        if (!g.labelAnchors[i]) continue;
        p.save();
        p.translate(*g.labelAnchors[i]);
        p.rotate(90);
        p.drawText(QRectF(0, -th / 2.0, fm.horizontalAdvance(g.labels[i]) + th, th), Qt::AlignLeft | Qt::AlignVCenter,
                   g.labels[i]);
        p.restore();
    }
    // The line. No wider than a device pixel and a half it is drawn one pixel wide, as one span per
    // pixel column over the column's readings and the step from the column before, and a line between
    // columns apart: its cost follows the columns, whatever the number of readings. A wider line (on
    // paper) keeps its width through a few points per column of its width.
    p.setClipRect(box.adjusted(-1, -1, 1, 1));
    const double penWidth = std::max(1.0, th / 12.0);
    if (penWidth < 1.5) {
        QPen pen(Qt::black);
        pen.setWidth(0);
        pen.setCosmetic(true);
        p.setPen(pen);
        drawThinLine(p, g.points);
    } else {
        QPen pen(Qt::black);
        pen.setWidthF(penWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        std::vector<QPointF> line;
        drawing::thinPerDeviceLine(
            g.points, [penWidth](const QPointF& pt) { return static_cast<int64_t>(std::floor(pt.x() / penWidth)); },
            [](const QPointF& pt) { return pt.y(); }, line);
        p.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
    p.setBrush(Qt::black);
    for (size_t i : g.markers) p.drawEllipse(g.points[i], g.markerRadius, g.markerRadius);
    p.restore();
}

void paintDriftPage(QPainter& p, const QRect& page, double dpiX, double dpiY, const DriftCharts& charts) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    p.save();
    p.setFont(QFont(font, p.device()));
    const int th = QFontMetrics(p.font()).boundingRect(QStringLiteral("Ay")).height();
    const DriftPageLayout l = driftPageLayout(page, dpiX, dpiY, th);
    p.setPen(Qt::black);
    p.drawText(l.title, Qt::AlignHCenter | Qt::AlignTop, charts.title);
    p.restore();
    for (size_t i = 0; i < 3; ++i) paintDriftChart(p, l.bands[i], charts.series[i]);
}

}  // namespace pelmora
