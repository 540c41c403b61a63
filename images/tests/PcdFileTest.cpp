// Photo CD reader: which image each resolution reads, the colour conversion, portrait pictures.
#include "TestFiles.h"

#include <images/PcdFile.h>

#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace images {
namespace {

using namespace images::testing;

struct Level {
    PcdResolution resolution;
    int width;
    int height;
    std::size_t offset;
};
const Level kLevels[] = {{PcdResolution::Base16, 192, 128, 8192},
                         {PcdResolution::Base4, 384, 256, 47104},
                         {PcdResolution::Base, 768, 512, 196608}};

// Fills one image of the pack: every luminance byte `y`, every C1 byte `c1`, every C2 byte `c2`.
void fillImage(Bytes& file, const Level& level, uint8_t y, uint8_t c1, uint8_t c2) {
    const std::size_t w = std::size_t(level.width);
    for (int pair = 0; pair < level.height / 2; ++pair) {
        uint8_t* p = file.data() + level.offset + pair * 3 * w;
        std::fill(p, p + 2 * w, y);
        std::fill(p + 2 * w, p + 2 * w + w / 2, c1);
        std::fill(p + 2 * w + w / 2, p + 3 * w, c2);
    }
}

Bytes pack(uint8_t orientation) {
    Bytes file(196608 + 768 * 512 * 3 / 2, 0);
    file[72] = orientation;
    return file;
}

QImage read(const Bytes& file, PcdResolution r) {
    TPCDFile pcd(r);
    pcd.loadFromBytes(toByteArray(file));
    return pcd.bitmap();
}

// Checks every pixel of the picture of `level` in `file` against the conversion computed directly
// from its luminance and chroma bytes: in units of 10^-7, rounded half to even and clamped.
void expectConverted(const Bytes& file, const Level& level) {
    const auto rounded = [](int64_t scaled) {
        int64_t q = scaled / 10'000'000;
        int64_t r = scaled % 10'000'000;
        if (r < 0) r += 10'000'000, --q;
        if (2 * r > 10'000'000 || (2 * r == 10'000'000 && (q & 1))) ++q;
        return int(std::clamp<int64_t>(q, 0, 255));
    };
    const QImage image = read(file, level.resolution);
    ASSERT_EQ(image.size(), QSize(level.width, level.height));
    const int w = level.width;
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* pair = file.data() + level.offset + std::size_t(y / 2) * 3 * std::size_t(w);
            const int64_t l = pair[(y % 2) * w + x], c1 = pair[2 * w + x / 2], c2 = pair[2 * w + w / 2 + x / 2];
            const QRgb expected = qRgb(rounded(14'074'880 * l + 13'230'336 * (c2 - 137)),
                                       rounded(14'074'880 * l - 3'954'176 * (c1 - 156) - 6'739'200 * (c2 - 137)),
                                       rounded(14'074'880 * l + 20'360'448 * (c1 - 156)));
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y << ": " << l << " " << c1 << " " << c2;
        }
}

TEST(PcdFile, EachResolutionReadsItsOwnImageOfThePack) {
    Bytes file = pack(8);
    // Luminance 100, 50 and 181 with neutral chroma: grey 141, 70 and 255 (254.75 clamped).
    fillImage(file, kLevels[0], 100, 156, 137);
    fillImage(file, kLevels[1], 50, 156, 137);
    fillImage(file, kLevels[2], 181, 156, 137);
    const QRgb expected[] = {0xFF8D8D8D, 0xFF464646, 0xFFFFFFFF};
    for (int i = 0; i < 3; ++i) {
        const QImage image = read(file, kLevels[i].resolution);
        ASSERT_EQ(image.size(), QSize(kLevels[i].width, kLevels[i].height)) << i;
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        EXPECT_EQ(image.pixel(0, 0), expected[i]) << i;
        EXPECT_EQ(image.pixel(kLevels[i].width - 1, kLevels[i].height - 1), expected[i]) << i;
    }
}

TEST(PcdFile, ChromaGivesTheColours) {
    struct Case {
        uint8_t y, c1, c2;
        QRgb expected;
    };
    // R = 1.407488 Y + 1.3230336 (C2 - 137); G = 1.407488 Y - 0.3954176 (C1 - 156) - 0.67392 (C2 - 137);
    // B = 1.407488 Y + 2.0360448 (C1 - 156); rounded and clamped.
    const Case cases[] = {
        {0, 156, 200, qRgb(83, 0, 0)},         // R = 83.35, G = -42.46
        {0, 200, 137, qRgb(0, 0, 90)},         // B = 89.59, G = -17.40
        {100, 100, 100, qRgb(92, 188, 27)},    // R = 91.80, G = 187.83, B = 26.73
        {255, 255, 255, qRgb(255, 240, 255)},  // R and B clamped, G = 240.26
    };
    for (const Case& c : cases) {
        Bytes file = pack(8);
        fillImage(file, kLevels[0], c.y, c.c1, c.c2);
        EXPECT_EQ(read(file, PcdResolution::Base16).pixel(5, 5), c.expected)
            << int(c.y) << " " << int(c.c1) << " " << int(c.c2);
    }
}

