/*
 * RecordingDevice hands QPainter its RecordingEngine. The engine keeps the state that QPainter
 * flushes through updateState, and on each draw call it appends a Drawn entry with the current
 * pen, brush and background and the transform-mapped points. Tests paint on the device, then read
 * engine.log or filter it by kind with of(). Because points go through the last transform
 * received, each entry reflects the painter state at the moment of its draw call.
 */
#pragma once
// A paint device that draws nothing and logs what a QPainter hands its engine, in device
// coordinates with the pen and brush it was drawn with, so tests state what a painter drew where.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QTextItem>

#include <vector>

namespace images::testing {

struct Drawn {
    // Rects and ellipses are logged as their four corners, lines and images as two points, and
    // text as one.
    enum Kind { Line, Polyline, Polygon, Path, Rect, Ellipse, Text, Image } kind;
    // The bounding rectangle of the mapped points.
    QRectF bounds;                // device coordinates
    std::vector<QPointF> points;  // device coordinates: end points, vertices or the text's origin
    QPen pen;
    QBrush brush;
    // Set by drawPath and drawPolygon; the other kinds keep OddEvenFill.
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QString text;
    double textPixels = 0;  // the font's pixel size on the device
    QSize imageSize;
    QColor background;
    bool opaqueBackground = false;
};

class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating features on top of this engine, so
    // primitives arrive as the calls below.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<Drawn> log;

    // begin and end always succeed and reset nothing, so the log builds up across painters.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Only the dirty parts are copied, so each field keeps its last value until QPainter flushes a
    // change.
    void updateState(const QPaintEngineState& s) override {
        if (s.state() & DirtyPen) pen_ = s.pen();
        if (s.state() & DirtyBrush) brush_ = s.brush();
        if (s.state() & DirtyTransform) transform_ = s.transform();
        if (s.state() & DirtyFont) font_ = s.font();
        if (s.state() & DirtyBackground) background_ = s.backgroundBrush().color();
        if (s.state() & DirtyBackgroundMode) opaque_ = s.backgroundMode() == Qt::OpaqueMode;
    }
    void drawLines(const QLineF* lines, int n) override {
        // One entry per line, not one per call.
        for (int i = 0; i < n; ++i) add(Drawn::Line, {lines[i].p1(), lines[i].p2()});
    }
    void drawRects(const QRectF* rects, int n) override {
        for (int i = 0; i < n; ++i)
            add(Drawn::Rect, {rects[i].topLeft(), rects[i].topRight(), rects[i].bottomRight(), rects[i].bottomLeft()});
    }
    void drawEllipse(const QRectF& r) override {
        add(Drawn::Ellipse, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    }
    void drawPath(const QPainterPath& path) override {
        std::vector<QPointF> points;
        for (int i = 0; i < path.elementCount(); ++i) points.push_back(path.elementAt(i));
        // Every path element, curve control points included, becomes a point.
        add(Drawn::Path, points).fillRule = path.fillRule();
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode mode) override {
        Drawn& d = add(mode == PolylineMode ? Drawn::Polyline : Drawn::Polygon, std::vector<QPointF>(p, p + n));
        // Only WindingMode logs WindingFill; PolylineMode and the other modes log OddEvenFill.
        d.fillRule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF&) override {
        // The source rectangle is dropped; only the target corners and the pixmap's size are kept.
        add(Drawn::Image, {r.topLeft(), r.bottomRight()}).imageSize = pm.size();
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override {
        add(Drawn::Image, {r.topLeft(), r.bottomRight()}).imageSize = image.size();
    }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        Drawn& d = add(Drawn::Text, {p});
        d.text = ti.text();
        // The font's pixel size is scaled by sqrt(|det|) of the transform, so a uniform 2x scale
        // (determinant 4) doubles it. A font sized in points has a pixelSize of -1, and that value
        // is scaled too.
        d.textPixels = ti.font().pixelSize() * std::sqrt(std::abs(transform_.determinant()));
    }

    // Returns copies, in log order.
    std::vector<Drawn> of(Drawn::Kind k) const {
        std::vector<Drawn> out;
        for (const Drawn& d : log)
            if (d.kind == k) out.push_back(d);
        return out;
    }

private:
    // Returns a reference into log, which stays valid only until the next push_back, so callers
    // set their extra fields at once.
    Drawn& add(Drawn::Kind kind, const std::vector<QPointF>& points) {
        Drawn d{};
        d.kind = kind;
        d.pen = pen_;
        d.brush = brush_;
        // Points are mapped through the current transform, so each Drawn holds device coordinates.
        for (const QPointF& p : points) d.points.push_back(transform_.map(p));
        // A rotated rectangle gets the axis-aligned box of its mapped corners.
        d.bounds = QPolygonF(QList<QPointF>(d.points.begin(), d.points.end())).boundingRect();
        d.background = background_;
        d.opaqueBackground = opaque_;
        log.push_back(d);
        return log.back();
    }
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QFont font_;
    QColor background_;
    bool opaque_ = false;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingEngine engine;
    // paintEngine is const in QPaintDevice, so a cast is needed to hand out the member engine for
    // QPainter to change.
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override {
        // A 10000-pixel square at 96 dpi; 10000 / 96 * 25.4 = 2645.8 mm, so the millimetre and dpi
        // metrics agree.
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 10000;
        case PdmWidthMM:
        case PdmHeightMM: return 2646;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        // 2^24 colours, matching the 32-bit depth.
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        // With a pixel ratio of 1, the scaled ratio equals the fixed-point scale factor itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        // Any other metric reports 0.
        default: return 0;
        }
    }
};

}  // namespace images::testing
