#pragma once
// The dissipation runs of the loaded test: pore pressure against time at a fixed depth.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace presentation {

inline constexpr int kMaxDissipationRuns = 20;
inline constexpr int kMaxDissipationSamples = 10000;
inline constexpr std::string_view kDissipationSignature = "MIRAVO-1.00";

struct DissipationRun {
    double Depth = 0;           // m
    std::vector<float> Times;   // s since the start of the run
    std::vector<float> Values;  // MPa
    float LastValue = 0;        // the last sample's value as read
    int SampleCount() const { return static_cast<int>(Times.size()); }
};

struct DissipationSet {
    std::vector<DissipationRun> Runs;  // at most kMaxDissipationRuns
    std::string Signature{kDissipationSignature};
    bool Changed = false;
    int Count() const { return static_cast<int>(Runs.size()); }
    void reset() {
        Runs.clear();
        Signature = std::string(kDissipationSignature);
        Changed = false;
    }
};

}  // namespace presentation
