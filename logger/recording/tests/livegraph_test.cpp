/*
 * Tests for LiveGraph, each starting from fresh GraphParts with two graph windows (qc and fs), a 0
 * to 10 m depth axis and an 800×600 picture drawn by SetUp. The helpers add samples, map a sample
 * to its pixel and scan image rows for a color or for label ink. The tests check the window layout
 * numbers and that incremental ticks draw what a whole redraw draws. They also cover full-scale
 * switching, the depth range moving on, flag filtering, the memory depth bar, the logarithmic
 * dissipation time axis and the view widget.
 */
#include "recording/LiveGraph.h"

#include "recording/SampleBuffers.h"
#include "testsupport/LoggerParts.h"
#include "recording/widgets/LiveGraphView.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace recording;

namespace {

// The pixel color the tests expect at the point where a sample is drawn.
const QRgb kSample = QColor(0, 0, 128).rgb();

using testsupport::GraphParts;

class LiveGraphTest : public ::testing::Test {
protected:
    // The test's own parts, made afresh in SetUp.
    GraphParts& parts() { return *parts_; }
    const GraphParts& parts() const { return *parts_; }
    // The parts live behind a pointer, so the object keeps one address even when SetUp assigns a
    // fresh value into it.
    std::unique_ptr<GraphParts> parts_ = std::make_unique<GraphParts>();

    void SetUp() override {
        // FlagsViewChoosesSystemAndUserFlags calls SetUp once per case, and this clears the
        // previous case's flags and samples before the graph is rebuilt.
        parts() = GraphParts();  // fresh also for the cases that run SetUp again
        GraphParts& s = parts();
        s.measurements.allocateBuffers();
        s.display.resetGraphWindows();
        clearTestData(s.measurements);
        // Graph windows are indexed from 1: window 1 plots qc and window 2 plots fs.
        s.display.GraphWindowCount = 2;
        s.display.GraphWindows[1].Channel = ch::Qc;
        s.display.GraphWindows[2].Channel = ch::Fs;
        s.display.DepthAxisFrom = 0;
        s.display.DepthAxisTo = 10;
        for (int c = 1; c <= kChannelCount; ++c) s.channels.UserUnits[static_cast<std::size_t>(c)].Multiplier = 1.0;
        graph = std::make_unique<LiveGraph>(s.display, s.channels, s.flags, s.test, s.cone, s.measurements);
        // The order matters: size, then window layout, then the axis step, then the background.
        // The view test's onResized replays the same four steps.
        graph->resize(800, 600);
        graph->layoutGraphWindows();
        graph->niceAxisStep();
        graph->drawBackground(false);
    }
    void TearDown() override {
        graph.reset();
    }

    // Sample k lies at depth 20·k, so k = 50 is at 1000 and k = 525 is at 10500, which the depth
    // test treats as 10.5 m.
    void sample(int k, float qc, float fs = 0.05f) {
        parts().measurements.channelBuffer(ch::Qc).append(static_cast<float>(20 * k), qc);
        parts().measurements.channelBuffer(ch::Fs).append(static_cast<float>(20 * k), fs);
    }

    // Maps sample k of the window's channel to its pixel: the column comes from the value and the
    // row from the depth.
    QPoint point(int window, int k) const {
        const GraphParts& s = parts();
        const TGraphWindow& w = s.display.GraphWindows[static_cast<std::size_t>(window)];
        const SampleBuffer& b = s.measurements.channelBuffer(w.Channel);
        return {graph->valueColumn(w, b.value(k)), depthRow(w, b.depth(k))};
    }

    // Scans one row from just inside the window's left edge to 40 pixels short of its right edge.
    bool rowHasColor(int window, int row, QRgb color) const {
        const TGraphWindow& w = parts().display.GraphWindows[static_cast<std::size_t>(window)];
        for (int x = w.Left + 2; x < w.Right - 40; ++x)
            if (graph->image().pixel(x, row) == color) return true;
        return false;
    }

