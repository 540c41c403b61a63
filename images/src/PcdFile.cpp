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

PcdImage imageOf(PcdResolution r) {
    switch (r) {
    case PcdResolution::Base16: return {192, 128, 8192};
    case PcdResolution::Base4: return {384, 256, 47104};
    case PcdResolution::Base: break;
    }
    return {768, 512, 196608};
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
struct Tables {
    std::array<uchar, 65536> red;
    std::array<uchar, 65536> blue;
    Tables() {
        for (int y = 0; y < 256; ++y)
            for (int c = 0; c < 256; ++c) {
                red[y << 8 | c] = roundClamp(kLuma * y + kRedC2 * (c - 137));
                blue[y << 8 | c] = roundClamp(kLuma * y + kBlueC1 * (c - 156));
            }
    }
};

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
    for (int pair = 0; pair < pcd.height / 2; ++pair) {
        const uint8_t* base = in.data() + pcd.offset + std::size_t(pair) * pairBytes;
        const uint8_t* c1 = base + 2 * w;
        const uint8_t* c2 = c1 + w / 2;
        for (int half = 0; half < 2; ++half) {
            const uint8_t* y = base + half * w;
            uchar* line = image.scanLine(2 * pair + half);
            for (std::size_t x = 0; x < w; ++x) {
                const int l = y[x], u = c1[x / 2], v = c2[x / 2];
                line[3 * x] = t.red[l << 8 | v];
                line[3 * x + 1] = roundClamp(kLuma * l - kGreenC1 * (u - 156) - kGreenC2 * (v - 137));
                line[3 * x + 2] = t.blue[l << 8 | u];
            }
        }
    }
    if (portrait) image = image.transformed(QTransform().rotate(-90));
    return image;
}

}  // namespace images
