/*
 * Turns each text line from the cone interface into measurements. parse splits the line in the
 * session's record form and maps its letter to two channels. DecodeDataLine then updates the
 * signal state and depth, and either gathers zero-test raw sums or hands the record to
 * recordRecord. recordRecord picks a per-letter instantiation of recordAs, which converts every
 * value first, updates panels and alarms, and only then stores samples on the depth grid (or the
 * dissipation time axis) and extends the friction ratios. depthCounter_ and each buffer's
 * Accumulator together decide when a grid depth is reached, and resetForNewTest clears the
 * per-test state these steps share.
 */
#include "recording/Decoder.h"

#include "recording/RecordLine.h"

#include <platform/Clock.h>
#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace recording {

// ---------------------------------------------------------------------------------------------------
// Texts and failure counting

namespace {

// Reads one of the three slots set by setDecodeTexts and converts it from CP1250; an empty slot
// gives an empty string, so an alarm then shows only its number.
QString decodeText(const DecodeFailureCount& failures, int slot) {
    const char* p = failures.DecodeTexts[static_cast<std::size_t>(slot)];
    return p ? platform::fromCp1250(p) : QString();
}

}  // namespace

// All three slots are written on each call: a slot past count, or every slot when table is null,
// is cleared, so texts from an earlier table never linger.
void setDecodeTexts(DecodeFailureCount& failures, const char* const* table, int count) {
    for (int i = 0; i < 3; ++i) failures.DecodeTexts[static_cast<std::size_t>(i)] = (table && i < count) ? table[i] : nullptr;
}

// Whether this failure is reported is decided by the counter's own countDecodeFailure; when it is,
// slot 2's text goes to DecodeWarning if one is set, otherwise to the platform prompter.
void countDecodeFailure(DecodeFailureCount& failures) {
    if (!failures.countDecodeFailure()) return;
    const QString text = decodeText(failures, 2);
    if (failures.DecodeWarning)
        failures.DecodeWarning(text);
    else
        platform::prompter().warning(text);
}

// ---------------------------------------------------------------------------------------------------
// Field parsing

