/*
 * Implements the TIFF decompressors and colour conversions declared in TiffCodecs.h. lzwDecode
 * keeps its string table in four parallel stack arrays and writes each code's string backwards
 * into the output. packBitsDecode expands runs and literals, and undoHorizontalDifferencing turns
 * differences back into samples in place. The three conversions map one pixel to 8-bit RGB, with
 * clampRound limiting the floating-point results. Every decoder stops at its capacity and returns
 * how much it wrote.
 */
#include "TiffCodecs.h"

#include <images/TiffFile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace images::detail {

namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFreeCode = 258;
constexpr int kTableSize = 4096;

[[noreturn]] void lzwFail() { throw EGraphicFormat(kTiffLzwError); }

// Rounds to the nearest whole value and clamps to 0..255, so 255.4 gives 255 and -3 gives 0.
uint8_t clampRound(double v) { return uint8_t(std::clamp(std::nearbyint(v), 0.0, 255.0)); }

}  // namespace

std::size_t lzwDecode(const uint8_t* in, std::size_t inSize, uint8_t* out, std::size_t capacity) {
    // Each entry is its prefix's entry plus one byte; its length is kept so that a string is written
    // backwards straight into the output.
    static_assert(kTableSize <= 65536);
    uint16_t prefix[kTableSize];
    uint8_t suffix[kTableSize];
    uint8_t first[kTableSize];
    uint16_t length[kTableSize];
    // Codes 0 to 255 are single bytes; their prefix is never followed because their length is 1.
    for (int i = 0; i < 256; ++i) {
        prefix[i] = 0;
        suffix[i] = uint8_t(i);
        first[i] = uint8_t(i);
        length[i] = 1;
    }

    std::size_t pos = 0;
    uint64_t bits = 0;
    int bitCount = 0;
    int width = 9;
    int next = kFirstFreeCode;
    int previous = -1;
    std::size_t done = 0;

    while (done < capacity) {
        // Bytes enter at the bottom of the accumulator and codes leave from the top, most
        // significant first; fewer than 20 bits are pending at once.
        while (bitCount < width) {
            if (pos >= inSize) return done;  // the data ended without an end code
            bits = (bits << 8) | in[pos++];
            bitCount += 8;
        }
        const int code = int((bits >> (bitCount - width)) & ((1u << width) - 1));
        bitCount -= width;

        if (code == kClearCode) {
            width = 9;
            next = kFirstFreeCode;
            previous = -1;
            continue;
        }
        if (code == kEndCode) break;
        // A code may name the next free entry only when a previous code exists to build it from,
        // and the first code after a clear must be a literal.
        if (code > next || (previous < 0 && code >= kFirstFreeCode) || (code == next && previous < 0)) lzwFail();

        int newLength = 0;
        // The new entry is added before anything is written, so a code equal to next already has
        // its string when it is written below.
        if (previous >= 0) {
            if (next >= kTableSize) lzwFail();  // the table is full and was not cleared
            // For a code not yet in the table the string is the previous string plus that string's
            // own first byte.
            const uint8_t tail = code == next ? first[previous] : first[code];
            prefix[next] = uint16_t(previous);
            suffix[next] = tail;
            first[next] = first[previous];
            newLength = length[previous] + 1;
            length[next] = uint16_t(newLength);
            ++next;
            // The width grows one code early: at width 9 it becomes 10 once next reaches 511.
            if (next + 1 >= (1 << width) && width < 12) ++width;
        }

        // Write the code's string backwards; what does not fit is dropped.
        int c = code;
        const std::size_t len = length[c];
        const std::size_t room = capacity - done;
        // A string longer than the room left loses its last bytes: with len 5 and room 2, three
        // prefix steps pass over the tail and the first two bytes are written.
        std::size_t skip = len > room ? len - room : 0;
        std::size_t at = done + len - skip;
        while (skip > 0) {
            c = prefix[c];
            --skip;
        }
        for (std::size_t k = at; k > done; --k) {
            out[k - 1] = suffix[c];
            c = prefix[c];
        }
        done = at;
        previous = code;
        (void)newLength;
    }
    return done;
}

