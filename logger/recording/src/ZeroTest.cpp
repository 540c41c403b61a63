/*
 * Runs the zero test before a recording and stores the cone's zero readings. RunZeroTest picks a
 * memory, mechanical or electric test from the cone settings and cone type. For the two stream
 * tests, runOnStream brackets the run with the ZeroTestRunning flag, interface resets, a scan
 * start and a queue clear. A ZeroTestWindows object drives the test's tick loop: each tick drains
 * queued lines through the decoder and turns the latest raw counts, less the stored base, into
 * texts. ok() parses those texts back into the decoder's zero fields and the record's base, and
 * the failed flag becomes the run's result.
 */
#include "recording/ZeroTest.h"

#include "conelink/ComForm.h"
#include "recording/Decoder.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <cstdio>

namespace recording {

namespace {

// Slot 0 is the green ready text, slot 1 the red failure text, and slots 2 and 4 are error
// messages.
QString zeroText(int slot) { return lang::lng(lang::vardex::LuZEROFRM[slot]); }

// In these two transmission modes tick divides the tilt by a further 32.
bool dividesBy32(const conelink::ConeSession& s) { return s.TransmissionMode == 0 || s.TransmissionMode == 2; }

}  // namespace

void ClearZeroTestBase(TestRecord& test) { test.ZeroTests.base = ZeroTestBaseRecord(); }
void ClearMechanicalZeroBase(TestRecord& test) { test.ZeroTests.mechanicalBase = MechanicalZeroBaseRecord(); }

void ClearZeroReadings(Measurements& measurements) {
    TDecoderState& d = measurements.DecoderState;
    // -1 means no reading yet: tick shows a channel only once its Latest value differs from -1, so
    // stale readings from an earlier test never appear.
    d.LatestRawQc = d.LatestRawU = d.LatestRawFs = d.LatestRawTilt = d.LatestRawForce = -1;
    d.ZeroRawQc = d.ZeroRawU = d.ZeroRawFs = d.ZeroRawTilt = 0;
    d.ZeroQc = d.ZeroU = d.ZeroFs = 0;
    d.SumQc = d.SumFs = d.SumU = 0;
    d.CountQc = d.CountFs = d.CountU = 0;
}

// ---- Electric

ElectricZeroTest::ElectricZeroTest(const conelink::ConeSession& session, const ChannelTable& channels,
                                   TestRecord& test, Measurements& measurements, Decoder& decoder,
                                   conelink::TCOMForm* com)
    : session_(session), channels_(channels), test_(test), m_(measurements), decoder_(decoder), com_(com) {
    ClearZeroReadings(m_);
    waitingText = lang::lng(lang::vardex::LfZEROFRM[1]);
    tilt = platform::fixedText(0, 1);
    battery = platform::fixedText(0, 2);
}

// Dissipation counts as present whenever Qc is, even without its own flag.
bool ElectricZeroTest::channelGreen(int channel) const {
    const auto present = [&](int c) { return m_.ChannelPresent[static_cast<std::size_t>(c)]; };
    return present(channel) || (channel == ch::Dissipation && present(ch::Qc));
}

// Every display value is relative to the stored base, e.g. LatestRawU 1000 with base.rawU 40 shows
// "960".
void ElectricZeroTest::tick() {
    ++ticks;
    waitingVisible = !waitingVisible;
    if (com_) decoder_.DrainLineQueue(com_->LineQueue);
    const TDecoderState& d = m_.DecoderState;
    const ZeroTestBaseRecord& base = test_.ZeroTests.base;
    if (d.LatestRawQc != -1) {
        rawQc = QString::number(d.LatestRawQc - base.rawQc);
        qc = platform::fixedText(decoder_.ConvertQc(d.LatestRawQc) - base.qc, 4);
    }
    if (d.LatestRawU != -1) {
        rawU = QString::number(d.LatestRawU - base.rawU);
        u = platform::fixedText(decoder_.ConvertU(d.LatestRawU) * 1000 - base.u, 1);
    }
    if (d.LatestRawFs != -1) {
        rawFs = QString::number(d.LatestRawFs - base.rawFs);
        fs = platform::fixedText(decoder_.ConvertFs(d.LatestRawFs) * 1000 - base.fs, 1);
        if (d.LatestRawForce != -1) {
            rawForce = QString::number(d.LatestRawForce - base.rawForce);
            // The force text is the raw difference times TotalForceScaling over 100, e.g. a
            // difference of 400 at scaling 25 gives "100.00".
            force = platform::fixedText((d.LatestRawForce - base.rawForce) * session_.TotalForceScaling / 100, 2);
        }
        temperature = m_.ChannelPresent[ch::Temperature] ? platform::fixedText(d.Temperature, 2) : QString();
    }
    if (d.LatestRawTilt != -1) {
        // E.g. raw tilt 320 gives 32.0, or 1.0 after the further division by 32.
        double t = d.LatestRawTilt / 10.0;
        if (dividesBy32(session_)) t /= 32;
        tilt = platform::fixedText(t, 1);
    }
    battery = platform::fixedText(d.BatteryRaw / 100, 2);
    // The texts are never cleared, so once qc, u and fs have each appeared, every later tick
    // counts as good. The beep and green text repeat only on good ticks 3 to 14.
    if (!qc.isEmpty() && !u.isEmpty() && !fs.isEmpty()) {
        ++goodReadings;
        failed = false;
        if (goodReadings >= 3 && goodReadings <= 14) {
            platform::prompter().beep();
            waitingText = zeroText(0);
            waitingColour = LabelColour::Green;
        }
    }
}

bool ElectricZeroTest::ok() {
    // A missing reading sets failed, and only a tick with all three texts clears it again.
    if (qc.isEmpty() || u.isEmpty() || fs.isEmpty()) {
        platform::prompter().beep();
        waitingText = zeroText(1);
        waitingColour = LabelColour::Red;
        platform::prompter().error(zeroText(2));
        failed = true;
        return false;
    }
    if (failed) return false;
    // The stored zeros are the rounded display values parsed back, not the converted doubles.
    const auto vqc = platform::parseFloat(qc), vu = platform::parseFloat(u), vfs = platform::parseFloat(fs);
    // An empty force text counts as 0 so cones without a force reading can still pass.
    const auto vforce = force.isEmpty() ? std::optional<double>(0.0) : platform::parseFloat(force);
    if (!vqc || !vu || !vfs || !vforce) {
        platform::prompter().error(zeroText(4));
        failed = true;
        return false;
    }
    TDecoderState& d = m_.DecoderState;
    // The decoder keeps the absolute raw counts. The base gets the displayed differences from the
    // previous base.
    d.ZeroRawQc = d.LatestRawQc;
    d.ZeroRawU = d.LatestRawU;
    d.ZeroRawFs = d.LatestRawFs;
    d.ZeroRawTilt = d.LatestRawTilt;
    d.ZeroQc = *vqc;
    d.ZeroU = *vu;
    d.ZeroFs = *vfs;
    // Only USB memory cones get a time stamp here; the others keep the "0" set by RunZeroTest.
    if (session_.ConeSearchResult.ConeType == conelink::ConeTypeUsbMemory)
        test_.ZeroTests.stamp = std::to_string(conelink::GetTimeStamp(session_));
    ZeroTestBaseRecord& base = test_.ZeroTests.base;
    base.rawQc = rawQc.toInt();
    base.rawU = rawU.toInt();
    base.rawFs = rawFs.toInt();
    base.qc = *vqc;
    base.u = *vu;
    base.fs = *vfs;
    // The force base changes only with total force enabled and a force reading shown.
    if (session_.TotalForceEnabled && !rawForce.isEmpty()) {
        base.rawForce = rawForce.toInt();
        base.force = *vforce;
    }
    return true;
}

// ---- Mechanical

MechanicalZeroTest::MechanicalZeroTest(const conelink::ConeSession& session, TestRecord& test,
                                       Measurements& measurements, Decoder& decoder, conelink::TCOMForm* com)
    : session_(session), test_(test), m_(measurements), decoder_(decoder), com_(com) {
    ClearZeroReadings(m_);
    waitingText = lang::lng(lang::vardex::LfZEROFRM[1]);
    tilt = platform::fixedText(0, 1);
    battery = platform::fixedText(0, 2);
}

void MechanicalZeroTest::tick() {
    // Once the timer stops after a failure, ticks do nothing.
    if (!timerRunning) return;
    ++ticks;
    waitingVisible = !waitingVisible;
    if (com_) decoder_.DrainLineQueue(com_->LineQueue);
    const TDecoderState& d = m_.DecoderState;
    const MechanicalZeroBaseRecord& base = test_.ZeroTests.mechanicalBase;
    if (d.LatestRawForce != -1) {
        rawForce = QString::number(d.LatestRawForce - base.rawForce);
        force = platform::fixedText((d.LatestRawForce - base.rawForce) * session_.TotalForceScaling / 100, 2);
    }
    if (!force.isEmpty()) {
        ++readings;
        failed = false;
    }
    // After 600 ticks with failed still set the test gives up: red text, timer stopped and OK
    // disabled.
    if (ticks > 600 && failed) {
        waitingText = zeroText(1);
        waitingColour = LabelColour::Red;
        timerRunning = false;
        // From the window's timer: a failed reset shows no box here (the reset after the window
        // closes reports it).
        if (com_) com_->ResetInterface(false);
        okEnabled = false;
        return;
    }
    // More than five ticks with a force text enable OK, i.e. from the sixth such tick.
    if (readings > 5 && !failed) {
        okEnabled = true;
        waitingText = zeroText(0);
        waitingColour = LabelColour::Green;
    }
}

bool MechanicalZeroTest::ok() {
    // Parsing the force text again falls back to 0 if it fails.
    if (!okEnabled || failed) return false;
    if (session_.TotalForceEnabled) {
        MechanicalZeroBaseRecord& base = test_.ZeroTests.mechanicalBase;
        base.rawForce = rawForce.toInt();
        base.force = platform::parseFloat(force).value_or(0.0);
    }
    return true;
}

// ---- Memory

bool MemoryZeroTest::complete() {
    // Returns false until the enable flag is set. On success it stamps the test with the cone's
    // time stamp.
    if (!completeEnabled) return false;
    test_.ZeroTests.stamp = std::to_string(conelink::GetTimeStamp(session_));
    return true;
}

// ---- Headless windows

namespace {
// Waits on the platform clock, so a test clock that moves at every read ends the wait early.
void waitTick(int ms) {
    const int64_t until = platform::clock().tickMs() + ms;
    platform::waitUntil([until] { return platform::clock().tickMs() >= until; }, ms, 1);
}
}  // namespace

// Each round waits tickMs, runs the beforeTick hook, waits 1 ms and ticks. The third good reading
// ends the loop through ok(); running out of ticks aborts.
void AutoZeroTestWindows::runElectric(ElectricZeroTest& test) {
    for (int i = 0; i < maxTicks_; ++i) {
        waitTick(tickMs);
        if (beforeTick) beforeTick();
        waitTick(1);
        test.tick();
        if (test.goodReadings >= 3) {
            if (!test.ok()) test.failed = true;
            return;
        }
    }
    test.abort();
}

void AutoZeroTestWindows::runMechanical(MechanicalZeroTest& test) {
    // The loop also ends when tick stops the timer after a failure, and the test is then aborted.
    for (int i = 0; i < maxTicks_ && test.timerRunning; ++i) {
        waitTick(tickMs);
        if (beforeTick) beforeTick();
        waitTick(1);
        test.tick();
        if (test.okEnabled) {
            if (!test.ok()) test.failed = true;
            return;
        }
    }
    test.abort();
}

bool AutoZeroTestWindows::runMemory(MemoryZeroTest& test) {
    // Waits the fixed enable delay, fires the test's timer once, then returns the result of
    // complete.
    waitTick(MemoryZeroTest::kEnableAfterMs);
    test.timerFired();
    return test.complete();
}

// ---- The frame

namespace {
template <class Test, class Run>
bool runOnStream(Measurements& measurements, conelink::TCOMForm* com, Test& test, Run run) {
    // A port whose line has gone brings no reading: no window waits for one.
    if (com && com->CommPortDriver.LineLost()) {
        test.abort();
        platform::prompter().error(zeroText(2));
        return false;
    }
    measurements.ZeroTestRunning = true;
    if (com) {
        // The reset and scan start make the cone stream lines for the ticks to decode.
        com->ResetInterface(true);
        com->StartScan();
    }
    run(test);
    // Resetting again and clearing the queue stops zero-test lines from reaching the recording
    // that follows.
    if (com) com->ResetInterface(true);
    measurements.ZeroTestRunning = false;
    if (com) com->ClearLineQueue();
    return !test.failed;
}
}  // namespace

bool RunZeroTest(const conelink::ConeSession& session, const ConeSettings& cone, const ChannelTable& channels,
                 TestRecord& test, Measurements& measurements, Decoder& decoder, conelink::TCOMForm* com,
                 ZeroTestWindows& windows) {
    // The stamp starts as "0". Only memory tests and USB memory electric tests replace it.
    test.ZeroTests.stamp.assign(1, '0');
    if (cone.MemoryOnly) {
        MemoryZeroTest memory(session, test);
        if (!windows.runMemory(memory)) return false;
        // A memory-only cone sends no stream, so Qc is marked present here without a reading.
        measurements.ChannelPresent[ch::Qc] = true;
        return true;
    }
    // Cones found as mechanical get the force-only test; every other stream cone gets the electric
    // one.
    if (session.ConeSearchResult.ConeType == conelink::ConeTypeMechanical) {
        MechanicalZeroTest mechanical(session, test, measurements, decoder, com);
        return runOnStream(measurements, com, mechanical, [&](MechanicalZeroTest& t) { windows.runMechanical(t); });
    }
    ElectricZeroTest electric(session, channels, test, measurements, decoder, com);
    return runOnStream(measurements, com, electric, [&](ElectricZeroTest& t) { windows.runElectric(t); });
}

}  // namespace recording