namespace {

// A value that samples (32-bit floats) can hold: finite and within the float range.
inline bool fitsFloat(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }

// Rounds the pre-drilling depth to whole millimetres, e.g. 1.5 m gives 1500; a non-finite depth
// gives 0 so grid depths stay usable.
inline float gridBase(double preDrillingDepthM) {
    const double v = std::nearbyint(preDrillingDepthM * 1000.0);
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

struct Channels {
    int first;
    int second;
};

// Record letters and the channels of their two raw values (0: none), looked up by the letter's byte.
struct RecordLetters {
    // Indexed by the letter's unsigned byte, so any char, negative ones included, stays inside the
    // 256 entries.
    std::array<Channels, 256> channels{};
    // Kept apart from channels because '@' and 'X' are valid letters whose channels are both 0, so
    // a zero pair cannot mark an unknown letter.
    std::array<bool, 256> known{};
    constexpr RecordLetters() {
        const auto set = [&](char letter, Channels c) {
            channels[static_cast<unsigned char>(letter)] = c;
            known[static_cast<unsigned char>(letter)] = true;
        };
        set('A', {ch::Temperature, ch::U});
        set('B', {ch::Conductivity, ch::ConductivityB});
        set('C', {ch::Qc, ch::Tilt});
        set('D', {ch::U, ch::Battery});
        set('E', {ch::U, ch::Qc});
        set('F', {ch::U, ch::Fs});
        set('G', {0, ch::Battery});
        set('Z', {ch::Dissipation, ch::Dissipation});
        set('@', {0, 0});
        set('X', {0, 0});
    }
};
// Built at compile time, which lets valueChannels and the static_assert below read it in constant
// expressions.
constexpr RecordLetters kRecordLetters;

// c is filled even for an unknown letter (with zeros); only the return value says whether the
// letter is a record letter.
inline bool recordChannels(char letter, Channels& c) {
    const auto i = static_cast<unsigned char>(letter);
    c = kRecordLetters.channels[i];
    return kRecordLetters.known[i];
}

// The channels a record's two values are shown and stored in: none for "Z", which carries no cone
// values.
constexpr Channels valueChannels(char letter) {
    // The table keeps Dissipation for 'Z', but that pair is not used for values; a letter missing
    // from the table also gives {0, 0}.
    return letter == 'Z' ? Channels{0, 0} : kRecordLetters.channels[static_cast<unsigned char>(letter)];
}

}  // namespace

// The line's fields as split (a field its form does not have stays 0), and which of them it has.
struct Decoder::Record : RecordFields {
    // Copied from the letter table in parse; a zero means the record has no value in that
    // position.
    Channels channels{0, 0};
    bool hasDepth = false;
    bool hasSpeed = false;
    bool hasForce = false;
    bool hasDissipationTime = false;
    // Set only when the session times dissipation, from dissipationMs, e.g. 2500 ms gives 2.5 s.
    double dissipationSeconds = 0;
};

Decoder::Decoder(conelink::ConeSession& session, const ConeSettings& cone, const ChannelTable& channels,
                 const FlagTable& flags, TestRecord& test, const AlarmSettings& alarms,
                 const DissipationSettings& dissipation, Measurements& measurements, const DemoState& demo,
                 DecodeFailureCount& failures)
    : session_(session),
      cone_(cone),
      channels_(channels),
      flags_(flags),
      test_(test),
      alarms_(alarms),
      dissipation_(dissipation),
      m_(measurements),
      demo_(demo),
      failures_(failures) {}

// Clears the per-test counters, alarm latches and tilt history and zeroes the failure count;
// zero-test sums, sample buffers and their Accumulators are not touched here.
void Decoder::resetForNewTest() {
    depthCounter_ = 0;
    m_.CurrentDepth = 0;
    m_.MaxDepth = 0;
    zCount_ = 0;
    previousTilt_ = 0;
    previousTiltValid_ = false;
    tiltDerivative_ = 0;
    tiltLimitExceeded_ = false;
    qcLimitExceeded_ = false;
    failures_.DecodeFailures = 0;
    derivedCount_ = 0;
}

[[gnu::always_inline]] inline DecodeResult Decoder::parse(std::string_view line, Record& r) const {
    const bool dissipation = session_.DissipationTiming;
    // Total force takes precedence over a USB cone, so a USB cone with total force enabled is
    // split in the total-force form.
    const RecordForm form = session_.TotalForceEnabled ? RecordForm::TotalForce
                            : cone_.UsbCone            ? RecordForm::UsbCone
                                                       : RecordForm::Classic;
    const DecodeResult split = splitRecordLine(line, form, dissipation, r);
    if (split != DecodeResult::Decoded) return split;
    // A split line whose letter the table does not know fails here, so recordRecord only receives
    // known letters.
    if (!recordChannels(r.letter, r.channels)) return DecodeResult::Failed;
    // A USB cone line carries no depth or speed, so DecodeDataLine keeps the previous depth
    // counter and speed for it; only the total-force form carries a force value.
    r.hasDepth = form != RecordForm::UsbCone;
    r.hasSpeed = form != RecordForm::UsbCone;
    r.hasForce = form == RecordForm::TotalForce;
    if (dissipation) {
        r.hasDissipationTime = true;
        r.dissipationSeconds = r.dissipationMs / 1000.0;
    }
    return DecodeResult::Decoded;
}

// ---------------------------------------------------------------------------------------------------
// Conversions

namespace {

// A pressure channel's value from its raw count, the zero count, the factor and the cone's scale factor.
[[gnu::always_inline]] inline double pressureValue(int transmissionMode, double raw, int32_t zero, double factor,
                                                   double scale) {
    // Modes above 2 give 0, mode 1 uses the difference as is, and every other mode divides by 32.
    // Example: raw 1100, zero 100, factor 24.4, scale 2 gives 12200 in mode 1 and 381.25 in mode
    // 0.
    if (transmissionMode > 2) return 0;
    double v = (raw - zero) * factor / scale;
    return transmissionMode == 1 ? v : v / 32;
}

}  // namespace

double Decoder::ConvertQc(double raw) const {
    // Same formula and factors (24.4, 1.22, 2.44) as the matching cases of convertValue; the two
    // paths must agree.
    return pressureValue(session_.TransmissionMode, raw, m_.DecoderState.ZeroRawQc, 24.4, cone_.ConeParams.PRSF);
}

double Decoder::ConvertFs(double raw) const {
    return pressureValue(session_.TransmissionMode, raw, m_.DecoderState.ZeroRawFs, 1.22, cone_.ConeParams.LFSF);
}

double Decoder::ConvertU(double raw) const {
    return pressureValue(session_.TransmissionMode, raw, m_.DecoderState.ZeroRawU, 2.44, cone_.ConeParams.PPSF);
}

// In line: a record's channels are constants where it is called, and the switch falls away.
[[gnu::always_inline]] inline double Decoder::convertValue(int64_t raw, int64_t second, int channel) const {
    const int m = session_.TransmissionMode;
    // Modes 0 and 2 send values scaled by 32, which the tilt, temperature and battery cases undo.
    const bool div32 = m == 0 || m == 2;
    const double r = static_cast<double>(raw);
    switch (channel) {
    case ch::Qc: return pressureValue(m, r, m_.DecoderState.ZeroRawQc, 24.4, cone_.ConeParams.PRSF);
    case ch::Fs: return pressureValue(m, r, m_.DecoderState.ZeroRawFs, 1.22, cone_.ConeParams.LFSF);
    case ch::U: return pressureValue(m, r, m_.DecoderState.ZeroRawU, 2.44, cone_.ConeParams.PPSF);
    case ch::Tilt: return div32 ? r / 10 / 32 : r / 10;
    case ch::Ec: return r / 10;
    // Example: raw 1200 in mode 1 gives (1200 - 1000) / 10 = 20, and raw 38400 in mode 0 gives the
    // same.
    case ch::Temperature: return div32 ? (r / 32 - 1000) / 10 : (r - 1000) / 10;
    case ch::Speed: return r;
    case ch::Battery: return div32 ? r / 32 / 100 : r / 100;
    case ch::Conductivity: {
        // The count is split over two raw values: for a classic cone raw is the high part (times
        // 4096) added to second; for a USB cone second is used alone unless it exceeds 250000,
        // when raw times 1024 replaces it. The count then becomes ECASF times count to the power
        // ECBSF.
        double c;
        if (!cone_.UsbCone)
            c = static_cast<double>(second) + r * 4096;
        else
            c = second > 250000 ? r * 1024 : static_cast<double>(second);
        return cone_.ConeParams.ECASF * std::pow(c, cone_.ConeParams.ECBSF);
    }
    // Taken relative to the latest raw force held from the zero test, so force reads 0 at the
    // zeroed count.
    case ch::Force: return (r - m_.DecoderState.LatestRawForce) * session_.TotalForceScaling / 100;
    // Any other channel, including 0 for an absent value, converts to 0.
    default: return 0;
    }
}

// Out-of-line entry to the inlined conversion; zeroTestRecord uses it for temperature.
double Decoder::ConvertChannelValue(int64_t raw, int64_t second, int channel) const {
    return convertValue(raw, second, channel);
}

// ---------------------------------------------------------------------------------------------------
// Decoding

DecodeResult Decoder::decodeCounted(std::string_view line) {
    // Only Failed lines are counted; any other result that is not Decoded passes through
    // uncounted.
    const DecodeResult r = DecodeDataLine(line);
    if (r == DecodeResult::Failed) countDecodeFailure(failures_);
    return r;
}

// The grid's base (the pre-drilling depth in whole millimetres), worked out when a line first stores a
// sample: most lines reach no new grid depth.
class Decoder::GridBase {
public:
    explicit GridBase(double preDrillingDepthM) : preDrillingDepthM_(preDrillingDepthM) {}
    // Computes the base on first use only, so a line that stores nothing never rounds the
    // pre-drilling depth.
    float get() {
        if (!known_) {
            value_ = gridBase(preDrillingDepthM_);
            known_ = true;
        }
        return value_;
    }

private:
    double preDrillingDepthM_;
    float value_ = 0;
    bool known_ = false;
};

// In line: every line calls it for each of its channels, and most reach no new grid depth, which one
// comparison tells.
[[gnu::always_inline]] inline void Decoder::fillChannel(int channel, float value, GridBase& base) {
    SampleBuffer& b = m_.channelBuffer(channel);
    // Accumulator is the next grid depth, relative to the base, that this buffer waits for; below
    // it nothing is stored.
    if (depthCounter_ >= b.Accumulator) [[unlikely]]
        fillGrid(b, value, base);
}

void Decoder::fillGrid(SampleBuffer& b, float value, GridBase& base) {
    const int32_t step = test_.MeasureInterval;
    // Every grid step the counter has passed gets the same value, and the buffer stops at
    // kMaxSamples. Example: Accumulator 0, step 20, counter 45 stores samples at base+0, base+20
    // and base+40 and leaves Accumulator at 60.
    while (b.Count < kMaxSamples && depthCounter_ >= b.Accumulator) {
        b.Depths[static_cast<std::size_t>(b.Count)] = base.get() + static_cast<float>(b.Accumulator);
        b.Values[static_cast<std::size_t>(b.Count)] = value;
        ++b.Count;
        b.Accumulator += step;
    }
}

void Decoder::raiseFlag(int flag, const char* code) {
    // The depth comes from the nextGridDepth_ callback when one is set, otherwise from the test
    // record; a flag with the same code already at that depth is not added again, so a limit
    // exceeded on consecutive lines gives one flag per depth.
    const double depth = nextGridDepth_ ? nextGridDepth_() : test_.nextGridDepth();
    if (test_.TestFlags.hasAt(code, depth)) return;
    test_.TestFlags.add(flags_.FlagTexts[static_cast<std::size_t>(flag)], code, depth);
    if (sink_) sink_->flagAdded();
}

DecodeResult Decoder::DecodeDataLine(std::string_view line) {
    Record r;
    const DecodeResult parsed = parse(line, r);
    if (parsed != DecodeResult::Decoded) return parsed;

    // Every parsed line's letter is kept, including lines that later steps end early.
    m_.RecordLetters.push_back(r.letter);

    if (r.letter == 'G') {
        // Writes raw1 in decimal; the view covers only the written characters, since to_chars adds
        // no terminator.
        std::array<char, 16> buf{};
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), r.raw1);
        const std::string_view name(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
        if (sink_) sink_->coneNamed(name);
        panels_.changed |= DecoderPanels::ConeName;
    }

