// PNG through libpng and JPEG through libjpeg, against small committed files.
#include "TestFiles.h"

#include <images/JpegFile.h>
#include <images/PngFile.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace images {
namespace {

using namespace images::testing;

// Checks the PNG and JPEG readers against small committed fixture files by comparing decoded
// pixels, sizes and formats. The PNG cases confirm that the listed colour types all end as 24-bit
// RGB with alpha blended onto white, and that an interlaced 16-bit picture decodes. They also
// confirm that a stream is read from position 0 without leaving files in the working directory,
// and that each failure maps to one fixed message. The JPEG cases compare sampled quarter colours
// within a tolerance, check the fit denominator chosen from the width, and check that damaged data
// raises the generic loading error.
QImage readPng(const QByteArray& bytes) {
    TPNGFile png;
    png.loadFromBytes(bytes);
    return png.bitmap();
}

struct PngCase {
    const char* file;
    std::vector<QRgb> expected;
};

TEST(PngFile, EveryKindBecomesTwentyFourBitsWithAlphaBlendedOntoWhite) {
    const PngCase cases[] = {
        {"rgb8.png",
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)}},
        // Opaque red; transparent green is white; blue with alpha 128: (127 * 255 + 128 * v) / 255.
        {"rgba8.png", {qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(127, 127, 255)}},
        // Grey with alpha becomes grey RGB: 100 opaque; 0 with alpha 51 gives 204.
        {"greyalpha8.png", {qRgb(100, 100, 100), qRgb(204, 204, 204)}},
        {"grey16.png", {qRgb(0x12, 0x12, 0x12), qRgb(0xFF, 0xFF, 0xFF), qRgb(0x80, 0x80, 0x80)}},
        {"grey1.png", {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        {"palette2_trns.png", {qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 255)}},
    };
    for (const PngCase& c : cases) {
        const QImage image = readPng(fixture(c.file));
        EXPECT_EQ(image.format(), QImage::Format_RGB888) << c.file;
        // describePixels is printed only when the comparison fails, to show what was actually
        // decoded.
        EXPECT_EQ(pixelsOf(image), c.expected) << c.file << "\n" << describePixels(image).toStdString();
    }
}

