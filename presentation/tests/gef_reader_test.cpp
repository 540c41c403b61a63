// GEF CPT reports and their dissipation reports read into a staged sounding; the quantity map kept in
// "GefToCpt.ini" and the import dialog's grid.
#include "GefTestSupport.h"

#include "presentation/files/GefReader.h"
#include "presentation/files/TextLines.h"

#include <platform/DayDate.h>
#include <platform/IniFile.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace presentation;
using namespace presentation::testing;

namespace {

// Stands in for the import question. It counts how often it is asked, lets a test edit the header
// as a user would, and returns `answer`.
struct FakeImport : GefImportPrompt {
    bool confirmImport(TGEFHeader& header, PresentationSettings&, TestChannelDefinitions&) override {
        ++asked;
        if (edit) edit(header);
        return answer;
    }
    bool answer = true;
    int asked = 0;
    std::function<void(TGEFHeader&)> edit;
};

// Every line, the last included, gets a CRLF.
std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view l : lines) out += std::string(l) + "\r\n";
    return out;
}

// A report with depth, qc and fs, separated by blanks, above `data`.
std::string report(std::initializer_list<std::string_view> extraHeader, std::initializer_list<std::string_view> data) {
    // Five header lines declare three columns: depth, qc and fs. `extraHeader` goes after them,
    // before #EOH.
    std::string out = crlf({"#GEFID= 1, 1, 0", "#COLUMN= 3", "#COLUMNINFO= 1, m, penetration length, 1",
                            "#COLUMNINFO= 2, MPa, cone resistance, 2", "#COLUMNINFO= 3, MPa, friction resistance, 3"});
    out += crlf(extraHeader) + "#EOH=\r\n" + crlf(data);
    return out;
}

// Copies the first `count` samples of a channel, so whole channels compare with ==.
std::vector<float> samples(const float* values, int count) { return std::vector<float>(values, values + count); }

class GefReaderTest : public PresentationTest {
protected:
    // Reset before each read, so the checks see only what this read staged.
    ReadOutcome read(const std::string& file, bool interactive = true) {
        staged = TDaneSondowania();
        return ReadGef(*state, staged, file, interactive, prompt, texts());
    }
    ReadOutcome readText(const std::string& bytes) {
        writeBytes(path("test.GEF"), bytes);
        return read(path("test.GEF"));
    }
    TDaneSondowania staged;
    FakeImport prompt;
};

// One read of a whole file, and what it must stage and show.
struct ReadCase {
    const char* name;
    std::string file;
    ReadOutcome outcome;
    std::vector<float> depths;  // expected depths (and Count)
    std::vector<float> qc;      // expected qc, when given
    std::vector<float> fs;      // expected fs, when given
    QStringList messages;       // the messages shown, in order
};

// Data lines read across separators, voids, short lines and header values that are off.
std::vector<ReadCase> separatorAndVoidCases() {
    // Short name for the missing-sample value in the expected vectors.
    const float m = kMissing;
    // Voids are matched by the column a #COLUMNVOID names. A void depth reads as 0 on the first
    // row and as the depth before it on later rows, so 999, 0.04, 999 gives 0, 0.04, 0.04.
    // Negative depths are stored positive before that repeat.
    return {
        {"blank separator takes runs of blanks and tabs as one",
         report({}, {"0.02  1.5\t0.010", " 0.04 1.6   0.020 "}),
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1.5f, 1.6f},
         {0.01f, 0.02f},
         {}},
        {"semicolon separator with a closing separator",
         report({"#COLUMNSEPARATOR= ;"}, {"0.02;1.5;0.010;", "0.04;1.6;0.020;"}),
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1.5f, 1.6f},
         {0.01f, 0.02f},
         {}},
        {"depths given negative are stored positive",
         report({}, {"-0.02 1 0.1", "-0.04 2 0.2", "-0.06 3 0.3"}),
         ReadOutcome::Read,
         {0.02f, 0.04f, 0.06f},
         {1, 2, 3},
         {},
         {}},
        {"a single positive depth stays positive", report({}, {"1.00 5 0.1"}), ReadOutcome::Read, {1.0f}, {5}, {}, {}},
        {"a void depth is 0 first and the previous depth later",
         report({"#COLUMNVOID= 1, 999"}, {"999 1 0.1", "0.04 2 0.2", "999 3 0.3"}),
         ReadOutcome::Read,
         {0.0f, 0.04f, 0.04f},
         {1, 2, 3},
         {},
         {}},
        {"a void depth after negative depths repeats the stored depth",
         report({"#COLUMNVOID= 1, 999"}, {"-0.02 1 0.1", "-0.04 2 0.2", "999 3 0.3"}),
         ReadOutcome::Read,
         {0.02f, 0.04f, 0.04f},
         {1, 2, 3},
         {},
         {}},
        {"a void qc of 9999 stays missing",
         report({"#COLUMNVOID= 2, 9999.000000"}, {"0.02 9999 0.1", "0.04 2 0.2"}),
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {m, 2},
         {},
         {}},
        {"a void belongs to the column it names, not to its place in the list",
         report({"#COLUMNVOID= 3, 0.5"}, {"0.5 1 0.5", "1.0 2 0.3"}),
         ReadOutcome::Read,
         {0.5f, 1.0f},
         {1, 2},
         {m, 0.3f},
         {}},
        {"text after the #COLUMN fields is not read",
         report({}, {"0.02 1 0.1 end", "0.04 2 0.2 end"}),
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {0.1f, 0.2f},
         {}},
        {"columns a short line does not reach are missing",
         report({}, {"0.02 1", "0.04 2 0.2"}),
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {m, 0.2f},
         {}},
        {"the record separator ends a data line",
         report({"#RECORDSEPARATOR= !"}, {"0.02 1 0.1 !", "0.04 2 0.2 !"}),
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {},
         {}},
        {"another GEF version is reported and read as far as it goes",
         "#GEFID= 2, 0, 0\r\n" + report({}, {"0.02 1 0.1"}),
         ReadOutcome::Read,
         {0.02f},
         {1},
         {},
         {"Incompatybile GEF format in line 1"}},
        {"a count that is not an integer is reported with its line",
         report({"#LASTSCAN= many"}, {"0.02 1 0.1"}),
         ReadOutcome::Read,
         {0.02f},
         {1},
         {},
         {"GEF error in line 6"}},
    };
}

