#pragma once
// Derived channels: corrected cone resistance and sleeve friction, friction ratios, the Dutch friction
// ratio, hydrostatic pressure and the pore-pressure ratio; automatic ranges, the sleeve friction shift
// and the value at a depth. A missing sample (9999) of an input gives a missing result.
#include "presentation/model/Sounding.h"
#include "presentation/settings/PresentationSettings.h"

namespace presentation {

bool HasBasicChannels(const TDaneSondowania& s);
// qt, ft and Rf(qt); false (nothing done) without qc, fs and u.
bool CalcCorrectedChannels(TDaneSondowania& s);
void CalcRfQc(TDaneSondowania& s);
// Friction ratio with qc averaged over 11 samples; zeros for soundings below 12 samples.
void CalcRfNEN(TDaneSondowania& s);
// Moves fs up by the 0.05 m cone-to-sleeve distance and shortens the sounding. Nothing when depths do
// not increase or the shift is not shorter than the sounding.
void ShiftSleeveFriction(TDaneSondowania& s);
// HP and DPPR (both must exist); nothing when the water table is empty or not a number.
void CalcHPAndDPPR(TDaneSondowania& s);
void CalcChannelRanges(const TDaneSondowania& s, PresentationSettings& settings);
// The first sample at or below `depth`: value and depth snap to it, the result is its number + 1.
// Past the last sample: value 0, depth unchanged, result Count + 1.
int ValueAtDepth(const TDaneSondowania& s, int channel, double& depth, double& value);

// The derived channels a load computes, in order: corrected channels (when `calcCorrected`), Rf(qc),
// Rf(NEN), HP and DPPR when there is a water table, the ranges when `autoScale`.
void CalcDerivedChannels(TDaneSondowania& s, PresentationSettings& settings, bool calcCorrected, bool autoScale);

}  // namespace presentation
