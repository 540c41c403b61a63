/*
 * Decodes a run-length-encoded PCX picture (version 5, encoding 1) into a QImage: 24-bit colour
 * stored as three byte planes, 8-bit indexed with an optional palette at the end of the file, or
 * 16 colours stored as four bit planes. decode checks the 128-byte header and sizes the expanded
 * data from the header's line length, plane count and height. expandRuns then fills exactly that
 * many bytes, and each expanded line becomes one scan line of the image. In the expanded buffer,
 * each line holds its planes back to back, each plane bytesPerLine bytes long.
 */
#include <images/PcxFile.h>

#include "ByteSource.h"

#include <QList>

#include <vector>

namespace images {

namespace {

using detail::ByteSource;

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kPaletteBytes = 769;  // the marker byte 12 and 256 red-green-blue triples

// Every header or data error throws the same message; only a wrong version byte throws
// kPcxVersionError.
[[noreturn]] void fail() { throw EGraphicFormat(kPcxError); }

enum class Kind { Rgb24, Palette8, Planes4 };

// Expands the run-length stream from `pos` into exactly out.size() bytes.
void expandRuns(const ByteSource& in, std::size_t pos, std::vector<uint8_t>& out) {
    const uint8_t* src = in.data();
    const std::size_t end = in.size();
    uint8_t* dst = out.data();
    uint8_t* const dstEnd = dst + out.size();
    while (dst < dstEnd) {
        // A stream that ends before `out` is full is an error, not a short picture.
        if (pos >= end) fail();
        uint8_t b = src[pos++];
        // A byte of 192 or more carries a repeat count of 0 to 63 in its low six bits for the byte
        // that follows; any other byte is one literal byte. A count of 0 writes nothing but still
        // consumes the value byte.
        if (b >= 192) {
            std::size_t n = b & 63u;
            if (pos >= end) fail();
            b = src[pos++];
            if (n > std::size_t(dstEnd - dst)) n = std::size_t(dstEnd - dst);  // a run past the end is cut
            std::memset(dst, b, n);
            dst += n;
        } else {
            *dst++ = b;
        }
    }
}

}  // namespace

QImage TPCXFile::decode(QByteArrayView bytes) {
    const ByteSource in(reinterpret_cast<const uint8_t*>(bytes.data()), std::size_t(bytes.size()));
    if (!in.holds(0, kHeaderBytes)) fail();
    // The version is checked first, so a file with the wrong version gets the version message even
    // when its other header bytes are also wrong.
    if (in.at(1) != 5) throw EGraphicFormat(kPcxVersionError);
    if (in.at(0) != 10 || in.at(2) != 1) fail();
    const int bitsPerPixel = in.at(3);
    const int xMin = in.le16(4), yMin = in.le16(6), xMax = in.le16(8), yMax = in.le16(10);
    const int planes = in.at(65);
    const std::size_t bytesPerLine = in.le16(66);
    if (xMax < xMin || yMax < yMin) fail();
    const int width = xMax - xMin + 1;
    const int height = yMax - yMin + 1;
    if (!pictureSizeAllowed(width, height)) fail();

    Kind kind;
    if (bitsPerPixel == 8 && planes == 3)
        kind = Kind::Rgb24;
    else if (bitsPerPixel == 8 && planes == 1)
        kind = Kind::Palette8;
    else if (bitsPerPixel == 1 && planes == 4)
        kind = Kind::Planes4;
    else
        fail();
    // Each plane's line must hold the whole width, rounded up to whole bytes: a width of 100 at 1
    // bit per pixel needs at least 13 bytes.
    if (bytesPerLine < (std::size_t(width) * bitsPerPixel + 7) / 8) fail();

    // Every run of two bytes gives at most 63: a picture needing more than that cannot be in the file.
    const std::size_t lineBytes = bytesPerLine * planes;
    const uint64_t total = uint64_t(lineBytes) * height;
    // The file holds at least the header here, so the subtraction cannot wrap. With 1,000 data
    // bytes, at most 32,064 expanded bytes are accepted.
    if (total > uint64_t(in.size() - kHeaderBytes) * 32 + 64) fail();
    std::vector<uint8_t> data(total);
    expandRuns(in, kHeaderBytes, data);

    QImage image;
    switch (kind) {
    case Kind::Rgb24: image = QImage(width, height, QImage::Format_RGB888); break;
    case Kind::Palette8: {
        image = QImage(width, height, QImage::Format_Indexed8);
        QList<QRgb> palette(256);
        // This may wrap for a short file, but it is read only after the size check on the next
        // line has passed.
        const std::size_t at = in.size() - kPaletteBytes;
        // A palette is taken from the last 769 bytes only when they begin with the marker 12;
        // otherwise index i shows the grey (i, i, i).
        if (in.size() >= kHeaderBytes + kPaletteBytes && in.at(at) == 12) {
            for (int i = 0; i < 256; ++i)
                palette[i] = qRgb(in.at(at + 1 + 3 * i), in.at(at + 2 + 3 * i), in.at(at + 3 + 3 * i));
        } else {
            for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, i, i);
        }
        image.setColorTable(palette);
        break;
    }
    case Kind::Planes4: {
        image = QImage(width, height, QImage::Format_Indexed8);
        QList<QRgb> palette(16);
        // The 16 colours come from the header's bytes 16 to 63, as red-green-blue triples.
        for (int i = 0; i < 16; ++i) palette[i] = qRgb(in.at(16 + 3 * i), in.at(17 + 3 * i), in.at(18 + 3 * i));
        image.setColorTable(palette);
        break;
    }
    }
    if (image.isNull()) fail();

    for (int y = 0; y < height; ++y) {
        const uint8_t* src = data.data() + std::size_t(y) * lineBytes;
        uchar* line = image.scanLine(y);
        switch (kind) {
        case Kind::Rgb24: {
            const uint8_t* r = src;
            const uint8_t* g = src + bytesPerLine;
            const uint8_t* b = src + 2 * bytesPerLine;
            // The red, green and blue planes of the line are interleaved into RGB888 order.
            for (int x = 0; x < width; ++x) {
                line[3 * x] = r[x];
                line[3 * x + 1] = g[x];
                line[3 * x + 2] = b[x];
            }
            break;
        }
        case Kind::Palette8: std::memcpy(line, src, width); break;
        case Kind::Planes4:
            for (int x = 0; x < width; ++x) {
                const int shift = 7 - (x & 7);
                int index = 0;
                // Pixel x is bit 7 - x % 8 of byte x / 8 in each plane, and plane p gives bit p of
                // the index: x = 10 reads bit 5 of byte 1 in each of the four planes.
                for (int p = 0; p < 4; ++p) index |= ((src[p * bytesPerLine + (x >> 3)] >> shift) & 1) << p;
                line[x] = uchar(index);
            }
            break;
        }
    }
    return image;
}

}  // namespace images
