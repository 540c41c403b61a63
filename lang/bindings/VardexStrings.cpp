#include "lang/VardexStrings.h"

#include <cstddef>
#include <cstdint>

#include "VardexExports.h"
#include "lang/Text.h"

namespace lang::vardex {

namespace {

// Calls an export with its table and the table's High.
template <std::size_t N>
void fill(void (*exportFn)(const char**, std::int32_t), const char* (&table)[N]) {
    exportFn(table, static_cast<std::int32_t>(N) - 1);
}

// The tables, filled in place by the constructor: every export of the library called once with its
// table.
struct FilledTables : Tables {
    FilledTables() {
        fill(&::LuABORTFRM, LuABORTFRM);
        fill(&::LfABORTFRM, LfABORTFRM);
        fill(&::Luaboutfrm, Luaboutfrm);
        fill(&::Lfaboutfrm, Lfaboutfrm);
        fill(&::LuALARM, LuALARM);
        fill(&::LfALARM, LfALARM);
        fill(&::LuCFGINOUT, LuCFGINOUT);
        fill(&::LuColDlg, LuColDlg);
        fill(&::LfColDlg, LfColDlg);
        fill(&::LuCOMCONST_cpt, LuCOMCONST_cpt);
        fill(&::LuCOMFRM, LuCOMFRM);
        fill(&::LfCOMFRM, LfCOMFRM);
        fill(&::LuCOMOPT, LuCOMOPT);
        fill(&::LfCOMOPT, LfCOMOPT);
        fill(&::LuComSettings, LuComSettings);
        fill(&::LfComSettings, LfComSettings);
        fill(&::LuCONEPAR, LuCONEPAR);
        fill(&::LfCONEPAR, LfCONEPAR);
        fill(&::LuDECODE, LuDECODE);
        fill(&::LuDeklGlob, LuDeklGlob);
        fill(&::LuDELAYFRM, LuDELAYFRM);
        fill(&::LfDELAYFRM, LfDELAYFRM);
        fill(&::LfDELFRM, LfDELFRM);
        fill(&::LuDISSFREQ, LuDISSFREQ);
        fill(&::LfDISSFREQ, LfDISSFREQ);
        fill(&::LuEDFNAME, LuEDFNAME);
        fill(&::LfEDFNAME, LfEDFNAME);
        fill(&::LuFlagsFrm, LuFlagsFrm);
        fill(&::LfFlagsFrm, LfFlagsFrm);
        fill(&::LuFORMULA, LuFORMULA);
        fill(&::LuGlobalne, LuGlobalne);
        fill(&::LuINOUTFRM, LuINOUTFRM);
        fill(&::LfINOUTFRM, LfINOUTFRM);
        fill(&::LuInterpretacjaCPT, LuInterpretacjaCPT);
        fill(&::LuInterpretacjaDump, LuInterpretacjaDump);
        fill(&::LuLEVLFRM, LuLEVLFRM);
        fill(&::LfLEVLFRM, LfLEVLFRM);
        fill(&::LuMAIN, LuMAIN);
        fill(&::LfMAIN, LfMAIN);
        fill(&::LuMemoryRead, LuMemoryRead);
        fill(&::LfMemoryRead, LfMemoryRead);
        fill(&::LuNOTES, LuNOTES);
        fill(&::LfNOTES, LfNOTES);
        fill(&::LuOPCWYSW, LuOPCWYSW);
        fill(&::LfOPCWYSW, LfOPCWYSW);
        fill(&::LuOPTIONS, LuOPTIONS);
        fill(&::LfOPTIONS, LfOPTIONS);
        fill(&::LuOUTCPT, LuOUTCPT);
        fill(&::LuOUTDPT, LuOUTDPT);
        fill(&::LuPowerOn, LuPowerOn);
        fill(&::LfPowerOn, LfPowerOn);
        fill(&::LuPROC, LuPROC);
        fill(&::LuREJFRM, LuREJFRM);
        fill(&::LfREJFRM, LfREJFRM);
        fill(&::LuSynchroMain, LuSynchroMain);
        fill(&::LfSynchroMain, LfSynchroMain);
        fill(&::LuSynchronization, LuSynchronization);
        fill(&::LuTESTLOG, LuTESTLOG);
        fill(&::LuTEXTUTIL, LuTEXTUTIL);
        fill(&::LuTimeSave, LuTimeSave);
        fill(&::LuWait, LuWait);
        fill(&::LfWait, LfWait);
        fill(&::LuWARNING, LuWARNING);
        fill(&::LfWARNING, LfWARNING);
        fill(&::LuWyborKatalogu, LuWyborKatalogu);
        fill(&::LfWyborKatalogu, LfWyborKatalogu);
        fill(&::LuWyborPliku, LuWyborPliku);
        fill(&::LfWyborPliku, LfWyborPliku);
        fill(&::LuWyszukiwaniePliku, LuWyszukiwaniePliku);
        fill(&::LuZEROFRM, LuZEROFRM);
        fill(&::LfZEROFRM, LfZEROFRM);
    }
};

}  // namespace

const Tables& tables() {
    static const FilledTables filled;
    return filled;
}

void LoadLanguageStrings() { (void)tables(); }

void LoadDeklGlobEarly(std::array<std::string, 13>& channelNames, std::array<std::string, 10>& other) {
    const auto& table = tables().LuDeklGlob;
    for (std::size_t i = 0; i < channelNames.size(); ++i)
        channelNames[i] = lang::copyShort(table[i], kDeklGlobChannelNameWidth);
    for (std::size_t i = 0; i < other.size(); ++i) other[i] = lang::copyText(table[13 + i]);
}

}  // namespace lang::vardex
