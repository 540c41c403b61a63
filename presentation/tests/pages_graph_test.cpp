// The international graph page: channel choice, column layout, curves, depth axes and the marks
// beside them, the monitoring values, and the page as it renders.
#include "PageTestSupport.h"
#include "PresentationTestSupport.h"
#include "RecordingCanvas.h"

#include "presentation/files/Dispatcher.h"
#include "presentation/pages/GraphPage.h"
#include "testsupport/GoldenImage.h"

#include <drawing/Axes.h>
#include <drawing/PainterCanvas.h>
#include <drawing/Shapes.h>
#include <drawing/TextObject.h>
#include <drawing/Chart.h>

#include <QImage>

using namespace presentation;
using namespace drawing;
using presentation::testing::fillElevenSamples;
using presentation::testing::objectsOf;

namespace {

// Collects every text object in the list whose string equals text exactly, in list order. Tests
// use it to count labels and to read the first label's position or colour.
std::vector<TTekst*> textsReading(const TListaRysowana& list, const QString& text) {
    std::vector<TTekst*> out;
    for (TTekst* t : objectsOf<TTekst>(list))
        if (t->text == text) out.push_back(t);
    return out;
}

class GraphPageTest : public presentation::testing::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        fillElevenSamples(*state, false);  // qc with a missing run and one value beyond its range, fs
        TDaneSondowania& s = state->CurrentSounding;
        // A Z that does not parse as a number, so reference mode still gives plain depths unless a
        // case sets a numeric Z.
        s.Z = "abc";
        auto& set = state->Settings;
        set.applyChannelDefaults(state->Texts, true);
        set.Maxima[1] = 20;
        set.Minima[1] = 0;
        set.Maxima[2] = 1;
        set.Minima[2] = 0;
        set.PageWindowStart = 0;
        set.PageWindowEnd = 6;
        tick(1, 1);
        tick(2, 2);
        // One glyph for each kind of flag, so flag marks can be drawn.
        look.FlagGlyphs = {defaultFlagGlyph(false), defaultFlagGlyph(true)};
    }
    // Sets the flag at [graph][channel] with the indices used as given, so graph 1 and channel 1
    // are index 1 in each array.
    void tick(int graph, int channel) {
        state->Settings.GraphChannelFlags[static_cast<std::size_t>(graph)][static_cast<std::size_t>(channel)] = 1;
    }
    // The list is cleared first so each build's objects are counted alone; otherwise objectsOf
    // would also find the charts of the previous build.
    GraphLayout build() {
        list.Clear();
        return BuildGraphPage(*state, look, list);
    }

    PageLook look;
    TListaRysowana list;
};

TEST_F(GraphPageTest, GraphsTakeTheirFirstThreeTickedChannelsAndEmptyRecordsAreSkipped) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> ticks;  // graph, channel
        int count;
        // Each row's first entry is how many channels the graph takes, and the rest are those
        // channels in ascending number, padded with 0. For example, ticks 5, 1, 9, 3 give {3, 1,
        // 3, 5}, because channel 9 is the fourth and is left out.
        std::vector<std::array<int, 4>> rows;
    };
    const Case cases[] = {
        {"nothing ticked", {}, 0, {}},
        {"four in one graph", {{1, 5}, {1, 1}, {1, 9}, {1, 3}}, 1, {{3, 1, 3, 5}}},
        {"an empty graph moves the later ones up",
         {{1, 2}, {3, 7}, {5, 4}},
         3,
         {{1, 2, 0, 0}, {1, 7, 0, 0}, {1, 4, 0, 0}}},
        {"graphs six to eight are not page graphs", {{6, 1}, {8, 2}}, 0, {}},
    };
    for (const Case& c : cases) {
        // Clears every graph's ticks so each case starts from none, not from the fixture's two.
        for (auto& g : state->Settings.GraphChannelFlags) g.fill(0);
        for (auto [g, ch] : c.ticks) tick(g, ch);
        const GraphLayout layout = build();
        EXPECT_EQ(layout.GraphCount, c.count) << c.what;
        // An empty graph takes no row, so the rows of later graphs move up: graphs 1, 3 and 5 fill
        // rows 0..2.
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(layout.GraphChannels[r], c.rows[r]) << c.what;
        // One chart object is built for each counted graph and no more.
        EXPECT_EQ(static_cast<int>(objectsOf<TCPTWykres>(list).size()), c.count) << c.what;
    }
}

