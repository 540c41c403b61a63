// Language library VardexLNG: the English texts of the field logger Vardex.
//
// One export per unit or form: "Lu<unit>" stores the unit's run-time texts, "Lf<unit>" the captions
// of its form. Texts are Windows-1250 bytes. Each distinct text of an export is one named array, so
// slots of one export with the same text receive the same pointer and no text is shared between
// exports. Slot numbers are part of the interface: programs address texts by export and slot.
#include "LangExport.h"

namespace {

// LfABORTFRM
static const char kLfABORTFRM_0[] = "Wait";
// LfABORTFRM's "Wait" is its own array, apart from the "Wait" texts of LfDELAYFRM and LfINOUTFRM.
// Editing this one leaves those two exports unchanged.
static const char kLfABORTFRM_1[] = "ABORT";
// The bound 2 matches the two initializers. When a slot is added, the bound and the list must grow
// together. Under the language rules, a bound larger than the list fills the trailing slots with
// null pointers, not texts. Every Slots array below follows the same rule.
static const char* const kLfABORTFRMSlots[2] = {
    kLfABORTFRM_0,
    kLfABORTFRM_1,
};

// Luaboutfrm
static const char kLuaboutfrm_0[] = "";
// All four slots hold the same pointer, kLuaboutfrm_0, so the four entries compare equal as
// pointers. To give one slot its own text, add a new named array and point only that slot at it.
// Editing kLuaboutfrm_0 would change all four slots at once.
static const char* const kLuaboutfrmSlots[4] = {
    kLuaboutfrm_0,
    kLuaboutfrm_0,
    kLuaboutfrm_0,
    kLuaboutfrm_0,
};

// Lfaboutfrm
static const char kLfaboutfrm_0[] = "About";
static const char kLfaboutfrm_1[] = "TERRAVA";
// kLfaboutfrm_2 is used ten times, in slots 2 to 6, 9, 13 to 15 and 18. A change to this text
// therefore reaches every one of those labels together.
static const char kLfaboutfrm_2[] = "Vardex";
// This text has no space after the colon. The LfMAIN export's "E-mail: " does, and the two are
// separate arrays.
static const char kLfaboutfrm_7[] = "E-mail:";
static const char kLfaboutfrm_8[] = "Internet:";
static const char kLfaboutfrm_10[] = "Ver. 4.00";
static const char kLfaboutfrm_11[] = "CPT Data Acquisition Software";
static const char kLfaboutfrm_12[] = "Authors:";
static const char kLfaboutfrm_16[] = "Memory available:";
static const char kLfaboutfrm_17[] = "System:";
// Slot 19 has its own array, so it can be changed without touching the slots that share
// kLfaboutfrm_2.
static const char kLfaboutfrm_19[] = "";
// In Windows captions the '&' marks the next letter, here O, as the keyboard access key, and the
// '&' itself is not drawn.
static const char kLfaboutfrm_20[] = "&OK";
// The rows hold seven entries each, so slot n is row n / 7, column n % 7. For example, slot 16 is
// row 2, column 2, which is kLfaboutfrm_16. Slot 13 is row 1, column 6, which is kLfaboutfrm_2.
static const char* const kLfaboutfrmSlots[21] = {
    kLfaboutfrm_0, kLfaboutfrm_1, kLfaboutfrm_2,  kLfaboutfrm_2,  kLfaboutfrm_2,  kLfaboutfrm_2,  kLfaboutfrm_2,
    kLfaboutfrm_7, kLfaboutfrm_8, kLfaboutfrm_2,  kLfaboutfrm_10, kLfaboutfrm_11, kLfaboutfrm_12, kLfaboutfrm_2,
    kLfaboutfrm_2, kLfaboutfrm_2, kLfaboutfrm_16, kLfaboutfrm_17, kLfaboutfrm_2,  kLfaboutfrm_19, kLfaboutfrm_20,
};

// LfALARM
static const char kLfALARM_0[] = "Alarm values";
// The '&' before g sets the access key of this label. The bracketed unit is part of the stored
// text.
static const char kLfALARM_1[] = "Tilt an&gle [degree/m]";
static const char kLfALARM_2[] = "Point resistance [MPa]";
// Slots 3 and 4 are two separate arrays. A caller gets "Confirm alarm values and press" and
// "PAUSE!" as two distinct pointers, never as one text.
static const char kLfALARM_3[] = "Confirm alarm values and press";
static const char kLfALARM_4[] = "PAUSE!";
static const char kLfALARM_5[] = "Alarm";
// Each of the six arrays is used once, so in this export the slot index equals the array suffix.
static const char* const kLfALARMSlots[6] = {
    kLfALARM_0, kLfALARM_1, kLfALARM_2, kLfALARM_3, kLfALARM_4, kLfALARM_5,
};

// LuCFGINOUT
static const char kLuCFGINOUT_0[] = "Data ini file error";
// LuCFGINOUT uses no array twice. Slot k is kLuCFGINOUT_k for k from 0 to 6.
static const char kLuCFGINOUT_1[] = "Tilt derivative alarm";
static const char kLuCFGINOUT_2[] = "Point resistance alarm";
// The number inside this text is part of the fixed bytes. Nothing in this file fills it from a
// setting.
static const char kLuCFGINOUT_3[] = "Depth unchanged for 5 second";
static const char kLuCFGINOUT_4[] = "Transmission lost";
static const char kLuCFGINOUT_5[] = "End of test";
static const char kLuCFGINOUT_6[] = "Dissipation start";
// The seven slots fill one row. The declared bound of 7 must track any added text.
static const char* const kLuCFGINOUTSlots[7] = {
    kLuCFGINOUT_0, kLuCFGINOUT_1, kLuCFGINOUT_2, kLuCFGINOUT_3, kLuCFGINOUT_4, kLuCFGINOUT_5, kLuCFGINOUT_6,
};

// LfColDlg
static const char kLfColDlg_0[] = "Color options";
// The '&' letters in this group select the access keys of the dialog's controls. Two captions with
// the same words but different '&' positions are different byte strings and so need different
// arrays.
static const char kLfColDlg_1[] = "&Bar color";
static const char kLfColDlg_2[] = "Buttons co&lor";
static const char kLfColDlg_3[] = "&Exit button color";
static const char kLfColDlg_4[] = "View";
static const char kLfColDlg_5[] = "&Label";
static const char kLfColDlg_6[] = "Background color";
static const char kLfColDlg_7[] = "Font color";
// kLfColDlg_8 is used in slots 8, 11, 14, 22 and 24. Each of those slots is directly followed by a
// slot holding kLfColDlg_9. So the pair "Automatic" / "&Other colors..." appears five times
// through shared pointers.
static const char kLfColDlg_8[] = "Automatic";
static const char kLfColDlg_9[] = "&Other colors...";
// Slots 10, 13 and 16 hold the same words with the '&' on u, U and t respectively. Because the
// bytes differ, each needs its own array and cannot be shared.
static const char kLfColDlg_10[] = "Use &standard windows color";
static const char kLfColDlg_13[] = "&Use standard windows color";
static const char kLfColDlg_16[] = "Use s&tandard windows color";
// These bytes match kLfREJFRM_5, and "E&xit" below matches kLfREJFRM_12, but they are separate
// arrays, so translating one export does not change the other.
static const char kLfColDlg_17[] = "F1 - New";
static const char kLfColDlg_18[] = "E&xit";
static const char kLfColDlg_19[] = "Sounding";
static const char kLfColDlg_20[] = "&OK";
static const char kLfColDlg_21[] = "&Cancel";
static const char kLfColDlg_26[] = "Transparent backgroun&d";
// The rows have seven entries, so slot 22 is row 3, column 1, which is kLfColDlg_8. Slot 26 is row
// 3, column 5, which is kLfColDlg_26, the only array used after slot 21.
static const char* const kLfColDlgSlots[27] = {
    kLfColDlg_0,  kLfColDlg_1, kLfColDlg_2,  kLfColDlg_3,  kLfColDlg_4,  kLfColDlg_5,  kLfColDlg_6,
    kLfColDlg_7,  kLfColDlg_8, kLfColDlg_9,  kLfColDlg_10, kLfColDlg_8,  kLfColDlg_9,  kLfColDlg_13,
    kLfColDlg_8,  kLfColDlg_9, kLfColDlg_16, kLfColDlg_17, kLfColDlg_18, kLfColDlg_19, kLfColDlg_20,
    kLfColDlg_21, kLfColDlg_8, kLfColDlg_9,  kLfColDlg_8,  kLfColDlg_9,  kLfColDlg_26,
};

// LuCOMFRM
static const char kLuCOMFRM_0[] = "Connected";
// The same bytes appear as kLuCOMOPT_2. Since the two are separate arrays, a change here does not
// reach the LuCOMOPT export.
static const char kLuCOMFRM_1[] = "Error: could not connect. Check COM port settings and try again.";
static const char kLuCOMFRM_2[] = "Disconnected";
// This text ends in a space, and kLuCOMFRM_4 starts with one. Those spaces are part of the stored
// bytes and are handed out exactly as written.
static const char kLuCOMFRM_3[] = "Please wait, for ";
static const char kLuCOMFRM_4[] = " prompt...";
// The escape \" puts a double-quote byte at the end of this text. In kLuCOMFRM_6 it puts one at
// the start.
static const char kLuCOMFRM_5[] = "Send command \"";
static const char kLuCOMFRM_6[] = "\" error";
static const char kLuCOMFRM_7[] = "Waiting for \"OK\"";
// The two \" escapes wrap OK in double-quote bytes inside the text.
static const char kLuCOMFRM_8[] = "Please wait for test result...";
// No kLuCOMFRM_9 exists. Slot 9 repeats the pointer kLuCOMFRM_8, and slot 10 resumes with
// kLuCOMFRM_10.
static const char kLuCOMFRM_10[] = "Interface test false";
static const char kLuCOMFRM_11[] = "Make sure that cone is connected!";
static const char kLuCOMFRM_12[] = "Clear interface false";
static const char kLuCOMFRM_13[] = "Scan prompt error";
static const char kLuCOMFRM_14[] = "Stop SCAN prompt error";
static const char kLuCOMFRM_15[] = "DOFF prompt error...";
static const char kLuCOMFRM_16[] = "Pause prompt error...";
static const char kLuCOMFRM_17[] = "Please wait for CPT interface version";
// The rows hold six entries. Slot 9 is row 1, column 3, which is kLuCOMFRM_8, the only pointer
// used twice in this export.
static const char* const kLuCOMFRMSlots[18] = {
    kLuCOMFRM_0,  kLuCOMFRM_1,  kLuCOMFRM_2,  kLuCOMFRM_3,  kLuCOMFRM_4,  kLuCOMFRM_5,
    kLuCOMFRM_6,  kLuCOMFRM_7,  kLuCOMFRM_8,  kLuCOMFRM_8,  kLuCOMFRM_10, kLuCOMFRM_11,
    kLuCOMFRM_12, kLuCOMFRM_13, kLuCOMFRM_14, kLuCOMFRM_15, kLuCOMFRM_16, kLuCOMFRM_17,
};

// LfCOMFRM
static const char kLfCOMFRM_0[] = "COM Port Monitor";
// These bytes match kLuCOMFRM_2, but the Lf export has its own array.
static const char kLfCOMFRM_1[] = "Disconnected";
// The short captions "&Con" and "&Dis" use C and D as access keys.
static const char kLfCOMFRM_2[] = "&Con";
static const char kLfCOMFRM_3[] = "&Dis";
static const char kLfCOMFRM_4[] = "&Quit";
static const char* const kLfCOMFRMSlots[5] = {
    kLfCOMFRM_0, kLfCOMFRM_1, kLfCOMFRM_2, kLfCOMFRM_3, kLfCOMFRM_4,
};

// LuCOMOPT
static const char kLuCOMOPT_0[] = "Use current options";
// Slots 1 to 3 hold the same bytes as LuCOMFRM slots 0 to 2, shifted up by one. For example, slot
// 1 here matches LuCOMFRM slot 0, "Connected". They are distinct arrays.
static const char kLuCOMOPT_1[] = "Connected";
static const char kLuCOMOPT_2[] = "Error: could not connect. Check COM port settings and try again.";
static const char kLuCOMOPT_3[] = "Disconnected";
static const char* const kLuCOMOPTSlots[4] = {
    kLuCOMOPT_0,
    kLuCOMOPT_1,
    kLuCOMOPT_2,
    kLuCOMOPT_3,
};

// LfCOMOPT
static const char kLfCOMOPT_0[] = "COMM port options";
// The leading and trailing spaces of the group captions " COM &Port ", " Baud rate ", " Data bits
// " and " Parity " are stored bytes.
static const char kLfCOMOPT_1[] = " COM &Port ";
static const char kLfCOMOPT_2[] = " Baud rate ";
static const char kLfCOMOPT_3[] = " Data bits ";
static const char kLfCOMOPT_4[] = " Parity ";
// kLfCOMOPT_5 "none" is used in slot 5, among the parity choices, and again in slot 11, the first
// entry after " Handshaking ". Both slots return one pointer.
static const char kLfCOMOPT_5[] = "none";
static const char kLfCOMOPT_6[] = "odd";
static const char kLfCOMOPT_7[] = "even";
static const char kLfCOMOPT_8[] = "mark";
static const char kLfCOMOPT_9[] = "space";
static const char kLfCOMOPT_10[] = " Handshaking ";
// The '/' and '+' in the handshaking choices are plain bytes, not access-key markers.
static const char kLfCOMOPT_12[] = "RTS/CTS";
static const char kLfCOMOPT_13[] = "XON/XOFF";
static const char kLfCOMOPT_14[] = "RTS/CTS + XON/XOFF";
static const char kLfCOMOPT_15[] = "Disconnected";
static const char kLfCOMOPT_16[] = "SET DTR";
static const char kLfCOMOPT_17[] = "CLEAR DTR";
static const char kLfCOMOPT_18[] = "SET RTS";
static const char kLfCOMOPT_19[] = "CLEAR RTS";
// Slots 20 and 21 are two separate lines of instruction, each its own array.
static const char kLfCOMOPT_20[] = "To test press Connect.";
static const char kLfCOMOPT_21[] = "After test press Disconnect.";
static const char kLfCOMOPT_22[] = "&Quit";
// "&CONNECT" and "&DISCONNECT" differ from the mixed-case Connect texts of LfComSettings and are
// kept apart from them.
static const char kLfCOMOPT_23[] = "&CONNECT";
static const char kLfCOMOPT_24[] = "&DISCONNECT";
// The rows have seven entries, so slot 11 is row 1, column 4, which is kLfCOMOPT_5. No
// kLfCOMOPT_11 array exists.
static const char* const kLfCOMOPTSlots[25] = {
    kLfCOMOPT_0,  kLfCOMOPT_1,  kLfCOMOPT_2,  kLfCOMOPT_3,  kLfCOMOPT_4,  kLfCOMOPT_5,  kLfCOMOPT_6,
    kLfCOMOPT_7,  kLfCOMOPT_8,  kLfCOMOPT_9,  kLfCOMOPT_10, kLfCOMOPT_5,  kLfCOMOPT_12, kLfCOMOPT_13,
    kLfCOMOPT_14, kLfCOMOPT_15, kLfCOMOPT_16, kLfCOMOPT_17, kLfCOMOPT_18, kLfCOMOPT_19, kLfCOMOPT_20,
    kLfCOMOPT_21, kLfCOMOPT_22, kLfCOMOPT_23, kLfCOMOPT_24,
};

// LuComSettings
static const char kLuComSettings_0[] = "Connected";
// "ERROR" here is distinct from LuMemoryRead's "ERROR" array, even though the bytes are the same.
static const char kLuComSettings_1[] = "ERROR";
static const char kLuComSettings_2[] = "Disconnected";
// The space before the exclamation mark is part of the text.
static const char kLuComSettings_3[] = "Connect first !";
static const char* const kLuComSettingsSlots[4] = {
    kLuComSettings_0,
    kLuComSettings_1,
    kLuComSettings_2,
    kLuComSettings_3,
};

// LfComSettings
static const char kLfComSettings_0[] = "COM port settings";
static const char kLfComSettings_1[] = "Select your COM";
static const char kLfComSettings_2[] = "&OK";
static const char kLfComSettings_3[] = "Connect";
static const char kLfComSettings_4[] = "Disconnect";
static const char kLfComSettings_5[] = "Disconnected";
// Each of the six arrays fills exactly one slot, in suffix order.
static const char* const kLfComSettingsSlots[6] = {
    kLfComSettings_0, kLfComSettings_1, kLfComSettings_2, kLfComSettings_3, kLfComSettings_4, kLfComSettings_5,
};

// LuCONEPAR
static const char kLuCONEPAR_0[] = "Standard cone";
// LuCONEPAR has one slot. Its bound of 1 must grow if a second text is added.
static const char* const kLuCONEPARSlots[1] = {
    kLuCONEPAR_0,
};

// LfCONEPAR
static const char kLfCONEPAR_0[] = "Probe characteristics";
// The caret in "cm^2" is a literal byte. The '&' before t sets the access key.
static const char kLfCONEPAR_1[] = "Cone &tip area [cm^2]";
static const char kLfCONEPAR_2[] = "Probe &name";
static const char kLfCONEPAR_3[] = "Area factor &a:";
static const char kLfCONEPAR_4[] = "Area factor &b:";
static const char kLfCONEPAR_5[] = "&Sleeve Area [cm^2]";
static const char kLfCONEPAR_6[] = "Probe type";
static const char kLfCONEPAR_7[] = "Distance to next calibration";
static const char kLfCONEPAR_8[] = "&OK";
static const char kLfCONEPAR_9[] = "&Cancel";
// This caption in slot 10 heads the five scaling texts in slots 11 to 15. Each of those texts
// carries its own '&' letter.
static const char kLfCONEPAR_10[] = "Scaling factors";
static const char kLfCONEPAR_11[] = "Cone &resistance";
static const char kLfCONEPAR_12[] = "Local &friction";
static const char kLfCONEPAR_13[] = "Pore &pressure";
static const char kLfCONEPAR_14[] = "Cond&uctivity (A)";
static const char kLfCONEPAR_15[] = "Conduct&ivity (B)";
// The rows hold six entries. Slot 13 is row 2, column 1, which is kLfCONEPAR_13.
static const char* const kLfCONEPARSlots[16] = {
    kLfCONEPAR_0,  kLfCONEPAR_1,  kLfCONEPAR_2,  kLfCONEPAR_3,  kLfCONEPAR_4,  kLfCONEPAR_5,
    kLfCONEPAR_6,  kLfCONEPAR_7,  kLfCONEPAR_8,  kLfCONEPAR_9,  kLfCONEPAR_10, kLfCONEPAR_11,
    kLfCONEPAR_12, kLfCONEPAR_13, kLfCONEPAR_14, kLfCONEPAR_15,
};

// LuDECODE
static const char kLuDECODE_0[] = "Alarm!! Tilt derivate [degree/m] = ";
// Slots 0 and 1 end in "= ", so the stored bytes end with a space.
static const char kLuDECODE_1[] = "Point Resistance Alarm, Qc = ";
static const char kLuDECODE_2[] = "Decode line error";
static const char* const kLuDECODESlots[3] = {
    kLuDECODE_0,
    kLuDECODE_1,
    kLuDECODE_2,
};

// LuDeklGlob
static const char kLuDeklGlob_0[] = "Point resistance";
// Slots 13 to 22 carry the same texts as LfREJFRM slots 43 to 52, offset by 30. For example, slot
// 15 "System3" matches LfREJFRM slot 45. The arrays are separate, so both exports must be edited
// to keep them alike.
static const char kLuDeklGlob_1[] = "Local friction";
static const char kLuDeklGlob_2[] = "Pore pressure";
static const char kLuDeklGlob_3[] = "Friction ratio (Qc)";
static const char kLuDeklGlob_4[] = "Tilt angle";
static const char kLuDeklGlob_5[] = "Elec. conductivity";
static const char kLuDeklGlob_6[] = "Temperature";
static const char kLuDeklGlob_7[] = "Penetration speed";
static const char kLuDeklGlob_8[] = "Battery voltage";
static const char kLuDeklGlob_9[] = "Dissipation";
static const char kLuDeklGlob_10[] = "Conductivity";
static const char kLuDeklGlob_11[] = "ConductivityB";
static const char kLuDeklGlob_12[] = "Friction ratio (Qt)";
static const char kLuDeklGlob_13[] = "Alarm, Tilt Derivative";
static const char kLuDeklGlob_14[] = "Point Resistance Alarm";
static const char kLuDeklGlob_15[] = "System3";
static const char kLuDeklGlob_16[] = "System4";
static const char kLuDeklGlob_17[] = "System5";
static const char kLuDeklGlob_18[] = "User1";
static const char kLuDeklGlob_19[] = "User2";
static const char kLuDeklGlob_20[] = "User3";
static const char kLuDeklGlob_21[] = "User4";
static const char kLuDeklGlob_22[] = "User5";
// All 23 slots use distinct arrays, so slot k is kLuDeklGlob_k.
static const char* const kLuDeklGlobSlots[23] = {
    kLuDeklGlob_0,  kLuDeklGlob_1,  kLuDeklGlob_2,  kLuDeklGlob_3,  kLuDeklGlob_4,  kLuDeklGlob_5,
    kLuDeklGlob_6,  kLuDeklGlob_7,  kLuDeklGlob_8,  kLuDeklGlob_9,  kLuDeklGlob_10, kLuDeklGlob_11,
    kLuDeklGlob_12, kLuDeklGlob_13, kLuDeklGlob_14, kLuDeklGlob_15, kLuDeklGlob_16, kLuDeklGlob_17,
    kLuDeklGlob_18, kLuDeklGlob_19, kLuDeklGlob_20, kLuDeklGlob_21, kLuDeklGlob_22,
};

// LfDELAYFRM
static const char kLfDELAYFRM_0[] = "Wait";
// This export has a single slot.
static const char* const kLfDELAYFRMSlots[1] = {
    kLfDELAYFRM_0,
};

// LfDELFRM
static const char kLfDELFRM_0[] = "Countdown status";
static const char* const kLfDELFRMSlots[1] = {
    kLfDELFRM_0,
};

// LuDISSFREQ
static const char kLuDISSFREQ_0[] = ". Time value must be greater as ";
// The text begins with ". " and ends with a space. Both the period and the spaces are stored
// bytes.
static const char kLuDISSFREQ_1[] = "Grid data error in line ";
// kLuDISSFREQ_1 fills both slot 1 and slot 2, so those two slots return the same pointer.
static const char* const kLuDISSFREQSlots[3] = {
    kLuDISSFREQ_0,
    kLuDISSFREQ_1,
    kLuDISSFREQ_1,
};

// LfDISSFREQ
static const char kLfDISSFREQ_0[] = "Registration of dissipation";
static const char kLfDISSFREQ_1[] = "&Last measurement interval [sec]";
// This text ends in a space after the 0.
static const char kLfDISSFREQ_2[] = "To get all results - set 0 ";
static const char kLfDISSFREQ_3[] = "&OK";
static const char kLfDISSFREQ_4[] = "&Cancel";
static const char kLfDISSFREQ_5[] = "No";
static const char kLfDISSFREQ_6[] = "Time to [sec]";
static const char kLfDISSFREQ_7[] = "Dissipation interval [sec]";
static const char kLfDISSFREQ_8[] = "&Save";
static const char kLfDISSFREQ_9[] = "Set &default";
// The rows hold five entries. All ten arrays are used once, in suffix order.
static const char* const kLfDISSFREQSlots[10] = {
    kLfDISSFREQ_0, kLfDISSFREQ_1, kLfDISSFREQ_2, kLfDISSFREQ_3, kLfDISSFREQ_4,
    kLfDISSFREQ_5, kLfDISSFREQ_6, kLfDISSFREQ_7, kLfDISSFREQ_8, kLfDISSFREQ_9,
};

// LuEDFNAME
static const char kLuEDFNAME_0[] = "Bad Filename";
static const char kLuEDFNAME_1[] = "File ";
// This text starts with a space, and kLuEDFNAME_1 ends with one. Each is its own slot.
static const char kLuEDFNAME_2[] = " exist. Overwrite ?";
static const char* const kLuEDFNAMESlots[3] = {
    kLuEDFNAME_0,
    kLuEDFNAME_1,
    kLuEDFNAME_2,
};

// LfEDFNAME
static const char kLfEDFNAME_0[] = "CPT Filename";
static const char kLfEDFNAME_1[] = "Enter filename:";
// Slot 2 holds the text "untitled" as fixed bytes.
static const char kLfEDFNAME_2[] = "untitled";
static const char* const kLfEDFNAMESlots[3] = {
    kLfEDFNAME_0,
    kLfEDFNAME_1,
    kLfEDFNAME_2,
};

// LuFlagsFrm
static const char kLuFlagsFrm_0[] = "Flag No.";
static const char kLuFlagsFrm_1[] = "Flag text";
static const char* const kLuFlagsFrmSlots[2] = {
    kLuFlagsFrm_0,
    kLuFlagsFrm_1,
};

// LfFlagsFrm
static const char kLfFlagsFrm_0[] = "Flags options";
static const char kLfFlagsFrm_1[] = "Flags visible";
static const char kLfFlagsFrm_2[] = "All";
static const char kLfFlagsFrm_3[] = "System";
static const char kLfFlagsFrm_4[] = "User";
static const char kLfFlagsFrm_5[] = "None";
// Six distinct arrays, one per slot.
static const char* const kLfFlagsFrmSlots[6] = {
    kLfFlagsFrm_0, kLfFlagsFrm_1, kLfFlagsFrm_2, kLfFlagsFrm_3, kLfFlagsFrm_4, kLfFlagsFrm_5,
};

// LfINOUTFRM
static const char kLfINOUTFRM_0[] = "Wait";
// LfINOUTFRM has its own "Wait" array in slot 0, separate from LfABORTFRM's and LfDELAYFRM's.
static const char kLfINOUTFRM_1[] = "Please wait...";
static const char* const kLfINOUTFRMSlots[2] = {
    kLfINOUTFRM_0,
    kLfINOUTFRM_1,
};

// LuInterpretacjaCPT
static const char kLuInterpretacjaCPT_0[] = "Error in file ";
static const char kLuInterpretacjaCPT_1[] = "Possibly this is not a file generated by";
static const char kLuInterpretacjaCPT_2[] = "Error in the file: ";
// The \r escape stores a carriage-return byte between "generated" and "by", so the text holds two
// parts inside one slot.
static const char kLuInterpretacjaCPT_3[] = "Possibly this is not a file generated\rby a memory cone";
static const char* const kLuInterpretacjaCPTSlots[4] = {
    kLuInterpretacjaCPT_0,
    kLuInterpretacjaCPT_1,
    kLuInterpretacjaCPT_2,
    kLuInterpretacjaCPT_3,
};

// LuInterpretacjaDump
static const char kLuInterpretacjaDump_0[] = "There was 1 error";
// Slot 0 is a whole sentence for the case of one error. Slots 2 and 3 hold "There were " and "
// errors", with their boundary spaces stored.
static const char kLuInterpretacjaDump_1[] = "in the file:";
static const char kLuInterpretacjaDump_2[] = "There were ";
static const char kLuInterpretacjaDump_3[] = " errors";
// kLuInterpretacjaDump_1 "in the file:" fills slots 1 and 4. The rows hold three and then two
// entries.
static const char* const kLuInterpretacjaDumpSlots[5] = {
    kLuInterpretacjaDump_0, kLuInterpretacjaDump_1, kLuInterpretacjaDump_2,
    kLuInterpretacjaDump_3, kLuInterpretacjaDump_1,
};

// LuLEVLFRM
static const char kLuLEVLFRM_0[] = "Channel";
static const char kLuLEVLFRM_1[] = "Min. Value";
static const char kLuLEVLFRM_2[] = "Level 1";
static const char kLuLEVLFRM_3[] = "Level 2";
static const char* const kLuLEVLFRMSlots[4] = {
    kLuLEVLFRM_0,
    kLuLEVLFRM_1,
    kLuLEVLFRM_2,
    kLuLEVLFRM_3,
};

// LfLEVLFRM
static const char kLfLEVLFRM_0[] = "Ranges";
static const char kLfLEVLFRM_1[] = "&Ranges:";
static const char kLfLEVLFRM_2[] = "Depth Autoscale";
static const char kLfLEVLFRM_3[] = "&OK";
static const char kLfLEVLFRM_4[] = "&Cancel";
static const char kLfLEVLFRM_5[] = "&Reset";
// Six slots, each filled by its own array in order.
static const char* const kLfLEVLFRMSlots[6] = {
    kLfLEVLFRM_0, kLfLEVLFRM_1, kLfLEVLFRM_2, kLfLEVLFRM_3, kLfLEVLFRM_4, kLfLEVLFRM_5,
};

// LuMAIN
static const char kLuMAIN_0[] = "";
// kLuMAIN_0 fills slots 0, 1, 3 and 4. Only slots 2, 5, 6, 7 and 8 have arrays of their own.
static const char kLuMAIN_2[] = "Database error !!";
static const char kLuMAIN_5[] = "You have not entered any cone into database !!";
static const char kLuMAIN_6[] = "Can't continue test";
static const char kLuMAIN_7[] = "Presentation module not found !!!";
static const char kLuMAIN_8[] = "Database module not found !!!";
// The nine slots sit in one row. Slot 3 is kLuMAIN_0, not a kLuMAIN_3.
static const char* const kLuMAINSlots[9] = {
    kLuMAIN_0, kLuMAIN_0, kLuMAIN_2, kLuMAIN_0, kLuMAIN_0, kLuMAIN_5, kLuMAIN_6, kLuMAIN_7, kLuMAIN_8,
};

// LfMAIN
static const char kLfMAIN_0[] = "VARDEX";
// "Vardex " ends in a space and differs in case from kLfMAIN_0, so it needs its own array.
static const char kLfMAIN_1[] = "Vardex ";
// The menu captions put a digit after '&', making that digit the access key.
static const char kLfMAIN_2[] = "&1 Penetration";
static const char kLfMAIN_3[] = "&2 Presentation";
static const char kLfMAIN_4[] = "&3 Back-up Memory";
static const char kLfMAIN_5[] = "&4 Cone Database";
static const char kLfMAIN_6[] = "&5 Exit";
static const char kLfMAIN_7[] = "CPT Data Acquisition Software";
static const char kLfMAIN_9[] = "Ver. 4.00";
// kLfMAIN_10 fills slot 10 and slots 12 to 14, so those four slots return the same pointer.
static const char kLfMAIN_10[] = "";
static const char kLfMAIN_11[] = "TERRAVA";
// The maker's street, town and phone lines (slots 12 to 14) and its addresses are not given: the
// labels stay empty.
static const char kLfMAIN_15[] = "Internet: ";
// "Internet: " and "E-mail: " end in a space, unlike the texts with the same words in Lfaboutfrm.
static const char kLfMAIN_16[] = "E-mail: ";
// The digit in each caption does not follow the slot order. Slot 19 holds "&9 Project Manager" and
// slot 20 holds "&8 Sample Database", so keep slot and text together when editing.
static const char kLfMAIN_17[] = "&6 Interpretation";
static const char kLfMAIN_18[] = "&7 Cross Section";
static const char kLfMAIN_19[] = "&9 Project Manager";
static const char kLfMAIN_20[] = "&8 Sample Database";
static const char kLfMAIN_21[] = "Available with";
static const char kLfMAIN_22[] = "Software";
static const char kLfMAIN_23[] = "Miravo";
// The rows hold eight entries. Slot 8 is row 1, column 0, which reuses kLfMAIN_0. Slot 23 is row
// 2, column 7, which is kLfMAIN_23.
static const char* const kLfMAINSlots[24] = {
    kLfMAIN_0,  kLfMAIN_1,  kLfMAIN_2,  kLfMAIN_3,  kLfMAIN_4,  kLfMAIN_5,  kLfMAIN_6,  kLfMAIN_7,
    kLfMAIN_0,  kLfMAIN_9,  kLfMAIN_10, kLfMAIN_11, kLfMAIN_10, kLfMAIN_10, kLfMAIN_10, kLfMAIN_15,
    kLfMAIN_16, kLfMAIN_17, kLfMAIN_18, kLfMAIN_19, kLfMAIN_20, kLfMAIN_21, kLfMAIN_22, kLfMAIN_23,
};

// LuMemoryRead
static const char kLuMemoryRead_0[] = "Interface test error !!!";
static const char kLuMemoryRead_1[] = "ERROR";
// kLuMemoryRead_1 "ERROR" fills slots 1 and 12.
static const char kLuMemoryRead_2[] = "Transmission from memory ...";
// kLuMemoryRead_2 fills slots 2 and 4, and kLuMemoryRead_3 "Error" fills slots 3 and 5. "ERROR"
// and "Error" differ in case, so they stay separate arrays.
static const char kLuMemoryRead_3[] = "Error";
// kLuMemoryRead_6 fills slots 6 and 14. kLuMemoryRead_7 on the next line fills slots 7 and 8.
static const char kLuMemoryRead_6[] = "Transmission completed";
static const char kLuMemoryRead_7[] = "Erasing completed";
// The \? escape gives a plain question mark. It also keeps a pair of '?' from being read as a
// trigraph under older C++ rules, so the stored text is three question marks.
static const char kLuMemoryRead_9[] = "Are You sure\?\?\?";
static const char kLuMemoryRead_10[] = "All data in cone will be lost !!!";
static const char kLuMemoryRead_11[] = "Interfeace test error !!!";
// kLuMemoryRead_13 "Erasing..." fills slots 13 and 17.
static const char kLuMemoryRead_13[] = "Erasing...";
static const char kLuMemoryRead_15[] = "Idle";
static const char kLuMemoryRead_16[] = "Reading...";
// The rows hold six entries. Slot 14 is row 2, column 2, which is kLuMemoryRead_6. Slot 17 is row
// 2, column 5, which is kLuMemoryRead_13.
static const char* const kLuMemoryReadSlots[18] = {
    kLuMemoryRead_0, kLuMemoryRead_1,  kLuMemoryRead_2, kLuMemoryRead_3,  kLuMemoryRead_2,  kLuMemoryRead_3,
    kLuMemoryRead_6, kLuMemoryRead_7,  kLuMemoryRead_7, kLuMemoryRead_9,  kLuMemoryRead_10, kLuMemoryRead_11,
    kLuMemoryRead_1, kLuMemoryRead_13, kLuMemoryRead_6, kLuMemoryRead_15, kLuMemoryRead_16, kLuMemoryRead_13,
};

// LfMemoryRead
static const char kLfMemoryRead_0[] = "Select mode of read";
// "Idle" has the same bytes as kLuMemoryRead_15, but it belongs to the Lf export and is a separate
// array.
static const char kLfMemoryRead_1[] = "Idle";
static const char kLfMemoryRead_2[] = "Read &all of memory";
static const char kLfMemoryRead_3[] = "Read only &last test";
static const char kLfMemoryRead_4[] = "&OK";
static const char kLfMemoryRead_5[] = "E&xit";
static const char kLfMemoryRead_6[] = "&Com options";
static const char kLfMemoryRead_7[] = "&Erase";
static const char kLfMemoryRead_8[] = "&Skip dump";
// Nine slots across two rows of five and four. Each array is used once.
static const char* const kLfMemoryReadSlots[9] = {
    kLfMemoryRead_0, kLfMemoryRead_1, kLfMemoryRead_2, kLfMemoryRead_3, kLfMemoryRead_4,
    kLfMemoryRead_5, kLfMemoryRead_6, kLfMemoryRead_7, kLfMemoryRead_8,
};

// LfNOTES
static const char kLfNOTES_0[] = "Notes";
static const char kLfNOTES_1[] = "&Save and exit";
static const char kLfNOTES_2[] = "&Cancel";
// Three slots, one array each.
static const char* const kLfNOTESSlots[3] = {
    kLfNOTES_0,
    kLfNOTES_1,
    kLfNOTES_2,
};

// LuOPCWYSW
static const char kLuOPCWYSW_0[] = "Channels:";
// LuOPCWYSW has a single slot.
static const char* const kLuOPCWYSWSlots[1] = {
    kLuOPCWYSW_0,
};

// LfOPCWYSW
static const char kLfOPCWYSW_0[] = "View options";
static const char kLfOPCWYSW_1[] = "&Max.";
static const char kLfOPCWYSW_2[] = "Channel name";
static const char kLfOPCWYSW_3[] = "Window &A";
static const char kLfOPCWYSW_4[] = "Window &B";
static const char kLfOPCWYSW_5[] = "Window &C";
static const char kLfOPCWYSW_6[] = "Window &D";
// Two spaces follow "range", and the text ends in a space. The '&' sets n as the access key.
static const char kLfOPCWYSW_7[] = "Depth range  Mi&n. ";
// The numbers inside these channel texts are independent of the slot index. Channel text k sits in
// slot k + 7, so "1. Temperature" is slot 8 and "8. Penetration speed" is slot 15.
static const char kLfOPCWYSW_8[] = "1. Temperature";
static const char kLfOPCWYSW_9[] = "2. Lateral pressure";
static const char kLfOPCWYSW_10[] = "3. Pore pressure";
static const char kLfOPCWYSW_11[] = "4. Point Resistance";
static const char kLfOPCWYSW_12[] = "5. Tilt angle";
static const char kLfOPCWYSW_13[] = "6. Local Friction";
static const char kLfOPCWYSW_14[] = "7. Battery voltage";
static const char kLfOPCWYSW_15[] = "8. Penetration speed";
static const char kLfOPCWYSW_16[] = "&OK";
static const char kLfOPCWYSW_17[] = "Graphs";
// The digit after each '&' is the access key of a graph-count choice. Slots 18 to 21 hold the
// choices for one to four windows.
static const char kLfOPCWYSW_18[] = "&1 (Window A)";
static const char kLfOPCWYSW_19[] = "&2 (Windows A, B)";
static const char kLfOPCWYSW_20[] = "&3 (Windows A, B, C)";
static const char kLfOPCWYSW_21[] = "&4 (Windows A, B, C, D)";
static const char kLfOPCWYSW_22[] = "Depth autoscaling";
static const char kLfOPCWYSW_23[] = "Mo&ve range";
static const char kLfOPCWYSW_24[] = "Inc&rease range";
static const char kLfOPCWYSW_25[] = "&Use bold font";
static const char kLfOPCWYSW_26[] = "Unit";
// The rows hold seven entries. Slot 26 is row 3, column 5, which is kLfOPCWYSW_26.
static const char* const kLfOPCWYSWSlots[27] = {
    kLfOPCWYSW_0,  kLfOPCWYSW_1,  kLfOPCWYSW_2,  kLfOPCWYSW_3,  kLfOPCWYSW_4,  kLfOPCWYSW_5,  kLfOPCWYSW_6,
    kLfOPCWYSW_7,  kLfOPCWYSW_8,  kLfOPCWYSW_9,  kLfOPCWYSW_10, kLfOPCWYSW_11, kLfOPCWYSW_12, kLfOPCWYSW_13,
    kLfOPCWYSW_14, kLfOPCWYSW_15, kLfOPCWYSW_16, kLfOPCWYSW_17, kLfOPCWYSW_18, kLfOPCWYSW_19, kLfOPCWYSW_20,
    kLfOPCWYSW_21, kLfOPCWYSW_22, kLfOPCWYSW_23, kLfOPCWYSW_24, kLfOPCWYSW_25, kLfOPCWYSW_26,
};

// LuOPTIONS
static const char kLuOPTIONS_0[] = "Enter correct file directory. Diectory must exists! ";
// The text ends in a space after the exclamation mark.
static const char kLuOPTIONS_1[] = "Please select data filename...";
static const char* const kLuOPTIONSSlots[2] = {
    kLuOPTIONS_0,
    kLuOPTIONS_1,
};

// LfOPTIONS
static const char kLfOPTIONS_0[] = "Test info";
static const char kLfOPTIONS_1[] = "&OK";
static const char kLfOPTIONS_2[] = "&Cancel";
static const char kLfOPTIONS_3[] = "Coordinates";
static const char kLfOPTIONS_4[] = "&X [m]";
static const char kLfOPTIONS_5[] = "&Y [m]";
static const char kLfOPTIONS_6[] = "Geographical coordinates";
static const char kLfOPTIONS_7[] = "Latitude:";
static const char kLfOPTIONS_8[] = "Longitude:";
static const char kLfOPTIONS_9[] = "Road";
static const char kLfOPTIONS_10[] = "&Section:";
static const char kLfOPTIONS_11[] = "&Left Side [m]";
static const char kLfOPTIONS_12[] = "&Right Side [m]";
static const char kLfOPTIONS_13[] = "P&enetration";
// "Automatic" here is separate from kLfColDlg_8, even though the bytes are the same.
static const char kLfOPTIONS_14[] = "Manual";
static const char kLfOPTIONS_15[] = "Automatic";
static const char kLfOPTIONS_16[] = "General";
static const char kLfOPTIONS_17[] = "Operator:";
static const char kLfOPTIONS_18[] = "Project No:";
static const char kLfOPTIONS_19[] = "&Date:";
static const char kLfOPTIONS_20[] = "Borehole No:";
static const char kLfOPTIONS_21[] = "&Test No:";
static const char kLfOPTIONS_22[] = "Ref. Level Surface";
static const char kLfOPTIONS_23[] = "&Pre-drilling depth";
// "kg/m3" writes the exponent as a plain digit. The '&' sets y as the access key.
static const char kLfOPTIONS_24[] = "First layer densit&y [kg/m3]";
static const char kLfOPTIONS_25[] = "&Water table";
static const char kLfOPTIONS_26[] = "Logging options";
static const char kLfOPTIONS_27[] = "M&easured intervals [mm]";
static const char kLfOPTIONS_28[] = "File Directory:";
static const char kLfOPTIONS_29[] = "Alarms";
// This unit differs from the "[degree/m]" of kLfALARM_1, so the two texts are not interchangeable.
static const char kLfOPTIONS_30[] = "Tilt an&gle derivate [0.01deg/cm]";
static const char kLfOPTIONS_31[] = "Point resistance [MPa]";
static const char kLfOPTIONS_32[] = "Logfile enabled ";
// Thirty-three slots in rows of seven. Slot 30 is row 4, column 2, which is kLfOPTIONS_30.
static const char* const kLfOPTIONSSlots[33] = {
    kLfOPTIONS_0,  kLfOPTIONS_1,  kLfOPTIONS_2,  kLfOPTIONS_3,  kLfOPTIONS_4,  kLfOPTIONS_5,  kLfOPTIONS_6,
    kLfOPTIONS_7,  kLfOPTIONS_8,  kLfOPTIONS_9,  kLfOPTIONS_10, kLfOPTIONS_11, kLfOPTIONS_12, kLfOPTIONS_13,
    kLfOPTIONS_14, kLfOPTIONS_15, kLfOPTIONS_16, kLfOPTIONS_17, kLfOPTIONS_18, kLfOPTIONS_19, kLfOPTIONS_20,
    kLfOPTIONS_21, kLfOPTIONS_22, kLfOPTIONS_23, kLfOPTIONS_24, kLfOPTIONS_25, kLfOPTIONS_26, kLfOPTIONS_27,
    kLfOPTIONS_28, kLfOPTIONS_29, kLfOPTIONS_30, kLfOPTIONS_31, kLfOPTIONS_32,
};

// LfPowerOn
static const char kLfPowerOn_0[] = "Connect the probe with transmitter\rand press firmly against microphone.";
// The \r stores a carriage-return byte between the two halves of the instruction, inside one slot.
static const char* const kLfPowerOnSlots[1] = {
    kLfPowerOn_0,
};

// LuPROC
static const char kLuPROC_0[] = "Time: ";
// "Time: " and "Value: " each end in a space.
static const char kLuPROC_1[] = "Value: ";
static const char kLuPROC_2[] = "Dissipation [MPa]";
static const char* const kLuPROCSlots[3] = {
    kLuPROC_0,
    kLuPROC_1,
    kLuPROC_2,
};

// LuREJFRM
static const char kLuREJFRM_0[] = "Set probe characteristics !";
static const char kLuREJFRM_1[] = "Cone is not calibrated !!!";
// The \? escapes give two plain question marks and avoid trigraph reading under older C++ rules.
static const char kLuREJFRM_2[] = "Do you want continue \?\?";
static const char kLuREJFRM_3[] = "NEW BUTTON";
static const char kLuREJFRM_4[] = "New Penetration?";
static const char kLuREJFRM_5[] = "CPT-INTERAFCE ERROR";
static const char kLuREJFRM_6[] = "Synchronization ready";
// kLuREJFRM_7 fills slots 7 and 22. No kLuREJFRM_22 exists.
static const char kLuREJFRM_7[] = "PRESS START TO SOUNDING";
static const char kLuREJFRM_8[] = "CPT ZEROTEST NOT EXECUTED";
// This text differs from kLuREJFRM_25 only by the colon, so the two must stay separate arrays.
static const char kLuREJFRM_9[] = "Vardex Penetration: ";
static const char kLuREJFRM_10[] = "START BUTTON";
static const char kLuREJFRM_11[] = "CPT-SOUNDING";
static const char kLuREJFRM_12[] = "CPT-PAUSE";
static const char kLuREJFRM_13[] = "PAUSE BUTTON";
// kLuREJFRM_14 fills slots 14 and 26, so those two slots return the same pointer.
static const char kLuREJFRM_14[] = "";
static const char kLuREJFRM_15[] = "DISSIPATION TEST START";
// "F10 - Stop" and "F10 - Start" (slot 19) are separate texts. The Start wording also appears as
// kLfREJFRM_11, but in the Lf export.
static const char kLuREJFRM_16[] = "F10 - Stop";
static const char kLuREJFRM_17[] = "CPT - DISSIPATION TEST";
static const char kLuREJFRM_18[] = "DISSIPATION TEST END";
static const char kLuREJFRM_19[] = "F10 - Start";
static const char kLuREJFRM_20[] = "Dissipation time: ";
static const char kLuREJFRM_21[] = "Dissipation value: ";
static const char kLuREJFRM_23[] = "END BUTTON";
static const char kLuREJFRM_24[] = "END OF CPT-SOUNDING";
static const char kLuREJFRM_25[] = "Vardex Penetration ";
static const char kLuREJFRM_27[] = "Press OK to start ZERO TEST";
// The rows hold seven entries. Slot 22 is row 3, column 1, which is kLuREJFRM_7. Slot 26 is row 3,
// column 5, which is kLuREJFRM_14.
static const char* const kLuREJFRMSlots[28] = {
    kLuREJFRM_0,  kLuREJFRM_1,  kLuREJFRM_2,  kLuREJFRM_3,  kLuREJFRM_4,  kLuREJFRM_5,  kLuREJFRM_6,
    kLuREJFRM_7,  kLuREJFRM_8,  kLuREJFRM_9,  kLuREJFRM_10, kLuREJFRM_11, kLuREJFRM_12, kLuREJFRM_13,
    kLuREJFRM_14, kLuREJFRM_15, kLuREJFRM_16, kLuREJFRM_17, kLuREJFRM_18, kLuREJFRM_19, kLuREJFRM_20,
    kLuREJFRM_21, kLuREJFRM_7,  kLuREJFRM_23, kLuREJFRM_24, kLuREJFRM_25, kLuREJFRM_14, kLuREJFRM_27,
};

// LfREJFRM
static const char kLfREJFRM_0[] = "VARDEX - Penetration";
static const char kLfREJFRM_1[] = "Sounding";
// kLfREJFRM_1 "Sounding" fills slots 1 and 2. No kLfREJFRM_2 exists.
static const char kLfREJFRM_3[] = "Options";
static const char kLfREJFRM_4[] = "Dissipation";
static const char kLfREJFRM_5[] = "F1 - New";
static const char kLfREJFRM_6[] = "F2 - Start";
static const char kLfREJFRM_7[] = "F3 - Pause";
static const char kLfREJFRM_8[] = "F4 - End";
static const char kLfREJFRM_9[] = "F5 - View";
static const char kLfREJFRM_10[] = "F6 - Range";
static const char kLfREJFRM_11[] = "F10 - Start";
// "E&xit" in slot 12 and "Exit" in slot 19 differ by the '&', so each has its own array.
static const char kLfREJFRM_12[] = "E&xit";
static const char kLfREJFRM_13[] = "Tilt angle";
static const char kLfREJFRM_14[] = "Depth";
static const char kLfREJFRM_15[] = "CPT Status";
static const char kLfREJFRM_16[] = "Speed";
// Slot 17 holds this hint text as fixed bytes, including the key name.
static const char kLfREJFRM_17[] = "To hide press F9";
static const char kLfREJFRM_18[] = "&Files";
static const char kLfREJFRM_19[] = "Exit";
static const char kLfREJFRM_20[] = "O&ptions";
static const char kLfREJFRM_21[] = "&View";
static const char kLfREJFRM_22[] = "Ranges";
static const char kLfREJFRM_23[] = "Probe characteristics";
static const char kLfREJFRM_24[] = "Show test options";
static const char kLfREJFRM_25[] = "&Interface options";
static const char kLfREJFRM_26[] = "Show port (service only)";
static const char kLfREJFRM_27[] = "Incoming values visible";
static const char kLfREJFRM_28[] = "Registration of dissipation";
static const char kLfREJFRM_29[] = "Color options";
static const char kLfREJFRM_30[] = "&Flags options";
static const char kLfREJFRM_31[] = "Notes";
static const char kLfREJFRM_32[] = "Add Notes";
static const char kLfREJFRM_33[] = "Drilling";
static const char kLfREJFRM_34[] = "NewTest";
static const char kLfREJFRM_35[] = "Start";
static const char kLfREJFRM_36[] = "Pause";
static const char kLfREJFRM_37[] = "End";
static const char kLfREJFRM_38[] = "Dissipation test ";
static const char kLfREJFRM_39[] = "About";
static const char kLfREJFRM_40[] = "Manual";
static const char kLfREJFRM_41[] = "Info";
static const char kLfREJFRM_42[] = "Flags";
static const char kLfREJFRM_43[] = "Alarm, Tilt Derivative";
static const char kLfREJFRM_44[] = "Point Resistance Alarm";
static const char kLfREJFRM_45[] = "System3";
static const char kLfREJFRM_46[] = "System4";
static const char kLfREJFRM_47[] = "System5";
static const char kLfREJFRM_48[] = "User1";
static const char kLfREJFRM_49[] = "User2";
static const char kLfREJFRM_50[] = "User3";
static const char kLfREJFRM_51[] = "User4";
static const char kLfREJFRM_52[] = "User5";
// The rows hold eight entries. Slot 43 is row 5, column 3, which is kLfREJFRM_43. Slot 2 is row 0,
// column 2, which repeats kLfREJFRM_1.
static const char* const kLfREJFRMSlots[53] = {
    kLfREJFRM_0,  kLfREJFRM_1,  kLfREJFRM_1,  kLfREJFRM_3,  kLfREJFRM_4,  kLfREJFRM_5,  kLfREJFRM_6,  kLfREJFRM_7,
    kLfREJFRM_8,  kLfREJFRM_9,  kLfREJFRM_10, kLfREJFRM_11, kLfREJFRM_12, kLfREJFRM_13, kLfREJFRM_14, kLfREJFRM_15,
    kLfREJFRM_16, kLfREJFRM_17, kLfREJFRM_18, kLfREJFRM_19, kLfREJFRM_20, kLfREJFRM_21, kLfREJFRM_22, kLfREJFRM_23,
    kLfREJFRM_24, kLfREJFRM_25, kLfREJFRM_26, kLfREJFRM_27, kLfREJFRM_28, kLfREJFRM_29, kLfREJFRM_30, kLfREJFRM_31,
    kLfREJFRM_32, kLfREJFRM_33, kLfREJFRM_34, kLfREJFRM_35, kLfREJFRM_36, kLfREJFRM_37, kLfREJFRM_38, kLfREJFRM_39,
    kLfREJFRM_40, kLfREJFRM_41, kLfREJFRM_42, kLfREJFRM_43, kLfREJFRM_44, kLfREJFRM_45, kLfREJFRM_46, kLfREJFRM_47,
    kLfREJFRM_48, kLfREJFRM_49, kLfREJFRM_50, kLfREJFRM_51, kLfREJFRM_52,
};

// LuSynchroMain
static const char kLuSynchroMain_0[] = "Synchronization completed";
// This text starts with a space before "file(s)", stored as part of the bytes.
static const char kLuSynchroMain_1[] = " file(s) have been synchronized";
static const char* const kLuSynchroMainSlots[2] = {
    kLuSynchroMain_0,
    kLuSynchroMain_1,
};

// LfSynchroMain
static const char kLfSynchroMain_0[] = "Synchronization";
static const char kLfSynchroMain_1[] = "Dump file path:";
static const char kLfSynchroMain_2[] = "Memory files directory:";
static const char kLfSynchroMain_3[] = "*.CPT files directory:";
static const char kLfSynchroMain_4[] = "Searching for CPT-files";
// The '|' splits the text into a display part and a pattern part, both held in the one slot.
static const char kLfSynchroMain_5[] = "Dump files (*.txt)|*.txt";
static const char kLfSynchroMain_6[] = "Search &files";
static const char kLfSynchroMain_7[] = "Random number";
static const char kLfSynchroMain_8[] = "Files found";
static const char kLfSynchroMain_9[] = "Proposed file";
static const char kLfSynchroMain_10[] = "Parent CPT-file directory";
static const char kLfSynchroMain_11[] = "&Synchronization";
// Twelve slots in two rows of six. Each array is used once.
static const char* const kLfSynchroMainSlots[12] = {
    kLfSynchroMain_0, kLfSynchroMain_1, kLfSynchroMain_2, kLfSynchroMain_3, kLfSynchroMain_4,  kLfSynchroMain_5,
    kLfSynchroMain_6, kLfSynchroMain_7, kLfSynchroMain_8, kLfSynchroMain_9, kLfSynchroMain_10, kLfSynchroMain_11,
};

// LuTESTLOG
static const char kLuTESTLOG_0[] = "======== BEGIN OF TEST ========";
static const char kLuTESTLOG_1[] = "DATE ";
// The angle brackets and the rows of '=' in this export are literal bytes.
static const char kLuTESTLOG_2[] = "<Transmited Data>";
static const char kLuTESTLOG_3[] = "<Received Data>";
static const char kLuTESTLOG_4[] = "======== END OF TEST ========";
static const char* const kLuTESTLOGSlots[5] = {
    kLuTESTLOG_0, kLuTESTLOG_1, kLuTESTLOG_2, kLuTESTLOG_3, kLuTESTLOG_4,
};

// LfWait
static const char kLfWait_0[] = "Wait for interface test ...";
// A single slot holding the one caption.
static const char* const kLfWaitSlots[1] = {
    kLfWait_0,
};

// LfWARNING
static const char kLfWARNING_0[] = "Warning:";
static const char* const kLfWARNINGSlots[1] = {
    kLfWARNING_0,
};

// LuWyborKatalogu
static const char kLuWyborKatalogu_0[] = "There are no files fulfilling a purpose of Random number = ";
// kLuWyborKatalogu_0 fills slots 0 and 1. Slot 2 is the whole sentence for the case of one file.
// Slots 3 and 4 are fragments, with their boundary spaces stored.
static const char kLuWyborKatalogu_2[] = "There is 1 file fulfilling a purpose of Random number = ";
static const char kLuWyborKatalogu_3[] = "There are ";
static const char kLuWyborKatalogu_4[] = " files fulfilling a purpose of Random number = ";
// Slots 3 and 4 have the same bytes as LuWyborPliku slots 0 and 1, but they are separate arrays.
static const char* const kLuWyborKataloguSlots[5] = {
    kLuWyborKatalogu_0, kLuWyborKatalogu_0, kLuWyborKatalogu_2, kLuWyborKatalogu_3, kLuWyborKatalogu_4,
};

// LfWyborKatalogu
static const char kLfWyborKatalogu_0[] = "*.CPT files directory selection";
static const char kLfWyborKatalogu_1[] = "Chosen file:";
// The "..." runs are literal dots in this caption. The Lf export stores them as they are.
static const char kLfWyborKatalogu_2[] = "There are ... files fulfilling a purpose of Random number = ...";
static const char kLfWyborKatalogu_3[] = "CPT files directory:";
static const char kLfWyborKatalogu_4[] = "Searching for CPT-files";
static const char kLfWyborKatalogu_5[] = "&OK";
static const char kLfWyborKatalogu_6[] = "&Cancel";
static const char kLfWyborKatalogu_7[] = "&Find CPT-files";
// Eight slots in two rows of four. Each array is used once.
static const char* const kLfWyborKataloguSlots[8] = {
    kLfWyborKatalogu_0, kLfWyborKatalogu_1, kLfWyborKatalogu_2, kLfWyborKatalogu_3,
    kLfWyborKatalogu_4, kLfWyborKatalogu_5, kLfWyborKatalogu_6, kLfWyborKatalogu_7,
};

// LuWyborPliku
static const char kLuWyborPliku_0[] = "There are ";
// This fragment starts with a space and ends with "= ".
static const char kLuWyborPliku_1[] = " files fulfilling a purpose of Random number = ";
static const char* const kLuWyborPlikuSlots[2] = {
    kLuWyborPliku_0,
    kLuWyborPliku_1,
};

// LfWyborPliku
static const char kLfWyborPliku_0[] = "CPT-file selection";
static const char kLfWyborPliku_1[] = "Chosen file:";
// These bytes match kLfWyborKatalogu_2, but they are a separate array of this export.
static const char kLfWyborPliku_2[] = "There are ... files fulfilling a purpose of Random number = ...";
static const char kLfWyborPliku_3[] = "&OK";
static const char kLfWyborPliku_4[] = "&Cancel";
static const char* const kLfWyborPlikuSlots[5] = {
    kLfWyborPliku_0, kLfWyborPliku_1, kLfWyborPliku_2, kLfWyborPliku_3, kLfWyborPliku_4,
};

// LuZEROFRM
static const char kLuZEROFRM_0[] = "TEST ZERO READY";
// kLuZEROFRM_1 fills slots 1, 2 and 3. Only slot 4 has its own further array.
static const char kLuZEROFRM_1[] = "TEST ZERO READING ERROR!";
static const char kLuZEROFRM_4[] = "Zero test data format error";
// The five slots reuse kLuZEROFRM_1 three times. Slot 4 is kLuZEROFRM_4.
static const char* const kLuZEROFRMSlots[5] = {
    kLuZEROFRM_0, kLuZEROFRM_1, kLuZEROFRM_1, kLuZEROFRM_1, kLuZEROFRM_4,
};

// LfZEROFRM
static const char kLfZEROFRM_0[] = "Test zero";
static const char kLfZEROFRM_1[] = "TEST ZERO READING. WAIT!";
// Each measured quantity's label has its own slot. "Pore pressure" and "Local friction" repeat
// LuDeklGlob texts in separate arrays.
static const char kLfZEROFRM_2[] = "Point res.";
static const char kLfZEROFRM_3[] = "Pore pressure";
static const char kLfZEROFRM_4[] = "Local friction";
static const char kLfZEROFRM_5[] = "MAKE SURE THAT CONE IS UNLOADED!";
static const char kLfZEROFRM_6[] = "Tilt angle";
static const char kLfZEROFRM_7[] = "MAKE SURE THAT CONE IS TIGHTENED!";
static const char kLfZEROFRM_8[] = "Battery";
static const char kLfZEROFRM_9[] = "&OK";
static const char kLfZEROFRM_10[] = "&Abort";
// Eleven slots in rows of six and five. Each array is used once.
static const char* const kLfZEROFRMSlots[11] = {
    kLfZEROFRM_0, kLfZEROFRM_1, kLfZEROFRM_2, kLfZEROFRM_3, kLfZEROFRM_4,  kLfZEROFRM_5,
    kLfZEROFRM_6, kLfZEROFRM_7, kLfZEROFRM_8, kLfZEROFRM_9, kLfZEROFRM_10,
};

}  // namespace

