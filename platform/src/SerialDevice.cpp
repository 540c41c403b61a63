/*
 * Drives a serial terminal through POSIX calls. open takes the device non-blocking, locked and
 * exclusive; applySettings then puts it in raw mode with the asked framing, speed and flow
 * control; read, write and the queue and modem-line queries act on the held descriptor. A failed
 * read or write, or a hang-up reported by poll, sets lost_. After that, read, write and
 * waitWritable refuse until close and a new open clear it. close undoes the exclusive mode and the
 * lock in the reverse order open took them, and the destructor calls it.
 */
#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>

namespace platform {

namespace {

// The kernel's termios with explicit speeds (struct termios2 of <asm/termbits.h>, which cannot be
// included beside <termios.h>). Used only for rates that have no B-constant.
#if defined(__linux__) && \
    (defined(__x86_64__) || defined(__aarch64__) || defined(__i386__) || defined(__arm__) || defined(__riscv))
#define TERRAVA_HAVE_TERMIOS2 1
// Mirrors the kernel's termios2 field by field, because the ioctl numbers below encode its size;
// the static_assert stops a build whose layout differs.
struct KernelTermios2 {
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};
static_assert(sizeof(KernelTermios2) == 44, "kernel termios2 layout");
constexpr unsigned long kTcGets2 = _IOR('T', 0x2A, KernelTermios2);
constexpr unsigned long kTcSets2 = _IOW('T', 0x2B, KernelTermios2);
constexpr tcflag_t kCBaud = 0010017;
constexpr tcflag_t kBOther = 0010000;
#endif

// Maps a rate in bits per second to its termios B-constant. B0 means there is none (250000, for
// example), which sends applySettings to the termios2 path.
speed_t speedConstant(uint32_t rate) {
    switch (rate) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
#ifdef B460800
    case 460800: return B460800;
#endif
#ifdef B500000
    case 500000: return B500000;
#endif
#ifdef B576000
    case 576000: return B576000;
#endif
#ifdef B921600
    case 921600: return B921600;
#endif
#ifdef B1000000
    case 1000000: return B1000000;
#endif
    default: return B0;
    }
}

// The poll events that tell a line has gone.
constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;

int retryIoctl(int fd, unsigned long req, void* arg) {
    int r;
    do {
        r = ::ioctl(fd, req, arg);
    } while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

SerialDevice::~SerialDevice() { close(); }

// Whatever was open before is closed first, even when this open then fails. On any failure the new
// descriptor is closed again and openError_ tells why: an existing path that is not a terminal,
// for example, gives NotATerminal.
bool SerialDevice::open(const std::string& path) {
    close();
    openError_ = OpenError::None;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR: openError_ = OpenError::NotFound; break;
        case EBUSY: openError_ = OpenError::Busy; break;
        case EACCES:
        case EPERM: openError_ = OpenError::AccessDenied; break;
        default: openError_ = OpenError::Failed; break;
        }
        return false;
    }
    if (!::isatty(fd)) {
        ::close(fd);
        openError_ = OpenError::NotATerminal;
        return false;
    }
    // A program that holds the device in exclusive mode: privileged users are let through by the
    // kernel, so ask the terminal itself.
#ifdef TIOCGEXCL
    int exclusive = 0;
    if (retryIoctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
        ::close(fd);
        openError_ = OpenError::Busy;
        return false;
    }
#endif
    // The non-blocking flock makes a second claim by a program that also uses flock fail at once
    // with Busy instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        openError_ = OpenError::Busy;
        return false;
    }
    // Remembered only when it succeeded, so close clears exclusive mode only if this object set
    // it.
    setExclusive_ = retryIoctl(fd, TIOCEXCL, nullptr) == 0;
    struct stat st {};
    // Device major numbers 136 to 143 are taken as pseudo-terminals; purge depends on this flag.
    pseudoTerminal_ = ::fstat(fd, &st) == 0 && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
    fd_ = fd;
    path_ = path;
    return true;
}

void SerialDevice::close() {
    if (fd_ < 0) return;
    // The exclusive mode outlives this descriptor as long as the terminal exists (a pseudo-terminal
    // whose other side stays open), so it is cleared explicitly.
    if (setExclusive_) retryIoctl(fd_, TIOCNXCL, nullptr);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    setExclusive_ = false;
    pseudoTerminal_ = false;
    lost_ = false;
}

