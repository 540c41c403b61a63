#pragma once
// The text tables of the field logger Vardex, filled from its language library libVardexLNG.so.
//
// One table per export of the library, named as the export, indexed by slot. A table whose export has
// no texts has one element, which stays null. The pointers are Windows-1250 texts owned by the
// library; they stay valid for the whole run. Decode them for display with lang::lng (lang/Text.h).
#include <array>
#include <cstddef>
#include <string>

namespace lang::vardex {

extern const char* LuABORTFRM[1];  // no texts: element 0 stays null
extern const char* LfABORTFRM[2];
extern const char* Luaboutfrm[4];
extern const char* Lfaboutfrm[21];
extern const char* LuALARM[1];  // no texts: element 0 stays null
extern const char* LfALARM[6];
extern const char* LuCFGINOUT[7];
extern const char* LuColDlg[1];  // no texts: element 0 stays null
extern const char* LfColDlg[27];
extern const char* LuCOMCONST_cpt[1];  // no texts: element 0 stays null
extern const char* LuCOMFRM[18];
extern const char* LfCOMFRM[5];
extern const char* LuCOMOPT[4];
extern const char* LfCOMOPT[25];
extern const char* LuComSettings[4];
extern const char* LfComSettings[6];
extern const char* LuCONEPAR[1];
extern const char* LfCONEPAR[16];
extern const char* LuDECODE[3];
extern const char* LuDeklGlob[23];
extern const char* LuDELAYFRM[1];  // no texts: element 0 stays null
extern const char* LfDELAYFRM[1];
extern const char* LfDELFRM[1];
extern const char* LuDISSFREQ[3];
extern const char* LfDISSFREQ[10];
extern const char* LuEDFNAME[3];
extern const char* LfEDFNAME[3];
extern const char* LuFlagsFrm[2];
extern const char* LfFlagsFrm[6];
extern const char* LuFORMULA[1];   // no texts: element 0 stays null
extern const char* LuGlobalne[1];  // no texts: element 0 stays null
extern const char* LuINOUTFRM[1];  // no texts: element 0 stays null
extern const char* LfINOUTFRM[2];
extern const char* LuInterpretacjaCPT[4];
extern const char* LuInterpretacjaDump[5];
extern const char* LuLEVLFRM[4];
extern const char* LfLEVLFRM[6];
extern const char* LuMAIN[9];
extern const char* LfMAIN[24];
extern const char* LuMemoryRead[18];
extern const char* LfMemoryRead[9];
extern const char* LuNOTES[1];  // no texts: element 0 stays null
extern const char* LfNOTES[3];
extern const char* LuOPCWYSW[1];
extern const char* LfOPCWYSW[27];
extern const char* LuOPTIONS[2];
extern const char* LfOPTIONS[33];
extern const char* LuOUTCPT[1];   // no texts: element 0 stays null
extern const char* LuOUTDPT[1];   // no texts: element 0 stays null
extern const char* LuPowerOn[1];  // no texts: element 0 stays null
extern const char* LfPowerOn[1];
extern const char* LuPROC[3];
extern const char* LuREJFRM[28];
extern const char* LfREJFRM[53];
extern const char* LuSynchroMain[2];
extern const char* LfSynchroMain[12];
extern const char* LuSynchronization[1];  // no texts: element 0 stays null
extern const char* LuTESTLOG[5];
extern const char* LuTEXTUTIL[1];  // no texts: element 0 stays null
extern const char* LuTimeSave[1];  // no texts: element 0 stays null
extern const char* LuWait[1];      // no texts: element 0 stays null
extern const char* LfWait[1];
extern const char* LuWARNING[1];  // no texts: element 0 stays null
extern const char* LfWARNING[1];
extern const char* LuWyborKatalogu[5];
extern const char* LfWyborKatalogu[8];
extern const char* LuWyborPliku[2];
extern const char* LfWyborPliku[5];
extern const char* LuWyszukiwaniePliku[1];  // no texts: element 0 stays null
extern const char* LuZEROFRM[5];
extern const char* LfZEROFRM[11];

// Calls every export of VardexLNG once with its table, filling all tables above. The program
// calls it once at start-up, before any window is created.
void LoadLanguageStrings();

// Texts the global-state unit needs before LoadLanguageStrings runs. Calls LuDeklGlob itself (filling
// LuDeklGlob above) and copies slots 0-12, the channel names, each cut to at most
// kDeklGlobChannelNameWidth characters, and slots 13-22 whole. Windows-1250 bytes.
inline constexpr std::size_t kDeklGlobChannelNameWidth = 30;
void LoadDeklGlobEarly(std::array<std::string, 13>& channelNames, std::array<std::string, 10>& other);

}  // namespace lang::vardex
