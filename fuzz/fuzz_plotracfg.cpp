// The presentation settings file "Plotra.cfg". Input: the file's bytes.
// Properties:
//  - reading never fails on a short or long file; a wrong magic leaves the defaults;
//  - the file written of what was read has 11,642 bytes and reads back to the same bytes.
#include "FuzzSupport.h"

#include <presentation/settings/PresentationSettings.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const PresentationTexts texts;
    PresentationSettings s;
    const bool ok = readCfgBytes(s, std::string_view(reinterpret_cast<const char*>(data), size), texts);
    const std::string written = cfgFileBytes(s);
    FUZZ_CHECK(written.size() == cfg::kFileSize, "size " + std::to_string(written.size()));
    static const std::string defaults = cfgFileBytes([&] {
        PresentationSettings d;
        d.applyChannelDefaults(texts, true);
        return d;
    }());
    if (!ok) FUZZ_CHECK(written == defaults, "a foreign file changed the settings");
    PresentationSettings back;
    FUZZ_CHECK(readCfgBytes(back, written, texts), "the written file is refused");
    FUZZ_CHECK(cfgFileBytes(back) == written, "the settings change through a write and a read");
    return 0;
}
