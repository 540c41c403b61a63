// The try-out sounding: its course in time, the counts it becomes, and the streaming cone's answer to
// the commands of a zero test and of a test, read through a serial device as a program would.
#include "platform/SerialDevice.h"
#include "simcone/StreamingCone.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>

using simcone::InterfaceCalibration;
using simcone::SoundingProfile;
using simcone::SoundingReading;
using simcone::StreamingCone;

namespace {

// How long a wait goes on before the test gives up: the waits end when what they wait for has come.
constexpr int kGiveUpMs = 30000;

// Writes `command` and collects the first `lines` whole lines the cone sends after it.
std::vector<std::string> linesAfter(StreamingCone& cone, platform::SerialDevice& port, const std::string& command,
                                    std::size_t lines, int maxMs = kGiveUpMs) {
    port.write(command.data(), command.size());
    std::string got;
    std::vector<std::string> out;
    QElapsedTimer t;
    t.start();
    while (out.size() < lines && t.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        cone.sim().pump();
        char buf[512];
        const int64_t n = port.read(buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
        // A late read can bring more lines than asked for: the rest is the next reset's to throw away.
        for (std::size_t end; out.size() < lines && (end = got.find("\r\n")) != std::string::npos;) {
            out.push_back(got.substr(0, end));
            got.erase(0, end + 2);
        }
    }
    return out;
}

// Resets the interface (ETX) and throws away what it sent before: the loop ends once the stream has
// stopped and no byte of it is still on its way (a pseudo-terminal hands bytes on a little later).
void reset(StreamingCone& cone, platform::SerialDevice& port) {
    port.write("\x03", 1);
    QElapsedTimer t;
    t.start();
    char buf[512];
    while ((cone.streaming() || cone.sim().linePending()) && t.elapsed() < kGiveUpMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        cone.sim().pump();
        while (port.read(buf, sizeof buf) > 0) {}
    }
    while (port.read(buf, sizeof buf) > 0) {}
}

// The depth counter of a classic record ("C,qc,tilt,depth,speed").
long depthOf(const std::string& record) {
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) at = record.find(',', at) + 1;
    return std::stol(record.substr(at));
}

}  // namespace

TEST(SoundingProfile, PushesAMetreAtTwoCentimetresASecondThenStandsWhileThePorePressureDecays) {
    const SoundingProfile p;
    struct Case {
        double seconds, depthMm, speed;
    };
    const Case cases[] = {{0, 0, 20},      {10, 200, 20},  {49.5, 990, 20}, {50, 1000, 0},
                          {79.9, 1000, 0}, {80, 1000, 20}, {90, 1200, 20},  {135, 2000, 0}};
    for (const Case& c : cases) {
        const SoundingReading r = p.at(c.seconds);
        EXPECT_NEAR(r.depthMm, c.depthMm, 1e-9) << c.seconds;
        EXPECT_EQ(r.speedMmPerS, c.speed) << c.seconds;
        EXPECT_GT(r.qcMPa, 0) << c.seconds;
        EXPECT_GT(r.fsMPa, 0) << c.seconds;
    }

    // In the soft clay at 3 m the push builds up pore pressure that decays towards the hydrostatic
    // pressure while the cone stands, more slowly as it goes.
    const double standStart = 2 * 80 + 50;  // the third stroke ends at 3 m
    const double hydrostatic = SoundingProfile::hydrostaticMPa(3000);
    EXPECT_NEAR(hydrostatic, 1.5 * 0.00981, 1e-12);
    double previous = p.at(standStart - 0.01).uMPa;
    double previousDrop = 1;
    EXPECT_GT(previous - hydrostatic, 0.1);
    for (int s = 1; s <= 29; ++s) {
        const SoundingReading r = p.at(standStart + s);
        EXPECT_EQ(r.depthMm, 3000);
        EXPECT_LT(r.uMPa, previous) << s;
        EXPECT_GT(r.uMPa, hydrostatic) << s;
        EXPECT_LT(previous - r.uMPa, previousDrop) << s;
        previousDrop = previous - r.uMPa;
        previous = r.uMPa;
    }
    EXPECT_LT(previous - hydrostatic, 0.01);

    // The sand below gives a cone resistance well above the clay's; at the end the cone stands.
    EXPECT_GT(p.pushedAt(5000).qcMPa, 5 * p.pushedAt(2500).qcMPa);
    const SoundingReading end = p.at(1e6);
    EXPECT_EQ(end.depthMm, SoundingProfile::kFinalDepthMm);
    EXPECT_EQ(end.speedMmPerS, 0);
}