TEST(PcdFile, ChromaIsSharedByTwoColumnsAndTwoRows) {
    Bytes file = pack(8);
    fillImage(file, kLevels[0], 0, 156, 137);
    uint8_t* base = file.data() + kLevels[0].offset;
    base[2 * 192 + 96 + 1] = 200;  // C2 of columns 2 and 3 in rows 0 and 1
    const QImage image = read(file, PcdResolution::Base16);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixel(x, y), (y < 2 && (x == 2 || x == 3)) ? qRgb(83, 0, 0) : qRgb(0, 0, 0))
                << x << "," << y;
}

// Every pixel of an image of varied bytes against the conversion computed directly: in units of
// 10^-7, rounded half to even and clamped.
TEST(PcdFile, EveryPixelFollowsTheConversion) {
    const Level& level = kLevels[0];
    Bytes file = pack(8);
    uint32_t state = 12345;
    for (std::size_t i = level.offset; i < level.offset + 3 * 192 * 64; ++i) {
        state = state * 1103515245u + 12345u;
        file[i] = uint8_t(state >> 16);
    }
    expectConverted(file, level);
}

// Every one of the 65,536 pairs of chroma bytes, each with other luminance bytes, in the full-size image:
// every pixel against the conversion computed directly.
TEST(PcdFile, EveryChromaPairFollowsTheConversion) {
    const Level& level = kLevels[2];
    Bytes file = pack(8);
    uint32_t state = 777;
    for (int pair = 0; pair < 256; ++pair) {
        uint8_t* p = file.data() + level.offset + std::size_t(pair) * 3 * 768;
        for (int i = 0; i < 2 * 768; ++i) {
            state = state * 1103515245u + 12345u;
            p[i] = uint8_t(state >> 16);
        }
        for (int x = 0; x < 384; ++x) {  // chroma pair k = pair * 384 + x, taken modulo 65,536
            const int k = (pair * 384 + x) & 0xFFFF;
            p[2 * 768 + x] = uint8_t(k >> 8);
            p[2 * 768 + 384 + x] = uint8_t(k);
        }
    }
    expectConverted(file, level);
}

// Every luminance with every C1 at C2 0, 137 and 255 and with every C2 at C1 0, 156 and 255, in the
// full-size image: the colours at both ends of each channel's range, where it is clamped, and in between.
TEST(PcdFile, EveryLuminanceFollowsTheConversionAtTheChromaExtremes) {
    const Level& level = kLevels[2];
    Bytes file = pack(8);
    const uint8_t c1Held[] = {0, 156, 255}, c2Held[] = {0, 137, 255};
    for (int sample = 0; sample < 256 * 384; ++sample) {  // 1,536 chroma pairs, 64 samples of 4 pixels each
        const int pair = sample / 64, block = sample % 64;
        const int held = pair / 256 % 3;
        const uint8_t running = uint8_t(pair % 256);
        const uint8_t c1 = pair < 768 ? running : c1Held[held];
        const uint8_t c2 = pair < 768 ? c2Held[held] : running;
        uint8_t* p = file.data() + level.offset + std::size_t(sample / 384) * 3 * 768;
        const int x = sample % 384;
        p[2 * x] = uint8_t(4 * block);
        p[2 * x + 1] = uint8_t(4 * block + 1);
        p[768 + 2 * x] = uint8_t(4 * block + 2);
        p[768 + 2 * x + 1] = uint8_t(4 * block + 3);
        p[2 * 768 + x] = c1;
        p[2 * 768 + 384 + x] = c2;
    }
    expectConverted(file, level);
}

// A portrait picture is, pixel for pixel, the landscape picture of the same pack turned a quarter
// counter-clockwise, at every resolution.
TEST(PcdFile, PortraitPictureIsTheLandscapePictureTurned) {
    Bytes file = pack(8);
    uint32_t state = 4242;
    for (std::size_t i = kLevels[0].offset; i < file.size(); ++i) {
        state = state * 1103515245u + 12345u;
        file[i] = uint8_t(state >> 16);
    }
    file[72] = 8;
    Bytes portrait = file;
    portrait[72] = 0x49;  // low six bits 9
    for (const Level& level : kLevels) {
        const QImage landscape = read(file, level.resolution);
        ASSERT_EQ(landscape.size(), QSize(level.width, level.height));
        const QImage turned = read(portrait, level.resolution);
        EXPECT_EQ(turned.format(), QImage::Format_RGB888);
        ASSERT_EQ(turned.size(), QSize(level.height, level.width));
        EXPECT_EQ(turned, landscape.transformed(QTransform().rotate(-90))) << level.width;
        for (int y = 0; y < level.height; y += 7)
            for (int x = 0; x < level.width; x += 5)
                ASSERT_EQ(turned.pixel(y, level.width - 1 - x), landscape.pixel(x, y)) << x << "," << y;
    }
}

