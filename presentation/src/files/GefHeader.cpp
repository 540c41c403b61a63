/*
 * Keeps the header of a GEF file and the two maps from GEF quantity numbers, 1 to kGefQuantities,
 * to sounding channels, one for import and one for export. The constructor loads both maps from an
 * INI file and then forces the fixed entries over them. ParseLine is called for each header line
 * and stores what the keyword gives in the header's fields, passing any error out through its
 * second parameter. After the header, ApplyColumns turns the collected column entries into one
 * channel per data column and ApplyHeader copies texts, variables and identifiers into the
 * sounding. SaveImportMap and SaveExportMap write one map back, keeping the rest of the INI file.
 */
#include "presentation/files/GefHeader.h"

#include "presentation/files/TextLines.h"
#include "presentation/model/Sounding.h"

#include <platform/AtomicFile.h>
#include <platform/DayDate.h>
#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <platform/Strings.h>

#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace presentation {

namespace {

// INI sections of the import map (quantity to channel) and of the export map.
constexpr const char* kImportSection = "GEFTOCPT";
constexpr const char* kExportSection = "CPTTOGEF";
constexpr const char* kConversionError = "GEF error";
constexpr const char* kForeignVersion = "Incompatybile GEF format";
// ApplyHeader cuts the probe number and the date to these widths.
constexpr std::size_t kProbeNoWidth = 16;
constexpr std::size_t kDateWidth = 12;

// Fixed entries: quantity → channel.
constexpr std::array<std::pair<int, int>, 7> kFixedEntries{{
    {1, kGefDepthChannel},
    {2, ChannelQc},
    {3, ChannelFs},
    {4, ChannelRfQt},
    {6, ChannelU},
    {8, ChannelTilt},
    {13, ChannelQt},
}};

// Symbols and units of the quantities that are not language texts (index = quantity - 1).
constexpr std::array<std::string_view, kGefQuantities> kSymbols{"",     "",    "",    "Rf",        "u1", "u2", "u3",
                                                                "grad", "N-S", "E-W", "cor.depth", "",   "qt", "qn",
                                                                "Bq",   "Nm",  "",    "uo",        "",   ""};
// Indexed like kSymbols; gefQuantity replaces the units of quantities 8 to 10 with language texts.
constexpr std::array<std::string_view, kGefQuantities> kUnits{"m", "MPa", "MPa",   "%",   "MPa", "MPa", "MPa",
                                                              "",  "",    "",      "m",   "s",   "MPa", "MPa",
                                                              "-", "",    "kN/m3", "MPa", "MPa", "MPa"};

// Any text that is no number, or a number beyond int, gives def.
int integerOr(std::string_view text, int def) {
    const auto v = platform::parseInt(text);
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int>(*v) : def;
}

// Like integerOr, but tells a failure apart from any number.
std::optional<int> strictInteger(std::string_view text) {
    const auto v = platform::parseInt(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

// Field `i` of a comma-separated value, trimmed; empty when the value has fewer fields.
std::string_view fieldOf(std::string_view value, std::size_t i) {
    // Skips i commas: field 1 of "1, 2 ,3" is "2"; when the commas run out first, the field is
    // empty.
    for (; i > 0; --i) {
        const std::size_t comma = value.find(',');
        if (comma == std::string_view::npos) return {};
        value.remove_prefix(comma + 1);
    }
    // The last field runs to the end of the value, since find then gives npos.
    return platform::trimmedView(value.substr(0, value.find(',')));
}

// The header keywords that are read; anything else is taken and left alone.
enum class HeaderKeyword {
    GefId, Column, ColumnInfo, ColumnMinMax, MeasurementText, MeasurementVar, Child, ColumnVoid, ColumnSeparator,
    CompanyId, FileOwner, ProjectId, ProcedureCode, TestId, XyId, ZId, RecordSeparator, LastScan, FileDate, Other
};

constexpr std::array<std::pair<std::string_view, HeaderKeyword>, 19> kHeaderKeywords{{
    {"#GEFID", HeaderKeyword::GefId},
    {"#COLUMN", HeaderKeyword::Column},
    {"#COLUMNINFO", HeaderKeyword::ColumnInfo},
    {"#COLUMNMINMAX", HeaderKeyword::ColumnMinMax},
    {"#MEASUREMENTTEXT", HeaderKeyword::MeasurementText},
    {"#MEASUREMENTVAR", HeaderKeyword::MeasurementVar},
    {"#CHILD", HeaderKeyword::Child},
    {"#COLUMNVOID", HeaderKeyword::ColumnVoid},
    {"#COLUMNSEPARATOR", HeaderKeyword::ColumnSeparator},
    {"#COMPANYID", HeaderKeyword::CompanyId},
    {"#FILEOWNER", HeaderKeyword::FileOwner},
    {"#PROJECTID", HeaderKeyword::ProjectId},
    {"#PROCEDURECODE", HeaderKeyword::ProcedureCode},
    {"#TESTID", HeaderKeyword::TestId},
    {"#XYID", HeaderKeyword::XyId},
    {"#ZID", HeaderKeyword::ZId},
    {"#RECORDSEPARATOR", HeaderKeyword::RecordSeparator},
    {"#LASTSCAN", HeaderKeyword::LastScan},
    {"#FILEDATE", HeaderKeyword::FileDate},
}};

// Found at compile time; with the longest names at 16 characters, headerKeyword refuses longer
// texts before any comparison.
constexpr std::size_t kLongestKeyword = [] {
    std::size_t longest = 0;
    for (const auto& entry : kHeaderKeywords) longest = std::max(longest, entry.first.size());
    return longest;
}();

// The keyword (upper case) as one of those read. A data line (no "#" first) or a longer text is none
// of them.
HeaderKeyword headerKeyword(std::string_view keyword) {
    // Names are compared whole, so "#COLUMN" never matches "#COLUMNINFO"; the caller upper-cases
    // the keyword first.
    if (keyword.empty() || keyword.front() != '#' || keyword.size() > kLongestKeyword) return HeaderKeyword::Other;
    for (const auto& [name, key] : kHeaderKeywords)
        if (name == keyword) return key;
    return HeaderKeyword::Other;
}

// The text of a "#MEASUREMENTTEXT = n, text, description" entry: everything between the number and the
// description, so that a text holding commas comes back whole.
std::string entryText(std::string_view value) {
    // Takes the text between the first and the last comma: "4, A,B, probe" gives "A,B", and with a
    // single comma, "1, client" gives "client".
    const std::size_t first = value.find(',');
    if (first == std::string_view::npos) return {};
    const std::size_t last = value.rfind(',');
    return platform::trimmed(last == first ? value.substr(first + 1) : value.substr(first + 1, last - first - 1));
}

// "#FILEDATE = yyyy, mm, dd" in the short date form; none when a field is no number or the date is none.
std::optional<std::string> fileDate(std::string_view value) {
    // The fields are year, month and day; a date QDate calls invalid, such as month 13, is refused
    // like a field that is no number.
    const std::optional<int> year = strictInteger(fieldOf(value, 0));
    const std::optional<int> month = strictInteger(fieldOf(value, 1));
    const std::optional<int> day = strictInteger(fieldOf(value, 2));
    if (!year || !month || !day) return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid()) return std::nullopt;
    return platform::shortDate(date).toStdString();
}

}  // namespace

// A number outside 1 to kGefQuantities gives an empty quantity; the depth and time symbols and the
// degree units come from the language texts.
GefQuantity gefQuantity(const GefTexts& texts, int q) {
    if (q < 1 || q > kGefQuantities) return {};
    const auto i = static_cast<std::size_t>(q - 1);
    GefQuantity out{texts.QuantityNames[i], std::string(kSymbols[i]), std::string(kUnits[i])};
    if (q == 1) out.Symbol = texts.DepthSymbol;
    if (q == 12) out.Symbol = texts.TimeSymbol;
    if (q >= 8 && q <= 10) out.Unit = texts.DegreeUnits[static_cast<std::size_t>(q - 8)];
    return out;
}

bool isFixedGefQuantity(int q) {
    for (const auto& [quantity, channel] : kFixedEntries)
        if (quantity == q) return true;
    return false;
}

bool isLockedGefQuantity(int q) { return q == 1 || q == 2 || q == 3 || q == 6 || q == 18; }

// Maps are indexed by the quantity itself, so slot 0 is never written here.
void applyFixedGefEntries(GefMap& map) {
    for (const auto& [quantity, channel] : kFixedEntries) map[static_cast<std::size_t>(quantity)] = channel;
}

// An empty cell gives the default cell, text that is no integer gives NotANumber with 0.
GefGridCell readGefGridCell(std::string_view cell) {
    const std::string_view text = platform::trimmedView(cell);
    if (text.empty()) return {};
    const auto v = platform::parseInt(text);
    if (!v) return {GefGridCell::Kind::NotANumber, 0};
    return {GefGridCell::Kind::Number, static_cast<long long>(*v)};
}

// Takes exactly three fields, "1", then "0" or "1", then "0": "1, 1, 0" passes, "1, 2, 0" and
// "1,1,0,0" fail.
bool CheckGefId(std::string_view value) {
    if (std::count(value.begin(), value.end(), ',') != 2) return false;
    const std::string_view minor = fieldOf(value, 1);
    return fieldOf(value, 0) == "1" && (minor == "0" || minor == "1") && fieldOf(value, 2) == "0";
}

// Every quantity is read as kGefNotRead when the section is missing or the channel lies outside
// kGefNotRead to kChannelCount; the fixed entries then win over the file, so quantity 2 always
// maps to ChannelQc.
TGEFHeader::TGEFHeader(SettingsFolders folders) : folders_(std::move(folders)) {
    Reset();
    const platform::IniFile ini(folders_.readPath(kGefMapFile));
    // A map whose section the file lacks reads nothing for every quantity.
    const auto readMap = [&ini](const std::string& section, GefMap& map) {
        const bool given = ini.sectionExists(section);
        for (int q = 1; q <= kGefQuantities; ++q) {
            const auto c = given ? ini.readInteger(section, std::to_string(q), kGefNotRead) : kGefNotRead;
            map[static_cast<std::size_t>(q)] = c >= kGefNotRead && c <= kChannelCount ? static_cast<int>(c) : kGefNotRead;
        }
    };
    readMap(kImportSection, GefToChannel);
    readMap(kExportSection, ExportMap);
    applyFixedGefEntries(GefToChannel);
    applyFixedGefEntries(ExportMap);
}

// Clears what ParseLine and ApplyColumns gather and restores the default procedure code and the
// space separator; ColumnCount, LastScan and PreExcavation are left as they are.
void TGEFHeader::Reset() {
    ColumnInfo.clear();
    ColumnMinMax.clear();
    ColumnVoids.clear();
    voidByColumn_.clear();
    ColumnSeparator = ' ';
    CompanyId.clear();
    FileDate.clear();
    FileOwner.clear();
    MeasurementTexts.clear();
    MeasurementVars.clear();
    ChildFiles.clear();
    ProcedureCode = "CPT-Report, 1,0,0";
    ProjectId.clear();
    RecordSeparator.clear();
    TestId.clear();
    XyId.clear();
    ZId.clear();
    ColumnChannel.clear();
}

// Text from the record separator on is cut off first. The returned keyword points into keyword_
// and holds only until the next call. The error is cleared first; a line that sets one is
// otherwise still taken.
std::string_view TGEFHeader::ParseLine(std::string_view line, std::string_view& error) {
    error = {};
    if (!RecordSeparator.empty()) line = line.substr(0, line.find(RecordSeparator));
    const std::size_t eq = line.find('=');
    // The keyword in upper case, in a buffer kept from line to line.
    const std::string_view name = platform::trimmedView(line.substr(0, eq));
    std::string& keyword = keyword_;
    keyword.assign(name);
    platform::upperInPlace(keyword);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : platform::trimmedView(line.substr(eq + 1));

    switch (headerKeyword(keyword)) {
    case HeaderKeyword::GefId:
        // A GEFID other than 1,0,0 or 1,1,0 is reported as a foreign version.
        if (!CheckGefId(value)) error = kForeignVersion;
        break;
    case HeaderKeyword::Column:
        takeInteger(value, ColumnCount, error);
        break;
    case HeaderKeyword::ColumnInfo:
        ColumnInfo.emplace_back(value);
        break;
    case HeaderKeyword::ColumnMinMax:
        ColumnMinMax.emplace_back(value);
        break;
    case HeaderKeyword::MeasurementText:
        MeasurementTexts.emplace_back(value);
        break;
    case HeaderKeyword::MeasurementVar:
        takeMeasurementVar(value);
        break;
    case HeaderKeyword::Child:
        ChildFiles.emplace_back(value);
        break;
    case HeaderKeyword::ColumnVoid:
        takeColumnVoid(value);
        break;
    case HeaderKeyword::ColumnSeparator:
        // A separator longer than one character leaves the previous one in place.
        if (value.size() == 1) ColumnSeparator = value[0];
        break;
    case HeaderKeyword::CompanyId:
        CompanyId = value;
        break;
    case HeaderKeyword::FileOwner:
        FileOwner = value;
        break;
    case HeaderKeyword::ProjectId:
        ProjectId = value;
        break;
    case HeaderKeyword::ProcedureCode:
        ProcedureCode = value;
        break;
    case HeaderKeyword::TestId:
        TestId = value;
        break;
    case HeaderKeyword::XyId:
        XyId = value;
        break;
    case HeaderKeyword::ZId:
        ZId = value;
        break;
    case HeaderKeyword::RecordSeparator:
        RecordSeparator = value;
        break;
    case HeaderKeyword::LastScan:
        takeInteger(value, LastScan, error);
        break;
    case HeaderKeyword::FileDate:
        // A bad date keeps the earlier FileDate and sets the error.
        if (std::optional<std::string> date = fileDate(value))
            FileDate = std::move(*date);
        else
            error = kConversionError;
        break;
    case HeaderKeyword::Other:
        break;
    }
    return keyword;
}

// The entries that convert numbers, each in a function of its own: the line's own work keeps a small
// frame.
void TGEFHeader::takeInteger(std::string_view value, int& into, std::string_view& error) {
    // On failure the target keeps its old value.
    if (const std::optional<int> v = strictInteger(value))
        into = *v;
    else
        error = kConversionError;
}

void TGEFHeader::takeMeasurementVar(std::string_view value) {
    MeasurementVars.emplace_back(value);
    // Variable 13 also sets PreExcavation; a value that is no number gives 0.
    if (integerOr(fieldOf(value, 0), 0) == 13) PreExcavation = number(fieldOf(value, 1)).value_or(0);
}

void TGEFHeader::takeColumnVoid(std::string_view value) {
    // ColumnVoids keeps the void texts in entry order, while voidByColumn_ keys them by zero-based
    // column: "3, -9999" goes under key 2, and a later entry for the same column replaces it.
    ColumnVoids.emplace_back(fieldOf(value, 1));
    // The void belongs to the column the entry names (1-based), whatever the entries' order.
    const int column = integerOr(fieldOf(value, 0), 0);
    const auto v = number(fieldOf(value, 1));
    if (column >= 1 && v) voidByColumn_[static_cast<std::size_t>(column - 1)] = *v;
}

// Null when the column had no entry with a numeric void.
const double* TGEFHeader::voidOf(std::size_t column) const {
    const auto it = voidByColumn_.find(column);
    return it == voidByColumn_.end() ? nullptr : &it->second;
}

// The fourth field of an entry is its quantity: "2, MPa, qc, 2" gives column index 1 the channel
// GefToChannel[2]. Columns left out keep kGefNotRead from the resize.
void TGEFHeader::ApplyColumns(TDaneSondowania& s) {
    // Each entry names its own column (the first field, 1-based): entries may skip a column or come in
    // any order. A column without an entry is not read.
    ColumnChannel.clear();
    for (const std::string& entry : ColumnInfo) {
        const int column = integerOr(fieldOf(entry, 0), 0);
        if (column < 1 || column > kGefMaxColumns) continue;
        const auto at = static_cast<std::size_t>(column - 1);
        if (ColumnChannel.size() <= at) ColumnChannel.resize(at + 1, kGefNotRead);
        if (ColumnChannel[at] != kGefNotRead) continue;  // the first entry of a column holds
        const int q = integerOr(fieldOf(entry, 3), 0);
        if (q < 1 || q > kGefQuantities) continue;  // not a quantity of the vocabulary: not read
        int channel = GefToChannel[static_cast<std::size_t>(q)];
        // A channel the sounding cannot provide leaves the column unread.
        if (channel > 0 && s.NeedChannel(channel) == nullptr) channel = kGefNotRead;
        ColumnChannel[at] = channel;
    }
}

// Texts 1, 3 and 4 give client, location and probe number; variables 1 and 2 are divided by 100,
// so 80 gives 0.8; 13 is kept only within float range, else 0; 14 stays text.
void TGEFHeader::ApplyHeader(TDaneSondowania& s) const {
    for (const std::string& entry : MeasurementTexts) {
        const auto n = platform::parseInt(fieldOf(entry, 0));
        if (!n) continue;
        const std::string text = entryText(entry);
        if (*n == 1)
            s.Client = text;
        else if (*n == 3)
            s.Location = text;
        else if (*n == 4)
            s.ProbeNo = text.substr(0, kProbeNoWidth);
    }
    for (const std::string& entry : MeasurementVars) {
        const auto n = platform::parseInt(fieldOf(entry, 0));
        if (!n) continue;
        const std::string_view text = fieldOf(entry, 1);
        const double v = number(text).value_or(0);
        if (*n == 1)
            s.AT = v / 100.0;
        else if (*n == 2)
            s.AS = v / 100.0;
        else if (*n == 3)
            s.A = v;
        else if (*n == 13)
            s.Predriling = std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
        else if (*n == 14)
            s.WaterTable = text;
    }
    s.Operator = FileOwner;
    s.Company = CompanyId;
    s.TestNo = TestId;
    s.ProjectNo = ProjectId;
    s.Date = FileDate.substr(0, kDateWidth);
    // The identifiers give their second and third fields: an XYID of "31000, 123.4, 567.8" gives X
    // "123.4" and Y "567.8", which are also kept as numbers, 0 when no number.
    s.Z = fieldOf(ZId, 1);
    s.X = fieldOf(XyId, 1);
    s.Y = fieldOf(XyId, 2);
    s.ZValue = number(s.Z).value_or(0);
    s.XValue = number(s.X).value_or(0);
    s.YValue = number(s.Y).value_or(0);
}

// Reads from the read path and writes to the write path; the result is that of the write.
bool TGEFHeader::saveMap(const char* section, const GefMap& map) const {
    // Read from where the maps came from, so that the other map and any other key are kept.
    platform::IniFile ini(folders_.readPath(kGefMapFile));
    for (int q = 1; q <= kGefQuantities; ++q)
        ini.writeInteger(section, std::to_string(q), map[static_cast<std::size_t>(q)]);
    const std::string text = ini.text();
    return platform::writeFileAtomically(qpath(folders_.writePath(kGefMapFile)),
                                         QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

bool TGEFHeader::SaveExportMap() const { return saveMap(kExportSection, ExportMap); }
bool TGEFHeader::SaveImportMap() const { return saveMap(kImportSection, GefToChannel); }

}  // namespace presentation
