/*
 * Fills the program's text tables once through tables() and copies fixed runs of slots into the
 * callers' own strings. The constructor hands each table to the export of the same name. A
 * function-local static makes that happen on the first call only, and every later call returns the
 * same object. The Load functions call tables() themselves, so they fill the tables on demand and
 * may run while static objects are being initialised. None of them checks bounds: each start
 * offset plus its array size must stay within the table's slot count.
 */
#include "lang/PlotraStrings.h"

#include <cstddef>
#include <cstdint>

#include "FillTable.h"
#include "PlotraExports.h"
#include "lang/Text.h"

namespace lang::plotra {

namespace {

// The tables, filled in place by the constructor: every export of the library called once with its
// table.
struct FilledTables : Tables {
    FilledTables() {
        // The global-scope prefix names the export. The bare name is the inherited table member of
        // the same name, which hides the export inside the struct.
        fillTable(&::Luaboutfrm, Luaboutfrm);
        fillTable(&::Lfaboutfrm, Lfaboutfrm);
        fillTable(&::LuButtonSet, LuButtonSet);
        fillTable(&::LuCFGFILE, LuCFGFILE);
        fillTable(&::LuCFGIni, LuCFGIni);
        fillTable(&::LuConepar, LuConepar);
        fillTable(&::LfConepar, LfConepar);
        fillTable(&::LuDaneProbek, LuDaneProbek);
        fillTable(&::LuDaneSondowania, LuDaneSondowania);
        fillTable(&::LuDefinicjeCPT, LuDefinicjeCPT);
        fillTable(&::LuDefinicjeKlasyfikacji, LuDefinicjeKlasyfikacji);
        fillTable(&::LuDefinicjeOceny, LuDefinicjeOceny);
        fillTable(&::LuDefinicjeSlupka, LuDefinicjeSlupka);
        fillTable(&::LuDeklGlobalne, LuDeklGlobalne);
        fillTable(&::LuDissgraf, LuDissgraf);
        fillTable(&::LfDissgraf, LfDissgraf);
        fillTable(&::LuDutchOptions, LuDutchOptions);
        fillTable(&::LfDutchOptions, LfDutchOptions);
        fillTable(&::LuEdKoloryWarstw, LuEdKoloryWarstw);
        fillTable(&::LfEdKoloryWarstw, LfEdKoloryWarstw);
        fillTable(&::LuExport_GEFDlg, LuExport_GEFDlg);
        fillTable(&::LfExport_GEFDlg, LfExport_GEFDlg);
        fillTable(&::LuExportAgsFrm, LuExportAgsFrm);
        fillTable(&::LfExportAgsFrm, LfExportAgsFrm);
        fillTable(&::LuF_EdLinie, LuF_EdLinie);
        fillTable(&::LfF_EdLinie, LfF_EdLinie);
        fillTable(&::Luf_EdLinieLamD, Luf_EdLinieLamD);
        fillTable(&::Lff_EdLinieLamD, Lff_EdLinieLamD);
        fillTable(&::LuF_edtkst, LuF_edtkst);
        fillTable(&::LfF_edtkst, LfF_edtkst);
        fillTable(&::Luf_edWielobokD, Luf_edWielobokD);
        fillTable(&::Lff_edWielobokD, Lff_edWielobokD);
        fillTable(&::LuF_Usun, LuF_Usun);
        fillTable(&::LfF_Usun, LfF_Usun);
        fillTable(&::LuF_WybObiekt, LuF_WybObiekt);
        fillTable(&::LfF_WybObiekt, LfF_WybObiekt);
        fillTable(&::Lufg_ustst, Lufg_ustst);
        fillTable(&::Lffg_ustst, Lffg_ustst);
        fillTable(&::LuFlagViewFrm, LuFlagViewFrm);
        fillTable(&::LfFlagViewFrm, LfFlagViewFrm);
        fillTable(&::LuGRAFDLG, LuGRAFDLG);
        fillTable(&::LfGRAFDLG, LfGRAFDLG);
        fillTable(&::LuGRAPH, LuGRAPH);
        fillTable(&::LuGraph_DutchStd, LuGraph_DutchStd);
        fillTable(&::LuHeader_GEF, LuHeader_GEF);
        fillTable(&::Luheader_Hogen, Luheader_Hogen);
        fillTable(&::Lfheader_Hogen, Lfheader_Hogen);
        fillTable(&::Luheader_NL1, Luheader_NL1);
        fillTable(&::Lfheader_NL1, Lfheader_NL1);
        fillTable(&::LuHeadopt, LuHeadopt);
        fillTable(&::LfHeadopt, LfHeadopt);
        fillTable(&::LuImport_GEFDlg, LuImport_GEFDlg);
        fillTable(&::LfImport_GEFDlg, LfImport_GEFDlg);
        fillTable(&::LuInOut, LuInOut);
        fillTable(&::LuInOut_ENVI94, LuInOut_ENVI94);
        fillTable(&::LuInOut_GEF_1_0_0, LuInOut_GEF_1_0_0);
        fillTable(&::LuInOut_Hogen, LuInOut_Hogen);
        fillTable(&::LuInOut_NL2, LuInOut_NL2);
        fillTable(&::LuInOutAgs, LuInOutAgs);
        fillTable(&::LfInOutAgs, LfInOutAgs);
        fillTable(&::LuInOutDiss, LuInOutDiss);
        fillTable(&::LuInOutTerrava, LuInOutTerrava);
        fillTable(&::LuInOutGME, LuInOutGME);
        fillTable(&::LfInOutGME, LfInOutGME);
        fillTable(&::LuJEDN_FIZ, LuJEDN_FIZ);
        fillTable(&::LfJEDN_FIZ, LfJEDN_FIZ);
        fillTable(&::LuK2_logo, LuK2_logo);
        fillTable(&::LuKlasyfikacja, LuKlasyfikacja);
        fillTable(&::LuKoloryCPT, LuKoloryCPT);
        fillTable(&::LfKoloryCPT, LfKoloryCPT);
        fillTable(&::LuMAIN, LuMAIN);
        fillTable(&::LfMAIN, LfMAIN);
        fillTable(&::LuMainExt, LuMainExt);
        fillTable(&::LuMG_Strona, LuMG_Strona);
        fillTable(&::Lupages, Lupages);
        fillTable(&::LuPrintDialog, LuPrintDialog);
        fillTable(&::LfPrintDialog, LfPrintDialog);
        fillTable(&::LuRysunekExt, LuRysunekExt);
        fillTable(&::LuScaleopt, LuScaleopt);
        fillTable(&::LfScaleopt, LfScaleopt);
        fillTable(&::LuSharedGlobals, LuSharedGlobals);
        fillTable(&::LuSLEDZ, LuSLEDZ);
        fillTable(&::LfSLEDZ, LfSLEDZ);
        fillTable(&::LuSzablony, LuSzablony);
        fillTable(&::LuszraflibCPT, LuszraflibCPT);
        fillTable(&::LuTABELKA, LuTABELKA);
        fillTable(&::LfTABELKA, LfTABELKA);
        fillTable(&::LuUTILS, LuUTILS);
        fillTable(&::LuUtilsCPT, LuUtilsCPT);
        fillTable(&::LuWYKRES, LuWYKRES);
        fillTable(&::LuZAKRDLG, LuZAKRDLG);
        fillTable(&::LfZAKRDLG, LfZAKRDLG);
        fillTable(&::LuZeroReductions, LuZeroReductions);
        fillTable(&::LfZeroReductions, LfZeroReductions);
    }
};

}  // namespace

const Tables& tables() {
    // Initialised on the first call only, with one thread doing the work while concurrent callers
    // wait; it is returned through its Tables base.
    static const FilledTables filled;
    return filled;
}

void LoadDefinicjeCptEarly(std::array<std::string, 20>& channelNames) {
    // The table has 20 slots and the array holds 20 strings, so slot i goes to name i and every
    // slot is copied.
    const auto& table = tables().LuDefinicjeCPT;
    for (std::size_t i = 0; i < channelNames.size(); ++i)
        channelNames[i] = lang::copyShort(table[i], kDefinicjeCptNameWidth);
}

void LoadDeklGlobalneEarly(std::array<std::string, 10>& texts) {
    const auto& table = tables().LuDeklGlobalne;
    // Slot 0 is skipped: texts[0] comes from slot 1 and texts[9] from slot 10, the last of the
    // table's 11 slots.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(table[1 + i]);
}

void LoadTabelkaEarly(std::array<std::string, 12>& texts) {
    const auto& table = tables().LuTABELKA;
    // Copies all 12 slots of the 12-slot table, slot i to text i.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyShort(table[i], kTabelkaTextWidth);
}

void LoadHeaderGefEarly(std::array<std::string, 21>& texts) {
    const auto& table = tables().LuHeader_GEF;
    // Only the first 21 of the table's 25 slots are copied; slots 21-24 are not read here.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(table[i]);
}

void LoadInOutEarly(std::array<std::string, 8>& texts) {
    const auto& table = tables().LuInOut;
    // Offset 7 means texts[0] is slot 7 and texts[7] is slot 14, the last of the table's 15 slots;
    // slots 0-6 are skipped.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = lang::copyText(table[7 + i]);
}

}  // namespace lang::plotra