    std::unique_ptr<LiveGraph> graph;
};

}  // namespace

TEST_F(LiveGraphTest, LayoutFollowsThePictureAndTheDepthRange) {
    const GraphParts& s = parts();
    const TGraphWindow& w1 = s.display.GraphWindows[1];
    const TGraphWindow& w2 = s.display.GraphWindows[2];
    // a = round(800 * 0.94 - 2) / 2 = 375, b = round(600 * 0.95) = 570
    EXPECT_EQ(w1.Left, 2);
    EXPECT_EQ(w1.Right, 377);
    EXPECT_EQ(w2.Left, 377);
    EXPECT_EQ(w2.Right, 752);
    EXPECT_EQ(w1.Bottom, 570);
    EXPECT_DOUBLE_EQ(w1.DepthScale, 570.0 / 10000.0);
    EXPECT_EQ(depthRow(w1, 10000), 570);
    // Value scale from range state 1: qc 0..10 MPa across the window.
    EXPECT_EQ(graph->valueColumn(w1, 0), 2);
    EXPECT_EQ(graph->valueColumn(w1, 10), 377);
    EXPECT_DOUBLE_EQ(graph->depthDivision().Step, 2.5);
}

// The ink rows of the depth label area right of the axis, between rows `from` and `to`.
std::pair<int, int> labelInk(const QImage& img, int axisX, int from, int to) {
    // Returns the first and last rows in [from, to) that hold a dark pixel right of axisX + 7, or
    // -1 for a row bound with no ink.
    int top = -1, bottom = -1;
    for (int y = std::max(0, from); y < std::min(img.height(), to); ++y)
        for (int x = axisX + 7; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                // One dark pixel is enough to mark the row, so the scan moves on to the next row.
                break;
            }
    return {top, bottom};
}

TEST_F(LiveGraphTest, TheFirstDepthLabelIsShownWhole) {
    const TGraphWindow& last = parts().display.GraphWindows[2];
    const DepthAxisDivision& d = graph->depthDivision();
    ASSERT_EQ(d.Row, last.Top);  // "0.00" on the picture's top edge
    // Each label is searched within a 40-row band centred on its division row.
    const int h = 40;
    const auto first = labelInk(graph->image(), last.Right, d.Row - h / 2, d.Row + h / 2);
    const auto second = labelInk(graph->image(), last.Right, d.Row + d.Pixels - h / 2, d.Row + d.Pixels + h / 2);
    ASSERT_GE(first.first, 0);
    ASSERT_GE(second.first, 0);
    // Digits of the same font: the first label as tall as the next, its top not cut by the edge.
    EXPECT_GT(first.first, 0);
    // Equal ink heights show the top label is not clipped by the picture's edge.
    EXPECT_EQ(first.second - first.first, second.second - second.first);
}

TEST_F(LiveGraphTest, ATickDrawsOnlyTheNewSamples) {
    for (int k = 0; k < 50; ++k) sample(k, 2.0f + 0.1f * k);
    graph->drawNewSamples();
    EXPECT_EQ(graph->drawnCount(1), 50);
    EXPECT_EQ(graph->drawnCount(2), 50);
    EXPECT_EQ(graph->image().pixel(point(1, 25)), kSample);
    EXPECT_EQ(graph->image().pixel(point(2, 50)), kSample);

    const QImage before = graph->image();
    // Records the whole-redraw count so the later tick can be shown to have drawn incrementally.
    const int redraws = graph->fullRedraws();
    graph->drawNewSamples();  // nothing new: nothing changes
    EXPECT_EQ(graph->image(), before);

    sample(50, 7.5f);
    graph->drawNewSamples();
    EXPECT_EQ(graph->drawnCount(1), 51);
    EXPECT_EQ(graph->fullRedraws(), redraws);
    EXPECT_EQ(graph->image().pixel(point(1, 51)), kSample);
}

