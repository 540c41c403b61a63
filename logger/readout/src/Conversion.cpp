/*
 * Maps the letter of a dump record to the channels it carries, turns raw counts into channel
 * readings with a test's factors and zero counts, and turns a zero reading back into a count. The
 * memory table differs from the interface table only for 'D' and 'Z'. Channel codes are
 * upper-cased once and matched by key.
 */
#include "readout/Conversion.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFields.h"
#include "recording/Channels.h"

#include <array>
#include <cmath>

namespace readout {

LetterChannels interfaceLetter(char letter) {
    switch (letter) {
    case 'A': return {7, 3, true};
    case 'B': return {11, 12, true};
    case 'C': return {1, 5, true};
    case 'D': return {2, 6, true};
    case 'E': return {3, 1, true};
    case 'F': return {3, 2, true};
    case 'G': return {0, 9, true};
    case 'Z': return {10, 10, true};
    case '@':
    case 'X': return {0, 0, true};
    // Any other letter gives a default-constructed LetterChannels.
    default: return {};
    }
}

LetterChannels memoryLetter(char letter, bool zeroScan) {
    switch (letter) {
    case 'D': return {3, 9, true};
    // With `zeroScan` off, a 'Z' record maps like '@' and 'X'.
    case 'Z': return zeroScan ? LetterChannels{10, 10, true} : LetterChannels{0, 0, true};
    default: return interfaceLetter(letter);
    }
}

double convertRaw(int channel, bool second, int32_t value1, int32_t value2, const Factors& f,
                  const std::array<int32_t, 4>& zero) {
    // `second` picks which value is converted. Channel 11 ignores it and uses value2 + 4096 ×
    // value1 as the exponent: value1 = 2 and value2 = 10 give 8202.
    const double v = second ? value2 : value1;
    switch (channel) {
    case 1: return (v - zero[1]) * 24.4 / f.KQ / 32.0;
    case 2: return (v - zero[2]) * 1.22 / f.KF * 1000.0 / 32.0;
    case 3: return (v - zero[3]) * 2.44 / f.KU * 1000.0 / 32.0;
    case 5: return v / 320.0;
    case 6:
    case 9: return v / 10.0;
    case 7: return (v / 32.0 - 1000.0) / 10.0;
    case 8: return v;
    case 11: return f.CA * std::pow(f.CB, static_cast<double>(value2) + 4096.0 * static_cast<double>(value1));
    default: return 0.0;
    }
}

// Reverses convertRaw's scaling for channels 1 to 3 with no zero offset. For example, with KQ = 1
// a reading of 24.4 gives a count of 32.
int32_t zeroCountOf(int channel, double reading, const Factors& f) {
    double raw = 0;
    switch (channel) {
    case 1: raw = reading * 32.0 * f.KQ / 24.4; break;
    case 2: raw = reading * 32.0 * f.KF / 1.22 / 1000.0; break;
    case 3: raw = reading * 32.0 * f.KU / 2.44 / 1000.0; break;
    default: return 0;
    }
    // A non-finite result, or one beyond ±2e9, gives 0 instead of an out-of-range cast. Ties round
    // to even.
    if (!std::isfinite(raw) || std::fabs(raw) > 2.0e9) return 0;
    return static_cast<int32_t>(platform::roundHalfEven(raw));
}

// Rebuilt files carry one decimal more than row 0 of ChannelDecimals gives the channel.
int rebuiltDecimals(int channel) { return recording::ChannelDecimals[0][static_cast<std::size_t>(channel)] + 1; }

namespace {
// The channel codes never change: upper-cased once, not for each of a file's hundred thousand values.
const std::array<std::string, recording::kChannelSlots>& upperCodes() {
    static const auto codes = [] {
        std::array<std::string, recording::kChannelSlots> out;
        for (std::size_t c = 0; c < out.size(); ++c)
            if (recording::ChannelCodes[c]) out[c] = platform::upper(recording::ChannelCodes[c]);
        return out;
    }();
    return codes;
}
}  // namespace

const std::string& upperCode(int channel) { return upperCodes()[static_cast<std::size_t>(channel)]; }

// Only channels 1 to 15 are tried. The key must already be upper case, and 0 means no match.
int channelOfKey(std::string_view key) {
    for (int c = 1; c <= 15; ++c)
        if (key == upperCode(c)) return c;
    return 0;
}

}  // namespace readout
