// Picking the reader by extension (LoadPictureFile) and the registry of formats.
#include "MetafileBytes.h"
#include "TestFiles.h"
#include "TiffTestFiles.h"

#include <images/JpegFile.h>
#include <images/PcdFile.h>
#include <images/PictureFiles.h>
#include <images/TgaFile.h>

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace images {
namespace {

using namespace images::testing;

// Writes small pictures of each supported type to scratch files and checks that LoadPictureFile
// picks the reader from the file extension, whatever its case, and returns the expected size and
// first pixel. Further tests cover metafiles drawn at their own size, the JPEG fit flag, the Photo
// CD resolution argument, missing and unsupported files, and reader errors that reach the caller
// as EGraphicFormat with each reader's own message. The PictureFormats tests check the standard
// registry's order, lookup by extension with or without a dot, reading a stream whatever its
// current position, and removing and registering a format again. A last test checks the messages
// TTGAFile gives for a missing file and an unopened stream.
QByteArray bmpBytes() {
    // The BMP input comes from Qt's own encoder, written through an in-memory buffer, rather than
    // from a committed fixture.
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(250, 251, 252));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray tgaBytes() {
    TgaSpec s;
    s.width = 1;
    s.height = 1;
    // TGA stores pixels as blue, green, red, so these bytes read back as qRgb(10, 20, 30), as the
    // case table expects.
    s.pixels = {30, 20, 10};
    return toByteArray(tgaFile(s));
}

QByteArray pcxBytes() {
    PcxSpec s;
    s.width = 1;
    s.height = 1;
    // Two bytes per line for a one-pixel line, so the second byte is padding.
    s.bytesPerLine = 2;
    s.scanLines = {77, 0};
    return toByteArray(pcxFile(s));
}

// The first case of the shared TIFF table; the table below expects it to read as 3 x 2 with a red
// first pixel.
QByteArray tiffBytes() { return toByteArray(tiffFileOf(tiffCases().front().picture)); }

QByteArray pcdBytes() {
    // An all-zero buffer apart from one header byte. Its pixels are never checked, only the size
    // that the resolution argument picks.
    QByteArray bytes(196608 + 768 * 512 * 3 / 2, char(0));
    bytes[72] = 8;
    return bytes;
}

TEST(LoadPictureFile, PicksTheReaderByExtensionWhateverItsCase) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
        QRgb firstPixel;
    };
    // A firstPixel of 0 turns off the pixel check, and the JPEG case uses it.
    const Case cases[] = {
        {"LOGO.BMP", bmpBytes(), {2, 1}, qRgb(1, 2, 3)},    {"logo.Jpg", fixture("quarters.jpg"), {16, 16}, 0},
        {"logo.TGA", tgaBytes(), {1, 1}, qRgb(10, 20, 30)}, {"logo.pcx", pcxBytes(), {1, 1}, qRgb(77, 77, 77)},
        {"logo.Tif", tiffBytes(), {3, 2}, qRgb(255, 0, 0)}, {"logo.PNG", fixture("rgb8.png"), {3, 2}, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        const QString path = writeScratchFile(QLatin1String(c.name), c.bytes);
        QImage bitmap;
        // false is the fit flag and 0 the Photo CD resolution; the later tests vary each of them.
        ASSERT_TRUE(LoadPictureFile(bitmap, path, false, 0)) << c.name;
        EXPECT_EQ(bitmap.size(), c.size) << c.name;
        if (c.firstPixel) {
            EXPECT_EQ(bitmap.pixel(0, 0), c.firstPixel) << c.name;
        }
    }
}

TEST(LoadPictureFile, MetafilesAreDrawnIntoABitmapOfTheirSize) {
    // A red rectangle over the left half of a 96 x 48 pixel picture.
    const QByteArray red = words({0x00FF, 0});
    // Both metafiles are expected to give the same 96 x 48 picture, and each is checked at the
    // same two points.
    const QByteArray wmf = WmfWriter(true, QRect(0, 0, 1000, 500), 1000)
                               .record(0x02FC, words({0}) + red + words({0}))
                               .record(0x012D, {0})
                               .record(0x041B, {500, 500, 0, 0})
                               .finish();
    const QByteArray emf = EmfWriter(QRect(0, 0, 2540, 1270), QSize(960, 960), QSize(254, 254))
                               .record(39, {1, 0, 0xFF, 0})
                               .record(37, {1})
                               .record(43, {0, 0, 48, 48})
                               .finish();
    const std::tuple<const char*, QByteArray, QSize> cases[] = {{"logo.WMF", wmf, {96, 48}},
                                                                {"logo.emf", emf, {96, 48}}};
    for (const auto& [name, bytes, size] : cases) {
        QImage bitmap;
        // The fit flag is true here, yet the expected size is still the metafile's own.
        ASSERT_TRUE(LoadPictureFile(bitmap, writeScratchFile(QLatin1String(name), bytes), true, 0)) << name;
        EXPECT_EQ(bitmap.size(), size) << name;
        // x = 20 lies in the red left half (below 48), and x = 80 lies in the right half, which
        // stays white.
        EXPECT_EQ(bitmap.pixel(20, 24), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(bitmap.pixel(80, 24), qRgb(255, 255, 255)) << name;
    }
}

TEST(LoadPictureFile, FitsJpegPicturesOnlyWhenAsked) {
    const QString path = writeScratchFile(QStringLiteral("wide.jpg"), fixture("wide1024.jpg"));
    QImage bitmap;
    // With fitting, the 1024-wide JPEG is read at an eighth of its size (128 x 2); without it, at
    // the full 1024 x 16.
    LoadPictureFile(bitmap, path, true, 0);
    EXPECT_EQ(bitmap.size(), QSize(128, 2));
    LoadPictureFile(bitmap, path, false, 0);
    EXPECT_EQ(bitmap.size(), QSize(1024, 16));
}

TEST(LoadPictureFile, PhotoCdResolutionComesFromTheArgument) {
    const QString path = writeScratchFile(QStringLiteral("photo.pcd"), pcdBytes());
    // Resolutions 0 and 3 both give 768 x 512, 1 gives a quarter of that in each dimension and 2
    // gives a half.
    const std::pair<int, QSize> cases[] = {{0, {768, 512}}, {1, {192, 128}}, {2, {384, 256}}, {3, {768, 512}}};
    for (const auto& [resolution, size] : cases) {
        QImage bitmap;
        LoadPictureFile(bitmap, path, false, resolution);
        EXPECT_EQ(bitmap.size(), size) << resolution;
    }
}

TEST(LoadPictureFile, MissingFileLeavesTheBitmapUntouched) {
    QImage bitmap(5, 5, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    // A missing file is reported by returning false, not by throwing, and the bitmap keeps its red
    // 5 x 5 contents.
    EXPECT_FALSE(LoadPictureFile(bitmap, scratchDir() + QStringLiteral("/absent.bmp"), false, 0));
    EXPECT_EQ(bitmap.size(), QSize(5, 5));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(LoadPictureFile, FormatsItDoesNotReadAreRefusedWithAClearMessage) {
    // PNG bytes are written under each name, so the extension alone is refused; a name without an
    // extension is refused the same way, and %1 in the message is the bare name, not the scratch
    // path.
    for (const char* name : {"logo.gif", "logo.xyz", "logo"}) {
        const QString path = writeScratchFile(QLatin1String(name), fixture("rgb8.png"));
        QImage bitmap(4, 4, QImage::Format_RGB32);
        try {
            LoadPictureFile(bitmap, path, false, 0);
            ADD_FAILURE() << name << " was read";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Cannot read \"%1\": pictures of this type are not supported").arg(QLatin1String(name)));
        }
        // A refused call leaves the bitmap as it was.
        EXPECT_EQ(bitmap.size(), QSize(4, 4)) << name;
    }
}

TEST(LoadPictureFile, ReadersErrorsReachTheCaller) {
    // Each entry pairs unreadable bytes with the message its reader throws; the WMF and EMF
    // readers share one message.
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        {"bad.bmp", QByteArray("BM not really"), QStringLiteral("Invalid BMP-File")},
        {"bad.jpg", QByteArray("not a jpeg"), QStringLiteral("JPEG loading error")},
        {"bad.tga", QByteArray(10, char(0)), QStringLiteral("Not supported or invalid TGA-File")},
        {"bad.pcx", QByteArray(130, char(0)), QStringLiteral("Invalid PCX Version (Ver.5 needed)")},
        {"bad.tif", QByteArray("II\x2B\0\x08\0\0\0", 8), QStringLiteral("TIFF: Unsupported version")},
        {"bad.png", QByteArray("\x89PNG\r\n\x1a\n", 8), QStringLiteral("Error reading PNG-file!")},
        {"bad.pcd", QByteArray(100, char(0)), QStringLiteral("Invalid PCD-File")},
        {"bad.wmf", fixture("rgb8.png"), QStringLiteral("WMF: Invalid or damaged file")},
        {"bad.emf", QByteArray(8, char(0)), QStringLiteral("WMF: Invalid or damaged file")},
    };
    for (const auto& [name, bytes, message] : cases) {
        const QString path = writeScratchFile(QLatin1String(name), bytes);
        QImage bitmap(4, 4, QImage::Format_RGB32);
        try {
            LoadPictureFile(bitmap, path, false, 0);
            ADD_FAILURE() << name << " was read";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), message) << name;
        }
        // A failed JPEG leaves a 1 x 1 bitmap; the others leave the bitmap as it was.
        EXPECT_EQ(bitmap.size(), QString::fromLatin1(name).endsWith(QLatin1String(".jpg")) ? QSize(1, 1) : QSize(4, 4))
            << name;
    }
}