// Where the data end: blank lines, the last line with or without its end, and lines or files that fail.
std::vector<ReadCase> lineEndAndFailureCases() {
    return {
        {"blank lines after the data are not data lines",
         report({}, {"0.02 1 0.1", "0.04 2 0.2", "", "  \t", ""}),
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {0.1f, 0.2f},
         {}},
        {"a last line without a line end is read, a closing end-of-file mark is not",
         report({}, {"0.02 1 0.1"}) + "0.04 2 0.2\r\n\x1a",
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {0.1f, 0.2f},
         {}},
        {"a final data line without a line end is read",
         report({}, {"0.02 1 0.1"}) + "0.04 2 0.2",
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {0.1f, 0.2f},
         {}},
        {"a final line cut inside a value is left out, the lines before it stand",
         report({}, {"0.02 1 0.1"}) + "0.04 2e",
         ReadOutcome::Read,
         {0.02f},
         {1},
         {0.1f},
         {"The file FILE ends inside line 8, which is not read: it was cut short. The test is shown as far as it "
          "was read, down to 0.02 m."}},
        {"a final line cut between its fields is left out",
         report({}, {"0.02 1 0.1", "0.04 2 0.2"}) + "0.06 3",
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {0.1f, 0.2f},
         {"The file FILE ends inside line 9, which is not read: it was cut short. The test is shown as far as it "
          "was read, down to 0.04 m."}},
        {"the only data line, cut short, is left out",
         report({}, {}) + "0.02 1",
         ReadOutcome::Read,
         {},
         {},
         {},
         {"The file FILE ends inside line 7, which is not read: it was cut short. No data line was read."}},
        {"a final line with a closing separator and no line end is whole",
         report({"#COLUMNSEPARATOR= ;"}, {"0.02;1;0.1;"}) + "0.04;2;0.2;",
         ReadOutcome::Read,
         {0.02f, 0.04f},
         {1, 2},
         {0.1f, 0.2f},
         {}},
        {"a bad final line that ends with its line end still fails the read",
         report({}, {"0.02 1 0.1", "0.04 2e"}),
         ReadOutcome::Failed,
         {0.02f},
         {},
         {},
         {"Error in data line: 8"}},
        {"an empty line between data lines fails the read",
         report({}, {"0.02 1 0.1", "", "0.06 3 0.3"}),
         ReadOutcome::Failed,
         {0.02f},
         {},
         {},
         {"Error in data line: 8"}},
        {"a value that is not a number fails the read",
         report({}, {"0.02 1 0.1", "0.04 x 0.2"}),
         ReadOutcome::Failed,
         {0.02f},
         {},
         {},
         {"Error in data line: 8"}},
        {"a value beyond what a sample holds fails the read",
         report({}, {"0.02 1 0.1", "0.04 1e39 0.2"}),
         ReadOutcome::Failed,
         {0.02f},
         {},
         {},
         {"Error in data line: 8"}},
        {"a file without #EOH is refused, naming it",
         crlf({"#GEFID= 1, 1, 0", "#COLUMN= 1", "#COLUMNINFO= 1, m, penetration length, 1", "0.02"}),
         ReadOutcome::Failed,
         {},
         {},
         {},
         {"The GEF file has no #EOH line: its header does not end, so no data can be read"}},
        {"a report without a penetration length column fails",
         crlf({"#GEFID= 1, 1, 0", "#COLUMN= 1", "#COLUMNINFO= 1, MPa, cone resistance, 2", "#EOH=", "1.5"}),
         ReadOutcome::Failed,
         {},
         {},
         {},
         {"The GEF file has no penetration length column (quantity 1)"}},
        {"a dissipation report opened on its own loads nothing",
         crlf({"#GEFID= 1, 1, 0", "#PARENT= T1.GEF, 12.00, m, penetration length", "#EOH=", "1;2;"}),
         ReadOutcome::Cancelled,
         {},
         {},
         {},
         {}},
    };
}

