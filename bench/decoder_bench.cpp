// Lines per second through the stream decoder with grid filling. A cone at 115,200 baud sends at most
// about 500 lines a second; the decoder must keep 10,000 times that headroom (5 million lines a second
// on one core).
#include "recording/Decoder.h"
#include "testsupport/LoggerParts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

using namespace recording;

namespace {

// A realistic stream: the six measurement records in turn, the depth counter growing by 1 mm a line
// (a sample on the 20 mm grid every 20 lines), a Z record now and then, time stamps growing by 2 ms.
std::vector<std::string> makeStream(std::size_t count, bool totalForce) {
    std::vector<std::string> lines;
    lines.reserve(count);
    const char letters[] = {'A', 'B', 'C', 'D', 'E', 'F'};
    char buf[128];
    for (std::size_t i = 0; i < count; ++i) {
        const char letter = (i % 97 == 96) ? 'Z' : letters[i % 6];
        const int raw1 = 30000 + static_cast<int>(i % 1000);
        const int raw2 = 1200 + static_cast<int>(i % 300);
        const int depth = static_cast<int>(i);
        const double speed = 19.5 + static_cast<double>(i % 10) * 0.1;
        const long long stamp = 1000 + 2 * static_cast<long long>(i);
        if (totalForce)
            std::snprintf(buf, sizeof buf, "%c,%d,%d,%d,%.1f,0,%d,%lld", letter, raw1, raw2, depth, speed,
                          50000 + static_cast<int>(i % 500), stamp);
        else
            std::snprintf(buf, sizeof buf, "%c,%d,%d,%d,%.1f,%lld", letter, raw1, raw2, depth, speed, stamp);
        lines.emplace_back(buf);
    }
    return lines;
}

using testsupport::DecoderParts;

void prepare(DecoderParts& s, bool totalForce) {
    s.measurements.allocateBuffers();
    s.session.TransmissionMode = 0;
    s.session.TotalForceEnabled = totalForce;
    s.measurements.DecoderState.ZeroRawQc = 30000;
    s.measurements.DecoderState.ZeroRawFs = 1200;
    s.measurements.DecoderState.ZeroRawU = 1200;
    s.measurements.DecoderState.LatestRawForce = 50000;
    s.alarms.MaxPointResistance = 1e9;  // no alarms: the hot path
    s.alarms.MaxTiltAngle = 1e9;
    s.alarms.MaxForce = 1e9;
    s.test.TestHeader.PreDrillingDepth = 0.5;
    for (int c : {1, 2, 3, 5, 7, 8, 9, 11, 14}) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;
}

void newTest(DecoderParts& s, Decoder& d) {
    for (int c = 1; c <= kChannelCount; ++c) {
        s.measurements.channelBuffer(c).Count = 0;
        s.measurements.channelBuffer(c).Accumulator = 0;
    }
    s.measurements.lineTimes().Count = 0;
    s.measurements.lineTimes().Accumulator = 0;
    d.resetForNewTest();
}

// 100,000 lines are 100 m of test: 5,000 samples per channel, within the 10,000 the buffers hold.
constexpr std::size_t kLines = 100000;

void decodeStream(benchmark::State& st, bool totalForce) {
    const std::vector<std::string> lines = makeStream(kLines, totalForce);
    DecoderParts s;
    prepare(s, totalForce);
    Decoder d(s.session, s.cone, s.channels, s.flags, s.test, s.alarms, s.dissipation, s.measurements, s.demo,
              s.failures);
    std::size_t decoded = 0;
    for (auto _ : st) {
        st.PauseTiming();
        newTest(s, d);
        st.ResumeTiming();
        for (const std::string& l : lines) decoded += d.decodeCounted(std::string_view(l)) == DecodeResult::Decoded;
        benchmark::DoNotOptimize(s.measurements.channelBuffer(ch::Qc).Count);
    }
    if (decoded != kLines * static_cast<std::size_t>(st.iterations())) st.SkipWithError("a line failed to decode");
    if (s.measurements.channelBuffer(ch::Qc).Count < 4000) st.SkipWithError("grid filling did not take place");
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(kLines));
    st.counters["samples_qc"] = s.measurements.channelBuffer(ch::Qc).Count;
}

void BM_DecodeClassicStream(benchmark::State& st) { decodeStream(st, false); }
void BM_DecodeTotalForceStream(benchmark::State& st) { decodeStream(st, true); }

// Through the queue as the display tick drains it.
void BM_DrainQueue(benchmark::State& st) {
    const std::vector<std::string> lines = makeStream(kLines, false);
    DecoderParts s;
    prepare(s, false);
    Decoder d(s.session, s.cone, s.channels, s.flags, s.test, s.alarms, s.dissipation, s.measurements, s.demo,
              s.failures);
    std::deque<std::string> queue;
    for (auto _ : st) {
        st.PauseTiming();
        newTest(s, d);
        queue.assign(lines.begin(), lines.end());
        st.ResumeTiming();
        d.DrainLineQueue(queue);
    }
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(kLines));
}

}  // namespace

BENCHMARK(BM_DecodeClassicStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTotalForceStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrainQueue)->Unit(benchmark::kMillisecond);
