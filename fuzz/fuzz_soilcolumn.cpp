// Soil column files with their samples file. Input: the column file's bytes, optionally followed by
// "\n%%%%\n" and the samples file's bytes.
// Properties:
//  - at most 1,000 layers and 10 tests per sample;
//  - one save of what was read is a fixed point: the file it gives reads back and saves to the same bytes.
#include "FuzzSupport.h"

#include <presentation/model/SoilColumn.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    // The input's files in a folder emptied first: the writer's files of the input before are gone.
    static const std::string folder = fuzz::scratchPath("soilcolumn/");
    fuzz::clearFolder(folder);
    const std::string column = folder + "fuzz.b01";
    fuzz::writeFile(column, parts[0]);
    if (parts.size() > 1) fuzz::writeFile(folder + "fuzz.sam", parts[1]);

    const PresentationTexts texts;
    TSlupek col;
    col.Read(column, texts);
    FUZZ_CHECK(col.LayerCount() <= kMaxLayers, "layers " + std::to_string(col.LayerCount()));
    for (const TPobranaProba& p : col.Samples.Items)
        FUZZ_CHECK(p.TestCount >= 0 && p.TestCount <= kMaxSampleTests, "tests " + std::to_string(p.TestCount));

    const std::string first = folder + "first.b01";
    FUZZ_CHECK(col.Write(first), "the column cannot be written");
    TSlupek back;
    back.Read(first, texts);
    const std::string second = folder + "second.b01";
    FUZZ_CHECK(back.Write(second), "the column read back cannot be written");
    FUZZ_CHECK(fuzz::readFile(first) == fuzz::readFile(second), "writing what was read changes the column file");
    return 0;
}
