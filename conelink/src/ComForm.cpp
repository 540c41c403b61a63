/*
 * Drives the serial link to an interface. Commands go out through SendText, and ReceiveData,
 * called by the port driver for each batch of bytes, sorts what comes back into prompt characters
 * ('>' or '-') and lines. Senders raise a wait flag such as WaitOK, WaitEcho, WaitPrompt or
 * WaitRecord, send, then wait on platform::waitUntil or a Delay form; the receive side clears the
 * flag and closes the form when the matching reply arrives. While Streaming is set each received
 * line is queued in LineQueue with a time stamp, which dissipation timing extends with a time of
 * its own. Traffic and outcomes go to Traffic.
 */
#include "conelink/ComForm.h"

#include "conelink/ConeSession.h"
#include "conelink/DelayForm.h"
#include "conelink/LinkTexts.h"
#include "lang/Text.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cmath>
#include <cctype>

namespace conelink {

namespace {

using platform::trimmed;
using platform::upper;

QString comText(int slot) { return lang::lng(texts::LuCOMFRM[slot]); }

bool contains(std::string_view hay, std::string_view needle) { return hay.find(needle) != std::string_view::npos; }

void errorBox(const QString& text) {
    platform::prompter().message(platform::MsgKind::Error, QString(), text, platform::Buttons::Ok);
}

}  // namespace

// Defaults to COM1 with no hardware flow control and a 100 ms poll; received bytes go straight to
// ReceiveData.
TCOMForm::TCOMForm(ConeSession& s, WaitPresenter* waits, QObject* parent)
    : QObject(parent), Traffic(s), s_(s), waits_(waits) {
    CommPortDriver.setPortName("\\\\.\\COM1");
    CommPortDriver.setHwFlow(THwFlowControl::hfNONE);
    CommPortDriver.setPollingDelay(100);
    CommPortDriver.OnReceiveData = [this](const char* data, uint32_t size) { ReceiveData(data, size); };
    Status = lang::lng(texts::LfCOMFRM[1]);
}

// Unhooks the receiver so the driver cannot call into a destroyed form.
TCOMForm::~TCOMForm() {
    CommPortDriver.OnReceiveData = nullptr;
}

QString TCOMForm::formCaption() { return lang::lng(texts::LfCOMFRM[0]); }
QString TCOMForm::connectCaption() { return lang::lng(texts::LfCOMFRM[2]); }
QString TCOMForm::disconnectCaption() { return lang::lng(texts::LfCOMFRM[3]); }
QString TCOMForm::quitCaption() { return lang::lng(texts::LfCOMFRM[4]); }

// The connect and disconnect controls are kept opposite: exactly one of them is enabled.
void TCOMForm::setStatus(const QString& text, bool connected) {
    Status = text;
    ConnectEnabled = !connected;
    DisconnectEnabled = connected;
    if (onStatusChanged) onStatusChanged();
}

// A new open forgets an earlier out-of-reach verdict, so resets get their full tries again. A
// failed open changes the status text but leaves the controls as they were.
bool TCOMForm::OpenPort() {
    outOfReach_ = false;
    if (CommPortDriver.Connect()) {
        setStatus(comText(0), true);
        return true;
    }
    Status = comText(1);
    if (onStatusChanged) onStatusChanged();
    return false;
}

bool TCOMForm::portUsable() const { return CommPortDriver.Connected() && !CommPortDriver.LineLost(); }

void TCOMForm::ClosePort() {
    CommPortDriver.Disconnect();
    setStatus(comText(2), false);
}

// True only when every byte was handed to the driver. The text is logged either way, and onBusy
// brackets the whole send.
bool TCOMForm::SendText(std::string_view text) {
    if (onBusy) onBusy(true);
    bool ok = false;
    if (CommPortDriver.Connected()) {
        CommPortDriver.PurgeBuffers(false, true);
        const int64_t start = platform::clock().tickMs();
        size_t sent = 0;
        for (;;) {
            sent += CommPortDriver.SendData(text.data() + sent, static_cast<uint32_t>(text.size() - sent));
            if (sent >= text.size()) {
                ok = true;
                break;
            }
            // What did not go out is sent again (only the rest, so no byte reaches the interface
            // twice) until 3 s have passed; never on a line that has gone.
            if (platform::clock().tickMs() - start > 3000 || !portUsable()) break;
        }
    }
    Traffic.logSent(text);
    if (onBusy) onBusy(false);
    return ok;
}

// Sends ^C and CR and waits up to 1 s for a prompt, at most three times. If no byte at all arrived
// during these tries the interface is marked out of reach, which limits later resets to one try
// and stops SendCommandRetry early. The logged wait is that of the last try.
bool TCOMForm::ResetInterface(bool report) {
    WaitPrompt = true;
    int64_t waited = 0;
    bool ok = false;
    const uint64_t heardBefore = bytesHeard_;
    for (int attempt = 0; attempt < 3 && !ok; ++attempt) {
        // No further try for an interface out of reach (a byte from it during this try brings them back).
        if (attempt > 0 && outOfReach_) break;
        const int64_t start = platform::clock().tickMs();
        // A reset that did not go out gets no answer: no wait, and no further try on that line.
        const bool sent = SendText("\x03\r");
        if (sent) platform::waitUntil([this] { return !WaitPrompt; }, 1000);
        waited = platform::clock().tickMs() - start;
        ok = !WaitPrompt;
        if (!sent) break;
    }
    if (!ok && bytesHeard_ == heardBefore) outOfReach_ = true;
    if (!ok && report) errorBox(QStringLiteral("Reset interface error."));
    // A prompt that comes later must not count for the next waiter.
    WaitPrompt = false;
    Traffic.logMessage(
        (ok ? "Reset interface. Wait time for interface: " : "Reset interface FAILED. Wait time for interface: ") +
        std::to_string(waited));
    return ok;
}

// With wait, WaitRecord is raised before sending so that a fast reply is not missed; the Delay
// form lasts up to 2.5 s and closes when a line holds one of kReplyWords. True only if such a line
// came.
bool TCOMForm::SendCommandWait(const std::string& command, bool wait) {
    if (!wait) return SendText(command + "\r");
    WaitRecord = true;
    if (!SendText(command + "\r")) return false;
    Delay.ShowDelayForm(
        waits_, comText(3) + QString::fromLatin1(command.data(), qsizetype(command.size())) + comText(4), 2500, false);
    return !WaitRecord;
}

// With expectOk this waits up to 2 s for a line containing "OK"; otherwise for the command's echo,
// which is a line containing it or, for ">", the prompt itself. Both flags are dropped afterwards
// so that a late reply cannot end another wait.
bool TCOMForm::SendCommand(const std::string& command, bool expectOk) {
    if (expectOk) {
        WaitOK = true;
    } else {
        WaitEcho = true;
        ExpectedEcho = command;
    }
    const int64_t start = platform::clock().tickMs();
    bool ok = SendText(command + "\r");
    if (ok) ok = platform::waitUntil([this, expectOk] { return expectOk ? !WaitOK : !WaitEcho; }, 2000);
    const int64_t waited = platform::clock().tickMs() - start;
    Traffic.logMessage("Command: " + command +
                       (ok ? " Wait time for interface: " : " FAILED. Wait time for interface: ") +
                       std::to_string(waited));
    WaitOK = false;
    WaitEcho = false;
    return ok;
}

// Up to three SendCommand tries expecting OK; after the last failure an error box names the
// command.
bool TCOMForm::SendCommandRetry(const std::string& command) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (SendCommand(command, true)) return true;
        // The line has gone, or the interface has not answered since a failed reset: another try
        // would not reach it either.
        if (!portUsable() || outOfReach_) break;
    }
    errorBox(comText(5) + QString::fromLatin1(command.data(), qsizetype(command.size())) + comText(6));
    return false;
}

