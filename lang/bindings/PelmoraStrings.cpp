#include "lang/PelmoraStrings.h"

#include <cstddef>
#include <cstdint>

#include "PelmoraExports.h"
#include "lang/Text.h"

namespace lang::pelmora {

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
        fill(&::LuAddFrm, LuAddFrm);
        fill(&::LfAddFrm, LfAddFrm);
        fill(&::LuColorFrm, LuColorFrm);
        fill(&::LfColorFrm, LfColorFrm);
        fill(&::LuDeleteFrm, LuDeleteFrm);
        fill(&::LfDeleteFrm, LfDeleteFrm);
        fill(&::LuEditFrm, LuEditFrm);
        fill(&::LfEditFrm, LfEditFrm);
        fill(&::LuMainFrm, LuMainFrm);
        fill(&::LfMainFrm, LfMainFrm);
        fill(&::LuNewCalFrm, LuNewCalFrm);
        fill(&::LfNewCalFrm, LfNewCalFrm);
        fill(&::LuNewServFrm, LuNewServFrm);
        fill(&::LfNewServFrm, LfNewServFrm);
        fill(&::LuRangeFrm, LuRangeFrm);
        fill(&::LfRangeFrm, LfRangeFrm);
        fill(&::LuReportOptFrm, LuReportOptFrm);
        fill(&::LfReportOptFrm, LfReportOptFrm);
        fill(&::LuServFrm, LuServFrm);
        fill(&::LfServFrm, LfServFrm);
    }
};

}  // namespace

const Tables& tables() {
    static const FilledTables filled;
    return filled;
}

void LoadLanguageStrings() { (void)tables(); }

}  // namespace lang::pelmora
