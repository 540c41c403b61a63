#pragma once
// Builders of small picture files for the reader tests, and helpers to compare pictures.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace images::testing {

using Bytes = std::vector<uint8_t>;

QByteArray toByteArray(const Bytes& bytes);

// The bytes of a picture in the tests' fixture folder; a missing one throws.
QByteArray fixture(const char* name);

// Little-endian and big-endian appenders.
void putLe16(Bytes& out, unsigned v);
void putLe32(Bytes& out, uint32_t v);
void putBe16(Bytes& out, unsigned v);
void putBe32(Bytes& out, uint32_t v);

// Run-length packets of TGA for pixels of `pixelBytes` bytes: runs of repeated pixels, literals else.
Bytes tgaRunLength(const Bytes& pixels, int pixelBytes);

struct TgaSpec {
    int imageType = 2;
    int width = 0;
    int height = 0;
    int depth = 24;
    int descriptor = 0;
    Bytes id;
    int colourMapType = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    Bytes colourMap;
    Bytes pixels;         // stored as they are (already run-length encoded for types 9 to 11)
    bool footer = false;  // the TGA 2.0 footer after the pixels
};
Bytes tgaFile(const TgaSpec& spec);

// PCX run-length coding of one block of bytes.
Bytes pcxRunLength(const Bytes& raw);

struct PcxSpec {
    int version = 5;
    int bitsPerPixel = 8;
    int planes = 1;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    Bytes headerPalette;  // up to 48 bytes
    Bytes scanLines;      // raw, height * planes * bytesPerLine bytes; encoded by the builder
    Bytes palette;        // 768 bytes appended after the marker 12 when not empty
};
Bytes pcxFile(const PcxSpec& spec);

// TIFF's LZW (codes of 9 to 12 bits, MSB first, code width one code early, clear first, end last).
Bytes tiffLzw(const Bytes& raw);
Bytes tiffPackBits(const Bytes& raw);
// Horizontal differencing of 8-bit samples, `step` samples apart, row by row.
Bytes tiffDifference(const Bytes& raw, int rowBytes, int step);

struct TiffEntry {
    uint16_t tag;
    uint16_t type;  // 3 SHORT, 4 LONG
    std::vector<uint32_t> values;
};

// A TIFF file holding `strips` (already compressed) and a directory with `entries` plus the strip
// offsets (LONG) and byte counts (LONG) tags where `entries` has none (no counts when `withoutCounts`).
Bytes tiffFile(bool bigEndian, std::vector<TiffEntry> entries, const std::vector<Bytes>& strips,
               bool withoutCounts = false, uint16_t version = 42);

// The colour of every pixel as 0xAARRGGBB, row by row.
std::vector<QRgb> pixelsOf(const QImage& image);
// Rows of text "rrggbb rrggbb ..." for messages.
QString describePixels(const QImage& image);

// A scratch folder removed when the test program ends.
QString scratchDir();
QString writeScratchFile(const QString& name, const QByteArray& bytes);

}  // namespace images::testing
