#include "lang/PlotraStrings.h"

#include <cstddef>
#include <cstdint>

#include "PlotraExports.h"
#include "lang/Text.h"

namespace lang::plotra {

const char* Luaboutfrm[4] = {};
const char* Lfaboutfrm[19] = {};
const char* LuButtonSet[1] = {};
const char* LuCFGFILE[1] = {};
const char* LuCFGIni[1] = {};
const char* LuConepar[1] = {};
const char* LfConepar[12] = {};
const char* LuDaneProbek[1] = {};
const char* LuDaneSondowania[3] = {};
const char* LuDefinicjeCPT[20] = {};
const char* LuDefinicjeKlasyfikacji[4] = {};
const char* LuDefinicjeOceny[2] = {};
const char* LuDefinicjeSlupka[3] = {};
const char* LuDeklGlobalne[11] = {};
const char* LuDissgraf[4] = {};
const char* LfDissgraf[2] = {};
const char* LuDutchOptions[1] = {};
const char* LfDutchOptions[4] = {};
const char* LuEdKoloryWarstw[3] = {};
const char* LfEdKoloryWarstw[5] = {};
const char* LuExport_GEFDlg[2] = {};
const char* LfExport_GEFDlg[8] = {};
const char* LuExportAgsFrm[3] = {};
const char* LfExportAgsFrm[16] = {};
const char* LuF_EdLinie[1] = {};
const char* LfF_EdLinie[5] = {};
const char* Luf_EdLinieLamD[1] = {};
const char* Lff_EdLinieLamD[9] = {};
const char* LuF_edtkst[1] = {};
const char* LfF_edtkst[7] = {};
const char* Luf_edWielobokD[1] = {};
const char* Lff_edWielobokD[13] = {};
const char* LuF_Usun[4] = {};
const char* LfF_Usun[3] = {};
const char* LuF_WybObiekt[10] = {};
const char* LfF_WybObiekt[8] = {};
const char* Lufg_ustst[1] = {};
const char* Lffg_ustst[14] = {};
const char* LuFlagViewFrm[6] = {};
const char* LfFlagViewFrm[6] = {};
const char* LuGRAFDLG[8] = {};
const char* LfGRAFDLG[18] = {};
const char* LuGRAPH[3] = {};
const char* LuGraph_DutchStd[3] = {};
const char* LuHeader_GEF[25] = {};
const char* Luheader_Hogen[1] = {};
const char* Lfheader_Hogen[7] = {};
const char* Luheader_NL1[1] = {};
const char* Lfheader_NL1[5] = {};
const char* LuHeadopt[1] = {};
const char* LfHeadopt[31] = {};
const char* LuImport_GEFDlg[2] = {};
const char* LfImport_GEFDlg[7] = {};
const char* LuInOut[15] = {};
const char* LuInOut_ENVI94[7] = {};
const char* LuInOut_GEF_1_0_0[3] = {};
const char* LuInOut_Hogen[4] = {};
const char* LuInOut_NL2[1] = {};
const char* LuInOutAgs[4] = {};
const char* LfInOutAgs[19] = {};
const char* LuInOutDiss[1] = {};
const char* LuInOutTerrava[6] = {};
const char* LuInOutGME[6] = {};
const char* LfInOutGME[6] = {};
const char* LuJEDN_FIZ[6] = {};
const char* LfJEDN_FIZ[12] = {};
const char* LuK2_logo[1] = {};
const char* LuKlasyfikacja[4] = {};
const char* LuKoloryCPT[1] = {};
const char* LfKoloryCPT[32] = {};
const char* LuMAIN[20] = {};
const char* LfMAIN[68] = {};
const char* LuMainExt[1] = {};
const char* LuMG_Strona[1] = {};
const char* Lupages[1] = {};
const char* LuPrintDialog[1] = {};
const char* LfPrintDialog[3] = {};
const char* LuRysunekExt[6] = {};
const char* LuScaleopt[1] = {};
const char* LfScaleopt[3] = {};
const char* LuSharedGlobals[1] = {};
const char* LuSLEDZ[1] = {};
const char* LfSLEDZ[7] = {};
const char* LuSzablony[1] = {};
const char* LuszraflibCPT[3] = {};
const char* LuTABELKA[12] = {};
const char* LfTABELKA[13] = {};
const char* LuUTILS[10] = {};
const char* LuUtilsCPT[1] = {};
const char* LuWYKRES[1] = {};
const char* LuZAKRDLG[1] = {};
const char* LfZAKRDLG[20] = {};
const char* LuZeroReductions[1] = {};
const char* LfZeroReductions[4] = {};

namespace {

// Calls an export with its table and the table's High.
template <std::size_t N>
void fill(void (*exportFn)(const char**, std::int32_t), const char* (&table)[N]) {
    exportFn(table, static_cast<std::int32_t>(N) - 1);
}

}  // namespace

void LoadLanguageStrings() {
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

void LoadDefinicjeCptEarly(std::array<std::string, 20>& channelNames) {
    fill(&::LuDefinicjeCPT, LuDefinicjeCPT);
    for (std::size_t i = 0; i < channelNames.size(); ++i)
        channelNames[i] = lang::copyShort(LuDefinicjeCPT[i], kDefinicjeCptNameWidth);
}

void LoadDeklGlobalneEarly(std::array<std::string, 10>& texts) {
    fill(&::LuDeklGlobalne, LuDeklGlobalne);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(LuDeklGlobalne[1 + i]);
}

void LoadTabelkaEarly(std::array<std::string, 12>& texts) {
    fill(&::LuTABELKA, LuTABELKA);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyShort(LuTABELKA[i], kTabelkaTextWidth);
}

void LoadHeaderGefEarly(std::array<std::string, 21>& texts) {
    fill(&::LuHeader_GEF, LuHeader_GEF);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(LuHeader_GEF[i]);
}

void LoadInOutEarly(std::array<std::string, 8>& texts) {
    fill(&::LuInOut, LuInOut);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(LuInOut[7 + i]);
}

}  // namespace lang::plotra
