#include "pelmora/DriftChart.h"

#include "pelmora/ConeForm.h"
#include "platform/DayDate.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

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

// The chart's line through its points. A cone's thousands of readings share the chart's few hundred
// pixel columns: of the points of one column the line keeps the first, the lowest, the highest and the
// last, which cover the same pixels as all of them with far fewer segments (the two extremes visited in
// the order that paints the column's span once where it can). Screen y grows downwards; only the
// extremes matter, not which is which.
QPolygonF driftLine(const std::vector<QPointF>& pts) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(std::min<size_t>(pts.size(), 8192)));
    size_t i = 0;
    while (i < pts.size()) {
        const double column = std::floor(pts[i].x());
        size_t end = i + 1;
        size_t low = i, high = i;
        while (end < pts.size() && std::floor(pts[end].x()) == column) {
            if (pts[end].y() < pts[low].y()) low = end;
            if (pts[end].y() > pts[high].y()) high = end;
            ++end;
        }
        const size_t last = end - 1;
        const double f = pts[i].y(), l = pts[last].y();
        const bool lowFirst = std::fabs(f - pts[low].y()) + std::fabs(l - pts[high].y()) <=
                              std::fabs(f - pts[high].y()) + std::fabs(l - pts[low].y());
        const size_t keep[4] = {i, lowFirst ? low : high, lowFirst ? high : low, last};
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && keep[k] == keep[k - 1]) continue;
            line << pts[keep[k]];
        }
        i = end;
    }
    return line;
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

std::vector<QString> driftDateLabels(const std::vector<double>& x) {
    std::vector<QString> labels(x.size());
    std::map<QString, int> perDay;
    for (double d : x) ++perDay[dateText(d)];
    std::map<QString, int> perMinute;
    for (double d : x) ++perMinute[dateText(d) + platform::fromDayNumber(d).time().toString(QStringLiteral(" HH:mm"))];
    for (size_t i = 0; i < x.size(); ++i) {
        const QString day = dateText(x[i]);
        if (perDay[day] < 2) {
            labels[i] = day;
            continue;
        }
        const QTime t = platform::fromDayNumber(x[i]).time();
        const QString minute = day + t.toString(QStringLiteral(" HH:mm"));
        labels[i] = perMinute[minute] < 2 ? minute : day + t.toString(QStringLiteral(" HH:mm:ss"));
    }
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

// The widest label of the series (labels run downwards below the box).
int labelLength(const QFontMetrics& fm, const std::vector<QString>& labels) {
    int w = fm.horizontalAdvance(dateText(45000));
    for (const QString& l : labels) w = std::max(w, fm.horizontalAdvance(l));
    return w + fm.height() / 2;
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
    const std::vector<QString> labels = driftDateLabels(s.x);
    // Room for the title above, the y axis title and values on the left, the labels below.
    g.box =
        QRect(QPoint(rect.left() + 2 * th + fm.horizontalAdvance(QStringLiteral("-0000.00")), rect.top() + th * 3 / 2),
              QPoint(rect.right() - th, rect.bottom() - labelLength(fm, labels)));
    if (s.x.empty() || g.box.width() < 4 * th || g.box.height() < 10) return g;
    const YScale ys = yScale(s);
    const double xmin = s.x.front(), xmax = s.x.back();
    const double xspan = xmax > xmin ? xmax - xmin : 1.0;
    // A text height clear of both sides: the first label does not run along the left axis.
    const double left = g.box.left() + th, width = g.box.width() - 2.0 * th;
    double lastLabel = -1e9;
    for (size_t i = 0; i < s.x.size(); ++i) {
        const double x = s.x.size() == 1 ? g.box.center().x() : left + (s.x[i] - xmin) / xspan * width;
        const double y = g.box.bottom() - (s.y[i] - ys.min) / (ys.max - ys.min) * g.box.height();
        g.points.emplace_back(x, y);
        // Labels that would overlap the one before are left out.
        if (x - lastLabel < th) {
            g.labelAnchors.emplace_back(std::nullopt);
            continue;
        }
        lastLabel = x;
        g.labelAnchors.emplace_back(QPointF(x, g.box.bottom() + th / 4.0));
    }
    return g;
}

void paintDriftChart(QPainter& p, const QRect& rect, const DriftSeries& s) {
    const DriftChartGeometry g = driftChartGeometry(p, rect, s);
    p.save();
    p.fillRect(rect, Qt::white);
    useChartFont(p);
    const QFontMetrics fm(p.font());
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
    // Each point's label, turned 90°.
    const std::vector<QString> labels = driftDateLabels(s.x);
    for (size_t i = 0; i < g.points.size(); ++i) {
        if (!g.labelAnchors[i]) continue;
        p.save();
        p.translate(*g.labelAnchors[i]);
        p.rotate(90);
        p.drawText(QRectF(0, -th / 2.0, fm.horizontalAdvance(labels[i]) + th, th), Qt::AlignLeft | Qt::AlignVCenter,
                   labels[i]);
        p.restore();
    }
    const QPolygonF line = driftLine(g.points);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, th / 12.0));
    p.setPen(pen);
    p.setClipRect(box.adjusted(-1, -1, 1, 1));
    p.drawPolyline(line);
    // A marker on every reading, so each test is seen (a lone reading too). Markers that fall on the
    // same pixel as the one before are drawn once.
    p.setBrush(Qt::black);
    QPoint lastPixel(INT_MIN, INT_MIN);
    for (const QPointF& pt : g.points) {
        const QPoint pixel = pt.toPoint();
        if (pixel == lastPixel) continue;
        lastPixel = pixel;
        p.drawEllipse(pt, g.markerRadius, g.markerRadius);
    }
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
