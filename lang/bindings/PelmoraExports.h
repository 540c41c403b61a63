/*
 * Declares the exports that fill the text tables, with C linkage so the names match the library's
 * symbols.
 */
#pragma once
// The exports of PelmoraLNG, as the binding library imports them.
#include <cstdint>

extern "C" {
// Each export takes the first slot of a table and the index of its last slot, so a 4-slot table is
// passed with high 3. Callers reach these exports through the global scope, because the table
// members share their names.
void Luaboutfrm(const char** table, std::int32_t high);
void Lfaboutfrm(const char** table, std::int32_t high);
void LuAddFrm(const char** table, std::int32_t high);
void LfAddFrm(const char** table, std::int32_t high);
void LuColorFrm(const char** table, std::int32_t high);
void LfColorFrm(const char** table, std::int32_t high);
void LuDeleteFrm(const char** table, std::int32_t high);
void LfDeleteFrm(const char** table, std::int32_t high);
void LuEditFrm(const char** table, std::int32_t high);
void LfEditFrm(const char** table, std::int32_t high);
void LuMainFrm(const char** table, std::int32_t high);
void LfMainFrm(const char** table, std::int32_t high);
void LuNewCalFrm(const char** table, std::int32_t high);
void LfNewCalFrm(const char** table, std::int32_t high);
void LuNewServFrm(const char** table, std::int32_t high);
void LfNewServFrm(const char** table, std::int32_t high);
void LuRangeFrm(const char** table, std::int32_t high);
void LfRangeFrm(const char** table, std::int32_t high);
void LuReportOptFrm(const char** table, std::int32_t high);
void LfReportOptFrm(const char** table, std::int32_t high);
void LuServFrm(const char** table, std::int32_t high);
void LfServFrm(const char** table, std::int32_t high);
}
