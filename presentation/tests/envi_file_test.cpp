#include "presentation/files/EnviFile.h"

#include "PresentationTestSupport.h"

#include <platform/Strings.h>

using namespace presentation;
using presentation::testing::fixture;
using presentation::testing::writeBytes;

namespace {

// Markers and a header around the given data and dissipation lines.
std::string enviFile(const std::string& header, const std::string& body) {
    return "LEAD-IN\r\n$\r\nONE\r\n#\r\nTWO\r\n$\r\n" + header + "\r\n#\r\n" + body;
}

class EnviTest : public presentation::testing::PresentationTest {
protected:
    ReadOutcome read(const std::string& bytes) {
        writeBytes(path("t.STD"), bytes);
        state->CurrentFileName = path("t.STD");
        sounding = TDaneSondowania();
        return ReadEnviFile(*state, sounding, path("t.STD"), enviTextsFromLanguage());
    }
    TDaneSondowania sounding;
};

}  // namespace

TEST_F(EnviTest, ReadsHeaderDataAndDissipationTests) {
    ASSERT_EQ(read(fixture("agsenvi/basic.STD")), ReadOutcome::Read);
    // The only message is the dissipation line without its value, counted from the first data line.
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Error in dissipation test in line 20"});

    EXPECT_EQ(sounding.Date, "12.05.1994");
    EXPECT_EQ(sounding.WaterTable, "1.20");
    EXPECT_EQ(sounding.ProjectNo, "PROJ 7");
    EXPECT_EQ(sounding.BoreholeNo, "BH-2");
    EXPECT_FLOAT_EQ(sounding.Predriling, 0.5f);
    EXPECT_EQ(sounding.Operator, "OP1");
    EXPECT_EQ(sounding.X, "100.5");
    EXPECT_DOUBLE_EQ(sounding.XValue, 100.5);
    EXPECT_EQ(sounding.Z, "-1.5");
    EXPECT_DOUBLE_EQ(sounding.ZValue, -1.5);
    EXPECT_DOUBLE_EQ(sounding.A, 0.8);
    EXPECT_DOUBLE_EQ(sounding.AS, 150);
    EXPECT_EQ(sounding.TestNo, "T1");
    EXPECT_DOUBLE_EQ(sounding.FirstLayerDens, 1800);
    // The pieces of the last header line only.
    ASSERT_EQ(state->HeaderLines.size(), 10u);
    EXPECT_EQ(state->HeaderLines.front(), "HX=100.5");
    EXPECT_EQ(state->HeaderLines.back(), "XX=IGNORED");

    // Five samples (the blank line is no sample); the sleeve friction shift by one 0.05 m step takes
    // the last one off and moves fs up by one sample.
    ASSERT_EQ(sounding.Count, 4);
    const float depth[] = {1.00f, 1.05f, 1.10f, 1.15f};
    const float qc[] = {4.5f, 4.6f, 4.7f, 4.8f};
    const float fs[] = {0.046f, 0.047f, 0.048f, 0.049f};
    const float u[] = {0.120f, 0.121f, 0.122f, 0.123f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sounding.Depth()[i], depth[i]) << i;
        EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[i], qc[i]) << i;
        EXPECT_FLOAT_EQ(sounding.channel(ChannelFs)[i], fs[i]) << i;
        EXPECT_FLOAT_EQ(sounding.channel(ChannelU)[i], u[i]) << i;
    }

    const auto& runs = state->DissipationTests.Runs;
    ASSERT_EQ(runs.size(), 2u);
    // Time 0 repeats the start and 1 s repeats the point before: both are dropped.
    EXPECT_DOUBLE_EQ(runs[0].Depth, 5.2);
    EXPECT_EQ(runs[0].Times, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(runs[0].Values, (std::vector<float>{0.110f, 0.120f}));
    EXPECT_FLOAT_EQ(runs[0].LastValue, 0.120f);
    // A value that is no number counts as 0; a line whose first key is not AD is skipped.
    EXPECT_DOUBLE_EQ(runs[1].Depth, 7.5);
    EXPECT_EQ(runs[1].Times, (std::vector<float>{1.0f, 3.0f, 4.0f}));
    EXPECT_EQ(runs[1].Values, (std::vector<float>{0.050f, 0.0f, 0.065f}));
    EXPECT_FLOAT_EQ(runs[1].LastValue, 0.065f);
}

TEST_F(EnviTest, HeaderPieces) {
    ASSERT_EQ(read(enviFile("HA=2,HD=12.05.1994, hq = op1 ,HXYZ=5", "D=1.00,QC=1\r\n")), ReadOutcome::Read);
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Header number has not correct \"1\" value!"});
    EXPECT_EQ(sounding.Date, "12.05.1994");
    EXPECT_EQ(sounding.Operator, "OP1");
    // At most four characters of a key count: "HXYZ" is not "HX".
    EXPECT_EQ(sounding.X, "");
}

