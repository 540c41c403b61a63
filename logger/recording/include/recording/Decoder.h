#pragma once
// Decoding of the measurement stream. Each queued line (the interface's record, "," and the time
// stamp, and during a dissipation test "," and the milliseconds since its start) becomes raw counts,
// converted channel values, panel values, alarm checks, flags and samples on the depth grid of
// MeasureInterval millimetres in the test buffers of the measurements.
//
// The decoder is plain logic: the recording window reads the panel values after each drain and is
// told of alarms and new flags through a DecoderSink. Decoding a line allocates nothing.
#include "conelink/ConeSession.h"
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"
#include "recording/TestRecord.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace recording {

// The language texts of the decoder (table DECODE): 0 the tilt alarm, 1 the point-resistance alarm,
// 2 "Decode line error". Null slots give empty texts. The pointers must stay valid (language tables).
void setDecodeTexts(DecodeFailureCount& failures, const char* const* table, int count);

// Who is told when the failure count reaches 1,000 (DecodeWarning): the warning window. Without
// one, a warning box through platform::prompter(). A window that shows the warning for its own
// lifetime holds a platform::ScopedValue on DecodeWarning.
using DecodeWarningHandler = std::function<void(const QString& text)>;

// Counts one failed line (at most 1,000 in DecodeFailures); on reaching 1,000 the warning
// "Decode line error" is shown and the count restarts at 0. The command layer calls it for a line it
// had to cut because it never ended; the decoder for every line whose decoding failed.
void countDecodeFailure(DecodeFailureCount& failures);

enum class SignalState : uint8_t {
    None,        // no record yet
    Ok,          // "Signal OK" on green
    Lost,        // "Signal lost" on red (third Z record in a row)
    MemoryMode,  // "Tarnix mode" on green: the cone records into its own memory only
    Mechanical,  // "Mechanical cone" on green
};

// The values the recording window's panels show; every update sets its bit in `changed`, which the
// window clears after showing them. Decimals as the window shows them in brackets.
struct DecoderPanels {
    enum : uint32_t {
        Depth = 1u << 0,
        Battery = 1u << 1,
        Temperature = 1u << 2,
        Conductivity = 1u << 3,
        Force = 1u << 4,
        Tilt = 1u << 5,
        Qc = 1u << 6,
        Fs = 1u << 7,
        U = 1u << 8,
        Speed = 1u << 9,
        Signal = 1u << 10,
        ConeName = 1u << 11,
    };
    uint32_t changed = 0;
    double depth = 0;           // m, or ft when DepthInFeet [3]
    double battery = 0;         // V [1]
    double temperature = 0;     // degrees C [1]
    double conductivity = 0;    // [2]
    double force = 0;           // kN [2]
    double tilt = 0;            // degrees [1]
    bool tiltColoured = false;  // deeper than 500 mm: the panel is coloured by the alarm state
    bool tiltAlarm = false;     // red with white text (else white with black text)
    double qc = 0;              // times the unit's multiplier [1]
    double fs = 0;              // times the unit's multiplier [1]
    double u = 0;               // times the unit's multiplier [1]
    double speed = 0;           // [1]
    SignalState signal = SignalState::None;
};

class DecoderSink {
public:
    virtual ~DecoderSink() = default;
    // Beep, BEL to the interface and the alarm window with this text (at most one window at a time).
    virtual void alarm(const QString& text) = 0;
    // A flag was added to TestFlags: redraw the flags.
    virtual void flagAdded() {}
    // A serial record named the cone: the owner keeps the name as the cone's (ConeSettings::nameCone).
    virtual void coneNamed(std::string_view name) = 0;
};

enum class DecodeResult : uint8_t {
    Decoded,  // the line was decoded
    Skipped,  // too short, or a record form's fields missing: ignored
    Failed,   // an unknown record letter, a field that is not a number, a non-finite conversion, or
              // a total-force line without its time stamp: nothing stored, counted by the caller
};

