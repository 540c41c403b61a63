/*
 * Implements the drawable shapes on top of TObiektRysowany: points, lines, rectangles, picture
 * boxes, ellipses, polylines and polygons. Each Draw sets the pen or brush it needs on the shared
 * canvas, draws, puts those back and then calls the base Draw; Layout and Move update the shape's
 * own coordinates alongside the base. TSkrzynka holds a decoded image or a metafile, plus the raw
 * bytes it was loaded from, and can paint it stretched or tiled. Its SaveToStream and Wczytaj,
 * like those of TElipsa, write and read fields in one fixed order.
 */
#include "drawing/Shapes.h"

#include "drawing/BufferRecycler.h"

#include <QBuffer>
#include <QtEndian>
#include <cmath>

#include "drawing/Canvas.h"
#include "drawing/DrawingError.h"
#include "drawing/RecordStream.h"

namespace drawing {

namespace {

// A non-positive size or an unknown kind draws nothing; only the pen colour is changed, and the
// circle is drawn with a clear brush so it stays an outline.
void drawMarker(TCanvas& c, int x, int y, int s, uint8_t kind, TColor color) {
    if (s <= 0) return;
    const TColor oldColor = c.pen.color;
    c.pen.color = color;
    switch (kind) {
    case kPlusMarker:
        c.line(x - s, y, x + s, y);
        c.line(x, y - s, x, y + s);
        break;
    case kCrossMarker:
        c.line(x - s, y - s, x + s, y + s);
        c.line(x - s, y + s, x + s, y - s);
        break;
    case kCircleMarker: {
        const BrushStyle oldBrush = c.brush.style;
        c.brush.style = BrushStyle::Clear;
        c.ellipse(x - s, y - s, x + s, y + s);
        c.brush.style = oldBrush;
        break;
    }
    default: break;
    }
    c.pen.color = oldColor;
}

}  // namespace

// ---- TPunkt

TPunkt::TPunkt(int x_, int y_, int size, uint8_t kind_)
    : TObiektRysowany(kTPunkt, QStringLiteral("Pkt_")), kind(kind_), x(x_), y(y_) {
    SetWielkosc(size);
}

void TPunkt::SetWielkosc(int size) {
    // The size is the half-width of both marker and hit box, so negatives are refused.
    if (size < 0) throw EPodst(QStringLiteral("TPunkt.Wielkosc: W < 0"));
    size_ = size;
}

void TPunkt::Draw(TCanvas& canvas) {
    drawMarker(canvas, x, y, size_, kind, color);
    TObiektRysowany::Draw(canvas);
}

bool TPunkt::HitTest(int px, int py) const {
    // The hit box is the marker's square with edges included: size 3 at (10, 10) covers 7 to 13 on
    // both axes.
    return x - size_ <= px && px <= x + size_ && y - size_ <= py && py <= y + size_;
}

void TPunkt::Assign(const TObiektRysowany& source) {
    const auto& s = dynamic_cast<const TPunkt&>(source);
    SetName(s.Name());
    kind = s.kind;
    color = s.color;
    x = s.x;
    y = s.y;
}

// ---- TLinia

TLinia::TLinia(int x1, int y1, int x2, int y2) : TLinia(kTLinia, QStringLiteral("Ln_"), x1, y1, x2, y2) {}

TLinia::TLinia(uint8_t typ, const QString& name, int x1, int y1, int x2, int y2)
    : TObiektRysowany(typ, name), P1(x1, y1, 0, kNoMarker), P2(x2, y2, 0, kNoMarker) {}

void TLinia::Draw(TCanvas& canvas) {
    const TPen oldPen = canvas.pen;
    canvas.pen = TPen{penColor, penStyle, penWidth};
    canvas.bkMode = kTransparent;
    canvas.line(P1.x, P1.y, P2.x, P2.y);
    canvas.pen = oldPen;
    // The end markers are drawn after the pen is put back, each with its own colour.
    P1.Draw(canvas);
    P2.Draw(canvas);
    TObiektRysowany::Draw(canvas);
}

bool TLinia::HitTest(int px, int py) const {
    constexpr int kTol = 4;
    const int x1 = P1.x, y1 = P1.y, x2 = P2.x, y2 = P2.y;
    auto inside = [&](TRect r) {
        r = NormalizeRect(r);
        return r.Left <= px && px < r.Right && r.Top <= py && py < r.Bottom;
    };
    // Axis-parallel lines are tested against a rectangle widened by kTol on each side, normalised
    // first so endpoint order does not matter; right and bottom edges are exclusive.
    if (x1 == x2) return inside(TRect{x1 - kTol, y1, x2 + kTol, y2});
    if (y1 == y2) return inside(TRect{x1, y1 - kTol, x2, y2 + kTol});
    // Otherwise the line through P1 and P2 is written as a*x + y + c = 0 and the point's
    // perpendicular distance is compared with kTol. For P1 (0, 0) and P2 (10, 10), a = -1 and c =
    // 0, so (5, 8) lies 3/sqrt(2), about 2.1, away and hits.
    const double a = static_cast<double>(y1 - y2) / (x2 - x1);
    const double c = -a * x1 - y1;
    return std::abs(a * px + py + c) / std::sqrt(a * a + 1) <= kTol;
}

void TLinia::Assign(const TObiektRysowany& source) {
    const auto& s = dynamic_cast<const TLinia&>(source);
    SetName(s.Name());
    P1.Assign(s.P1);
    P2.Assign(s.P2);
    penColor = s.penColor;
    penStyle = s.penStyle;
    penWidth = s.penWidth;
}

// ---- TProstokat

TProstokat::TProstokat(int x1, int y1, int x2, int y2)
    : TProstokat(kTProstokat, QStringLiteral("PRO_"), x1, y1, x2, y2) {}

TProstokat::TProstokat(uint8_t typ, const QString& name, int x1, int y1, int x2, int y2)
    : TLinia(typ, name, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)) {}

