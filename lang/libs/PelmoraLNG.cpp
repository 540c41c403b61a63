// Language library PelmoraLNG: the English texts of the cone database program Pelmora.
//
// One export per unit or form: "Lu<unit>" stores the unit's run-time texts, "Lf<unit>" the captions
// of its form. Texts are Windows-1250 bytes. Each distinct text of an export is one named array, so
// slots of one export with the same text receive the same pointer and no text is shared between
// exports. Slot numbers are part of the interface: programs address texts by export and slot.
#include "LangExport.h"

namespace {

// Luaboutfrm
static const char kLuaboutfrm_0[] = "";
// All four slots get the one pointer kLuaboutfrm_0. A caller's slots 0-3 therefore end up non-null
// and equal to each other. This differs from an empty export such as LuColorFrm, which stores
// nothing and leaves the caller's slots as they were.
static const char* const kLuaboutfrmSlots[4] = {
    kLuaboutfrm_0,
    kLuaboutfrm_0,
    kLuaboutfrm_0,
    kLuaboutfrm_0,
};

// Lfaboutfrm
static const char kLfaboutfrm_0[] = "About";
static const char kLfaboutfrm_1[] = "TERRAVA";
// kLfaboutfrm_2 fills nine slots: 2-6, 13-15 and 18. That is why the names jump from _2 to _7 and
// from _12 to _16, since each name carries the first slot of its text.
static const char kLfaboutfrm_2[] = "Pelmora";
static const char kLfaboutfrm_7[] = "E-mail:";
static const char kLfaboutfrm_8[] = "Internet:";
static const char kLfaboutfrm_9[] = "Vardex";
static const char kLfaboutfrm_10[] = "Ver. 2.11";
static const char kLfaboutfrm_11[] = "CPT Data Acquisition Software";
static const char kLfaboutfrm_12[] = "Authors:";
static const char kLfaboutfrm_16[] = "Memory available:";
static const char kLfaboutfrm_17[] = "System:";
static const char kLfaboutfrm_19[] = "&OK";
// Twenty slots from twelve texts. With high 19 a caller gets them all, and slot 19 receives
// kLfaboutfrm_19.
static const char* const kLfaboutfrmSlots[20] = {
    kLfaboutfrm_0, kLfaboutfrm_1, kLfaboutfrm_2,  kLfaboutfrm_2,  kLfaboutfrm_2,  kLfaboutfrm_2,  kLfaboutfrm_2,
    kLfaboutfrm_7, kLfaboutfrm_8, kLfaboutfrm_9,  kLfaboutfrm_10, kLfaboutfrm_11, kLfaboutfrm_12, kLfaboutfrm_2,
    kLfaboutfrm_2, kLfaboutfrm_2, kLfaboutfrm_16, kLfaboutfrm_17, kLfaboutfrm_2,  kLfaboutfrm_19,
};

// LuAddFrm
static const char kLuAddFrm_0[] = "You must enter cone name !!";
// A single \r byte separates the two sentences, not the \r\n pair used in LfDeleteFrm. The caller
// receives exactly these bytes.
static const char kLuAddFrm_1[] = "Cone name exists\rEnter correct name";
static const char kLuAddFrm_2[] = "Enter date of purchase";
static const char kLuAddFrm_3[] = "Field Area factor a can't be empty";
static const char kLuAddFrm_4[] = "Field Area factor b can't be empty";
static const char kLuAddFrm_5[] = "Field Tip area can't be empty";
static const char kLuAddFrm_6[] = "Field Sleeve area can't be empty";
static const char kLuAddFrm_7[] = "Select correct cone type";
// Eight slots, one text each. LuEditFrm carries the same messages minus slot 1 here, so the two
// exports' slot numbers do not line up: the date message is slot 2 here and slot 1 there.
static const char* const kLuAddFrmSlots[8] = {
    kLuAddFrm_0, kLuAddFrm_1, kLuAddFrm_2, kLuAddFrm_3, kLuAddFrm_4, kLuAddFrm_5, kLuAddFrm_6, kLuAddFrm_7,
};

// LfAddFrm
static const char kLfAddFrm_0[] = "New cone";
static const char kLfAddFrm_1[] = "Cone name";
static const char kLfAddFrm_2[] = "Date of purchase";
static const char kLfAddFrm_3[] = "Ranges";
static const char kLfAddFrm_4[] = "Point resistance";
static const char kLfAddFrm_5[] = "Local friction";
static const char kLfAddFrm_6[] = "Pore pressure";
static const char kLfAddFrm_7[] = "Tilt sensor";
static const char kLfAddFrm_8[] = "Temperature";
static const char kLfAddFrm_9[] = "Elect. conductivity";
static const char kLfAddFrm_10[] = "Geometric parameters";
static const char kLfAddFrm_11[] = "Area factor a";
static const char kLfAddFrm_12[] = "Area factor b";
static const char kLfAddFrm_13[] = "Tip area";
static const char kLfAddFrm_14[] = "Sleeve area";
static const char kLfAddFrm_15[] = "Scaling factors";
// The numbering jumps from _15 to _21 because slots 16-20 reuse kLfAddFrm_4 to kLfAddFrm_8, the
// captions of slots 4-8.
static const char kLfAddFrm_21[] = "Elect. conductivity A";
static const char kLfAddFrm_22[] = "Elect. conductivity B";
static const char kLfAddFrm_23[] = "Summary length";
static const char kLfAddFrm_24[] = "Length from last calibration";
static const char kLfAddFrm_25[] = "Length to next calibration";
static const char kLfAddFrm_26[] = "Nominal length beween calibration";
static const char kLfAddFrm_27[] = "Type";
static const char kLfAddFrm_28[] = "Standard cone";
static const char kLfAddFrm_29[] = "Back - up cone";
static const char kLfAddFrm_30[] = "Import cone data";
// 31 slots from 26 texts. A caller passing high 15 receives slots 0-15 only and never gets the
// repeated captions at 16-20.
static const char* const kLfAddFrmSlots[31] = {
    kLfAddFrm_0,  kLfAddFrm_1,  kLfAddFrm_2,  kLfAddFrm_3,  kLfAddFrm_4,  kLfAddFrm_5,  kLfAddFrm_6,  kLfAddFrm_7,
    kLfAddFrm_8,  kLfAddFrm_9,  kLfAddFrm_10, kLfAddFrm_11, kLfAddFrm_12, kLfAddFrm_13, kLfAddFrm_14, kLfAddFrm_15,
    kLfAddFrm_4,  kLfAddFrm_5,  kLfAddFrm_6,  kLfAddFrm_7,  kLfAddFrm_8,  kLfAddFrm_21, kLfAddFrm_22, kLfAddFrm_23,
    kLfAddFrm_24, kLfAddFrm_25, kLfAddFrm_26, kLfAddFrm_27, kLfAddFrm_28, kLfAddFrm_29, kLfAddFrm_30,
};

// LfColorFrm
static const char kLfColorFrm_0[] = "Color options";
static const char kLfColorFrm_1[] = "View";
static const char kLfColorFrm_2[] = "Main color";
static const char kLfColorFrm_3[] = "Button font color";
static const char kLfColorFrm_4[] = "Fields";
static const char kLfColorFrm_5[] = "Background color";
static const char kLfColorFrm_6[] = "Font color";
// Slots 7 and 8 repeat kLfColorFrm_5 and kLfColorFrm_6, so no names _7 and _8 exist.
static const char kLfColorFrm_9[] = "Labels";
static const char kLfColorFrm_10[] = "Tilt sensor";
static const char kLfColorFrm_11[] = "Pore pressure";
static const char kLfColorFrm_12[] = "Local friction";
static const char kLfColorFrm_13[] = "Point resistance";
static const char kLfColorFrm_14[] = "Scaling factors";
static const char kLfColorFrm_15[] = "Add new cone";
// The trio _16, _17, _18 fills slots 16-18 and repeats at 19-21 and 22-24. After that, only the
// _16/_17 pair follows, at 25-26, 27-28 and 30-31.
static const char kLfColorFrm_16[] = "Automatic";
static const char kLfColorFrm_17[] = "&Other colors...";
static const char kLfColorFrm_18[] = "Use standard windows color";
// Slot 29 is the only slot after 18 with a text of its own. Every other slot from 19 to 31 reuses
// _16, _17 or _18.
static const char kLfColorFrm_29[] = "Transparent background";
// 32 slots from 18 texts. LuColorFrm below stores none, so this form gets captions but no run-time
// texts from this library.
static const char* const kLfColorFrmSlots[32] = {
    kLfColorFrm_0,  kLfColorFrm_1,  kLfColorFrm_2,  kLfColorFrm_3,  kLfColorFrm_4,  kLfColorFrm_5,  kLfColorFrm_6,
    kLfColorFrm_5,  kLfColorFrm_6,  kLfColorFrm_9,  kLfColorFrm_10, kLfColorFrm_11, kLfColorFrm_12, kLfColorFrm_13,
    kLfColorFrm_14, kLfColorFrm_15, kLfColorFrm_16, kLfColorFrm_17, kLfColorFrm_18, kLfColorFrm_16, kLfColorFrm_17,
    kLfColorFrm_18, kLfColorFrm_16, kLfColorFrm_17, kLfColorFrm_18, kLfColorFrm_16, kLfColorFrm_17, kLfColorFrm_16,
    kLfColorFrm_17, kLfColorFrm_29, kLfColorFrm_16, kLfColorFrm_17,
};

// LfDeleteFrm
static const char kLfDeleteFrm_0[] = " Confirm delete";
static const char kLfDeleteFrm_1[] = "Warning !!!";
// Each \? is an escaped question mark, so the run of marks can't be read as a trigraph by
// compilers that translate them. The stored bytes are plain ? characters, and the \r\n pairs split
// the text into three lines.
static const char kLfDeleteFrm_2[] =
    "This operation will delete selected cone \r\nfrom database !!!\r\nDo you wish to continue \?\?\?";
// Three slots. The matching LuDeleteFrm export stores nothing.
static const char* const kLfDeleteFrmSlots[3] = {
    kLfDeleteFrm_0,
    kLfDeleteFrm_1,
    kLfDeleteFrm_2,
};

// LuEditFrm
static const char kLuEditFrm_0[] = "You must enter cone name !!";
// The wording matches slots 0 and 2-7 of LuAddFrm, but these are separate arrays, so the pointers
// differ between the two exports.
static const char kLuEditFrm_1[] = "Enter date of purchase";
static const char kLuEditFrm_2[] = "Field Area factor a can't be empty";
static const char kLuEditFrm_3[] = "Field Area factor b can't be empty";
static const char kLuEditFrm_4[] = "Field Tip area can't be empty";
static const char kLuEditFrm_5[] = "Field Sleeve area can't be empty";
static const char kLuEditFrm_6[] = "Select correct cone type";
// Seven slots. LuAddFrm's duplicate-name message is absent here, so every slot after 0 sits one
// lower than its match in LuAddFrm.
static const char* const kLuEditFrmSlots[7] = {
    kLuEditFrm_0, kLuEditFrm_1, kLuEditFrm_2, kLuEditFrm_3, kLuEditFrm_4, kLuEditFrm_5, kLuEditFrm_6,
};

// LfEditFrm
static const char kLfEditFrm_0[] = "Edit cone";
static const char kLfEditFrm_1[] = "Cone name";
static const char kLfEditFrm_2[] = "Date of purchase";
static const char kLfEditFrm_3[] = "Ranges";
static const char kLfEditFrm_4[] = "Point resistance";
static const char kLfEditFrm_5[] = "Local friction";
static const char kLfEditFrm_6[] = "Pore pressure";
static const char kLfEditFrm_7[] = "Tilt sensor";
static const char kLfEditFrm_8[] = "Temperature";
static const char kLfEditFrm_9[] = "Elect. conductivity";
static const char kLfEditFrm_10[] = "Geometric parameters";
static const char kLfEditFrm_11[] = "Area factor a";
static const char kLfEditFrm_12[] = "Area factor b";
static const char kLfEditFrm_13[] = "Tip area";
static const char kLfEditFrm_14[] = "Sleeve area";
static const char kLfEditFrm_15[] = "Scaling factors";
// As in LfAddFrm, slots 16-20 reuse slots 4-8, hence the jump from _15 to _21.
static const char kLfEditFrm_21[] = "Elect. conductivity A";
static const char kLfEditFrm_22[] = "Elect. conductivity B";
static const char kLfEditFrm_23[] = "Summary length";
static const char kLfEditFrm_24[] = "Length from last calibration";
static const char kLfEditFrm_25[] = "Length to next calibration";
static const char kLfEditFrm_26[] = "Nominal length beween calibration";
static const char kLfEditFrm_27[] = "Type";
// From here the slots differ from LfAddFrm. Slot 28 is a delete command, and the two cone types
// move to slots 29 and 30. LfAddFrm has the types at 28 and 29 and an import command at 30.
static const char kLfEditFrm_28[] = "&Delete cone";
static const char kLfEditFrm_29[] = "Standard cone";
static const char kLfEditFrm_30[] = "Back- up cone";
// 31 slots from 26 texts.
static const char* const kLfEditFrmSlots[31] = {
    kLfEditFrm_0,  kLfEditFrm_1,  kLfEditFrm_2,  kLfEditFrm_3,  kLfEditFrm_4,  kLfEditFrm_5,  kLfEditFrm_6,
    kLfEditFrm_7,  kLfEditFrm_8,  kLfEditFrm_9,  kLfEditFrm_10, kLfEditFrm_11, kLfEditFrm_12, kLfEditFrm_13,
    kLfEditFrm_14, kLfEditFrm_15, kLfEditFrm_4,  kLfEditFrm_5,  kLfEditFrm_6,  kLfEditFrm_7,  kLfEditFrm_8,
    kLfEditFrm_21, kLfEditFrm_22, kLfEditFrm_23, kLfEditFrm_24, kLfEditFrm_25, kLfEditFrm_26, kLfEditFrm_27,
    kLfEditFrm_28, kLfEditFrm_29, kLfEditFrm_30,
};

// LuMainFrm
static const char kLuMainFrm_0[] = "Database error !!";
// One slot. A caller with high 0 or more gets it; with high -1 nothing is stored.
static const char* const kLuMainFrmSlots[1] = {
    kLuMainFrm_0,
};

// LfMainFrm
static const char kLfMainFrm_0[] = "Cone database";
static const char kLfMainFrm_1[] = "Cone name";
static const char kLfMainFrm_2[] = "Date of purchase";
static const char kLfMainFrm_3[] = "Ranges";
static const char kLfMainFrm_4[] = "Point resistance";
static const char kLfMainFrm_5[] = "Local friction";
static const char kLfMainFrm_6[] = "Pore pressure";
static const char kLfMainFrm_7[] = "Tilt sensor";
static const char kLfMainFrm_8[] = "Temperature";
static const char kLfMainFrm_9[] = "Elect. conductivity";
static const char kLfMainFrm_10[] = "Geometric parameters";
static const char kLfMainFrm_11[] = "Area factor a";
static const char kLfMainFrm_12[] = "Area factor b";
static const char kLfMainFrm_13[] = "Tip area";
static const char kLfMainFrm_14[] = "Sleeve area";
static const char kLfMainFrm_15[] = "Scaling factors";
// This has the same jump as the other cone forms: slots 16-20 reuse kLfMainFrm_4 to kLfMainFrm_8.
static const char kLfMainFrm_21[] = "Elect. conductivity A";
static const char kLfMainFrm_22[] = "Elect. conductivity B";
static const char kLfMainFrm_23[] = "Summary length";
static const char kLfMainFrm_24[] = "Length from last calibration";
static const char kLfMainFrm_25[] = "Length to next calibration";
static const char kLfMainFrm_26[] = "Nominal length beween calibration";
// From slot 27 on, every text is distinct and in slot order. Slot 37 and slot 42 are separate
// texts that differ in the & byte.
static const char kLfMainFrm_27[] = "Tests";
static const char kLfMainFrm_28[] = "Date of test";
static const char kLfMainFrm_29[] = "Hour start of test";
static const char kLfMainFrm_30[] = "Operator";
static const char kLfMainFrm_31[] = "Length of test";
static const char kLfMainFrm_32[] = "Type";
static const char kLfMainFrm_33[] = "Import calibration data";
static const char kLfMainFrm_34[] = "Export cone data";
static const char kLfMainFrm_35[] = "View services and calibrations";
static const char kLfMainFrm_36[] = "Generate report";
static const char kLfMainFrm_37[] = "Add new cone";
static const char kLfMainFrm_38[] = "Edit cone";
static const char kLfMainFrm_39[] = "&File";
static const char kLfMainFrm_40[] = "E&xit";
static const char kLfMainFrm_41[] = "&Database";
static const char kLfMainFrm_42[] = "&Add new cone";
static const char kLfMainFrm_43[] = "&Edit cone";
static const char kLfMainFrm_44[] = "&View";
static const char kLfMainFrm_45[] = "&Services and calibrations";
static const char kLfMainFrm_46[] = "&Tools";
static const char kLfMainFrm_47[] = "&Scaling factors";
static const char kLfMainFrm_48[] = "&Update";
static const char kLfMainFrm_49[] = "&Export";
static const char kLfMainFrm_50[] = "&Generate report";
static const char kLfMainFrm_51[] = "&Color options";
static const char kLfMainFrm_52[] = "&About";
static const char kLfMainFrm_53[] = "Manual";
static const char kLfMainFrm_54[] = "&Info";
// 55 slots from 50 texts. With high 54 all are stored; with high 26 the caller stops at slot 26
// and gets none of slots 27-54.
static const char* const kLfMainFrmSlots[55] = {
    kLfMainFrm_0,  kLfMainFrm_1,  kLfMainFrm_2,  kLfMainFrm_3,  kLfMainFrm_4,  kLfMainFrm_5,  kLfMainFrm_6,
    kLfMainFrm_7,  kLfMainFrm_8,  kLfMainFrm_9,  kLfMainFrm_10, kLfMainFrm_11, kLfMainFrm_12, kLfMainFrm_13,
    kLfMainFrm_14, kLfMainFrm_15, kLfMainFrm_4,  kLfMainFrm_5,  kLfMainFrm_6,  kLfMainFrm_7,  kLfMainFrm_8,
    kLfMainFrm_21, kLfMainFrm_22, kLfMainFrm_23, kLfMainFrm_24, kLfMainFrm_25, kLfMainFrm_26, kLfMainFrm_27,
    kLfMainFrm_28, kLfMainFrm_29, kLfMainFrm_30, kLfMainFrm_31, kLfMainFrm_32, kLfMainFrm_33, kLfMainFrm_34,
    kLfMainFrm_35, kLfMainFrm_36, kLfMainFrm_37, kLfMainFrm_38, kLfMainFrm_39, kLfMainFrm_40, kLfMainFrm_41,
    kLfMainFrm_42, kLfMainFrm_43, kLfMainFrm_44, kLfMainFrm_45, kLfMainFrm_46, kLfMainFrm_47, kLfMainFrm_48,
    kLfMainFrm_49, kLfMainFrm_50, kLfMainFrm_51, kLfMainFrm_52, kLfMainFrm_53, kLfMainFrm_54,
};

// LuNewCalFrm
static const char kLuNewCalFrm_0[] = "Enter correct date";
// Slots 0 and 1 both get kLuNewCalFrm_0, hence there is no _1 name. Slot 2 has its own text.
static const char kLuNewCalFrm_2[] = "Make certain that scaling factors are updated!";
static const char* const kLuNewCalFrmSlots[3] = {
    kLuNewCalFrm_0,
    kLuNewCalFrm_0,
    kLuNewCalFrm_2,
};

// LfNewCalFrm
static const char kLfNewCalFrm_0[] = "New calibration";
static const char kLfNewCalFrm_1[] = "Date of new calibration";
static const char kLfNewCalFrm_2[] = "Add";
// Three slots, one text each, in name order.
static const char* const kLfNewCalFrmSlots[3] = {
    kLfNewCalFrm_0,
    kLfNewCalFrm_1,
    kLfNewCalFrm_2,
};

// LuNewServFrm
static const char kLuNewServFrm_0[] = "Enter correct date";
// Both slots point at kLuNewServFrm_0. With high 0 only slot 0 is stored.
static const char* const kLuNewServFrmSlots[2] = {
    kLuNewServFrm_0,
    kLuNewServFrm_0,
};

// LfNewServFrm
static const char kLfNewServFrm_0[] = "New service";
static const char kLfNewServFrm_1[] = "Service";
static const char kLfNewServFrm_2[] = "Add";
// Three slots. kLfNewServFrm_2 and kLfNewCalFrm_2 share wording but not storage.
static const char* const kLfNewServFrmSlots[3] = {
    kLfNewServFrm_0,
    kLfNewServFrm_1,
    kLfNewServFrm_2,
};

// LuRangeFrm
static const char kLuRangeFrm_0[] = "Enter correct date";
// A single slot. Its wording equals slot 0 of LuNewCalFrm and LuNewServFrm, but each export keeps
// its own array.
static const char* const kLuRangeFrmSlots[1] = {
    kLuRangeFrm_0,
};

// LfRangeFrm
static const char kLfRangeFrm_0[] = "Select time";
static const char kLfRangeFrm_1[] = "Start";
static const char kLfRangeFrm_2[] = "End";
// Three slots in name order: a title in slot 0, then the start caption in slot 1 and the end
// caption in slot 2.
static const char* const kLfRangeFrmSlots[3] = {
    kLfRangeFrm_0,
    kLfRangeFrm_1,
    kLfRangeFrm_2,
};

// LuReportOptFrm
static const char kLuReportOptFrm_0[] = "Information about ";
// Many texts here carry their own separators. Some end in ": " or a space, and kLuReportOptFrm_28
// to _30 and _38 start with ", ". A change to these bytes changes the spacing wherever the texts
// are joined.
static const char kLuReportOptFrm_1[] = "RANGES";
// Slots 2-6 come back at 14-18, which is why the names jump from _13 to _19.
static const char kLuReportOptFrm_2[] = "Point resistance: ";
static const char kLuReportOptFrm_3[] = "Local friction: ";
static const char kLuReportOptFrm_4[] = "Pore presure: ";
static const char kLuReportOptFrm_5[] = "Tilt sensor: ";
static const char kLuReportOptFrm_6[] = "Temperature: ";
static const char kLuReportOptFrm_7[] = "Elect. conductivity: ";
static const char kLuReportOptFrm_8[] = "Geometric parameters";
static const char kLuReportOptFrm_9[] = "Area factor a: ";
static const char kLuReportOptFrm_10[] = "Area factor b: ";
static const char kLuReportOptFrm_11[] = "Tip area: ";
static const char kLuReportOptFrm_12[] = "Sleeve area: ";
static const char kLuReportOptFrm_13[] = "Scaling factors";
static const char kLuReportOptFrm_19[] = "Elect. conductivity A: ";
static const char kLuReportOptFrm_20[] = "Elect. conductivity B: ";
static const char kLuReportOptFrm_21[] = "Length";
static const char kLuReportOptFrm_22[] = "Summary length: ";
static const char kLuReportOptFrm_23[] = "Length from last calibration: ";
static const char kLuReportOptFrm_24[] = "Length to next calibration: ";
static const char kLuReportOptFrm_25[] = "Nominal length between calibration: ";
static const char kLuReportOptFrm_26[] = "TESTS";
// This is the most reused text, filling slots 27, 32, 37, 40, 43 and 45. Slots 28-30 also repeat
// at 33-35, and kLuReportOptFrm_38 fills both 38 and 41.
static const char kLuReportOptFrm_27[] = "Data: ";
static const char kLuReportOptFrm_28[] = ", Hour start: ";
static const char kLuReportOptFrm_29[] = ", Operator: ";
static const char kLuReportOptFrm_30[] = ", Length: ";
static const char kLuReportOptFrm_31[] = "Time range of tests is not set";
// Names skip 32-35, 37, 40-41, 43 and 45 because those slots reuse earlier texts. _36, _42, _44
// and _46 each own the slot of their number.
static const char kLuReportOptFrm_36[] = "SERVICES";
static const char kLuReportOptFrm_38[] = ", Service: ";
static const char kLuReportOptFrm_39[] = "Time range of services is not set";
static const char kLuReportOptFrm_42[] = "CALIBRATIONS";
static const char kLuReportOptFrm_44[] = "Calibrations range of tests are not set";
static const char kLuReportOptFrm_46[] = "End of report";
static const char kLuReportOptFrm_47[] = "Generated ";
static const char kLuReportOptFrm_48[] = " at ";
// 49 slots from 35 texts. With high 31 a caller gets everything up to slot 31 and none of slots
// 32-48.
static const char* const kLuReportOptFrmSlots[49] = {
    kLuReportOptFrm_0,  kLuReportOptFrm_1,  kLuReportOptFrm_2,  kLuReportOptFrm_3,  kLuReportOptFrm_4,
    kLuReportOptFrm_5,  kLuReportOptFrm_6,  kLuReportOptFrm_7,  kLuReportOptFrm_8,  kLuReportOptFrm_9,
    kLuReportOptFrm_10, kLuReportOptFrm_11, kLuReportOptFrm_12, kLuReportOptFrm_13, kLuReportOptFrm_2,
    kLuReportOptFrm_3,  kLuReportOptFrm_4,  kLuReportOptFrm_5,  kLuReportOptFrm_6,  kLuReportOptFrm_19,
    kLuReportOptFrm_20, kLuReportOptFrm_21, kLuReportOptFrm_22, kLuReportOptFrm_23, kLuReportOptFrm_24,
    kLuReportOptFrm_25, kLuReportOptFrm_26, kLuReportOptFrm_27, kLuReportOptFrm_28, kLuReportOptFrm_29,
    kLuReportOptFrm_30, kLuReportOptFrm_31, kLuReportOptFrm_27, kLuReportOptFrm_28, kLuReportOptFrm_29,
    kLuReportOptFrm_30, kLuReportOptFrm_36, kLuReportOptFrm_27, kLuReportOptFrm_38, kLuReportOptFrm_39,
    kLuReportOptFrm_27, kLuReportOptFrm_38, kLuReportOptFrm_42, kLuReportOptFrm_27, kLuReportOptFrm_44,
    kLuReportOptFrm_27, kLuReportOptFrm_46, kLuReportOptFrm_47, kLuReportOptFrm_48,
};

// LfReportOptFrm
static const char kLfReportOptFrm_0[] = "Report options";
static const char kLfReportOptFrm_1[] = "Select parts of report";
static const char kLfReportOptFrm_2[] = "Include main information about cone";
static const char kLfReportOptFrm_3[] = "Include information about tests";
static const char kLfReportOptFrm_4[] = "All tests";
// kLfReportOptFrm_5 fills slots 5, 8 and 11, one after each of the three "All" options at 4, 7 and
// 10. The names therefore skip _8 and _11.
static const char kLfReportOptFrm_5[] = "Time";
static const char kLfReportOptFrm_6[] = "Include information about services";
static const char kLfReportOptFrm_7[] = "All services";
static const char kLfReportOptFrm_9[] = "Include information about calibrations";
static const char kLfReportOptFrm_10[] = "All calibrations";
static const char kLfReportOptFrm_12[] = "&OK";
static const char kLfReportOptFrm_13[] = "&Cancel";
// 14 slots from 12 texts.
static const char* const kLfReportOptFrmSlots[14] = {
    kLfReportOptFrm_0,  kLfReportOptFrm_1, kLfReportOptFrm_2,  kLfReportOptFrm_3,  kLfReportOptFrm_4,
    kLfReportOptFrm_5,  kLfReportOptFrm_6, kLfReportOptFrm_7,  kLfReportOptFrm_5,  kLfReportOptFrm_9,
    kLfReportOptFrm_10, kLfReportOptFrm_5, kLfReportOptFrm_12, kLfReportOptFrm_13,
};

// LfServFrm
static const char kLfServFrm_0[] = "Service and calibration";
static const char kLfServFrm_1[] = "Services";
static const char kLfServFrm_2[] = "Service";
static const char kLfServFrm_3[] = "Date of service";
static const char kLfServFrm_4[] = "Date of calibration";
static const char kLfServFrm_5[] = "Distance between calibration";
static const char kLfServFrm_6[] = "Calibrations";
static const char kLfServFrm_7[] = "New service";
static const char kLfServFrm_8[] = "New calibration";
// Nine slots, one text each, in name order.
static const char* const kLfServFrmSlots[9] = {
    kLfServFrm_0, kLfServFrm_1, kLfServFrm_2, kLfServFrm_3, kLfServFrm_4,
    kLfServFrm_5, kLfServFrm_6, kLfServFrm_7, kLfServFrm_8,
};

}  // namespace

