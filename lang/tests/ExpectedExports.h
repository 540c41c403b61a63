/*
 * Holds the expected exports of four language libraries as name and slot-count pairs, with one
 * list per library. Each list is a function-local static that is built on the first call and
 * returned by reference. Every caller therefore reads the same vector, and the reference stays
 * valid until the program ends. The library test reaches each list through a function pointer
 * stored next to that library's path. It checks the list against fixed totals and against the
 * symbols the shared object really exports.
 */
#pragma once
// The exports each language library must have, with their slot counts, in the libraries' order.
#include <vector>

namespace langtest {

// One expected export: the symbol looked up with dlsym and compared with the ELF export set, and
// how many leading table elements one call of it stores.
struct ExportSpec {
  // Exact symbol name. The export test gathers the names into a set whose size must equal the
  // listed count, so a name listed twice in one list is reported.
  const char* name;
  // Number of slots the export fills, counting from index 0. Zero means the export stores nothing,
  // and the tests then expect a one-element table to stay null.
  int slots;
};

// The library test expects 71 entries here, 490 slots in total and 18 entries with zero slots.
// Adding, removing or resizing an entry means changing those totals as well.
inline const std::vector<ExportSpec>& VardexLNGExports() {
  static const std::vector<ExportSpec> kList = {
      {"LuABORTFRM", 0}, {"LfABORTFRM", 2}, {"Luaboutfrm", 4}, {"Lfaboutfrm", 21}, {"LuALARM", 0},
      {"LfALARM", 6}, {"LuCFGINOUT", 7}, {"LuColDlg", 0}, {"LfColDlg", 27}, {"LuCOMCONST_cpt", 0},
      {"LuCOMFRM", 18}, {"LfCOMFRM", 5}, {"LuCOMOPT", 4}, {"LfCOMOPT", 25}, {"LuComSettings", 4},
      {"LfComSettings", 6}, {"LuCONEPAR", 1}, {"LfCONEPAR", 16}, {"LuDECODE", 3}, {"LuDeklGlob", 23},
      {"LuDELAYFRM", 0}, {"LfDELAYFRM", 1}, {"LfDELFRM", 1}, {"LuDISSFREQ", 3}, {"LfDISSFREQ", 10},
      {"LuEDFNAME", 3}, {"LfEDFNAME", 3}, {"LuFlagsFrm", 2}, {"LfFlagsFrm", 6}, {"LuFORMULA", 0},
      {"LuGlobalne", 0}, {"LuINOUTFRM", 0}, {"LfINOUTFRM", 2}, {"LuInterpretacjaCPT", 4},
      {"LuInterpretacjaDump", 5}, {"LuLEVLFRM", 4}, {"LfLEVLFRM", 6}, {"LuMAIN", 9}, {"LfMAIN", 24},
      {"LuMemoryRead", 18}, {"LfMemoryRead", 9}, {"LuNOTES", 0}, {"LfNOTES", 3}, {"LuOPCWYSW", 1},
      {"LfOPCWYSW", 27}, {"LuOPTIONS", 2}, {"LfOPTIONS", 33}, {"LuOUTCPT", 0}, {"LuOUTDPT", 0},
      {"LuPowerOn", 0}, {"LfPowerOn", 1}, {"LuPROC", 3}, {"LuREJFRM", 28}, {"LfREJFRM", 53},
      {"LuSynchroMain", 2}, {"LfSynchroMain", 12}, {"LuSynchronization", 0}, {"LuTESTLOG", 5},
      {"LuTEXTUTIL", 0}, {"LuTimeSave", 0}, {"LuWait", 0}, {"LfWait", 1}, {"LuWARNING", 0}, {"LfWARNING", 1},
      {"LuWyborKatalogu", 5}, {"LfWyborKatalogu", 8}, {"LuWyborPliku", 2}, {"LfWyborPliku", 5},
      {"LuWyszukiwaniePliku", 0}, {"LuZEROFRM", 5}, {"LfZEROFRM", 11},
  };
  return kList;
}

// Expected totals are 22 entries, 279 slots and 3 entries without slots. Each slot count reappears
// in the Pelmora binding test and must agree with it.
inline const std::vector<ExportSpec>& PelmoraLNGExports() {
  static const std::vector<ExportSpec> kList = {
      {"Luaboutfrm", 4}, {"Lfaboutfrm", 20}, {"LuAddFrm", 8}, {"LfAddFrm", 31}, {"LuColorFrm", 0},
      {"LfColorFrm", 32}, {"LuDeleteFrm", 0}, {"LfDeleteFrm", 3}, {"LuEditFrm", 7}, {"LfEditFrm", 31},
      {"LuMainFrm", 1}, {"LfMainFrm", 55}, {"LuNewCalFrm", 3}, {"LfNewCalFrm", 3}, {"LuNewServFrm", 2},
      {"LfNewServFrm", 3}, {"LuRangeFrm", 1}, {"LfRangeFrm", 3}, {"LuReportOptFrm", 49},
      {"LfReportOptFrm", 14}, {"LuServFrm", 0}, {"LfServFrm", 9},
  };
  return kList;
}

// Expected totals are 94 entries, 620 slots and 22 entries without slots. The Plotra binding test
// repeats each slot count.
inline const std::vector<ExportSpec>& PlotraLNGExports() {
  static const std::vector<ExportSpec> kList = {
      {"Luaboutfrm", 4}, {"Lfaboutfrm", 19}, {"LuButtonSet", 1}, {"LuCFGFILE", 1}, {"LuCFGIni", 0},
      {"LuConepar", 0}, {"LfConepar", 12}, {"LuDaneProbek", 1}, {"LuDaneSondowania", 3},
      {"LuDefinicjeCPT", 20}, {"LuDefinicjeKlasyfikacji", 4}, {"LuDefinicjeOceny", 2},
      {"LuDefinicjeSlupka", 3}, {"LuDeklGlobalne", 11}, {"LuDissgraf", 4}, {"LfDissgraf", 2},
      {"LuDutchOptions", 0}, {"LfDutchOptions", 4}, {"LuEdKoloryWarstw", 3}, {"LfEdKoloryWarstw", 5},
      {"LuExport_GEFDlg", 2}, {"LfExport_GEFDlg", 8}, {"LuExportAgsFrm", 3}, {"LfExportAgsFrm", 16},
      {"LuF_EdLinie", 0}, {"LfF_EdLinie", 5}, {"Luf_EdLinieLamD", 1}, {"Lff_EdLinieLamD", 9},
      {"LuF_edtkst", 0}, {"LfF_edtkst", 7}, {"Luf_edWielobokD", 1}, {"Lff_edWielobokD", 13}, {"LuF_Usun", 4},
      {"LfF_Usun", 3}, {"LuF_WybObiekt", 10}, {"LfF_WybObiekt", 8}, {"Lufg_ustst", 0}, {"Lffg_ustst", 14},
      {"LuFlagViewFrm", 6}, {"LfFlagViewFrm", 6}, {"LuGRAFDLG", 8}, {"LfGRAFDLG", 18}, {"LuGRAPH", 3},
      {"LuGraph_DutchStd", 3}, {"LuHeader_GEF", 25}, {"Luheader_Hogen", 0}, {"Lfheader_Hogen", 7},
      {"Luheader_NL1", 0}, {"Lfheader_NL1", 5}, {"LuHeadopt", 0}, {"LfHeadopt", 31}, {"LuImport_GEFDlg", 2},
      {"LfImport_GEFDlg", 7}, {"LuInOut", 15}, {"LuInOut_ENVI94", 7}, {"LuInOut_GEF_1_0_0", 3},
      {"LuInOut_Hogen", 4}, {"LuInOut_NL2", 1}, {"LuInOutAgs", 4}, {"LfInOutAgs", 19}, {"LuInOutDiss", 0},
      {"LuInOutTerrava", 6}, {"LuInOutGME", 6}, {"LfInOutGME", 6}, {"LuJEDN_FIZ", 6}, {"LfJEDN_FIZ", 12},
      {"LuK2_logo", 0}, {"LuKlasyfikacja", 4}, {"LuKoloryCPT", 0}, {"LfKoloryCPT", 32}, {"LuMAIN", 20},
      {"LfMAIN", 68}, {"LuMainExt", 0}, {"LuMG_Strona", 0}, {"Lupages", 0}, {"LuPrintDialog", 0},
      {"LfPrintDialog", 3}, {"LuRysunekExt", 6}, {"LuScaleopt", 0}, {"LfScaleopt", 3}, {"LuSharedGlobals", 0},
      {"LuSLEDZ", 0}, {"LfSLEDZ", 7}, {"LuSzablony", 1}, {"LuszraflibCPT", 3}, {"LuTABELKA", 12},
      {"LfTABELKA", 13}, {"LuUTILS", 10}, {"LuUtilsCPT", 0}, {"LuWYKRES", 0}, {"LuZAKRDLG", 1},
      {"LfZAKRDLG", 20}, {"LuZeroReductions", 0}, {"LfZeroReductions", 4},
  };
  return kList;
}

// Expected totals are 6 entries and 153 slots, with no empty export.
inline const std::vector<ExportSpec>& KeepsyLNGExports() {
  static const std::vector<ExportSpec> kList = {
      {"LuFindU", 4}, {"LfFindU", 11}, {"LuMUnit", 8}, {"LfMUnit", 32}, {"LuOpcjeForm", 11},
      {"LfOpcjeForm", 87},
  };
  return kList;
}

}  // namespace langtest
