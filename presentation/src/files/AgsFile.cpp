#include "presentation/files/AgsFile.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"
#include "presentation/model/Sounding.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace presentation {

namespace {

struct HeadingCode {
    std::string_view Heading;
    int Code;
};

// Headings of the STCN group and the channel each fills; the first row of a code is its heading when
// written.
constexpr std::array<HeadingCode, 11> AgsHeadingTable{{
    {"HOLE_ID", -1},
    {"STCN_DPTH", 0},
    {"STCN_REF", -1},
    {"STCN_RES", ChannelQc},
    {"STCN_FRES", ChannelFs},
    {"STCN_PWP1", ChannelU},
    {"STCN_PWP2", -1},
    {"STCN_PWP3", -1},
    {"STCN_CON", ChannelConductivity},
    {"STCN_TEMP", ChannelTemperature},
    {"STCN_SLP1", ChannelTilt},
}};

// What a channel measures, for the units a file may give it.
enum class Quantity { Depth, Pressure, Angle, Temperature, Conductivity };

Quantity quantityOf(int code) {
    switch (code) {
    case 0: return Quantity::Depth;
    case ChannelTilt: return Quantity::Angle;
    case ChannelTemperature: return Quantity::Temperature;
    case ChannelConductivity: return Quantity::Conductivity;
    default: return Quantity::Pressure;  // qc, fs, u
    }
}

// The units the reader knows, in upper case, each with how many of it make the sounding's unit of its
// quantity (m, MPa, degree, degree Celsius, mS/m).
struct AgsUnit {
    std::string_view Upper;
    Quantity Of;
    double PerSoundingUnit;
};
constexpr std::array<AgsUnit, 13> kAgsUnits{{
    {"M", Quantity::Depth, 1.0},
    {"MN/M2", Quantity::Pressure, 1.0},
    {"MPA", Quantity::Pressure, 1.0},
    {"KN/M2", Quantity::Pressure, 1000.0},
    {"KPA", Quantity::Pressure, 1000.0},
    {"DEG", Quantity::Angle, 1.0},
    {"\xB0", Quantity::Angle, 1.0},  // the degree sign (Windows-1250)
    {"DEGC", Quantity::Temperature, 1.0},
    {"\xB0" "C", Quantity::Temperature, 1.0},
    {"MS/M", Quantity::Conductivity, 1.0},
    {"S/M", Quantity::Conductivity, 0.001},
    {"MS/CM", Quantity::Conductivity, 0.01},
    {"US/CM", Quantity::Conductivity, 10.0},
}};

// How many of `unit` make the sounding's unit of quantity `q`; none for a unit the reader does not know
// for that quantity.
std::optional<double> perSoundingUnit(Quantity q, std::string_view unit) {
    const std::string upper = platform::upper(platform::trimmedView(unit));
    for (const AgsUnit& u : kAgsUnits)
        if (u.Of == q && u.Upper == upper) return u.PerSoundingUnit;
    return std::nullopt;
}

// The standard units of the headings the export writes, by channel code 0..6.
constexpr std::array<std::string_view, 7> kExportUnits{"m", "MN/m2", "kN/m2", "kN/m2", "deg", "DegC", "mS/m"};

constexpr std::string_view kContinuation = "<CONT>";
constexpr std::string_view kUnits = "<UNITS>";

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The last value of that heading in the group, when a row gave it one.
void takeText(const TAgsGroup& g, std::string_view heading, std::string& target) {
    if (const TAgsColumn* c = g.column(heading); c != nullptr && c->TextRead) target = c->Text;
}

// The last value of that heading in the rows of hole `hole` (an index of the group's HoleIds).
void takeHoleText(const TAgsGroup& g, int hole, std::string_view heading, std::string& target) {
    const TAgsColumn* c = g.column(heading);
    if (c != nullptr && hole >= 0 && static_cast<std::size_t>(hole) < c->TextByHole.size())
        target = c->TextByHole[static_cast<std::size_t>(hole)];
}

// CutAgsField without copying: the field's text lies in the line, or, where doubled quotes had to be
// undone, in `scratch`.
std::string_view cutFieldView(std::string_view& rest, std::string& scratch) {
    rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
    if (rest.empty() || rest.front() != '"') {
        const std::size_t comma = rest.find(',');
        const std::string_view field = platform::trimmedView(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        return field;
    }
    const auto after = [&rest](std::size_t quote) {
        const std::size_t comma = rest.find(',', quote + 1);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    };
    std::size_t quote = rest.find('"', 1);
    if (quote == std::string_view::npos) {  // an unclosed quote runs to the end of the line
        const std::string_view field = rest.substr(1);
        rest = {};
        return field;
    }
    if (quote + 1 >= rest.size() || rest[quote + 1] != '"') {
        const std::string_view field = rest.substr(1, quote - 1);
        after(quote);
        return field;
    }
    scratch.clear();
    std::size_t at = 1;
    while (true) {
        quote = rest.find('"', at);
        if (quote == std::string_view::npos) {
            scratch.append(rest.substr(at));
            rest = {};
            return scratch;
        }
        scratch.append(rest.substr(at, quote - at));
        if (quote + 1 < rest.size() && rest[quote + 1] == '"') {
            scratch.push_back('"');
            at = quote + 2;
            continue;
        }
        after(quote);
        return scratch;
    }
}

bool isContinuation(std::string_view field) {
    return field.size() == kContinuation.size() && platform::upper(field) == kContinuation;
}

// Puts one field into column `k` of row `row` (1-based) of `g`, the row of hole `hole` (-1 when the
// group tells no holes apart). Fields beyond the group's headings are dropped. A taken column's values
// get room for `rowsAtMost` rows at its first value, so that they are allocated once.
void takeField(TAgsGroup& g, int row, int hole, std::size_t k, std::string_view field, std::size_t rowsAtMost) {
    if (k >= g.Columns.size()) return;
    TAgsColumn& c = g.Columns[k];
    if (c.ChannelCode >= 0) {
        if (c.Values.empty()) c.Values.reserve(rowsAtMost);
        while (c.Values.size() < static_cast<std::size_t>(row)) c.Values.push_back(kNoValue);
        if (const auto v = sampleNumber(field)) c.Values[static_cast<std::size_t>(row - 1)] = *v;
    }
    // A blank cell gives no text: files name a hole's cone or crew on its first row only.
    if (platform::trimmedView(field).empty()) return;
    if (c.ChannelCode < 0 && hole >= 0) {
        if (c.TextByHole.size() <= static_cast<std::size_t>(hole))
            c.TextByHole.resize(static_cast<std::size_t>(hole) + 1);
        c.TextByHole[static_cast<std::size_t>(hole)].assign(field);
    }
    c.Text.assign(field);
    c.TextRead = true;
}

// Puts the fields of `rest` into row `row` of `g`, from column `k` on; `k` ends after the last field
// taken.
void takeFields(TAgsGroup& g, int row, int hole, std::size_t& k, std::string_view rest, bool skipContinuation,
                std::size_t rowsAtMost, std::string& scratch) {
    while (!rest.empty()) {
        const std::string_view field = cutFieldView(rest, scratch);
        if (skipContinuation && isContinuation(field)) continue;
        takeField(g, row, hole, k++, field, rowsAtMost);
    }
}

// The hole of a new row of `g` whose line is `line` and whose first field is `first`: its index in
// the group's HoleIds (a new id is appended), -1 when the group has no "HOLE_ID" heading.
int rowHole(TAgsGroup& g, std::string_view line, std::string_view first) {
    if (g.HoleColumn < 0) return -1;
    std::string_view id;
    std::string cut;
    if (g.HoleColumn == 0) {
        id = platform::trimmedView(first);
    } else {
        std::string_view rest = line;
        for (int k = 0; k < g.HoleColumn && !rest.empty(); ++k) CutAgsField(rest);
        if (!rest.empty()) cut = CutAgsField(rest);
        id = platform::trimmedView(cut);
    }
    // Rows of one hole mostly follow each other: the last row's hole is tried first.
    if (!g.RowHoles.empty() && g.HoleIds[static_cast<std::size_t>(g.RowHoles.back())] == id) return g.RowHoles.back();
    int hole = g.holeIndex(id);
    if (hole < 0) {
        g.HoleIds.emplace_back(id);
        hole = static_cast<int>(g.HoleIds.size()) - 1;
    }
    return hole;
}

// Which field of the sounding each header value stands for, and its width there (0 = any).
struct HeaderField {
    std::string AgsHeaderValues::*Value;
    std::string TDaneSondowania::*Field;
    std::size_t Width;
};
constexpr std::array<HeaderField, AgsHeaderValues::kCount> kHeaderFields{{
    {&AgsHeaderValues::TestNo, &TDaneSondowania::TestNo, 0},
    {&AgsHeaderValues::ProjectName, &TDaneSondowania::ProjectNo, 0},
    {&AgsHeaderValues::ProjectId, &TDaneSondowania::BoreholeNo, 0},
    {&AgsHeaderValues::Location, &TDaneSondowania::Location, 0},
    {&AgsHeaderValues::Client, &TDaneSondowania::Client, 0},
    {&AgsHeaderValues::Comments, &TDaneSondowania::Comments, 0},
    {&AgsHeaderValues::Date, &TDaneSondowania::Date, 12},
    {&AgsHeaderValues::X, &TDaneSondowania::X, 0},
    {&AgsHeaderValues::Y, &TDaneSondowania::Y, 0},
    {&AgsHeaderValues::Z, &TDaneSondowania::Z, 0},
    {&AgsHeaderValues::Operator, &TDaneSondowania::Operator, 0},
    {&AgsHeaderValues::ConeNo, &TDaneSondowania::ProbeNo, 16},
}};

}  // namespace

AgsHeaderValues AgsHeaderOf(const TDaneSondowania& s) {
    AgsHeaderValues h;
    for (const HeaderField& f : kHeaderFields) h.*f.Value = s.*f.Field;
    return h;
}

void ApplyAgsHeader(const AgsHeaderValues& h, TDaneSondowania& s) {
    for (const HeaderField& f : kHeaderFields) s.*f.Field = f.Width == 0 ? h.*f.Value : (h.*f.Value).substr(0, f.Width);
}

const TAgsColumn* TAgsGroup::column(std::string_view heading) const {
    for (const TAgsColumn& c : Columns)
        if (c.Heading == heading) return &c;
    return nullptr;
}

int TAgsGroup::holeIndex(std::string_view id) const {
    for (std::size_t i = 0; i < HoleIds.size(); ++i)
        if (HoleIds[i] == id) return static_cast<int>(i);
    return -1;
}

int AgsHeadingChannel(std::string_view heading) {
    for (const HeadingCode& h : AgsHeadingTable)
        if (h.Heading == heading) return h.Code;
    return -1;
}

void AgsChannelHeading(int code, std::string& heading) {
    for (const HeadingCode& h : AgsHeadingTable)
        if (h.Code == code) {
            heading = std::string(h.Heading);
            return;
        }
}

bool AgsScaledChannel(int code) { return code >= ChannelFs && code <= ChannelTemperature; }

double AgsColumnDivisor(const TAgsColumn& c) {
    return perSoundingUnit(quantityOf(c.ChannelCode), c.Unit).value_or(AgsScaledChannel(c.ChannelCode) ? 1000.0 : 1.0);
}

std::string_view AgsExportUnit(int code) {
    return code >= 0 && static_cast<std::size_t>(code) < kExportUnits.size() ? kExportUnits[static_cast<std::size_t>(code)]
                                                                              : std::string_view();
}

double AgsExportFactor(int code) { return perSoundingUnit(quantityOf(code), AgsExportUnit(code)).value_or(1.0); }

std::string CutAgsField(std::string_view& rest) {
    std::string scratch;
    return std::string(cutFieldView(rest, scratch));
}

TAgsSections ParseAgs(std::string_view text) {
    TAgsSections groups(1);
    std::size_t current = 0;
    std::size_t nextColumn = 0;  // where a continuation line goes on in the current row
    const std::vector<std::string_view> lines = lineViews(text);
    std::string firstScratch, scratch;  // the texts of fields that held doubled quotes
    for (std::string_view line : lines) {
        line = platform::trimmedView(line);
        if (line.empty()) continue;
        std::string_view rest = line;
        const std::string_view first = cutFieldView(rest, firstScratch);
        TAgsGroup& g = groups[current];
        if (first.starts_with("**")) {
            TAgsGroup added;
            added.Name = platform::upper(platform::trimmedView(first.substr(2)));
            groups.push_back(std::move(added));
            current = groups.size() - 1;
            nextColumn = 0;
        } else if (first.starts_with('*')) {
            std::string_view fields = line;
            while (!fields.empty()) {
                std::string heading = CutAgsField(fields);
                if (heading.starts_with('*')) heading.erase(0, 1);
                TAgsColumn c;
                c.Position = static_cast<int>(g.Columns.size()) + 1;
                c.Heading = platform::upper(platform::trimmedView(heading));
                if (g.Name == "STCN") {
                    c.ChannelCode = AgsHeadingChannel(c.Heading);
                    for (const TAgsColumn& earlier : g.Columns)
                        if (c.ChannelCode >= 0 && earlier.ChannelCode == c.ChannelCode) c.ChannelCode = -1;
                }
                if (c.Heading == "HOLE_ID" && g.HoleColumn < 0 && g.RowCount == 0)
                    g.HoleColumn = static_cast<int>(g.Columns.size());
                g.Columns.push_back(std::move(c));
            }
        } else if (first.size() == kUnits.size() && platform::upper(first) == kUnits) {
            // The units of the headings, the marker itself standing in the first heading's place.
            for (std::size_t k = 1; !rest.empty(); ++k) {
                const std::string_view unit = cutFieldView(rest, scratch);
                if (k < g.Columns.size()) g.Columns[k].Unit = platform::trimmedView(unit);
            }
        } else if (isContinuation(first)) {
            if (g.RowCount > 0)
                takeFields(g, g.RowCount, g.RowHoles.empty() ? -1 : g.RowHoles.back(), nextColumn, rest, true,
                           lines.size(), scratch);
        } else {
            ++g.RowCount;
            const int hole = rowHole(g, line, first);
            if (hole >= 0) {
                if (g.RowHoles.empty() && g.Name == "STCN") g.RowHoles.reserve(lines.size());
                g.RowHoles.push_back(hole);
            }
            takeField(g, g.RowCount, hole, 0, first, lines.size());
            nextColumn = 1;
            takeFields(g, g.RowCount, hole, nextColumn, rest, false, lines.size(), scratch);
        }
    }
    return groups;
}

const TAgsGroup* AgsDataGroup(const TAgsSections& groups) {
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
        if (g->Name == "STCN") return &*g;
    return nullptr;
}

std::vector<AgsHole> AgsHoles(const TAgsGroup& data) {
    std::vector<AgsHole> holes;
    if (data.RowCount <= 0) return holes;
    holes.resize(data.HoleIds.empty() ? 1 : data.HoleIds.size());
    for (std::size_t i = 0; i < data.HoleIds.size(); ++i) holes[i].Id = data.HoleIds[i];
    const TAgsColumn* depth = nullptr;
    for (const TAgsColumn& c : data.Columns)
        if (c.ChannelCode == 0) depth = &c;
    for (int r = 1; r <= data.RowCount; ++r) {
        AgsHole& h =
            holes[data.RowHoles.empty() ? 0 : static_cast<std::size_t>(data.RowHoles[static_cast<std::size_t>(r - 1)])];
        ++h.Rows;
        const double d = depth != nullptr ? depth->value(r) : kNoValue;
        if (std::isnan(d) || isMissing(d)) continue;
        if (std::isnan(h.Top) || d < h.Top) h.Top = d;
        if (std::isnan(h.Bottom) || d > h.Bottom) h.Bottom = d;
    }
    return holes;
}

std::string AgsHoleLabel(const AgsHole& hole) {
    std::string out = hole.Id + ": " + std::to_string(hole.Rows) + (hole.Rows == 1 ? " row" : " rows");
    if (!std::isnan(hole.Top))
        out += ", " + platform::formatFixed(hole.Top, 2) + " - " + platform::formatFixed(hole.Bottom, 2) + " m";
    return out;
}

AgsHeaderValues AgsHeaderLabels(const TAgsSections& groups, std::size_t hole) {
    AgsHeaderValues h;
    const TAgsGroup* data = AgsDataGroup(groups);
    // The chosen hole's id, when the data group tells holes apart.
    const std::string* holeId = data != nullptr && hole < data->HoleIds.size() ? &data->HoleIds[hole] : nullptr;
    for (const TAgsGroup& g : groups) {
        if (g.Name == "STCN") {
            if (&g == data && holeId != nullptr) {
                takeHoleText(g, static_cast<int>(hole), "STCN_REF", h.ConeNo);
            } else {
                takeText(g, "HOLE_ID", h.TestNo);
                takeText(g, "STCN_REF", h.ConeNo);
            }
        } else if (g.Name == "PROJ") {
            takeText(g, "PROJ_ID", h.ProjectId);
            takeText(g, "PROJ_NAME", h.ProjectName);
            takeText(g, "PROJ_LOC", h.Location);
            takeText(g, "PROJ_CLNT", h.Client);
            takeText(g, "PROJ_MEMO", h.Comments);
            takeText(g, "PROJ_DATE", h.Date);
        } else if (g.Name == "HOLE") {
            if (holeId != nullptr && g.HoleColumn >= 0) {
                // The location of the imported hole only: another hole's would label the test wrongly.
                const int at = g.holeIndex(*holeId);
                for (auto [heading, target] : {std::pair{"HOLE_LOCX", &h.X}, std::pair{"HOLE_LOCY", &h.Y},
                                               std::pair{"HOLE_LOCZ", &h.Z}, std::pair{"HOLE_CREW", &h.Operator}})
                    if (at >= 0) takeHoleText(g, at, heading, *target);
                continue;
            }
            takeText(g, "HOLE_ID", h.TestNo);
            takeText(g, "HOLE_LOCX", h.X);
            takeText(g, "HOLE_LOCY", h.Y);
            takeText(g, "HOLE_LOCZ", h.Z);
            takeText(g, "HOLE_CREW", h.Operator);
        }
    }
    if (holeId != nullptr) h.TestNo = *holeId;
    return h;
}

bool ApplyAgsImport(const TAgsSections& groups, TDaneSondowania& s, std::size_t hole, bool* truncated) {
    const TAgsGroup* data = AgsDataGroup(groups);
    if (data == nullptr) return false;
    // An empty cell, a text and the file's 9999 give no value.
    const auto given = [](double v) { return !std::isnan(v) && !isMissing(v); };
    const TAgsColumn* depthColumn = nullptr;
    for (const TAgsColumn& c : data->Columns)
        if (c.ChannelCode == 0) depthColumn = &c;

    // The rows of the chosen hole, each with its depth: a row without one repeats the depth before it.
    struct Row {
        int Number;  // 1-based in the group
        float Depth;
    };
    std::vector<Row> rows;
    for (int r = 1; r <= data->RowCount; ++r) {
        if (!data->RowHoles.empty() &&
            static_cast<std::size_t>(data->RowHoles[static_cast<std::size_t>(r - 1)]) != hole)
            continue;
        const double v = depthColumn != nullptr ? depthColumn->value(r) : kNoValue;
        rows.push_back({r, given(v) ? static_cast<float>(v) : (rows.empty() ? 0.0f : rows.back().Depth)});
    }
    // The samples follow the depth, whatever order the file lists the rows in.
    if (depthColumn != nullptr)
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Depth < b.Depth; });
    if (truncated != nullptr) *truncated = rows.size() > static_cast<std::size_t>(kMaxSamples);
    if (rows.size() > static_cast<std::size_t>(kMaxSamples)) rows.resize(static_cast<std::size_t>(kMaxSamples));
    const auto count = static_cast<int>(rows.size());

    if (depthColumn != nullptr) {
        float* depth = s.Depth();
        s.Count = count;
        for (int i = 0; i < count; ++i) depth[i] = rows[static_cast<std::size_t>(i)].Depth;
    }
    for (const TAgsColumn& c : data->Columns) {
        if (c.ChannelCode <= 0) continue;
        const double divisor = AgsColumnDivisor(c);
        const auto sample = [&](const Row& r) {
            const double v = c.value(r.Number);
            return given(v) ? static_cast<float>(v / divisor) : kMissing;
        };
        // A channel that holds no value in this hole is no measurement: it is not created.
        if (std::all_of(rows.begin(), rows.end(), [&](const Row& r) { return isMissing(sample(r)); })) continue;
        float* samples = s.NeedChannel(c.ChannelCode);
        for (int i = 0; i < count; ++i) samples[i] = sample(rows[static_cast<std::size_t>(i)]);
    }
    ApplyAgsHeader(AgsHeaderLabels(groups, hole), s);
    return true;
}

