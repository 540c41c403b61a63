// The ENVI 94 reader's texts from the language library, and the reader as the dispatcher's table holds it.
#include "presentation/files/EnviFile.h"

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

namespace presentation {

EnviTexts enviTextsFromLanguage() {
    using lang::plotra::LuInOut_ENVI94;
    EnviTexts t;
    t.DissipationLineError = lang::copyText(LuInOut_ENVI94[1]);
    t.FilePrefix = lang::copyText(LuInOut_ENVI94[2]);
    t.DoesNotExist = lang::copyText(LuInOut_ENVI94[3]);
    t.NotCorrectFile = lang::copyText(LuInOut_ENVI94[4]);
    t.DataError = lang::copyText(LuInOut_ENVI94[5]);
    t.ErrorCaption = lang::copyText(LuInOut_ENVI94[6]);
    return t;
}

FormatReader enviFormatReader() {
    return
        [texts = enviTextsFromLanguage()](PresentationState& st, TDaneSondowania& staged, const std::string& fileName,
                                          bool /*interactive*/) { return ReadEnviFile(st, staged, fileName, texts); };
}

}  // namespace presentation
