#include "drawing/PainterCanvas.h"

#include <images/Metafile.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "drawing/Coordinates.h"
#include "drawing/PageFonts.h"
#include "drawing/ThinLine.h"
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

// Some of Qt's AVX2 routines (the image fill, a text's first glyphs) return without clearing the
// upper halves of the vector registers; until they are cleared, every SSE instruction after them
// (the canvas's own and the rest of Qt's) runs several times slower on current x86 processors. The
// canvas clears them after the Qt calls that leave them so.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx")]] void zeroUpperHalves() { _mm256_zeroupper(); }
void clearVectorUpperHalves() {
    if (__builtin_cpu_supports("avx")) zeroUpperHalves();
}
#else
void clearVectorUpperHalves() {}
#endif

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

void PainterCanvas::clipLinesTo(const QRect& deviceRect) {
    if (clipDepth_ > 0 || painter_.hasClipping()) return;
    const QTransform world = painter_.worldTransform();
    painter_.resetTransform();
    painter_.setClipRect(deviceRect);
    painter_.setClipping(false);
    painter_.setWorldTransform(world);
    lineClip_ = true;
    lineClipRect_ = deviceRect;
}

// The device clip of clipLinesTo, on while thin lines are drawn outside any clip of the page's.
class PainterCanvas::LineClip {
public:
    explicit LineClip(PainterCanvas& c) : painter_(c.painter_), on_(c.lineClip_ && c.clipDepth_ == 0) {
        if (on_) painter_.setClipping(true);
    }
    ~LineClip() {
        if (on_) painter_.setClipping(false);
    }
    LineClip(const LineClip&) = delete;
    LineClip& operator=(const LineClip&) = delete;

private:
    QPainter& painter_;
    bool on_;
};

void PainterCanvas::pageSpace() {
    // Setting the same transform again would make the engine recompute its state for every line.
    if (painter_.worldTransform() != pageToDevice_) painter_.setWorldTransform(pageToDevice_);
}

