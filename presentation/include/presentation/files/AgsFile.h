#pragma once
// AGS data-transfer files: every group of the file parsed into memory, and the import of the static
// cone penetration group `STCN` with the project (`PROJ`) and location (`HOLE`) header into a sounding.
//
// A file is CR LF text: a group line "**NAME", a heading line of "*HEADING" fields, an optional
// "<UNITS>" line and one data line per row, every field in double quotes and separated by commas. A
// row too long for one line goes on with lines whose first field is "<CONT>". An empty cell is a
// missing value. A file may hold the soundings of several holes in its `STCN` group, told apart by
// the rows' "HOLE_ID"; one hole is imported as the test.
#include "presentation/files/FormatReader.h"

#include <array>
#include <cmath>
#include <limits>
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
    std::string Unit;      // the column's field of the group's "<UNITS>" line, trimmed; empty without one
    // Kept for the columns taken (ChannelCode >= 0): row r (1-based) at index r - 1; NaN where the row
    // gave no number (an empty cell, a text, a row without this cell).
    std::vector<double> Values;
    // The last value text that is not blank read in this column, untrimmed: a blank cell of a later
    // row does not take back a value an earlier row gave (a cone number on a hole's first row only).
    std::string Text;
    bool TextRead = false;  // a row gave this column a value text that is not blank
    // In a group with a "HOLE_ID" heading, for the columns not taken: the last value text of each
    // hole that is not blank, by the hole's index in the group's HoleIds.
    std::vector<std::string> TextByHole;

    // Value of row r (1-based); NaN for a row this column got no number in.
    double value(int r) const {
        return r >= 1 && static_cast<std::size_t>(r) <= Values.size() ? Values[static_cast<std::size_t>(r - 1)]
                                                                      : std::numeric_limits<double>::quiet_NaN();
    }
};

struct TAgsGroup {
    std::string Name;  // upper case; empty for the lines before the first group line
    std::vector<TAgsColumn> Columns;
    int RowCount = 0;
    // With a "HOLE_ID" heading: the holes' ids (trimmed) in the order they first appear, and the index
    // in HoleIds of each row's hole (row r at r - 1). Both empty without that heading.
    std::vector<std::string> HoleIds;
    std::vector<int> RowHoles;
    int HoleColumn = -1;  // index in Columns of the first "HOLE_ID" heading, -1 without one

    // The column with that (upper-case) heading, null when the group has none.
    const TAgsColumn* column(std::string_view heading) const;
    // The index in HoleIds of the hole with that id, -1 when no row names it.
    int holeIndex(std::string_view id) const;
};

// Element 0 is the unnamed group of the lines before the first group line.
using TAgsSections = std::vector<TAgsGroup>;

// Channel codes of headings: 0 is the depth, 1..6 the channels qc, fs, u, TA, t, Ec.
// The code of an upper-case heading, -1 when the program does not take it.
int AgsHeadingChannel(std::string_view heading);
// The heading of a channel code; `heading` is left unchanged when no heading has that code.
void AgsChannelHeading(int code, std::string& heading);
// A file without units holds fs, u, TA and t in thousandths of the sounding's unit.
bool AgsScaledChannel(int code);
// What a column's file values are divided by to give the sounding's values. The unit the file gives
// the column rules where it is one of the channel's kind (pressures in kPa, kN/m2, MPa or MN/m2, the
// tilt in deg, the temperature in DegC, the conductivity in mS/m, S/m, mS/cm or uS/cm, the depth in
// m); without a unit, or with one of another kind, 1000 for fs, u, TA and t and 1 for the rest.
double AgsColumnDivisor(const TAgsColumn& c);
// The unit the export writes a channel in, the standard one of its heading ("MN/m2" for qc, "kN/m2" for
// fs and u, "deg", "DegC", "mS/m", "m" for the depth), and the factor from the sounding's unit to it.
std::string_view AgsExportUnit(int code);
double AgsExportFactor(int code);

// Cuts the next field off `rest` and returns its text: a quoted field without its quotes (a doubled
// quote inside stands for one quote, and commas inside belong to the field), an unquoted one trimmed.
// Whatever follows a closing quote up to the next comma is dropped.
std::string CutAgsField(std::string_view& rest);