// Handshake order: open the port, pause 1 s, send ">" and wait for its echo, then wait up to 5 s
// for a further prompt or line. VER is sent, with up to 5 s for handleLineEnd to read the version,
// only if a prompt character arrived while PromptMode was set, the echoed '>' included. The result
// rests on that prompt alone: a missing version still counts as connected.
bool TCOMForm::ConnectAndCheckVersion() {
    InterfaceVersion.clear();
    ReplyAfterEcho = false;
    PromptMode = true;
    PromptSeen = false;
    WaitPrompt = true;
    bool result = false;
    if (OpenPort()) {
        Delay.ShowDelayForm(waits_, comText(8), 1000, true);
        if (SendCommand(">", false)) {
            WaitPrompt = true;
            // A prompt or line end that came with the echo has ended this wait already.
            if (!ReplyAfterEcho) Delay.ShowDelayForm(waits_, comText(9), 5000, true);
            if (PromptSeen) {
                PromptMode = false;
                VersionWait = true;
                SendText("VER\r\n");
                platform::waitUntil([this] { return !VersionWait; }, 5000);
                VersionWait = false;
            }
            result = PromptSeen;
        }
    }
    WaitPrompt = false;
    PromptMode = false;
    if (!result) errorBox(comText(10) + QLatin1Char('\r') + comText(11));
    return result;
}

