#pragma once
// TDaneSondowania: one penetration test in memory: header, probe data and up to 100 channels sampled
// at up to 10,000 depths. Texts are Windows-1250 bytes.
//
// Every array holds all 10,000 samples, and a sample nothing wrote reads as 0, as in a freshly made
// sounding. So that a reset, a removal or a new channel clears only what may have been written, the
// sounding keeps a bound below which its arrays may hold values, taking Count + 1 into it at every
// non-const call. Code that writes samples through a pointer it has from this class therefore writes
// only at Count as it stood at that call, or below a Count that a later non-const call sees before
// Count is lowered (the readers write sample Count and then count it). The channel table handed to
// plug-ins may be written anywhere.
#include "presentation/model/Channels.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The channel table handed to classification plug-ins (see plugins/PluginAbi.h).
struct PlotraChannelTable;

namespace presentation {

class TDaneSondowania {
public:
    TDaneSondowania();
    TDaneSondowania(const TDaneSondowania& other);
    TDaneSondowania& operator=(const TDaneSondowania& other);
    TDaneSondowania(TDaneSondowania&&) noexcept = default;
    TDaneSondowania& operator=(TDaneSondowania&&) noexcept = default;
    ~TDaneSondowania();

    // Back to a freshly made sounding, keeping the storage of the samples and channels for the next
    // test (what a reader leaves unset reads as in a fresh one). Every field goes back to its default,
    // the probe's data, operator, borehole, location, top level and axis choices too: nothing of one
    // test may pass into the next.
    void reset();

    std::string X, Y, Z;
    double XValue = 0, YValue = 0, ZValue = 0;
    std::string TestNo;
    int Count = 0;
    double FinalDepth = 0;
    std::string ProbeNo = "0";  // at most 16 characters
    double A = 1.0, B = 0, AT = 10, AS = 150;
    std::string Date;  // at most 12 characters
    double TestDate = 0;
    std::string Operator, ProjectNo, BoreholeNo;
    float Predriling = 0;
    std::string WaterTable;
    double DepthStep = 0;
    double FirstLayerDens = 0;  // 100 x kN/m3
    std::string Client, Company, Location, ProbeType, Project, Comments, TopLevel;
    bool DepthToReference = false;
    bool TopIsGround = false;

    // Depth of each sample in m (kMaxSamples entries).
    float* Depth() {
        noteCount();
        return depth_.data();
    }
    const float* Depth() const { return depth_.data(); }
    // Per-sample suppression flags 1..kMaxSamples (index 0 unused).
    std::vector<uint8_t>& SampleFlags() {
        noteCount();
        return sampleFlags_;
    }
    const std::vector<uint8_t>& SampleFlags() const { return sampleFlags_; }

    // Channel c (1..100), null when absent or out of range; channel 0 is the depth array.
    float* channel(int c);
    const float* channel(int c) const;
    bool has(int c) const { return channel(c) != nullptr && c != 0; }
    // Allocates channel c when absent and sets all its samples to 0. Null for c outside 1..100.
    float* NeedChannel(int c);
    // Removes channel c (1..100) when present; nothing for other indexes.
    void FreeChannel(int c);
    // Clears the 10,000 sample flags.
    void clearSampleFlags();
    // After a load: FinalDepth from the last sample (0 without samples), DepthStep from the first two,
    // TestDate from Date in the short date form (0 when it is not a date).
    void updateAfterLoad();

    // The table laid out for plug-ins: entries 0 and 102 the depth, 1..100 the channels, 103 the count.
    void fillChannelTable(PlotraChannelTable& table);

private:
    struct NoStorage {};
    explicit TDaneSondowania(NoStorage) {}
    // The storage of channel `p`, from the spare storage or new when it has none; its values are
    // whatever they were.
    float* storage(std::unique_ptr<float[]>& p);
    // Keeps the storage of channel `p` for a later NeedChannel, its samples set to 0 up to `written_`;
    // `p` is then absent.
    void release(std::unique_ptr<float[]>& p);
    // The bound below which the arrays may hold values, with Count as it stands: every sample of every
    // array at or beyond it is 0.
    int extent() const;
    // Takes Count + 1 into `written_`, before code may write sample Count or lower Count.
    void noteCount() { written_ = extent(); }

    std::vector<float> depth_;
    std::vector<uint8_t> sampleFlags_;
    std::array<std::unique_ptr<float[]>, kChannelCount + 1> channels_{};
    // Storage of removed channels, taken again by NeedChannel, all its samples 0: a sounding holds at
    // most as many channel arrays as it ever had channels at once.
    std::vector<std::unique_ptr<float[]>> spare_;
    // Every sample at or beyond this of the depths, the flags (one further) and every channel is 0,
    // as far as Count taken in at the last non-const call tells (see extent()).
    int written_ = 0;
};

}  // namespace presentation
