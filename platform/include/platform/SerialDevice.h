#pragma once
// A serial device (a COM port) on POSIX termios: opened exclusively, raw, non-blocking.
//
// Exclusive means: a device that another program holds is never opened, and so never written to.
// A holder is recognised by an advisory lock (flock) or by the terminal's exclusive mode (TIOCEXCL),
// which this class sets on the devices it opens and clears again when it closes them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class SerialParity { None, Odd, Even, Mark, Space };
enum class SerialStopBits { One, OneAndHalf, Two };

struct SerialSettings {
    uint32_t baudRate = 9600;  // any rate; rates without a termios constant use the kernel's custom rate
    int dataBits = 8;          // 5..8
    SerialParity parity = SerialParity::None;
    SerialStopBits stopBits = SerialStopBits::One;  // one and a half is taken as two on POSIX
    bool rtsCtsFlow = false;                        // hardware handshake
    bool xonXoffFlow = false;                       // software handshake (XON 17, XOFF 19)
    bool dtrOn = true;                              // DTR raised while open
    bool rtsOn = true;                              // RTS raised while open (without hardware handshake)
};

// Modem status lines, as bits.
enum SerialModemLine : unsigned { ModemCts = 1, ModemDsr = 2, ModemRing = 4, ModemCarrier = 8 };

class SerialDevice {
public:
    enum class OpenError { None, NotFound, Busy, AccessDenied, NotATerminal, Failed };

    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens `path` for reading and writing, non-blocking, not as the controlling terminal, exclusively.
    // Fails with Busy when another program holds the device. The line is left as it was; call
    // applySettings. Opening an open device closes it first.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    OpenError lastOpenError() const { return openError_; }
    const std::string& path() const { return path_; }
    int fd() const { return fd_; }

    // Raw mode (cfmakeraw) with the given line settings, receiver on, modem control lines ignored.
    bool applySettings(const SerialSettings& s);
    // Discards what waits in the input and/or output queue (tcflush). On a pseudo-terminal, whatever
    // was written has left the sender already (as on a wire once a byte is sent), so there is no
    // output to discard.
    bool purge(bool input, bool output);
    bool isPseudoTerminal() const { return pseudoTerminal_; }

    // Reads at most `max` bytes without waiting. Returns the count (0 when nothing waits), or -1 on an
    // error or when the other side has hung up.
    int64_t read(void* buf, size_t max);
    // Writes at most `size` bytes without waiting. Returns the count (0 when the output is full), or
    // -1 on an error or hang-up; -1 at once on a lost line.
    int64_t write(const void* data, size_t size);
    // Waits up to `ms` milliseconds until the device can take more output. False on time-out, error
    // or hang-up, and at once on a lost line.
    bool waitWritable(int ms);

    // True once the line has gone: the other side hung up (an adapter unplugged or switched off, the
    // far end of a pseudo-terminal closed) or a read or write failed with an error other than "try
    // again". It stays so until the device is closed or opened again.
    bool lineLost() const { return lost_; }
    // Looks at the line now, without waiting: false (and lineLost() from then on) when it has gone.
    bool checkLine();
    // Takes the line as gone from now on (its owner saw it take nothing for a whole write).
    void markLineLost() { lost_ = fd_ >= 0; }

    // Bytes in the driver's input queue (FIONREAD); -1 when closed or on error.
    int bytesWaiting() const;
    // Bytes in the driver's output queue (TIOCOUTQ); -1 when closed or on error.
    int bytesQueuedOut() const;

    bool setDtr(bool on);
    bool setRts(bool on);
    // SerialModemLine bits; 0 when closed or when the status cannot be read.
    unsigned modemLines() const;

    // True when the device can be opened exclusively now (opened and closed again at once; nothing is
    // written to it).
    static bool canOpen(const std::string& path);

private:
    bool setModemBit(int bit, bool on);

    int fd_ = -1;
    bool setExclusive_ = false;
    bool pseudoTerminal_ = false;
    bool lost_ = false;
    std::string path_;
    OpenError openError_ = OpenError::None;
};

}  // namespace platform
