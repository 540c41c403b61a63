/*
 * Builds small TGA, PCX and TIFF files in memory for the reader tests, and provides helpers to
 * load fixtures, list pixels and write scratch files. The encoders (TGA and PCX run-length, TIFF
 * LZW, PackBits and differencing) turn raw bytes into payloads. The TGA and TIFF builders store
 * these payloads unchanged as pixels or strips, while the PCX builder encodes its scan lines
 * itself. Every multi-byte field goes through the little- or big-endian appenders, which push onto
 * a growing Bytes vector. One lazily created temporary folder holds every scratch file written
 * during the run.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace images::testing {

QByteArray fixture(const char* name) {
    // IMAGES_FIXTURES must be a string literal, because it is joined with "/" at compile time
    // inside QStringLiteral.
    QFile f(QStringLiteral(IMAGES_FIXTURES "/") + QLatin1String(name));
    // A missing fixture throws instead of returning empty bytes, so a test cannot mistake it for
    // an empty file.
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing fixture ") + name);
    return f.readAll();
}

QByteArray toByteArray(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Only the low 16 bits of v are written, low byte first: 0x1234 gives 34 12.
void putLe16(Bytes& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// The low half goes first, so 0x11223344 gives 44 33 22 11.
void putLe32(Bytes& out, uint32_t v) {
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}
void putBe16(Bytes& out, unsigned v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
// The high half goes first, so 0x11223344 gives 11 22 33 44.
void putBe32(Bytes& out, uint32_t v) {
    putBe16(out, v >> 16);
    putBe16(out, v & 0xFFFF);
}

Bytes tgaRunLength(const Bytes& pixels, int pixelBytes) {
    Bytes out;
    // Integer division ignores a trailing partial pixel.
    const std::size_t count = pixels.size() / pixelBytes;
    auto same = [&](std::size_t a, std::size_t b) {
        return std::equal(pixels.begin() + a * pixelBytes, pixels.begin() + (a + 1) * pixelBytes,
                          pixels.begin() + b * pixelBytes);
    };
    std::size_t i = 0;
    while (i < count) {
        // A run stops at the first differing pixel, at the end, or at 128 pixels, the most that
        // seven count bits minus one can hold.
        std::size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run)) ++run;
        // Two or more equal pixels become one packet: 0x80 | (run - 1), then a single copy of the
        // pixel. Three equal 3-byte pixels give 0x82 plus 3 bytes.
        if (run >= 2) {
            out.push_back(uint8_t(0x80 | (run - 1)));
            out.insert(out.end(), pixels.begin() + i * pixelBytes, pixels.begin() + (i + 1) * pixelBytes);
            i += run;
            continue;
        }
        // A literal grows until the next two pixels match, so that they can open a run. For pixels
        // A B C C this gives 0x01 A B, then 0x81 C.
        std::size_t lit = 1;
        while (i + lit < count && lit < 128 && !(i + lit + 1 < count && same(i + lit, i + lit + 1))) ++lit;
        out.push_back(uint8_t(lit - 1));
        out.insert(out.end(), pixels.begin() + i * pixelBytes, pixels.begin() + (i + lit) * pixelBytes);
        i += lit;
    }
    return out;
}

Bytes tgaFile(const TgaSpec& s) {
    Bytes out;
    // Bytes 0 to 17 form the header. The id length is written as its low byte only.
    out.push_back(uint8_t(s.id.size()));
    out.push_back(uint8_t(s.colourMapType));
    out.push_back(uint8_t(s.imageType));
    putLe16(out, s.mapFirst);
    putLe16(out, s.mapLength);
    out.push_back(uint8_t(s.mapEntryBits));
    // The two origin fields are always zero, which keeps the header at 18 bytes.
    putLe16(out, 0);
    putLe16(out, 0);
    putLe16(out, s.width);
    putLe16(out, s.height);
    out.push_back(uint8_t(s.depth));
    out.push_back(uint8_t(s.descriptor));
    out.insert(out.end(), s.id.begin(), s.id.end());
    out.insert(out.end(), s.colourMap.begin(), s.colourMap.end());
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    if (s.footer) {
        // The two zero offsets mark that the extension and developer areas are absent. With the
        // 18-byte signature, the footer adds 26 bytes.
        putLe32(out, 0);
        putLe32(out, 0);
        const char signature[] = "TRUEVISION-XFILE.";
        out.insert(out.end(), signature, signature + sizeof signature);  // with its closing zero
    }
    return out;
}

Bytes pcxRunLength(const Bytes& raw) {
    Bytes out;
    std::size_t i = 0;
    while (i < raw.size()) {
        // PCX count bytes keep six bits for the count, so a run stops at 63. Runs go over the
        // whole block, so they may cross scan lines.
        std::size_t run = 1;
        while (i + run < raw.size() && run < 63 && raw[i + run] == raw[i]) ++run;
        // A lone byte below 192 is written bare. A lone byte of 192 or more needs the count byte
        // 0xC1 so that it is not read as a count: 200 gives C1 C8, and 5 5 5 gives C3 05.
        if (run > 1 || raw[i] >= 192) out.push_back(uint8_t(192 | run));
        out.push_back(raw[i]);
        i += run;
    }
    return out;
}

Bytes pcxFile(const PcxSpec& s) {
    // The 128-byte header starts zero-filled. Byte 0 holds the PCX marker 10, and byte 2 holds 1
    // for run-length encoding.
    Bytes out(128, 0);
    out[0] = 10;
    out[1] = uint8_t(s.version);
    out[2] = 1;
    out[3] = uint8_t(s.bitsPerPixel);
    auto put16 = [&](std::size_t at, unsigned v) {
        out[at] = uint8_t(v);
        out[at + 1] = uint8_t(v >> 8);
    };
    put16(4, 0);
    put16(6, 0);
    // The window runs from 0,0 to width-1,height-1.
    put16(8, unsigned(s.width - 1));
    put16(10, unsigned(s.height - 1));
    put16(12, 72);
    put16(14, 72);
    // headerPalette must fit in bytes 16 to 63, so it can hold at most 48 bytes.
    std::copy(s.headerPalette.begin(), s.headerPalette.end(), out.begin() + 16);
    out[65] = uint8_t(s.planes);
    put16(66, unsigned(s.bytesPerLine));
    put16(68, 1);
    // All scan lines are encoded as one block, so height * planes * bytesPerLine raw bytes are
    // expected.
    const Bytes encoded = pcxRunLength(s.scanLines);
    out.insert(out.end(), encoded.begin(), encoded.end());
    if (!s.palette.empty()) {
        out.push_back(12);
        out.insert(out.end(), s.palette.begin(), s.palette.end());
    }
    return out;
}

Bytes tiffLzw(const Bytes& raw) {
    Bytes out;
    // `bits` holds `count` pending bits, at most 7 plus a 12-bit code, which fits 32 bits.
    uint32_t bits = 0;
    int count = 0;
    int width = 9;
    auto putCode = [&](int code) {
        bits = (bits << width) | uint32_t(code);
        count += width;
        while (count >= 8) {
            out.push_back(uint8_t(bits >> (count - 8)));
            count -= 8;
        }
    };
    // The table maps a string's code plus a following byte to the code of the longer string. Codes
    // 256 (clear) and 257 (end) are reserved, so entries start at 258.
    std::map<std::pair<int, uint8_t>, int> table;
    int next = 258;
    putCode(256);
    // -1 marks that no string is pending yet, which is the state before the first byte.
    int current = -1;
    for (uint8_t b : raw) {
        if (current < 0) {
            current = b;
            continue;
        }
        const auto found = table.find({current, b});
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        // The longer string is unknown, so the code of the pending string is emitted and the
        // longer string becomes the next entry.
        putCode(current);
        table[{current, b}] = next++;
        // After entry 511 is added, next becomes 512 and the following codes take 10 bits.
        if (next >= (1 << width) && width < 12) ++width;
        // The clear code goes out at 12 bits, before next can reach 4096. The table and width then
        // restart.
        if (next >= 4094) {
            putCode(256);
            table.clear();
            next = 258;
            width = 9;
        }
        current = b;
    }
    if (current >= 0) {
        // Counting this last code as an addition keeps the end code's width the same as the
        // decoder expects.
        putCode(current);
        ++next;
        if (next >= (1 << width) && width < 12) ++width;
    }
    putCode(257);
    // The last partial byte is padded with zero bits at its low end.
    if (count > 0) out.push_back(uint8_t(bits << (8 - count)));
    return out;
}

Bytes tiffPackBits(const Bytes& raw) {
    Bytes out;
    std::size_t i = 0;
    while (i < raw.size()) {
        // Runs stop at 128 bytes, because 1 - 128 = -128 is the smallest count byte written.
        std::size_t run = 1;
        while (i + run < raw.size() && run < 128 && raw[i + run] == raw[i]) ++run;
        if (run >= 2) {
            // A run of 3 gives the count byte 0xFE (-2), then the byte once.
            out.push_back(uint8_t(int8_t(1 - int(run))));
            out.push_back(raw[i]);
            i += run;
            continue;
        }
        std::size_t lit = 1;
        // As in the TGA coder, a literal stops before two equal bytes, or at 128 bytes, whose
        // count byte is 127.
        while (i + lit < raw.size() && lit < 128 && !(i + lit + 1 < raw.size() && raw[i + lit] == raw[i + lit + 1]))
            ++lit;
        out.push_back(uint8_t(lit - 1));
        out.insert(out.end(), raw.begin() + i, raw.begin() + i + lit);
        i += lit;
    }
    return out;
}

Bytes tiffDifference(const Bytes& raw, int rowBytes, int step) {
    Bytes out = raw;
    // Each difference is taken from the original raw bytes, not from `out`. With step 1, the row
    // 10 12 15 becomes 10 2 3, and 5 followed by 3 gives 254. A trailing partial row stays
    // unchanged.
    for (std::size_t row = 0; row + rowBytes <= raw.size(); row += rowBytes)
        for (int i = rowBytes - 1; i >= step; --i) out[row + i] = uint8_t(raw[row + i] - raw[row + i - step]);
    return out;
}

Bytes tiffFile(bool bigEndian, std::vector<TiffEntry> entries, const std::vector<Bytes>& strips, bool withoutCounts,
               uint16_t version) {
    auto p16 = [&](Bytes& o, unsigned v) { bigEndian ? putBe16(o, v) : putLe16(o, v); };
    auto p32 = [&](Bytes& o, uint32_t v) { bigEndian ? putBe32(o, v) : putLe32(o, v); };
    Bytes out;
    out.push_back(bigEndian ? 'M' : 'I');
    out.push_back(bigEndian ? 'M' : 'I');
    p16(out, version);
    // The zero offset is replaced once the directory's position is known.
    p32(out, 0);  // directory offset, set below
    std::vector<uint32_t> offsets, counts;
    for (const Bytes& s : strips) {
        offsets.push_back(uint32_t(out.size()));
        counts.push_back(uint32_t(s.size()));
        out.insert(out.end(), s.begin(), s.end());
        // Each strip starts at an even offset: the first one at 8, and later ones after a zero pad
        // byte.
        if (out.size() % 2) out.push_back(0);
    }
    auto has = [&](uint16_t tag) {
        return std::any_of(entries.begin(), entries.end(), [&](const TiffEntry& e) { return e.tag == tag; });
    };
    // The strip offsets and counts are added only when the caller gave none, so tests can pass
    // wrong ones.
    if (!has(273)) entries.push_back({273, 4, offsets});
    if (!withoutCounts && !has(279)) entries.push_back({279, 4, counts});
    // The entries are ordered by ascending tag.
    std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });

    // Values longer than four bytes go before the directory.
    std::vector<uint32_t> valueAt(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // SHORT values take 2 bytes, and every other type is written as 4. For example, two LONG
        // offsets take 8 bytes and are stored out of line.
        const std::size_t size = entries[i].values.size() * (entries[i].type == 3 ? 2 : 4);
        if (size <= 4) continue;
        // A zero in valueAt means "inline". No real value lies at offset 0, because the data
        // starts at byte 8.
        valueAt[i] = uint32_t(out.size());
        for (uint32_t v : entries[i].values) entries[i].type == 3 ? p16(out, v) : p32(out, v);
    }
    const uint32_t directory = uint32_t(out.size());
    Bytes head;
    // The offset is encoded in the file's byte order and copied over the placeholder at bytes 4 to
    // 7.
    p32(head, directory);
    std::copy(head.begin(), head.end(), out.begin() + 4);
    p16(out, unsigned(entries.size()));
    // Each entry takes 12 bytes: tag, type, count, then either the value or its offset.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TiffEntry& e = entries[i];
        p16(out, e.tag);
        p16(out, e.type);
        p32(out, uint32_t(e.values.size()));
        if (valueAt[i]) {
            p32(out, valueAt[i]);
            continue;
        }
        Bytes inline4;
        for (uint32_t v : e.values) e.type == 3 ? p16(inline4, v) : p32(inline4, v);
        // Inline values are left-justified and zero-padded. In little-endian order, the SHORT 8 is
        // written as 08 00 00 00.
        inline4.resize(4, 0);
        out.insert(out.end(), inline4.begin(), inline4.end());
    }
    // A zero next-directory offset means the file has a single directory.
    p32(out, 0);
    return out;
}

std::vector<QRgb> pixelsOf(const QImage& image) {
    std::vector<QRgb> out;
    // QImage::pixel looks colours up in the palette for indexed images, so grey and mapped
    // pictures compare as colours.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
    return out;
}

QString describePixels(const QImage& image) {
    QString text;
    // Only the top-left 16 x 16 pixels are listed, with alpha masked off, which keeps failure
    // messages short.
    for (int y = 0; y < image.height() && y < 16; ++y) {
        for (int x = 0; x < image.width() && x < 16; ++x)
            text += QString::asprintf("%06x ", image.pixel(x, y) & 0xFFFFFF);
        text += QLatin1Char('\n');
    }
    return text;
}

QString scratchDir() {
    // The folder is created on the first call, and every later call returns the same path.
    static std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) throw std::runtime_error("no scratch folder");
    return dir->path();
}

QString writeScratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(scratchDir()).filePath(name);
    QFile f(path);
    // An existing file with the same name is overwritten. A failed open or short write throws, so
    // a test never reads a partial file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a scratch file");
    return path;
}

}  // namespace images::testing
