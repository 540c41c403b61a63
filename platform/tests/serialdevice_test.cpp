// The serial device on pseudo-terminals: exclusive opening, raw line, queues, hang-up.
#include "platform/SerialDevice.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <string>

namespace {

using platform::SerialDevice;

// A pseudo-terminal whose slave side is raw; the master plays the device's far end.
struct Pty {
    int master = -1;
    int slave = -1;
    std::string path;

    Pty() {
        char name[PATH_MAX] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios t{};
        ::tcgetattr(slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        path = name;
    }
    ~Pty() {
        closeMaster();
        if (slave >= 0) ::close(slave);
    }
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    // Everything the slave side has written so far.
    std::string drain() const {
        std::string out;
        char buf[256];
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) break;
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
};

// How long a test waits for bytes the pseudo-terminal has been given: far longer than they ever take,
// so that a loaded machine cannot fail the test; a wait ends as soon as its bytes are there.
constexpr int64_t kArrivalMs = 20000;

// The bytes that arrive until `expected` have come (or the wait gives up).
std::string readAll(SerialDevice& d, size_t expected) {
    std::string out;
    char buf[256];
    platform::waitUntil(
        [&] {
            const int64_t n = d.read(buf, sizeof buf);
            if (n > 0) out.append(buf, static_cast<size_t>(n));
            return out.size() >= expected;
        },
        kArrivalMs);
    return out;
}

TEST(SerialDevice, OpensExclusivelyAndReleasesOnClose) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    SerialDevice a;
    ASSERT_TRUE(a.open(pty.path));
    SerialDevice b;
    EXPECT_FALSE(b.open(pty.path));
    EXPECT_EQ(b.lastOpenError(), SerialDevice::OpenError::Busy);
    EXPECT_FALSE(SerialDevice::canOpen(pty.path));
    a.close();
    // The terminal's exclusive mode outlives the descriptor unless it is cleared: it must be.
    int exclusive = 1;
    ASSERT_EQ(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    EXPECT_TRUE(b.open(pty.path));
}

TEST(SerialDevice, NeverOpensADeviceAnotherProgramHolds) {
    Pty pty;
    // Another program that locked the device.
    {
        const int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        SerialDevice d;
        EXPECT_FALSE(d.open(pty.path));
        EXPECT_EQ(d.lastOpenError(), SerialDevice::OpenError::Busy);
        ::close(fd);
    }
    // Another program that set the terminal's exclusive mode (privileged users get past the kernel's
    // own check, so the device must ask).
    {
        const int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ioctl(fd, TIOCEXCL), 0);
        SerialDevice d;
        EXPECT_FALSE(d.open(pty.path));
        EXPECT_EQ(d.lastOpenError(), SerialDevice::OpenError::Busy);
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
    }
    // Probing writes nothing.
    EXPECT_TRUE(SerialDevice::canOpen(pty.path));
    EXPECT_EQ(pty.drain(), "");
}

TEST(SerialDevice, ReportsWhyItCannotOpen) {
    SerialDevice d;
    EXPECT_FALSE(d.open("/nonexistent/ttyUSB9"));
    EXPECT_EQ(d.lastOpenError(), SerialDevice::OpenError::NotFound);
    EXPECT_FALSE(d.open("/dev/null"));
    EXPECT_EQ(d.lastOpenError(), SerialDevice::OpenError::NotATerminal);
    EXPECT_FALSE(d.isOpen());
}

TEST(SerialDevice, RawLinePassesEveryByteUnchanged) {
    Pty pty;
    SerialDevice d;
    ASSERT_TRUE(d.open(pty.path));
    ASSERT_TRUE(d.applySettings({}));
    const std::string out("\x03\rVER\r\n\x11\x13\x07\x7f-> \x00\xff", 15);
    EXPECT_EQ(d.write(out.data(), out.size()), int64_t(out.size()));
    EXPECT_EQ(pty.drain(), out);

    const std::string in("OK\r\n>\x03\x13\x11\x00\xfe", 10);
    pty.send(in);
    EXPECT_EQ(readAll(d, in.size()), in);
    EXPECT_EQ(d.bytesWaiting(), 0);
    pty.send("12345");
    platform::waitUntil([&] { return d.bytesWaiting() >= 5; }, kArrivalMs);
    EXPECT_EQ(d.bytesWaiting(), 5);
    EXPECT_TRUE(d.purge(true, false));
    EXPECT_EQ(d.bytesWaiting(), 0);
}

TEST(SerialDevice, AppliesLineSettings) {
    Pty pty;
    SerialDevice d;
    ASSERT_TRUE(d.open(pty.path));
    platform::SerialSettings s;
    s.baudRate = 115200;
    s.dataBits = 7;
    s.parity = platform::SerialParity::Even;
    s.stopBits = platform::SerialStopBits::Two;
    s.xonXoffFlow = true;
    ASSERT_TRUE(d.applySettings(s));
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.slave, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B115200));
    // (A pseudo-terminal always keeps 8 bits without parity, so those two cannot be seen here.)
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
    EXPECT_EQ(t.c_cc[VMIN], 0);

    // Rates without a termios constant (14,400 and 256,000, which the port options offer) are set too.
    s = {};
    s.baudRate = 256000;
    EXPECT_TRUE(d.applySettings(s));
    s.baudRate = 14400;
    EXPECT_TRUE(d.applySettings(s));
}

