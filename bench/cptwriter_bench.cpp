// The CPT test file writer: data lines per second, each written and flushed to the file.
#include "recording/CptWriter.h"
#include "recording/SampleBuffers.h"
#include "testsupport/LoggerParts.h"

#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

using namespace recording;

namespace {

using testsupport::WriterParts;

// A cable cone test with channels 1, 2, 3, 5, 7 and 8 and 9,000 samples; every iteration writes the
// whole test from a fresh file, `perTick` lines per display tick.
void BM_CptWriterLines(benchmark::State& st) {
    QTemporaryDir dir;
    const auto parts = std::make_unique<WriterParts>();
    WriterParts& s = *parts;
    s.measurements.allocateBuffers();
    clearTestData(s.measurements);
    s.session.TestFileName = (dir.path() + "/bench.CPT").toStdString();
    // ChannelPresent is indexed by channel number, so slot 0 and the channels left out stay false.
    for (int c : {1, 2, 3, 5, 7, 8}) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;
    constexpr int kSamples = 9000;
    for (int k = 0; k < kSamples; ++k) {
        // Sample k sits at depth 20·k (k = 3 gives 60), the unit MaxDepth is compared in below.
        const auto d = static_cast<float>(20 * k);
        s.measurements.channelBuffer(1).append(d, 1.5f + 0.001f * static_cast<float>(k % 977));
        s.measurements.channelBuffer(2).append(d, 0.0123f + 0.00001f * static_cast<float>(k % 311));
        s.measurements.channelBuffer(3).append(d, -0.05f + 0.0001f * static_cast<float>(k % 513));
        s.measurements.channelBuffer(5).append(d, 0.5f);
        s.measurements.channelBuffer(7).append(d, 12.3f);
        s.measurements.channelBuffer(8).append(d, 20.0f);
        s.measurements.lineTimes().append(d, 20260305101600000LL + 250 * k);
    }
    const int perTick = static_cast<int>(st.range(0));
    int64_t lines = 0;
    for (auto _ : st) {
        CptWriter w(s.test, s.measurements, s.flags, s.cone, s.session);
        if (!w.createTestFile()) st.SkipWithError("cannot create the test file");
        // The loop stops below 20 × 8,998, so samples up to 9,000 are never all released. Each
        // call moves MaxDepth on by perTick samples of 20 units. With perTick 1 that is 8,998
        // calls; with 10 it is 900, the last setting MaxDepth to 180,000.
        for (int top = 0; top < 20 * (kSamples - 2); top += 20 * perTick) {
            s.measurements.MaxDepth = top + 20 * perTick;
            const int n = w.writeDataLines();
            if (n < 0) st.SkipWithError("write failed");
            lines += n;
        }
    }
    // kIsRate divides the lines summed over every iteration by the elapsed time, giving lines per
    // second.
    st.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

}  // namespace

// Each argument is perTick: one line or ten lines per display tick.
BENCHMARK(BM_CptWriterLines)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
