#include <images/JpegFile.h>

#include <csetjmp>
#include <cstdio>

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

// The libjpeg calls, from reading the header to the last scan line; a jump back from the error
// handler leaves no object of this frame half made. The picture belongs to the caller.
bool readJpegInto(jpeg_decompress_struct& info, ErrorJump& error, QByteArrayView bytes, bool fit, QImage& image) {
    if (setjmp(error.jump)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (uint64_t(info.image_width) * info.image_height > uint64_t(bytes.size()) * kMaxPixelsPerByte) return false;
    if (info.num_components != 1 && info.num_components != 3) return false;
    info.out_color_space = JCS_RGB;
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
    if (!pictureSizeAllowed(info.output_width, info.output_height) || info.output_components != 3) return false;
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) return false;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

int jpegFitDenominator(int width) {
    if (width / 8 > 70) return 8;
    if (width / 4 > 70) return 4;
    if (width / 2 > 70) return 2;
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
