#pragma once
// Shared set-up of the device-link tests: the test support library's simulated cones behind COM
// numbers on the quiet clock, with the field logger's decoder texts.
#include "lang/VardexStrings.h"
#include "recording/Decoder.h"
#include "recording/LoggerState.h"
#include "testsupport/DeviceFixture.h"
#include "testsupport/LoggerFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>


namespace conelink::testing {

// The field logger's state is the session these tests drive the link with (its decoder counts the
// lines the link drops).
using namespace recording;

class DeviceFixture : public testsupport::DeviceFixture<testsupport::LoggerFixture> {
protected:
    void SetUp() override {
        testsupport::DeviceFixture<testsupport::LoggerFixture>::SetUp();
        setDecodeTexts(state(), lang::vardex::LuDECODE, 3);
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
};

}  // namespace conelink::testing