void TProstokat::drawEdges(TCanvas& canvas) {
    const int32_t oldWidth = canvas.pen.width;
    canvas.pen.width = penWidth;
    const QPoint corners[5] = {{P1.x, P1.y}, {P2.x, P1.y}, {P2.x, P2.y}, {P1.x, P2.y}, {P1.x, P1.y}};
    canvas.moveTo(corners[0].x(), corners[0].y());
    // edges[i] decides whether side i is drawn, walking P1, (P2.x, P1.y), P2, (P1.x, P2.y) and
    // back to P1; a skipped side only moves the pen so the next side still starts at the right
    // corner.
    for (int i = 0; i < 4; ++i) {
        if (edges[static_cast<size_t>(i)])
            canvas.lineTo(corners[i + 1].x(), corners[i + 1].y());
        else
            canvas.moveTo(corners[i + 1].x(), corners[i + 1].y());
    }
    canvas.pen.width = oldWidth;
}

void TProstokat::Draw(TCanvas& canvas) {
    drawEdges(canvas);
    TObiektRysowany::Draw(canvas);
}

void TProstokat::Layout(TCanvas& canvas) {
    rect = TRect{P1.x, P1.y, P2.x, P2.y};
    TObiektRysowany::Layout(canvas);
}

void TProstokat::Move(int dx, int dy) {
    TObiektRysowany::Move(dx, dy);
    P1.x += dx;
    P1.y += dy;
    P2.x += dx;
    P2.y += dy;
}

// ---- TSkrzynka

TSkrzynka::TSkrzynka(int x1, int y1, int x2, int y2) : TProstokat(kTSkrzynka, QStringLiteral("PRO_"), x1, y1, x2, y2) {}

void TSkrzynka::SetPicture(const QImage& image) {
    picture_ = image;
    metafile_.reset();
    pictureData_.clear();
    // Setting an image drops any metafile and stored bytes, so a later save cannot write bytes of
    // a previous picture.
    pictureKind_ = image.isNull() ? kNoPicture : kBitmapPicture;
}

void TSkrzynka::SetMetafile(std::shared_ptr<const images::TMetafile> metafile) {
    picture_ = QImage();
    pictureData_.clear();
    metafile_ = std::move(metafile);
    pictureKind_ = metafile_ ? kMetafilePicture : kNoPicture;
    // The record keeps the enhanced form as it is; a 16-bit metafile is written as a bitmap of it.
    if (metafile_ && metafile_->kind() == images::TMetafile::Kind::Emf) pictureData_ = metafile_->bytes();
}

QSize TSkrzynka::PictureSize() const {
    if (metafile_) return metafile_->size();
    return picture_.isNull() ? QSize(0, 0) : picture_.size();
}

bool TSkrzynka::PaintPicture(TCanvas& canvas, const TRect& r) {
    if (paintInto(canvas, r)) return true;
    reportPaintError(canvas, QStringLiteral("Błąd rysowania metapliku"));
    return false;
}

