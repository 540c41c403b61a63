/*
 * Replays WMF and EMF records onto a QPainter through a Player that keeps a GDI-like device
 * context: pen, brush, font, colours, alignment, map mode, window, viewport, world transform,
 * saved states and the object tables. playWmf and playEmf walk the records, check each record's
 * size against the file and raise EGraphicFormat at a damaged one, leaving what was already drawn.
 * Each record is wrapped in WmfRecord or EmfRecord, whose has() tests keep argument reads inside
 * the record, and dispatchers route it to state, object, shape, text or bitmap handlers. Every
 * primitive maps logical coordinates through logicalToTarget, composed with the painter's
 * transform taken at the start.
 */
#include "MetafilePlayer.h"

#include <images/GraphicFormat.h>
#include <images/Metafile.h>

#include <platform/Cp1250.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace images::detail {

namespace {

// Enough saved states and objects for any real picture; more are ignored.
constexpr std::size_t kMaxSavedStates = 4096;
// Objects past this count, or enhanced-form indexes at or above it, are dropped, and a later
// select of them finds nothing.
constexpr std::size_t kMaxObjects = 65536;
// Only bitmaps drawn with this plain source-copy raster operation are shown; stretchDib skips any
// other.
constexpr uint32_t kSrcCopy = 0x00CC0020;
// Text in a font of this charset is decoded as code page 1250; every other charset is read as
// Latin-1.
constexpr int kEasternEuropeCharset = 238;

// Pen styles, brush styles, background modes and text alignment bits of the device context.
enum : int { PsSolid = 0, PsDash = 1, PsDot = 2, PsDashDot = 3, PsDashDotDot = 4, PsNull = 5, PsAlternate = 8 };
enum : int { BsSolid = 0, BsNull = 1, BsHatched = 2 };
enum : int { Transparent = 1, Opaque = 2 };
enum : uint32_t { TaUpdateCp = 1, TaRight = 2, TaCenter = 6, TaBottom = 8, TaBaseline = 24 };
enum : uint32_t { EtoOpaque = 2, EtoClipped = 4 };
enum : int { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };

// A COLORREF holds red in its low byte, then green, then blue; the top byte is ignored.
QColor colorRef(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

struct Pen {
    int style = PsSolid;
    double width = 0;  // logical units; 0: one device pixel
    QColor color = Qt::black;
};

struct Brush {
    int style = BsSolid;
    QColor color = Qt::white;
    // Hatch index 0 to 5, turned into a Qt pattern by prepare; any other index fills solid.
    int hatch = 0;
};

struct Font {
    double height = 0;   // logical units: negative the character height, positive the cell height
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int charset = 0;
    QString face;
};

// One slot of either object table; Other marks an object that takes a slot but changes nothing
// when selected, and Empty a free slot.
struct GdiObject {
    enum Type { Empty, PenObject, BrushObject, FontObject, Other } type = Empty;
    Pen pen;
    Brush brush;
    Font font;
};

// The whole device context, copied as a unit by saveDc and restoreDc; its defaults are those of a
// fresh context: black pen, white solid brush, opaque background, text map mode.
struct DcState {
    Pen pen;
    Brush brush;
    Font font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    int bkMode = Opaque;
    uint32_t textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF position;
    int mapMode = MmText;
    QPointF windowOrg, viewportOrg;
    // Extents start at 1 so the mapping never divides by zero before a record sets them.
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    QTransform world;
};

// Used for the pixels-per-millimetre ratios, which fall back to 1 when not finite.
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// The device context and the primitives, shared by both record forms.
class Player {
public:
    // base_ keeps the painter's transform at construction; every drawing transform is composed
    // with it, so the picture lands wherever the caller's painter put the target.
    Player(QPainter& painter, const QRectF& target, bool enhanced)
        : painter_(painter), base_(painter.transform()), target_(target), enhanced_(enhanced) {}

    // Public so the record handlers set plain attributes directly; the setters exist for values
    // that need checking.
    DcState dc;
    // The 16-bit form's objects by slot. The enhanced form's by the index its records give, which may be
    // any below kMaxObjects: kept by index, so that a high one costs no table of empty slots below it.
    std::vector<GdiObject> objects;
    std::map<uint32_t, GdiObject> indexedObjects;
    // The fixed part of the mapping: from the frame (EMF device units) onto the target.
    QTransform frameToTarget;
    // Reference device pixels per millimetre (EMF metric map modes).
    double pixelsPerMmX = 1, pixelsPerMmY = 1;

    // Logical coordinates to the painter's coordinates at the start of playing.
    QTransform logicalToTarget() const {
        QTransform page;
        if (!enhanced_) {
            // A 16-bit picture's window is what fills the target; its viewport is the target itself.
            double sx = target_.width() / dc.windowExt.width(), sy = target_.height() / dc.windowExt.height();
            // Isotropic keeps both scales at the smaller magnitude with their own signs, so a
            // flipped axis stays flipped.
            if (dc.mapMode == MmIsotropic) {
                const double s = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(s, sx);
                sy = std::copysign(s, sy);
            }
            // QTransform products apply left to right: the window origin is moved to 0, the result
            // scaled, then moved to the target's corner.
            page = QTransform::fromTranslate(-dc.windowOrg.x(), -dc.windowOrg.y()) * QTransform::fromScale(sx, sy) *
                   QTransform::fromTranslate(target_.left(), target_.top());
            return page;
        }
        // Enhanced form: MmText keeps one device unit per logical unit; the metric, English and
        // twips modes turn their unit into reference-device pixels and point y upward with a
        // negative scale.
        double sx = 1, sy = 1;
        switch (dc.mapMode) {
        // LoMetric is 0.1 mm a unit: at 3.78 pixels per mm one unit is 0.378 pixels.
        case MmLoMetric: sx = 0.1 * pixelsPerMmX, sy = -0.1 * pixelsPerMmY; break;
        case MmHiMetric: sx = 0.01 * pixelsPerMmX, sy = -0.01 * pixelsPerMmY; break;
        case MmLoEnglish: sx = 0.254 * pixelsPerMmX, sy = -0.254 * pixelsPerMmY; break;
        case MmHiEnglish: sx = 0.0254 * pixelsPerMmX, sy = -0.0254 * pixelsPerMmY; break;
        // A twip is 1/1440 inch, that is 25.4 / 1440 mm.
        case MmTwips: sx = 25.4 / 1440 * pixelsPerMmX, sy = -25.4 / 1440 * pixelsPerMmY; break;
        case MmIsotropic:
        case MmAnisotropic:
            sx = dc.viewportExt.width() / dc.windowExt.width();
            sy = dc.viewportExt.height() / dc.windowExt.height();
            if (dc.mapMode == MmIsotropic) {
                const double s = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(s, sx);
                sy = std::copysign(s, sy);
            }
            break;
        default: break;
        }
        page = QTransform::fromTranslate(-dc.windowOrg.x(), -dc.windowOrg.y()) * QTransform::fromScale(sx, sy) *
               QTransform::fromTranslate(dc.viewportOrg.x(), dc.viewportOrg.y());
        // The world transform applies first, then the page mapping, then the frame onto the
        // target; the callers add base_ after it.
        return dc.world * page * frameToTarget;
    }

    // ---- state records
    void setWindowExt(double cx, double cy) {
        // A zero extent is ignored, keeping the divisions in logicalToTarget finite.
        if (cx != 0 && cy != 0) dc.windowExt = QSizeF(cx, cy);
    }
    void setViewportExt(double cx, double cy) {
        if (cx != 0 && cy != 0) dc.viewportExt = QSizeF(cx, cy);
    }
    void setMapMode(int mode) {
        // A mode number outside 1 to 8 leaves the mode unchanged.
        if (mode >= MmText && mode <= MmAnisotropic) dc.mapMode = mode;
    }
    // 2 selects winding fill; 1 or any other value gives alternate (odd-even) fill.
    void setFillMode(int mode) { dc.fillRule = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill; }
    void setBkMode(int mode) {
        if (mode == Transparent || mode == Opaque) dc.bkMode = mode;
    }
    void saveDc() {
        // Past kMaxSavedStates further saves are dropped, so a later restore reaches only the kept
        // states.
        if (saved_.size() < kMaxSavedStates) saved_.push_back(dc);
    }
    // Negative: that many states back; positive: the state saved as that number.
    void restoreDc(int64_t which) {
        const int64_t count = int64_t(saved_.size());
        // E.g. with 3 saved states, -1 gives index 2 (the latest) and 1 gives index 0; restoring
        // drops that state and every later one.
        const int64_t index = which < 0 ? count + which : which - 1;
        if (index < 0 || index >= count) return;
        dc = saved_[std::size_t(index)];
        saved_.resize(std::size_t(index));
    }

    // ---- objects
    // The 16-bit form puts a new object in the lowest free slot; slots below firstFree_ are taken.
    void addObject(const GdiObject& object) {
        while (firstFree_ < objects.size() && objects[firstFree_].type != GdiObject::Empty) ++firstFree_;
        // When every slot is taken the object goes on the end; once kMaxObjects slots exist it is
        // dropped.
        if (firstFree_ < objects.size()) objects[firstFree_] = object;
        else if (objects.size() < kMaxObjects) objects.push_back(object);
    }
    void setObject(uint32_t index, const GdiObject& object) {
        // Enhanced objects are kept by the index in their record; an existing index is replaced,
        // and one at or above kMaxObjects is ignored.
        if (index < kMaxObjects) indexedObjects[index] = object;
    }
    void selectObject(uint32_t index) {
        // In the enhanced form a set top bit names a stock object by the low 31 bits.
        if (enhanced_ && (index & 0x80000000u)) return selectStockObject(index & 0x7FFFFFFFu);
        const GdiObject* o = nullptr;
        if (enhanced_) {
            const auto at = indexedObjects.find(index);
            if (at != indexedObjects.end()) o = &at->second;
        } else if (index < objects.size()) {
            o = &objects[index];
        }
        // An unknown or empty slot, or an Other object, leaves the context as it is.
        if (!o) return;
        if (o->type == GdiObject::PenObject) dc.pen = o->pen;
        if (o->type == GdiObject::BrushObject) dc.brush = o->brush;
        if (o->type == GdiObject::FontObject) dc.font = o->font;
    }
    void deleteObject(uint32_t index) {
        if (enhanced_) {
            indexedObjects.erase(index);
            return;
        }
        if (index >= objects.size()) return;
        objects[index] = GdiObject();
        // Lowering firstFree_ lets the next addObject reuse the freed slot, keeping the rule that
        // new objects take the lowest free slot.
        firstFree_ = std::min<std::size_t>(firstFree_, index);
    }
    void selectStockObject(uint32_t stock) {
        // Stock numbers 0 to 4 give brushes from white to black in these greys, 5 the null brush,
        // 6 to 8 white, black and null pens, 10 to 17 the default font; any other number does
        // nothing.
        static const int greys[] = {255, 192, 128, 64, 0};
        if (stock <= 4) dc.brush = Brush{BsSolid, QColor(greys[stock], greys[stock], greys[stock]), 0};
        if (stock == 5) dc.brush = Brush{BsNull, Qt::white, 0};
        if (stock == 6) dc.pen = Pen{PsSolid, 0, Qt::white};
        if (stock == 7) dc.pen = Pen{PsSolid, 0, Qt::black};
        if (stock == 8) dc.pen = Pen{PsNull, 0, Qt::black};
        if (stock >= 10 && stock <= 17) dc.font = Font();
    }

    // ---- primitives, in logical coordinates
    void moveTo(QPointF p) { dc.position = p; }
    void lineTo(QPointF p) {
        // The current position moves even when nothing is drawn.
        if (prepare(false)) painter_.drawLine(dc.position, p);
        dc.position = p;
    }
    void polyline(const std::vector<QPointF>& points) {
        // Fewer than two points draw nothing.
        if (points.size() >= 2 && prepare(false)) painter_.drawPolyline(points.data(), int(points.size()));
    }
    void polylineTo(const std::vector<QPointF>& points) {
        if (points.empty()) return;
        // The polyline starts at the current position, which then moves to the last given point.
        std::vector<QPointF> all{dc.position};
        all.insert(all.end(), points.begin(), points.end());
        polyline(all);
        dc.position = points.back();
    }
    void polygon(const std::vector<QPointF>& points) {
        if (points.size() >= 2 && prepare(true)) painter_.drawPolygon(points.data(), int(points.size()), dc.fillRule);
    }
    // Several polygons filled as one area, or several open polylines.
    void polyPoly(const std::vector<std::vector<QPointF>>& parts, bool closed) {
        // One path, so overlapping polygons fill together under the context's fill rule; empty
        // parts are skipped.
        QPainterPath path;
        path.setFillRule(dc.fillRule);
        for (const auto& part : parts) {
            if (part.empty()) continue;
            path.moveTo(part.front());
            for (std::size_t i = 1; i < part.size(); ++i) path.lineTo(part[i]);
            if (closed) path.closeSubpath();
        }
        if (!path.isEmpty() && prepare(closed)) painter_.drawPath(path);
    }
    void polyBezier(const std::vector<QPointF>& points, bool fromPosition) {
        std::vector<QPointF> all;
        if (fromPosition) all.push_back(dc.position);
        all.insert(all.end(), points.begin(), points.end());
        // The points are a start and then three per curve; fewer than 4 in all draw nothing, and a
        // trailing group of fewer than three is left out. E.g. 7 points give two curves, 9 points
        // still two.
        if (all.size() < 4) return;
        QPainterPath path(all.front());
        for (std::size_t i = 1; i + 2 < all.size(); i += 3) path.cubicTo(all[i], all[i + 1], all[i + 2]);
        // Only the form that starts at the current position moves it, to the end of the last full
        // curve.
        if (fromPosition) dc.position = path.currentPosition();
        if (prepare(false)) painter_.drawPath(path);
    }
    void rectangle(const QRectF& r) {
        if (prepare(true)) painter_.drawRect(r.normalized());
    }
    void roundRect(const QRectF& r, double cornerW, double cornerH) {
        // GDI gives the width and height of the corner ellipse, Qt its radii, hence the halving.
        if (prepare(true)) painter_.drawRoundedRect(r.normalized(), std::abs(cornerW) / 2, std::abs(cornerH) / 2);
    }
    void ellipse(const QRectF& r) {
        if (prepare(true)) painter_.drawEllipse(r.normalized());
    }
    enum ArcKind { ArcOnly, Pie, Chord };
    // An arc of the ellipse in the box, counter-clockwise on the device from the radial through
    // `start` to the radial through `end`; the same point twice gives the whole ellipse.
    void arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind) {
        const QRectF r = box.normalized();
        // A box of no width or height draws nothing and keeps the divisions below finite.
        if (r.width() <= 0 || r.height() <= 0) return;
        const QPointF c = r.center();
        auto angle = [&](QPointF p) {
            // The angle is taken on the ellipse scaled to a circle, with y negated so it counts
            // counter-clockwise as Qt's arcs do; e.g. a point straight above the centre gives 90.
            return std::atan2(-(p.y() - c.y()) / r.height(), (p.x() - c.x()) / r.width()) * 180 / M_PI;
        };
        const double a0 = angle(start), a1 = angle(end);
        // Adding 720 keeps fmod's argument positive; e.g. from 350 to 10 degrees sweeps 20.
        double sweep = std::fmod(a1 - a0 + 720, 360);
        if (sweep == 0) sweep = 360;
        // A mapping that mirrors turns counter-clockwise on the device into clockwise here.
        if (logicalToTarget().determinant() * base_.determinant() < 0) sweep -= 360;
        // A whole ellipse (sweep 360) stays whole in the mirrored case.
        if (sweep == 0) sweep = -360;
        QPainterPath path;
        if (kind == Pie)
            path.moveTo(c);
        else
            path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
        // Pie and chord close their path, through the centre for a pie and straight across for a
        // chord.
        if (kind != ArcOnly) path.closeSubpath();
        if (prepare(kind != ArcOnly)) painter_.drawPath(path);
    }

    // Text at the reference point (or the current position), with the font, text colour,
    // background mode and alignment; `opaqueBox` and `clipBox` are the extended text-out's.
    void textOut(QPointF reference, const QString& text, const std::optional<QRectF>& opaqueBox,
                 const std::optional<QRectF>& clipBox) {
        // The opaque and clip boxes are in logical units, so the painter takes the logical mapping
        // before they are used; save and restore keep the clip within this call.
        const QTransform toTarget = logicalToTarget();
        painter_.save();
        painter_.setTransform(toTarget * base_);
        if (clipBox) painter_.setClipRect(clipBox->normalized(), Qt::IntersectClip);
        if (opaqueBox) painter_.fillRect(opaqueBox->normalized(), dc.bkColor);
        // With the update-position bit the text starts at the current position instead of the
        // reference point.
        if (!text.isEmpty()) drawText(toTarget, dc.textAlign & TaUpdateCp ? dc.position : reference, text);
        painter_.restore();
    }

    // A device-independent bitmap drawn into the destination rectangle.
    void stretchDib(const QRectF& dest, QRectF source, QByteArrayView header, QByteArrayView bits, uint32_t rop) {
        if (rop != kSrcCopy || header.size() < 12) return;
        const ByteSource h(reinterpret_cast<const uint8_t*>(header.data()), std::size_t(header.size()));
        // A 12-byte header is the core form with 16-bit sizes; anything else must be at least 40
        // bytes, with 32-bit signed sizes.
        const bool core = h.le32(0) == 12;
        if (!core && (header.size() < 40 || h.le32(0) < 40)) return;
        const int64_t w = core ? h.le16(4) : int32_t(h.le32(4));
        // A positive height is a bottom-up bitmap, a negative one top-down; the size limits apply
        // to its magnitude.
        const int64_t rawH = core ? h.le16(6) : int32_t(h.le32(8));
        if (!pictureSizeAllowed(w, std::abs(rawH))) return;
        // A 14-byte BMP file header is put in front of the header and bits so Qt's BMP reader
        // decodes them: the letters BM, the file size, a zero reserved word and the offset of the
        // bits, each little-endian.
        QByteArray file("BM", 2);
        const uint32_t fileSize = uint32_t(14 + header.size() + bits.size());
        const uint32_t offset = uint32_t(14 + header.size());
        for (uint32_t v : {fileSize, 0u, offset})
            for (int b = 0; b < 4; ++b) file.append(char((v >> (8 * b)) & 0xFF));
        file.append(header.data(), header.size());
        file.append(bits.data(), bits.size());
        const QImage image = QImage::fromData(file, "BMP");
        if (image.isNull()) return;
        // Source rows count from the bottom of a bottom-up bitmap.
        if (rawH > 0) source.moveTop(image.height() - source.top() - source.height());
        // A source with no width or height stands for the whole image.
        if (source.width() <= 0 || source.height() <= 0) source = QRectF(image.rect());
        // Sets the logical-to-target transform, so the destination rectangle is read in logical
        // units.
        if (!prepare(false)) return;
        painter_.drawImage(dest, image, source);
    }

private:
    // Sets the painter for a primitive; false when it would draw nothing (no pen and no fill).
    bool prepare(bool fill) {
        // A mapping that cannot be inverted, such as a zero scale, would collapse the shape, so
        // nothing is drawn.
        const QTransform t = logicalToTarget() * base_;
        if (!t.isInvertible()) return false;
        painter_.setTransform(t);
        QPen pen;
        if (dc.pen.style == PsNull) {
            pen = Qt::NoPen;
        } else {
            pen = QPen(dc.pen.color);
            // A width of 0 or less becomes a cosmetic pen, one device pixel wide at any scale.
            if (dc.pen.width > 0)
                pen.setWidthF(dc.pen.width);
            else
                pen.setCosmetic(true);
            switch (dc.pen.style) {
            case PsDash: pen.setStyle(Qt::DashLine); break;
            case PsDot:
            // Alternate, every other pixel, is shown as dots.
            case PsAlternate: pen.setStyle(Qt::DotLine); break;
            case PsDashDot: pen.setStyle(Qt::DashDotLine); break;
            case PsDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
            default: break;
            }
        }
        painter_.setPen(pen);
        QBrush brush = Qt::NoBrush;
        // Only closed shapes are filled; a null brush leaves none.
        if (fill && dc.brush.style == BsSolid) brush = QBrush(dc.brush.color);
        if (fill && dc.brush.style == BsHatched) {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            brush = QBrush(dc.brush.color,
                           dc.brush.hatch >= 0 && dc.brush.hatch < 6 ? hatches[dc.brush.hatch] : Qt::SolidPattern);
        }
        painter_.setBrush(brush);
        // In opaque mode Qt fills the gaps of dashed pens and hatch patterns with the background
        // colour.
        painter_.setBackgroundMode(dc.bkMode == Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(dc.bkColor);
        // False with a null pen and no brush, so the caller skips the draw.
        return pen.style() != Qt::NoPen || brush.style() != Qt::NoBrush;
    }

    void drawText(const QTransform& toTarget, QPointF reference, const QString& text) {
        // The font is laid out at 100 pixels and scaled to its size on the target.
        constexpr double kLayoutPixels = 100;
        // An empty face name falls back to Arial.
        QFont font(dc.font.face.isEmpty() ? QStringLiteral("Arial") : dc.font.face);
        font.setPixelSize(int(kLayoutPixels));
        // Weight 0 means the default 400; any other value is clamped into Qt's 100 to 900.
        font.setWeight(QFont::Weight(std::clamp(dc.font.weight == 0 ? 400 : dc.font.weight, 100, 900)));
        font.setItalic(dc.font.italic);
        font.setUnderline(dc.font.underline);
        font.setStrikeOut(dc.font.strikeOut);
        const QFontMetricsF metrics(font);
        // Height 0 is taken as 12 logical units.
        const double logicalHeight = dc.font.height == 0 ? 12 : std::abs(dc.font.height);
        const QPointF at = toTarget.map(reference);
        // The height is measured as a vertical logical step mapped to the target, so scaling and
        // rotation in the mapping are followed; e.g. 20 units at 0.5 target pixels per unit give
        // 10.
        const double targetHeight = QLineF(at, toTarget.map(reference + QPointF(0, logicalHeight))).length();
        // A positive height is the cell (ascent and descent), a negative one the character size.
        const double layoutHeight = dc.font.height > 0 ? metrics.ascent() + metrics.descent() : kLayoutPixels;
        // k scales the 100-pixel layout to the target; e.g. a character height of 10 target pixels
        // makes k 0.1.
        const double k = targetHeight / layoutHeight;
        if (!std::isfinite(k) || k <= 0) return;

        const double width = metrics.horizontalAdvance(text);
        double x = 0, y = 0;
        // TaCenter contains the TaRight bit, so it is tested whole before TaRight.
        if ((dc.textAlign & TaCenter) == TaCenter)
            x = -width / 2;
        else if (dc.textAlign & TaRight)
            x = -width;
        // TaBaseline (24) contains TaBottom (8): baseline puts y at 0, bottom raises the text by
        // its descent, and the default top lowers it by its ascent.
        if ((dc.textAlign & TaBaseline) == TaBaseline)
            y = 0;
        else if (dc.textAlign & TaBottom)
            y = -metrics.descent();
        else
            y = metrics.ascent();

        // Scaled to size, turned by the escapement, then moved to the reference point.
        const QTransform t = QTransform::fromScale(k, k) * QTransform().rotate(-double(dc.font.escapement) / 10.0) *
                             QTransform::fromTranslate(at.x(), at.y());
        painter_.setTransform(t * base_);
        painter_.setFont(font);
        painter_.setBackgroundMode(Qt::TransparentMode);  // the opaque box is filled here
        if (dc.bkMode == Opaque)
            painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.ascent() + metrics.descent()), dc.bkColor);
        painter_.setPen(dc.textColor);
        painter_.drawText(QPointF(x, y), text);
        if (dc.textAlign & TaUpdateCp) {
            bool invertible = false;
            // The end of the text, mapped back into logical coordinates, becomes the current
            // position; e.g. right-aligned text ends at its own reference point.
            const QTransform back = (t * toTarget.inverted(&invertible));
            if (invertible) dc.position = back.map(QPointF(x + width, 0));
        }
    }