TEST(SoundingProfile, RecordsCarryTheCountsOfTheCalibration) {
    SoundingReading r;
    r.depthMm = 1234;
    r.speedMmPerS = 20;
    r.qcMPa = 10;
    r.fsMPa = 0.1;
    r.uMPa = 0.2;
    r.tiltDegrees = 1.5;
    r.temperatureC = 12.5;
    const InterfaceCalibration c;
    const auto records = simcone::interfaceRecords(r, c);
    // qc = (count - zero) * 24.4 / PRSF / 32 and so on: the decoder's conversions give the reading back.
    const long qc = c.zeroQc + std::lround(10 * 3500 * 32 / 24.4);
    const long fs = c.zeroFs + std::lround(0.1 * 5000 * 32 / 1.22);
    const long u = c.zeroU + std::lround(0.2 * 1500 * 32 / 2.44);
    EXPECT_EQ(records, (std::vector<std::string>{
                           "C," + std::to_string(qc) + ",480,1234,20.0",
                           "F," + std::to_string(u) + "," + std::to_string(fs) + ",1234,20.0",
                           "A," + std::to_string((125 + 1000) * 32) + "," + std::to_string(u) + ",1234,20.0"}));
}

TEST(StreamingCone, ZeroTestsSeeTheUnloadedConeAndTheTestGoesOnWhereItWasPaused) {
    StreamingCone cone;
    ASSERT_TRUE(cone.isOpen());
    cone.timeScale = 200;  // 200 sounding seconds a second
    cone.setIntervalMs(20);
    platform::SerialDevice port;
    ASSERT_TRUE(port.open(cone.devicePath()));
    ASSERT_TRUE(port.applySettings({}));

    // A zero test: the stream without switching the cone on carries the unloaded cone at the surface.
    const auto zero = linesAfter(cone, port, "SCAN\r", 6);
    ASSERT_EQ(zero.size(), 6u);
    const InterfaceCalibration c;
    EXPECT_EQ(zero[0], "C," + std::to_string(c.zeroQc) + ",64,0,0.0");
    EXPECT_FALSE(cone.soundingStream());
    reset(cone, port);
    EXPECT_FALSE(cone.streaming());
    EXPECT_EQ(linesAfter(cone, port, "DON\r", 1), std::vector<std::string>{"OK"});

    // The test: the depth rises while the stream runs.
    auto lines = linesAfter(cone, port, "SCAN\r", 30);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_TRUE(cone.soundingStream());
    const long first = depthOf(lines.front());
    const long last = depthOf(lines.back());
    EXPECT_GT(last, first);
    reset(cone, port);
    ASSERT_FALSE(cone.streaming());
    const double stoppedAt = cone.soundingSeconds();
    const double depthReached = cone.profile.at(stoppedAt).depthMm;
    // Records carry the depth rounded to whole millimetres: compare at that resolution.
    EXPECT_GE(std::lround(depthReached), last);

    // Paused (the cone switched off) and started again: the push goes on where it stopped.
    EXPECT_EQ(linesAfter(cone, port, "DOFF\r", 1), std::vector<std::string>{"OK"});
    reset(cone, port);
    lines = linesAfter(cone, port, "DON\rSCAN\r", 30);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_GE(depthOf(lines[1]), std::lround(depthReached));
    EXPECT_GT(cone.soundingSeconds(), stoppedAt);

    // The end zero test sees the unloaded cone out of the ground; the next test starts afresh.
    reset(cone, port);
    lines = linesAfter(cone, port, "SCAN\r", 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "C," + std::to_string(c.zeroQc) + ",64,0,0.0");
    EXPECT_EQ(cone.soundingSeconds(), 0);
}
