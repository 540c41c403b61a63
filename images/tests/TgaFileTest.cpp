// TGA reader: every kind and depth, raw and run-length, both row orders, mirroring, colour maps.
#include "TestFiles.h"

#include <images/TgaFile.h>

#include <gtest/gtest.h>

namespace images {
namespace {

using namespace images::testing;

// The picture every case stores, top row first: 3 x 2 pixels.
const std::vector<QRgb> kColour = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
// These are the colours after 5-5-5 storage: each channel keeps five bits, widened by a shift of
// three. 255/8 = 31 becomes 248 (0xF8), and 128/8 = 16 becomes 128.
const std::vector<QRgb> kColour555 = {0xFFF80000, 0xFF00F800, 0xFF0000F8, 0xFFF8F8F8, 0xFF000000, 0xFF808080};
// These are the grey levels 0, 50, 100, 150, 200 and 255 that the grey test stores.
const std::vector<QRgb> kGrey = {0xFF000000, 0xFF323232, 0xFF646464, 0xFF969696, 0xFFC8C8C8, 0xFFFFFFFF};

// Stores one pixel as the file holds it.
Bytes storePixel(QRgb c, int depth, int grey) {
    // Depth 8 stores the grey level and ignores the colour.
    switch (depth) {
    case 8: return {uint8_t(grey)};
    case 16: {
        // The value packs red into the high bits and is stored low byte first. Pure red gives 31
        // << 10 = 0x7C00, written as 00 7C.
        const unsigned v = (unsigned(qRed(c)) / 8 << 10) | (unsigned(qGreen(c)) / 8 << 5) | unsigned(qBlue(c)) / 8;
        return {uint8_t(v), uint8_t(v >> 8)};
    }
    case 24: return {uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c))};
    default: return {uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0x7F};  // the fourth byte is dropped
    }
}

// The rows of `picture` (top first) in the file's order: bottom-up unless top-down.
Bytes storeRows(const std::vector<QRgb>& picture, int depth, bool topDown, const std::vector<int>& greys = {}) {
    Bytes out;
    for (int r = 0; r < 2; ++r) {
        const int y = topDown ? r : 1 - r;
        for (int x = 0; x < 3; ++x) {
            const int i = y * 3 + x;
            // Without greys, 0 is passed, which only depth 8 uses.
            const Bytes p = storePixel(picture[i], depth, greys.empty() ? 0 : greys[i]);
            out.insert(out.end(), p.begin(), p.end());
        }
    }
    return out;
}

QImage readTga(const Bytes& file) {
    TTGAFile tga;
    // loadFromBytes throws EGraphicFormat on damaged input, as the last test shows.
    tga.loadFromBytes(toByteArray(file));
    return tga.bitmap();
}

struct TrueColourCase {
    const char* name;
    int type;
    int depth;
    bool topDown;
    const std::vector<QRgb>* expected;
};

class TgaTrueColour : public ::testing::TestWithParam<TrueColourCase> {};