bool TSkrzynka::paintInto(TCanvas& canvas, const TRect& r) const {
    if (!picture_.isNull()) {
        canvas.drawImage(r, picture_);
        return true;
    }
    if (metafile_) {
        try {
            canvas.drawMetafile(r, *metafile_);
            return true;
        } catch (const images::EGraphicFormat&) {
            return false;
        }
    }
    // With nothing to paint, success is reported only when no picture kind is set; a kind left by
    // a failed load reports failure.
    return pictureKind_ == kNoPicture;
}

void TSkrzynka::Draw(TCanvas& canvas) {
    // The placeholder flag forces a plain filled rectangle even when a picture fill mode is
    // chosen.
    if (fillMode == kPlainFill || placeholder) {
        const TBrush oldBrush = canvas.brush;
        const int32_t oldWidth = canvas.pen.width;
        canvas.brush = TBrush{bkColor, brushStyle};
        canvas.pen.width = penWidth;
        canvas.rectangle(P1.x, P1.y, P2.x, P2.y);
        canvas.brush = oldBrush;
        canvas.pen.width = oldWidth;
    } else if (fillMode == kTiled) {
        drawTiled(canvas);
    } else if (fillMode == kStretched) {
        PaintPicture(canvas, TRect{P1.x, P1.y, P2.x, P2.y});
    }
    if (border) drawEdges(canvas);
    TObiektRysowany::Draw(canvas);
}

void TSkrzynka::drawTiled(TCanvas& canvas) {
    if (!HasPicture()) {
        if (pictureKind_ != kNoPicture) reportPaintError(canvas, QStringLiteral("MetafileDrawErrr"));
        return;
    }
    // One picture pixel is 0.3 mm at scale 1; a tile size of 0 means the picture's own size.
    const QSize size = PictureSize();
    const double pxW = tileWidth > 0 ? tileWidth : size.width();
    const double pxH = tileHeight > 0 ? tileHeight : size.height();
    // Tile size in canvas units: a 100-pixel picture at scale 1 gives tiles 300 units wide.
    const int64_t tw = static_cast<int64_t>(pxW * scale * 3.0);
    const int64_t th = static_cast<int64_t>(pxH * scale * 3.0);
    if (tw <= 0 || th <= 0) return;
    const TRect box = NormalizeRect(TRect{P1.x, P1.y, P2.x, P2.y});
    // Counts round up and use 64-bit arithmetic so wide boxes or small tiles cannot overflow; 1000
    // units across with tiles of 300 gives 4 columns.
    const int64_t columns = (static_cast<int64_t>(box.Right) - box.Left + tw - 1) / tw;
    const int64_t rows = (static_cast<int64_t>(box.Bottom) - box.Top + th - 1) / th;
    constexpr int64_t kMaxTiles = 100000;
    // Too many tiles are reported as a drawing error instead of being painted.
    if (columns * rows > kMaxTiles) {
        reportPaintError(canvas, QStringLiteral("MetafileDrawErrr"));
        return;
    }
    // The clip trims the partial tiles at the far edges to the box.
    canvas.pushClip(box);
    // Rows from the upper edge downward, columns from the left edge; a picture that fails stops it.
    bool drawn = true;
    for (int64_t y = box.Bottom; drawn && y > box.Top; y -= th)
        for (int64_t x = box.Left; drawn && x < box.Right; x += tw)
            drawn = paintInto(canvas, TRect{static_cast<int32_t>(x), static_cast<int32_t>(y),
                                            static_cast<int32_t>(x + tw), static_cast<int32_t>(y - th)});
    canvas.popClip();
    if (!drawn) reportPaintError(canvas, QStringLiteral("MetafileDrawErrr"));
}

namespace {

// Length of the graphic file image that starts the rest of the stream, from its own header.
QByteArray readGraphic(RecordReader& r, uint8_t kind) {
    const QString damaged = QStringLiteral("TSkrzynka.Wczytaj: Uszkodzona grafika");
    if (kind == kBitmapPicture) {
        const QByteArray head = r.bytes(14);
        // Bitmap file: a 14-byte header starting with BM, whose 32-bit field at offset 2 is the
        // whole file size, header included.
        if (!head.startsWith("BM")) throw EPodst(damaged);
        const uint32_t size = qFromLittleEndian<quint32>(head.constData() + 2);
        if (size < 14) throw EPodst(damaged);
        return head + r.bytes(size - 14);
    }
    if (kind == kIconPicture) {
        QByteArray data = r.bytes(6);
        const uint16_t count = qFromLittleEndian<quint16>(data.constData() + 4);
        // Icon file: a 6-byte header with the image count at offset 4, then one 16-byte entry per
        // image with its size at +8 and data offset at +12; the file ends at the farthest offset
        // plus size.
        data += r.bytes(16 * qint64(count));
        qint64 end = data.size();
        for (int i = 0; i < count; ++i) {
            const char* e = data.constData() + 6 + 16 * i;
            end = std::max<qint64>(end, qint64(qFromLittleEndian<quint32>(e + 12)) + qFromLittleEndian<quint32>(e + 8));
        }
        // end never falls below what was already read, so this reads zero or more bytes.
        return data + r.bytes(end - data.size());
    }
    // Enhanced metafile: the header's byte count at offset 48.
    const QByteArray head = r.bytes(52);
    const uint32_t size = qFromLittleEndian<quint32>(head.constData() + 48);
    if (size < 52) throw EPodst(damaged);
    return head + r.bytes(size - 52);
}

}  // namespace

