// WMF player: the input is a whole file; its header is read and its records replayed on a picture.
#include "MetafileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::checkMetafile(data, size, images::TMetafile::Kind::Wmf);
    return 0;
}
