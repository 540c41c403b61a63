#pragma once
// Shared set-up of the device-link tests: the test support library's simulated cones behind COM
// numbers on the quiet clock, over a session of the link's own.
#include "conelink/ComForm.h"
#include "conelink/ConeSession.h"
#include "platform/Paths.h"
#include "testsupport/ComFormFixture.h"
#include "testsupport/DeviceFixture.h"
#include "testsupport/FolderFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace conelink::testing {

// The private folders, and a fresh session made after they were set: its program folder and its
// settings file (Vardex.ini in the data folder) lie in them.
class SessionFixture : public testsupport::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        session_ = ConeSession();
        session_.ExeFolder = programDir.toStdString() + "/";
        session_.IniFileName = dataFolder() + "Vardex.ini";
    }

    // The session the tests drive the link with.
    ConeSession& state() { return session_; }
    ConeSession& linkSession() { return session_; }
    // The data folder, ending in "/" (not made here).
    static std::string dataFolder() { return platform::dataRoot().toStdString() + "/Terrava/Vardex/"; }

private:
    ConeSession session_;
};

class DeviceFixture : public testsupport::DeviceFixture<SessionFixture> {
protected:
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

// The command layer on COM2 of the session.
using ComFormFixture = testsupport::ComFormFixture<DeviceFixture>;

}  // namespace conelink::testing
