#pragma once
// Base of the file objects: each reads one picture format from a file, a stream or bytes in memory and
// decodes it into the bitmap it owns. A reader that fails raises EGraphicFormat and keeps no picture.
#include <images/GraphicFormat.h>

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <utility>

class QIODevice;

namespace images {

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxPictureFileBytes = qint64(1) << 29;

// A picture file read into an image.
class TGraphicFile {
public:
    virtual ~TGraphicFile() = default;

    // Reads the whole file and decodes it.
    void loadFromFile(const QString& fileName);
    // Reads the stream from position 0 to its end and decodes it.
    void loadFromStream(QIODevice& stream);
    // Decodes a whole file held in memory.
    void loadFromBytes(QByteArrayView bytes);

    const QImage& bitmap() const { return bitmap_; }
    QImage takeBitmap() { return std::exchange(bitmap_, QImage()); }

protected:
    // Decodes the file's bytes into a picture or raises EGraphicFormat.
    virtual QImage decode(QByteArrayView bytes) = 0;
    // The message when the file cannot be opened or read.
    virtual QString openError(const QString& fileName) const;

private:
    QImage bitmap_;
};

}  // namespace images
