#pragma once
// Zero-spike reduction: short dips of a channel below a level (a cone that briefly lost contact, a
// reset counter) are filled from the samples around them.
#include <vector>

namespace presentation {

class TDaneSondowania;

// One dip: 1-based first and last sample; last is 0 when the dip runs to the end of the data.
struct Spike {
    int start = 0;
    int end = 0;
    bool operator==(const Spike&) const = default;
};

// The dips of samples r[0..n-1] below `level`, in order. A dip starts at the first sample when it lies
// below the level, or where a sample above the level is followed by one below it; it ends at the last
// sample below the level before one at or above it.
std::vector<Spike> FindZeroSpikes(const float* r, int n, double level);

// Fills every dip of at most `maxSpikeLength` samples: an inner dip with the mean of its neighbours, a
// dip at the start with the first value after it, a dip reaching the end with the last value before it.
// Longer dips stay. Returns the number of dips filled.
int ReduceZeroSpikes(float* r, int n, double level, int maxSpikeLength);

// The same on channel `channel` of the sounding; nothing when the channel holds no data.
int ReduceZeroSpikes(TDaneSondowania& sounding, int channel, double level, int maxSpikeLength);

}  // namespace presentation
