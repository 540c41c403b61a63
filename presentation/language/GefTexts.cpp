/*
 * Fills the GEF reader's and writer's texts from the language library's tables, and gives
 * overloads of ReadGef and ExportGef that take no texts. Each such call builds a fresh GefTexts
 * and passes it to the full overload; export also passes today's local date.
 */
#include "presentation/files/GefHeader.h"
#include "presentation/files/GefReader.h"
#include "presentation/files/GefWriter.h"

#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/DayDate.h>

namespace presentation {

GefTexts gefTextsFromLanguage() {
    using namespace lang::plotra;
    using lang::copyText;
    GefTexts t;
    // QuantityNames takes LuHeader_GEF entries 0 up to its size less one, so that table must hold
    // at least that many entries.
    for (std::size_t i = 0; i < t.QuantityNames.size(); ++i) t.QuantityNames[i] = copyText(LuHeader_GEF[i]);
    t.DepthSymbol = copyText(LuHeader_GEF[20]);
    t.TimeSymbol = copyText(LuHeader_GEF[21]);
    // DegreeUnits starts at entry 22, right after the depth and time symbols at 20 and 21; with
    // two units it reads entries 22 and 23.
    for (std::size_t i = 0; i < t.DegreeUnits.size(); ++i) t.DegreeUnits[i] = copyText(LuHeader_GEF[22 + i]);
    t.FileReadError = copyText(LuInOut_GEF_1_0_0[0]);
    t.InLine = copyText(LuInOut_GEF_1_0_0[1]);
    t.DataLineError = copyText(LuInOut_GEF_1_0_0[2]);
    t.ImportRangeError = copyText(LuImport_GEFDlg[0]);
    t.ImportValueError = copyText(LuImport_GEFDlg[1]);
    t.ExportRangeError = copyText(LuExport_GEFDlg[0]);
    t.ExportValueError = copyText(LuExport_GEFDlg[1]);
    return t;
}

ReadOutcome ReadGef(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                    GefImportPrompt& prompt) {
    return ReadGef(st, staged, fileName, interactive, prompt, gefTextsFromLanguage());
}

bool ExportGef(PresentationState& st, const std::string& fileName, GefExportPrompt& prompt) {
    // The date is read at call time, so an export made just after midnight carries the new day.
    return ExportGef(st, fileName, prompt, gefTextsFromLanguage(), platform::nowLocal().date());
}

}  // namespace presentation
