// The GeoMil reader over hand-made file sets: header keys, probe constants, calibration, the
// inclinometer table, data layouts, pre-drilled starts, dissipation files and what goes wrong.
#include "PresentationTestSupport.h"
#include "presentation/files/GmeReader.h"

#include <QDir>

#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <functional>

namespace presentation {
namespace {

using testing::fixture;
using testing::writeBytes;

// Answers the import question as a test says, keeping what it was asked.
class FakeGmePrompt : public GmeImportPrompt {
public:
    std::optional<GmeProbeConstants> askProbeConstants(const GmeImportQuestion& q) override {
        ++asked;
        question = q;
        return answer ? answer(q) : std::optional<GmeProbeConstants>(q.Constants);
    }
    int asked = 0;
    GmeImportQuestion question;
    std::function<std::optional<GmeProbeConstants>(const GmeImportQuestion&)> answer;
};

// The fixture's header with its lines changed: every key of `replace` gets the given line instead
// (an empty text drops the line), keys not in the header are appended.
std::string header(const std::vector<std::pair<std::string, std::string>>& replace) {
    std::string out;
    std::vector<bool> used(replace.size(), false);
    std::string all = fixture("gme/T1.001");
    for (std::string_view rest = all; !rest.empty();) {
        const std::size_t end = rest.find("\r\n");
        const std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const std::string key = line.substr(0, line.find(':'));
        bool replaced = false;
        for (std::size_t i = 0; i < replace.size(); ++i)
            if (replace[i].first == key) {
                if (!replace[i].second.empty()) out += key + ": " + replace[i].second + "\r\n";
                used[i] = replaced = true;
            }
        if (!replaced) out += line + "\r\n";
    }
    for (std::size_t i = 0; i < replace.size(); ++i)
        if (!used[i]) out += replace[i].first + ": " + replace[i].second + "\r\n";
    return out;
}

class GmeReaderTest : public testing::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        texts = gmeTextsFromLanguage();
    }
    // Writes a file set T1.001 / T1.101 (no data file when `data` is null).
    void writeSet(const std::string& head, const char* data) {
        writeBytes(path("T1.001"), head);
        if (data) writeBytes(path("T1.101"), data);
    }
    ReadOutcome load(bool interactive = false) {
        state->CurrentFileName = path("T1.001");
        return ReadGme(*state, staged, path("T1.001"), interactive, prompt, texts);
    }
    float value(int c, int sample) const {
        const float* ch = staged.channel(c);
        return ch ? ch[sample] : NAN;
    }

    GmeTexts texts;
    TDaneSondowania staged;
    FakeGmePrompt prompt;
};