    QPainter& painter_;
    QTransform base_;
    QRectF target_;
    bool enhanced_;
    std::vector<DcState> saved_;
    // The lowest slot of the 16-bit table that may be free.
    std::size_t firstFree_ = 0;
};

QString ansiText(std::string_view bytes, int charset) {
    // Text stops at the first NUL; without one the whole view is kept.
    const std::string_view text = bytes.substr(0, std::min(bytes.size(), bytes.find('\0')));
    if (charset == kEasternEuropeCharset) return platform::fromCp1250(text);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// ---- the 16-bit form

class WmfRecord {
public:
    // params is where the arguments start, after the 6-byte record head, and bytes is their
    // length; has(n) guards reads of up to n argument bytes.
    WmfRecord(const ByteSource& in, std::size_t params, std::size_t bytes) : in_(in), at_(params), bytes_(bytes) {}
    bool has(std::size_t n) const { return n <= bytes_; }
    int16_t s16(std::size_t o) const { return int16_t(in_.le16(at_ + o)); }
    uint16_t u16(std::size_t o) const { return in_.le16(at_ + o); }
    uint32_t u32(std::size_t o) const { return in_.le32(at_ + o); }
    uint8_t u8(std::size_t o) const { return in_.at(at_ + o); }
    QPointF point(std::size_t o) const { return QPointF(s16(o), s16(o + 2)); }
    // A point stored y first, as the drawing records store their arguments.
    QPointF yx(std::size_t o) const { return QPointF(s16(o + 2), s16(o)); }
    // Four coordinates stored bottom, right, top, left.
    QRectF rect(std::size_t o) const { return QRectF(QPointF(s16(o + 6), s16(o + 4)), QPointF(s16(o + 2), s16(o))); }
    QByteArrayView view(std::size_t o, std::size_t n) const {
        return QByteArrayView(reinterpret_cast<const char*>(in_.data() + at_ + o), qsizetype(n));
    }
    std::size_t size() const { return bytes_; }
    std::vector<QPointF> points(std::size_t o, std::size_t count) const {
        std::vector<QPointF> out;
        // When not all points fit the result is empty, so the callers draw nothing for a short
        // record.
        if (!has(o + count * 4)) return out;
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) out.push_back(point(o + i * 4));
        return out;
    }

private:
    const ByteSource& in_;
    std::size_t at_;
    std::size_t bytes_;
};

