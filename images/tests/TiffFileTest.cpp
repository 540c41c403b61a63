// TIFF reader: both byte orders, strips, the three compressions, differencing, every pixel format,
// and the errors of damaged and unsupported files.
#include "TiffTestFiles.h"

#include "../src/TiffCodecs.h"

#include <images/TiffFile.h>

#include <gtest/gtest.h>

#include <QFile>

namespace images {
namespace {

using namespace images::testing;

QImage readTiff(const Bytes& file) {
    TTIFFFile tiff;
    tiff.loadFromBytes(toByteArray(file));
    // The returned bitmap is null when loading failed.
    return tiff.bitmap();
}

class TiffPictures : public ::testing::TestWithParam<TiffCase> {};

TEST_P(TiffPictures, ReadsThePixels) {
    const TiffCase& c = GetParam();
    const QImage image = readTiff(tiffFileOf(c.picture));
    // ASSERT stops a wrong-sized picture before the pixel comparison, which would otherwise only
    // report a length mismatch.
    ASSERT_EQ(image.size(), QSize(c.picture.width, c.picture.height));
    EXPECT_EQ(pixelsOf(image), c.expected) << describePixels(image).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, TiffPictures, ::testing::ValuesIn(tiffCases()),
                         [](const auto& info) { return std::string(info.param.picture.name); });

TEST(TiffFile, BitmapFormatFollowsTheSamples) {
    // Bilevel pictures map to Mono, and grey, palette and 16-bit grey to Indexed8. RGB, CMYK and
    // Lab give RGB888, and unassociated alpha keeps ARGB32.
    const std::pair<const char*, QImage::Format> cases[] = {{"ii_bilevel_white_is_zero", QImage::Format_Mono},
                                                            {"ii_grey4", QImage::Format_Indexed8},
                                                            {"ii_palette8", QImage::Format_Indexed8},
                                                            {"mm_grey16", QImage::Format_Indexed8},
                                                            {"mm_rgb8_lzw_predictor", QImage::Format_RGB888},
                                                            {"ii_cmyk", QImage::Format_RGB888},
                                                            {"ii_lab", QImage::Format_RGB888},
                                                            {"ii_rgba_unassociated", QImage::Format_ARGB32}};
    for (const auto& [name, format] : cases) {
        // begin and end come from separate calls, so tiffCases() must return the same lasting
        // container each time.
        const auto it = std::find_if(tiffCases().begin(), tiffCases().end(),
                                     [&wanted = name](const TiffCase& c) { return c.picture.name == wanted; });
        // A renamed case fails here instead of being skipped silently.
        ASSERT_NE(it, tiffCases().end()) << name;
        EXPECT_EQ(readTiff(tiffFileOf(it->picture)).format(), format) << name;
    }
}

TEST(TiffFile, StripsWithoutByteCountsRunToTheEndOfTheFile) {
    // This is a 2 x 1 8-bit grey picture in one 2-byte strip, with no byte-count tag. The reader
    // must take the strip's length from the file's remaining bytes.
    const Bytes file =
        tiffFile(false, {{256, 4, {2}}, {257, 4, {1}}, {258, 3, {8}}, {259, 3, {1}}, {262, 3, {1}}, {277, 3, {1}}},
                 {{9, 200}}, true);
    EXPECT_EQ(pixelsOf(readTiff(file)), (std::vector<QRgb>{qRgb(9, 9, 9), qRgb(200, 200, 200)}));
}

// Bits written most significant first, the width following the decoder's rule.
class LzwWriter {
public:
    void code(int c) {
        // The 64-bit buffer leaves room for leftover bits plus a 12-bit code.
        bits_ = (bits_ << width_) | uint64_t(c);
        count_ += width_;
        while (count_ >= 8) {
            out.push_back(uint8_t(bits_ >> (count_ - 8)));
            count_ -= 8;
        }
    }
    // After a code that added a table entry.
    void added(int next) {
        // `next` is the free entry after the decoder's addition for the last code. The width grows
        // once next + 1 reaches a power of two, so at next 511 the following codes take 10 bits.
        if (next + 1 >= (1 << width_) && width_ < 12) ++width_;
    }
    Bytes finish() {
        // The last partial byte is padded with zero bits at its low end.
        if (count_ > 0) out.push_back(uint8_t(bits_ << (8 - count_)));
        return out;
    }
    Bytes out;

private:
    uint64_t bits_ = 0;
    int count_ = 0;
    int width_ = 9;
};

// Codes 'A' after a clear code until the table is full, and `extra` codes more.
Bytes fillTable(int extra) {
    // No end code is written, so the decoder stops at the end of the data. Each 'A' after the
    // first adds one entry, and the loop stops at next = 4096, after 3838 such codes.
    LzwWriter w;
    w.code(256);
    w.code('A');
    int next = 258;
    while (next < 4096) {
        w.code('A');
        ++next;
        w.added(next);
    }
    for (int i = 0; i < extra; ++i) w.code('A');
    return w.finish();
}

TEST(TiffLzw, TableFullWithoutClearCodeStopsWithAnError) {
    const Bytes full = fillTable(0);
    const Bytes data = fillTable(1);  // the last code would need entry 4096
    // The buffer is far larger than the 3839 bytes that decode, so running out of room cannot
    // cause the error.
    std::vector<uint8_t> out(10000);
    try {
        detail::lzwDecode(data.data(), data.size(), out.data(), out.size());
        FAIL() << "no error";
    } catch (const EGraphicFormat& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TIF LZW: invalid opcode."));
    }
    // The same codes up to the full table decode: one 'A' per code.
    EXPECT_EQ(detail::lzwDecode(full.data(), full.size(), out.data(), out.size()), std::size_t(4096 - 258 + 1));
}

TEST(TiffLzw, CodeBeyondTheNextFreeOneIsAnInvalidOpcode) {
    LzwWriter w;
    w.code(256);
    w.code('A');
    // After the clear code and one literal, no entry has reached 300 yet.
    w.code(300);
    const Bytes data = w.finish();
    std::vector<uint8_t> out(100);
    EXPECT_THROW(detail::lzwDecode(data.data(), data.size(), out.data(), out.size()), EGraphicFormat);
}

TEST(TiffLzw, ReadsTheEncodersOutputBackWhateverTheLength) {
    // The lengths cover empty input, input shorter than one table, and 70000 bytes, which pass
    // 4094 entries and need mid-stream clear codes.
    for (std::size_t n : {0u, 1u, 300u, 5000u, 70000u}) {
        Bytes raw(n);
        for (std::size_t i = 0; i < n; ++i) raw[i] = uint8_t((i * 7) ^ (i >> 5));
        const Bytes packed = tiffLzw(raw);
        Bytes out(n + 10);
        // The decoder is given exactly n bytes of room and must fill them all.
        EXPECT_EQ(detail::lzwDecode(packed.data(), packed.size(), out.data(), n), n);
        out.resize(n);
        EXPECT_EQ(out, raw) << n;
    }
}

TEST(TiffPackBits, RunsLiteralsAndTheSkippedCount) {
    // 2 means a literal of three (abc), and 0xFE (-2) means 'z' three times. 0x80 (-128) is
    // skipped, and 0 means a literal of one, for 7 bytes in all.
    const Bytes data = {2, 'a', 'b', 'c', 0xFE, 'z', 0x80, 0, 'q'};
    Bytes out(9);
    EXPECT_EQ(detail::packBitsDecode(data.data(), data.size(), out.data(), out.size()), 7u);
    out.resize(7);
    EXPECT_EQ(out, (Bytes{'a', 'b', 'c', 'z', 'z', 'z', 'q'}));
}

TEST(TiffFile, ErrorsOfDamagedAndUnsupportedFiles) {
    const TiffPicture grey{"grey", false, 2, 2, 8, 1, 1, 1, 1, 1, {1, 2, 3, 4}, {}};
    // Each case starts from a copy of `grey`, changed by the lambda before the file is built.
    auto with = [&](auto change) {
        TiffPicture p = grey;
        change(p);
        return tiffFileOf(p);
    };
    std::vector<std::tuple<const char*, Bytes, QString>> cases;
    // Only version 42 is accepted.
    cases.emplace_back("version 43", tiffFile(false, {{256, 4, {1}}, {257, 4, {1}}}, {{0}}, false, 43),
                       QStringLiteral("TIFF: Unsupported version"));
    cases.emplace_back("no width", with([](TiffPicture& p) {
                           p.extra.push_back({256, 4, {0}});
                       }),
                       QStringLiteral("TIFF: Illegal image dimensions"));
    // 40000 x 40000 exceeds the size the reader allows.
    cases.emplace_back("too large", tiffFile(false, {{256, 4, {40000}}, {257, 4, {40000}}, {258, 3, {8}}}, {{0}}),
                       QStringLiteral("TIFF: Illegal image dimensions"));
    cases.emplace_back("2 bits per sample", with([](TiffPicture& p) { p.bits = 2; }),
                       QStringLiteral("TIFF: Unsupported Bits Per Sample"));
    cases.emplace_back("RGB of 4 bits", with([](TiffPicture& p) {
                           p.samples = 3;
                           p.bits = 4;
                           p.photometric = 2;
                           p.raw = Bytes(6, 0);
                       }),
                       QStringLiteral("TIFF: Unsupported Bits Per Sample"));
    cases.emplace_back("three samples, photometric 4", with([](TiffPicture& p) {
                           p.samples = 3;
                           p.photometric = 4;
                           p.raw = Bytes(12, 0);
                       }),
                       QStringLiteral("TIFF: Unsupported photometric interpretation"));
    cases.emplace_back("subsampled YCbCr", with([](TiffPicture& p) {
                           p.samples = 3;
                           p.photometric = 6;
                           p.raw = Bytes(12, 0);
                       }),
                       QStringLiteral("TIFF: Unsupported photometric interpretation"));
    cases.emplace_back("JPEG compression", with([](TiffPicture& p) {
                           p.extra.push_back({259, 3, {7}});
                       }),
                       QStringLiteral("TIFF: Unsupported compression scheme"));
    // The strip built below replaces the file and message of this case.
    cases.emplace_back("invalid LZW code", with([](TiffPicture& p) { p.compression = 5; }), QString());
    {
        // An LZW strip whose first code after the clear code is 300.
        LzwWriter w;
        // After a clear code, 300 cannot be the first code, because only the literals below 256
        // exist then.
        w.code(256);
        w.code(300);
        const Bytes strip = w.finish();
        std::get<1>(cases.back()) = tiffFile(
            false, {{256, 4, {2}}, {257, 4, {2}}, {258, 3, {8}}, {259, 3, {5}}, {262, 3, {1}}, {277, 3, {1}}}, {strip});
        std::get<2>(cases.back()) = QStringLiteral("TIF LZW: invalid opcode.");
    }
    const QString damaged = QStringLiteral("TIFF: Invalid or damaged file");
    // "XX" is neither the "II" nor the "MM" byte-order mark.
    cases.emplace_back("not a TIFF", Bytes{'X', 'X', 42, 0, 8, 0, 0, 0}, damaged);
    // The directory offset 200 lies past the end of this 8-byte file.
    cases.emplace_back("directory past the end", Bytes{'I', 'I', 42, 0, 200, 0, 0, 0}, damaged);
    {
        Bytes f = tiffFileOf(grey);
        f.resize(f.size() - 6);  // the directory's last entry is cut
        cases.emplace_back("directory cut short", f, damaged);
    }
    cases.emplace_back("strip past the end", with([](TiffPicture& p) {
                           // A byte count of 99999 reaches past the end of the file.
                           p.extra.push_back({279, 4, {1, 99999}});
                       }),
                       damaged);
    cases.emplace_back("strip too short", with([](TiffPicture& p) { p.extra.push_back({279, 4, {2, 1}}); }), damaged);
    cases.emplace_back("fewer strip offsets than strips", with([](TiffPicture& p) {
                           p.extra.push_back({273, 4, {8}});
                       }),
                       damaged);
    // Photometric 3 needs a colour map, and none is written.
    cases.emplace_back("colour map missing", with([](TiffPicture& p) { p.photometric = 3; }), damaged);
    {
        // The rows-per-strip entry claims a billion values, which would lie past the end.
        Bytes f = tiffFileOf(grey);
        // This reads the little-endian directory offset from bytes 4 to 7.
        const std::size_t dir = f[4] | f[5] << 8 | f[6] << 16 | std::size_t(f[7]) << 24;
        for (std::size_t e = dir + 2; e + 12 <= f.size(); e += 12)
            if (f[e] == 278 - 256 && f[e + 1] == 1) f[e + 7] = 0x40;
        cases.emplace_back("tag values past the end", f, damaged);
    }
    cases.emplace_back(
        "huge picture from a short LZW strip",
        tiffFile(false,
                 {{256, 4, {30000}}, {257, 4, {2000}}, {258, 3, {8}}, {259, 3, {5}}, {262, 3, {1}}, {277, 3, {1}}},
                 {{0x80, 0x00}}),
        damaged);
    cases.emplace_back("separate planes", with([](TiffPicture& p) {
                           p.samples = 3;
                           p.photometric = 2;
                           p.raw = Bytes(12, 0);
                           // Tag 284 with value 2 stores each sample in its own plane.
                           p.extra.push_back({284, 3, {2}});
                       }),
                       QStringLiteral("TIFF: Unsupported sample layout"));
    cases.emplace_back("two samples", with([](TiffPicture& p) {
                           p.samples = 2;
                           // Two samples per pixel fit none of the supported layouts.
                           p.raw = Bytes(8, 0);
                       }),
                       QStringLiteral("TIFF: Unsupported sample layout"));

    for (const auto& [name, file, message] : cases) {
        TTIFFFile tiff;
        try {
            tiff.loadFromBytes(toByteArray(file));
            ADD_FAILURE() << name << ": no error";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), message) << name;
        }
        // After an error, no partial picture may remain.
        EXPECT_TRUE(tiff.bitmap().isNull()) << name;
    }
}

TEST(TiffFile, TiledPictureIsReportedAsUnsupported) {
    // 32 x 32 grey in four 16 x 16 tiles, written by ImageMagick: tile tags and no strip offsets.
    QFile f(QStringLiteral(IMAGES_FIXTURES "/tiled.tif"));
    // A missing fixture stops this test here instead of throwing.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TTIFFFile tiff;
    try {
        tiff.loadFromBytes(f.readAll());
        ADD_FAILURE() << "no error";
    } catch (const EGraphicFormat& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TIFF: Unsupported tiled layout"));
    }
    // After an error, no partial picture may remain.
    EXPECT_TRUE(tiff.bitmap().isNull());
}

}  // namespace
}  // namespace images