TEST_P(TgaTrueColour, ReadsThePixels) {
    const TrueColourCase& c = GetParam();
    TgaSpec s;
    s.imageType = c.type;
    s.width = 3;
    s.height = 2;
    s.depth = c.depth;
    // Bit 0x20 of the descriptor marks top-down rows. Without it, rows are stored bottom-up.
    s.descriptor = c.topDown ? 0x20 : 0;
    // The 4-byte id lies between the header and the pixels, so the reader must skip it.
    s.id = {'l', 'o', 'g', 'o'};
    const Bytes rows = storeRows(*c.expected, c.depth, c.topDown);
    // Only type 10 gets run-length packets, with pixels of depth / 8 bytes (2, 3 or 4).
    s.pixels = c.type == 10 ? tgaRunLength(rows, c.depth / 8) : rows;
    const QImage image = readTga(tgaFile(s));
    // The 16- and 32-bit cases also expect RGB888, because alpha and the 5-bit packing are not
    // kept.
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(pixelsOf(image), *c.expected) << describePixels(image).toStdString();
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Kinds, TgaTrueColour,
                         ::testing::Values(TrueColourCase{"raw24_bottom_up", 2, 24, false, &kColour},
                                           TrueColourCase{"raw24_top_down", 2, 24, true, &kColour},
                                           TrueColourCase{"rle24_bottom_up", 10, 24, false, &kColour},
                                           TrueColourCase{"rle24_top_down", 10, 24, true, &kColour},
                                           TrueColourCase{"raw32", 2, 32, false, &kColour},
                                           TrueColourCase{"rle32_top_down", 10, 32, true, &kColour},
                                           TrueColourCase{"raw16", 2, 16, false, &kColour555},
                                           TrueColourCase{"rle16", 10, 16, true, &kColour555}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TgaFile, GreyRawAndRunLengthGiveAnIndexedGreyPicture) {
    const std::vector<int> greys = {0, 50, 100, 150, 200, 255};
    // Type 3 stores grey raw and type 11 stores it run-length encoded. Both should give a grey
    // palette.
    for (int type : {3, 11}) {
        TgaSpec s;
        s.imageType = type;
        s.width = 3;
        s.height = 2;
        s.depth = 8;
        const Bytes rows = storeRows(kGrey, 8, false, greys);
        s.pixels = type == 11 ? tgaRunLength(rows, 1) : rows;
        const QImage image = readTga(tgaFile(s));
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << type;
        EXPECT_EQ(pixelsOf(image), kGrey) << type;
    }
}

TEST(TgaFile, ColourMappedRawAndRunLengthUseTheMap) {
    // Map entries 4 to 6 in 24-bit (blue, green, red) and 16-bit (5-5-5) form; pixels index them.
    const Bytes map24 = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    const Bytes map16 = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00};
    const Bytes indexes = {5, 6, 4, 4, 4, 6};  // bottom row first
    // Stored bottom row 5 6 4 -> picture bottom row green, blue, red; top row red, red, blue.
    const std::vector<QRgb> want = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000};
    const std::vector<QRgb> want555 = {0xFFF80000, 0xFFF80000, 0xFF0000F8, 0xFF00F800, 0xFF0000F8, 0xFFF80000};
    struct Case {
        int type;
        int bits;
        const Bytes* map;
        const std::vector<QRgb>* expected;
    };
    // Types 1 (raw) and 9 (run-length) are each run with 24-bit and 16-bit map entries. Because
    // mapFirst is 4, the pixel values 4 to 6 pick stored entries 0 to 2.
    for (const Case& c : {Case{1, 24, &map24, &want}, Case{9, 24, &map24, &want}, Case{1, 16, &map16, &want555},
                          Case{9, 16, &map16, &want555}}) {
        TgaSpec s;
        s.imageType = c.type;
        s.width = 3;
        s.height = 2;
        s.depth = 8;
        s.colourMapType = 1;
        s.mapFirst = 4;
        s.mapLength = 3;
        s.mapEntryBits = c.bits;
        s.colourMap = *c.map;
        s.pixels = c.type == 9 ? tgaRunLength(indexes, 1) : indexes;
        const QImage image = readTga(tgaFile(s));
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(pixelsOf(image), *c.expected) << "type " << c.type << " map bits " << c.bits;
    }
}

TEST(TgaFile, ColourMapLongerThan256EntriesIsClampedAndThePixelsStillFollowIt) {
    TgaSpec s;
    s.imageType = 1;
    s.width = 2;
    s.height = 1;
    s.depth = 8;
    s.colourMapType = 1;
    s.mapFirst = 250;
    // Pixel 250 picks the first stored entry, and pixel 255 picks the sixth.
    s.mapLength = 300;  // entries 250 to 549: only 250 to 255 fit a palette
    s.mapEntryBits = 24;
    // Entry i is stored blue, green, red as i, 0, 0, so it is blue of level i. That makes 250
    // black and 255 give 0x000005.
    for (int i = 0; i < 300; ++i) s.colourMap.insert(s.colourMap.end(), {uint8_t(i), 0, 0});
    s.pixels = {250, 255};
    const QImage image = readTga(tgaFile(s));
    EXPECT_EQ(image.colorCount(), 256);
    EXPECT_EQ(pixelsOf(image), (std::vector<QRgb>{0xFF000000, 0xFF000005}));
}