    // Signal state.
    if (r.letter == 'Z') {
        // Three 'Z' records in a row set memory mode, mechanical or lost, checked in that order;
        // later 'Z' records keep setting it, and any other letter restores Ok and restarts the
        // run.
        if (++zCount_ >= 3) {
            if (cone_.MemoryOnly)
                panels_.signal = SignalState::MemoryMode;
            else if (session_.ConeSearchResult.ConeType == conelink::ConeTypeMechanical)
                panels_.signal = SignalState::Mechanical;
            else
                panels_.signal = SignalState::Lost;
            panels_.changed |= DecoderPanels::Signal;
        }
    } else {
        zCount_ = 0;
        panels_.signal = SignalState::Ok;
        panels_.changed |= DecoderPanels::Signal;
    }

    // Depth.
    if (r.hasDepth) depthCounter_ = r.depth;
    if (r.hasSpeed) speedRaw_ = r.speed;
    // Demo mode overrides whatever counter the line carried.
    if (demo_.DemoActive) depthCounter_ = demo_.DemoDepth;
    // Depth counter plus pre-drilling depth in millimetres, e.g. counter 2340 with 1.5 m
    // pre-drilling gives 3840, shown as 3.84 m or that times kFeetPerMetre.
    m_.CurrentDepth = depthCounter_ + test_.TestHeader.PreDrillingDepth * 1000.0;
    // MaxDepth only grows until resetForNewTest.
    m_.MaxDepth = std::max(m_.MaxDepth, m_.CurrentDepth);
    panels_.depth = m_.CurrentDepth / 1000.0 * (channels_.DepthInFeet ? kFeetPerMetre : 1.0);
    panels_.changed |= DecoderPanels::Depth;