// The size of a packed bitmap's header and colour table, or 0 when it does not fit.
std::size_t packedDibHeader(QByteArrayView dib) {
    if (dib.size() < 12) return 0;
    const ByteSource h(reinterpret_cast<const uint8_t*>(dib.data()), std::size_t(dib.size()));
    const uint32_t headerSize = h.le32(0);
    std::size_t colours = 0, entry = 4, masks = 0;
    if (headerSize == 12) {
        const uint16_t bits = h.le16(10);
        // A core header's colour table has 2^bits entries of 3 bytes for up to 8 bits and none
        // above that.
        colours = bits <= 8 ? std::size_t(1) << bits : 0;
        entry = 3;
    } else {
        if (headerSize < 40 || !h.holds(0, 40)) return 0;
        const uint16_t bits = h.le16(14);
        const uint32_t compression = h.le32(16);
        const uint32_t used = h.le32(32);
        // A set used-colour count wins; otherwise 2^bits entries of 4 bytes for up to 8 bits. E.g.
        // an 8-bit 40-byte header with none used gives 40 + 256 * 4 = 1064 bytes.
        colours = used != 0 ? used : bits <= 8 ? std::size_t(1) << bits : 0;
        if (colours > 256 && bits <= 8) return 0;
        if (colours > 65536) return 0;
        // Compression 3 and 6 with a 40-byte header put three or four 4-byte masks before the
        // table.
        if (headerSize == 40 && compression == 3) masks = 12;
        if (headerSize == 40 && compression == 6) masks = 16;
    }
    const std::size_t total = headerSize + masks + colours * entry;
    // The header and table must lie inside the data, or the bitmap is skipped.
    return h.holds(0, total) ? total : 0;
}

