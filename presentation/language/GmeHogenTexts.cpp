// The foreign-format readers' messages from the language library.
#include "presentation/files/GmeReader.h"
#include "presentation/files/HogenReader.h"
#include "presentation/files/VdBergReader.h"

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

namespace presentation {

GmeTexts gmeTextsFromLanguage() {
    using lang::copyText;
    using lang::plotra::LuInOutGME;
    // GmeTexts is filled by aggregate order, so entries 0 to 5 land in its members in the order
    // they are declared; reordering those members changes which message shows where.
    return GmeTexts{copyText(LuInOutGME[0]), copyText(LuInOutGME[1]), copyText(LuInOutGME[2]),
                    copyText(LuInOutGME[3]), copyText(LuInOutGME[4]), copyText(LuInOutGME[5])};
}

HogenTexts hogenTextsFromLanguage() {
    using lang::copyText;
    using lang::plotra::LuInOut_Hogen;
    // The same holds for HogenTexts, with entries 0 to 3.
    return HogenTexts{copyText(LuInOut_Hogen[0]), copyText(LuInOut_Hogen[1]), copyText(LuInOut_Hogen[2]),
                      copyText(LuInOut_Hogen[3])};
}

// BergTexts holds one text, entry 0 of LuInOut_NL2.
BergTexts bergTextsFromLanguage() { return BergTexts{lang::copyText(lang::plotra::LuInOut_NL2[0])}; }

}  // namespace presentation
