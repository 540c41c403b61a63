/*
 * Decodes a PNG held in memory into an RGB888 QImage with libpng, blending any alpha onto white.
 * decode checks the signature, creates libpng's read and info structures, and passes them to
 * readPng. readPng makes libpng read from a MemoryInput cursor and keeps every call that can fail
 * behind one setjmp. A libpng error jumps back through onError and turns into a false result;
 * decode then destroys the structures and throws EGraphicFormat. Palette, grey, transparency and
 * 16-bit inputs are all reduced to 8-bit RGB or RGBA before any row is read.
 */
#include <images/PngFile.h>

#include <png.h>

#include <cstring>
#include <vector>

namespace images {

QString pngOpenError(const QString& fileName) { return QStringLiteral("Error opening PNG-file %1!").arg(fileName); }

namespace {

// Deflate gives at most 1032 bytes from one; the filter byte of each row adds a little.
constexpr uint64_t kMaxInflation = 1100;

struct MemoryInput {
    const uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // pos never exceeds size, so the subtraction cannot wrap; running out of data raises
    // png_error, which reaches onError.
    if (length > in->size - in->pos) png_error(png, "file ends early");
    std::memcpy(out, in->data + in->pos, length);
    in->pos += length;
}

// This never returns: it jumps back to the setjmp in readPng, and libpng's message is dropped.
void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// Weighted mean of the value and white, truncated: value 0 at alpha 128 gives 127 * 255 / 255 =
// 127.
uchar blendOnWhite(int value, int alpha) { return uchar(((255 - alpha) * 255 + alpha * value) / 255); }

// Everything between the first libpng call that may fail and the last one, so that a jump back from
// libpng's error handler leaves no object of this frame half made. The buffers it fills belong to
// the caller.
bool readPng(png_structp png, png_infop info, MemoryInput& input, QImage& image, std::vector<png_bytep>& rows,
             std::vector<uint8_t>& rgba) {
    // setjmp returns nonzero only when libpng jumps back after an error, so the whole read fails
    // as one.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &input, readFromMemory);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    if (!pictureSizeAllowed(width, height)) return false;
    // Refuses pictures larger than the data could inflate to, counting one filter byte per row: a
    // 1,000-byte file allows at most 1,100,000 bytes of rows.
    if ((uint64_t(png_get_rowbytes(png, info)) + 1) * height > uint64_t(input.size) * kMaxInflation) return false;

    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adam7-interlaced pictures need several passes; non-interlaced ones need one.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    // After the transforms above, any picture should have 3 or 4 channels; anything else is
    // refused.
    if (channels != 3 && channels != 4) return false;

    image = QImage(int(width), int(height), QImage::Format_RGB888);
    if (image.isNull()) return false;
    if (channels == 3) {
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.scanLine(int(y));
        // With three channels libpng writes straight into the image's scan lines, so no copy is
        // needed.
        png_read_image(png, rows.data());
        return true;
    }

    // With alpha: the whole picture when it is interlaced (later passes fill earlier rows), else
    // one row at a time, blended as it comes.
    const std::size_t rowBytes = std::size_t(width) * 4;
    rgba.resize(passes > 1 ? rowBytes * height : rowBytes);
    if (passes > 1) {
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + rowBytes * y;
        png_read_image(png, rows.data());
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        const uint8_t* src = rgba.data();
        if (passes > 1)
            src += rowBytes * y;
        else
            png_read_row(png, rgba.data(), nullptr);
        uchar* line = image.scanLine(int(y));
        for (png_uint_32 x = 0; x < width; ++x) {
            const uint8_t* p = src + 4 * x;
            const int alpha = p[3];
            line[3 * x] = blendOnWhite(p[0], alpha);
            line[3 * x + 1] = blendOnWhite(p[1], alpha);
            line[3 * x + 2] = blendOnWhite(p[2], alpha);
        }
    }
    return true;
}

}  // namespace

QImage TPNGFile::decode(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (bytes.size() < 8 || png_sig_cmp(data, 0, 8) != 0) throw EGraphicFormat(kPngReadError);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) throw EGraphicFormat(kPngReadError);
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw EGraphicFormat(kPngReadError);
    }
    MemoryInput input{data, std::size_t(bytes.size()), 0};
    QImage image;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> rgba;
    const bool ok = readPng(png, info, input, image, rows, rgba);
    // The libpng structures are freed on both outcomes before any throw; image, rows and rgba live
    // in this frame and are destroyed normally.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) throw EGraphicFormat(kPngReadError);
    return image;
}

}  // namespace images