void wmfFont(const WmfRecord& r, Player& p) {
    // A short record still takes a slot, so later objects keep the slot numbers the file expects.
    if (!r.has(18)) return p.addObject(GdiObject{GdiObject::Other, {}, {}, {}});
    Font f;
    f.height = r.s16(0);
    f.escapement = r.s16(4);
    f.weight = r.s16(8);
    f.italic = r.u8(10) != 0;
    f.underline = r.u8(11) != 0;
    f.strikeOut = r.u8(12) != 0;
    f.charset = r.u8(13);
    // The face name is at most 32 bytes from offset 18, cut again at its NUL by ansiText.
    const std::size_t faceBytes = std::min<std::size_t>(32, r.size() - 18);
    const QByteArrayView face = r.view(18, faceBytes);
    f.face = ansiText(std::string_view(face.data(), std::size_t(face.size())), f.charset);
    p.addObject(GdiObject{GdiObject::FontObject, {}, {}, f});
}

void wmfDib(const WmfRecord& r, Player& p, uint16_t function) {
    // Argument layouts: the raster operation first, then source and destination, then the bitmap.
    uint32_t rop = r.u32(0);
    QRectF source, dest;
    std::size_t dibAt = 0;
    if (function == 0x0F43) {  // STRETCHDIB: with the colour usage word
        if (!r.has(22)) return;
        // Each rectangle is stored height, width, y, x, so x comes from the highest offset.
        source = QRectF(r.s16(12), r.s16(10), r.s16(8), r.s16(6));
        dest = QRectF(r.s16(20), r.s16(18), r.s16(16), r.s16(14));
        dibAt = 22;
    } else if (function == 0x0B41) {  // DIBSTRETCHBLT
        if (!r.has(21)) return;
        source = QRectF(r.s16(10), r.s16(8), r.s16(6), r.s16(4));
        dest = QRectF(r.s16(18), r.s16(16), r.s16(14), r.s16(12));
        dibAt = 20;
    } else {  // DIBBITBLT
        if (!r.has(17)) return;
        // DIBBITBLT copies at one size, width at 10 and height at 8; source and destination differ
        // only in their corners.
        const QSizeF size(r.s16(10), r.s16(8));
        source = QRectF(QPointF(r.s16(6), r.s16(4)), size);
        dest = QRectF(QPointF(r.s16(14), r.s16(12)), size);
        dibAt = 16;
    }
    const QByteArrayView dib = r.view(dibAt, r.size() - dibAt);
    const std::size_t header = packedDibHeader(dib);
    if (header == 0) return;
    // The bits are whatever follows the header and colour table up to the record's end.
    p.stretchDib(dest, source, dib.first(qsizetype(header)), dib.sliced(qsizetype(header)), rop);
}

