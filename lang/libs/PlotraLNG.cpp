// Language library PlotraLNG: the English texts of the presentation program Plotra.
//
// One export per unit or form: "Lu<unit>" stores the unit's run-time texts, "Lf<unit>" the captions
// of its form. Texts are Windows-1250 bytes. Each distinct text of an export is one named array, so
// slots of one export with the same text receive the same pointer and no text is shared between
// exports. Slot numbers are part of the interface: programs address texts by export and slot.
#include "LangExport.h"

namespace {

// Luaboutfrm
static const char kLuaboutfrm_0[] = "";
// Each slot array holds pointers, not copies: all four slots of Luaboutfrm point at the one empty
// array above, so they compare equal as pointers. The declared length fixes how many slots an
// export supplies. An initializer list shorter than the declared size would leave the last slots
// as null pointers, and a longer one does not compile. Everything inside the unnamed namespace has
// internal linkage, so only the exported functions further down can be reached from outside this
// library.
static const char* const kLuaboutfrmSlots[4] = {
    kLuaboutfrm_0,
    kLuaboutfrm_0,
    kLuaboutfrm_0,
    kLuaboutfrm_0,
};

// Lfaboutfrm
static const char kLfaboutfrm_0[] = "About";
// Each text array is named after the lowest slot that uses its text, which is why the numbering
// skips. Array _1 also serves slots 2 to 5, 11 to 13 and 16, so no arrays _2 to _5 exist. A new
// distinct text gets a new array named after its first slot, and the existing arrays keep their
// names.
static const char kLfaboutfrm_1[] = "Plotra";
static const char kLfaboutfrm_6[] = "E-mail:";
static const char kLfaboutfrm_7[] = "Internet:";
// The version wording is an ordinary text of slot 8 and is not read from anywhere else in this
// library.
static const char kLfaboutfrm_8[] = "Ver. 2.11";
static const char kLfaboutfrm_9[] = "CPT Data Acquisition Software";
static const char kLfaboutfrm_10[] = "Authors:";
static const char kLfaboutfrm_14[] = "Memory available:";
static const char kLfaboutfrm_15[] = "System:";
// An empty text that still takes up slot 17. Dropping it from the slot list would move &OK from
// slot 18 to slot 17 and shorten the export to 18 slots.
static const char kLfaboutfrm_17[] = "";
// The ampersand is part of the stored text. Under the Windows caption convention it marks the
// letter after it as the keyboard accelerator, here O; a literal ampersand in a caption needs it
// doubled.
static const char kLfaboutfrm_18[] = "&OK";
// Nineteen slots in rows of 7, 7 and 5. Reading by slot: 0 About, 1 to 5 Plotra, 6 E-mail:, 7
// Internet:, 8 the version, 9 the description, 10 Authors:, 11 to 13 Plotra, 14 and 15 the memory
// and system labels, 16 Plotra, 17 empty, 18 &OK.
static const char* const kLfaboutfrmSlots[19] = {
    kLfaboutfrm_0,  kLfaboutfrm_1,  kLfaboutfrm_1, kLfaboutfrm_1,  kLfaboutfrm_1,  kLfaboutfrm_1, kLfaboutfrm_6,
    kLfaboutfrm_7,  kLfaboutfrm_8,  kLfaboutfrm_9, kLfaboutfrm_10, kLfaboutfrm_1,  kLfaboutfrm_1, kLfaboutfrm_1,
    kLfaboutfrm_14, kLfaboutfrm_15, kLfaboutfrm_1, kLfaboutfrm_17, kLfaboutfrm_18,
};

// LuButtonSet
static const char kLuButtonSet_0[] = "Page ";
// A one-slot export, so only slot 0 exists. The blank at the end of "Page " belongs to the text,
// so anything written straight after it is already separated by that blank.
static const char* const kLuButtonSetSlots[1] = {
    kLuButtonSet_0,
};

// LuCFGFILE
static const char kLuCFGFILE_0[] = "CFG version error";
// One slot holding the whole message; nothing else is stored for this unit.
static const char* const kLuCFGFILESlots[1] = {
    kLuCFGFILE_0,
};

// LfConepar
static const char kLfConepar_0[] = "Probe characteristics";
// The ampersands inside these captions stay in the text and mark accelerator letters: for Loa&d
// the letter is d, for Sa&ve it is v. Two captions of one form that mark the same letter would
// compete for the same key.
static const char kLfConepar_1[] = "Probe &number";
static const char kLfConepar_2[] = "Area factor &a:";
static const char kLfConepar_3[] = "Area factor &b:";
static const char kLfConepar_4[] = "&Sleeve Area";
static const char kLfConepar_5[] = "Cone &tip area";
static const char kLfConepar_6[] = "&OK";
static const char kLfConepar_7[] = "&Cancel";
static const char kLfConepar_8[] = "Loa&d";
static const char kLfConepar_9[] = "Sa&ve";
// A file-dialog filter made of a description and a pattern separated by '|'. This one array fills
// both slot 10 and slot 11, so the two slots get the same pointer.
static const char kLfConepar_10[] = "Cone parameters(*.con)|*.con";
// Twelve slots in two rows of six; slot 11 repeats slot 10 and has no text of its own.
static const char* const kLfConeparSlots[12] = {
    kLfConepar_0, kLfConepar_1, kLfConepar_2, kLfConepar_3, kLfConepar_4,  kLfConepar_5,
    kLfConepar_6, kLfConepar_7, kLfConepar_8, kLfConepar_9, kLfConepar_10, kLfConepar_10,
};

// LuDaneProbek
static const char kLuDaneProbek_0[] = "Probe";
// One slot, one text.
static const char* const kLuDaneProbekSlots[1] = {
    kLuDaneProbek_0,
};

// LuDaneSondowania
static const char kLuDaneSondowania_0[] = " is not CPT file";
// _0 begins with a blank and _2 ends with one. Any text joined to them gets its separating blank
// from here, so trimming either literal runs two words together.
static const char kLuDaneSondowania_1[] = "File read error";
static const char kLuDaneSondowania_2[] = "Error in data line: ";
// Three slots in text order; the same "Error in data line: " wording also exists in other exports,
// each as its own array.
static const char* const kLuDaneSondowaniaSlots[3] = {
    kLuDaneSondowania_0,
    kLuDaneSondowania_1,
    kLuDaneSondowania_2,
};

// LuDefinicjeCPT
static const char kLuDefinicjeCPT_0[] = "Point resistance";
// Slots 0 to 7 and 10 to 16 each have their own name; the numbering gap between _8 and _10 comes
// from slot 9 reusing the blank.
static const char kLuDefinicjeCPT_1[] = "Local friction";
static const char kLuDefinicjeCPT_2[] = "Pore pressure";
static const char kLuDefinicjeCPT_3[] = "Tilt angle";
static const char kLuDefinicjeCPT_4[] = "Temperature";
static const char kLuDefinicjeCPT_5[] = "Elec. conductivity";
static const char kLuDefinicjeCPT_6[] = "Penetration speed";
static const char kLuDefinicjeCPT_7[] = "Dissipation";
// A single blank, not an empty string: slots 8, 9, 17, 18 and 19 all point here, so measuring the
// length of any of those slots gives 1, not 0.
static const char kLuDefinicjeCPT_8[] = " ";
// No array _9 exists because slot 9 takes the blank of slot 8; own texts resume at slot 10.
static const char kLuDefinicjeCPT_10[] = "Corr. cone resistance";
static const char kLuDefinicjeCPT_11[] = "Corr. sleeve friction";
static const char kLuDefinicjeCPT_12[] = "Friction ratio (qt)";
static const char kLuDefinicjeCPT_13[] = "Friction ratio (qc)";
static const char kLuDefinicjeCPT_14[] = "DPPR";
static const char kLuDefinicjeCPT_15[] = "Friction ratio (Dutch)";
static const char kLuDefinicjeCPT_16[] = "Hydrostatic pressure";
// Twenty slots in four rows of five. Tracing the last row: slot 15 is the Dutch friction ratio,
// slot 16 the hydrostatic pressure, and slots 17 to 19 are the shared blank.
static const char* const kLuDefinicjeCPTSlots[20] = {
    kLuDefinicjeCPT_0,  kLuDefinicjeCPT_1,  kLuDefinicjeCPT_2,  kLuDefinicjeCPT_3,  kLuDefinicjeCPT_4,
    kLuDefinicjeCPT_5,  kLuDefinicjeCPT_6,  kLuDefinicjeCPT_7,  kLuDefinicjeCPT_8,  kLuDefinicjeCPT_8,
    kLuDefinicjeCPT_10, kLuDefinicjeCPT_11, kLuDefinicjeCPT_12, kLuDefinicjeCPT_13, kLuDefinicjeCPT_14,
    kLuDefinicjeCPT_15, kLuDefinicjeCPT_16, kLuDefinicjeCPT_8,  kLuDefinicjeCPT_8,  kLuDefinicjeCPT_8,
};

// LuDefinicjeKlasyfikacji
static const char kLuDefinicjeKlasyfikacji_0[] = "I can not load ";
// These wordings match texts of LuDefinicjeOceny and LuKlasyfikacja but live in separate arrays,
// because texts are never shared between exports; editing the wording here leaves those exports
// unchanged.
static const char kLuDefinicjeKlasyfikacji_1[] = "Error ";
static const char kLuDefinicjeKlasyfikacji_2[] = "None";
// Four slots; slots 2 and 3 both point at "None".
static const char* const kLuDefinicjeKlasyfikacjiSlots[4] = {
    kLuDefinicjeKlasyfikacji_0,
    kLuDefinicjeKlasyfikacji_1,
    kLuDefinicjeKlasyfikacji_2,
    kLuDefinicjeKlasyfikacji_2,
};

// LuDefinicjeOceny
static const char kLuDefinicjeOceny_0[] = "I can not load ";
static const char kLuDefinicjeOceny_1[] = "Error ";
// Two slots whose words equal slots 0 and 1 of LuDefinicjeKlasyfikacji.
static const char* const kLuDefinicjeOcenySlots[2] = {
    kLuDefinicjeOceny_0,
    kLuDefinicjeOceny_1,
};

// LuDefinicjeSlupka
static const char kLuDefinicjeSlupka_0[] = " is not a soil data file.";
// _0 starts with a blank and _1 ends with one, so a name placed before _0 or after _1 is separated
// by exactly that blank.
static const char kLuDefinicjeSlupka_1[] = "No data segment in file ";
static const char kLuDefinicjeSlupka_2[] = "Data load error";
static const char* const kLuDefinicjeSlupkaSlots[3] = {
    kLuDefinicjeSlupka_0,
    kLuDefinicjeSlupka_1,
    kLuDefinicjeSlupka_2,
};

// LuDeklGlobalne
static const char kLuDeklGlobalne_0[] = "Template folder create error";
// Slots 3 to 10 hold short labels that differ only in their digit; since the texts differ, each
// still has its own array.
static const char kLuDeklGlobalne_1[] = "Alarm, Tilt Derivative";
static const char kLuDeklGlobalne_2[] = "Point Resistance Alarm";
static const char kLuDeklGlobalne_3[] = "System3";
static const char kLuDeklGlobalne_4[] = "System4";
static const char kLuDeklGlobalne_5[] = "System5";
static const char kLuDeklGlobalne_6[] = "User1";
static const char kLuDeklGlobalne_7[] = "User2";
static const char kLuDeklGlobalne_8[] = "User3";
static const char kLuDeklGlobalne_9[] = "User4";
static const char kLuDeklGlobalne_10[] = "User5";
// Eleven slots, six then five per row: slot 0 the folder message, 1 and 2 the two alarm texts, 3
// to 5 the System labels, 6 to 10 the User labels.
static const char* const kLuDeklGlobalneSlots[11] = {
    kLuDeklGlobalne_0, kLuDeklGlobalne_1, kLuDeklGlobalne_2, kLuDeklGlobalne_3, kLuDeklGlobalne_4,  kLuDeklGlobalne_5,
    kLuDeklGlobalne_6, kLuDeklGlobalne_7, kLuDeklGlobalne_8, kLuDeklGlobalne_9, kLuDeklGlobalne_10,
};

// LuDissgraf
static const char kLuDissgraf_0[] = ". Depth = ";
// _0 opens with a period and a blank and _1 ends with a blank, so both are fragments rather than
// whole sentences; their punctuation and blanks must survive any edit.
static const char kLuDissgraf_1[] = "Draw dissipation graph for depth ";
static const char kLuDissgraf_2[] = "Time [s]";
static const char kLuDissgraf_3[] = "Dissipation [MPa]";
// Four slots; the quantity texts in slots 2 and 3 carry their unit in square brackets.
static const char* const kLuDissgrafSlots[4] = {
    kLuDissgraf_0,
    kLuDissgraf_1,
    kLuDissgraf_2,
    kLuDissgraf_3,
};

// LfDissgraf
static const char kLfDissgraf_0[] = "Select depth of dissipation test";
// This "OK" has no ampersand, unlike the &OK of other forms, so it marks no accelerator letter.
static const char kLfDissgraf_1[] = "OK";
static const char* const kLfDissgrafSlots[2] = {
    kLfDissgraf_0,
    kLfDissgraf_1,
};

// LfDutchOptions
static const char kLfDutchOptions_0[] = "Dutch standard options";
// Slots 1 to 3 name the three graph positions; slot 0 is the form caption.
static const char kLfDutchOptions_1[] = "Left upper graph";
static const char kLfDutchOptions_2[] = "Left lower graph";
static const char kLfDutchOptions_3[] = "Right graph";
// Four slots, one text each, no repeats.
static const char* const kLfDutchOptionsSlots[4] = {
    kLfDutchOptions_0,
    kLfDutchOptions_1,
    kLfDutchOptions_2,
    kLfDutchOptions_3,
};

// LuEdKoloryWarstw
static const char kLuEdKoloryWarstw_0[] = "Code";
// Three labels for slots 0 to 2. The word Color appears again in other exports, always as a
// separate array.
static const char kLuEdKoloryWarstw_1[] = "Name";
static const char kLuEdKoloryWarstw_2[] = "Color";
static const char* const kLuEdKoloryWarstwSlots[3] = {
    kLuEdKoloryWarstw_0,
    kLuEdKoloryWarstw_1,
    kLuEdKoloryWarstw_2,
};

// LfEdKoloryWarstw
static const char kLfEdKoloryWarstw_0[] = "Colors";
// &Save and &Load mark S and L as accelerator letters of this form.
static const char kLfEdKoloryWarstw_1[] = "&Save";
static const char kLfEdKoloryWarstw_2[] = "&Load";
// Description and pattern are separated by '|'; the description shows *.PAL in capitals while the
// pattern is *.pal.
static const char kLfEdKoloryWarstw_3[] = "Color palette (*.PAL)|*.pal";
// Five slots; slot 4 repeats the filter of slot 3 and gets the same pointer.
static const char* const kLfEdKoloryWarstwSlots[5] = {
    kLfEdKoloryWarstw_0, kLfEdKoloryWarstw_1, kLfEdKoloryWarstw_2, kLfEdKoloryWarstw_3, kLfEdKoloryWarstw_3,
};

// LuExport_GEFDlg
static const char kLuExport_GEFDlg_0[] = "Range error in row ";
// Both messages end with "row " including the blank, which separates them from whatever follows.
static const char kLuExport_GEFDlg_1[] = "Value error in row ";
static const char* const kLuExport_GEFDlgSlots[2] = {
    kLuExport_GEFDlg_0,
    kLuExport_GEFDlg_1,
};

// LfExport_GEFDlg
static const char kLfExport_GEFDlg_0[] = "GEF export options";
// The blank at the end of the warning sits inside the literal and counts in its length.
static const char kLfExport_GEFDlg_1[] = "Warning: Edition of gray channels is ignored ";
static const char kLfExport_GEFDlg_2[] = "Column separator";
static const char kLfExport_GEFDlg_3[] = "Column No";
static const char kLfExport_GEFDlg_4[] = "Measurement value";
static const char kLfExport_GEFDlg_5[] = "Channel No";
static const char kLfExport_GEFDlg_6[] = "GEF File";
// Slots 6 and 7 are the last two of eight; LfImport_GEFDlg has the same two words at slots 5 and
// 6.
static const char kLfExport_GEFDlg_7[] = "Vardex";
static const char* const kLfExport_GEFDlgSlots[8] = {
    kLfExport_GEFDlg_0, kLfExport_GEFDlg_1, kLfExport_GEFDlg_2, kLfExport_GEFDlg_3,
    kLfExport_GEFDlg_4, kLfExport_GEFDlg_5, kLfExport_GEFDlg_6, kLfExport_GEFDlg_7,
};

// LuExportAgsFrm
static const char kLuExportAgsFrm_0[] = "Depth";
// The quotes around the asterisk are ordinary characters and need no escape inside a double-quoted
// literal. This text fills slots 1 and 2.
static const char kLuExportAgsFrm_1[] = "Field with '*' can't be empty";
static const char* const kLuExportAgsFrmSlots[3] = {
    kLuExportAgsFrm_0,
    kLuExportAgsFrm_1,
    kLuExportAgsFrm_1,
};

// LfExportAgsFrm
static const char kLfExportAgsFrm_0[] = "Options AGS file";
// The captions beginning with '*' (slots 1 and 3) match the note in slot 13 that such fields are
// required; the asterisk is part of the text.
static const char kLfExportAgsFrm_1[] = "*Test No.";
static const char kLfExportAgsFrm_2[] = "Project Name:";
static const char kLfExportAgsFrm_3[] = "*Project ID:";
static const char kLfExportAgsFrm_4[] = "Location:";
static const char kLfExportAgsFrm_5[] = "Client:";
static const char kLfExportAgsFrm_6[] = "Comments:";
static const char kLfExportAgsFrm_7[] = "Date:";
static const char kLfExportAgsFrm_8[] = "Location X:";
static const char kLfExportAgsFrm_9[] = "Location Y:";
static const char kLfExportAgsFrm_10[] = "Location Z:";
static const char kLfExportAgsFrm_11[] = "Operator:";
static const char kLfExportAgsFrm_12[] = "Header data available to export:";
// \r\n is a carriage return and line feed, so this note holds a line break between its two
// sentences.
static const char kLfExportAgsFrm_13[] = "NOTE: Fields with * are required\r\nLeave fields blank not to export";
static const char kLfExportAgsFrm_14[] = "Available channel to export:";
static const char kLfExportAgsFrm_15[] = "Cone Number:";
// Sixteen slots, four per row, each with its own text.
static const char* const kLfExportAgsFrmSlots[16] = {
    kLfExportAgsFrm_0,  kLfExportAgsFrm_1,  kLfExportAgsFrm_2,  kLfExportAgsFrm_3,
    kLfExportAgsFrm_4,  kLfExportAgsFrm_5,  kLfExportAgsFrm_6,  kLfExportAgsFrm_7,
    kLfExportAgsFrm_8,  kLfExportAgsFrm_9,  kLfExportAgsFrm_10, kLfExportAgsFrm_11,
    kLfExportAgsFrm_12, kLfExportAgsFrm_13, kLfExportAgsFrm_14, kLfExportAgsFrm_15,
};

// LfF_EdLinie
static const char kLfF_EdLinie_0[] = "Line";
// Slots 1 to 3 mark C, S and N as accelerators; slot 4 Width: marks none.
static const char kLfF_EdLinie_1[] = "&Color:";
static const char kLfF_EdLinie_2[] = "&Style";
static const char kLfF_EdLinie_3[] = "&Name:";
static const char kLfF_EdLinie_4[] = "Width:";
// Five slots in one row, no repeats.
static const char* const kLfF_EdLinieSlots[5] = {
    kLfF_EdLinie_0, kLfF_EdLinie_1, kLfF_EdLinie_2, kLfF_EdLinie_3, kLfF_EdLinie_4,
};

// Luf_EdLinieLamD
static const char kLuf_EdLinieLamD_0[] = "Error of data";
// The same words as slot 0 of Luf_edWielobokD, kept as an array of this export.
static const char* const kLuf_EdLinieLamDSlots[1] = {
    kLuf_EdLinieLamD_0,
};

// Lff_EdLinieLamD
static const char kLff_EdLinieLamD_0[] = "Polyline";
// Line and Color also occur in other forms, yet each of the nine slots here has a distinct text.
// &Color in slot 4 and Color in slot 6 differ by the ampersand, so they are two arrays.
static const char kLff_EdLinieLamD_1[] = "Line";
static const char kLff_EdLinieLamD_2[] = "&Name:";
static const char kLff_EdLinieLamD_3[] = "&Width:";
static const char kLff_EdLinieLamD_4[] = "&Color";
static const char kLff_EdLinieLamD_5[] = "&Pattern";
static const char kLff_EdLinieLamD_6[] = "Color";
static const char kLff_EdLinieLamD_7[] = "Points";
static const char kLff_EdLinieLamD_8[] = "Cancel";
// Nine slots in rows of five and four; slot 8 Cancel carries no ampersand.
static const char* const kLff_EdLinieLamDSlots[9] = {
    kLff_EdLinieLamD_0, kLff_EdLinieLamD_1, kLff_EdLinieLamD_2, kLff_EdLinieLamD_3, kLff_EdLinieLamD_4,
    kLff_EdLinieLamD_5, kLff_EdLinieLamD_6, kLff_EdLinieLamD_7, kLff_EdLinieLamD_8,
};

// LfF_edtkst
static const char kLfF_edtkst_0[] = "Object-Text";
// Labels end with a colon except slot 0, the caption, and slot 6, Font name.
static const char kLfF_edtkst_1[] = "Name:";
static const char kLfF_edtkst_2[] = "Coordinates:";
static const char kLfF_edtkst_3[] = "Angle:";
static const char kLfF_edtkst_4[] = "Text:";
static const char kLfF_edtkst_5[] = "Font:";
static const char kLfF_edtkst_6[] = "Font name";
// Seven slots in one row, none repeated.
static const char* const kLfF_edtkstSlots[7] = {
    kLfF_edtkst_0, kLfF_edtkst_1, kLfF_edtkst_2, kLfF_edtkst_3, kLfF_edtkst_4, kLfF_edtkst_5, kLfF_edtkst_6,
};

// Luf_edWielobokD
static const char kLuf_edWielobokD_0[] = "Error of data";
// One slot, the same words as Luf_EdLinieLamD slot 0.
static const char* const kLuf_edWielobokDSlots[1] = {
    kLuf_edWielobokD_0,
};

// Lff_edWielobokD
static const char kLff_edWielobokD_0[] = "Polygon";
// Several texts here differ only by an ampersand or colon: &Color: in slot 2, &Color in slot 9 and
// Color in slot 11 are three distinct strings and therefore three arrays, and &Pattern of filler
// and &Pattern of line are two more.
static const char kLff_edWielobokD_1[] = "Pattern";
static const char kLff_edWielobokD_2[] = "&Color:";
static const char kLff_edWielobokD_3[] = "Selected pattern:";
static const char kLff_edWielobokD_4[] = "&Name";
static const char kLff_edWielobokD_5[] = "&Pattern of filler";
static const char kLff_edWielobokD_6[] = "Save palette by exit";
static const char kLff_edWielobokD_7[] = "Line";
static const char kLff_edWielobokD_8[] = "Width";
static const char kLff_edWielobokD_9[] = "&Color";
static const char kLff_edWielobokD_10[] = "&Pattern of line";
static const char kLff_edWielobokD_11[] = "Color";
static const char kLff_edWielobokD_12[] = "Points";
// Thirteen slots in rows of five, five and three, none repeated.
static const char* const kLff_edWielobokDSlots[13] = {
    kLff_edWielobokD_0,  kLff_edWielobokD_1,  kLff_edWielobokD_2,  kLff_edWielobokD_3, kLff_edWielobokD_4,
    kLff_edWielobokD_5,  kLff_edWielobokD_6,  kLff_edWielobokD_7,  kLff_edWielobokD_8, kLff_edWielobokD_9,
    kLff_edWielobokD_10, kLff_edWielobokD_11, kLff_edWielobokD_12,
};

// LuF_Usun
static const char kLuF_Usun_0[] = "Tekst";
// Four slots, each with its own text.
static const char kLuF_Usun_1[] = "Linia";
static const char kLuF_Usun_2[] = "Punkt";
static const char kLuF_Usun_3[] = "Nieznay typ";
// Slots 0 to 3 in text order, one per line.
static const char* const kLuF_UsunSlots[4] = {
    kLuF_Usun_0,
    kLuF_Usun_1,
    kLuF_Usun_2,
    kLuF_Usun_3,
};

// LfF_Usun
static const char kLfF_Usun_0[] = "Delete object ?";
// Slots 1 and 2 end with a blank after the colon, and that blank belongs to the text.
static const char kLfF_Usun_1[] = "Object: ";
static const char kLfF_Usun_2[] = "Name: ";
static const char* const kLfF_UsunSlots[3] = {
    kLfF_Usun_0,
    kLfF_Usun_1,
    kLfF_Usun_2,
};

// LuF_WybObiekt
static const char kLuF_WybObiekt_0[] = "Nazwa: ";
// _0, _1, _7, _8 and _9 end with a blank after the colon; _2 to _6 do not.
static const char kLuF_WybObiekt_1[] = "Typ: ";
static const char kLuF_WybObiekt_2[] = "Punkt";
static const char kLuF_WybObiekt_3[] = "Tekst";
static const char kLuF_WybObiekt_4[] = "Linia";
// \x9c is a hex escape that stores one raw Windows-1250 byte. A hex escape swallows every
// following hex digit, so here the blank after it ends the escape; a digit 0 to 9 or a letter A to
// F written straight after it would be absorbed, changing the byte or failing to compile.
static const char kLuF_WybObiekt_5[] = "O\x9c X";
// Built like _5; only the last letter differs, so it is a separate array.
static const char kLuF_WybObiekt_6[] = "O\x9c Y";
// \xb9 is followed by t, which is not a hex digit, so the escape stops after two digits and yields
// one byte.
static const char kLuF_WybObiekt_7[] = "K\xb9t obrotu: ";
static const char kLuF_WybObiekt_8[] = "Tekst: ";
static const char kLuF_WybObiekt_9[] = "Czcionka: ";
// Ten slots in two rows of five, no repeats.
static const char* const kLuF_WybObiektSlots[10] = {
    kLuF_WybObiekt_0, kLuF_WybObiekt_1, kLuF_WybObiekt_2, kLuF_WybObiekt_3, kLuF_WybObiekt_4,
    kLuF_WybObiekt_5, kLuF_WybObiekt_6, kLuF_WybObiekt_7, kLuF_WybObiekt_8, kLuF_WybObiekt_9,
};

// LfF_WybObiekt
static const char kLfF_WybObiekt_0[] = "Edit object";
// &OK and &Cancel in slots 3 and 4 mark accelerators; Edit and Delete in slots 5 and 6 mark none.
static const char kLfF_WybObiekt_1[] = "List of objects";
static const char kLfF_WybObiekt_2[] = "Property of objects:";
static const char kLfF_WybObiekt_3[] = "&OK";
static const char kLfF_WybObiekt_4[] = "&Cancel";
static const char kLfF_WybObiekt_5[] = "Edit";
static const char kLfF_WybObiekt_6[] = "Delete";
static const char kLfF_WybObiekt_7[] = "Move selected object";
// Eight slots in two rows of four.
static const char* const kLfF_WybObiektSlots[8] = {
    kLfF_WybObiekt_0, kLfF_WybObiekt_1, kLfF_WybObiekt_2, kLfF_WybObiekt_3,
    kLfF_WybObiekt_4, kLfF_WybObiekt_5, kLfF_WybObiekt_6, kLfF_WybObiekt_7,
};

// Lffg_ustst
static const char kLffg_ustst_0[] = "Page size";
// Bracketed units in Margins [mm] and Size [mm] are plain text.
static const char kLffg_ustst_1[] = "Margins [mm]";
static const char kLffg_ustst_2[] = "Left:";
static const char kLffg_ustst_3[] = "Right:";
static const char kLffg_ustst_4[] = "Bottom:";
static const char kLffg_ustst_5[] = "Top:";
// Slots 2 to 5 are the four side labels; slot 6 follows them.
static const char kLffg_ustst_6[] = "From printer";
static const char kLffg_ustst_7[] = "Size [mm]";
static const char kLffg_ustst_8[] = "Width";
static const char kLffg_ustst_9[] = "Height";
static const char kLffg_ustst_10[] = "Orientation";
static const char kLffg_ustst_11[] = "Portrait";
static const char kLffg_ustst_12[] = "Landscape";
static const char kLffg_ustst_13[] = "Cancel";
// Fourteen slots in two rows of seven, each its own text.
static const char* const kLffg_uststSlots[14] = {
    kLffg_ustst_0, kLffg_ustst_1, kLffg_ustst_2, kLffg_ustst_3,  kLffg_ustst_4,  kLffg_ustst_5,  kLffg_ustst_6,
    kLffg_ustst_7, kLffg_ustst_8, kLffg_ustst_9, kLffg_ustst_10, kLffg_ustst_11, kLffg_ustst_12, kLffg_ustst_13,
};

// LuFlagViewFrm
static const char kLuFlagViewFrm_0[] = "Depth";
// Shares words such as User and System with LfFlagViewFrm, but each export keeps its own arrays.
static const char kLuFlagViewFrm_1[] = "No";
static const char kLuFlagViewFrm_2[] = "Text";
static const char kLuFlagViewFrm_3[] = "Type";
static const char kLuFlagViewFrm_4[] = "User";
static const char kLuFlagViewFrm_5[] = "System";
// Six slots in one row.
static const char* const kLuFlagViewFrmSlots[6] = {
    kLuFlagViewFrm_0, kLuFlagViewFrm_1, kLuFlagViewFrm_2, kLuFlagViewFrm_3, kLuFlagViewFrm_4, kLuFlagViewFrm_5,
};

// LfFlagViewFrm
static const char kLfFlagViewFrm_0[] = "Flags view";
// Flags view in slot 0 and Flag view in slot 1 differ by one letter, so they are two arrays.
static const char kLfFlagViewFrm_1[] = "Flag view";
static const char kLfFlagViewFrm_2[] = "All";
static const char kLfFlagViewFrm_3[] = "System";
static const char kLfFlagViewFrm_4[] = "User";
static const char kLfFlagViewFrm_5[] = "None";
// Six slots in one row, no repeats.
static const char* const kLfFlagViewFrmSlots[6] = {
    kLfFlagViewFrm_0, kLfFlagViewFrm_1, kLfFlagViewFrm_2, kLfFlagViewFrm_3, kLfFlagViewFrm_4, kLfFlagViewFrm_5,
};

// LuGRAFDLG
static const char kLuGRAFDLG_0[] = "Incorect level value format";
static const char kLuGRAFDLG_1[] = "Top level can not be lower then ground level!";
// Slots 2 and 3 are padded with leading and trailing blanks inside the literal; those blanks count
// in the string length and in the width of the drawn text.
static const char kLuGRAFDLG_2[] = "      Please choose channels...  ";
static const char kLuGRAFDLG_3[] = "       Please choose a depth range...  ";
// Slots 4 to 7 combine m or ft with ground level or Reference; the same wordings recur in
// LfGRAFDLG, LuGRAPH and LuGraph_DutchStd as separate arrays.
static const char kLuGRAFDLG_4[] = "Depth in m below ground level";
static const char kLuGRAFDLG_5[] = "Depth in m to Reference";
static const char kLuGRAFDLG_6[] = "Depth in ft below ground level";
static const char kLuGRAFDLG_7[] = "Depth in ft to Reference";
// Eight slots in one row.
static const char* const kLuGRAFDLGSlots[8] = {
    kLuGRAFDLG_0, kLuGRAFDLG_1, kLuGRAFDLG_2, kLuGRAFDLG_3, kLuGRAFDLG_4, kLuGRAFDLG_5, kLuGRAFDLG_6, kLuGRAFDLG_7,
};

// LfGRAFDLG
static const char kLfGRAFDLG_0[] = "Graph settings";
// Slots 1 to 4 are the four graph labels, numbered by their digit, not by slot.
static const char kLfGRAFDLG_1[] = "Graph 1";
static const char kLfGRAFDLG_2[] = "Graph 2";
static const char kLfGRAFDLG_3[] = "Graph 3";
static const char kLfGRAFDLG_4[] = "Graph 4";
static const char kLfGRAFDLG_5[] = "Vertical axis";
static const char kLfGRAFDLG_6[] = "Depth in m below ground level";
static const char kLfGRAFDLG_7[] = "Depth in m to Reference";
static const char kLfGRAFDLG_8[] = "Depth unit";
static const char kLfGRAFDLG_9[] = "Depth in meter";
static const char kLfGRAFDLG_10[] = "Depth in ft";
static const char kLfGRAFDLG_11[] = "Water table";
static const char kLfGRAFDLG_12[] = "Top level";
static const char kLfGRAFDLG_13[] = "Ground level";
static const char kLfGRAFDLG_14[] = "Top level = Ground level";
static const char kLfGRAFDLG_15[] = "Range of Depth [m]";
static const char kLfGRAFDLG_16[] = "To:";
static const char kLfGRAFDLG_17[] = "From:";
// Eighteen slots, six per row. Slot 16 is To: and slot 17 is From:, so slot order does not follow
// the reading order of the range.
static const char* const kLfGRAFDLGSlots[18] = {
    kLfGRAFDLG_0,  kLfGRAFDLG_1,  kLfGRAFDLG_2,  kLfGRAFDLG_3,  kLfGRAFDLG_4,  kLfGRAFDLG_5,
    kLfGRAFDLG_6,  kLfGRAFDLG_7,  kLfGRAFDLG_8,  kLfGRAFDLG_9,  kLfGRAFDLG_10, kLfGRAFDLG_11,
    kLfGRAFDLG_12, kLfGRAFDLG_13, kLfGRAFDLG_14, kLfGRAFDLG_15, kLfGRAFDLG_16, kLfGRAFDLG_17,
};

// LuGRAPH
static const char kLuGRAPH_0[] = "Depth = ";
// _0 ends with a blank after the equals sign.
static const char kLuGRAPH_1[] = "Depth in m to Reference";
static const char kLuGRAPH_2[] = "Depth in ft to Reference";
// Three slots; slots 1 and 2 have the same words as LuGRAFDLG slots 5 and 7.
static const char* const kLuGRAPHSlots[3] = {
    kLuGRAPH_0,
    kLuGRAPH_1,
    kLuGRAPH_2,
};

// LuGraph_DutchStd
static const char kLuGraph_DutchStd_0[] = "Depth in m to Reference";
// Slot 0 holds the metre wording.
static const char kLuGraph_DutchStd_1[] = "Depth in ft to Reference";
// Slots 1 and 2 both point at the feet wording.
static const char* const kLuGraph_DutchStdSlots[3] = {
    kLuGraph_DutchStd_0,
    kLuGraph_DutchStd_1,
    kLuGraph_DutchStd_1,
};

// LuHeader_GEF
static const char kLuHeader_GEF_0[] = "penetration length";
// Lower-case quantity names fill slots 0 to 19 in order.
static const char kLuHeader_GEF_1[] = "cone resistance";
static const char kLuHeader_GEF_2[] = "friction resistance";
static const char kLuHeader_GEF_3[] = "friction number";
static const char kLuHeader_GEF_4[] = "pore pressure u1";
static const char kLuHeader_GEF_5[] = "pore pressure u2";
static const char kLuHeader_GEF_6[] = "pore pressure u3";
static const char kLuHeader_GEF_7[] = "inclination (total)";
static const char kLuHeader_GEF_8[] = "inclination N-S";
static const char kLuHeader_GEF_9[] = "inclination E-W";
static const char kLuHeader_GEF_10[] = "corrected depth";
static const char kLuHeader_GEF_11[] = "time";
static const char kLuHeader_GEF_12[] = "corrected cone resistance qt";
static const char kLuHeader_GEF_13[] = "net cone resistance qn";
static const char kLuHeader_GEF_14[] = "pore ratio Bq";
static const char kLuHeader_GEF_15[] = "cone resistance number Nm";
static const char kLuHeader_GEF_16[] = "weight per unit volume";
static const char kLuHeader_GEF_17[] = "in situ initial pore pressure uo";
static const char kLuHeader_GEF_18[] = "total vertical soil pressure";
static const char kLuHeader_GEF_19[] = "effective vertical soil pressure";
// Depth is capitalised, unlike the lower-case names before it.
static const char kLuHeader_GEF_20[] = "Depth";
// No array _21: slot 21 reuses time from slot 11. degrees fills slots 22, 23 and 24.
static const char kLuHeader_GEF_22[] = "degrees";
// Twenty-five slots in five rows of five. Tracing the last row: slot 20 Depth, 21 time with the
// pointer of slot 11, 22 to 24 degrees.
static const char* const kLuHeader_GEFSlots[25] = {
    kLuHeader_GEF_0,  kLuHeader_GEF_1,  kLuHeader_GEF_2,  kLuHeader_GEF_3,  kLuHeader_GEF_4,
    kLuHeader_GEF_5,  kLuHeader_GEF_6,  kLuHeader_GEF_7,  kLuHeader_GEF_8,  kLuHeader_GEF_9,
    kLuHeader_GEF_10, kLuHeader_GEF_11, kLuHeader_GEF_12, kLuHeader_GEF_13, kLuHeader_GEF_14,
    kLuHeader_GEF_15, kLuHeader_GEF_16, kLuHeader_GEF_17, kLuHeader_GEF_18, kLuHeader_GEF_19,
    kLuHeader_GEF_20, kLuHeader_GEF_11, kLuHeader_GEF_22, kLuHeader_GEF_22, kLuHeader_GEF_22,
};

// Lfheader_Hogen
static const char kLfheader_Hogen_0[] = "CPT-file Header";
// The first four texts match Lfheader_NL1 word for word, yet each export has its own arrays.
static const char kLfheader_Hogen_1[] = "OK";
static const char kLfheader_Hogen_2[] = "Correlation to physical val.";
static const char kLfheader_Hogen_3[] = "Autoscale";
static const char kLfheader_Hogen_4[] = "Import depth";
static const char kLfheader_Hogen_5[] = "Import depth in m";
static const char kLfheader_Hogen_6[] = "Import depth in ft";
// Seven slots, four then three per row; slots 5 and 6 name the two depth units.
static const char* const kLfheader_HogenSlots[7] = {
    kLfheader_Hogen_0, kLfheader_Hogen_1, kLfheader_Hogen_2, kLfheader_Hogen_3,
    kLfheader_Hogen_4, kLfheader_Hogen_5, kLfheader_Hogen_6,
};

// Lfheader_NL1
static const char kLfheader_NL1_0[] = "CPT-file Header";
// Same wording as Lfheader_Hogen slots 0 to 3; slot 4 is where the two exports part.
static const char kLfheader_NL1_1[] = "OK";
static const char kLfheader_NL1_2[] = "Correlation to physical val.";
static const char kLfheader_NL1_3[] = "Autoscale";
static const char kLfheader_NL1_4[] = "Coordinates";
// Five slots in one row.
static const char* const kLfheader_NL1Slots[5] = {
    kLfheader_NL1_0, kLfheader_NL1_1, kLfheader_NL1_2, kLfheader_NL1_3, kLfheader_NL1_4,
};

// LfHeadopt
static const char kLfHeadopt_0[] = "Header";
// In M&easurement the ampersand sits inside the word and marks e as the accelerator letter.
static const char kLfHeadopt_1[] = "M&easurement distance [mm]";
static const char kLfHeadopt_2[] = "Geographical coordinates";
static const char kLfHeadopt_3[] = "Latitude:";
static const char kLfHeadopt_4[] = "Longitude:";
static const char kLfHeadopt_5[] = "&OK";
static const char kLfHeadopt_6[] = "&Cancel";
static const char kLfHeadopt_7[] = "Own Coordinates";
static const char kLfHeadopt_8[] = "Ground level [m]";
static const char kLfHeadopt_9[] = "Road coordinates";
static const char kLfHeadopt_10[] = "&Section:";
static const char kLfHeadopt_11[] = "&Left Side [m]";
static const char kLfHeadopt_12[] = "&Right Side [m]";
static const char kLfHeadopt_13[] = "General";
static const char kLfHeadopt_14[] = "Operator:";
static const char kLfHeadopt_15[] = "Project No:";
static const char kLfHeadopt_16[] = "&Date:";
static const char kLfHeadopt_17[] = "Borehole No:";
static const char kLfHeadopt_18[] = "&Test No:";
static const char kLfHeadopt_19[] = "&Pre-drilling depth [m]";
static const char kLfHeadopt_20[] = "First layer densit&y [kN/m3]";
static const char kLfHeadopt_21[] = "&Water table [m]";
static const char kLfHeadopt_22[] = "Probe";
static const char kLfHeadopt_23[] = "Area factor &a:";
static const char kLfHeadopt_24[] = "Area factor &b:";
// cm^2 is written with a caret as plain text.
static const char kLfHeadopt_25[] = "Cone &tip area [cm^2]";
// The two blanks before the bracket are part of the text.
static const char kLfHeadopt_26[] = "&Sleeve area  [cm^2]";
static const char kLfHeadopt_27[] = "Cone &number:";
static const char kLfHeadopt_28[] = "Depth range";
static const char kLfHeadopt_29[] = "from:";
static const char kLfHeadopt_30[] = "to:";
// Thirty-one slots, four rows of seven and one of three, each slot its own text. Tracing slot 28:
// the fifth row begins at slot 28, so it is Depth range and slots 29 and 30 are from: and to:.
static const char* const kLfHeadoptSlots[31] = {
    kLfHeadopt_0,  kLfHeadopt_1,  kLfHeadopt_2,  kLfHeadopt_3,  kLfHeadopt_4,  kLfHeadopt_5,  kLfHeadopt_6,
    kLfHeadopt_7,  kLfHeadopt_8,  kLfHeadopt_9,  kLfHeadopt_10, kLfHeadopt_11, kLfHeadopt_12, kLfHeadopt_13,
    kLfHeadopt_14, kLfHeadopt_15, kLfHeadopt_16, kLfHeadopt_17, kLfHeadopt_18, kLfHeadopt_19, kLfHeadopt_20,
    kLfHeadopt_21, kLfHeadopt_22, kLfHeadopt_23, kLfHeadopt_24, kLfHeadopt_25, kLfHeadopt_26, kLfHeadopt_27,
    kLfHeadopt_28, kLfHeadopt_29, kLfHeadopt_30,
};

// LuImport_GEFDlg
static const char kLuImport_GEFDlg_0[] = "Channel range error in row ";
// Both messages end with "row " including the blank.
static const char kLuImport_GEFDlg_1[] = "Value error in row ";
static const char* const kLuImport_GEFDlgSlots[2] = {
    kLuImport_GEFDlg_0,
    kLuImport_GEFDlg_1,
};

// LfImport_GEFDlg
static const char kLfImport_GEFDlg_0[] = "GEF import options";
// This form has no Column separator text, so from slot 2 on its slot numbers run one below
// LfExport_GEFDlg: Column No is slot 2 here and slot 3 there.
static const char kLfImport_GEFDlg_1[] = "Warning: Edition of gray channels is not enabled ";
static const char kLfImport_GEFDlg_2[] = "Column No";
static const char kLfImport_GEFDlg_3[] = "Measurement value";
static const char kLfImport_GEFDlg_4[] = "Channel No";
static const char kLfImport_GEFDlg_5[] = "GEF File";
static const char kLfImport_GEFDlg_6[] = "Vardex";
// Seven slots in rows of four and three.
static const char* const kLfImport_GEFDlgSlots[7] = {
    kLfImport_GEFDlg_0, kLfImport_GEFDlg_1, kLfImport_GEFDlg_2, kLfImport_GEFDlg_3,
    kLfImport_GEFDlg_4, kLfImport_GEFDlg_5, kLfImport_GEFDlg_6,
};

// LuInOut
static const char kLuInOut_0[] = "Unknown \"";
// \" puts a double-quote character into the text. _0 ends with an opening quote and _1 starts with
// the closing one, so the two halves bracket whatever text stands between them.
static const char kLuInOut_1[] = "\" file type";
static const char kLuInOut_2[] = "File ";
static const char kLuInOut_3[] = " read error or file does not exist";
static const char kLuInOut_4[] = "Identification ";
// An empty text in slot 5.
static const char kLuInOut_5[] = "";
static const char kLuInOut_6[] = "Save classification to file?";
static const char kLuInOut_7[] = "Miravo files (*.CPD)";
static const char kLuInOut_8[] = "Terrava (*.CPT)";
static const char kLuInOut_9[] = "GeoMil (*.0*)";
static const char kLuInOut_10[] = "v.d. Berg 2 (*.0\?\?)";
static const char kLuInOut_11[] = "Hogentogler USA (*.CPD)";
static const char kLuInOut_12[] = "GEF (*.GEF)";
static const char kLuInOut_13[] = "Envi 94 (*.STD)";
static const char kLuInOut_14[] = "AGS (*.AGS)";
// Fifteen slots in rows of eight and seven, no repeats.
static const char* const kLuInOutSlots[15] = {
    kLuInOut_0, kLuInOut_1, kLuInOut_2,  kLuInOut_3,  kLuInOut_4,  kLuInOut_5,  kLuInOut_6,  kLuInOut_7,
    kLuInOut_8, kLuInOut_9, kLuInOut_10, kLuInOut_11, kLuInOut_12, kLuInOut_13, kLuInOut_14,
};

// LuInOut_ENVI94
static const char kLuInOut_ENVI94_0[] = "Header number has not correct \"1\" value!";
// Escaped quotes around the digit put the quote characters into the text itself.
static const char kLuInOut_ENVI94_1[] = "Error in dissipation test in line ";
// _2 ends with a blank and _3 begins with one, so a name between them is separated on both sides.
static const char kLuInOut_ENVI94_2[] = "File ";
static const char kLuInOut_ENVI94_3[] = " does not exist...";
static const char kLuInOut_ENVI94_4[] = "This is not correct CPT File";
static const char kLuInOut_ENVI94_5[] = "Data error";
static const char kLuInOut_ENVI94_6[] = "Error";
// Seven slots in rows of four and three.
static const char* const kLuInOut_ENVI94Slots[7] = {
    kLuInOut_ENVI94_0, kLuInOut_ENVI94_1, kLuInOut_ENVI94_2, kLuInOut_ENVI94_3,
    kLuInOut_ENVI94_4, kLuInOut_ENVI94_5, kLuInOut_ENVI94_6,
};

// LuInOut_GEF_1_0_0
static const char kLuInOut_GEF_1_0_0_0[] = "File read error";
// " in line " carries a blank on both sides.
static const char kLuInOut_GEF_1_0_0_1[] = " in line ";
static const char kLuInOut_GEF_1_0_0_2[] = "Error in data line: ";
// Three slots; slot 0 has the same wording as LuDaneSondowania slot 1.
static const char* const kLuInOut_GEF_1_0_0Slots[3] = {
    kLuInOut_GEF_1_0_0_0,
    kLuInOut_GEF_1_0_0_1,
    kLuInOut_GEF_1_0_0_2,
};

// LuInOut_Hogen
static const char kLuInOut_Hogen_0[] = "File format error or filename or file incorrect changed";
// Slots 1 and 2 are two different header messages, one naming the step.
static const char kLuInOut_Hogen_1[] = "Header: step read error";
static const char kLuInOut_Hogen_2[] = "Header read error";
static const char kLuInOut_Hogen_3[] = "Error in data line: ";
// Four slots in text order.
static const char* const kLuInOut_HogenSlots[4] = {
    kLuInOut_Hogen_0,
    kLuInOut_Hogen_1,
    kLuInOut_Hogen_2,
    kLuInOut_Hogen_3,
};

// LuInOut_NL2
static const char kLuInOut_NL2_0[] = "Error in data line: ";
// One slot; the trailing blank after the colon is part of the text.
static const char* const kLuInOut_NL2Slots[1] = {
    kLuInOut_NL2_0,
};

// LuInOutAgs
static const char kLuInOutAgs_0[] = "File ";
static const char kLuInOutAgs_1[] = " does not exist...";
// \r alone is a carriage return without a line feed, a different byte sequence from the \r\n used
// by LfExportAgsFrm and LfZAKRDLG.
static const char kLuInOutAgs_2[] = "In imported file can't find data section.\rPlease check file.";
static const char kLuInOutAgs_3[] = "Depth";
// Four slots; slot 3 Depth is a separate array from the Depth of other exports.
static const char* const kLuInOutAgsSlots[4] = {
    kLuInOutAgs_0,
    kLuInOutAgs_1,
    kLuInOutAgs_2,
    kLuInOutAgs_3,
};

// LfInOutAgs
static const char kLfInOutAgs_0[] = "Import AGS format file";
// _1 starts with a blank that belongs to the text.
static const char kLfInOutAgs_1[] = " Found AGS Columns:";
static const char kLfInOutAgs_2[] = "Miravo Channels:";
static const char kLfInOutAgs_3[] = "Additional header data:";
static const char kLfInOutAgs_4[] = "Test No.";
static const char kLfInOutAgs_5[] = "Project Name:";
static const char kLfInOutAgs_6[] = "Project ID:";
static const char kLfInOutAgs_7[] = "Location:";
static const char kLfInOutAgs_8[] = "Client:";
static const char kLfInOutAgs_9[] = "Comments:";
static const char kLfInOutAgs_10[] = "Date:";
static const char kLfInOutAgs_11[] = "Location X:";
static const char kLfInOutAgs_12[] = "Location Y:";
static const char kLfInOutAgs_13[] = "Location Z:";
// No arrays _14 to _16: slots 14, 15 and 16 reuse Location Z:, Location Y: and Location X: in
// reverse order.
static const char kLfInOutAgs_17[] = "Operator:";
static const char kLfInOutAgs_18[] = "Cone Number:";
// Nineteen slots in rows of seven, seven and five. Tracing the last row: slot 14 Location Z:, 15
// Location Y:, 16 Location X:, 17 Operator:, 18 Cone Number:.
static const char* const kLfInOutAgsSlots[19] = {
    kLfInOutAgs_0,  kLfInOutAgs_1,  kLfInOutAgs_2,  kLfInOutAgs_3,  kLfInOutAgs_4,  kLfInOutAgs_5,  kLfInOutAgs_6,
    kLfInOutAgs_7,  kLfInOutAgs_8,  kLfInOutAgs_9,  kLfInOutAgs_10, kLfInOutAgs_11, kLfInOutAgs_12, kLfInOutAgs_13,
    kLfInOutAgs_13, kLfInOutAgs_12, kLfInOutAgs_11, kLfInOutAgs_17, kLfInOutAgs_18,
};

// LuInOutTerrava
static const char kLuInOutTerrava_0[] = "Header number has not correct \"1\" value!";
// Same wording as LuInOut_ENVI94 without its dissipation text, so from slot 1 on every slot here
// is one lower: "File " is slot 1 here and slot 2 there.
static const char kLuInOutTerrava_1[] = "File ";
static const char kLuInOutTerrava_2[] = " does not exist...";
static const char kLuInOutTerrava_3[] = "This is not correct CPT File";
static const char kLuInOutTerrava_4[] = "Data error";
static const char kLuInOutTerrava_5[] = "Error";
// Six slots in one row.
static const char* const kLuInOutTerravaSlots[6] = {
    kLuInOutTerrava_0, kLuInOutTerrava_1, kLuInOutTerrava_2, kLuInOutTerrava_3, kLuInOutTerrava_4, kLuInOutTerrava_5,
};

// LuInOutGME
static const char kLuInOutGME_0[] = "Error. Data file ";
// _0 ends with a blank and _1 begins with one.
static const char kLuInOutGME_1[] = " does not exist";
static const char kLuInOutGME_2[] = "Read calibration data error";
static const char kLuInOutGME_3[] = "Enter probe characteristics";
// _4 ends with an escaped opening quote and _5 with a blank; the two line messages differ in
// wording as well as in that ending.
static const char kLuInOutGME_4[] = "Dissipation file error in line \"";
static const char kLuInOutGME_5[] = "Dissipation data file error in line ";
// Six slots in one row, each its own text.
static const char* const kLuInOutGMESlots[6] = {
    kLuInOutGME_0, kLuInOutGME_1, kLuInOutGME_2, kLuInOutGME_3, kLuInOutGME_4, kLuInOutGME_5,
};

// LfInOutGME
static const char kLfInOutGME_0[] = "Header";
// Slots 2 and 3 have no colon and no accelerator, unlike LfHeadopt's Area factor &a:, and are
// separate arrays.
static const char kLfInOutGME_1[] = "Probe characteristics";
static const char kLfInOutGME_2[] = "Area factor a";
static const char kLfInOutGME_3[] = "Area factor b";
static const char kLfInOutGME_4[] = "Cone tip area [cm^2]";
static const char kLfInOutGME_5[] = "Sleeve area [cm^2]";
// Six slots; slots 4 and 5 carry units in brackets.
static const char* const kLfInOutGMESlots[6] = {
    kLfInOutGME_0, kLfInOutGME_1, kLfInOutGME_2, kLfInOutGME_3, kLfInOutGME_4, kLfInOutGME_5,
};

// LuJEDN_FIZ
static const char kLuJEDN_FIZ_0[] = "Please load a file...";
// Slot 0 ends with three periods as part of the text.
static const char kLuJEDN_FIZ_1[] = "Error";
static const char kLuJEDN_FIZ_2[] = "New physical value ?";
static const char kLuJEDN_FIZ_3[] = "Ready";
static const char kLuJEDN_FIZ_4[] = "Coefficient data error!";
static const char kLuJEDN_FIZ_5[] = "Multiplying data by coefficient?";
// Six slots in one row.
static const char* const kLuJEDN_FIZSlots[6] = {
    kLuJEDN_FIZ_0, kLuJEDN_FIZ_1, kLuJEDN_FIZ_2, kLuJEDN_FIZ_3, kLuJEDN_FIZ_4, kLuJEDN_FIZ_5,
};

// LfJEDN_FIZ
static const char kLfJEDN_FIZ_0[] = "Parameters";
// Slots 1 to 5 are column-style labels; slots 6 to 9 are action captions without ampersands.
static const char kLfJEDN_FIZ_1[] = "Channel";
static const char kLfJEDN_FIZ_2[] = "Parameter";
static const char kLfJEDN_FIZ_3[] = "Symbol";
static const char kLfJEDN_FIZ_4[] = "Unit";
static const char kLfJEDN_FIZ_5[] = "Decimal";
static const char kLfJEDN_FIZ_6[] = "Save As";
static const char kLfJEDN_FIZ_7[] = "Load";
static const char kLfJEDN_FIZ_8[] = "Calculate";
static const char kLfJEDN_FIZ_9[] = "Use default";
// Description and pattern separated by '|', both in capitals here.
static const char kLfJEDN_FIZ_10[] = "Physical values (*.VAL)|*.VAL";
// Twelve slots in two rows of six; slot 11 repeats the filter of slot 10.
static const char* const kLfJEDN_FIZSlots[12] = {
    kLfJEDN_FIZ_0, kLfJEDN_FIZ_1, kLfJEDN_FIZ_2, kLfJEDN_FIZ_3, kLfJEDN_FIZ_4,  kLfJEDN_FIZ_5,
    kLfJEDN_FIZ_6, kLfJEDN_FIZ_7, kLfJEDN_FIZ_8, kLfJEDN_FIZ_9, kLfJEDN_FIZ_10, kLfJEDN_FIZ_10,
};

// LuKlasyfikacja
static const char kLuKlasyfikacja_0[] = "I can not load ";
// Slots 0 and 1 repeat the wording of LuDefinicjeKlasyfikacji as arrays of this export.
static const char kLuKlasyfikacja_1[] = "Error ";
static const char kLuKlasyfikacja_2[] = "Identification method not selected or method unknown!";
static const char kLuKlasyfikacja_3[] = "Warning";
// Four slots in text order.
static const char* const kLuKlasyfikacjaSlots[4] = {
    kLuKlasyfikacja_0,
    kLuKlasyfikacja_1,
    kLuKlasyfikacja_2,
    kLuKlasyfikacja_3,
};

// LfKoloryCPT
static const char kLfKoloryCPT_0[] = "Graph colors and line styles";
// Chan.1 to Chan.10 have no blank after the period.
static const char kLfKoloryCPT_1[] = "Colors";
static const char kLfKoloryCPT_2[] = "Chan.1";
static const char kLfKoloryCPT_3[] = "Chan.2";
static const char kLfKoloryCPT_4[] = "Chan.3";
static const char kLfKoloryCPT_5[] = "Chan.4";
static const char kLfKoloryCPT_6[] = "Chan.5";
static const char kLfKoloryCPT_7[] = "Chan.6";
static const char kLfKoloryCPT_8[] = "Chan.7";
static const char kLfKoloryCPT_9[] = "Chan.8";
static const char kLfKoloryCPT_10[] = "Chan.9";
static const char kLfKoloryCPT_11[] = "Chan.10";
static const char kLfKoloryCPT_12[] = "Channels";
static const char kLfKoloryCPT_13[] = "Styles";
// No arrays _14 to _24: slots 14 to 23 reuse Chan.1 to Chan.10 and slot 24 reuses Channels, so the
// next own text is _25.
static const char kLfKoloryCPT_25[] = "Background color";
static const char kLfKoloryCPT_26[] = "Line width";
static const char kLfKoloryCPT_27[] = "Use Color";
static const char kLfKoloryCPT_28[] = "Use line style";
static const char kLfKoloryCPT_29[] = "Save palette";
static const char kLfKoloryCPT_30[] = "Automatic";
static const char kLfKoloryCPT_31[] = "&Other colors...";
// Thirty-two slots, six per row plus two. Tracing slot 20: the fourth row begins at slot 18, so
// slot 20 is its third entry, kLfKoloryCPT_8 = Chan.7, the same pointer as slot 8.
static const char* const kLfKoloryCPTSlots[32] = {
    kLfKoloryCPT_0,  kLfKoloryCPT_1,  kLfKoloryCPT_2,  kLfKoloryCPT_3,  kLfKoloryCPT_4,  kLfKoloryCPT_5,
    kLfKoloryCPT_6,  kLfKoloryCPT_7,  kLfKoloryCPT_8,  kLfKoloryCPT_9,  kLfKoloryCPT_10, kLfKoloryCPT_11,
    kLfKoloryCPT_12, kLfKoloryCPT_13, kLfKoloryCPT_2,  kLfKoloryCPT_3,  kLfKoloryCPT_4,  kLfKoloryCPT_5,
    kLfKoloryCPT_6,  kLfKoloryCPT_7,  kLfKoloryCPT_8,  kLfKoloryCPT_9,  kLfKoloryCPT_10, kLfKoloryCPT_11,
    kLfKoloryCPT_12, kLfKoloryCPT_25, kLfKoloryCPT_26, kLfKoloryCPT_27, kLfKoloryCPT_28, kLfKoloryCPT_29,
    kLfKoloryCPT_30, kLfKoloryCPT_31,
};

// LuMAIN
static const char kLuMAIN_0[] = "Save to file?";
// The empty text _1 fills slots 1, 2 and 9, which is why no _2 exists.
static const char kLuMAIN_1[] = "";
// Classification by ends with a blank and fills slots 3 and 8.
static const char kLuMAIN_3[] = "Classification by ";
static const char kLuMAIN_4[] = "Pages 0/0";
// The two blanks after File: are part of the text.
static const char kLuMAIN_5[] = "File:  None";
static const char kLuMAIN_6[] = "Save current file?";
static const char kLuMAIN_7[] = "Export to AGS failed";
// _10 and _11 each fill two slots, 10 and 12, and 11 and 13, so no arrays _12 and _13 exist.
static const char kLuMAIN_10[] = "Printing";
static const char kLuMAIN_11[] = "Please wait...";
static const char kLuMAIN_14[] = "None";
// An ordinary text of slot 15, unrelated to the version text of Lfaboutfrm.
static const char kLuMAIN_15[] = "ver. 1.0";
static const char kLuMAIN_17[] = "Shared Pallisk file does not exist ";
static const char kLuMAIN_18[] = "Sample file does not exist ";
static const char kLuMAIN_19[] = "Object does not exist";
// Twenty slots, seven per row plus six. Tracing: slot 16 points back at _0, so slots 0 and 16 give
// the same pointer, and slot 8 repeats slot 3.
static const char* const kLuMAINSlots[20] = {
    kLuMAIN_0,  kLuMAIN_1,  kLuMAIN_1, kLuMAIN_3,  kLuMAIN_4,  kLuMAIN_5,  kLuMAIN_6,
    kLuMAIN_7,  kLuMAIN_3,  kLuMAIN_1, kLuMAIN_10, kLuMAIN_11, kLuMAIN_10, kLuMAIN_11,
    kLuMAIN_14, kLuMAIN_15, kLuMAIN_0, kLuMAIN_17, kLuMAIN_18, kLuMAIN_19,
};

// LfMAIN
static const char kLfMAIN_0[] = "Plotra";
// Slots 1 to 21 are toolbar and button captions; menu captions start at slot 22 with File.
static const char kLfMAIN_1[] = "Toolbar File";
static const char kLfMAIN_2[] = "Open";
static const char kLfMAIN_3[] = "Save";
static const char kLfMAIN_4[] = "Printer setup";
static const char kLfMAIN_5[] = "Page setup";
static const char kLfMAIN_6[] = "Print";
static const char kLfMAIN_7[] = "Toolbar Graph";
static const char kLfMAIN_8[] = "User scale";
static const char kLfMAIN_9[] = "Title";
static const char kLfMAIN_10[] = "Channels";
static const char kLfMAIN_11[] = "  Scale 1 : ";
static const char kLfMAIN_12[] = "Ranges";
static const char kLfMAIN_13[] = "View";
// Zoom out in slot 14 and Zoom Out in slot 46 differ only by case, so they are two arrays; Page
// setup in slot 5 and Page Setup in slot 27 are split the same way.
static const char kLfMAIN_14[] = "Zoom out";
static const char kLfMAIN_15[] = "Zoom in";
static const char kLfMAIN_16[] = "Data monitoring";
static const char kLfMAIN_17[] = "Previous page";
static const char kLfMAIN_18[] = "Next page";
static const char kLfMAIN_19[] = "ToolbarData";
static const char kLfMAIN_20[] = "Header information";
static const char kLfMAIN_21[] = "ToolbarEdit";
static const char kLfMAIN_22[] = "File";
static const char kLfMAIN_23[] = "Load";
static const char kLfMAIN_25[] = "Save As";
static const char kLfMAIN_26[] = "Close";
static const char kLfMAIN_27[] = "Page Setup";
static const char kLfMAIN_30[] = "Quit";
static const char kLfMAIN_31[] = "Edit";
static const char kLfMAIN_32[] = "Copy to clipboard";
static const char kLfMAIN_33[] = "Header";
static const char kLfMAIN_34[] = "Format";
static const char kLfMAIN_35[] = "Colors";
static const char kLfMAIN_36[] = "Parameters and units";
static const char kLfMAIN_37[] = "Range of Values";
static const char kLfMAIN_38[] = "Graph";
static const char kLfMAIN_39[] = "International standard";
static const char kLfMAIN_40[] = "Dutch standard";
static const char kLfMAIN_41[] = "Dissipation test";
static const char kLfMAIN_42[] = "Scale";
static const char kLfMAIN_43[] = "Test description";
static const char kLfMAIN_44[] = "Zero spikes reduction";
// No _45: slot 45 reuses View from slot 13.
static const char kLfMAIN_46[] = "Zoom Out";
static const char kLfMAIN_47[] = "Full Page";
static const char kLfMAIN_48[] = "Zoom In";
static const char kLfMAIN_49[] = "Flags";
static const char kLfMAIN_50[] = "About";
static const char kLfMAIN_51[] = "Manual";
static const char kLfMAIN_54[] = "Delete";
static const char kLfMAIN_55[] = "Copy";
static const char kLfMAIN_56[] = "Paste";
static const char kLfMAIN_57[] = "Continue";
static const char kLfMAIN_58[] = "Abort edit";
static const char kLfMAIN_59[] = "End edit";
static const char kLfMAIN_60[] = "Cancel last point";
// Adjacent string literals are joined into one array with a single terminating zero. The split
// falls inside Hogentogler (*.CPD), whose blank ends the first piece. Descriptions and patterns
// alternate, separated by '|', and the Van den Berg pattern lists two extensions joined by ';'.
static const char kLfMAIN_62[] =
    "CPT-Data files (*.CPD)|*.CPD|Terrava (*.CPT)|*.CPT|Van den Berg (*.ASC,*.RED)|*.RED;*.ASC|Hogentogler "
    "(*.CPD)|*.CPD|GEF (*.GEF)|*.GEF|All Files (*.*)|*.*";
// Three description and pattern pairs, separated by '|'.
static const char kLfMAIN_63[] = "CPTdata format (*.CPD)|*.CPD|GEF (*.GEF)|*.GEF|AGS (*.AGS)|*.AGS";
// Fills slots 64 and 65.
static const char kLfMAIN_64[] = "Template (*.tem)|*.tem";
static const char kLfMAIN_66[] = "Pallisk";
static const char kLfMAIN_67[] = "Cancel";
// Sixty-eight slots, nine per row plus five. Shared pointers: Save 3 and 24, Printer setup 4 and
// 29, Print 6 and 28, View 13 and 45, Edit 31 and 53, About 50 and 52, Continue 57 and 61, the
// template filter 64 and 65. Tracing slot 61: the seventh row begins at slot 54, so slot 61 is its
// eighth entry, kLfMAIN_57.
static const char* const kLfMAINSlots[68] = {
    kLfMAIN_0,  kLfMAIN_1,  kLfMAIN_2,  kLfMAIN_3,  kLfMAIN_4,  kLfMAIN_5,  kLfMAIN_6,  kLfMAIN_7,  kLfMAIN_8,
    kLfMAIN_9,  kLfMAIN_10, kLfMAIN_11, kLfMAIN_12, kLfMAIN_13, kLfMAIN_14, kLfMAIN_15, kLfMAIN_16, kLfMAIN_17,
    kLfMAIN_18, kLfMAIN_19, kLfMAIN_20, kLfMAIN_21, kLfMAIN_22, kLfMAIN_23, kLfMAIN_3,  kLfMAIN_25, kLfMAIN_26,
    kLfMAIN_27, kLfMAIN_6,  kLfMAIN_4,  kLfMAIN_30, kLfMAIN_31, kLfMAIN_32, kLfMAIN_33, kLfMAIN_34, kLfMAIN_35,
    kLfMAIN_36, kLfMAIN_37, kLfMAIN_38, kLfMAIN_39, kLfMAIN_40, kLfMAIN_41, kLfMAIN_42, kLfMAIN_43, kLfMAIN_44,
    kLfMAIN_13, kLfMAIN_46, kLfMAIN_47, kLfMAIN_48, kLfMAIN_49, kLfMAIN_50, kLfMAIN_51, kLfMAIN_50, kLfMAIN_31,
    kLfMAIN_54, kLfMAIN_55, kLfMAIN_56, kLfMAIN_57, kLfMAIN_58, kLfMAIN_59, kLfMAIN_60, kLfMAIN_57, kLfMAIN_62,
    kLfMAIN_63, kLfMAIN_64, kLfMAIN_64, kLfMAIN_66, kLfMAIN_67,
};

// LfPrintDialog
static const char kLfPrintDialog_0[] = "Print";
// No _1: slots 0 and 1 both point at Print.
static const char kLfPrintDialog_2[] = "Copies";
static const char* const kLfPrintDialogSlots[3] = {
    kLfPrintDialog_0,
    kLfPrintDialog_0,
    kLfPrintDialog_2,
};

// LuRysunekExt
static const char kLuRysunekExt_0[] = "Mouse error";
// Slots 0 and 1 are messages; slots 2 to 5 are short name stems.
static const char kLuRysunekExt_1[] = "Object draw error";
// _2 to _5 end with an underscore that is part of the text.
static const char kLuRysunekExt_2[] = "Lamana_";
static const char kLuRysunekExt_3[] = "Wielbk_";
static const char kLuRysunekExt_4[] = "Krzywa_";
static const char kLuRysunekExt_5[] = "Powierz_";
static const char* const kLuRysunekExtSlots[6] = {
    kLuRysunekExt_0, kLuRysunekExt_1, kLuRysunekExt_2, kLuRysunekExt_3, kLuRysunekExt_4, kLuRysunekExt_5,
};

// LfScaleopt
static const char kLfScaleopt_0[] = "Scale";
// "Scale 1 : " ends with a blank; LfMAIN slot 11 has the same words with two leading blanks, a
// different string.
static const char kLfScaleopt_1[] = "Scale 1 : ";
static const char kLfScaleopt_2[] = "Keep Scale";
// Three slots in text order.
static const char* const kLfScaleoptSlots[3] = {
    kLfScaleopt_0,
    kLfScaleopt_1,
    kLfScaleopt_2,
};

// LfSLEDZ
static const char kLfSLEDZ_0[] = "Data monitoring";
// Depth sits in slot 4 between Channel 3 and Channel 4, so channel labels do not follow slot
// numbers: Channel 4 is slot 5 and Channel 5 slot 6.
static const char kLfSLEDZ_1[] = "Channel 1";
static const char kLfSLEDZ_2[] = "Channel 2";
static const char kLfSLEDZ_3[] = "Channel 3";
static const char kLfSLEDZ_4[] = "Depth";
static const char kLfSLEDZ_5[] = "Channel 4";
static const char kLfSLEDZ_6[] = "Channel 5";
static const char* const kLfSLEDZSlots[7] = {
    kLfSLEDZ_0, kLfSLEDZ_1, kLfSLEDZ_2, kLfSLEDZ_3, kLfSLEDZ_4, kLfSLEDZ_5, kLfSLEDZ_6,
};

// LuSzablony
static const char kLuSzablony_0[] = " is not Template file";
// One slot; the leading blank belongs to the text.
static const char* const kLuSzablonySlots[1] = {
    kLuSzablony_0,
};

// LuszraflibCPT
static const char kLuszraflibCPT_0[] = "File ";
static const char kLuszraflibCPT_1[] = " does not exist. Continue?";
static const char kLuszraflibCPT_2[] = "*.EMF images read error";
// Three slots; _0 ends with a blank and _1 begins with one.
static const char* const kLuszraflibCPTSlots[3] = {
    kLuszraflibCPT_0,
    kLuszraflibCPT_1,
    kLuszraflibCPT_2,
};

// LuTABELKA
static const char kLuTABELKA_0[] = "Test no:";
// Slots 5, 6 and 9 end with a blank after the colon, the others do not.
static const char kLuTABELKA_1[] = "Position:";
static const char kLuTABELKA_2[] = "Ground level:";
static const char kLuTABELKA_3[] = "Date:";
static const char kLuTABELKA_4[] = "Scale:";
static const char kLuTABELKA_5[] = "Page: ";
static const char kLuTABELKA_6[] = "Fig: ";
static const char kLuTABELKA_7[] = "Client:";
static const char kLuTABELKA_8[] = "Project:";
static const char kLuTABELKA_9[] = "File: ";
static const char kLuTABELKA_10[] = "Depth";
static const char kLuTABELKA_11[] = "Comments";
// Twelve slots in two rows of six.
static const char* const kLuTABELKASlots[12] = {
    kLuTABELKA_0, kLuTABELKA_1, kLuTABELKA_2, kLuTABELKA_3, kLuTABELKA_4,  kLuTABELKA_5,
    kLuTABELKA_6, kLuTABELKA_7, kLuTABELKA_8, kLuTABELKA_9, kLuTABELKA_10, kLuTABELKA_11,
};

// LfTABELKA
static const char kLfTABELKA_0[] = "Test description";
// Coordinate X: is slot 2 but Coordinate Y: is slot 11, so the two coordinates are not adjacent
// slots.
static const char kLfTABELKA_1[] = "Test no.:";
static const char kLfTABELKA_2[] = "Coordinate X:";
static const char kLfTABELKA_3[] = "Ground level";
static const char kLfTABELKA_4[] = "Client:";
static const char kLfTABELKA_5[] = "Project:";
static const char kLfTABELKA_6[] = "Date:";
static const char kLfTABELKA_7[] = "Scale:";
static const char kLfTABELKA_8[] = "Page:";
static const char kLfTABELKA_9[] = "Fig:";
static const char kLfTABELKA_10[] = "File:";
static const char kLfTABELKA_11[] = "Coordinate Y:";
static const char kLfTABELKA_12[] = "Comments";
// Thirteen slots in rows of seven and six.
static const char* const kLfTABELKASlots[13] = {
    kLfTABELKA_0, kLfTABELKA_1, kLfTABELKA_2, kLfTABELKA_3,  kLfTABELKA_4,  kLfTABELKA_5,  kLfTABELKA_6,
    kLfTABELKA_7, kLfTABELKA_8, kLfTABELKA_9, kLfTABELKA_10, kLfTABELKA_11, kLfTABELKA_12,
};

// LuUTILS
static const char kLuUTILS_0[] = "Channel ";
// _0 ends with a blank, and _1 and _2 begin with one.
static const char kLuUTILS_1[] = " invalid unit. ";
static const char kLuUTILS_2[] = " right unit is [MPa]";
// No arrays _3 to _8: those slots repeat the three pieces _0, _1 and _2 twice more.
static const char kLuUTILS_9[] = "Parameters calculation error";
// Ten slots. Tracing slot 7: 7 mod 3 is 1, so it points at _1 like slots 1 and 4; slot 9 breaks
// the pattern with its own text.
static const char* const kLuUTILSSlots[10] = {
    kLuUTILS_0, kLuUTILS_1, kLuUTILS_2, kLuUTILS_0, kLuUTILS_1,
    kLuUTILS_2, kLuUTILS_0, kLuUTILS_1, kLuUTILS_2, kLuUTILS_9,
};

// LuZAKRDLG
static const char kLuZAKRDLG_0[] = "Data error in row ";
// One slot ending in "row " with a blank.
static const char* const kLuZAKRDLGSlots[1] = {
    kLuZAKRDLG_0,
};

// LfZAKRDLG
static const char kLfZAKRDLG_0[] = "Range of parameter values";
// \r\n splits this caption across two lines.
static const char kLfZAKRDLG_1[] = "Normalization\r\nshift [cm]";
static const char kLfZAKRDLG_2[] = "Minimum";
static const char kLfZAKRDLG_3[] = "Maximum";
static const char kLfZAKRDLG_4[] = "Vert. grid step";
static const char kLfZAKRDLG_5[] = "Channel 1";
static const char kLfZAKRDLG_6[] = "Channel 2";
static const char kLfZAKRDLG_7[] = "Channel 3";
static const char kLfZAKRDLG_8[] = "Channel 4";
static const char kLfZAKRDLG_9[] = "Channel 5";
static const char kLfZAKRDLG_10[] = "Channel 6";
static const char kLfZAKRDLG_11[] = "Channel 7";
static const char kLfZAKRDLG_12[] = "Channel 8";
static const char kLfZAKRDLG_13[] = "Channel 9";
static const char kLfZAKRDLG_14[] = "Channel 10";
static const char kLfZAKRDLG_15[] = "Autoscale";
static const char kLfZAKRDLG_16[] = "Save";
static const char kLfZAKRDLG_17[] = "Load";
// Fills slots 18 and 19; the description shows *.RAN in capitals, the pattern is *.ran.
static const char kLfZAKRDLG_18[] = "Ranges (*.RAN)|*.ran";
// Twenty slots in rows of seven, seven and six.
static const char* const kLfZAKRDLGSlots[20] = {
    kLfZAKRDLG_0,  kLfZAKRDLG_1,  kLfZAKRDLG_2,  kLfZAKRDLG_3,  kLfZAKRDLG_4,  kLfZAKRDLG_5,  kLfZAKRDLG_6,
    kLfZAKRDLG_7,  kLfZAKRDLG_8,  kLfZAKRDLG_9,  kLfZAKRDLG_10, kLfZAKRDLG_11, kLfZAKRDLG_12, kLfZAKRDLG_13,
    kLfZAKRDLG_14, kLfZAKRDLG_15, kLfZAKRDLG_16, kLfZAKRDLG_17, kLfZAKRDLG_18, kLfZAKRDLG_18,
};

// LfZeroReductions
static const char kLfZeroReductions_0[] = "Zero spikes reduction";
// Slots 1 to 3 are the three option labels of the form.
static const char kLfZeroReductions_1[] = "Number of measurements to reduce";
static const char kLfZeroReductions_2[] = "Select channel";
static const char kLfZeroReductions_3[] = "Reduction level";
// Four slots in text order.
static const char* const kLfZeroReductionsSlots[4] = {
    kLfZeroReductions_0,
    kLfZeroReductions_1,
    kLfZeroReductions_2,
    kLfZeroReductions_3,
};

}  // namespace