    // A mechanical cone's non-'Z' lines end after the depth update, so its samples come only from
    // 'Z' records.
    if (session_.ConeSearchResult.ConeType == conelink::ConeTypeMechanical && r.letter != 'Z') return DecodeResult::Decoded;

    // During a zero test lines feed the raw sums only; no panel values or samples are produced.
    if (m_.ZeroTestRunning) {
        zeroTestRecord(r);
        return DecodeResult::Decoded;
    }
    return recordRecord(r);
}

void Decoder::zeroTestRecord(const Record& r) {
    auto& d = m_.DecoderState;
    const int m = session_.TransmissionMode;
    const bool detect = detectChannels_;
    // Keeps the latest raw value and, for the three pressure channels, a sum and a count; battery
    // and temperature are stored converted. Channels not listed return before being marked
    // present.
    auto take = [&](int channel, int32_t raw) {
        switch (channel) {
        case ch::U:
            d.LatestRawU = raw;
            d.SumU += raw;
            ++d.CountU;
            break;
        case ch::Qc:
            d.LatestRawQc = raw;
            d.SumQc += raw;
            ++d.CountQc;
            break;
        case ch::Fs:
            d.LatestRawFs = raw;
            d.SumFs += raw;
            ++d.CountFs;
            break;
        case ch::Tilt: d.LatestRawTilt = raw; break;
        case ch::Battery: d.BatteryRaw = (m == 0 || m == 2) ? raw / 32.0 : static_cast<double>(raw); break;
        case ch::Temperature: d.Temperature = ConvertChannelValue(raw, 0, ch::Temperature); break;
        default: return;
        }
        if (detect) m_.ChannelPresent[static_cast<std::size_t>(channel)] = true;
    };
    // A 'B' record's two values form one conductivity count and a 'Z' record has no cone values,
    // so neither goes through take.
    if (r.letter != 'B' && r.letter != 'Z') {
        take(r.channels.first, r.raw1);
        take(r.channels.second, r.raw2);
    }
    if (r.hasForce) {
        d.LatestRawForce = r.forceRaw;
        if (detect) m_.ChannelPresent[ch::Force] = true;
    }
    // Only a 'B' record shows that conductivity, its second part and resistivity exist, and only
    // while detection is on.
    if (r.letter == 'B' && detect) {
        m_.ChannelPresent[ch::Conductivity] = true;
        m_.ChannelPresent[ch::ConductivityB] = true;
        m_.ChannelPresent[ch::Resistivity] = true;
    }
}

