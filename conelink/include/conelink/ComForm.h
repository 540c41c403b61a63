#pragma once
// The interface command layer: the port monitor `TCOMForm`, through which every byte to the cone
// interface passes during a test. It owns the serial component, assembles received bytes into lines,
// queues measurement lines with their time stamps for the decoder, recognises prompts and
// confirmations, and sends the commands of a test (reset, version check, CLEAR, DON, DRON, DOFF, the
// stream start). Waits never block the event loop.
#include "conelink/CommLog.h"
#include "conelink/CommPortDriver.h"
#include "conelink/DelayForm.h"
#include "conelink/ConeSession.h"
#include "conelink/PortLines.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace conelink {

class WaitPresenter;

// Measurement lines waiting for the decoder: the record, "," and the time stamp (and, during a
// dissipation test, "," and the milliseconds since its start), oldest first. The lines of one read
// share its moment; during a dissipation test they are spread evenly over the time since the read
// before (the last of them at the read itself), so that their times increase and no sample is taken
// for a second one at the same time.
using LineQueueType = std::deque<std::string>;

class TCOMForm : public QObject {
public:
    // A line longer than this without a line end (a wrong baud rate) is dropped and counted as a
    // decode failure (the session's countFailedLine; the field logger shows "Decode line error" at the
    // 1,000th).
    static constexpr std::size_t kMaxLineLength = LineAssembler::kMaxLength;

    // The reply words of a stream start: the beginnings of the stream records.
    static constexpr const char* kReplyWords[] = {"X,", "A,", "B,", "C,", "D,", "E,", "F,", "G,", "Z,", "@,"};
    // The command-mode code of the interface.
    static constexpr const char* kCommandModeCode = "718205";

    // `waits`: the presenter of the wait windows of its commands; null runs them unseen.
    // `s`: the logger state the layer reads its settings from and queues time stamps by.
    explicit TCOMForm(ConeSession& s, WaitPresenter* waits = nullptr, QObject* parent = nullptr);
    ~TCOMForm() override;

    // ---- Data model ----
    TCommPortDriver CommPortDriver;
    LineQueueType LineQueue;
    LineAssembler Received;  // the line being received
    std::string LastLine;
    std::string ExpectedEcho;
    bool PromptMode = false;
    bool PromptSeen = false;
    bool WaitPrompt = false;
    bool WaitOK = false;
    bool WaitEcho = false;
    bool WaitRecord = false;
    bool WaitLineEnd = false;
    bool WaitChar = false;
    char AwaitedChar = 0;
    // A prompt or a line end came after the echo of the typed prompt ">" (the version check's reply
    // that its second wait awaits; it may come with the echo, before that wait begins).
    bool ReplyAfterEcho = false;
    bool Streaming = false;
    bool ScanStarted = false;

    // Globals of the layer.
    std::string InterfaceVersion;
    bool VersionWait = false;
    bool RodLengthWait = false;    // STRDL reply awaited
    bool CommandModeWait = false;  // a number in command mode awaited
    int64_t CommandModeValue = -1;
    bool PulsePromptWait = false;  // the "-" prompt of the command mode awaited
    TrafficLog Traffic;            // SentTraffic, ReceivedTraffic
    TDelayForm Delay;              // the wait window of the commands, closed by the awaited reply

    // The monitor's status text ("Connected", "Disconnected", the connect error) and its buttons.
    QString Status;
    bool ConnectEnabled = true;
    bool DisconnectEnabled = false;

    // ---- Hooks of the recording window ----
    // The version reply arrived: the window shows "VER. #" + version.
    std::function<void(const QString& text)> onVersionShown;
    // A measurement line was queued: the window restarts its transmission watchdog and shows that a
    // signal is received.
    std::function<void()> onLineQueued;
    // Status text or buttons changed (the monitor window).
    std::function<void()> onStatusChanged;
    // The hourglass cursor on (true) and off around a send.
    std::function<void(bool)> onBusy;

    // ---- Operations ----
    // Every command fails at once, without waiting for a reply, when the port is closed or its line
    // has gone (CommPortDriver.LineLost()); a command's tries end at the first send that fails.
    // An interface out of reach (outOfReach()) gets one try of a reset or a confirmed command instead
    // of three; each try still waits its whole time.
    bool OpenPort();
    void ClosePort();
    bool SendText(std::string_view text);
    bool ResetInterface(bool report);
    bool SendCommandWait(const std::string& command, bool wait);
    bool SendCommand(const std::string& command, bool expectOk);
    bool SendCommandRetry(const std::string& command);
    bool ConnectAndCheckVersion();
    // Empties the line queue, stops the stream (reset) and sends CLEAR.
    bool SendClear();
    // SendClear for the end of a test: the lines already queued are kept, and so are those that arrive
    // until the interface answers the reset (the records it sent before it stopped), for the caller to
    // decode.
    bool SendClearKeepingLines();
    bool SendDon();
    bool SendDron();
    bool StartScan();
    bool ResetWithMessage();
    bool SendDoff();
    void ClearWaitFlags();
    void ClearLineQueue();

    // The stream command that StartScan sends for the current settings (empty when none).
    static std::string scanCommand(const ConeSession& s);
    ConeSession& session() const { return s_; }

    // The receive event of the serial component.
    void ReceiveData(const char* data, uint32_t size);

    // Texts of the monitor window (form table COMFRM).
    static QString formCaption();  // "COM Port Monitor"
    static QString connectCaption();
    static QString disconnectCaption();
    static QString quitCaption();

    // The port is open on a line that has not gone.
    bool portUsable() const;
    // The interface sent not a byte during a reset that failed all its tries (a cable cut on a line
    // that stays up), and nothing since. Its first byte, and opening the port, end this.
    bool outOfReach() const { return outOfReach_; }

private:
    bool clearInterface(bool keepLines);

    ConeSession& s_;
    WaitPresenter* waits_;
    bool outOfReach_ = false;
    uint64_t bytesHeard_ = 0;  // bytes received, counted so that a reset knows whether any came

    void setStatus(const QString& text, bool connected);
    void handleLineEnd();
    void handlePrompt(char c, bool lastOfEvent);
    void logReceivedChar(char c);
    void stampDissipationLines(std::size_t firstQueued);

    // The lines of the running read that wait for their dissipation time (queue positions).
    std::vector<std::size_t> dissipationLines_;
    // The dissipation test (its start tick) and the time in it (ms) of the last read that queued lines.
    int64_t dissipationReadStart_ = 0;
    double lastDissipationReadMs_ = 0;
};

}  // namespace conelink
