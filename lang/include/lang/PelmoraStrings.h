#pragma once
// The text tables of the cone database program Pelmora, filled from its language library libPelmoraLNG.so.
//
// One table per export of the library, named as the export, indexed by slot. A table whose export has
// no texts has one element, which stays null. The pointers are Windows-1250 texts owned by the
// library; they stay valid for the whole run. Decode them for display with lang::lng (lang/Text.h).
//
// The library is linked, so the texts are fixed for the run: the tables are read-only, filled once
// by tables() on first use. Each table is also reachable by its own name, a read-only reference
// into tables(). A reference that a file reads is bound (and so the tables filled) while the
// program's static objects are initialised, before any static object defined after this header in
// that file: such an object may read the tables in its initialiser.

namespace lang::pelmora {

// Every table of the program, as its export fills it; each slot is null until then.
struct Tables {
    const char* Luaboutfrm[4]{};
    const char* Lfaboutfrm[20]{};
    const char* LuAddFrm[8]{};
    const char* LfAddFrm[31]{};
    const char* LuColorFrm[1]{};  // no texts: element 0 stays null
    const char* LfColorFrm[32]{};
    const char* LuDeleteFrm[1]{};  // no texts: element 0 stays null
    const char* LfDeleteFrm[3]{};
    const char* LuEditFrm[7]{};
    const char* LfEditFrm[31]{};
    const char* LuMainFrm[1]{};
    const char* LfMainFrm[55]{};
    const char* LuNewCalFrm[3]{};
    const char* LfNewCalFrm[3]{};
    const char* LuNewServFrm[2]{};
    const char* LfNewServFrm[3]{};
    const char* LuRangeFrm[1]{};
    const char* LfRangeFrm[3]{};
    const char* LuReportOptFrm[49]{};
    const char* LfReportOptFrm[14]{};
    const char* LuServFrm[1]{};  // no texts: element 0 stays null
    const char* LfServFrm[9]{};
};

// The tables. The first call fills them by calling every export of PelmoraLNG once with its table
// (thread-safe); every call returns the same tables.
const Tables& tables();

// Each table by its own name, read-only.
inline const char* const (&Luaboutfrm)[4] = tables().Luaboutfrm;
inline const char* const (&Lfaboutfrm)[20] = tables().Lfaboutfrm;
inline const char* const (&LuAddFrm)[8] = tables().LuAddFrm;
inline const char* const (&LfAddFrm)[31] = tables().LfAddFrm;
inline const char* const (&LuColorFrm)[1] = tables().LuColorFrm;
inline const char* const (&LfColorFrm)[32] = tables().LfColorFrm;
inline const char* const (&LuDeleteFrm)[1] = tables().LuDeleteFrm;
inline const char* const (&LfDeleteFrm)[3] = tables().LfDeleteFrm;
inline const char* const (&LuEditFrm)[7] = tables().LuEditFrm;
inline const char* const (&LfEditFrm)[31] = tables().LfEditFrm;
inline const char* const (&LuMainFrm)[1] = tables().LuMainFrm;
inline const char* const (&LfMainFrm)[55] = tables().LfMainFrm;
inline const char* const (&LuNewCalFrm)[3] = tables().LuNewCalFrm;
inline const char* const (&LfNewCalFrm)[3] = tables().LfNewCalFrm;
inline const char* const (&LuNewServFrm)[2] = tables().LuNewServFrm;
inline const char* const (&LfNewServFrm)[3] = tables().LfNewServFrm;
inline const char* const (&LuRangeFrm)[1] = tables().LuRangeFrm;
inline const char* const (&LfRangeFrm)[3] = tables().LfRangeFrm;
inline const char* const (&LuReportOptFrm)[49] = tables().LuReportOptFrm;
inline const char* const (&LfReportOptFrm)[14] = tables().LfReportOptFrm;
inline const char* const (&LuServFrm)[1] = tables().LuServFrm;
inline const char* const (&LfServFrm)[9] = tables().LfServFrm;

}  // namespace lang::pelmora
