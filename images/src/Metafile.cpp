/*
 * Parses the headers of a metafile held in memory into a TMetafile: its kind, a copy of the bytes,
 * the frame in the picture's own coordinates, its pixel size at screen resolution and the offset
 * of its first record. An enhanced file is recognised first; anything else must carry a 16-bit
 * header, optionally behind a placeable one. play hands the stored bytes from that offset to the
 * record players in MetafilePlayer, and toImage draws through play into a white bitmap of the
 * computed size. The records themselves are checked only while playing.
 */
#include <images/Metafile.h>

#include "ByteSource.h"
#include "MetafilePlayer.h"

#include <images/GraphicFile.h>

#include <QFile>
#include <QPainter>

#include <cmath>
#include <optional>

namespace images {

namespace {

using detail::ByteSource;

// A placeable header begins with this 32-bit key, read little-endian at offset 0.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// Fixed header sizes in bytes: the placeable header, the 16-bit header of 9 words, and the
// smallest enhanced header accepted.
constexpr std::size_t kPlaceableHeaderBytes = 22;
constexpr std::size_t kWmfHeaderBytes = 18;
constexpr std::size_t kEmfHeaderMinBytes = 88;
// The two record functions wmfWindow looks for.
constexpr uint16_t kWmfSetWindowOrg = 0x020B;
constexpr uint16_t kWmfSetWindowExt = 0x020C;

int16_t s16(const ByteSource& in, std::size_t o) { return int16_t(in.le16(o)); }
int32_t s32(const ByteSource& in, std::size_t o) { return int32_t(in.le32(o)); }

// Rounds to whole pixels and never gives less than 1, so a tiny or mirrored box still has a size;
// e.g. -0.4 gives 1 and -250.6 gives 251.
int pixels(double units) { return std::max(1, int(std::lround(std::abs(units)))); }

// The first window origin and extent of a plain 16-bit metafile, from its records up to the first
// drawing; nothing when it sets no extent. Stops quietly at a damaged record: playing reports it.
std::optional<QRectF> wmfWindow(const ByteSource& in, std::size_t at) {
    QPointF origin;
    std::optional<QSizeF> extent;
    // Each record begins with its size in 16-bit words and its function; a size under the 6-byte
    // head, a record past the end, or function 0 (the end record) stops the scan.
    while (in.holds(at, 6)) {
        const uint64_t bytes = uint64_t(in.le32(at)) * 2;
        const uint16_t function = in.le16(at + 4);
        if (bytes < 6 || !in.holds(at, bytes) || function == 0) break;
        // Both records store y before x. Every origin record overwrites the origin, while only the
        // first extent record sets the extent.
        if (function == kWmfSetWindowOrg && bytes >= 10) origin = QPointF(s16(in, at + 8), s16(in, at + 6));
        if (function == kWmfSetWindowExt && bytes >= 10 && !extent) extent = QSizeF(s16(in, at + 8), s16(in, at + 6));
        at += bytes;
    }
    // A zero width or height would leave nothing to scale the target by, so it counts as no
    // extent.
    if (!extent || extent->width() == 0 || extent->height() == 0) return std::nullopt;
    return QRectF(origin, *extent);
}

}  // namespace

TMetafile TMetafile::fromBytes(QByteArrayView view) {
    const ByteSource in(reinterpret_cast<const uint8_t*>(view.data()), std::size_t(view.size()));
    TMetafile m;
    m.bytes_ = view.toByteArray();
    // Enhanced form: record type 1 at offset 0 and the signature at offset 40, once the 88 bytes
    // of the fixed header are known to be there.
    if (in.holds(0, 4) && in.le32(0) == 1 && in.holds(0, kEmfHeaderMinBytes) && in.le32(40) == kEmfSignature) {
        const uint32_t headerBytes = in.le32(4);
        // The header size at offset 4 must cover the fixed part, be a multiple of 4 and lie inside
        // the file; records start right after it.
        if (headerBytes < kEmfHeaderMinBytes || headerBytes % 4 != 0 || !in.holds(0, headerBytes))
            throw EGraphicFormat(kEmfDamagedError);
        // The frame is in 0.01 mm; the reference device's size in pixels and in millimetres gives the
        // frame in the device units the records use.
        const double frameLeft = s32(in, 24), frameTop = s32(in, 28), frameRight = s32(in, 32),
                     frameBottom = s32(in, 36);
        const double devW = s32(in, 72), devH = s32(in, 76), mmW = s32(in, 80), mmH = s32(in, 84);
        // These values are later divisors and the frame's width and height, so zero, negative or
        // inverted ones refuse the file.
        if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0 || frameRight <= frameLeft || frameBottom <= frameTop)
            throw EGraphicFormat(kEmfDamagedError);
        // Device units per 0.01 mm; e.g. a reference device 1920 pixels and 508 mm wide gives 1920
        // / 50800, about 0.0378, so a frame 10000 units (100 mm) wide is about 378 device units.
        const double sx = devW / (mmW * 100), sy = devH / (mmH * 100);
        m.kind_ = Kind::Emf;
        m.frame_ = QRectF(QPointF(frameLeft * sx, frameTop * sy), QPointF(frameRight * sx, frameBottom * sy));
        // Screen pixels per 0.01 mm at 96 dpi: the same 100 mm frame gives 10000 * 96 / 2540,
        // about 377.95, which pixels() rounds to 378.
        const double perHundredthMm = kMetafileScreenDpi / 2540.0;
        m.size_ =
            QSize(pixels((frameRight - frameLeft) * perHundredthMm), pixels((frameBottom - frameTop) * perHundredthMm));
        m.firstRecord_ = headerBytes;
        if (!pictureSizeAllowed(m.size_.width(), m.size_.height())) throw EGraphicFormat(kEmfDamagedError);
        return m;
    }