TEST_F(GefReaderTest, DataLinesAcrossSeparatorsVoidsAndBadLines) {
    std::vector<ReadCase> cases = separatorAndVoidCases();
    // Both lists are run as one, each case traced by its name.
    for (ReadCase& c : lineEndAndFailureCases()) cases.push_back(std::move(c));
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each case is checked against only the messages it raised.
        prompts.shown.clear();
        EXPECT_EQ(readText(c.file), c.outcome);
        QStringList messages = c.messages;
        // The messages name the file read, so the placeholder is replaced with that file's path.
        messages.replaceInStrings(QStringLiteral("FILE"), QString::fromStdString(path("test.GEF")));
        EXPECT_EQ(prompts.shownTexts(), messages);
        // A cancelled read leaves nothing to compare.
        if (c.outcome == ReadOutcome::Cancelled) continue;
        EXPECT_EQ(samples(staged.Depth(), staged.Count), c.depths);
        // An empty qc or fs expectation means that channel is not checked in this case.
        if (!c.qc.empty()) {
            ASSERT_TRUE(staged.has(ChannelQc));
            EXPECT_EQ(samples(staged.channel(ChannelQc), staged.Count), c.qc);
        }
        if (!c.fs.empty()) {
            EXPECT_EQ(samples(staged.channel(ChannelFs), staged.Count), c.fs);
        }
    }
}

// The usual data field, a short plain decimal, is read eight bytes at a time; every field shape gives
// what the general conversion gives for that field, in the middle of a line and at its end, with each
// separator.
TEST_F(GefReaderTest, EveryFieldShapeReadsAsTheGeneralConversion) {
    // Signs, leading and trailing points, exponents, long integers and decimals, leading zeros, a
    // value near the largest float, and a field followed by a control byte are all tried.
    const std::vector<std::string> fields = {"1.5",      "-0.02",    "0.0200",    ".5",       "5.",
                                             "-0",       "+3.25",    "1e3",       "123456.7", "1234567",
                                             "12345678", "-1234567", "0.1234567", "1234567.", "99999999999999.9",
                                             "2.675",    "007",      "-.5",       "0.000001", "3.4e38",
                                             "1.5\x01"};
    struct Separator {
        const char* header;
        std::string between;  // what goes between the fields
        std::string after;    // and after the last
    };
    // Runs of blanks, blanks with tabs, ';' with and without a closing ';', and a record
    // separator, each with the matching header line.
    const Separator separators[] = {{"", " ", ""},
                                    {"", "\t ", "\t"},
                                    {"#COLUMNSEPARATOR= ;", ";", ";"},
                                    {"#COLUMNSEPARATOR= ;", ";", ""},
                                    {"#RECORDSEPARATOR= !", "  ", " !"}};
    for (const Separator& sep : separators) {
        for (const std::string& field : fields) {
            SCOPED_TRACE(std::string(sep.header) + " [" + field + "]");
            // The field as qc in the middle of the line and as fs at its end, twice over so that the
            // lines are long enough to be read eight bytes at a time and short enough that they are not.
            const std::string line = "1" + sep.between + field + sep.between + field + sep.after;
            // The short line carries the field only as fs at the end of the line.
            const std::string shortLine = "2" + sep.between + "7" + sep.between + field + sep.after;
            ASSERT_EQ(readText(report({sep.header}, {line, shortLine})), ReadOutcome::Read);
            // The expected value comes from sampleNumber. SampleNumberTest below checks
            // sampleNumber against the general conversion `number`.
            const std::optional<double> general = sampleNumber(field);
            ASSERT_TRUE(general.has_value());
            const float expected = static_cast<float>(*general);
            ASSERT_EQ(staged.Count, 2);
            for (float got :
                 {staged.channel(ChannelQc)[0], staged.channel(ChannelFs)[0], staged.channel(ChannelFs)[1]}) {
                EXPECT_EQ(got, expected);
                // == cannot tell -0 from 0, so the sign bit is compared as well.
                EXPECT_EQ(std::signbit(got), std::signbit(expected));
            }
        }
    }
}

