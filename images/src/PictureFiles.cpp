/*
 * Maps file extensions to picture readers and loads picture files into QImages. TPictureFormats
 * keeps a list of formats, each holding an upper-case extension without a dot, a name and a
 * factory that makes a fresh reader. standard registers five formats, with the PCD reader built
 * for one resolution. LoadPictureFile chooses a path by the file's suffix: BMP through Qt, JPEG
 * from the whole file's bytes, metafiles through TMetafile, and any other suffix through the
 * standard formats, throwing EGraphicFormat when none matches.
 */
#include <images/PictureFiles.h>

#include <images/JpegFile.h>
#include <images/Metafile.h>
#include <images/PcdFile.h>
#include <images/PcxFile.h>
#include <images/PngFile.h>
#include <images/TgaFile.h>
#include <images/TiffFile.h>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <optional>

namespace images {

namespace {

template <class File, class... Args>
std::function<std::unique_ptr<TGraphicFile>()> maker(Args... args) {
    // The arguments are captured by copy, so each call of the factory builds a new reader with the
    // same arguments.
    return [=] { return std::make_unique<File>(args...); };
}

QString normalisedExtension(const QString& extension) {
    // ".tif", "tif" and "Tif" all become "TIF", so registering, removing and finding compare one
    // form.
    return (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension).toUpper();
}

// The whole file, or nothing when it cannot be read (or is too large to be a picture).
std::optional<QByteArray> readWholeFile(const QString& fileName) {
    QFile file(fileName);
    // A file larger than kMaxPictureFileBytes is refused before any of it is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

}  // namespace

TPictureFormats TPictureFormats::standard(PcdResolution pcdResolution) {
    TPictureFormats formats;
    formats.registerFormat({QStringLiteral("TIF"), QStringLiteral("TIFF-Format"), maker<TTIFFFile>()});
    formats.registerFormat({QStringLiteral("TGA"), QStringLiteral("TGA-Format"), maker<TTGAFile>()});
    formats.registerFormat({QStringLiteral("PCD"), QStringLiteral("PCD-Format"), maker<TPCDFile>(pcdResolution)});
    formats.registerFormat({QStringLiteral("PCX"), QStringLiteral("PCX-Format"), maker<TPCXFile>()});
    formats.registerFormat({QStringLiteral("PNG"), QStringLiteral("PNG-Format"), maker<TPNGFile>()});
    return formats;
}

void TPictureFormats::registerFormat(PictureFormat format) {
    format.extension = normalisedExtension(format.extension);
    // Registering an extension again replaces the earlier entry, so each extension appears at most
    // once; the new entry goes to the end of the list.
    unregisterFormat(format.extension);
    formats_.append(std::move(format));
}

void TPictureFormats::unregisterFormat(const QString& extension) {
    const QString ext = normalisedExtension(extension);
    formats_.removeIf([&](const PictureFormat& f) { return f.extension == ext; });
}

const PictureFormat* TPictureFormats::find(const QString& extension) const {
    const QString ext = normalisedExtension(extension);
    for (const PictureFormat& f : formats_)
        if (f.extension == ext) return &f;
    return nullptr;
}

QImage TPictureFormats::read(QIODevice& stream, const QString& extension) const {
    const PictureFormat* format = find(extension);
    if (!format) throw EGraphicFormat(unsupportedPictureMessage(QStringLiteral("*.") + extension));
    // Each read builds its own reader, so no state carries from one read to the next.
    const std::unique_ptr<TGraphicFile> file = format->create();
    file->loadFromStream(stream);
    return file->takeBitmap();
}

QString unsupportedPictureMessage(const QString& fileName) {
    return QStringLiteral("Cannot read \"%1\": pictures of this type are not supported").arg(fileName);
}

bool LoadPictureFile(QImage& bitmap, const QString& fileName, bool fit, int pcdResolution) {
    const QFileInfo info(fileName);
    // A missing path or a directory returns false instead of throwing.
    if (!info.exists() || !info.isFile()) return false;
    // Only the suffixes "bmp" and "jpg" (any case) take the two special paths below.
    const QString ext = info.suffix().toLower();

    if (ext == QLatin1String("bmp")) {
        QImage image;
        if (!image.load(fileName, "BMP")) throw EGraphicFormat(QStringLiteral("Invalid BMP-File"));
        bitmap = image;
        return true;
    }
    if (ext == QLatin1String("jpg")) {
        const auto bytes = readWholeFile(fileName);
        try {
            if (!bytes) throw EGraphicFormat(kJpegError);
            bitmap = readJpeg(*bytes, fit);
        } catch (const EGraphicFormat&) {
            // On a JPEG failure the caller's bitmap is left as a 1 x 1 white picture before the
            // exception goes on.
            bitmap = QImage(1, 1, QImage::Format_RGB888);
            bitmap.fill(Qt::white);
            throw;
        }
        return true;
    }
    if (isMetafileExtension(ext)) {
        bitmap = TMetafile::fromFile(fileName).toImage();
        return true;
    }
    // The table is built on each call, with the PCD number mapped as 1 to Base16, 2 to Base4 and
    // anything else to Base.
    const TPictureFormats formats = TPictureFormats::standard(pcdResolutionFromNumber(pcdResolution));
    if (const PictureFormat* format = formats.find(ext)) {
        const std::unique_ptr<TGraphicFile> file = format->create();
        file->loadFromFile(fileName);
        bitmap = file->takeBitmap();
        return true;
    }
    throw EGraphicFormat(unsupportedPictureMessage(info.fileName()));
}

}  // namespace images