// The values of one record, converted: the first and second channel's value (the conductivity and its
// resistivity for a "B" record), the total force and the push speed, and the tilt's change per second.
struct Decoder::RecordValues {
    int c1 = 0, c2 = 0;
    double v1 = 0, v2 = 0, resistivity = 0, force = 0, speed = 0, tiltDerivative = 0;
    int channel(int k) const { return k == 0 ? c1 : c2; }
    double value(int k) const { return k == 0 ? v1 : v2; }
};

template <char Letter>
[[gnu::always_inline]] inline bool Decoder::convertRecord(const Record& r, RecordValues& x) const {
    constexpr Channels kChannels = valueChannels(Letter);
    x.c1 = kChannels.first;
    x.c2 = kChannels.second;
    if constexpr (Letter == 'B') {
        x.v1 = convertValue(r.raw1, r.raw2, ch::Conductivity);
        // A conductivity of 0 gives an infinite resistivity, which fitsFloat rejects, failing the
        // line.
        x.resistivity = 1000.0 / x.v1;
        if (!fitsFloat(x.v1) || !fitsFloat(x.resistivity)) return false;
    } else {
        if constexpr (kChannels.first != 0) x.v1 = convertValue(r.raw1, 0, kChannels.first);
        if constexpr (kChannels.second != 0) x.v2 = convertValue(r.raw2, 0, kChannels.second);
        if (!fitsFloat(x.v1) || !fitsFloat(x.v2)) return false;
    }
    if (r.hasForce) {
        x.force = convertValue(r.forceRaw, 0, ch::Force);
        if (!fitsFloat(x.force)) return false;
    }
    // speedRaw_ holds the last speed seen, so a form without speed reuses it.
    x.speed = std::nearbyint(speedRaw_);
    if (!fitsFloat(x.speed)) return false;
    if (r.hasDissipationTime && !fitsFloat(r.dissipationSeconds)) return false;
    if constexpr (kChannels.first == ch::Tilt || kChannels.second == ch::Tilt) {
        const double tilt = kChannels.first == ch::Tilt ? x.v1 : x.v2;
        // The first tilt after a reset has no predecessor and is compared with itself, giving a
        // derivative of 0.
        const double prev = previousTiltValid_ ? previousTilt_ : tilt;
        // Example: tilt 2.0 after 1.5 with interval 20 gives 0.5 / 20 * 1000 = 25; an interval of
        // 0 gives a non-finite value and fails the line.
        x.tiltDerivative = (tilt - prev) / test_.MeasureInterval * 1000.0;
        if (!std::isfinite(x.tiltDerivative)) return false;
    }
    return true;
}

void Decoder::showTilt(double tilt, double tiltDerivative) {
    panels_.tilt = tilt;
    panels_.changed |= DecoderPanels::Tilt;
    tiltDerivative_ = tiltDerivative;
    // Alarms and colouring apply only deeper than 500 mm of CurrentDepth.
    const bool deep = m_.CurrentDepth > 500;
    const bool exceeded = tiltDerivative > alarms_.MaxTiltAngle;
    // Each exceeding line raises flag 10 with code "11" (once per grid depth, by raiseFlag) and
    // sends slot 0's text with the derivative at two decimals.
    if (deep && exceeded) {
        raiseFlag(10, "11");
        if (sink_) sink_->alarm(decodeText(failures_, 0) + platform::fixedText(tiltDerivative, 2));
        tiltLimitExceeded_ = true;
    }
    previousTilt_ = tilt;
    previousTiltValid_ = true;
    panels_.tiltColoured = deep;
    // At shallow depth the alarm state and latch keep their last values; only a deep line within
    // the limit clears the latch.
    if (deep) {
        panels_.tiltAlarm = exceeded;
        if (!exceeded) tiltLimitExceeded_ = false;
    }
}

