#pragma once
// The channel vocabulary: internal channel indexes 1..100, the fixed meaning of the first 20 and their
// default symbols, units and decimals.
#include <array>
#include <string_view>

namespace presentation {

inline constexpr int kChannelCount = 100;    // channels 1..100
inline constexpr int kMaxSamples = 10000;    // samples per channel, 0..9,999
inline constexpr float kMissing = 9999.0f;   // a sample that holds no value
inline constexpr int kDefaultChannels = 20;  // channels with default definitions

inline constexpr int ChannelQc = 1;
inline constexpr int ChannelFs = 2;
inline constexpr int ChannelU = 3;
inline constexpr int ChannelTilt = 4;
inline constexpr int ChannelTemperature = 5;
inline constexpr int ChannelConductivity = 6;
inline constexpr int ChannelSpeed = 7;
inline constexpr int ChannelDissipation = 8;
inline constexpr int ChannelQt = 11;
inline constexpr int ChannelFt = 12;
inline constexpr int ChannelRfQt = 13;
inline constexpr int ChannelRfQc = 14;
inline constexpr int ChannelDPPR = 15;
inline constexpr int ChannelRfNEN = 16;
inline constexpr int ChannelHP = 17;

inline bool isMissing(double v) { return v == static_cast<double>(kMissing); }

struct ChannelDefault {
    std::string_view Symbol;  // Windows-1250 bytes
    std::string_view Unit;
    int Decimals;
};

// Defaults of channels 1..20 (index 0 = channel 1). "\xB0" is the degree sign in Windows-1250.
inline constexpr std::array<ChannelDefault, kDefaultChannels> kChannelDefaults{{
    {"qc", "MPa", 4},
    {"fs", "MPa", 4},
    {"u", "MPa", 4},
    {"TA", "\xB0", 2},
    {"t",
     "\xB0"
     "C",
     2},
    {"Ec", "mS/m", 2},
    {"Vp", "mm/s", 1},
    {"D", "MPa", 4},
    {"", "", 0},
    {"", "", 0},
    {"qt", "MPa", 4},
    {"ft", "MPa", 4},
    {"Rf(qt)", "%", 4},
    {"Rf(qc)", "%", 4},
    {"DPPR", "", 4},
    {"Rf(NEN)", "%", 4},
    {"HP", "MPa", 4},
    {"", "", 0},
    {"", "", 0},
    {"", "", 0},
}};

}  // namespace presentation
