#include "lang/PlotraStrings.h"

#include <cstddef>
#include <cstdint>

#include "PlotraExports.h"
#include "lang/Text.h"

namespace lang::plotra {

namespace {

// Calls an export with its table and the table's High.
template <std::size_t N>
void fill(void (*exportFn)(const char**, std::int32_t), const char* (&table)[N]) {
    exportFn(table, static_cast<std::int32_t>(N) - 1);
}

// The tables, filled in place by the constructor: every export of the library called once with its
// table.
struct FilledTables : Tables {
    FilledTables() {
        fill(&::Luaboutfrm, Luaboutfrm);
        fill(&::Lfaboutfrm, Lfaboutfrm);
        fill(&::LuButtonSet, LuButtonSet);
        fill(&::LuCFGFILE, LuCFGFILE);
        fill(&::LuCFGIni, LuCFGIni);
        fill(&::LuConepar, LuConepar);
        fill(&::LfConepar, LfConepar);
        fill(&::LuDaneProbek, LuDaneProbek);
        fill(&::LuDaneSondowania, LuDaneSondowania);
        fill(&::LuDefinicjeCPT, LuDefinicjeCPT);
        fill(&::LuDefinicjeKlasyfikacji, LuDefinicjeKlasyfikacji);
        fill(&::LuDefinicjeOceny, LuDefinicjeOceny);
        fill(&::LuDefinicjeSlupka, LuDefinicjeSlupka);
        fill(&::LuDeklGlobalne, LuDeklGlobalne);
        fill(&::LuDissgraf, LuDissgraf);
        fill(&::LfDissgraf, LfDissgraf);
        fill(&::LuDutchOptions, LuDutchOptions);
        fill(&::LfDutchOptions, LfDutchOptions);
        fill(&::LuEdKoloryWarstw, LuEdKoloryWarstw);
        fill(&::LfEdKoloryWarstw, LfEdKoloryWarstw);
        fill(&::LuExport_GEFDlg, LuExport_GEFDlg);
        fill(&::LfExport_GEFDlg, LfExport_GEFDlg);
        fill(&::LuExportAgsFrm, LuExportAgsFrm);
        fill(&::LfExportAgsFrm, LfExportAgsFrm);
        fill(&::LuF_EdLinie, LuF_EdLinie);
        fill(&::LfF_EdLinie, LfF_EdLinie);
        fill(&::Luf_EdLinieLamD, Luf_EdLinieLamD);
        fill(&::Lff_EdLinieLamD, Lff_EdLinieLamD);
        fill(&::LuF_edtkst, LuF_edtkst);
        fill(&::LfF_edtkst, LfF_edtkst);
        fill(&::Luf_edWielobokD, Luf_edWielobokD);
        fill(&::Lff_edWielobokD, Lff_edWielobokD);
        fill(&::LuF_Usun, LuF_Usun);
        fill(&::LfF_Usun, LfF_Usun);
        fill(&::LuF_WybObiekt, LuF_WybObiekt);
        fill(&::LfF_WybObiekt, LfF_WybObiekt);
        fill(&::Lufg_ustst, Lufg_ustst);
        fill(&::Lffg_ustst, Lffg_ustst);
        fill(&::LuFlagViewFrm, LuFlagViewFrm);
        fill(&::LfFlagViewFrm, LfFlagViewFrm);
        fill(&::LuGRAFDLG, LuGRAFDLG);
        fill(&::LfGRAFDLG, LfGRAFDLG);
        fill(&::LuGRAPH, LuGRAPH);
        fill(&::LuGraph_DutchStd, LuGraph_DutchStd);
        fill(&::LuHeader_GEF, LuHeader_GEF);
        fill(&::Luheader_Hogen, Luheader_Hogen);
        fill(&::Lfheader_Hogen, Lfheader_Hogen);
        fill(&::Luheader_NL1, Luheader_NL1);
        fill(&::Lfheader_NL1, Lfheader_NL1);
        fill(&::LuHeadopt, LuHeadopt);
        fill(&::LfHeadopt, LfHeadopt);
        fill(&::LuImport_GEFDlg, LuImport_GEFDlg);
        fill(&::LfImport_GEFDlg, LfImport_GEFDlg);
        fill(&::LuInOut, LuInOut);
        fill(&::LuInOut_ENVI94, LuInOut_ENVI94);
        fill(&::LuInOut_GEF_1_0_0, LuInOut_GEF_1_0_0);
        fill(&::LuInOut_Hogen, LuInOut_Hogen);
        fill(&::LuInOut_NL2, LuInOut_NL2);
        fill(&::LuInOutAgs, LuInOutAgs);
        fill(&::LfInOutAgs, LfInOutAgs);
        fill(&::LuInOutDiss, LuInOutDiss);
        fill(&::LuInOutTerrava, LuInOutTerrava);
        fill(&::LuInOutGME, LuInOutGME);
        fill(&::LfInOutGME, LfInOutGME);
        fill(&::LuJEDN_FIZ, LuJEDN_FIZ);
        fill(&::LfJEDN_FIZ, LfJEDN_FIZ);
        fill(&::LuK2_logo, LuK2_logo);
        fill(&::LuKlasyfikacja, LuKlasyfikacja);
        fill(&::LuKoloryCPT, LuKoloryCPT);
        fill(&::LfKoloryCPT, LfKoloryCPT);
        fill(&::LuMAIN, LuMAIN);
        fill(&::LfMAIN, LfMAIN);
        fill(&::LuMainExt, LuMainExt);
        fill(&::LuMG_Strona, LuMG_Strona);
        fill(&::Lupages, Lupages);
        fill(&::LuPrintDialog, LuPrintDialog);
        fill(&::LfPrintDialog, LfPrintDialog);
        fill(&::LuRysunekExt, LuRysunekExt);
        fill(&::LuScaleopt, LuScaleopt);
        fill(&::LfScaleopt, LfScaleopt);
        fill(&::LuSharedGlobals, LuSharedGlobals);
        fill(&::LuSLEDZ, LuSLEDZ);
        fill(&::LfSLEDZ, LfSLEDZ);
        fill(&::LuSzablony, LuSzablony);
        fill(&::LuszraflibCPT, LuszraflibCPT);
        fill(&::LuTABELKA, LuTABELKA);
        fill(&::LfTABELKA, LfTABELKA);
        fill(&::LuUTILS, LuUTILS);
        fill(&::LuUtilsCPT, LuUtilsCPT);
        fill(&::LuWYKRES, LuWYKRES);
        fill(&::LuZAKRDLG, LuZAKRDLG);
        fill(&::LfZAKRDLG, LfZAKRDLG);
        fill(&::LuZeroReductions, LuZeroReductions);
        fill(&::LfZeroReductions, LfZeroReductions);
    }
};

}  // namespace

const Tables& tables() {
    static const FilledTables filled;
    return filled;
}

void LoadLanguageStrings() { (void)tables(); }

void LoadDefinicjeCptEarly(std::array<std::string, 20>& channelNames) {
    const auto& table = tables().LuDefinicjeCPT;
    for (std::size_t i = 0; i < channelNames.size(); ++i)
        channelNames[i] = lang::copyShort(table[i], kDefinicjeCptNameWidth);
}

void LoadDeklGlobalneEarly(std::array<std::string, 10>& texts) {
    const auto& table = tables().LuDeklGlobalne;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(table[1 + i]);
}

void LoadTabelkaEarly(std::array<std::string, 12>& texts) {
    const auto& table = tables().LuTABELKA;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyShort(table[i], kTabelkaTextWidth);
}

void LoadHeaderGefEarly(std::array<std::string, 21>& texts) {
    const auto& table = tables().LuHeader_GEF;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(table[i]);
}

void LoadInOutEarly(std::array<std::string, 8>& texts) {
    const auto& table = tables().LuInOut;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(table[7 + i]);
}

}  // namespace lang::plotra
