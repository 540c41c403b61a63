/*
 * Decodes the first image of a TIFF file into a QImage. TiffReader checks the byte order mark, the
 * version and the first directory, then answers tag queries by scanning its 12-byte entries.
 * decode gathers the tags into a Layout and refuses compressions, planar layouts and tiles it
 * cannot read. makeImage picks the QImage format and palette and may set the alpha flag in the
 * Layout. Strips are then decompressed into a one-strip buffer or read in place; differencing is
 * undone, 16-bit samples are cut to their high byte, and convertRow fills the scan lines top down.
 */
#include <images/TiffFile.h>

#include "ByteSource.h"
#include "TiffCodecs.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace images {

namespace {

using detail::ByteSource;

[[noreturn]] void fail(const QString& message) { throw EGraphicFormat(message); }

enum Tag : uint16_t {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    PlanarConfiguration = 284,
    Predictor = 317,
    ColorMap = 320,
    ExtraSamples = 338,
    TileWidth = 322,
    TileOffsets = 324,
    YCbCrSubSampling = 530,
};

enum Photometric : uint32_t {
    WhiteIsZero = 0,
    BlackIsZero = 1,
    Rgb = 2,
    Palette = 3,
    Separated = 5,
    YCbCr = 6,
    CieLab = 8
};
enum Compression : uint32_t { NoCompression = 1, Lzw = 5, PackBits = 32773 };

// The file in its byte order, with the directory entries of the first image.
class TiffReader {
public:
    // The header is the byte order mark, 42 in that order, then the offset of the first directory.
    // The check below that all count × 12 entry bytes are present lets values read entries without
    // checking each one.
    explicit TiffReader(const ByteSource& in) : in_(in) {
        if (!in_.holds(0, 8)) fail(kTiffDamagedError);
        if (in_.at(0) == 'I' && in_.at(1) == 'I')
            bigEndian_ = false;
        else if (in_.at(0) == 'M' && in_.at(1) == 'M')
            bigEndian_ = true;
        else
            fail(kTiffDamagedError);
        if (u16(2) != 42) fail(kTiffVersionError);
        const uint32_t directory = u32(4);
        if (!in_.holds(directory, 2)) fail(kTiffDamagedError);
        const uint16_t count = u16(directory);
        if (!in_.holds(uint64_t(directory) + 2, uint64_t(count) * 12)) fail(kTiffDamagedError);
        // directory_ points past the 2-byte entry count, at the first entry.
        directory_ = directory + 2;
        entries_ = count;
    }

    bool bigEndian() const { return bigEndian_; }
    uint16_t u16(std::size_t o) const { return bigEndian_ ? in_.be16(o) : in_.le16(o); }
    uint32_t u32(std::size_t o) const { return bigEndian_ ? in_.be32(o) : in_.le32(o); }

    // The tag's integer values (BYTE, SHORT or LONG), or nothing when the tag is missing.
    std::optional<std::vector<uint32_t>> values(uint16_t tag) const {
        // Only the first entry with the tag counts; each entry is tag, type, count, then a 4-byte
        // value or offset.
        for (uint32_t i = 0; i < entries_; ++i) {
            const std::size_t e = directory_ + std::size_t(i) * 12;
            if (u16(e) != tag) continue;
            const uint16_t type = u16(e + 2);
            const uint32_t count = u32(e + 4);
            int size = 0;
            switch (type) {
            case 1: size = 1; break;  // BYTE
            case 3: size = 2; break;  // SHORT
            case 4: size = 4; break;  // LONG
            // An unsupported type fails the whole decode, but only when that tag is asked for.
            default: fail(kTiffDamagedError);
            }
            const uint64_t bytes = uint64_t(count) * size;
            // Values of 4 bytes or fewer sit in the entry itself: two SHORTs are inline, three are
            // at an offset.
            const std::size_t at = bytes <= 4 ? e + 8 : u32(e + 8);
            if (!in_.holds(at, bytes)) fail(kTiffDamagedError);
            // The holds check above requires count × size bytes to lie in the input, which bounds
            // this vector.
            std::vector<uint32_t> out(count);
            for (uint32_t k = 0; k < count; ++k) {
                const std::size_t o = at + std::size_t(k) * size;
                out[k] = size == 1 ? in_.at(o) : size == 2 ? u16(o) : u32(o);
            }
            return out;
        }
        return std::nullopt;
    }

