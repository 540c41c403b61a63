#pragma once
// A simulated cone on the master side of a pseudo-terminal.
//
// The cone answers the commands of the cone interface, of a USB cone with memory and of a mechanical
// cone's interface as the devices do, streams records, and can be told to misbehave: stay silent, stop
// streaming, send garbage, stop in the middle of a line or be unplugged (the pseudo-terminal closed).
// Every byte it receives is recorded.
//
// The cone runs on the event loop of the thread that created it (a socket notifier on the master
// side), so it answers while the code under test waits in platform::waitUntil. Replies are written at
// once when the command's terminator arrives; nothing depends on real time unless `streamIntervalMs`
// is set.
#include "platform/Clock.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace simcone {

enum class DeviceKind {
    Interface,            // surface interface of a cable or wireless cone: version holds "D"
    MechanicalInterface,  // interface of a mechanical cone: version holds "M"
    UsbMemoryCone,        // USB cone that logs into its own memory: version holds "P", has a serial
    UsbCone,              // USB cone without memory
};

// How the version is answered.
enum class VersionForm {
    OneLine,   // "VER <version>"
    TwoLines,  // "VER" followed by "<version>,<build>"
};

// How records are laid out.
enum class RecordForm {
    Classic,     // letter, first, second, depth counter, speed
    Usb,         // letter, first, second
    TotalForce,  // letter, first, second, depth counter, speed, 0, total-force count
};

struct StreamRecord {
    char letter = 'C';
    long first = 0;
    long second = 0;
    long depth = 0;       // mm
    double speed = 20.0;  // mm/s
    long force = 0;       // total-force raw count
};

// The text of a record in a form (without the line end). Speed is written with one decimal.
std::string formatRecord(const StreamRecord& r, RecordForm form);

class SimCone : public QObject {
    Q_OBJECT
public:
    explicit SimCone(DeviceKind kind = DeviceKind::Interface, QObject* parent = nullptr);
    ~SimCone() override;

    // False when the pseudo-terminal could not be created.
    bool isOpen() const { return masterFd_ >= 0; }
    // The device path a program opens (what a port map entry points at).
    const std::string& slavePath() const { return slavePath_; }
    DeviceKind kind() const { return kind_; }

    // ---- Configuration (defaults follow the kind) ----
    std::string version;  // "4.12D", "1.05M", "2.05P", "2.00U"
    VersionForm versionForm = VersionForm::OneLine;
    std::string versionBuild = "B17";  // second field of the two-line form
    bool echo = false;                 // echo each command line before the reply (USB cones do)
    long serial = 0;                   // sent as "SERIAL <n>" after the version line when above 0
    std::optional<std::string> rodLength = std::string("M");  // "M", "F" or a number; none: unsupported
    long pulseValue = 100;
    std::string commandModeCode = "718205";
    // When set, the cone greets a program that opens the port (purges its input, as when DTR rises)
    // with a prompt.
    bool promptOnOpen = false;
    // A typed ">" is echoed at once; the fresh prompt follows after this many real milliseconds
    // (0: at once).
    int splitReplyDelayMs = 30;
    // The cone's clock: the PC clock (platform::clock().now()) plus this many milliseconds. Setting the
    // clock keeps the milliseconds, so the cone reads exactly the time it was set to.
    int64_t clockOffsetMs = 0;
    // Seconds added to the time the cone echoes after "TIME hhnnss" (a cone that rounds).
    int timeEchoSkewSeconds = 0;
    // When set, the cone answers "DATE"/"TIME" with these texts instead of its clock.
    std::optional<std::string> dateReply;
    std::optional<std::string> timeReply;

    // ---- Streaming ----
    // Records sent in order after a stream start; the first at once, the others by sendRecords()
    // or by the stream timer. When the list is used up, the cone sends "Z" records.
    std::vector<StreamRecord> records;
    // Real-time interval of the stream timer; 0 = records only on sendRecords().
    int streamIntervalMs = 0;
    // Form of the records for "SCAN"/"SCANG"/"SCANF"; "SCAN E" always uses the total-force form.
    RecordForm recordForm = RecordForm::Classic;
    // Power-on lines ("@,nnnn,ssss") that the next stream start sends before any record.
    void queuePowerOn(const std::string& probeSerial8, int firstStep, int lines);
    std::vector<std::string> pendingPowerOnLines;

