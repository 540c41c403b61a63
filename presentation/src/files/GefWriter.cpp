/*
 * Builds and writes GEF text exports of the current sounding, and stores the export dialog's
 * options in a fixed-size binary settings file. ExportGef drives the path: defaults from the
 * sounding, then stored settings over them, the user's dialog, saving the map and settings, and
 * finally WriteGefFile. WriteGefFile writes the main report from gefReportBytes, then one
 * dissipation report per run from gefDissReportBytes, named by gefChildFileName. checkGefExport
 * validates the options and the grid before export and updates the export map only when every
 * check passes. The binary layout is shared by gefSettingsBytes and readGefSettingsBytes through
 * the TextField and offset constants.
 */
#include "presentation/files/GefWriter.h"
#include "FileText.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"
#include "presentation/model/PhysicalUnits.h"

#include <platform/AtomicFile.h>
#include <platform/DayDate.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace presentation {

namespace {

using platform::formatFixed;

// Characters refused in user texts. Header values are split at commas and a line's keyword ends at
// "=", so any of these in a text would change how the line is read back.
constexpr std::string_view kForbidden = ",\\=#";
constexpr const char* kOwnSystem = "00000";
// The lowest channel number the export grid accepts for a quantity.
constexpr int kFirstExportChannel = 4;

// "GefSet.cfg" fields: offset and, for short strings, the text width.
struct TextField {
    std::size_t Offset, Width;
};
// Height code at 528 with width 10 ends at 538, so its description starts at 539; each 200-wide
// field takes 201 bytes, as in 539 + 201 = 740.
constexpr TextField kCompanyName{0, 255}, kCompanyNumber{256, 255}, kHeightCode{528, 10}, kHeightDescription{539, 200},
    kFixedReference{740, 200}, kCoordinateDescription{941, 200}, kAppliedStandard{1142, 200}, kMassGeometry{1343, 200};
constexpr std::size_t kCountryOffset = 512, kSeparatorOffset = 516, kDeltaZOffset = 520, kTypeOffset = 1544,
                      kDeltaXOffset = 1548, kDeltaYOffset = 1556;

// Texts longer than the field are cut to Width bytes. The buffer must already hold
// kGefSettingsSize bytes, which gefSettingsBytes ensures before any put.
void putText(std::string& b, TextField f, const std::string& text) {
    const std::size_t n = std::min(text.size(), f.Width);
    b[f.Offset] = static_cast<char>(n);
    std::memcpy(&b[f.Offset + 1], text.data(), n);
}
std::string_view getText(std::string_view b, TextField f) {
    // The stored length is clamped to the field width, so a length byte above Width never reads
    // into the next field.
    const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(b[f.Offset]), f.Width);
    return b.substr(f.Offset + 1, n);
}
// Writes the low `size` bytes of `bits`, least significant first. For example, 0x01020304 with
// size 4 gives 04 03 02 01.
void putLittleEndian(std::string& b, std::size_t at, uint64_t bits, int size) {
    for (int i = 0; i < size; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
uint64_t getLittleEndian(std::string_view b, std::size_t at, int size) {
    uint64_t bits = 0;
    // Walks from the highest byte down, shifting each one in, so the first byte in the buffer ends
    // up least significant.
    for (int i = size - 1; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return bits;
}
void putInt32(std::string& b, std::size_t at, int v) { putLittleEndian(b, at, static_cast<uint32_t>(v), 4); }
int getInt32(std::string_view b, std::size_t at) {
    // The detour through int32_t restores the sign: the bytes FF FF FF FF read back as -1, not as
    // 4294967295.
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(getLittleEndian(b, at, 4))));
}
void putDouble(std::string& b, std::size_t at, double v) {
    uint64_t bits;
    // The double's bit pattern is copied whole, so NaN and infinities are stored as they are. The
    // reader turns non-finite values into 0.
    std::memcpy(&bits, &v, sizeof bits);
    putLittleEndian(b, at, bits, 8);
}
double getDouble(std::string_view b, std::size_t at) {
    const uint64_t bits = getLittleEndian(b, at, 8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Options hold numbers as user-edited text. Text that does not parse is written as 0.
double numberOr0(const std::string& text) { return number(text).value_or(0); }

// A value that is not finite is written as the missing value, with the decimals of its place.
std::string missingText(int decimals) { return formatFixed(kMissing, decimals); }

// The decimals channel c is written with. The user sets those of the channels the parameters dialog
// lists; the others (the quantities a GEF file brought beyond them) are written with at least as many
// decimals as each value needs to be read back as it is, the shortest text that gives the value.
int writtenDecimals(const PresentationState& st, int c) {
    // Channels up to kParameterRows use the user's setting unchanged.
    const int set = st.Settings.Decimals[static_cast<std::size_t>(c)];
    if (c <= kParameterRows) return set;
    // Beyond these a float's digits say nothing more.
    constexpr int kMostDecimals = 15;
    const float* values = st.CurrentSounding.channel(c);
    int needed = set;
    // The scan stops early once a value needs the most decimals, because no later value can raise
    // the count.
    for (int i = 0; i < st.CurrentSounding.Count && needed < kMostDecimals; ++i) {
        const float v = values[i];
        if (isMissing(v) || !std::isfinite(v)) continue;
        char buf[64];
        // std::to_chars on a float without a precision gives the shortest fixed text that reads
        // back to the same float. For example, 0.125f gives "0.125", which needs 3 decimals.
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        if (r.ec != std::errc()) continue;
        const std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
        if (const std::size_t point = digits.find('.'); point != std::string_view::npos)
            needed = std::max(needed, static_cast<int>(digits.size() - point - 1));
    }
    // The result is capped at 15, unless the user set more. Since needed starts at the setting, a
    // setting above 15 is returned as it is.
    return std::min(needed, std::max(set, kMostDecimals));
}

bool hasForbidden(const std::string& text) { return text.find_first_of(kForbidden) != std::string::npos; }

std::string forbiddenMessage(const char* prefix) {
    return std::string(prefix) + " \"" + std::string(kForbidden) + "\" is not allowed.";
}

std::string fileNameOnly(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Lines joined with CR LF.
class Lines {
public:
    // Every line, the last one included, ends with CR LF.
    Lines& operator<<(const std::string& line) {
        out_ += line;
        out_ += "\r\n";
        return *this;
    }
    const std::string& bytes() const { return out_; }

private:
    std::string out_;
};

std::string companyLine(const GefExportOptions& o) {
    // The country code is written as a parsed integer: " 31 " becomes 31, and text that is not a
    // number becomes 0. checkGefExport refuses codes below 1 before export.
    return "#COMPANYID = " + o.CompanyName + "," + o.CompanyNumber + "," +
           std::to_string(platform::parseIntDef(platform::trimmed(o.CountryCode), 0));
}

void fileLines(Lines& l, const GefExportOptions& o) {
    // The date is written as year, month and day separated by commas.
    l << "#FILEDATE = " + o.Date.toString(QStringLiteral("yyyy,MM,dd")).toStdString();
    l << "#TESTID = " + o.TestId;
    l << "#FILEOWNER = " + o.Operator;
    l << "#COLUMNSEPARATOR = " + std::string(1, o.separator());
}

// The measurement variables and texts, then the height and position lines: the same in the report
// and in each dissipation report.
void measurementLines(Lines& l, const TDaneSondowania& s, const GefExportOptions& o) {
    // Each non-finite number is written through missingText, as the missing value with the same
    // decimals.
    l << "#MEASUREMENTVAR = 1," + formatFixed(s.AT * 100.0, 1, missingText(1)) + ",mm2,Num surface are cone tip";
    l << "#MEASUREMENTVAR = 2," + formatFixed(s.AS * 100.0, 1, missingText(1)) +
             ",mm2,Num surface area friction element";
    l << "#MEASUREMENTVAR = 3," + formatFixed(s.A, 4, missingText(4)) + ",-,Net surface area quotient of cone tip";
    if (o.ExportDissipation)
        l << "#MEASUREMENTVAR = 12," + std::to_string(o.PenetrationType) + ",-,Type of penetration test";
    l << "#MEASUREMENTVAR = 13," + formatFixed(s.Predriling, 4, missingText(4)) + ",m,pre excavated depth";
    if (!s.WaterTable.empty()) l << "#MEASUREMENTVAR = 14," + s.WaterTable + ",m,ground water level";
    if (!s.Client.empty()) l << "#MEASUREMENTTEXT = 1," + s.Client + ",client";
    if (!s.Location.empty()) l << "#MEASUREMENTTEXT = 3," + s.Location + ",name of location";
    // With a dissipation export the cone number from the dialog is written. Otherwise the
    // sounding's probe number is written, and only when it is not empty.
    if (o.ExportDissipation)
        l << "#MEASUREMENTTEXT = 4," + o.ConeNumber + ",cone type and serial number";
    else if (!s.ProbeNo.empty())
        l << "#MEASUREMENTTEXT = 4," + s.ProbeNo + ",cone type and serial number";
    if (o.ExportDissipation) {
        l << "#MEASUREMENTTEXT = 5," + o.MassGeometry + ",Mass and geometry of probe including anchoring";
        l << "#MEASUREMENTTEXT = 6," + o.AppliedStandard + ",according to standard";
    }
    // The description lines are written only when the code equals kOwnSystem and a description is
    // given.
    if (o.CoordinateCode == kOwnSystem && !o.CoordinateDescription.empty())
        l << "#MEASUREMENTTEXT = 7," + o.CoordinateDescription + ",own co-ordinate system";
    if (o.HeightCode == kOwnSystem && !o.HeightDescription.empty())
        l << "#MEASUREMENTTEXT = 8," + o.HeightDescription + ",own reference level";
    l << "#MEASUREMENTTEXT = 9," + o.FixedReferenceLevel + ",fixed horizontal level";
    l << "#ZID = " + o.HeightCode + "," + formatFixed(numberOr0(o.Z), 4, missingText(4)) + "," +
             formatFixed(numberOr0(o.DeltaZ), 4, missingText(4));
    l << "#XYID = " + o.CoordinateCode + "," + formatFixed(numberOr0(o.X), 4, missingText(4)) + "," +
             formatFixed(numberOr0(o.Y), 4, missingText(4)) + "," +
             formatFixed(numberOr0(o.DeltaX), 4, missingText(4)) + "," +
             formatFixed(numberOr0(o.DeltaY), 4, missingText(4));
}

std::string columnInfo(const GefTexts& texts, int column, int q) {
    // The quantity number goes in the fourth field. ReadGefDissReport looks for time and pressure
    // columns by exactly that field.
    const GefQuantity quantity = gefQuantity(texts, q);
    return "#COLUMNINFO = " + std::to_string(column) + "," + quantity.Unit + "," + quantity.Name + "," +
           std::to_string(q);
}

bool writeBytes(const std::string& path, const std::string& bytes, std::string* error) {
    QString why;
    // An atomic write keeps an existing file whole when writing fails. The reason is returned
    // through `error` only when a pointer is given.
    if (platform::writeFileAtomically(qpath(path), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                      &why))
        return true;
    if (error) *error = path + ": " + why.toStdString();
    return false;
}

}  // namespace

char GefExportOptions::separator() const {
    // An index outside the separator table falls back to the first separator, so export always has
    // one character to write.
    return SeparatorIndex >= 0 && SeparatorIndex < static_cast<int>(kGefSeparators.size())
               ? kGefSeparators[static_cast<std::size_t>(SeparatorIndex)]
               : kGefSeparators[0];
}

GefExportOptions gefExportDefaults(const PresentationState& st, const QDate& today) {
    const TDaneSondowania& s = st.CurrentSounding;
    GefExportOptions o;
    // Dissipation export is offered, and set on by default, only when the state holds at least one
    // run.
    o.DissipationAvailable = o.ExportDissipation = st.DissipationTests.Count() > 0;
    // A test date of 0 counts as unset, and today's date is used.
    o.Date = s.TestDate != 0 ? platform::fromDayNumber(s.TestDate).date() : today;
    o.ProjectId = s.ProjectNo;
    o.Z = s.Z;
    o.Operator = s.Operator;
    o.TestId = s.TestNo;
    o.ConeTipArea = formatFixed(s.AT, 2, missingText(2));
    o.AreaFactor = formatFixed(s.A, 2, missingText(2));
    o.ConeNumber = s.ProbeNo;
    o.X = s.X;
    o.Y = s.Y;
    return o;
}

std::string gefSettingsBytes(const GefExportOptions& o) {
    std::string b;
    gefSettingsBytes(o, b);
    return b;
}

// The buffer is zero-filled first, so every byte no field covers is 0. The overload that takes `b`
// lets a caller reuse one buffer.
void gefSettingsBytes(const GefExportOptions& o, std::string& b) {
    b.assign(kGefSettingsSize, '\0');
    putText(b, kCompanyName, o.CompanyName);
    putText(b, kCompanyNumber, o.CompanyNumber);
    putInt32(b, kCountryOffset, static_cast<int>(platform::parseIntDef(platform::trimmed(o.CountryCode), 0)));
    putInt32(b, kSeparatorOffset, o.SeparatorIndex);
    putDouble(b, kDeltaZOffset, numberOr0(o.DeltaZ));
    putText(b, kHeightCode, o.HeightCode);
    putText(b, kHeightDescription, o.HeightDescription);
    putText(b, kFixedReference, o.FixedReferenceLevel);
    putText(b, kCoordinateDescription, o.CoordinateDescription);
    putText(b, kAppliedStandard, o.AppliedStandard);
    putText(b, kMassGeometry, o.MassGeometry);
    putInt32(b, kTypeOffset, o.PenetrationType);
    putDouble(b, kDeltaXOffset, numberOr0(o.DeltaX));
    putDouble(b, kDeltaYOffset, numberOr0(o.DeltaY));
}

bool readGefSettingsBytes(std::string_view b, GefExportOptions& o) {
    // A buffer shorter than the guard offset is refused with `o` left untouched, and the caller
    // keeps its defaults.
    if (b.size() < kGefSettingsGuardOffset) return false;
    // Texts are assigned into the entries' own storage.
    o.CompanyName.assign(getText(b, kCompanyName));
    o.CompanyNumber.assign(getText(b, kCompanyNumber));
    // Texts and deltas are set only when the buffer reaches the full size; a shorter one gets
    // empty texts and a type of -1.
    o.CountryCode = std::to_string(getInt32(b, kCountryOffset));
    const int separator = getInt32(b, kSeparatorOffset);
    // An out-of-range separator becomes -1. checkGefExport then refuses the export until one is
    // selected.
    o.SeparatorIndex = separator >= 0 && separator < static_cast<int>(kGefSeparators.size()) ? separator : -1;
    const bool whole = b.size() >= kGefSettingsSize;
    const auto delta = [&](std::size_t at) {
        const double v = whole ? getDouble(b, at) : 0.0;
        // Deltas are kept as two-decimal text. A non-finite stored value becomes "0.00".
        return formatFixed(std::isfinite(v) ? v : 0.0, 2, missingText(2));
    };
    const auto text = [&](std::string& to, TextField f) { to.assign(whole ? getText(b, f) : std::string_view()); };
    o.DeltaZ = delta(kDeltaZOffset);
    text(o.HeightCode, kHeightCode);
    text(o.HeightDescription, kHeightDescription);
    text(o.FixedReferenceLevel, kFixedReference);
    text(o.CoordinateDescription, kCoordinateDescription);
    text(o.AppliedStandard, kAppliedStandard);
    text(o.MassGeometry, kMassGeometry);
    const int type = whole ? getInt32(b, kTypeOffset) : -1;
    // Any type outside the penetration type table becomes -1, which checkGefExport refuses when
    // dissipation is exported.
    o.PenetrationType = type >= 0 && type < static_cast<int>(kGefPenetrationTypes.size()) ? type : -1;
    o.DeltaX = delta(kDeltaXOffset);
    o.DeltaY = delta(kDeltaYOffset);
    return true;
}

bool ReadGefSettings(const SettingsFolders& folders, GefExportOptions& o) {
    // False when the file is missing or too short; the options then keep whatever values they
    // held.
    const auto bytes = readFileBytes(folders.readPath(kGefSettingsFile));
    return bytes && readGefSettingsBytes(*bytes, o);
}

bool SaveGefSettings(const SettingsFolders& folders, const GefExportOptions& o) {
    return writeBytes(folders.writePath(kGefSettingsFile), gefSettingsBytes(o), nullptr);
}

std::optional<GefExportProblem> checkGefExport(const GefExportOptions& o,
                                               const std::array<std::string, kGefQuantities + 1>& cells,
                                               GefMap& exportMap, const GefTexts& texts) {
    using Problem = std::optional<GefExportProblem>;
    // The beep flag is set only for grid problems.
    const auto refuse = [](std::string message, bool beep = false) { return Problem(GefExportProblem{message, beep}); };
    // A text that must be filled and must not hold the forbidden characters.
    const auto filled = [&](const std::string& text, const char* emptyMessage, const char* charsPrefix) -> Problem {
        if (platform::trimmed(text).empty()) return refuse(emptyMessage);
        if (hasForbidden(text)) return refuse(forbiddenMessage(charsPrefix));
        return std::nullopt;
    };
    const auto isNumber = [](const std::string& text) { return number(text).has_value(); };

    // Checks run in dialog order, and only the first problem found is returned.
    if (auto p = filled(o.ProjectId, "Project ID must be filled.", "In project ID characters")) return p;
    if (auto p = filled(o.CompanyName, "Company name must be filled.", "In company name characters")) return p;
    if (auto p = filled(o.CompanyNumber, "Company ID number must be filled.", "In company ID number characters"))
        return p;
    if (platform::parseIntDef(platform::trimmed(o.CountryCode), 0) < 1) return refuse("Wrong country code.");
    if (auto p = filled(o.Operator, "Operator name must be filled.", "In operator name characters")) return p;
    if (auto p = filled(o.TestId, "Test ID must be filled.", "In test ID characters")) return p;

    if (!isNumber(o.Z)) return refuse("Z value is invalid");
    if (!isNumber(o.DeltaZ)) return refuse("Delta Z value is invalid");
    // A height code equal to kOwnSystem requires a description, because measurementLines writes it
    // as its own text line.
    if (o.HeightCode == kOwnSystem && platform::trimmed(o.HeightDescription).empty())
        return refuse("Height system description must be filled.");
    if (hasForbidden(o.HeightDescription)) return refuse(forbiddenMessage("In height system description characters"));

    if (auto p = filled(o.FixedReferenceLevel, "Fixed reference level must be filled.",
                        "In fixed reference level characters"))
        return p;
    if (!isNumber(o.X)) return refuse("X value is invalid");
    if (!isNumber(o.DeltaX)) return refuse("Delta X value is invalid");
    if (!isNumber(o.Y)) return refuse("Y value is invalid");
    if (!isNumber(o.DeltaY)) return refuse("Delta Y value is invalid");

    if (o.CoordinateCode == kOwnSystem && platform::trimmed(o.CoordinateDescription).empty())
        return refuse("Coordinate system description must be filled.");
    if (hasForbidden(o.CoordinateDescription))
        return refuse(forbiddenMessage("In coordinate system description characters"));

    // These fields are written only into a dissipation export, so they are checked only for one.
    if (o.ExportDissipation) {
        if (auto p = filled(o.ConeNumber, "Cone number must be filled.", "In cone number characters")) return p;
        if (auto p = filled(o.MassGeometry, "Mass and geometry of probe must be filled.",
                            "In mass and geometry of probe characters"))
            return p;
        if (auto p = filled(o.AppliedStandard, "Applied standard must be filled.", "In applied standard characters"))
            return p;
        if (o.PenetrationType < 0) return refuse("Please select type of penetration.");
        if (!isNumber(o.AreaFactor)) return refuse("Area factor a value is invalid");
        if (!isNumber(o.ConeTipArea)) return refuse("Cone tip area value is invalid");
    }

    // The grid is applied to a copy. exportMap changes only after every check, the separator check
    // included, has passed.
    GefMap map = exportMap;
    for (int q = 1; q <= kGefQuantities; ++q) {
        // Fixed quantities are skipped here; applyFixedGefEntries sets them after the loop.
        if (isFixedGefQuantity(q)) continue;
        const GefGridCell cell = readGefGridCell(cells[static_cast<std::size_t>(q)]);
        if (cell.What == GefGridCell::Kind::NotANumber) return refuse(texts.ExportValueError + std::to_string(q), true);
        if (cell.What == GefGridCell::Kind::Number && (cell.Value < kFirstExportChannel || cell.Value > kChannelCount))
            return refuse(texts.ExportRangeError + std::to_string(q), true);
        // An empty cell drops the quantity from export; a number inside the range maps the
        // quantity to that channel.
        map[static_cast<std::size_t>(q)] =
            cell.What == GefGridCell::Kind::Empty ? kGefNotRead : static_cast<int>(cell.Value);
    }
    applyFixedGefEntries(map);
    if (o.SeparatorIndex < 0 || o.SeparatorIndex >= static_cast<int>(kGefSeparators.size()))
        return refuse("Please select column separator.");
    exportMap = map;
    return std::nullopt;
}

std::vector<int> writtenGefQuantities(const PresentationState& st, const GefMap& exportMap) {
    std::vector<int> out;
    // Quantity 1 is left out because gefReportBytes always writes it as column 1, the penetration
    // length. A quantity is written only when its channel is mapped, present in the sounding and
    // flagged for export.
    for (int q = 2; q <= kGefQuantities; ++q) {
        const int c = exportMap[static_cast<std::size_t>(q)];
        if (c > 0 && st.CurrentSounding.has(c) && st.Settings.ExportFlags[static_cast<std::size_t>(c)] != 0)
            out.push_back(q);
    }
    return out;
}

std::string gefChildFileName(const std::string& fileName, int run) {
    // Only '/' separates folders here. For example, "/data/a.gef" with run 2 gives
    // "/data/_diss_2a.gef".
    const std::size_t slash = fileName.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    return folder + "_diss_" + std::to_string(run) + fileNameOnly(fileName);
}

std::string gefReportBytes(const PresentationState& st, const GefExportOptions& o, const GefMap& exportMap,
                           const std::string& fileName, const GefTexts& texts) {
    const TDaneSondowania& s = st.CurrentSounding;
    const std::vector<int> quantities = writtenGefQuantities(st, exportMap);
    const std::string sep(1, o.separator());
    Lines l;
    l << "#GEFID = 1,1,0";
    l << "#PROCEDURECODE = GEF-CPT-Report,1,1,0,-";
    l << companyLine(o);
    l << "#PROJECTID = " + o.ProjectId;
    fileLines(l, o);
    // One column for depth plus one per written quantity, numbered from 2 in the lines below.
    l << "#COLUMN = " + std::to_string(1 + quantities.size());
    l << "#LASTSCAN = " + std::to_string(s.Count);
    l << "#COLUMNINFO = 1, m, penetration length, 1";
    for (std::size_t k = 0; k < quantities.size(); ++k) l << columnInfo(texts, static_cast<int>(k + 2), quantities[k]);
    // Only data columns get a void value; the depth column has none.
    for (std::size_t k = 0; k < quantities.size(); ++k) l << "#COLUMNVOID = " + std::to_string(k + 2) + ",9999.0000";
    measurementLines(l, s, o);
    if (o.ExportDissipation) {
        // Runs are numbered from 1. Each #CHILD line names the file WriteGefFile writes for that
        // run, without its folder, so the reader can look for it next to the report.
        for (int r = 1; r <= st.DissipationTests.Count(); ++r)
            l << "#CHILD = " + std::to_string(r) + "," + fileNameOnly(gefChildFileName(fileName, r)) + "," +
                     formatFixed(st.DissipationTests.Runs[static_cast<std::size_t>(r - 1)].Depth, 2, missingText(2)) +
                     ", m, penetration length, 2, dissipation test";
    }
    l << "#EOH=";
    std::vector<int> decimals;
    // Decimals are worked out once per quantity before the rows, because writtenDecimals scans
    // every sample of the channel.
    for (const int q : quantities) decimals.push_back(writtenDecimals(st, exportMap[static_cast<std::size_t>(q)]));
    const float* depth = s.Depth();
    for (int i = 0; i < s.Count; ++i) {
        // The number of decimals for depth is chosen per value by filetext::depthDecimals.
        std::string line = formatFixed(depth[i], filetext::depthDecimals(depth[i]), missingText(2));
        for (std::size_t k = 0; k < quantities.size(); ++k) {
            const int c = exportMap[static_cast<std::size_t>(quantities[k])];
            const double v = s.channel(c)[i];
            // Missing samples are written as kMissing with the column's decimals.
            line += sep + formatFixed(isMissing(v) ? kMissing : v, decimals[k], missingText(decimals[k]));
        }
        // Each data line also ends with a separator.
        l << line + sep;
    }
    return l.bytes();
}

std::string gefDissReportBytes(const PresentationState& st, const GefExportOptions& o, const std::string& parentName,
                               int run, const GefTexts& texts) {
    // `run` is 1-based. std::vector::at throws when it is outside the runs.
    const DissipationRun& d = st.DissipationTests.Runs.at(static_cast<std::size_t>(run - 1));
    const std::string sep(1, o.separator());
    Lines l;
    l << "#GEFID = 1,1,0";
    // The parent is given by file name only. ReadGefDissReport accepts the child only when this
    // name matches its parent's base name, ignoring case.
    l << "#PARENT = " + parentName + ", " + formatFixed(d.Depth, 2, missingText(2)) + ", m, penetration length";
    l << companyLine(o);
    l << "#PROJECTID = " + o.ProjectId;
    // ReadGefDissReport accepts this code, compared in upper case, together with the fields 1, 0,
    // 0.
    l << "#REPORTCODE = GEF-DISS-Report,1,0,0";
    fileLines(l, o);
    l << "#COLUMN = 2";
    l << "#LASTSCAN = " + std::to_string(d.SampleCount());
    // Quantity 12 in column 1 and quantity 6 in column 2 are the ones ReadGefDissReport takes as
    // time and pressure.
    l << columnInfo(texts, 1, 12);
    l << columnInfo(texts, 2, 6);
    l << "#COLUMNVOID = 1,9999.0000";
    l << "#COLUMNVOID = 2,9999.0000";
    measurementLines(l, st.CurrentSounding, o);
    l << "#EOH=";
    // Pressure values use the decimals set for channel ChannelU.
    const int decimals = st.Settings.Decimals[ChannelU];
    for (int i = 0; i < d.SampleCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        l << formatFixed(d.Times[k], 2, missingText(2)) + sep +
                 formatFixed(d.Values[k], decimals, missingText(decimals)) + sep;
    }
    return l.bytes();
}

bool WriteGefFile(const PresentationState& st, const GefExportOptions& o, const GefMap& exportMap,
                  const std::string& fileName, const GefTexts& texts, std::string* error) {
    // The main report is written first. If it fails, no dissipation file is written.
    if (!writeBytes(fileName, gefReportBytes(st, o, exportMap, fileName, texts), error)) return false;
    if (!o.ExportDissipation) return true;
    // Children are written in run order, and writing stops at the first failure. Files written
    // before it stay on disk.
    for (int r = 1; r <= st.DissipationTests.Count(); ++r)
        if (!writeBytes(gefChildFileName(fileName, r), gefDissReportBytes(st, o, fileNameOnly(fileName), r, texts),
                        error))
            return false;
    return true;
}

bool ExportGef(PresentationState& st, const std::string& fileName, GefExportPrompt& prompt, const GefTexts& texts,
               const QDate& today) {
    TGEFHeader header(st.settingsFolders());
    GefExportOptions options = gefExportDefaults(st, today);
    // Stored settings overwrite the defaults when the file can be read. Dissipation flags are then
    // set again from the runs present.
    ReadGefSettings(st.settingsFolders(), options);
    options.DissipationAvailable = st.DissipationTests.Count() > 0;
    options.ExportDissipation = options.DissipationAvailable;
    // A cancelled dialog returns before anything is saved or written.
    if (!prompt.editExport(options, header, st)) return false;
    if (!options.DissipationAvailable) options.ExportDissipation = false;

    platform::Prompter& prompter = platform::prompter();
    // Failing to save the map or settings only warns. The export itself still goes ahead.
    if (!header.SaveExportMap())
        prompter.warning(QStringLiteral("%1 cannot be written").arg(qpath(header.mapFileName())));
    if (!SaveGefSettings(st.settingsFolders(), options))
        prompter.warning(QStringLiteral("%1 cannot be written").arg(qpath(st.ConfigDir + kGefSettingsFile)));
    std::string error;
    if (!WriteGefFile(st, options, header.ExportMap, fileName, texts, &error)) {
        prompter.error(QStringLiteral("The GEF file cannot be written: %1").arg(QString::fromStdString(error)));
        return false;
    }
    return true;
}

}  // namespace presentation
