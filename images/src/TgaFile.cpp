/*
 * Decodes a TGA picture from bytes into a QImage. decode reads the 18-byte header into a TgaHeader
 * and checks its type and depth. It then builds a 256-entry palette, a grey ramp for greyscale
 * pictures, which readColourMap overwrites from any colour map. Run-length pixels are expanded
 * into a buffer, while uncompressed rows are read where they lie in the input. convertRow turns
 * each stored row into the scan line the descriptor places it on, so bottom-up files are flipped
 * while decoding. Any damage or unsupported choice throws EGraphicFormat(kTgaError) through fail.
 */
#include <images/TgaFile.h>

#include "ByteSource.h"

#include <QList>

#include <vector>

namespace images {

namespace {

using detail::ByteSource;

// Every refusal in this file throws the same error, whatever its cause.
[[noreturn]] void fail() { throw EGraphicFormat(kTgaError); }

// Header fields as stored at their fixed offsets; bytes 8 to 11 are read into no field.
struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    uint8_t imageType = 0;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;
    uint8_t descriptor = 0;

    // Types 9, 10 and 11 are the run-length forms of 1, 2 and 3: masking with 7 gives the base, so
    // type 10 has base 2 and runLength true.
    bool runLength() const { return imageType >= 9; }
    int baseType() const { return imageType & 7; }
    // Bit 5 of the descriptor set means the top row is stored first; bit 4 set means each row is
    // stored right to left.
    bool topDown() const { return descriptor & 0x20; }
    bool mirrored() const { return descriptor & 0x10; }
};

TgaHeader readHeader(const ByteSource& in) {
    // All 18 header bytes must be present before any field is read.
    if (!in.holds(0, 18)) fail();
    TgaHeader h;
    h.idLength = in.at(0);
    h.colourMapType = in.at(1);
    h.imageType = in.at(2);
    h.mapFirst = in.le16(3);
    h.mapLength = in.le16(5);
    h.mapEntryBits = in.at(7);
    h.width = in.le16(12);
    h.height = in.le16(14);
    h.depth = in.at(16);
    h.descriptor = in.at(17);
    return h;
}

// Which pixel depths each kind of picture may have.
bool depthSupported(const TgaHeader& h) {
    switch (h.baseType()) {
    // Colour-mapped pictures need 8-bit indices and a map; true-colour takes 15 to 32 bits;
    // greyscale takes 8 bits, or 1 bit only when not run-length coded.
    case 1: return h.depth == 8 && h.colourMapType == 1;
    case 2: return h.depth == 15 || h.depth == 16 || h.depth == 24 || h.depth == 32;
    case 3: return h.depth == 8 || (h.depth == 1 && !h.runLength());
    default: return false;
    }
}

// Five bits per channel, red highest, each scaled by 8, so 0x7FFF gives 248 in every channel; bit
// 15 is ignored.
QRgb rgb555(uint16_t v) { return qRgb(((v >> 10) & 31) * 8, ((v >> 5) & 31) * 8, (v & 31) * 8); }

// Reads the colour map into a 256-entry palette; entries beyond index 255 are skipped. Returns the
// offset after the map.
std::size_t readColourMap(const ByteSource& in, const TgaHeader& h, std::size_t pos, QList<QRgb>& palette) {
    if (h.colourMapType == 0) return pos;
    if (h.colourMapType != 1) fail();
    int entryBytes = 0;
    switch (h.mapEntryBits) {
    case 15:
    case 16: entryBytes = 2; break;
    case 24: entryBytes = 3; break;
    case 32: entryBytes = 4; break;
    default: fail();
    }
    // The size check covers the whole map even when entries past index 255 are skipped, and the
    // returned offset moves past all of it.
    const uint64_t mapBytes = uint64_t(h.mapLength) * entryBytes;
    if (!in.holds(pos, mapBytes)) fail();
    for (int i = 0; i < h.mapLength; ++i) {
        const int index = h.mapFirst + i;
        if (index > 255) break;
        const std::size_t at = pos + std::size_t(i) * entryBytes;
        // Two-byte entries are 5-5-5; wider entries hold blue, green and red in that order, and
        // any fourth byte is ignored.
        palette[index] = entryBytes == 2 ? rgb555(in.le16(at)) : qRgb(in.at(at + 2), in.at(at + 1), in.at(at));
    }
    return pos + mapBytes;
}

// Expands the run-length packets into exactly `count` pixels of `pixelBytes` each.
std::vector<uint8_t> expandRuns(const ByteSource& in, std::size_t pos, std::size_t count, int pixelBytes) {
    std::vector<uint8_t> out(count * pixelBytes);
    uint8_t* dst = out.data();
    std::size_t done = 0;
    while (done < count) {
        if (!in.holds(pos, 1)) fail();
        const uint8_t packet = in.at(pos++);
        // The low seven bits give 1 to 128 pixels; with the high bit set one stored pixel is
        // repeated, otherwise n stored pixels follow. Packet 0x83 repeats the next pixel 4 times.
        std::size_t n = (packet & 0x7F) + 1u;
        if (n > count - done) n = count - done;  // a packet running past the picture's end is cut
        if (packet & 0x80) {
            if (!in.holds(pos, pixelBytes)) fail();
            const uint8_t* pixel = in.data() + pos;
            pos += pixelBytes;
            for (std::size_t k = 0; k < n; ++k, dst += pixelBytes) std::memcpy(dst, pixel, pixelBytes);
        } else {
            const std::size_t bytes = n * pixelBytes;
            if (!in.holds(pos, bytes)) fail();
            std::memcpy(dst, in.data() + pos, bytes);
            pos += bytes;
            dst += bytes;
        }
        done += n;
    }
    return out;
}

// Converts one stored row of pixels into a scan line of the picture.
void convertRow(const uint8_t* src, uchar* line, const TgaHeader& h, int width) {
    const bool mirror = h.mirrored();
    switch (h.depth) {
    case 1:
        for (int x = 0; x < width; ++x) {
            const int from = mirror ? width - 1 - x : x;
            // Bits are packed most significant first, so pixel 0 is bit 7 of byte 0.
            const bool set = (src[from >> 3] >> (7 - (from & 7))) & 1;
            // Each bit is either set or cleared, so the scan line's earlier contents are never
            // relied on.
            if (set)
                line[x >> 3] |= uchar(0x80 >> (x & 7));
            else
                line[x >> 3] &= uchar(~(0x80 >> (x & 7)));
        }
        break;
    case 8:
        if (!mirror) {
            std::memcpy(line, src, width);
        } else {
            for (int x = 0; x < width; ++x) line[x] = src[width - 1 - x];
        }
        break;
    case 15:
    case 16:
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = src + 2 * (mirror ? width - 1 - x : x);
            const QRgb c = rgb555(uint16_t(p[0] | (p[1] << 8)));
            line[3 * x] = uchar(qRed(c));
            line[3 * x + 1] = uchar(qGreen(c));
            line[3 * x + 2] = uchar(qBlue(c));
        }
        break;
    default: {
        // Only 24 and 32 bits reach here, so step is 3 or 4; pixels are stored blue, green, red,
        // and a fourth byte is dropped.
        const int step = h.depth / 8;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = src + step * (mirror ? width - 1 - x : x);
            line[3 * x] = p[2];
            line[3 * x + 1] = p[1];
            line[3 * x + 2] = p[0];
        }
        break;
    }
    }
}

}  // namespace