TEST(PcdFile, PortraitPictureIsTurned) {
    Bytes file = pack(0);  // low six bits other than 8: portrait
    fillImage(file, kLevels[0], 0, 156, 137);
    file[kLevels[0].offset] = 181;  // the stored picture's top-left pixel is white
    const QImage image = read(file, PcdResolution::Base16);
    ASSERT_EQ(image.size(), QSize(128, 192));
    EXPECT_EQ(image.pixel(0, 191), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

// One file object reading picture after picture gives each the picture a fresh object gives, whatever
// it read before (a picture of another size or orientation, one of the same size, a refused file), and a
// picture handed out earlier keeps its pixels when the object reads the next.
TEST(PcdFile, FileObjectReadingAgainGivesWhatAFreshOneGives) {
    const auto randomPack = [](uint32_t state, uint8_t orientation) {
        Bytes file = pack(orientation);
        for (std::size_t i = kLevels[0].offset; i < file.size(); ++i) {
            state = state * 1103515245u + 12345u;
            file[i] = uint8_t(state >> 16);
        }
        return file;
    };
    const Bytes first = randomPack(11, 8), second = randomPack(29, 8), firstTurned = randomPack(11, 0x49);
    Bytes tooShort = second;
    tooShort.resize(kLevels[2].offset + 768 * 512 * 3 / 2 - 1);
    struct Step {
        const Bytes* file;
        PcdResolution resolution;
        bool keep;  // the picture is held while the object reads on
    };
    const Step steps[] = {
        {&first, PcdResolution::Base, false},       {&second, PcdResolution::Base, false},
        {&firstTurned, PcdResolution::Base, false}, {&second, PcdResolution::Base, true},
        {&first, PcdResolution::Base, true},        {&firstTurned, PcdResolution::Base, false},
        {&firstTurned, PcdResolution::Base, true},  {&tooShort, PcdResolution::Base, false},
        {&second, PcdResolution::Base, false},      {&first, PcdResolution::Base16, false},
        {&second, PcdResolution::Base4, true},      {&first, PcdResolution::Base4, false},
        {&tooShort, PcdResolution::Base4, false},   {&first, PcdResolution::Base, false},
    };
    TPCDFile file;
    std::vector<std::pair<QImage, QImage>> kept;  // held picture, fresh object's picture
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        const bool refused = step.file == &tooShort && step.resolution == PcdResolution::Base;
        file.setResolution(step.resolution);
        if (refused) {
            EXPECT_THROW(file.loadFromBytes(toByteArray(*step.file)), EGraphicFormat) << i;
            EXPECT_TRUE(file.bitmap().isNull()) << i;
            continue;
        }
        file.loadFromBytes(toByteArray(*step.file));
        const QImage fresh = read(*step.file, step.resolution);
        ASSERT_EQ(file.bitmap(), fresh) << i;
        EXPECT_EQ(file.bitmap().format(), QImage::Format_RGB888) << i;
        if (step.keep) kept.emplace_back(file.bitmap(), fresh);
    }
    ASSERT_EQ(kept.size(), 4u);
    for (const auto& [held, fresh] : kept) EXPECT_EQ(held, fresh);
}

TEST(PcdFile, ResolutionNumbersAndShortFiles) {
    EXPECT_EQ(pcdResolutionFromNumber(1), PcdResolution::Base16);
    EXPECT_EQ(pcdResolutionFromNumber(2), PcdResolution::Base4);
    EXPECT_EQ(pcdResolutionFromNumber(3), PcdResolution::Base);
    EXPECT_EQ(pcdResolutionFromNumber(0), PcdResolution::Base);

    // A file that holds the smallest image only: that one reads, the others are refused.
    Bytes file = pack(8);
    file.resize(8192 + 192 * 128 * 3 / 2);
    EXPECT_EQ(read(file, PcdResolution::Base16).size(), QSize(192, 128));
    for (PcdResolution r : {PcdResolution::Base4, PcdResolution::Base}) {
        try {
            read(file, r);
            ADD_FAILURE() << "short file read";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), kPcdError);
        }
    }
    file.resize(72);
    EXPECT_THROW(read(file, PcdResolution::Base16), EGraphicFormat);
}

}  // namespace
}  // namespace images
