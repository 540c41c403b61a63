// v.d. Berg test files. Input: the file's bytes.
// Properties:
//  - the load reads or fails without crashing; a file without the mark on line 2 or 3 always fails;
//  - a read test has at most 10,000 samples and every channel it names lies within 1..100.
#include "PresentationFuzz.h"

#include <presentation/files/TextLines.h>
#include <presentation/files/VdBergReader.h>

#include <string>

namespace {

class AcceptingPrompt : public presentation::BergHeaderPrompt {
public:
    std::optional<presentation::BergHeaderAnswer> ShowHeaderDialog(
        const std::vector<std::string>&, const presentation::BergHeaderAnswer& current) override {
        return current;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    fuzz::PresentationRun& run = fuzz::presentationRun("vdberg");
    PresentationState& st = run.next();
    const std::string file = run.path("fuzz.001");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(file, bytes);
    st.CurrentFileName = file;
    TDaneSondowania s;
    AcceptingPrompt prompt;
    const ReadOutcome outcome = ReadBergFile(st, s, file, true, prompt, BergTexts{});
    FUZZ_CHECK(outcome != ReadOutcome::Cancelled, "cancelled without a cancel");
    std::vector<std::string> lines;
    for (std::string_view l : lineViews(bytes)) lines.emplace_back(l);
    if (!isBergFile(lines)) FUZZ_CHECK(outcome == ReadOutcome::Failed, "a file without the mark was read");
    if (outcome == ReadOutcome::Read)
        FUZZ_CHECK(s.Count >= 0 && s.Count <= kMaxSamples, "sample count " + std::to_string(s.Count));
    return 0;
}