template <char Letter>
[[gnu::always_inline]] inline void Decoder::showRecordValues(const Record& r, const RecordValues& x) {
    constexpr Channels kChannels = valueChannels(Letter);
    // 'D' and 'G' have Battery second and update the battery panel; 'A' alone has Temperature
    // first.
    if constexpr (kChannels.second == ch::Battery) {
        panels_.battery = x.v2;
        panels_.changed |= DecoderPanels::Battery;
    }
    if constexpr (kChannels.first == ch::Temperature) {
        panels_.temperature = x.v1;
        m_.DecoderState.Temperature = x.v1;
        panels_.changed |= DecoderPanels::Temperature;
    }
    if constexpr (Letter == 'B') {
        panels_.conductivity = x.v1;
        panels_.changed |= DecoderPanels::Conductivity;
    }
    if (r.hasForce) {
        // The force alarm has no latch or flag: it repeats on every line above MaxForce.
        if (x.force > alarms_.MaxForce)
            if (sink_) sink_->alarm(QStringLiteral("ALARM! Force [kN] = ") + platform::fixedText(x.force, 2));
        panels_.force = x.force;
        panels_.changed |= DecoderPanels::Force;
    }
    // The channels are compile-time constants, so each showValue picks its branch at compile time;
    // a 0 channel shows nothing.
    showValue<kChannels.first>(x.v1, x);
    showValue<kChannels.second>(x.v2, x);
}

// The panel (and alarm) of one of a record's values, first and second in record order.
template <int Channel>
[[gnu::always_inline]] inline void Decoder::showValue(double v, const RecordValues& x) {
    const auto& units = channels_.UserUnits;
    if constexpr (Channel == ch::Tilt) {
        showTilt(v, x.tiltDerivative);
    } else if constexpr (Channel == ch::Qc) {
        // The panel shows the value in user units, while the alarm compares the unconverted value
        // with MaxPointResistance.
        panels_.qc = v * units[ch::Qc].Multiplier;
        panels_.changed |= DecoderPanels::Qc;
        if (v > alarms_.MaxPointResistance) {
            raiseFlag(11, "12");
            if (sink_) sink_->alarm(decodeText(failures_, 1) + platform::fixedText(v, 1));
            qcLimitExceeded_ = true;
        } else if (v < alarms_.MaxPointResistance) {
            qcLimitExceeded_ = false;
        }
    } else if constexpr (Channel == ch::Fs) {
        // Demo mode shows its own value here; storeValue applies the same override to the stored
        // samples.
        panels_.fs = (demo_.DemoActive ? demo_.DemoFs : v) * units[ch::Fs].Multiplier;
        panels_.changed |= DecoderPanels::Fs;
    } else if constexpr (Channel == ch::U) {
        panels_.u = (demo_.DemoActive ? demo_.DemoU : v) * units[ch::U].Multiplier;
        panels_.changed |= DecoderPanels::U;
    }
}

void Decoder::storeDissipationSamples(const Record& r, const RecordValues& x) {
    const double t = r.dissipationSeconds;
    // Under dissipation timing di holds U values against elapsed seconds, while dissipation
    // buffers 1 and 2 hold Qc and Fs values at di's times.
    SampleBuffer& di = m_.channelBuffer(ch::Dissipation);
    SampleBuffer& d1 = m_.dissipationBuffer(1);
    SampleBuffer& d2 = m_.dissipationBuffer(2);
    // Pads b up to di's count with the current value at di's time for each index, so the three
    // buffers stay index-aligned.
    auto copyInto = [&](SampleBuffer& b, double v) {
        while (b.Count < di.Count && b.Count < kMaxSamples)
            b.append(di.Depths[static_cast<std::size_t>(b.Count)], static_cast<float>(v));
    };
    // A 'Z' record has no values, so when a sample is due all three buffers repeat their last
    // value at this time.
    if (r.letter == 'Z') {
        if (DissipationSampleDue(t)) {
            const float ft = static_cast<float>(t);
            const float lastU = di.lastValue(), last1 = d1.lastValue(), last2 = d2.lastValue();
            di.append(ft, lastU);
            d1.append(ft, last1);
            d2.append(ft, last2);
        }
        return;
    }
    for (int k = 0; k < 2; ++k) {
        const int c = x.channel(k);
        const double v = x.value(k);
        if (c == ch::U) {
            // U is sampled only when the dissipation settings say a sample is due and once at
            // least 0.01 s have passed.
            if (DissipationSampleDue(t) && t >= 0.01 && di.Count < kMaxSamples)
                di.append(static_cast<float>(t), static_cast<float>(v));
        } else if (c == ch::Qc) {
            copyInto(d1, v);
        } else if (c == ch::Fs) {
            copyInto(d2, v);
        }
    }
}