// Records that set the device context's attributes, its saved states and the current position.
bool playWmfState(const WmfRecord& r, uint16_t function, Player& p) {
    switch (function) {
    case 0x020B:  // SETWINDOWORG
        // The origin is stored y first.
        if (r.has(4)) p.dc.windowOrg = r.yx(0);
        return true;
    case 0x020C:  // SETWINDOWEXT
        // The extent is stored y first as well, so the arguments are passed swapped.
        if (r.has(4)) p.setWindowExt(r.s16(2), r.s16(0));
        return true;
    case 0x0103:  // SETMAPMODE
        if (r.has(2)) p.setMapMode(r.s16(0));
        return true;
    case 0x0102:  // SETBKMODE
        if (r.has(2)) p.setBkMode(r.s16(0));
        return true;
    case 0x0201:  // SETBKCOLOR
        if (r.has(4)) p.dc.bkColor = colorRef(r.u32(0));
        return true;
    case 0x0209:  // SETTEXTCOLOR
        if (r.has(4)) p.dc.textColor = colorRef(r.u32(0));
        return true;
    case 0x012E:  // SETTEXTALIGN
        if (r.has(2)) p.dc.textAlign = r.u16(0);
        return true;
    case 0x0106:  // SETPOLYFILLMODE
        if (r.has(2)) p.setFillMode(r.s16(0));
        return true;
    case 0x001E:  // SAVEDC
        p.saveDc();
        return true;
    case 0x0127:  // RESTOREDC
        // Negative values count back from the latest saved state, positive ones name a saved
        // state.
        if (r.has(2)) p.restoreDc(r.s16(0));
        return true;
    case 0x0214:  // MOVETO
        if (r.has(4)) p.moveTo(r.yx(0));
        return true;
    default: return false;
    }
}

// Records that make, select and delete pens, brushes, fonts and the objects that only take a slot.
bool playWmfObject(const WmfRecord& r, uint16_t function, Player& p) {
    switch (function) {
    case 0x02FA:  // CREATEPENINDIRECT: style, width (x, y), colour
        if (r.has(10))
            p.addObject(
                GdiObject{GdiObject::PenObject, Pen{r.u16(0) & 0x0F, double(r.s16(2)), colorRef(r.u32(6))}, {}, {}});
        else
            p.addObject(GdiObject{GdiObject::Other, {}, {}, {}});
        return true;
    case 0x02FC:  // CREATEBRUSHINDIRECT: style, colour, hatch
        if (r.has(8))
            p.addObject(GdiObject{GdiObject::BrushObject, {}, Brush{r.u16(0), colorRef(r.u32(2)), r.u16(6)}, {}});
        else
            p.addObject(GdiObject{GdiObject::Other, {}, {}, {}});
        return true;
    case 0x02FB:  // CREATEFONTINDIRECT
        wmfFont(r, p);
        return true;
    case 0x00F7:                                               // CREATEPALETTE
    case 0x01F9:                                               // CREATEPATTERNBRUSH
    case 0x0142:                                               // DIBCREATEPATTERNBRUSH
    case 0x06FF:                                               // CREATEREGION
        p.addObject(GdiObject{GdiObject::Other, {}, {}, {}});  // takes a slot; not drawn with
        return true;
    case 0x012D:  // SELECTOBJECT
        if (r.has(2)) p.selectObject(r.u16(0));
        return true;
    case 0x01F0:  // DELETEOBJECT
        if (r.has(2)) p.deleteObject(r.u16(0));
        return true;
    default: return false;
    }
}

// POLYPOLYGON: the number of polygons, their point counts, then all points.
void wmfPolyPolygon(const WmfRecord& r, Player& p) {
    if (!r.has(2)) return;
    // n, then n words of point counts, then the points; a polygon whose points do not fit drops
    // the whole record.
    const std::size_t n = r.u16(0);
    if (!r.has(2 + n * 2)) return;
    std::vector<std::vector<QPointF>> parts;
    std::size_t at = 2 + n * 2;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t count = r.u16(2 + i * 2);
        if (!r.has(at + count * 4)) return;
        parts.push_back(r.points(at, count));
        at += count * 4;
    }
    p.polyPoly(parts, true);
}

