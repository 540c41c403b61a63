#pragma once
// Shared set-up of the device-link tests: the language texts, a fresh logger state, a scripted
// prompter, a fake clock that moves a little at every look (so that time-outs pass without real
// time), a private data root and program folder, and simulated cones behind COM numbers.
#include "lang/VardexStrings.h"
#include "platform/Clock.h"
#include "platform/PortMap.h"
#include "recording/Decoder.h"
#include "recording/LoggerState.h"
#include "simcone/SimCone.h"
#include "testsupport/LoggerFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <map>
#include <memory>

namespace conelink::testing {

// The field logger's state is the session these tests drive the link with (its decoder counts the
// lines the link drops).
using namespace recording;

class DeviceFixture : public testsupport::LoggerFixture {
protected:
    void SetUp() override {
        LoggerFixture::SetUp();
        setDecodeTexts(state(), lang::vardex::LuDECODE, 3);
        // Time stands still while bytes are on the line and moves 50 ms at every look otherwise: a
        // reply always comes within its wait, and a time-out of seconds passes in a fraction of a
        // second.
        clock.stepMs = 50;
        platform::setClock(&clock);
        // No machine device is ever reached: only the cones plugged below have COM numbers.
        simcone::installPortMap({});
    }
    void TearDown() override {
        clock.unwatchAll();
        platform::setClock(nullptr);
        platform::setPortMap(nullptr);
        LoggerFixture::TearDown();
    }

    // A simulated cone behind COM `number`.
    simcone::SimCone& plug(int number, simcone::DeviceKind kind = simcone::DeviceKind::Interface) {
        auto cone = std::make_unique<simcone::SimCone>(kind);
        EXPECT_TRUE(cone->isOpen());
        ports[number] = cone->slavePath();
        simcone::installPortMap(ports);
        simcone::SimCone& ref = *cone;
        clock.watch(&ref);
        cones.push_back(std::move(cone));
        return ref;
    }

    // Runs the event loop until the cone has seen its port opened (its input purged) `times` times.
    static bool pumpUntilOpened(const simcone::SimCone& cone, int times = 1) {
        return pumpUntil([&] { return cone.opens() >= times; });
    }
    // Bytes waiting to be read at the program's end of the cone's line (the line's one input queue,
    // whoever has it open).
    static int waitingAt(const simcone::SimCone& cone) {
        const int fd = ::open(cone.slavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        int n = -1;
        if (fd >= 0 && ::ioctl(fd, FIONREAD, &n) != 0) n = -1;
        if (fd >= 0) ::close(fd);
        return n;
    }
    // Runs the event loop until `done`. The 30 s of real time only end a test whose condition never
    // comes, so that a loaded machine never fails a test that is merely slow.
    template <class F>
    static bool pumpUntil(F done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    simcone::QuietClock clock;
    std::map<int, std::string> ports;
    std::vector<std::unique_ptr<simcone::SimCone>> cones;
};

}  // namespace conelink::testing
