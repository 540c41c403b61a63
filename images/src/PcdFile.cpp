#include <images/PcdFile.h>

#include "ByteSource.h"

#include <algorithm>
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
// the chroma part of each chroma byte once per value, in tables; the two chroma parts added once per two
// columns of two lines); the remainders together give one unit more or none. No sum lies half-way
// between two units (every coefficient is a multiple of 128, kScale / 2 is not), so this is the rounding
// half to even of roundClamp, without a division per pixel.
// The tables are plain arrays indexed by unsigned bytes, so that an index is provably inside its table.
constexpr int kClampOffset = 256;  // the units of green lie in -119 ... 514
struct Tables {
    uchar red[65536];
    uchar blue[65536];
    int32_t greenLumaUnits[256];
    int32_t greenLumaRest[256];
    int32_t greenC1Units[256], greenC1Rest[256];  // -kGreenC1 (C1 - 156)
    int32_t greenC2Units[256], greenC2Rest[256];  // -kGreenC2 (C2 - 137)
    uchar clamped[1024];                          // [q + kClampOffset]: q clamped to 0 ... 255
    Tables() {
        for (int y = 0; y < 256; ++y)
            for (int c = 0; c < 256; ++c) {
                red[y << 8 | c] = roundClamp(kLuma * y + kRedC2 * (c - 137));
                blue[y << 8 | c] = roundClamp(kLuma * y + kBlueC1 * (c - 156));
            }
        const auto split = [](int64_t scaled, int32_t& units, int32_t& rest) {
            int64_t q = scaled / kScale;
            int64_t r = scaled % kScale;
            if (r < 0) r += kScale, --q;  // floor division
            units = int32_t(q);
            rest = int32_t(r);
        };
        for (int c = 0; c < 256; ++c) {
            split(kLuma * c + kScale / 2, greenLumaUnits[c], greenLumaRest[c]);
            split(-kGreenC1 * (c - 156), greenC1Units[c], greenC1Rest[c]);
            split(-kGreenC2 * (c - 137), greenC2Units[c], greenC2Rest[c]);
        }
        for (int q = 0; q < 1024; ++q) clamped[q] = uchar(std::clamp(q - kClampOffset, 0, 255));
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// 1 when the two remainders of green (each in 0 ... kScale - 1) reach kScale: their sum plus
// 2^31 - kScale then has bit 31.
[[gnu::always_inline]] inline uint32_t carryOf(int32_t rest) {
    return (uint32_t(rest) + (0x80000000u - uint32_t(kScale))) >> 31;
}

// The RGB of one pixel from its luminance `l`, its chroma bytes `u` (C1) and `v` (C2), and the chroma
// part of green in units and remainder.
[[gnu::always_inline]] inline void putPixel(uchar* out, const Tables& t, unsigned l, unsigned u, unsigned v,
                                            int32_t chromaUnits, int32_t chromaRest) {
    const int32_t units = t.greenLumaUnits[l] + chromaUnits + int32_t(carryOf(t.greenLumaRest[l] + chromaRest));
    out[0] = t.red[l << 8 | v];
    out[1] = t.clamped[unsigned(kClampOffset + units) & 1023u];  // the mask only shows the index is inside
    out[2] = t.blue[l << 8 | u];
}

// The four pixels that share one chroma sample: (x, y) and (x + 1, y) from `y0`, (x, y + 1) and
// (x + 1, y + 1) from `y1`, written to the four places given.
[[gnu::always_inline]] inline void putQuad(const Tables& t, const uint8_t* y0, const uint8_t* y1, unsigned u,
                                           unsigned v, uchar* out00, uchar* out10, uchar* out01, uchar* out11) {
    int32_t rest = t.greenC1Rest[u] + t.greenC2Rest[v];
    const uint32_t carry = carryOf(rest);
    rest -= int32_t(carry * uint32_t(kScale));
    const int32_t units = t.greenC1Units[u] + t.greenC2Units[v] + int32_t(carry);
    putPixel(out00, t, y0[0], u, v, units, rest);
    putPixel(out10, t, y0[1], u, v, units, rest);
    putPixel(out01, t, y1[0], u, v, units, rest);
    putPixel(out11, t, y1[1], u, v, units, rest);
}

// The pixel loops hold no branch that depends on the file (table look-ups only), so coverage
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
// The sizes are constants and every pointer only moves forward, by constant steps, in the inner loops.
template <std::size_t W, std::size_t H>
PCD_NO_COVERAGE void decodePixels(const uint8_t* pack, uchar* bits, std::size_t bpl, bool portrait) {
    constexpr std::size_t kPairBytes = 3 * W;
    const Tables& t = tables();
    if (!portrait) {
        for (std::size_t pair = 0; pair < H / 2; ++pair) {
            const uint8_t* y0 = pack + pair * kPairBytes;
            const uint8_t* y1 = y0 + W;
            const uint8_t* c1 = y1 + W;
            const uint8_t* c2 = c1 + W / 2;
            uchar* out0 = bits + 2 * pair * bpl;
            uchar* out1 = out0 + bpl;
            for (const uint8_t* const end = c2; c1 != end; ++c1, ++c2, y0 += 2, y1 += 2, out0 += 6, out1 += 6)
                putQuad(t, y0, y1, *c1, *c2, out0, out0 + 3, out1, out1 + 3);
        }
        return;
    }
    // Two stored columns at a time, down the stored picture: the picture's lines W - 1 - x (column x)
    // and W - 2 - x (column x + 1), from left to right.
    for (std::size_t x = 0; x < W; x += 2) {
        const uint8_t* y0 = pack + x;
        const uint8_t* y1 = y0 + W;
        const uint8_t* c1 = pack + 2 * W + x / 2;
        const uint8_t* c2 = c1 + W / 2;
        uchar* outX0 = bits + (W - 1 - x) * bpl;
        uchar* outX1 = bits + (W - 2 - x) * bpl;
        for (const uint8_t* const end = c1 + H / 2 * kPairBytes; c1 != end;
             c1 += kPairBytes, c2 += kPairBytes, y0 += kPairBytes, y1 += kPairBytes, outX0 += 6, outX1 += 6)
            putQuad(t, y0, y1, *c1, *c2, outX0, outX1, outX0 + 3, outX1 + 3);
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
