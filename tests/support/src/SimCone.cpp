/*
 * Simulates a cone device on a pseudo-terminal: the program under test opens the slave path as its
 * serial port while SimCone reads and writes the master side. Incoming bytes are read in packet
 * mode, from the socket notifier or from pump(), then logged and fed one at a time to handleByte.
 * handleByte acts on control bytes and assembles carriage-return-ended commands for handleCommand,
 * and an onCommand hook may claim a command first. Replies leave through writeAll, and scan
 * commands start a record stream driven by a timer or by sendRecords. QuietClock advances fake
 * time only when no registered cone has line traffic pending.
 */
#include "simcone/SimCone.h"

#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/PortMap.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace simcone {

namespace {

// parseInt must accept the text, and any text containing '$' is rejected even when parseInt would
// take it.
bool isWholeNumber(const std::string& s) {
    return !s.empty() && platform::parseInt(s).has_value() && s.find('$') == std::string::npos;
}

std::string twoDigits(int v) {
    char buf[8];
    // Pads to two digits, so 7 becomes "07".
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string dateText(const QDateTime& t) {
    // The year is taken modulo 100, so 13 December 2026 gives "261213".
    return twoDigits(t.date().year() % 100) + twoDigits(t.date().month()) + twoDigits(t.date().day());
}

std::string timeText(const QDateTime& t) {
    return twoDigits(t.time().hour()) + twoDigits(t.time().minute()) + twoDigits(t.time().second());
}

// "yymmdd" / "hhnnss" into a moment; nothing when the text is no valid date or time.
std::optional<QDate> parseDate(const std::string& s) {
    if (s.size() != 6 || !isWholeNumber(s)) return std::nullopt;
    // Two-digit years fall in 2000 to 2099, and QDate rejects impossible days, so "240230" gives
    // nothing.
    const QDate d(2000 + std::stoi(s.substr(0, 2)), std::stoi(s.substr(2, 2)), std::stoi(s.substr(4, 2)));
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QTime> parseTime(const std::string& s) {
    if (s.size() != 6 || !isWholeNumber(s)) return std::nullopt;
    // QTime rejects an hour of 24 or a minute or second of 60, so "246000" gives nothing.
    const QTime t(std::stoi(s.substr(0, 2)), std::stoi(s.substr(2, 2)), std::stoi(s.substr(4, 2)));
    if (!t.isValid()) return std::nullopt;
    return t;
}

}  // namespace

// Usb stops after the letter and two values, Classic adds depth and speed to one decimal, and
// TotalForce also adds a zero field and the force; 'C',1200,35,1040,20.5,777 gives
// "C,1200,35,1040,20.5,0,777".
std::string formatRecord(const StreamRecord& r, RecordForm form) {
    std::string s(1, r.letter);
    s += "," + std::to_string(r.first) + "," + std::to_string(r.second);
    if (form == RecordForm::Usb) return s;
    s += "," + std::to_string(r.depth) + "," + platform::formatFixed(r.speed, 1);
    if (form == RecordForm::TotalForce) s += ",0," + std::to_string(r.force);
    return s;
}

SimCone::SimCone(DeviceKind kind, QObject* parent) : QObject(parent), kind_(kind) {
    // Each kind sets its version text. The USB kinds echo every command and use the short record
    // form, and only the memory cone reports a serial.
    switch (kind) {
    case DeviceKind::Interface: version = "4.12D"; break;
    case DeviceKind::MechanicalInterface: version = "1.05M"; break;
    case DeviceKind::UsbMemoryCone:
        version = "2.05P";
        echo = true;
        serial = 12345678;
        recordForm = RecordForm::Usb;
        break;
    case DeviceKind::UsbCone:
        version = "2.00U";
        echo = true;
        recordForm = RecordForm::Usb;
        break;
    }

    int master = -1;
    int slave = -1;
    char name[PATH_MAX] = {};
    // Without a pseudo-terminal the descriptors stay -1 and no notifier or timer is made, so
    // onReadable and writeAll do nothing.
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    // The slave side starts raw, so that nothing the cone writes is echoed back to it before a
    // program has set the line up.
    termios t{};
    if (::tcgetattr(slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Packet mode tells the cone when a program purges the line's input, which it does when it opens
    // the port: the moment a real device sees DTR rise.
    int packetMode = 1;
    ::ioctl(master, TIOCPKT, &packetMode);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    masterFd_ = master;
    slaveFd_ = slave;
    slavePath_ = name;
    // Fires whenever the program writes to its end; onReadable then drains everything waiting.
    notifier_ = new QSocketNotifier(masterFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { onReadable(); });
    streamTimer_ = new QTimer(this);
    // The timer runs only once startStream starts it with a positive interval, and each tick sends
    // one record while streaming.
    connect(streamTimer_, &QTimer::timeout, this, [this] {
        if (streaming_) sendNextRecord();
    });
}

SimCone::~SimCone() { unplug(); }

// The notifier is deleted before the master is closed, so it never reports a closed descriptor.
// Afterwards masterFd_ is -1, so every later read or write is a no-op and the program's reads
// fail. Calling unplug again does nothing more.
void SimCone::unplug() {
    streaming_ = false;
    if (streamTimer_) streamTimer_->stop();
    if (notifier_) {
        notifier_->setEnabled(false);
        delete notifier_;
        notifier_ = nullptr;
    }
    if (slaveFd_ >= 0) {
        ::close(slaveFd_);
        slaveFd_ = -1;
    }
    if (masterFd_ >= 0) {
        ::close(masterFd_);
        masterFd_ = -1;
    }
}

// Unlike unplug, the descriptors stay open: what the program sends waits unread in the line, and
// writeAll writes nothing while frozen.
void SimCone::freeze() {
    frozen_ = true;
    streaming_ = false;
    if (streamTimer_) streamTimer_->stop();
    if (notifier_) notifier_->setEnabled(false);
}

// Steps count down from firstStep, and odd steps carry the first four digits while even steps
// carry the rest: ("12345678", 3, 2) gives "@,0003,1234" and then "@,0002,5678".
void SimCone::queuePowerOn(const std::string& probeSerial8, int firstStep, int lines) {
    const std::string first = probeSerial8.substr(0, 4);
    const std::string second = probeSerial8.size() > 4 ? probeSerial8.substr(4, 4) : std::string();
    for (int i = 0; i < lines; ++i) {
        const int step = firstStep - i;
        char buf[32];
        std::snprintf(buf, sizeof buf, "@,%04d,", step);
        pendingPowerOnLines.push_back(buf + (step % 2 != 0 ? first : second));
    }
}

void SimCone::clearReceived() {
    received_.clear();
    commands_.clear();
}

void SimCone::pump() { onReadable(); }

void SimCone::onReadable() {
    if (masterFd_ < 0 || frozen_) return;
    char buf[513];
    for (;;) {
        // In packet mode every read begins with a status byte: TIOCPKT_DATA means data follows,
        // and anything else is a control packet with no data.
        const ssize_t n = ::read(masterFd_, buf, sizeof buf);
        if (n > 0) {
            if (buf[0] != TIOCPKT_DATA) {
                // The program flushing its input, as it does on opening the port, is taken as a
                // port open.
                if ((buf[0] & TIOCPKT_FLUSHREAD) != 0) portOpened();
                continue;
            }
            // The loop starts at 1 to skip the status byte, and each byte is logged before it is
            // handled, so received() also holds what a silent cone ignores.
            for (ssize_t i = 1; i < n; ++i) {
                received_.push_back(buf[i]);
                handleByte(buf[i]);
                if (masterFd_ < 0) return;  // a hook unplugged the cone
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EAGAIN: all read; EIO: no client has the slave open (cannot happen: we hold it)
    }
}

void SimCone::portOpened() {
    // The prompt is written only when promptOnOpen is set and the cone is not silent.
    ++opens_;
    if (promptOnOpen && !silent) writeAll("\r\n>");
}

void SimCone::handleByte(char c) {
    switch (c) {
    case '\x03':
        // Reset: streaming stops, command mode ends, a half-typed command is dropped.
        streaming_ = false;
        streamTimer_->stop();
        commandMode_ = false;
        buffer_.clear();
        // A reset is logged as a command of its own and is acted on even when silent. The "\r"
        // that usually follows becomes a separate empty command, so "\x03\r" yields "\x03" and "".
        commands_.push_back("\x03");
        emit commandReceived(QStringLiteral("\x03"));
        return;
    case '\x07':
        // A bell is counted and logged but gets no reply.
        ++alarms_;
        commands_.push_back("\x07");
        emit commandReceived(QStringLiteral("\x07"));
        return;
    // Line feeds are ignored, so "\r" and "\r\n" both end a command.
    case '\n': return;
    case '\r': {
        std::string cmd;
        // The swap leaves buffer_ empty for the next command.
        cmd.swap(buffer_);
        commands_.push_back(cmd);
        emit commandReceived(QString::fromLatin1(cmd.data(), static_cast<qsizetype>(cmd.size())));
        handleCommand(cmd);
        return;
    }
    default:
        buffer_.push_back(c);
        // "EXIT" leaves the command mode without a line end.
        if (commandMode_ && buffer_ == "EXIT") {
            buffer_.clear();
            commands_.push_back("EXIT");
            emit commandReceived(QStringLiteral("EXIT"));
            commandMode_ = false;
            // The hook may answer EXIT itself; otherwise a fresh prompt follows.
            if (!silent && !(onCommand && onCommand("EXIT"))) writeAll("\r\n>");
        }
        return;
    }
}

void SimCone::writeAll(const std::string& bytes) {
    size_t done = 0;
    // Keeps writing until every byte is out. A full line waits up to 200 ms at a time for room,
    // and writing stops once the cone is unplugged or frozen.
    while (masterFd_ >= 0 && !frozen_ && done < bytes.size()) {
        const ssize_t n = ::write(masterFd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{masterFd_, POLLOUT, 0};
            if (::poll(&p, 1, 200) > 0) continue;
        }
        break;  // the program does not read: what did not fit is lost, as on a wire
    }
}

void SimCone::sendRaw(const std::string& bytes) { writeAll(bytes); }

void SimCone::reply(const std::string& cmd, const std::string& body, bool prompt) {
    std::string out;
    if (echo) out += cmd + "\r\n";
    out += body;
    // The prompt is "-" in command mode and ">" otherwise.
    if (prompt) out += commandMode_ ? "-" : ">";
    writeAll(out);
}

// Setting the date or time changes only clockOffsetMs; the cone's clock always follows the
// platform clock plus that offset.
QDateTime SimCone::coneNow() const { return platform::clock().now().addMSecs(clockOffsetMs); }

void SimCone::handleCommand(const std::string& cmd) {
    if (silent) return;
    // A hook that returns true has answered the command itself, and nothing more is sent.
    if (onCommand && onCommand(cmd)) return;

    // Command mode of the interface (pulse value).
    if (cmd == commandModeCode) {
        // In command mode only STDEC reads or sets pulseValue, and any other text gets "?"; the
        // prompt stays "-".
        commandMode_ = true;
        writeAll("-");
        return;
    }
    if (commandMode_) {
        if (cmd == "STDEC") {
            writeAll("\r\n" + std::to_string(pulseValue) + "\r\n-");
            return;
        }
        if (cmd.rfind("STDEC ", 0) == 0) {
            const auto v = platform::parseInt(cmd.substr(6));
            // A non-numeric or non-positive value is ignored but still acknowledged.
            if (v && *v > 0) pulseValue = static_cast<long>(*v);
            writeAll("\r\n-");
            return;
        }
        writeAll("\r\n?\r\n-");
        return;
    }

    if (cmd.empty()) {
        // An empty line gets a fresh prompt with no echo.
        writeAll("\r\n>");
        return;
    }
    if (cmd == ">") {
        // The typed prompt comes back at once, the fresh prompt a moment later.
        writeAll(">");
        if (splitReplyDelayMs <= 0) {
            writeAll("\r\n>");
        } else {
            // The counter makes linePending report traffic until the delayed prompt has gone out.
            ++delayedReplies_;
            QTimer::singleShot(splitReplyDelayMs, this, [this] {
                --delayedReplies_;
                if (!silent) writeAll("\r\n>");
            });
        }
        return;
    }
    if (cmd == "VER") {
        std::string body;
        // OneLine gives "VER 4.12D"; the other form puts the version and versionBuild on a line of
        // their own.
        if (versionForm == VersionForm::OneLine)
            body = "VER " + version + "\r\n";
        else
            body = "VER\r\n" + version + "," + versionBuild + "\r\n";
        if (serial > 0) body += "SERIAL " + std::to_string(serial) + "\r\n";
        reply(cmd, body);
        return;
    }
    if (cmd == "CLEAR" || cmd == "DON" || cmd == "DRON" || cmd == "DOFF") {
        // These commands are only acknowledged.
        reply(cmd, "OK\r\n");
        return;
    }
    if (cmd == "SCAN" || cmd == "SCANG" || cmd == "SCANF" || cmd == "SCAN E") {
        startStream(cmd);
        return;
    }
    if (cmd == "STRDL" || cmd.rfind("STRDL ", 0) == 0) {
        // Without a rodLength the reply is an empty line. An argument of "M", "F" or a whole
        // number replaces the value, anything else is ignored, and the current value is answered.
        if (!rodLength) {
            reply(cmd, "\r\n");
            return;
        }
        if (cmd.size() > 6) {
            const std::string arg = cmd.substr(6);
            if (arg == "M" || arg == "F" || isWholeNumber(arg)) rodLength = arg;
        }
        reply(cmd, *rodLength + "\r\n");
        return;
    }
    if (cmd == "DATE") {
        // dateReply, when set, overrides the date computed from the clock.
        reply(cmd, (dateReply ? *dateReply : dateText(coneNow())) + "\r\n");
        return;
    }
    if (cmd == "TIME") {
        reply(cmd, (timeReply ? *timeReply : timeText(coneNow())) + "\r\n");
        return;
    }
    if (cmd.rfind("DATE ", 0) == 0) {
        const std::string arg = cmd.substr(5);
        if (const auto d = parseDate(arg)) {
            const QDateTime now = coneNow();
            // The offset moves by the distance from now to the same time of day on the new date,
            // so the time of day is kept.
            clockOffsetMs += now.msecsTo(QDateTime(*d, now.time()));
            reply(cmd, arg + "\r\n");
        } else {
            reply(cmd, "?\r\n");
        }
        return;
    }
    if (cmd.rfind("TIME ", 0) == 0) {
        const std::string arg = cmd.substr(5);
        if (const auto t = parseTime(arg)) {
            const QDateTime now = coneNow();
            // The parsed time has no milliseconds, so a clock at 01:18:04.750 set to 090507 reads
            // exactly 09:05:07 afterwards. The echo adds timeEchoSkewSeconds to the time that was
            // set.
            clockOffsetMs += now.msecsTo(QDateTime(now.date(), *t));
            reply(cmd, timeText(QDateTime(now.date(), *t).addSecs(timeEchoSkewSeconds)) + "\r\n");
        } else {
            reply(cmd, "?\r\n");
        }
        return;
    }
    // Any command not matched above gets "?".
    reply(cmd, "?\r\n");
}

void SimCone::startStream(const std::string& cmd) {
    streamCommand_ = cmd;
    streaming_ = true;
    if (echo) writeAll(cmd + "\r\n");
    // Queued power-on lines go out together, once only, in place of the first record; otherwise
    // the first record is sent at once.
    if (!pendingPowerOnLines.empty()) {
        std::string out;
        for (const auto& line : pendingPowerOnLines) out += line + "\r\n";
        pendingPowerOnLines.clear();
        writeAll(out);
    } else {
        sendNextRecord();
    }
    if (streamIntervalMs > 0) streamTimer_->start(streamIntervalMs);
}

void SimCone::sendNextRecord() {
    if (!streaming_) return;
    // "SCAN E" always streams the total-force form, whatever recordForm is.
    const RecordForm form = streamCommand_ == "SCAN E" ? RecordForm::TotalForce : recordForm;
    StreamRecord r;
    if (nextRecord_ < records.size()) {
        r = records[nextRecord_++];
    } else {
        // Once the scripted records run out, Z records with zero values follow at the last
        // scripted depth, or at 0 when none are scripted.
        r.letter = 'Z';
        r.first = 0;
        r.second = 0;
        r.depth = records.empty() ? 0 : records.back().depth;
        r.speed = 0;
    }
    writeAll(formatRecord(r, form) + "\r\n");
}

void SimCone::sendRecords(int n) {
    // Stops early if the stream ends between records.
    for (int i = 0; i < n && streaming_; ++i) sendNextRecord();
}

void SimCone::dropMidLine() {
    if (!streaming_) return;
    const RecordForm form = streamCommand_ == "SCAN E" ? RecordForm::TotalForce : recordForm;
    // Past the script an empty record is used. Only the first half of its line goes out, with no
    // line end, and the stream then ends.
    StreamRecord r = nextRecord_ < records.size() ? records[nextRecord_++] : StreamRecord{};
    const std::string line = formatRecord(r, form);
    writeAll(line.substr(0, line.size() / 2));
    streaming_ = false;
    streamTimer_->stop();
}

bool SimCone::linePending() const {
    // The line counts as busy when a delayed reply is due, or when the program has sent bytes the
    // cone has not yet read.
    if (delayedReplies_ > 0) return true;
    int n = 0;
    if (masterFd_ >= 0 && ::ioctl(masterFd_, FIONREAD, &n) == 0 && n > 0) return true;
    // What the cone sent counts only while a program holds the port (it keeps the terminal in
    // exclusive mode): bytes nobody will read are no traffic.
    int exclusive = 0;
    if (slaveFd_ < 0 || ::ioctl(slaveFd_, TIOCGEXCL, &exclusive) != 0 || exclusive == 0) return false;
    n = 0;
    return ::ioctl(slaveFd_, FIONREAD, &n) == 0 && n > 0;
}

// While any cone is busy the same tick is returned for up to maxHoldLooks calls, then time
// advances by stepMs regardless. With maxHoldLooks 3, three busy calls return the same tick and
// the fourth advances it.
int64_t QuietClock::tickMs() const {
    bool busy = false;
    for (const SimCone* c : cones_) busy = busy || c->linePending();
    if (busy && held_ < maxHoldLooks) {
        ++held_;
        return tick_;
    }
    held_ = 0;
    tick_ += stepMs;
    return tick_;
}

// Reads start_ plus the ticks counted since setNow last set it.
QDateTime QuietClock::now() const { return start_.addMSecs(tick_ - startTick_); }

void QuietClock::setNow(const QDateTime& t) {
    start_ = t;
    startTick_ = tick_;
}

void installPortMap(const std::map<int, std::string>& entries) {
    platform::PortMap map;
    // Each entry maps a port number to a device path.
    for (const auto& [n, path] : entries) map.setEntry(n, path);
    platform::setPortMap(&map);
}

}  // namespace simcone
