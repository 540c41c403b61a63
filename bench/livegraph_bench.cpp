// The live graphs' display tick: drawing the new samples of a tick must not cost more as the test
// grows (a tick at 10,000 samples within twice a tick at 100 samples).
#include "recording/LiveGraph.h"
#include "recording/SampleBuffers.h"
#include "testsupport/LoggerParts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace recording;

namespace {

using testsupport::GraphParts;

float qcAt(int k) { return 4.0f + 3.0f * static_cast<float>(std::sin(k * 0.05)); }

// A display tick of a test that has `range(0)` samples per channel: one new sample per channel is drawn,
// with the latest values; four graph windows on a 1280 x 800 picture. Every iteration adds one sample,
// so the test grows by kTicks samples while it is measured (at 10,000 it starts kTicks below the cap).
constexpr int kTicks = 400;

void BM_DisplayTick(benchmark::State& st) {
    const auto parts = std::make_unique<GraphParts>();
    GraphParts& s = *parts;
    s.measurements.allocateBuffers();
    s.display.resetGraphWindows();
    clearTestData(s.measurements);
    s.display.GraphWindowCount = 4;
    for (int w = 1; w <= 4; ++w) s.display.GraphWindows[static_cast<std::size_t>(w)].Channel = w == 4 ? 5 : w;
    for (int c = 1; c <= kChannelCount; ++c) s.channels.UserUnits[static_cast<std::size_t>(c)].Multiplier = 1.0;
    s.display.DepthAxisFrom = 0;
    s.display.DepthAxisTo = 210;  // the whole test fits: no scrolling
    auto add = [&](int k) {
        const auto d = static_cast<float>(20 * k);
        s.measurements.channelBuffer(1).append(d, qcAt(k));
        s.measurements.channelBuffer(2).append(d, 0.04f + 0.01f * static_cast<float>(std::sin(k * 0.1)));
        s.measurements.channelBuffer(3).append(d, 0.1f);
        s.measurements.channelBuffer(5).append(d, 1.0f);
    };
    int k = 0;
    const int start = std::min(static_cast<int>(st.range(0)), kMaxSamples - kTicks);
    for (; k < start; ++k) add(k);
    LiveGraph g(s.display, s.channels, s.flags, s.test, s.cone, s.measurements);
    g.resize(1280, 800);
    g.layoutGraphWindows();
    g.niceAxisStep();
    g.drawBackground(false);
    g.drawNewSamples();

    for (auto _ : st) {
        add(k++);
        g.drawNewSamples();
        benchmark::DoNotOptimize(g.drawnCount(1));
    }
    if (g.drawnCount(1) != k) st.SkipWithError("samples left undrawn");
}

}  // namespace

BENCHMARK(BM_DisplayTick)->Arg(100)->Arg(10000)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
