#include "presentation/files/AgsFile.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"
#include "presentation/model/Sounding.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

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

constexpr std::string_view kContinuation = "<CONT>";
constexpr std::string_view kUnits = "<UNITS>";

// The last value of that heading in the group, when a row gave it one.
void takeText(const TAgsGroup& g, std::string_view heading, std::string& target) {
    if (const TAgsColumn* c = g.column(heading); c != nullptr && c->TextRead) target = c->Text;
}

// A number the sounding's samples can hold.
std::optional<double> sampleNumber(std::string_view text) {
    const auto v = platform::parseFloat(text);
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return v;
}

// Puts the fields of `rest` into row `row` of `g`, from column `k` on; `k` ends after the last field
// taken. Fields beyond the group's headings are dropped.
void takeFields(TAgsGroup& g, int row, std::size_t& k, std::string_view rest, bool skipContinuation) {
    while (!rest.empty()) {
        std::string field = CutAgsField(rest);
        if (skipContinuation && platform::upper(field) == kContinuation) continue;
        if (k < g.Columns.size()) {
            TAgsColumn& c = g.Columns[k];
            if (c.ChannelCode >= 0) {
                if (const auto v = sampleNumber(platform::trimmedView(field))) {
                    if (c.Values.size() < static_cast<std::size_t>(row)) c.Values.resize(static_cast<std::size_t>(row));
                    c.Values[static_cast<std::size_t>(row - 1)] = *v;
                }
            }
            c.Text = std::move(field);
            c.TextRead = true;
        }
        ++k;
    }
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

std::string CutAgsField(std::string_view& rest) {
    rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
    if (rest.empty() || rest.front() != '"') {
        const std::size_t comma = rest.find(',');
        std::string field(platform::trimmedView(rest.substr(0, comma)));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        return field;
    }
    std::string field;
    std::size_t at = 1;
    while (true) {
        const std::size_t quote = rest.find('"', at);
        if (quote == std::string_view::npos) {  // an unclosed quote runs to the end of the line
            field.append(rest.substr(at));
            rest = {};
            return field;
        }
        field.append(rest.substr(at, quote - at));
        if (quote + 1 < rest.size() && rest[quote + 1] == '"') {
            field.push_back('"');
            at = quote + 2;
            continue;
        }
        const std::size_t comma = rest.find(',', quote + 1);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        return field;
    }
}

TAgsSections ParseAgs(std::string_view text) {
    TAgsSections groups(1);
    std::size_t current = 0;
    std::size_t nextColumn = 0;  // where a continuation line goes on in the current row
    for (std::string_view line : lineViews(text)) {
        line = platform::trimmedView(line);
        if (line.empty()) continue;
        std::string_view rest = line;
        const std::string first = CutAgsField(rest);
        const std::string firstUpper = platform::upper(first);
        TAgsGroup& g = groups[current];
        if (firstUpper == kUnits) continue;
        if (first.starts_with("**")) {
            TAgsGroup added;
            added.Name = platform::upper(platform::trimmedView(std::string_view(first).substr(2)));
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
                g.Columns.push_back(std::move(c));
            }
        } else if (firstUpper == kContinuation) {
            if (g.RowCount > 0) takeFields(g, g.RowCount, nextColumn, rest, true);
        } else {
            ++g.RowCount;
            nextColumn = 0;
            takeFields(g, g.RowCount, nextColumn, line, false);
        }
    }
    return groups;
}

const TAgsGroup* AgsDataGroup(const TAgsSections& groups) {
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
        if (g->Name == "STCN") return &*g;
    return nullptr;
}

AgsHeaderValues AgsHeaderLabels(const TAgsSections& groups) {
    AgsHeaderValues h;
    for (const TAgsGroup& g : groups) {
        if (g.Name == "STCN") {
            takeText(g, "HOLE_ID", h.TestNo);
            takeText(g, "STCN_REF", h.ConeNo);
        } else if (g.Name == "PROJ") {
            takeText(g, "PROJ_ID", h.ProjectId);
            takeText(g, "PROJ_NAME", h.ProjectName);
            takeText(g, "PROJ_LOC", h.Location);
            takeText(g, "PROJ_CLNT", h.Client);
            takeText(g, "PROJ_MEMO", h.Comments);
            takeText(g, "PROJ_DATE", h.Date);
        } else if (g.Name == "HOLE") {
            takeText(g, "HOLE_ID", h.TestNo);
            takeText(g, "HOLE_LOCX", h.X);
            takeText(g, "HOLE_LOCY", h.Y);
            takeText(g, "HOLE_LOCZ", h.Z);
            takeText(g, "HOLE_CREW", h.Operator);
        }
    }
    return h;
}

bool ApplyAgsImport(const TAgsSections& groups, TDaneSondowania& s, bool* truncated) {
    const TAgsGroup* data = AgsDataGroup(groups);
    if (data == nullptr) return false;
    const int rows = std::min(data->RowCount, kMaxSamples);
    if (truncated != nullptr) *truncated = data->RowCount > kMaxSamples;
    for (const TAgsColumn& c : data->Columns) {
        if (c.ChannelCode < 0) continue;
        float* samples = c.ChannelCode == 0 ? s.Depth() : s.NeedChannel(c.ChannelCode);
        if (c.ChannelCode == 0) s.Count = rows;
        for (int r = 1; r <= rows; ++r) {
            const double v = c.value(r);
            float& sample = samples[r - 1];
            if (isMissing(v))
                sample = r == 1 ? 0.0f : samples[r - 2];
            else
                sample = static_cast<float>(AgsScaledChannel(c.ChannelCode) ? v / 1000.0 : v);
        }
    }
    ApplyAgsHeader(AgsHeaderLabels(groups), s);
    return true;
}

ReadOutcome ReadAgsFile(PresentationState& /*st*/, TDaneSondowania& staged, const std::string& fileName,
                        bool interactive, AgsImportPrompt& prompt, const AgsTexts& texts) {
    platform::Prompter& prompter = platform::prompter();
    const auto bytes = fileExists(fileName) ? readFileBytes(fileName, kMaxTestFileLines) : std::nullopt;
    if (!bytes) {
        prompter.error(platform::fromCp1250(texts.FilePrefix) + qpath(fileName) +
                       platform::fromCp1250(texts.DoesNotExist));
        return ReadOutcome::Failed;
    }
    const TAgsSections groups = ParseAgs(*bytes);
    if (interactive) {
        if (!prompt.confirmImport(groups)) return AgsDataGroup(groups) ? ReadOutcome::Cancelled : ReadOutcome::Failed;
    } else if (AgsDataGroup(groups) == nullptr) {
        prompter.warning(platform::fromCp1250(texts.NoDataSection));
        return ReadOutcome::Failed;
    }
    bool truncated = false;
    if (!ApplyAgsImport(groups, staged, &truncated)) return ReadOutcome::Failed;
    if (truncated)
        prompter.warning(qpath(fileName) + ": only the first " + QString::number(kMaxSamples) + " data rows are read");
    staged.updateAfterLoad();
    return ReadOutcome::Read;
}

}  // namespace presentation