TEST_F(GmeReaderTest, FixtureSetReadsHeaderChannelsSpeedAndDissipationRuns) {
    for (const char* name : {"T1.001", "T1.101", "T1.D01", "T1.D03"})
        writeBytes(path(name), fixture(std::string("gme/") + name));
    prompt.answer = [](const GmeImportQuestion&) { return GmeProbeConstants{0.8, 0.1, 10, 150}; };
    ASSERT_EQ(load(true), ReadOutcome::Read);

    // The dialog lists the description lines as they stand, not the calibration table.
    EXPECT_EQ(prompt.question.HeaderLines,
              (std::vector<std::string>{"Client Name: Harbour Works", "Job Number: J-204", "ConeType: c",
                                        "ConeNumber: c10cfpi.5", "Date: 12/03/2020 10:15", "Location: Pier 3",
                                        "TestNumber: 7", "Operator: Smith", "Ground level: 2.35", "Pre Drill: 0"}));
    EXPECT_EQ(staged.Client, "Harbour Works");
    EXPECT_EQ(staged.ProjectNo, "J-204");
    EXPECT_EQ(staged.ProbeType, "C");
    EXPECT_EQ(staged.ProbeNo, "C10CFPI.5");
    EXPECT_EQ(staged.Date, "12/03/2020 1");
    EXPECT_EQ(staged.Location, "Pier 3");
    EXPECT_EQ(staged.TestNo, "7");
    EXPECT_EQ(staged.Operator, "Smith");
    EXPECT_EQ(staged.Z, "2.35");
    EXPECT_DOUBLE_EQ(staged.ZValue, 2.35);
    // The dialog's constants reach the sounding.
    EXPECT_DOUBLE_EQ(staged.A, 0.8);
    EXPECT_DOUBLE_EQ(staged.B, 0.1);

    ASSERT_EQ(staged.Count, 2);
    EXPECT_FLOAT_EQ(staged.Depth()[0], 0.0f);
    EXPECT_FLOAT_EQ(staged.Depth()[1], 0.01f);
    EXPECT_FLOAT_EQ(value(ChannelQc, 0), 10.0f);
    EXPECT_FLOAT_EQ(value(ChannelFs, 0), 2.0f);
    EXPECT_FLOAT_EQ(value(ChannelU, 0), 0.3f);
    EXPECT_FLOAT_EQ(value(ChannelTilt, 0), 7.5f);   // 135 / 3 = 45, halfway between 30 and 60
    EXPECT_FLOAT_EQ(value(ChannelTilt, 1), -1.0f);  // 90 / 3 = 30 lies on an entry
    EXPECT_FLOAT_EQ(value(ChannelQc, 1), 11.0f);
    EXPECT_FLOAT_EQ(value(ChannelSpeed, 0), 0.0f);
    EXPECT_FLOAT_EQ(value(ChannelSpeed, 1), -2.0f);  // 1 / (12.07 - 12.57)
    EXPECT_FALSE(staged.has(ChannelConductivity));
    EXPECT_EQ(state->Settings.Names[ChannelTilt], "Inclination");
    EXPECT_EQ(state->Settings.Symbols[ChannelTilt], "Incl.");
    EXPECT_EQ(state->Settings.Units[ChannelTilt], "Deg");
    EXPECT_EQ(state->Settings.Decimals[ChannelTilt], 1);

    // Files 01 and 03, in that order; readings x calibration factor 3 / 100.
    const auto& runs = state->DissipationTests.Runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_DOUBLE_EQ(runs[0].Depth, 5.2);
    EXPECT_EQ(runs[0].Times, (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(runs[0].Values, (std::vector<float>{1.0f, 0.9f, 0.8f}));
    EXPECT_FLOAT_EQ(runs[0].LastValue, 0.8f);
    EXPECT_DOUBLE_EQ(runs[1].Depth, 7.5);
    EXPECT_EQ(runs[1].Values, (std::vector<float>{2.0f}));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(GmeReaderTest, ConeNumberPrefixGivesTheDialogsAreas) {
    struct Case {
        const char* coneNumber;
        double tip, sleeve;
    };
    for (const Case& c : {Case{"C10CF.1", 10, 150}, Case{"s10cf", 10, 150}, Case{"C15CFP", 15, 225},
                          Case{"S15C", 15, 200}, Case{"X99C", 10, 150}, Case{"C1", 10, 150}}) {
        SCOPED_TRACE(c.coneNumber);
        writeSet(header({{"ConeNumber", c.coneNumber}}), "");
        ASSERT_EQ(load(true), ReadOutcome::Read);
        EXPECT_DOUBLE_EQ(prompt.question.Constants.AT, c.tip);
        EXPECT_DOUBLE_EQ(prompt.question.Constants.AS, c.sleeve);
        EXPECT_DOUBLE_EQ(prompt.question.Constants.A, 1);
        EXPECT_DOUBLE_EQ(prompt.question.Constants.B, 0);
    }
}

TEST(GmeSlopes, RawReadingsInterpolateStrictlyBetweenEntries) {
    const GmeSlopeTable table{0, 30, 60, 90, 120, 150};
    struct Case {
        int64_t raw;
        double degrees;
    };
    for (const Case& c : {Case{135, 7.5}, Case{90, -1}, Case{3, 5.0 / 30}, Case{0, -1}, Case{449, 20 + 5.0 * 29 / 30},
                          Case{450, -1}, Case{-30, -1}, Case{2, -1}}) {
        SCOPED_TRACE(c.raw);
        EXPECT_DOUBLE_EQ(SlopeToDegrees(table, c.raw), c.degrees);
    }
    // A table that does not rise has no interval: never a division by zero.
    EXPECT_DOUBLE_EQ(SlopeToDegrees(GmeSlopeTable{}, 0), -1);
    EXPECT_DOUBLE_EQ(SlopeToDegrees(GmeSlopeTable{90, 60, 30, 0, 0, 0}, 135), -1);
    EXPECT_EQ(CalibrateGmeReadings({2.5, 1, 0.5, 0}, {100, -20, 30, 45}), (std::array<double, 4>{250, -20, 15, 0}));
}

TEST_F(GmeReaderTest, DataLayoutDecidesTimeFieldsAndSpeed) {
    struct Case {
        const char* name;
        const char* data;
        bool speed;
        float secondSpeed;
    };
    for (const Case& c : {
             Case{"nine fields", "100|20|30|45|0|0|12|7|0\r\n100|20|30|45|0|0|12|57|0\r\n", true, -2.0f},
             Case{"thirteen fields", "100|20|30|45|1|1|1|1|1|1|10|0|0\r\n100|20|30|45|1|1|1|1|1|1|9|75|0\r\n", true,
                  4.0f},
             Case{"four fields", "100|20|30|45\r\n100|20|30|45\r\n", false, 0},
             Case{"equal times", "100|20|30|45|0|0|12|7|0\r\n100|20|30|45|0|0|12|7|0\r\n", true, 0},
             Case{"time not a number", "100|20|30|45|0|0|12|7|0\r\n100|20|30|45|0|0|x|7|0\r\n", true, 0},
         }) {
        SCOPED_TRACE(c.name);
        writeSet(fixture("gme/T1.001"), c.data);
        ASSERT_EQ(load(), ReadOutcome::Read);
        ASSERT_EQ(staged.Count, 2);
        EXPECT_EQ(staged.has(ChannelSpeed), c.speed);
        if (c.speed) {
            EXPECT_FLOAT_EQ(value(ChannelSpeed, 1), c.secondSpeed);
        }
        // The time field's trouble costs the speed only.
        EXPECT_FLOAT_EQ(value(ChannelQc, 1), 10.0f);
    }
}

TEST_F(GmeReaderTest, CalibrationFactorsAndProbeTypeGiveChannelValues) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> header;
        const char* line;
        double AT, AS;  // the constants confirmed in the import dialog
        float qc, fs, u;
    };
    const std::vector<Case> cases{
        {"factors",
         {{"Cal Factor. 1", "2.5"}, {"Cal Factor. 2", "0.5"}, {"Cal Factor. 3", "4"}},
         "100|20|30|0",
         10,
         150,
         25.0f,
         1.0f,
         1.2f},
        {"sleeve friction of an S cone", {{"ConeType", "S"}}, "100|20|30|0", 10, 150, 10.0f, 20.0f / 15, 0.3f},
        {"negative S friction is 0", {{"ConeType", "S"}}, "100|5|30|0", 10, 150, 10.0f, 0.0f, 0.3f},
        {"S cone without tip area", {{"ConeType", "S"}}, "100|20|30|0", 0, 150, 10.0f, 0.0f, 0.3f},
        {"S cone without sleeve area", {{"ConeType", "S"}}, "100|20|30|0", 10, 0, 10.0f, 0.0f, 0.3f},
        {"other cone type", {{"ConeType", "X"}}, "100|20|30|0", 10, 150, 10.0f, 0.0f, 0.3f},
        {"no factors in the header",
         {{"Cal Factor. 1", ""}, {"Cal Factor. 2", ""}, {"Cal Factor. 3", ""}, {"Cal Factor. 4", ""}},
         "100|20|30|0",
         10,
         150,
         10.0f,
         2.0f,
         0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSet(header(c.header), c.line);
        prompt.answer = [&c](const GmeImportQuestion& q) {
            GmeProbeConstants k = q.Constants;
            k.AT = c.AT, k.AS = c.AS;
            return std::optional<GmeProbeConstants>(k);
        };
        ASSERT_EQ(load(true), ReadOutcome::Read);
        ASSERT_EQ(staged.Count, 1);
        EXPECT_FLOAT_EQ(value(ChannelQc, 0), c.qc);
        EXPECT_FLOAT_EQ(value(ChannelFs, 0), c.fs);
        EXPECT_FLOAT_EQ(value(ChannelU, 0), c.u);
        EXPECT_TRUE(std::isfinite(value(ChannelFs, 0)));
    }
}

TEST_F(GmeReaderTest, ConeCodeLettersChooseTheChannels) {
    writeSet(header({{"ConeNumber", "C10EI.3"}, {"Cal Factor. 3", "2"}}), "100|20|30|135\r\n");
    ASSERT_EQ(load(), ReadOutcome::Read);
    for (int c : {ChannelQc, ChannelFs, ChannelU, ChannelSpeed}) EXPECT_FALSE(staged.has(c)) << c;
    EXPECT_FLOAT_EQ(value(ChannelConductivity, 0), 6.0f);  // 30 x 2 / 10
    EXPECT_FLOAT_EQ(value(ChannelTilt, 0), 7.5f);
    EXPECT_EQ(state->Settings.Names[ChannelConductivity], "Conductivity");
    EXPECT_EQ(state->Settings.Symbols[ChannelConductivity], "Conduct.");
    EXPECT_EQ(state->Settings.Units[ChannelConductivity], "mS/cm");
    EXPECT_EQ(state->Settings.Decimals[ChannelConductivity], 2);
}

TEST_F(GmeReaderTest, BadHeaderAndDataValuesEndTheirLineOnly) {
    writeSet(header({{"Cal Factor. 1", "abc"}, {"Slope 5 Degrees", "x"}, {"Pre Drill", "deep"}}),
             "100|20|30|45\r\n100|2x|30|45\r\n\r\n110|20|30|45\r\n");
    ASSERT_EQ(load(), ReadOutcome::Read);
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Read calibration data error"});
    EXPECT_FLOAT_EQ(staged.Predriling, 0.0f);
    // The bad reading keeps its sample (and its depth) without values; the empty line is no sample.
    ASSERT_EQ(staged.Count, 3);
    EXPECT_FLOAT_EQ(value(ChannelQc, 0), 10.0f);
    EXPECT_FLOAT_EQ(value(ChannelQc, 1), 0.0f);
    EXPECT_FLOAT_EQ(staged.Depth()[1], 0.01f);
    EXPECT_FLOAT_EQ(value(ChannelQc, 2), 11.0f);
    EXPECT_FLOAT_EQ(staged.Depth()[2], 0.02f);
}

TEST_F(GmeReaderTest, PreDrilledLinesOfZerosArePassedOver) {
    std::string zeros;
    for (int i = 0; i < 149; ++i) zeros += "0|0|0|0\r\n";
    struct Case {
        const char* name;
        std::string data;
        float firstQc;
        int count;
    };
    const std::vector<Case> cases{
        {"six lines of zeros", zeros + "100|20|30|45\r\n110|20|30|45\r\n", 10.0f, 2},
        {"a reading in the first lines", "0|0|0|0\r\n0|5|0|0\r\n" + zeros, 0.0f, 151},
        {"a text field ends the pass", "0|0|x|0\r\n" + zeros + "100|20|30|45\r\n", 0.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSet(header({{"Pre Drill", "1.5"}}), c.data.c_str());
        ASSERT_EQ(load(), ReadOutcome::Read);
        ASSERT_EQ(staged.Count, c.count);
        EXPECT_FLOAT_EQ(staged.Depth()[0], 1.5f);
        EXPECT_FLOAT_EQ(staged.Depth()[1], 1.51f);
        EXPECT_FLOAT_EQ(value(ChannelQc, 0), c.firstQc);
    }
}

TEST_F(GmeReaderTest, PreDrilledDepthsBeyondFileOrFloatStayInBounds) {
    struct Case {
        const char* preDrill;
        float predriling;
        int count;
    };
    // 500 m of zeros is more than the file holds: every line is passed over. A depth no float holds
    // reads as no pre-drilling.
    for (const Case& c : {Case{"500", 500.0f, 0}, Case{"1e300", 0.0f, 3}}) {
        SCOPED_TRACE(c.preDrill);
        writeSet(header({{"Pre Drill", c.preDrill}}), "0|0|0|0\r\n0|0|0|0\r\n0|0|0|0\r\n");
        ASSERT_EQ(load(), ReadOutcome::Read);
        EXPECT_FLOAT_EQ(staged.Predriling, c.predriling);
        EXPECT_EQ(staged.Count, c.count);
    }
}

TEST_F(GmeReaderTest, MissingDataFileIsSaidAndTheTestHasNoSamples) {
    writeSet(header({{"Cal Factor. 3", "2"}}), nullptr);
    writeBytes(path("T1.D01"), fixture("gme/T1.D01"));
    ASSERT_EQ(load(), ReadOutcome::Read);
    EXPECT_EQ(staged.Count, 0);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(prompts.shownTexts(),
              QStringList{"Error. Data file " + QString::fromStdString(path("T1.101")) + " does not exist"});
    // The dissipation readings still convert with the header's factor.
    ASSERT_EQ(state->DissipationTests.Count(), 1);
    EXPECT_EQ(state->DissipationTests.Runs[0].Values, (std::vector<float>{2.0f, 1.8f, 1.6f}));
}

// Which name is read as the data file: the name as spelt wins over one that differs only in case (even
// when it is a folder, and then no data is read); a data file that cannot be read is named as it was
// looked for.
TEST_F(GmeReaderTest, DataFileIsFoundInAnyCase) {
    struct Case {
        std::vector<std::pair<const char*, int>> files;  // name and samples (0: a folder)
        int count;                                       // the samples read
        const char* missing;                             // the name said missing, or null
    };
    const Case cases[] = {
        {{{"T1.101", 2}, {"t1.101", 1}}, 2, nullptr},
        {{{"t1.101", 1}}, 1, nullptr},
        {{{"t1.101", 1}, {"T1.101", 0}}, 0, "T1.101"},
        {{{"t1.101", 3}, {"T1.1O1", 1}, {"t1.101x", 2}}, 3, nullptr},
        {{{"T1.1010", 1}, {"T2.101", 2}}, 0, "T1.101"},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string folder = path("data" + std::to_string(k++) + "/");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        writeBytes(folder + "T1.001", fixture("gme/T1.001"));
        for (const auto& [name, samples] : c.files) {
            if (samples == 0) {
                ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + name)));
                continue;
            }
            std::string data;
            for (int i = 0; i < samples; ++i) data += "100|20|30|45\r\n";
            writeBytes(folder + name, data);
        }
        prompts.shown.clear();
        state->CurrentFileName = folder + "T1.001";
        ASSERT_EQ(ReadGme(*state, staged, folder + "T1.001", false, prompt, texts), ReadOutcome::Read);
        EXPECT_EQ(staged.Count, c.count) << "case " << k - 1;
        const QStringList said =
            c.missing ? QStringList{"Error. Data file " + QString::fromStdString(folder + c.missing) + " does not exist"}
                      : QStringList{};
        EXPECT_EQ(prompts.shownTexts(), said) << "case " << k - 1;
    }
}

