// Differential tests: every test file that both this system's reader and a well-kept decoder read
// must give the same pixels (libtiff and Qt's TGA reader through Qt's image plugins, ImageMagick for
// PCX); where this system's reader refuses a file, it refuses with its own message.
#include "TestFiles.h"
#include "TiffTestFiles.h"

#include <images/PcxFile.h>
#include <images/TgaFile.h>
#include <images/TiffFile.h>

#include <QFileInfo>
#include <QImageReader>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace images {
namespace {

using namespace images::testing;

bool qtReads(const char* format) { return QImageReader::supportedImageFormats().contains(QByteArray(format)); }

// Pixels as 0xAARRGGBB; with `ignoreAlpha` every pixel counts as opaque.
QImage comparable(const QImage& image, bool ignoreAlpha) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (ignoreAlpha)
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) line[x] |= 0xFF000000;
        }
    return out;
}

// A small deterministic generator of test content.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    uint8_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return uint8_t(state_ >> 24);
    }
    // Bytes with runs in them, so that run-length coders find something to do.
    Bytes bytes(std::size_t n) {
        Bytes out;
        while (out.size() < n) {
            const uint8_t v = next();
            const std::size_t run = (next() & 3) == 0 ? 1 + next() % 9 : 1;
            for (std::size_t k = 0; k < run && out.size() < n; ++k) out.push_back(v);
        }
        return out;
    }

private:
    uint32_t state_;
};

struct Outcome {
    int compared = 0;
    int oracleRefused = 0;
    int oursRefused = 0;
};

// Reads `file` with ours and the oracle; equal pixels where both read, a known message where ours
// refuses.
void check(const std::string& name, const Bytes& file, const std::function<QImage(const Bytes&)>& ours,
           const std::function<QImage(const Bytes&)>& oracle, const QStringList& messages, Outcome& outcome,
           bool ignoreAlpha = false) {
    QImage mine;
    try {
        mine = ours(file);
    } catch (const EGraphicFormat& e) {
        ++outcome.oursRefused;
        EXPECT_TRUE(messages.contains(e.message())) << name << ": " << e.message().toStdString();
        return;
    }
    const QImage theirs = oracle(file);
    if (theirs.isNull()) {
        ++outcome.oracleRefused;
        return;
    }
    ++outcome.compared;
    ASSERT_EQ(mine.size(), theirs.size()) << name;
    const QImage a = comparable(mine, ignoreAlpha), b = comparable(theirs, ignoreAlpha);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ADD_FAILURE() << name << ": pixel " << x << "," << y << " is " << std::hex << a.pixel(x, y)
                              << ", the oracle has " << b.pixel(x, y);
                return;
            }
}

// The file with one byte changed, and cut short, at several places.
std::vector<std::pair<std::string, Bytes>> damagedCopies(const Bytes& file, uint32_t seed) {
    std::vector<std::pair<std::string, Bytes>> out;
    Noise noise(seed);
    for (int k = 0; k < 12; ++k) {
        Bytes f = file;
        const std::size_t at = (std::size_t(noise.next()) << 8 | noise.next()) % f.size();
        f[at] = uint8_t(f[at] ^ (1 + noise.next() % 255));
        out.push_back({"byte " + std::to_string(at) + " changed", f});
    }
    for (std::size_t cut : {file.size() / 3, file.size() / 2, file.size() - 1}) {
        out.push_back({"cut to " + std::to_string(cut), Bytes(file.begin(), file.begin() + cut)});
    }
    return out;
}

QImage readTiff(const Bytes& f) {
    TTIFFFile r;
    r.loadFromBytes(toByteArray(f));
    return r.bitmap();
}
QImage readTga(const Bytes& f) {
    TTGAFile r;
    r.loadFromBytes(toByteArray(f));
    return r.bitmap();
}
QImage readPcx(const Bytes& f) {
    TPCXFile r;
    r.loadFromBytes(toByteArray(f));
    return r.bitmap();
}

