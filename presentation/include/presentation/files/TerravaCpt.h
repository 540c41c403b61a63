#pragma once
// The CPT test file of the field logger as the presentation program reads it, and the "Save As"
// copy with 0.1 MPa added to every pore pressure.
#include <QString>
#include <string>
#include <vector>

namespace presentation {

struct PresentationState;
class TDaneSondowania;

// Reads st.CurrentFileName into `s` (an emptied sounding), its flags into st.TestFlags and its header
// fields into st.HeaderLines. Messages go to the prompter; false on failure.
bool ReadTerravaCpt(PresentationState& st, TDaneSondowania& s);
// What is said of a test file that ends before its end mark "#$": cut inside line `cutLine` (1-based;
// 0 when the file ends after a whole line), and how much of the test was read.
QString unfinishedTestText(const std::string& fileName, std::size_t cutLine, const TDaneSondowania& s);
// " The test is shown as far as it was read, down to <depth> m." (" No data line was read." without samples).
QString shownAsFarAsRead(const TDaneSondowania& s);
// One header line: fields into st.HeaderLines, known keys into the sounding.
void ParseTerravaHeader(PresentationState& st, TDaneSondowania& s, const std::string& line);

// The lines with every U= value raised by 100 kPa, up to the "#$" line (upper-cased there). The lines
// are changed in place: a caller that needs them no more hands them over with std::move.
std::vector<std::string> raisePorePressure(std::vector<std::string> lines);
// The folder the copies go to, beside the test file.
inline constexpr const char* kSaveAsFolder = "Brannik";
// Writes "<folder of f>/Brannik/<name of f>" and the same for its ".dpt" side file; false when a file
// cannot be read or written.
bool WriteTerravaCpt(const std::string& fileName);

}  // namespace presentation
