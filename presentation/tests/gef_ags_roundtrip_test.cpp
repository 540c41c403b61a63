// A test read from GEF written as AGS and read again, and one read from AGS written as GEF and read
// again: every value and every missing value comes back in its place.
#include "GefTestSupport.h"

#include "presentation/files/AgsExport.h"
#include "presentation/files/AgsFile.h"
#include "presentation/files/GefReader.h"
#include "presentation/files/GefWriter.h"

using namespace presentation;
using namespace presentation::testing;

namespace {

// Accepts the import question without editing, so the stored quantity map alone decides which GEF
// columns become channels.
struct AcceptGef : GefImportPrompt {
    bool confirmImport(TGEFHeader&, PresentationSettings&, TestChannelDefinitions&) override { return true; }
};

// Answers the AGS question with the hole index kept in `hole`, so each case picks which hole of
// the source is read.
struct ChooseHole : AgsImportPrompt {
    std::size_t hole = 0;
    bool confirmImport(const TAgsSections&, const std::vector<AgsHole>&, std::size_t& chosen) override {
        chosen = hole;
        return true;
    }
};

// Sets the one export option the round trip needs and accepts, so ExportAgs writes without further
// questions.
struct ProjectId : AgsExportPrompt {
    bool editExportOptions(AgsExportOptions& o) override {
        o.ProjectId = "P-1";
        return true;
    }
};

// Depth, qc, fs and u2 are in four columns, and each measured column declares 9999 as its void.
// Each case appends its own data rows after #EOH.
const std::string kGefWithVoids =
    "#GEFID= 1, 1, 0\r\n#COLUMN= 4\r\n#COLUMNINFO= 1, m, penetration length, 1\r\n"
    "#COLUMNINFO= 2, MPa, cone resistance, 2\r\n#COLUMNINFO= 3, MPa, friction resistance, 3\r\n"
    "#COLUMNINFO= 4, MPa, pore pressure u2, 6\r\n#COLUMNVOID= 2, 9999\r\n#COLUMNVOID= 3, 9999\r\n"
    "#COLUMNVOID= 4, 9999\r\n#TESTID= CPT-5\r\n#EOH=\r\n";

class RoundTripTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // qc, fs and u get four decimals, so source values such as 0.0150 are written back in full
        // and can be compared within 1e-6 after the second read.
        for (int c : {ChannelQc, ChannelFs, ChannelU}) state->Settings.Decimals[static_cast<std::size_t>(c)] = 4;
    }
    ReadOutcome readGef(const std::string& file, TDaneSondowania& s) {
        // Reset before each read, so no channel or count from an earlier case is left in the
        // target.
        s = TDaneSondowania();
        return ReadGef(*state, s, file, true, gefPrompt, gefEnglishTexts());
    }
    ReadOutcome readAgs(const std::string& file, TDaneSondowania& s) {
        s = TDaneSondowania();
        return ReadAgsFile(*state, s, file, true, agsPrompt, agsTextsFromLanguage());
    }
    AcceptGef gefPrompt;
    ChooseHole agsPrompt;
};

}  // namespace

TEST_F(RoundTripTest, MissingValuesSurviveGefToAgsAndAgsToGef) {
    enum class Road { GefToAgs, AgsToGef };
    struct RoundCase {
        const char* name;
        Road road;
        std::string source;  // the file's bytes; empty: the fixture with three holes
        std::size_t hole;
        int missing;  // missing samples of qc, fs and u in the source
    };
    const RoundCase cases[] = {
        {"GEF with a void in each channel", Road::GefToAgs,
         kGefWithVoids + "0.02 1.2000 0.0150 0.0100\r\n0.04 9999 0.0160 0.0200\r\n0.06 1.6000 9999 0.0210\r\n"
                         "0.08 1.7000 0.0170 9999\r\n",
         0, 3},
        {"GEF whose first and last rows are void", Road::GefToAgs,
         kGefWithVoids + "0.02 9999 9999 9999\r\n0.04 1.5000 0.0160 -0.0200\r\n0.06 9999 9999 9999\r\n", 0, 6},
        {"AGS hole with empty cells", Road::AgsToGef, "", 0, 2},
        {"AGS hole without pore pressure", Road::AgsToGef, "", 1, 1},
        {"AGS hole with a repeated depth", Road::AgsToGef, "", 2, 0},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDaneSondowania first, back;
        // Chooses the source hole for the AGS-to-GEF road. The GEF-to-AGS road resets it to 0
        // before reading its own output.
        agsPrompt.hole = c.hole;
        if (c.road == Road::GefToAgs) {
            writeBytes(path("in.GEF"), c.source);
            ASSERT_EQ(readGef(path("in.GEF"), first), ReadOutcome::Read);
            // The exporters write the current sounding, so the first read is made current before
            // writing.
            state->CurrentSounding = first;
            ProjectId options;
            ASSERT_EQ(ExportAgs(*state, path("out.AGS"), options), AgsExportResult::Written);
            agsPrompt.hole = 0;
            ASSERT_EQ(readAgs(path("out.AGS"), back), ReadOutcome::Read);
        } else {
            ASSERT_EQ(readAgs(std::string(PRESENTATION_FIXTURES) + "/agsenvi/holes.ags", first), ReadOutcome::Read);
            state->CurrentSounding = first;
            GefExportOptions o;
            o.SeparatorIndex = 0;
            o.Date = QDate(2026, 5, 12);
            ASSERT_TRUE(
                WriteGefFile(*state, o, TGEFHeader(state->settingsFolders()).ExportMap, path("out.GEF"), gefEnglishTexts()));
            ASSERT_EQ(readGef(path("out.GEF"), back), ReadOutcome::Read);
        }
        EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("\n").toStdString();
        ASSERT_EQ(back.Count, first.Count);
        int missing = 0;
        // Channel 0 is the depth and is always compared. The other channels must exist on both
        // sides or on neither, and are compared only where the source has them.
        for (int channel : {0, ChannelQc, ChannelFs, ChannelU}) {
            SCOPED_TRACE(channel);
            ASSERT_EQ(back.has(channel), first.has(channel));
            if (channel != 0 && !first.has(channel)) continue;
            for (int i = 0; i < first.Count; ++i) {
                const float was = first.channel(channel)[i];
                // Missing samples are counted in the source only. The matching sample read back
                // must still compare near it, so a missing value has to come back in the same
                // place.
                missing += isMissing(was) ? 1 : 0;
                EXPECT_NEAR(back.channel(channel)[i], was, 1e-6) << i;
            }
        }
        // For example, the first case has one void in each of qc, fs and u, which gives 3. The
        // second has two rows void in all three channels, which gives 6.
        EXPECT_EQ(missing, c.missing);
    }
}
