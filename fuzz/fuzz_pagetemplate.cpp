// Page templates ".tem". Input: the file's bytes.
// Properties:
//  - a refused file changes nothing;
//  - a taken file gives back, written again, the same 2,447 bytes it began with (its magic's padding
//    aside) and reads back to the same values.
#include "FuzzSupport.h"

#include <presentation/templates/PageTemplate.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PresentationSettings s;
    s.Names[1] = "kept";
    TemplateGlobals g;
    static const std::string before = templateBytes(s, g);  // the same for every input
    const bool ok = readTemplateBytes(bytes, s, g);
    FUZZ_CHECK(s.Names[1] == "kept", "a template changed a channel name");
    const std::string written = templateBytes(s, g);
    FUZZ_CHECK(written.size() == kTemplateFileSize, "size " + std::to_string(written.size()));
    if (!ok) {
        FUZZ_CHECK(written == before, "a refused file changed the settings");
        return 0;
    }
    // The column layout flag is written as 0 or 1.
    constexpr std::size_t kColumnLayoutAt = 17 + 16 + 8 * 101 + 4;
    std::string expected = bytes.substr(0, kTemplateFileSize);
    expected[kColumnLayoutAt] = expected[kColumnLayoutAt] != 0 ? 1 : 0;
    FUZZ_CHECK(written.substr(17) == expected.substr(17), "the written template differs from the one read");
    PresentationSettings back;
    TemplateGlobals backGlobals;
    FUZZ_CHECK(readTemplateBytes(written, back, backGlobals), "the written template is refused");
    FUZZ_CHECK(templateBytes(back, backGlobals) == written, "the template changes through a write and a read");
    return 0;
}
