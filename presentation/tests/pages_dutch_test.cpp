// The Dutch standard page and the dissipation page: layout, axes, curves with their limits, keys,
// inclination labels and marks; the dissipation test's axes, curve and texts.
#include "PageTestSupport.h"
#include "PresentationTestSupport.h"

#include "presentation/files/Dispatcher.h"
#include "presentation/pages/DissipationPage.h"
#include "presentation/pages/DutchPage.h"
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

// Gathers the text of every TTekst in list order, so tests can look for titles, keys and labels by
// content without knowing where they are drawn.
QStringList textsOf(const TListaRysowana& list) {
    QStringList out;
    for (TTekst* t : objectsOf<TTekst>(list)) out << t->text;
    return out;
}

// Sets up eleven samples with the left graph showing channels 1 and 2, the right graph showing
// channel 15, and a 0 to 6 m window; each test changes state and then calls build.
class DutchPageTest : public presentation::testing::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        fillElevenSamples(*state, true);  // qc, fs, inclination
        auto& set = state->Settings;
        set.applyChannelDefaults(state->Texts, true);
        set.Maxima[1] = 20;
        set.Maxima[2] = 1;
        set.Maxima[15] = 2;
        set.Minima[15] = 5;  // not below the maximum: becomes maximum - 1
        set.PageWindowStart = 0;
        set.PageWindowEnd = 6;
        state->Options.DutchLeft1 = 1;
        state->Options.DutchLeft2 = 2;
        state->Options.DutchRight = 15;
    }
    // Empties the list first, so every object checked afterwards comes from this one build and
    // none from the build before.
    DutchLayout build() {
        list.Clear();
        return BuildDutchPage(*state, look, list);
    }
    // The curves come back in list order; the tests treat index 0 as qc.
    std::vector<TLiniaWykresu*> curves() const { return objectsOf<TLiniaWykresu>(list); }

    PageLook look;
    TListaRysowana list;
};

// The numbers fit together: LeftWidth 1115 plus RightWidth 535 makes GraphWidth 1650, Left 370
// plus 1115 gives Divider 1485, plus 535 gives Right 2020, and UpperY 2780 minus LowerY 390 gives
// GraphHeight 2390.
TEST_F(DutchPageTest, LayoutSplitsTheWidthBetweenTheLeftAndRightGraph) {
    const DutchLayout d = build();
    EXPECT_EQ(d.GraphWidth, 1650);
    EXPECT_EQ(d.LeftWidth, 1115);
    EXPECT_EQ(d.RightWidth, 535);
    EXPECT_EQ(d.GraphHeight, 2390);
    EXPECT_EQ(d.LowerY, 390);
    EXPECT_EQ(d.UpperY, 2780);
    EXPECT_EQ(d.Left, 370);
    EXPECT_EQ(d.Divider, 1485);
    EXPECT_EQ(d.Right, 2020);
    EXPECT_EQ(d.End, 6);
    // With a user scale the window end no longer comes from the settings: a graph 2390 high at
    // page scale 10 gives an end of 2.39.
    look.UserScale = true;
    look.PageScale = 10;
    EXPECT_NEAR(LayoutDutchPage(*state, look).End, 2.39, 1e-9);

    // The first rectangle is the page frame, drawn with pen 3, whose lower right corner lies on
    // the right graph's edge at x 2020.
    const auto frames = objectsOf<TProstokat>(list);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0]->penWidth, 3);
    EXPECT_EQ(QPoint(frames[0]->P2.x, frames[0]->P2.y), QPoint(2020, 2890));
}