// Records that draw lines and shapes.
bool playWmfShape(const WmfRecord& r, uint16_t function, Player& p) {
    switch (function) {
    case 0x0213:  // LINETO
        if (r.has(4)) p.lineTo(r.yx(0));
        return true;
    case 0x0325:  // POLYLINE
    case 0x0324:  // POLYGON
        if (r.has(2)) {
            // A negative point count is taken as 0.
            const auto points = r.points(2, std::size_t(std::max<int16_t>(r.s16(0), 0)));
            if (function == 0x0325)
                p.polyline(points);
            else
                p.polygon(points);
        }
        return true;
    case 0x0538:  // POLYPOLYGON
        wmfPolyPolygon(r, p);
        return true;
    case 0x041B:  // RECTANGLE
        if (r.has(8)) p.rectangle(r.rect(0));
        return true;
    case 0x0418:  // ELLIPSE
        if (r.has(8)) p.ellipse(r.rect(0));
        return true;
    case 0x061C:  // ROUNDRECT
        // Corner height at 0 and width at 2, then the rectangle from 4.
        if (r.has(12)) p.roundRect(r.rect(4), r.s16(2), r.s16(0));
        return true;
    case 0x0817:  // ARC
    case 0x081A:  // PIE
    case 0x0830:  // CHORD
        if (r.has(16))
            p.arc(r.rect(8), r.yx(4), r.yx(0),
                  function == 0x0817   ? Player::ArcOnly
                  : function == 0x081A ? Player::Pie
                                       : Player::Chord);
        return true;
    default: return false;
    }
}

// TEXTOUT: length, the string padded to a word, y, x.
void wmfTextOut(const WmfRecord& r, Player& p) {
    if (!r.has(2)) return;
    const std::size_t n = std::size_t(std::max<int16_t>(r.s16(0), 0));
    // The string is padded to an even length; e.g. 5 characters take 6 bytes, with y at 8 and x at
    // 10.
    const std::size_t padded = (n + 1) & ~std::size_t(1);
    if (!r.has(2 + padded + 4)) return;
    const QByteArrayView s = r.view(2, n);
    p.textOut(r.yx(2 + padded), ansiText(std::string_view(s.data(), n), p.dc.font.charset), std::nullopt, std::nullopt);
}

// EXTTEXTOUT: y, x, length, options, [rectangle], string.
void wmfExtTextOut(const WmfRecord& r, Player& p) {
    if (!r.has(8)) return;
    const QPointF at = r.yx(0);
    const std::size_t n = std::size_t(std::max<int16_t>(r.s16(4), 0));
    const uint16_t options = r.u16(6);
    std::size_t stringAt = 8;
    std::optional<QRectF> box;
    // The rectangle is there when either option is set; it is stored left, top, right, bottom,
    // unlike the drawing records.
    if (options & (EtoOpaque | EtoClipped)) {
        if (!r.has(16)) return;
        box = QRectF(QPointF(r.s16(8), r.s16(10)), QPointF(r.s16(12), r.s16(14)));
        stringAt = 16;
    }
    // Only n bytes are read; whatever follows the string is ignored.
    if (!r.has(stringAt + n)) return;
    const QByteArrayView s = r.view(stringAt, n);
    p.textOut(at, ansiText(std::string_view(s.data(), n), p.dc.font.charset), options & EtoOpaque ? box : std::nullopt,
              options & EtoClipped ? box : std::nullopt);
}

void playWmfRecord(const WmfRecord& r, uint16_t function, Player& p) {
    // Each of the three handlers returns true for the functions it owns, so a record runs at most
    // one handler.
    if (playWmfState(r, function, p) || playWmfObject(r, function, p) || playWmfShape(r, function, p)) return;
    switch (function) {
    case 0x0521: wmfTextOut(r, p); break;     // TEXTOUT
    case 0x0A32: wmfExtTextOut(r, p); break;  // EXTTEXTOUT
    case 0x0F43:                              // STRETCHDIB
    case 0x0B41:                              // DIBSTRETCHBLT
    case 0x0940:                              // DIBBITBLT
        wmfDib(r, p, function);
        break;
    default: break;  // any other record is skipped
    }
}

// ---- the enhanced form

class EmfRecord {
public:
    // Unlike WmfRecord, at is the record start, so argument offsets include the 8-byte type and
    // size.
    EmfRecord(const ByteSource& in, std::size_t at, std::size_t bytes) : in_(in), at_(at), bytes_(bytes) {}
    bool has(std::size_t n) const { return n <= bytes_; }
    std::size_t size() const { return bytes_; }
    int32_t s32(std::size_t o) const { return int32_t(in_.le32(at_ + o)); }
    uint32_t u32(std::size_t o) const { return in_.le32(at_ + o); }
    int16_t s16(std::size_t o) const { return int16_t(in_.le16(at_ + o)); }
    uint16_t u16(std::size_t o) const { return in_.le16(at_ + o); }
    uint8_t u8(std::size_t o) const { return in_.at(at_ + o); }
    float f32(std::size_t o) const {
        const uint32_t bits = u32(o);
        float f;
        // The bits are reinterpreted as a float, as stored.
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    QPointF point(std::size_t o) const { return QPointF(s32(o), s32(o + 4)); }
    QRectF rect(std::size_t o) const { return QRectF(QPointF(s32(o), s32(o + 4)), QPointF(s32(o + 8), s32(o + 12))); }
    QByteArrayView view(std::size_t o, std::size_t n) const {
        return QByteArrayView(reinterpret_cast<const char*>(in_.data() + at_ + o), qsizetype(n));
    }
    // A part of the record given by offset and length, when it lies inside the record.
    std::optional<QByteArrayView> part(uint64_t offset, uint64_t length) const {
        // Compares against the room left, so a huge offset or length cannot overflow.
        if (offset > bytes_ || length > bytes_ - offset) return std::nullopt;
        return view(std::size_t(offset), std::size_t(length));
    }
    // `count` points of 32 or 16 bits from `o`; empty when they do not fit.
    std::vector<QPointF> points(std::size_t o, uint64_t count, bool small) const {
        const std::size_t size = small ? 4 : 8;
        std::vector<QPointF> out;
        // The count is compared with the room divided by the point size, so a huge count cannot
        // overflow the product.
        if (o > bytes_ || count > (bytes_ - o) / size) return out;
        out.reserve(std::size_t(count));
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t a = o + i * size;
            out.push_back(small ? QPointF(s16(a), s16(a + 2)) : point(a));
        }
        return out;
    }
    QTransform xform(std::size_t o) const {
        return QTransform(f32(o), f32(o + 4), f32(o + 8), f32(o + 12), f32(o + 16), f32(o + 20));
    }
    bool xformFinite(std::size_t o) const {
        for (std::size_t i = 0; i < 6; ++i)
            if (!std::isfinite(f32(o + 4 * i))) return false;
        return true;
    }

private:
    const ByteSource& in_;
    std::size_t at_;
    std::size_t bytes_;
};

Font emfFont(const EmfRecord& r) {
    Font f;
    // Font fields sit after the type, size and object index: height at 12, escapement at 20,
    // weight at 28, the flag bytes from 32, the face name from 40.
    f.height = r.s32(12);
    f.escapement = r.s32(20);
    f.weight = r.s32(28);
    f.italic = r.u8(32) != 0;
    f.underline = r.u8(33) != 0;
    f.strikeOut = r.u8(34) != 0;
    f.charset = r.u8(35);
    QString face;
    // Up to 32 UTF-16 units, ending at a zero; the caller has checked has(104), which covers all
    // of them.
    for (std::size_t i = 0; i < 32; ++i) {
        const uint16_t c = r.u16(40 + 2 * i);
        if (c == 0) break;
        face.append(QChar(c));
    }
    f.face = face;
    return f;
}

