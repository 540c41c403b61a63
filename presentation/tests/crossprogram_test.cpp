// Test files written by the field logger's own writers, read by the presentation program: every data
// line gives a sample at the same depth with the same values (within the decimals the file carries),
// and every dissipation run comes back at its depth with its samples after the first second.
#include "presentation/files/TestLoad.h"

#include "PresentationTestSupport.h"

#include <recording/CptWriter.h>
#include <recording/DptWriter.h>
#include <recording/LoggerState.h>
#include <recording/SampleBuffers.h>

#include <memory>

#include <cmath>
#include <map>

namespace rec = recording;
namespace pres = presentation;

namespace {

// The logger's channels as the presentation program numbers them (the resistivity "RM" is not read).
const std::map<int, int> kChannelMap{{rec::ch::Qc, pres::ChannelQc},
                                     {rec::ch::Fs, pres::ChannelFs},
                                     {rec::ch::U, pres::ChannelU},
                                     {rec::ch::Tilt, pres::ChannelTilt},
                                     {rec::ch::Temperature, pres::ChannelTemperature},
                                     {rec::ch::Speed, pres::ChannelSpeed},
                                     {rec::ch::Conductivity, pres::ChannelConductivity},
                                     {rec::ch::Force, 10}};

struct DissipationRunWritten {
    double depthMm;
    std::vector<std::pair<float, float>> samples;  // s, MPa
};

struct Scenario {
    const char* name;
    int coneType;
    int transmissionMode;
    std::vector<int> channels;  // logger channels marked present
    const char* fileName;
    int lines;
    std::vector<DissipationRunWritten> runs;
};

class CrossProgramTest : public pres::testing::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        qputenv("TERRAVA_DATA_ROOT", dir.path().toUtf8());
        state_ = std::make_unique<rec::LoggerState>();
        rec::LoggerState& s = *state_;
        s.AllocTestBuffers();
        rec::clearTestData(s.measurements);
        s.measurements.ChannelPresent.fill(false);
        s.test.TestDate = "05.03.2026";
    }
    // The field logger's state of the test, made after the data root was set.
    rec::LoggerState& logger() { return *state_; }
    std::unique_ptr<rec::LoggerState> state_;

    // The value of logger channel c at sample k: varied, some with many decimals, fs missing at k = 7.
    static float value(int c, int k) {
        if (c == rec::ch::Fs && k == 7) return rec::kMissingValue;
        return static_cast<float>(c * 0.5 + 0.0123456 * k * (c % 3 + 1) + (c == rec::ch::U ? -0.02 : 0.0));
    }

    // Decimals of channel c in the file (fs and u in kPa).
    static double tolerance(int c, bool mode1) {
        if (c == rec::ch::Fs || c == rec::ch::U) return 0.5 * std::pow(10.0, mode1 ? 0 : -1) / 1000.0 + 1e-7;
        const int dec = rec::ChannelDecimals[mode1 ? 1 : 2][static_cast<std::size_t>(c)];
        return 0.5 * std::pow(10.0, -dec) + 1e-6 * std::fabs(c * 0.5 + 1);
    }

    // The test file and its dissipation file of the scenario, written by the field logger's writers.
    void writeWithTheLoggersWriters(const Scenario& sc) {
        rec::LoggerState& s = logger();
        s.session.TestFileName = path(sc.fileName);
        s.session.ConeSearchResult.ConeType = sc.coneType;
        s.cone.UsbCone = sc.coneType == conelink::ConeTypeUsbMemory;
        s.session.ConeSearchResult.Serial = 4711;
        s.session.TransmissionMode = static_cast<uint8_t>(sc.transmissionMode);
        s.test.TestHeader.PreDrillingDepth = 1.0;
        s.test.TestHeader.WaterTable = "2.5";
        s.test.TestHeader.TestNo = "T7";
        s.test.TestHeader.CoordX = 12.5;
        s.cone.ConeParams.A = 0.75;
        s.cone.ConeParams.B = 0.015;
        for (int c : sc.channels) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;

        rec::CptWriter cpt(s.test, s.measurements, s.flags, s.cone, s.session);
        ASSERT_TRUE(cpt.createTestFile());
        const bool mechanical = sc.coneType == conelink::ConeTypeMechanical;
        rec::DptWriter dpt(s.measurements, s.session);
        if (!mechanical) {
            ASSERT_TRUE(dpt.createDptFile(cpt));
        }
        // One sample per 20 mm step, and one beyond the last line so that it is written.
        for (int k = 0; k <= sc.lines; ++k) {
            const float d = static_cast<float>(1000 + 20 * k);
            for (int c : sc.channels) s.measurements.channelBuffer(c).append(d, value(c, k));
            s.measurements.lineTimes().append(d, (s.cone.UsbCone ? 20260305101600000LL : 100000) + 250 * k);
        }
        s.measurements.MaxDepth = 1000 + 20 * sc.lines;
        ASSERT_EQ(cpt.writeDataLines(), sc.lines);
        for (const DissipationRunWritten& run : sc.runs) {
            rec::clearDissipationBuffers(s.measurements);
            dpt.startRun(run.depthMm);
            for (auto [t, u] : run.samples) {
                s.measurements.channelBuffer(rec::ch::Dissipation).append(t, u);
                s.measurements.dissipationBuffer(1).append(t, 5.0f);
                s.measurements.dissipationBuffer(2).append(t, 0.02f);
            }
            ASSERT_GT(dpt.appendDptLine(), 0);
        }
        s.measurements.MaxDepth = cpt.lastWrittenDepth();  // the test ends at the last line: no final line
        ASSERT_TRUE(cpt.writeEndLine());
        ASSERT_TRUE(cpt.writeTrailer());
        ASSERT_TRUE(cpt.rewriteTestFile());
    }

    // The test read here: every line at its depth with its values, and the header.
    void expectTheSamplesAndHeader(const Scenario& sc) {
        const bool mechanical = sc.coneType == conelink::ConeTypeMechanical;
        // Read here.
        prompts.shown.clear();
        ASSERT_TRUE(pres::loadTest(*state, path(sc.fileName), pres::TestFormat::Cpt));
        EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("\n").toStdString();
        const pres::TDaneSondowania& r = state->CurrentSounding;
        ASSERT_EQ(r.Count, sc.lines);
        const bool mode1 = sc.transmissionMode == 1;
        for (int k = 0; k < sc.lines; ++k) {
            EXPECT_NEAR(r.Depth()[k], 1.0 + 0.02 * k, 1e-6) << "line " << k;
            for (int c : sc.channels) {
                const auto mapped = kChannelMap.find(c);
                // The mechanical cone writes its force as "MC", which this program does not read.
                if (mapped == kChannelMap.end() || (mechanical && c == rec::ch::Force)) continue;
                const double expected = value(c, k);
                const float got = r.channel(mapped->second)[k];
                if (expected == rec::kMissingValue) {
                    EXPECT_EQ(got, pres::kMissing) << "channel " << c << " line " << k;
                } else {
                    EXPECT_NEAR(got, expected, tolerance(c, mode1)) << "channel " << c << " line " << k;
                }
            }
        }
        if (mechanical) {
            EXPECT_FLOAT_EQ(r.channel(10)[3], 0.0f);  // the mechanical cone's force (MC) is not read
        }
        EXPECT_EQ(r.TestNo, "T7");
        EXPECT_EQ(r.WaterTable, "2.5");
        EXPECT_FLOAT_EQ(r.Predriling, 1.0f);
        EXPECT_DOUBLE_EQ(r.XValue, 12.5);
        if (!mechanical) {
            EXPECT_DOUBLE_EQ(r.A, 0.75);
            EXPECT_DOUBLE_EQ(r.B, 0.015);
        }
        ASSERT_FALSE(state->TestFlags.empty());
        EXPECT_EQ(state->TestFlags.back().Code, "15");
        EXPECT_EQ(state->TestFlags.back().Text, "End of test");
    }

    // The dissipation runs: the samples after the first second, to the last.
    void expectTheDissipationRuns(const Scenario& sc) {
        const pres::DissipationSet& d = state->DissipationTests;
        ASSERT_EQ(d.Count(), static_cast<int>(sc.runs.size()));
        for (std::size_t i = 0; i < sc.runs.size(); ++i) {
            const DissipationRunWritten& run = sc.runs[i];
            std::vector<std::pair<float, float>> kept = run.samples;
            std::size_t first = 0;
            while (first < kept.size() && !(kept[first].first > 1.0f)) ++first;
            if (first < kept.size()) kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(first));
            EXPECT_NEAR(d.Runs[i].Depth, run.depthMm / 1000.0, 1e-9);
            ASSERT_EQ(d.Runs[i].SampleCount(), static_cast<int>(kept.size()));
            for (std::size_t k = 0; k < kept.size(); ++k) {
                EXPECT_NEAR(d.Runs[i].Times[k], kept[k].first, 0.05 + 1e-6);
                EXPECT_NEAR(d.Runs[i].Values[k], kept[k].second, 0.00005 + 1e-7);
            }
        }
    }
};

}  // namespace