QImage TTGAFile::decode(QByteArrayView bytes) {
    const ByteSource in(reinterpret_cast<const uint8_t*>(bytes.data()), std::size_t(bytes.size()));
    const TgaHeader h = readHeader(in);
    if (!depthSupported(h) || !pictureSizeAllowed(h.width, h.height)) fail();

    // Entries no map sets stay black; the greyscale ramp makes 8-bit values show as grey.
    QList<QRgb> palette(256, qRgb(0, 0, 0));
    if (h.baseType() == 3)
        for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, i, i);
    // The image ID field follows the header; holds(pos, 0) checks only that its end lies within
    // the input.
    std::size_t pos = 18u + h.idLength;
    if (!in.holds(pos, 0)) fail();
    pos = readColourMap(in, h, pos, palette);

    const int width = h.width;
    const int height = h.height;
    // Depth 15 gives 2 bytes per pixel; depth 1 gives 1 here, but a row of width 10 packs into (10
    // + 7) / 8 = 2 bytes.
    const int pixelBytes = (h.depth + 7) / 8;
    const std::size_t rowBytes = h.depth == 1 ? (std::size_t(width) + 7) / 8 : std::size_t(width) * pixelBytes;
    const std::size_t pixels = std::size_t(width) * height;

    const uint8_t* rows = nullptr;
    std::vector<uint8_t> expanded;
    if (h.runLength()) {
        // A run packet of 1 + pixelBytes bytes gives at most 128 pixels: a picture larger than that
        // bound cannot be in the file, and is refused before anything is allocated.
        if (pixels > (in.size() - pos) / (1u + pixelBytes) * 128u + 128u) fail();
        expanded = expandRuns(in, pos, pixels, pixelBytes);
        rows = expanded.data();
    } else {
        if (!in.holds(pos, uint64_t(rowBytes) * height)) fail();
        // Uncompressed rows are read in place from the input buffer.
        rows = in.data() + pos;
    }

    QImage image;
    if (h.depth == 1) {
        image = QImage(width, height, QImage::Format_Mono);
        // 1-bit pictures ignore the palette: 0 is black and 1 white.
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    } else if (h.depth == 8) {
        image = QImage(width, height, QImage::Format_Indexed8);
        image.setColorTable(palette);
    } else {
        image = QImage(width, height, QImage::Format_RGB888);
    }
    if (image.isNull()) fail();
    for (int r = 0; r < height; ++r) {
        // Without the top-down bit the first stored row is the bottom one: with height 3, stored
        // row 0 goes to y = 2.
        const int y = h.topDown() ? r : height - 1 - r;
        convertRow(rows + std::size_t(r) * rowBytes, image.scanLine(y), h, width);
    }
    return image;
}

}  // namespace images
