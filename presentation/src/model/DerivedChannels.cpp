/*
 * Computes channels derived from the Qc, Fs and U channels of a sounding, and the channel ranges
 * used for scaling. CalcDerivedChannels runs the steps in this order: corrected qt, ft and Rf when
 * asked, Rf against qc, Rf against an 11-sample mean of qc, HP and DPPR when a water table is set,
 * then the ranges when autoScale is on. A missing input sample gives kMissing in each derived
 * channel that uses it. ShiftSleeveFriction and ValueAtDepth are separate entry points that
 * CalcDerivedChannels does not call.
 */
#include "presentation/model/DerivedChannels.h"

#include <platform/Numbers.h>

#include <algorithm>
#include <cmath>

namespace presentation {

namespace {

// ShiftSleeveFriction divides this distance by the depth step to get the number of rows to shift.
constexpr double kConeToSleeve = 0.05;  // m

double bounded(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// A ratio in percent, capped at 10,000 and never negative.
float ratioPercent(double numerator, double denominator) {
    // For example, fs 0.05 over qc 2.0 gives 2.5.
    return static_cast<float>(bounded(numerator / denominator * 100.0, 0.0, 10000.0));
}

}  // namespace

bool HasBasicChannels(const TDaneSondowania& s) { return s.has(ChannelQc) && s.has(ChannelFs) && s.has(ChannelU); }

bool CalcCorrectedChannels(TDaneSondowania& s) {
    if (!HasBasicChannels(s)) return false;
    // NeedChannel returns zeroed arrays, so every output row is rewritten below.
    float* qt = s.NeedChannel(ChannelQt);
    float* rf = s.NeedChannel(ChannelRfQt);
    float* ft = s.NeedChannel(ChannelFt);
    const float* qc = s.channel(ChannelQc);
    const float* fs = s.channel(ChannelFs);
    const float* u = s.channel(ChannelU);
    for (int i = 0; i < s.Count; ++i) {
        const bool uMissing = isMissing(u[i]);
        double ftv = kMissing;
        // ft = fs − B·u, never below 0.00001.
        if (!isMissing(fs[i]) && !uMissing) ftv = std::max(fs[i] - s.B * u[i], 0.00001);
        double qtv = kMissing;
        // qt = qc + (1 − A)·u, kept within 0.0001..1000; for example, qc 5, u 0.2 and A 0.8 give
        // 5.04.
        if (!isMissing(qc[i]) && !uMissing) qtv = bounded(qc[i] + (1.0 - s.A) * u[i], 0.0001, 1000.0);
        ft[i] = static_cast<float>(ftv);
        qt[i] = static_cast<float>(qtv);
        // The ratio of the stored (bounded, single-precision) values.
        rf[i] = isMissing(ftv) || isMissing(qtv) ? kMissing : ratioPercent(ft[i], qt[i]);
    }
    return true;
}

void CalcRfQc(TDaneSondowania& s) {
    if (!s.has(ChannelQc) || !s.has(ChannelFs)) return;
    float* rf = s.NeedChannel(ChannelRfQc);
    const float* qc = s.channel(ChannelQc);
    const float* fs = s.channel(ChannelFs);
    for (int i = 0; i < s.Count; ++i) {
        if (isMissing(qc[i]) || isMissing(fs[i])) {
            rf[i] = kMissing;
            continue;
        }
        // qc is kept within 0.0001..1000 before dividing; for example, fs 0.06 over qc 4 gives
        // 1.5.
        rf[i] = ratioPercent(fs[i], bounded(qc[i], 0.0001, 1000.0));
    }
}

void CalcRfNEN(TDaneSondowania& s) {
    if (!s.has(ChannelQc) || !s.has(ChannelFs)) return;
    float* rf = s.NeedChannel(ChannelRfNEN);
    const int n = s.Count;
    // With fewer than 12 samples the channel is created but left all zero.
    if (n < 12) return;
    const float* qc = s.channel(ChannelQc);
    const float* fs = s.channel(ChannelFs);
    // Rows 5 through n − 7 are computed from the 11 qc samples i−5..i+5; the other rows keep the
    // zero NeedChannel left.
    for (int i = 5; i <= n - 7; ++i) {
        double sum = 0;
        bool missing = isMissing(fs[i]);
        for (int k = i - 5; k <= i + 5 && !missing; ++k) {
            missing = isMissing(qc[k]);
            sum += qc[k];
        }
        rf[i] = missing ? kMissing : ratioPercent(fs[i], bounded(sum / 11.0, 0.0001, 1000.0));
    }
}

void ShiftSleeveFriction(TDaneSondowania& s) {
    const int n = s.Count;
    if (!s.has(ChannelFs) || n < 2) return;
    // The step is taken from the first two depths only.
    const double step = static_cast<double>(s.Depth()[1]) - s.Depth()[0];
    if (!(step > 0)) return;  // depths that do not increase give no shift
    // For example, a step of 0.02 gives a shift of 2.5, which rounds half-even to 2, so fs moves
    // up two rows.
    const double shift = kConeToSleeve / step;
    // Tested before the conversion to int so that a very small step cannot overflow it.
    if (!(shift < n)) return;
    const int k = static_cast<int>(platform::roundHalfEven(shift));
    if (k <= 0 || k >= n) return;
    float* fs = s.channel(ChannelFs);
    for (int i = 0; i <= n - 1 - k; ++i) fs[i] = fs[i + k];
    // Dropping the last k rows from Count shortens every channel, not only fs.
    s.Count = n - k;
}

void CalcHPAndDPPR(TDaneSondowania& s) {
    // The water table is held as text and must parse as a number.
    if (s.WaterTable.empty()) return;
    const auto w = platform::parseFloat(s.WaterTable);
    if (!w) return;
    float* hp = s.channel(ChannelHP);
    float* dppr = s.channel(ChannelDPPR);
    if (hp == nullptr || dppr == nullptr) return;
    const float* depth = s.Depth();
    // Below the water table, hp = (depth − w) / 100; at or above it, hp is 0.
    for (int i = 0; i < s.Count; ++i) hp[i] = *w <= depth[i] ? static_cast<float>((depth[i] - *w) / 100.0) : 0.0f;
    const float* u = s.channel(ChannelU);
    const float* qt = s.channel(ChannelQt);
    // HP is filled even when DPPR cannot be computed.
    if (u == nullptr || qt == nullptr) return;
    for (int i = 0; i < s.Count; ++i) {
        if (isMissing(u[i]) || isMissing(qt[i]))
            dppr[i] = kMissing;
        else
            dppr[i] = qt[i] == 0.0f ? 100000.0f : static_cast<float>((u[i] - hp[i]) / static_cast<double>(qt[i]));
    }
}

void CalcChannelRanges(const TDaneSondowania& s, PresentationSettings& settings) {
    // Slots 1..99 are cleared, even beyond kChannelCount.
    for (std::size_t c = 1; c <= 99; ++c) settings.Maxima[c] = settings.Minima[c] = 0;
    for (int c = 1; c <= kChannelCount; ++c) {
        const float* v = s.channel(c);
        if (v == nullptr) continue;
        double& mx = settings.Maxima[static_cast<std::size_t>(c)];
        double& mn = settings.Minima[static_cast<std::size_t>(c)];
        for (int i = 0; i < s.Count; ++i) {
            const double x = v[i];
            // The maximum starts at 0 and takes 1.01 times any value below kMissing; the minimum
            // also starts at 0, so it is never positive.
            if (x < kMissing && x * 1.01 > mx) mx = x * 1.01;
            if (x < mn) mn = x;
        }
    }
    // A maximum still 0, as for an absent or all non-positive channel, becomes 1, so no scale has
    // zero width.
    for (std::size_t c = 1; c <= kChannelCount; ++c)
        if (settings.Maxima[c] == 0) settings.Maxima[c] = 1;
}

// Finds the first sample at or below depth, moves depth onto that sample and returns its 1-based
// index. An absent channel gives value 0, and past the end the result is Count + 1 with depth
// unchanged.
int ValueAtDepth(const TDaneSondowania& s, int channel, double& depth, double& value) {
    const float* v = s.channel(channel);
    for (int i = 0; i < s.Count; ++i) {
        if (s.Depth()[i] >= depth) {
            value = v != nullptr ? v[i] : 0.0;
            depth = s.Depth()[i];
            return i + 1;
        }
    }
    value = 0;
    return s.Count + 1;
}

void CalcDerivedChannels(TDaneSondowania& s, PresentationSettings& settings, bool calcCorrected, bool autoScale) {
    if (calcCorrected) CalcCorrectedChannels(s);
    CalcRfQc(s);
    CalcRfNEN(s);
    if (!s.WaterTable.empty()) {
        // HP and DPPR are created, and cleared, here, because CalcHPAndDPPR returns without
        // writing when either channel is absent.
        s.NeedChannel(ChannelDPPR);
        s.NeedChannel(ChannelHP);
        CalcHPAndDPPR(s);
    }
    if (autoScale) CalcChannelRanges(s, settings);
}

}  // namespace presentation
