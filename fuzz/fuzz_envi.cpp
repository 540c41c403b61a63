// ENVI 94 test files. Input: the file's bytes.
// Properties:
//  - a read either fails or fills at most 10,000 samples and at most 20 dissipation tests of at most
//    10,000 points each, with as many times as values and no point repeating the time before it;
//  - the blank helpers trim only blanks, and splitting a line gives one field more than it has
//    separators (less one when it ends with one).
#include "PresentationFuzz.h"

#include <platform/Strings.h>
#include <presentation/files/EnviFile.h>

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string_view line = input.substr(0, std::min(input.find('\n'), input.size()));
    std::vector<std::string> fields;
    SplitToList(&fields, line, ',');
    std::size_t separators = static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
    if (!line.empty() && line.back() == ',') --separators;
    FUZZ_CHECK(fields.size() == (line.empty() ? 0 : separators + 1), "fields " + std::to_string(fields.size()));
    for (const std::string& f : fields) FUZZ_CHECK(platform::trimmedKeepingTabs(f) == f, "a field keeps a blank");

    fuzz::PresentationRun& run = fuzz::presentationRun("envi");
    PresentationState& st = run.next();
    const std::string path = run.path("fuzz.STD");
    fuzz::writeFile(path, input);
    TDaneSondowania& s = st.CurrentSounding;
    if (ReadEnviFile(st, s, path, EnviTexts{}) != ReadOutcome::Read) {
        FUZZ_CHECK(s.Count == 0, "a failed read keeps samples");
        return 0;
    }
    FUZZ_CHECK(s.Count >= 0 && s.Count <= kMaxSamples, "sample count " + std::to_string(s.Count));
    const DissipationSet& d = st.DissipationTests;
    FUZZ_CHECK(d.Count() <= kMaxDissipationRuns, "runs " + std::to_string(d.Count()));
    for (const DissipationRun& r : d.Runs) {
        FUZZ_CHECK(r.SampleCount() <= kMaxDissipationSamples, "points " + std::to_string(r.SampleCount()));
        FUZZ_CHECK(r.Times.size() == r.Values.size(), "times and values differ in number");
        float previous = 0.0f;
        for (float t : r.Times) {
            FUZZ_CHECK(t != previous, "a point repeats the time before it");
            previous = t;
        }
        FUZZ_CHECK(r.Values.empty() ? r.LastValue == 0.0f : r.LastValue == r.Values.back(), "final value");
    }
    return 0;
}