// A "Z" record carries no cone values, but the interface's own depth, speed and total force are real:
// they fill channels 8 and 15 like those of any other record (a mechanical cone's whole test arrives
// this way).
template <char Letter>
[[gnu::always_inline]] inline void Decoder::storeDepthSamples(const Record& r, const RecordValues& x, GridBase& base) {
    constexpr Channels kChannels = valueChannels(Letter);
    storeValue<kChannels.first>(x.v1, x, base);
    storeValue<kChannels.second>(x.v2, x, base);
    // Force and speed are filled for every record, 'Z' included, at the same grid depths as the
    // cone values.
    if (r.hasForce) fillChannel(ch::Force, static_cast<float>(x.force), base);
    panels_.speed = x.speed;
    panels_.changed |= DecoderPanels::Speed;
    fillChannel(ch::Speed, static_cast<float>(x.speed), base);
    // The cone's channels keep their last value over the depth a "Z" record passed.
    if constexpr (Letter == 'Z') {
        // In memory-only mode the cone's channels are not padded over 'Z' records.
        if (!cone_.MemoryOnly)
            for (int c = 1; c <= kChannelCount; ++c)
                if (m_.ChannelPresent[static_cast<std::size_t>(c)]) fillChannel(c, m_.channelBuffer(c).lastValue(), base);
    }
}

// The samples on the depth grid of one of a record's values, first and second in record order.
template <int Channel>
[[gnu::always_inline]] inline void Decoder::storeValue(double v, const RecordValues& x, GridBase& base) {
    // Demo values replace Fs and U before storing, matching what showValue displays.
    if constexpr (Channel == ch::Fs) {
        if (demo_.DemoActive) v = demo_.DemoFs;
    } else if constexpr (Channel == ch::U) {
        if (demo_.DemoActive) v = demo_.DemoU;
    }
    if constexpr (Channel == ch::Conductivity) {
        const int32_t step = test_.MeasureInterval;
        SampleBuffer& cond = m_.channelBuffer(ch::Conductivity);
        SampleBuffer& res = m_.channelBuffer(ch::Resistivity);
        // Conductivity and resistivity share one grid walk, so both get the same depths;
        // resistivity's Accumulator advances only when its append succeeds.
        while (cond.Count < kMaxSamples && depthCounter_ >= cond.Accumulator) {
            const float depth = base.get() + static_cast<float>(cond.Accumulator);
            cond.append(depth, static_cast<float>(v));
            if (res.append(depth, static_cast<float>(x.resistivity))) res.Accumulator += step;
            cond.Accumulator += step;
        }
    } else if constexpr (Channel != 0) {
        fillChannel(Channel, static_cast<float>(v), base);
    }
}

template <char Letter>
DecodeResult Decoder::recordAs(const Record& r) {
    // Every value first: a value that is not finite, or that a sample cannot hold, fails the line before
    // anything is stored.
    RecordValues x;
    if (!convertRecord<Letter>(r, x)) return DecodeResult::Failed;

    // Panels and alarms, first and second value in record order.
    showRecordValues<Letter>(r, x);
    // Without allocated buffers the line still updates panels and alarms, stores nothing, and
    // counts as Decoded.
    if (!m_.buffersAllocated()) return DecodeResult::Decoded;

    // One time stamp per grid depth reached.
    GridBase base(test_.TestHeader.PreDrillingDepth);
    LineTimeBuffer& lt = m_.lineTimes();
    if (depthCounter_ >= lt.Accumulator) [[unlikely]]
        addLineTimes(lt, r.stamp, base);

    // Dissipation timing stores against time instead of depth, so depth samples are skipped
    // entirely.
    if (session_.DissipationTiming)
        storeDissipationSamples(r, x);
    else
        storeDepthSamples<Letter>(r, x, base);

    // The friction ratios when channels 1 to 3 all have a sample not yet computed: most lines reach
    // no new grid depth.
    const int computable = std::min({m_.channelBuffer(ch::Qc).Count, m_.channelBuffer(ch::Fs).Count,
                                     m_.channelBuffer(ch::U).Count});
    // ComputeDerivedChannels checks this too, but testing here avoids the call on most lines.
    if (derivedCount_ < computable) ComputeDerivedChannels();
    return DecodeResult::Decoded;
}