TEST_F(GmeReaderTest, DissipationFileErrors) {
    writeSet(fixture("gme/T1.001"), "100|20|30|45\r\n");
    writeBytes(path("T1.D02"), "Title\r\nDepth: five\r\n0|100\r\n");
    writeBytes(path("T1.D05"), "Title\r\nDepth: 3\r\n0|100\r\n\r\n5|x\r\n7\r\n10|90\r\n");
    writeBytes(path("T1.D07"), "Title only\r\n");
    writeBytes(path("T1.D09"), "Title\r\nDepth: 4\r\n");
    ASSERT_EQ(load(), ReadOutcome::Read);
    EXPECT_EQ(prompts.shownTexts(),
              (QStringList{"Dissipation file error in line \"Depth: five\"", "Dissipation data file error in line 5"}));
    // Only the file with points is a run; its bad lines are skipped.
    ASSERT_EQ(state->DissipationTests.Count(), 1);
    const DissipationRun& run = state->DissipationTests.Runs[0];
    EXPECT_DOUBLE_EQ(run.Depth, 3);
    EXPECT_EQ(run.Times, (std::vector<float>{0, 10}));
    EXPECT_EQ(run.Values, (std::vector<float>{1.0f, 0.9f}));
}

TEST_F(GmeReaderTest, MoreDissipationFilesThanRunsAreNotRead) {
    writeSet(fixture("gme/T1.001"), "100|20|30|45\r\n");
    for (int n = 1; n <= 22; ++n)
        writeBytes(path("T1.D" + std::string(n < 10 ? "0" : "") + std::to_string(n)),
                   "T\r\nDepth: " + std::to_string(n) + "\r\n0|1\r\n");
    ASSERT_EQ(load(), ReadOutcome::Read);
    ASSERT_EQ(state->DissipationTests.Count(), kMaxDissipationRuns);
    EXPECT_DOUBLE_EQ(state->DissipationTests.Runs.back().Depth, 20);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Warning);
}