// Every group of the file's text.
TAgsSections ParseAgs(std::string_view text);

// The holes of the data group that the import offers, each with its rows and depth range.
struct AgsHole {
    std::string Id;  // the rows' HOLE_ID; empty when the group has no such heading (one hole)
    int Rows = 0;
    // The smallest and largest depth of its rows; NaN when none of its rows gives a depth.
    double Top = std::numeric_limits<double>::quiet_NaN();
    double Bottom = std::numeric_limits<double>::quiet_NaN();
};
// The holes in the order they first appear; none when the group has no rows.
std::vector<AgsHole> AgsHoles(const TAgsGroup& data);
// How the import dialog offers a hole: "CPT-1: 230 rows, 0.02 - 4.60 m" (the depth range left out
// when no row gives a depth).
std::string AgsHoleLabel(const AgsHole& hole);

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
// With a data group of several holes, `hole` (an index of AgsHoles) is the one imported: its HOLE_ID
// is the test number, and the location values and the cone number are those of that hole (empty when
// the `HOLE` group names holes but not this one).
AgsHeaderValues AgsHeaderLabels(const TAgsSections& groups, std::size_t hole = 0);
// The sounding's header fields as the values stand for them, and back (the date cut to 12
// characters, the cone number to 16).
AgsHeaderValues AgsHeaderOf(const TDaneSondowania& s);
void ApplyAgsHeader(const AgsHeaderValues& h, TDaneSondowania& s);
// The last `STCN` group, null when the file has none.
const TAgsGroup* AgsDataGroup(const TAgsSections& groups);

// Fills the sounding (emptied before) from the rows of hole `hole` (an index of AgsHoles) of the data
// group and the header values. An empty or unreadable cell is a missing value (as is 9999); a depth
// without a value repeats the depth of the row before it in the file (0 in the first row); a channel
// without a value in any of the hole's rows is not created. The samples follow the depth: rows the file
// lists out of depth order are put in order (rows of one depth as the file lists them). False, with the
// sounding untouched, when there is no `STCN` group. Rows beyond the sounding's 10,000 samples (the
// deepest) are not taken; `truncated` (when given) says whether there were any.
bool ApplyAgsImport(const TAgsSections& groups, TDaneSondowania& s, std::size_t hole = 0, bool* truncated = nullptr);

// The import question: the window shows the header values and the headings it can take and, when the
// data group holds several holes, lets the user choose the one to import: `hole` comes in as 0 and
// goes out as the index in `holes` of the one chosen. Returns whether the user confirmed the import.
class AgsImportPrompt {
public:
    virtual ~AgsImportPrompt() = default;
    virtual bool confirmImport(const TAgsSections& groups, const std::vector<AgsHole>& holes, std::size_t& hole) = 0;
};

// Messages of the reader, Windows-1250 bytes.
struct AgsTexts {
    std::string FilePrefix;     // "File "
    std::string DoesNotExist;   // " does not exist..."
    std::string NoDataSection;  // "In imported file can't find data section.\rPlease check file."
};
AgsTexts agsTextsFromLanguage();

// An AGS file is read whole, up to this size: the largest real files of many holes stay far below it
// (a hole of 10,000 rows of twenty fields takes some 2 MiB). A larger file is refused with a message.
inline constexpr std::size_t kMaxAgsFileBytes = std::size_t{256} << 20;

// Reads the AGS file into `staged`. A file without a data group is refused with one message and no
// question; so is a file beyond kMaxAgsFileBytes. Interactive loads ask `prompt` first (Cancelled when
// the user declines); other loads import the first hole without asking and, when the file holds
// several, say which hole is shown of how many.
ReadOutcome ReadAgsFile(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                        AgsImportPrompt& prompt, const AgsTexts& texts);
// The same on the file's bytes, as read whole from `fileName` (which the messages name).
ReadOutcome ReadAgsBytes(TDaneSondowania& staged, std::string_view bytes, const std::string& fileName, bool interactive,
                         AgsImportPrompt& prompt, const AgsTexts& texts);
// The reader bound for the dispatcher's table, with the language's texts.
FormatReader agsFormatReader(AgsImportPrompt& prompt);

}  // namespace presentation
