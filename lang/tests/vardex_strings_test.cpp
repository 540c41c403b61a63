// The binding of Vardex's text tables to libVardexLNG.so.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "BindingChecks.h"
#include "VardexExports.h"
#include "lang/Text.h"
#include "lang/VardexStrings.h"

// The program is linked with --wrap=LfMAIN: every call of the export, the binding library's too,
// comes through here.
extern "C" void __real_LfMAIN(const char** table, std::int32_t high);
// The linker sends every call of LfMAIN here and __real_LfMAIN to the export itself, so each fill
// of a table, from the program or from inside the binding library, passes through this function
// before the library fills it.
extern "C" void __wrap_LfMAIN(const char** table, std::int32_t high) {
    // One entry per call, holding the table's address: filling the same table twice leaves two
    // entries with that address.
    langtest::recordedFills().push_back(table);
    // Both arguments are forwarded unchanged, so the table is filled exactly as it would be
    // without the wrap.
    __real_LfMAIN(table, high);
}

namespace {

using langtest::BoundTable;

// Every text table the program binds, one row each: its name for messages, the program's own array
// and its element count, the address of the export of the same name from VardexExports.h, and a
// last number given per row.
const std::vector<BoundTable>& tables() {
    // A function-local static is built on the first call only, so every test shares one list and
    // no order of global constructors matters.
    static const std::vector<BoundTable> kTables = {
        {"LuABORTFRM", lang::vardex::LuABORTFRM, std::size(lang::vardex::LuABORTFRM), &::LuABORTFRM, 0},
        {"LfABORTFRM", lang::vardex::LfABORTFRM, std::size(lang::vardex::LfABORTFRM), &::LfABORTFRM, 2},
        {"Luaboutfrm", lang::vardex::Luaboutfrm, std::size(lang::vardex::Luaboutfrm), &::Luaboutfrm, 4},
        {"Lfaboutfrm", lang::vardex::Lfaboutfrm, std::size(lang::vardex::Lfaboutfrm), &::Lfaboutfrm, 21},
        {"LuALARM", lang::vardex::LuALARM, std::size(lang::vardex::LuALARM), &::LuALARM, 0},
        {"LfALARM", lang::vardex::LfALARM, std::size(lang::vardex::LfALARM), &::LfALARM, 6},
        {"LuCFGINOUT", lang::vardex::LuCFGINOUT, std::size(lang::vardex::LuCFGINOUT), &::LuCFGINOUT, 7},
        {"LuColDlg", lang::vardex::LuColDlg, std::size(lang::vardex::LuColDlg), &::LuColDlg, 0},
        {"LfColDlg", lang::vardex::LfColDlg, std::size(lang::vardex::LfColDlg), &::LfColDlg, 27},
        {"LuCOMCONST_cpt", lang::vardex::LuCOMCONST_cpt, std::size(lang::vardex::LuCOMCONST_cpt), &::LuCOMCONST_cpt, 0},
        {"LuCOMFRM", lang::vardex::LuCOMFRM, std::size(lang::vardex::LuCOMFRM), &::LuCOMFRM, 18},
        {"LfCOMFRM", lang::vardex::LfCOMFRM, std::size(lang::vardex::LfCOMFRM), &::LfCOMFRM, 5},
        {"LuCOMOPT", lang::vardex::LuCOMOPT, std::size(lang::vardex::LuCOMOPT), &::LuCOMOPT, 4},
        {"LfCOMOPT", lang::vardex::LfCOMOPT, std::size(lang::vardex::LfCOMOPT), &::LfCOMOPT, 25},
        {"LuComSettings", lang::vardex::LuComSettings, std::size(lang::vardex::LuComSettings), &::LuComSettings, 4},
        {"LfComSettings", lang::vardex::LfComSettings, std::size(lang::vardex::LfComSettings), &::LfComSettings, 6},
        {"LuCONEPAR", lang::vardex::LuCONEPAR, std::size(lang::vardex::LuCONEPAR), &::LuCONEPAR, 1},
        {"LfCONEPAR", lang::vardex::LfCONEPAR, std::size(lang::vardex::LfCONEPAR), &::LfCONEPAR, 16},
        {"LuDECODE", lang::vardex::LuDECODE, std::size(lang::vardex::LuDECODE), &::LuDECODE, 3},
        {"LuDeklGlob", lang::vardex::LuDeklGlob, std::size(lang::vardex::LuDeklGlob), &::LuDeklGlob, 23},
        {"LuDELAYFRM", lang::vardex::LuDELAYFRM, std::size(lang::vardex::LuDELAYFRM), &::LuDELAYFRM, 0},
        {"LfDELAYFRM", lang::vardex::LfDELAYFRM, std::size(lang::vardex::LfDELAYFRM), &::LfDELAYFRM, 1},
        {"LfDELFRM", lang::vardex::LfDELFRM, std::size(lang::vardex::LfDELFRM), &::LfDELFRM, 1},
        {"LuDISSFREQ", lang::vardex::LuDISSFREQ, std::size(lang::vardex::LuDISSFREQ), &::LuDISSFREQ, 3},
        {"LfDISSFREQ", lang::vardex::LfDISSFREQ, std::size(lang::vardex::LfDISSFREQ), &::LfDISSFREQ, 10},
        {"LuEDFNAME", lang::vardex::LuEDFNAME, std::size(lang::vardex::LuEDFNAME), &::LuEDFNAME, 3},
        {"LfEDFNAME", lang::vardex::LfEDFNAME, std::size(lang::vardex::LfEDFNAME), &::LfEDFNAME, 3},
        {"LuFlagsFrm", lang::vardex::LuFlagsFrm, std::size(lang::vardex::LuFlagsFrm), &::LuFlagsFrm, 2},
        {"LfFlagsFrm", lang::vardex::LfFlagsFrm, std::size(lang::vardex::LfFlagsFrm), &::LfFlagsFrm, 6},
        {"LuFORMULA", lang::vardex::LuFORMULA, std::size(lang::vardex::LuFORMULA), &::LuFORMULA, 0},
        {"LuGlobalne", lang::vardex::LuGlobalne, std::size(lang::vardex::LuGlobalne), &::LuGlobalne, 0},
        {"LuINOUTFRM", lang::vardex::LuINOUTFRM, std::size(lang::vardex::LuINOUTFRM), &::LuINOUTFRM, 0},
        {"LfINOUTFRM", lang::vardex::LfINOUTFRM, std::size(lang::vardex::LfINOUTFRM), &::LfINOUTFRM, 2},
        {"LuInterpretacjaCPT", lang::vardex::LuInterpretacjaCPT, std::size(lang::vardex::LuInterpretacjaCPT),
         &::LuInterpretacjaCPT, 4},
        {"LuInterpretacjaDump", lang::vardex::LuInterpretacjaDump, std::size(lang::vardex::LuInterpretacjaDump),
         &::LuInterpretacjaDump, 5},
        {"LuLEVLFRM", lang::vardex::LuLEVLFRM, std::size(lang::vardex::LuLEVLFRM), &::LuLEVLFRM, 4},
        {"LfLEVLFRM", lang::vardex::LfLEVLFRM, std::size(lang::vardex::LfLEVLFRM), &::LfLEVLFRM, 6},
        {"LuMAIN", lang::vardex::LuMAIN, std::size(lang::vardex::LuMAIN), &::LuMAIN, 9},
        {"LfMAIN", lang::vardex::LfMAIN, std::size(lang::vardex::LfMAIN), &::LfMAIN, 24},
        {"LuMemoryRead", lang::vardex::LuMemoryRead, std::size(lang::vardex::LuMemoryRead), &::LuMemoryRead, 18},
        {"LfMemoryRead", lang::vardex::LfMemoryRead, std::size(lang::vardex::LfMemoryRead), &::LfMemoryRead, 9},
        {"LuNOTES", lang::vardex::LuNOTES, std::size(lang::vardex::LuNOTES), &::LuNOTES, 0},
        {"LfNOTES", lang::vardex::LfNOTES, std::size(lang::vardex::LfNOTES), &::LfNOTES, 3},
        {"LuOPCWYSW", lang::vardex::LuOPCWYSW, std::size(lang::vardex::LuOPCWYSW), &::LuOPCWYSW, 1},
        {"LfOPCWYSW", lang::vardex::LfOPCWYSW, std::size(lang::vardex::LfOPCWYSW), &::LfOPCWYSW, 27},
        {"LuOPTIONS", lang::vardex::LuOPTIONS, std::size(lang::vardex::LuOPTIONS), &::LuOPTIONS, 2},
        {"LfOPTIONS", lang::vardex::LfOPTIONS, std::size(lang::vardex::LfOPTIONS), &::LfOPTIONS, 33},
        {"LuOUTCPT", lang::vardex::LuOUTCPT, std::size(lang::vardex::LuOUTCPT), &::LuOUTCPT, 0},
        {"LuOUTDPT", lang::vardex::LuOUTDPT, std::size(lang::vardex::LuOUTDPT), &::LuOUTDPT, 0},
        {"LuPowerOn", lang::vardex::LuPowerOn, std::size(lang::vardex::LuPowerOn), &::LuPowerOn, 0},
        {"LfPowerOn", lang::vardex::LfPowerOn, std::size(lang::vardex::LfPowerOn), &::LfPowerOn, 1},
        {"LuPROC", lang::vardex::LuPROC, std::size(lang::vardex::LuPROC), &::LuPROC, 3},
        {"LuREJFRM", lang::vardex::LuREJFRM, std::size(lang::vardex::LuREJFRM), &::LuREJFRM, 28},
        {"LfREJFRM", lang::vardex::LfREJFRM, std::size(lang::vardex::LfREJFRM), &::LfREJFRM, 53},
        {"LuSynchroMain", lang::vardex::LuSynchroMain, std::size(lang::vardex::LuSynchroMain), &::LuSynchroMain, 2},
        {"LfSynchroMain", lang::vardex::LfSynchroMain, std::size(lang::vardex::LfSynchroMain), &::LfSynchroMain, 12},
        {"LuSynchronization", lang::vardex::LuSynchronization, std::size(lang::vardex::LuSynchronization),
         &::LuSynchronization, 0},
        {"LuTESTLOG", lang::vardex::LuTESTLOG, std::size(lang::vardex::LuTESTLOG), &::LuTESTLOG, 5},
        {"LuTEXTUTIL", lang::vardex::LuTEXTUTIL, std::size(lang::vardex::LuTEXTUTIL), &::LuTEXTUTIL, 0},
        {"LuTimeSave", lang::vardex::LuTimeSave, std::size(lang::vardex::LuTimeSave), &::LuTimeSave, 0},
        {"LuWait", lang::vardex::LuWait, std::size(lang::vardex::LuWait), &::LuWait, 0},
        {"LfWait", lang::vardex::LfWait, std::size(lang::vardex::LfWait), &::LfWait, 1},
        {"LuWARNING", lang::vardex::LuWARNING, std::size(lang::vardex::LuWARNING), &::LuWARNING, 0},
        {"LfWARNING", lang::vardex::LfWARNING, std::size(lang::vardex::LfWARNING), &::LfWARNING, 1},
        {"LuWyborKatalogu", lang::vardex::LuWyborKatalogu, std::size(lang::vardex::LuWyborKatalogu), &::LuWyborKatalogu,
         5},
        {"LfWyborKatalogu", lang::vardex::LfWyborKatalogu, std::size(lang::vardex::LfWyborKatalogu), &::LfWyborKatalogu,
         8},
        {"LuWyborPliku", lang::vardex::LuWyborPliku, std::size(lang::vardex::LuWyborPliku), &::LuWyborPliku, 2},
        {"LfWyborPliku", lang::vardex::LfWyborPliku, std::size(lang::vardex::LfWyborPliku), &::LfWyborPliku, 5},
        {"LuWyszukiwaniePliku", lang::vardex::LuWyszukiwaniePliku, std::size(lang::vardex::LuWyszukiwaniePliku),
         &::LuWyszukiwaniePliku, 0},
        {"LuZEROFRM", lang::vardex::LuZEROFRM, std::size(lang::vardex::LuZEROFRM), &::LuZEROFRM, 5},
        {"LfZEROFRM", lang::vardex::LfZEROFRM, std::size(lang::vardex::LfZEROFRM), &::LfZEROFRM, 11},
    };
    return kTables;
}

// Every row goes to the shared check, so a table is tested only once it is listed in tables()
// above.
TEST(VardexStrings, LoadLanguageStringsFillsEveryTable) { langtest::expectTablesFilled(tables()); }

// tables() is asked three times; each answer must already hold a filled LfMAIN, and the record
// kept by __wrap_LfMAIN must still show that table filled only once.
TEST(VardexStrings, TablesAreFilledOnceHoweverOftenAsked) {
    for (int i = 0; i < 3; ++i) {
        // A non-null first entry shows that the table is filled by the time tables() returns, on
        // the first call and on the later ones alike.
        EXPECT_NE(lang::vardex::tables().LfMAIN[0], nullptr);
    }
    langtest::expectFilledOnce(lang::vardex::tables().LfMAIN);
}

TEST(VardexStrings, ProgramBindsOnlyItsOwnLibraryImmediately) { langtest::expectBoundImmediately("libVardexLNG.so"); }

// LoadDeklGlobEarly fills two arrays from LuDeklGlob before the full load: 13 channel names cut to
// kDeklGlobChannelNameWidth, then 10 texts copied whole from entries 13 to 22; the full load
// afterwards must leave LuDeklGlob's pointers as they were.
TEST(VardexStrings, DeklGlobEarlyCopiesBeforeTheLoaderAndTheLoaderKeepsThePointers) {
    using lang::vardex::LuDeklGlob;
    std::array<std::string, 13> names;
    std::array<std::string, 10> other;
    // Every element starts as "stale", so an element the early load skipped keeps that text and
    // fails the comparisons below.
    names.fill("stale");
    other.fill("stale");
    // The early load runs before anything in this test asks tables() for the full load.
    lang::vardex::LoadDeklGlobEarly(names, other);

    // Spot checks at the first and last element of each array, and one name in between.
    EXPECT_EQ(names[0], "Point resistance");
    EXPECT_EQ(names[3], "Friction ratio (Qc)");
    EXPECT_EQ(names[12], "Friction ratio (Qt)");
    EXPECT_EQ(other[0], "Alarm, Tilt Derivative");
    EXPECT_EQ(other[9], "User5");
    // names[i] must equal LuDeklGlob[i] cut by copyShort to the channel-name width, for index 0 to
    // 12.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], lang::copyShort(LuDeklGlob[i], lang::vardex::kDeklGlobChannelNameWidth)) << i;
    // other[i] comes from LuDeklGlob[13 + i] without a width limit: other[0] is entry 13 and
    // other[9] entry 22.
    for (std::size_t i = 0; i < other.size(); ++i) EXPECT_EQ(other[i], LuDeklGlob[13 + i]) << i;

    // The pointers in LuDeklGlob as the early load left them, copied into a vector so they can be
    // compared after the full load.
    const std::vector<const char*> early(std::begin(LuDeklGlob), std::end(LuDeklGlob));
    (void)lang::vardex::tables();
    // tables() has just run the full load; equal vectors show that it kept every pointer the early
    // load had set, element by element.
    EXPECT_EQ(std::vector<const char*>(std::begin(LuDeklGlob), std::end(LuDeklGlob)), early);
}

}  // namespace
