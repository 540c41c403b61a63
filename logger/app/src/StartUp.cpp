#include "vardex/MainMenu.h"

#include "lang/VardexStrings.h"
#include "conelink/CommLog.h"
#include "recording/Decoder.h"
#include "recording/LoggerState.h"

namespace vardex {

void initialiseUnits(recording::LoggerState& s) {
    using namespace recording;
    // Folders, paths, dates and defaults of the global state; the channel names and user flag texts
    // from the language library's table of the global unit.
    s.initialise();
    std::array<std::string, 13> names;
    std::array<std::string, 10> flags;
    lang::vardex::LoadDeklGlobEarly(names, flags);
    s.applyDeklGlobTexts(names, flags);
    // The communication log's marker file.
    conelink::InitCommLogFlag(s.session);
    setDecodeTexts(s.failures, lang::vardex::LuDECODE, 3);
}

}  // namespace vardex
