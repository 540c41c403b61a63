// PCX reader: 8-bit palette pictures, 24-bit planes, 16-colour planes, monochrome, and its errors.
#include "TestFiles.h"

#include <images/PcxFile.h>

#include <gtest/gtest.h>

namespace images {
namespace {

using namespace images::testing;

// Builds PCX files in memory from a PcxSpec through pcxFile, reads them back with TPCXFile through
// readPcx, and compares the decoded pixels or the image format with the expected ones. The cases
// cover 8-bit indexed pictures with a trailing palette or a grey fallback, 24-bit pictures with
// three byte planes per scan line, 16-colour pictures combined from four one-bit planes and a
// header palette, and runs that cross line ends. Errors arrive as EGraphicFormat. Each damaged
// case starts from one small valid spec and changes a single thing, so every failing case is
// checked against the same generic message.
QImage readPcx(const Bytes& file) {
    TPCXFile pcx;
    pcx.loadFromBytes(toByteArray(file));
    return pcx.bitmap();
}

TEST(PcxFile, EightBitPictureTakesThePaletteAtTheEnd) {
    PcxSpec s;
    s.width = 3;
    s.height = 2;
    s.bytesPerLine = 4;  // even, one byte of padding per line
    // With width 3 and 4 bytes per line, the fourth byte of each line is padding and must not
    // become a pixel, so the six pixels are indices 0, 1, 200 and then 200, 200, 1.
    s.scanLines = {0, 1, 200, 0, 200, 200, 1, 0};
    // A full 256-entry palette of three bytes per entry, black except for the three entries set
    // below.
    s.palette.assign(768, 0);
    s.palette[0 * 3 + 0] = 255;    // 0 red
    s.palette[1 * 3 + 1] = 255;    // 1 green
    s.palette[200 * 3 + 2] = 255;  // 200 blue
    const QImage image = readPcx(pcxFile(s));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(pixelsOf(image),
              (std::vector<QRgb>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00}));
}

TEST(PcxFile, EightBitPictureWithoutPaletteIsGrey) {
    PcxSpec s;
    s.width = 2;
    s.height = 1;
    s.bytesPerLine = 2;
    // With no palette appended, index v reads as grey v, v, v, so 10 gives 0x0A0A0A and 250 gives
    // 0xFAFAFA.
    s.scanLines = {10, 250};
    EXPECT_EQ(pixelsOf(readPcx(pcxFile(s))), (std::vector<QRgb>{0xFF0A0A0A, 0xFFFAFAFA}));
}

TEST(PcxFile, TwentyFourBitPictureHoldsRedGreenBluePlanesPerLine) {
    PcxSpec s;
    s.planes = 3;
    s.width = 2;
    s.height = 2;
    s.bytesPerLine = 2;
    s.scanLines = {255, 0,  0,  255, 0,  0,  // line 0: red plane, green plane, blue plane
                   10,  20, 30, 40,  50, 60};
    const QImage image = readPcx(pcxFile(s));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(pixelsOf(image), (std::vector<QRgb>{0xFFFF0000, 0xFF00FF00, 0xFF0A1E32, 0xFF14283C}));
}

TEST(PcxFile, SixteenColourPictureCombinesItsFourBitPlanes) {
    PcxSpec s;
    s.bitsPerPixel = 1;
    s.planes = 4;
    s.width = 4;
    s.height = 1;
    s.bytesPerLine = 2;
    // Entry i of the 16-colour header palette is (i * 16, i, 0), so index 5 reads as 0x500500 and
    // index 15 as 0xF00F00.
    for (int i = 0; i < 16; ++i) s.headerPalette.insert(s.headerPalette.end(), {uint8_t(i * 16), uint8_t(i), 0});
    // Pixels 0, 5, 10, 15: plane p holds bit p of each.
    s.scanLines = {0b01010000, 0,   // plane 0: pixels 1 and 3
                   0b00110000, 0,   // plane 1: pixels 2 and 3
                   0b01010000, 0,   // plane 2: pixels 1 and 3
                   0b00110000, 0};  // plane 3: pixels 2 and 3
    const QImage image = readPcx(pcxFile(s));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    // The leftmost pixel is the top bit of each plane byte: pixel 1 gets planes 0 and 2 (1 + 4 =
    // 5), pixel 2 gets planes 1 and 3 (2 + 8 = 10), and pixel 3 gets all four (15).
    EXPECT_EQ(pixelsOf(image), (std::vector<QRgb>{0xFF000000, 0xFF500500, 0xFFA00A00, 0xFFF00F00}));
}

TEST(PcxFile, RunsMayCrossLines) {
    Bytes f = pcxFile([] {
        PcxSpec s;
        s.width = 2;
        s.height = 2;
        s.bytesPerLine = 2;
        return s;
    }());
    f.insert(f.end(), {0xC3, 7, 9});  // three 7s over both lines, then 9
    EXPECT_EQ(pixelsOf(readPcx(f)), (std::vector<QRgb>{0xFF070707, 0xFF070707, 0xFF070707, 0xFF090909}));
}

TEST(PcxFile, VersionOtherThanFiveIsRefused) {
    PcxSpec s;
    s.version = 3;
    s.width = 1;
    s.height = 1;
    s.bytesPerLine = 1;
    s.scanLines = {0};
    try {
        readPcx(pcxFile(s));
        // This refusal carries its own message, unlike the generic PCX Error that the damaged-file
        // cases expect.
        FAIL() << "version 3 read";
    } catch (const EGraphicFormat& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid PCX Version (Ver.5 needed)"));
    }
}

TEST(PcxFile, DamagedFilesRaisePcxError) {
    auto good = [] {
        PcxSpec s;
        s.width = 4;
        s.height = 4;
        s.bytesPerLine = 4;
        s.scanLines = Bytes(16, 3);
        return s;
    };
    std::vector<std::pair<const char*, Bytes>> cases;
    {
        Bytes f = pcxFile(good());
        // One byte short of the 128-byte PCX header.
        f.resize(127);
        cases.push_back({"short header", f});
    }
    {
        Bytes f = pcxFile(good());
        // The pixel data ends one byte short of the 16 that the 4 x 4 header needs.
        f.pop_back();
        cases.push_back({"data cut short", f});
    }
    {
        PcxSpec s = good();
        // Three bytes per line cannot hold four one-byte pixels.
        s.bytesPerLine = 3;
        cases.push_back({"lines shorter than the width", pcxFile(s)});
    }
    {
        PcxSpec s = good();
        s.bitsPerPixel = 2;
        cases.push_back({"2 bits per pixel", pcxFile(s)});
    }
    {
        PcxSpec s = good();
        s.bitsPerPixel = 1;
        // One bit per pixel in a single plane is refused, although one bit over four planes reads
        // in the 16-colour test.
        cases.push_back({"1 bit in 1 plane", pcxFile(s)});
    }
    {
        PcxSpec s = good();
        // The header claims a 20000 x 20000 picture, but only the 16 bytes of the small spec
        // follow it; this must still end in PCX Error.
        s.width = 20000;
        s.height = 20000;
        s.bytesPerLine = 20000;
        cases.push_back({"huge picture from a few bytes", pcxFile(s)});
    }
    {
        Bytes f = pcxFile(good());
        // The first header byte is the PCX manufacturer mark, so zeroing it makes the file
        // unrecognisable.
        f[0] = 0;
        cases.push_back({"not a PCX file", f});
    }
    {
        Bytes f = pcxFile(good());
        f[8] = 0;
        f[9] = 0;
        // Bytes 4 and 8 are the low bytes of the window's Xmin and Xmax. Xmin becomes 5 while Xmax
        // is 0, so the window ends before it starts.
        f[4] = 5;
        cases.push_back({"window ends before it starts", f});
    }
    // Every case must throw EGraphicFormat with the same message; a case that reads without an
    // error is reported by name, and the loop goes on to the next.
    for (const auto& [name, file] : cases) {
        try {
            readPcx(file);
            ADD_FAILURE() << name << ": no error";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), QStringLiteral("PCX Error")) << name;
        }
    }
}

}  // namespace
}  // namespace images