TEST_F(DutchPageTest, ThreeValueAxesShareOneDepthAxis) {
    build();
    // The value axes come in list order: lower left, upper left, right.
    const auto valueAxes = objectsOf<TOsRzeczywistaX>(list);
    ASSERT_EQ(valueAxes.size(), 3u);
    // Left lower (fs), left upper (qc), right (channel 15, its minimum taken as maximum - 1).
    EXPECT_EQ(valueAxes[0]->Position(), 390);
    EXPECT_EQ(valueAxes[0]->V2(), 1);
    EXPECT_EQ(valueAxes[0]->GetOpis(), OdDolu);
    EXPECT_EQ(valueAxes[1]->Position(), 2780);
    EXPECT_EQ(valueAxes[1]->V2(), 20);
    EXPECT_EQ(valueAxes[1]->GetOpis(), OdGory);
    EXPECT_EQ(valueAxes[2]->P1(), 1485);
    EXPECT_EQ(valueAxes[2]->V1(), 1);
    EXPECT_EQ(valueAxes[2]->V2(), 2);
    // The right axis labels neither its first nor its last tick, and its grid stops at the lower
    // edge, 390.
    EXPECT_FALSE(valueAxes[2]->firstTick);
    EXPECT_FALSE(valueAxes[2]->lastTick);
    EXPECT_EQ(valueAxes[2]->gridEnd, 390);

    const auto depthAxes = objectsOf<TOsRzeczywistaY>(list);
    ASSERT_EQ(depthAxes.size(), 1u);
    // Depth runs from the window start 0 at y 2780 up to the window end 6 at y 390.
    EXPECT_EQ(depthAxes[0]->ValueToPixel(0), 2780);
    EXPECT_EQ(depthAxes[0]->ValueToPixel(6), 390);
    EXPECT_TRUE(textsOf(list).contains(QStringLiteral("Depth [m]")));
}

TEST_F(DutchPageTest, CurvesAreLimitedAndARightChannelWithoutDataGetsOnlyItsKey) {
    // With 1.2 m pre-drilled, the qc samples at 0.5 and 1.0 m become 0 in the expected curve
    // below.
    state->CurrentSounding.Predriling = 1.2f;
    build();
    // The right channel (15) holds no data: two curves, three keys.
    auto c = curves();
    ASSERT_EQ(c.size(), 2u);
    std::vector<float> qc;
    for (const TPunktWykresu& p : c[0]->points) qc.push_back(p.x);
    // A value above 1.1 times the axis maximum is clipped to that limit and kept, so 30 becomes
    // 22; the zeros at 2.0 to 3.0 m are the missing run.
    const std::vector<float> expected{0, 0, 5, 0, 0, 0, 6, 22, 7, 8, 9};  // 0.5, 1.0 pre-drilled; 30 > 1.1 x 20
    EXPECT_EQ(qc, expected);
    EXPECT_EQ(c[0]->N(), 11);  // built into page points
    // qc's missing run (2.0 .. 3.0 m) at its axis' 0, and the pre-drilled top at both outer edges.
    int runs = 0, predrilled = 0;
    // Lines drawn with pen 8 are the thick marks: maroon ones are the pre-drilled top, and any
    // other colour is a missing-value run drawn in its channel's colour at x 370, where qc's axis
    // has its zero.
    for (TLinia* l : objectsOf<TLinia>(list)) {
        if (l->penWidth != 8) continue;
        if (l->penColor == kPageMaroon) {
            ++predrilled;
        } else {
            ++runs;
            EXPECT_EQ(l->P1.x, 370);
            EXPECT_EQ(l->penColor, state->Options.Colours[1]);
        }
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(predrilled, 2);
    // Keys are the texts that begin with a space, and they appear in list order: qc, the right
    // channel, then fs.
    QStringList keys;
    for (const QString& t : textsOf(list))
        if (t.startsWith(QLatin1Char(' '))) keys << t;
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral(" qc [MPa] "), QStringLiteral(" DPPR [] "), QStringLiteral(" fs [MPa] ")}));

    // With data the right channel gets its curve, limited to 1.04 x its maximum, and a bold axis.
    float* dppr = state->CurrentSounding.NeedChannel(15);
    for (int i = 0; i < 11; ++i) dppr[i] = 3;
    build();
    c = curves();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[1]->points.back().x, 2.08f);
    EXPECT_EQ(objectsOf<TOsRzeczywistaX>(list)[2]->font.style, kBold);

    // The lower value axis labels each of its ticks: its key keeps clear of them.
    const TOsRzeczywistaX* lower = objectsOf<TOsRzeczywistaX>(list)[0];
    ASSERT_EQ(lower->Position(), 390);
    for (const auto& place : lower->LabelPlaces()) EXPECT_TRUE(place.shown) << place.text.toStdString();

    // Keys: a line 400 long, stopping on either side of the channel's name, and an arrow head pointing
    // away from x. The lower key stands below the right graph, clear of the lower axis' labels.
    const auto heads = objectsOf<TWielobok>(list);
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[1]->vertices[0], QPoint(1620, 2845));
    const TTekst* names[3] = {};
    for (TTekst* t : objectsOf<TTekst>(list))
        for (int k = 0; k < 3; ++k)
            if (t->text == keys[k]) names[k] = t;
    // qc's key runs from 370 to 770 at y 2845, 400 long; the right channel's key runs from 1620 to
    // 2020 at 2845; the fs key lies at y 340, outside the graph's lower edge at 390.
    const struct {
        int from, to, y;
    } keySpans[] = {{370, 770, 2845}, {1620, 2020, 2845}, {1620, 2020, 340}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(keys[k].toStdString());
        ASSERT_NE(names[k], nullptr);
        // The name's bounds must not touch either line part; each part is widened by half a unit
        // up and down so that a flat line has an area to test.
        const QRectF name = textBounds(names[k]->font, names[k]->alignment, names[k]->x, names[k]->y, names[k]->text);
        std::vector<TLinia*> parts;
        // Pen-8 lines are left out so that thick marks lying at the same height are not counted as
        // key parts.
        for (TLinia* l : objectsOf<TLinia>(list))
            if (l->P1.y == keySpans[k].y && l->P2.y == keySpans[k].y && l->P1.x >= keySpans[k].from &&
                l->P2.x <= keySpans[k].to && l->penWidth != 8)
                parts.push_back(l);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0]->P1.x, keySpans[k].from);
        EXPECT_EQ(parts[1]->P2.x, keySpans[k].to);
        for (const TLinia* l : parts) EXPECT_FALSE(name.intersects(QRectF(QPointF(l->P1.x, l->P1.y - 0.5), QPointF(l->P2.x, l->P2.y + 0.5))));
    }
}

