// The picture readers beside Qt's own on the same files of 2,000 x 2,000 pixels: each of this system's
// readers must need at most 1.5 times Qt's time for the same file. PCX and Photo CD have no reader in
// Qt and are measured alone (a Photo CD picture is at most 768 x 512).
#include <images/JpegFile.h>
#include <images/PcdFile.h>
#include <images/PcxFile.h>
#include <images/PngFile.h>
#include <images/TgaFile.h>
#include <images/TiffFile.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr int kSide = 2000;

// A photograph-like picture: smooth gradients with some fine texture, so that compressors have
// neither an easy nor a hopeless job.
const QImage& picture() {
    static const QImage image = [] {
        QImage im(kSide, kSide, QImage::Format_RGB888);
        uint32_t noise = 1;
        for (int y = 0; y < kSide; ++y) {
            uchar* line = im.scanLine(y);
            for (int x = 0; x < kSide; ++x) {
                noise = noise * 1664525u + 1013904223u;
                const int grain = int(noise >> 29);
                line[3 * x] = uchar((x * 255 / kSide + grain) & 0xFF);
                line[3 * x + 1] = uchar((y * 255 / kSide + grain) & 0xFF);
                line[3 * x + 2] = uchar(int(127.5 + 127.5 * std::sin((x + y) / 97.0)) & 0xFF);
            }
        }
        return im;
    }();
    return image;
}

QByteArray writtenByQt(const char* format, int compression = -1, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (compression >= 0) writer.setCompression(compression);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(picture())) throw std::runtime_error(std::string("Qt cannot write ") + format);
    return bytes;
}

// An uncompressed 24-bit TGA 2.0 file of the picture (Qt reads no other kind), bottom-up.
QByteArray tgaFile() {
    QByteArray out(18, '\0');
    out[2] = 2;
    out[12] = char(kSide & 0xFF), out[13] = char(kSide >> 8), out[14] = char(kSide & 0xFF), out[15] = char(kSide >> 8);
    out[16] = 24;
    for (int y = kSide - 1; y >= 0; --y) {
        const uchar* line = picture().constScanLine(y);
        for (int x = 0; x < kSide; ++x) {
            out.append(char(line[3 * x + 2]));
            out.append(char(line[3 * x + 1]));
            out.append(char(line[3 * x]));
        }
    }
    out.append(QByteArray(8, '\0'));
    out.append("TRUEVISION-XFILE.", 18);
    return out;
}

// A 24-bit PCX file of the picture.
QByteArray pcxFile() {
    QByteArray out(128, '\0');
    out[0] = 10, out[1] = 5, out[2] = 1, out[3] = 8;
    out[8] = char((kSide - 1) & 0xFF), out[9] = char((kSide - 1) >> 8);
    out[10] = char((kSide - 1) & 0xFF), out[11] = char((kSide - 1) >> 8);
    out[65] = 3;
    out[66] = char(kSide & 0xFF), out[67] = char(kSide >> 8);
    for (int y = 0; y < kSide; ++y)
        for (int plane = 0; plane < 3; ++plane) {
            const uchar* line = picture().constScanLine(y) + plane;
            for (int x = 0; x < kSide;) {
                int run = 1;
                while (x + run < kSide && run < 63 && line[3 * (x + run)] == line[3 * x]) ++run;
                if (run > 1 || line[3 * x] >= 192) out.append(char(192 | run));
                out.append(char(line[3 * x]));
                x += run;
            }
        }
    return out;
}

// A Photo CD pack with the full base image filled.
QByteArray pcdFile() {
    QByteArray out(196608 + 768 * 512 * 3 / 2, '\0');
    out[72] = 8;
    for (qsizetype i = 196608; i < out.size(); ++i) out[i] = char((i * 7) & 0xFF);
    return out;
}

const QByteArray& file(const std::string& name) {
    static std::map<std::string, QByteArray> files;
    auto it = files.find(name);
    if (it != files.end()) return it->second;
    QByteArray bytes;
    if (name == "tiff")
        bytes = writtenByQt("tiff", 0);
    else if (name == "tiff_lzw")
        bytes = writtenByQt("tiff", 1);
    else if (name == "png")
        bytes = writtenByQt("png");
    else if (name == "jpeg")
        bytes = writtenByQt("jpeg", -1, 90);
    else if (name == "tga")
        bytes = tgaFile();
    else if (name == "pcx")
        bytes = pcxFile();
    else if (name == "pcd")
        bytes = pcdFile();
    return files.emplace(name, bytes).first->second;
}

template <class File>
void ours(benchmark::State& state, const char* name) {
    const QByteArray& bytes = file(name);
    for (auto _ : state) {
        File reader;
        reader.loadFromBytes(bytes);
        benchmark::DoNotOptimize(reader.bitmap().constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void qt(benchmark::State& state, const char* name, const char* format) {
    const QByteArray& bytes = file(name);
    for (auto _ : state) {
        const QImage image = QImage::fromData(bytes, format);
        if (image.isNull()) state.SkipWithError("Qt cannot read the file");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void oursTiff(benchmark::State& state, const char* name) { ours<images::TTIFFFile>(state, name); }
void oursTga(benchmark::State& state, const char* name) { ours<images::TTGAFile>(state, name); }
void oursPng(benchmark::State& state, const char* name) { ours<images::TPNGFile>(state, name); }
void oursPcx(benchmark::State& state, const char* name) { ours<images::TPCXFile>(state, name); }
void oursPcd(benchmark::State& state, const char* name) { ours<images::TPCDFile>(state, name); }

void oursJpeg(benchmark::State& state) {
    const QByteArray& bytes = file("jpeg");
    for (auto _ : state) benchmark::DoNotOptimize(images::readJpeg(bytes, false).constBits());
}

}  // namespace

// The first decode of the uncompressed case is far slower than the rest (fresh pages for the 12 MB
// picture): a warm-up keeps it out of the timing.
BENCHMARK_CAPTURE(oursTiff, tiff_none, "tiff")->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qt, tiff_none, "tiff", "tiff")->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursTiff, tiff_lzw, "tiff_lzw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qt, tiff_lzw, "tiff_lzw", "tiff")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursTga, tga, "tga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qt, tga, "tga", "tga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursPng, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qt, png, "png", "png")->Unit(benchmark::kMillisecond);
BENCHMARK(oursJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qt, jpeg, "jpeg", "jpeg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursPcx, pcx, "pcx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursPcd, pcd_base, "pcd")->Unit(benchmark::kMillisecond);
