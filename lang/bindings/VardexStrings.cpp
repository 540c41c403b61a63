/*
 * Fills this program's text tables once through tables() and splits one table into two
 * caller-owned string arrays. The constructor hands each table to the export of the same name. A
 * function-local static runs it on the first call only, and every later call returns the same
 * object. LoadDeklGlobEarly calls tables() itself, so it fills the tables on demand and can run
 * during static initialisation.
 */
#include "lang/VardexStrings.h"

#include <cstddef>
#include <cstdint>

#include "FillTable.h"
#include "VardexExports.h"
#include "lang/Text.h"

namespace lang::vardex {

namespace {

// The tables, filled in place by the constructor: every export of the library called once with its
// table.
struct FilledTables : Tables {
    FilledTables() {
        // The global-scope prefix selects the export, because the inherited table member with the
        // same name hides it inside the struct.
        fillTable(&::LuABORTFRM, LuABORTFRM);
        fillTable(&::LfABORTFRM, LfABORTFRM);
        fillTable(&::Luaboutfrm, Luaboutfrm);
        fillTable(&::Lfaboutfrm, Lfaboutfrm);
        fillTable(&::LuALARM, LuALARM);
        fillTable(&::LfALARM, LfALARM);
        fillTable(&::LuCFGINOUT, LuCFGINOUT);
        fillTable(&::LuColDlg, LuColDlg);
        fillTable(&::LfColDlg, LfColDlg);
        fillTable(&::LuCOMCONST_cpt, LuCOMCONST_cpt);
        fillTable(&::LuCOMFRM, LuCOMFRM);
        fillTable(&::LfCOMFRM, LfCOMFRM);
        fillTable(&::LuCOMOPT, LuCOMOPT);
        fillTable(&::LfCOMOPT, LfCOMOPT);
        fillTable(&::LuComSettings, LuComSettings);
        fillTable(&::LfComSettings, LfComSettings);
        fillTable(&::LuCONEPAR, LuCONEPAR);
        fillTable(&::LfCONEPAR, LfCONEPAR);
        fillTable(&::LuDECODE, LuDECODE);
        fillTable(&::LuDeklGlob, LuDeklGlob);
        fillTable(&::LuDELAYFRM, LuDELAYFRM);
        fillTable(&::LfDELAYFRM, LfDELAYFRM);
        fillTable(&::LfDELFRM, LfDELFRM);
        fillTable(&::LuDISSFREQ, LuDISSFREQ);
        fillTable(&::LfDISSFREQ, LfDISSFREQ);
        fillTable(&::LuEDFNAME, LuEDFNAME);
        fillTable(&::LfEDFNAME, LfEDFNAME);
        fillTable(&::LuFlagsFrm, LuFlagsFrm);
        fillTable(&::LfFlagsFrm, LfFlagsFrm);
        fillTable(&::LuFORMULA, LuFORMULA);
        fillTable(&::LuGlobalne, LuGlobalne);
        fillTable(&::LuINOUTFRM, LuINOUTFRM);
        fillTable(&::LfINOUTFRM, LfINOUTFRM);
        fillTable(&::LuInterpretacjaCPT, LuInterpretacjaCPT);
        fillTable(&::LuInterpretacjaDump, LuInterpretacjaDump);
        fillTable(&::LuLEVLFRM, LuLEVLFRM);
        fillTable(&::LfLEVLFRM, LfLEVLFRM);
        fillTable(&::LuMAIN, LuMAIN);
        fillTable(&::LfMAIN, LfMAIN);
        fillTable(&::LuMemoryRead, LuMemoryRead);
        fillTable(&::LfMemoryRead, LfMemoryRead);
        fillTable(&::LuNOTES, LuNOTES);
        fillTable(&::LfNOTES, LfNOTES);
        fillTable(&::LuOPCWYSW, LuOPCWYSW);
        fillTable(&::LfOPCWYSW, LfOPCWYSW);
        fillTable(&::LuOPTIONS, LuOPTIONS);
        fillTable(&::LfOPTIONS, LfOPTIONS);
        fillTable(&::LuOUTCPT, LuOUTCPT);
        fillTable(&::LuOUTDPT, LuOUTDPT);
        fillTable(&::LuPowerOn, LuPowerOn);
        fillTable(&::LfPowerOn, LfPowerOn);
        fillTable(&::LuPROC, LuPROC);
        fillTable(&::LuREJFRM, LuREJFRM);
        fillTable(&::LfREJFRM, LfREJFRM);
        fillTable(&::LuSynchroMain, LuSynchroMain);
        fillTable(&::LfSynchroMain, LfSynchroMain);
        fillTable(&::LuSynchronization, LuSynchronization);
        fillTable(&::LuTESTLOG, LuTESTLOG);
        fillTable(&::LuTEXTUTIL, LuTEXTUTIL);
        fillTable(&::LuTimeSave, LuTimeSave);
        fillTable(&::LuWait, LuWait);
        fillTable(&::LfWait, LfWait);
        fillTable(&::LuWARNING, LuWARNING);
        fillTable(&::LfWARNING, LfWARNING);
        fillTable(&::LuWyborKatalogu, LuWyborKatalogu);
        fillTable(&::LfWyborKatalogu, LfWyborKatalogu);
        fillTable(&::LuWyborPliku, LuWyborPliku);
        fillTable(&::LfWyborPliku, LfWyborPliku);
        fillTable(&::LuWyszukiwaniePliku, LuWyszukiwaniePliku);
        fillTable(&::LuZEROFRM, LuZEROFRM);
        fillTable(&::LfZEROFRM, LfZEROFRM);
    }
};

}  // namespace

const Tables& tables() {
    // Initialised on the first call only, with concurrent first callers waiting for one thread to
    // finish.
    static const FilledTables filled;
    return filled;
}

void LoadDeklGlobEarly(std::array<std::string, 13>& channelNames, std::array<std::string, 10>& other) {
    // Reads slots 0-22 with no bounds check, so LuDeklGlob needs at least 23 slots.
    const auto& table = tables().LuDeklGlob;
    for (std::size_t i = 0; i < channelNames.size(); ++i)
        channelNames[i] = lang::copyShort(table[i], kDeklGlobChannelNameWidth);
    // The other texts follow the channel names and are copied whole: other[0] is slot 13 and
    // other[9] is slot 22.
    for (std::size_t i = 0; i < other.size(); ++i) other[i] = lang::copyText(table[13 + i]);
}

}  // namespace lang::vardex
