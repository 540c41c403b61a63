// The recording window's logic: its creation, the view it shows, the timers, keys, menus and the
// decoder's alarms. Preparing a test is in RecordingNew.cpp, running one in RecordingRun.cpp and
// ending one in RecordingEnd.cpp.
#include "CommandScope.h"

#include "conelink/ClockSync.h"
#include "conelink/CommLog.h"
#include "recording/ConeDbConnection.h"
#include "conelink/ConeSearch.h"
#include "recording/DisplayOptions.h"
#include "recording/SampleBuffers.h"
#include "recording/Settings.h"
#include "recording/SiblingLink.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/DayDate.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <QFile>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace recording {

using namespace controller_detail;

QString RecordingController::rej(int slot) const { return lang::lng(lang::vardex::LuREJFRM[slot]); }
QString RecordingController::lfrej(int slot) const { return lang::lng(lang::vardex::LfREJFRM[slot]); }

RecordingController::RecordingController(LoggerState& s, ConeDbConnection& dm, RecordingDialogs& dialogs,
                                         conelink::WaitPresenter* waits)
    : RecordingController(s, dm, waits) {
    dialogs_ = &dialogs;
}

RecordingController::RecordingController(LoggerState& s, ConeDbConnection& dm, conelink::WaitPresenter* waits)
    : Connected(s.session.InterfaceReady),
      s_(s),
      dm_(dm),
      com_(std::make_unique<conelink::TCOMForm>(s.session, waits)),
      decoder_(s.session, s.cone, s.channels, s.flags, s.test, s.alarms, s.dissipation, s.measurements, s.demo,
               s.failures),
      cpt_(s.test, s.measurements, s.flags, s.cone, s.session),
      dpt_(s.measurements, s.session),
      link_(std::make_unique<SiblingLink>(s.sibling, s.cone, s.test, s.measurements)) {
    decoder_.setSink(this);
    com_->CommPortDriver.setPort(ReadBasicSettings(s_.alarms, s_.folders, s_.cone, s_.session.IniFileName));
    com_->onLineQueued = [this] {
        // Only a running stream is watched: lines that come after the program stopped it (or those of
        // a zero test) must not start the watchdog.
        if (transmission_ && timersEnabled_ && streaming()) transmission_->start();
        // Data flows again after the watchdog said it was lost: the status says so.
        if (signalLostShown_) {
            signalLostShown_ = false;
            setStatus(s_.session.DissipationTiming ? rej(17) : rej(11), PanelColour::Green);
            changed();
        }
    };
    com_->onVersionShown = [this](const QString& text) {
        view_.versionText = text;
        changed();
    };
    cpt_.onSaveStateChanged = [this](SaveState st) {
        view_.cptSave = st;
        showUnwritten();
        changed();
    };
    dpt_.onSaveStateChanged = [this](SaveState st) {
        view_.dptSave = st;
        showUnwritten();
        changed();
    };
    cpt_.onSharedLine = [this](const SharedLine& line) {
        if (link_->isOn()) link_->addSharedLine(line);
    };

    // A pause the alarm window asked for while a command ran comes when the command is over, from the
    // event loop.
    connect(this, &RecordingController::idle, this, &RecordingController::pauseWhenFree, Qt::QueuedConnection);

    // The timers belong to the controller and carry names, so that a look at the controller shows
    // which of them run.
    auto makeTimer = [this](int ms, void (RecordingController::*slot)(), const char* name) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        QObject::connect(t, &QTimer::timeout, [this, slot] { (this->*slot)(); });
        return t;
    };
    display_ = makeTimer(kDisplayMaxMs, &RecordingController::displayTick, "displayTimer");
    flagDepth_ = makeTimer(5000, &RecordingController::flagDepthTick, "flagDepthTimer");
    signal_ = makeTimer(10000, &RecordingController::signalTick, "signalTimer");
    transmission_ = makeTimer(10000, &RecordingController::transmissionLost, "transmissionTimer");
    transmission_->setSingleShot(true);
    demoTimer_ = makeTimer(1000, &RecordingController::demoTick, "demoTimer");
    usbCone_ = makeTimer(1000, &RecordingController::usbConeTick, "usbConeTimer");
    keptRetry_ = makeTimer(2000, &RecordingController::retryUnwrittenTick, "keptRetryTimer");

    // The window as it comes from its form file.
    view_.caption = lfrej(0);
    view_.btnNew.look = {lfrej(5), true, img::NewOn};
    view_.btnStart.look = {lfrej(6), false, img::StartOff};
    view_.btnPause.look = {lfrej(7), false, img::PauseOff};
    view_.btnEnd.look = {lfrej(8), false, img::EndOff};
    view_.btnDissipation.look = {lfrej(11), false, img::DissOff};
    view_.btnExit.look = {lfrej(12), true, img::ExitOn};
    for (RecordingButton* b :
         {&view_.btnNew, &view_.btnStart, &view_.btnPause, &view_.btnEnd, &view_.btnDissipation, &view_.btnExit})
        setNavButtonEnabled(b->look, b->look.enabled, navButtonColors(s_.display));

    TestEnded = true;
    Connected = false;
    s_.test.TestFlags.clear();
    view_.flagsMenuEnabled = false;
    const QString demoPath = q(s_.session.ExeFolder) + QStringLiteral("demo.dmo");
    if (QFile::exists(demoPath)) loadDemo(demoPath);
}