std::size_t packBitsDecode(const uint8_t* in, std::size_t inSize, uint8_t* out, std::size_t capacity) {
    std::size_t pos = 0;
    std::size_t done = 0;
    while (done < capacity && pos < inSize) {
        // Header 0 to 127 copies that many plus one literal bytes; -1 to -127 repeats the next
        // byte 1 - n times, so -2 gives 3 copies; -128 is skipped.
        const int n = int8_t(in[pos++]);
        if (n >= 0) {
            std::size_t count = std::size_t(n) + 1;
            // A literal run is cut at the end of the input as well as at the capacity.
            count = std::min({count, inSize - pos, capacity - done});
            std::memcpy(out + done, in + pos, count);
            pos += count;
            done += count;
        } else if (n != -128) {
            if (pos >= inSize) break;
            const std::size_t count = std::min(std::size_t(1 - n), capacity - done);
            std::memset(out + done, in[pos++], count);
            done += count;
        }
    }
    return done;
}

void undoHorizontalDifferencing(uint8_t* row, std::size_t samples, int step, int bytesPerSample, bool bigEndian) {
    if (bytesPerSample == 1) {
        // Samples are rebuilt left to right, so each sum uses the already rebuilt sample step
        // places back; with step as samples per pixel, each channel sums alone. Sums wrap at 256.
        for (std::size_t i = std::size_t(step); i < samples; ++i) row[i] = uint8_t(row[i] + row[i - step]);
        return;
    }
    auto get = [&](std::size_t i) {
        return bigEndian ? uint16_t((row[2 * i] << 8) | row[2 * i + 1]) : uint16_t(row[2 * i] | (row[2 * i + 1] << 8));
    };
    auto put = [&](std::size_t i, uint16_t v) {
        row[2 * i + (bigEndian ? 0 : 1)] = uint8_t(v >> 8);
        row[2 * i + (bigEndian ? 1 : 0)] = uint8_t(v);
    };
    // 16-bit sums wrap at 65536 and are stored back in the row's byte order.
    for (std::size_t i = std::size_t(step); i < samples; ++i) put(i, uint16_t(get(i) + get(i - step)));
}

Rgb8 cmykToRgb(uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
    auto channel = [k](int v) {
        const int mulDiv = (v * k + 127) / 255;  // v*k/255 rounded, as MulDiv does for these ranges
        // c 255 with k 0 gives 0, c 0 with k 255 gives 0, and c 0 with k 0 gives 255.
        return uint8_t(std::clamp(255 - (v - mulDiv) - k, 0, 255));
    };
    return {channel(c), channel(m), channel(y)};
}

Rgb8 labToRgb(uint8_t l, int8_t a, int8_t b) {
    // XYZ relative to a white of (1, 1, 1), which the matrix below maps to full white.
    const double lightness = l * 100.0 / 255.0;
    const double fy = (lightness + 16.0) / 116.0;
    const double fx = fy + a / 500.0;
    const double fz = fy - b / 200.0;
    // Inverse of the CIE lightness function, linear at and below 6/29.
    auto inverse = [](double t) {
        constexpr double delta = 6.0 / 29.0;
        return t > delta ? t * t * t : 3.0 * delta * delta * (t - 4.0 / 29.0);
    };
    const double x = inverse(fx), yy = inverse(fy), z = inverse(fz);
    // With l 255 and a, b 0, x, y and z are all 1 and each matrix row sums to about 1 (0.999 for
    // red), so every channel rounds to 255.
    return {clampRound(255.0 * (2.998 * x - 1.458 * yy - 0.541 * z)),
            clampRound(255.0 * (-0.952 * x + 1.893 * yy + 0.059 * z)),
            clampRound(255.0 * (0.099 * x - 0.198 * yy + 1.099 * z))};
}

Rgb8 yCbCrToRgb(uint8_t y, uint8_t cb, uint8_t cr) {
    const double u = cb - 128.0, v = cr - 128.0;
    // Neutral chroma, cb and cr of 128, gives r, g and b all equal to y.
    return {clampRound(y + 1.402 * v), clampRound(y - 0.344136 * u - 0.714136 * v), clampRound(y + 1.772 * u)};
}

}  // namespace images::detail