TEST(TgaFile, MonochromeIsBlackAndWhiteAndMirroringTurnsRows) {
    TgaSpec s;
    s.imageType = 3;
    s.width = 3;
    s.height = 2;
    s.depth = 1;
    s.descriptor = 0x20;                  // top-down
    // A one-bit row takes a whole byte, most significant bit first, and a set bit reads as white.
    s.pixels = {0b10100000, 0b01000000};  // rows: set clear set; clear set clear
    EXPECT_EQ(pixelsOf(readTga(tgaFile(s))),
              (std::vector<QRgb>{0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000}));

    TgaSpec m;
    m.imageType = 2;
    m.width = 3;
    m.height = 1;
    m.depth = 24;
    // The stored pixels are red, green and blue. Mirrored, they read blue, green, red.
    m.descriptor = 0x10;  // right to left
    m.pixels = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    EXPECT_EQ(pixelsOf(readTga(tgaFile(m))), (std::vector<QRgb>{0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
}

TEST(TgaFile, RunPacketsMayCrossRows) {
    TgaSpec s;
    s.imageType = 11;
    s.width = 2;
    s.height = 2;
    s.depth = 8;
    s.descriptor = 0x20;
    // 0x82 means a run of three, and 0x00 means a literal of one. The run fills row 0 and goes on
    // into row 1.
    s.pixels = {0x82, 7, 0x00, 9};  // a run of three 7s over both rows, then a literal 9
    EXPECT_EQ(pixelsOf(readTga(tgaFile(s))), (std::vector<QRgb>{0xFF070707, 0xFF070707, 0xFF070707, 0xFF090909}));
}

TEST(TgaFile, DamagedAndUnsupportedFilesRaiseTheReadersMessage) {
    auto base = [] {
        TgaSpec s;
        s.imageType = 2;
        s.width = 2;
        s.height = 2;
        s.depth = 24;
        s.pixels = Bytes(12, 0x40);
        return s;
    };
    std::vector<std::pair<const char*, Bytes>> cases;
    // This is one byte short of the 18-byte header.
    cases.push_back({"short header", Bytes(17, 0)});
    {
        TgaSpec s = base();
        // Type 4 is not one of the kinds 1, 2, 3, 9, 10 or 11 read above.
        s.imageType = 4;
        cases.push_back({"image type 4", tgaFile(s)});
    }
    {
        TgaSpec s = base();
        s.depth = 4;
        cases.push_back({"depth 4", tgaFile(s)});
    }
    {
        TgaSpec s = base();
        // A 2 x 2 picture at 3 bytes per pixel needs 12 bytes, and only 11 follow.
        s.pixels.resize(11);
        cases.push_back({"pixels cut short", tgaFile(s)});
    }
    {
        TgaSpec s = base();
        s.width = 0;
        cases.push_back({"no width", tgaFile(s)});
    }
    {
        TgaSpec s = base();
        s.imageType = 10;
        s.width = 30000;
        s.height = 30000;
        // The one packet 0xFF promises 128 pixels out of 900 million. The test expects an error,
        // not a mostly unfilled bitmap.
        s.pixels = {0xFF, 1, 2, 3};
        cases.push_back({"huge picture from a few run bytes", tgaFile(s)});
    }
    {
        TgaSpec s = base();
        s.imageType = 10;
        // 0x83 asks for a run of four pixels, but only two of the pixel's three bytes follow.
        s.pixels = {0x83, 1, 2};
        cases.push_back({"run cut short", tgaFile(s)});
    }
    {
        TgaSpec s = base();
        s.imageType = 1;
        s.depth = 8;
        s.colourMapType = 1;
        // 200 entries of 3 bytes make 600 bytes, but only 30 are present.
        s.mapLength = 200;
        s.mapEntryBits = 24;
        s.colourMap = Bytes(30, 0);
        cases.push_back({"colour map cut short", tgaFile(s)});
    }
    {
        TgaSpec s = base();
        s.id.assign(200, 'x');
        s.pixels.clear();
        Bytes f = tgaFile(s);
        // The header announces 200 id bytes, but the file ends after 100.
        f.resize(100);
        cases.push_back({"identification past the end", f});
    }
    for (const auto& [name, file] : cases) {
        TTGAFile tga;
        try {
            tga.loadFromBytes(toByteArray(file));
            ADD_FAILURE() << name << ": no error";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), kTgaError) << name;
        }
        // After an error, no partial picture may remain.
        EXPECT_TRUE(tga.bitmap().isNull()) << name;
    }
}

}  // namespace
}  // namespace images