ReadOutcome ReadAgsFile(PresentationState& /*st*/, TDaneSondowania& staged, const std::string& fileName,
                        bool interactive, AgsImportPrompt& prompt, const AgsTexts& texts) {
    platform::Prompter& prompter = platform::prompter();
    // The whole file: it holds many holes and groups in any order. The row limit is the chosen hole's.
    const auto tooLarge = [&] {
        prompter.error(QStringLiteral("The AGS file %1 is larger than %2 MiB: it is not read.")
                           .arg(qpath(fileName))
                           .arg(kMaxAgsFileBytes >> 20));
        return ReadOutcome::Failed;
    };
    if (QFileInfo(qpath(fileName)).size() > static_cast<qint64>(kMaxAgsFileBytes)) return tooLarge();
    const auto bytes = fileExists(fileName) ? readFileBytes(fileName, SIZE_MAX, kMaxAgsFileBytes + 1) : std::nullopt;
    if (!bytes) {
        prompter.error(platform::fromCp1250(texts.FilePrefix) + qpath(fileName) +
                       platform::fromCp1250(texts.DoesNotExist));
        return ReadOutcome::Failed;
    }
    if (bytes->size() > kMaxAgsFileBytes) return tooLarge();  // grown while it was read
    return ReadAgsBytes(staged, *bytes, fileName, interactive, prompt, texts);
}