// The curves take the point memory a list kept from its previous page: built into a list that held a
// page of a long test, they are the same as built into a new list, and a curve leaves out the samples
// above the window and ends at the first one below it, wherever the samples lie.
TEST_F(DutchPageTest, CurvesInAListThatHeldALongTestAreThoseOfANewList) {
    struct Case {
        const char* name;
        std::vector<float> depths;
        double start, end;
        std::vector<float> shown;  // the depths of qc's curve
    };
    // In the out-of-order case the window is 0.5 to 4: 1 and 3 are shown, 0.2 is above the window
    // and skipped, 2 is shown, and 9 lies below the window and ends the curve, so 1.5 is never
    // reached.
    const Case cases[] = {
        {"whole test", {0.5f, 1, 1.5f, 2}, 0, 6, {0.5f, 1, 1.5f, 2}},
        {"part of the test", {0.5f, 1, 1.5f, 2, 2.5f}, 1, 2, {1, 1.5f, 2}},
        {"samples out of order", {1, 3, 0.2f, 2, 9, 1.5f}, 0.5, 4, {1, 3, 2}},
        {"window below the test", {0.5f, 1}, 3, 5, {}},
    };
    // Creates channels 1, 2 and 4, gives them values from 1.0 to 2.5 that repeat every seven
    // samples, sets Count, and rebuilds the missing-value runs so the page sees runs that match
    // the new data.
    auto fill = [&](const std::vector<float>& depths) {
        TDaneSondowania& s = state->CurrentSounding;
        for (int c : {1, 2, 4}) s.NeedChannel(c);
        for (std::size_t i = 0; i < depths.size(); ++i) {
            s.Depth()[i] = depths[i];
            for (int c : {1, 2, 4}) s.channel(c)[i] = 1.0f + 0.25f * static_cast<float>(i % 7);
        }
        s.Count = static_cast<int>(depths.size());
        BuildMissingValueRuns(s, state->MissingRuns);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 3000 samples 0.002 m apart cover 0 to 5.998 m, all inside the 0 to 6 window, so the
        // curves are long and leave large buffers behind for the list to keep.
        std::vector<float> longTest(3000);
        for (std::size_t i = 0; i < longTest.size(); ++i) longTest[i] = 0.002f * static_cast<float>(i);
        fill(longTest);
        state->Settings.PageWindowStart = 0;
        state->Settings.PageWindowEnd = 6;
        build();
        list.Clear();  // the long curves' memory stays with the list
        // The later comparison only means something if the cleared list really kept some buffers.
        ASSERT_GT(list.Recycler().KeptBuffers(), 0u);

        fill(c.depths);
        state->Settings.PageWindowStart = c.start;
        state->Settings.PageWindowEnd = c.end;
        // The same state is built into the reused list and into a fresh one; every point and
        // vertex must match between the two.
        BuildDutchPage(*state, look, list);
        TListaRysowana fresh;
        BuildDutchPage(*state, look, fresh);
        const auto reused = objectsOf<TLiniaWykresu>(list);
        const auto made = objectsOf<TLiniaWykresu>(fresh);
        ASSERT_EQ(reused.size(), made.size());
        ASSERT_FALSE(reused.empty());
        std::vector<float> shown;
        for (const TPunktWykresu& p : reused[0]->points) shown.push_back(p.y);
        EXPECT_EQ(shown, c.shown);
        for (std::size_t k = 0; k < reused.size(); ++k) {
            ASSERT_EQ(reused[k]->points.size(), made[k]->points.size());
            for (std::size_t i = 0; i < made[k]->points.size(); ++i) {
                EXPECT_EQ(reused[k]->points[i].x, made[k]->points[i].x);
                EXPECT_EQ(reused[k]->points[i].y, made[k]->points[i].y);
            }
            EXPECT_EQ(reused[k]->vertices, made[k]->vertices);
        }
    }
}

