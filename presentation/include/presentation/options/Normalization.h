#pragma once
// Normalization of channels 1..20: each channel is moved along the depth by its shift in cm, as a
// whole number of samples, and the channels computed from them are computed again.
#include <array>
#include <functional>
#include <optional>

namespace presentation {

struct PresentationState;

// The steps of the test-file side that the normalization uses: moving a channel by a number of
// samples, and building the missing-value runs again.
struct NormalizationSteps {
    std::function<void(int channel, int samples)> shiftChannel;
    std::function<void()> rebuildMissingRuns;
};

// The shift of channel c (index c, 1..20; index 0 unused) in cm, nothing for a cell that was not a
// number. Returns the number of channels moved. A shift of no whole sample, a negative shift and a
// test without a depth step move nothing.
int ApplyNormalizationShifts(PresentationState& state, const std::array<std::optional<double>, 21>& shifts,
                             const NormalizationSteps& steps);

// The number of samples a shift in cm makes at a depth step in m: Round(shift / (step * 100)); 0 when
// the step is not positive.
int ShiftInSamples(double shiftCm, double depthStepM);

}  // namespace presentation
