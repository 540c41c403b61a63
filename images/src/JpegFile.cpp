#include <images/JpegFile.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace images {

namespace {

// A JPEG picture in one bit per 8 x 8 block still takes a byte for 512 pixels: a picture larger than
// that bound cannot be in the file, and is refused before it is allocated.
constexpr uint64_t kMaxPixelsPerByte = 1024;

struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
void onMessage(j_common_ptr) {}

// Writers that put an Adobe marker in the file (all the common ones) store CMYK inverted, 255 for no
// ink; without the marker the samples are plain ink amounts.
void cmykToRgb(const JSAMPLE* in, uchar* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        const unsigned k = inverted ? in[3] : 255u - in[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? in[c] : 255u - in[c];
            out[c] = uchar((ink * k + 127) / 255);
        }
    }
}

// The libjpeg calls, from reading the header to the last scan line; a jump back from the error
// handler leaves no object of this frame half made. The picture belongs to the caller.
bool readJpegInto(jpeg_decompress_struct& info, ErrorJump& error, QByteArrayView bytes, bool fit, QImage& image) {
    if (setjmp(error.jump)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (uint64_t(info.image_width) * info.image_height > uint64_t(bytes.size()) * kMaxPixelsPerByte) return false;
    // Four components are CMYK or YCCK, which libjpeg hands out as CMYK; the rest as RGB.
    const bool cmyk = info.num_components == 4;
    if (info.num_components != 1 && info.num_components != 3 && !cmyk) return false;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.scale_num = 1;
    info.scale_denom = fit ? unsigned(jpegFitDenominator(int(info.image_width))) : 1u;
    jpeg_calc_output_dimensions(&info);
    if (info.output_width == 0 || info.output_height == 0) {
        image = QImage(1, 1, QImage::Format_RGB888);
        image.fill(Qt::white);
        return !image.isNull();
    }
    if (!pictureSizeAllowed(info.output_width, info.output_height) || info.output_components != (cmyk ? 4 : 3))
        return false;
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) return false;
    std::vector<JSAMPLE> cmykRow(cmyk ? std::size_t(info.output_width) * 4 : 0);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        uchar* out = image.scanLine(int(info.output_scanline));
        JSAMPROW row = cmyk ? cmykRow.data() : out;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) cmykToRgb(cmykRow.data(), out, info.output_width, info.saw_Adobe_marker != 0);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

int jpegFitDenominator(int width) {
    // The width is divided exactly, not in whole pixels: 561 / 8 = 70.1 is over 70.
    if (width / 8.0 > 70) return 8;
    if (width / 4.0 > 70) return 4;
    if (width / 2.0 > 70) return 2;
    return 1;
}

QImage readJpeg(QByteArrayView bytes, bool fit) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.output_message = onMessage;
    jpeg_create_decompress(&info);
    QImage image;
    const bool ok = readJpegInto(info, error, bytes, fit, image);
    jpeg_destroy_decompress(&info);
    if (!ok) throw EGraphicFormat(kJpegError);
    return image;
}

}  // namespace images