void emfPolyPoly(const EmfRecord& r, Player& p, bool small, bool closed) {
    if (!r.has(32)) return;
    // n part counts follow the 32-byte head, then total points, 8 bytes each or 4 in the 16-bit
    // form.
    const uint64_t n = r.u32(24), total = r.u32(28);
    // n is bounded by the room left, so pointsAt cannot overflow.
    if (n > (r.size() - 32) / 4) return;
    const std::size_t pointsAt = 32 + std::size_t(n) * 4;
    const std::vector<QPointF> all = r.points(pointsAt, total, small);
    // points() returns empty when the points do not fit, so any mismatch drops the record.
    if (all.size() != total) return;
    std::vector<std::vector<QPointF>> parts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t count = r.u32(32 + i * 4);
        // The parts must fit within the total; one that would run past it drops the record.
        if (count > all.size() - at) return;
        parts.emplace_back(all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(at + count));
        at += std::size_t(count);
    }
    p.polyPoly(parts, closed);
}

void emfText(const EmfRecord& r, Player& p, bool wide) {
    if (!r.has(76)) return;
    // Reference point at 36, character count at 44, string offset from the record start at 48,
    // options at 52, rectangle at 56.
    const QPointF reference = r.point(36);
    const uint64_t n = r.u32(44);
    const uint32_t options = r.u32(52);
    // Wide strings take two bytes a character; part() keeps the string inside the record.
    const auto chars = r.part(r.u32(48), n * (wide ? 2 : 1));
    if (!chars) return;
    QString text;
    if (wide) {
        text.reserve(qsizetype(n));
        for (qsizetype i = 0; i < qsizetype(n); ++i)
            text.append(QChar(uint16_t(uint8_t(chars->at(2 * i)) | (uint8_t(chars->at(2 * i + 1)) << 8))));
    } else {
        text = ansiText(std::string_view(chars->data(), std::size_t(chars->size())), p.dc.font.charset);
    }
    const QRectF box = r.rect(56);
    p.textOut(reference, text, options & EtoOpaque ? std::optional<QRectF>(box) : std::nullopt,
              options & EtoClipped ? std::optional<QRectF>(box) : std::nullopt);
}

// A bitmap record: destination, source, and where its header and bits lie in the record.
void emfBitmap(const EmfRecord& r, Player& p, QRectF dest, QRectF source, std::size_t headerField, uint32_t rop) {
    // headerField gives four words: the offset and size of the bitmap header, then of its bits,
    // offsets counted from the record start.
    const auto header = r.part(r.u32(headerField), r.u32(headerField + 4));
    const auto bits = r.part(r.u32(headerField + 8), r.u32(headerField + 12));
    if (!header || !bits || header->isEmpty()) return;
    p.stretchDib(dest, source, *header, *bits, rop);
}

// MODIFYWORLDTRANSFORM: the transform and how it combines with the current one.
void emfModifyWorld(const EmfRecord& r, Player& p) {
    // Non-finite values are refused so the world transform stays usable.
    if (!r.has(36) || !r.xformFinite(8)) return;
    const QTransform x = r.xform(8);
    switch (r.u32(32)) {
    // Mode 1 resets to identity, 2 applies x before the current transform, 3 after it, 4 replaces
    // it; any other mode is ignored.
    case 1: p.dc.world = QTransform(); break;
    case 2: p.dc.world = x * p.dc.world; break;
    case 3: p.dc.world = p.dc.world * x; break;
    case 4: p.dc.world = x; break;
    default: break;
    }
}

// Records that set the device context's attributes, its transforms, its saved states and the
// current position.
bool playEmfState(const EmfRecord& r, uint32_t type, Player& p) {
    switch (type) {
    case 9:  // SETWINDOWEXTEX
        // The enhanced form stores extents and points x first, in 32 bits.
        if (r.has(16)) p.setWindowExt(r.s32(8), r.s32(12));
        return true;
    case 10:  // SETWINDOWORGEX
        if (r.has(16)) p.dc.windowOrg = r.point(8);
        return true;
    case 11:  // SETVIEWPORTEXTEX
        if (r.has(16)) p.setViewportExt(r.s32(8), r.s32(12));
        return true;
    case 12:  // SETVIEWPORTORGEX
        if (r.has(16)) p.dc.viewportOrg = r.point(8);
        return true;
    case 17:  // SETMAPMODE
        if (r.has(12)) p.setMapMode(r.s32(8));
        return true;
    case 18:  // SETBKMODE
        if (r.has(12)) p.setBkMode(r.s32(8));
        return true;
    case 19:  // SETPOLYFILLMODE
        if (r.has(12)) p.setFillMode(r.s32(8));
        return true;
    case 22:  // SETTEXTALIGN
        if (r.has(12)) p.dc.textAlign = r.u32(8);
        return true;
    case 24:  // SETTEXTCOLOR
        if (r.has(12)) p.dc.textColor = colorRef(r.u32(8));
        return true;
    case 25:  // SETBKCOLOR
        if (r.has(12)) p.dc.bkColor = colorRef(r.u32(8));
        return true;
    case 27:  // MOVETOEX
        if (r.has(16)) p.moveTo(r.point(8));
        return true;
    case 33:  // SAVEDC
        p.saveDc();
        return true;
    case 34:  // RESTOREDC
        if (r.has(12)) p.restoreDc(r.s32(8));
        return true;
    case 35:  // SETWORLDTRANSFORM
        // Refused when not finite, as in MODIFYWORLDTRANSFORM.
        if (r.has(32) && r.xformFinite(8)) p.dc.world = r.xform(8);
        return true;
    case 36:  // MODIFYWORLDTRANSFORM
        emfModifyWorld(r, p);
        return true;
    default: return false;
    }
}

// EXTCREATEPEN: index, bitmap, style, width, brush style, colour.
void emfExtCreatePen(const EmfRecord& r, Player& p) {
    if (!r.has(48)) return;
    // A width above INT32_MAX is taken as 0, a cosmetic pen.
    Pen pen{int(r.u32(28) & 0x0F), double(r.u32(32) > uint32_t(INT32_MAX) ? 0 : r.u32(32)), colorRef(r.u32(40))};
    // A null brush style makes the pen draw nothing.
    if (r.u32(36) == BsNull) pen.style = PsNull;
    if (!(r.u32(28) & 0x00010000)) pen.width = 0;  // a cosmetic pen is one pixel wide
    p.setObject(r.u32(8), GdiObject{GdiObject::PenObject, pen, {}, {}});
}

// Records that make, select and delete pens, brushes and fonts.
bool playEmfObject(const EmfRecord& r, uint32_t type, Player& p) {
    switch (type) {
    case 37:  // SELECTOBJECT
        if (r.has(12)) p.selectObject(r.u32(8));
        return true;
    case 40:  // DELETEOBJECT
        // Stock objects, with the top bit set, are never deleted.
        if (r.has(12) && !(r.u32(8) & 0x80000000u)) p.deleteObject(r.u32(8));
        return true;
    case 38:  // CREATEPEN: index, style, width (x), colour
        if (r.has(28))
            p.setObject(
                r.u32(8),
                GdiObject{
                    GdiObject::PenObject, Pen{int(r.u32(12) & 0x0F), double(r.s32(16)), colorRef(r.u32(24))}, {}, {}});
        return true;
    case 95:  // EXTCREATEPEN
        emfExtCreatePen(r, p);
        return true;
    case 39:  // CREATEBRUSHINDIRECT: index, style, colour, hatch
        if (r.has(24))
            p.setObject(
                r.u32(8),
                GdiObject{GdiObject::BrushObject, {}, Brush{int(r.u32(12)), colorRef(r.u32(16)), int(r.u32(20))}, {}});
        return true;
    case 82:  // EXTCREATEFONTINDIRECTW
        if (r.has(104)) p.setObject(r.u32(8), GdiObject{GdiObject::FontObject, {}, {}, emfFont(r)});
        return true;
    default: return false;
    }
}

