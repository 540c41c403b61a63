#pragma once
// GEF exchange files: the quantity vocabulary (GEF quantity numbers 1..20 with their names, symbols
// and units), the mapping between quantities and internal channels kept in "GefToCpt.ini" (the user's,
// with the program folder's as defaults), and TGEFHeader, the parser of a GEF file's header lines.
#include "presentation/settings/SettingsFolders.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

class TDaneSondowania;

inline constexpr int kGefQuantities = 20;   // quantity numbers 1..20
inline constexpr int kGefNotRead = -1;      // map entry: the quantity is neither read nor written
inline constexpr int kGefDepthChannel = 0;  // map entry: the quantity is the depth
inline constexpr int kGefMaxColumns = 256;  // file columns a #COLUMNINFO entry may name
inline constexpr const char* kGefMapFile = "GefToCpt.ini";

// The language texts of the GEF files and dialogs, as Windows-1250 bytes. They start empty;
// gefTextsFromLanguage copies them from the language library.
struct GefTexts {
    std::array<std::string, kGefQuantities> QuantityNames{};  // quantity 1..20 at index 0..19
    std::string DepthSymbol;                                  // symbol of quantity 1
    std::string TimeSymbol;                                   // symbol of quantity 12
    std::array<std::string, 3> DegreeUnits{};                 // units of quantities 8, 9 and 10
    std::string FileReadError;                                // "File read error"
    std::string InLine;                                       // " in line "
    std::string DataLineError;                                // "Error in data line: "
    std::string ImportRangeError;                             // "Channel range error in row "
    std::string ImportValueError;                             // "Value error in row "
    std::string ExportRangeError;                             // "Range error in row "
    std::string ExportValueError;                             // "Value error in row "
};
GefTexts gefTextsFromLanguage();

struct GefQuantity {
    std::string Name, Symbol, Unit;
};
// Quantity q (1..20) of the vocabulary; an empty one outside that range.
GefQuantity gefQuantity(const GefTexts& texts, int q);

// Quantity number (1..20) → internal channel; index 0 is not used.
using GefMap = std::array<int, kGefQuantities + 1>;

// The quantities whose channel is fixed (the dialogs show them grey and take no edits there).
bool isFixedGefQuantity(int q);
// The quantities whose cells refuse typing in the dialogs.
bool isLockedGefQuantity(int q);
// Both maps' fixed entries.
void applyFixedGefEntries(GefMap& map);

// A "Channel No" cell of the dialogs' grids: empty (the quantity is not read or written), a whole
// number, or anything else.
struct GefGridCell {
    enum class Kind { Empty, Number, NotANumber } What = Kind::Empty;
    long long Value = 0;
};
GefGridCell readGefGridCell(std::string_view cell);

// True when the #GEFID value's fields are "1", "0" or "1", and "0".
bool CheckGefId(std::string_view value);

class TGEFHeader {
public:
    // Reads both maps from "GefToCpt.ini" (the user's, else the program folder's) and applies the fixed
    // entries.
    explicit TGEFHeader(SettingsFolders folders);

    // Empties the header's lists and texts.
    void Reset();
    // Takes one header line and returns its keyword ("#COLUMNINFO", ...), valid until the next line is
    // taken. `error` is set to why a line cannot be taken (a foreign #GEFID, a number that does not
    // convert), shown to the user with the line's number; such a line changes nothing. A line taken
    // leaves it empty.
    std::string_view ParseLine(std::string_view line, std::string_view& error);
    // ColumnChannel from #COLUMNINFO, each entry at the column it names; creates the mapped channels
    // in `s`.
    void ApplyColumns(TDaneSondowania& s);
    // Copies the header's values into the sounding.
    void ApplyHeader(TDaneSondowania& s) const;
    // The export map under [CPTTOGEF], the import map under [GEFTOCPT], into the user's file (the
    // other map as read); false when the file cannot be written.
    bool SaveExportMap() const;
    bool SaveImportMap() const;

    // The void value of file column `column` (0-based), when the header gives one.
    const double* voidOf(std::size_t column) const;
    // The file the maps are written to.
    std::string mapFileName() const { return folders_.User + kGefMapFile; }

    std::vector<std::string> ColumnInfo, ColumnMinMax, ColumnVoids;
    char ColumnSeparator = ' ';
    std::string CompanyId, FileDate, FileOwner;
    int LastScan = 0;
    std::vector<std::string> MeasurementTexts, MeasurementVars;
    double PreExcavation = 0;
    std::vector<std::string> ChildFiles;
    std::string ProcedureCode, ProjectId, RecordSeparator, TestId, XyId, ZId;
    int ColumnCount = 0;
    bool DepthsNegated = true;
    GefMap GefToChannel{};
    GefMap ExportMap{};
    std::vector<int> ColumnChannel;  // per file column: internal channel, kGefNotRead, or 0 = depth

private:
    void takeInteger(std::string_view value, int& into, std::string_view& error);
    void takeMeasurementVar(std::string_view value);
    void takeColumnVoid(std::string_view value);
    bool saveMap(const char* section, const GefMap& map) const;

    SettingsFolders folders_;
    std::map<int, double> voidByColumn_;  // 0-based file column → void value
    std::string keyword_;                 // the keyword of the line taken last
};

}  // namespace presentation