// Starts from raw mode each time, so settings from an earlier call or another program do not leak
// through. Standard rates go in through tcsetattr; any other rate is applied afterwards through
// termios2, and fails where that is not built in.
bool SerialDevice::applySettings(const SerialSettings& s) {
    if (fd_ < 0) return false;
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return false;
    ::cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
#ifdef CMSPAR
    t.c_cflag &= ~CMSPAR;
#endif
    switch (s.dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (s.parity) {
    case SerialParity::None: break;
    case SerialParity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case SerialParity::Even: t.c_cflag |= PARENB; break;
#ifdef CMSPAR
    // Sticky parity through CMSPAR: with PARODD the parity bit is always 1, without it always 0.
    case SerialParity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialParity::Space: t.c_cflag |= PARENB | CMSPAR; break;
#else
    case SerialParity::Mark:
    case SerialParity::Space: return false;
#endif
    }
    if (s.stopBits != SerialStopBits::One) t.c_cflag |= CSTOPB;
    if (s.rtsCtsFlow) t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (s.xonXoffFlow) {
        t.c_iflag |= IXON | IXOFF;
        t.c_cc[VSTART] = 17;
        t.c_cc[VSTOP] = 19;
    }
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;

    const speed_t constant = speedConstant(s.baudRate);
    if (constant != B0) {
        ::cfsetispeed(&t, constant);
        ::cfsetospeed(&t, constant);
    }
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
    // The tcsetattr above kept the old speed. Here the speed bits are swapped for BOTHER and the
    // exact rate is set in both directions, for example 250000.
    if (constant == B0) {
#ifdef TERRAVA_HAVE_TERMIOS2
        KernelTermios2 t2{};
        if (retryIoctl(fd_, kTcGets2, &t2) != 0) return false;
        t2.c_cflag &= ~kCBaud;
        t2.c_cflag |= kBOther;
        t2.c_ispeed = s.baudRate;
        t2.c_ospeed = s.baudRate;
        if (retryIoctl(fd_, kTcSets2, &t2) != 0) return false;
#else
        return false;
#endif
    }
    // Modem lines are best effort: pseudo-terminals and some adapters have none.
    setModemBit(TIOCM_DTR, s.dtrOn);
    // With hardware flow control the driver owns RTS, so rtsOn is applied only without it.
    if (!s.rtsCtsFlow) setModemBit(TIOCM_RTS, s.rtsOn);
    return true;
}

bool SerialDevice::purge(bool input, bool output) {
    if (fd_ < 0) return false;
    // On a pseudo-terminal only input is ever flushed, so purge(true, true) there flushes input
    // alone. Asking for neither succeeds without a call.
    if (pseudoTerminal_) output = false;
    if (input && output) return ::tcflush(fd_, TCIOFLUSH) == 0;
    if (input) return ::tcflush(fd_, TCIFLUSH) == 0;
    if (output) return ::tcflush(fd_, TCOFLUSH) == 0;
    return true;
}

// Returns the bytes read, 0 when nothing is waiting, or -1 once the line is closed or lost. Any
// read error other than EINTR or EAGAIN marks it lost until reopened.
int64_t SerialDevice::read(void* buf, size_t max) {
    if (fd_ < 0 || lost_) return -1;
    if (max == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buf, max);
        if (n >= 0) {
            // 0 from a terminal in raw, non-blocking mode means nothing waits, except after a hang-up,
            // which poll reports.
            if (n == 0 && !checkLine()) return -1;
            return n;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        lost_ = true;
        return -1;
    }
}

// Returns the bytes taken, which can be fewer than size, 0 when the output queue is full, and -1
// when the line is closed or lost.
int64_t SerialDevice::write(const void* data, size_t size) {
    if (fd_ < 0 || lost_) return -1;
    if (size == 0) return 0;
    for (;;) {
        const ssize_t n = ::write(fd_, data, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        lost_ = true;
        return -1;
    }
}

// Waits up to ms for room to write: 0 polls once, and a negative value waits without limit. A
// hang-up or error event marks the line lost and makes the result false, even when POLLOUT is set
// too.
bool SerialDevice::waitWritable(int ms) {
    if (fd_ < 0 || lost_) return false;
    pollfd p{fd_, POLLOUT, 0};
    int r;
    do {
        r = ::poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    if (r > 0 && (p.revents & kGone) != 0) lost_ = true;
    return r > 0 && !lost_ && (p.revents & POLLOUT) != 0;
}

bool SerialDevice::checkLine() {
    waitWritable(0);  // notes a hang-up
    return fd_ >= 0 && !lost_;
}

int SerialDevice::bytesWaiting() const {
    if (fd_ < 0) return -1;
    int n = 0;
    if (retryIoctl(fd_, FIONREAD, &n) != 0) return -1;
    return n;
}

int SerialDevice::bytesQueuedOut() const {
    if (fd_ < 0) return -1;
    int n = 0;
    if (retryIoctl(fd_, TIOCOUTQ, &n) != 0) return -1;
    return n;
}

bool SerialDevice::setModemBit(int bit, bool on) {
    if (fd_ < 0) return false;
    int b = bit;
    return retryIoctl(fd_, on ? TIOCMBIS : TIOCMBIC, &b) == 0;
}

bool SerialDevice::setDtr(bool on) { return setModemBit(TIOCM_DTR, on); }
bool SerialDevice::setRts(bool on) { return setModemBit(TIOCM_RTS, on); }

// Translates the kernel's status into this class's Modem bits. A closed device or a failed query
// reads as no lines set.
unsigned SerialDevice::modemLines() const {
    if (fd_ < 0) return 0;
    int status = 0;
    if (retryIoctl(fd_, TIOCMGET, &status) != 0) return 0;
    unsigned lines = 0;
    if (status & TIOCM_CTS) lines |= ModemCts;
    if (status & TIOCM_DSR) lines |= ModemDsr;
    if (status & TIOCM_RI) lines |= ModemRing;
    if (status & TIOCM_CD) lines |= ModemCarrier;
    return lines;
}

// Probes with a full open in a throwaway object whose destructor closes it again, so a device
// already claimed by another user of the lock or exclusive mode fails the probe.
bool SerialDevice::canOpen(const std::string& path) {
    SerialDevice d;
    return d.open(path);
}

}  // namespace platform