TEST_F(GraphPageTest, ColumnsShareThePageWidthBesideTheDepthColumn) {
    struct Case {
        int graphs;
        bool columnLayout;
        bool landscape;
        // Rects are {left, top, right, bottom}, with top the larger y: the columns run from 2730
        // down to 390, which is 2340 units.
        TRect first, last;
        int xLimit, depthLimit;
    };
    // A4 portrait: W 2100, H 2970, margins 200, 80, 80, 80.
    const Case cases[] = {
        {1, false, false, {350, 2730, 2000, 390}, {350, 2730, 2000, 390}, 12, 28},
        {2, false, false, {350, 2730, 1165, 390}, {1185, 2730, 2000, 390}, 10, 28},
        {5, true, false, {850, 2730, 1064, 390}, {1786, 2730, 2000, 390}, 3, 28},
        {3, false, true, {350, 1860, 1176, 390}, {2042, 1860, 2868, 390}, 10, 20},
    };
    // Two graphs share 350..2000 with a gap of 20, so each is (1650 - 20) / 2 = 815 wide:
    // 350..1165 and 1185..2000. Five graphs in the column layout start at 850 and are 214 wide at
    // a pitch of 234. Three landscape graphs are 826 wide at a pitch of 846, ending at 2868.
    for (const Case& c : cases) {
        for (auto& g : state->Settings.GraphChannelFlags) g.fill(0);
        for (int g = 1; g <= c.graphs; ++g) tick(g, 1);
        look.ColumnLayout = c.columnLayout;
        SetPaperOrientation(state->Options.Page, c.landscape);
        // Both the paper's orientation and the option's Orientation field are set for each case.
        state->Options.Page.Orientation = c.landscape ? 1 : 0;
        const GraphLayout layout = build();
        ASSERT_EQ(layout.GraphCount, c.graphs);
        EXPECT_EQ(layout.GraphRects[1], c.first) << c.graphs;
        EXPECT_EQ(layout.GraphRects[static_cast<std::size_t>(c.graphs)], c.last) << c.graphs;
        // The depth column stays at 260..350 whatever the graph count, with the same top as the
        // graphs.
        EXPECT_EQ(layout.GraphRects[0], (TRect{260, c.first.Top, 350, 390}));
        const auto charts = objectsOf<TCPTWykres>(list);
        // Narrower columns get fewer value ticks (12, 10, 3), and landscape's shorter columns get
        // fewer depth ticks (20 against 28).
        EXPECT_EQ(charts.front()->tickLimitX, c.xLimit) << c.graphs;
        EXPECT_EQ(charts.front()->tickLimitY, c.depthLimit) << c.graphs;
    }
}