// Each #COLUMNINFO entry names its column: entries that skip a column or come out of order still put
// every value in its own channel, and a column without an entry is not read.
TEST_F(GefReaderTest, ColumnsAreMappedByTheColumnNumberEachEntryNames) {
    const float m = kMissing;
    struct ColumnCase {
        const char* name;
        std::vector<std::string_view> columnInfo;
        std::vector<std::string_view> data;
        std::vector<float> depths, qc, fs, u;  // empty: the channel is not created
    };
    const std::string_view depth = "#COLUMNINFO= 1, m, penetration length, 1";
    const std::string_view qc = "#COLUMNINFO= 2, MPa, cone resistance, 2";
    const std::string_view fs3 = "#COLUMNINFO= 3, MPa, friction resistance, 3";
    const std::string_view u4 = "#COLUMNINFO= 4, MPa, pore pressure u2, 6";
    // In the last case column 3 holds the depth, given negative and stored positive. Column 2 has
    // three entries and is read only as qc, with no fs channel made. Column 1 holds u, whose 9999
    // hits the column 1 void and reads as missing.
    const std::vector<ColumnCase> cases{
        {"in order",
         {depth, qc, fs3, u4},
         {"0.02 1.5 0.01 0.1", "0.04 1.6 0.02 0.2"},
         {0.02f, 0.04f},
         {1.5f, 1.6f},
         {0.01f, 0.02f},
         {0.1f, 0.2f}},
        {"out of order",
         {u4, fs3, depth, qc},
         {"0.02 1.5 0.01 0.1", "0.04 1.6 0.02 0.2"},
         {0.02f, 0.04f},
         {1.5f, 1.6f},
         {0.01f, 0.02f},
         {0.1f, 0.2f}},
        {"column 2 has no entry: it is not a channel",
         {depth, fs3, u4},
         {"0.02 1.5 0.01 0.1", "0.04 1.6 0.02 0.2"},
         {0.02f, 0.04f},
         {},
         {0.01f, 0.02f},
         {0.1f, 0.2f}},
        {"the depth in the last column, an entry naming a column twice",
         {"#COLUMNINFO= 3, m, penetration length, 1", qc, "#COLUMNINFO= 2, MPa, friction resistance, 3",
          "#COLUMNINFO= 2, MPa, friction number, 4", "#COLUMNINFO= 1, MPa, pore pressure u2, 6"},
         {"0.1 1.5 -0.02", "9999 1.6 -0.04"},
         {0.02f, 0.04f},
         {1.5f, 1.6f},
         {},
         {0.1f, m}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case declares four columns and a void of 9999 for column 1. Only the last case
        // places a value that matches it.
        std::string file = crlf({"#GEFID= 1, 1, 0", "#COLUMN= 4", "#COLUMNVOID= 1, 9999"});
        for (std::string_view line : c.columnInfo) file += std::string(line) + "\r\n";
        file += "#EOH=\r\n";
        for (std::string_view line : c.data) file += std::string(line) + "\r\n";
        prompts.shown.clear();
        ASSERT_EQ(readText(file), ReadOutcome::Read) << prompts.shownTexts().join("\n").toStdString();
        EXPECT_EQ(samples(staged.Depth(), staged.Count), c.depths);
        const std::pair<int, const std::vector<float>*> channels[] = {
            {ChannelQc, &c.qc}, {ChannelFs, &c.fs}, {ChannelU, &c.u}};
        for (const auto& [channel, expected] : channels) {
            SCOPED_TRACE(channel);
            // An empty expectation requires the channel to be absent, not just empty.
            ASSERT_EQ(staged.has(channel), !expected->empty());
            if (!expected->empty()) {
                EXPECT_EQ(samples(staged.channel(channel), staged.Count), *expected);
            }
        }
    }
}

TEST_F(GefReaderTest, ReportWithHeaderAndDissipationChild) {
    ASSERT_EQ(read(std::string(PRESENTATION_FIXTURES) + "/gef/survey.GEF"), ReadOutcome::Read);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("\n").toStdString();
    // The import question is asked once for the report. Reading its dissipation child asks nothing
    // more.
    EXPECT_EQ(prompt.asked, 1);

    ASSERT_EQ(staged.Count, 4);
    EXPECT_EQ(samples(staged.Depth(), 4), (std::vector<float>{0.02f, 0.04f, 0.06f, 0.08f}));
    EXPECT_EQ(samples(staged.channel(ChannelQc), 4), (std::vector<float>{1.25f, kMissing, 2.5f, 2.75f}));
    EXPECT_EQ(samples(staged.channel(ChannelFs), 4), (std::vector<float>{0.011f, 0.012f, 0.013f, 0.014f}));
    EXPECT_EQ(samples(staged.channel(ChannelU), 4), (std::vector<float>{0.021f, kMissing, 0.023f, 0.024f}));
    // Quantity 5 (u1) has no channel until the map gives it one.
    for (int c = 4; c <= kChannelCount; ++c) {
        if (c != ChannelRfQt && c != ChannelTilt && c != ChannelQt && c != ChannelDissipation) {
            EXPECT_FALSE(staged.has(c)) << c;
        }
    }

    EXPECT_EQ(staged.Client, "Harbour Board");
    EXPECT_EQ(staged.Location, "North Quay");
    EXPECT_EQ(staged.ProbeNo, "S15CFIIP.1234567");
    EXPECT_DOUBLE_EQ(staged.AT, 10.0);
    EXPECT_DOUBLE_EQ(staged.AS, 150.0);
    EXPECT_DOUBLE_EQ(staged.A, 0.8);
    EXPECT_FLOAT_EQ(staged.Predriling, 1.2f);
    EXPECT_EQ(staged.WaterTable, "2.35");
    EXPECT_EQ(staged.Operator, "J. Field");
    EXPECT_EQ(staged.Company, "Groundworks Ltd, 12345, 31");
    EXPECT_EQ(staged.TestNo, "CPT-07");
    EXPECT_EQ(staged.ProjectNo, "P-204");
    EXPECT_EQ(staged.X, "155000.50");
    EXPECT_EQ(staged.Y, "463000.25");
    EXPECT_EQ(staged.Z, "-1.25");
    EXPECT_DOUBLE_EQ(staged.ZValue, -1.25);
    EXPECT_EQ(staged.TestDate, platform::toDayNumber(QDate(2024, 5, 17)));
    // The final depth is the deepest sample, 0.08.
    EXPECT_FLOAT_EQ(static_cast<float>(staged.FinalDepth), 0.08f);

    // The child is named with a folder of another machine and another case; it lies beside the report.
    const DissipationSet& d = state->DissipationTests;
    ASSERT_EQ(d.Count(), 1);
    EXPECT_TRUE(staged.has(ChannelDissipation));
    EXPECT_DOUBLE_EQ(d.Runs[0].Depth, 0.04);
    EXPECT_EQ(d.Runs[0].Times, (std::vector<float>{0.5f, 2.0f, 10.0f}));
    EXPECT_EQ(d.Runs[0].Values, (std::vector<float>{0.31f, 0.29f, 0.25f}));
    // LastValue equals the last of the run's values.
    EXPECT_FLOAT_EQ(d.Runs[0].LastValue, 0.25f);
}

// The report's bytes read under its name give what the file gives, with the dissipation report that
// lies beside it.
TEST_F(GefReaderTest, BytesReadAsTheFileTheyCameFrom) {
    const std::string file = std::string(PRESENTATION_FIXTURES) + "/gef/survey.GEF";
    ASSERT_EQ(read(file), ReadOutcome::Read);
    // The path read's results are copied, because the bytes read below stages and sets the
    // dissipation runs again.
    const TDaneSondowania byPath = staged;
    const std::vector<DissipationRun> runsByPath = state->DissipationTests.Runs;
    const auto bytes = readFileBytes(file);
    ASSERT_TRUE(bytes);

    TDaneSondowania byBytes;
    // The file name is passed with the bytes, so a child named in the report is looked for beside
    // that path.
    ASSERT_EQ(ReadGefBytes(*state, byBytes, *bytes, file, true, prompt, texts()), ReadOutcome::Read);
    ASSERT_EQ(byBytes.Count, byPath.Count);
    for (int c = 0; c <= kChannelCount; ++c) {
        ASSERT_EQ(byBytes.has(c), byPath.has(c)) << c;
        if (c == 0 || byPath.has(c)) {
            EXPECT_EQ(samples(byBytes.channel(c), byBytes.Count), samples(byPath.channel(c), byPath.Count)) << c;
        }
    }
    EXPECT_EQ(byBytes.Client, byPath.Client);
    EXPECT_EQ(byBytes.X, byPath.X);
    EXPECT_EQ(byBytes.Z, byPath.Z);
    EXPECT_EQ(byBytes.TestDate, byPath.TestDate);
    ASSERT_EQ(state->DissipationTests.Runs.size(), runsByPath.size());
    // One run after the second read shows that it replaced the state's runs rather than adding to
    // them.
    ASSERT_EQ(runsByPath.size(), 1u);
    EXPECT_EQ(state->DissipationTests.Runs[0].Times, runsByPath[0].Times);
    EXPECT_EQ(state->DissipationTests.Runs[0].Values, runsByPath[0].Values);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("\n").toStdString();
}

TEST_F(GefReaderTest, DissipationChildrenThatAreNotTakenAndLimits) {
    // The report names child.GEF at 1.00 m. readText writes the report as test.GEF, the name a
    // child's #PARENT must give for it to be taken.
    const std::string parent = report({"#CHILD= 1, child.GEF, 1.00, m"}, {"1.00 1 0.1"});
    // Each child has a time column, one more column chosen by the case, and a line between its two
    // data lines that is not two numbers.
    const auto child = [](std::string_view parentLine, std::string_view code, std::string_view column) {
        return crlf({"#GEFID= 1, 1, 0", parentLine, code, "#COLUMNINFO= 1, s, time, 12", column, "#EOH=", "1 0.5",
                     "bad line", "3 0.4"});
    };
    struct ChildCase {
        const char* name;
        std::string child;
        int runs;
    };
    const std::vector<ChildCase> cases{
        {"a report of this parent",
         child("#PARENT= test.GEF, 1.00", "#REPORTCODE= GEF-DISS-Report, 1, 0, 0",
               "#COLUMNINFO= 2, MPa, pore pressure u2, 6"),
         1},
        {"another parent",
         child("#PARENT= other.GEF, 1.00", "#REPORTCODE= GEF-DISS-Report, 1, 0, 0",
               "#COLUMNINFO= 2, MPa, pore pressure u2, 6"),
         0},
        {"another report code",
         child("#PARENT= test.GEF, 1.00", "#REPORTCODE= GEF-CPT-Report, 1, 0, 0",
               "#COLUMNINFO= 2, MPa, pore pressure u2, 6"),
         0},
        {"another report version",
         child("#PARENT= test.GEF, 1.00", "#REPORTCODE= GEF-DISS-Report, 1, 1, 0",
               "#COLUMNINFO= 2, MPa, pore pressure u2, 6"),
         0},
        {"a depth that is not a number",
         child("#PARENT= test.GEF, deep", "#REPORTCODE= GEF-DISS-Report, 1, 0, 0",
               "#COLUMNINFO= 2, MPa, pore pressure u2, 6"),
         0},
        {"no pore pressure column",
         child("#PARENT= test.GEF, 1.00", "#REPORTCODE= GEF-DISS-Report, 1, 0, 0",
               "#COLUMNINFO= 2, MPa, cone resistance, 2"),
         0},
        {"no child file", "", 0},
    };
    for (const ChildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's child is removed, so the "no child file" case really has none.
        QFile::remove(QString::fromStdString(path("child.GEF")));
        if (!c.child.empty()) writeBytes(path("child.GEF"), c.child);
        ASSERT_EQ(readText(parent), ReadOutcome::Read);
        ASSERT_EQ(state->DissipationTests.Count(), c.runs);
        EXPECT_EQ(staged.has(ChannelDissipation), c.runs > 0);
        if (c.runs > 0) {
            // The line that is not two numbers is passed over.
            EXPECT_EQ(state->DissipationTests.Runs[0].Times, (std::vector<float>{1.0f, 3.0f}));
            EXPECT_EQ(state->DissipationTests.Runs[0].Values, (std::vector<float>{0.5f, 0.4f}));
        }
    }

    // More than 20 children: the first 20 are read and the rest is reported.
    std::string header;
    // 22 #CHILD lines, all naming the same valid child file.
    for (int r = 1; r <= 22; ++r) header += "#CHILD= " + std::to_string(r) + ", child.GEF, 1.00, m\r\n";
    writeBytes(path("child.GEF"), cases[0].child);
    prompts.shown.clear();
    // The #CHILD lines are put before the whole report, #GEFID included.
    ASSERT_EQ(readText(report({}, {"1.00 1 0.1"}).insert(0, header)), ReadOutcome::Read);
    EXPECT_EQ(state->DissipationTests.Count(), kMaxDissipationRuns);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shownTexts()[0].contains(QStringLiteral("more than 20")));
}