RecordingController::~RecordingController() {
    disconnect(this, nullptr, nullptr, nullptr);
    for (QTimer* t : {display_, flagDepth_, signal_, transmission_, demoTimer_, usbCone_, keptRetry_}) delete t;
    WriteBasicSettings(s_.alarms, s_.folders, s_.cone, s_.session, com_->CommPortDriver.Port());
    link_->closeShareMapping();
}

void RecordingController::changed() { emit viewChanged(); }

bool RecordingController::saveSettings() {
    const QString file = QString::fromStdString(s_.session.IniFileName);
    platform::IniFile ini(s_.session.IniFileName);
    QString why;
    // A file that could not be read whole is not written over with what was not read from it.
    if (!ini.readable())
        why = QStringLiteral("the file cannot be read");
    else {
        SaveSettings(s_.settings(), s_.session, ini);
        WriteBasicSettings(s_.alarms, s_.folders, s_.cone, s_.session, com_->CommPortDriver.Port(), ini);
        if (ini.saveIfChanged(&why)) return true;
    }
    platform::prompter().error(QStringLiteral("The settings could not be written to %1: %2.").arg(file, why));
    return false;
}

void RecordingController::setButton(RecordingButton& b, bool enabled, int image) {
    b.look.imageIndex = image;
    setNavButtonEnabled(b.look, enabled, navButtonColors(s_.display));
}

void RecordingController::setStatus(const QString& text, PanelColour colour, bool whiteText) {
    view_.status = {text, colour, whiteText};
}

void RecordingController::setTimersEnabled(bool on) {
    timersEnabled_ = on;
    if (!on)
        for (QTimer* t : {display_, flagDepth_, signal_, transmission_, demoTimer_, usbCone_, keptRetry_}) t->stop();
}

void RecordingController::startTimer(QTimer* t) {
    if (timersEnabled_) t->start();
}

void RecordingController::stopTimer(QTimer* t) { t->stop(); }

bool RecordingController::loadDemo(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    demo_.clear();
    while (!f.atEnd() && demo_.size() < static_cast<std::size_t>(kMaxSamples)) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        const QList<QByteArray> parts = line.split('\t');
        const auto field = [&](int i) {
            return i < parts.size()
                       ? platform::parseFloatDef(std::string_view(parts[i].constData(), parts[i].size()), 0.0)
                       : 0.0;
        };
        demo_.emplace_back(static_cast<float>(field(0)), static_cast<float>(field(1)));
    }
    s_.demo.DemoActive = !demo_.empty();
    s_.demo.DemoRow = 1;
    s_.demo.DemoDepth = 0;
    view_.demo = s_.demo.DemoActive;
    if (view_.demo) view_.caption = lfrej(0) + QStringLiteral(" - DEMO");
    return s_.demo.DemoActive;
}

