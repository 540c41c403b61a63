#pragma once
// Picking the picture reader by file extension: the registry of the formats this library reads, and
// LoadPictureFile, which loads a logo or any other picture a user names.
#include <images/GraphicFile.h>
#include <images/PcdFile.h>

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace images {

// One format of the registry: its extension (upper case, without the dot), its description and what
// makes the format's file object.
struct PictureFormat {
    QString extension;
    QString description;
    std::function<std::unique_ptr<TGraphicFile>()> create;
};

// The formats a picture can be loaded from by extension.
class TPictureFormats {
public:
    // TIF, TGA, PCD (read at `pcdResolution`), PCX and PNG.
    static TPictureFormats standard(PcdResolution pcdResolution = PcdResolution::Base);

    // Adds the format, replacing one of the same extension.
    void registerFormat(PictureFormat format);
    void unregisterFormat(const QString& extension);
    // The format for an extension, with or without the dot, in any case; null when none.
    const PictureFormat* find(const QString& extension) const;
    const QList<PictureFormat>& formats() const { return formats_; }

    // Reads the stream from position 0 with the reader of the extension. Raises EGraphicFormat when
    // no format has that extension or the reader fails.
    QImage read(QIODevice& stream, const QString& extension) const;

private:
    QList<PictureFormat> formats_;
};

// The message for a file whose format no reader takes (a metafile, a GIF, an unknown extension).
QString unsupportedPictureMessage(const QString& fileName);

// Loads the picture in `fileName` into `bitmap`, the reader chosen by the file's extension without
// regard to case:
//   .bmp            Qt's own reader;
//   .jpg            libjpeg, fitted to a logo cell when `fit` is set (jpegFitDenominator); on failure
//                   the bitmap becomes 1 x 1 before the error is raised;
//   .pcx .tga .tif .png  the format's file object;
//   .pcd            the Photo CD reader at `pcdResolution` (1, 2 or 3; 0 or any other number: 3);
//   .wmf .emf       the metafile drawn at (0, 0) into a white bitmap of its size (TMetafile).
// Returns false and leaves the bitmap untouched when the file does not exist. Raises EGraphicFormat
// when the file cannot be read, and for any other extension (.gif, ...).
bool LoadPictureFile(QImage& bitmap, const QString& fileName, bool fit, int pcdResolution);

}  // namespace images
