#include "lang/VardexStrings.h"

#include <cstddef>
#include <cstdint>

#include "VardexExports.h"
#include "lang/Text.h"

namespace lang::vardex {

const char* LuABORTFRM[1] = {};
const char* LfABORTFRM[2] = {};
const char* Luaboutfrm[4] = {};
const char* Lfaboutfrm[21] = {};
const char* LuALARM[1] = {};
const char* LfALARM[6] = {};
const char* LuCFGINOUT[7] = {};
const char* LuColDlg[1] = {};
const char* LfColDlg[27] = {};
const char* LuCOMCONST_cpt[1] = {};
const char* LuCOMFRM[18] = {};
const char* LfCOMFRM[5] = {};
const char* LuCOMOPT[4] = {};
const char* LfCOMOPT[25] = {};
const char* LuComSettings[4] = {};
const char* LfComSettings[6] = {};
const char* LuCONEPAR[1] = {};
const char* LfCONEPAR[16] = {};
const char* LuDECODE[3] = {};
const char* LuDeklGlob[23] = {};
const char* LuDELAYFRM[1] = {};
const char* LfDELAYFRM[1] = {};
const char* LfDELFRM[1] = {};
const char* LuDISSFREQ[3] = {};
const char* LfDISSFREQ[10] = {};
const char* LuEDFNAME[3] = {};
const char* LfEDFNAME[3] = {};
const char* LuFlagsFrm[2] = {};
const char* LfFlagsFrm[6] = {};
const char* LuFORMULA[1] = {};
const char* LuGlobalne[1] = {};
const char* LuINOUTFRM[1] = {};
const char* LfINOUTFRM[2] = {};
const char* LuInterpretacjaCPT[4] = {};
const char* LuInterpretacjaDump[5] = {};
const char* LuLEVLFRM[4] = {};
const char* LfLEVLFRM[6] = {};
const char* LuMAIN[9] = {};
const char* LfMAIN[24] = {};
const char* LuMemoryRead[18] = {};
const char* LfMemoryRead[9] = {};
const char* LuNOTES[1] = {};
const char* LfNOTES[3] = {};
const char* LuOPCWYSW[1] = {};
const char* LfOPCWYSW[27] = {};
const char* LuOPTIONS[2] = {};
const char* LfOPTIONS[33] = {};
const char* LuOUTCPT[1] = {};
const char* LuOUTDPT[1] = {};
const char* LuPowerOn[1] = {};
const char* LfPowerOn[1] = {};
const char* LuPROC[3] = {};
const char* LuREJFRM[28] = {};
const char* LfREJFRM[53] = {};
const char* LuSynchroMain[2] = {};
const char* LfSynchroMain[12] = {};
const char* LuSynchronization[1] = {};
const char* LuTESTLOG[5] = {};
const char* LuTEXTUTIL[1] = {};
const char* LuTimeSave[1] = {};
const char* LuWait[1] = {};
const char* LfWait[1] = {};
const char* LuWARNING[1] = {};
const char* LfWARNING[1] = {};
const char* LuWyborKatalogu[5] = {};
const char* LfWyborKatalogu[8] = {};
const char* LuWyborPliku[2] = {};
const char* LfWyborPliku[5] = {};
const char* LuWyszukiwaniePliku[1] = {};
const char* LuZEROFRM[5] = {};
const char* LfZEROFRM[11] = {};

namespace {

// Calls an export with its table and the table's High.
template <std::size_t N>
void fill(void (*exportFn)(const char**, std::int32_t), const char* (&table)[N]) {
    exportFn(table, static_cast<std::int32_t>(N) - 1);
}

}  // namespace

void LoadLanguageStrings() {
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

void LoadDeklGlobEarly(std::array<std::string, 13>& channelNames, std::array<std::string, 10>& other) {
    fill(&::LuDeklGlob, LuDeklGlob);
    for (std::size_t i = 0; i < channelNames.size(); ++i)
        channelNames[i] = lang::copyShort(LuDeklGlob[i], kDeklGlobChannelNameWidth);
    for (std::size_t i = 0; i < other.size(); ++i) other[i] = lang::copyText(LuDeklGlob[13 + i]);
}

}  // namespace lang::vardex
