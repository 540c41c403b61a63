#pragma once
// The text tables of the field logger Vardex, filled from its language library libVardexLNG.so.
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
#include <array>
#include <cstddef>
#include <string>

namespace lang::vardex {

// Every table of the program, as its export fills it; each slot is null until then.
struct Tables {
    const char* LuABORTFRM[1]{};  // no texts: element 0 stays null
    const char* LfABORTFRM[2]{};
    const char* Luaboutfrm[4]{};
    const char* Lfaboutfrm[21]{};
    const char* LuALARM[1]{};  // no texts: element 0 stays null
    const char* LfALARM[6]{};
    const char* LuCFGINOUT[7]{};
    const char* LuColDlg[1]{};  // no texts: element 0 stays null
    const char* LfColDlg[27]{};
    const char* LuCOMCONST_cpt[1]{};  // no texts: element 0 stays null
    const char* LuCOMFRM[18]{};
    const char* LfCOMFRM[5]{};
    const char* LuCOMOPT[4]{};
    const char* LfCOMOPT[25]{};
    const char* LuComSettings[4]{};
    const char* LfComSettings[6]{};
    const char* LuCONEPAR[1]{};
    const char* LfCONEPAR[16]{};
    const char* LuDECODE[3]{};
    const char* LuDeklGlob[23]{};
    const char* LuDELAYFRM[1]{};  // no texts: element 0 stays null
    const char* LfDELAYFRM[1]{};
    const char* LfDELFRM[1]{};
    const char* LuDISSFREQ[3]{};
    const char* LfDISSFREQ[10]{};
    const char* LuEDFNAME[3]{};
    const char* LfEDFNAME[3]{};
    const char* LuFlagsFrm[2]{};
    const char* LfFlagsFrm[6]{};
    const char* LuFORMULA[1]{};   // no texts: element 0 stays null
    const char* LuGlobalne[1]{};  // no texts: element 0 stays null
    const char* LuINOUTFRM[1]{};  // no texts: element 0 stays null
    const char* LfINOUTFRM[2]{};
    const char* LuInterpretacjaCPT[4]{};
    const char* LuInterpretacjaDump[5]{};
    const char* LuLEVLFRM[4]{};
    const char* LfLEVLFRM[6]{};
    const char* LuMAIN[9]{};
    const char* LfMAIN[24]{};
    const char* LuMemoryRead[18]{};
    const char* LfMemoryRead[9]{};
    const char* LuNOTES[1]{};  // no texts: element 0 stays null
    const char* LfNOTES[3]{};
    const char* LuOPCWYSW[1]{};
    const char* LfOPCWYSW[27]{};
    const char* LuOPTIONS[2]{};
    const char* LfOPTIONS[33]{};
    const char* LuOUTCPT[1]{};   // no texts: element 0 stays null
    const char* LuOUTDPT[1]{};   // no texts: element 0 stays null
    const char* LuPowerOn[1]{};  // no texts: element 0 stays null
    const char* LfPowerOn[1]{};
    const char* LuPROC[3]{};
    const char* LuREJFRM[28]{};
    const char* LfREJFRM[53]{};
    const char* LuSynchroMain[2]{};
    const char* LfSynchroMain[12]{};
    const char* LuSynchronization[1]{};  // no texts: element 0 stays null
    const char* LuTESTLOG[5]{};
    const char* LuTEXTUTIL[1]{};  // no texts: element 0 stays null
    const char* LuTimeSave[1]{};  // no texts: element 0 stays null
    const char* LuWait[1]{};      // no texts: element 0 stays null
    const char* LfWait[1]{};
    const char* LuWARNING[1]{};  // no texts: element 0 stays null
    const char* LfWARNING[1]{};
    const char* LuWyborKatalogu[5]{};
    const char* LfWyborKatalogu[8]{};
    const char* LuWyborPliku[2]{};
    const char* LfWyborPliku[5]{};
    const char* LuWyszukiwaniePliku[1]{};  // no texts: element 0 stays null
    const char* LuZEROFRM[5]{};
    const char* LfZEROFRM[11]{};
};

// The tables. The first call fills them by calling every export of VardexLNG once with its table
// (thread-safe); every call returns the same tables.
const Tables& tables();

// Each table by its own name, read-only.
inline const char* const (&LuABORTFRM)[1] = tables().LuABORTFRM;
inline const char* const (&LfABORTFRM)[2] = tables().LfABORTFRM;
inline const char* const (&Luaboutfrm)[4] = tables().Luaboutfrm;
inline const char* const (&Lfaboutfrm)[21] = tables().Lfaboutfrm;
inline const char* const (&LuALARM)[1] = tables().LuALARM;
inline const char* const (&LfALARM)[6] = tables().LfALARM;
inline const char* const (&LuCFGINOUT)[7] = tables().LuCFGINOUT;
inline const char* const (&LuColDlg)[1] = tables().LuColDlg;
inline const char* const (&LfColDlg)[27] = tables().LfColDlg;
inline const char* const (&LuCOMCONST_cpt)[1] = tables().LuCOMCONST_cpt;
inline const char* const (&LuCOMFRM)[18] = tables().LuCOMFRM;
inline const char* const (&LfCOMFRM)[5] = tables().LfCOMFRM;
inline const char* const (&LuCOMOPT)[4] = tables().LuCOMOPT;
inline const char* const (&LfCOMOPT)[25] = tables().LfCOMOPT;
inline const char* const (&LuComSettings)[4] = tables().LuComSettings;
inline const char* const (&LfComSettings)[6] = tables().LfComSettings;
inline const char* const (&LuCONEPAR)[1] = tables().LuCONEPAR;
inline const char* const (&LfCONEPAR)[16] = tables().LfCONEPAR;
inline const char* const (&LuDECODE)[3] = tables().LuDECODE;
inline const char* const (&LuDeklGlob)[23] = tables().LuDeklGlob;
inline const char* const (&LuDELAYFRM)[1] = tables().LuDELAYFRM;
inline const char* const (&LfDELAYFRM)[1] = tables().LfDELAYFRM;
inline const char* const (&LfDELFRM)[1] = tables().LfDELFRM;
inline const char* const (&LuDISSFREQ)[3] = tables().LuDISSFREQ;
inline const char* const (&LfDISSFREQ)[10] = tables().LfDISSFREQ;
inline const char* const (&LuEDFNAME)[3] = tables().LuEDFNAME;
inline const char* const (&LfEDFNAME)[3] = tables().LfEDFNAME;
inline const char* const (&LuFlagsFrm)[2] = tables().LuFlagsFrm;
inline const char* const (&LfFlagsFrm)[6] = tables().LfFlagsFrm;
inline const char* const (&LuFORMULA)[1] = tables().LuFORMULA;
inline const char* const (&LuGlobalne)[1] = tables().LuGlobalne;
inline const char* const (&LuINOUTFRM)[1] = tables().LuINOUTFRM;
inline const char* const (&LfINOUTFRM)[2] = tables().LfINOUTFRM;
inline const char* const (&LuInterpretacjaCPT)[4] = tables().LuInterpretacjaCPT;
inline const char* const (&LuInterpretacjaDump)[5] = tables().LuInterpretacjaDump;
inline const char* const (&LuLEVLFRM)[4] = tables().LuLEVLFRM;
inline const char* const (&LfLEVLFRM)[6] = tables().LfLEVLFRM;
inline const char* const (&LuMAIN)[9] = tables().LuMAIN;
inline const char* const (&LfMAIN)[24] = tables().LfMAIN;
inline const char* const (&LuMemoryRead)[18] = tables().LuMemoryRead;
inline const char* const (&LfMemoryRead)[9] = tables().LfMemoryRead;
inline const char* const (&LuNOTES)[1] = tables().LuNOTES;
inline const char* const (&LfNOTES)[3] = tables().LfNOTES;
inline const char* const (&LuOPCWYSW)[1] = tables().LuOPCWYSW;
inline const char* const (&LfOPCWYSW)[27] = tables().LfOPCWYSW;
inline const char* const (&LuOPTIONS)[2] = tables().LuOPTIONS;
inline const char* const (&LfOPTIONS)[33] = tables().LfOPTIONS;
inline const char* const (&LuOUTCPT)[1] = tables().LuOUTCPT;
inline const char* const (&LuOUTDPT)[1] = tables().LuOUTDPT;
inline const char* const (&LuPowerOn)[1] = tables().LuPowerOn;
inline const char* const (&LfPowerOn)[1] = tables().LfPowerOn;
inline const char* const (&LuPROC)[3] = tables().LuPROC;
inline const char* const (&LuREJFRM)[28] = tables().LuREJFRM;
inline const char* const (&LfREJFRM)[53] = tables().LfREJFRM;
inline const char* const (&LuSynchroMain)[2] = tables().LuSynchroMain;
inline const char* const (&LfSynchroMain)[12] = tables().LfSynchroMain;
inline const char* const (&LuSynchronization)[1] = tables().LuSynchronization;
inline const char* const (&LuTESTLOG)[5] = tables().LuTESTLOG;
inline const char* const (&LuTEXTUTIL)[1] = tables().LuTEXTUTIL;
inline const char* const (&LuTimeSave)[1] = tables().LuTimeSave;
inline const char* const (&LuWait)[1] = tables().LuWait;
inline const char* const (&LfWait)[1] = tables().LfWait;
inline const char* const (&LuWARNING)[1] = tables().LuWARNING;
inline const char* const (&LfWARNING)[1] = tables().LfWARNING;
inline const char* const (&LuWyborKatalogu)[5] = tables().LuWyborKatalogu;
inline const char* const (&LfWyborKatalogu)[8] = tables().LfWyborKatalogu;
inline const char* const (&LuWyborPliku)[2] = tables().LuWyborPliku;
inline const char* const (&LfWyborPliku)[5] = tables().LfWyborPliku;
inline const char* const (&LuWyszukiwaniePliku)[1] = tables().LuWyszukiwaniePliku;
inline const char* const (&LuZEROFRM)[5] = tables().LuZEROFRM;
inline const char* const (&LfZEROFRM)[11] = tables().LfZEROFRM;

// The copies of LuDeklGlob that the global-state unit keeps: slots 0-12, the channel names, each cut to at most kDeklGlobChannelNameWidth characters, and
// slots 13-22 whole. Windows-1250 bytes, copied from tables().
inline constexpr std::size_t kDeklGlobChannelNameWidth = 30;
void LoadDeklGlobEarly(std::array<std::string, 13>& channelNames, std::array<std::string, 10>& other);

}  // namespace lang::vardex
