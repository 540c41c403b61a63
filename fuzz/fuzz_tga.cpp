// TGA reader: the input is a whole file.
#include "PictureFuzz.h"

#include <images/TgaFile.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::checkGraphicFile<images::TTGAFile>(data, size, {images::kTgaError});
    return 0;
}