// Drops every queued line before clearing.
bool TCOMForm::SendClear() {
    LineQueue.clear();
    return clearInterface(false);
}

bool TCOMForm::SendClearKeepingLines() { return clearInterface(true); }

bool TCOMForm::clearInterface(bool keepLines) {
    const bool streaming = keepLines && Streaming;
    ClearWaitFlags();
    // The records the interface sent before the reset arrive before its prompt: while the reset waits
    // for the prompt they are still queued. The empty line of its answer is no record.
    Streaming = streaming;
    const auto queued = static_cast<std::ptrdiff_t>(LineQueue.size());
    ResetInterface(true);
    Streaming = false;
    // An empty line queued while streaming becomes "," and its stamp, hence the test on a leading
    // comma. Only lines added during the reset are filtered; those queued before it stay.
    LineQueue.erase(std::remove_if(LineQueue.begin() + queued, LineQueue.end(),
                                   [](const std::string& l) { return l.empty() || l.front() == ','; }),
                    LineQueue.end());
    const bool ok = SendCommandRetry("CLEAR");
    if (!ok) errorBox(comText(12));
    return ok;
}

bool TCOMForm::SendDon() {
    ResetInterface(true);
    return SendCommandRetry("DON");
}

bool TCOMForm::SendDron() {
    ResetInterface(true);
    return SendCommandRetry("DRON");
}

// Transmission modes 0, 1 and 2 give SCANF, SCAN and SCANG, and any other mode an empty command;
// total force replaces any of them with "SCAN E".
std::string TCOMForm::scanCommand(const ConeSession& s) {
    std::string cmd;
    switch (s.TransmissionMode) {
    case 0: cmd = "SCANF"; break;
    case 1: cmd = "SCAN"; break;
    case 2: cmd = "SCANG"; break;
    default: break;
    }
    if (s.TotalForceEnabled) cmd = "SCAN E";
    return cmd;
}

// Mode 0 sends the scan without waiting for a reply word; other modes need one within 2.5 s. On
// success Streaming makes every received line go into the queue.
bool TCOMForm::StartScan() {
    const bool wait = s_.TransmissionMode != 0;
    if (SendCommandWait(scanCommand(s_), wait)) {
        Streaming = true;
        ScanStarted = true;
        return true;
    }
    Streaming = false;
    errorBox(comText(13));
    return false;
}

bool TCOMForm::ResetWithMessage() {
    const bool ok = ResetInterface(true);
    ClearWaitFlags();
    // The pause for the interface to settle after its reset; none on a line that has gone.
    if (portUsable()) ShowAbortWait(waits_, 500);
    if (!ok) errorBox(comText(14));
    return ok;
}

