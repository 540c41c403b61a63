#pragma once
// Normalization of channels 1..20: each channel is moved along the depth by its shift in cm, as a
// whole number of samples, and the channels computed from them are computed again.
#include <array>
#include <optional>

namespace presentation {

struct PresentationState;

// The shift of channel c (index c, 1..20; index 0 unused) in cm, nothing for a cell that was not a
// number. Returns the number of channels moved. A shift of no whole sample, a negative shift and a
// test without a depth step move nothing.
// The missing-value runs are built again and the corrected channels and friction ratios recomputed.
int ApplyNormalizationShifts(PresentationState& state, const std::array<std::optional<double>, 21>& shifts);

// The number of samples a shift in cm makes at a depth step in m: Round(shift / (step * 100)); 0 when
// the step is not positive.
int ShiftInSamples(double shiftCm, double depthStepM);

}  // namespace presentation
