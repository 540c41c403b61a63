#include <images/PcdFile.h>

#include "ByteSource.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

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

uchar clampRound(double v) { return uchar(std::clamp(std::nearbyint(v), 0.0, 255.0)); }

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
    if (!in.holds(kOrientationOffset, 1) || !in.holds(pcd.offset, pairBytes * (pcd.height / 2))) throw EGraphicFormat(kPcdError);
    const bool portrait = (in.at(kOrientationOffset) & 0x3F) != 8;

    // The luminance and chroma terms of the conversion, one table entry per byte value.
    std::array<double, 256> luma{}, redC2{}, greenC1{}, greenC2{}, blueC1{};
    for (int v = 0; v < 256; ++v) {
        luma[v] = 1.407488 * v;
        redC2[v] = 1.3230336 * (v - 137);
        greenC1[v] = -0.3954176 * (v - 156);
        greenC2[v] = -0.67392 * (v - 137);
        blueC1[v] = 2.0360448 * (v - 156);
    }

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
                const double l = luma[y[x]];
                const uint8_t u = c1[x / 2], v = c2[x / 2];
                line[3 * x] = clampRound(l + redC2[v]);
                line[3 * x + 1] = clampRound(l + greenC1[u] + greenC2[v]);
                line[3 * x + 2] = clampRound(l + blueC1[u]);
            }
        }
    }
    if (portrait) image = image.transformed(QTransform().rotate(-90));
    return image;
}

}  // namespace images