TEST_F(LiveGraphTest, IncrementalTicksDrawWhatAWholeRedrawDraws) {
    for (int k = 0; k < 120; ++k) {
        // qc stays between 1 and 5, under the first full scale of 10, and the depth only reaches
        // 2380, inside the axis. With no range switch or depth move, the ticks never redraw the
        // whole picture.
        sample(k, 3.0f + 2.0f * static_cast<float>(std::sin(k * 0.2)), 0.04f + 0.0005f * (k % 30));
        if (k % 7 == 0) graph->drawNewSamples();
    }
    graph->drawNewSamples();
    const QImage incremental = graph->image();
    graph->drawBackground(false);
    const QImage whole = graph->image();
    // Below the latest-value boxes the two pictures are the same pixel for pixel.
    const QRect area(0, 40, 800, 500);
    EXPECT_EQ(incremental.copy(area), whole.copy(area));
}

TEST_F(LiveGraphTest, AValueAboveTheFirstFullScaleSwitchesToTheSecondOnce) {
    sample(0, 5.0f);
    graph->drawNewSamples();
    EXPECT_EQ(graph->rangeState(ch::Qc), 1);
    const int redraws = graph->fullRedraws();

    sample(1, 12.0f);  // above ChannelLevel1 (10)
    graph->drawNewSamples();
    EXPECT_EQ(graph->rangeState(ch::Qc), 2);
    EXPECT_EQ(graph->fullRedraws(), redraws + 1);
    const TGraphWindow& w = parts().display.GraphWindows[1];
    // In range state 2, a qc of 50 maps to the window's right edge.
    EXPECT_EQ(graph->valueColumn(w, 50), w.Right);  // ChannelLevel2 at the right edge
    EXPECT_EQ(graph->image().pixel(point(1, 2)), kSample);

    sample(2, 60.0f);  // above ChannelLevel2: no further switch
    graph->drawNewSamples();
    EXPECT_EQ(graph->rangeState(ch::Qc), 2);
    EXPECT_EQ(graph->fullRedraws(), redraws + 1);
    EXPECT_EQ(graph->rangeState(ch::Fs), 1);

    // resetRanges returns every channel to its first full scale.
    graph->resetRanges();
    EXPECT_EQ(graph->rangeState(ch::Qc), 1);
}

TEST_F(LiveGraphTest, ASampleBelowTheGraphMovesTheDepthRangeOn) {
    GraphParts& s = parts();
    s.display.DepthAutoScale = true;
    s.display.DepthAxisStep = 5;
    // Depth 10500 lies below the 10 m bottom. With auto-scale on and a 5 m step, the axis shifts
    // to 5..15 and keeps its 10 m span.
    for (int k = 0; k <= 525; ++k) sample(k, 4.0f);  // down to 10.5 m
    graph->drawNewSamples();
    EXPECT_DOUBLE_EQ(s.display.DepthAxisFrom, 5);
    EXPECT_DOUBLE_EQ(s.display.DepthAxisTo, 15);
    EXPECT_EQ(graph->drawnCount(1), 526);
    EXPECT_EQ(graph->image().pixel(point(1, 526)), kSample);

    s.display.DepthAutoScale = false;
    for (int k = 526; k <= 800; ++k) sample(k, 4.0f);  // 16 m: the bottom grows by 1.5 m steps
    graph->drawNewSamples();
    EXPECT_DOUBLE_EQ(s.display.DepthAxisFrom, 5);
    // With auto-scale off, the bottom grows from 15 by one 1.5 m step to 16.5, which covers the
    // deepest sample at 16 m.
    EXPECT_DOUBLE_EQ(s.display.DepthAxisTo, 16.5);
}

