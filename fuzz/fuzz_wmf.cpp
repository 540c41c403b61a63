// WMF player: the input is a whole file; its header is read and its records replayed on a picture.
#include "MetafileFuzz.h"

// Text goes through Qt's font engines and the system's font configuration and shaping, whose caches
// live as long as the program and are still held when the leak check runs at its exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Gui\nleak:libharfbuzz\nleak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::checkMetafile(data, size, images::TMetafile::Kind::Wmf);
    return 0;
}