TEST(PngFile, InterlacedSixteenBitPictureWithAlpha) {
    const QImage image = readPng(fixture("rgba16_interlaced.png"));
    ASSERT_EQ(image.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(image.pixel(x, y), x == y ? qRgb(255, 255, 255) : qRgb(x * 32, y * 32, 200)) << x << "," << y;
}

TEST(PngFile, IsReadFromAStreamWithoutATemporaryFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    // The working directory becomes an empty temporary directory, so any file the reader created
    // there would show up in the check below.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QByteArray bytes = QByteArray("junk") + fixture("rgb8.png");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(4);
    TPNGFile png;
    // The stream is read from position 0, so the junk in front makes it unreadable.
    EXPECT_THROW(png.loadFromStream(buffer), EGraphicFormat);
    // With the junk removed, the buffer starts with the PNG signature again; seeking to 3 shows
    // that the current position is ignored.
    bytes.remove(0, 4);
    buffer.seek(3);
    png.loadFromStream(buffer);
    EXPECT_EQ(png.bitmap().size(), QSize(3, 2));
    // Nothing, not even a hidden file, may be left in the working directory.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QDir::setCurrent(before);
}

TEST(PngFile, ErrorTexts) {
    TPNGFile png;
    try {
        png.loadFromFile(QStringLiteral("/nonexistent/logo.png"));
        ADD_FAILURE();
    } catch (const EGraphicFormat& e) {
        // The file name is placed in the message; an unopened stream has no name, which leaves an
        // empty gap before the "!".
        EXPECT_EQ(e.message(), QStringLiteral("Error opening PNG-file /nonexistent/logo.png!"));
    }
    QBuffer closed;
    try {
        png.loadFromStream(closed);
        ADD_FAILURE();
    } catch (const EGraphicFormat& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error opening PNG-file !"));
    }

    const QByteArray good = fixture("rgb8.png");
    QByteArray badCrc = good;
    // XOR with 0x55 flips four bits of this byte, so the chunk's CRC no longer matches.
    badCrc[40] = char(badCrc[40] ^ 0x55);  // inside the image data
    QByteArray huge = good;
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0x7F, huge[19] = 0xFF;  // width 32767 in the header...
    const std::pair<const char*, QByteArray> cases[] = {
        {"not a PNG", QByteArray("GIF89a-not-a-png-at-all")},
        {"cut short", good.left(good.size() - 20)},
        {"damaged data", badCrc},
        {"header check fails", huge},
    };
    // All four failures, whatever their cause, must give the same message.
    for (const auto& [name, bytes] : cases) {
        try {
            readPng(bytes);
            ADD_FAILURE() << name;
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Error reading PNG-file!")) << name;
        }
    }
}

// Compares only the colour channels, ignoring alpha; red, green and blue must each lie within the
// tolerance.
bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The 16 x 16 test picture of four quarters (red, green, blue, white), read into 24 bits with each
// quarter's colour within `tolerance`.
void expectQuarters(const QImage& quarters, int tolerance) {
    ASSERT_EQ(quarters.size(), QSize(16, 16));
    EXPECT_EQ(quarters.format(), QImage::Format_RGB888);
    // Samples sit at 3 and 12, inside each 8 x 8 quarter and away from the quarter boundaries at
    // 8.
    const std::pair<QPoint, QRgb> samples[] = {{{3, 3}, qRgb(255, 0, 0)},
                                               {{12, 3}, qRgb(0, 255, 0)},
                                               {{3, 12}, qRgb(0, 0, 255)},
                                               {{12, 12}, qRgb(255, 255, 255)}};
    for (const auto& [at, colour] : samples)
        EXPECT_TRUE(near(quarters.pixel(at), colour, tolerance))
            << at.x() << "," << at.y() << " " << std::hex << quarters.pixel(at);
}

TEST(JpegFile, ReadsColourAndGreyPicturesIntoTwentyFourBits) {
    // Read without fitting, with a tolerance of 3 for JPEG loss.
    expectQuarters(readJpeg(fixture("quarters.jpg"), false), 3);

    const QImage grey = readJpeg(fixture("grey.jpg"), true);  // 16 wide: no scaling
    ASSERT_EQ(grey.size(), QSize(16, 8));
    EXPECT_EQ(grey.format(), QImage::Format_RGB888);
    // Grey 77 is expected within 2 per channel.
    EXPECT_TRUE(near(grey.pixel(5, 5), qRgb(77, 77, 77), 2)) << std::hex << grey.pixel(5, 5);
}

TEST(JpegFile, ReadsAdobeCmykIntoRgb) {
    // The four quarters again, stored as Adobe CMYK (inverted samples, YCCK transform).
    expectQuarters(readJpeg(fixture("cmyk_quarters.jpg"), false), 4);
}

TEST(JpegFile, FitScaleFollowsTheWidth) {
    // The width is divided exactly: 561 / 8 = 70.125 is over 70, 560 / 8 = 70 is not.
    const std::pair<int, int> cases[] = {{1024, 8}, {568, 8}, {567, 8}, {561, 8}, {560, 4}, {284, 4}, {283, 4},
                                         {281, 4},  {280, 2}, {142, 2}, {141, 2}, {140, 1}, {16, 1}};
    // Eight is chosen while width / 8 exceeds 70, then 4 while width / 4 does, then 2 while width
    // / 2 does, and 1 otherwise. For example, 281 / 4 = 70.25 gives 4, while 280 / 4 = 70 falls
    // through to 2.
    for (const auto& [width, denominator] : cases) EXPECT_EQ(jpegFitDenominator(width), denominator) << width;
    // A 1024-pixel-wide picture is read at an eighth of its size when fitted (1024 / 8 = 128 > 70).
    EXPECT_EQ(readJpeg(fixture("wide1024.jpg"), true).size(), QSize(128, 2));
    EXPECT_EQ(readJpeg(fixture("wide1024.jpg"), false).size(), QSize(1024, 16));
}

TEST(JpegFile, DamagedFilesRaiseJpegLoadingError) {
    const QByteArray good = fixture("quarters.jpg");
    QByteArray huge = good;
    // The frame header's height and width (after FF C0, length, precision) become 30000 x 30000.
    const qsizetype sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    // indexOf returns -1 when the marker is absent, so the assertion requires the frame header to
    // be found after the first byte.
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0x75), huge[sof + 6] = char(0x30), huge[sof + 7] = char(0x75), huge[sof + 8] = char(0x30);
    const std::pair<const char*, QByteArray> cases[] = {
        {"not a JPEG", QByteArray("not a jpeg file")},
        {"header only", good.left(20)},
        {"picture far larger than its data", huge},
        {"empty", QByteArray()},
    };
    for (const auto& [name, bytes] : cases) {
        try {
            readJpeg(bytes, false);
            ADD_FAILURE() << name;
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), QStringLiteral("JPEG loading error")) << name;
        }
    }
}

}  // namespace
}  // namespace images
