#pragma once
// Zero tests: the unloaded cone read before a test (New) and after it (End). The readings taken before
// the test are the zero of every later conversion; both tests' readings go into the test file and the
// start test's into the cone database.
//
// Three windows, each a logic class here that a window (or a test) drives: the electric zero test on
// the live stream, the mechanical cone's total-force zero test, and the memory cone's zero test, in
// which the PC only notes the moment.
#include "conelink/ConeSession.h"
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/Measurements.h"
#include "recording/TestRecord.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace conelink {
class TCOMForm;
}  // namespace conelink

namespace recording {

class Decoder;

// The zero base records of a new test: none yet (the mechanical one for a mechanical cone).
void ClearZeroTestBase(TestRecord& test);
void ClearMechanicalZeroBase(TestRecord& test);
// Every latest raw count none (-1), the zero raw counts and readings 0, the sums and counts 0.
void ClearZeroReadings(Measurements& measurements);

enum class LabelColour { Normal, Green, Red };

// TZeroForm ("Test zero"): a 300 ms timer drains the stream and shows the readings. The readings and
// the channels present come from the measurements, the zero base goes into the test record.
class ElectricZeroTest {
public:
    ElectricZeroTest(const conelink::ConeSession& session, const ChannelTable& channels, TestRecord& test,
                     Measurements& measurements, Decoder& decoder, conelink::TCOMForm* com);

    // The channels listed in "Detected cone channels:".
    static constexpr int kListedChannels[] = {1, 2, 3, 5, 7, 8, 9, 10, 11, 15};
    // Whether a listed channel's item is drawn green.
    bool channelGreen(int channel) const;
    bool totalForceShown() const { return session_.TotalForceEnabled; }
    // The name of a channel, as the channel list shows it (Windows-1250).
    const std::string& channelName(int channel) const {
        return channels_.ChannelNames[static_cast<std::size_t>(channel)];
    }

    void tick();
    // OK: true when the readings were accepted. An empty reading fails the test with
    // "TEST ZERO READING ERROR!".
    bool ok();
    void abort() { failed = true; }

    // The fields the window shows.
    QString rawQc, rawU, rawFs, rawForce, qc, u, fs, force, temperature, tilt, battery;
    bool waitingVisible = true;
    QString waitingText;
    LabelColour waitingColour = LabelColour::Normal;
    bool failed = true;
    int ticks = 0;
    int goodReadings = 0;

private:
    const conelink::ConeSession& session_;
    const ChannelTable& channels_;
    TestRecord& test_;
    Measurements& m_;
    Decoder& decoder_;
    conelink::TCOMForm* com_;
};

// TfrmMechanicalZero ("Mechanical cone zero test"): total force only; gives up after 600 ticks.
class MechanicalZeroTest {
public:
    MechanicalZeroTest(const conelink::ConeSession& session, TestRecord& test, Measurements& measurements,
                       Decoder& decoder, conelink::TCOMForm* com);
    void tick();
    bool ok();
    void abort() { failed = true; }

    QString rawForce, force, tilt, battery;
    QString waitingText;
    LabelColour waitingColour = LabelColour::Normal;
    bool waitingVisible = true;
    bool okEnabled = false;
    bool timerRunning = true;
    bool failed = true;
    int ticks = 0;
    int readings = 0;

private:
    const conelink::ConeSession& session_;
    TestRecord& test_;
    Measurements& m_;
    Decoder& decoder_;
    conelink::TCOMForm* com_;
};

// TfrmMemoryZeroTest ("Zero test"): "Complete zero test" is enabled 5 s after the window opened.
class MemoryZeroTest {
public:
    static constexpr int kEnableAfterMs = 5000;
    MemoryZeroTest(const conelink::ConeSession& session, TestRecord& test) : session_(session), test_(test) {}
    void timerFired() { completeEnabled = true; }
    // "Complete zero test": the stamp is taken; true when it was enabled.
    bool complete();
    bool completeEnabled = false;

private:
    const conelink::ConeSession& session_;
    TestRecord& test_;
};

// The modal zero windows. The program shows the real windows; tests and the headless default run
// the logic on their own.
class ZeroTestWindows {
public:
    virtual ~ZeroTestWindows() = default;
    // Runs the window's timer until the operator closes it; returns when it is closed (the test's
    // result is the logic's `failed` flag).
    virtual void runElectric(ElectricZeroTest& test) = 0;
    virtual void runMechanical(MechanicalZeroTest& test) = 0;
    // True when closed with "Complete zero test".
    virtual bool runMemory(MemoryZeroTest& test) = 0;
};

// Ticks every 300 ms (waiting on platform::clock() with the event loop running) and presses OK as
// soon as the readings are good (electric: 3 good ticks; mechanical: OK enabled), or Abort after
// `maxTicks`; the memory window is completed after its 5 s.
class AutoZeroTestWindows : public ZeroTestWindows {
public:
    explicit AutoZeroTestWindows(int maxTicks = 40) : maxTicks_(maxTicks) {}
    void runElectric(ElectricZeroTest& test) override;
    void runMechanical(MechanicalZeroTest& test) override;
    bool runMemory(MemoryZeroTest& test) override;
    // Called before every tick (tests let the simulated cone send its records here).
    std::function<void()> beforeTick;
    // The window timer's interval (ms of platform::clock()).
    int tickMs = 300;

private:
    int maxTicks_;
};

// The zero test of the current cone: the memory window for a memory-only cone, the mechanical one for
// a mechanical cone, else the electric one on the live stream (reset, stream start, the window, reset,
// line queue emptied). True when a zero reading was taken.
bool RunZeroTest(const conelink::ConeSession& session, const ConeSettings& cone, const ChannelTable& channels,
                 TestRecord& test, Measurements& measurements, Decoder& decoder, conelink::TCOMForm* com,
                 ZeroTestWindows& windows);

}  // namespace recording