// storeTexts deduces N = 4 from kLuaboutfrmSlots. A caller table of 4 elements (high 3) is filled
// completely, and a longer table keeps table[4] onward untouched.
LANG_EXPORT void Luaboutfrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuaboutfrmSlots);
}
// N is 20 here, so high 25 still stores only slots 0-19.
LANG_EXPORT void Lfaboutfrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfaboutfrmSlots);
}
// LuAddFrm stores up to 8 slots and LfAddFrm up to 31. Both return without storing when given a
// null table or a negative high.
LANG_EXPORT void LuAddFrm(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuAddFrmSlots); }
LANG_EXPORT void LfAddFrm(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfAddFrmSlots); }
// Stores nothing, whatever table and high it gets. The caller's table keeps its prior contents;
// for example, a table that started all null stays null.
LANG_EXPORT void LuColorFrm(const char** /*table*/, std::int32_t /*high*/) {}
// N is 32, so high 31 fills every slot from kLfColorFrmSlots.
LANG_EXPORT void LfColorFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfColorFrmSlots);
}
// Has the same signature as the other exports but stores nothing, so the caller's table is left as
// it was.
LANG_EXPORT void LuDeleteFrm(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfDeleteFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfDeleteFrmSlots);
}
// Stores up to 7 slots. For the same messages, its slot numbers are one lower than LuAddFrm's
// after slot 0.
LANG_EXPORT void LuEditFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuEditFrmSlots);
}
LANG_EXPORT void LfEditFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfEditFrmSlots);
}
// Stores its single slot when high is 0 or more.
LANG_EXPORT void LuMainFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuMainFrmSlots);
}
// N is 55; high 10 stores slots 0-10 only.
LANG_EXPORT void LfMainFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfMainFrmSlots);
}
// When high is 1 or more, the stored slots 0 and 1 come out as the same pointer.
LANG_EXPORT void LuNewCalFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuNewCalFrmSlots);
}
LANG_EXPORT void LfNewCalFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfNewCalFrmSlots);
}
// With high 1 or more, both slots receive kLuNewServFrm_0; with high 0, only slot 0 is stored.
LANG_EXPORT void LuNewServFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuNewServFrmSlots);
}
LANG_EXPORT void LfNewServFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfNewServFrmSlots);
}
// One slot at most; any high of 0 or above gives the same result.
LANG_EXPORT void LuRangeFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuRangeFrmSlots);
}
LANG_EXPORT void LfRangeFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfRangeFrmSlots);
}
// N is 49. Removing or inserting any entry in kLuReportOptFrmSlots moves every later text to
// another slot.
LANG_EXPORT void LuReportOptFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuReportOptFrmSlots);
}
LANG_EXPORT void LfReportOptFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfReportOptFrmSlots);
}
// No texts, while LfServFrm below stores up to 9 captions.
LANG_EXPORT void LuServFrm(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfServFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfServFrmSlots);
}
