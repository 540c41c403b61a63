// AGS files as the presentation program imports them, and the export of what was imported.
// Input: the file's bytes.
// Properties:
//  - the parse keeps, per group, a column per heading and a row count; taken columns never hold more
//    values than their group has rows;
//  - a group with a HOLE_ID heading gives each row a hole, and the holes' rows add up to the group's;
//  - an import either fails without a data group or fills at most 10,000 samples, all of one hole;
//  - the exported file reads back with the same sample count, channels and header values (when the
//    test number and project id do not begin like the format's own marker fields; the cone number only
//    when there are samples, whose rows carry it).
// Under libFuzzer the file and the export are imported from their bytes, so that an input costs only the
// AGS code. The replay of the seeds and of saved inputs also imports both from a file, as the program
// opens it, and checks that the file gives the same outcome and sounding as its bytes.
#include "PresentationFuzz.h"

#include <presentation/files/AgsExport.h>
#include <presentation/files/AgsFile.h>

#include <platform/Strings.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Takes the last hole the file offers.
struct AcceptAll : presentation::AgsImportPrompt {
    bool confirmImport(const presentation::TAgsSections& groups, const std::vector<presentation::AgsHole>& holes,
                       std::size_t& hole) override {
        hole = holes.empty() ? 0 : holes.size() - 1;
        for (const presentation::AgsHole& h : holes) (void)presentation::AgsHoleLabel(h);
        (void)presentation::AgsHeaderLabels(groups, hole);
        return presentation::AgsDataGroup(groups) != nullptr;
    }
};

// A sample that the export writes as the file's 9999 once rounded to its column's decimals (in the unit of
// its heading: fs and u in kN/m2), which reads back as missing.
bool writtenAsMissing(int channel, float v) {
    const double factor = presentation::AgsExportFactor(channel);
    return std::fabs(static_cast<double>(v) * factor - 9999.0) < 1.0;
}

// A first field that the reader takes for a group, heading, units or continuation line.
bool looksLikeMarker(std::string_view text) {
    const std::string u = platform::upper(text);
    return u.starts_with("*") || u == "<UNITS>" || u == "<CONT>";
}

// The same outcome, samples (bit for bit), channels and header values.
void checkSameImport(presentation::ReadOutcome byBytes, const presentation::TDaneSondowania& a,
                     presentation::ReadOutcome byPath, const presentation::TDaneSondowania& b) {
    using namespace presentation;
    FUZZ_CHECK(byPath == byBytes, "the file and its bytes import with different outcomes");
    FUZZ_CHECK(a.Count == b.Count, "the file gives " + std::to_string(b.Count) + " samples, its bytes " +
                                       std::to_string(a.Count));
    for (int c = 0; c <= kChannelCount; ++c) {
        FUZZ_CHECK(a.has(c) == b.has(c), "channel " + std::to_string(c) + " differs in presence");
        if (c == 0 || a.has(c))
            FUZZ_CHECK(std::memcmp(a.channel(c), b.channel(c), sizeof(float) * static_cast<std::size_t>(a.Count)) == 0,
                       "channel " + std::to_string(c) + " differs");
    }
    const AgsHeaderValues ha = AgsHeaderOf(a);
    const AgsHeaderValues hb = AgsHeaderOf(b);
    for (std::size_t i = 0; i < AgsHeaderValues::kCount; ++i)
        FUZZ_CHECK(*ha.fields()[i] == *hb.fields()[i], "header value " + std::to_string(i) + " differs");
}