    // The tag's first value, `fallback` when the tag is missing or empty.
    uint32_t value(uint16_t tag, uint32_t fallback) const {
        const auto v = values(tag);
        return v && !v->empty() ? v->front() : fallback;
    }

private:
    const ByteSource& in_;
    bool bigEndian_ = false;
    std::size_t directory_ = 0;
    uint32_t entries_ = 0;
};

// What the directory says about the pixels.
struct Layout {
    int width = 0;
    int height = 0;
    int bits = 1;
    int samples = 1;
    uint32_t photometric = BlackIsZero;
    uint32_t compression = NoCompression;
    uint32_t predictor = 1;
    // Set by makeImage when the extra sample is associated alpha.
    bool associatedAlpha = false;
    // Bytes per stored row, set by decode after makeImage.
    std::size_t rowBytes = 0;
};

QList<QRgb> greyPalette(int entries, bool whiteIsZero) {
    QList<QRgb> palette(entries);
    // Callers pass 2, 16 or 256 entries, giving steps of 255, 17 and 1; with whiteIsZero the ramp
    // runs from white down.
    const int step = 255 / (entries - 1);
    for (int i = 0; i < entries; ++i) {
        const int level = (whiteIsZero ? entries - 1 - i : i) * step;
        palette[i] = qRgb(level, level, level);
    }
    return palette;
}

QList<QRgb> colourMapPalette(const TiffReader& tiff, int bits) {
    const auto map = tiff.values(ColorMap);
    // ColorMap holds all reds, then all greens, then all blues, 2^bits of each, and each 16-bit
    // value keeps its high byte. For 8 bits that is 768 values, the green of entry i at 256 + i.
    const std::size_t entries = std::size_t(1) << bits;
    if (!map || map->size() < 3 * entries) fail(kTiffDamagedError);
    QList<QRgb> palette(qsizetype(entries), 0);
    for (std::size_t i = 0; i < entries; ++i)
        palette[int(i)] = qRgb(int((*map)[i] >> 8), int((*map)[entries + i] >> 8), int((*map)[2 * entries + i] >> 8));
    return palette;
}

// Checks the pixel format and makes the picture it decodes into.
QImage makeImage(const TiffReader& tiff, Layout& l) {
    if (l.samples == 1) {
        if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 16) fail(kTiffBitsError);
        if (l.photometric != WhiteIsZero && l.photometric != BlackIsZero && l.photometric != Palette)
            fail(kTiffPhotometricError);
        if (l.photometric == Palette && l.bits == 16) fail(kTiffBitsError);
        // 4-bit indices go into Indexed8 and are unpacked by convertRow; 16-bit grey uses 256
        // levels because rows are narrowed to their high byte.
        const int entries = l.bits == 1 ? 2 : l.bits == 4 ? 16 : 256;
        const QList<QRgb> palette = l.photometric == Palette ? colourMapPalette(tiff, l.bits)
                                                             : greyPalette(entries, l.photometric == WhiteIsZero);
        QImage image(l.width, l.height, l.bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
        image.setColorTable(palette);
        return image;
    }
    if (l.samples != 3 && l.samples != 4) fail(kTiffLayoutError);
    if (l.bits != 8 && l.bits != 16) fail(kTiffBitsError);
    if (l.samples == 3) {
        if (l.photometric == YCbCr) {
            const auto sub = tiff.values(YCbCrSubSampling);
            // Only YCbCr without subsampling is read, and the tag must state 1 and 1; a missing
            // tag is refused.
            if (!sub || sub->size() < 2 || (*sub)[0] != 1 || (*sub)[1] != 1) fail(kTiffPhotometricError);
        } else if (l.photometric != Rgb && l.photometric != CieLab) {
            fail(kTiffPhotometricError);
        }
        return QImage(l.width, l.height, QImage::Format_RGB888);
    }
    if (l.photometric == Rgb) {
        // A missing ExtraSamples counts as 2, unassociated alpha; 1 means associated alpha and a
        // premultiplied image.
        l.associatedAlpha = tiff.value(ExtraSamples, 2) == 1;
        return QImage(l.width, l.height,
                      l.associatedAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    }
    // Four CMYK samples become opaque RGB.
    if (l.photometric == Separated) return QImage(l.width, l.height, QImage::Format_RGB888);
    fail(kTiffPhotometricError);
}

// Converts one decoded row (16-bit samples already reduced to 8 bits) into a scan line.
void convertRow(const uint8_t* src, uchar* line, const Layout& l) {
    const int w = l.width;
    if (l.samples == 1) {
        if (l.bits == 4) {
            // The high nibble is the left pixel: byte 0xA5 gives 10 then 5.
            for (int x = 0; x < w; ++x) line[x] = uchar((x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4);
        } else {
            // 1-bit rows keep their packing, most significant bit first, which Format_Mono also
            // uses.
            std::memcpy(line, src, l.bits == 1 ? (std::size_t(w) + 7) / 8 : std::size_t(w));
        }
        return;
    }
    switch (l.photometric) {
    case Rgb:
        if (l.samples == 3) {
            std::memcpy(line, src, std::size_t(w) * 3);
        } else {
            auto* out = reinterpret_cast<QRgb*>(line);
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = src + 4 * x;
                const int a = p[3];
                // For premultiplied output each channel is limited to the alpha, as that format
                // needs; otherwise values pass unchanged.
                out[x] = l.associatedAlpha
                             ? qRgba(std::min<int>(p[0], a), std::min<int>(p[1], a), std::min<int>(p[2], a), a)
                             : qRgba(p[0], p[1], p[2], a);
            }
        }
        return;
    case Separated:
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src + 4 * x;
            const detail::Rgb8 c = detail::cmykToRgb(p[0], p[1], p[2], p[3]);
            line[3 * x] = c.r, line[3 * x + 1] = c.g, line[3 * x + 2] = c.b;
        }
        return;
    case CieLab:
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src + 3 * x;
            const detail::Rgb8 c = detail::labToRgb(p[0], int8_t(p[1]), int8_t(p[2]));
            line[3 * x] = c.r, line[3 * x + 1] = c.g, line[3 * x + 2] = c.b;
        }
        return;
    case YCbCr:
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src + 3 * x;
            const detail::Rgb8 c = detail::yCbCrToRgb(p[0], p[1], p[2]);
            line[3 * x] = c.r, line[3 * x + 1] = c.g, line[3 * x + 2] = c.b;
        }
        return;
    // makeImage refuses every other photometric value for several samples, so this case is not
    // reached.
    default: return;
    }
}

