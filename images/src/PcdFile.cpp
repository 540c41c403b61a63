#include <images/PcdFile.h>

#include "ByteSource.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace images {

namespace {

using detail::ByteSource;

constexpr std::size_t kOrientationOffset = 72;

struct PcdImage {
    int width;
    int height;
    std::size_t offset;
};

constexpr PcdImage kBase16{192, 128, 8192};
constexpr PcdImage kBase4{384, 256, 47104};
constexpr PcdImage kBase{768, 512, 196608};

PcdImage imageOf(PcdResolution r) {
    switch (r) {
    case PcdResolution::Base16: return kBase16;
    case PcdResolution::Base4: return kBase4;
    case PcdResolution::Base: break;
    }
    return kBase;
}

// The conversion's coefficients are multiples of 128 in units of 10^-7, so in units of 1 / 78,125
// (128 x 10^-7) they are whole and every colour is computed exactly in integers:
// value = round(n / 78,125), n = 109,960 Y + the chroma terms. 78,125 is odd, so no n lies half-way
// between two units and rounding half to even is rounding half up, floor((n + 39,062) / 78,125). The
// chroma terms carry that half and kBias units more, so that every sum is at least 0 and below 1,024
// units, computed in unsigned 32 bits (the terms themselves wrap); the units are then clamped to
// kBias ... kBias + 255 and kBias taken off.
constexpr uint32_t kUnit = 78'125;
constexpr uint32_t kLuma = 109'960;    // 1.407488
constexpr uint32_t kRedC2 = 103'362;   // 1.3230336
constexpr uint32_t kGreenC1 = 30'892;  // 0.3954176
constexpr uint32_t kGreenC2 = 52'650;  // 0.67392
constexpr uint32_t kBlueC1 = 159'066;  // 2.0360448
constexpr uint32_t kBias = 320;
constexpr uint32_t kOffset = kUnit / 2 + kBias * kUnit;
// The lowest sum (blue of C1 0) is not negative, and the highest (blue of Y 255 and C1 255) has fewer
// than 1024 units.
static_assert(int64_t{kOffset} - int64_t{kBlueC1} * 156 >= 0);
static_assert(int64_t{kLuma} * 255 + int64_t{kBlueC1} * 99 + kOffset < 1024 * int64_t{kUnit});
static_assert(int64_t{kLuma} * 255 + int64_t{kRedC2} * 118 + kOffset < 1024 * int64_t{kUnit});

// The three chroma terms of one chroma sample, C1 `u` and C2 `v`, with the half and the bias.
struct Chroma {
    uint32_t red, green, blue;
};

[[gnu::always_inline]] inline Chroma chromaOf(uint32_t u, uint32_t v) {
    return {kRedC2 * v - kRedC2 * 137 + kOffset, kGreenC1 * 156 + kGreenC2 * 137 + kOffset - kGreenC1 * u - kGreenC2 * v,
            kBlueC1 * u - kBlueC1 * 156 + kOffset};
}

// The units of every sum clamped, kBias taken off, in a table: a comparison would be a branch that
// random pictures mispredict often (compilers turn a branch-free clamp back into one).
constexpr uint32_t kUnitsLimit = 1024;  // above the units of any sum
struct ClampTable {
    uchar value[kUnitsLimit];
    constexpr ClampTable() : value() {
        for (uint32_t units = 0; units < kUnitsLimit; ++units)
            value[units] = uchar(units < kBias ? 0 : units > kBias + 255 ? 255 : units - kBias);
    }
};
constexpr ClampTable kClamped;

// The mask only shows that the index is inside the table.
[[gnu::always_inline]] inline uint32_t channelOf(uint32_t sum) { return kClamped.value[(sum / kUnit) & (kUnitsLimit - 1)]; }

// The pixel of luminance `l` as red | green << 8 | blue << 16.
[[gnu::always_inline]] inline uint32_t pixelOf(uint32_t l, const Chroma& c) {
    const uint32_t y = kLuma * l;
    return channelOf(y + c.red) | channelOf(y + c.green) << 8 | channelOf(y + c.blue) << 16;
}

// The bytes at `p` as a little-endian number.
template <class T>
[[gnu::always_inline]] inline T loadLittle(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        if constexpr (sizeof v == 2) v = __builtin_bswap16(v);
        else v = __builtin_bswap32(v);
    }
    return v;
}

// Four pixels side by side from the luminance bytes `l0` ... `l3`, the first two with chroma `a`, the
// other two with `b`: their twelve bytes written by two stores.
[[gnu::always_inline]] inline void putFour(uchar* out, uint32_t l0, uint32_t l1, uint32_t l2, uint32_t l3,
                                           const Chroma& a, const Chroma& b) {
    const uint64_t p2 = pixelOf(l2, b);
    uint64_t first = uint64_t{pixelOf(l0, a)} | uint64_t{pixelOf(l1, a)} << 24 | p2 << 48;
    uint32_t second = uint32_t(p2 >> 16) | pixelOf(l3, b) << 8;
    if constexpr (std::endian::native == std::endian::big) {
        first = __builtin_bswap64(first);
        second = __builtin_bswap32(second);
    }
    std::memcpy(out, &first, sizeof first);
    std::memcpy(out + sizeof first, &second, sizeof second);
}