// Imports `bytes` from a file as the program opens it (replay only) and compares with the import of
// the bytes.
void checkByPath(std::string_view bytes, AcceptAll& prompt, presentation::ReadOutcome byBytes,
                 const presentation::TDaneSondowania& imported) {
    using namespace presentation;
    fuzz::PresentationRun& run = fuzz::presentationRun("ags");
    PresentationState& st = run.next();
    const std::string path = run.path("fuzz.ags");
    fuzz::writeFile(path, bytes);
    TDaneSondowania byPath;
    const ReadOutcome outcome = ReadAgsFile(st, byPath, path, true, prompt, AgsTexts{});
    checkSameImport(byBytes, imported, outcome, byPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const TAgsSections groups = ParseAgs(input);
    FUZZ_CHECK(!groups.empty() && groups[0].Name.empty(), "the unnamed first group is missing");
    for (const TAgsGroup& g : groups) {
        FUZZ_CHECK(g.RowCount >= 0, "negative row count");
        for (std::size_t k = 0; k < g.Columns.size(); ++k) {
            const TAgsColumn& c = g.Columns[k];
            FUZZ_CHECK(c.Position == static_cast<int>(k) + 1, "column position " + std::to_string(c.Position));
            FUZZ_CHECK(c.Values.size() <= static_cast<std::size_t>(g.RowCount), "values beyond the rows");
            FUZZ_CHECK(c.ChannelCode == -1 || g.Name == "STCN", "a channel outside the data group");
        }
        if (g.HoleColumn >= 0) {
            FUZZ_CHECK(g.RowHoles.size() == static_cast<std::size_t>(g.RowCount), "rows without a hole");
            for (int h : g.RowHoles) FUZZ_CHECK(h >= 0 && static_cast<std::size_t>(h) < g.HoleIds.size(), "hole index");
        } else {
            FUZZ_CHECK(g.RowHoles.empty() && g.HoleIds.empty(), "holes without a HOLE_ID heading");
        }
        int rows = 0;
        for (const AgsHole& h : AgsHoles(g)) rows += h.Rows;
        FUZZ_CHECK(rows == g.RowCount, "the holes hold " + std::to_string(rows) + " rows");
    }

    AcceptAll prompt;
    const std::string name = "fuzz.ags";
    fuzz::PresentationRun& run = fuzz::presentationRun("ags");
    TDaneSondowania& s = run.sounding(0);
    const ReadOutcome outcome = ReadAgsBytes(s, input, name, true, prompt, AgsTexts{});
    if (fuzz::replaying()) checkByPath(input, prompt, outcome, s);
    if (outcome != ReadOutcome::Read) {
        FUZZ_CHECK(AgsDataGroup(groups) == nullptr, "a file with a data group failed");
        FUZZ_CHECK(s.Count == 0, "a failed import keeps samples");
        return 0;
    }
    FUZZ_CHECK(s.Count >= 0 && s.Count <= kMaxSamples, "sample count " + std::to_string(s.Count));

    // The export writes with the program's settings as they start.
    static const PresentationSettings settings;
    const AgsExportOptions options = AgsExportDefaults(s);
    const std::string written = AgsFileBytes(options, s, settings);
    TDaneSondowania& again = run.sounding(1);
    const ReadOutcome reread = ReadAgsBytes(again, written, name, true, prompt, AgsTexts{});
    if (fuzz::replaying()) checkByPath(written, prompt, reread, again);
    FUZZ_CHECK(reread == ReadOutcome::Read, "the export does not read back");
    if (looksLikeMarker(platform::trimmedView(options.TestNo)) || looksLikeMarker(options.ProjectId)) return 0;
    FUZZ_CHECK(again.Count == s.Count, "count " + std::to_string(s.Count) + " became " + std::to_string(again.Count));
    for (int c = 1; c <= 6; ++c) {
        bool valued = false;  // a sample that comes back as a value
        for (int i = 0; s.has(c) && i < s.Count; ++i)
            valued = valued || (!isMissing(s.channel(c)[i]) && !writtenAsMissing(c, s.channel(c)[i]));
        if (valued || !s.has(c)) FUZZ_CHECK(again.has(c) == s.has(c), "channel " + std::to_string(c));
    }
    const AgsHeaderValues before = AgsHeaderOf(s);
    const AgsHeaderValues after = AgsHeaderOf(again);
    const auto b = before.fields();
    const auto a = after.fields();
    for (std::size_t i = 0; i < AgsHeaderValues::kCount; ++i) {
        if (&before.Location == b[i] || &before.ProjectId == b[i]) continue;  // not written / written as is
        if (&before.ConeNo == b[i] && s.Count == 0) continue;                 // only the sample rows carry it
        const std::string expected =
            platform::trimmed(&before.Comments == b[i] ? b[i]->substr(0, kAgsCommentsWidth) : *b[i]);
        FUZZ_CHECK(*a[i] == expected,
                   "header value " + std::to_string(i) + " \"" + *b[i] + "\" came back as \"" + *a[i] + "\"");
    }
    FUZZ_CHECK(after.ProjectId == before.ProjectId, "project id");
    return 0;
}