TEST_F(GefReaderTest, MoreDataLinesThanTheSoundingHoldsAreReportedAndLeftOut) {
    std::string data;
    // Depths run from 1 to kMaxSamples + 5, so the last sample kept has a depth equal to
    // kMaxSamples.
    for (int i = 1; i <= kMaxSamples + 5; ++i) data += std::to_string(i) + " 1 0.1\r\n";
    ASSERT_EQ(readText(report({}, {}) + data), ReadOutcome::Read);
    EXPECT_EQ(staged.Count, kMaxSamples);
    EXPECT_FLOAT_EQ(staged.Depth()[kMaxSamples - 1], static_cast<float>(kMaxSamples));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shownTexts()[0].contains(QStringLiteral("10000")));
}

TEST_F(GefReaderTest, MissingFileAndCancelledQuestion) {
    // A file that cannot be read fails before the question, so `asked` stays 0.
    EXPECT_EQ(read(path("absent.GEF")), ReadOutcome::Failed);
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("File read error")});
    EXPECT_EQ(prompt.asked, 0);

    prompts.shown.clear();
    // The question is declined, so the read is cancelled without a message.
    prompt.answer = false;
    EXPECT_EQ(readText(report({}, {"0.02 1 0.1"})), ReadOutcome::Cancelled);
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_TRUE(prompts.shown.empty());

    // A load that is not interactive takes the stored map without asking.
    EXPECT_EQ(read(path("test.GEF"), false), ReadOutcome::Read);
    // The count is unchanged, so the non-interactive read did not ask.
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_EQ(staged.Count, 1);
}

