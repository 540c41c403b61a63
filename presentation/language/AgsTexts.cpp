// The AGS reader's texts from the language library, and the reader as the dispatcher's table holds it.
#include "presentation/files/AgsFile.h"

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

namespace presentation {

AgsTexts agsTextsFromLanguage() {
    using lang::plotra::LuInOutAgs;
    AgsTexts t;
    t.FilePrefix = lang::copyText(LuInOutAgs[0]);
    t.DoesNotExist = lang::copyText(LuInOutAgs[1]);
    t.NoDataSection = lang::copyText(LuInOutAgs[2]);
    return t;
}

FormatReader agsFormatReader(AgsImportPrompt& prompt) {
    return [&prompt, texts = agsTextsFromLanguage()](PresentationState& st, TDaneSondowania& staged,
                                                     const std::string& fileName, bool interactive) {
        return ReadAgsFile(st, staged, fileName, interactive, prompt, texts);
    };
}

}  // namespace presentation
