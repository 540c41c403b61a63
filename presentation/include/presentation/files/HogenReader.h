#pragma once
// The Hogentogler test file: two header lines (the file's own name, date and operator; project, cone
// and job numbers in 16-character columns, then water table, depth step and the channel code of each
// data column), then one line per depth of blank-separated numbers. Depths, water table and step are
// in feet or metres as the user chooses; cone values in tons per square foot and psi.
#include "presentation/files/FormatReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

struct PresentationState;
class TDaneSondowania;

// What the Hogentogler header dialog leaves for the rest of the run: the depth unit of the files.
// (Whether a load converts to physical units afterwards is the state's CorrelateToPhysical.)
struct HogenImportChoices {
    uint8_t ImportDepthInFeet = 1;  // 1: feet (x 0.3048), 0: metres
};

inline constexpr double kFootInMetres = 0.3048;
inline constexpr double kTonsPerSquareFootInMPa = 0.09576;
inline constexpr double kPsiInMPa = 0.006895;

struct HogenTexts {
    std::string FormatError;    // "File format error or filename or file incorrect changed"
    std::string StepError;      // "Header: step read error"
    std::string HeaderError;    // "Header read error"
    std::string DataLineError;  // "Error in data line: " (before the line)
};
HogenTexts hogenTextsFromLanguage();

// The Hogentogler header dialog's answer.
struct HogenHeaderAnswer {
    uint8_t ImportDepthInFeet = 1;
    bool CorrelateToPhysical = false;
    bool AutoScale = true;
};

class HogenHeaderPrompt {
public:
    virtual ~HogenHeaderPrompt() = default;
    // Shows the header lines with the depth unit and automatic ranges as given; nothing on cancel.
    virtual std::optional<HogenHeaderAnswer> ShowHogenHeaderDialog(const std::vector<std::string>& lines,
                                                                   const HogenHeaderAnswer& current) = 0;
};

// One load of a Hogentogler file into a sounding.
class HogenReader {
public:
    HogenReader(PresentationState& st, TDaneSondowania& s, HogenImportChoices& choices, HogenTexts texts = {});

    // Channel code of data column k (index k - 1).
    const std::vector<int>& columns() const { return columns_; }
    void setColumns(std::vector<int> codes) { columns_ = std::move(codes); }
    // Set when a raw value lay outside -10000..10000.
    bool valueOutOfRange() const { return valueOutOfRange_; }
    // One data line: true when it became the next sample.
    bool ParseHogenDataLine(std::string_view line);

    ReadOutcome ReadHogenFile(const std::string& fileName, bool interactive, HogenHeaderPrompt& prompt);

private:
    PresentationState& st_;
    TDaneSondowania& s_;
    HogenImportChoices& choices_;
    HogenTexts texts_;
    std::vector<int> columns_;
    // The words of the data line being read, kept from line to line.
    std::vector<std::string_view> lineWords_;
    bool valueOutOfRange_ = false;
};

// The reader bound for the dispatcher's table; the prompt and the choices must outlive it.
FormatReader hogenFormatReader(HogenHeaderPrompt& prompt, HogenImportChoices& choices, HogenTexts texts);

}  // namespace presentation
