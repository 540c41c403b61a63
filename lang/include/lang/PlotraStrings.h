#pragma once
// The text tables of the presentation program Plotra, filled from its language library libPlotraLNG.so.
//
// One table per export of the library, named as the export, indexed by slot. A table whose export has
// no texts has one element, which stays null. The pointers are Windows-1250 texts owned by the
// library; they stay valid for the whole run. Decode them for display with lang::lng (lang/Text.h).
#include <array>
#include <cstddef>
#include <string>

namespace lang::plotra {

extern const char* Luaboutfrm[4];
extern const char* Lfaboutfrm[19];
extern const char* LuButtonSet[1];
extern const char* LuCFGFILE[1];
extern const char* LuCFGIni[1];   // no texts: element 0 stays null
extern const char* LuConepar[1];  // no texts: element 0 stays null
extern const char* LfConepar[12];
extern const char* LuDaneProbek[1];
extern const char* LuDaneSondowania[3];
extern const char* LuDefinicjeCPT[20];
extern const char* LuDefinicjeKlasyfikacji[4];
extern const char* LuDefinicjeOceny[2];
extern const char* LuDefinicjeSlupka[3];
extern const char* LuDeklGlobalne[11];
extern const char* LuDissgraf[4];
extern const char* LfDissgraf[2];
extern const char* LuDutchOptions[1];  // no texts: element 0 stays null
extern const char* LfDutchOptions[4];
extern const char* LuEdKoloryWarstw[3];
extern const char* LfEdKoloryWarstw[5];
extern const char* LuExport_GEFDlg[2];
extern const char* LfExport_GEFDlg[8];
extern const char* LuExportAgsFrm[3];
extern const char* LfExportAgsFrm[16];
extern const char* LuF_EdLinie[1];  // no texts: element 0 stays null
extern const char* LfF_EdLinie[5];
extern const char* Luf_EdLinieLamD[1];
extern const char* Lff_EdLinieLamD[9];
extern const char* LuF_edtkst[1];  // no texts: element 0 stays null
extern const char* LfF_edtkst[7];
extern const char* Luf_edWielobokD[1];
extern const char* Lff_edWielobokD[13];
extern const char* LuF_Usun[4];
extern const char* LfF_Usun[3];
extern const char* LuF_WybObiekt[10];
extern const char* LfF_WybObiekt[8];
extern const char* Lufg_ustst[1];  // no texts: element 0 stays null
extern const char* Lffg_ustst[14];
extern const char* LuFlagViewFrm[6];
extern const char* LfFlagViewFrm[6];
extern const char* LuGRAFDLG[8];
extern const char* LfGRAFDLG[18];
extern const char* LuGRAPH[3];
extern const char* LuGraph_DutchStd[3];
extern const char* LuHeader_GEF[25];
extern const char* Luheader_Hogen[1];  // no texts: element 0 stays null
extern const char* Lfheader_Hogen[7];
extern const char* Luheader_NL1[1];  // no texts: element 0 stays null
extern const char* Lfheader_NL1[5];
extern const char* LuHeadopt[1];  // no texts: element 0 stays null
extern const char* LfHeadopt[31];
extern const char* LuImport_GEFDlg[2];
extern const char* LfImport_GEFDlg[7];
extern const char* LuInOut[15];
extern const char* LuInOut_ENVI94[7];
extern const char* LuInOut_GEF_1_0_0[3];
extern const char* LuInOut_Hogen[4];
extern const char* LuInOut_NL2[1];
extern const char* LuInOutAgs[4];
extern const char* LfInOutAgs[19];
extern const char* LuInOutDiss[1];  // no texts: element 0 stays null
extern const char* LuInOutTerrava[6];
extern const char* LuInOutGME[6];
extern const char* LfInOutGME[6];
extern const char* LuJEDN_FIZ[6];
extern const char* LfJEDN_FIZ[12];
extern const char* LuK2_logo[1];  // no texts: element 0 stays null
extern const char* LuKlasyfikacja[4];
extern const char* LuKoloryCPT[1];  // no texts: element 0 stays null
extern const char* LfKoloryCPT[32];
extern const char* LuMAIN[20];
extern const char* LfMAIN[68];
extern const char* LuMainExt[1];      // no texts: element 0 stays null
extern const char* LuMG_Strona[1];    // no texts: element 0 stays null
extern const char* Lupages[1];        // no texts: element 0 stays null
extern const char* LuPrintDialog[1];  // no texts: element 0 stays null
extern const char* LfPrintDialog[3];
extern const char* LuRysunekExt[6];
extern const char* LuScaleopt[1];  // no texts: element 0 stays null
extern const char* LfScaleopt[3];
extern const char* LuSharedGlobals[1];  // no texts: element 0 stays null
extern const char* LuSLEDZ[1];          // no texts: element 0 stays null
extern const char* LfSLEDZ[7];
extern const char* LuSzablony[1];
extern const char* LuszraflibCPT[3];
extern const char* LuTABELKA[12];
extern const char* LfTABELKA[13];
extern const char* LuUTILS[10];
extern const char* LuUtilsCPT[1];  // no texts: element 0 stays null
extern const char* LuWYKRES[1];    // no texts: element 0 stays null
extern const char* LuZAKRDLG[1];
extern const char* LfZAKRDLG[20];
extern const char* LuZeroReductions[1];  // no texts: element 0 stays null
extern const char* LfZeroReductions[4];

// Calls every export of PlotraLNG once with its table, filling all tables above. The program
// calls it once at start-up, before any window is created.
void LoadLanguageStrings();

// Texts that units of the program need before LoadLanguageStrings runs. Each calls its export itself
// (filling the table above) and copies the slots it needs, as Windows-1250 bytes. The program calls
// them explicitly at start-up, before LoadLanguageStrings.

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