const QStringList kTiffMessages = {kTiffVersionError,     kTiffDimensionsError,  kTiffBitsError,
                                   kTiffPhotometricError, kTiffCompressionError, kTiffLzwError,
                                   kTiffDamagedError,     kTiffLayoutError};

TEST(Oracle, TiffPixelsEqualLibtiffs) {
    if (!qtReads("tiff")) GTEST_SKIP() << "Qt's TIFF plugin is not installed";
    auto libtiff = [](const Bytes& f) { return QImage::fromData(toByteArray(f), "TIFF"); };
    Outcome intact;
    for (const TiffCase& c : tiffCases())
        if (c.libtiffAgrees) check(c.picture.name, tiffFileOf(c.picture), readTiff, libtiff, kTiffMessages, intact);
    // Larger pictures in several strips, every compression, with and without differencing.
    Noise noise(7);
    for (int compression : {1, 5, 32773})
        for (int predictor : {1, 2})
            for (int samples : {1, 3}) {
                if (predictor == 2 && compression != 5) continue;  // libtiff differences LZW strips only
                const int w = 61, h = 23;
                TiffPicture p{"noise",
                              bool(noise.next() & 1),
                              w,
                              h,
                              8,
                              samples,
                              samples == 3 ? 2 : 1,
                              compression,
                              predictor,
                              5,
                              noise.bytes(std::size_t(w) * h * samples),
                              {}};
                check("noise " + std::to_string(compression) + "/" + std::to_string(predictor) + "/" +
                          std::to_string(samples),
                      tiffFileOf(p), readTiff, libtiff, kTiffMessages, intact);
            }
    EXPECT_EQ(intact.oursRefused, 0);
    EXPECT_EQ(intact.oracleRefused, 0);
    std::printf("TIFF: %d files compared with libtiff\n", intact.compared);
}

TEST(Oracle, DamagedTiffFilesAreRefusedWithTheReadersMessages) {
    if (!qtReads("tiff")) GTEST_SKIP() << "Qt's TIFF plugin is not installed";
    // libtiff reads damage its own way (it warns and goes on where a strip ends early or a tag no longer
    // fits), so a damaged file only has to be read or refused with one of the reader's messages.
    auto none = [](const Bytes&) { return QImage(); };
    Outcome damaged;
    uint32_t seed = 1;
    for (const TiffCase& c : tiffCases())
        for (const auto& [what, file] : damagedCopies(tiffFileOf(c.picture), seed++))
            check(std::string(c.picture.name) + " " + what, file, readTiff, none, kTiffMessages, damaged);
    std::printf("TIFF damaged: %d refused with a known message, %d read\n", damaged.oursRefused, damaged.oracleRefused);
    EXPECT_GT(damaged.oursRefused, 0);
}

std::vector<std::pair<std::string, Bytes>> tgaPictures() {
    std::vector<std::pair<std::string, Bytes>> out;
    Noise noise(11);
    struct Kind {
        int type, depth, mapBits;
    };
    // No 16-bit pictures: Qt 6.4's reader leaves their 5-bit channels unscaled (0 to 31).
    for (const Kind& k : {Kind{2, 24, 0}, Kind{2, 32, 0}, Kind{3, 8, 0}, Kind{1, 8, 24}, Kind{1, 8, 16},
                          Kind{10, 24, 0}, Kind{10, 32, 0}, Kind{11, 8, 0}, Kind{9, 8, 24}})
        for (int descriptor : {0x00, 0x20}) {
            TgaSpec s;
            s.imageType = k.type;
            s.width = 37;
            s.height = 11;
            s.depth = k.depth;
            s.descriptor = descriptor | (k.depth == 32 ? 8 : 0);
            s.footer = true;  // Qt reads TGA 2.0 files only
            if (k.mapBits) {
                s.colourMapType = 1;
                s.mapLength = 256;
                s.mapEntryBits = k.mapBits;
                s.colourMap = noise.bytes(256 * std::size_t(k.mapBits / 8));
                if (k.mapBits == 16)
                    for (std::size_t i = 1; i < s.colourMap.size(); i += 2) s.colourMap[i] &= 0x7F;
            }
            Bytes pixels = noise.bytes(std::size_t(s.width) * s.height * (k.depth / 8));
            if (k.depth == 16)
                for (std::size_t i = 1; i < pixels.size(); i += 2) pixels[i] |= 0x80;  // the attribute bit: opaque
            if (k.depth == 32)
                for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;  // opaque
            s.pixels = k.type >= 9 ? tgaRunLength(pixels, k.depth / 8) : pixels;
            out.push_back({"type " + std::to_string(k.type) + " depth " + std::to_string(k.depth) +
                               (descriptor ? " top-down" : " bottom-up"),
                           tgaFile(s)});
        }
    return out;
}

