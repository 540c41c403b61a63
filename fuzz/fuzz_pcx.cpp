// PCX reader: the input is a whole file.
#include "PictureFuzz.h"

#include <images/PcxFile.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::checkGraphicFile<images::TPCXFile>(data, size, {images::kPcxError, images::kPcxVersionError});
    return 0;
}