TEST_F(GraphPageTest, CurvesDrawMissingAndPreDrilledValuesAsZeroAndClampBeyondTheRange) {
    // Pre-drilling to 1.2 m covers the sample at 1.0, which is then drawn at 0.
    state->CurrentSounding.Predriling = 1.2f;
    state->Settings.PageWindowStart = 1.0;
    state->Settings.PageWindowEnd = 4.6;
    build();
    const auto charts = objectsOf<TCPTWykres>(list);
    ASSERT_EQ(charts.size(), 2u);
    const TLiniaWykresu* qc = charts[0]->Lines().GetLine(0);
    ASSERT_NE(qc, nullptr);
    EXPECT_EQ(qc->Name(), QStringLiteral("qc [MPa]"));
    // Depths 1.0 .. 4.5 (4.6 ends the window): 1.0 is pre-drilled, 2.0 .. 3.0 missing, 4.0 holds 30
    // against a maximum of 20.
    std::vector<std::pair<float, float>> points;
    // Points hold x as the value and y as the depth; the pairs are flipped so they read depth
    // first.
    for (const TPunktWykresu& p : qc->points) points.emplace_back(p.y, p.x);
    // The value 30 at 4.0 m is drawn at 20.4, which is 2% of the 0..20 range past the maximum, not
    // at 30.
    const std::vector<std::pair<float, float>> expected{{1.0f, 0}, {1.5f, 5}, {2.0f, 0},     {2.5f, 0},
                                                        {3.0f, 0}, {3.5f, 6}, {4.0f, 20.4f}, {4.5f, 7}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ(points[i].second, expected[i].second) << i;
    }
    // The user scale shortens the window to the column's height at 1 : 10: 2340 units = 2.34 m.
    look.UserScale = true;
    look.PageScale = 10;
    build();
    const TLiniaWykresu* scaled = objectsOf<TCPTWykres>(list)[0]->Lines().GetLine(0);
    // A 2.34 m window from 1.0 ends at 3.34, so it holds the samples at 1.0, 1.5, 2.0, 2.5 and
    // 3.0: five points ending at 3.0.
    EXPECT_EQ(scaled->points.size(), 5u);
    EXPECT_FLOAT_EQ(scaled->points.back().y, 3.0f);
}

TEST_F(GraphPageTest, ChartsShowDepthDownwardFromTheUpperEdge) {
    const GraphLayout layout = build();
    const TCPTWykres* chart = objectsOf<TCPTWykres>(list)[0];
    // The chart's own depth axis is hidden. The labelled depth axes checked in the next test are
    // separate TOsRzeczywistaY objects.
    EXPECT_FALSE(chart->AxisY()->visible);
    // Depth 0 sits at the column's top, 2730, and 6 m at 390, so each metre is 390 units. Pixel
    // 1560 = 2730 - 3 × 390 reads back as 3 m through both the chart and the layout.
    EXPECT_EQ(chart->AxisY()->ValueToPixel(0.0), 2730);
    EXPECT_EQ(chart->AxisY()->ValueToPixel(6.0), 390);
    EXPECT_EQ(chart->AxisX()->Position(), 2730);
    EXPECT_EQ(chart->AxisX()->GetOpis(), OdGory);
    EXPECT_NEAR(chart->PixelToDepth(1560), 3.0, 0.01);
    EXPECT_NEAR(layout.PixelToDepth(1560), 3.0, 0.01);
    // A range that is zero or inverted still gives a drawable axis.
    state->Settings.Maxima[1] = -5;
    state->Settings.Minima[1] = -5;
    state->Settings.PageWindowEnd = state->Settings.PageWindowStart;
    build();
    const TCPTWykres* flat = objectsOf<TCPTWykres>(list)[0];
    EXPECT_LT(flat->AxisX()->V1(), flat->AxisX()->V2());
    EXPECT_LT(flat->AxisY()->V1(), flat->AxisY()->V2());
}

