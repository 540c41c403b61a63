// TIFF reader: the input is a whole file.
#include "PictureFuzz.h"

#include <images/TiffFile.h>

// Entry point that both libFuzzer and the replay runner call once for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace images;
    // Hands the whole input and the nine TIFF error codes listed here to the shared picture check.
    fuzz::checkGraphicFile<TTIFFFile>(data, size,
                                      {kTiffVersionError, kTiffDimensionsError, kTiffBitsError, kTiffPhotometricError,
                                       kTiffCompressionError, kTiffLzwError, kTiffDamagedError, kTiffLayoutError, kTiffTilesError});
    // libFuzzer expects 0 here, since it reserves other return values.
    return 0;
}