bool TCOMForm::SendDoff() {
    ResetInterface(true);
    const bool ok = SendCommandRetry("DOFF");
    if (!ok) errorBox(comText(15));
    return ok;
}

// Leaves LineQueue and the version, rod length, command mode and pulse prompt waits as they are.
void TCOMForm::ClearWaitFlags() {
    Received.clear();
    LastLine.clear();
    ExpectedEcho.clear();
    PromptMode = false;
    WaitPrompt = false;
    WaitOK = false;
    WaitEcho = false;
    WaitRecord = false;
    WaitLineEnd = false;
    WaitChar = false;
    AwaitedChar = 0;
    Streaming = false;
    ScanStarted = false;
}

void TCOMForm::ClearLineQueue() {
    LineQueue.clear();
    ClearWaitFlags();
}

void TCOMForm::logReceivedChar(char c) { Traffic.logReceived(std::string_view(&c, 1)); }

// Any byte clears the out-of-reach verdict. Prompt characters never enter a line; everything else
// goes through the line assembler. A character awaited with WaitChar closes the delay form after
// it was handled, and dissipation times are stamped once for the whole batch.
void TCOMForm::ReceiveData(const char* data, uint32_t size) {
    if (size > 0) {
        bytesHeard_ += size;
        outOfReach_ = false;
    }
    const std::size_t queuedBefore = LineQueue.size();
    dissipationLines_.clear();
    for (uint32_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '>' || c == '-') {
            handlePrompt(c, i + 1 == size);
        } else {
            switch (Received.feed(c)) {
            case LineAssembler::Fed::TookBack: Traffic.logReceived("[BACKSPACE]"); break;
            case LineAssembler::Fed::LineEnded: handleLineEnd(); break;
            case LineAssembler::Fed::Added: logReceivedChar(c); break;
            case LineAssembler::Fed::Dropped:
                // No line end in sight (a wrong baud rate or a broken line): what came is dropped.
                logReceivedChar(c);
                s_.countFailedLine();
                break;
            case LineAssembler::Fed::Ignored: break;
            }
        }
        if (WaitChar && c == AwaitedChar) {
            WaitChar = false;
            Delay.CloseDelayForm();
        }
    }
    stampDissipationLines(queuedBefore);
}

// Lines queued in this batch during dissipation timing get times spread evenly from the last read
// to now, in ms since DissipationStartTick and rounded to 0.001. Example: last read 1000, now 1300
// and three lines give 1100, 1200 and 1300. A changed DissipationStartTick starts the spread from
// 0 again.
void TCOMForm::stampDissipationLines(std::size_t firstQueued) {
    if (dissipationLines_.empty()) return;
    if (dissipationReadStart_ != s_.DissipationStartTick) {
        dissipationReadStart_ = s_.DissipationStartTick;
        lastDissipationReadMs_ = 0;
    }
    const double prev = lastDissipationReadMs_;
    const auto k = static_cast<double>(dissipationLines_.size());
    double now = static_cast<double>(platform::clock().tickMs() - s_.DissipationStartTick);
    // A read at the same moment as the one before still gets times after it.
    if (now <= prev) now = prev + 0.001 * k;
    for (std::size_t i = 0; i < dissipationLines_.size(); ++i) {
        const std::size_t at = dissipationLines_[i];
        // The queue may have been emptied meanwhile (a command cleared it while the line was handled).
        if (at < firstQueued || at >= LineQueue.size()) continue;
        const double ms = std::round((prev + (now - prev) * static_cast<double>(i + 1) / k) * 1000.0) / 1000.0;
        LineQueue[at] += ',';
        LineQueue[at] += platform::formatGeneral(ms);
    }
    lastDissipationReadMs_ = now;
    dissipationLines_.clear();
}

