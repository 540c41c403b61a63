// PNG reader (libpng, from memory): the input is a whole file.
#include "PictureFuzz.h"

#include <images/PngFile.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::checkGraphicFile<images::TPNGFile>(data, size, {images::kPngReadError});
    return 0;
}