// Per compression, how many decoded bytes one stored byte can give at most: a picture needing more
// than that from its strips is damaged, and is refused before it is allocated.
uint64_t expansionLimit(uint32_t compression) {
    switch (compression) {
    case Lzw: return 1300;     // a 12-bit code gives at most one byte more than the code before it
    case PackBits: return 64;  // two bytes give at most 128
    default: return 1;
    }
}

}  // namespace

QImage TTIFFFile::decode(QByteArrayView bytes) {
    const ByteSource in(reinterpret_cast<const uint8_t*>(bytes.data()), std::size_t(bytes.size()));
    const TiffReader tiff(in);

    Layout l;
    const uint32_t width = tiff.value(ImageWidth, 0);
    const uint32_t height = tiff.value(ImageLength, 0);
    if (!pictureSizeAllowed(width, height)) fail(kTiffDimensionsError);
    l.width = int(width);
    l.height = int(height);
    // Only the first value of BitsPerSample and SamplesPerPixel is used; bits are capped at 64 and
    // samples kept in 1..64, and makeImage refuses values outside its sets.
    l.bits = int(std::min<uint32_t>(tiff.value(BitsPerSample, 1), 64));
    l.samples = int(std::min<uint32_t>(std::max<uint32_t>(tiff.value(SamplesPerPixel, 1), 1), 64));
    // Photometric defaults to RGB for three or more samples and to BlackIsZero otherwise.
    l.photometric = tiff.value(Photometric, l.samples >= 3 ? Rgb : BlackIsZero);
    l.compression = tiff.value(Compression, NoCompression);
    l.predictor = tiff.value(Predictor, 1);
    if (l.compression != NoCompression && l.compression != Lzw && l.compression != PackBits)
        fail(kTiffCompressionError);
    // PlanarConfiguration 1 means samples interleaved per pixel; separate planes are refused.
    if (l.samples > 1 && tiff.value(PlanarConfiguration, 1) != 1) fail(kTiffLayoutError);
    // A tiled picture is valid but has no strips to read.
    if (tiff.values(TileWidth) || tiff.values(TileOffsets)) fail(kTiffTilesError);

    QImage image = makeImage(tiff, l);
    const int bytesPerSample = l.bits == 16 ? 2 : 1;
    // Width 10 at 4 bits and 1 sample gives (40 + 7) / 8 = 5 bytes.
    l.rowBytes = (std::size_t(l.width) * l.bits * l.samples + 7) / 8;

    uint32_t rowsPerStrip = tiff.value(RowsPerStrip, height);
    // Zero or an oversize value makes the whole picture one strip. Height 100 at 30 rows per strip
    // gives 4 strips, the last of 10 rows.
    if (rowsPerStrip == 0 || rowsPerStrip > height) rowsPerStrip = height;
    const uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    const auto offsets = tiff.values(StripOffsets);
    if (!offsets || offsets->size() < strips) fail(kTiffDamagedError);
    std::vector<uint32_t> counts;
    // Without enough byte counts, each strip is taken to run to the end of the input.
    if (const auto c = tiff.values(StripByteCounts); c && c->size() >= strips) {
        counts = *c;
    } else {
        counts.resize(strips);
        for (uint32_t s = 0; s < strips; ++s)
            counts[s] = (*offsets)[s] < in.size() ? uint32_t(in.size() - (*offsets)[s]) : 0;
    }
    uint64_t stored = 0;
    for (uint32_t s = 0; s < strips; ++s) {
        if (!in.holds((*offsets)[s], counts[s])) fail(kTiffDamagedError);
        stored += counts[s];
    }
    // With LZW and 1000 stored bytes, at most 1,300,000 decoded bytes are accepted.
    if (uint64_t(l.rowBytes) * height > stored * expansionLimit(l.compression)) fail(kTiffDamagedError);
    if (image.isNull()) fail(kTiffDimensionsError);

    // Compressed strips and differenced rows are decoded into a buffer of one strip; plain strips are
    // read where they lie.
    const bool buffered = l.compression != NoCompression || l.predictor == 2;
    // Sized for a full strip of rowsPerStrip rows and reused by every strip; a shorter last strip
    // uses only its start.
    std::unique_ptr<uint8_t[]> strip(buffered ? new uint8_t[l.rowBytes * rowsPerStrip] : nullptr);
    // One row of 8-bit samples once 16-bit ones are narrowed.
    std::vector<uint8_t> narrow(bytesPerSample == 2 ? std::size_t(l.width) * l.samples : 0);
    const std::size_t rowSamples = std::size_t(l.width) * l.samples;
    for (uint32_t s = 0; s < strips; ++s) {
        const uint32_t firstRow = s * rowsPerStrip;
        const uint32_t rows = std::min(rowsPerStrip, height - firstRow);
        const std::size_t need = l.rowBytes * rows;
        const uint8_t* src = in.data() + (*offsets)[s];
        std::size_t got = 0;
        const uint8_t* data = strip.get();
        switch (l.compression) {
        case Lzw: got = detail::lzwDecode(src, counts[s], strip.get(), need); break;
        case PackBits: got = detail::packBitsDecode(src, counts[s], strip.get(), need); break;
        default:
            // Uncompressed strips longer than needed are cut; with predictor 2 the bytes are
            // copied because differencing rewrites them.
            got = std::min<std::size_t>(counts[s], need);
            if (l.predictor == 2) {
                std::memcpy(strip.get(), src, got);
            } else {
                data = src;
            }
            break;
        }
        // A strip that yields fewer bytes than its rows need is damaged.
        if (got < need) fail(kTiffDamagedError);

        for (uint32_t r = 0; r < rows; ++r) {
            const uint8_t* row = data + std::size_t(r) * l.rowBytes;
            if (l.predictor == 2) {
                uint8_t* writable = strip.get() + std::size_t(r) * l.rowBytes;
                // Differences are undone on whole 8- or 16-bit samples, or on bytes with step 1
                // below 8 bits. This comes before narrowing so that carries from the low byte
                // reach the high byte.
                if (l.bits >= 8)
                    detail::undoHorizontalDifferencing(writable, rowSamples, l.samples, bytesPerSample,
                                                       tiff.bigEndian());
                else
                    detail::undoHorizontalDifferencing(writable, l.rowBytes, 1, 1, false);
            }
            if (bytesPerSample == 2) {
                // The high byte comes first in big-endian files and second in little-endian ones.
                const int high = tiff.bigEndian() ? 0 : 1;
                for (std::size_t i = 0; i < rowSamples; ++i) narrow[i] = row[2 * i + high];
                row = narrow.data();
            }
            // Rows land top down, starting at the strip's first row.
            convertRow(row, image.scanLine(int(firstRow + r)), l);
        }
    }
    return image;
}

}  // namespace images