TEST_F(GefReaderTest, QuantityMapFromTheIniFileAndTheQuestion) {
    {
        platform::IniFile ini(path(kGefMapFile));
        // The map is written before the read, and the reader uses it for this file.
        ini.writeInteger("GEFTOCPT", "5", 72);   // u1 to channel 72
        ini.writeInteger("GEFTOCPT", "2", 50);   // qc is fixed: ignored
        ini.writeInteger("GEFTOCPT", "7", 500);  // not a channel: not read
        ASSERT_TRUE(ini.save());
    }
    // The second #COLUMN makes five columns: depth, qc, fs, u1 (quantity 5) and u3 (quantity 7).
    // The sixth field of each data line and the entry for column 6 lie beyond them. Through the
    // map, the fourth column fills channel 72 with 0.3 and 0.5.
    const std::string file = report({"#COLUMN= 5", "#COLUMNINFO= 4, MPa, pore pressure u1, 5",
                                     "#COLUMNINFO= 5, MPa, pore pressure u3, 7", "#COLUMNINFO= 6, -, unknown, 99"},
                                    {"0.02 1 0.1 0.3 0.4 7", "0.04 2 0.2 0.5 0.6 8"});
    ASSERT_EQ(readText(file), ReadOutcome::Read);
    EXPECT_EQ(samples(staged.channel(ChannelQc), 2), (std::vector<float>{1, 2}));
    EXPECT_FALSE(staged.has(50));
    ASSERT_TRUE(staged.has(72));
    EXPECT_EQ(samples(staged.channel(72), 2), (std::vector<float>{0.3f, 0.5f}));

    // What the user chooses in the question is used for this read.
    prompt.edit = [](TGEFHeader& h) { h.GefToChannel[7] = 80; };
    ASSERT_EQ(readText(file), ReadOutcome::Read);
    ASSERT_TRUE(staged.has(80));
    EXPECT_EQ(samples(staged.channel(80), 2), (std::vector<float>{0.4f, 0.6f}));
}

