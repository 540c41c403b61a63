#pragma once
// The text tables of the cone database program Pelmora, filled from its language library libPelmoraLNG.so.
//
// One table per export of the library, named as the export, indexed by slot. A table whose export has
// no texts has one element, which stays null. The pointers are Windows-1250 texts owned by the
// library; they stay valid for the whole run. Decode them for display with lang::lng (lang/Text.h).

namespace lang::pelmora {

extern const char* Luaboutfrm[4];
extern const char* Lfaboutfrm[20];
extern const char* LuAddFrm[8];
extern const char* LfAddFrm[31];
extern const char* LuColorFrm[1];  // no texts: element 0 stays null
extern const char* LfColorFrm[32];
extern const char* LuDeleteFrm[1];  // no texts: element 0 stays null
extern const char* LfDeleteFrm[3];
extern const char* LuEditFrm[7];
extern const char* LfEditFrm[31];
extern const char* LuMainFrm[1];
extern const char* LfMainFrm[55];
extern const char* LuNewCalFrm[3];
extern const char* LfNewCalFrm[3];
extern const char* LuNewServFrm[2];
extern const char* LfNewServFrm[3];
extern const char* LuRangeFrm[1];
extern const char* LfRangeFrm[3];
extern const char* LuReportOptFrm[49];
extern const char* LfReportOptFrm[14];
extern const char* LuServFrm[1];  // no texts: element 0 stays null
extern const char* LfServFrm[9];

// Calls every export of PelmoraLNG once with its table, filling all tables above. The program
// calls it once at start-up, before any window is created.
void LoadLanguageStrings();

}  // namespace lang::pelmora
