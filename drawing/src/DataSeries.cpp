/*
 * Draws data series against a pair of axes. TSeriaDanych stores (x,y) points, converts them to
 * page pixels through axisX and axisY, hit-tests them and reads and writes itself on a record
 * stream. Subclasses add a pen, a filled outline and smooth B-spline forms of both. A record holds
 * type, name, precision, a spare byte, the count and the points, followed by each subclass's
 * fields appended base-first through saveExtra and readExtra, which must mirror each other. Each
 * Draw saves and restores the pen, brush and background mode it changes.
 */
#include "drawing/DataSeries.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "drawing/BSpline.h"
#include "drawing/Canvas.h"
#include "drawing/DrawingError.h"
#include "drawing/RecordStream.h"

namespace drawing {

namespace {

constexpr int kMaxSegments = 100000;

// Page points of a B-spline through the given points: the first 100 shape the curve.
struct CurveResult {
    std::vector<QPoint> points;
    bool tooManyVertices = false;
    bool interpolationFailed = false;
};

CurveResult curveThrough(const std::vector<QPoint>& vertices, int segments, bool interpolate) {
    CurveResult out;
    TBSpline spline;
    for (const QPoint& p : vertices) {
        // When the spline refuses a vertex, the remaining vertices are dropped and the flag is set
        // for the caller to report.
        if (!spline.AddVertex(static_cast<float>(p.x()), static_cast<float>(p.y()))) {
            out.tooManyVertices = true;
            break;
        }
    }
    if (interpolate && !spline.Interpolate()) out.interpolationFailed = true;
    // segments is clamped to 1..100000, and n segments give n+1 samples; segments 4 gives t = 0,
    // 0.25, 0.5, 0.75 and 1.
    const int n = std::clamp(segments, 1, kMaxSegments);
    out.points.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const auto [x, y] = spline.Evaluate(static_cast<double>(i) / n);
        out.points.emplace_back(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
    }
    return out;
}

}  // namespace

// ---- TSeriaDanych

TSeriaDanych::TSeriaDanych(const QString& name) : TSeriaDanych(kTSeriaDanych, name, QString()) {}

// An empty name falls back to the subclass default, so a TKrzywaDanych with an empty name is named
// KrzyDan_.
TSeriaDanych::TSeriaDanych(uint8_t typ, const QString& name, const QString& defaultName)
    : TObiektRysowany(typ, name.isEmpty() ? defaultName : name) {}

void TSeriaDanych::AddPoint(double x, double y) {
    // Points added while precision is neither kFloatPoints nor kDoublePoints are dropped. Float
    // precision rounds both values to float first.
    if (precision == kFloatPoints)
        points_.emplace_back(static_cast<float>(x), static_cast<float>(y));
    else if (precision == kDoublePoints)
        points_.emplace_back(x, y);
}

void TSeriaDanych::DeletePoint(int index) {
    if (index >= 0 && index < PointCount()) points_.erase(points_.begin() + index);
}

std::pair<double, double> TSeriaDanych::GetPointD(int index) const {
    // An out-of-range index gives (0,0) instead of failing.
    if (index < 0 || index >= PointCount()) return {0.0, 0.0};
    return points_[static_cast<size_t>(index)];
}

std::pair<float, float> TSeriaDanych::GetPointF(int index) const {
    const auto [x, y] = GetPointD(index);
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::vector<QPoint> TSeriaDanych::pagePoints() const {
    std::vector<QPoint> out;
    out.reserve(points_.size());
    // Dereferences both axes, so callers must make sure they are set; HitTest and the subclass
    // Draws check them first.
    for (const auto& [x, y] : points_) out.emplace_back(axisX->ValueToPixel(x), axisY->ValueToPixel(y));
    return out;
}

void TSeriaDanych::Draw(TCanvas& canvas) {
    if (canPlot()) canvas.polyline(pagePoints());
    TObiektRysowany::Draw(canvas);
}

namespace {

// Squared distance from p to the segment a-b.
double squaredDistance(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // t projects p onto ab and is clamped to the segment, and a zero-length segment uses a. For
    // a=(0,0), b=(10,0) and p=(15,3), t=1.5 clamps to 1, so d=(5,3) and the result is 34.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return QPointF::dotProduct(d, d);
}

bool nearLine(const std::vector<QPoint>& points, QPoint p, bool closed) {
    // Comparing squared values avoids a square root: any segment within kSeriesHitDistance counts
    // as a hit.
    const double limit = double(kSeriesHitDistance) * kSeriesHitDistance;
    const std::size_t n = points.size();
    if (n == 1) return squaredDistance(p, points[0], points[0]) <= limit;
    // closed adds the segment from the last point back to the first through the modulo. A single
    // point is tested as a zero-length segment, and an empty list hits nothing.
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0) && n > 1; ++i)
        if (squaredDistance(p, points[i], points[(i + 1) % n]) <= limit) return true;
    return false;
}

}  // namespace