TEST_F(GefReaderTest, ImportGridChecksThenNamesAndStoresTheChannels) {
    using Cells = std::array<std::string, kGefQuantities + 1>;
    // Cells are indexed by quantity, so index 0 is never used.
    const auto cellsWith = [](int q, std::string text) {
        Cells cells{};
        cells[static_cast<std::size_t>(q)] = std::move(text);
        return cells;
    };
    struct GridCase {
        const char* name;
        Cells cells;
        std::string problem;  // empty: taken
    };
    const std::vector<GridCase> cases{
        {"not an integer", cellsWith(5, "7x"), "Value error in row 5"},
        {"a channel of the program's own", cellsWith(9, "70"), "Channel range error in row 9"},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGEFHeader h(state->settingsFolders());
        const GefMap before = h.GefToChannel;
        // Each refused grid returns its message, changes no entry of the map and saves no file.
        const auto problem = applyImportGrid(c.cells, h, state->Settings, state->TestDefinitions, texts());
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->Message, c.problem);
        EXPECT_EQ(h.GefToChannel, before);
        EXPECT_FALSE(fileExists(state->ConfigDir + kGefMapFile));
    }

    TGEFHeader h(state->settingsFolders());
    h.GefToChannel[19] = 90;
    Cells cells{};
    // Blanks around the number are taken.
    cells[5] = " 72 ";
    cells[2] = "99";    // fixed: not taken
    cells[19] = "150";  // above 100: ignored, the entry stays
    ASSERT_FALSE(applyImportGrid(cells, h, state->Settings, state->TestDefinitions, texts()).has_value());
    EXPECT_EQ(h.GefToChannel[5], 72);
    EXPECT_EQ(h.GefToChannel[2], ChannelQc);
    EXPECT_EQ(h.GefToChannel[19], 90);
    EXPECT_EQ(h.GefToChannel[10], kGefNotRead);
    // Taking channel 72 names it with quantity 5's name, symbol and unit.
    EXPECT_EQ(state->Settings.Names[72], "pore pressure u1");
    EXPECT_EQ(state->Settings.Symbols[72], "u1");
    EXPECT_EQ(state->Settings.Units[72], "MPa");

    const platform::IniFile ini(state->ConfigDir + kGefMapFile);
    EXPECT_EQ(ini.readString("GEFTOCPT", "5", ""), "72");
    // Quantity 1 is stored as 0. An unread quantity such as 10 is stored as -1.
    EXPECT_EQ(ini.readString("GEFTOCPT", "1", ""), "0");
    EXPECT_EQ(ini.readString("GEFTOCPT", "10", ""), "-1");
    EXPECT_FALSE(ini.sectionExists("CPTTOGEF"));
    // A header built afresh loads the saved map, equal to the edited one.
    EXPECT_EQ(TGEFHeader(state->settingsFolders()).GefToChannel, h.GefToChannel);
}

TEST(GefHeaderTest, VersionCheckAndHeaderLines) {
    struct IdCase {
        const char* value;
        bool accepted;
    };
    // Exactly three fields, blanks allowed; 1, 0 and 1, 1 are accepted and other first or second
    // numbers are refused.
    for (const IdCase& c : std::vector<IdCase>{{"1, 0, 0", true},
                                               {"1,1,0", true},
                                               {" 1 , 1 , 0 ", true},
                                               {"2, 0, 0", false},
                                               {"1, 2, 0", false},
                                               {"1, 0", false},
                                               {"1, 0, 0, 0", false},
                                               {"", false}})
        EXPECT_EQ(CheckGefId(c.value), c.accepted) << c.value;

    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // An empty temporary folder gives the header no stored map.
    TGEFHeader h(SettingsFolders{folder, folder});
    std::string_view error = "not set";
    EXPECT_EQ(h.ParseLine("#COLUMNSEPARATOR= ;", error), "#COLUMNSEPARATOR");
    EXPECT_EQ(error, "");
    EXPECT_EQ(h.ColumnSeparator, ';');
    h.ParseLine("#COLUMNSEPARATOR= ;;", error);  // not one character: kept
    EXPECT_EQ(h.ColumnSeparator, ';');
    h.ParseLine("#MEASUREMENTVAR= 13, 1.5, m, pre-excavated depth", error);
    EXPECT_DOUBLE_EQ(h.PreExcavation, 1.5);
    h.ParseLine("#RECORDSEPARATOR= !", error);
    // The record separator cuts the value at '!', so the test ID is just T1.
    h.ParseLine("#TESTID= T1 ! rest", error);
    EXPECT_EQ(h.TestId, "T1");
    // Each refused line sets `error` to the text shown after it.
    for (const auto& [line, why] : {std::pair{"#COLUMN= three", "GEF error"}, {"#FILEDATE= 2024, 13, 40", "GEF error"},
                                    {"#GEFID= 1, 1, 1", "Incompatybile GEF format"}}) {
        h.ParseLine(line, error);
        EXPECT_EQ(error, why) << line;
    }
    EXPECT_EQ(h.ParseLine("#UNKNOWN= x", error), "#UNKNOWN");
    EXPECT_EQ(error, "") << "a line taken after a refused one";
}

