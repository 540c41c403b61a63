#pragma once
// The text tables of the presentation program Plotra, filled from its language library libPlotraLNG.so.
//
// One table per export of the library, named as the export, indexed by slot. A table whose export has
// no texts has one element, which stays null. The pointers are Windows-1250 texts owned by the
// library; they stay valid for the whole run. Decode them for display with lang::lng (lang/Text.h).
//
// The library is linked, so the texts are fixed for the run: the tables are read-only, filled once
// by tables() on first use. Each table is also reachable by its own name, a read-only reference
// into tables(). A reference that a file reads is bound (and so the tables filled) while the
// program's static objects are initialised, before any static object defined after this header in
// that file: such an object may read the tables in its initialiser.
#include <array>
#include <cstddef>
#include <string>

namespace lang::plotra {

// Every table of the program, as its export fills it; each slot is null until then.
struct Tables {
    const char* Luaboutfrm[4]{};
    const char* Lfaboutfrm[19]{};
    const char* LuButtonSet[1]{};
    const char* LuCFGFILE[1]{};
    const char* LuCFGIni[1]{};   // no texts: element 0 stays null
    const char* LuConepar[1]{};  // no texts: element 0 stays null
    const char* LfConepar[12]{};
    const char* LuDaneProbek[1]{};
    const char* LuDaneSondowania[3]{};
    const char* LuDefinicjeCPT[20]{};
    const char* LuDefinicjeKlasyfikacji[4]{};
    const char* LuDefinicjeOceny[2]{};
    const char* LuDefinicjeSlupka[3]{};
    const char* LuDeklGlobalne[11]{};
    const char* LuDissgraf[4]{};
    const char* LfDissgraf[2]{};
    const char* LuDutchOptions[1]{};  // no texts: element 0 stays null
    const char* LfDutchOptions[4]{};
    const char* LuEdKoloryWarstw[3]{};
    const char* LfEdKoloryWarstw[5]{};
    const char* LuExport_GEFDlg[2]{};
    const char* LfExport_GEFDlg[8]{};
    const char* LuExportAgsFrm[3]{};
    const char* LfExportAgsFrm[16]{};
    const char* LuF_EdLinie[1]{};  // no texts: element 0 stays null
    const char* LfF_EdLinie[5]{};
    const char* Luf_EdLinieLamD[1]{};
    const char* Lff_EdLinieLamD[9]{};
    const char* LuF_edtkst[1]{};  // no texts: element 0 stays null
    const char* LfF_edtkst[7]{};
    const char* Luf_edWielobokD[1]{};
    const char* Lff_edWielobokD[13]{};
    const char* LuF_Usun[4]{};
    const char* LfF_Usun[3]{};
    const char* LuF_WybObiekt[10]{};
    const char* LfF_WybObiekt[8]{};
    const char* Lufg_ustst[1]{};  // no texts: element 0 stays null
    const char* Lffg_ustst[14]{};
    const char* LuFlagViewFrm[6]{};
    const char* LfFlagViewFrm[6]{};
    const char* LuGRAFDLG[8]{};
    const char* LfGRAFDLG[18]{};
    const char* LuGRAPH[3]{};
    const char* LuGraph_DutchStd[3]{};
    const char* LuHeader_GEF[25]{};
    const char* Luheader_Hogen[1]{};  // no texts: element 0 stays null
    const char* Lfheader_Hogen[7]{};
    const char* Luheader_NL1[1]{};  // no texts: element 0 stays null
    const char* Lfheader_NL1[5]{};
    const char* LuHeadopt[1]{};  // no texts: element 0 stays null
    const char* LfHeadopt[31]{};
    const char* LuImport_GEFDlg[2]{};
    const char* LfImport_GEFDlg[7]{};
    const char* LuInOut[15]{};
    const char* LuInOut_ENVI94[7]{};
    const char* LuInOut_GEF_1_0_0[3]{};
    const char* LuInOut_Hogen[4]{};
    const char* LuInOut_NL2[1]{};
    const char* LuInOutAgs[4]{};
    const char* LfInOutAgs[19]{};
    const char* LuInOutDiss[1]{};  // no texts: element 0 stays null
    const char* LuInOutTerrava[6]{};
    const char* LuInOutGME[6]{};
    const char* LfInOutGME[6]{};
    const char* LuJEDN_FIZ[6]{};
    const char* LfJEDN_FIZ[12]{};
    const char* LuK2_logo[1]{};  // no texts: element 0 stays null
    const char* LuKlasyfikacja[4]{};
    const char* LuKoloryCPT[1]{};  // no texts: element 0 stays null
    const char* LfKoloryCPT[32]{};
    const char* LuMAIN[20]{};
    const char* LfMAIN[68]{};
    const char* LuMainExt[1]{};      // no texts: element 0 stays null
    const char* LuMG_Strona[1]{};    // no texts: element 0 stays null
    const char* Lupages[1]{};        // no texts: element 0 stays null
    const char* LuPrintDialog[1]{};  // no texts: element 0 stays null
    const char* LfPrintDialog[3]{};
    const char* LuRysunekExt[6]{};
    const char* LuScaleopt[1]{};  // no texts: element 0 stays null
    const char* LfScaleopt[3]{};
    const char* LuSharedGlobals[1]{};  // no texts: element 0 stays null
    const char* LuSLEDZ[1]{};          // no texts: element 0 stays null
    const char* LfSLEDZ[7]{};
    const char* LuSzablony[1]{};
    const char* LuszraflibCPT[3]{};
    const char* LuTABELKA[12]{};
    const char* LfTABELKA[13]{};
    const char* LuUTILS[10]{};
    const char* LuUtilsCPT[1]{};  // no texts: element 0 stays null
    const char* LuWYKRES[1]{};    // no texts: element 0 stays null
    const char* LuZAKRDLG[1]{};
    const char* LfZAKRDLG[20]{};
    const char* LuZeroReductions[1]{};  // no texts: element 0 stays null
    const char* LfZeroReductions[4]{};
};

// The tables. The first call fills them by calling every export of PlotraLNG once with its table
// (thread-safe); every call returns the same tables.
const Tables& tables();

// Each table by its own name, read-only.
inline const char* const (&Luaboutfrm)[4] = tables().Luaboutfrm;
inline const char* const (&Lfaboutfrm)[19] = tables().Lfaboutfrm;
inline const char* const (&LuButtonSet)[1] = tables().LuButtonSet;
inline const char* const (&LuCFGFILE)[1] = tables().LuCFGFILE;
inline const char* const (&LuCFGIni)[1] = tables().LuCFGIni;
inline const char* const (&LuConepar)[1] = tables().LuConepar;
inline const char* const (&LfConepar)[12] = tables().LfConepar;
inline const char* const (&LuDaneProbek)[1] = tables().LuDaneProbek;
inline const char* const (&LuDaneSondowania)[3] = tables().LuDaneSondowania;
inline const char* const (&LuDefinicjeCPT)[20] = tables().LuDefinicjeCPT;
inline const char* const (&LuDefinicjeKlasyfikacji)[4] = tables().LuDefinicjeKlasyfikacji;
inline const char* const (&LuDefinicjeOceny)[2] = tables().LuDefinicjeOceny;
inline const char* const (&LuDefinicjeSlupka)[3] = tables().LuDefinicjeSlupka;
inline const char* const (&LuDeklGlobalne)[11] = tables().LuDeklGlobalne;
inline const char* const (&LuDissgraf)[4] = tables().LuDissgraf;
inline const char* const (&LfDissgraf)[2] = tables().LfDissgraf;
inline const char* const (&LuDutchOptions)[1] = tables().LuDutchOptions;
inline const char* const (&LfDutchOptions)[4] = tables().LfDutchOptions;
inline const char* const (&LuEdKoloryWarstw)[3] = tables().LuEdKoloryWarstw;
inline const char* const (&LfEdKoloryWarstw)[5] = tables().LfEdKoloryWarstw;
inline const char* const (&LuExport_GEFDlg)[2] = tables().LuExport_GEFDlg;
inline const char* const (&LfExport_GEFDlg)[8] = tables().LfExport_GEFDlg;
inline const char* const (&LuExportAgsFrm)[3] = tables().LuExportAgsFrm;
inline const char* const (&LfExportAgsFrm)[16] = tables().LfExportAgsFrm;
inline const char* const (&LuF_EdLinie)[1] = tables().LuF_EdLinie;
inline const char* const (&LfF_EdLinie)[5] = tables().LfF_EdLinie;
inline const char* const (&Luf_EdLinieLamD)[1] = tables().Luf_EdLinieLamD;
inline const char* const (&Lff_EdLinieLamD)[9] = tables().Lff_EdLinieLamD;
inline const char* const (&LuF_edtkst)[1] = tables().LuF_edtkst;
inline const char* const (&LfF_edtkst)[7] = tables().LfF_edtkst;
inline const char* const (&Luf_edWielobokD)[1] = tables().Luf_edWielobokD;
inline const char* const (&Lff_edWielobokD)[13] = tables().Lff_edWielobokD;
inline const char* const (&LuF_Usun)[4] = tables().LuF_Usun;
inline const char* const (&LfF_Usun)[3] = tables().LfF_Usun;
inline const char* const (&LuF_WybObiekt)[10] = tables().LuF_WybObiekt;
inline const char* const (&LfF_WybObiekt)[8] = tables().LfF_WybObiekt;
inline const char* const (&Lufg_ustst)[1] = tables().Lufg_ustst;
inline const char* const (&Lffg_ustst)[14] = tables().Lffg_ustst;
inline const char* const (&LuFlagViewFrm)[6] = tables().LuFlagViewFrm;
inline const char* const (&LfFlagViewFrm)[6] = tables().LfFlagViewFrm;
inline const char* const (&LuGRAFDLG)[8] = tables().LuGRAFDLG;
inline const char* const (&LfGRAFDLG)[18] = tables().LfGRAFDLG;
inline const char* const (&LuGRAPH)[3] = tables().LuGRAPH;
inline const char* const (&LuGraph_DutchStd)[3] = tables().LuGraph_DutchStd;
inline const char* const (&LuHeader_GEF)[25] = tables().LuHeader_GEF;
inline const char* const (&Luheader_Hogen)[1] = tables().Luheader_Hogen;
inline const char* const (&Lfheader_Hogen)[7] = tables().Lfheader_Hogen;
inline const char* const (&Luheader_NL1)[1] = tables().Luheader_NL1;
inline const char* const (&Lfheader_NL1)[5] = tables().Lfheader_NL1;
inline const char* const (&LuHeadopt)[1] = tables().LuHeadopt;
inline const char* const (&LfHeadopt)[31] = tables().LfHeadopt;
inline const char* const (&LuImport_GEFDlg)[2] = tables().LuImport_GEFDlg;
inline const char* const (&LfImport_GEFDlg)[7] = tables().LfImport_GEFDlg;
inline const char* const (&LuInOut)[15] = tables().LuInOut;
inline const char* const (&LuInOut_ENVI94)[7] = tables().LuInOut_ENVI94;
inline const char* const (&LuInOut_GEF_1_0_0)[3] = tables().LuInOut_GEF_1_0_0;
inline const char* const (&LuInOut_Hogen)[4] = tables().LuInOut_Hogen;
inline const char* const (&LuInOut_NL2)[1] = tables().LuInOut_NL2;
inline const char* const (&LuInOutAgs)[4] = tables().LuInOutAgs;
inline const char* const (&LfInOutAgs)[19] = tables().LfInOutAgs;
inline const char* const (&LuInOutDiss)[1] = tables().LuInOutDiss;
inline const char* const (&LuInOutTerrava)[6] = tables().LuInOutTerrava;
inline const char* const (&LuInOutGME)[6] = tables().LuInOutGME;
inline const char* const (&LfInOutGME)[6] = tables().LfInOutGME;
inline const char* const (&LuJEDN_FIZ)[6] = tables().LuJEDN_FIZ;
inline const char* const (&LfJEDN_FIZ)[12] = tables().LfJEDN_FIZ;
inline const char* const (&LuK2_logo)[1] = tables().LuK2_logo;
inline const char* const (&LuKlasyfikacja)[4] = tables().LuKlasyfikacja;
inline const char* const (&LuKoloryCPT)[1] = tables().LuKoloryCPT;
inline const char* const (&LfKoloryCPT)[32] = tables().LfKoloryCPT;
inline const char* const (&LuMAIN)[20] = tables().LuMAIN;
inline const char* const (&LfMAIN)[68] = tables().LfMAIN;
inline const char* const (&LuMainExt)[1] = tables().LuMainExt;
inline const char* const (&LuMG_Strona)[1] = tables().LuMG_Strona;
inline const char* const (&Lupages)[1] = tables().Lupages;
inline const char* const (&LuPrintDialog)[1] = tables().LuPrintDialog;
inline const char* const (&LfPrintDialog)[3] = tables().LfPrintDialog;
inline const char* const (&LuRysunekExt)[6] = tables().LuRysunekExt;
inline const char* const (&LuScaleopt)[1] = tables().LuScaleopt;
inline const char* const (&LfScaleopt)[3] = tables().LfScaleopt;
inline const char* const (&LuSharedGlobals)[1] = tables().LuSharedGlobals;
inline const char* const (&LuSLEDZ)[1] = tables().LuSLEDZ;
inline const char* const (&LfSLEDZ)[7] = tables().LfSLEDZ;
inline const char* const (&LuSzablony)[1] = tables().LuSzablony;
inline const char* const (&LuszraflibCPT)[3] = tables().LuszraflibCPT;
inline const char* const (&LuTABELKA)[12] = tables().LuTABELKA;
inline const char* const (&LfTABELKA)[13] = tables().LfTABELKA;
inline const char* const (&LuUTILS)[10] = tables().LuUTILS;
inline const char* const (&LuUtilsCPT)[1] = tables().LuUtilsCPT;
inline const char* const (&LuWYKRES)[1] = tables().LuWYKRES;
inline const char* const (&LuZAKRDLG)[1] = tables().LuZAKRDLG;
inline const char* const (&LfZAKRDLG)[20] = tables().LfZAKRDLG;
inline const char* const (&LuZeroReductions)[1] = tables().LuZeroReductions;
inline const char* const (&LfZeroReductions)[4] = tables().LfZeroReductions;

// Copies of slots that units of the program keep as their own strings. Each copies from tables(), as
// Windows-1250 bytes.

// LuDefinicjeCPT slots 0-19, the channel names, each cut to at most kDefinicjeCptNameWidth characters.
inline constexpr std::size_t kDefinicjeCptNameWidth = 40;
void LoadDefinicjeCptEarly(std::array<std::string, 20>& channelNames);
// LuDeklGlobalne slots 1-10, whole.
void LoadDeklGlobalneEarly(std::array<std::string, 10>& texts);
// LuTABELKA slots 0-11, each cut to at most kTabelkaTextWidth characters.
inline constexpr std::size_t kTabelkaTextWidth = 48;
void LoadTabelkaEarly(std::array<std::string, 12>& texts);
// LuHeader_GEF slots 0-20, whole.
void LoadHeaderGefEarly(std::array<std::string, 21>& texts);
// LuInOut slots 7-14 (the file-type filters), whole.
void LoadInOutEarly(std::array<std::string, 8>& texts);

}  // namespace lang::plotra
