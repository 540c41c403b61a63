// GeoMil file sets. Input: the header file's bytes, then "\n%%%%\n" and the data file's bytes, then
// the same separator before each dissipation file's bytes (".D01", ".D02", ...).
// Properties:
//  - a header file that can be read always loads, with and without the import dialog;
//  - at most 10,000 samples, depths never falling, inclinations -1 or within 0..25 degrees;
//  - at most 20 dissipation runs, each of 1 to 10,000 points, times and values in step.
#include "PresentationFuzz.h"

#include <presentation/files/GmeReader.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace {

class AcceptingPrompt : public presentation::GmeImportPrompt {
public:
    std::optional<presentation::GmeProbeConstants> askProbeConstants(
        const presentation::GmeImportQuestion& q) override {
        return q.Constants;
    }
};

void check(presentation::PresentationState& st, const presentation::TDaneSondowania& s) {
    using namespace presentation;
    FUZZ_CHECK(s.Count >= 0 && s.Count <= kMaxSamples, "sample count " + std::to_string(s.Count));
    for (int i = 1; i < s.Count; ++i)
        FUZZ_CHECK(s.Depth()[i] >= s.Depth()[i - 1], "depth falls at sample " + std::to_string(i));
    if (const float* tilt = s.channel(ChannelTilt))
        for (int i = 0; i < s.Count; ++i)
            FUZZ_CHECK(tilt[i] == -1.0f || (tilt[i] >= 0.0f && tilt[i] <= 25.0f),
                       "inclination " + fuzz::describe(tilt[i]));
    const DissipationSet& d = st.DissipationTests;
    FUZZ_CHECK(d.Count() <= kMaxDissipationRuns, "runs " + std::to_string(d.Count()));
    for (const DissipationRun& r : d.Runs) {
        FUZZ_CHECK(r.SampleCount() >= 1 && r.SampleCount() <= kMaxDissipationSamples,
                   "run points " + std::to_string(r.SampleCount()));
        FUZZ_CHECK(r.Times.size() == r.Values.size(), "times and values differ in number");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    fuzz::PresentationRun& run = fuzz::presentationRun("gme");
    // The header, the data file and up to three dissipation files, as far as the input has parts.
    constexpr std::array<const char*, 5> kNames = {"fuzz.001", "fuzz.101", "fuzz.D01", "fuzz.D02", "fuzz.D03"};
    std::array<fuzz::PresentationRun::InputFile, kNames.size()> files{};
    const std::size_t fileCount = std::min(parts.size(), kNames.size());
    for (std::size_t k = 0; k < fileCount; ++k) files[k] = {kNames[k], parts[k]};
    PresentationState& st = run.next(std::span(files).first(fileCount));
    const std::string header = run.path("fuzz.001");

    AcceptingPrompt prompt;
    for (bool interactive : {false, true}) {
        if (interactive) st.reset();  // each load from the state as built
        st.CurrentFileName = header;
        TDaneSondowania& s = run.sounding(0);
        const ReadOutcome outcome = ReadGme(st, s, header, interactive, prompt, GmeTexts{});
        FUZZ_CHECK(outcome == ReadOutcome::Read, "a readable header file did not load");
        check(st, s);
    }
    run.finish();
    return 0;
}
