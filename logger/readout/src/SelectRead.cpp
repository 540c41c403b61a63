/*
 * Runs the memory read-out dialog: it dumps an interface's memory over ReadDriver into dumpPath,
 * or erases it, and exposes its state in fields that onChanged signals. Received bytes pass
 * through lines_, which calls onLine and onPrompt. onLine collects data and header lines while
 * Dumping, and a prompt finishes the dump by saving it, or finishes an erase. Five timers share
 * the flags Dumping, Erasing, NoData and InterfaceOk with the click handlers: Timer1 drives the
 * lamp, TimeOut and BrakDanych watch the transfer, and UsunTO and EraseT bound and animate the
 * erase. FormShow sets the port before any click, and FormClose stops the timers and the transfer.
 */
#include "readout/SelectRead.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "readout/Folders.h"
#include "readout/InterfaceDump.h"
#include "conelink/DelayForm.h"
#include "recording/LoggerSettings.h"
#include "recording/ConeSettings.h"
#include "conelink/ConeSession.h"
#include "recording/Settings.h"

namespace readout {

namespace {
using lang::lng;
namespace T = lang::vardex;

// slot picks an entry of T::LuMemoryRead, translated through lng.
QString lu(int slot) { return lng(T::LuMemoryRead[slot]); }

// An invisible pause in which the receive event keeps running.
void pause(conelink::TDelayForm& delay, conelink::WaitPresenter* waits, int64_t ms) {
    delay.ShowDelayForm(waits, QString(), ms, false);
}
// The visible one-second "Wait".
void visibleWait(conelink::TDelayForm& delay, conelink::WaitPresenter* waits) {
    delay.ShowDelayForm(waits, conelink::delayFormCaption(), 1000, true);
}
}  // namespace

SelectReadController::SelectReadController(const ReadOutParts& parts, conelink::WaitPresenter* waits, QObject* parent)
    : QObject(parent), parts_(parts), waits_(waits) {
    ReadDriver.setHwFlow(conelink::THwFlowControl::hfNONE);
    ReadDriver.OnReceiveData = [this](const char* data, uint32_t size) { ReadDriverReceiveData(data, size); };
    lines_.onLine = [this](const std::string& line) { return onLine(line); };
    lines_.onPrompt = [this] { return onPrompt(); };
    Timer1.onTimeout = [this] { Timer1Timer(); };
    TimeOut.onTimeout = [this] { TimeOutTimer(); };
    BrakDanych.onTimeout = [this] { BrakDanychTimer(); };
    UsunTO.onTimeout = [this] { UsunTOTimer(); };
    EraseT.onTimeout = [this] { EraseTTimer(); };
    // Timer1 runs from construction until FormClose and keeps the lamp and state text current.
    dumpPath = defaultDumpPath();
    stateText = lu(15);
    Timer1.start();
}

SelectReadController::~SelectReadController() {
    ReadDriver.OnReceiveData = nullptr;
    ReadDriver.Disconnect();
}

void SelectReadController::changed() {
    if (onChanged) onChanged();
}

QString SelectReadController::dumpCountText() const { return QStringLiteral("%1 bytes").arg(ReadBytes); }

void SelectReadController::FormShow() {
    ReadDriver.setPort(recording::ReadBasicSettings(parts_.alarms, parts_.folders, parts_.cone, parts_.session.IniFileName));
    // Clearing InterfaceOk makes the next read or erase check the interface again.
    InterfaceOk = false;
    changed();
}

void SelectReadController::FormClose() {
    // Every timer is stopped first, so none fires into a closed dialog. Ctrl-C goes out only when
    // a transfer is running.
    BrakDanych.stop();
    TimeOut.stop();
    UsunTO.stop();
    EraseT.stop();
    Timer1.stop();
    NoData = false;
    ReadLines.clear();
    if (ReadDriver.Connected()) {
        if (Dumping || Erasing) ReadDriver.SendString("\x03\r");
        ReadDriver.Disconnect();
    }
    Dumping = Erasing = false;
}

// Retries for up to about 3000 ms, purging driver buffers and pausing 10 ms between tries; a
// carriage return is always appended.
bool SelectReadController::Send(const std::string& command) {
    const int64_t start = platform::clock().tickMs();
    const std::string text = command + "\r";
    while (!ReadDriver.SendString(text)) {
        ReadDriver.PurgeBuffers(false, true);
        if (platform::clock().tickMs() - start > 3000) return false;
        platform::waitUntil([] { return false; }, 10);
    }
    return true;
}

bool SelectReadController::sendRepeated(const std::string& command) {
    // Up to three Send attempts, stopping early if the port drops, so a command can take about
    // nine seconds to fail.
    for (int i = 0; i < 3 && ReadDriver.Connected(); ++i)
        if (Send(command)) return true;
    return false;
}

bool SelectReadController::Dump() { return sendRepeated("DUMP"); }
bool SelectReadController::DumpA() { return sendRepeated("DUMPA"); }
bool SelectReadController::Erase() { return sendRepeated("ERASE"); }
bool SelectReadController::Abort() { return ReadDriver.Connected() && Send("\x03"); }

// Setting InterfaceCheck lets onPrompt mark InterfaceOk. After Ctrl-C and a 1 s pause,
// prompt-provoking input is sent, then it waits up to ten one-second rounds, counting 10 down to 1
// through onWaitCount. onWaitCount receives 0 at the end either way.
bool SelectReadController::CheckInterfeace() {
    InterfaceCheck = true;
    ReadDriver.SendString("\x03\r");
    pause(delay_, waits_, 1000);
    for (const char* s : {"\x03\r", "\r", ">\r", "\r"}) ReadDriver.SendString(s);
    for (int count = 10; count >= 1 && !InterfaceOk; --count) {
        if (onWaitCount) onWaitCount(count);
        platform::waitUntil([this] { return InterfaceOk; }, 1000);
    }
    if (!InterfaceOk) {
        InterfaceCheck = false;
        if (onWaitCount) onWaitCount(0);
        return false;
    }
    visibleWait(delay_, waits_);
    InterfaceCheck = false;
    if (onWaitCount) onWaitCount(0);
    return true;
}

void SelectReadController::SetDumpButton() {
    buttonsEnabled = false;
    changed();
}

void SelectReadController::SetNormalBtn() {
    buttonsEnabled = true;
    changed();
}

// Resets the counters and buffers, runs the interface check when it has not passed yet, then sends
// DUMPA for ReadMode::All or DUMP otherwise. Dumping and the timers start only after the command
// was sent.
void SelectReadController::OkBtnClick() {
    auto& P = platform::prompter();
    Dumping = Erasing = false;
    ReadBytes = 0;
    status.clear();
    ReadLines.clear();
    lines_.clear();
    changed();
    if (!InterfaceOk) {
        if (!ReadDriver.Connect()) {
            P.error(QStringLiteral("CPT error no. 13"));
            return;
        }
        if (!CheckInterfeace()) {
            P.info(lu(0));
            status = lu(1);
            ReadDriver.Disconnect();
            changed();
            return;
        }
    }
    const bool all = readMode == ReadMode::All;
    if (!ReadDriver.Connect()) {
        P.info(lu(all ? 3 : 5));
        return;
    }
    visibleWait(delay_, waits_);
    status = lu(all ? 2 : 4);
    ReadLines.clear();
    changed();
    ReadDriver.SendString("\x03\r");
    pause(delay_, waits_, 1000);
    // Discards whatever arrived during the pause, so it is not taken as dump data.
    lines_.clear();
    if (!(all ? DumpA() : Dump())) {
        P.error(all ? QStringLiteral("Send command DUMPA error or no interface answer.")
                    : QStringLiteral("Send command DUMP error or no interface answer."));
        return;
    }
    Dumping = true;
    TimeOut.start();
    BrakDanych.start();
    NoData = false;
    erasePanel = false;
    dumpPanel = true;
    SetDumpButton();
}

void SelectReadController::ReadDriverReceiveData(const char* data, uint32_t size) { lines_.feed(data, size); }

bool SelectReadController::onLine(const std::string& line) {
    switch (classifyReadLine(line)) {
    case ReadLineKind::Dropped: return true;
    case ReadLineKind::Header: {
        // Headers arriving outside a dump are ignored.
        if (!Dumping) return true;
        const auto separator = SetR(line);
        if (!separator) {
            // A test whose header cannot be read would give its records to the test before it.
            abandonRead(QStringLiteral("CPT error no. 5"));
            return false;
        }
        // SetR turns a header into the separator lines stored ahead of that test's records.
        ReadLines.insert(ReadLines.end(), separator->begin(), separator->end());
        return true;
    }
    case ReadLineKind::Data: break;
    }
    // Each data line restarts both watchdogs, so they measure the gap since the last line rather
    // than the whole transfer.
    BrakDanych.stop();
    TimeOut.stop();
    NoData = false;
    if (Dumping) {
        ReadLines.push_back(line);
        // Adds 2 per line for CR LF: a 30-character line counts 32 bytes.
        ReadBytes += static_cast<int32_t>(line.size()) + 2;
    }
    TimeOut.start();
    BrakDanych.start();
    // During an erase, TimeOut stays off, and UsunTO bounds the wait instead.
    if (Erasing) TimeOut.stop();
    changed();
    return true;
}

// A prompt ends whichever operation is running. During a dump it saves ReadLines, disconnects and
// reports, and showSkora runs only if the file was written. It returns false after a dump or erase
// ends, and true otherwise.
bool SelectReadController::onPrompt() {
    if (InterfaceCheck) InterfaceOk = true;
    if (Dumping) {
        TimeOut.stop();
        BrakDanych.stop();
        NoData = false;
        Dumping = false;
        const bool written = Zapisz();
        ReadDriver.Disconnect();
        ReadLines.clear();
        SetNormalBtn();
        if (written) {
            DumpWritten = true;
            platform::prompter().info(lu(6));
            if (showSkora) showSkora();
        }
        return false;
    }
    if (Erasing) {
        ReadDriver.Disconnect();
        EraseT.stop();
        Erasing = false;
        status = lu(8);
        UsunTO.stop();
        SetNormalBtn();
        platform::prompter().info(lu(7));
        return false;
    }
    return true;
}

bool SelectReadController::Zapisz() {
    QString error;
    // Writes ReadLines joined with CR LF to dumpPath through platform::writeFileAtomically; status
    // gets lu(14) on success, lu(1) on failure.
    if (!platform::writeFileAtomically(dumpPath, joinCrLf(ReadLines), &error)) {
        status = lu(1);
        platform::prompter().error(QStringLiteral("CPT error no. 4") + QLatin1Char('\r') + error);
        changed();
        return false;
    }
    status = lu(14);
    changed();
    return true;
}

// Stops the interface sending, drops the port and clears InterfaceOk, so the next read checks the
// interface again. Erasing is left as it is.
void SelectReadController::abandonRead(const QString& text) {
    ReadDriver.SendString("\x03\r");
    ReadDriver.Disconnect();
    status = lu(1);
    TimeOut.stop();
    BrakDanych.stop();
    InterfaceCheck = InterfaceOk = Dumping = NoData = false;
    ReadLines.clear();
    SetNormalBtn();
    platform::prompter().error(text);
}

void SelectReadController::EraseBtnClick() {
    auto& P = platform::prompter();
    QString question = lu(9) + QLatin1Char('\r') + lu(10);
    // DumpWritten is set only by a saved dump in this controller, so this extra warning shows
    // until one is written.
    if (!DumpWritten) question += QLatin1Char('\r') + QStringLiteral("Nothing has been read out of this memory yet.");
    if (P.message(platform::MsgKind::Warning, QString(), question, platform::Buttons::YesNoDefaultNo) !=
        platform::Answer::Yes)
        return;
    if (!InterfaceOk) {
        if (!ReadDriver.Connect() || !CheckInterfeace()) {
            P.info(lu(11));
            status = lu(12);
            ReadDriver.Disconnect();
            changed();
            return;
        }
    }
    if (!ReadDriver.Connect()) return;
    // Here the bar counts up on EraseT ticks, from 0 to kEraseBarMax; the interface's replies do
    // not move it.
    eraseProgress = 0;
    ReadDriver.SendString("\x03\r");
    pause(delay_, waits_, 1000);
    lines_.clear();
    if (!Erase()) {
        P.error(QStringLiteral("Send command ERASE error or no interface answer."));
        return;
    }
    EraseT.start();
    Erasing = true;
    status = lu(13);
    TimeOut.stop();
    UsunTO.start();
    erasePanel = true;
    dumpPanel = false;
    SetDumpButton();
}

void SelectReadController::SkipBtnClick() {
    if (showSkora) showSkora();
}

bool SelectReadController::connectPort(int number) {
    ReadDriver.setPort(number);
    return ReadDriver.Connect();
}

void SelectReadController::disconnectPort() { ReadDriver.Disconnect(); }

void SelectReadController::choosePort(int number) {
    // Changing the port clears InterfaceOk, so the new port is checked before use.
    ReadDriver.Disconnect();
    ReadDriver.setPort(number);
    InterfaceOk = false;
    changed();
}

void SelectReadController::Timer1Timer() {
    // NoData outside an erase shows yellow. Idle shows the plain face. Otherwise the lamp blinks
    // on alternate ticks, green while dumping and red while erasing.
    if (NoData && !Erasing) {
        lamp = Lamp::Yellow;
        stateText = QStringLiteral("Lack of data ...");
    } else if (!Dumping && !Erasing) {
        lamp = Lamp::ButtonFace;
        stateText = lu(15);
    } else {
        blink_ = !blink_;
        lamp = blink_ ? (Dumping ? Lamp::Green : Lamp::Red) : Lamp::ButtonFace;
        stateText = lu(Dumping ? 16 : 17);
    }
    changed();
}

void SelectReadController::TimeOutTimer() {
    abandonRead(QStringLiteral("CPT error no. 11") + QLatin1Char('\r') + QStringLiteral("Transmission failed"));
}

void SelectReadController::BrakDanychTimer() {
    // Acts as a one-shot: the next data line clears NoData and restarts BrakDanych.
    NoData = true;
    BrakDanych.stop();
    changed();
}

// The erase took too long. It stops the interface, drops the port and clears InterfaceOk before
// reporting.
void SelectReadController::UsunTOTimer() {
    Erasing = false;
    EraseT.stop();
    ReadDriver.SendString("\x03\r");
    status = lu(1);
    ReadDriver.Disconnect();
    UsunTO.stop();
    InterfaceOk = false;
    SetNormalBtn();
    platform::prompter().error(QStringLiteral("CPT error no. 12") + QLatin1Char('\r') +
                               QStringLiteral("Timeout in erase"));
}

void SelectReadController::EraseTTimer() {
    // Holds at kEraseBarMax until the erase ends.
    if (eraseProgress < kEraseBarMax) ++eraseProgress;
    changed();
}

}  // namespace readout