void TSkrzynka::SaveToStream(RecordWriter& w) const {
    w.u8(Typ());
    // The name field is one byte wider than kMaxNameLength to hold the length byte.
    w.shortString(Name(), kMaxNameLength + 1);
    w.i32(P1.x);
    w.i32(P1.y);
    w.i32(P2.x);
    w.i32(P2.y);
    for (bool e : edges) w.u8(e ? 1 : 0);
    w.i32(tileWidth);
    w.i32(tileHeight);
    w.f64(scale);
    w.u8(fillMode);
    w.u8(static_cast<uint8_t>(brushStyle));
    w.u32(bkColor);
    w.u8(border ? 1 : 0);
    w.u8(placeholder ? 1 : 0);
    // Stored bytes, from a load or an enhanced metafile, are written unchanged under their own
    // kind.
    if (!pictureData_.isEmpty()) {
        w.u8(pictureKind_);
        w.bytes(pictureData_);
    } else if (HasPicture()) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QImage image = picture_;
        if (image.isNull()) {
            try {
                // A metafile without stored bytes is rendered to an image; if that fails, a white
                // image of the picture's size is written so the record stays complete, and either
                // way it is saved as a bitmap.
                image = metafile_->toImage();
            } catch (const images::EGraphicFormat&) {
                image = QImage(PictureSize(), QImage::Format_RGB32);
                image.fill(Qt::white);
            }
        }
        image.save(&buffer, "BMP");
        w.u8(kBitmapPicture);
        w.bytes(bmp);
    } else {
        w.u8(kNoPicture);
    }
}

void TSkrzynka::Wczytaj(RecordReader& r) {
    checkType(r.u8(), QStringLiteral("TSkrzynka.Wczytaj: Zły typ obiektu"));
    SetName(r.shortString(kMaxNameLength + 1));
    P1.x = r.i32();
    P1.y = r.i32();
    P2.x = r.i32();
    P2.y = r.i32();
    for (bool& e : edges) e = r.u8() != 0;
    tileWidth = r.i32();
    tileHeight = r.i32();
    scale = r.f64();
    // A NaN or infinite scale read from the file falls back to 1.
    if (!std::isfinite(scale)) scale = 1.0;
    fillMode = r.u8();
    brushStyle = brushStyleFromByte(r.u8());
    bkColor = r.u32();
    border = r.u8() != 0;
    placeholder = r.u8() != 0;
    const uint8_t kind = r.u8();
    // Earlier picture state is cleared first so a record without a picture leaves none behind.
    picture_ = QImage();
    metafile_.reset();
    pictureData_.clear();
    pictureKind_ = kNoPicture;
    if (kind == kNoPicture) return;
    if (kind > kMetafilePicture) throw EPodst(QStringLiteral("TSkrzynka.Wczytaj: Nieznany rodzaj grafiki"));
    // The bytes are kept even if decoding below fails, so pictureKind_ and pictureData_ still
    // describe the picture and a save writes it back unchanged.
    pictureData_ = readGraphic(r, kind);
    pictureKind_ = kind;
    if (kind == kBitmapPicture)
        picture_ = QImage::fromData(pictureData_, "BMP");
    else if (kind == kIconPicture)
        picture_ = QImage::fromData(pictureData_, "ICO");
    if (kind == kMetafilePicture) {
        try {
            metafile_ = std::make_shared<const images::TMetafile>(images::TMetafile::fromBytes(pictureData_));
        } catch (const images::EGraphicFormat&) {
            // A metafile that cannot be parsed leaves no metafile object but keeps its bytes.
            metafile_.reset();
        }
    }
    // An undecodable picture does not stop the load; a warning is added to the reader instead.
    if (!HasPicture()) r.warnings << QStringLiteral("Błąd ładowania grafiki");
}