TEST_F(EnviTest, OneDataLine) {
    ASSERT_EQ(read(enviFile("HA=1", "D=1.00,QC=4.5,FS=45,U=120\r\n")), ReadOutcome::Read);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(sounding.Count, 1);
    EXPECT_FLOAT_EQ(sounding.Depth()[0], 1.0f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[0], 4.5f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelFs)[0], 0.045f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelU)[0], 0.12f);
    EXPECT_TRUE(state->DissipationTests.Runs.empty());
}

TEST_F(EnviTest, FailedLoads) {
    struct Case {
        const char* name;
        std::string bytes;
        QString message;
        QString title;
    };
    const std::string lead(20, '\n');
    const Case cases[] = {
        {"bad qc", enviFile("HA=1", "D=1.00,QC=4.5\r\nD=1.02,QC=x\r\n"), "Data error", "Error"},
        {"bad depth", enviFile("HA=1", "D=one,QC=4.5\r\n"), "Data error", "Error"},
        {"no markers", "D=1.00,QC=4.5\r\n", "This is not correct CPT File", ""},
        {"first marker after line 20", lead + enviFile("HA=1", "D=1.00,QC=1\r\n"), "This is not correct CPT File", ""},
        {"no header marker", "$\r\n#\r\nHA=1\r\nD=1.00,QC=1\r\n", "This is not correct CPT File", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        EXPECT_EQ(read(c.bytes), ReadOutcome::Failed);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_EQ(prompts.shown[0].title, c.title);
        EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(sounding.Count, 0);
    }

    prompts.shown.clear();
    sounding = TDaneSondowania();
    EXPECT_EQ(ReadEnviFile(*state, sounding, path("missing.STD"), enviTextsFromLanguage()), ReadOutcome::Failed);
    EXPECT_EQ(prompts.shownTexts(),
              QStringList{"File " + QString::fromStdString(path("missing.STD")) + " does not exist..."});
}

TEST_F(EnviTest, DataEdges) {
    // Values before the first depth belong to no sample; a line without a comma is one piece of the
    // sample before; keys other than QC, FS and U are ignored. (Equal depths: no sleeve shift.)
    ASSERT_EQ(read(enviFile("HA=1", "QC=7\r\nD=2.00,QC=1\r\nFS=20\r\nD=2.00,XQ=5,U=9999\r\n")), ReadOutcome::Read);
    ASSERT_EQ(sounding.Count, 2);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[0], 1.0f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelFs)[0], 0.02f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[1], 0.0f);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelU)[1], 9.999f);

    // Depths beyond the sounding's capacity are dropped with a warning; the last sample keeps its
    // values. (1 m steps: no sleeve shift.)
    std::string data;
    for (int i = 0; i <= kMaxSamples; ++i) data += "D=" + std::to_string(i) + ",QC=" + std::to_string(i) + "\r\n";
    prompts.shown.clear();
    ASSERT_EQ(read(enviFile("HA=1", data)), ReadOutcome::Read);
    EXPECT_EQ(prompts.shown.size(), 1u);
    ASSERT_EQ(sounding.Count, kMaxSamples);
    EXPECT_FLOAT_EQ(sounding.channel(ChannelQc)[kMaxSamples - 1], static_cast<float>(kMaxSamples - 1));
}

TEST_F(EnviTest, DissipationTestsBeyondTheSetAreDropped) {
    std::string body = "D=1.00,QC=1\r\n$\r\n";
    for (int i = 1; i <= kMaxDissipationRuns + 2; ++i)
        body += "IC=" + std::to_string(i) + "\r\n#\r\nAD=1,AG=" + std::to_string(i) + "\r\n#\r\n";
    ASSERT_EQ(read(enviFile("HA=1", body)), ReadOutcome::Read);
    ASSERT_EQ(state->DissipationTests.Count(), kMaxDissipationRuns);
    EXPECT_DOUBLE_EQ(state->DissipationTests.Runs.back().Depth, kMaxDissipationRuns);
}

TEST(EnviText, TrimAndSplit) {
    EXPECT_EQ(platform::trimmedKeepingTabs("\b\f\r\n  a b \r\n"), "a b");
    EXPECT_EQ(platform::trimmedKeepingTabs("\ta\t"), "\ta\t");  // the tab is not a blank

    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a, b,,c,", {"a", "b", "", "c"}},
        {"", {}},
        {",", {""}},
        {" x ", {"x"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list;
        SplitToList(&list, c.text, ',');
        EXPECT_EQ(list, c.fields) << c.text;
    }
    // The fields go in front of what the list holds.
    std::vector<std::string> list{"old"};
    SplitToList(&list, "a,b", ',');
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "old"}));
    SplitToList(nullptr, "a,b", ',');
}