// The dissipation files are looked for by fifty names, each in any case: the folder is listed once for
// all of them (a folder of thousands of tests is otherwise read fifty times). Counted as the openings
// of the folder itself that the system reports.
TEST_F(GmeReaderTest, TheFolderIsListedOnceForTheDissipationFiles) {
    for (const char* name : {"T1.001", "T1.101"}) writeBytes(path(name), fixture(std::string("gme/") + name));
    writeBytes(path("T1.d01"), fixture("gme/T1.D01"));
    writeBytes(path("t1.D03"), fixture("gme/T1.D03"));
    for (int i = 0; i < 200; ++i) writeBytes(path("other" + std::to_string(i) + ".CPT"), "x");

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Closes are watched too: the system merges an event with an equal one just before it.
    ASSERT_GE(::inotify_add_watch(watch, dir.path().toLocal8Bit().constData(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
    ASSERT_EQ(load(), ReadOutcome::Read);
    int listings = 0;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if ((e->mask & IN_OPEN) && (e->mask & IN_ISDIR) && e->len == 0) ++listings;  // the folder itself
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(watch);
    EXPECT_EQ(listings, 1);
    ASSERT_EQ(state->DissipationTests.Count(), 2);  // found whatever the case of their names
    EXPECT_DOUBLE_EQ(state->DissipationTests.Runs[0].Depth, 5.2);
    EXPECT_DOUBLE_EQ(state->DissipationTests.Runs[1].Depth, 7.5);
}

// Which of a folder's names are read as dissipation files, and in which order: the name as spelt wins
// over one that differs only in case (even when it is a folder, and then neither is read), of several
// such the first in code-point order; other extensions and numbers beyond 1..50 are not looked at.
TEST_F(GmeReaderTest, DissipationFilesAreFoundByNumberInAnyCase) {
    struct Case {
        std::vector<std::pair<const char*, int>> files;  // name and depth (a depth of 0: a folder)
        std::vector<int> depths;                         // the runs read, in order
    };
    const Case cases[] = {
        {{{"T1.d01", 1}, {"T1.D01", 2}}, {2}},
        {{{"t1.d02", 3}, {"T1.d02", 4}}, {4}},
        {{{"T1.D10", 10}, {"t1.d03", 3}, {"T1.D07", 7}, {"T1.D50", 50}}, {3, 7, 10, 50}},
        {{{"T1.D00", 1}, {"T1.D51", 2}, {"T1.D1", 3}, {"T1.DX1", 4}, {"T1.D011", 5}, {"T1.E01", 6}, {"T2.D01", 7}},
         {}},
        {{{"T1.D04", 0}, {"T1.d05", 5}, {"T1.D05", 0}, {"t1.D06", 6}}, {6}},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string folder = path("case" + std::to_string(k++) + "/");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        writeBytes(folder + "T1.001", fixture("gme/T1.001"));
        writeBytes(folder + "T1.101", "100|20|30|45\r\n");
        for (const auto& [name, depth] : c.files) {
            if (depth == 0)
                ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + name)));
            else
                writeBytes(folder + name, "T\r\nDepth: " + std::to_string(depth) + "\r\n0|1\r\n");
        }
        state->CurrentFileName = folder + "T1.001";
        ASSERT_EQ(ReadGme(*state, staged, folder + "T1.001", false, prompt, texts), ReadOutcome::Read);
        std::vector<int> read;
        for (const DissipationRun& r : state->DissipationTests.Runs) read.push_back(static_cast<int>(r.Depth));
        EXPECT_EQ(read, c.depths) << "case " << k - 1;
    }
}

