// The binding of Plotra's text tables to libPlotraLNG.so.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "BindingChecks.h"
#include "PlotraExports.h"
#include "lang/PlotraStrings.h"
#include "lang/Text.h"

// The program is linked with --wrap=LfMAIN: every call of the export, the binding library's too,
// comes through here.
extern "C" void __real_LfMAIN(const char** table, std::int32_t high);
// The linker's --wrap option sends every reference to LfMAIN here, and __real_LfMAIN binds to the
// export in libPlotraLNG.so. The table address goes into langtest::recordedFills() first, and then
// the same table and High are passed on, so callers see the export's normal filling.
extern "C" void __wrap_LfMAIN(const char** table, std::int32_t high) {
    langtest::recordedFills().push_back(table);
    // Without this forwarding call, the library would fill no caller's LfMAIN table.
    __real_LfMAIN(table, high);
}

namespace {

using langtest::BoundTable;

// Each row ties one export to the program's table for it: the export name, the lang::plotra table,
// its element count from std::size, the export's address from the global namespace and the slot
// count it must fill. The 94 rows follow PlotraLNGExports in order and slot count, so a change to
// either list needs the same change in the other.
const std::vector<BoundTable>& tables() {
    // A function-local static, built on the first call and shared by every test below.
    static const std::vector<BoundTable> kTables = {
        {"Luaboutfrm", lang::plotra::Luaboutfrm, std::size(lang::plotra::Luaboutfrm), &::Luaboutfrm, 4},
        {"Lfaboutfrm", lang::plotra::Lfaboutfrm, std::size(lang::plotra::Lfaboutfrm), &::Lfaboutfrm, 19},
        {"LuButtonSet", lang::plotra::LuButtonSet, std::size(lang::plotra::LuButtonSet), &::LuButtonSet, 1},
        {"LuCFGFILE", lang::plotra::LuCFGFILE, std::size(lang::plotra::LuCFGFILE), &::LuCFGFILE, 1},
        {"LuCFGIni", lang::plotra::LuCFGIni, std::size(lang::plotra::LuCFGIni), &::LuCFGIni, 0},
        {"LuConepar", lang::plotra::LuConepar, std::size(lang::plotra::LuConepar), &::LuConepar, 0},
        {"LfConepar", lang::plotra::LfConepar, std::size(lang::plotra::LfConepar), &::LfConepar, 12},
        {"LuDaneProbek", lang::plotra::LuDaneProbek, std::size(lang::plotra::LuDaneProbek), &::LuDaneProbek, 1},
        {"LuDaneSondowania", lang::plotra::LuDaneSondowania, std::size(lang::plotra::LuDaneSondowania),
         &::LuDaneSondowania, 3},
        {"LuDefinicjeCPT", lang::plotra::LuDefinicjeCPT, std::size(lang::plotra::LuDefinicjeCPT), &::LuDefinicjeCPT,
         20},
        {"LuDefinicjeKlasyfikacji", lang::plotra::LuDefinicjeKlasyfikacji,
         std::size(lang::plotra::LuDefinicjeKlasyfikacji), &::LuDefinicjeKlasyfikacji, 4},
        {"LuDefinicjeOceny", lang::plotra::LuDefinicjeOceny, std::size(lang::plotra::LuDefinicjeOceny),
         &::LuDefinicjeOceny, 2},
        {"LuDefinicjeSlupka", lang::plotra::LuDefinicjeSlupka, std::size(lang::plotra::LuDefinicjeSlupka),
         &::LuDefinicjeSlupka, 3},
        {"LuDeklGlobalne", lang::plotra::LuDeklGlobalne, std::size(lang::plotra::LuDeklGlobalne), &::LuDeklGlobalne,
         11},
        {"LuDissgraf", lang::plotra::LuDissgraf, std::size(lang::plotra::LuDissgraf), &::LuDissgraf, 4},
        {"LfDissgraf", lang::plotra::LfDissgraf, std::size(lang::plotra::LfDissgraf), &::LfDissgraf, 2},
        {"LuDutchOptions", lang::plotra::LuDutchOptions, std::size(lang::plotra::LuDutchOptions), &::LuDutchOptions, 0},
        {"LfDutchOptions", lang::plotra::LfDutchOptions, std::size(lang::plotra::LfDutchOptions), &::LfDutchOptions, 4},
        {"LuEdKoloryWarstw", lang::plotra::LuEdKoloryWarstw, std::size(lang::plotra::LuEdKoloryWarstw),
         &::LuEdKoloryWarstw, 3},
        {"LfEdKoloryWarstw", lang::plotra::LfEdKoloryWarstw, std::size(lang::plotra::LfEdKoloryWarstw),
         &::LfEdKoloryWarstw, 5},
        {"LuExport_GEFDlg", lang::plotra::LuExport_GEFDlg, std::size(lang::plotra::LuExport_GEFDlg), &::LuExport_GEFDlg,
         2},
        {"LfExport_GEFDlg", lang::plotra::LfExport_GEFDlg, std::size(lang::plotra::LfExport_GEFDlg), &::LfExport_GEFDlg,
         8},
        {"LuExportAgsFrm", lang::plotra::LuExportAgsFrm, std::size(lang::plotra::LuExportAgsFrm), &::LuExportAgsFrm, 3},
        {"LfExportAgsFrm", lang::plotra::LfExportAgsFrm, std::size(lang::plotra::LfExportAgsFrm), &::LfExportAgsFrm,
         16},
        {"LuF_EdLinie", lang::plotra::LuF_EdLinie, std::size(lang::plotra::LuF_EdLinie), &::LuF_EdLinie, 0},
        {"LfF_EdLinie", lang::plotra::LfF_EdLinie, std::size(lang::plotra::LfF_EdLinie), &::LfF_EdLinie, 5},
        {"Luf_EdLinieLamD", lang::plotra::Luf_EdLinieLamD, std::size(lang::plotra::Luf_EdLinieLamD), &::Luf_EdLinieLamD,
         1},
        {"Lff_EdLinieLamD", lang::plotra::Lff_EdLinieLamD, std::size(lang::plotra::Lff_EdLinieLamD), &::Lff_EdLinieLamD,
         9},
        {"LuF_edtkst", lang::plotra::LuF_edtkst, std::size(lang::plotra::LuF_edtkst), &::LuF_edtkst, 0},
        {"LfF_edtkst", lang::plotra::LfF_edtkst, std::size(lang::plotra::LfF_edtkst), &::LfF_edtkst, 7},
        {"Luf_edWielobokD", lang::plotra::Luf_edWielobokD, std::size(lang::plotra::Luf_edWielobokD), &::Luf_edWielobokD,
         1},
        {"Lff_edWielobokD", lang::plotra::Lff_edWielobokD, std::size(lang::plotra::Lff_edWielobokD), &::Lff_edWielobokD,
         13},
        {"LuF_Usun", lang::plotra::LuF_Usun, std::size(lang::plotra::LuF_Usun), &::LuF_Usun, 4},
        {"LfF_Usun", lang::plotra::LfF_Usun, std::size(lang::plotra::LfF_Usun), &::LfF_Usun, 3},
        {"LuF_WybObiekt", lang::plotra::LuF_WybObiekt, std::size(lang::plotra::LuF_WybObiekt), &::LuF_WybObiekt, 10},
        {"LfF_WybObiekt", lang::plotra::LfF_WybObiekt, std::size(lang::plotra::LfF_WybObiekt), &::LfF_WybObiekt, 8},
        {"Lufg_ustst", lang::plotra::Lufg_ustst, std::size(lang::plotra::Lufg_ustst), &::Lufg_ustst, 0},
        {"Lffg_ustst", lang::plotra::Lffg_ustst, std::size(lang::plotra::Lffg_ustst), &::Lffg_ustst, 14},
        {"LuFlagViewFrm", lang::plotra::LuFlagViewFrm, std::size(lang::plotra::LuFlagViewFrm), &::LuFlagViewFrm, 6},
        {"LfFlagViewFrm", lang::plotra::LfFlagViewFrm, std::size(lang::plotra::LfFlagViewFrm), &::LfFlagViewFrm, 6},
        {"LuGRAFDLG", lang::plotra::LuGRAFDLG, std::size(lang::plotra::LuGRAFDLG), &::LuGRAFDLG, 8},
        {"LfGRAFDLG", lang::plotra::LfGRAFDLG, std::size(lang::plotra::LfGRAFDLG), &::LfGRAFDLG, 18},
        {"LuGRAPH", lang::plotra::LuGRAPH, std::size(lang::plotra::LuGRAPH), &::LuGRAPH, 3},
        {"LuGraph_DutchStd", lang::plotra::LuGraph_DutchStd, std::size(lang::plotra::LuGraph_DutchStd),
         &::LuGraph_DutchStd, 3},
        {"LuHeader_GEF", lang::plotra::LuHeader_GEF, std::size(lang::plotra::LuHeader_GEF), &::LuHeader_GEF, 25},
        {"Luheader_Hogen", lang::plotra::Luheader_Hogen, std::size(lang::plotra::Luheader_Hogen), &::Luheader_Hogen, 0},
        {"Lfheader_Hogen", lang::plotra::Lfheader_Hogen, std::size(lang::plotra::Lfheader_Hogen), &::Lfheader_Hogen, 7},
        {"Luheader_NL1", lang::plotra::Luheader_NL1, std::size(lang::plotra::Luheader_NL1), &::Luheader_NL1, 0},
        {"Lfheader_NL1", lang::plotra::Lfheader_NL1, std::size(lang::plotra::Lfheader_NL1), &::Lfheader_NL1, 5},
        {"LuHeadopt", lang::plotra::LuHeadopt, std::size(lang::plotra::LuHeadopt), &::LuHeadopt, 0},
        {"LfHeadopt", lang::plotra::LfHeadopt, std::size(lang::plotra::LfHeadopt), &::LfHeadopt, 31},
        {"LuImport_GEFDlg", lang::plotra::LuImport_GEFDlg, std::size(lang::plotra::LuImport_GEFDlg), &::LuImport_GEFDlg,
         2},
        {"LfImport_GEFDlg", lang::plotra::LfImport_GEFDlg, std::size(lang::plotra::LfImport_GEFDlg), &::LfImport_GEFDlg,
         7},
        {"LuInOut", lang::plotra::LuInOut, std::size(lang::plotra::LuInOut), &::LuInOut, 15},
        {"LuInOut_ENVI94", lang::plotra::LuInOut_ENVI94, std::size(lang::plotra::LuInOut_ENVI94), &::LuInOut_ENVI94, 7},
        {"LuInOut_GEF_1_0_0", lang::plotra::LuInOut_GEF_1_0_0, std::size(lang::plotra::LuInOut_GEF_1_0_0),
         &::LuInOut_GEF_1_0_0, 3},
        {"LuInOut_Hogen", lang::plotra::LuInOut_Hogen, std::size(lang::plotra::LuInOut_Hogen), &::LuInOut_Hogen, 4},
        {"LuInOut_NL2", lang::plotra::LuInOut_NL2, std::size(lang::plotra::LuInOut_NL2), &::LuInOut_NL2, 1},
        {"LuInOutAgs", lang::plotra::LuInOutAgs, std::size(lang::plotra::LuInOutAgs), &::LuInOutAgs, 4},
        {"LfInOutAgs", lang::plotra::LfInOutAgs, std::size(lang::plotra::LfInOutAgs), &::LfInOutAgs, 19},
        {"LuInOutDiss", lang::plotra::LuInOutDiss, std::size(lang::plotra::LuInOutDiss), &::LuInOutDiss, 0},
        {"LuInOutTerrava", lang::plotra::LuInOutTerrava, std::size(lang::plotra::LuInOutTerrava), &::LuInOutTerrava, 6},
        {"LuInOutGME", lang::plotra::LuInOutGME, std::size(lang::plotra::LuInOutGME), &::LuInOutGME, 6},
        {"LfInOutGME", lang::plotra::LfInOutGME, std::size(lang::plotra::LfInOutGME), &::LfInOutGME, 6},
        {"LuJEDN_FIZ", lang::plotra::LuJEDN_FIZ, std::size(lang::plotra::LuJEDN_FIZ), &::LuJEDN_FIZ, 6},
        {"LfJEDN_FIZ", lang::plotra::LfJEDN_FIZ, std::size(lang::plotra::LfJEDN_FIZ), &::LfJEDN_FIZ, 12},
        {"LuK2_logo", lang::plotra::LuK2_logo, std::size(lang::plotra::LuK2_logo), &::LuK2_logo, 0},
        {"LuKlasyfikacja", lang::plotra::LuKlasyfikacja, std::size(lang::plotra::LuKlasyfikacja), &::LuKlasyfikacja, 4},
        {"LuKoloryCPT", lang::plotra::LuKoloryCPT, std::size(lang::plotra::LuKoloryCPT), &::LuKoloryCPT, 0},
        {"LfKoloryCPT", lang::plotra::LfKoloryCPT, std::size(lang::plotra::LfKoloryCPT), &::LfKoloryCPT, 32},
        {"LuMAIN", lang::plotra::LuMAIN, std::size(lang::plotra::LuMAIN), &::LuMAIN, 20},
        {"LfMAIN", lang::plotra::LfMAIN, std::size(lang::plotra::LfMAIN), &::LfMAIN, 68},
        {"LuMainExt", lang::plotra::LuMainExt, std::size(lang::plotra::LuMainExt), &::LuMainExt, 0},
        {"LuMG_Strona", lang::plotra::LuMG_Strona, std::size(lang::plotra::LuMG_Strona), &::LuMG_Strona, 0},
        {"Lupages", lang::plotra::Lupages, std::size(lang::plotra::Lupages), &::Lupages, 0},
        {"LuPrintDialog", lang::plotra::LuPrintDialog, std::size(lang::plotra::LuPrintDialog), &::LuPrintDialog, 0},
        {"LfPrintDialog", lang::plotra::LfPrintDialog, std::size(lang::plotra::LfPrintDialog), &::LfPrintDialog, 3},
        {"LuRysunekExt", lang::plotra::LuRysunekExt, std::size(lang::plotra::LuRysunekExt), &::LuRysunekExt, 6},
        {"LuScaleopt", lang::plotra::LuScaleopt, std::size(lang::plotra::LuScaleopt), &::LuScaleopt, 0},
        {"LfScaleopt", lang::plotra::LfScaleopt, std::size(lang::plotra::LfScaleopt), &::LfScaleopt, 3},
        {"LuSharedGlobals", lang::plotra::LuSharedGlobals, std::size(lang::plotra::LuSharedGlobals), &::LuSharedGlobals,
         0},
        {"LuSLEDZ", lang::plotra::LuSLEDZ, std::size(lang::plotra::LuSLEDZ), &::LuSLEDZ, 0},
        {"LfSLEDZ", lang::plotra::LfSLEDZ, std::size(lang::plotra::LfSLEDZ), &::LfSLEDZ, 7},
        {"LuSzablony", lang::plotra::LuSzablony, std::size(lang::plotra::LuSzablony), &::LuSzablony, 1},
        {"LuszraflibCPT", lang::plotra::LuszraflibCPT, std::size(lang::plotra::LuszraflibCPT), &::LuszraflibCPT, 3},
        {"LuTABELKA", lang::plotra::LuTABELKA, std::size(lang::plotra::LuTABELKA), &::LuTABELKA, 12},
        {"LfTABELKA", lang::plotra::LfTABELKA, std::size(lang::plotra::LfTABELKA), &::LfTABELKA, 13},
        {"LuUTILS", lang::plotra::LuUTILS, std::size(lang::plotra::LuUTILS), &::LuUTILS, 10},
        {"LuUtilsCPT", lang::plotra::LuUtilsCPT, std::size(lang::plotra::LuUtilsCPT), &::LuUtilsCPT, 0},
        {"LuWYKRES", lang::plotra::LuWYKRES, std::size(lang::plotra::LuWYKRES), &::LuWYKRES, 0},
        {"LuZAKRDLG", lang::plotra::LuZAKRDLG, std::size(lang::plotra::LuZAKRDLG), &::LuZAKRDLG, 1},
        {"LfZAKRDLG", lang::plotra::LfZAKRDLG, std::size(lang::plotra::LfZAKRDLG), &::LfZAKRDLG, 20},
        {"LuZeroReductions", lang::plotra::LuZeroReductions, std::size(lang::plotra::LuZeroReductions),
         &::LuZeroReductions, 0},
        {"LfZeroReductions", lang::plotra::LfZeroReductions, std::size(lang::plotra::LfZeroReductions),
         &::LfZeroReductions, 4},
    };
    return kTables;
}

// Runs the shared table check over every row of tables().
TEST(PlotraStrings, LoadLanguageStringsFillsEveryTable) { langtest::expectTablesFilled(tables()); }

// Requests the tables three times before checking the fill record. If each request filled LfMAIN
// again, the wrapper above would have recorded more than one fill for that table.
TEST(PlotraStrings, TablesAreFilledOnceHoweverOftenAsked) {
    for (int i = 0; i < 3; ++i) {
        // Slot 0 of the 68-slot LfMAIN table must already be set on every request.
        EXPECT_NE(lang::plotra::tables().LfMAIN[0], nullptr);
    }
    // Runs last, after all three requests, so every fill they caused is already recorded.
    langtest::expectFilledOnce(lang::plotra::tables().LfMAIN);
}

// Passes Plotra's own soname. In the library test, the Plotra program may need only this language
// library and no other.
TEST(PlotraStrings, ProgramBindsOnlyItsOwnLibraryImmediately) { langtest::expectBoundImmediately("libPlotraLNG.so"); }

// copies[i] is slot first + i of the table, cut to `width` characters.
template <std::size_t N, std::size_t M>
void expectCopies(const std::array<std::string, N>& copies, const char* const (&table)[M], std::size_t first,
                  std::size_t width = std::numeric_limits<std::size_t>::max()) {
    // Fails compilation when a copy array is longer than the table it is compared with; for
    // example, 21 GEF copies need a table of at least 21 elements.
    static_assert(N <= M);
    // Walks the copies in order; copy i belongs to slot first + i.
    for (std::size_t i = 0; i < N; ++i) {
        // ASSERT ends the helper at the first null slot, so no null text is handed to
        // lang::copyShort.
        ASSERT_NE(table[first + i], nullptr) << "slot " << first + i;
        // Without a width argument the limit is the largest size_t, so each copy is expected to
        // match its slot in full.
        EXPECT_EQ(copies[i], lang::copyShort(table[first + i], width)) << "slot " << first + i;
    }
}

// Each Load...Early call fills a fixed-size std::array with a run of consecutive slots from one
// export. Spot checks pin a few known texts, and then expectCopies ties every element to its slot,
// start offset and width.
TEST(PlotraStrings, EarlyCopiesTakeTheirSlotsBeforeTheLoaderRuns) {
    namespace P = lang::plotra;

    std::array<std::string, 20> channels;
    // Takes 20 copies from LuDefinicjeCPT, which has exactly 20 slots, so the run covers slots 0
    // to 19.
    P::LoadDefinicjeCptEarly(channels);
    EXPECT_EQ(channels[0], "Point resistance");
    // A text made of one blank must survive the width cut unchanged. It is the same slot 8 that
    // the byte-for-byte library test checks.
    EXPECT_EQ(channels[8], " ");
    EXPECT_EQ(channels[16], "Hydrostatic pressure");
    // Compares at kDefinicjeCptNameWidth, so a copy longer than that width would fail here.
    expectCopies(channels, P::LuDefinicjeCPT, 0, P::kDefinicjeCptNameWidth);

    std::array<std::string, 10> globals;
    // Takes 10 copies from LuDeklGlobalne, starting at slot 1 rather than 0.
    P::LoadDeklGlobalneEarly(globals);
    EXPECT_EQ(globals[0], "Alarm, Tilt Derivative");
    // globals[9] is slot 10, the last of that export's 11 slots.
    EXPECT_EQ(globals[9], "User5");
    // first = 1 matches that offset: globals[0] must equal slot 1, and slot 0 is never copied.
    expectCopies(globals, P::LuDeklGlobalne, 1);

    std::array<std::string, 12> titleBlock;
    // Takes 12 copies covering all 12 slots of LuTABELKA, compared at kTabelkaTextWidth.
    P::LoadTabelkaEarly(titleBlock);
    EXPECT_EQ(titleBlock[0], "Test no:");
    // titleBlock[11] is slot 11, the last one.
    EXPECT_EQ(titleBlock[11], "Comments");
    expectCopies(titleBlock, P::LuTABELKA, 0, P::kTabelkaTextWidth);

    std::array<std::string, 21> gef;
    // Takes 21 copies from the 25-slot LuHeader_GEF, so slots 0 to 20 are copied and slots 21 to
    // 24 are not.
    P::LoadHeaderGefEarly(gef);
    EXPECT_EQ(gef[0], "penetration length");
    // gef[20] is slot 20, the last slot copied.
    EXPECT_EQ(gef[20], "Depth");
    // No width is given, so each copy must match its slot in full.
    expectCopies(gef, P::LuHeader_GEF, 0);

    std::array<std::string, 8> filters;
    // Takes 8 copies from the 15-slot LuInOut, starting at slot 7, so they cover slots 7 to 14.
    P::LoadInOutEarly(filters);
    EXPECT_EQ(filters[0], "Miravo files (*.CPD)");
    // filters[3] is slot 7 + 3 = 10, the same filter text the library test checks byte for byte.
    EXPECT_EQ(filters[3], "v.d. Berg 2 (*.0?\?)");
    EXPECT_EQ(filters[7], "AGS (*.AGS)");
    // first = 7 puts copy 0 at slot 7 and copy 7 at slot 14, the table's last slot.
    expectCopies(filters, P::LuInOut, 7);
}

}  // namespace
