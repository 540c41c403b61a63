// GEF CPT reports as the presentation program opens them, with a dissipation report and the quantity
// map file.
// Input: the report's bytes, optionally followed by "\n%%%%\n" and the bytes of "child.GEF" (which a
// #CHILD line may name), and by "\n%%%%\n" and the bytes of "GefToCpt.ini".
// Properties:
//  - every header line either parses or fails with GefError, nothing else;
//  - a read that succeeds holds at most 10,000 samples and at most 20 dissipation runs of at most
//    10,000 samples, each with as many times as values;
//  - the read sounding written as a GEF report reads back with the same number of samples;
//  - the report's bytes read as the stored export entries ("GefSet.cfg"), written and read again, give
//    the same record again (the stored entries reach a fixed point after one save).
#include "PresentationFuzz.h"

#include <presentation/files/GefReader.h>
#include <presentation/files/GefWriter.h>
#include <presentation/files/TextLines.h>

#include <string>

namespace {

struct Accept : presentation::GefImportPrompt {
    bool confirmImport(presentation::TGEFHeader&, presentation::PresentationSettings&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    fuzz::PresentationRun& run = fuzz::presentationRun("gef");
    PresentationState& st = run.next();
    const std::string gef = run.path("fuzz.GEF");
    fuzz::writeFile(gef, parts[0]);
    if (parts.size() > 1) fuzz::writeFile(run.path("child.GEF"), parts[1]);
    if (parts.size() > 2) fuzz::writeFile(run.path(kGefMapFile), parts[2]);  // the program folder's map

    GefExportOptions stored;
    if (readGefSettingsBytes(parts[0], stored)) {
        const std::string saved = gefSettingsBytes(stored);
        GefExportOptions reread;
        FUZZ_CHECK(readGefSettingsBytes(saved, reread), "saved export entries do not read back");
        FUZZ_CHECK(gefSettingsBytes(reread) == saved, "saving the export entries read back changes them");
    }

    {
        TGEFHeader h(st.settingsFolders());
        for (std::string_view line : lineViews(parts[0])) {
            try {
                h.ParseLine(line);
            } catch (const GefError&) {}
        }
    }

    Accept accept;
    TDaneSondowania& staged = run.sounding(0);
    if (ReadGef(st, staged, gef, true, accept, GefTexts{}) != ReadOutcome::Read) return 0;
    FUZZ_CHECK(staged.Count >= 0 && staged.Count <= kMaxSamples, "sample count " + std::to_string(staged.Count));
    const DissipationSet& d = st.DissipationTests;
    FUZZ_CHECK(d.Count() <= kMaxDissipationRuns, "runs " + std::to_string(d.Count()));
    for (const DissipationRun& r : d.Runs) {
        FUZZ_CHECK(r.SampleCount() <= kMaxDissipationSamples, "run samples " + std::to_string(r.SampleCount()));
        FUZZ_CHECK(r.Times.size() == r.Values.size(), "times and values differ in number");
    }

    st.CurrentSounding = staged;
    GefExportOptions o;
    o.SeparatorIndex = 0;
    const std::string copy = run.path("copy.GEF");
    const GefMap exportMap = TGEFHeader(st.settingsFolders()).ExportMap;
    FUZZ_CHECK(WriteGefFile(st, o, exportMap, copy, GefTexts{}), "the copy cannot be written");
    TDaneSondowania& back = run.sounding(1);
    const ReadOutcome again = ReadGef(st, back, copy, false, accept, GefTexts{});
    FUZZ_CHECK(again == ReadOutcome::Read, "the written copy does not read back");
    FUZZ_CHECK(back.Count == staged.Count,
               "samples " + std::to_string(staged.Count) + " read back as " + std::to_string(back.Count));
    return 0;
}