bool TSeriaDanych::HitTest(int x, int y) const {
    return axisX && axisY && !points_.empty() && nearLine(pagePoints(), QPoint(x, y), false);
}

bool TWielobokDanych::HitTest(int x, int y) const {
    if (!axisX || !axisY || PointCount() == 0) return false;
    const std::vector<QPoint> pts = pagePoints();
    const QPolygon outline(QList<QPoint>(pts.begin(), pts.end()));
    // A point inside the outline under the odd-even rule also hits, so a click in the interior
    // selects the polygon.
    return nearLine(pts, QPoint(x, y), true) || outline.containsPoint(QPoint(x, y), Qt::OddEvenFill);
}

void TSeriaDanych::SaveToStream(RecordWriter& w) const {
    w.u8(Typ());
    w.shortString(Name(), kMaxNameLength + 1);
    w.u8(precision);
    w.u8(spare);
    // Other precisions write a count of 0; Wczytaj reads the count in every case but reads points
    // only for the two known precisions.
    const bool stored = precision == kFloatPoints || precision == kDoublePoints;
    w.i32(stored ? PointCount() : 0);
    if (stored) {
        for (const auto& [x, y] : points_) {
            if (precision == kFloatPoints) {
                w.f32(static_cast<float>(x));
                w.f32(static_cast<float>(y));
            } else {
                w.f64(x);
                w.f64(y);
            }
        }
    }
    saveExtra(w);
}

void TSeriaDanych::Wczytaj(RecordReader& r) {
    checkType(r.u8(), QStringLiteral("SeriaDanych lub potomek - Wczytaj: Zły typ obiektu"));
    SetName(r.shortString(kMaxNameLength + 1));
    precision = r.u8();
    spare = r.u8();
    const int32_t count = r.i32();
    if (precision == kFloatPoints || precision == kDoublePoints) {
        for (int32_t i = 0; i < count; ++i) {
            if (precision == kFloatPoints) {
                const float x = r.f32();
                const float y = r.f32();
                // Read points are appended to any points already held instead of replacing them.
                points_.emplace_back(x, y);
            } else {
                const double x = r.f64();
                const double y = r.f64();
                points_.emplace_back(x, y);
            }
        }
    }
    readExtra(r);
}

// ---- TLiniaLamanaDanych

TLiniaLamanaDanych::TLiniaLamanaDanych(const QString& name)
    : TLiniaLamanaDanych(kTLiniaLamanaDanych, name, QStringLiteral("WPolyDan_")) {}

TLiniaLamanaDanych::TLiniaLamanaDanych(uint8_t typ, const QString& name, const QString& defaultName)
    : TSeriaDanych(typ, name, defaultName) {}

void TLiniaLamanaDanych::Draw(TCanvas& canvas) {
    const TPen oldPen = canvas.pen;
    // The series pen is used only for this polyline, and the caller's pen is restored afterwards.
    canvas.pen = seriesPen();
    TSeriaDanych::Draw(canvas);
    canvas.pen = oldPen;
}

void TLiniaLamanaDanych::saveExtra(RecordWriter& w) const {
    w.u32(penColor);
    w.u8(reserved);
    w.u8(static_cast<uint8_t>(penStyle));
    w.i32(penWidth);
}

void TLiniaLamanaDanych::readExtra(RecordReader& r) {
    penColor = r.u32();
    reserved = r.u8();
    penStyle = penStyleFromByte(r.u8());
    penWidth = r.i32();
}

// ---- TWielobokDanych

TWielobokDanych::TWielobokDanych(const QString& name)
    : TWielobokDanych(kTWielobokDanych, name, QStringLiteral("WlbDan_")) {}

