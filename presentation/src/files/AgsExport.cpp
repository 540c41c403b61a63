#include "presentation/files/AgsExport.h"

#include "presentation/PresentationState.h"
#include "presentation/files/AgsFile.h"
#include "presentation/files/TextLines.h"

#include <platform/AtomicFile.h>
#include <platform/Numbers.h>
#include <platform/Strings.h>

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace presentation {

namespace {

constexpr int kLastExportChannel = ChannelConductivity;
constexpr std::string_view kContinuationField = "\"<CONT>\",";
constexpr std::string_view kUnitsField = "<UNITS>";

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// One line of quoted fields, written whole (heading lines) or cut into pieces of fewer than 241
// characters at field separators (data lines).
class AgsLine {
public:
    void add(std::string_view field) {
        if (!text_.empty()) {
            separators_.push_back(text_.size());
            text_.push_back(',');
        }
        text_ += quoted(field);
    }
    bool empty() const { return text_.empty(); }
    void writeWhole(std::string& out) const { out.append(text_).append("\r\n"); }
    void writeCut(std::string& out) const {
        std::size_t start = 0;
        std::string_view prefix;
        while (true) {
            const std::string_view rest = std::string_view(text_).substr(start);
            if (prefix.size() + rest.size() < kAgsLongLine) break;
            std::size_t cut = std::string::npos;
            for (std::size_t sep : separators_)
                if (sep >= start && prefix.size() + (sep - start) < kAgsCutWithin) cut = sep;
            if (cut == std::string::npos) break;  // no separator near the start: the rest goes whole
            out.append(prefix).append(rest.substr(0, cut - start)).append("\r\n");
            start = cut + 1;
            prefix = kContinuationField;
        }
        out.append(prefix).append(std::string_view(text_).substr(start)).append("\r\n");
    }

private:
    std::string text_;
    std::vector<std::size_t> separators_;
};

// The heading line of a group and its units line, which has the marker in the first heading's place.
struct AgsHeadings {
    AgsLine Names, Units;
    void add(std::string_view heading, std::string_view unit) {
        Names.add("*" + std::string(heading));
        Units.add(Units.empty() ? kUnitsField : unit);
    }
    void write(std::string& out, std::string_view group) const {
        AgsLine groupLine;
        groupLine.add("**" + std::string(group));
        groupLine.writeWhole(out);
        Names.writeWhole(out);
        Units.writeWhole(out);
    }
};

// An optional value of a header group, with the standard unit of its heading.
struct HeaderValue {
    std::string_view Heading;
    const std::string* Value;
    std::string_view Unit;
};

// A group line, the heading and units lines and the one data line of a header group: the required
// field, then each optional value that is not blank.
void writeHeaderGroup(std::string& out, std::string_view group, std::string_view requiredHeading,
                      std::string_view requiredValue, std::initializer_list<HeaderValue> optional) {
    AgsHeadings headings;
    AgsLine values;
    headings.add(requiredHeading, {});
    values.add(requiredValue);
    for (const HeaderValue& h : optional) {
        const std::string_view v = platform::trimmedView(*h.Value);
        if (v.empty()) continue;
        headings.add(h.Heading, h.Unit);
        values.add(v);
    }
    headings.write(out, group);
    values.writeCut(out);
}

// A sample in the file's unit (`v` multiplied by `factor`); a missing value is an empty cell.
std::string sampleText(double v, double factor, int decimals) {
    if (!std::isfinite(v) || isMissing(v)) return {};
    return platform::formatFixed(v * factor, decimals);
}

}  // namespace

AgsExportOptions AgsExportDefaults(const TDaneSondowania& s) {
    AgsExportOptions o;
    static_cast<AgsHeaderValues&>(o) = AgsHeaderOf(s);
    o.Comments = o.Comments.substr(0, kAgsCommentsWidth);
    for (int code = 0; code <= kLastExportChannel; ++code) {
        if (code != 0 && !s.has(code)) continue;
        TChannel c;
        c.Code = code;
        AgsChannelHeading(code, c.Heading);
        o.AgsExportChannels.push_back(std::move(c));
    }
    return o;
}

AgsRequiredField AgsMissingRequiredField(const AgsExportOptions& o) {
    if (platform::trimmedView(o.TestNo).empty()) return AgsRequiredField::TestNo;
    if (platform::trimmedView(o.ProjectId).empty()) return AgsRequiredField::ProjectId;
    return AgsRequiredField::None;
}

std::string AgsFileBytes(const AgsExportOptions& o, const TDaneSondowania& s, const PresentationSettings& settings) {
    std::string out;
    // The date is written as typed, in no fixed form: its unit stays blank.
    writeHeaderGroup(out, "PROJ", "PROJ_ID", o.ProjectId,
                     {{"PROJ_NAME", &o.ProjectName, {}},
                      {"PROJ_CLNT", &o.Client, {}},
                      {"PROJ_MEMO", &o.Comments, {}},
                      {"PROJ_DATE", &o.Date, {}}});
    const std::string_view testNo = platform::trimmedView(o.TestNo);
    writeHeaderGroup(out, "HOLE", "HOLE_ID", testNo,
                     {{"HOLE_LOCX", &o.X, "m"}, {"HOLE_LOCY", &o.Y, "m"}, {"HOLE_LOCZ", &o.Z, "m"},
                      {"HOLE_CREW", &o.Operator, {}}});

    // The depth is always written, the cone number right after it; then the chosen channels.
    const std::string_view coneNo = platform::trimmedView(o.ConeNo);
    std::vector<int> channels;
    for (const TChannel& c : o.AgsExportChannels)
        if (c.Selected && c.Code >= 1 && c.Code <= kLastExportChannel && s.has(c.Code)) channels.push_back(c.Code);
    // Each channel in the standard unit of its heading, which the units line names.
    AgsHeadings headings;
    headings.add("HOLE_ID", {});
    std::string heading;
    AgsChannelHeading(0, heading);
    headings.add(heading, AgsExportUnit(0));
    if (!coneNo.empty()) headings.add("STCN_REF", {});
    for (int code : channels) {
        AgsChannelHeading(code, heading);
        headings.add(heading, AgsExportUnit(code));
    }
    headings.write(out, "STCN");
    for (int i = 0; i < std::min(s.Count, kMaxSamples); ++i) {
        AgsLine row;
        row.add(testNo);
        row.add(sampleText(s.Depth()[i], AgsExportFactor(0), 3));
        if (!coneNo.empty()) row.add(coneNo);
        for (int code : channels)
            row.add(sampleText(s.channel(code)[i], AgsExportFactor(code),
                               settings.Decimals[static_cast<std::size_t>(code)]));
        row.writeCut(out);
    }
    return out;
}

AgsExportResult ExportAgs(const PresentationState& st, const std::string& fileName, AgsExportPrompt& prompt,
                          QString* error) {
    AgsExportOptions options = AgsExportDefaults(st.CurrentSounding);
    if (!prompt.editExportOptions(options)) return AgsExportResult::Cancelled;
    if (AgsMissingRequiredField(options) != AgsRequiredField::None) {
        if (error != nullptr) *error = QStringLiteral("The test number and the project id must not be empty");
        return AgsExportResult::Failed;
    }
    const std::string bytes = AgsFileBytes(options, st.CurrentSounding, st.Settings);
    return platform::writeFileAtomically(qpath(fileName),
                                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), error)
               ? AgsExportResult::Written
               : AgsExportResult::Failed;
}

}  // namespace presentation
