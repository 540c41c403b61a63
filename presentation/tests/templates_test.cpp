// Page templates: the byte layout against a golden file, the round trip, and the files refused
// without touching the settings.
#include "PresentationTestSupport.h"

#include "presentation/templates/PageTemplate.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace presentation;
using namespace presentation::testing;

namespace {

const std::string kNotTemplate = englishTexts().NotTemplateFile;

// Fixture whose layout() builds exactly the settings stored in the golden template;
// otherSettings() fills fields a template never stores, so a load that touches them shows up.
class TemplateTest : public PresentationTest {
protected:
    // The layout of the golden file: a window of 1.5..11.5 m, qc and Rf(qc) in graph 1, fs in 2, u in
    // 3, scale 1 : 200, the column layout, ranges of the first three channels, user flags only.
    static void layout(PresentationSettings& s, TemplateGlobals& g) {
        s.PageWindowStart = 1.5;
        s.PageWindowEnd = 11.5;
        // Every graph flag is cleared first so only the four set below are 1; each flag byte is
        // part of the golden file, so a stray default would change the bytes.
        for (auto& graph : s.GraphChannelFlags) graph.fill(0);
        s.GraphChannelFlags[1][ChannelQc] = 1;
        s.GraphChannelFlags[1][ChannelRfQc] = 1;
        s.GraphChannelFlags[2][ChannelFs] = 1;
        s.GraphChannelFlags[3][ChannelU] = 1;
        s.Minima.fill(0);
        s.Maxima.fill(0);
        // Only minima 2 and 3 and maxima 1 to 3 are non-zero, which covers the first three
        // channels; everything else stays 0 from the fill calls above.
        s.Minima[2] = -0.1, s.Minima[3] = -0.2;
        s.Maxima[1] = 30.0, s.Maxima[2] = 0.5, s.Maxima[3] = 2.0;
        g.PageScale = 200;
        g.ColumnLayout = true;
        g.FlagViewMode = 2;
    }
    // Everything a template does not hold, set to values a load must keep.
    static void otherSettings(PresentationSettings& s) {
        s.Names[1] = "Cone resistance";
        s.Symbols[1] = "qc";
        s.Units[1] = "MPa";
        s.Decimals[1] = 3;
        s.UnitFactors[1] = 2.5;
        s.NormShifts[1] = 0.04;
        s.ExportFlags[1] = 7;
        s.AxisSteps[1] = "5";
    }
};

// Saves the layout and requires the exact golden bytes and size. It then loads into settings that
// already hold otherSettings values, to show that a load sets only template fields and shows no
// prompt.
TEST_F(TemplateTest, ASavedTemplateIsTheGoldenLayoutAndLoadsBack) {
    PresentationSettings saved;
    TemplateGlobals savedGlobals;
    layout(saved, savedGlobals);
    ASSERT_TRUE(SaveTemplate(path("t.tem"), saved, savedGlobals));
    EXPECT_EQ(readBytes(path("t.tem")), fixture("templates/layout.tem"));
    EXPECT_EQ(readBytes(path("t.tem")).size(), kTemplateFileSize);

    PresentationSettings loaded;
    otherSettings(loaded);
    TemplateGlobals globals;
    ASSERT_EQ(LoadTemplate(path("t.tem"), loaded, globals, kNotTemplate), TemplateLoad::Loaded);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(loaded.PageWindowStart, 1.5);
    EXPECT_EQ(loaded.PageWindowEnd, 11.5);
    EXPECT_EQ(loaded.GraphChannelFlags, saved.GraphChannelFlags);
    EXPECT_EQ(loaded.Minima, saved.Minima);
    EXPECT_EQ(loaded.Maxima, saved.Maxima);
    EXPECT_EQ(globals.PageScale, 200);
    EXPECT_TRUE(globals.ColumnLayout);
    EXPECT_EQ(globals.FlagViewMode, 2);
    // What a template does not hold stays.
    PresentationSettings expectedRest;
    otherSettings(expectedRest);
    EXPECT_EQ(loaded.Names, expectedRest.Names);
    EXPECT_EQ(loaded.Symbols, expectedRest.Symbols);
    EXPECT_EQ(loaded.Units, expectedRest.Units);
    EXPECT_EQ(loaded.Decimals, expectedRest.Decimals);
    EXPECT_EQ(loaded.UnitFactors, expectedRest.UnitFactors);
    EXPECT_EQ(loaded.NormShifts, expectedRest.NormShifts);
    EXPECT_EQ(loaded.ExportFlags, expectedRest.ExportFlags);
    EXPECT_EQ(loaded.AxisSteps, expectedRest.AxisSteps);
}

TEST_F(TemplateTest, TheMagicsPaddingIsNotLookedAt) {
    std::string bytes = fixture("templates/layout.tem");
    // Bytes 8 to 16 follow the seven-byte magic at offsets 1 to 7 but stay inside the 17-byte
    // magic block, so filling them with 0xA5 must not stop the load.
    for (std::size_t i = 8; i < 17; ++i) bytes[i] = static_cast<char>(0xA5);
    writeBytes(path("padded.tem"), bytes);
    PresentationSettings s;
    TemplateGlobals g;
    EXPECT_EQ(LoadTemplate(path("padded.tem"), s, g, kNotTemplate), TemplateLoad::Loaded);
    EXPECT_EQ(g.PageScale, 200);
}

TEST_F(TemplateTest, AFileThatIsNotAWholeTemplateIsRefusedAndChangesNothing) {
    const std::string good = fixture("templates/layout.tem");
    // Copies the golden bytes and overwrites eight bytes at the offset with the raw bytes of v in
    // host byte order, which corrupts one stored number.
    auto withDouble = [&](std::size_t at, double v) {
        std::string b = good;
        std::memcpy(&b[at], &v, sizeof v);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Offset 17 is the first byte after the magic block, the window start. The last case skips the
    // 16 bytes of the window and the following blocks to land on a stored maximum. Replacing the
    // final byte with 7 makes it an out-of-range flag view mode, since the golden file stores 2
    // there.
    const Case cases[] = {
        {"another version", std::string(good).replace(1, 7, "CTE-002")},
        {"a wrong length byte", std::string(1, '\x06') + good.substr(1)},
        {"empty", std::string()},
        {"the magic alone", good.substr(0, 17)},
        {"cut in the maxima", good.substr(0, 2000)},
        {"one byte short", good.substr(0, kTemplateFileSize - 1)},
        {"a flag view mode of 7", good.substr(0, kTemplateFileSize - 1) + '\x07'},
        {"a window that is not a number", withDouble(17, std::numeric_limits<double>::quiet_NaN())},
        {"an endless maximum", withDouble(17 + 16 + 808 + 5 + 800, std::numeric_limits<double>::infinity())},
    };
    // Each case starts from values that differ from the golden file: a window start of 3.0, a
    // maximum of 99, flag [5][9] and scale 50. Any partial copy before the refusal would therefore
    // show in the comparison with before.
    for (const Case& c : cases) {
        writeBytes(path("folder.tem"), c.bytes);
        PresentationSettings s;
        otherSettings(s);
        s.PageWindowStart = 3.0;
        s.Maxima[1] = 99;
        s.GraphChannelFlags[5][9] = 1;
        const PresentationSettings before = s;
        TemplateGlobals g;
        g.PageScale = 50;
        // Cleared per case so the check below sees only this load's prompt, exactly one: the path
        // followed by the refusal text.
        prompts.shown.clear();
        EXPECT_EQ(LoadTemplate(path("folder.tem"), s, g, kNotTemplate), TemplateLoad::NotTemplate) << c.what;
        EXPECT_EQ(prompts.shownTexts(), QStringList{QString::fromStdString(path("folder.tem") + kNotTemplate)})
            << c.what;
        EXPECT_EQ(s.PageWindowStart, before.PageWindowStart) << c.what;
        EXPECT_EQ(s.Maxima, before.Maxima) << c.what;
        EXPECT_EQ(s.Minima, before.Minima) << c.what;
        EXPECT_EQ(s.GraphChannelFlags, before.GraphChannelFlags) << c.what;
        EXPECT_EQ(g.PageScale, 50) << c.what;
    }
}

// The leading space matters because the prompt joins this text directly to the path.
TEST_F(TemplateTest, TheRefusalNamesTheFileInTheLanguagesText) { EXPECT_EQ(kNotTemplate, " is not Template file"); }

// An unopenable file returns CannotOpen with no prompt, leaving the message to the caller. A save
// into a folder that does not exist reports false.
TEST_F(TemplateTest, AMissingFileIsLeftToTheCaller) {
    PresentationSettings s;
    TemplateGlobals g;
    EXPECT_EQ(LoadTemplate(path("none.tem"), s, g, kNotTemplate), TemplateLoad::CannotOpen);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(SaveTemplate(path("no/such/folder/t.tem"), s, g));
}

}  // namespace
