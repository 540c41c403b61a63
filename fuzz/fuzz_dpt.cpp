// Dissipation side files. Input: the file's bytes.
// Properties:
//  - at most 20 runs of at most 10,000 samples, times and values in step;
//  - the reduced file written of what was read reads back with the same number of runs, and its own
//    reduced file is then a fixed point.
#include "FuzzSupport.h"

#include <presentation/files/DissipationFile.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    DissipationSet d;
    readDissipationBytes(std::string_view(reinterpret_cast<const char*>(data), size), d);
    FUZZ_CHECK(d.Count() <= kMaxDissipationRuns, "runs " + std::to_string(d.Count()));
    for (const DissipationRun& r : d.Runs) {
        FUZZ_CHECK(r.SampleCount() >= 1 && r.SampleCount() <= kMaxDissipationSamples,
                   "run samples " + std::to_string(r.SampleCount()));
        FUZZ_CHECK(r.Times.size() == r.Values.size(), "times and values differ in number");
    }
    DissipationSet back;
    const std::string written = dissipationBytes(d);
    readDissipationBytes(written, back);
    FUZZ_CHECK(back.Count() == d.Count(),
               "runs " + std::to_string(d.Count()) + " became " + std::to_string(back.Count()));
    DissipationSet again;
    readDissipationBytes(dissipationBytes(back), again);
    FUZZ_CHECK(dissipationBytes(again) == dissipationBytes(back), "the reduced file is not a fixed point");
    return 0;
}