TEST_F(GraphPageTest, DepthAxisFollowsReferenceModeAndUnits) {
    struct Case {
        const char* z;
        bool reference;
        bool feet;
        double v1, v2;
        QString title;
    };
    // v1 and v2 are the depth axis's ends. With a reference they are Z minus depth: 10 - 0 = 10 at
    // the top and 10 - 6 = 4 at the bottom. Feet divide each end by 0.3048.
    const Case cases[] = {
        {"abc", true, false, 0, 6, QStringLiteral("Depth [m]")},  // Z that is no number: no reference
        {"10", false, false, 0, 6, QStringLiteral("Depth [m]")},
        {"10", true, false, 10, 4, QStringLiteral("Depth in m to Reference")},
        {"10", true, true, 10 / 0.3048, 4 / 0.3048, QStringLiteral("Depth in ft to Reference")},
        {"", false, true, 0, 6 / 0.3048, QStringLiteral("Tiefe [ft]")},
    };
    for (const Case& c : cases) {
        state->CurrentSounding.Z = c.z;
        state->CurrentSounding.DepthToReference = c.reference;
        look.DepthInFeet = c.feet;
        // The depth label is switched so the expected title, including the German one, can come
        // out.
        state->Labels[LabelDepth] = c.title.startsWith(QStringLiteral("Tiefe")) ? "Tiefe" : "Depth";
        build();
        const auto axes = objectsOf<TOsRzeczywistaY>(list);
        ASSERT_EQ(axes.size(), 2u) << c.z;
        EXPECT_NEAR(axes[0]->V1(), c.v1, 1e-9) << c.z;
        EXPECT_NEAR(axes[0]->V2(), c.v2, 1e-9) << c.z;
        EXPECT_EQ(axes[0]->GetOpis(), OdLewej);
        EXPECT_EQ(axes[1]->GetOpis(), bezOpisu);  // the second graph's depth axis has no labels
        EXPECT_TRUE(axes[0]->grid);
        // The title appears exactly once, with the first graph's labelled axis.
        EXPECT_EQ(textsReading(list, c.title).size(), 1u) << c.title.toStdString();
    }
}

TEST_F(GraphPageTest, WaterTableIsMarkedOnTheAxisOrAboveTheGraph) {
    struct Case {
        const char* water;
        const char* z;
        bool reference;
        int polygons;
        QPoint apex;
        QString text;
    };
    // Level 3 m maps to y 1560, with the apex at x 380 beside the axis. With Z 12.5 in reference
    // mode the text reads 12.5 - 3 = 9.50 while the mark stays at 3 m. A level at or above ground
    // gets a second polygon, with its apex at y 2780, 50 above the column's top of 2730.
    const Case cases[] = {
        // The level as the page's other depths: two decimals, whatever the file wrote.
        {"3", "", false, 1, {380, 1560}, QStringLiteral("3.00")},
        {"3", "12.5", true, 1, {380, 1560}, QStringLiteral("9.50")},
        {"-0.5", "", false, 2, {290, 2780}, QStringLiteral("-0.50")},  // water above ground: with an arrow
        {"0.000000", "", false, 2, {290, 2780}, QStringLiteral("0.00")},
        {"9999", "", false, 0, {}, {}},  // the file's void: no level
        {"9", "", false, 0, {}, {}},    // below the page's window: no mark
        {"wet", "", false, 0, {}, {}},  // no number
    };
    for (const Case& c : cases) {
        state->CurrentSounding.WaterTable = c.water;
        state->CurrentSounding.Z = c.z;
        state->CurrentSounding.DepthToReference = c.reference;
        build();
        const auto polygons = objectsOf<TWielobok>(list);
        ASSERT_EQ(static_cast<int>(polygons.size()), c.polygons) << c.water;
        if (c.polygons == 0) continue;
        EXPECT_EQ(polygons[0]->vertices.front(), c.apex) << c.water;
        // A single mark is filled kPageBlue; when there are two polygons, the first is black.
        EXPECT_EQ(polygons[0]->brush.color, c.polygons == 1 ? kPageBlue : clBlack) << c.water;
        EXPECT_EQ(textsReading(list, c.text).size(), 1u) << c.water;
    }
    state->CurrentSounding.WaterTable = "3";
    // With VisibleWater off, even a valid level gets no mark.
    state->Options.VisibleWater = false;
    build();
    EXPECT_TRUE(objectsOf<TWielobok>(list).empty());
}