// What the decoder reads and writes: the link's transmission, total force, time stamps and power-on
// parser (session); the cone's parameters and recording mode (cone); the units and the depth
// unit (channels); the flag texts (flags); the test's header, grid and flags (test); the alarm limits
// (alarms); the dissipation timing (dissipation); the zero counts, depth, channels present and the
// test buffers (measurements); the demonstration replay (demo); and the failure count (failures).
// Its working values between lines (depth counter, speed, Z records, tilt history, alarm states,
// channel detection, friction ratios computed) are its own.
class Decoder {
public:
    Decoder(conelink::ConeSession& session, const ConeSettings& cone, const ChannelTable& channels, const FlagTable& flags,
            TestRecord& test, const AlarmSettings& alarms, const DissipationSettings& dissipation,
            Measurements& measurements, const DemoState& demo, DecodeFailureCount& failures);

    void setSink(DecoderSink* sink) { sink_ = sink; }
    // Where alarm flags go: the next grid depth of the test file (mm below the surface). Default:
    // TestRecord::nextGridDepth(), LastWrittenDepth + MeasureInterval.
    void setNextGridDepth(std::function<double()> source) { nextGridDepth_ = std::move(source); }

    // Resets the depth and alarm state for a new test: the depth counter, CurrentDepth and MaxDepth 0,
    // no Z records, the tilt history (the next tilt reading becomes the previous tilt), the alarm
    // states, DecodeFailures 0, no friction ratios computed.
    void resetForNewTest();
    // While detecting, the records of a zero test mark the channels they carry present (the start
    // zero test of a new test).
    void startChannelDetection() { detectChannels_ = true; }
    void stopChannelDetection() { detectChannels_ = false; }
    // A USB cone's records carry no depth: the window's timer moves the depth counter on by `mm` at
    // the push speed `speed`.
    void advanceDepth(int32_t mm, double speed) {
        depthCounter_ += mm;
        speedRaw_ = speed;
    }
    // The signal counts as there again: the count of Z records in a row restarts.
    void resetZRecordCount() { zCount_ = 0; }
    // The next tilt reading starts the tilt history afresh (no change from a previous test).
    void forgetTiltHistory() {
        previousTilt_ = 0;
        previousTiltValid_ = false;
    }
    // The tilt and point-resistance alarms are off until a reading exceeds its limit again.
    void clearLimitAlarms() {
        tiltLimitExceeded_ = false;
        qcLimitExceeded_ = false;
    }
    // The friction ratios are computed afresh from the first sample.
    void restartDerivedChannels() { derivedCount_ = 0; }

    int32_t depthCounter() const { return depthCounter_; }  // mm below the pre-drilling depth
    int32_t zRecordCount() const { return zCount_; }        // Z records in a row
    double tiltDerivative() const { return tiltDerivative_; }  // degrees per metre, the last tilt reading's
    bool tiltLimitExceeded() const { return tiltLimitExceeded_; }
    bool qcLimitExceeded() const { return qcLimitExceeded_; }
    int32_t derivedCount() const { return derivedCount_; }  // samples of channels 4 and 13 computed so far

    DecoderPanels& panels() { return panels_; }
    const DecoderPanels& panels() const { return panels_; }

