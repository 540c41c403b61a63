/*
 * Checks the derived channels computed from a hand-built sounding: corrected cone resistance and
 * sleeve friction, the friction ratios, a windowed friction ratio, the sleeve friction depth
 * shift, hydrostatic pressure with the pore pressure ratio, plot ranges, value lookup by depth,
 * and CalcDerivedChannels, which computes them together. The sounding helper sets Count and depths
 * first, then fills each requested channel, so the Calc functions work on a complete set of
 * samples.
 */
#include "presentation/model/DerivedChannels.h"

#include "PresentationTestSupport.h"

using namespace presentation;

namespace {

// A sounding of n samples at 0.02 m steps from 1.00 m with the given channels set to `value`.
TDaneSondowania sounding(int n, std::initializer_list<std::pair<int, float>> channels, double step = 0.02) {
    TDaneSondowania s;
    s.Count = n;
    for (int i = 0; i < n; ++i) s.Depth()[i] = static_cast<float>(1.0 + step * i);
    for (auto [c, v] : channels) {
        // NeedChannel gives the channel's array to fill, which marks the channel present for the
        // later has() checks.
        float* p = s.NeedChannel(c);
        for (int i = 0; i < n; ++i) p[i] = v;
    }
    return s;
}

}  // namespace

TEST(DerivedChannels, CorrectedChannelsAndRatios) {
    struct Case {
        const char* name;
        double a, b;
        float qc, fs, u;
        float qt, ft, rfqt, rfqc;
    };
    // The expected numbers fit qt = qc + (1 - a)·u, ft = fs - b·u and Rf = ratio × 100: a = 0.8,
    // qc = 5, u = 0.5 gives qt 5.1, ft 0.045, Rf(qt) 0.045 / 5.1 × 100 = 0.88235 and Rf(qc) 1.0.
    // The bounded cases clamp qt to at least 0.0001 and at most 1000, ft to at least 0.00001, and
    // ratios to at most 10000.
    const Case cases[] = {
        {"area factors", 0.8, 0.01, 5.0f, 0.05f, 0.5f, 5.1f, 0.045f, 0.88235f, 1.0f},
        {"zero qc is bounded, never divided by", 1.0, 0.0, 0.0f, 0.05f, 0.0f, 0.0001f, 0.05f, 10000.0f, 10000.0f},
        {"ft has a floor", 1.0, 1.0, 2.0f, 0.01f, 0.5f, 2.0f, 0.00001f, 0.0005f, 0.5f},
        {"qt has a ceiling", 0.0, 0.0, 999.5f, 0.0f, 5.0f, 1000.0f, 0.00001f, 0.000001f, 0.0f},
        {"a missing qc stays missing", 0.8, 0.01, kMissing, 0.05f, 0.5f, kMissing, 0.045f, kMissing, kMissing},
        {"a missing u makes qt, ft and Rf(qt) missing", 0.8, 0.01, 5.0f, 0.05f, kMissing, kMissing, kMissing, kMissing,
         1.0f},
        {"a missing fs", 0.8, 0.01, 5.0f, kMissing, 0.5f, 5.1f, kMissing, kMissing, kMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDaneSondowania s = sounding(1, {{ChannelQc, c.qc}, {ChannelFs, c.fs}, {ChannelU, c.u}});
        s.A = c.a;
        s.B = c.b;
        ASSERT_TRUE(CalcCorrectedChannels(s));
        CalcRfQc(s);
        EXPECT_NEAR(s.channel(ChannelQt)[0], c.qt, 1e-4);
        EXPECT_NEAR(s.channel(ChannelFt)[0], c.ft, 1e-6);
        EXPECT_NEAR(s.channel(ChannelRfQt)[0], c.rfqt, 1e-3);
        EXPECT_NEAR(s.channel(ChannelRfQc)[0], c.rfqc, 1e-3);
    }
    // Without a U channel the correction returns false and creates no qt.
    TDaneSondowania noU = sounding(3, {{ChannelQc, 1}, {ChannelFs, 1}});
    EXPECT_FALSE(CalcCorrectedChannels(noU));
    EXPECT_FALSE(noU.has(ChannelQt));
}

TEST(DerivedChannels, DutchFrictionRatioNeedsTwelveSamples) {
    struct Case {
        int n;
        std::vector<int> computed;  // samples with a value; all others stay 0
    };
    // A value is computed only for samples 5 to n - 7, so 12 samples give sample 5 alone; the
    // others stay 0. At sample 5: 0.02 / 2.5 × 100 = 0.8.
    const Case cases[] = {{11, {}}, {12, {5}}, {13, {5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        TDaneSondowania s = sounding(c.n, {{ChannelQc, 2.0f}, {ChannelFs, 0.02f}});
        // qc rises by 0.1 per sample, so the 11-sample mean at i is qc[i].
        for (int i = 0; i < c.n; ++i) s.channel(ChannelQc)[i] = static_cast<float>(2.0 + 0.1 * i);
        CalcRfNEN(s);
        ASSERT_TRUE(s.has(ChannelRfNEN));
        for (int i = 0; i < c.n; ++i) {
            const bool computed = std::find(c.computed.begin(), c.computed.end(), i) != c.computed.end();
            const double expected = computed ? 0.02 / (2.0 + 0.1 * i) * 100.0 : 0.0;
            EXPECT_NEAR(s.channel(ChannelRfNEN)[i], expected, 1e-4) << "sample " << i;
        }
    }
}

TEST(DerivedChannels, DutchFrictionRatioOfAWindowWithAMissingQcIsMissing) {
    TDaneSondowania s = sounding(13, {{ChannelQc, 2.0f}, {ChannelFs, 0.02f}});
    // Sample 5's window starts at sample 0, so it is missing; sample 6's window starts at sample 1
    // and gives 0.02 / 2 × 100 = 1.
    s.channel(ChannelQc)[0] = kMissing;
    CalcRfNEN(s);
    EXPECT_FLOAT_EQ(s.channel(ChannelRfNEN)[5], kMissing);
    EXPECT_NEAR(s.channel(ChannelRfNEN)[6], 1.0, 1e-5);
}

TEST(DerivedChannels, SleeveFrictionShift) {
    struct Case {
        const char* name;
        int n;
        double step;
        int count;  // after the shift
        float fs0;  // fs of sample 0 after it
    };
    // The shift is 0.05 m in samples: 5 at 0.01 m steps, so 20 samples become 15 and fs[0] takes
    // the old fs[5] = 5; qc does not move.
    const Case cases[] = {
        {"0.01 m steps move by 5", 20, 0.01, 15, 5.0f},
        {"0.05 m steps move by 1", 20, 0.05, 19, 1.0f},
        {"a shift as long as the sounding does nothing", 5, 0.01, 5, 0.0f},
        {"depths that do not increase do nothing", 20, 0.0, 20, 0.0f},
        {"decreasing depths do nothing", 20, -0.01, 20, 0.0f},
        {"a single sample does nothing", 1, 0.01, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDaneSondowania s = sounding(c.n, {{ChannelFs, 0.0f}, {ChannelQc, 1.0f}}, c.step);
        for (int i = 0; i < c.n; ++i) s.channel(ChannelFs)[i] = static_cast<float>(i);
        ShiftSleeveFriction(s);
        EXPECT_EQ(s.Count, c.count);
        EXPECT_FLOAT_EQ(s.channel(ChannelFs)[0], c.fs0);
        EXPECT_FLOAT_EQ(s.channel(ChannelQc)[0], 1.0f);
    }
}

TEST(DerivedChannels, HydrostaticPressureAndPorePressureRatio) {
    TDaneSondowania s = sounding(3, {{ChannelU, 0.05f}, {ChannelQt, 2.0f}, {ChannelHP, 0}, {ChannelDPPR, 0}});
    // Water table 1.5: depth 1.0 is above it, so HP is 0; depth 3.5 gives (3.5 - 1.5) × 0.01 =
    // 0.02 and DPPR (u - HP) / qt; qt 0 gives 100000 rather than a division.
    s.Depth()[0] = 1.0f;
    s.Depth()[1] = 3.5f;
    s.Depth()[2] = 4.0f;
    s.channel(ChannelQt)[2] = 0.0f;
    s.WaterTable = "1.5";
    CalcHPAndDPPR(s);
    EXPECT_FLOAT_EQ(s.channel(ChannelHP)[0], 0.0f);
    EXPECT_NEAR(s.channel(ChannelHP)[1], 0.02, 1e-6);
    EXPECT_NEAR(s.channel(ChannelDPPR)[1], (0.05 - 0.02) / 2.0, 1e-6);
    EXPECT_FLOAT_EQ(s.channel(ChannelDPPR)[2], 100000.0f);

    s.channel(ChannelU)[1] = kMissing;
    CalcHPAndDPPR(s);
    EXPECT_FLOAT_EQ(s.channel(ChannelDPPR)[1], kMissing);

    TDaneSondowania untouched = sounding(2, {{ChannelHP, 7.0f}, {ChannelDPPR, 7.0f}});
    // A water table that is no number leaves both channels untouched.
    untouched.WaterTable = "abc";
    CalcHPAndDPPR(untouched);
    EXPECT_FLOAT_EQ(untouched.channel(ChannelHP)[0], 7.0f);
    EXPECT_FLOAT_EQ(untouched.channel(ChannelDPPR)[1], 7.0f);
}

TEST(DerivedChannels, RangesSkipMissingValues) {
    TDaneSondowania s = sounding(3, {{ChannelQc, kMissing}, {ChannelFs, 0.5f}, {ChannelU, -0.2f}});
    s.channel(ChannelFs)[1] = 2.0f;
    PresentationSettings set;
    set.Maxima[100] = 42;
    set.Minima[100] = -3;
    // Missing values are skipped: qc, all missing, gets the default range 0 to 1; fs tops out at
    // 2.0, so its maximum is 2.02; u, all negative, keeps maximum 1 and takes minimum -0.2.
    CalcChannelRanges(s, set);
    EXPECT_DOUBLE_EQ(set.Maxima[1], 1.0);
    EXPECT_DOUBLE_EQ(set.Minima[1], 0.0);
    EXPECT_NEAR(set.Maxima[2], 2.02, 1e-6);
    EXPECT_DOUBLE_EQ(set.Minima[2], 0.0);
    EXPECT_DOUBLE_EQ(set.Maxima[3], 1.0);
    EXPECT_NEAR(set.Minima[3], -0.2, 1e-6);
    EXPECT_DOUBLE_EQ(set.Maxima[50], 1.0);
    EXPECT_DOUBLE_EQ(set.Maxima[100], 42.0);  // channel 100 keeps its range
    EXPECT_DOUBLE_EQ(set.Minima[100], -3.0);
}

TEST(DerivedChannels, ValueAtDepthSnapsToTheNextSample) {
    TDaneSondowania s = sounding(3, {{ChannelQc, 0}});
    for (int i = 0; i < 3; ++i) s.channel(ChannelQc)[i] = static_cast<float>(10 + i);
    double depth = 1.03, value = -1;
    // 1.03 lies between 1.02 and 1.04, so depth moves to 1.04, the value is qc[2] = 12 and the
    // return is the index plus one.
    EXPECT_EQ(ValueAtDepth(s, ChannelQc, depth, value), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(depth), 1.04f);
    EXPECT_DOUBLE_EQ(value, 12);
    depth = 5.0;
    // Past the last sample it returns the count plus one, keeps the depth and sets the value to 0.
    EXPECT_EQ(ValueAtDepth(s, ChannelQc, depth, value), 4);
    EXPECT_DOUBLE_EQ(depth, 5.0);
    EXPECT_DOUBLE_EQ(value, 0);
}

TEST(DerivedChannels, LoadOrderComputesEveryDerivedChannel) {
    TDaneSondowania s = sounding(13, {{ChannelQc, 2.0f}, {ChannelFs, 0.02f}, {ChannelU, 0.01f}});
    s.WaterTable = "1.1";
    PresentationSettings set;
    // Both flags true compute every derived channel and raise the qt maximum; with both false, qt
    // and HP are not made but Rf(qc) still is.
    CalcDerivedChannels(s, set, true, true);
    for (int c : {ChannelQt, ChannelFt, ChannelRfQt, ChannelRfQc, ChannelRfNEN, ChannelHP, ChannelDPPR})
        EXPECT_TRUE(s.has(c)) << c;
    EXPECT_GT(set.Maxima[ChannelQt], 2.0);
    TDaneSondowania dry = sounding(13, {{ChannelQc, 2.0f}, {ChannelFs, 0.02f}, {ChannelU, 0.01f}});
    CalcDerivedChannels(dry, set, false, false);
    EXPECT_FALSE(dry.has(ChannelQt));
    EXPECT_FALSE(dry.has(ChannelHP));
    EXPECT_TRUE(dry.has(ChannelRfQc));
}