TEST(PictureFormats, StandardRegistryNamesTheFiveFormats) {
    const TPictureFormats formats = TPictureFormats::standard();
    QStringList seen;
    // Each format becomes "EXT=description", so one list comparison checks both the order and the
    // text.
    for (const PictureFormat& f : formats.formats()) seen << f.extension + QLatin1Char('=') + f.description;
    EXPECT_EQ(seen,
              (QStringList{"TIF=TIFF-Format", "TGA=TGA-Format", "PCD=PCD-Format", "PCX=PCX-Format", "PNG=PNG-Format"}));
    // find accepts an extension with or without a leading dot and in either case, and returns null
    // for one that is not registered.
    ASSERT_NE(formats.find(QStringLiteral(".tga")), nullptr);
    EXPECT_EQ(formats.find(QStringLiteral("tga"))->description, QStringLiteral("TGA-Format"));
    EXPECT_EQ(formats.find(QStringLiteral("GIF")), nullptr);
}

TEST(PictureFormats, ReadsAStreamFromItsStartAndFormatsCanBeRemoved) {
    TPictureFormats formats = TPictureFormats::standard();
    QByteArray bytes = tgaBytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The stream is left at offset 5, yet read still decodes the picture from its start.
    buffer.seek(5);
    EXPECT_EQ(formats.read(buffer, QStringLiteral("TGA")).pixel(0, 0), qRgb(10, 20, 30));

    formats.unregisterFormat(QStringLiteral("tga"));
    EXPECT_EQ(formats.find(QStringLiteral("TGA")), nullptr);
    // Once the format is removed, a TGA read throws EGraphicFormat.
    EXPECT_THROW(formats.read(buffer, QStringLiteral("TGA")), EGraphicFormat);
    // A format is registered as an extension, a description and a factory that makes a fresh
    // reader.
    formats.registerFormat(
        {QStringLiteral("tga"), QStringLiteral("TGA-Format"), [] { return std::make_unique<TTGAFile>(); }});
    // Registering it again restores the count of five formats.
    EXPECT_EQ(formats.formats().size(), 5);
    // ".Tga", with a dot and mixed case, finds the lower-case registration.
    EXPECT_EQ(formats.read(buffer, QStringLiteral(".Tga")).size(), QSize(1, 1));
}

}  // namespace
}  // namespace images

namespace images {
namespace {

TEST(GraphicFile, FilesAndStreamsThatCannotBeReadRaiseTheirMessage) {
    TTGAFile tga;
    try {
        // A missing file and a QBuffer that was never opened each give their own message, and
        // after both failures the reader holds no bitmap.
        tga.loadFromFile(QStringLiteral("/nonexistent/logo.tga"));
        ADD_FAILURE();
    } catch (const EGraphicFormat& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot open file \"/nonexistent/logo.tga\""));
    }
    QBuffer closed;
    try {
        tga.loadFromStream(closed);
        ADD_FAILURE();
    } catch (const EGraphicFormat& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot read the picture stream"));
    }
    EXPECT_TRUE(tga.bitmap().isNull());
}

}  // namespace
}  // namespace images