TEST_F(GraphPageTest, MissingRunsAndPreDrillingAreMarkedDownTheGraph) {
    // Pre-drilling to 1.5 m, added to the fixture's qc run from 2.0 to 3.0 m.
    state->CurrentSounding.Predriling = 1.5f;
    build();
    const TCPTWykres* chart = objectsOf<TCPTWykres>(list)[0];
    const int x0 = chart->AxisX()->ValueToPixel(0);
    std::vector<TLinia*> thick;
    // Here only the missing-run and pre-drilling marks use pen width 8, so the width picks them
    // out.
    for (TLinia* l : objectsOf<TLinia>(list))
        if (l->penWidth == 8) thick.push_back(l);
    // qc's run of 9999 (samples 4..6, 2.0 .. 3.0 m) on graph 1; the pre-drilled 0 .. 1.5 m on both.
    ASSERT_EQ(thick.size(), 3u);
    const int y2 = chart->AxisY()->ValueToPixel(2.0), y3 = chart->AxisY()->ValueToPixel(3.0);
    EXPECT_EQ(thick[0]->P1.x, x0);
    EXPECT_EQ(thick[0]->P1.y, y2);
    EXPECT_EQ(thick[0]->P2.y, y3);
    // qc's run is drawn in channel 1's colour, at graph 1's value-0 x, from the 2 m pixel to the 3
    // m pixel.
    EXPECT_EQ(thick[0]->penColor, state->Options.Colours[1]);
    EXPECT_EQ(thick[1]->penColor, kPageMaroon);
    // The pre-drilling mark sits at x 352, two units inside graph 1's left edge of 350. It runs
    // from the 1.5 m pixel up to the column's top at 2730.
    EXPECT_EQ(thick[1]->P1.x, 352);
    EXPECT_EQ(thick[1]->P1.y, chart->AxisY()->ValueToPixel(1.5));
    EXPECT_EQ(thick[1]->P2.y, 2730);
    // A window below the run shows none of it.
    state->Settings.PageWindowStart = 3.2;
    state->Settings.PageWindowEnd = 9.2;
    build();
    for (TLinia* l : objectsOf<TLinia>(list)) EXPECT_NE(l->penWidth, 8);
}

TEST_F(GraphPageTest, FlagsAtOneDepthGiveOneMarkWithAPlus) {
    // Each flag is {code, depth, kind}: two flags at 2.0 m, one at 4.0 m, and one at 7.5 m,
    // outside the 0..6 window.
    state->TestFlags = {{"3", 2.0, "user"}, {"12", 2.0, "system"}, {"15", 4.0, "system"}, {"5", 7.5, "outside"}};
    struct Case {
        int mode;
        int lines;  // across both graphs
        int glyphs;
        int pluses;
    };
    // Mode 0 gives 2 depths × 2 graphs = 4 dashed lines, one glyph for each depth, and a plus for
    // the depth that holds two flags. Mode 1 drops the plus, mode 2 keeps one depth, and mode 3
    // shows no flags.
    const Case cases[] = {{0, 4, 2, 1}, {1, 4, 2, 0}, {2, 2, 1, 0}, {3, 0, 0, 0}};
    for (const Case& c : cases) {
        look.FlagViewMode = c.mode;
        build();
        int lines = 0;
        for (TLinia* l : objectsOf<TLinia>(list))
            if (l->penStyle == PenStyle::DashDotDot) ++lines;
        EXPECT_EQ(lines, c.lines) << c.mode;
        EXPECT_EQ(static_cast<int>(objectsOf<TSkrzynka>(list).size()), c.glyphs) << c.mode;
        EXPECT_EQ(textsReading(list, QStringLiteral("+")).size(), static_cast<std::size_t>(c.pluses)) << c.mode;
    }
    look.FlagViewMode = 0;
    build();
    const auto code = textsReading(list, QStringLiteral("3"));
    ASSERT_EQ(code.size(), 1u);
    // Codes are written at x 250, left of the depth column at 260. User flags are blue and system
    // flags red.
    EXPECT_EQ(code[0]->x, 250);
    EXPECT_EQ(code[0]->font.color, kPageBlue);
    EXPECT_EQ(textsReading(list, QStringLiteral("15"))[0]->font.color, kPageRed);
    EXPECT_TRUE(textsReading(list, QStringLiteral("12")).empty());  // hidden by the earlier flag
}