// POLYBEZIER, POLYGON, POLYLINE, POLYBEZIERTO, POLYLINETO (types 2 to 6) and their 16-bit forms (85
// to 89): a bounding box, the point count, the points.
void emfPoly(const EmfRecord& r, uint32_t type, Player& p) {
    if (!r.has(28)) return;
    const bool small = type >= 85;
    // The 16-bit types map onto the same kinds: 85 onto 2, through 89 onto 6.
    const uint32_t kind = small ? type - 83 : type;
    const std::vector<QPointF> points = r.points(28, r.u32(24), small);
    // A count that does not fit gives no points and the record is skipped.
    if (points.size() != r.u32(24)) return;
    if (kind == 2)
        p.polyBezier(points, false);
    else if (kind == 3)
        p.polygon(points);
    else if (kind == 4)
        p.polyline(points);
    else if (kind == 5)
        p.polyBezier(points, true);
    else
        p.polylineTo(points);
}

// Records that draw lines and shapes.
bool playEmfShape(const EmfRecord& r, uint32_t type, Player& p) {
    switch (type) {
    case 54:  // LINETO
        if (r.has(16)) p.lineTo(r.point(8));
        return true;
    case 42:  // ELLIPSE
        if (r.has(24)) p.ellipse(r.rect(8));
        return true;
    case 43:  // RECTANGLE
        if (r.has(24)) p.rectangle(r.rect(8));
        return true;
    case 44:  // ROUNDRECT
        // Corner width at 24 and height at 28, after the box.
        if (r.has(32)) p.roundRect(r.rect(8), r.s32(24), r.s32(28));
        return true;
    case 45:  // ARC
    case 46:  // CHORD
    case 47:  // PIE
        if (r.has(40))
            p.arc(r.rect(8), r.point(24), r.point(32),
                  type == 45   ? Player::ArcOnly
                  : type == 47 ? Player::Pie
                               : Player::Chord);
        return true;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89: emfPoly(r, type, p); return true;
    case 7: emfPolyPoly(r, p, false, false); return true;  // POLYPOLYLINE
    case 8: emfPolyPoly(r, p, false, true); return true;   // POLYPOLYGON
    case 90: emfPolyPoly(r, p, true, false); return true;  // POLYPOLYLINE16
    case 91: emfPolyPoly(r, p, true, true); return true;   // POLYPOLYGON16
    default: return false;
    }
}

void playEmfRecord(const EmfRecord& r, uint32_t type, Player& p) {
    if (playEmfState(r, type, p) || playEmfObject(r, type, p) || playEmfShape(r, type, p)) return;
    switch (type) {
    case 83: emfText(r, p, false); break;  // EXTTEXTOUTA
    case 84: emfText(r, p, true); break;   // EXTTEXTOUTW
    case 81:                               // STRETCHDIBITS
        if (r.has(80))
            emfBitmap(r, p, QRectF(r.s32(24), r.s32(28), r.s32(72), r.s32(76)),
                      QRectF(r.s32(32), r.s32(36), r.s32(40), r.s32(44)), 48, r.u32(68));
        break;
    case 77:  // STRETCHBLT
        // A zero header size at 88 means no source bitmap, and the record is skipped.
        if (r.has(108) && r.u32(88) != 0)
            emfBitmap(r, p, QRectF(r.s32(24), r.s32(28), r.s32(32), r.s32(36)),
                      QRectF(r.s32(44), r.s32(48), r.s32(100), r.s32(104)), 84, r.u32(40));
        break;
    case 76:  // BITBLT
        if (r.has(100) && r.u32(88) != 0)
            emfBitmap(r, p, QRectF(r.s32(24), r.s32(28), r.s32(32), r.s32(36)),
                      QRectF(r.s32(44), r.s32(48), r.s32(32), r.s32(36)), 84, r.u32(40));
        break;
    default: break;  // any other record is skipped
    }
}

}  // namespace

void playWmf(const ByteSource& in, std::size_t at, const QRectF& frame, QPainter& painter, const QRectF& target) {
    // The window starts as the frame, so a picture without window records fills the target; later
    // records may replace it.
    Player p(painter, target, false);
    p.dc.windowOrg = frame.topLeft();
    p.dc.windowExt = frame.size();
    while (at < in.size()) {
        if (!in.holds(at, 6)) throw EGraphicFormat(kWmfDamagedError);
        // Sizes are in 16-bit words; a record must hold its 6-byte head and lie inside the file,
        // or the picture is damaged and earlier drawing stays.
        const uint64_t bytes = uint64_t(in.le32(at)) * 2;
        if (bytes < 6 || !in.holds(at, bytes)) throw EGraphicFormat(kWmfDamagedError);
        const uint16_t function = in.le16(at + 4);
        // Function 0 ends the picture and nothing after it is read; running out of bytes without
        // it ends the loop quietly too.
        if (function == 0) return;  // end of the picture
        playWmfRecord(WmfRecord(in, at + 6, std::size_t(bytes - 6)), function, p);
        at += std::size_t(bytes);
    }
}

void playEmf(const ByteSource& in, std::size_t at, const QRectF& frame, QPainter& painter, const QRectF& target) {
    Player p(painter, target, true);
    // A zero frame side gives scale 0, and prepare then draws nothing because the mapping cannot
    // be inverted.
    const double sx = frame.width() != 0 ? target.width() / frame.width() : 0;
    const double sy = frame.height() != 0 ? target.height() / frame.height() : 0;
    p.frameToTarget = QTransform::fromTranslate(-frame.left(), -frame.top()) * QTransform::fromScale(sx, sy) *
                      QTransform::fromTranslate(target.left(), target.top());
    // Pixels per millimetre of the reference device, from the header words fromBytes has already
    // found positive; finiteOr still falls back to 1.
    p.pixelsPerMmX = finiteOr(double(int32_t(in.le32(72))) / int32_t(in.le32(80)), 1);
    p.pixelsPerMmY = finiteOr(double(int32_t(in.le32(76))) / int32_t(in.le32(84)), 1);
    while (at < in.size()) {
        if (!in.holds(at, 8)) throw EGraphicFormat(kEmfDamagedError);
        const uint32_t type = in.le32(at);
        const uint32_t bytes = in.le32(at + 4);
        // Each record's size must cover its 8-byte head, be a multiple of 4 and lie inside the
        // file.
        if (bytes < 8 || bytes % 4 != 0 || !in.holds(at, bytes)) throw EGraphicFormat(kEmfDamagedError);
        // Type 14 is the end-of-file record.
        if (type == 14) return;  // end of the picture
        playEmfRecord(EmfRecord(in, at, bytes), type, p);
        at += bytes;
    }
}

}  // namespace images::detail
