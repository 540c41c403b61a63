// Soil column files with their samples file. Input: the column file's bytes, optionally followed by
// "\n%%%%\n" and the samples file's bytes.
// Properties:
//  - at most 1,000 layers and 10 tests per sample;
//  - one save of what was read is a fixed point: the file it gives reads back and saves to the same bytes.
// Under libFuzzer the files are read from memory and the column's file is taken as the bytes Write
// writes, so that an input costs only the reader and the writer. The replay of the seeds and of saved
// inputs also puts the files into a folder, reads them by path (the same column and samples as from
// memory) and checks the fixed point through the written files.
#include "FuzzSupport.h"

#include <presentation/model/SoilColumn.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace presentation;

void checkBounds(const TSlupek& col) {
    FUZZ_CHECK(col.LayerCount() <= kMaxLayers, "layers " + std::to_string(col.LayerCount()));
    for (const TPobranaProba& p : col.Samples.Items)
        FUZZ_CHECK(p.TestCount >= 0 && p.TestCount <= kMaxSampleTests, "tests " + std::to_string(p.TestCount));
}

// The replay's check through files: the input's files read by path give what their bytes gave, and
// the written file reads back and saves to the same bytes.
void checkTheFiles(const std::vector<std::string_view>& parts, const PresentationTexts& texts) {
    // The input's files in a folder emptied first: the writer's files of the input before are gone.
    static const std::string folder = fuzz::scratchPath("soilcolumn/");
    fuzz::clearFolder(folder);
    const std::string column = folder + "fuzz.b01";
    fuzz::writeFile(column, parts[0]);
    if (parts.size() > 1) fuzz::writeFile(folder + "fuzz.sam", parts[1]);

    TSlupek col;
    const bool ok = col.Read(column, texts);
    checkBounds(col);
    TSlupek fromBytes;
    FUZZ_CHECK(fromBytes.ReadBytes(parts[0], column, texts) == ok && fromBytes.FileBytes() == col.FileBytes() &&
                   fromBytes.ReadStatus == col.ReadStatus && fromBytes.FileName == col.FileName,
               "the column file reads differently from its bytes");
    // The samples are read beside a column that holds a data segment (which sets FileName).
    if (parts.size() > 1 && !col.FileName.empty()) {
        fromBytes.Samples.ReadText(parts[1], texts.SampleSection);
        FUZZ_CHECK(fromBytes.Samples.Items.size() == col.Samples.Items.size() &&
                       fromBytes.Samples.TestNo == col.Samples.TestNo,
                   "the samples file reads differently from its bytes");
    }

    const std::string first = folder + "first.b01";
    FUZZ_CHECK(col.Write(first), "the column cannot be written");
    FUZZ_CHECK(fuzz::readFile(first) == col.FileBytes(), "Write wrote other bytes than FileBytes");
    TSlupek back;
    back.Read(first, texts);
    const std::string second = folder + "second.b01";
    FUZZ_CHECK(back.Write(second), "the column read back cannot be written");
    FUZZ_CHECK(fuzz::readFile(first) == fuzz::readFile(second), "writing what was read changes the column file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    const PresentationTexts texts;
    TSlupek col;
    col.ReadBytes(parts[0], "fuzz.b01", texts);
    if (parts.size() > 1) col.Samples.ReadText(parts[1], texts.SampleSection);
    checkBounds(col);

    const std::string first = col.FileBytes();
    TSlupek back;
    back.ReadBytes(first, "first.b01", texts);
    FUZZ_CHECK(back.FileBytes() == first, "writing what was read changes the column file");

    if (fuzz::replaying()) checkTheFiles(parts, texts);
    return 0;
}