// A channel's name is decoded from the code page, on its own, spaced for a key and in the monitoring
// values; a channel outside the table has an empty name.
TEST_F(GraphPageTest, ChannelNamesAreDecodedWhereverTheyAreShown) {
    state->Settings.Symbols[1] = "q\xB9";  // Windows-1250 a-ogonek
    state->Settings.Units[1] = "\xB5m";    // micro sign
    state->Settings.Decimals[1] = 1;
    // The decoded symbol and unit that every caption must show.
    const QString symbol = QStringLiteral("q") + QChar(0x105);
    const QString unit = QChar(0xB5) + QStringLiteral("m");
    const struct {
        int channel;
        bool spaced;
        QString text;
    } cases[] = {
        {1, false, symbol + QStringLiteral(" [") + unit + QStringLiteral("]")},
        {1, true, QStringLiteral(" ") + symbol + QStringLiteral(" [") + unit + QStringLiteral("] ")},
        {2, true, QStringLiteral(" fs [MPa] ")},
        {0, false, QString()},
        {0, true, QStringLiteral("  ")},
        {kChannelCount + 1, true, QStringLiteral("  ")},
    };
    // Spacing adds one space on each side. Channel 0 and channel kChannelCount + 1 give an empty
    // name, which becomes two spaces when spaced.
    for (const auto& c : cases)
        EXPECT_EQ(channelCaption(*state, c.channel, c.spaced), c.text) << c.channel << " " << c.spaced;
    const GraphLayout layout = build();
    const TCPTWykres* chart = objectsOf<TCPTWykres>(list)[0];
    // At 3.4 m the monitoring value snaps to the sample at 3.5 m, where qc is 6, and is shown with
    // one decimal.
    const MonitoringValues m = MonitoringValuesAt(*state, look, layout, chart->AxisY()->ValueToPixel(3.4));
    EXPECT_EQ(m.Channels[0], symbol + QStringLiteral(" = 6.0"));
}

TEST_F(GraphPageTest, MonitoringShowsTheFirstChannelOfEachGraphUnderTheLine) {
    state->Settings.Decimals[1] = 1;
    state->Settings.Decimals[2] = 3;
    const GraphLayout layout = build();
    const TCPTWykres* chart = objectsOf<TCPTWykres>(list)[0];
    int y = chart->AxisY()->ValueToPixel(3.4);
    test::RecordingCanvas canvas;
    MonitoringValues m;
    // A y inside the graph is left as it is and the call returns false; it returns true when y had
    // to be held.
    EXPECT_FALSE(DrawMonitoringLine(canvas, y, *state, look, layout, &m));
    EXPECT_EQ(m.Depth, QStringLiteral("Depth = 3.50"));  // snapped to the next sample
    EXPECT_EQ(m.Channels[0], QStringLiteral("qc = 6.0"));
    EXPECT_EQ(m.Channels[1], QStringLiteral("fs = 0.600"));
    // Only two graphs are ticked, so the third slot stays empty.
    EXPECT_TRUE(m.Channels[2].isEmpty());
    const auto lines = canvas.of(test::Primitive::Line);
    // Two lines are drawn, one for each graph; the first is kPageRed with pen width 3.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.color, kPageRed);
    EXPECT_EQ(lines[0].pen.width, 3);

    // 99999 lies beyond the top edge at 2730 (depth grows toward smaller y). y is written back as
    // 2730 and the depth snaps to the first sample, 0.50.
    y = 99999;  // above the graph: held at its upper edge
    EXPECT_TRUE(DrawMonitoringLine(canvas, y, *state, look, layout, &m));
    EXPECT_EQ(y, 2730);
    EXPECT_EQ(m.Depth, QStringLiteral("Depth = 0.50"));

    // A sample without a value shows no number.
    const MonitoringValues missing = MonitoringValuesAt(*state, look, layout, chart->AxisY()->ValueToPixel(2.4));
    EXPECT_EQ(missing.Depth, QStringLiteral("Depth = 2.50"));
    EXPECT_EQ(missing.Channels[0], QStringLiteral("qc = "));

    // Past the last sample the value is 0; without graphs nothing is drawn.
    EXPECT_EQ(MonitoringValuesAt(*state, look, layout, 390).Channels[0], QStringLiteral("qc = 0.0"));
    // A default layout has no graphs, so the call must draw nothing and return false.
    GraphLayout none;
    test::RecordingCanvas empty;
    y = 500;
    EXPECT_FALSE(DrawMonitoringLine(empty, y, *state, look, none, &m));
    EXPECT_TRUE(empty.log.empty());
}