TEST_F(DutchPageTest, InclinationIsPrintedAtEveryDepthGridLine) {
    // A fixed 1 m step puts grid lines at whole metres, so the labels can be predicted.
    state->Options.DepthGridAuto = false;
    state->Options.DepthGridStep = 1.0;
    build();
    // Grid lines at 1 .. 6 m; at 6 m no sample lies deeper. At 1 m the sample at 1 m itself.
    QStringList labels;
    for (TTekst* t : objectsOf<TTekst>(list))
        if (t->alignment == 14) labels << t->text;
    EXPECT_EQ(labels, (QStringList{"0.5", "1.5", "2.5", "3.5", "4.5"}));
    const auto boxes = objectsOf<TProstokat>(list);
    // Each inclination label sits in a box; the boxes start at x 1385, 100 to the left of the
    // divider at 1485.
    ASSERT_EQ(boxes.size(), 6u);  // the frame and five boxes
    EXPECT_EQ(boxes[1]->P1.x, 1385);

    // With only channel 1 left there is no inclination channel, so no labels are drawn at all.
    state->CurrentSounding.reset();
    state->CurrentSounding.NeedChannel(1);
    build();
    for (TTekst* t : objectsOf<TTekst>(list)) EXPECT_NE(t->alignment, 14);
}

TEST_F(DutchPageTest, ReferenceAndFeetGetASecondDepthAxis) {
    struct Case {
        const char* z;
        bool reference;
        bool feet;
        int axes;
        double v1;
        QString title;
    };
    // A non-numeric Z gives no second axis; Z 10 relative to the reference starts the second axis
    // at 10, or at 10 / 0.3048 ≈ 32.81 in feet; feet alone adds an axis from 0; whenever a second
    // axis exists, the first one is hidden.
    const Case cases[] = {
        {"10", false, false, 1, 0, QStringLiteral("Depth [m]")},
        {"x", true, false, 1, 0, QStringLiteral("Depth [m]")},
        {"10", true, false, 2, 10, QStringLiteral("Depth in m to Reference")},
        {"10", true, true, 2, 10 / 0.3048, QStringLiteral("Depth in ft to Reference")},
        {"", false, true, 2, 0, QStringLiteral("Depth in ft to Reference")},
    };
    for (const Case& c : cases) {
        state->CurrentSounding.Z = c.z;
        state->CurrentSounding.DepthToReference = c.reference;
        look.DepthInFeet = c.feet;
        build();
        const auto axes = objectsOf<TOsRzeczywistaY>(list);
        ASSERT_EQ(static_cast<int>(axes.size()), c.axes) << c.z;
        EXPECT_NEAR(axes.back()->V1(), c.v1, 1e-9) << c.z;
        EXPECT_EQ(axes[0]->visible, c.axes == 1) << c.z;
        EXPECT_TRUE(textsOf(list).contains(c.title)) << c.z;
    }
}

