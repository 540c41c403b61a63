#include <images/PcdFile.h>

#include "ByteSource.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdint>

namespace images {

namespace {

using detail::ByteSource;

constexpr std::size_t kOrientationOffset = 72;

struct PcdImage {
    int width;
    int height;
    std::size_t offset;
};

constexpr int kBaseWidth = 768;  // the widest image

PcdImage imageOf(PcdResolution r) {
    switch (r) {
    case PcdResolution::Base16: return {192, 128, 8192};
    case PcdResolution::Base4: return {384, 256, 47104};
    case PcdResolution::Base: break;
    }
    return {kBaseWidth, 512, 196608};
}

// The conversion's coefficients are exact in units of 10^-7, so every colour is computed exactly in
// integers: value = (Y term + chroma terms) / 10^7, rounded half to even and clamped to 0 ... 255.
constexpr int64_t kScale = 10'000'000;
constexpr int64_t kLuma = 14'074'880;    // 1.407488
constexpr int64_t kRedC2 = 13'230'336;   // 1.3230336
constexpr int64_t kGreenC1 = 3'954'176;  // 0.3954176
constexpr int64_t kGreenC2 = 6'739'200;  // 0.67392
constexpr int64_t kBlueC1 = 20'360'448;  // 2.0360448

uchar roundClamp(int64_t scaled) {
    int64_t q = scaled / kScale;
    int64_t r = scaled % kScale;
    if (r < 0) r += kScale, --q;  // floor division
    if (2 * r > kScale || (2 * r == kScale && (q & 1))) ++q;
    return uchar(std::clamp<int64_t>(q, 0, 255));
}

// Red depends on luminance and C2 only, blue on luminance and C1 only: one table each.
// Green depends on all three. Its luminance part with the half for rounding, and its chroma part, are
// each split into whole units and a remainder in 0 ... kScale - 1 (the luminance part once per value,
// in a table; the chroma part once per two columns of two lines); the remainders together give one
// unit more or none. No sum lies half-way between two units (every coefficient is a multiple of 128,
// kScale / 2 is not), so this is the rounding half to even of roundClamp, without a division per pixel.
constexpr int kClampOffset = 256;  // the units of green lie in -119 ... 514
struct Tables {
    std::array<uchar, 65536> red;
    std::array<uchar, 65536> blue;
    std::array<int32_t, 256> greenLumaUnits;
    std::array<int32_t, 256> greenLumaRest;
    std::array<uchar, 1024> clamped;  // [q + kClampOffset]: q clamped to 0 ... 255
    Tables() {
        for (int y = 0; y < 256; ++y)
            for (int c = 0; c < 256; ++c) {
                red[y << 8 | c] = roundClamp(kLuma * y + kRedC2 * (c - 137));
                blue[y << 8 | c] = roundClamp(kLuma * y + kBlueC1 * (c - 156));
            }
        for (int y = 0; y < 256; ++y) {
            const int64_t luma = kLuma * y + kScale / 2;
            greenLumaUnits[std::size_t(y)] = int32_t(luma / kScale);
            greenLumaRest[std::size_t(y)] = int32_t(luma % kScale);
        }
        for (int q = 0; q < int(clamped.size()); ++q) clamped[std::size_t(q)] = uchar(std::clamp(q - kClampOffset, 0, 255));
    }
};

// The chroma part of green in whole units and a remainder in 0 ... kScale - 1.
struct GreenChroma {
    int32_t units;
    int32_t rest;
};

GreenChroma greenChroma(int c1, int c2) {
    const int64_t chroma = -kGreenC1 * (c1 - 156) - kGreenC2 * (c2 - 137);
    int64_t units = chroma / kScale;
    int64_t rest = chroma % kScale;
    if (rest < 0) rest += kScale, --units;
    return {int32_t(units), int32_t(rest)};
}

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

PcdResolution pcdResolutionFromNumber(int number) {
    switch (number) {
    case 1: return PcdResolution::Base16;
    case 2: return PcdResolution::Base4;
    default: return PcdResolution::Base;
    }
}

QImage TPCDFile::decode(QByteArrayView bytes) {
    const ByteSource in(reinterpret_cast<const uint8_t*>(bytes.data()), std::size_t(bytes.size()));
    const PcdImage pcd = imageOf(resolution_);
    const std::size_t w = std::size_t(pcd.width);
    const std::size_t pairBytes = 3 * w;  // two luminance rows, then half-width C1 and C2
    if (!in.holds(kOrientationOffset, 1) || !in.holds(pcd.offset, pairBytes * (pcd.height / 2)))
        throw EGraphicFormat(kPcdError);
    const bool portrait = (in.at(kOrientationOffset) & 0x3F) != 8;

    const Tables& t = tables();
    QImage image(pcd.width, pcd.height, QImage::Format_RGB888);
    if (image.isNull()) throw EGraphicFormat(kPcdError);
    std::array<GreenChroma, kBaseWidth / 2> chromaOfColumns;  // per two columns
    GreenChroma* const chroma = chromaOfColumns.data();
    const uchar* const red = t.red.data();
    const uchar* const blue = t.blue.data();
    const uchar* const clamped = t.clamped.data() + kClampOffset;
    const int32_t* const lumaUnits = t.greenLumaUnits.data();
    const int32_t* const lumaRest = t.greenLumaRest.data();
    for (int pair = 0; pair < pcd.height / 2; ++pair) {
        const uint8_t* base = in.data() + pcd.offset + std::size_t(pair) * pairBytes;
        const uint8_t* c1 = base + 2 * w;
        const uint8_t* c2 = c1 + w / 2;
        for (std::size_t x = 0; x < w / 2; ++x) chroma[x] = greenChroma(c1[x], c2[x]);
        for (int half = 0; half < 2; ++half) {
            const uint8_t* y = base + half * w;
            uchar* line = image.scanLine(2 * pair + half);
            for (std::size_t x = 0; x < w; ++x) {
                const int l = y[x], u = c1[x / 2], v = c2[x / 2];
                const GreenChroma g = chroma[x / 2];
                // One unit more when the remainders reach kScale: their sum plus 2^31 - kScale then has bit 31.
                const uint32_t rest = uint32_t(lumaRest[l] + g.rest);
                const int carry = int((rest + (0x80000000u - uint32_t(kScale))) >> 31);
                line[3 * x] = red[l << 8 | v];
                line[3 * x + 1] = clamped[lumaUnits[l] + g.units + carry];
                line[3 * x + 2] = blue[l << 8 | u];
            }
        }
    }
    if (portrait) image = image.transformed(QTransform().rotate(-90));
    return image;
}

}  // namespace images
