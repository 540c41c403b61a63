/*
 * Generates synthetic cone readings over time. pushedAt interpolates a built-in soil table by
 * depth and adds a repeating grain. at() turns elapsed seconds into strokes of pushing followed by
 * stands, during which pore pressure dissipates and resistance relaxes. interfaceRecords converts
 * a reading into three Classic records of raw counts through a calibration.
 */
#include "simcone/SoundingProfile.h"

#include "simcone/SimCone.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace simcone {

namespace {

// The built-in soil: at each depth the cone resistance, sleeve friction and the excess pore pressure
// that pushing builds up; values in between are interpolated.
struct SoilPoint {
    double depthMm, qcMPa, fsMPa, excessUMPa;
};
// Depths must ascend for upper_bound, and beyond the last point its values hold.
constexpr SoilPoint kSoil[] = {
    {0, 0.3, 0.005, 0.0},     {600, 3.5, 0.025, 0.0},    {1200, 2.0, 0.030, 0.01},   {1600, 0.7, 0.035, 0.12},
    {3200, 0.9, 0.040, 0.20}, {3800, 8.0, 0.060, 0.02},  {6000, 14.0, 0.090, 0.01},  {7000, 16.0, 0.100, 0.01},
    {7600, 1.8, 0.050, 0.30}, {10000, 2.4, 0.060, 0.40}, {10800, 22.0, 0.150, 0.02}, {20000, 28.0, 0.180, 0.02},
};

double lerp(double a, double b, double f) { return a + (b - a) * f; }

double cycleSeconds() {
    // One cycle is one stroke pushed at kPushSpeedMmPerS plus one stand.
    return SoundingProfile::kStrokeMm / SoundingProfile::kPushSpeedMmPerS + SoundingProfile::kStandSeconds;
}

// Rounded counts of value times scaling times 32 over unit.
long count(double value, double scaling, double unit) { return std::lround(value * scaling * 32 / unit); }

}  // namespace

double SoundingProfile::hydrostaticMPa(double depthMm) {
    // Zero above the water table, then 0.00981 MPa per metre of water below it; 1000 mm below the
    // table gives 0.00981 MPa.
    return std::max(0.0, depthMm - kWaterTableMm) / 1000.0 * 0.00981;
}

SoundingReading SoundingProfile::unloaded(double depthMm) const {
    SoundingReading r;
    r.depthMm = depthMm;
    r.tiltDegrees = 0.2;
    r.temperatureC = 14.0;
    return r;
}

SoundingReading SoundingProfile::pushedAt(double depthMm) const {
    // The soil lookup uses the clamped depth, but the reading reports the depth as given.
    const double d = std::clamp(depthMm, 0.0, kFinalDepthMm);
    const auto* next = std::upper_bound(std::begin(kSoil), std::end(kSoil), d,
                                        [](double v, const SoilPoint& p) { return v < p.depthMm; });
    // Past the last point a and b are both the last point, and before the first they are both the
    // first, so f is 0 there.
    const SoilPoint& b = next == std::end(kSoil) ? *(next - 1) : *next;
    const SoilPoint& a = next == std::begin(kSoil) ? b : *(next - 1);
    // For d = 900, which lies between 600 and 1200, f is 0.5 and qc before the grain is 2.75 MPa.
    const double f = b.depthMm > a.depthMm ? (d - a.depthMm) / (b.depthMm - a.depthMm) : 0;
    // Layers are never smooth: a little variation that repeats with depth.
    const double grain = 1 + 0.08 * std::sin(d / 37.0) + 0.05 * std::sin(d / 113.0);
    SoundingReading r;
    r.depthMm = depthMm;
    r.speedMmPerS = kPushSpeedMmPerS;
    r.qcMPa = lerp(a.qcMPa, b.qcMPa, f) * grain;
    r.fsMPa = lerp(a.fsMPa, b.fsMPa, f) * (2 - grain);
    r.uMPa = hydrostaticMPa(d) + lerp(a.excessUMPa, b.excessUMPa, f) * grain;
    r.tiltDegrees = 0.2 + d / 20000.0;
    r.temperatureC = 14.0 - std::min(d, 5000.0) / 1000.0;
    return r;
}

SoundingReading SoundingProfile::at(double seconds) const {
    const double t = std::max(0.0, seconds);
    const double pushSeconds = kStrokeMm / kPushSpeedMmPerS;
    const double strokes = kFinalDepthMm / kStrokeMm;
    const double cycle = std::floor(t / cycleSeconds());
    double intoCycle = t - cycle * cycleSeconds();
    double reached = cycle * kStrokeMm;
    // Once every stroke is done the cone stays at the final depth, and intoCycle keeps growing so
    // the reading remains a stand.
    if (cycle >= strokes) {
        // At the final depth for good: one long stand.
        reached = kFinalDepthMm;
        intoCycle = pushSeconds + (t - strokes * cycleSeconds());
    }
    if (intoCycle < pushSeconds) return pushedAt(reached + intoCycle * kPushSpeedMmPerS);

    // Standing: the excess pore pressure dissipates, cone and sleeve relax.
    const double depth = std::min(reached + kStrokeMm, kFinalDepthMm);
    const double standing = intoCycle - pushSeconds;
    SoundingReading r = pushedAt(depth);
    r.speedMmPerS = 0;
    const double u0 = hydrostaticMPa(depth);
    // The excess over hydrostatic decays with time constant kDissipationSeconds, leaving about 37%
    // after one constant.
    r.uMPa = u0 + (r.uMPa - u0) * std::exp(-standing / kDissipationSeconds);
    // Resistance falls from its full value toward 60% with a 3 s time constant.
    const double relax = 0.6 + 0.4 * std::exp(-standing / 3.0);
    r.qcMPa *= relax;
    r.fsMPa *= relax;
    return r;
}

std::vector<std::string> interfaceRecords(const SoundingReading& r, const InterfaceCalibration& c) {
    const long depth = std::lround(r.depthMm);
    const long qc = c.zeroQc + count(r.qcMPa, c.prsf, 24.4);
    const long fs = c.zeroFs + count(r.fsMPa, c.lfsf, 1.22);
    const long u = c.zeroU + count(r.uMPa, c.ppsf, 2.44);
    const long tilt = std::lround(r.tiltDegrees * 10 * 32);
    // Tilt takes 320 counts per degree. Temperature adds 1000 to tenths of a degree before times
    // 32, so 14 °C gives (140 + 1000) × 32 = 36480.
    const long temperature = std::lround((r.temperatureC * 10 + 1000) * 32);
    // C carries qc and tilt, F carries pore pressure and friction, and A carries temperature and
    // pore pressure.
    return {formatRecord({'C', qc, tilt, depth, r.speedMmPerS, 0}, RecordForm::Classic),
            formatRecord({'F', u, fs, depth, r.speedMmPerS, 0}, RecordForm::Classic),
            formatRecord({'A', temperature, u, depth, r.speedMmPerS, 0}, RecordForm::Classic)};
}

}  // namespace simcone
