#include "presentation/files/AgsExport.h"
#include "presentation/files/AgsFile.h"

#include "PresentationTestSupport.h"

#include <array>
#include <functional>

#include <unistd.h>

using namespace presentation;
using presentation::testing::fixture;
using presentation::testing::readBytes;
using presentation::testing::writeBytes;

namespace {

// Answers the import question as told (choosing hole `choose`) and remembers what it was shown.
struct FakeImport : AgsImportPrompt {
    bool answer = true;
    int asked = 0;
    std::size_t choose = 0;
    AgsHeaderValues shown;
    std::vector<AgsHole> holes;
    bool confirmImport(const TAgsSections& groups, const std::vector<AgsHole>& offered, std::size_t& hole) override {
        ++asked;
        EXPECT_EQ(hole, 0u);
        shown = AgsHeaderLabels(groups);
        holes = offered;
        hole = choose;
        return answer;
    }
};

// Answers the options question: changes the options as told, then OK or Cancel.
struct FakeOptions : AgsExportPrompt {
    bool answer = true;
    std::function<void(AgsExportOptions&)> change;
    AgsExportOptions shown;
    bool editExportOptions(AgsExportOptions& o) override {
        shown = o;
        if (change) change(o);
        return answer;
    }
};

std::string crlf(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class AgsTest : public presentation::testing::PresentationTest {
protected:
    ReadOutcome read(const std::string& bytes, bool interactive = true) {
        writeBytes(path("t.ags"), bytes);
        sounding = TDaneSondowania();
        return ReadAgsFile(*state, sounding, path("t.ags"), interactive, import, agsTextsFromLanguage());
    }
    // A sounding with depth, qc, fs and u and every header field the export writes.
    void fillSounding(TDaneSondowania& s) {
        s.TestNo = "CPT-7";
        s.BoreholeNo = "P-204";
        s.ProjectNo = "Harbour Road";
        s.Location = "Quay 3";
        s.Date = "12.05.2026";
        s.X = "512345.20";
        s.Z = "3.15";
        s.Operator = "JS";
        s.ProbeNo = "A1";
        s.Count = 2;
        s.Depth()[0] = 1.00f;
        s.Depth()[1] = 1.02f;
        s.NeedChannel(ChannelQc)[0] = 4.5f;
        s.channel(ChannelQc)[1] = kMissing;
        s.NeedChannel(ChannelFs)[0] = 0.045f;
        s.channel(ChannelFs)[1] = kMissing;
        s.NeedChannel(ChannelU)[0] = 0.12f;
        useDefaultDecimals();
        state->Settings.Decimals[ChannelFs] = 3;
    }
    // The exported channels' decimals as the program's defaults have them.
    void useDefaultDecimals() {
        for (int c = 1; c <= 6; ++c)
            state->Settings.Decimals[static_cast<std::size_t>(c)] =
                static_cast<uint8_t>(kChannelDefaults[static_cast<std::size_t>(c - 1)].Decimals);
    }
    TDaneSondowania sounding;
    FakeImport import;
};

}  // namespace

TEST_F(AgsTest, ReadsHeaderAndSamples) {
    ASSERT_EQ(read(fixture("agsenvi/basic.ags")), ReadOutcome::Read);
    EXPECT_EQ(import.asked, 1);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(sounding.TestNo, "CPT-7");
    EXPECT_EQ(sounding.BoreholeNo, "P-204");
    EXPECT_EQ(sounding.ProjectNo, "Harbour Road");
    EXPECT_EQ(sounding.Location, "Quay 3");
    EXPECT_EQ(sounding.Client, "Port Authority");
    EXPECT_EQ(sounding.Comments, "Two tests, one refusal");  // the comma belongs to the quoted value
    EXPECT_EQ(sounding.Date, "12/05/2026");
    EXPECT_EQ(sounding.X, "512345.20");
    EXPECT_EQ(sounding.Y, "6123456.80");
    EXPECT_EQ(sounding.Z, "3.15");
    EXPECT_EQ(sounding.Operator, "J. Smith");
    EXPECT_EQ(sounding.ProbeNo, "C123");

    ASSERT_EQ(sounding.Count, 3);
    struct Channel {
        int code;
        std::array<float, 3> samples;
    };
    // 9999 and a value that is no number are missing; fs and u are / 1000 from their kN/m2; qc in MN/m2,
    // t in DegC, TA in Deg and Ec in mS/m are taken as they are.
    const float m = kMissing;
    const Channel expected[] = {
        {0, {0.020f, 0.040f, 0.060f}},
        {ChannelQc, {1.25f, m, 2.5f}},
        {ChannelFs, {0.125f, 0.130f, m}},
        {ChannelU, {0.030f, 0.031f, m}},
        {ChannelTemperature, {12.5f, 12.6f, 12.7f}},
        {ChannelTilt, {0.4f, 0.5f, 0.6f}},
        {ChannelConductivity, {10.0f, 11.0f, 12.0f}},
    };
    for (const Channel& c : expected)
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(sounding.channel(c.code)[i], c.samples[static_cast<std::size_t>(i)]) << c.code << " " << i;
    for (int c = 7; c <= kChannelCount; ++c) EXPECT_FALSE(sounding.has(c)) << c;
}

TEST_F(AgsTest, ParsesEveryGroup) {
    const TAgsSections groups = ParseAgs(fixture("agsenvi/basic.ags"));
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].Name, "");
    EXPECT_EQ(groups[1].Name, "PROJ");
    EXPECT_EQ(groups[1].RowCount, 1);  // the units line is no row
    const TAgsGroup& stcn = groups[3];
    ASSERT_EQ(stcn.Columns.size(), 10u);
    EXPECT_EQ(stcn.Columns[6].Heading, "STCN_PWP2");
    EXPECT_EQ(stcn.Columns[6].Position, 7);
    EXPECT_EQ(stcn.Columns[6].ChannelCode, -1);  // read but not taken
    EXPECT_EQ(stcn.Columns[6].Text, "7");
    EXPECT_EQ(stcn.Columns[5].Text, "x");
    EXPECT_EQ(stcn.RowCount, 3);
}

