#include "drawing/PainterCanvas.h"

#include <images/Metafile.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>
#include <cmath>

#include "drawing/Coordinates.h"
#include "drawing/PageFonts.h"
#include "drawing/Thinning.h"

namespace drawing {

QColor qcolor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Qt::PenStyle qpenStyle(PenStyle s) {
    switch (s) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    case PenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle qbrushStyle(BrushStyle s) {
    switch (s) {
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
    case BrushStyle::Solid: break;
    }
    return Qt::SolidPattern;
}

namespace {

bool isHatch(BrushStyle s) { return s != BrushStyle::Solid && s != BrushStyle::Clear; }

QRectF pageRect(int x1, int y1, int x2, int y2) { return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(); }

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, const QTransform& pageToDevice)
    : painter_(painter), pageToDevice_(pageToDevice) {
    scale_ = (std::abs(pageToDevice_.m11()) + std::abs(pageToDevice_.m22())) / 2;
    painter_.save();
}

PainterCanvas::PainterCanvas(QPainter& painter) : PainterCanvas(painter, painter.worldTransform()) {}

PainterCanvas::~PainterCanvas() {
    while (clipDepth_ > 0) popClip();
    painter_.restore();
}

void PainterCanvas::pageSpace() {
    // Setting the same transform again would make the engine recompute its state for every line.
    if (painter_.worldTransform() != pageToDevice_) painter_.setWorldTransform(pageToDevice_);
}

void PainterCanvas::usePen() {
    QPen p(qcolor(pen.color));
    p.setStyle(qpenStyle(pen.style));
    // Lines thinner than one and a half device units are drawn one unit wide (the thinnest line the
    // device draws); on screens and images that covers the usual widths of 0.1 to 0.3 mm.
    if (pen.width * scale_ < 1.5) {
        p.setWidth(0);
        p.setCosmetic(true);
    } else {
        p.setWidthF(pen.width);
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    painter_.setPen(p);
    painter_.setBackgroundMode(bkMode == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(qcolor(bkColor));
}

void PainterCanvas::useBrush() { painter_.setBrush(QBrush(qcolor(brush.color), qbrushStyle(brush.style))); }

void PainterCanvas::fillOpaqueUnderHatch(const QPainterPath& area) {
    if (bkMode == kOpaque && isHatch(brush.style)) painter_.fillPath(area, qcolor(bkColor));
}

void PainterCanvas::line(int x1, int y1, int x2, int y2) {
    pageSpace();
    usePen();
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterCanvas::lines(const std::vector<QLine>& segments) {
    if (segments.empty()) return;
    pageSpace();
    usePen();
    // The pen is set once for all the lines. A dashed pen's pattern starts again at every line drawn
    // alone, but runs on from line to line within one drawLines call: dashed lines are drawn one by one.
    if (pen.style != PenStyle::Solid) {
        for (const QLine& s : segments) painter_.drawLine(QLineF(s));
        return;
    }
    segments_.assign(segments.begin(), segments.end());
    painter_.drawLines(segments_.data(), static_cast<int>(segments_.size()));
}

void PainterCanvas::polyline(const std::vector<QPoint>& points) {
    if (points.empty()) return;
    pageSpace();
    usePen();
    if (points.size() > 4 && decimatesThinCurves()) {
        decimateByDeviceRow(points);
        painter_.drawPolyline(thinned_.data(), static_cast<int>(thinned_.size()));
        return;
    }
    painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
}

bool PainterCanvas::decimatesThinCurves() const {
    // Only where the result is pixels: a vector device (PDF, SVG, a printer's spool, a metafile) keeps
    // every point, whatever its resolution. The pen must be solid (a dash pattern runs along the whole
    // path) and one device pixel wide, and the mapping a plain scale and offset.
    const QPaintEngine* engine = painter_.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && pen.style == PenStyle::Solid &&
           painter_.pen().isCosmetic() && painter_.pen().widthF() <= 1 &&
           !painter_.testRenderHint(QPainter::Antialiasing) && pageToDevice_.type() <= QTransform::TxScale;
}

void PainterCanvas::decimateByDeviceRow(const std::vector<QPoint>& points) {
    // The mapping without a rotation or a shear, worked out here as QTransform::map does.
    const qreal sx = pageToDevice_.m11(), sy = pageToDevice_.m22();
    const qreal dx = pageToDevice_.dx(), dy = pageToDevice_.dy();
    const auto rowOf = [&](const QPoint& p) {
        // floor() without its library call: truncation, one less below zero.
        const qreal y = sy * qreal(p.y()) + dy;
        const auto t = static_cast<int64_t>(y);
        return t - (y < qreal(t) ? 1 : 0);
    };
    const auto xOf = [&](const QPoint& p) { return sx * qreal(p.x()) + dx; };
    thinPerDeviceLine(points, rowOf, xOf, thinned_);
}

void PainterCanvas::polygon(const std::vector<QPoint>& points) {
    if (points.empty()) return;
    pageSpace();
    usePen();
    useBrush();
    if (bkMode == kOpaque && isHatch(brush.style)) {
        QPainterPath path;
        path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
        fillOpaqueUnderHatch(path);
    }
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    pageSpace();
    usePen();
    useBrush();
    const QRectF r = pageRect(x1, y1, x2, y2);
    if (bkMode == kOpaque && isHatch(brush.style)) {
        QPainterPath path;
        path.addRect(r);
        fillOpaqueUnderHatch(path);
    }
    painter_.drawRect(r);
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    pageSpace();
    usePen();
    useBrush();
    const QRectF r = pageRect(x1, y1, x2, y2);
    if (bkMode == kOpaque && isHatch(brush.style)) {
        QPainterPath path;
        path.addEllipse(r);
        fillOpaqueUnderHatch(path);
    }
    painter_.drawEllipse(r);
}

void PainterCanvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    const QFont f = pageFont(font);
    const QString shown = pageText(font, text);
    const QFontMetricsF fm(f);
    const double w = pageTextExtent(font, text).width() * kTextOversample;
    const double ascent = fm.ascent();
    const double descent = fm.descent();
    double left = 0;
    if (isCentred(textAlign))
        left = -w / 2;
    else if (isRight(textAlign))
        left = -w;
    // Text space: oversampled font units, y down, origin at the anchor.
    const double baseline = isBottom(textAlign) ? -descent : ascent;

    const QPointF anchor = pageToDevice_.map(QPointF(x, y));
    QTransform t;
    t.translate(anchor.x(), anchor.y());
    // On the page a negative escapement turns the text counter-clockwise.
    if (font.escapement != 0) t.rotate(font.escapement / 10.0);
    t.scale(std::abs(pageToDevice_.m11()) / kTextOversample, std::abs(pageToDevice_.m22()) / kTextOversample);
    painter_.setWorldTransform(t);
    if (bkMode == kOpaque) painter_.fillRect(QRectF(left, baseline - ascent, w, ascent + descent), qcolor(bkColor));
    painter_.setFont(f);
    painter_.setPen(qcolor(font.color));
    painter_.drawText(QPointF(left, baseline), shown);
}

void PainterCanvas::drawImage(const TRect& r, const QImage& image) {
    if (image.isNull()) return;
    const QRectF page = pageRect(r.Left, r.Top, r.Right, r.Bottom);
    const QRectF device = pageToDevice_.mapRect(page);
    painter_.setWorldTransform(QTransform());
    painter_.drawImage(device, image);
}

void PainterCanvas::drawMetafile(const TRect& r, const images::TMetafile& metafile) {
    const QRectF device = pageToDevice_.mapRect(pageRect(r.Left, r.Top, r.Right, r.Bottom));
    painter_.setWorldTransform(QTransform());
    metafile.play(painter_, device);
}

void PainterCanvas::pushClip(const TRect& r) {
    painter_.save();
    ++clipDepth_;
    pageSpace();
    painter_.setClipRect(pageRect(r.Left, r.Top, r.Right, r.Bottom), Qt::IntersectClip);
}

void PainterCanvas::popClip() {
    if (clipDepth_ == 0) return;
    --clipDepth_;
    painter_.restore();
}

QImage renderPageImage(int pageWidth, int pageHeight, double dpi, const PagePainter& paint, QStringList* errors) {
    const double px = dpi / 254.0;  // device pixels per 0.1 mm
    QImage image(std::max(1, static_cast<int>(std::lround(pageWidth * px))),
                 std::max(1, static_cast<int>(std::lround(pageHeight * px))), QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, pageToDeviceTransform(px, px, pageHeight));
    paint(canvas);
    if (errors) *errors += canvas.takeErrors();
    return image;
}

QByteArray renderPagePdf(int pageWidth, int pageHeight, const PagePainter& paint, QStringList* errors) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QSizeF(pageWidth / 10.0, pageHeight / 10.0), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Terrava"));
        QPainter painter(&writer);
        const double px = 1200 / 254.0;
        PainterCanvas canvas(painter, pageToDeviceTransform(px, px, pageHeight));
        paint(canvas);
        if (errors) *errors += canvas.takeErrors();
    }
    return bytes;
}

}  // namespace drawing