TEST(Oracle, TgaPixelsEqualQtsReaders) {
    if (!qtReads("tga")) GTEST_SKIP() << "Qt's TGA plugin is not installed";
    auto qt = [](const Bytes& f) { return QImage::fromData(toByteArray(f), "TGA"); };
    Outcome intact, damaged;
    uint32_t seed = 100;
    for (const auto& [name, file] : tgaPictures()) {
        // The reader drops a 32-bit pixel's fourth byte, where Qt keeps it as alpha.
        check(name, file, readTga, qt, {kTgaError}, intact, true);
        for (const auto& [what, copy] : damagedCopies(file, seed++))
            check(name + " " + what, copy, readTga, qt, {kTgaError}, damaged, true);
    }
    EXPECT_EQ(intact.oursRefused, 0);
    EXPECT_GT(intact.compared, 0);
    std::printf("TGA: %d compared with Qt, %d that Qt does not read; damaged: %d compared, %d refused by ours\n",
                intact.compared, intact.oracleRefused, damaged.compared, damaged.oursRefused);
}

// ImageMagick's reading of a PCX file as 8-bit RGB, or a null picture when it refuses the file.
QImage imageMagickRead(const Bytes& file) {
    static int counter = 0;
    const QString path = writeScratchFile(QStringLiteral("oracle%1.pcx").arg(++counter), toByteArray(file));
    QProcess convert;
    convert.start(QStringLiteral("/usr/bin/convert"),
                  {path, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")});
    if (!convert.waitForFinished(30000) || convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0)
        return {};
    return QImage::fromData(convert.readAllStandardOutput(), "PPM");
}

TEST(Oracle, PcxPixelsEqualImageMagicks) {
    if (!QFileInfo(QStringLiteral("/usr/bin/convert")).isExecutable()) GTEST_SKIP() << "ImageMagick is not installed";
    Noise noise(23);
    std::vector<std::pair<std::string, Bytes>> files;
    for (int kind = 0; kind < 3; ++kind) {
        PcxSpec s;
        s.width = 29;
        s.height = 13;
        s.bitsPerPixel = kind < 2 ? 8 : 1;
        s.planes = kind == 0 ? 1 : kind == 1 ? 3 : 4;
        s.bytesPerLine = ((s.width * s.bitsPerPixel + 7) / 8 + 1) & ~1;
        s.scanLines = noise.bytes(std::size_t(s.bytesPerLine) * s.planes * s.height);
        s.headerPalette = noise.bytes(48);
        if (kind == 0) s.palette = noise.bytes(768);
        files.push_back({"kind " + std::to_string(kind), pcxFile(s)});
    }
    Outcome intact, damaged;
    const QStringList messages = {kPcxError, kPcxVersionError};
    uint32_t seed = 300;
    for (const auto& [name, file] : files) {
        check(name, file, readPcx, imageMagickRead, messages, intact);
        for (const auto& [what, copy] : damagedCopies(file, seed++))
            check(name + " " + what, copy, readPcx, imageMagickRead, messages, damaged);
    }
    EXPECT_EQ(intact.oursRefused, 0);
    EXPECT_EQ(intact.oracleRefused, 0);
    std::printf("PCX: %d compared with ImageMagick; damaged: %d compared, %d refused by ours, %d by ImageMagick\n",
                intact.compared, damaged.compared, damaged.oursRefused, damaged.oracleRefused);
}

}  // namespace
}  // namespace images
