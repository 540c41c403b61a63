// The field logger's stream decoder. Input: two bytes choosing the recording mode, then the stream,
// one line per LF. Each input starts from fresh parts of the logger's state: power-on lines ("@") go
// through the power-on parser, then every line is queued and the queue drained through the decoder.
//   byte 0: bit 0 total force, 1 USB cone, 2 dissipation test, 3 zero test, 4 test buffers
//           present (a recording window is open), 5 memory-only cone, 6 channel detection, 7 mechanical cone
//   byte 1: bits 0-1 transmission mode, 2 demo replay, 3 depth in feet, 4-6 data-line distance,
//           7 a pre-drilling depth of 1.5 m
// Properties: nothing that is not finite reaches a panel or a sample buffer (a value that is not
// finite fails its line), buffers hold at most their capacity, the failure count stays below 1,000.
#include "FuzzSupport.h"

#include <recording/Decoder.h>
#include <testsupport/LoggerParts.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace recording;

using testsupport::DecoderParts;

class CountingSink : public DecoderSink {
public:
    explicit CountingSink(ConeSettings& cone) : cone(cone) {}
    void alarm(const QString& text) override { alarms += static_cast<int>(text.size() > 0); }
    void flagAdded() override { ++flags; }
    void coneNamed(std::string_view name) override { cone.nameCone(name); }
    ConeSettings& cone;
    int alarms = 0;
    int flags = 0;
};

const char* const kDecodeTexts[] = {
    "Tilt alarm! Tilt change [\xB0/m] = ", "Point resistance alarm! qc [MPa] = ", "Decode line error"};

void checkBuffer(const SampleBuffer& b, const std::string& name) {
    FUZZ_CHECK(b.Count >= 0 && b.Count <= kMaxSamples, name + " holds " + std::to_string(b.Count));
    for (int k = 1; k <= b.Count; ++k) {
        FUZZ_CHECK(std::isfinite(b.depth(k)) && std::isfinite(b.value(k)), name + " sample " + std::to_string(k) +
                                                                               " is " + std::to_string(b.depth(k)) +
                                                                               " / " + std::to_string(b.value(k)));
    }
}

void checkPanels(const DecoderPanels& p) {
    const double values[] = {p.depth, p.battery, p.temperature, p.conductivity, p.force, p.tilt,
                             p.qc,    p.fs,      p.u,           p.speed};
    const char* names[] = {"depth", "battery", "temperature", "conductivity", "force", "tilt",
                           "qc",    "fs",      "u",           "speed"};
    for (std::size_t i = 0; i < std::size(values); ++i)
        FUZZ_CHECK(std::isfinite(values[i]), std::string("panel ") + names[i] + " shows " + fuzz::describe(values[i]));
}

// The test buffers, emptied. The recording window allocates them once per window; here one
// allocation serves every input (a fresh 1.5 MB block per input would cost more than the decoding).
std::unique_ptr<TestBuffers> spareBuffers;

std::unique_ptr<TestBuffers> cleanBuffers() {
    std::unique_ptr<TestBuffers> b = spareBuffers ? std::move(spareBuffers) : std::make_unique<TestBuffers>();
    for (auto& c : b->ChannelBuffers) c.clear();
    for (auto& d : b->DissipationBuffers) d.clear();
    b->LineTimes.clear();
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const uint8_t mode = data[0];
    const uint8_t more = data[1];
    std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);

    auto parts = std::make_unique<DecoderParts>();
    DecoderParts& s = *parts;
    setDecodeTexts(s.failures, kDecodeTexts, 3);
    s.failures.DecodeWarning = [](const QString&) {};
    static constexpr int32_t kDistances[] = {20, 10, 25, 50, 100, 200, 1000, 32000};
    s.session.TotalForceEnabled = mode & 0x01;
    s.cone.UsbCone = mode & 0x02;
    s.session.DissipationTiming = mode & 0x04;
    s.measurements.ZeroTestRunning = mode & 0x08;
    if (mode & 0x10) s.measurements.Buffers = cleanBuffers();
    s.cone.MemoryOnly = mode & 0x20;
    if (mode & 0x80) s.session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    s.session.TransmissionMode = more & 0x03;
    s.demo.DemoActive = more & 0x04;
    s.channels.DepthInFeet = more & 0x08;
    s.test.MeasureInterval = kDistances[(more >> 4) & 0x07];
    if (more & 0x80) s.test.TestHeader.PreDrillingDepth = 1.5;
    if (s.demo.DemoActive) {
        s.demo.DemoDepth = 480;
        s.demo.DemoFs = 0.05;
        s.demo.DemoU = 0.01;
    }

    Decoder decoder(s.session, s.cone, s.channels, s.flags, s.test, s.alarms, s.dissipation, s.measurements, s.demo,
                    s.failures);
    if (mode & 0x40) decoder.startChannelDetection();
    CountingSink sink(s.cone);
    decoder.setSink(&sink);

    std::deque<std::string> queue;
    while (!stream.empty()) {
        const std::size_t nl = stream.find('\n');
        const std::string_view line = stream.substr(0, nl);
        stream.remove_prefix(nl == std::string_view::npos ? stream.size() : nl + 1);
        if (!line.empty() && line.front() == '@') decoder.ParsePowerOnLine(line);
        queue.emplace_back(line);
    }
    decoder.DrainLineQueue(queue);
    decoder.ComputeDerivedChannels();

    FUZZ_CHECK(queue.empty(), "the queue was not drained");
    FUZZ_CHECK(s.failures.DecodeFailures >= 0 && s.failures.DecodeFailures < 1000,
               "failure count " + std::to_string(s.failures.DecodeFailures));
    checkPanels(decoder.panels());
    FUZZ_CHECK(std::isfinite(s.measurements.CurrentDepth) && std::isfinite(s.measurements.MaxDepth),
               "depth is not finite");
    if (s.measurements.buffersAllocated()) {
        for (int c = 1; c <= kChannelCount; ++c)
            checkBuffer(s.measurements.channelBuffer(c), "channel " + std::to_string(c));
        for (int n = 1; n <= 2; ++n)
            checkBuffer(s.measurements.dissipationBuffer(n), "dissipation buffer " + std::to_string(n));
        const LineTimeBuffer& lt = s.measurements.lineTimes();
        FUZZ_CHECK(lt.Count >= 0 && lt.Count <= kMaxSamples, "line times hold " + std::to_string(lt.Count));
        FUZZ_CHECK(decoder.derivedCount() <= s.measurements.channelBuffer(ch::Qc).Count, "derived beyond the samples");
        spareBuffers = std::move(s.measurements.Buffers);
    }
    return 0;
}