void TCOMForm::handleLineEnd() {
    const std::string line = Received.line();
    ReplyAfterEcho = true;
    if (WaitPrompt) Delay.CloseDelayForm();
    if (WaitLineEnd) {
        Delay.CloseDelayForm();
        WaitLineEnd = false;
    }
    // The version is read in two shapes: after an echoed "VER" line, the text before the first
    // comma ("2.31,x" gives "2.31"); or on a line containing VER, the text after the first blank
    // ("VER 2.31" gives "2.31"). When both apply, the second wins.
    if (VersionWait) {
        std::string version;
        bool found = false;
        const auto comma = line.find(',');
        if (upper(trimmed(LastLine)) == "VER" && comma != std::string::npos) {
            std::string v = trimmed(std::string_view(line).substr(0, comma));
            if (!v.empty()) {
                version = v;
                found = true;
            }
        }
        const auto blank = line.find(' ');
        if (contains(upper(line), "VER") && blank != std::string::npos) {
            std::string v = trimmed(std::string_view(line).substr(blank + 1));
            if (!v.empty()) {
                version = v;
                found = true;
            }
        }
        if (found) {
            InterfaceVersion = version;
            VersionWait = false;
            if (onVersionShown) onVersionShown(QStringLiteral("VER. #") + lang::lng(InterfaceVersion.c_str()));
        }
    }
    // "M" sets 10000 and "F" 3048; any other answer must be an integer within 32-bit range, or the
    // wait goes on.
    if (RodLengthWait) {
        const std::string t = upper(trimmed(line));
        if (t == "M") {
            s_.RodLengthValue = 10000;
            RodLengthWait = false;
        } else if (t == "F") {
            s_.RodLengthValue = 3048;
            RodLengthWait = false;
        } else if (const auto n = platform::parseInt(t); n && *n >= INT32_MIN && *n <= INT32_MAX) {
            s_.RodLengthValue = static_cast<int32_t>(*n);
            RodLengthWait = false;
        }
    }
    // An integer equal to kCommandModeCode does not end the wait; any other integer is taken as
    // the value.
    if (CommandModeWait) {
        const auto n = platform::parseInt(line);
        if (n && *n != platform::parseIntDef(kCommandModeCode, 0)) {
            CommandModeValue = *n;
            CommandModeWait = false;
        }
    }
    // Queued as the line, a comma and the GetTimeStamp value; the queue index is noted before the
    // push, so it points at this line.
    if (Streaming) {
        const int64_t stamp = GetTimeStamp(s_);
        std::string queued = line;
        queued += ',';
        queued += std::to_string(stamp);
        // During a dissipation test the time in it follows once the read is complete.
        if (s_.DissipationTiming) dissipationLines_.push_back(LineQueue.size());
        LineQueue.push_back(std::move(queued));
        if (onLineQueued) onLineQueued();
        Traffic.logReceived("[CR]," + std::to_string(stamp));
    }
    Traffic.endReceivedLine();
    if (WaitOK && contains(line, "OK")) {
        WaitOK = false;
        Delay.CloseDelayForm();
    }
    if (WaitEcho && contains(line, ExpectedEcho)) {
        WaitEcho = false;
        Delay.CloseDelayForm();
    }
    if (WaitRecord) {
        for (const char* word : kReplyWords) {
            if (contains(line, word)) {
                WaitRecord = false;
                Delay.CloseDelayForm();
                break;
            }
        }
    }
    // Stored last, so that the version check above compares with the line before, such as the
    // echoed VER.
    LastLine = line;
}

// A '>' answering an echo wait for ">" ends it and marks no reply yet; any other prompt counts as
// a reply after the echo. A '-' ends PulsePromptWait only as the last byte of its batch.
void TCOMForm::handlePrompt(char c, bool lastOfEvent) {
    if (WaitEcho && ExpectedEcho == ">") {
        WaitEcho = false;
        ReplyAfterEcho = false;
    } else {
        ReplyAfterEcho = true;
    }
    if (PromptMode) PromptSeen = true;
    logReceivedChar(c);
    if (WaitPrompt) {
        Delay.CloseDelayForm();
        WaitPrompt = false;
    }
    if (PulsePromptWait && c == '-' && lastOfEvent) PulsePromptWait = false;
}

}  // namespace conelink