// The dissipation files a folder gives for a stem are those that looking for each number's name in
// turn finds: for stems and names that fold alike only beyond ASCII, names of other lengths, numbers
// outside 1..50 and other letters where ".D" stands.
TEST_F(GmeReaderTest, DissipationFilesAreThoseEachNumbersLookUpFinds) {
    const char* const names[] = {"T1.D01",   "t1.d02",  "T1.D51",  "T1.D00",   "T1.DX1",   "T1.D1",    "T1.D011",
                                 "T1.E03",   "T1xD04",  "ſ.D05",   "S.d06",    "s.D05",    "STRASSE.D07", "straße.d08",
                                 "Straße.D09", "İ.D10", "i.D11",   "𐐀.D12",   "𐐨.d13",    "K.D14",    "k.d50",
                                 ".D15",     ".d16",    "T1.D١٧", "T1.Ｄ18",  "T1.D50",   "T1.d50"};
    for (const char* n : names) writeBytes(path(n), "x");
    const platform::FolderListing folder(dir.path());
    const char* const stems[] = {"T1", "t1", "S", "ſ", "s", "STRASSE", "straße", "STRAẞE", "i", "İ", "I", "𐐀", "𐐨",
                                 "K", "k", "", "T", "T1.D0"};
    for (const char* stem : stems) {
        const QString q = QString::fromUtf8(stem);
        std::vector<std::string> expected;
        for (int n = 1; n <= 50; ++n) {
            const QString name = q + QStringLiteral(".D%1").arg(n, 2, 10, QLatin1Char('0'));
            if (const auto found = folder.find(name)) expected.push_back(found->toStdString());
        }
        EXPECT_EQ(GmeDissipationFiles(folder, q), expected) << stem;
    }
}

