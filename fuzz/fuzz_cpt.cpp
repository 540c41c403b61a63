// CPT test files of the field logger as the presentation program opens them, with a side file.
// Input: the CPT file's bytes, optionally followed by "\n%%%%\n" and the DPT file's bytes.
// Properties:
//  - a load either fails and leaves no sounding and no open file name, or succeeds with at most
//    10,000 samples and at most 20 dissipation runs of at most 10,000 samples;
//  - every flag text comes from the flag table (never from beyond it);
//  - the Save As copy has as many lines as the file.
#include "PresentationFuzz.h"

#include <presentation/files/TerravaCpt.h>
#include <presentation/files/TextLines.h>

#include <array>
#include <span>
#include <string>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    fuzz::PresentationRun& run = fuzz::presentationRun("cpt");
    const std::array<fuzz::PresentationRun::InputFile, 2> files{{
        {"fuzz.CPT", parts[0]},
        {"fuzz.DPT", parts.size() > 1 ? parts[1] : std::string_view()},
    }};
    PresentationState& st = run.next(std::span(files).first(parts.size() > 1 ? 2 : 1));
    const std::string cpt = run.path("fuzz.CPT");

    // As loadTest, with the run's dispatcher.
    if (run.dispatcher().LoadTestFile(FormatCpt, cpt, false) != ReadOutcome::Read) {
        FUZZ_CHECK(st.CurrentFileName.empty(), "a failed load keeps the file name");
        FUZZ_CHECK(st.CurrentSounding.Count == 0, "a failed load keeps samples");
        for (int c = 1; c <= kChannelCount; ++c)
            FUZZ_CHECK(!st.CurrentSounding.has(c), "a failed load keeps a channel");
    } else {
        FUZZ_CHECK(st.CurrentSounding.Count <= kMaxSamples, "sample count " + std::to_string(st.CurrentSounding.Count));
        const DissipationSet& d = st.DissipationTests;
        FUZZ_CHECK(d.Count() <= kMaxDissipationRuns, "runs " + std::to_string(d.Count()));
        for (const DissipationRun& r : d.Runs) {
            FUZZ_CHECK(r.SampleCount() <= kMaxDissipationSamples, "run samples " + std::to_string(r.SampleCount()));
            FUZZ_CHECK(r.Times.size() == r.Values.size(), "times and values differ in number");
        }
    }
    const auto lines = readLines(cpt);
    FUZZ_CHECK(lines.has_value(), "the input file cannot be read");
    const std::size_t lineCount = lines->size();
    FUZZ_CHECK(raisePorePressure(std::move(*lines)).size() == lineCount, "the Save As copy changes the number of lines");
    run.finish();
    return 0;
}
