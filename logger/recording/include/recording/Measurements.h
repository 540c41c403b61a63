#pragma once
// What the decoder has made of the stream so far, for the writers, the live graphs and the recording
// controller: the zero counts, the depth, the channels present, the record letters since the signal
// timer last looked and the sample buffers of the test in progress.
//
// Graph windows run from 1 to 4 and the dissipation buffers from 1 to 2, indexing their arrays directly.
#include "recording/Channels.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

namespace recording {

// The zero raw counts and zero readings used by the conversions and the test file.
struct TDecoderState {
    double Temperature = 0;
    int32_t ZeroRawQc = 0, ZeroRawU = 0, ZeroRawFs = 0, ZeroRawTilt = 0;
    int32_t LatestRawQc = -1, LatestRawU = -1, LatestRawFs = -1, LatestRawTilt = -1, LatestRawForce = -1;
    double SumQc = 0, SumFs = 0, SumU = 0;
    int32_t CountQc = 0, CountFs = 0, CountU = 0;
    double ZeroQc = 0, ZeroU = 0, ZeroFs = 0;
    double BatteryRaw = 0;

    void clear() { *this = TDecoderState(); }
};

// The record letters received since the signal timer last looked. Only the last 64 letters are kept
// (the list is emptied every few seconds); allZ() and size() count every letter since the last clear.
class RecordLetterList {
public:
    void push_back(char letter) {
        if (letter != 'Z') ++nonZ_;
        letters_[static_cast<std::size_t>(count_ % kKept)] = letter;
        ++count_;
    }
    void add(char letter) { push_back(letter); }
    void clear() {
        count_ = 0;
        nonZ_ = 0;
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return static_cast<std::size_t>(count_); }
    // True when every letter since the last clear is "Z" (also when none arrived).
    bool allZ() const { return nonZ_ == 0; }
    // The most recent letter; 0 when none.
    char last() const { return count_ ? letters_[static_cast<std::size_t>((count_ - 1) % kKept)] : '\0'; }

private:
    static constexpr int64_t kKept = 64;
    std::array<char, kKept> letters_{};
    int64_t count_ = 0;
    int64_t nonZ_ = 0;
};

// One channel's samples: at most 10,000 (depth mm below the surface, value in the channel's unit).
// Sample k (1-based) is depths[k-1], values[k-1]. The accumulator is the next grid depth (mm below
// the pre-drilling depth) at which a sample is due.
struct SampleBuffer {
    int32_t Count = 0;
    int32_t Accumulator = 0;
    std::array<float, kMaxSamples> Depths{};
    std::array<float, kMaxSamples> Values{};

    bool full() const { return Count >= kMaxSamples; }
    float depth(int k) const { return Depths[static_cast<std::size_t>(k - 1)]; }
    float value(int k) const { return Values[static_cast<std::size_t>(k - 1)]; }
    float lastValue() const { return Count > 0 ? Values[static_cast<std::size_t>(Count - 1)] : 0.0f; }
    // Appends a sample; false (nothing stored) when full.
    bool append(float depthMm, float value) {
        if (Count >= kMaxSamples) return false;
        Depths[static_cast<std::size_t>(Count)] = depthMm;
        Values[static_cast<std::size_t>(Count)] = value;
        ++Count;
        return true;
    }
    // Count and accumulator 0, every cell 0.
    void clear();
};

// One entry per grid depth reached: the depth (mm below the surface) and the time stamp of the line
// that reached it. Entry k (1-based) is Depths[k-1], Times[k-1].
struct LineTimeBuffer {
    int32_t Count = 0;
    int32_t Accumulator = 0;
    std::array<float, kMaxSamples> Depths{};
    std::array<int64_t, kMaxSamples> Times{};

    bool append(float depthMm, int64_t stamp) {
        if (Count >= kMaxSamples) return false;
        Depths[static_cast<std::size_t>(Count)] = depthMm;
        Times[static_cast<std::size_t>(Count)] = stamp;
        ++Count;
        return true;
    }
    void clear();
};

// The test buffers, allocated for the life of one recording window. Empty buffers are all zero bytes,
// so storage that comes zeroed from the system holds them as it is (allocateZeroed).
struct TestBuffers {
    std::array<SampleBuffer, kChannelSlots> ChannelBuffers;  // 1..15
    std::array<SampleBuffer, 3> DissipationBuffers;          // 1..2
    LineTimeBuffer LineTimes;

    // From calloc, whose fresh pages the system gives zeroed and touches only when they are written:
    // the 1.6 MB of a test cost nothing until samples arrive.
    static void* operator new(std::size_t size) {
        if (void* p = std::calloc(1, size)) return p;
        throw std::bad_alloc();
    }
    static void operator delete(void* p) noexcept { std::free(p); }
    // Empty buffers in zeroed storage, without writing the zeros once more.
    static std::unique_ptr<TestBuffers> allocateZeroed() {
        return std::unique_ptr<TestBuffers>(static_cast<TestBuffers*>(operator new(sizeof(TestBuffers))));
    }
};
// Plain data that calloc's zeroed storage holds without a constructor having run.
static_assert(std::is_aggregate_v<TestBuffers> && std::is_trivially_destructible_v<TestBuffers>);

struct Measurements {
    TDecoderState DecoderState;
    double CurrentDepth = 0;  // mm below the surface
    double MaxDepth = 0;      // mm below the surface
    std::array<bool, kChannelSlots> ChannelPresent{};
    RecordLetterList RecordLetters;  // letters received since the signal timer last looked
    bool ZeroTestRunning = false;
    double LastDissipationTime = -30.0;

    // Test buffers (allocated by allocateBuffers, released by releaseBuffers).
    std::unique_ptr<TestBuffers> Buffers;
    bool buffersAllocated() const { return Buffers != nullptr; }
    SampleBuffer& channelBuffer(int channel) { return Buffers->ChannelBuffers[static_cast<std::size_t>(channel)]; }
    SampleBuffer& dissipationBuffer(int n) { return Buffers->DissipationBuffers[static_cast<std::size_t>(n)]; }
    LineTimeBuffer& lineTimes() { return Buffers->LineTimes; }
    const SampleBuffer& channelBuffer(int channel) const {
        return Buffers->ChannelBuffers[static_cast<std::size_t>(channel)];
    }
    const SampleBuffer& dissipationBuffer(int n) const {
        return Buffers->DissipationBuffers[static_cast<std::size_t>(n)];
    }
    const LineTimeBuffer& lineTimes() const { return Buffers->LineTimes; }
    void allocateBuffers() { Buffers = TestBuffers::allocateZeroed(); }
    void releaseBuffers() { Buffers.reset(); }
};

// The replay of the demonstration test (no cone): the controller steps it, the decoder takes fs and u
// from the replayed row.
struct DemoState {
    bool DemoActive = false;
    int32_t DemoDepth = 0;
    int32_t DemoRow = 0;
    double DemoFs = 0, DemoU = 0;  // replayed fs and u of the demo row
};

// Lines that could not be decoded: counted up to 1,000, when "Decode line error" is shown (the language
// table LuDECODE, slots 0..2; null slots give empty texts) by the window that shows it, or without one by
// the prompter.
struct DecodeFailureCount {
    int32_t DecodeFailures = 0;  // 0..1000
    std::array<const char*, 3> DecodeTexts{};
    std::function<void(const QString& text)> DecodeWarning;

    // Counts one decode failure (at most 1000). Returns true when the count reached 1000: the caller
    // shows the "Decode line error" warning; the count then restarts at 0.
    bool countDecodeFailure();
};

}  // namespace recording