// ---------------------------------------------------------------------------------------------------
// Timers

void RecordingController::updatePanels() {
    DecoderPanels& p = decoder_.panels();
    if (p.changed & DecoderPanels::Depth) view_.depthText = QString::fromStdString(platform::formatFixed(p.depth, 3));
    if (p.changed & DecoderPanels::Signal) {
        switch (p.signal) {
        case SignalState::Ok: view_.signal = {QStringLiteral("Signal OK"), PanelColour::Green}; break;
        case SignalState::Lost: view_.signal = {QStringLiteral("Signal lost"), PanelColour::Red}; break;
        case SignalState::MemoryMode: view_.signal = {QStringLiteral("Tarnix mode"), PanelColour::Green}; break;
        case SignalState::Mechanical: view_.signal = {QStringLiteral("Mechanical cone"), PanelColour::Green}; break;
        case SignalState::None: break;
        }
    }
}

void RecordingController::displayTick() {
    // A command that waits in a nested event loop (a box, a dialog, the zero test) must not see the
    // display move under it.
    if (busy()) return;
    {
        inDisplayTick_ = true;
        struct Leave {
            bool& flag;
            ~Leave() { flag = false; }
        } leave{inDisplayTick_};
        drawAndWriteTick();
    }
    // A pause asked for meanwhile talks to the interface and waits for it: after the tick, from the
    // event loop.
    if (pauseRequested_) QMetaObject::invokeMethod(this, &RecordingController::pauseWhenFree, Qt::QueuedConnection);
}

// The alarm window shows the latest alarm: it opens, or the open one takes the new text. It opens
// without waiting for the operator, so the timers go on decoding and writing while it is shown.
void RecordingController::showPendingAlarm() {
    alarmShowQueued_ = false;
    // The operator has answered with Pause: the alarm stays pending and shows once the test goes on.
    if (pauseRequested_) return;
    const std::optional<QString> text = alarms_.takePending();
    if (!text) return;
    if (alarms_.open()) {
        emit alarmUpdated(*text);
        return;
    }
    alarms_.opened();
    emit alarmOpened(*text);
}

// The window asks the operator to confirm the values and press Pause: the Pause key pauses the test,
// from the event loop once the window has closed, and after the command or display tick that runs,
// if any.
void RecordingController::alarmWindowClosed(bool pause) {
    alarms_.closed();
    if (!pause) return;
    pauseRequested_ = true;
    QMetaObject::invokeMethod(this, &RecordingController::pauseWhenFree, Qt::QueuedConnection);
}

void RecordingController::pauseWhenFree() {
    if (!pauseRequested_ || busy()) return;
    pauseRequested_ = false;
    Pause();
}

void RecordingController::drawAndWriteTick() {
    ++displayTicks_;
    // The status text blinks while lines arrive.
    if (!com_->LineQueue.empty()) {
        blink_ = !blink_;
        view_.status.whiteText = blink_;
    }
    decodeAndWrite();
    // The display starts fast and slows down to its normal pace.
    if (displayInterval_ < kDisplayMaxMs) {
        displayInterval_ = std::min(kDisplayMaxMs, displayInterval_ + kDisplayStepMs);
        display_->setInterval(displayInterval_);
    }
    changed();
}

void RecordingController::decodeAndWrite() {
    decoder_.DrainLineQueue(com_->LineQueue);
    updatePanels();
    // The new samples drawn and written to the test or dissipation file.
    // Lines an earlier tick could not write are tried again on every tick, in either mode.
    if (s_.session.DissipationTiming) {
        graphs_->drawNewDissipationSamples();
        dpt_.appendDptLine();
        cpt_.writeUnwritten();
    } else {
        graphs_->drawNewSamples();
        if (cpt_.isOpen()) cpt_.writeDataLines();
        dpt_.writeUnwritten();
    }
    decoder_.panels().changed = 0;
}

