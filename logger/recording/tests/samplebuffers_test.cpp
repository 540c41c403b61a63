#include "recording/SampleBuffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace recording;

namespace {

// Only the parts these operations take: the samples, and the depth axis with its unit.
class SampleBuffersTest : public ::testing::Test {
protected:
    void SetUp() override { measurements.allocateBuffers(); }

    Measurements measurements;
    DisplaySettings display;
    ChannelTable channels;
};

}  // namespace

// New buffers come from zeroed storage without a constructor: they must be exactly what constructed
// empty buffers are, every byte (a member whose empty value is not zero would show here), and they
// must take samples as any buffers do.
TEST(TestBuffersAllocation, ZeroedStorageHoldsEmptyBuffers) {
    const auto constructed = std::make_unique<TestBuffers>();
    const std::unique_ptr<TestBuffers> zeroed = TestBuffers::allocateZeroed();
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(std::memcmp(zeroed.get(), constructed.get(), sizeof(TestBuffers)), 0);
    for (const SampleBuffer& b : zeroed->ChannelBuffers) {
        EXPECT_EQ(b.Count, 0);
        EXPECT_EQ(b.lastValue(), 0.0f);
    }
    EXPECT_TRUE(zeroed->ChannelBuffers[3].append(120.0f, 2.5f));
    EXPECT_EQ(zeroed->ChannelBuffers[3].value(1), 2.5f);
    EXPECT_TRUE(zeroed->LineTimes.append(120.0f, 77));
    EXPECT_EQ(zeroed->LineTimes.Count, 1);
}

TEST_F(SampleBuffersTest, ANewTestShowsSampleOneOfEveryChannelAsMissing) {
    Measurements& m = measurements;
    for (int c = 1; c <= kChannelCount; ++c) {
        m.channelBuffer(c).append(100.0f, 1.5f);
        m.channelBuffer(c).Accumulator = 120;
    }
    m.lineTimes().append(100.0f, 77);
    m.lineTimes().Accumulator = 120;
    m.MaxDepth = 2000;
    m.CurrentDepth = 1500;
    m.RecordLetters.push_back('C');
    m.RecordLetters.push_back('Z');

    clearTestData(m);
    for (int c = 1; c <= kChannelCount; ++c) {
        const SampleBuffer& b = m.channelBuffer(c);
        EXPECT_EQ(b.Count, 0) << c;
        EXPECT_EQ(b.Accumulator, 0) << c;
        EXPECT_EQ(b.Values[0], kMissingValue) << c;
        EXPECT_EQ(b.Depths[0], 0.0f) << c;
    }
    EXPECT_EQ(m.lineTimes().Count, 0);
    EXPECT_EQ(m.lineTimes().Accumulator, 0);
    EXPECT_EQ(m.MaxDepth, 0);
    EXPECT_EQ(m.CurrentDepth, 0);
    EXPECT_TRUE(m.RecordLetters.empty());
}

TEST_F(SampleBuffersTest, ClearingTheDissipationBuffersLeavesTheDepthChannelsAlone) {
    Measurements& m = measurements;
    for (int c = 1; c <= kChannelCount; ++c) m.channelBuffer(c).append(20.0f, 2.0f);
    m.dissipationBuffer(1).append(1.0f, 3.0f);
    m.dissipationBuffer(2).append(1.0f, 0.03f);
    clearDissipationBuffers(m);
    EXPECT_EQ(m.channelBuffer(ch::Dissipation).Count, 0);
    EXPECT_EQ(m.dissipationBuffer(1).Count, 0);
    EXPECT_EQ(m.dissipationBuffer(2).Count, 0);
    for (int c = 1; c <= kChannelCount; ++c) {
        if (c != ch::Dissipation) {
            EXPECT_EQ(m.channelBuffer(c).Count, 1) << c;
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
        SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to << (c.feet ? " ft" : " m"));
        display.DepthAxisFrom = c.from;
        display.DepthAxisTo = c.to;
        channels.DepthInFeet = c.feet;
        const DepthAxisDivision d = niceAxisStep(display, channels);
        EXPECT_DOUBLE_EQ(d.First, c.first);
        EXPECT_DOUBLE_EQ(d.Step, c.step);
    }
}

TEST_F(SampleBuffersTest, DepthAxisPixelsUseTheFirstGraphWindow) {
    display.DepthAxisFrom = 0.3;
    display.DepthAxisTo = 10.3;
    TGraphWindow& w = display.GraphWindows[1];
    w.DepthScale = 0.05;  // 50 px per m
    w.DepthOffset = -15;  // 0.3 m at row 0
    const DepthAxisDivision d = niceAxisStep(display, channels);
    EXPECT_EQ(d.Row, 110);     // 2.5 m
    EXPECT_EQ(d.Pixels, 125);  // 2.5 m

    channels.DepthInFeet = true;  // 1 ft labels (33 ft range: h = 10), rows from metres
    const DepthAxisDivision f = niceAxisStep(display, channels);
    EXPECT_DOUBLE_EQ(f.Step, 10);
    EXPECT_DOUBLE_EQ(f.First, 10);
    EXPECT_EQ(f.Row, depthRow(w, 10 / kFeetPerMetre * 1000));
    EXPECT_EQ(f.Pixels, depthRow(w, 20 / kFeetPerMetre * 1000) - depthRow(w, 10 / kFeetPerMetre * 1000));
}
