#pragma once
// Windows metafiles: the 16-bit form (WMF, with or without its placeable header) and the enhanced
// form (EMF). A metafile is kept as its file image and replayed onto a QPainter, scaled into the
// rectangle it is drawn in; it can also be drawn into a bitmap of its own size.
#include <images/GraphicFormat.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

namespace images {

inline const QString kWmfDamagedError = QStringLiteral("WMF: Invalid or damaged file");
inline const QString kEmfDamagedError = QStringLiteral("EMF: Invalid or damaged file");
// A 16-bit metafile with neither a placeable header nor a window extent has no size to draw it at.
inline const QString kWmfNoSizeError = QStringLiteral("WMF: Unsupported picture without a size");

// Screen resolution the picture's size in pixels is given at.
inline constexpr int kMetafileScreenDpi = 96;

// A metafile picture (WMF or EMF) that replays onto a painter.
class TMetafile {
public:
    enum class Kind { Wmf, Emf };

    // Reads the headers of a metafile held in memory. Raises EGraphicFormat when the file is neither
    // form or its header does not fit the file; the records are checked as they are played.
    static TMetafile fromBytes(QByteArrayView bytes);
    // Reads a metafile from a file; raises EGraphicFormat when it cannot be read.
    static TMetafile fromFile(const QString& fileName);

    Kind kind() const { return kind_; }
    // The file image as read (an EMF is stored in records as it stands).
    const QByteArray& bytes() const { return bytes_; }
    // Width and height in screen pixels: the placeable header's box at its units per inch, the
    // window extent of a plain 16-bit metafile, or the enhanced header's frame (0.01 mm).
    QSize size() const { return size_; }
    // The picture's frame in its own coordinates: logical units of a WMF, device units of the
    // EMF's reference device. Playing maps it onto the target rectangle.
    QRectF frame() const { return frame_; }

    // Replays the records on the painter, the frame scaled into `target` (painter coordinates).
    // Records this player does not draw are skipped. Raises EGraphicFormat, after drawing the
    // records before it, when a record runs past the end of the file. The painter's state is the
    // same afterwards.
    void play(QPainter& painter, const QRectF& target) const;

    // The picture drawn at (0, 0) into a white bitmap of size(). Raises as play().
    QImage toImage() const;

private:
    TMetafile() = default;
    Kind kind_ = Kind::Wmf;
    QByteArray bytes_;
    QSize size_;
    QRectF frame_;
    // Where the records start.
    qsizetype firstRecord_ = 0;
};

// True for the extensions of metafiles ("wmf", "emf"), with or without the dot, in any case.
bool isMetafileExtension(const QString& extension);

}  // namespace images