void RecordingController::showUnwritten() {
    const auto line = [](std::size_t count, const std::string& file, const QString& why) {
        return QStringLiteral("%1 line(s) not yet written to %2 (%3); kept and written as soon as the disk "
                              "takes them.")
            .arg(count)
            .arg(QString::fromStdString(file), why);
    };
    QStringList lines;
    if (cpt_.hasUnwritten())
        lines << line(cpt_.unwrittenCount(), s_.session.TestFileName, cpt_.error());
    else if (cptToComplete_)
        lines << QStringLiteral("%1 is not yet complete (%2); completed as soon as the disk takes it.")
                     .arg(QString::fromStdString(s_.session.TestFileName), cpt_.error());
    if (dpt_.hasUnwritten()) lines << line(dpt_.unwrittenCount(), dpt_.path(), dpt_.error());
    lines << recoveredNotes_;
    if (!testEndsPending_.empty())
        lines << QStringLiteral("%1 test(s) not yet recorded in the cone database (%2); tried again until they are.")
                     .arg(testEndsPending_.size())
                     .arg(testEndError_);
    view_.unsaved = lines.join(QLatin1Char('\n'));
}

void RecordingController::addSystemFlag(int flag, const char* code) {
    s_.test.TestFlags.add(s_.flags.FlagTexts[static_cast<std::size_t>(flag)], code, nextGridDepth());
    graphs_->drawBackground();
}

void RecordingController::flagDepthTick() {
    if (!TestRunning || busy()) return;
    const double next = nextGridDepth();
    if (s_.measurements.CurrentDepth == lastFlagCheckDepth_) {
        if (!s_.test.TestFlags.hasAt("13", next) && !s_.test.TestFlags.hasAt("16", next)) addSystemFlag(12, "13");
    } else {
        lastFlagCheckDepth_ = s_.measurements.CurrentDepth;
    }
}

void RecordingController::signalTick() {
    if (busy()) return;
    if (s_.cone.MemoryOnly) {
        view_.signal = {QStringLiteral("Tarnix mode"), PanelColour::Green};
    } else if (s_.session.ConeSearchResult.ConeType == conelink::ConeTypeMechanical) {
        view_.signal = {QStringLiteral("Mechanical cone"), PanelColour::Green};
    } else {
        if (s_.measurements.RecordLetters.allZ()) {
            if (!s_.test.TestFlags.hasAt("14", nextGridDepth())) addSystemFlag(13, "14");
            view_.signal = {QStringLiteral("Signal lost."), PanelColour::Red};
        }
    }
    s_.measurements.RecordLetters.clear();
    changed();
}

void RecordingController::transmissionLost() {
    signalLostShown_ = true;
    setStatus(QStringLiteral("Lost interface signal"), PanelColour::Red, false);
    changed();
}

void RecordingController::demoTick() {
    // A restart of the replay clears the test data: never under a command or a write.
    if (!s_.demo.DemoActive || !TestRunning || busy()) return;
    s_.demo.DemoDepth += s_.test.MeasureInterval;
    ++s_.demo.DemoRow;
    if (s_.demo.DemoRow > static_cast<int>(demo_.size())) {
        s_.demo.DemoDepth = 0;
        s_.test.TestFlags.clear();
        s_.demo.DemoRow = 1;
        clearTestData(s_.measurements);
        graphs_->clearChannelFlags();
        graphs_->resetRanges();
        s_.failures.DecodeFailures = 0;
        graphs_->drawBackground();
        cpt_.restartAtPreDrillingDepth();
    }
    const auto& row = demo_[static_cast<std::size_t>(s_.demo.DemoRow - 1)];
    s_.demo.DemoFs = row.first;
    s_.demo.DemoU = row.second;
}

void RecordingController::usbConeTick() {
    if (busy()) return;
    decoder_.advanceDepth(20, 2.0);
}

// ---------------------------------------------------------------------------------------------------
// Keys, menus, decoder sink

