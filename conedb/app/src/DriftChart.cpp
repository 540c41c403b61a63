#include "pelmora/DriftChart.h"

#include "pelmora/ConeForm.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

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

// The chart's line through the points (x, y) mapped by px and py. A cone's thousands of readings share
// the chart's few hundred pixel columns: of the points of one column the line keeps the first, the
// lowest, the highest and the last, which cover the same pixels as all of them with far fewer segments
// (the two extremes visited in the order that paints the column's span once where it can).
template <class Px, class Py>
QPolygonF driftLine(const std::vector<double>& xs, const std::vector<double>& ys, Px px, Py py) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(std::min<size_t>(xs.size(), 8192)));
    size_t i = 0;
    while (i < xs.size()) {
        const double column = std::floor(px(xs[i]));
        size_t end = i + 1;
        size_t low = i, high = i;
        while (end < xs.size() && std::floor(px(xs[end])) == column) {
            if (ys[end] < ys[low]) low = end;
            if (ys[end] > ys[high]) high = end;
            ++end;
        }
        const size_t last = end - 1;
        const double f = ys[i], l = ys[last];
        const bool lowFirst = std::fabs(f - ys[low]) + std::fabs(l - ys[high]) <=
                              std::fabs(f - ys[high]) + std::fabs(l - ys[low]);
        const size_t keep[4] = {i, lowFirst ? low : high, lowFirst ? high : low, last};
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && keep[k] == keep[k - 1]) continue;
            line << QPointF(px(xs[keep[k]]), py(ys[keep[k]]));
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

void paintDriftChart(QPainter& p, const QRect& rect, const DriftSeries& s) {
    p.save();
    p.fillRect(rect, Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7);
    p.setFont(QFont(font, p.device()));
    const QFontMetrics fm(p.font());
    const int th = fm.height();
    const QString sampleDate = dateText(45000);
    const int labelLength = fm.horizontalAdvance(sampleDate) + th / 2;
    // The plot: room for the title above, the y axis title and values on the left, the dates below.
    const QRect plot(rect.left() + 2 * th + fm.horizontalAdvance(QStringLiteral("-0000.00")), rect.top() + th * 3 / 2,
                     0, 0);
    QRect box = plot;
    box.setRight(rect.right() - th);
    box.setBottom(rect.bottom() - labelLength);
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
    if (s.x.empty()) {
        p.restore();
        return;
    }
    const auto [ymin0, ymax0] = std::minmax_element(s.y.begin(), s.y.end());
    double ymin = *ymin0, ymax = *ymax0;
    if (ymax - ymin < 1e-9) {
        ymin -= 1;
        ymax += 1;
    }
    const double ystep = niceStep(ymax - ymin, 5);
    ymin = std::floor(ymin / ystep) * ystep;
    ymax = std::ceil(ymax / ystep) * ystep;
    const double xmin = s.x.front(), xmax = s.x.back();
    const double xspan = xmax > xmin ? xmax - xmin : 1.0;
    auto px = [&](double x) {
        return s.x.size() == 1 ? box.center().x() : box.left() + (x - xmin) / xspan * box.width();
    };
    auto py = [&](double y) { return box.bottom() - (y - ymin) / (ymax - ymin) * box.height(); };
    // Values on the left axis.
    for (double y = ymin; y <= ymax + ystep / 2; y += ystep) {
        const double yy = py(y);
        p.drawLine(QPointF(box.left() - th / 3.0, yy), QPointF(box.left(), yy));
        p.drawText(QRectF(rect.left() + th, yy - th / 2.0, box.left() - rect.left() - th * 4 / 3.0, th),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'g', 6));
    }
    // Each point's date as its label, turned 90°, skipping labels that would overlap.
    double lastLabel = -1e9;
    for (size_t i = 0; i < s.x.size(); ++i) {
        const double x = px(s.x[i]);
        if (x - lastLabel < th) continue;
        lastLabel = x;
        p.save();
        p.translate(x, box.bottom() + th / 4.0);
        p.rotate(90);
        p.drawText(QRectF(0, -th / 2.0, labelLength, th), Qt::AlignLeft | Qt::AlignVCenter, dateText(s.x[i]));
        p.restore();
    }
    const QPolygonF line = driftLine(s.x, s.y, px, py);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, th / 12.0));
    p.setPen(pen);
    p.setClipRect(box.adjusted(-1, -1, 1, 1));
    p.drawPolyline(line);
    // A line needs two readings: the first reading of a cone is shown as a dot.
    if (s.x.size() == 1) {
        p.setBrush(Qt::black);
        const double r = std::max(2.0, th / 5.0);
        p.drawEllipse(QPointF(px(s.x[0]), py(s.y[0])), r, r);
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