TEST(SerialDevice, HangUpEndsReadingAndWriting) {
    Pty pty;
    SerialDevice d;
    ASSERT_TRUE(d.open(pty.path));
    ASSERT_TRUE(d.applySettings({}));
    char buf[16];
    EXPECT_EQ(d.read(buf, sizeof buf), 0);
    ::close(pty.slave);
    pty.slave = -1;
    pty.closeMaster();
    EXPECT_EQ(d.read(buf, sizeof buf), -1);
    EXPECT_EQ(d.write("x", 1), -1);
    EXPECT_FALSE(d.waitWritable(10));
}

// Whichever look at the line meets the hang-up first, the line counts as lost from then on: every
// later look fails at once, and a time-out is not waited for. Closing forgets it.
TEST(SerialDevice, AHangUpIsKeptAsALostLine) {
    struct Case {
        const char* name;
        bool (*look)(SerialDevice&);  // true when the look found the line usable
    };
    const Case cases[] = {
        {"check", [](SerialDevice& d) { return d.checkLine(); }},
        {"read", [](SerialDevice& d) {
             char buf[16];
             return d.read(buf, sizeof buf) >= 0;
         }},
        {"write", [](SerialDevice& d) { return d.write("x", 1) >= 0; }},
        {"wait for room", [](SerialDevice& d) { return d.waitWritable(60000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pty pty;
        SerialDevice d;
        ASSERT_TRUE(d.open(pty.path));
        ASSERT_TRUE(d.applySettings({}));
        EXPECT_TRUE(c.look(d));
        EXPECT_FALSE(d.lineLost());
        ::close(pty.slave);
        pty.slave = -1;
        pty.closeMaster();
        EXPECT_FALSE(c.look(d));
        EXPECT_TRUE(d.lineLost());
        EXPECT_FALSE(d.checkLine());
        EXPECT_EQ(d.write("x", 1), -1);
        EXPECT_FALSE(d.waitWritable(60000));
        d.close();
        EXPECT_FALSE(d.lineLost());
    }
}

// A line that is merely full is not lost: its owner decides, and says so.
TEST(SerialDevice, AFullLineIsNotALostOne) {
    Pty pty;
    SerialDevice d;
    ASSERT_TRUE(d.open(pty.path));
    ASSERT_TRUE(d.applySettings({}));
    const std::string chunk(4096, 'a');
    // The far end reads nothing: the line fills. The terminal layer moves what was written on behind
    // the writer's back, so a write that took nothing may still find room a moment later: the line is
    // full once a write takes nothing and no room follows.
    bool full = false;
    for (int i = 0; i < 10000 && !full; ++i) {
        const int64_t n = d.write(chunk.data(), chunk.size());
        ASSERT_GE(n, 0) << "a write to a full line is no error";
        full = n == 0 && !d.waitWritable(0);
    }
    ASSERT_TRUE(full);
    EXPECT_TRUE(d.checkLine());
    EXPECT_FALSE(d.lineLost());
    d.markLineLost();
    EXPECT_TRUE(d.lineLost());
    EXPECT_EQ(d.write("x", 1), -1);
}

}  // namespace
