#include "recording/SampleBuffers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace recording;

namespace {

class SampleBuffersTest : public ::testing::Test {
protected:
    // The test's own logger state, made afresh in SetUp.
    LoggerState& state() { return *state_; }
    const LoggerState& state() const { return *state_; }
    std::unique_ptr<LoggerState> state_ = std::make_unique<LoggerState>();

    void SetUp() override {
        state() = LoggerState();  // fresh also for the cases that run SetUp again
        state().AllocTestBuffers();
    }
};

}  // namespace

TEST_F(SampleBuffersTest, ANewTestShowsSampleOneOfEveryChannelAsMissing) {
    LoggerState& s = state();
    for (int c = 1; c <= kChannelCount; ++c) {
        s.channelBuffer(c).append(100.0f, 1.5f);
        s.channelBuffer(c).Accumulator = 120;
    }
    s.lineTimes().append(100.0f, 77);
    s.lineTimes().Accumulator = 120;
    s.MaxDepth = 2000;
    s.CurrentDepth = 1500;
    s.RecordLetters.push_back('C');
    s.RecordLetters.push_back('Z');

    clearTestData(s);
    for (int c = 1; c <= kChannelCount; ++c) {
        const SampleBuffer& b = s.channelBuffer(c);
        EXPECT_EQ(b.Count, 0) << c;
        EXPECT_EQ(b.Accumulator, 0) << c;
        EXPECT_EQ(b.Values[0], kMissingValue) << c;
        EXPECT_EQ(b.Depths[0], 0.0f) << c;
    }
    EXPECT_EQ(s.lineTimes().Count, 0);
    EXPECT_EQ(s.lineTimes().Accumulator, 0);
    EXPECT_EQ(s.MaxDepth, 0);
    EXPECT_EQ(s.CurrentDepth, 0);
    EXPECT_TRUE(s.RecordLetters.empty());
}

TEST_F(SampleBuffersTest, ClearingTheDissipationBuffersLeavesTheDepthChannelsAlone) {
    LoggerState& s = state();
    for (int c = 1; c <= kChannelCount; ++c) s.channelBuffer(c).append(20.0f, 2.0f);
    s.dissipationBuffer(1).append(1.0f, 3.0f);
    s.dissipationBuffer(2).append(1.0f, 0.03f);
    clearDissipationBuffers(s);
    EXPECT_EQ(s.channelBuffer(ch::Dissipation).Count, 0);
    EXPECT_EQ(s.dissipationBuffer(1).Count, 0);
    EXPECT_EQ(s.dissipationBuffer(2).Count, 0);
    for (int c = 1; c <= kChannelCount; ++c) {
        if (c != ch::Dissipation) {
            EXPECT_EQ(s.channelBuffer(c).Count, 1) << c;
        }
    }
}

TEST_F(SampleBuffersTest, DepthAxisDivisionTable) {
    struct Case {
        double from, to;
        bool feet;
        double first, step;
    };
    const Case cases[] = {
        {0, 10, false, 0, 2.5},                                   // h = 10, 5, 2.5
        {0, 4, false, 0, 1},                                      // 4 / 1 >= 3 at once
        {0.3, 10.3, false, 2.5, 2.5},                             // the first label lies inside the range
        {5, 15, false, 5, 2.5},       {0, 0.5, false, 0, 0.125},  // at most three halvings
        {0, 10, true, 0, 10},                                     // 32.8 ft: h = 10
        {7, 7, false, 7.5, 1.25},                                 // an empty range takes n = 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << (c.feet ? " ft" : " m"));
        LoggerState& s = state();
        s.DepthAxisFrom = c.from;
        s.DepthAxisTo = c.to;
        s.DepthInFeet = c.feet;
        const DepthAxisDivision d = niceAxisStep(s, s);
        EXPECT_DOUBLE_EQ(d.First, c.first);
        EXPECT_DOUBLE_EQ(d.Step, c.step);
    }
}

TEST_F(SampleBuffersTest, DepthAxisPixelsUseTheFirstGraphWindow) {
    LoggerState& s = state();
    s.DepthAxisFrom = 0.3;
    s.DepthAxisTo = 10.3;
    TGraphWindow& w = s.GraphWindows[1];
    w.DepthScale = 0.05;  // 50 px per m
    w.DepthOffset = -15;  // 0.3 m at row 0
    const DepthAxisDivision d = niceAxisStep(s, s);
    EXPECT_EQ(d.Row, 110);     // 2.5 m
    EXPECT_EQ(d.Pixels, 125);  // 2.5 m

    s.DepthInFeet = true;  // 1 ft labels (33 ft range: h = 10), rows from metres
    const DepthAxisDivision f = niceAxisStep(s, s);
    EXPECT_DOUBLE_EQ(f.Step, 10);
    EXPECT_DOUBLE_EQ(f.First, 10);
    EXPECT_EQ(f.Row, depthRow(w, 10 / kFeetPerMetre * 1000));
    EXPECT_EQ(f.Pixels, depthRow(w, 20 / kFeetPerMetre * 1000) - depthRow(w, 10 / kFeetPerMetre * 1000));
}
