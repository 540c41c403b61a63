/*
 * Converts per-channel depth shifts given in centimetres into whole-sample shifts and applies them
 * to the current sounding. It then rebuilds the missing-value runs and recomputes the derived
 * channels from the shifted data, so the sounding stays consistent.
 */
#include "presentation/options/Normalization.h"

#include "presentation/PresentationState.h"
#include "presentation/files/Dispatcher.h"
#include "presentation/model/DerivedChannels.h"

#include <platform/Numbers.h>

#include <cmath>

namespace presentation {

// The step is in metres and the shift in centimetres, so one sample spans step·100 cm. For
// example, 5 cm at a 0.02 m step gives 2.5 samples, which rounds half to even to 2. A zero,
// negative or NaN step gives 0, and so does a result that is non-finite or beyond kMaxSamples.
int ShiftInSamples(double shiftCm, double depthStepM) {
    if (!(depthStepM > 0)) return 0;
    const double samples = shiftCm / (depthStepM * 100);
    if (!std::isfinite(samples) || std::fabs(samples) > kMaxSamples) return 0;
    return static_cast<int>(platform::roundHalfEven(samples));
}

int ApplyNormalizationShifts(PresentationState& state, const std::array<std::optional<double>, 21>& shifts) {
    TDaneSondowania& s = state.CurrentSounding;
    int moved = 0;
    // Index 0 of the shift array is never read; channels run from 1 to 20.
    for (int c = 1; c <= 20; ++c) {
        const std::optional<double>& shift = shifts[static_cast<std::size_t>(c)];
        if (!shift || !s.has(c)) continue;
        const int samples = ShiftInSamples(*shift, s.DepthStep);
        // Only positive sample counts move a channel. Zero or negative shifts are skipped without
        // being counted.
        if (samples <= 0) continue;
        ShiftChannelBySamples(s, c, samples);
        ++moved;
    }
    // The runs and derived channels are rebuilt once, after all shifts, even when no channel
    // moved.
    BuildMissingValueRuns(s, state.MissingRuns);
    if (state.Options.CalcCorrected) CalcCorrectedChannels(s);
    CalcRfQc(s);
    CalcRfNEN(s);
    return moved;
}

}  // namespace presentation