TEST_F(GraphPageTest, ThinTestsBuildAndPaintWithoutFaults) {
    struct Case {
        const char* what;
        int count;
        bool allMissing;
        std::size_t qcPoints;
        int missingMarks;
    };
    const Case cases[] = {
        {"empty test", 0, false, 0, 0},
        {"one sample", 1, false, 1, 0},
        {"one missing sample", 1, true, 1, 0},
        {"every qc sample missing", 11, true, 11, 1},
    };
    state->Settings.Decimals[1] = 4;
    for (const Case& c : cases) {
        // SetUp runs again for each case to restore the samples and settings the previous case
        // changed, so Decimals must be set again after it.
        SetUp();
        state->Settings.Decimals[1] = 4;
        TDaneSondowania& s = state->CurrentSounding;
        // A Count below 11 hides the later samples; 0 leaves the test empty.
        s.Count = c.count;
        if (c.allMissing)
            for (int i = 0; i < 11; ++i) s.channel(1)[i] = kMissing;
        // The missing runs are rebuilt from the changed samples before the page is built.
        BuildMissingValueRuns(s, state->MissingRuns);
        const GraphLayout layout = build();
        EXPECT_EQ(layout.GraphCount, 2) << c.what;
        const auto charts = objectsOf<TCPTWykres>(list);
        ASSERT_EQ(charts.size(), 2u);
        // qc's line has one point for each counted sample, missing ones included. Eleven missing
        // samples give a single run mark, while one missing sample gives none.
        EXPECT_EQ(charts[0]->Lines().GetLine(0)->points.size(), c.qcPoints) << c.what;
        int marks = 0;
        for (TLinia* l : objectsOf<TLinia>(list))
            if (l->penWidth == 8) ++marks;
        EXPECT_EQ(marks, c.missingMarks) << c.what;
        test::RecordingCanvas canvas;
        list.Draw(canvas);
        // Drawing the whole list must log no canvas errors, even for an empty or all-missing test.
        EXPECT_TRUE(canvas.errors().isEmpty()) << c.what;
        const MonitoringValues m = MonitoringValuesAt(*state, look, layout, 1000);
        EXPECT_FALSE(m.Depth.isEmpty()) << c.what;
    }
    // After reset, the monitoring value is 0, written with the 4 decimals set above.
    state->CurrentSounding.reset();
    const GraphLayout layout = build();
    EXPECT_EQ(MonitoringValuesAt(*state, look, layout, 1000).Channels[0], QStringLiteral("qc = 0.0000"));
}