TEST_F(LiveGraphTest, FlagsViewChoosesSystemAndUserFlags) {
    struct Case {
        uint8_t view;
        bool system, user;
    };
    // Each FlagsView value from 0 to 3 is paired with whether system flags and user flags should
    // appear.
    for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.view));
        SetUp();
        GraphParts& s = parts();
        s.flags.FlagsView = c.view;
        // The system flag is drawn in red at depth 2000 and the user flag in blue at depth 4000,
        // as the checks below expect.
        s.test.TestFlags.add("Transmission lost", "14", 2000);
        s.test.TestFlags.add("User1", "6", 4000);
        graph->drawFlags();
        const TGraphWindow& w = s.display.GraphWindows[1];
        EXPECT_EQ(rowHasColor(1, depthRow(w, 2000), QColor(Qt::red).rgb()), c.system);
        EXPECT_EQ(rowHasColor(1, depthRow(w, 4000), QColor(Qt::blue).rgb()), c.user);
    }
}

TEST_F(LiveGraphTest, AConeRecordingIntoMemoryShowsADepthBar) {
    GraphParts& s = parts();
    s.cone.MemoryOnly = true;
    s.measurements.CurrentDepth = 5000;
    graph->drawBackground(false);
    const TGraphWindow& w = s.display.GraphWindows[1];
    // The bar is black down to CurrentDepth (5000): black at 4000, not black at 6000.
    EXPECT_EQ(graph->image().pixel(w.Left + 6, depthRow(w, 4000)), QColor(Qt::black).rgb());
    EXPECT_NE(graph->image().pixel(w.Left + 6, depthRow(w, 6000)), QColor(Qt::black).rgb());
}

TEST_F(LiveGraphTest, DissipationSamplesAreDrawnAgainstLogarithmicTime) {
    GraphParts& s = parts();
    graph->layoutDissipationGraph();
    graph->drawBackground(true);
    const QRect r = graph->dissipationRect();
    EXPECT_EQ(graph->timeRow(1), r.top());
    // Rows follow the logarithm of the time. Time 100 is 2/5 of the way to 100000 on a log10
    // scale, and 2/5 × 570 = 228, which puts the area's top at row 0.
    EXPECT_EQ(graph->timeRow(100000), 570);
    EXPECT_EQ(graph->timeRow(100), 228);    // two fifths of the way
    EXPECT_EQ(graph->timeRow(0), r.top());  // the start sample at time 0 sits at the top

    SampleBuffer& u = s.measurements.channelBuffer(ch::Dissipation);
    u.append(0.0f, 0.3f);
    u.append(100.0f, 0.5f);
    graph->drawNewDissipationSamples();
    // Both samples are counted, and the pore pressure values 0.3 and 0.5 keep channel 10 in range
    // state 1.
    EXPECT_EQ(graph->dissipationDrawnCount(), 2);
    EXPECT_EQ(graph->rangeState(ch::Dissipation), 1);
    u.append(200.0f, 1.5f);  // above ChannelLevel1 of channel 10 (1 MPa)
    graph->drawNewDissipationSamples();
    EXPECT_EQ(graph->rangeState(ch::Dissipation), 2);
    EXPECT_EQ(graph->dissipationDrawnCount(), 3);
}

TEST_F(LiveGraphTest, TheViewShowsThePictureAndReportsItsSize) {
    for (int k = 0; k < 30; ++k) sample(k, 4.0f);
    graph->drawNewSamples();
    LiveGraphView view(*graph);
    QSize reported;
    // The callback receives the view's new size and redraws the picture for it, so the view then
    // shows a picture of the matching size.
    view.onResized = [&](int w, int h) {
        reported = QSize(w, h);
        graph->resize(w, h);
        graph->layoutGraphWindows();
        graph->niceAxisStep();
        graph->drawBackground(false);
    };
    view.resize(640, 480);
    view.show();
    EXPECT_EQ(reported, QSize(640, 480));
    // The grab is converted to the graph image's format so the two can be compared pixel for
    // pixel.
    const QImage shown = view.grab().toImage().convertToFormat(graph->image().format());
    EXPECT_EQ(shown, graph->image());
}