    // Decodes one line; a failure is not counted.
    DecodeResult DecodeDataLine(std::string_view line);
    // Decodes one line and counts a failure (countDecodeFailure).
    DecodeResult decodeCounted(std::string_view line);
    DecodeResult decodeCounted(const QByteArray& line) {
        return decodeCounted(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
    }
    DecodeResult decodeCounted(const QString& line) { return decodeCounted(line.toLatin1()); }

    // Takes the queued lines oldest first and decodes each, counting failures. Works with any queue
    // with empty(), front() and pop_front() (std::deque<std::string>, QStringList, QByteArrayList).
    template <class Queue>
    void DrainLineQueue(Queue& queue) {
        while (!queue.empty()) {
            decodeCounted(queue.front());
            queue.pop_front();
        }
    }

    // The conversion table: the value of `channel` from its raw count (and the second count of a
    // conductivity reading). Non-finite results are returned as they are; the decoder rejects them.
    double ConvertChannelValue(int64_t raw, int64_t second, int channel) const;
    double ConvertQc(double raw) const;
    double ConvertFs(double raw) const;
    double ConvertU(double raw) const;

    // Appends the friction ratios (channels 4 and 13) for every sample of channels 1 to 3 not yet
    // computed.
    void ComputeDerivedChannels();

    // A power-on synchronisation line ("@", step counter at characters 3-6, half the probe serial at
    // characters 8-11). True when three equal 8-character serials were read; PowerOnStep then holds
    // the step counter for the count-down and PowerOnSerial the serial.
    bool ParsePowerOnLine(std::string_view line);
    // Starts a new power-on synchronisation.
    void resetPowerOnParser();

    // Seconds between stored dissipation samples at time t (s since the dissipation start).
    int32_t DissipationInterval(double t) const;
    // True (and LastDissipationTime := t) when a dissipation sample is due at time t.
    bool DissipationSampleDue(double t);

private:
    struct Record;
    DecodeResult parse(std::string_view line, Record& r) const;
    void raiseFlag(int flag, const char* code);
    void zeroTestRecord(const Record& r);
    DecodeResult recordRecord(const Record& r);
    // A record of one letter: its channels are known where the code is compiled, so each step does
    // only its letter's work. The steps: convert and check every value, show them (panels and alarms),
    // then store the samples of a dissipation test or of the depth grid.
    template <char Letter>
    DecodeResult recordAs(const Record& r);
    struct RecordValues;
    class GridBase;
    template <char Letter>
    bool convertRecord(const Record& r, RecordValues& values) const;
    template <char Letter>
    void showRecordValues(const Record& r, const RecordValues& values);
    template <int Channel>
    void showValue(double value, const RecordValues& values);
    void showTilt(double tilt, double tiltDerivative);
    void storeDissipationSamples(const Record& r, const RecordValues& values);
    template <char Letter>
    void storeDepthSamples(const Record& r, const RecordValues& values, GridBase& base);
    template <int Channel>
    void storeValue(double value, const RecordValues& values, GridBase& base);
    void fillChannel(int channel, float value, GridBase& base);
    // The samples (time stamps) of every grid depth from the buffer's next one to the depth counter.
    void fillGrid(SampleBuffer& buffer, float value, GridBase& base);
    void addLineTimes(LineTimeBuffer& lineTimes, int64_t stamp, GridBase& base);
    double convertValue(int64_t raw, int64_t second, int channel) const;

    conelink::ConeSession& session_;
    const ConeSettings& cone_;
    const ChannelTable& channels_;
    const FlagTable& flags_;
    TestRecord& test_;
    const AlarmSettings& alarms_;
    const DissipationSettings& dissipation_;
    Measurements& m_;
    const DemoState& demo_;
    DecodeFailureCount& failures_;

    // The working values between lines.
    int32_t depthCounter_ = 0;  // mm below the pre-drilling depth
    double speedRaw_ = 0;
    int32_t zCount_ = 0;  // consecutive Z records
    bool detectChannels_ = false;
    double previousTilt_ = 0;
    bool previousTiltValid_ = false;  // false until the first tilt reading of the test
    double tiltDerivative_ = 0;
    bool tiltLimitExceeded_ = false;
    bool qcLimitExceeded_ = false;
    int32_t derivedCount_ = 0;  // samples of channels 4 and 13 computed so far

    DecoderSink* sink_ = nullptr;
    std::function<double()> nextGridDepth_;
    DecoderPanels panels_;
};

}  // namespace recording