TEST_F(GmeReaderTest, SamplesBeyondTheSoundingAreNotReadAndSaidOnce) {
    std::string data;
    for (int i = 0; i < kMaxSamples + 5; ++i) data += std::to_string(i) + "|0|0|0\r\n";
    writeSet(fixture("gme/T1.001"), data.c_str());
    ASSERT_EQ(load(), ReadOutcome::Read);
    EXPECT_EQ(staged.Count, kMaxSamples);
    EXPECT_FLOAT_EQ(value(ChannelQc, kMaxSamples - 1), (kMaxSamples - 1) / 10.0f);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Warning);
}

TEST_F(GmeReaderTest, CancelLeavesNoTestAndReadsNothingFurther) {
    for (const char* name : {"T1.001", "T1.101", "T1.D01"}) writeBytes(path(name), fixture(std::string("gme/") + name));
    prompt.answer = [](const GmeImportQuestion&) { return std::nullopt; };
    ASSERT_EQ(load(true), ReadOutcome::Cancelled);
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_EQ(staged.Count, 0);
    EXPECT_FALSE(staged.has(ChannelQc));
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_EQ(state->DissipationTests.Count(), 0);
    EXPECT_TRUE(prompts.shown.empty());
}

// Without the dialog the test has the program's constants, whatever an earlier test had.
TEST_F(GmeReaderTest, LoadWithoutDialogTakesTheDefaultConstants) {
    writeSet(fixture("gme/T1.001"), "100|20|30|45\r\n");
    staged.A = 0.75, staged.B = 0.01, staged.AT = 15, staged.AS = 225;
    ASSERT_EQ(load(false), ReadOutcome::Read);
    EXPECT_EQ(prompt.asked, 0);
    EXPECT_DOUBLE_EQ(staged.A, 1);
    EXPECT_DOUBLE_EQ(staged.B, 0);
    EXPECT_DOUBLE_EQ(staged.AT, 10);
    EXPECT_DOUBLE_EQ(staged.AS, 150);
    EXPECT_EQ(staged.Count, 1);
    // A header file that cannot be read fails the load.
    EXPECT_EQ(ReadGme(*state, staged, path("none.001"), false, prompt, texts), ReadOutcome::Failed);
}

TEST(GmeFiles, DataFileNameReplacesTheExtensionsFirstCharacter) {
    EXPECT_EQ(GmeReader::dataFileName("/d/T1.001"), "/d/T1.101");
    EXPECT_EQ(GmeReader::dataFileName("/d/T1.0ab"), "/d/T1.1ab");
    EXPECT_EQ(GmeReader::dataFileName("/d.x/T1."), "/d.x/T1.");
    EXPECT_EQ(GmeReader::dataFileName("/d.x/T1"), "/d.x/T1");
}

TEST(GmeProbe, ConstantsNeedFactorATipAndSleeveArea) {
    EXPECT_TRUE(gmeProbeConstantsComplete({1, 0, 10, 150}));
    EXPECT_FALSE(gmeProbeConstantsComplete({0, 0, 10, 150}));
    EXPECT_FALSE(gmeProbeConstantsComplete({1, 0, 0, 150}));
    EXPECT_FALSE(gmeProbeConstantsComplete({1, 0, 10, 0}));
}

}  // namespace
}  // namespace presentation
