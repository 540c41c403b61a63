#pragma once
// The v.d. Berg test file: INI-like text marked by "<GORILLA! header>" on its second or third line,
// with the test's description in [TEST] and, after "[DATA]", one line per depth: "#"-separated fields
// "*D:<depth>" then "<channel>:<value>", each line possibly ending in a "!" comment.
#include "presentation/files/FormatReader.h"

#include <optional>
#include <string>
#include <vector>

namespace presentation {

struct PresentationState;
class TDaneSondowania;

inline constexpr std::string_view kBergMark = "<GORILLA! header>";

struct BergTexts {
    std::string DataLineError;  // "Error in data line: " (before the line)
};
BergTexts bergTextsFromLanguage();

// The v.d. Berg header dialog's answer; the coordinates come back as the dialog shows them.
struct BergHeaderAnswer {
    std::string X, Y, Z;
    bool CorrelateToPhysical = false;
    bool AutoScale = true;
};

class BergHeaderPrompt {
public:
    virtual ~BergHeaderPrompt() = default;
    // Shows the header lines with the test's coordinates and automatic ranges; nothing on cancel.
    virtual std::optional<BergHeaderAnswer> ShowHeaderDialog(const std::vector<std::string>& lines,
                                                             const BergHeaderAnswer& current) = 0;
};

// True when line 2 or line 3 of the text, trimmed, is the v.d. Berg mark.
bool isBergFile(const std::vector<std::string>& firstLines);

// One data line into sample Count of `s`: true when it became a sample (or was empty).
bool ParseBergDataLine(TDaneSondowania& s, std::string_view line);

ReadOutcome ReadBergFile(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                         BergHeaderPrompt& prompt, const BergTexts& texts);
// The reader bound for the dispatcher's table; the prompt must outlive it.
FormatReader bergFormatReader(BergHeaderPrompt& prompt, BergTexts texts);

}  // namespace presentation
