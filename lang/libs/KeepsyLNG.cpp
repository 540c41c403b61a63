// Language library KeepsyLNG: the English texts of the test browser Keepsy, which loads this library itself.
//
// One export per unit or form: "Lu<unit>" stores the unit's run-time texts, "Lf<unit>" the captions
// of its form. Texts are Windows-1250 bytes. Each distinct text of an export is one named array, so
// slots of one export with the same text receive the same pointer and no text is shared between
// exports. Slot numbers are part of the interface: programs address texts by export and slot.
#include "LangExport.h"

namespace {

// LuFindU
static const char kLuFindU_0[] = "Enter file name ";
static const char kLuFindU_1[] = "Local hard drives ";
static const char kLuFindU_2[] = "Browse...";
// Four slots but only three texts. Slot 3 reuses kLuFindU_2, so a caller comparing table[2] with
// table[3] finds the same pointer. A caller passing high 2 receives slots 0-2 only, and its
// table[3] keeps whatever it held before.
static const char* const kLuFindUSlots[4] = {
    kLuFindU_0,
    kLuFindU_1,
    kLuFindU_2,
    kLuFindU_2,
};

// LfFindU
static const char kLfFindU_0[] = "File find";
// No text repeats here. Each name kLfFindU_k therefore sits in slot k of the list below, and a
// change of wording touches just one slot.
static const char kLfFindU_1[] = "Directory";
static const char kLfFindU_2[] = "File name";
static const char kLfFindU_3[] = "Size";
static const char kLfFindU_4[] = "Enter all or part of file name:";
static const char kLfFindU_5[] = "Select path to search:";
static const char kLfFindU_6[] = "Start search";
static const char kLfFindU_7[] = "OK";
static const char kLfFindU_8[] = "Cancel";
// The \r\n pairs are bytes inside the text and split the caption into three lines. The space
// before each pair is kept as part of the text.
static const char kLfFindU_9[] = "Go to \r\nselected \r\nfolder";
static const char kLfFindU_10[] = "Include\r\nsubdirectories";
// Eleven slots, one per text in name order. A caller table of 11 elements (high 10) takes them
// all; with high 5 the caller gets slots 0-5.
static const char* const kLfFindUSlots[11] = {
    kLfFindU_0, kLfFindU_1, kLfFindU_2, kLfFindU_3, kLfFindU_4,  kLfFindU_5,
    kLfFindU_6, kLfFindU_7, kLfFindU_8, kLfFindU_9, kLfFindU_10,
};

// LuMUnit
static const char kLuMUnit_0[] = "Directory does not exist.";
static const char kLuMUnit_1[] = "NOT";
// Slots 1 and 2 are kept as two separate texts. Joining them into one would move slots 3-7 down by
// one, and callers address texts by slot number.
static const char kLuMUnit_2[] = "SUPPORTED";
static const char kLuMUnit_3[] = "Depth=";
static const char kLuMUnit_4[] = "Test: ";
static const char kLuMUnit_5[] = "New name empty. Can't continue.";
static const char kLuMUnit_6[] = "Enter name:";
static const char kLuMUnit_7[] = "New Folder";
// Eight slots, each text used once, in name order.
static const char* const kLuMUnitSlots[8] = {
    kLuMUnit_0, kLuMUnit_1, kLuMUnit_2, kLuMUnit_3, kLuMUnit_4, kLuMUnit_5, kLuMUnit_6, kLuMUnit_7,
};

// LfMUnit
static const char kLfMUnit_0[] = "VARDEX Presentation ";
static const char kLfMUnit_1[] = "Create new directory";
// This array holds the same bytes as kLfFindU_2 but is a separate array. The two exports hand out
// different pointers for equal wording, so pointer equality can't match texts across exports.
static const char kLfMUnit_2[] = "File name";
static const char kLfMUnit_3[] = "General";
// The & is one byte of the text like any other. It is copied and counted by the caller together
// with the rest.
static const char kLfMUnit_4[] = "&Water table [m]:";
static const char kLfMUnit_5[] = "Operator:";
static const char kLfMUnit_6[] = "Project No:";
static const char kLfMUnit_7[] = "&Date:";
static const char kLfMUnit_8[] = "Borehole No:";
static const char kLfMUnit_9[] = "&Test No:";
static const char kLfMUnit_10[] = "&Pre-drilling depth [m]:";
static const char kLfMUnit_11[] = "Coord";
static const char kLfMUnit_12[] = "Own Coordinates";
static const char kLfMUnit_13[] = "&X [m]";
static const char kLfMUnit_14[] = "&Y [m]";
static const char kLfMUnit_15[] = "Ground level [m]";
static const char kLfMUnit_16[] = "Comments:";
static const char kLfMUnit_17[] = "File";
static const char kLfMUnit_18[] = "Open";
static const char kLfMUnit_19[] = "Exit";
static const char kLfMUnit_20[] = "View";
static const char kLfMUnit_21[] = "Options";
static const char kLfMUnit_22[] = "Status";
static const char kLfMUnit_23[] = "Help";
static const char kLfMUnit_24[] = "About...";
static const char kLfMUnit_25[] = "Open with Vardex";
static const char kLfMUnit_26[] = "Open with Miravo";
static const char kLfMUnit_27[] = "Copy to ...";
static const char kLfMUnit_28[] = "Move to ...";
static const char kLfMUnit_29[] = "Rename";
static const char kLfMUnit_30[] = "Enter new name:";
static const char kLfMUnit_31[] = "Create directory";
// 32 slots, with names 0-31 in slot order and no reuse inside this export.
static const char* const kLfMUnitSlots[32] = {
    kLfMUnit_0,  kLfMUnit_1,  kLfMUnit_2,  kLfMUnit_3,  kLfMUnit_4,  kLfMUnit_5,  kLfMUnit_6,  kLfMUnit_7,
    kLfMUnit_8,  kLfMUnit_9,  kLfMUnit_10, kLfMUnit_11, kLfMUnit_12, kLfMUnit_13, kLfMUnit_14, kLfMUnit_15,
    kLfMUnit_16, kLfMUnit_17, kLfMUnit_18, kLfMUnit_19, kLfMUnit_20, kLfMUnit_21, kLfMUnit_22, kLfMUnit_23,
    kLfMUnit_24, kLfMUnit_25, kLfMUnit_26, kLfMUnit_27, kLfMUnit_28, kLfMUnit_29, kLfMUnit_30, kLfMUnit_31,
};

// LuOpcjeForm
static const char kLuOpcjeForm_0[] = "Value of minimum Fs can't be empty.";
// Slots 0-9 come in minimum/maximum pairs. Each even slot names a minimum and the odd slot after
// it the matching maximum; for example, slots 4 and 5 cover depth.
static const char kLuOpcjeForm_1[] = "Value of maximum Fs can't be empty.";
static const char kLuOpcjeForm_2[] = "Value of minimum Qc can't be empty.";
static const char kLuOpcjeForm_3[] = "Value of maximum Qc can't be empty.";
static const char kLuOpcjeForm_4[] = "Value of minimum depth can't be empty.";
static const char kLuOpcjeForm_5[] = "Value of maximum depth can't be empty.";
static const char kLuOpcjeForm_6[] = "Value of minimum u2 can't be empty.";
static const char kLuOpcjeForm_7[] = "Value of maximum u2 can't be empty.";
static const char kLuOpcjeForm_8[] = "Value of minimum Rf(qc) can't be empty.";
static const char kLuOpcjeForm_9[] = "Value of maximum Rf(qc) can't be empty.";
static const char kLuOpcjeForm_10[] = "Miravo not found in specified path.";
// Eleven slots with no repeats. Slot 10 is the only one outside the minimum/maximum pairs.
static const char* const kLuOpcjeFormSlots[11] = {
    kLuOpcjeForm_0, kLuOpcjeForm_1, kLuOpcjeForm_2, kLuOpcjeForm_3, kLuOpcjeForm_4,  kLuOpcjeForm_5,
    kLuOpcjeForm_6, kLuOpcjeForm_7, kLuOpcjeForm_8, kLuOpcjeForm_9, kLuOpcjeForm_10,
};

// LfOpcjeForm
static const char kLfOpcjeForm_0[] = "Options";
static const char kLfOpcjeForm_1[] = "Miravo files location:";
static const char kLfOpcjeForm_2[] = "View options";
static const char kLfOpcjeForm_3[] = "Double click action:";
static const char kLfOpcjeForm_4[] = "View type:";
static const char kLfOpcjeForm_5[] = "Miravo standard";
static const char kLfOpcjeForm_6[] = "Dutch standard";
static const char kLfOpcjeForm_7[] = "Ranges";
static const char kLfOpcjeForm_8[] = "fs [MPa]";
// The Min./Max. pair is declared once but fills ten slots. Slots 9 and 10 give Min. then Max.
// After each later range caption (slots 11, 14, 17, 20) the order flips: slots 12, 15, 18 and 21
// get Max., and slots 13, 16, 19 and 22 get Min.
static const char kLfOpcjeForm_9[] = "Min.";
static const char kLfOpcjeForm_10[] = "Max.";
static const char kLfOpcjeForm_11[] = "qc [MPa]";
// Each name carries the first slot its text fills. The jump from _11 to _14 means slots 12 and 13
// reuse kLfOpcjeForm_10 and kLfOpcjeForm_9.
static const char kLfOpcjeForm_14[] = "Depth [m]";
static const char kLfOpcjeForm_17[] = "u2 [MPa]";
static const char kLfOpcjeForm_20[] = "Rf(qc) [%]";
static const char kLfOpcjeForm_23[] = "Background colors";
// Slots 24-30 hold seven distinct choices. Slots 46-52 hand out those same seven pointers again in
// the order 25, 24, 27, 29, 26, 28, 30, so slot 46 gets kLfOpcjeForm_25.
static const char kLfOpcjeForm_24[] = "Miravo";
static const char kLfOpcjeForm_25[] = "Terrava";
static const char kLfOpcjeForm_26[] = "v.d. Berg";
static const char kLfOpcjeForm_27[] = "GEF 1.0.0";
static const char kLfOpcjeForm_28[] = "Envi 94";
static const char kLfOpcjeForm_29[] = "AGS";
static const char kLfOpcjeForm_30[] = "Hogentogler";
// The pair kLfOpcjeForm_31 and kLfOpcjeForm_32 fills slots 31-32. It repeats at 33-44, 70-75 and
// 85-86, eleven pairs in all.
static const char kLfOpcjeForm_31[] = "Automatic";
static const char kLfOpcjeForm_32[] = "&Other colors...";
// The name jumps from _32 to _45 because slots 33-44 are six repeats of the 31/32 pair.
static const char kLfOpcjeForm_45[] = "File mask";
static const char kLfOpcjeForm_53[] = "View elements";
static const char kLfOpcjeForm_54[] = "Header";
static const char kLfOpcjeForm_55[] = "Directory tree";
static const char kLfOpcjeForm_56[] = "Thumbnails";
static const char kLfOpcjeForm_57[] = "Images size";
static const char kLfOpcjeForm_58[] = "Allow context menu for not supported files";
static const char kLfOpcjeForm_59[] = "Move files with associated files";
static const char kLfOpcjeForm_60[] = "Open with Vardex";
static const char kLfOpcjeForm_61[] = "Open with Miravo";
static const char kLfOpcjeForm_62[] = "u2";
static const char kLfOpcjeForm_63[] = "Rf(qc)";
static const char kLfOpcjeForm_64[] = "OK";
static const char kLfOpcjeForm_65[] = "Cancel";
static const char kLfOpcjeForm_66[] = "Draw colors:";
static const char kLfOpcjeForm_67[] = "Fs channel";
static const char kLfOpcjeForm_68[] = "Qc channel";
static const char kLfOpcjeForm_69[] = "u2 channel";
// The jump from _69 to _76 covers slots 70-75, which are three more repeats of the 31/32 pair.
static const char kLfOpcjeForm_76[] = "Context menu:";
static const char kLfOpcjeForm_77[] = "Open with Plotra";
static const char kLfOpcjeForm_78[] = "Edit with Miravo";
static const char kLfOpcjeForm_79[] = "Copy to ...";
static const char kLfOpcjeForm_80[] = "Move to ...";
static const char kLfOpcjeForm_81[] = "Rename";
static const char kLfOpcjeForm_82[] = "On rename file rename all associated files";
// This text fills slot 83 and also slot 84, just before the final 31/32 pair.
static const char kLfOpcjeForm_83[] = "GeoMil";
// 87 slots built from 51 distinct texts. A caller with a shorter table gets a prefix only.
// Reordering this list changes which text each later slot gives, even when no wording changes.
static const char* const kLfOpcjeFormSlots[87] = {
    kLfOpcjeForm_0,  kLfOpcjeForm_1,  kLfOpcjeForm_2,  kLfOpcjeForm_3,  kLfOpcjeForm_4,  kLfOpcjeForm_5,
    kLfOpcjeForm_6,  kLfOpcjeForm_7,  kLfOpcjeForm_8,  kLfOpcjeForm_9,  kLfOpcjeForm_10, kLfOpcjeForm_11,
    kLfOpcjeForm_10, kLfOpcjeForm_9,  kLfOpcjeForm_14, kLfOpcjeForm_10, kLfOpcjeForm_9,  kLfOpcjeForm_17,
    kLfOpcjeForm_10, kLfOpcjeForm_9,  kLfOpcjeForm_20, kLfOpcjeForm_10, kLfOpcjeForm_9,  kLfOpcjeForm_23,
    kLfOpcjeForm_24, kLfOpcjeForm_25, kLfOpcjeForm_26, kLfOpcjeForm_27, kLfOpcjeForm_28, kLfOpcjeForm_29,
    kLfOpcjeForm_30, kLfOpcjeForm_31, kLfOpcjeForm_32, kLfOpcjeForm_31, kLfOpcjeForm_32, kLfOpcjeForm_31,
    kLfOpcjeForm_32, kLfOpcjeForm_31, kLfOpcjeForm_32, kLfOpcjeForm_31, kLfOpcjeForm_32, kLfOpcjeForm_31,
    kLfOpcjeForm_32, kLfOpcjeForm_31, kLfOpcjeForm_32, kLfOpcjeForm_45, kLfOpcjeForm_25, kLfOpcjeForm_24,
    kLfOpcjeForm_27, kLfOpcjeForm_29, kLfOpcjeForm_26, kLfOpcjeForm_28, kLfOpcjeForm_30, kLfOpcjeForm_53,
    kLfOpcjeForm_54, kLfOpcjeForm_55, kLfOpcjeForm_56, kLfOpcjeForm_57, kLfOpcjeForm_58, kLfOpcjeForm_59,
    kLfOpcjeForm_60, kLfOpcjeForm_61, kLfOpcjeForm_62, kLfOpcjeForm_63, kLfOpcjeForm_64, kLfOpcjeForm_65,
    kLfOpcjeForm_66, kLfOpcjeForm_67, kLfOpcjeForm_68, kLfOpcjeForm_69, kLfOpcjeForm_31, kLfOpcjeForm_32,
    kLfOpcjeForm_31, kLfOpcjeForm_32, kLfOpcjeForm_31, kLfOpcjeForm_32, kLfOpcjeForm_76, kLfOpcjeForm_77,
    kLfOpcjeForm_78, kLfOpcjeForm_79, kLfOpcjeForm_80, kLfOpcjeForm_81, kLfOpcjeForm_82, kLfOpcjeForm_83,
    kLfOpcjeForm_83, kLfOpcjeForm_31, kLfOpcjeForm_32,
};

}  // namespace

// storeTexts takes the count from the array type, so LuFindU stores at most 4 slots and LfFindU at
// most 11. With high 1, LuFindU fills only table[0] and table[1].
LANG_EXPORT void LuFindU(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuFindUSlots); }
LANG_EXPORT void LfFindU(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfFindUSlots); }
// With high 40, LfMUnit still stores just 32 slots, since N (32) is below high + 1 (41). table[32]
// onward is left untouched.
LANG_EXPORT void LuMUnit(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuMUnitSlots); }
LANG_EXPORT void LfMUnit(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfMUnitSlots); }
// A null table or a high of -1 gives no stores and no error. The export returns nothing either
// way, so the caller can't learn how many slots were filled.
LANG_EXPORT void LuOpcjeForm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuOpcjeFormSlots);
}
// With high 86 all 87 slots are stored in ascending order, and slot 86 receives kLfOpcjeForm_32.
// With high 44 the caller stops after the seventh 31/32 pair.
LANG_EXPORT void LfOpcjeForm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfOpcjeFormSlots);
}