TEST_F(DutchPageTest, WaterAboveGroundIsDrawnAboveTheGraphsAndZeroDrawsNothing) {
    struct Case {
        const char* water;
        int marks;  // polygons beyond the three key arrow heads
        QPoint apex;
    };
    // Water at 3 m gives one mark with its apex at y 2780 − 3 × 2390 / 6 = 1585; -1 means water
    // above ground, which gives two marks, one drawn above the graph; 0 gives none.
    const Case cases[] = {{"3", 1, {400, 1585}}, {"-1", 2, {290, 2840}}, {"0", 0, {}}};
    for (const Case& c : cases) {
        state->CurrentSounding.WaterTable = c.water;
        build();
        const auto polygons = objectsOf<TWielobok>(list);
        ASSERT_EQ(static_cast<int>(polygons.size()), 3 + c.marks) << c.water;
        if (c.marks == 0) continue;
        // Polygons 0 to 2 are the key arrow heads, so the first water mark is at index 3.
        const TWielobok* triangle = polygons[3];
        EXPECT_EQ(triangle->vertices.front(), c.apex) << c.water;
        EXPECT_EQ(triangle->brush.color, kPageBlue);
    }
}

TEST_F(DutchPageTest, ValueBeforeDepthTakesTheLastSampleNotDeeper) {
    struct Case {
        double depth;
        bool found;
        double value;
    };
    // Inclination 0, 0.5, 1.0 ... at 0.5, 1.0, 1.5 ... m.
    const Case cases[] = {{0.1, true, 0},   {0.5, true, 0},   {0.7, true, 0},
                          {1.2, true, 0.5}, {5.0, true, 4.5}, {5.5, false, 0}};
    for (const Case& c : cases) {
        // v starts at -1 so the test can show that the call always writes it, with 0 when nothing
        // is found.
        double v = -1;
        EXPECT_EQ(ValueBeforeDepth(*state, 4, c.depth, v), c.found) << c.depth;
        EXPECT_DOUBLE_EQ(v, c.value) << c.depth;
    }
    double v = -1;
    EXPECT_FALSE(ValueBeforeDepth(*state, 9, 1.0, v));  // no such channel
    // With Count 1, even a depth that found a value before now finds none, and v is still set to
    // 0.
    state->CurrentSounding.Count = 1;
    EXPECT_FALSE(ValueBeforeDepth(*state, 4, 0.1, v));
    EXPECT_EQ(v, 0);
}

TEST_F(DutchPageTest, PageRendersAsTheReferenceImage) {
    float* dppr = state->CurrentSounding.NeedChannel(15);
    // The values run from 1.2 to 1.7, below 1.04 × 2, so the right curve is not clipped in the
    // image.
    for (int i = 0; i < 11; ++i) dppr[i] = 1.2f + 0.05f * static_cast<float>(i);
    state->CurrentSounding.WaterTable = "2.2";
    build();
    const PagePainter paint = [this](TCanvas& c) { list.Draw(c); };
    QStringList errors;
    // Renders 2100 × 2970 page units at 96 dpi; any drawing errors are collected in errors.
    const QImage image = renderPageImage(2100, 2970, 96, paint, &errors);
    EXPECT_TRUE(errors.isEmpty());
    // At most one pixel in 2,000 may differ at all.
    EXPECT_TRUE(testsupport::matchesReferenceImage(
        image, QStringLiteral(PRESENTATION_FIXTURES "/pages/dutch_page_96dpi.png"), 0, 1.0 / 2000));
}

class DissipationPageTest : public presentation::testing::PresentationTest {
protected:
    // Each value gets a time of 1, 2, 3 … seconds, so the first point is at 1 s, the top of the
    // log axis.
    void addRun(double depth, std::vector<float> values) {
        DissipationRun run;
        run.Depth = depth;
        for (std::size_t i = 0; i < values.size(); ++i) run.Times.push_back(static_cast<float>(i + 1));
        run.Values = std::move(values);
        state->DissipationTests.Runs.push_back(std::move(run));
    }
    PageLook look;
    TListaRysowana list;
};

