#pragma once
// The TIFF decompressors and colour conversions. Each decompressor fills at most `capacity` bytes of
// `out` and returns how many it produced.
#include <cstddef>
#include <cstdint>

namespace images::detail {

// LZW with codes of 9 to 12 bits, most significant bit first, the code width growing one code early.
// Raises EGraphicFormat(kTiffLzwError) for a code beyond the next free one and for a full table that is
// not cleared.
std::size_t lzwDecode(const uint8_t* in, std::size_t inSize, uint8_t* out, std::size_t capacity);

// PackBits run-length coding.
std::size_t packBitsDecode(const uint8_t* in, std::size_t inSize, uint8_t* out, std::size_t capacity);

// Undoes horizontal differencing in one row of `samples` samples of `bytesPerSample` (1 or 2) bytes,
// each sample added to the one `step` samples before it.
void undoHorizontalDifferencing(uint8_t* row, std::size_t samples, int step, int bytesPerSample, bool bigEndian);

// A pixel of three 8-bit channels.
struct Rgb8 {
    uint8_t r, g, b;
};

// c' = 255 - (c - c*k/255) - k per channel, c*k/255 rounded.
Rgb8 cmykToRgb(uint8_t c, uint8_t m, uint8_t y, uint8_t k);
// CIE L*a*b* (L scaled 0..255 to 0..100, a and b signed) through XYZ to RGB.
Rgb8 labToRgb(uint8_t l, int8_t a, int8_t b);
// YCbCr with the ITU-R BT.601 weights and full-range reference levels.
Rgb8 yCbCrToRgb(uint8_t y, uint8_t cb, uint8_t cr);

}  // namespace images::detail
