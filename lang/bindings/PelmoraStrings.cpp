#include "lang/PelmoraStrings.h"

#include <cstddef>
#include <cstdint>

#include "PelmoraExports.h"
#include "lang/Text.h"

namespace lang::pelmora {

const char* Luaboutfrm[4] = {};
const char* Lfaboutfrm[20] = {};
const char* LuAddFrm[8] = {};
const char* LfAddFrm[31] = {};
const char* LuColorFrm[1] = {};
const char* LfColorFrm[32] = {};
const char* LuDeleteFrm[1] = {};
const char* LfDeleteFrm[3] = {};
const char* LuEditFrm[7] = {};
const char* LfEditFrm[31] = {};
const char* LuMainFrm[1] = {};
const char* LfMainFrm[55] = {};
const char* LuNewCalFrm[3] = {};
const char* LfNewCalFrm[3] = {};
const char* LuNewServFrm[2] = {};
const char* LfNewServFrm[3] = {};
const char* LuRangeFrm[1] = {};
const char* LfRangeFrm[3] = {};
const char* LuReportOptFrm[49] = {};
const char* LfReportOptFrm[14] = {};
const char* LuServFrm[1] = {};
const char* LfServFrm[9] = {};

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

}  // namespace lang::pelmora
