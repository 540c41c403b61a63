#pragma once
// The raw values of the cones' memories as channel values: which channels a record letter carries,
// the conversion of a raw value with the test's scaling factors and zero counts, and the nearest
// record carrying each channel.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace readout {

// The channels of a record letter: the first and the second value's channel (0: none).
struct LetterChannels {
    int first = 0;
    int second = 0;
    bool known = false;  // false: the record is skipped
};
// The interface's memory: "A" 7 and 3, "B" 11 and 12, "C" 1 and 5, "D" 2 and 6, "E" 3 and 1,
// "F" 3 and 2, "G" none and 9, "Z" 10 and 10, "@" and "X" none.
LetterChannels interfaceLetter(char letter);
// A memory cone's dump: as the interface except "D" 3 and 9, and "Z" none (with `zeroScan`, "Z"
// carries channel 10 twice, as the zero-reading scans read it).
LetterChannels memoryLetter(char letter, bool zeroScan = false);

// The scaling factors of a test file's header.
struct Factors {
    double CA = 0, CB = 0, KU = 0, KQ = 0, KF = 0;
};

// The value of `channel` from a record's raw values (`second`: the record's second value is the
// channel's, else its first). `zero` holds the zero raw counts of channels 1 to 3 (index 1..3).
// 1 qc, 2 fs, 3 u against their zero counts and factors; 5 v/320; 6 and 9 v/10; 7 (v/32-1000)/10;
// 8 v; 11 CA x CB^(value2 + 4096 x value1); any other channel 0. The result may be non-finite.
double convertRaw(int channel, bool second, int32_t value1, int32_t value2, const Factors& f,
                  const std::array<int32_t, 4>& zero);

// The zero raw count that gives back a zero reading of channels 1 to 3 (NA, NB, NC of a test file).
int32_t zeroCountOf(int channel, double reading, const Factors& f);

// Channel tables indexed 1..15.
using ChannelFlags = std::array<bool, 16>;
using ChannelValues = std::array<double, 16>;

// Fixed-notation decimals of a channel's value in the rebuilt files: one more than on the screen.
int rebuiltDecimals(int channel);
// "QC", "FS", "RF(QC)", ...: the channel's code upper-cased.
const std::string& upperCode(int channel);
// The channel whose upper-cased code is `key`; 0 when none.
int channelOfKey(std::string_view key);

// Walking forward over records, the latest record carrying each channel.
struct Carrier {
    int64_t index = -1;  // record index, -1 none
    bool second = false;
};
class CarrierSweep {
public:
    using LetterFn = LetterChannels (*)(char);
    // `letterOf` gives the letter's channels; records are read through `letterAt(i)`.
    void reset(int64_t from) {
        next_ = from;
        from_ = from;
        carriers_.fill(Carrier{});
    }
    template <class LetterAt>
    void advanceTo(int64_t index, LetterAt letterAt) {
        if (index < next_ - 1) reset(from_);
        for (; next_ <= index; ++next_) {
            const LetterChannels lc = letterAt(next_);
            if (!lc.known) continue;
            // The first value wins when a letter carries a channel twice.
            if (lc.second > 0) carriers_[static_cast<std::size_t>(lc.second)] = Carrier{next_, true};
            if (lc.first > 0) carriers_[static_cast<std::size_t>(lc.first)] = Carrier{next_, false};
        }
    }
    const Carrier& operator[](int channel) const { return carriers_[static_cast<std::size_t>(channel)]; }

private:
    std::array<Carrier, 16> carriers_{};
    int64_t next_ = 0;
    int64_t from_ = 0;
};

}  // namespace readout
