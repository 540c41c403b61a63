#pragma once
// Reading a GEF CPT report with its dissipation reports (#CHILD files) into a staged sounding and the
// state's dissipation runs. Before the data are read the user may change which internal channel each
// GEF quantity goes to; that question goes through GefImportPrompt.
#include "presentation/files/FormatReader.h"
#include "presentation/files/GefHeader.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace presentation {

struct DissipationSet;
struct PresentationSettings;
class TestChannelDefinitions;

class GefImportPrompt {
public:
    virtual ~GefImportPrompt() = default;
    // Lets the user change header.GefToChannel (and, through applyImportGrid, the channel
    // definitions the test has as its own); false when the user cancels the import.
    virtual bool confirmImport(TGEFHeader& header, PresentationSettings& settings, TestChannelDefinitions& own) = 0;
};

// Reads `fileName` into `staged` (emptied by the caller) and the dissipation reports it names into
// st.DissipationTests. Asks `prompt` first when `interactive`; otherwise the stored map is used.
// Messages go to the prompter. A dissipation report opened on its own, or a cancelled question,
// gives Cancelled with nothing loaded.
ReadOutcome ReadGef(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                    GefImportPrompt& prompt, const GefTexts& texts);
// The same for the report's bytes as read from `fileName` (the dissipation reports are looked for beside
// it, and it names the file in messages).
ReadOutcome ReadGefBytes(PresentationState& st, TDaneSondowania& staged, std::string_view bytes,
                         const std::string& fileName, bool interactive, GefImportPrompt& prompt, const GefTexts& texts);
// The same with the texts of the language library.
ReadOutcome ReadGef(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                    GefImportPrompt& prompt);

// Reads one GEF dissipation report that names `parentFile` as its parent into a new run of `d`;
// channel 8 of `s` is created. `separator` is used unless the report names its own. False when the
// file is not such a report (or cannot be read, or `d` is full).
bool ReadGefDissReport(const std::string& childFile, const std::string& parentFile, char separator, DissipationSet& d,
                       TDaneSondowania& s);

// A cell of a dialog grid that cannot be taken: the row (quantity 1..20) and the message.
struct GefGridProblem {
    int Row = 0;
    std::string Message;
};

// The import dialog's OK: cells[q] is the "Channel No" cell of quantity q (index 0 unused). Empty
// means not read; fixed quantities are left alone; a channel must be an integer of 71..100 (above
// 100 is ignored). Nothing changes when a cell is refused; otherwise the accepted channels take the
// quantity's name, symbol and unit in `settings` as the test's own (through `own`, which keeps the
// user's they cover) and the map is stored with SaveImportMap.
std::optional<GefGridProblem> applyImportGrid(const std::array<std::string, kGefQuantities + 1>& cells,
                                              TGEFHeader& header, PresentationSettings& settings,
                                              TestChannelDefinitions& own, const GefTexts& texts);

}  // namespace presentation
