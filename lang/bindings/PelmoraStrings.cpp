/*
 * Fills the read-only text tables once. tables() builds a function-local static whose constructor
 * hands every table to the export of the same name, and every later call returns that same object.
 */
#include "lang/PelmoraStrings.h"

#include <cstddef>
#include <cstdint>

#include "FillTable.h"
#include "PelmoraExports.h"
#include "lang/Text.h"

namespace lang::pelmora {

namespace {

// The tables, filled in place by the constructor: every export of the library called once with its
// table.
struct FilledTables : Tables {
    FilledTables() {
        // The global-scope prefix picks the export. The bare name is the inherited table member,
        // which hides the export inside the struct.
        fillTable(&::Luaboutfrm, Luaboutfrm);
        fillTable(&::Lfaboutfrm, Lfaboutfrm);
        fillTable(&::LuAddFrm, LuAddFrm);
        fillTable(&::LfAddFrm, LfAddFrm);
        fillTable(&::LuColorFrm, LuColorFrm);
        fillTable(&::LfColorFrm, LfColorFrm);
        fillTable(&::LuDeleteFrm, LuDeleteFrm);
        fillTable(&::LfDeleteFrm, LfDeleteFrm);
        fillTable(&::LuEditFrm, LuEditFrm);
        fillTable(&::LfEditFrm, LfEditFrm);
        fillTable(&::LuMainFrm, LuMainFrm);
        fillTable(&::LfMainFrm, LfMainFrm);
        fillTable(&::LuNewCalFrm, LuNewCalFrm);
        fillTable(&::LfNewCalFrm, LfNewCalFrm);
        fillTable(&::LuNewServFrm, LuNewServFrm);
        fillTable(&::LfNewServFrm, LfNewServFrm);
        fillTable(&::LuRangeFrm, LuRangeFrm);
        fillTable(&::LfRangeFrm, LfRangeFrm);
        fillTable(&::LuReportOptFrm, LuReportOptFrm);
        fillTable(&::LfReportOptFrm, LfReportOptFrm);
        fillTable(&::LuServFrm, LuServFrm);
        fillTable(&::LfServFrm, LfServFrm);
    }
};

}  // namespace

const Tables& tables() {
    // Built on the first call only; the language guarantees that one thread initialises it while
    // the others wait.
    static const FilledTables filled;
    return filled;
}

}  // namespace lang::pelmora
