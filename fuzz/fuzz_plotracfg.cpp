// The presentation settings file "Plotra.cfg". Input: the file's bytes.
// Properties:
//  - reading never fails on a short or long file; a wrong magic or a file cut short leaves the defaults
//    (nothing is read in part);
//  - the file written of what was read has 11,642 bytes and reads back to the same bytes.
#include "FuzzSupport.h"

#include <presentation/settings/PresentationSettings.h>

#include <memory>
#include <string>

namespace {

using namespace presentation;

// Made once: the texts, settings as made afresh, the file of the defaults, and the settings every input
// reads into (each first made equal to the fresh ones).
struct Reused {
    const PresentationTexts texts{};
    const PresentationSettings fresh{};
    const std::string defaults = [this] {
        PresentationSettings d;
        d.applyChannelDefaults(texts, true);
        return cfgFileBytes(d);
    }();
    PresentationSettings read, back;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto reused = std::make_unique<Reused>();
    const PresentationTexts& texts = reused->texts;
    PresentationSettings& s = reused->read;
    s = reused->fresh;
    const bool ok = readCfgBytes(s, std::string_view(reinterpret_cast<const char*>(data), size), texts);
    const std::string written = cfgFileBytes(s);
    FUZZ_CHECK(written.size() == cfg::kFileSize, "size " + std::to_string(written.size()));
    if (!ok) FUZZ_CHECK(written == reused->defaults, "a file not read changed the settings");
    PresentationSettings& back = reused->back;
    back = reused->fresh;
    FUZZ_CHECK(readCfgBytes(back, written, texts), "the written file is refused");
    FUZZ_CHECK(cfgFileBytes(back) == written, "the settings change through a write and a read");
    return 0;
}