// ---- TElipsa

TElipsa::TElipsa(int x1_, int y1_, int x2_, int y2_)
    : TObiektRysowany(kTElipsa, QStringLiteral("El_")), x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

void TElipsa::Draw(TCanvas& canvas) {
    const TPen oldPen = canvas.pen;
    const TBrush oldBrush = canvas.brush;
    canvas.pen = TPen{penColor, penStyle, penWidth};
    canvas.brush = TBrush{brushColor, brushStyle};
    canvas.ellipse(x1, y1, x2, y2);
    canvas.pen = oldPen;
    canvas.brush = oldBrush;
    TObiektRysowany::Draw(canvas);
}

void TElipsa::Layout(TCanvas& canvas) {
    rect = TRect{x1, y1, x2, y2};
    TObiektRysowany::Layout(canvas);
}

void TElipsa::Move(int dx, int dy) {
    TObiektRysowany::Move(dx, dy);
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
}

// Field order and widths here must match Wczytaj exactly.
void TElipsa::SaveToStream(RecordWriter& w) const {
    w.u8(Typ());
    w.shortString(Name(), kMaxNameLength + 1);
    w.i32(x1);
    w.i32(y1);
    w.i32(x2);
    w.i32(y2);
    w.u32(penColor);
    w.u8(static_cast<uint8_t>(penStyle));
    w.i32(penWidth);
    w.u8(static_cast<uint8_t>(brushStyle));
    w.u32(brushColor);
    // reserved is carried through loads and saves unchanged.
    w.u8(reserved);
}

void TElipsa::Wczytaj(RecordReader& r) {
    checkType(r.u8(), QStringLiteral("TElipsa.Wczytaj: Zły typ obiektu"));
    SetName(r.shortString(kMaxNameLength + 1));
    x1 = r.i32();
    y1 = r.i32();
    x2 = r.i32();
    y2 = r.i32();
    penColor = r.u32();
    penStyle = penStyleFromByte(r.u8());
    penWidth = r.i32();
    brushStyle = brushStyleFromByte(r.u8());
    brushColor = r.u32();
    reserved = r.u8();
}

// ---- TLiniaLamana, TWielobok

TLiniaLamana::TLiniaLamana(std::vector<QPoint> points)
    : TLiniaLamana(kTLiniaLamana, QStringLiteral("lnl_"), std::move(points)) {}

TLiniaLamana::TLiniaLamana(uint8_t typ, const QString& name, std::vector<QPoint> points)
    : TObiektRysowany(typ, name), vertices(std::move(points)) {}

void TLiniaLamana::drawMarkers(TCanvas& canvas) const {
    if (markerKind == kNoMarker || markerSize <= 0) return;
    for (const QPoint& p : vertices) drawMarker(canvas, p.x(), p.y(), markerSize, markerKind, clBlack);
}

void TLiniaLamana::GiveBuffers(BufferRecycler& recycler) {
    // The vertex storage goes to the recycler; clear then puts the moved-from vector in a known
    // empty state.
    recycler.Give(std::move(vertices));
    vertices.clear();
}

void TLiniaLamana::Draw(TCanvas& canvas) {
    // Markers are drawn first, so the line passes over them.
    drawMarkers(canvas);
    if (!vertices.empty()) {
        const TPen oldPen = canvas.pen;
        const int32_t oldBk = canvas.bkMode;
        canvas.bkMode = kTransparent;
        canvas.pen = TPen{penColor, penStyle, penWidth};
        canvas.polyline(vertices);
        canvas.pen = oldPen;
        canvas.bkMode = oldBk;
    }
    TObiektRysowany::Draw(canvas);
}

TWielobok::TWielobok(std::vector<QPoint> points)
    : TLiniaLamana(kTWielobok, QStringLiteral("Wlb_"), std::move(points)) {}

void TWielobok::Draw(TCanvas& canvas) {
    drawMarkers(canvas);
    if (!vertices.empty()) {
        const TBrush oldBrush = canvas.brush;
        const int32_t oldWidth = canvas.pen.width;
        // The polygon uses its own brush and width, while the pen colour and style stay as the
        // canvas has them.
        canvas.brush = brush;
        canvas.pen.width = penWidth;
        canvas.polygon(vertices);
        canvas.brush = oldBrush;
        canvas.pen.width = oldWidth;
    }
    TObiektRysowany::Draw(canvas);
}

}  // namespace drawing
