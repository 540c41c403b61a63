// CPD test files. Input: a file's bytes, read into a fresh sounding.
// Properties:
//  - the reader never stores more than 10,000 samples and never reports success with a channel it did
//    not create;
//  - what the writer writes of a sounding it read reads back, and writing that again gives the same
//    bytes (writer and reader agree).
#include "FuzzSupport.h"

#include <presentation/files/CpdFile.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    static const std::string folder = fuzz::scratchPath("cpd/");
    fuzz::clearFolder(folder);
    const std::string path = folder + "fuzz.CPD";
    fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const PresentationTexts texts;
    TDaneSondowania s;
    PresentationSettings settings;
    if (!ReadCpd(s, settings, path, texts)) return 0;
    FUZZ_CHECK(s.Count >= 0 && s.Count <= kMaxSamples, "sample count " + std::to_string(s.Count));

    const std::string first = cpdBytes(s, settings);
    fuzz::writeFile(path, first);
    TDaneSondowania again;
    PresentationSettings settings2 = settings;
    FUZZ_CHECK(ReadCpd(again, settings2, path, texts), "the written file does not read back");
    FUZZ_CHECK(again.Count == s.Count, "count " + std::to_string(s.Count) + " became " + std::to_string(again.Count));
    const std::string second = cpdBytes(again, settings2);
    fuzz::writeFile(path, second);
    TDaneSondowania third;
    FUZZ_CHECK(ReadCpd(third, settings2, path, texts), "the second written file does not read back");
    FUZZ_CHECK(cpdBytes(third, settings2) == second, "writing what was read changes the file");
    return 0;
}
