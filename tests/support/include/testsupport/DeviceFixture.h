#pragma once
// Simulated cones behind COM numbers, on the quiet test clock, over a fixture that sets up the folders
// and the prompter (FolderFixture or one made from it, such as the field logger's LoggerFixture): time
// stands still while bytes are on the line and moves 50 ms at every look otherwise, so a reply always
// comes within its wait and a time-out of seconds passes in a fraction of a second. No machine device
// is ever reached: only the cones a test plugs have COM numbers.
#include "platform/Clock.h"
#include "platform/PortMap.h"
#include "simcone/SimCone.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

template <class Base>
class DeviceFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        clock.stepMs = 50;
        platform::setClock(&clock);
        simcone::installPortMap({});
    }
    void TearDown() override {
        clock.unwatchAll();
        platform::setClock(nullptr);
        platform::setPortMap(nullptr);
        Base::TearDown();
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

    // Runs the event loop until `done`. The real time only ends a test whose condition never comes,
    // so that a loaded machine never fails a test that is merely slow.
    template <class F>
    static bool pumpUntil(F done, int realMs = 30000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < realMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    simcone::QuietClock clock;
    std::map<int, std::string> ports;
    std::vector<std::unique_ptr<simcone::SimCone>> cones;
};

}  // namespace testsupport