TEST_F(CrossProgramTest, FilesOfTheFieldLoggerReadWithTheSameDepthsAndValues) {
    const Scenario scenarios[] = {
        {"cable cone with dissipation runs",
         conelink::ConeTypeInterface,
         0,
         {rec::ch::Qc, rec::ch::Fs, rec::ch::U, rec::ch::Tilt, rec::ch::Temperature, rec::ch::Speed},
         "cable.CPT",
         40,
         {{1300, {{0.0f, 0.25f}, {0.4f, 0.26f}, {1.0f, 0.27f}, {1.3f, 0.2612f}, {2.5f, 0.2551f}, {60.2f, 0.1f}}},
          {1600, {{0.0f, 0.3f}, {5.0f, 0.2f}, {9.9f, 0.1234f}}}}},
        {"USB cone with memory",
         conelink::ConeTypeUsbMemory,
         1,
         {rec::ch::Qc, rec::ch::Fs, rec::ch::U, rec::ch::Speed, rec::ch::Conductivity, rec::ch::Resistivity,
          rec::ch::Force},
         "usb.CPT",
         25,
         {{1200, {{0.0f, 0.5f}, {0.5f, 0.45f}, {1.5f, 0.44f}, {2.5f, 0.43f}}}}},
        {"mechanical cone", conelink::ConeTypeMechanical, 0, {rec::ch::Speed, rec::ch::Force}, "mech.mcpt", 12, {}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        SetUp();
        writeWithTheLoggersWriters(sc);
        if (HasFatalFailure()) return;
        expectTheSamplesAndHeader(sc);
        if (HasFatalFailure()) return;
        const pres::TDaneSondowania& r = state->CurrentSounding;
        expectTheDissipationRuns(sc);
        if (HasFatalFailure()) return;
        // The derived channels ran on the read data.
        if (sc.coneType == conelink::ConeTypeInterface) {
            EXPECT_TRUE(r.has(pres::ChannelQt));
            EXPECT_FLOAT_EQ(r.channel(pres::ChannelQt)[7],
                            r.channel(pres::ChannelQc)[7] + 0.25f * r.channel(pres::ChannelU)[7]);
            EXPECT_FLOAT_EQ(r.channel(pres::ChannelRfQc)[7], pres::kMissing);  // fs missing there
            EXPECT_TRUE(r.has(pres::ChannelHP));
        }
    }
}
