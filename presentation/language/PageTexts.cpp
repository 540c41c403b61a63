/*
 * Gathers into one PageTexts the graph titles, dissipation list and dialog texts, Dutch options,
 * print dialog labels and page counter from the language library's tables. Each text is decoded
 * into a QString before it is stored.
 */
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>

#include "presentation/pages/PageLook.h"

// The page texts from the language library, kept apart from the builders so that they run without it.
namespace presentation {

namespace {
// copyText gives the library's bytes, and each is decoded as code page 1250. Every field below
// goes through this one step.
QString langText(const char* text) { return platform::fromCp1250(lang::copyText(text)); }
}  // namespace

PageTexts fillPageTextsFromLanguage() {
    using namespace lang::plotra;
    PageTexts t;
    t.DepthIs = langText(LuGRAPH[0]);
    t.DepthToReferenceM = langText(LuGRAPH[1]);
    t.DepthToReferenceFt = langText(LuGRAPH[2]);
    // The array fields here and at the next two loops read entries 0 up to their size less one, so
    // each table must hold at least as many entries as its array.
    for (std::size_t i = 0; i < t.DutchDepthTitles.size(); ++i) t.DutchDepthTitles[i] = langText(LuGraph_DutchStd[i]);
    t.DissListDepth = langText(LuDissgraf[0]);
    t.DissDrawForDepth = langText(LuDissgraf[1]);
    t.DissTimeTitle = langText(LuDissgraf[2]);
    t.DissValueTitle = langText(LuDissgraf[3]);
    t.DissDialogCaption = langText(LfDissgraf[0]);
    t.Ok = langText(LfDissgraf[1]);
    for (std::size_t i = 0; i < t.DutchOptions.size(); ++i) t.DutchOptions[i] = langText(LfDutchOptions[i]);
    for (std::size_t i = 0; i < t.PrintDialog.size(); ++i) t.PrintDialog[i] = langText(LfPrintDialog[i]);
    t.PageCounter = langText(LuButtonSet[0]);
    return t;
}

}  // namespace presentation
