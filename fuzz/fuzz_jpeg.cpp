// JPEG reader (libjpeg): byte 0 chooses the fitted scale (bit 0), the rest is a whole file.
#include "PictureFuzz.h"

#include <images/JpegFile.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool fit = data[0] & 1;
    fuzz::checkPictureReader([&] { return images::readJpeg(QByteArrayView(data + 1, qsizetype(size - 1)), fit); },
                             {images::kJpegError});
    return 0;
}
