/*
 * Builds TIFF test files from plain pixel rows and lists the test pictures with the pixels a
 * reader should produce. tiffFileOf cuts a picture's raw rows into strips and applies horizontal
 * differencing when the predictor is 2. It then passes each strip through tiffLzw, or packs it row
 * by row with tiffPackBits, and hands the strips and a tag list to tiffFile. makeCases fills
 * TiffCase records covering both byte orders, each compression, bit depths from 1 to 16, palettes,
 * CMYK, alpha, L*a*b* and YCbCr, and marks the cases libtiff reads differently. tiffCases builds
 * that list once and returns the same list on every call.
 */
#include "TiffTestFiles.h"

namespace images::testing {

Bytes tiffFileOf(const TiffPicture& p) {
    // A bits value of 0 (no bits tag) is sized as 1 bit per sample, and rows are padded to whole
    // bytes. A 10-pixel bilevel row takes (10 + 7) / 8 = 2 bytes, and a 3-pixel 8-bit RGB row
    // takes 9 bytes. raw must hold at least height * rowBytes bytes.
    const int rowBytes = (p.width * std::max(p.bits, 1) * p.samples + 7) / 8;
    // Without a rows-per-strip value, the whole picture is one strip.
    const int rps = p.rowsPerStrip > 0 ? p.rowsPerStrip : p.height;
    std::vector<Bytes> strips;
    for (int first = 0; first < p.height; first += rps) {
        // The last strip takes whatever rows remain: 6 rows at 4 per strip give strips of 4 and 2
        // rows.
        const int rows = std::min(rps, p.height - first);
        Bytes strip(p.raw.begin() + first * rowBytes, p.raw.begin() + (first + rows) * rowBytes);
        if (p.predictor == 2) {
            if (p.bits == 16) {
                // 16-bit samples, differenced as numbers in the file's byte order.
                Bytes out = strip;
                // Reads 16-bit sample i of b in the file's byte order.
                auto get = [&](const Bytes& b, std::size_t i) {
                    return p.bigEndian ? unsigned(b[2 * i] << 8 | b[2 * i + 1])
                                       : unsigned(b[2 * i] | b[2 * i + 1] << 8);
                };
                const std::size_t perRow = std::size_t(rowBytes) / 2;
                // Each sample, from the right end down to the second pixel, becomes itself minus
                // the sample one pixel earlier. Both values are read from the undifferenced strip
                // and written to out, so the order of the loop does not matter. The first pixel's
                // samples stay as they are.
                for (int r = 0; r < rows; ++r)
                    for (std::size_t i = perRow - 1; i >= std::size_t(p.samples); --i) {
                        const std::size_t at = r * perRow + i;
                        // The difference wraps modulo 65536: 0x0000 after 0x1234 is stored as
                        // 0xEDCC.
                        const unsigned d = (get(strip, at) - get(strip, at - p.samples)) & 0xFFFF;
                        // The high byte goes first in big-endian files and second in little-endian
                        // ones.
                        out[2 * at + (p.bigEndian ? 0 : 1)] = uint8_t(d >> 8);
                        out[2 * at + (p.bigEndian ? 1 : 0)] = uint8_t(d);
                    }
                strip = out;
            } else {
                // Depths other than 16 are differenced by tiffDifference over rows of rowBytes
                // bytes.
                strip = tiffDifference(strip, rowBytes, p.samples);
            }
        }
        // Compression runs after differencing, on the whole strip.
        if (p.compression == 5) strip = tiffLzw(strip);
        if (p.compression == 32773) {
            // Each row on its own: runs never cross rows.
            Bytes packed;
            for (int r = 0; r < rows; ++r) {
                const Bytes row = tiffPackBits(Bytes(strip.begin() + r * rowBytes, strip.begin() + (r + 1) * rowBytes));
                packed.insert(packed.end(), row.begin(), row.end());
            }
            strip = packed;
        }
        strips.push_back(strip);
    }
    // The base TIFF tags are width (256), height (257), compression (259), photometric (262),
    // samples per pixel (277) and rows per strip (278). Rows per strip is written as rps, so a
    // missing rowsPerStrip is written as the height.
    std::vector<TiffEntry> entries = {{256, 4, {uint32_t(p.width)}},       {257, 4, {uint32_t(p.height)}},
                                      {259, 3, {uint32_t(p.compression)}}, {262, 3, {uint32_t(p.photometric)}},
                                      {277, 3, {uint32_t(p.samples)}},     {278, 4, {uint32_t(rps)}}};
    // Bits per sample (258) gets one value per sample. It is left out when bits is 0, which the
    // ii_no_bits_tag_is_bilevel case relies on.
    if (p.bits > 0) entries.push_back({258, 3, std::vector<uint32_t>(p.samples, uint32_t(p.bits))});
    // The predictor tag (317) is written only for predictors other than 1.
    if (p.predictor != 1) entries.push_back({317, 3, {uint32_t(p.predictor)}});
    for (const TiffEntry& e : p.extra) {
        // A tag in extra removes any earlier entry with the same number and is appended after the
        // base entries.
        std::erase_if(entries, [&](const TiffEntry& old) { return old.tag == e.tag; });
        entries.push_back(e);
    }
    return tiffFile(p.bigEndian, entries, strips);
}

namespace {

// A colour map of `entries` colours: red i*16, green 255 - i*16, blue 0x80 (16-bit values v * 257).
TiffEntry colourMap(int entries) {
    // Tag 320 holds all reds, then all greens, then all blues: 3 * entries values.
    TiffEntry e{320, 3, {}};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < entries; ++i) {
            // For colour i, red is i*16 and green is 255 - i*16, both kept to 8 bits. So i = 15
            // gives red 240 and green 15, and i = 16 wraps back to red 0. Multiplying v by 257
            // puts v in both bytes of the 16-bit value, so its high byte is v.
            const int v = c == 0 ? (i * 16) & 0xFF : c == 1 ? (255 - i * 16) & 0xFF : 0x80;
            e.values.push_back(uint32_t(v * 257));
        }
    return e;
}

// Gives the 8-bit colour that colourMap stores for entry i, used for the expected pixels.
QRgb mapColour(int i) { return qRgb((i * 16) & 0xFF, (255 - i * 16) & 0xFF, 0x80); }

std::vector<TiffCase> makeCases() {
    std::vector<TiffCase> c;
    // Two rows of three RGB pixels, 9 bytes a row, with one row per strip.
    const Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const std::vector<QRgb> rgbPixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0A141E, 0xFF28323C, 0xFF46505A};
    // Makes 12 cases: both byte orders, each compression, with and without the predictor.
    for (bool mm : {false, true})
        for (int compression : {1, 5, 32773})
            for (int predictor : {1, 2}) {
                const std::string name = std::string(mm ? "mm" : "ii") + "_rgb8_" +
                                         (compression == 1   ? "none"
                                          : compression == 5 ? "lzw"
                                                             : "packbits") +
                                         (predictor == 2 ? "_predictor" : "");
                // Fields in TiffPicture order: name, byte order, width 3, height 2, 8 bits, 3
                // samples, photometric 2 (RGB), compression, predictor, 1 row per strip, the rows,
                // and no extra tags.
                c.push_back({{name, mm, 3, 2, 8, 3, 2, compression, predictor, 1, rgb, {}}, rgbPixels});
            }
    // A long row that LZW codes reach 10 bits, in several strips.
    {
        Bytes raw;
        std::vector<QRgb> want;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 200; ++x) {
                // Varied pixels give 600 bytes a row. At 4 rows per strip this makes strips of 4
                // and 2 rows; at 5 rows per strip, strips of 5 and 1.
                const uint8_t r = uint8_t(x * 7 + y), g = uint8_t(x ^ (y * 31)), b = uint8_t((x * x) >> 3);
                raw.insert(raw.end(), {r, g, b});
                want.push_back(qRgb(r, g, b));
            }
        c.push_back({{"mm_rgb8_lzw_predictor_wide", true, 200, 6, 8, 3, 2, 5, 2, 4, raw, {}}, want});
        c.push_back({{"ii_rgb8_lzw_wide", false, 200, 6, 8, 3, 2, 5, 1, 5, raw, {}}, want});
    }
    // 16-bit samples keep their high byte.
    c.push_back({{"ii_rgb16_lzw_predictor",
                  false,
                  2,
                  1,
                  16,
                  3,
                  2,
                  5,
                  2,
                  1,
                  {0x34, 0x12, 0x00, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x10, 0x20, 0xF0, 0xFF},
                  {}},
                 {qRgb(0x12, 0xFF, 0x80), qRgb(0x00, 0x20, 0xFF)}});
    // libtiff scales 16-bit samples (v * 255 / 65535) where the reader keeps the high byte: the two
    // agree on values of the form h * 257 only.
    c.push_back({{"ii_grey16_h257", false, 4, 1, 16, 1, 1, 5, 2, 1, {0x12, 0x12, 0xFF, 0xFF, 0x80, 0x80, 0, 0}, {}},
                 {qRgb(0x12, 0x12, 0x12), qRgb(0xFF, 0xFF, 0xFF), qRgb(0x80, 0x80, 0x80), qRgb(0, 0, 0)}});
    // The big-endian values 0x1234, 0xFF00 and 0x8001 read as their high bytes 0x12, 0xFF and
    // 0x80. They are not of the form h * 257, so the loop below marks this case as not matching
    // libtiff.
    c.push_back({{"mm_grey16", true, 3, 1, 16, 1, 1, 1, 1, 1, {0x12, 0x34, 0xFF, 0x00, 0x80, 0x01}, {}},
                 {qRgb(0x12, 0x12, 0x12), qRgb(0xFF, 0xFF, 0xFF), qRgb(0x80, 0x80, 0x80)}});
    c.push_back({{"ii_grey16_packbits", false, 3, 1, 16, 1, 1, 32773, 1, 1, {0x34, 0x12, 0x00, 0xFF, 0x01, 0x80}, {}},
                 {qRgb(0x12, 0x12, 0x12), qRgb(0xFF, 0xFF, 0xFF), qRgb(0x80, 0x80, 0x80)}});
    // Grey and bilevel pictures.
    c.push_back({{"ii_grey8_black_is_zero", false, 3, 1, 8, 1, 1, 1, 1, 1, {0, 100, 255}, {}},
                 {qRgb(0, 0, 0), qRgb(100, 100, 100), qRgb(255, 255, 255)}});
    // Photometric 0 inverts the grey: 100 reads as 255 - 100 = 155.
    c.push_back({{"mm_grey8_white_is_zero_lzw", true, 3, 1, 8, 1, 0, 5, 1, 1, {0, 100, 255}, {}},
                 {qRgb(255, 255, 255), qRgb(155, 155, 155), qRgb(0, 0, 0)}});
    c.push_back({{"ii_grey8_lzw_predictor", false, 4, 2, 8, 1, 1, 5, 2, 2, {5, 10, 200, 3, 0, 255, 255, 1}, {}},
                 {qRgb(5, 5, 5), qRgb(10, 10, 10), qRgb(200, 200, 200), qRgb(3, 3, 3), qRgb(0, 0, 0),
                  qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(1, 1, 1)}});
    // Two pixels a byte, high nibble first: 0x0F, 0x80 hold 0, 15 and 8, which scale by 17 to 0,
    // 255 and 136. The white-is-zero case below expects 255 minus those.
    c.push_back({{"ii_grey4", false, 3, 1, 4, 1, 1, 1, 1, 1, {0x0F, 0x80}, {}},
                 {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(136, 136, 136)}});
    c.push_back({{"mm_grey4_white_is_zero", true, 3, 1, 4, 1, 0, 32773, 1, 1, {0x0F, 0x80}, {}},
                 {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(119, 119, 119)}});
    // Ten pixels in two bytes, first pixel in the top bit; with photometric 0, a 1 bit is black.
    c.push_back({{"ii_bilevel_white_is_zero", false, 10, 1, 1, 1, 0, 1, 1, 1, {0b10110000, 0b01000000}, {}},
                 {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                  0xFFFFFFFF, 0xFF000000}});
    c.push_back({{"mm_bilevel_black_is_zero_packbits", true, 10, 1, 1, 1, 1, 32773, 1, 1, {0b10110000, 0b01000000}, {}},
                 {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
                  0xFF000000, 0xFFFFFFFF}});
    // A bits value of 0 leaves out the bits tag and sizes the row at 1 bit per pixel, so 0b1001
    // gives white, black, black, white.
    c.push_back({{"ii_no_bits_tag_is_bilevel", false, 4, 1, 0, 1, 1, 1, 1, 1, {0b10010000}, {}},
                 {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}});
    // Palette pictures.
    c.push_back({{"ii_palette8", false, 3, 1, 8, 1, 3, 1, 1, 1, {0, 7, 255}, {colourMap(256)}},
                 {mapColour(0), mapColour(7), mapColour(255)}});
    // The index bytes 0x1F and 0x20 hold 1, 15 and 2.
    c.push_back({{"mm_palette4_lzw", true, 3, 1, 4, 1, 3, 5, 1, 1, {0x1F, 0x20}, {colourMap(16)}},
                 {mapColour(1), mapColour(15), mapColour(2)}});
    c.push_back({{"ii_palette1", false, 3, 1, 1, 1, 3, 1, 1, 1, {0b01000000}, {colourMap(2)}},
                 {mapColour(0), mapColour(1), mapColour(0)}});
    // CMYK: c' = 255 - (c - c*k/255) - k.
    c.push_back(
        {{"ii_cmyk", false, 4, 1, 8, 4, 5, 1, 1, 1, {0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 51}, {}},
         {qRgb(255, 255, 255), qRgb(0, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 204)}});
    // By the formula above, ink 255 in one channel removes that colour: M 255 gives (255, 0, 255)
    // and Y 255 gives (255, 255, 0). In ii_cmyk, C 255, M 255, Y 0, K 51 gives blue 255 - 51 =
    // 204.
    c.push_back({{"mm_cmyk_lzw_predictor", true, 2, 1, 8, 4, 5, 5, 2, 1, {0, 255, 0, 0, 0, 0, 255, 0}, {}},
                 {qRgb(255, 0, 255), qRgb(255, 255, 0)}});
    // RGB with alpha.
    c.push_back(
        {{"ii_rgba_unassociated", false, 2, 1, 8, 4, 2, 1, 1, 1, {255, 0, 0, 255, 0, 0, 255, 255}, {{338, 3, {2}}}},
         {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 255)}});
    // CIE L*a*b*: L 255 is white, 0 black; L 128 (50.2) gives Y = 0.1849.
    TiffCase lab{{"ii_lab", false, 3, 1, 8, 3, 8, 1, 1, 1, {255, 0, 0, 0, 0, 0, 128, 0, 0}, {}},
                 {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(47, 47, 47)}};
    // Marked by hand because libtiff converts L*a*b* its own way.
    lab.libtiffAgrees = false;
    c.push_back(lab);
    for (TiffCase& k : c) {
        // Runs over the cases pushed so far only; ii_ycbcr is added after it.
        if (k.picture.bits == 16 && k.picture.name != "ii_grey16_h257") k.libtiffAgrees = false;
        // libtiff undoes differencing only for LZW (and deflate) strips.
        if (k.picture.predictor == 2 && k.picture.compression != 5) k.libtiffAgrees = false;
    }
    // YCbCr without subsampling.
    c.push_back({{"ii_ycbcr", false, 2, 1, 8, 3, 6, 1, 1, 1, {128, 128, 128, 76, 85, 255}, {{530, 3, {1, 1}}}},
                 {qRgb(128, 128, 128), qRgb(254, 0, 0)}});
    // ii_ycbcr comes after the marking loop, so it is marked here.
    c.back().libtiffAgrees = false;
    return c;
}

}  // namespace

const std::vector<TiffCase>& tiffCases() {
    // Built on the first call only. C++ runs this initialisation once even with several threads,
    // and every caller shares the one list.
    static const std::vector<TiffCase> cases = makeCases();
    return cases;
}

}  // namespace images::testing