// The header lines that read fields of their value: a field that is missing reads as empty, the
// keyword must match whole (in any case), and each line changes only what it names.
TEST(GefHeaderTest, FieldsOfHeaderValues) {
    struct LineCase {
        const char* line;
        bool refused;
        int columnCount;
        double preExcavation;
        std::vector<std::string> columnVoids;
        std::vector<std::pair<std::size_t, double>> voids;  // file column (0-based) → void
        bool dated;  // the date 2024-02-29 taken
    };
    // A column void takes its first two fields, so a third is ignored. An empty or 0 column
    // records the void text but sets no void. #MEASUREMENTVAR 13 without a value sets 0, while
    // other numbers are ignored. #COLUMNS is no keyword, and #COLUMN without '=' is refused.
    const std::vector<LineCase> cases{
        {"#COLUMNVOID= 2, 9999 , x", false, 7, 3.5, {"9999"}, {{1, 9999}}, false},
        {"#columnvoid = 3,-1.5", false, 7, 3.5, {"-1.5"}, {{2, -1.5}}, false},
        {"#COLUMNVOID= 3", false, 7, 3.5, {""}, {}, false},
        {"#COLUMNVOID= , 5", false, 7, 3.5, {"5"}, {}, false},
        {"#COLUMNVOID= 0, 5", false, 7, 3.5, {"5"}, {}, false},
        {"#MEASUREMENTVAR= 13 , 2.5, m", false, 7, 2.5, {}, {}, false},
        {"#MEASUREMENTVAR= 13", false, 7, 0, {}, {}, false},
        {"#MEASUREMENTVAR= 12, 2.5", false, 7, 3.5, {}, {}, false},
        {"#COLUMNS= 3", false, 7, 3.5, {}, {}, false},
        {"#COLUMN", true, 7, 3.5, {}, {}, false},
        {" #Column = 4 ", false, 4, 3.5, {}, {}, false},
        {"#FILEDATE= 2024, 2", true, 7, 3.5, {}, {}, false},
        {"#FILEDATE= 2024,2,29,", false, 7, 3.5, {}, {}, true},
    };
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        TGEFHeader h(SettingsFolders{folder, folder});
        // Preset to values no case sets, so a line that does not touch them leaves them visibly
        // unchanged.
        h.ColumnCount = 7;
        h.PreExcavation = 3.5;
        std::string_view error;
        h.ParseLine(c.line, error);
        EXPECT_EQ(error, c.refused ? "GEF error" : "");
        EXPECT_EQ(h.ColumnCount, c.columnCount);
        EXPECT_DOUBLE_EQ(h.PreExcavation, c.preExcavation);
        EXPECT_EQ(h.ColumnVoids, c.columnVoids);
        // Columns 0 to 3 are checked, so a void set on the wrong column is caught as well.
        for (std::size_t column = 0; column < 4; ++column) {
            const auto expected = std::find_if(c.voids.begin(), c.voids.end(),
                                               [&](const auto& v) { return v.first == column; });
            const double* v = h.voidOf(column);
            ASSERT_EQ(v != nullptr, expected != c.voids.end()) << column;
            if (v) {
                EXPECT_DOUBLE_EQ(*v, expected->second);
            }
        }
        EXPECT_EQ(h.FileDate, c.dated ? platform::shortDate(QDate(2024, 2, 29)).toStdString() : std::string());
    }
}

// A keyword is taken in any case with blanks around it, from the shortest to the longest; a name one
// letter longer than a keyword, a keyword without its "#" and a data line are none, and come back as
// they are, upper-cased.
TEST(GefHeaderTest, KeywordsAreTakenWholeAtEveryLength) {
    struct KeywordCase {
        const char* line;
        const char* keyword;  // what ParseLine gives back
        bool taken;           // the line changed what its keyword names
    };
    const std::vector<KeywordCase> cases{
        {"#zid= 31000, 1.5, 0", "#ZID", true},
        {" #MeasurementText = 1, client, x", "#MEASUREMENTTEXT", true},
        {"#COLUMNSEPARATOR=;", "#COLUMNSEPARATOR", true},
        {"#recordseparator= !", "#RECORDSEPARATOR", true},
        {"#MEASUREMENTTEXTS= 1, client, x", "#MEASUREMENTTEXTS", false},
        {"#COLUMNSEPARATORS=;", "#COLUMNSEPARATORS", false},
        {"MEASUREMENTTEXT= 1, client, x", "MEASUREMENTTEXT", false},
        {"ZID= 31000, 1.5, 0", "ZID", false},
        {"0.02 1.5e3 zid 7", "0.02 1.5E3 ZID 7", false},
        {"#", "#", false},
    };
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    for (const KeywordCase& c : cases) {
        SCOPED_TRACE(c.line);
        TGEFHeader h(SettingsFolders{folder, folder});
        std::string_view error;
        EXPECT_EQ(h.ParseLine(c.line, error), c.keyword);
        EXPECT_EQ(error, "");
        // A line counts as taken when any of the four fields it could set has moved from its
        // default.
        const bool taken = !h.ZId.empty() || !h.MeasurementTexts.empty() || h.ColumnSeparator != ' ' ||
                           !h.RecordSeparator.empty();
        EXPECT_EQ(taken, c.taken);
    }
}

}  // namespace

// Data fields take a quick road for plain decimals; it gives exactly what the general conversion gives,
// and leaves every other text to it.
TEST(SampleNumberTest, PlainDecimalsConvertAsTheGeneralConversion) {
    // Malformed texts must give no value from either conversion. The longest numbers and the last,
    // very large value test the limits of the quick road.
    const char* texts[] = {"1.5",
                           "-0.02",
                           "0.1",
                           "007",
                           ".5",
                           "5.",
                           "-0",
                           " 9999.000",
                           "+3.25",
                           "0.3",
                           "2.675",
                           "1e3",
                           "1.2.3",
                           "",
                           "-",
                           ".",
                           "1,5",
                           "0x10",
                           "12a",
                           "123456789012345",
                           "1234567890123456",
                           "0.000000000000001",
                           "99999999999999.9",
                           "-1.7976931348623157e308"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const auto general = number(t);
        const auto quick = sampleNumber(t);
        // The quick conversion gives a value exactly when the general one does and its magnitude
        // does not exceed the bound, so the last text has no quick value.
        ASSERT_EQ(quick.has_value(), general.has_value() && std::fabs(*general) <= 3.4028234663852886e38);
        if (quick) {
            EXPECT_EQ(*quick, *general);
            // -0 must keep its sign, which == alone does not show.
            EXPECT_EQ(std::signbit(*quick), std::signbit(*general));
        }
    }
}