TEST_F(GraphPageTest, LegendSitsInTheLowerRightCorner) {
    // A second channel in graph 1, so its legend has two keys.
    tick(1, 2);
    build();
    test::RecordingCanvas canvas;
    objectsOf<TCPTWykres>(list)[0]->Draw(canvas);
    const auto rects = canvas.of(test::Primitive::Rectangle);
    ASSERT_FALSE(rects.empty());
    const auto& legend = rects.back();
    // The legend is the last rectangle drawn: 200 wide, with its right side at graph 1's right
    // edge of 1165 (two graphs). It spans y 455..535, which is 65 to 145 above the lower edge at
    // 390.
    EXPECT_EQ(legend.points[0], QPoint(965, 390 + 145));
    EXPECT_EQ(legend.points[1], QPoint(1165, 390 + 145 - 80));
    EXPECT_EQ(legend.brush.color, clWhite);
    const QStringList texts = canvas.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("qc [MPa]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("fs [MPa]")));
}

// The depth axis leaves out the grid lines the chart under it has drawn, drawing them again only across
// the chart's legend: the page is pixel for pixel the page with every depth grid line drawn twice.
TEST_F(GraphPageTest, DepthGridLinesTheChartDrewAreNotDrawnAgainYetThePageIsTheSame) {
    struct Case {
        const char* what;
        bool automatic;
        double step;
        const char* z;
        bool feet;
    };
    const Case cases[] = {
        {"every metre", false, 1.0, "", false},
        {"every half metre", false, 0.5, "", false},
        {"every ten centimetres, across the legend", false, 0.1, "", false},
        {"automatic step", true, 1.0, "", false},
        {"to a reference level", false, 1.0, "10.37", false},
        {"in feet", false, 1.0, "", true},
    };
    // Two keys make the legend tall enough for close grid lines to cross it.
    tick(1, 2);  // two keys in the first graph's legend
    for (const Case& c : cases) {
        state->Options.DepthGridAuto = c.automatic;
        state->Options.DepthGridStep = c.step;
        state->CurrentSounding.Z = c.z;
        // Reference mode is on only when Z is non-empty.
        state->CurrentSounding.DepthToReference = *c.z != 0;
        look.DepthInFeet = c.feet;
        build();
        const auto depthAxes = objectsOf<TOsRzeczywistaY>(list);
        ASSERT_EQ(depthAxes.size(), 2u);
        // For fixed metric steps from ground, the first axis must record rows the chart drew; the
        // other cases may record none.
        if (!c.automatic && !*c.z && !c.feet) {
            EXPECT_FALSE(depthAxes[0]->gridDrawnBelow.empty()) << c.what;
        }
        // The recorded rows are kept so each dpi pass can restore them, because the second render
        // of each pass clears them.
        std::vector<std::vector<int32_t>> below;
        for (TOsRzeczywistaY* axis : depthAxes) below.push_back(axis->gridDrawnBelow);
        for (double dpi : {72.0, 96.0, 300.0}) {
            for (std::size_t k = 0; k < depthAxes.size(); ++k) depthAxes[k]->gridDrawnBelow = below[k];
            const QImage once = renderPageImage(2100, 2970, dpi, [this](TCanvas& canvas) { list.Draw(canvas); });
            // With the lists cleared, the axes draw every grid line again over the chart's lines,
            // and the two images must match exactly.
            for (TOsRzeczywistaY* axis : depthAxes) axis->gridDrawnBelow.clear();
            const QImage twice = renderPageImage(2100, 2970, dpi, [this](TCanvas& canvas) { list.Draw(canvas); });
            EXPECT_TRUE(once == twice) << c.what << " at " << dpi << " dpi";
        }
    }
}

TEST_F(GraphPageTest, PageRendersAsTheReferenceImage) {
    // Water, pre-drilling and two flags at different depths, so every mark appears on the
    // reference page.
    state->CurrentSounding.WaterTable = "2.2";
    state->CurrentSounding.Predriling = 0.8f;
    state->TestFlags = {{"3", 2.0, "user"}, {"12", 4.0, "system"}};
    build();
    const PagePainter paint = [this](TCanvas& c) { list.Draw(c); };
    QStringList errors;
    const QImage image = renderPageImage(2100, 2970, 96, paint, &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    // At most one pixel in 2,000 may differ at all.
    EXPECT_TRUE(testsupport::matchesReferenceImage(
        image, QStringLiteral(PRESENTATION_FIXTURES "/pages/graph_page_96dpi.png"), 0, 1.0 / 2000));
}

}  // namespace