TEST_F(AgsTest, HeadingTable) {
    const std::pair<const char*, int> rows[] = {
        {"HOLE_ID", -1},  {"STCN_DPTH", 0},  {"STCN_REF", -1},  {"STCN_RES", 1}, {"STCN_FRES", 2},
        {"STCN_PWP1", 3}, {"STCN_PWP2", -1}, {"STCN_PWP3", -1}, {"STCN_CON", 6}, {"STCN_TEMP", 5},
        {"STCN_SLP1", 4}, {"stcn_res", -1},  {"STCN_XYZ", -1},
    };
    for (const auto& [heading, code] : rows) EXPECT_EQ(AgsHeadingChannel(heading), code) << heading;
    const char* headings[] = {"STCN_DPTH", "STCN_RES", "STCN_FRES", "STCN_PWP1", "STCN_SLP1", "STCN_TEMP", "STCN_CON"};
    for (int code = 0; code <= 6; ++code) {
        std::string h;
        AgsChannelHeading(code, h);
        EXPECT_EQ(h, headings[code]);
    }
    std::string unchanged = "kept";
    AgsChannelHeading(7, unchanged);
    EXPECT_EQ(unchanged, "kept");
}

TEST_F(AgsTest, Fields) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {R"("a","b")", {"a", "b"}},
        {R"("a, b" , "c")", {"a, b", "c"}},
        {R"("say ""hi""","")", {R"(say "hi")", ""}},
        {R"(1.5, 2 ,"3")", {"1.5", "2", "3"}},
        {R"("open, to the end)", {"open, to the end"}},
        {R"("a"x,"b")", {"a", "b"}},
        {R"("a",)", {"a"}},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.line;
        std::vector<std::string> fields;
        while (!rest.empty()) fields.push_back(CutAgsField(rest));
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

TEST_F(AgsTest, DataGroupShapes) {
    const std::string head = "\"**STCN\"\n\"*HOLE_ID\",\"*STCN_DPTH\",\"*STCN_RES\",\"*STCN_FRES\",\"*STCN_PWP1\"\n";
    struct Case {
        const char* name;
        std::string body;
        int count;
        std::vector<float> depth;
        std::vector<float> qc;
        std::vector<float> u;  // empty: the channel is not created
    };
    const float m = kMissing;
    const Case cases[] = {
        {"continued row",
         "\"T\",\"1.0\",\"2.0\"\n\"<CONT>\",\"30\",\"40\"\n\"T\",\"1.1\",\"2.1\",\"31\",\"41\"\n",
         2,
         {1.0f, 1.1f},
         {2.0f, 2.1f},
         {0.04f, 0.041f}},
        // A short row is a row of its own: the next line is not taken as its continuation.
        {"short row",
         "\"T\",\"1.0\",\"2.0\"\n\"T\",\"1.1\",\"2.1\",\"31\",\"41\"\n",
         2,
         {1.0f, 1.1f},
         {2.0f, 2.1f},
         {m, 0.041f}},
        {"extra fields", "\"T\",\"1.0\",\"2.0\",\"30\",\"40\",\"50\",\"60\"\n", 1, {1.0f}, {2.0f}, {0.04f}},
        {"unquoted row", "T,1.0,2.0,30,40\nT,1.1,2.1,31,41\n", 2, {1.0f, 1.1f}, {2.0f, 2.1f}, {0.04f, 0.041f}},
        {"LF and blank lines", "\n\"T\",\"1.0\",\"2.0\",\"30\",\"40\"\n\n", 1, {1.0f}, {2.0f}, {0.04f}},
        // The file's 9999 is missing too; a missing depth repeats the one before (0 first).
        {"first row missing",
         "\"T\",\"9999\",\"9999\",\"30\",\"9999\"\n\"T\",\"1.1\",\"2.1\",\"31\",\"9999\"\n"
         "\"T\",\"\",\"\",\"32\",\"\"\n",
         3,
         {0.0f, 1.1f, 1.1f},
         {m, 2.1f, m},
         {}},
        {"empty cells", "T,1.0,,30,\nT,1.1,2.1,31,41\nT,,,,\n", 3, {1.0f, 1.1f, 1.1f}, {m, 2.1f, m}, {m, 0.041f, m}},
        // Rows out of depth order are put in order; a row without a depth stays after the row before it.
        {"rows out of depth order",
         "T,2.0,20\nT,,21\nT,1.0,10\nT,1.5,15\n",
         4,
         {1.0f, 1.5f, 2.0f, 2.0f},
         {10.0f, 15.0f, 20.0f, 21.0f},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read(head + c.body), ReadOutcome::Read);
        ASSERT_EQ(sounding.Count, c.count);
        ASSERT_EQ(sounding.has(ChannelU), !c.u.empty());
        for (std::size_t i = 0; i < c.depth.size(); ++i) {
            EXPECT_FLOAT_EQ(sounding.Depth()[i], c.depth[i]) << i;
            EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[i], c.qc[i]) << i;
            if (!c.u.empty()) {
                EXPECT_FLOAT_EQ(sounding.channel(ChannelU)[i], c.u[i]) << i;
            }
        }
    }
}

TEST_F(AgsTest, GroupEdges) {
    // Without a depth heading the channels are read but the sounding keeps no sample.
    ASSERT_EQ(read("\"**STCN\"\n\"*STCN_RES\"\n\"2.5\"\n"), ReadOutcome::Read);
    EXPECT_EQ(sounding.Count, 0);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[0], 2.5f);

    // A repeated depth heading fills nothing a second time; lines before the first group and group
    // names in lower case are read as well.
    ASSERT_EQ(read("\"1\",\"2\"\n\"**stcn\"\n\"*stcn_dpth\",\"*STCN_DPTH\"\n\"1.5\",\"7\"\n\"1.6\",\"8\"\n"),
              ReadOutcome::Read);
    ASSERT_EQ(sounding.Count, 2);
    EXPECT_FLOAT_EQ(sounding.Depth()[1], 1.6f);

    // The last STCN group is the data group; the test number is the last one read (a heading
    // without rows gives none).
    ASSERT_EQ(read("\"**STCN\"\n\"*HOLE_ID\",\"*STCN_DPTH\"\n\"A\",\"1\"\n\"**HOLE\"\n\"*HOLE_ID\"\n\"B\"\n"
                   "\"**STCN\"\n\"*STCN_DPTH\"\n\"5\"\n\"6\"\n\"**STCN\"\n\"*HOLE_ID\",\"*STCN_DPTH\"\n"),
              ReadOutcome::Read);
    EXPECT_EQ(sounding.Count, 0);
    EXPECT_EQ(sounding.TestNo, "B");

    // The date and the cone number are cut to the widths of their fields.
    ASSERT_EQ(read("\"**PROJ\"\n\"*PROJ_DATE\"\n\"2026-05-12T10:00\"\n\"**STCN\"\n\"*STCN_REF\"\n"
                   "\"CONE-0123456789-XYZ\"\n"),
              ReadOutcome::Read);
    EXPECT_EQ(sounding.Date, "2026-05-12T1");
    EXPECT_EQ(sounding.ProbeNo, "CONE-0123456789-");

    // Rows beyond the sounding's capacity are left out with a warning.
    std::string many = "\"**STCN\"\n\"*STCN_DPTH\"\n";
    for (int i = 0; i <= kMaxSamples; ++i) many += "\"" + std::to_string(i) + ".5\"\n";
    prompts.shown.clear();
    ASSERT_EQ(read(many), ReadOutcome::Read);
    EXPECT_EQ(sounding.Count, kMaxSamples);
    EXPECT_FLOAT_EQ(sounding.Depth()[kMaxSamples - 1], kMaxSamples - 0.5f);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(AgsTest, Outcomes) {
    const std::string data = "\"**STCN\"\n\"*STCN_DPTH\"\n\"1\"\n";
    const std::string noData = "\"**PROJ\"\n\"*PROJ_ID\"\n\"P\"\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool interactive;
        bool answer;
        ReadOutcome outcome;
        QStringList messages;
        int asked;
    };
    const Case cases[] = {
        {"confirmed", data, true, true, ReadOutcome::Read, {}, 1},
        {"declined", data, true, false, ReadOutcome::Cancelled, {}, 1},
        {"not interactive", data, false, false, ReadOutcome::Read, {}, 0},
        // No data: one message and no dialog.
        {"no data, interactive",
         noData,
         true,
         true,
         ReadOutcome::Failed,
         {"In imported file can't find data section.\rPlease check file."},
         0},
        {"no data",
         noData,
         false,
         true,
         ReadOutcome::Failed,
         {"In imported file can't find data section.\rPlease check file."},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        import.asked = 0;
        import.answer = c.answer;
        EXPECT_EQ(read(c.bytes, c.interactive), c.outcome);
        EXPECT_EQ(prompts.shownTexts(), c.messages);
        EXPECT_EQ(import.asked, c.asked);
        if (c.outcome != ReadOutcome::Read) {
            EXPECT_EQ(sounding.Count, 0);
            EXPECT_FALSE(sounding.has(ChannelQc));
        }
    }
    prompts.shown.clear();
    EXPECT_EQ(ReadAgsFile(*state, sounding, path("none.ags"), true, import, agsTextsFromLanguage()),
              ReadOutcome::Failed);
    EXPECT_EQ(prompts.shownTexts(),
              QStringList{"File " + QString::fromStdString(path("none.ags")) + " does not exist..."});
}

TEST_F(AgsTest, WritesTheGoldenFile) {
    fillSounding(state->CurrentSounding);
    FakeOptions options;
    ASSERT_EQ(ExportAgs(*state, path("out.AGS"), options), AgsExportResult::Written);
    EXPECT_EQ(readBytes(path("out.AGS")), fixture("agsenvi/export_basic.ags"));
    // The dialog started from the sounding, location included, with depth, qc, fs and u.
    EXPECT_EQ(options.shown.Location, "Quay 3");
    ASSERT_EQ(options.shown.AgsExportChannels.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(options.shown.AgsExportChannels[i].Code, static_cast<int>(i));
        EXPECT_TRUE(options.shown.AgsExportChannels[i].Selected);
    }
    EXPECT_EQ(options.shown.AgsExportChannels[2].Heading, "STCN_FRES");
}

TEST_F(AgsTest, ExportChoices) {
    TDaneSondowania& s = state->CurrentSounding;
    fillSounding(s);
    s.NeedChannel(ChannelSpeed);  // beyond the channels the format holds
    s.NeedChannel(ChannelTilt)[0] = 0.5f;
    FakeOptions options;
    options.change = [](AgsExportOptions& o) {
        o.AgsExportChannels[2].Selected = false;  // fs
        o.ConeNo = "  ";
        o.Date = "";
        o.Client = " Port ";
        o.ProjectId = " P-9 ";
    };
    ASSERT_EQ(ExportAgs(*state, path("out.AGS"), options), AgsExportResult::Written);
    ASSERT_EQ(options.shown.AgsExportChannels.size(), 5u);
    EXPECT_EQ(options.shown.AgsExportChannels[4].Code, ChannelTilt);
    EXPECT_EQ(readBytes(path("out.AGS")),
              crlf("\"**PROJ\"\n\"*PROJ_ID\",\"*PROJ_NAME\",\"*PROJ_CLNT\"\n\"<UNITS>\",\"\",\"\"\n"
                   "\" P-9 \",\"Harbour Road\",\"Port\"\n"
                   "\"**HOLE\"\n\"*HOLE_ID\",\"*HOLE_LOCX\",\"*HOLE_LOCZ\",\"*HOLE_CREW\"\n"
                   "\"<UNITS>\",\"m\",\"m\",\"\"\n\"CPT-7\",\"512345.20\",\"3.15\",\"JS\"\n"
                   "\"**STCN\"\n\"*HOLE_ID\",\"*STCN_DPTH\",\"*STCN_RES\",\"*STCN_PWP1\",\"*STCN_SLP1\"\n"
                   "\"<UNITS>\",\"m\",\"MN/m2\",\"kN/m2\",\"deg\"\n"
                   "\"CPT-7\",\"1.000\",\"4.5000\",\"120.0000\",\"0.50\"\n"
                   "\"CPT-7\",\"1.020\",\"\",\"0.0000\",\"0.00\"\n"));

    // Cancel writes nothing; a file that cannot be written is a failure with its reason.
    options.answer = false;
    EXPECT_EQ(ExportAgs(*state, path("cancelled.AGS"), options), AgsExportResult::Cancelled);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("cancelled.AGS"))));
    options.answer = true;
    QString error;
    EXPECT_EQ(ExportAgs(*state, path("no/such/folder/x.AGS"), options, &error), AgsExportResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    options.change = [](AgsExportOptions& o) { o.TestNo = " "; };
    EXPECT_EQ(ExportAgs(*state, path("x.AGS"), options, &error), AgsExportResult::Failed);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("x.AGS"))));
}

TEST_F(AgsTest, LongLinesAreContinued) {
    AgsExportOptions o;
    o.TestNo = "T";
    o.ProjectId = "P";
    o.ProjectName = std::string(100, 'N');
    o.Client = std::string(100, 'C');
    o.Comments = std::string(100, 'M');
    o.Date = "D";
    o.AgsExportChannels = {{0, "STCN_DPTH", true}};
    const std::string bytes = AgsFileBytes(o, TDaneSondowania(), state->Settings);
    const std::string q = "\"";
    // The data line of 316 characters breaks before the separator at 209, the last one among the
    // first 229 characters.
    EXPECT_EQ(bytes, crlf("\"**PROJ\"\n\"*PROJ_ID\",\"*PROJ_NAME\",\"*PROJ_CLNT\",\"*PROJ_MEMO\",\"*PROJ_DATE\"\n"
                          "\"<UNITS>\",\"\",\"\",\"\",\"\"\n\"P\"," +
                          q + std::string(100, 'N') + q + "," + q + std::string(100, 'C') + q + "\n" + "\"<CONT>\"," +
                          q + std::string(100, 'M') + q + ",\"D\"\n" +
                          "\"**HOLE\"\n\"*HOLE_ID\"\n\"<UNITS>\"\n\"T\"\n\"**STCN\"\n\"*HOLE_ID\",\"*STCN_DPTH\"\n"
                          "\"<UNITS>\",\"m\"\n"));
    // A value with quotes and a comma comes back whole.
    o.Comments = std::string(150, 'M') + ", \"quoted\"";
    const TAgsSections groups = ParseAgs(AgsFileBytes(o, TDaneSondowania(), state->Settings));
    const AgsHeaderValues h = AgsHeaderLabels(groups);
    EXPECT_EQ(h.Comments, o.Comments);
    EXPECT_EQ(h.Date, "D");
    EXPECT_EQ(h.Client, o.Client);
}

TEST_F(AgsTest, WriteThenReadGivesTheSameTest) {
    TDaneSondowania& s = state->CurrentSounding;
    fillSounding(s);
    s.channel(ChannelQc)[1] = 5.25f;
    s.channel(ChannelFs)[1] = 0.05f;
    s.channel(ChannelU)[1] = -0.0125f;
    s.NeedChannel(ChannelConductivity)[0] = 12.5f;
    s.Comments = std::string(200, 'c');
    s.Client = "Port, North";
    FakeOptions options;
    ASSERT_EQ(ExportAgs(*state, path("rt.AGS"), options), AgsExportResult::Written);
    ASSERT_EQ(read(readBytes(path("rt.AGS"))), ReadOutcome::Read);
    EXPECT_EQ(sounding.TestNo, s.TestNo);
    EXPECT_EQ(sounding.BoreholeNo, s.BoreholeNo);
    EXPECT_EQ(sounding.ProjectNo, s.ProjectNo);
    EXPECT_EQ(sounding.Client, s.Client);
    EXPECT_EQ(sounding.Comments, s.Comments);
    EXPECT_EQ(sounding.Date, s.Date);
    EXPECT_EQ(sounding.X, s.X);
    EXPECT_EQ(sounding.Z, s.Z);
    EXPECT_EQ(sounding.Operator, s.Operator);
    EXPECT_EQ(sounding.ProbeNo, s.ProbeNo);
    EXPECT_EQ(sounding.Location, "");  // not written
    ASSERT_EQ(sounding.Count, 2);
    for (int c : {0, ChannelQc, ChannelFs, ChannelU, ChannelConductivity})
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(sounding.channel(c)[i], s.channel(c)[i], 1e-6) << c << " " << i;
}

TEST_F(AgsTest, ImportedValuesGoBackInTheFileUnits) {
    ASSERT_EQ(read(fixture("agsenvi/basic.ags")), ReadOutcome::Read);
    state->CurrentSounding = sounding;
    state->Settings.Decimals[ChannelFs] = 3;
    FakeOptions options;
    ASSERT_EQ(ExportAgs(*state, path("back.AGS"), options), AgsExportResult::Written);
    const std::string bytes = readBytes(path("back.AGS"));
    // fs 0.125 MPa is 125 kPa again; the location read from PROJ_LOC is not written.
    EXPECT_NE(bytes.find("\"CPT-7\",\"0.020\",\"C123\",\"1\",\"125.000\","), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("Quay 3"), std::string::npos);
    EXPECT_EQ(options.shown.Location, "Quay 3");
}

// A file with three holes in its STCN group, a continued row, empty cells, a pore pressure empty
// throughout one hole and units in kN/m2, MPa and DegC: the chosen hole alone is the test, under its own
// HOLE_ID, location and cone.
TEST_F(AgsTest, TheChosenHoleAloneIsImported) {
    const float m = kMissing;
    struct HoleCase {
        std::size_t hole;
        const char* testNo;
        const char* x;
        const char* crew;
        const char* cone;
        std::vector<float> depth, qc, fs, u, t;  // u empty: not created
    };
    const HoleCase cases[] = {
        {0,
         "CPT01",
         "100.0",
         "AB",
         "C10-1",
         {0.02f, 0.04f, 0.06f},
         {1.5f, 1.6f, m},
         {0.015f, 0.016f, 0.017f},
         {0.010f, m, 0.012f},
         {12.1f, 12.2f, m}},
        {1, "CPT02", "110.0", "CD", "C15-2", {0.50f, 0.52f}, {2.0f, 2.2f}, {0.020f, m}, {}, {13.0f, m}},
        {2,
         "CPT03",
         "120.0",
         "EF",
         "C10-3",
         {1.00f, 1.00f},
         {3.0f, 3.1f},
         {0.030f, 0.031f},
         {0.1f, 0.11f},
         {14.0f, 14.1f}},
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(c.testNo);
        import.choose = c.hole;
        prompts.shown.clear();
        ASSERT_EQ(read(fixture("agsenvi/holes.ags")), ReadOutcome::Read);
        EXPECT_TRUE(prompts.shown.empty());
        ASSERT_EQ(import.holes.size(), 3u);
        EXPECT_EQ(sounding.TestNo, c.testNo);
        EXPECT_EQ(sounding.X, c.x);
        EXPECT_EQ(sounding.Operator, c.crew);
        EXPECT_EQ(sounding.ProbeNo, c.cone);
        EXPECT_EQ(sounding.BoreholeNo, "P-9");
        ASSERT_EQ(sounding.Count, static_cast<int>(c.depth.size()));
        ASSERT_EQ(sounding.has(ChannelU), !c.u.empty());
        const std::pair<int, const std::vector<float>*> channels[] = {
            {0, &c.depth}, {ChannelQc, &c.qc}, {ChannelFs, &c.fs}, {ChannelU, &c.u}, {ChannelTemperature, &c.t}};
        for (const auto& [channel, expected] : channels)
            for (std::size_t i = 0; i < expected->size(); ++i)
                EXPECT_FLOAT_EQ(sounding.channel(channel)[i], (*expected)[i]) << channel << " " << i;
    }
    // The dialog was offered each hole with its rows and depth range; the first is the default.
    const std::vector<std::string> labels = {"CPT01: 3 rows, 0.02 - 0.06 m", "CPT02: 2 rows, 0.50 - 0.52 m",
                                             "CPT03: 2 rows, 1.00 - 1.00 m"};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(AgsHoleLabel(import.holes[i]), labels[i]);
    EXPECT_EQ(import.shown.TestNo, "CPT01");

    // A load without a question takes the first hole.
    import.choose = 2;
    ASSERT_EQ(read(fixture("agsenvi/holes.ags"), false), ReadOutcome::Read);
    EXPECT_EQ(sounding.TestNo, "CPT01");
    EXPECT_EQ(sounding.Count, 3);
}

// The 10,000 samples of a sounding are counted in the chosen hole, not in the whole group.
TEST_F(AgsTest, TheSampleLimitCountsTheChosenHole) {
    std::string file = "\"**STCN\"\r\n\"*HOLE_ID\",\"*STCN_DPTH\",\"*STCN_RES\"\r\n";
    for (int i = 0; i < kMaxSamples + 5; ++i) file += "\"BIG\",\"" + std::to_string(i) + ".5\",\"1\"\r\n";
    for (int i = 0; i < 3; ++i) file += "\"SMALL\",\"" + std::to_string(i) + ".25\",\"2\"\r\n";
    struct LimitCase {
        std::size_t hole;
        int count;
        float last;
        std::size_t messages;
    };
    for (const LimitCase& c : {LimitCase{1, 3, 2.25f, 0}, LimitCase{0, kMaxSamples, kMaxSamples - 0.5f, 1}}) {
        SCOPED_TRACE(c.hole);
        import.choose = c.hole;
        prompts.shown.clear();
        ASSERT_EQ(read(file), ReadOutcome::Read);
        ASSERT_EQ(sounding.Count, c.count);
        EXPECT_FLOAT_EQ(sounding.Depth()[c.count - 1], c.last);
        EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[c.count - 1], c.hole == 0 ? 1.0f : 2.0f);
        EXPECT_EQ(prompts.shown.size(), c.messages);
    }
}

// An AGS file is read whole, whatever its lines: all holes are offered, however many rows they hold
// together, and a group may begin anywhere. A file beyond the size limit is refused with a word.
TEST_F(AgsTest, TheWholeFileIsReadUpToItsSizeLimit) {
    const std::string heading = "\"**STCN\"\r\n\"*HOLE_ID\",\"*STCN_DPTH\",\"*STCN_RES\"\r\n";
    std::string holes = heading;
    for (int h = 0; h < 100; ++h)
        for (int i = 0; i < 1000; ++i)
            holes += "\"H" + std::to_string(h) + "\",\"" + std::to_string(i) + ".5\",\"1\"\r\n";
    import.choose = 99;
    ASSERT_EQ(read(holes), ReadOutcome::Read);
    ASSERT_EQ(import.holes.size(), 100u);
    EXPECT_EQ(AgsHoleLabel(import.holes.back()), "H99: 1000 rows, 0.50 - 999.50 m");
    EXPECT_EQ(sounding.Count, 1000);
    EXPECT_FLOAT_EQ(sounding.Depth()[999], 999.5f);
    EXPECT_TRUE(prompts.shown.empty());

    std::string late = "\"**GEOL\"\r\n\"*HOLE_ID\",\"*GEOL_TOP\"\r\n";
    for (int i = 0; i < 25000; ++i) late += "\"H\",\"" + std::to_string(i) + "\"\r\n";
    late += heading + "\"H\",\"0.02\",\"1.5\"\r\n\"H\",\"0.04\",\"1.6\"\r\n";
    import.choose = 0;
    ASSERT_EQ(read(late), ReadOutcome::Read);
    EXPECT_EQ(sounding.Count, 2);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[1], 1.6f);
    EXPECT_TRUE(prompts.shown.empty());

    // One byte beyond the limit (a sparse file: nothing of it is read).
    writeBytes(path("big.ags"), heading);
    ASSERT_EQ(::truncate(path("big.ags").c_str(), static_cast<off_t>(kMaxAgsFileBytes) + 1), 0);
    EXPECT_EQ(ReadAgsFile(*state, sounding, path("big.ags"), true, import, agsTextsFromLanguage()),
              ReadOutcome::Failed);
    EXPECT_EQ(prompts.shownTexts(),
              QStringList{QString::fromStdString("The AGS file " + path("big.ags") +
                                                 " is larger than 256 MiB: it is not read.")});
}

// Where the units line gives a column a unit of its channel's kind, the values convert from it; without
// one, or with one of another kind, fs, u, TA and t are taken as thousandths.
TEST_F(AgsTest, TheUnitsLineRules) {
    struct UnitCase {
        const char* heading;
        const char* unit;  // null: no units line
        const char* value;
        int channel;
        float expected;
    };
    const UnitCase cases[] = {
        {"STCN_FRES", nullptr, "125", ChannelFs, 0.125f},
        {"STCN_RES", nullptr, "1.5", ChannelQc, 1.5f},
        {"STCN_SLP1", nullptr, "1500", ChannelTilt, 1.5f},
        {"STCN_TEMP", nullptr, "12000", ChannelTemperature, 12.0f},
        {"STCN_FRES", "", "125", ChannelFs, 0.125f},
        {"STCN_RES", "kPa", "1500", ChannelQc, 1.5f},
        {"STCN_RES", "kN/m2", "1500", ChannelQc, 1.5f},
        {"STCN_FRES", "MPa", "0.125", ChannelFs, 0.125f},
        {"STCN_PWP1", "MN/m2", "0.3", ChannelU, 0.3f},
        {"STCN_PWP1", "kpa", "300", ChannelU, 0.3f},
        {"STCN_SLP1", "deg", "1.50", ChannelTilt, 1.5f},
        {"STCN_SLP1", "Deg", "0.4", ChannelTilt, 0.4f},
        {"STCN_SLP1", "\xB0", "0.4", ChannelTilt, 0.4f},
        {"STCN_TEMP", "DegC", "12.0", ChannelTemperature, 12.0f},
        {"STCN_TEMP", "\xB0" "C", "12.0", ChannelTemperature, 12.0f},
        {"STCN_CON", "mS/m", "25", ChannelConductivity, 25.0f},
        {"STCN_CON", "S/m", "0.025", ChannelConductivity, 25.0f},
        {"STCN_CON", "mS/cm", "0.25", ChannelConductivity, 25.0f},
        {"STCN_CON", "uS/cm", "250", ChannelConductivity, 25.0f},
        // A unit of another kind is no unit of the channel.
        {"STCN_SLP1", "kPa", "1500", ChannelTilt, 1.5f},
        {"STCN_RES", "deg", "1.5", ChannelQc, 1.5f},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(std::string(c.heading) + " " + (c.unit ? c.unit : "none"));
        std::string file = std::string("\"**STCN\"\r\n\"*HOLE_ID\",\"*STCN_DPTH\",\"*") + c.heading + "\"\r\n";
        if (c.unit != nullptr) file += std::string("\"<UNITS>\",\"m\",\"") + c.unit + "\"\r\n";
        file += std::string("\"H\",\"1.00\",\"") + c.value + "\"\r\n";
        ASSERT_EQ(read(file), ReadOutcome::Read);
        EXPECT_FLOAT_EQ(sounding.channel(c.channel)[0], c.expected);
    }
}

// A file of three holes as other programs write them: units in its units line, a cone number on each
// hole's first row only, one hole's rows out of depth order. Each hole is imported with the values the
// file gives, its samples in depth order.
TEST_F(AgsTest, AFileOfSeveralHolesAsOtherProgramsWriteIt) {
    struct HoleCase {
        std::size_t hole;
        const char* testNo;
        const char* cone;
        const char* label;
        std::vector<float> depth, qc, fs, tilt, t;
        bool hasU;
    };
    const HoleCase cases[] = {
        {0,
         "CPT 01",
         "S15CFI.A27",
         "CPT 01: 3 rows, 0.02 - 0.06 m",
         {0.02f, 0.04f, 0.06f},
         {1.2f, 1.3f, 1.4f},
         {0.012f, 0.013f, 0.014f},
         {1.5f, 1.6f, 1.7f},
         {12.0f, 12.1f, 12.2f},
         true},
        {1,
         "CPT 02",
         "S10CF.B11",
         "CPT 02: 2 rows, 0.02 - 0.04 m",
         {0.02f, 0.04f},
         {2.1f, 2.2f},
         {0.021f, 0.022f},
         {0.2f, 0.3f},
         {11.5f, 11.6f},
         false},
        {2,
         "DPN17",
         "S20.C3",
         "DPN17: 6 rows, 0.00 - 1.02 m",
         {0.0f, 0.02f, 0.04f, 0.06f, 1.0f, 1.02f},
         {3.0f, 3.1f, 3.2f, 3.3f, 5.0f, 5.1f},
         {0.030f, 0.031f, 0.032f, 0.033f, 0.050f, 0.051f},
         {0.4f, 0.5f, 0.6f, 0.7f, 0.9f, 1.0f},
         {10.0f, 10.1f, 10.2f, 10.3f, 10.5f, 10.6f},
         true},
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(c.testNo);
        import.choose = c.hole;
        prompts.shown.clear();
        ASSERT_EQ(read(fixture("agsenvi/site.ags")), ReadOutcome::Read);
        EXPECT_TRUE(prompts.shown.empty());
        ASSERT_EQ(import.holes.size(), 3u);
        EXPECT_EQ(AgsHoleLabel(import.holes[c.hole]), c.label);
        EXPECT_EQ(sounding.TestNo, c.testNo);
        EXPECT_EQ(sounding.ProbeNo, c.cone);
        ASSERT_EQ(sounding.Count, static_cast<int>(c.depth.size()));
        EXPECT_EQ(sounding.has(ChannelU), c.hasU);
        const std::pair<int, const std::vector<float>*> channels[] = {
            {0, &c.depth}, {ChannelQc, &c.qc}, {ChannelFs, &c.fs}, {ChannelTilt, &c.tilt}, {ChannelTemperature, &c.t}};
        for (const auto& [channel, expected] : channels)
            for (std::size_t i = 0; i < expected->size(); ++i)
                EXPECT_FLOAT_EQ(sounding.channel(channel)[i], (*expected)[i]) << channel << " " << i;
    }

    // Opened without the question (from the command line), the first hole is the test, and the user is
    // told which of how many.
    prompts.shown.clear();
    import.asked = 0;
    ASSERT_EQ(read(fixture("agsenvi/site.ags"), false), ReadOutcome::Read);
    EXPECT_EQ(import.asked, 0);
    EXPECT_EQ(sounding.TestNo, "CPT 01");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Information);
    EXPECT_EQ(prompts.shown[0].text, QString::fromStdString(path("t.ags")) +
                                         " holds 3 holes: the first, CPT 01, is shown; File > Load offers the others.");
}

// A blank cell takes back no text an earlier row gave: the cone number of a file without holes stands
// on its first row.
TEST_F(AgsTest, ABlankCellKeepsTheValueGivenBefore) {
    ASSERT_EQ(read("\"**STCN\"\n\"*STCN_DPTH\",\"*STCN_REF\"\n\"1.0\",\"C-1\"\n\"1.1\",\"\"\n\"1.2\",\" \"\n"),
              ReadOutcome::Read);
    EXPECT_EQ(sounding.ProbeNo, "C-1");
    ASSERT_EQ(read("\"**HOLE\"\n\"*HOLE_ID\",\"*HOLE_CREW\"\n\"H\",\"AB\"\n\"H\",\"\"\n\"**STCN\"\n"
                   "\"*HOLE_ID\",\"*STCN_DPTH\",\"*STCN_REF\"\n\"H\",\"1.0\",\"\"\n"),
              ReadOutcome::Read);
    EXPECT_EQ(sounding.Operator, "AB");
    EXPECT_EQ(sounding.ProbeNo, "");
}

// An imported hole is written in the standard units of its headings, which the units lines name, and
// reads back with the values it had.
TEST_F(AgsTest, TheExportWritesTheStandardUnits) {
    ASSERT_EQ(read(fixture("agsenvi/site.ags")), ReadOutcome::Read);
    state->CurrentSounding = sounding;
    useDefaultDecimals();
    FakeOptions options;
    ASSERT_EQ(ExportAgs(*state, path("out.AGS"), options), AgsExportResult::Written);
    EXPECT_EQ(readBytes(path("out.AGS")), fixture("agsenvi/export_site.ags"));

    const TDaneSondowania before = sounding;
    ASSERT_EQ(read(readBytes(path("out.AGS"))), ReadOutcome::Read);
    EXPECT_EQ(sounding.ProbeNo, "S15CFI.A27");
    ASSERT_EQ(sounding.Count, before.Count);
    for (int c : {0, ChannelQc, ChannelFs, ChannelU, ChannelTilt, ChannelTemperature})
        for (int i = 0; i < before.Count; ++i)
            EXPECT_NEAR(sounding.channel(c)[i], before.channel(c)[i], 1e-6) << c << " " << i;
}
