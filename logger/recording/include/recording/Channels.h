#pragma once
// What a test records and what it is called: the channel numbers and their fixed codes, decimals and
// default levels, the user's channel names and units, and the flag and end-code texts.
//
// Channel numbers run from 1 to 15 and index every per-channel array directly (slot 0 unused), as the
// stream's channel codes and the test files use these numbers.
//
// Texts are kept as Windows-1250 bytes (std::string); "short strings" keep at most their declared
// number of characters and are stored at full width in binary images.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace recording {

inline constexpr int kChannelCount = 15;                 // channels 1..15
inline constexpr int kChannelSlots = kChannelCount + 1;  // per-channel arrays, index 0 unused
inline constexpr int kGraphWindowCount = 4;              // graph windows 1..4
inline constexpr int kMaxSamples = 10000;                // samples per channel buffer
inline constexpr float kMissingValue = 9999.0f;          // a sample value that is missing
inline constexpr double kFeetPerMetre = 3.2808398950131235;
inline constexpr int kFlagCount = 17;      // flags 0..16
inline constexpr int kUserFlagCount = 10;  // flags 0..9
inline constexpr int kEndCodeCount = 10;   // end codes 90..99
inline constexpr int kDeklGlobSlots = 23;  // language table of the global unit (0..22)

// Channel numbers by name.
namespace ch {
inline constexpr int Qc = 1;    // point resistance
inline constexpr int Fs = 2;    // local friction
inline constexpr int U = 3;     // pore pressure
inline constexpr int RfQc = 4;  // friction ratio (qc)
inline constexpr int Tilt = 5;  // tilt angle
inline constexpr int Ec = 6;    // elec. conductivity
inline constexpr int Temperature = 7;
inline constexpr int Speed = 8;  // penetration speed
inline constexpr int Battery = 9;
inline constexpr int Dissipation = 10;
inline constexpr int Conductivity = 11;
inline constexpr int ConductivityB = 12;
inline constexpr int RfQt = 13;  // friction ratio (qt)
inline constexpr int Resistivity = 14;
inline constexpr int Force = 15;  // total force
}  // namespace ch

// The channel table (index = channel number; entry 0 empty). Names are the built-in texts; names 1 to
// 13 are replaced from the language table at start-up (applyDeklGlobTexts).
extern const std::array<const char*, kChannelSlots> kDefaultChannelNames;
extern const std::array<const char*, kChannelSlots> ChannelCodes;   // "qc", "fs", ... never change
extern const std::array<const char*, kChannelSlots> kDefaultUnits;  // Windows-1250 ("\xB0""C")
// Decimal counts: row 0 on screen, row 1 in the test file with TransmissionMode 1, row 2 otherwise.
extern const std::array<std::array<int, kChannelSlots>, 3> ChannelDecimals;
extern const std::array<double, kChannelSlots> DefaultLevel1;
extern const std::array<double, kChannelSlots> DefaultLevel2;
extern const std::array<double, kChannelSlots> DefaultMinValue;
// Channels copied to the sibling product, in this order.
inline constexpr std::array<int, 7> SharedChannels = {1, 2, 3, 5, 11, 7, 8};

// The built-in flag and end-code texts (start values).
extern const std::array<const char*, kFlagCount> kDefaultFlagTexts;
extern const std::array<const char*, kEndCodeCount> kDefaultEndCodeTexts;

// Cuts a text to at most n bytes (short strings).
std::string cutTo(std::string_view text, std::size_t n);

struct TUserUnit {
    std::string ShortCut;   // unit name shown for the channel
    double Multiplier = 0;  // factor applied for display
    int32_t Index = 0;      // the unit chosen in the units dialog
};

// The user's channel table: names, units, the graph levels and the depth unit.
struct ChannelTable {
    // Built-in names and default levels; units 1..13 the built-in ones with multiplier 1.
    ChannelTable();

    std::array<std::string, kChannelSlots> ChannelNames;  // short strings of 30
    std::array<TUserUnit, kChannelSlots> UserUnits;
    std::array<double, kChannelSlots> ChannelLevel1{};
    std::array<double, kChannelSlots> ChannelLevel2{};
    std::array<double, kChannelSlots> ChannelMinValue{};
    bool DepthInFeet = false;

    // The built-in units of channels 1..13, multiplier 1.
    void resetUserUnits();
    // The default levels of every channel.
    void resetLevels();
};

// The flag texts (0..9 the user's, 10..16 the system's), which of them the graphs show, and the texts of
// the end codes 90..99.
struct FlagTable {
    FlagTable();

    std::array<std::string, kFlagCount> FlagTexts;
    uint8_t FlagsView = 0;  // 0..3
    std::array<std::string, kEndCodeCount> EndCodeTexts;
};

// Copies the language table of the global unit: slots 0..12 into the channel names 1..13 (cut to 30),
// slots 13..22 into the flag texts 0..9. Null slots and slots beyond `count` give empty texts.
void applyDeklGlobTexts(ChannelTable& channels, FlagTable& flags, const char* const* table, int count);
// The same from the early copies of the language binding (channel names 1..13, flag texts 0..9).
void applyDeklGlobTexts(ChannelTable& channels, FlagTable& flags, const std::array<std::string, 13>& channelNames,
                        const std::array<std::string, 10>& flagTexts);

}  // namespace recording
