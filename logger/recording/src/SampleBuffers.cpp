/*
 * Clears the per-test sample buffers and maps depths to pixel rows in the graph windows, including
 * the step and the first label of the depth axis. Buffer work is skipped when the buffers are not
 * allocated.
 */
#include "recording/SampleBuffers.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace recording {

void clearDissipationBuffers(LoggerState& s) {
    if (!s.buffersAllocated()) return;
    s.channelBuffer(ch::Dissipation).clear();
    s.dissipationBuffer(1).clear();
    s.dissipationBuffer(2).clear();
}

// The depths and record letters are reset even when no buffers exist. Each channel's first value
// is then marked with kMissingValue.
void clearTestData(LoggerState& s) {
    s.RecordLetters.clear();
    s.MaxDepth = 0;
    s.CurrentDepth = 0;
    if (!s.buffersAllocated()) return;
    s.lineTimes().clear();
    for (int c = 1; c <= kChannelCount; ++c) {
        SampleBuffer& b = s.channelBuffer(c);
        b.clear();
        b.Values[0] = kMissingValue;
    }
}

namespace {

// A pixel coordinate from a double, kept inside a range that painting handles.
int toPixel(double v) {
    // NaN and positive infinity map to 1000000, and negative infinity to -1000000.
    if (!std::isfinite(v)) return v < 0 ? -1000000 : 1000000;
    v = std::clamp(v, -1.0e6, 1.0e6);
    return static_cast<int>(platform::roundHalfEven(v));
}

}  // namespace

int depthRow(const TGraphWindow& w, double depthMm) { return toPixel(w.DepthOffset + w.DepthScale * depthMm); }

// For an axis of 0 to 10 m: r=10, n=1 and h=10. Since 10/10 is below 3, h halves to 5, and 10/5
// halves it again to 2.5; 10/2.5 is 4, which stops the loop. Labels then fall every 2.5 m from 0.
// There are at most three halvings, and Pixels is the row distance of one step.
DepthAxisDivision niceAxisStep(const DisplaySettings& display, const ChannelTable& channels) {
    const double unit = channels.DepthInFeet ? kFeetPerMetre : 1.0;
    const double from = display.DepthAxisFrom * unit;
    const double to = display.DepthAxisTo * unit;
    const double r = std::fabs(to - from);
    double n = 1;
    if (r > 0 && std::isfinite(r)) n = std::trunc(std::log10(r));
    double h = std::pow(10.0, n);
    for (int i = 0; i < 3 && r / h < 3; ++i) h /= 2;

    DepthAxisDivision d;
    d.Step = h;
    const double q = from / h;
    d.First = (std::isfinite(q) ? static_cast<double>(platform::roundHalfEven(q)) : 0.0) * h;
    // The first label lies inside the range: a label shallower than the range's top moves one step down.
    if (d.First < from) d.First += h;

    const TGraphWindow& w = display.GraphWindows[1];
    const double firstM = d.First / unit;
    const double hM = h / unit;
    d.Row = depthRow(w, firstM * 1000.0);
    d.Pixels = depthRow(w, 2 * hM * 1000.0) - depthRow(w, hM * 1000.0);
    return d;
}

}  // namespace recording