TWielobokDanych::TWielobokDanych(uint8_t typ, const QString& name, const QString& defaultName)
    : TLiniaLamanaDanych(typ, name, defaultName) {}

void TWielobokDanych::UstawBkMode(int32_t mode) {
    if (mode != kTransparent && mode != kOpaque)
        throw EPodst(QStringLiteral("TWielobokDanych.UstawBkMode: [TRANSPARENT, OPAQUE]"));
    fillBkMode_ = mode;
}

void TWielobokDanych::Draw(TCanvas& canvas) {
    if (axisX && axisY) {
        const std::vector<QPoint> pts = pagePoints();
        const TPen oldPen = canvas.pen;
        const TBrush oldBrush = canvas.brush;
        const int32_t oldBk = canvas.bkMode;
        canvas.pen = seriesPen();
        canvas.brush = TBrush{brushColor, brushStyle};
        canvas.bkMode = fillBkMode_;
        // The polygon is painted only in kTransparent mode and only when it has at least one
        // point.
        if (fillBkMode_ == kTransparent && !pts.empty()) canvas.polygon(pts);
        canvas.bkMode = oldBk;
        canvas.brush = oldBrush;
        canvas.pen = oldPen;
    }
    TObiektRysowany::Draw(canvas);
}

void TWielobokDanych::saveExtra(RecordWriter& w) const {
    // Base fields go first, then the brush colour and style; readExtra reads them in the same
    // order.
    TLiniaLamanaDanych::saveExtra(w);
    w.u32(brushColor);
    w.u8(static_cast<uint8_t>(brushStyle));
}

void TWielobokDanych::readExtra(RecordReader& r) {
    TLiniaLamanaDanych::readExtra(r);
    brushColor = r.u32();
    brushStyle = brushStyleFromByte(r.u8());
}

// ---- TKrzywaDanych, TPowierzchniaDanych

TKrzywaDanych::TKrzywaDanych(const QString& name)
    : TLiniaLamanaDanych(kTKrzywaDanych, name, QStringLiteral("KrzyDan_")) {}

void TKrzywaDanych::Draw(TCanvas& canvas) {
    if (axisX && axisY && PointCount() > 0) {
        // Errors are reported, but drawing still goes on. With too many vertices, only the first
        // ones shape the curve. After a failed interpolation the spline keeps the raw vertices as
        // control points.
        const CurveResult curve = curveThrough(pagePoints(), segments, interpolate);
        if (curve.tooManyVertices) reportPaintError(canvas, QStringLiteral("Maximum number of vertices reached."));
        if (curve.interpolationFailed) reportPaintError(canvas, QStringLiteral("Interpolation error of object"));
        const TPen oldPen = canvas.pen;
        canvas.pen = seriesPen();
        canvas.polyline(curve.points);
        canvas.pen = oldPen;
    }
    TObiektRysowany::Draw(canvas);
}

TPowierzchniaDanych::TPowierzchniaDanych(const QString& name)
    : TWielobokDanych(kTPowierzchniaDanych, name, QStringLiteral("PowDan_")) {}

void TPowierzchniaDanych::Draw(TCanvas& canvas) {
    if (axisX && axisY && PointCount() > 0) {
        // Builds the same curve as TKrzywaDanych but fills it as a polygon, again only in
        // kTransparent mode.
        const CurveResult curve = curveThrough(pagePoints(), segments, interpolate);
        if (curve.tooManyVertices) reportPaintError(canvas, QStringLiteral("Maximum number of vertices reached."));
        if (curve.interpolationFailed) reportPaintError(canvas, QStringLiteral("Interpolation error of object"));
        const TPen oldPen = canvas.pen;
        const TBrush oldBrush = canvas.brush;
        const int32_t oldBk = canvas.bkMode;
        canvas.pen = seriesPen();
        canvas.brush = TBrush{brushColor, brushStyle};
        canvas.bkMode = FillBkMode();
        if (FillBkMode() == kTransparent) canvas.polygon(curve.points);
        canvas.bkMode = oldBk;
        canvas.brush = oldBrush;
        canvas.pen = oldPen;
    }
    TObiektRysowany::Draw(canvas);
}

}  // namespace drawing