    bool streaming() const { return streaming_; }
    // How many of `records` were sent so far.
    std::size_t recordsSent() const { return nextRecord_; }
    bool inCommandMode() const { return commandMode_; }
    // The last stream command ("SCAN", "SCANG", "SCANF", "SCAN E").
    const std::string& streamCommand() const { return streamCommand_; }

    // ---- Scripting ----
    // Silent: the cone records what it receives and answers nothing.
    bool silent = false;
    // Replaces the answer to a command (the command's text without terminator). Return true when the
    // hook answered; false lets the cone answer as usual.
    std::function<bool(const std::string& command)> onCommand;

    // Sends the next `n` records (when streaming).
    void sendRecords(int n = 1);
    // Sends bytes or a line ("\r\n" added) as they are.
    void sendRaw(const std::string& bytes);
    void sendLine(const std::string& text) { sendRaw(text + "\r\n"); }
    // Sends the first half of the next record and stops streaming.
    void dropMidLine();
    // Stops streaming without a word.
    void stall() { streaming_ = false; }
    // Closes the pseudo-terminal, as when the cable is pulled.
    void unplug();
    // The cone's process stops without closing its line: it reads and sends nothing more, so what is
    // written to the port stays on the line until the line is full.
    void freeze();
    bool frozen() const { return frozen_; }

    // ---- What was received ----
    const std::string& received() const { return received_; }
    // The commands received: texts ended by CR (without it, LF dropped), and the control bytes
    // ETX ("\x03") and BEL ("\x07") as entries of their own.
    const std::vector<std::string>& commands() const { return commands_; }
    void clearReceived();
    int alarms() const { return alarms_; }
    // How often a program opened the port (purged the line's input).
    int opens() const { return opens_; }

    // Reads what waits on the master side now (the notifier does this on its own; tests call it to
    // process input without running an event loop). A frozen cone reads nothing.
    void pump();

    // The cone's clock now.
    QDateTime coneNow() const;

    // True while bytes are on their way: written by the program and not yet read by the cone, written
    // by the cone and not yet read by the program, or a reply the cone is about to send.
    bool linePending() const;

signals:
    void commandReceived(const QString& command);

private:
    void onReadable();
    void portOpened();
    void handleByte(char c);
    void handleCommand(const std::string& cmd);
    void reply(const std::string& cmd, const std::string& body, bool prompt = true);
    void startStream(const std::string& cmd);
    void sendNextRecord();
    void writeAll(const std::string& bytes);

    DeviceKind kind_;
    int masterFd_ = -1;
    int slaveFd_ = -1;  // kept open so the master never sees a hang-up between clients
    std::string slavePath_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* streamTimer_ = nullptr;

    std::string buffer_;
    std::string received_;
    std::vector<std::string> commands_;
    int alarms_ = 0;
    int opens_ = 0;
    int delayedReplies_ = 0;
    bool streaming_ = false;
    bool frozen_ = false;
    bool commandMode_ = false;
    std::string streamCommand_;
    size_t nextRecord_ = 0;
};

// A test clock that moves `stepMs` at every look, except while a watched cone's line is busy: time
// stands still while bytes are on their way, so a reply always comes within any wait, however slowly
// the machine runs, while a wait for a reply that never comes passes in a few looks. (After
// `maxHoldLooks` looks in a row with a busy line the clock moves anyway, so that bytes nobody reads
// cannot stop it for good.)
class QuietClock : public platform::Clock {
public:
    int64_t tickMs() const override;
    QDateTime now() const override;
    void advance(int64_t ms) { tick_ += ms; }
    void setNow(const QDateTime& t);
    void watch(const SimCone* cone) { cones_.push_back(cone); }
    void unwatchAll() { cones_.clear(); }

    int64_t stepMs = 50;
    int maxHoldLooks = 100;

private:
    std::vector<const SimCone*> cones_;
    mutable int64_t tick_ = 1000;
    mutable int held_ = 0;
    QDateTime start_ = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    int64_t startTick_ = 1000;
};

// A port map that holds only the given COM numbers (and no machine device), installed process-wide
// with platform::setPortMap.
void installPortMap(const std::map<int, std::string>& entries);

}  // namespace simcone