void PainterCanvas::usePen() {
    // The Qt pen and background are made again only when the drawing state changed: a page draws
    // hundreds of ticks and lines with a few pens.
    if (!penMade_ || pen != penFor_) {
        QPen p(qcolor(pen.color));
        p.setStyle(qpenStyle(pen.style));
        // Lines thinner than one and a half device units are drawn one unit wide (the thinnest line
        // the device draws); on screens and images that covers the usual widths of 0.1 to 0.3 mm.
        if (pen.width * scale_ < 1.5) {
            p.setWidth(0);
            p.setCosmetic(true);
        } else {
            p.setWidthF(pen.width);
            p.setCapStyle(Qt::RoundCap);
            p.setJoinStyle(Qt::RoundJoin);
        }
        qpen_ = p;
        penFor_ = pen;
        penMade_ = true;
    }
    if (!backgroundMade_ || bkColor != backgroundFor_) {
        background_ = QBrush(qcolor(bkColor));
        backgroundFor_ = bkColor;
        backgroundMade_ = true;
    }
    painter_.setPen(qpen_);
    painter_.setBackgroundMode(bkMode == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(background_);
}

void PainterCanvas::useBrush() { painter_.setBrush(QBrush(qcolor(brush.color), qbrushStyle(brush.style))); }

void PainterCanvas::fillOpaqueUnderHatch(const QPainterPath& area) {
    if (bkMode == kOpaque && isHatch(brush.style)) painter_.fillPath(area, qcolor(bkColor));
}

void PainterCanvas::line(int x1, int y1, int x2, int y2) {
    pageSpace();
    usePen();
    const LineClip clip(*this);
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterCanvas::lines(const std::vector<QLine>& segments) {
    if (segments.empty()) return;
    pageSpace();
    usePen();
    const LineClip clip(*this);
    if (drawsThinLines() &&
        std::none_of(segments.begin(), segments.end(), [](const QLine& l) { return l.p1() == l.p2(); })) {
        if (QImage* image = imageForThinLines()) {
            clearVectorUpperHalves();
            const auto raster = [&](TColor colour) {
                return ThinLineRaster(reinterpret_cast<QRgb*>(image->bits()), image->bytesPerLine() / 4,
                                      image->width(), image->height(), qcolor(colour).rgb());
            };
            ThinLineRaster ink = raster(pen.color);
            ink.setDashes(painter_.pen().dashPattern(), painter_.pen().dashOffset());
            // An opaque background fills a dashed line's gaps: the whole line in the background colour
            // first.
            ThinLineRaster gaps = raster(bkColor);
            const bool opaqueGaps = pen.style != PenStyle::Solid && bkMode == kOpaque;
            const QTransform& t = pageToDevice_;
            for (const QLine& s : segments) {
                if (opaqueGaps) gaps.line(s, t.m11(), t.dx(), t.m22(), t.dy());
                ink.line(s, t.m11(), t.dx(), t.m22(), t.dy());
            }
            return;
        }
    }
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
    const LineClip clip(*this);
    if (points.size() > 4 && decimatesThinCurves()) {
        decimateByDeviceRow(points);
        if (QImage* image = imageForThinLines(); image && thinned_.front() != thinned_.back()) {
            clearVectorUpperHalves();
            ThinLineRaster raster(reinterpret_cast<QRgb*>(image->bits()), image->bytesPerLine() / 4, image->width(),
                                  image->height(), qcolor(pen.color).rgb());
            raster.polyline(thinned_.data(), thinned_.size(), pageToDevice_.m11(), pageToDevice_.dx(),
                            pageToDevice_.m22(), pageToDevice_.dy());
            return;
        }
        painter_.drawPolyline(thinned_.data(), static_cast<int>(thinned_.size()));
        return;
    }
    painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
}

bool PainterCanvas::decimatesThinCurves() const {
    // The pen must be solid: a dash pattern runs along the whole path.
    return pen.style == PenStyle::Solid && drawsThinLines();
}

bool PainterCanvas::drawsThinLines() const {
    // Only where the result is pixels: a vector device (PDF, SVG, a printer's spool, a metafile) keeps
    // every point, whatever its resolution. The pen must be one device pixel wide, the mapping a plain
    // scale and offset.
    const QPaintEngine* engine = painter_.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && painter_.pen().style() != Qt::NoPen &&
           painter_.pen().isCosmetic() && painter_.pen().widthF() <= 1 &&
           !painter_.testRenderHint(QPainter::Antialiasing) && pageToDevice_.type() <= QTransform::TxScale;
}

QImage* PainterCanvas::imageForThinLines() const {
    // The image's own pixels, where nothing but the whole image clips the line and the pen writes its
    // colour as it stands: a 32-bit image no other copy shares, painted over with full opacity.
    QPaintDevice* device = painter_.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    // The raster's fixed-point stepping stays within int for images up to 8192 pixels a side.
    if (image->width() > ThinLineRaster::kMaxSide || image->height() > ThinLineRaster::kMaxSide) return nullptr;
    if (!image->isDetached() || image->devicePixelRatio() != 1.0 || painter_.combinedTransform() != pageToDevice_)
        return nullptr;
    if (clipDepth_ > 0 || (painter_.hasClipping() && !(lineClip_ && lineClipRect_ == image->rect()))) return nullptr;
    if (painter_.compositionMode() != QPainter::CompositionMode_SourceOver || painter_.opacity() != 1.0)
        return nullptr;
    const QPen& p = painter_.pen();
    if (p.capStyle() != Qt::SquareCap || p.brush().style() != Qt::SolidPattern || p.color().alpha() != 255)
        return nullptr;
    return image;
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
    // The Qt font and its metrics are made again only when the face, style or size changed.
    if (!fontMade_ || font.face != fontFor_.face || font.style != fontFor_.style ||
        std::abs(font.height) != std::abs(fontFor_.height)) {
        qfont_ = pageFont(font);
        const QFontMetricsF fm(qfont_);
        fontAscent_ = fm.ascent();
        fontDescent_ = fm.descent();
        fontFor_ = font;
        fontMade_ = true;
    }
    const QFont& f = qfont_;
    const double w = pageTextExtent(font, text).width() * kTextOversample;
    const double ascent = fontAscent_;
    const double descent = fontDescent_;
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
    if (const auto layout = pageTextLayout(font, text)) {
        // The line's top is its ascent above the baseline; both are whole 64ths of a font unit, as
        // the text engine keeps positions, so the glyphs land exactly where drawText puts them.
        layout->draw(&painter_, QPointF(left, baseline - layout->lineAt(0).ascent()));
    } else {
        painter_.drawText(QPointF(left, baseline), pageText(font, text));
    }
    clearVectorUpperHalves();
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
    clearVectorUpperHalves();
    QPainter painter(&image);
    PainterCanvas canvas(painter, pageToDeviceTransform(px, px, pageHeight));
    canvas.clipLinesTo(image.rect());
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

void paintSvgPage(QPaintDevice& svg, int pageHeight, const PagePainter& paint, QStringList* errors) {
    QPainter painter(&svg);
    {
        PainterCanvas canvas(painter, pageToDeviceTransform(1, 1, pageHeight));
        paint(canvas);
        if (errors) *errors += canvas.takeErrors();
    }
    painter.end();
}

}  // namespace drawing
