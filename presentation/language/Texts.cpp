/*
 * Fills the shared PresentationTexts with the language library's messages. These cover sounding
 * files, settings, the template folder, soil columns, hatches, classification, physical units and
 * format names, plus the default title labels, channel names and flag names. Most texts are copied
 * whole. Title labels and channel names go through copyShort with a width.
 */
#include "presentation/Texts.h"

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

namespace presentation {

// Only assigns: fields of t not listed here keep what they held.
void fillTextsFromLanguage(PresentationTexts& t) {
    using namespace lang::plotra;
    using lang::copyText;
    t.NotCptFile = copyText(LuDaneSondowania[0]);
    t.FileReadError = copyText(LuDaneSondowania[1]);
    t.DataLineError = copyText(LuDaneSondowania[2]);
    t.CfgVersionError = copyText(LuCFGFILE[0]);
    t.TemplateFolderError = copyText(LuDeklGlobalne[0]);
    t.HeaderNumberWarning = copyText(LuInOutTerrava[0]);
    t.FilePrefix = copyText(LuInOutTerrava[1]);
    t.DoesNotExist = copyText(LuInOutTerrava[2]);
    t.NotCorrectCpt = copyText(LuInOutTerrava[3]);
    t.DataError = copyText(LuInOutTerrava[4]);
    t.ErrorCaption = copyText(LuInOutTerrava[5]);
    t.NotSoilFile = copyText(LuDefinicjeSlupka[0]);
    t.NoDataSegment = copyText(LuDefinicjeSlupka[1]);
    t.DataLoadError = copyText(LuDefinicjeSlupka[2]);
    t.SampleSection = copyText(LuDaneProbek[0]);
    t.HatchFilePrefix = copyText(LuszraflibCPT[0]);
    t.HatchMissingPicture = copyText(LuszraflibCPT[1]);
    t.HatchReadError = copyText(LuszraflibCPT[2]);
    t.CannotLoad = copyText(LuDefinicjeKlasyfikacji[0]);
    t.PluginError = copyText(LuDefinicjeKlasyfikacji[1]);
    t.NoMethod = copyText(LuDefinicjeKlasyfikacji[2]);
    // Entries 0 and 1 of LuKlasyfikacja are not read here; only 2 and 3 are used.
    t.MethodNotSelected = copyText(LuKlasyfikacja[2]);
    t.WarningCaption = copyText(LuKlasyfikacja[3]);
    t.PleaseLoadFile = copyText(LuJEDN_FIZ[0]);
    // Entry 1 of LuJEDN_FIZ is skipped.
    t.NewPhysicalValue = copyText(LuJEDN_FIZ[2]);
    t.Ready = copyText(LuJEDN_FIZ[3]);
    t.CoefficientError = copyText(LuJEDN_FIZ[4]);
    t.MultiplyQuestion = copyText(LuJEDN_FIZ[5]);
    t.UnknownTypeOpen = copyText(LuInOut[0]);
    t.UnknownTypeClose = copyText(LuInOut[1]);
    t.ReadErrorPrefix = copyText(LuInOut[2]);
    t.ReadErrorSuffix = copyText(LuInOut[3]);
    t.Identification = copyText(LuInOut[4]);
    // Entry 5 of LuInOut is skipped.
    t.SaveClassification = copyText(LuInOut[6]);
    // Format names start at LuInOut entry 7, so n names read entries 7 to 6+n.
    for (std::size_t i = 0; i < t.FormatNames.size(); ++i) t.FormatNames[i] = copyText(LuInOut[i + 7]);
    t.NotTemplateFile = copyText(LuSzablony[0]);
    for (std::size_t i = 0; i < t.DefaultTitleLabels.size(); ++i)
        t.DefaultTitleLabels[i] = lang::copyShort(LuTABELKA[i], kTabelkaTextWidth);
    for (std::size_t i = 0; i < t.ChannelNames.size(); ++i) t.ChannelNames[i] = lang::copyShort(LuDefinicjeCPT[i], 40);
    // Flag names start at entry 1 of LuDeklGlobalne, because entry 0 is the template folder error
    // read above.
    for (std::size_t i = 0; i < t.DefaultFlagNames.size(); ++i) t.DefaultFlagNames[i] = copyText(LuDeklGlobalne[i + 1]);
}

}  // namespace presentation
