// The Hogentogler and v.d. Berg readers over hand-made files: header values, unit factors, feet and
// metres, data line errors, the end of data and cancelled dialogs.
#include "PresentationTestSupport.h"
#include "presentation/files/HogenReader.h"
#include "presentation/files/VdBergReader.h"

#include <cmath>

namespace presentation {
namespace {

using testing::fixture;
using testing::writeBytes;

// Stands in for the Hogentogler header dialog. It counts calls, keeps the lines and the starting
// answer it was shown, and returns whatever is in `answer`.
class FakeHogenPrompt : public HogenHeaderPrompt {
public:
    std::optional<HogenHeaderAnswer> ShowHogenHeaderDialog(const std::vector<std::string>& l,
                                                           const HogenHeaderAnswer& current) override {
        ++asked;
        lines = l;
        shownWith = current;
        return answer;
    }
    int asked = 0;
    std::vector<std::string> lines;
    HogenHeaderAnswer shownWith;
    // This starts engaged with a default answer, so the dialog is accepted. Setting it to
    // std::nullopt models the user cancelling.
    std::optional<HogenHeaderAnswer> answer = HogenHeaderAnswer{};
};

// Stands in for the v.d. Berg header dialog. It returns a copy of the answer it was shown with
// only AutoScale replaced, so any other field, such as the coordinates, comes back unchanged. When
// `accept` is false it returns std::nullopt, as a cancel does.
class FakeBergPrompt : public BergHeaderPrompt {
public:
    std::optional<BergHeaderAnswer> ShowHeaderDialog(const std::vector<std::string>& l,
                                                     const BergHeaderAnswer& current) override {
        ++asked;
        lines = l;
        shownWith = current;
        if (!accept) return std::nullopt;
        // Copying `current` is what lets X, Y and Z round-trip through the dialog in the
        // coordinate test.
        BergHeaderAnswer a = current;
        a.AutoScale = autoScale;
        return a;
    }
    int asked = 0;
    bool accept = true;
    bool autoScale = false;
    std::vector<std::string> lines;
    BergHeaderAnswer shownWith;
};

// Makes a fixed-width 16-character header field. Shorter text is space-filled, so "J. SMITH" (8
// chars) gains 8 spaces; longer text is cut to 16.
std::string padded(std::string t) {
    t.resize(16, ' ');
    return t;
}

// A Hogentogler file whose second line ends with `tail` (water table, step, column codes).
std::string hogenFile(const std::string& tail, const std::vector<std::string>& data) {
    // The first line carries the file's name T12, which must match the T12.CPD the test loads; the
    // refused-file case uses T13 to break that. The second line holds three 16-wide fields
    // followed by `tail`.
    std::string out = "HOGEN 10/05/92 14:30 " + padded("J. SMITH") + "T12\r\n" + padded("BAYSIDE") + padded("HC-17") +
                      padded("J-88") + tail + "\r\n";
    for (const std::string& d : data) out += d + "\r\n";
    return out;
}

// A reader bound as the dispatcher binds it, over a file of the test's own folder.
class ForeignReaderTest : public testing::PresentationTest {
protected:
    // Writes the bytes and sets CurrentFileName before reading, so a cancel test can check that
    // the reader cleared the name. `staged` is reset so that each case in a loop starts with no
    // samples.
    ReadOutcome loadWith(const FormatReader& reader, const std::string& name, const std::string& bytes,
                         bool interactive) {
        writeBytes(path(name), bytes);
        state->CurrentFileName = path(name);
        staged = TDaneSondowania();
        return reader(*state, staged, path(name), interactive);
    }
    // Returns NaN when the channel is absent, so a float check on a missing channel fails instead
    // of reading through a null pointer.
    float value(int c, int sample) const {
        const float* ch = staged.channel(c);
        return ch ? ch[sample] : NAN;
    }
    TDaneSondowania staged;
};

class HogenReaderTest : public ForeignReaderTest {
protected:
    ReadOutcome load(const std::string& bytes, bool interactive = true) {
        // `prompt` and `choices` live in the fixture, so the depth-unit choice carries from one
        // load to the next within a test.
        return loadWith(hogenFormatReader(prompt, choices, hogenTextsFromLanguage()), "T12.CPD", bytes, interactive);
    }
    FakeHogenPrompt prompt;
    HogenImportChoices choices;
};

// AutoScale is set true first so the test can show that the dialog opened with it and that the
// answer's false replaced it in the state.
TEST_F(HogenReaderTest, FixtureInFeetGivesMetresAndMegapascals) {
    state->Options.AutoScale = true;
    prompt.answer = HogenHeaderAnswer{1, false, false};
    ASSERT_EQ(load(fixture("hogen/T12.CPD")), ReadOutcome::Read);
    const std::vector<std::string> header{"File: T12",          "Date: 10/05/92",
                                          "Operator: J. SMITH", "Location [Project]: BAYSIDE",
                                          "Cone no.: HC-17",    "Job no. [Project no.]: J-88"};
    EXPECT_EQ(prompt.lines, header);
    EXPECT_EQ(state->HeaderLines, header);
    EXPECT_EQ(prompt.shownWith.ImportDepthInFeet, 1);
    EXPECT_TRUE(prompt.shownWith.AutoScale);
    EXPECT_FALSE(state->Options.AutoScale);
    EXPECT_EQ(staged.Date, "10/05/92");
    EXPECT_EQ(staged.Operator, "J. SMITH");
    EXPECT_EQ(staged.ProjectNo, "BAYSIDE");
    EXPECT_EQ(staged.ProbeNo, "HC-17");
    EXPECT_EQ(staged.BoreholeNo, "J-88");
    // 5 ft × 0.3048 = 1.524 m, written with two decimals.
    EXPECT_EQ(staged.WaterTable, "1.52");  // 5 ft
    // The 0.164 ft step is converted to metres like the depth.
    EXPECT_DOUBLE_EQ(staged.DepthStep, 0.164 * 0.3048);

    // The third data line holds 12000: reading ends there, silently, with the two samples before it.
    ASSERT_EQ(staged.Count, 2);
    EXPECT_TRUE(prompts.shown.empty());
    // Depth 10 ft × 0.3048 = 3.048 m. Qc 100 × 0.09576 gives 9.576; pore pressure 14.5 psi gives
    // about 0.1.
    EXPECT_FLOAT_EQ(staged.Depth()[0], 3.048f);
    EXPECT_FLOAT_EQ(value(ChannelQc, 0), 9.576f);
    EXPECT_FLOAT_EQ(value(ChannelFs, 0), 0.19152f);
    EXPECT_FLOAT_EQ(value(ChannelU, 0), 0.0999775f);  // 14.5 psi
    EXPECT_FLOAT_EQ(value(ChannelTilt, 0), 1.5f);
    // The second depth is the first plus the step in feet, 10.164 ft, then converted.
    EXPECT_FLOAT_EQ(staged.Depth()[1], static_cast<float>(10.164 * 0.3048));
    EXPECT_FLOAT_EQ(value(ChannelQc, 1), static_cast<float>(120 * 0.09576));
}

TEST_F(HogenReaderTest, DepthUnitChoiceAppliesToDepthWaterTableAndStep) {
    struct Case {
        uint8_t feet;
        const char* water;
        const char* wantWater;
        float depth;
        double step;
    };
    // The water table is converted only in feet and printed with two decimals ("5" m gives
    // "5.00"). A zero or non-numeric water table gives an empty string in either unit.
    for (const Case& c :
         {Case{0, "5", "5.00", 10.0f, 0.1}, Case{1, "5", "1.52", 3.048f, 0.1 * 0.3048},
          Case{1, "0", "", 3.048f, 0.1 * 0.3048}, Case{0, "0.0", "", 10.0f, 0.1}, Case{0, "n/a", "", 10.0f, 0.1}}) {
        SCOPED_TRACE(std::string(c.water) + (c.feet ? " ft" : " m"));
        prompt.answer = HogenHeaderAnswer{c.feet, false, true};
        // One column code (1), so each data line is a depth and one value.
        ASSERT_EQ(load(hogenFile(std::string(" X ") + c.water + " 0.1 Y 1", {"10 100"})), ReadOutcome::Read);
        EXPECT_EQ(choices.ImportDepthInFeet, c.feet);
        EXPECT_EQ(staged.WaterTable, c.wantWater);
        EXPECT_DOUBLE_EQ(staged.DepthStep, c.step);
        ASSERT_EQ(staged.Count, 1);
        EXPECT_FLOAT_EQ(staged.Depth()[0], c.depth);
    }
    // The next dialog starts from the last choice.
    EXPECT_EQ(prompt.shownWith.ImportDepthInFeet, 0);
}

// The name mismatch fails before any dialog. A bad step fails after the dialog. A file with no
// second line still reads but reports a header error.
TEST_F(HogenReaderTest, RefusedFilesAndHeaderErrors) {
    struct Case {
        const char* name;
        std::string bytes;
        ReadOutcome outcome;
        QStringList messages;
        bool asked;
    };
    const std::vector<Case> cases{
        {"first line without the file's name",
         "HOGEN 10/05/92 14:30 J. SMITH        T13\r\n",
         ReadOutcome::Failed,
         {"File format error or filename or file incorrect changed"},
         false},
        {"step not a number",
         hogenFile(" X 5 step Y 1", {"10 100"}),
         ReadOutcome::Failed,
         {"Header: step read error"},
         true},
        {"no second line",
         "HOGEN 10/05/92 14:30 J. SMITH        T12\r\n",
         ReadOutcome::Read,
         {"Header read error"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message log and the call count are shared across loop cases, so they are cleared for
        // each case.
        prompts.shown.clear();
        prompt.asked = 0;
        EXPECT_EQ(load(c.bytes), c.outcome);
        EXPECT_EQ(prompts.shownTexts(), c.messages);
        EXPECT_EQ(prompt.asked, c.asked ? 1 : 0);
    }
}

// Two column codes, read non-interactively. A bad line reports its text and stops reading, keeping
// earlier samples. Short or blank lines are accepted without a sample for the blank one. A raw
// value below −10000 stops reading silently, while ±10000 themselves are kept.
TEST_F(HogenReaderTest, DataLineErrorsEndReadingButKeepTheSamples) {
    struct Case {
        const char* name;
        std::vector<std::string> data;
        int count;
        QStringList messages;
    };
    const std::vector<Case> cases{
        {"value not a number", {"1 10 1", "2 x 1", "3 10 1"}, 1, {"Error in data line: 2 x 1"}},
        {"depth not a number", {"1 10 1", "depth 10 1"}, 1, {"Error in data line: depth 10 1"}},
        {"more values than columns", {"1 10 1 5"}, 0, {"Error in data line: 1 10 1 5"}},
        {"fewer values than columns", {"1 10", "  ", "2 10 1  "}, 2, {}},
        {"raw value below the range", {"1 10 1", "2 -10001 1", "3 10 1"}, 1, {}},
        {"raw value at the range's end", {"1 10000 -10000"}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        // Every case expects Read, even when reading stopped on an error.
        ASSERT_EQ(load(hogenFile(" X 0 0.1 Y 1 2", c.data), false), ReadOutcome::Read);
        EXPECT_EQ(staged.Count, c.count);
        EXPECT_EQ(prompts.shownTexts(), c.messages);
    }
}

// After the depth, the four values go to codes 9, 6, 1 and 150 in order. "abc" takes no column,
// since Qc gets the third value, 100.
TEST_F(HogenReaderTest, ColumnCodesPrepareChannelsAndConductivityIsDropped) {
    prompt.answer = HogenHeaderAnswer{0, false, true};
    ASSERT_EQ(load(hogenFile(" X 0 0.1 Y 9 6 1 abc 150", {"1 7 8 100 42"})), ReadOutcome::Read);
    // Code 150 has no channel: its column is kept (and its values dropped), the header error is said.
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Header read error"});
    ASSERT_EQ(staged.Count, 1);
    EXPECT_TRUE(staged.has(9));
    EXPECT_FLOAT_EQ(value(9, 0), 0.0f);  // codes beyond the known four store nothing
    // No conductivity channel is prepared, although one of the codes is listed.
    EXPECT_FALSE(staged.has(ChannelConductivity));
    EXPECT_FLOAT_EQ(value(ChannelQc, 0), 100 * 0.09576f);
}

// After a cancel, no file name remains, nothing is staged, AutoScale keeps its prior true, and the
// depth choice keeps its starting value of 1.
TEST_F(HogenReaderTest, CancelLeavesNoTestOpen) {
    prompt.answer = std::nullopt;
    state->Options.AutoScale = true;
    ASSERT_EQ(load(fixture("hogen/T12.CPD")), ReadOutcome::Cancelled);
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_EQ(staged.Count, 0);
    EXPECT_TRUE(staged.Date.empty());
    EXPECT_TRUE(state->Options.AutoScale);
    EXPECT_EQ(choices.ImportDepthInFeet, 1);
    EXPECT_TRUE(prompts.shown.empty());
}

// kMaxSamples + 1 data lines: the last one is dropped and a single warning is shown.
TEST_F(HogenReaderTest, SamplesBeyondTheSoundingAreNotRead) {
    std::vector<std::string> data;
    for (int i = 0; i <= kMaxSamples; ++i) data.push_back(std::to_string(i) + " 1");
    ASSERT_EQ(load(hogenFile(" X 0 0.1 Y 1", data), false), ReadOutcome::Read);
    EXPECT_EQ(staged.Count, kMaxSamples);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Warning);
}

class BergReaderTest : public ForeignReaderTest {
protected:
    ReadOutcome load(const std::string& bytes, bool interactive = true) {
        return loadWith(bergFormatReader(prompt, bergTextsFromLanguage()), "RUN.001", bytes, interactive);
    }
    FakeBergPrompt prompt;
};

// Both options start true to show that the reader clears them. Data stops at the section after
// [DATA], leaving two samples.
TEST_F(BergReaderTest, FixtureReadsHeaderAndDataUpToTheNextSection) {
    state->Options.AutoScale = true;
    state->CorrelateToPhysical = true;
    ASSERT_EQ(load(fixture("vdberg/RUN.001")), ReadOutcome::Read);
    EXPECT_EQ(prompt.lines, (std::vector<std::string>{"Date = 14-06-2019 0", "test number = S-12", "Predriling = 1.2",
                                                      "Client = Gemeente Delft"}));
    EXPECT_EQ(staged.Date, "14-06-2019 0");
    EXPECT_EQ(staged.TestNo, "S-12");
    EXPECT_FLOAT_EQ(staged.Predriling, 1.2f);
    EXPECT_EQ(staged.Client, "Gemeente Delft");
    EXPECT_FALSE(state->Options.AutoScale);
    EXPECT_FALSE(state->CorrelateToPhysical);
    EXPECT_TRUE(prompts.shown.empty());

    ASSERT_EQ(staged.Count, 2);
    EXPECT_FLOAT_EQ(staged.Depth()[0], 1.25f);
    EXPECT_FLOAT_EQ(value(ChannelQc, 0), 3.5f);
    // 120 kPa stored as 0.12 MPa.
    EXPECT_FLOAT_EQ(value(ChannelU, 0), 0.12f);  // 120 kPa
    EXPECT_FLOAT_EQ(staged.Depth()[1], 1.27f);
    EXPECT_FLOAT_EQ(value(ChannelFs, 1), 0.04f);
    EXPECT_FLOAT_EQ(value(ChannelTilt, 1), 1.5f);  // the file's channel 3
    EXPECT_FLOAT_EQ(value(ChannelU, 1), 0.125f);
    // No channel 5 is created from this file.
    EXPECT_FALSE(staged.has(5));
}

// Calls ReadBergFile directly so a pre-filled staging object can supply coordinates. They reach
// the dialog, and from its answer the soil column, with Z parsed to a double.
TEST_F(BergReaderTest, CoordinatesPassThroughTheDialogIntoTheSoilColumn) {
    TDaneSondowania seeded;
    seeded.X = "155000.5", seeded.Y = "463000.25", seeded.Z = "-1.2";
    writeBytes(path("RUN.001"), fixture("vdberg/RUN.001"));
    ASSERT_EQ(ReadBergFile(*state, seeded, path("RUN.001"), true, prompt, bergTextsFromLanguage()), ReadOutcome::Read);
    EXPECT_EQ(prompt.shownWith.X, "155000.5");
    EXPECT_EQ(prompt.shownWith.Z, "-1.2");
    EXPECT_EQ(state->SoilColumn.X, "155000.5");
    EXPECT_EQ(state->SoilColumn.Y, "463000.25");
    EXPECT_DOUBLE_EQ(state->SoilColumn.ZValue, -1.2);
}

// A data line must start with *D. Spaces around ':' and '#' are allowed, and a trailing '#' or '!'
// comment is ignored. A blank line succeeds with no sample. A non-numeric depth, code or value, an
// empty value, and codes 0 or 101 are refused, while 7 is accepted. A comment-only line is
// refused.
TEST(BergDataLines, FieldsCodesAndComments) {
    struct Case {
        const char* line;
        bool ok;
        int count;
    };
    for (const Case& c :
         {Case{"*D:1.25#1:3.5#4:120 ! comment", true, 1}, Case{"   ", true, 0}, Case{"*D : 2 # 7 : 1.5", true, 1},
          Case{"*D:3", true, 1}, Case{"1:3.5", false, 0}, Case{"*D:x#1:3.5", false, 0}, Case{"*D:1#abc:2", false, 0},
          Case{"*D:1#1:", false, 0}, Case{"*D:1#101:2", false, 0}, Case{"*D:1#0:2", false, 0},
          Case{"*D:1#1:2#", true, 1}, Case{"! only a comment", false, 0}}) {
        SCOPED_TRACE(c.line);
        TDaneSondowania s;
        EXPECT_EQ(ParseBergDataLine(s, c.line), c.ok);
        EXPECT_EQ(s.Count, c.count);
    }
    TDaneSondowania s;
    ASSERT_TRUE(ParseBergDataLine(s, "*D : 2 # 7 : 1.5"));
    EXPECT_FLOAT_EQ(s.Depth()[0], 2.0f);
    EXPECT_FLOAT_EQ(s.channel(7)[0], 1.5f);
}

TEST_F(BergReaderTest, RefusedFiles) {
    // The mark is still found with spaces around it. Here it sits on the third line, and the later
    // test finds it on the second.
    const std::string head = "x\r\ny\r\n  <GORILLA! header>  \r\n[TEST]\r\nDate=1-1-2000\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        ReadOutcome outcome;
        QStringList messages;
        int count;
    };
    // A mark on the first or fourth line, or no [DATA] section, fails with no message. A bad data
    // line fails with a message but keeps the sample read before it.
    const std::vector<Case> cases{
        {"mark on line 3", head + "[DATA]\r\n*D:1#1:2\r\n", ReadOutcome::Read, {}, 1},
        {"mark on line 4", "x\r\ny\r\nz\r\n<GORILLA! header>\r\n[DATA]\r\n", ReadOutcome::Failed, {}, 0},
        {"mark on line 1", "<GORILLA! header>\r\n[DATA]\r\n", ReadOutcome::Failed, {}, 0},
        {"no data section", head, ReadOutcome::Failed, {}, 0},
        {"bad data line",
         head + "[DATA]\r\n*D:1#1:2\r\n1:3.5\r\n",
         ReadOutcome::Failed,
         {"Error in data line: 1:3.5"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        EXPECT_EQ(load(c.bytes, false), c.outcome);
        EXPECT_EQ(prompts.shownTexts(), c.messages);
        EXPECT_EQ(staged.Count, c.count);
    }
}

// A non-numeric pre-drilled value is left out of both the dialog and the staged data. Date and
// test number are listed even when empty.
TEST_F(BergReaderTest, PreDrilledTextThatIsNotANumberIsLeftOut) {
    ASSERT_EQ(load("x\r\n<GORILLA! header>\r\n[TEST]\r\npre drilled=deep\r\nClient=C\r\n[DATA]\r\n"),
              ReadOutcome::Read);
    EXPECT_EQ(prompt.lines, (std::vector<std::string>{"Date = ", "test number = ", "Client = C"}));
    EXPECT_FLOAT_EQ(staged.Predriling, 0.0f);
}

// A cancel leaves no file name, nothing staged and the options as they were.
TEST_F(BergReaderTest, CancelLeavesNoTestOpen) {
    prompt.accept = false;
    state->Options.AutoScale = true;
    ASSERT_EQ(load(fixture("vdberg/RUN.001")), ReadOutcome::Cancelled);
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_EQ(staged.Count, 0);
    EXPECT_TRUE(staged.Client.empty());
    EXPECT_TRUE(state->Options.AutoScale);
}

}  // namespace
}  // namespace presentation
