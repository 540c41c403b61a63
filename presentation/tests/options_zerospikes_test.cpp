// Zero-spike reduction: which dips are found and how each kind is filled.
#include "presentation/model/Sounding.h"
#include "presentation/options/ZeroSpikes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace presentation {
namespace {

struct Case {
    std::string name;
    std::vector<float> in;
    double level;
    int maxLength;
    std::vector<float> out;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ZeroSpikeTable : public ::testing::TestWithParam<Case> {};

TEST_P(ZeroSpikeTable, FillsTheShortDips) {
    const Case& c = GetParam();
    std::vector<float> r = c.in;
    ReduceZeroSpikes(r.data(), static_cast<int>(r.size()), c.level, c.maxLength);
    EXPECT_EQ(r, c.out);
}

INSTANTIATE_TEST_SUITE_P(Dips, ZeroSpikeTable,
                         ::testing::Values(
                             // An inner dip takes the mean of the samples on either side.
                             Case{"inner", {2, 4, 0, 0.05f, 6, 8}, 0.1, 5, {2, 4, 5, 5, 6, 8}},
                             Case{"twoInner", {3, 0, 5, 7, 0, 0, 9}, 0.1, 5, {3, 4, 5, 7, 8, 8, 9}},
                             // A dip at the very start takes the first value after it.
                             Case{"atStart", {0, 0, 3, 4}, 0.1, 5, {3, 3, 3, 4}},
                             // A dip reaching the end takes the last value before it.
                             Case{"atEnd", {3, 4, 0, 0}, 0.1, 5, {3, 4, 4, 4}},
                             Case{"lastSampleOnly", {3, 4, 0}, 0.1, 5, {3, 4, 4}},
                             // The length rule counts last minus first sample: a dip of maxLength + 1 samples is
                             // filled, one of maxLength + 2 stays, at the start, inside and at the end alike.
                             Case{"innerLimit", {4, 0, 0, 0, 8}, 0.1, 2, {4, 6, 6, 6, 8}},
                             Case{"innerTooLong", {4, 0, 0, 0, 0, 8}, 0.1, 2, {4, 0, 0, 0, 0, 8}},
                             Case{"startLimit", {0, 0, 0, 7}, 0.1, 2, {7, 7, 7, 7}},
                             Case{"startTooLong", {0, 0, 0, 0, 7}, 0.1, 2, {0, 0, 0, 0, 7}},
                             Case{"endLimit", {7, 0, 0, 0}, 0.1, 2, {7, 7, 7, 7}},
                             Case{"endTooLong", {7, 0, 0, 0, 0}, 0.1, 2, {7, 0, 0, 0, 0}},
                             // A sample at the level is not below it; a channel wholly below the level has nothing to
                             // fill from.
                             Case{"atLevel", {1, 0.5f, 1}, 0.5, 5, {1, 0.5f, 1}},
                             Case{"allBelow", {0, 0, 0}, 0.1, 5, {0, 0, 0}}, Case{"single", {0}, 0.1, 5, {0}},
                             // A missing sample (9999) beside a dip is no value to fill from: the other neighbour fills
                             // alone, and a dip with no real neighbour stays.
                             Case{"missingBefore", {9999, 0, 6}, 0.1, 5, {9999, 6, 6}},
                             Case{"missingAfter", {6, 0, 0, 9999}, 0.1, 5, {6, 6, 6, 9999}},
                             Case{"missingAround", {9999, 0, 9999}, 0.1, 5, {9999, 0, 9999}},
                             Case{"missingAfterStart", {0, 9999, 4}, 0.1, 5, {0, 9999, 4}},
                             Case{"missingBeforeEnd", {4, 9999, 0}, 0.1, 5, {4, 9999, 0}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ZeroSpikes, FindsStartsAndEnds) {
    const std::vector<float> r{0, 5, 0, 0, 5, 0};
    EXPECT_EQ(FindZeroSpikes(r.data(), 6, 0.1), (std::vector<Spike>{{1, 1}, {3, 4}, {6, 0}}));
}

TEST(ZeroSpikes, OnTheSoundingLeavesAnAbsentChannelAndCountsFills) {
    TDaneSondowania s;
    s.Count = 4;
    EXPECT_EQ(ReduceZeroSpikes(s, 2, 0.02, 5), 0);
    EXPECT_EQ(s.channel(2), nullptr);
    float* qc = s.NeedChannel(1);
    const float values[] = {1, 0, 3, 0};
    std::copy(std::begin(values), std::end(values), qc);
    EXPECT_EQ(ReduceZeroSpikes(s, 1, 0.1, 5), 2);
    EXPECT_EQ(std::vector<float>(qc, qc + 4), (std::vector<float>{1, 2, 3, 3}));
    // Samples beyond Count are not data.
    EXPECT_EQ(qc[4], 0);
}

}  // namespace
}  // namespace presentation
