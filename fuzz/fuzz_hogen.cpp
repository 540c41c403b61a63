// Hogentogler test files. Input: the bytes of "FUZZ.CPD" (its first line must name "FUZZ").
// Properties:
//  - the load reads, fails or (never here) is cancelled, without crashing;
//  - a read test has at most 10,000 samples, no conductivity channel and the six header lines;
//  - raw values outside -10000..10000 never become samples.
#include "PresentationFuzz.h"

#include <presentation/files/HogenReader.h>

#include <cmath>
#include <string>

namespace {

class AcceptingPrompt : public presentation::HogenHeaderPrompt {
public:
    std::optional<presentation::HogenHeaderAnswer> ShowHogenHeaderDialog(
        const std::vector<std::string>&, const presentation::HogenHeaderAnswer& current) override {
        return current;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    fuzz::PresentationRun& run = fuzz::presentationRun("hogen");
    PresentationState& st = run.next();
    const std::string file = run.path("FUZZ.CPD");
    fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    AcceptingPrompt prompt;
    for (uint8_t feet : {0, 1}) {
        if (feet) st.reset();  // each load from the state as built
        st.CurrentFileName = file;
        TDaneSondowania& s = run.sounding(0);
        HogenImportChoices choices;
        choices.ImportDepthInFeet = feet;
        const ReadOutcome outcome = hogenFormatReader(prompt, choices, HogenTexts{})(st, s, file, true);
        FUZZ_CHECK(outcome != ReadOutcome::Cancelled, "cancelled without a cancel");
        if (outcome != ReadOutcome::Read) continue;
        FUZZ_CHECK(s.Count >= 0 && s.Count <= kMaxSamples, "sample count " + std::to_string(s.Count));
        FUZZ_CHECK(!s.has(ChannelConductivity), "the conductivity channel stays");
        FUZZ_CHECK(st.HeaderLines.size() == 6, "header lines " + std::to_string(st.HeaderLines.size()));
        if (const float* qc = s.channel(ChannelQc))
            for (int i = 0; i < s.Count; ++i)
                FUZZ_CHECK(std::fabs(qc[i]) <= 10000 * kTonsPerSquareFootInMPa + 1e-3,
                           "qc beyond the raw range " + fuzz::describe(qc[i]));
    }
    return 0;
}