void RecordingController::siblingKey() {
    if (s_.session.ConeSearchResult.ConeType == conelink::ConeTypeMechanical) {
        if (!s_.test.TestFlags.hasAt("17", nextGridDepth())) addSystemFlag(16, "17");
        return;
    }
    if (link_->isOn()) link_->bringPartnerToFront();
}

void RecordingController::userFlag(int item) {
    if (item < 0 || item > 9 || !view_.flagsMenuEnabled || busy()) return;
    const std::string code = item == 9 ? "0" : std::to_string(item + 1);
    s_.test.TestFlags.add(s_.flags.FlagTexts[static_cast<std::size_t>(item)], code, nextGridDepth());
    graphs_->drawBackground();
    changed();
}

void RecordingController::afterViewOptions() {
    const bool running = display_->isActive();
    stopTimer(display_);
    graphs_->layoutGraphWindows();
    graphs_->niceAxisStep();
    graphs_->drawBackground();
    if (running) startTimer(display_);
}

void RecordingController::afterRanges() {
    const bool running = display_->isActive();
    stopTimer(display_);
    graphs_->resetRanges();
    graphs_->layoutGraphWindows();
    graphs_->clearChannelFlags();
    graphs_->drawBackground();
    if (running) startTimer(display_);
}

bool RecordingController::streaming() const { return view_.btnPause.look.enabled || s_.session.DissipationTiming; }

bool RecordingController::interfaceOptionsAllowed() const { return !streaming(); }

void RecordingController::showInterfaceVersion() {
    // The version query resets the interface, which would cut a running test's stream.
    CommandScope command(*this);
    if (!command || !interfaceOptionsAllowed()) return;
    auto& P = platform::prompter();
    bool ok = com_->OpenPort() && com_->ResetInterface(false);
    if (!ok) {
        com_->OpenPort();
        ok = com_->ConnectAndCheckVersion();
    } else {
        ok = com_->ConnectAndCheckVersion();
    }
    Connected = ok;
    if (!ok) {
        setStatus(rej(5), PanelColour::Red, true);
        changed();
        P.error(QStringLiteral("Interface check error."));
        return;
    }
    if (com_->InterfaceVersion.empty())
        P.error(QStringLiteral("Interface software check error."));
    else
        P.info(QStringLiteral("Interface software version #") + q(com_->InterfaceVersion));
}

void RecordingController::synchronizeConeClock(const conelink::DeviceLinkPresenters& windows) {
    CommandScope command(*this);
    if (!command || !interfaceOptionsAllowed()) return;
    const bool wasOpen = com_->CommPortDriver.Connected();
    if (wasOpen) com_->ClosePort();
    const conelink::SyncOutcome outcome = conelink::SynchronizeConeClock(dm_, s_.session, windows);
    if (wasOpen) com_->OpenPort();
    if (outcome == conelink::SyncOutcome::Synchronized)
        platform::prompter().info(QStringLiteral("Operation completed successfully."));
    else if (outcome == conelink::SyncOutcome::Failed)
        platform::prompter().error(QStringLiteral("Error during synchronization."));
}

void RecordingController::alarm(const QString& text) {
    if (alarms_.raise(text, platform::clock().tickMs())) {
        platform::prompter().beep();
        // The interface's bell goes out from the event loop: a send may wait for room on the line,
        // and nothing waits inside the decoding.
        QMetaObject::invokeMethod(this, [this] { com_->SendText("\x07"); }, Qt::QueuedConnection);
    }
    // Decoding only notes the alarm; the window is shown from the event loop once the decoding (and
    // the command or tick that runs it) is done. Alarms of one round give one showing.
    if (alarmShowQueued_) return;
    alarmShowQueued_ = true;
    QMetaObject::invokeMethod(this, &RecordingController::showPendingAlarm, Qt::QueuedConnection);
}

void RecordingController::flagAdded() { graphs_->drawBackground(); }

}  // namespace recording

#include "recording/moc_RecordingController.cpp"