// The pixel loops hold no branch that depends on the file (arithmetic only), so coverage
// instrumentation there, which a fuzzing build adds to every comparison, tells the fuzzer nothing and
// costs most of the decoding time; the sanitizers still check every access.
#if defined(__clang__) && __clang_major__ >= 13
#define PCD_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define PCD_NO_COVERAGE
#endif

// Decodes the image of W x H pixels whose line pairs start at `pack` (two luminance lines, then
// half-width C1 and C2) into `bits`, lines of `bpl` bytes: as stored (W x H), or, for a portrait
// picture, turned a quarter counter-clockwise (H x W), the stored pixel (x, y) landing at (y, W - 1 - x).
// Each step writes four pixels side by side on each of two lines: as stored, four columns of a line pair
// (two chroma samples); turned, two columns of two line pairs, down the stored picture. The sizes are
// constants (W and H multiples of 4, so that a line is whole steps) and every pointer only moves
// forward, by constant steps, in the inner loops.
template <std::size_t W, std::size_t H>
PCD_NO_COVERAGE void decodePixels(const uint8_t* pack, uchar* bits, std::size_t bpl, bool portrait) {
    static_assert(W % 4 == 0 && H % 4 == 0);
    constexpr std::size_t kPairBytes = 3 * W;
    if (!portrait) {
        for (std::size_t pair = 0; pair < H / 2; ++pair) {
            const uint8_t* y0 = pack + pair * kPairBytes;
            const uint8_t* y1 = y0 + W;
            const uint8_t* c1 = y1 + W;
            const uint8_t* c2 = c1 + W / 2;
            uchar* out0 = bits + 2 * pair * bpl;
            uchar* out1 = out0 + bpl;
            for (const uint8_t* const end = c2; c1 != end; c1 += 2, c2 += 2, y0 += 4, y1 += 4, out0 += 12, out1 += 12) {
                const uint32_t u = loadLittle<uint16_t>(c1), v = loadLittle<uint16_t>(c2);
                const Chroma a = chromaOf(u & 255, v & 255), b = chromaOf(u >> 8, v >> 8);
                const uint32_t top = loadLittle<uint32_t>(y0), bottom = loadLittle<uint32_t>(y1);
                putFour(out0, top & 255, top >> 8 & 255, top >> 16 & 255, top >> 24, a, b);
                putFour(out1, bottom & 255, bottom >> 8 & 255, bottom >> 16 & 255, bottom >> 24, a, b);
            }
        }
        return;
    }
    // The picture's lines W - 1 - x (stored column x) and W - 2 - x (column x + 1), from left to right.
    for (std::size_t x = 0; x < W; x += 2) {
        const uint8_t* y0 = pack + x;
        const uint8_t* c1 = pack + 2 * W + x / 2;
        uchar* outX0 = bits + (W - 1 - x) * bpl;
        uchar* outX1 = bits + (W - 2 - x) * bpl;
        for (const uint8_t* const end = c1 + H / 2 * kPairBytes; c1 != end;
             c1 += 2 * kPairBytes, y0 += 2 * kPairBytes, outX0 += 12, outX1 += 12) {
            const Chroma a = chromaOf(c1[0], c1[W / 2]), b = chromaOf(c1[kPairBytes], c1[kPairBytes + W / 2]);
            const uint32_t l0 = loadLittle<uint16_t>(y0), l1 = loadLittle<uint16_t>(y0 + W);
            const uint32_t l2 = loadLittle<uint16_t>(y0 + kPairBytes), l3 = loadLittle<uint16_t>(y0 + kPairBytes + W);
            putFour(outX0, l0 & 255, l1 & 255, l2 & 255, l3 & 255, a, b);
            putFour(outX1, l0 >> 8, l1 >> 8, l2 >> 8, l3 >> 8, a, b);
        }
    }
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

    // Every pixel is written below, so the picture of the previous read is written over when it has the
    // same size and no one else holds it (a copy handed out keeps its pixels).
    const QSize size = portrait ? QSize(pcd.height, pcd.width) : QSize(pcd.width, pcd.height);
    if (canvas_.size() != size || !canvas_.isDetached()) {
        canvas_ = QImage();
        canvas_ = QImage(size, QImage::Format_RGB888);
        if (canvas_.isNull()) throw EGraphicFormat(kPcdError);
    }
    const uint8_t* const pack = in.data() + pcd.offset;
    const std::size_t bpl = std::size_t(canvas_.bytesPerLine());
    uchar* const bits = canvas_.bits();
    switch (resolution_) {
    case PcdResolution::Base16: decodePixels<kBase16.width, kBase16.height>(pack, bits, bpl, portrait); break;
    case PcdResolution::Base4: decodePixels<kBase4.width, kBase4.height>(pack, bits, bpl, portrait); break;
    case PcdResolution::Base: decodePixels<kBase.width, kBase.height>(pack, bits, bpl, portrait); break;
    }
    return canvas_;
}

}  // namespace images