// The body is empty, so LuABORTFRM reads neither argument and writes nothing into the caller's
// table. The same holds for every export below that has an empty body.
LANG_EXPORT void LuABORTFRM(const char** /*table*/, std::int32_t /*high*/) {}
// The call hands the caller's table and high, together with the two-slot array, to
// lang_lib::storeTexts.
LANG_EXPORT void LfABORTFRM(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfABORTFRMSlots);
}
// The array passed here holds one pointer four times.
LANG_EXPORT void Luaboutfrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuaboutfrmSlots);
}
LANG_EXPORT void Lfaboutfrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfaboutfrmSlots);
}
// LuALARM does nothing, while LfALARM on the next line passes its six slots.
LANG_EXPORT void LuALARM(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfALARM(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfALARMSlots); }
LANG_EXPORT void LuCFGINOUT(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuCFGINOUTSlots);
}
// LuColDlg has an empty body. Only the form export LfColDlg passes texts.
LANG_EXPORT void LuColDlg(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfColDlg(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfColDlgSlots); }
// LuCOMCONST_cpt ignores both arguments. No slot array in this file belongs to it.
LANG_EXPORT void LuCOMCONST_cpt(const char** /*table*/, std::int32_t /*high*/) {}
// LuCOMFRM passes the 18-slot array, where slots 8 and 9 share one pointer.
LANG_EXPORT void LuCOMFRM(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuCOMFRMSlots); }
LANG_EXPORT void LfCOMFRM(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfCOMFRMSlots); }
LANG_EXPORT void LuCOMOPT(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuCOMOPTSlots); }
// LfCOMOPT passes the 25-slot array, where slots 5 and 11 share kLfCOMOPT_5.
LANG_EXPORT void LfCOMOPT(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfCOMOPTSlots); }
LANG_EXPORT void LuComSettings(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuComSettingsSlots);
}
LANG_EXPORT void LfComSettings(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfComSettingsSlots);
}
LANG_EXPORT void LuCONEPAR(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuCONEPARSlots);
}
LANG_EXPORT void LfCONEPAR(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfCONEPARSlots);
}
// LuDECODE passes three distinct texts.
LANG_EXPORT void LuDECODE(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuDECODESlots); }
LANG_EXPORT void LuDeklGlob(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDeklGlobSlots);
}
// The empty LuDELAYFRM leaves the table alone. LfDELAYFRM passes its single slot.
LANG_EXPORT void LuDELAYFRM(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfDELAYFRM(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfDELAYFRMSlots);
}
LANG_EXPORT void LfDELFRM(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfDELFRMSlots); }
// LuDISSFREQ passes three slots that point to only two arrays.
LANG_EXPORT void LuDISSFREQ(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuDISSFREQSlots);
}
LANG_EXPORT void LfDISSFREQ(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfDISSFREQSlots);
}
LANG_EXPORT void LuEDFNAME(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuEDFNAMESlots);
}
LANG_EXPORT void LfEDFNAME(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfEDFNAMESlots);
}
LANG_EXPORT void LuFlagsFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuFlagsFrmSlots);
}
LANG_EXPORT void LfFlagsFrm(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfFlagsFrmSlots);
}
// LuFORMULA, LuGlobalne and LuINOUTFRM all have empty bodies and touch neither argument.
LANG_EXPORT void LuFORMULA(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuGlobalne(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuINOUTFRM(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfINOUTFRM(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfINOUTFRMSlots);
}
LANG_EXPORT void LuInterpretacjaCPT(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInterpretacjaCPTSlots);
}
// LuInterpretacjaDump passes five slots, with slots 1 and 4 sharing one pointer.
LANG_EXPORT void LuInterpretacjaDump(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuInterpretacjaDumpSlots);
}
LANG_EXPORT void LuLEVLFRM(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuLEVLFRMSlots);
}
LANG_EXPORT void LfLEVLFRM(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfLEVLFRMSlots);
}
// LuMAIN passes nine slots, four of which point to kLuMAIN_0.
LANG_EXPORT void LuMAIN(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuMAINSlots); }
// LfMAIN passes 24 slots, including the repeated kLfMAIN_0 and kLfMAIN_10 pointers.
LANG_EXPORT void LfMAIN(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfMAINSlots); }
// LuMemoryRead passes 18 slots built from 12 arrays.
LANG_EXPORT void LuMemoryRead(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuMemoryReadSlots);
}
LANG_EXPORT void LfMemoryRead(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfMemoryReadSlots);
}
// LuNOTES has an empty body. Only LfNOTES passes texts.
LANG_EXPORT void LuNOTES(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfNOTES(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfNOTESSlots); }
LANG_EXPORT void LuOPCWYSW(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuOPCWYSWSlots);
}
LANG_EXPORT void LfOPCWYSW(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfOPCWYSWSlots);
}
LANG_EXPORT void LuOPTIONS(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuOPTIONSSlots);
}
LANG_EXPORT void LfOPTIONS(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfOPTIONSSlots);
}
// LuOUTCPT, LuOUTDPT and LuPowerOn take both arguments and do nothing with them.
LANG_EXPORT void LuOUTCPT(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuOUTDPT(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuPowerOn(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfPowerOn(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfPowerOnSlots);
}
LANG_EXPORT void LuPROC(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuPROCSlots); }
// LuREJFRM passes 28 slots, with slots 22 and 26 repeating earlier pointers.
LANG_EXPORT void LuREJFRM(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLuREJFRMSlots); }
// LfREJFRM passes the largest array in this file, 53 slots.
LANG_EXPORT void LfREJFRM(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfREJFRMSlots); }
LANG_EXPORT void LuSynchroMain(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuSynchroMainSlots);
}
LANG_EXPORT void LfSynchroMain(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfSynchroMainSlots);
}
// LuSynchronization has an empty body, separate from the two SynchroMain exports above.
LANG_EXPORT void LuSynchronization(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuTESTLOG(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuTESTLOGSlots);
}
// LuTEXTUTIL, LuTimeSave and LuWait have empty bodies and change nothing in the caller's table.
LANG_EXPORT void LuTEXTUTIL(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuTimeSave(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LuWait(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfWait(const char** table, std::int32_t high) { lang_lib::storeTexts(table, high, kLfWaitSlots); }
// LuWARNING does nothing. LfWARNING passes its single slot.
LANG_EXPORT void LuWARNING(const char** /*table*/, std::int32_t /*high*/) {}
LANG_EXPORT void LfWARNING(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfWARNINGSlots);
}
LANG_EXPORT void LuWyborKatalogu(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuWyborKataloguSlots);
}
LANG_EXPORT void LfWyborKatalogu(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfWyborKataloguSlots);
}
LANG_EXPORT void LuWyborPliku(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuWyborPlikuSlots);
}
LANG_EXPORT void LfWyborPliku(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfWyborPlikuSlots);
}
// LuWyszukiwaniePliku ignores both arguments, and no slot array here belongs to it.
LANG_EXPORT void LuWyszukiwaniePliku(const char** /*table*/, std::int32_t /*high*/) {}
// LuZEROFRM passes five slots, three of which share kLuZEROFRM_1.
LANG_EXPORT void LuZEROFRM(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLuZEROFRMSlots);
}
// LfZEROFRM passes eleven distinct texts.
LANG_EXPORT void LfZEROFRM(const char** table, std::int32_t high) {
    lang_lib::storeTexts(table, high, kLfZEROFRMSlots);
}