ReadOutcome ReadAgsBytes(TDaneSondowania& staged, std::string_view bytes, const std::string& fileName,
                         bool interactive, AgsImportPrompt& prompt, const AgsTexts& texts) {
    platform::Prompter& prompter = platform::prompter();
    const TAgsSections groups = ParseAgs(bytes);
    const TAgsGroup* data = AgsDataGroup(groups);
    if (data == nullptr) {
        // Nothing to import: said once, without a dialog to confirm nothing.
        prompter.warning(platform::fromCp1250(texts.NoDataSection));
        return ReadOutcome::Failed;
    }
    const std::vector<AgsHole> holes = AgsHoles(*data);
    std::size_t hole = 0;
    if (interactive && !prompt.confirmImport(groups, holes, hole)) return ReadOutcome::Cancelled;
    if (!holes.empty() && hole >= holes.size()) return ReadOutcome::Cancelled;
    bool truncated = false;
    if (!ApplyAgsImport(groups, staged, hole, &truncated)) return ReadOutcome::Failed;
    // Without the question the user would not know that the file holds other tests than the one shown.
    if (!interactive && holes.size() > 1)
        prompter.info(QStringLiteral("%1 holds %2 holes: the first, %3, is shown; File > Load offers the others.")
                          .arg(qpath(fileName))
                          .arg(holes.size())
                          .arg(platform::fromCp1250(holes[hole].Id)));
    if (truncated)
        prompter.warning(qpath(fileName) + ": only the first " + QString::number(kMaxSamples) + " data rows of " +
                         (holes.empty() || holes[hole].Id.empty() ? QStringLiteral("the test")
                                                                  : platform::fromCp1250(holes[hole].Id)) +
                         " are read");
    staged.updateAfterLoad();
    return ReadOutcome::Read;
}

}  // namespace presentation
