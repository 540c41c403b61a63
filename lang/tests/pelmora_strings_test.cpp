// The binding of Pelmora's text tables to libPelmoraLNG.so.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "BindingChecks.h"
#include "PelmoraExports.h"
#include "lang/PelmoraStrings.h"
#include "lang/Text.h"

// The program is linked with --wrap=LfMainFrm: every call of the export, the binding library's too,
// comes through here.
extern "C" void __real_LfMainFrm(const char** table, std::int32_t high);
// With --wrap, every reference to LfMainFrm resolves to this function, and __real_LfMainFrm
// resolves to the export itself. The table address is appended to langtest::recordedFills(), and
// then the same table and High are forwarded, so filling behaves as it would without the wrapper.
extern "C" void __wrap_LfMainFrm(const char** table, std::int32_t high) {
    langtest::recordedFills().push_back(table);
    __real_LfMainFrm(table, high);
}

namespace {

using langtest::BoundTable;

// Each row gives the export name, the program's table, its element count from std::size, the
// address of the export and the slot count. The slot counts must match PelmoraLNGExports.
const std::vector<BoundTable>& tables() {
    // Built on the first call and shared by every test in this file.
    static const std::vector<BoundTable> kTables = {
        {"Luaboutfrm", lang::pelmora::Luaboutfrm, std::size(lang::pelmora::Luaboutfrm), &::Luaboutfrm, 4},
        {"Lfaboutfrm", lang::pelmora::Lfaboutfrm, std::size(lang::pelmora::Lfaboutfrm), &::Lfaboutfrm, 20},
        {"LuAddFrm", lang::pelmora::LuAddFrm, std::size(lang::pelmora::LuAddFrm), &::LuAddFrm, 8},
        {"LfAddFrm", lang::pelmora::LfAddFrm, std::size(lang::pelmora::LfAddFrm), &::LfAddFrm, 31},
        {"LuColorFrm", lang::pelmora::LuColorFrm, std::size(lang::pelmora::LuColorFrm), &::LuColorFrm, 0},
        {"LfColorFrm", lang::pelmora::LfColorFrm, std::size(lang::pelmora::LfColorFrm), &::LfColorFrm, 32},
        {"LuDeleteFrm", lang::pelmora::LuDeleteFrm, std::size(lang::pelmora::LuDeleteFrm), &::LuDeleteFrm, 0},
        {"LfDeleteFrm", lang::pelmora::LfDeleteFrm, std::size(lang::pelmora::LfDeleteFrm), &::LfDeleteFrm, 3},
        {"LuEditFrm", lang::pelmora::LuEditFrm, std::size(lang::pelmora::LuEditFrm), &::LuEditFrm, 7},
        {"LfEditFrm", lang::pelmora::LfEditFrm, std::size(lang::pelmora::LfEditFrm), &::LfEditFrm, 31},
        {"LuMainFrm", lang::pelmora::LuMainFrm, std::size(lang::pelmora::LuMainFrm), &::LuMainFrm, 1},
        {"LfMainFrm", lang::pelmora::LfMainFrm, std::size(lang::pelmora::LfMainFrm), &::LfMainFrm, 55},
        {"LuNewCalFrm", lang::pelmora::LuNewCalFrm, std::size(lang::pelmora::LuNewCalFrm), &::LuNewCalFrm, 3},
        {"LfNewCalFrm", lang::pelmora::LfNewCalFrm, std::size(lang::pelmora::LfNewCalFrm), &::LfNewCalFrm, 3},
        {"LuNewServFrm", lang::pelmora::LuNewServFrm, std::size(lang::pelmora::LuNewServFrm), &::LuNewServFrm, 2},
        {"LfNewServFrm", lang::pelmora::LfNewServFrm, std::size(lang::pelmora::LfNewServFrm), &::LfNewServFrm, 3},
        {"LuRangeFrm", lang::pelmora::LuRangeFrm, std::size(lang::pelmora::LuRangeFrm), &::LuRangeFrm, 1},
        {"LfRangeFrm", lang::pelmora::LfRangeFrm, std::size(lang::pelmora::LfRangeFrm), &::LfRangeFrm, 3},
        {"LuReportOptFrm", lang::pelmora::LuReportOptFrm, std::size(lang::pelmora::LuReportOptFrm), &::LuReportOptFrm,
         49},
        {"LfReportOptFrm", lang::pelmora::LfReportOptFrm, std::size(lang::pelmora::LfReportOptFrm), &::LfReportOptFrm,
         14},
        {"LuServFrm", lang::pelmora::LuServFrm, std::size(lang::pelmora::LuServFrm), &::LuServFrm, 0},
        {"LfServFrm", lang::pelmora::LfServFrm, std::size(lang::pelmora::LfServFrm), &::LfServFrm, 9},
    };
    return kTables;
}

// Runs the shared table check over all 22 rows.
TEST(PelmoraStrings, LoadLanguageStringsFillsEveryTable) { langtest::expectTablesFilled(tables()); }

// Requests the tables three times before checking the fill record. If each request filled
// LfMainFrm again, the wrapper above would have recorded more than one fill for that table.
TEST(PelmoraStrings, TablesAreFilledOnceHoweverOftenAsked) {
    for (int i = 0; i < 3; ++i) {
        // Slot 0 of the 55-slot LfMainFrm table must already be set on every request.
        EXPECT_NE(lang::pelmora::tables().LfMainFrm[0], nullptr);
    }
    // Runs last, after all three requests, so every fill they caused is already recorded.
    langtest::expectFilledOnce(lang::pelmora::tables().LfMainFrm);
}

// Passes Pelmora's own soname. In the library test, the Pelmora program may need only this
// language library and no other.
TEST(PelmoraStrings, ProgramBindsOnlyItsOwnLibraryImmediately) { langtest::expectBoundImmediately("libPelmoraLNG.so"); }

}  // namespace
