#pragma once
// AGS data-transfer files: every group of the file parsed into memory, and the import of the static
// cone penetration group `STCN` with the project (`PROJ`) and location (`HOLE`) header into a sounding.
//
// A file is CR LF text: a group line "**NAME", a heading line of "*HEADING" fields, an optional
// "<UNITS>" line and one data line per row, every field in double quotes and separated by commas. A
// row too long for one line goes on with lines whose first field is "<CONT>".
#include "presentation/files/FormatReader.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

class TDaneSondowania;

// One heading of a group with the values of its rows.
struct TAgsColumn {
    int Position = 0;      // 1-based position of the heading in its group
    int ChannelCode = -1;  // group STCN only: channel by AgsHeadingChannel, -1 = not taken (also
                           // for a heading that repeats an earlier one of the same channel)
    std::string Heading;   // without its quotes and "*", upper case
    // Kept for the columns taken (ChannelCode >= 0): row r (1-based) at index r - 1; 0 where a row
    // gave no number.
    std::vector<double> Values;
    std::string Text;       // the last value text read in this column, untrimmed
    bool TextRead = false;  // a row gave this column a value text

    // Value of row r (1-based); 0 for a row this column got no value in.
    double value(int r) const {
        return r >= 1 && static_cast<std::size_t>(r) <= Values.size() ? Values[static_cast<std::size_t>(r - 1)] : 0.0;
    }
};

struct TAgsGroup {
    std::string Name;  // upper case; empty for the lines before the first group line
    std::vector<TAgsColumn> Columns;
    int RowCount = 0;

    // The column with that (upper-case) heading, null when the group has none.
    const TAgsColumn* column(std::string_view heading) const;
};

// Element 0 is the unnamed group of the lines before the first group line.
using TAgsSections = std::vector<TAgsGroup>;

// Channel codes of headings: 0 is the depth, 1..6 the channels qc, fs, u, TA, t, Ec.
// The code of an upper-case heading, -1 when the program does not take it.
int AgsHeadingChannel(std::string_view heading);
// The heading of a channel code; `heading` is left unchanged when no heading has that code.
void AgsChannelHeading(int code, std::string& heading);
// fs, u, TA and t are held in the file in thousandths of the sounding's unit.
bool AgsScaledChannel(int code);

// Cuts the next field off `rest` and returns its text: a quoted field without its quotes (a doubled
// quote inside stands for one quote, and commas inside belong to the field), an unquoted one trimmed.
// Whatever follows a closing quote up to the next comma is dropped.
std::string CutAgsField(std::string_view& rest);

// Every group of the file's text.
TAgsSections ParseAgs(std::string_view text);

// What the import dialog shows: the header values by the last group that has each heading, and the
// data group (the last `STCN`).
struct AgsHeaderValues {
    std::string TestNo, ProjectName, ProjectId, Location, Client, Comments, Date, X, Y, Z, Operator, ConeNo;

    // The values in the order the dialogs show them (as the members above).
    static constexpr std::size_t kCount = 12;
    std::array<std::string*, kCount> fields() {
        return {&TestNo, &ProjectName, &ProjectId, &Location, &Client,   &Comments,
                &Date,   &X,           &Y,         &Z,        &Operator, &ConeNo};
    }
    std::array<const std::string*, kCount> fields() const {
        return {&TestNo, &ProjectName, &ProjectId, &Location, &Client,   &Comments,
                &Date,   &X,           &Y,         &Z,        &Operator, &ConeNo};
    }
};
AgsHeaderValues AgsHeaderLabels(const TAgsSections& groups);
// The sounding's header fields as the values stand for them, and back (the date cut to 12
// characters, the cone number to 16).
AgsHeaderValues AgsHeaderOf(const TDaneSondowania& s);
void ApplyAgsHeader(const AgsHeaderValues& h, TDaneSondowania& s);
// The last `STCN` group, null when the file has none.
const TAgsGroup* AgsDataGroup(const TAgsSections& groups);

// Fills the sounding (emptied before) from the data group and the header values. False, with the
// sounding untouched, when there is no `STCN` group. Rows beyond the sounding's 10,000 samples are not
// taken; `truncated` (when given) says whether there were any.
bool ApplyAgsImport(const TAgsSections& groups, TDaneSondowania& s, bool* truncated = nullptr);

// The import question: the window shows the header values and the headings it can take and returns
// whether the user confirmed the import.
class AgsImportPrompt {
public:
    virtual ~AgsImportPrompt() = default;
    virtual bool confirmImport(const TAgsSections& groups) = 0;
};

// Messages of the reader, Windows-1250 bytes.
struct AgsTexts {
    std::string FilePrefix;     // "File "
    std::string DoesNotExist;   // " does not exist..."
    std::string NoDataSection;  // "In imported file can't find data section.\rPlease check file."
};
AgsTexts agsTextsFromLanguage();

// Reads the AGS file into `staged`. Interactive loads ask `prompt` first (Cancelled when the user
// declines; Failed when the file has no data group); other loads import without asking.
ReadOutcome ReadAgsFile(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                        AgsImportPrompt& prompt, const AgsTexts& texts);
// The reader bound for the dispatcher's table, with the language's texts (after LoadLanguageStrings).
FormatReader agsFormatReader(AgsImportPrompt& prompt);

}  // namespace presentation