// Each filled export hands the caller's table, high and this unit's slot array to
// lang_lib::storeTexts, and has no other step. The texts have static storage duration inside this
// library, so pointers to them stay valid only while the library stays loaded.
LANG_EXPORT void Luaboutfrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuaboutfrmSlots);
}
// Uses the 19-slot caption array of the about form.
LANG_EXPORT void Lfaboutfrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfaboutfrmSlots);
}
LANG_EXPORT void LuButtonSet(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuButtonSetSlots);
}
LANG_EXPORT void LuCFGFILE(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuCFGFILESlots);
}
// An empty body: both arguments are ignored and table keeps whatever it held before the call. This
// unit has no slot array here.
LANG_EXPORT void LuCFGIni(const char** /*table*/, std::int32_t /*high*/) {}
// Empty like LuCFGIni; this unit's form captions are stored by LfConepar.
LANG_EXPORT void LuConepar(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfConepar(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfConeparSlots);
}
LANG_EXPORT void LuDaneProbek(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDaneProbekSlots);
}
LANG_EXPORT void LuDaneSondowania(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDaneSondowaniaSlots);
}
// Passes the twenty-slot array in which five slots share the single blank.
LANG_EXPORT void LuDefinicjeCPT(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDefinicjeCPTSlots);
}
LANG_EXPORT void LuDefinicjeKlasyfikacji(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDefinicjeKlasyfikacjiSlots);
}
LANG_EXPORT void LuDefinicjeOceny(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDefinicjeOcenySlots);
}
LANG_EXPORT void LuDefinicjeSlupka(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDefinicjeSlupkaSlots);
}
LANG_EXPORT void LuDeklGlobalne(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDeklGlobalneSlots);
}
LANG_EXPORT void LuDissgraf(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDissgrafSlots);
}
LANG_EXPORT void LfDissgraf(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfDissgrafSlots);
}
// Ignores its arguments; LfDutchOptions supplies the texts of this unit.
LANG_EXPORT void LuDutchOptions(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfDutchOptions(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfDutchOptionsSlots);
}
LANG_EXPORT void LuEdKoloryWarstw(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuEdKoloryWarstwSlots);
}
LANG_EXPORT void LfEdKoloryWarstw(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfEdKoloryWarstwSlots);
}
LANG_EXPORT void LuExport_GEFDlg(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuExport_GEFDlgSlots);
}
LANG_EXPORT void LfExport_GEFDlg(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfExport_GEFDlgSlots);
}
LANG_EXPORT void LuExportAgsFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuExportAgsFrmSlots);
}
LANG_EXPORT void LfExportAgsFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfExportAgsFrmSlots);
}
// Ignores its arguments; the captions come from LfF_EdLinie.
LANG_EXPORT void LuF_EdLinie(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfF_EdLinie(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfF_EdLinieSlots);
}
LANG_EXPORT void Luf_EdLinieLamD(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuf_EdLinieLamDSlots);
}
LANG_EXPORT void Lff_EdLinieLamD(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLff_EdLinieLamDSlots);
}
// Ignores its arguments; LfF_edtkst supplies the captions.
LANG_EXPORT void LuF_edtkst(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfF_edtkst(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfF_edtkstSlots);
}
LANG_EXPORT void Luf_edWielobokD(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuf_edWielobokDSlots);
}
LANG_EXPORT void Lff_edWielobokD(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLff_edWielobokDSlots);
}
// Written on one line but works exactly like the other filled exports.
LANG_EXPORT void LuF_Usun(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuF_UsunSlots); }
LANG_EXPORT void LfF_Usun(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfF_UsunSlots); }
LANG_EXPORT void LuF_WybObiekt(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuF_WybObiektSlots);
}
LANG_EXPORT void LfF_WybObiekt(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfF_WybObiektSlots);
}
// Ignores its arguments; Lffg_ustst supplies the captions.
LANG_EXPORT void Lufg_ustst(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void Lffg_ustst(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLffg_uststSlots);
}
LANG_EXPORT void LuFlagViewFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuFlagViewFrmSlots);
}
LANG_EXPORT void LfFlagViewFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfFlagViewFrmSlots);
}
LANG_EXPORT void LuGRAFDLG(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuGRAFDLGSlots);
}
LANG_EXPORT void LfGRAFDLG(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfGRAFDLGSlots);
}
// One-line form of the same forwarding call.
LANG_EXPORT void LuGRAPH(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuGRAPHSlots); }
LANG_EXPORT void LuGraph_DutchStd(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuGraph_DutchStdSlots);
}
// Passes the array whose slot 21 reuses the pointer of slot 11.
LANG_EXPORT void LuHeader_GEF(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuHeader_GEFSlots);
}
// Ignores its arguments; the captions come from Lfheader_Hogen.
LANG_EXPORT void Luheader_Hogen(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void Lfheader_Hogen(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfheader_HogenSlots);
}
// Ignores its arguments; the captions come from Lfheader_NL1.
LANG_EXPORT void Luheader_NL1(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void Lfheader_NL1(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfheader_NL1Slots);
}
// Ignores its arguments; LfHeadopt stores the 31 captions.
LANG_EXPORT void LuHeadopt(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfHeadopt(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfHeadoptSlots);
}
LANG_EXPORT void LuImport_GEFDlg(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuImport_GEFDlgSlots);
}
LANG_EXPORT void LfImport_GEFDlg(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfImport_GEFDlgSlots);
}
// Passes the 15-slot array that holds the escaped question marks.
LANG_EXPORT void LuInOut(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuInOutSlots); }
LANG_EXPORT void LuInOut_ENVI94(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInOut_ENVI94Slots);
}
LANG_EXPORT void LuInOut_GEF_1_0_0(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInOut_GEF_1_0_0Slots);
}
LANG_EXPORT void LuInOut_Hogen(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInOut_HogenSlots);
}
LANG_EXPORT void LuInOut_NL2(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInOut_NL2Slots);
}
LANG_EXPORT void LuInOutAgs(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInOutAgsSlots);
}
LANG_EXPORT void LfInOutAgs(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfInOutAgsSlots);
}
// Ignores its arguments and has no slot array here.
LANG_EXPORT void LuInOutDiss(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuInOutTerrava(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInOutTerravaSlots);
}
LANG_EXPORT void LuInOutGME(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInOutGMESlots);
}
LANG_EXPORT void LfInOutGME(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfInOutGMESlots);
}
LANG_EXPORT void LuJEDN_FIZ(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuJEDN_FIZSlots);
}
LANG_EXPORT void LfJEDN_FIZ(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfJEDN_FIZSlots);
}
// Ignores its arguments and has no slot array here.
LANG_EXPORT void LuK2_logo(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuKlasyfikacja(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuKlasyfikacjaSlots);
}
// Ignores its arguments; LfKoloryCPT stores the 32 captions.
LANG_EXPORT void LuKoloryCPT(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfKoloryCPT(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfKoloryCPTSlots);
}
// Passes the twenty-slot array in which the empty text fills three slots.
LANG_EXPORT void LuMAIN(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuMAINSlots); }
// Passes the largest array, 68 slots.
LANG_EXPORT void LfMAIN(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfMAINSlots); }
// This and the next three exports ignore their arguments and leave table as it was.
LANG_EXPORT void LuMainExt(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuMG_Strona(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void Lupages(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuPrintDialog(const char** /*table*/, std::int32_t /*high*/) {}
// Slots 0 and 1 receive the same Print pointer.
LANG_EXPORT void LfPrintDialog(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfPrintDialogSlots);
}
LANG_EXPORT void LuRysunekExt(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuRysunekExtSlots);
}
// Ignores its arguments; LfScaleopt supplies the captions.
LANG_EXPORT void LuScaleopt(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfScaleopt(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfScaleoptSlots);
}
// This and LuSLEDZ ignore their arguments.
LANG_EXPORT void LuSharedGlobals(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuSLEDZ(const char** /*table*/, std::int32_t /*high*/) {}
// One-line form of the forwarding call.
LANG_EXPORT void LfSLEDZ(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfSLEDZSlots); }
LANG_EXPORT void LuSzablony(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuSzablonySlots);
}
LANG_EXPORT void LuszraflibCPT(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuszraflibCPTSlots);
}
LANG_EXPORT void LuTABELKA(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuTABELKASlots);
}
LANG_EXPORT void LfTABELKA(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfTABELKASlots);
}
// Passes the ten-slot array built from three repeated pieces.
LANG_EXPORT void LuUTILS(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuUTILSSlots); }
// This and LuWYKRES ignore their arguments and have no slot arrays.
LANG_EXPORT void LuUtilsCPT(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuWYKRES(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuZAKRDLG(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuZAKRDLGSlots);
}
LANG_EXPORT void LfZAKRDLG(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfZAKRDLGSlots);
}
// Ignores its arguments; LfZeroReductions below stores this unit's captions.
LANG_EXPORT void LuZeroReductions(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfZeroReductions(const char** table, std::int32_t high) {
    // The last export; like the others, its result is whatever lang_lib::storeTexts does with the
    // four-slot array.
    lang_lib::storeTexts(table, high, kLfZeroReductionsSlots);
}