TEST_F(DissipationPageTest, TimeRunsDownALogAxisAndValuesAlongTheTop) {
    addRun(12.345, {0.2f, 1.4f, 2.6f, 2.4f});
    list.Add(std::make_unique<TLinia>(0, 0, 1, 1));  // left over from an earlier page: cleared
    BuildDissipationPage(1, *state, look, list);
    const auto time = objectsOf<TOsRzeczywistaY>(list);
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(time[0]->ScaleKind(), kLogScale);
    // On the log time axis, 1 s sits at y 2820 and a full day, 86400 s, at y 420.
    EXPECT_EQ(time[0]->ValueToPixel(1), 2820);
    EXPECT_EQ(time[0]->ValueToPixel(86400), 420);
    EXPECT_EQ(time[0]->Ticks().size(), 7u);  // 1, 10, ... 10,000, 86,400
    const auto value = objectsOf<TOsRzeczywistaX>(list);
    ASSERT_EQ(value.size(), 1u);
    // Values from 0.2 to 2.6 give a value axis from -0.5 to 3.5, and it lies along the time axis'
    // 1 s edge at 2820.
    EXPECT_EQ(value[0]->V1(), -0.5);
    EXPECT_EQ(value[0]->V2(), 3.5);
    EXPECT_EQ(value[0]->Position(), 2820);
    EXPECT_EQ(value[0]->GetOpis(), OdGory);
    const QStringList texts = textsOf(list);
    EXPECT_TRUE(texts.contains(QStringLiteral("Time [s]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Dissipation [MPa] Depth: 12.35 [m]")));  // ties round up
    const auto curve = objectsOf<TLiniaLamana>(list);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0]->N(), 4);
    EXPECT_EQ(curve[0]->penColor, kPageBlue);
    EXPECT_EQ(curve[0]->vertices[0], QPoint(value[0]->ValueToPixel(0.2), 2820));
    // The dissipation page draws no plain lines and exactly one rectangle, the frame.
    EXPECT_EQ(objectsOf<TLinia>(list).size(), 0u);
    EXPECT_EQ(objectsOf<TProstokat>(list).size(), 1u);

    look.DepthInFeet = true;
    BuildDissipationPage(1, *state, look, list);
    // 12.345 m / 0.3048 = 40.50 ft.
    EXPECT_TRUE(textsOf(list).contains(QStringLiteral("Dissipation [MPa] Depth: 40.50 [ft]")));
}

TEST_F(DissipationPageTest, EdgeCases) {
    addRun(3, std::vector<float>(5000, -0.3f));  // all negative, longer than the page draws
    addRun(4, {});
    BuildDissipationPage(1, *state, look, list);
    const auto value = objectsOf<TOsRzeczywistaX>(list);
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(value[0]->V1(), -0.5);
    EXPECT_EQ(value[0]->V2(), 0.5);  // the maximum starts from 0
    // A run longer than the page can draw is cut to kMaxDissipationPoints points.
    EXPECT_EQ(objectsOf<TLiniaLamana>(list)[0]->N(), kMaxDissipationPoints);

    BuildDissipationPage(2, *state, look, list);  // no points: a plain axis from -0.5
    EXPECT_EQ(objectsOf<TOsRzeczywistaX>(list)[0]->V1(), -0.5);
    EXPECT_EQ(objectsOf<TLiniaLamana>(list)[0]->N(), 0);

    addRun(5, {1e30f, 2.5f});  // a value far beyond any integer still gives an axis
    BuildDissipationPage(3, *state, look, list);
    // The values 1e30 and 2.5 give an axis from 1.5 to 1e30 + 0.5.
    EXPECT_EQ(objectsOf<TOsRzeczywistaX>(list)[0]->V1(), 1.5);
    EXPECT_EQ(objectsOf<TOsRzeczywistaX>(list)[0]->V2(), double(1e30f) + 0.5);

    // Runs are numbered from 1: 0, -1 and 4, which is past the three runs added, leave only the
    // frame.
    for (int k : {0, 4, -1}) {
        BuildDissipationPage(k, *state, look, list);
        EXPECT_EQ(list.Count(), 1) << k;  // the frame alone
    }
}

TEST_F(DissipationPageTest, ChoiceListsEveryTestByDepth) {
    addRun(1.5, {1});
    addRun(12.345, {1});
    // Lines are numbered from 1 and show each depth to two places; asking for a label past the
    // last run gives an empty string.
    const PageTexts texts;
    EXPECT_EQ(DissipationChoiceLines(*state, texts),
              (QStringList{QStringLiteral("1. Depth = 1.50 m"), QStringLiteral("2. Depth = 12.35 m")}));
    EXPECT_EQ(DissipationChoiceLabel(*state, texts, 2), QStringLiteral("Draw dissipation graph for depth 12.35 m"));
    EXPECT_TRUE(DissipationChoiceLabel(*state, texts, 3).isEmpty());
}

}  // namespace