    std::size_t at = 0;
    std::optional<QRectF> box;
    double unitsPerInch = 0;
    // A placeable header supplies the box and its units per inch; the 16-bit header then follows
    // at offset 22.
    if (in.holds(0, 4) && in.le32(0) == kPlaceableKey) {
        if (!in.holds(0, kPlaceableHeaderBytes)) throw EGraphicFormat(kWmfDamagedError);
        const double left = s16(in, 6), top = s16(in, 8), right = s16(in, 10), bottom = s16(in, 12);
        // E.g. 1440 units per inch and a box 2880 units wide give 2880 * 96 / 1440 = 192 pixels.
        unitsPerInch = in.le16(14);
        // Zero units per inch would divide by zero, and an empty box has no size.
        if (unitsPerInch == 0 || right == left || bottom == top) throw EGraphicFormat(kWmfDamagedError);
        box = QRectF(QPointF(left, top), QPointF(right, bottom));
        at = kPlaceableHeaderBytes;
    }
    // The 16-bit header: type 1 (memory) or 2 (disk), its size of 9 words, a Windows version.
    if (!in.holds(at, kWmfHeaderBytes) || (in.le16(at) != 1 && in.le16(at) != 2) || in.le16(at + 2) != 9 ||
        (in.le16(at + 4) != 0x0100 && in.le16(at + 4) != 0x0300))
        throw EGraphicFormat(kWmfDamagedError);
    // The first record follows the 16-bit header, after the placeable header when there is one.
    at += kWmfHeaderBytes;
    m.kind_ = Kind::Wmf;
    m.firstRecord_ = qsizetype(at);
    if (box) {
        m.frame_ = *box;
        m.size_ = QSize(pixels(box->width() * kMetafileScreenDpi / unitsPerInch),
                        pixels(box->height() * kMetafileScreenDpi / unitsPerInch));
    } else {
        const auto window = wmfWindow(in, at);
        if (!window) throw EGraphicFormat(kWmfNoSizeError);
        m.frame_ = *window;
        // Without a placeable header each window unit is taken as one pixel.
        m.size_ = QSize(pixels(window->width()), pixels(window->height()));
    }
    // Checked for both forms before returning, so toImage never asks for a bitmap beyond the
    // shared limits.
    if (!pictureSizeAllowed(m.size_.width(), m.size_.height())) throw EGraphicFormat(kWmfDamagedError);
    return m;
}

TMetafile TMetafile::fromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EGraphicFormat(QStringLiteral("Cannot open file \"%1\"").arg(fileName));
    if (file.size() > kMaxPictureFileBytes)
        throw EGraphicFormat(QStringLiteral("Picture file too large: \"%1\"").arg(fileName));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got; the error state tells a failed read from a short file.
    if (file.error() != QFileDevice::NoError)
        throw EGraphicFormat(QStringLiteral("Cannot read file \"%1\"").arg(fileName));
    return fromBytes(bytes);
}

void TMetafile::play(QPainter& painter, const QRectF& target) const {
    const ByteSource in(reinterpret_cast<const uint8_t*>(bytes_.constData()), std::size_t(bytes_.size()));
    // Saved before playing and restored on both paths, so a record that raises midway still leaves
    // the painter's transform, pen, brush and clip as the caller set them.
    painter.save();
    try {
        if (kind_ == Kind::Emf)
            detail::playEmf(in, std::size_t(firstRecord_), frame_, painter, target);
        else
            detail::playWmf(in, std::size_t(firstRecord_), frame_, painter, target);
    } catch (...) {
        painter.restore();
        throw;
    }
    painter.restore();
}

QImage TMetafile::toImage() const {
    // A null image here means the bitmap could not be allocated; it is reported as a damaged file
    // of the stored kind.
    QImage image(size_, QImage::Format_RGB32);
    if (image.isNull()) throw EGraphicFormat(kind_ == Kind::Emf ? kEmfDamagedError : kWmfDamagedError);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The target is the bitmap's full rectangle, so the frame is scaled to exactly size().
    play(painter, QRectF(QPointF(0, 0), QSizeF(size_)));
    return image;
}

bool isMetafileExtension(const QString& extension) {
    // Drops one leading dot and compares in lower case, so ".EMF" and "wmf" both match.
    const QString ext = (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension).toLower();
    return ext == QLatin1String("wmf") || ext == QLatin1String("emf");
}

}  // namespace images