// Every record letter has its case below.
static_assert([] {
    // Must list the same letters as the cases of recordRecord; a letter added to the table without
    // a case stops compilation.
    constexpr std::string_view kDispatched = "ABCDEFGZ@X";
    for (int i = 0; i < 256; ++i)
        if (kRecordLetters.known[static_cast<std::size_t>(i)] != (kDispatched.find(static_cast<char>(i)) != std::string_view::npos))
            return false;
    return true;
}());

void Decoder::addLineTimes(LineTimeBuffer& lt, int64_t stamp, GridBase& base) {
    // Same grid walk as fillGrid, storing the line's time stamp at each grid depth passed, with
    // its own Accumulator.
    while (lt.Count < kMaxSamples && depthCounter_ >= lt.Accumulator) {
        lt.append(base.get() + static_cast<float>(lt.Accumulator), stamp);
        lt.Accumulator += test_.MeasureInterval;
    }
}

[[gnu::always_inline]] inline DecodeResult Decoder::recordRecord(const Record& r) {
    // A template per letter turns the channel pair into constants for recordAs and its helpers.
    switch (r.letter) {
    case 'A': return recordAs<'A'>(r);
    case 'B': return recordAs<'B'>(r);
    case 'C': return recordAs<'C'>(r);
    case 'D': return recordAs<'D'>(r);
    case 'E': return recordAs<'E'>(r);
    case 'F': return recordAs<'F'>(r);
    case 'G': return recordAs<'G'>(r);
    case 'Z': return recordAs<'Z'>(r);
    case '@': return recordAs<'@'>(r);
    case 'X': return recordAs<'X'>(r);
    default: return DecodeResult::Failed;  // not a record letter: parse() has refused the line
    }
}

void Decoder::ComputeDerivedChannels() {
    if (!m_.buffersAllocated()) return;
    const SampleBuffer& qcB = m_.channelBuffer(ch::Qc);
    const SampleBuffer& fsB = m_.channelBuffer(ch::Fs);
    const SampleBuffer& uB = m_.channelBuffer(ch::U);
    SampleBuffer& rfqt = m_.channelBuffer(ch::RfQt);
    SampleBuffer& rfqc = m_.channelBuffer(ch::RfQc);
    // Ratios can be formed only up to the shortest of the three buffers; derivedCount_ counts how
    // many already exist.
    const int n = std::min({qcB.Count, fsB.Count, uB.Count});
    if (derivedCount_ >= n) return;
    const double a = cone_.ConeParams.A;
    const double b = cone_.ConeParams.B;
    // The same rounding GridBase applies, so ratio depths line up with the channel samples.
    const float base = gridBase(test_.TestHeader.PreDrillingDepth);
    const int32_t step = test_.MeasureInterval;
    // A zero denominator, a negative ratio, or one a float cannot hold (NaN included) gives 0
    // instead of failing.
    auto ratio = [](double num, double den) {
        if (den == 0) return 0.0;
        const double v = num / den;
        if (!fitsFloat(v) || v < 0) return 0.0;
        return v;
    };
    // Sample indexes run from 1 here, from the first uncomputed one up to n.
    for (int k = derivedCount_ + 1; k <= n; ++k) {
        const double qc = qcB.value(k);
        const double fs = fsB.value(k);
        const double u = uB.value(k);
        // RfQt is (fs - u*b)*100 over qc + u*(1 - a); with a = 1 and b = 0 it equals RfQc, e.g. fs
        // 0.15 and qc 10 give 1.5.
        if (rfqt.append(base + static_cast<float>(rfqt.Accumulator),
                        static_cast<float>(ratio((fs - u * b) * 100, qc + u * (1 - a)))))
            rfqt.Accumulator += step;
        if (rfqc.append(base + static_cast<float>(rfqc.Accumulator), static_cast<float>(ratio(fs * 100, qc))))
            rfqc.Accumulator += step;
    }
    // Set to n even when an append failed, so those samples are not retried.
    derivedCount_ = n;
}

// ---------------------------------------------------------------------------------------------------
// Power-on synchronisation

void Decoder::resetPowerOnParser() { conelink::resetPowerOnParser(session_); }

// Both power-on calls act on the session, not on the decoder's own state.
bool Decoder::ParsePowerOnLine(std::string_view line) { return conelink::parsePowerOnLine(session_, line); }

// ---------------------------------------------------------------------------------------------------
// Dissipation timing

int32_t Decoder::DissipationInterval(double t) const { return dissipation_.interval(t); }

// Passes the last dissipation time held in the measurements; the settings decide from it and t
// whether a sample is due.
bool Decoder::DissipationSampleDue(double t) { return dissipation_.sampleDue(m_.LastDissipationTime, t); }

}  // namespace recording
