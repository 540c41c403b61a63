#pragma once
// A plausible sounding for the simulated cone: the cone is pushed at 2 cm/s in strokes of one metre,
// and stands still for half a minute between strokes while a rod is added. While it is pushed, cone
// resistance, sleeve friction and pore pressure follow a small built-in soil profile (a sandy top, a
// soft clay below the water table, sand, clay again, dense sand); while it stands, the excess pore
// pressure decays towards the hydrostatic pressure as in a dissipation test, and the cone and sleeve
// relax.
#include <string>
#include <vector>

namespace simcone {

struct SoundingReading {
    double depthMm = 0;
    double speedMmPerS = 0;
    double qcMPa = 0;
    double fsMPa = 0;
    double uMPa = 0;
    double tiltDegrees = 0;
    double temperatureC = 0;
};

class SoundingProfile {
public:
    static constexpr double kPushSpeedMmPerS = 20;
    static constexpr double kStrokeMm = 1000;
    static constexpr double kStandSeconds = 30;
    static constexpr double kDissipationSeconds = 8;  // time constant of the pore pressure decay
    static constexpr double kFinalDepthMm = 20000;    // the cone stands there for good
    static constexpr double kWaterTableMm = 1500;

    // The reading `seconds` after the push began (the stands between strokes included).
    SoundingReading at(double seconds) const;
    // The unloaded cone at a depth (a zero test: no load, no excess pore pressure, no speed).
    SoundingReading unloaded(double depthMm) const;
    // The soil at a depth while the cone is pushed through it.
    SoundingReading pushedAt(double depthMm) const;
    // The hydrostatic pore pressure at a depth.
    static double hydrostaticMPa(double depthMm);
};

// The raw counts of a classic cable interface for a reading: records C (cone resistance, tilt),
// F (pore pressure, sleeve friction) and A (temperature, pore pressure), each with the depth counter
// and the speed. The counts are 32 times the interface's, above the unloaded counts.
struct InterfaceCalibration {
    double prsf = 3500;  // cone resistance scaling factor
    double lfsf = 5000;  // sleeve friction scaling factor
    double ppsf = 1500;  // pore pressure scaling factor
    long zeroQc = 32 * 100;
    long zeroFs = 32 * 300;
    long zeroU = 32 * 200;
};
std::vector<std::string> interfaceRecords(const SoundingReading& r, const InterfaceCalibration& c);

}  // namespace simcone
