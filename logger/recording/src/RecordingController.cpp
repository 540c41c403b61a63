#include "recording/RecordingController.h"

#include "recording/CommLog.h"
#include "recording/ConeDbConnection.h"
#include "recording/ConeSearch.h"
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

namespace {

constexpr int kDisplayStartMs = 200;
constexpr int kDisplayMaxMs = 375;
constexpr int kDisplayStepMs = 25;

std::string bytes(const QString& text) { return platform::toCp1250(text); }
QString q(const std::string& text) { return platform::fromCp1250(text); }

// Image indexes of the navigation buttons' pictures.
namespace img {
constexpr int NewOn = 14, NewOff = 15, StartOn = 26, StartOff = 27, PauseOn = 18, PauseOff = 19,
              EndOn = 6, EndOff = 7, EndBegin = 3, DissOff = 25, ExitOn = 10, ExitOff = 11;
}

}  // namespace

QString RecordingController::rej(int slot) const { return lang::lng(lang::vardex::LuREJFRM[slot]); }
QString RecordingController::lfrej(int slot) const { return lang::lng(lang::vardex::LfREJFRM[slot]); }

RecordingController::RecordingController(LoggerState& s, ConeDbConnection& dm, RecordingDialogs& dialogs)
    : s_(s), dm_(dm), dialogs_(dialogs), com_(std::make_unique<TCOMForm>()), decoder_(s), cpt_(s), dpt_(s),
      link_(std::make_unique<SiblingLink>(s)) {
    setCOMForm(com_.get());
    decoder_.setSink(this);
    com_->CommPortDriver.setPort(ReadBasicSettings(s_));
    com_->onLineQueued = [this] {
        if (transmission_ && timersEnabled_)
            transmission_->start();
        // Data flows again after the watchdog said it was lost: the status says so.
        if (signalLostShown_) {
            signalLostShown_ = false;
            setStatus(s_.DissipationTiming ? rej(17) : rej(11), PanelColour::Green);
            changed();
        }
    };
    com_->onVersionShown = [this](const QString& text) {
        view_.versionText = text;
        changed();
    };
    cpt_.onSaveStateChanged = [this](SaveState st) {
        view_.cptSave = st;
        changed();
    };
    dpt_.onSaveStateChanged = [this](SaveState st) {
        view_.dptSave = st;
        changed();
    };
    cpt_.onSharedLine = [this](const SharedLine& line) {
        if (link_->isOn())
            link_->addSharedLine(line);
    };

    auto makeTimer = [this](int ms, void (RecordingController::*slot)()) {
        auto* t = new QTimer();
        t->setInterval(ms);
        QObject::connect(t, &QTimer::timeout, [this, slot] { (this->*slot)(); });
        return t;
    };
    display_ = makeTimer(kDisplayMaxMs, &RecordingController::displayTick);
    flagDepth_ = makeTimer(5000, &RecordingController::flagDepthTick);
    signal_ = makeTimer(10000, &RecordingController::signalTick);
    transmission_ = makeTimer(10000, &RecordingController::transmissionLost);
    transmission_->setSingleShot(true);
    demoTimer_ = makeTimer(1000, &RecordingController::demoTick);
    usbCone_ = makeTimer(1000, &RecordingController::usbConeTick);

    // The window as it comes from its form file.
    view_.caption = lfrej(0);
    view_.btnNew.look = {lfrej(5), true, img::NewOn};
    view_.btnStart.look = {lfrej(6), false, img::StartOff};
    view_.btnPause.look = {lfrej(7), false, img::PauseOff};
    view_.btnEnd.look = {lfrej(8), false, img::EndOff};
    view_.btnDissipation.look = {lfrej(11), false, img::DissOff};
    view_.btnExit.look = {lfrej(12), true, img::ExitOn};
    for (RecordingButton* b : {&view_.btnNew, &view_.btnStart, &view_.btnPause, &view_.btnEnd,
                               &view_.btnDissipation, &view_.btnExit})
        setNavButtonEnabled(b->look, b->look.enabled, navButtonColors(s_));

    TestEnded = true;
    Connected = false;
    s_.TestFlags.clear();
    view_.flagsMenuEnabled = false;
    const QString demoPath = q(s_.ExeFolder) + QStringLiteral("demo.dmo");
    if (QFile::exists(demoPath))
        loadDemo(demoPath);
}

RecordingController::~RecordingController() {
    for (QTimer* t : {display_, flagDepth_, signal_, transmission_, demoTimer_, usbCone_})
        delete t;
    WriteBasicSettings(s_, com_->CommPortDriver.Port());
    link_->closeShareMapping();
    if (COMForm() == com_.get())
        setCOMForm(nullptr);
}

void RecordingController::changed() {
    if (onViewChanged)
        onViewChanged();
}

void RecordingController::setButton(RecordingButton& b, bool enabled, int image) {
    b.look.imageIndex = image;
    setNavButtonEnabled(b.look, enabled, navButtonColors(s_));
}

void RecordingController::setStatus(const QString& text, PanelColour colour, bool whiteText) {
    view_.status = {text, colour, whiteText};
}

void RecordingController::setTimersEnabled(bool on) {
    timersEnabled_ = on;
    if (!on)
        for (QTimer* t : {display_, flagDepth_, signal_, transmission_, demoTimer_, usbCone_})
            t->stop();
}

void RecordingController::startTimer(QTimer* t) {
    if (timersEnabled_)
        t->start();
}

void RecordingController::stopTimer(QTimer* t) { t->stop(); }

bool RecordingController::loadDemo(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    demo_.clear();
    while (!f.atEnd() && demo_.size() < static_cast<std::size_t>(kMaxSamples)) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> parts = line.split('\t');
        const auto field = [&](int i) {
            return i < parts.size()
                       ? platform::parseFloatDef(std::string_view(parts[i].constData(), parts[i].size()), 0.0)
                       : 0.0;
        };
        demo_.emplace_back(static_cast<float>(field(0)), static_cast<float>(field(1)));
    }
    s_.DemoActive = !demo_.empty();
    s_.DemoRow = 1;
    s_.DemoDepth = 0;
    view_.demo = s_.DemoActive;
    if (view_.demo)
        view_.caption = lfrej(0) + QStringLiteral(" - DEMO");
    return s_.DemoActive;
}

// ---------------------------------------------------------------------------------------------------
// New

void RecordingController::restoreElectricSettings() {
    // A mechanical cone switched total-force logging on, fixed the data-line distance and marked the
    // cone kind; the next cone starts again from the configured values.
    if (s_.ConeSearchResult.ConeType != ConeTypeMechanical)
        return;
    s_.ConeSearchResult.ConeType = ConeTypeNone;
    platform::IniFile ini(s_.IniFileName);
    s_.TotalForceEnabled = ini.readBool("General", "ForceEnable", false);
    s_.TotalForceScaling = ini.readFloat("General", "ForceScalling", 1.0);
    s_.MeasureInterval = static_cast<int32_t>(
        std::clamp<int64_t>(ini.readInteger("Distance", "Dist", 20), 10, 32000));
}

bool RecordingController::checkClockSynchronisation() {
    const auto sync = dm_.db().newestSynchronization(s_.ConeSearchResult.ConeId);
    if (!sync || !sync->date) {
        platform::prompter().error(
            QStringLiteral("Improper or uncompleted cone record in database. Check it to continue"));
        return false;
    }
    const double now = platform::toDayNumber(platform::clock().now());
    if (*sync->date > now) {
        platform::prompter().error(QStringLiteral(
            "Last synchronization date is later than current computer date. Please synchronize to continue."));
        return false;
    }
    if (now - *sync->date > 14.0) {
        platform::prompter().error(
            QStringLiteral("Cone have not been synchronized since two weeks. Please sychronize."));
        return false;
    }
    return true;
}

bool RecordingController::New() {
    if (!view_.btnNew.look.enabled)
        return false;
    auto& P = platform::prompter();
    // 1.
    s_.ZCount = 0;
    view_.signal = {};
    setButton(view_.btnEnd, false, img::EndBegin);
    cpt_.close();
    dpt_.close();
    // A dissipation test left running when the window was closed ends here: the new test records
    // depth lines, not dissipation samples.
    s_.DissipationTiming = false;
    s_.MemoryOnly = false;
    view_.serialVisible = false;
    prepared_ = false;
    changed();
    // 2.
    if (link_->isOn() && !link_->checkMiravoLink()) {
        link_->showSettings();
        return false;
    }
    // 3.
    restoreElectricSettings();
    if (!dialogs_.chooseCone())
        return false;
    if (s_.ConeParams.ConeName.empty() || s_.ConeParams.ConeName == "0") {
        P.warning(rej(0));
        return false;
    }
    // 4.
    if (const auto cone = dm_.currentCone()) {
        if (cone->nppk.value_or(0) <= cone->sdsok.value_or(0) &&
            !P.confirm(rej(1) + QLatin1Char('\r') + rej(2)))
            return false;
    }
    // 5.
    if (s_.ConeSearchResult.ConeType == ConeTypeUsbMemory && s_.ConeSearchResult.UsbCone &&
        !checkClockSynchronisation())
        return false;
    // 6.
    s_.DerivedCount = 0;
    com_->Traffic.LogEvent(bytes(rej(3)));
    TestStartTime = platform::clock().now();
    CommLogArmed = true;
    s_.PreviousTilt = 0;
    s_.PreviousTiltValid = false;
    s_.DecodeFailures = 0;
    s_.ChannelPresent.fill(false);
    s_.ChannelPresent[ch::Speed] = true;
    // 7.
    if (!dialogs_.testOptions(true))
        return false;
    // 8.
    if (link_->isOn() && !link_->sendHeaderData()) {
        P.error(QStringLiteral("Error sending data header to Miravo"));
        return false;
    }
    // 9.
    TestRunning = false;
    view_.status = {};
    view_.depthText = QStringLiteral("0.0");
    clearTestData(s_);
    s_.resetDecoderForNewTest();
    lastFlagCheckDepth_ = -1.0;
    link_->clearSharedData();
    cpt_.setSaveState(SaveState::Saved);
    dpt_.setSaveState(SaveState::Saved);
    graphs_->clearChannelFlags();
    graphs_->resetRanges();
    s_.DepthAxisFrom = s_.SavedDepthMin;
    s_.DepthAxisTo = s_.SavedDepthMax;
    graphs_->layoutGraphWindows();
    graphs_->niceAxisStep();
    graphs_->drawBackground();
    view_.addNotesEnabled = true;
    changed();
    // 10.
    if (!com_->OpenPort() || !com_->ResetInterface(false))
        Connected = false;
    if (!Connected) {
        com_->OpenPort();
        Connected = com_->ConnectAndCheckVersion();
        if (!Connected) {
            setStatus(rej(5), PanelColour::Red, true);
            changed();
            return false;
        }
    }
    ClearZeroTestBase();
    if (s_.ConeSearchResult.ConeType == ConeTypeMechanical)
        ClearMechanicalZeroBase();
    // 11.
    com_->ResetInterface(true);
    com_->SendClear();
    com_->SendDoff();
    // 12.
    cpt_.PowerOnSerial.clear();
    if (s_.ConeParams.HasMemory && s_.ConeSearchResult.ConeType != ConeTypeUsbMemory) {
        decoder_.resetPowerOnParser();
        const auto serial = dialogs_.powerOnSynchronisation();
        if (!serial) {
            if (!dialogs_.synchronisationAbortedConfirmed())
                return false;
        } else {
            view_.serialVisible = true;
        }
        const std::string rn = serial.value_or(std::string());
        cpt_.PowerOnSerial = rn;
        view_.serialText = QStringLiteral("RN = ") + q(rn);
        changed();
        dialogs_.countDown(375LL * s_.PowerOnStep + 375, rej(6), kTeal);
    }
    // 13.
    if (P.message(platform::MsgKind::Confirmation, QString(),
                  QStringLiteral("Turn on cone and press OK to begin Zero Test"),
                  platform::Buttons::OkCancel) != platform::Answer::Ok)
        return false;
    // 14.
    s_.DetectChannels = true;
    if (RunZeroTest(s_, decoder_, com_.get(), dialogs_.zeroTestWindows())) {
        if (link_->isOn() && !link_->sendAvailableChannels()) {
            P.error(QStringLiteral("Error sending Vardex channels to Miravo software."));
            return false;
        }
        if (!com_->SendClear()) {
            P.error(QStringLiteral(
                "Please turn off and turn on interface to clear it manually and start test again."));
            return false;
        }
        setButton(view_.btnStart, true, img::StartOn);
        setButton(view_.btnNew, false, img::NewOff);
        setButton(view_.btnEnd, true, img::EndOn);
        cpt_.ZeroTestStamp = zeroTestGlobals().stamp;
        if (!cpt_.createTestFile()) {
            // Recording into a file that does not exist would record nothing: no Start.
            setButton(view_.btnStart, false, img::StartOff);
            setButton(view_.btnNew, true, img::NewOn);
            setButton(view_.btnEnd, false, img::EndOff);
            setStatus(rej(8), PanelColour::Red, true);
            P.error(QStringLiteral("The test file could not be created:\r") + QString::fromStdString(s_.TestFileName));
        } else {
            prepared_ = true;
            if (link_->isOn() && !link_->openShareMapping()) {
                P.error(QStringLiteral("Error while creating share data."));
                return false;
            }
            if (s_.ConeSearchResult.ConeType != ConeTypeMechanical)
                dpt_.createDptFile(cpt_);
            setStatus(rej(7), PanelColour::Yellow);
            const std::string today = todayDateText();
            if (s_.TallyNumberDate != today) {
                s_.TallyNumber = 1;
                s_.TallyNumberDate = cutTo(today, 16);
            } else {
                ++s_.TallyNumber;
            }
        }
    } else {
        setStatus(rej(8), PanelColour::Red, true);
    }
    // 15.
    newStep15();
    return prepared_;
}

void RecordingController::newStep15() {
    s_.DetectChannels = false;
    clearTestData(s_);
    graphs_->clearChannelFlags();
    s_.TiltLimitExceeded = false;
    s_.QcLimitExceeded = false;
    TestStartTime = platform::clock().now();
    TestEnded = false;
    view_.caption = lfrej(0) + (view_.demo ? QStringLiteral(" - DEMO") : QString());
    link_->armShareCopy();
    s_.TestFlags.clear();
    graphs_->drawBackground();
    changed();
}

// ---------------------------------------------------------------------------------------------------
// Start, Pause, dissipation

bool RecordingController::Start() {
    if (!view_.btnStart.look.enabled)
        return false;
    com_->Traffic.LogEvent(bytes(rej(10)));
    s_.DecodeFailures = 0;
    TestRunning = true;
    view_.flagsMenuEnabled = true;
    startTimer(flagDepth_);
    startTimer(signal_);
    startTimer(transmission_);
    setStatus(rej(11), PanelColour::Green);
    setButton(view_.btnStart, false, img::StartOff);
    setButton(view_.btnPause, true, img::PauseOn);
    setButton(view_.btnNew, false, img::NewOff);
    setButton(view_.btnExit, false, img::ExitOff);
    setButton(view_.btnDissipation, true, view_.btnDissipation.look.imageIndex);
    setButton(view_.btnEnd, false, img::EndOff);
    view_.addNotesEnabled = false;
    changed();
    if (!s_.DissipationTiming) {
        com_->ResetInterface(true);
        if (s_.StartWithDron)
            com_->SendDron();
        else
            com_->SendDon();
        com_->StartScan();
    }
    startTimer(demoTimer_);
    StartDisplay();
    if (s_.ConeSearchResult.UsbCone)
        startTimer(usbCone_);
    if (link_->isOn())
        link_->testStarts();
    return true;
}

void RecordingController::stopStreaming() {
    setButton(view_.btnPause, false, img::PauseOff);
    setButton(view_.btnExit, true, img::ExitOn);
    setButton(view_.btnStart, true, img::StartOn);
    com_->ResetWithMessage();
    com_->SendDoff();
    setButton(view_.btnEnd, true, img::EndOn);
    setStatus(rej(12), PanelColour::Yellow);
    view_.addNotesEnabled = true;
    changed();
}

bool RecordingController::Pause() {
    if (!view_.btnPause.look.enabled)
        return false;
    if (s_.ConeSearchResult.UsbCone)
        stopTimer(usbCone_);
    stopTimer(demoTimer_);
    com_->Traffic.LogEvent(bytes(rej(13)));
    setButton(view_.btnDissipation, false, img::DissOff);
    stopStreaming();
    StopDisplay();
    view_.flagsMenuEnabled = false;
    stopTimer(flagDepth_);
    stopTimer(signal_);
    stopTimer(transmission_);
    changed();
    return true;
}

void RecordingController::StartDisplay() {
    if (s_.DissipationTiming) {
        graphs_->resetDissipationDrawn();
        graphs_->layoutDissipationGraph();
    } else {
        graphs_->clearChannelFlags();
        graphs_->layoutGraphWindows();
    }
    graphs_->drawBackground();
    displayInterval_ = kDisplayStartMs;
    display_->setInterval(displayInterval_);
    startTimer(display_);
    displayTick();
}

void RecordingController::StopDisplay() {
    stopTimer(display_);
    graphs_->drawBackground();
}

double RecordingController::nextGridDepth() const {
    return static_cast<double>(cpt_.lastWrittenDepth()) + s_.MeasureInterval;
}

bool RecordingController::toggleDissipation() {
    if (!view_.btnDissipation.look.enabled)
        return false;
    if (s_.DissipationTiming)
        endDissipation();
    else
        startDissipation();
    return true;
}

void RecordingController::startDissipation() {
    // 1.
    dissipationDepth_ = s_.CurrentDepth;
    clearDissipationBuffers(s_);
    graphs_->resetDissipationDrawn();
    s_.DecodeFailures = 0;
    dpt_.startRun(dissipationDepth_);
    s_.LastDissipationTime = -30.0;
    s_.DissipationStartTick = platform::clock().tickMs();
    s_.DissipationTiming = true;
    // 2. The starting sample: time 0 and the latest value of channels 3, 1 and 2.
    const auto latest = [&](int c) {
        const SampleBuffer& b = s_.channelBuffer(c);
        return b.Count > 0 ? b.lastValue() : 0.0f;
    };
    s_.channelBuffer(ch::Dissipation).append(0.0f, latest(ch::U));
    s_.dissipationBuffer(1).append(0.0f, latest(ch::Qc));
    s_.dissipationBuffer(2).append(0.0f, latest(ch::Fs));
    // 3.
    const double depth = nextGridDepth();
    if (!s_.TestFlags.hasAt("16", depth)) {
        bool replaced = false;
        for (std::size_t i = 0; i < s_.TestFlags.size(); ++i) {
            if (s_.TestFlags.Codes[i] == "13" && s_.TestFlags.Depths[i] == depth) {
                s_.TestFlags.Codes[i] = "16";
                s_.TestFlags.List[i] = s_.FlagTexts[15];
                replaced = true;
                break;
            }
        }
        if (!replaced)
            s_.TestFlags.add(s_.FlagTexts[15], "16", depth);
        graphs_->drawBackground();
    }
    // 4.
    com_->Traffic.LogEvent(bytes(rej(15)));
    StopDisplay();
    view_.btnDissipation.down = true;
    view_.btnDissipation.look.caption = rej(16);
    graphs_->layoutDissipationGraph();
    graphs_->drawBackground();
    setButton(view_.btnStart, false, img::StartOff);
    setButton(view_.btnPause, false, img::PauseOff);
    StartDisplay();
    setStatus(rej(17), view_.status.colour, view_.status.whiteText);
    changed();
}

void RecordingController::endDissipation() {
    s_.DissipationTiming = false;
    com_->Traffic.LogEvent(bytes(rej(18)));
    stopStreaming();
    dpt_.appendDptLine();
    StopDisplay();
    view_.btnDissipation.down = false;
    view_.btnDissipation.look.caption = rej(19);
    graphs_->drawBackground();
    const SampleBuffer& b = s_.channelBuffer(ch::Dissipation);
    if (b.Count > 0) {
        const double t = b.depth(b.Count);
        const double v = b.lastValue() * s_.UserUnits[ch::Dissipation].Multiplier;
        platform::prompter().info(
            rej(20) + QString::number(platform::roundHalfEven(t)) + QStringLiteral(" s") + QLatin1Char('\r') +
            rej(21) +
            QString::fromStdString(platform::formatFixed(v, ChannelDecimals[0][ch::Dissipation])));
    }
    clearDissipationBuffers(s_);
    graphs_->resetDissipationDrawn();
    setStatus(rej(22), view_.status.colour, view_.status.whiteText);
    view_.btnPause.look.imageIndex = img::PauseOn;
    changed();
}

// ---------------------------------------------------------------------------------------------------
// End

bool RecordingController::End() {
    auto& P = platform::prompter();
    // 1.
    if (s_.ConeSearchResult.UsbCone)
        stopTimer(usbCone_);
    // 2.
    if (!TestEnded) {
        if (!P.confirm(QStringLiteral("End test is selected. Do you confirm?")))
            return false;
        com_->SendClear();
        if (prepared_) {
            const double lengthM = s_.CurrentDepth / 1000.0;
            conedb::TestEnd row;
            row.operatorName = q(s_.TestHeader.OperatorName);
            row.startDate = platform::toDayNumber(TestStartTime);
            row.lengthM = lengthM;
            row.zeroQc = s_.DecoderState.ZeroQc;
            row.zeroFs = s_.DecoderState.ZeroFs;
            row.zeroU = s_.DecoderState.ZeroU;
            const bool open = dm_.connected() || dm_.OpenConeTables();
            if (!open || !dm_.db().recordTestEnd(s_.ConeSearchResult.ConeId, row))
                P.error(lang::lng(lang::vardex::LuMAIN[2]) + QLatin1Char('\r') + dm_.lastError());
        }
        TestEnded = true;
    }
    // A dissipation test still running ends with the test: its last samples go to the file.
    if (s_.DissipationTiming) {
        s_.DissipationTiming = false;
        dpt_.appendDptLine();
        view_.btnDissipation.down = false;
        clearDissipationBuffers(s_);
        graphs_->resetDissipationDrawn();
    }
    // 3.
    com_->Traffic.LogEvent(bytes(rej(23)));
    setButton(view_.btnEnd, false, img::EndOff);
    view_.btnEnd.down = true;
    setButton(view_.btnDissipation, false, img::DissOff);
    setButton(view_.btnNew, true, img::NewOn);
    setButton(view_.btnPause, false, img::PauseOff);
    setButton(view_.btnExit, true, img::ExitOn);
    setButton(view_.btnStart, false, img::StartOff);
    stopTimer(flagDepth_);
    stopTimer(signal_);
    stopTimer(demoTimer_);
    stopTimer(display_);
    changed();
    // 4.
    if (TestRunning) {
        // No code chosen for this test: 90, never the code of an earlier test.
        if (!dialogs_.endCode() || s_.EndCode < 90 || s_.EndCode > 99)
            s_.EndCode = 90;
        try {
            P.info(QStringLiteral(
                "Pull off the cone, make sure that cone is unloaded and press OK to begin Zero Test"));
            com_->Traffic.logMessage("------------------- Begin end zero test --------------------");
            RunZeroTest(s_, decoder_, com_.get(), dialogs_.zeroTestWindows());
            if ((s_.MemoryOnly || s_.ConeSearchResult.ConeType == ConeTypeUsbMemory) &&
                !cpt_.appendEndZeroStamp(zeroTestGlobals().stamp))
                throw std::runtime_error("end zero stamp");
        } catch (const std::exception&) {
            P.error(QStringLiteral("CPT error no. 7"));
        }
        ConeClockDifference = 0;
        if (!cpt_.writeEndLine(0))
            P.error(QStringLiteral("CPT error no. 8"));
        if (!cpt_.writeTrailer())
            P.error(QStringLiteral("CPT error no. 9"));
        if (!cpt_.rewriteTestFile())
            P.error(QStringLiteral("CPT error no. 10"));
        TestRunning = false;
    }
    cpt_.close();
    // 5.
    try {
        WriteCommLog(com_->Traffic);
    } catch (const std::exception& e) {
        P.error(QString::fromLocal8Bit(e.what()));
    }
    setStatus(rej(24), view_.status.colour, view_.status.whiteText);
    view_.caption = rej(25) + (view_.demo ? QStringLiteral(" - DEMO") : QString());
    graphs_->drawBackground();
    // 6.
    if (link_->isOn() && link_->linkStartSent())
        link_->testEnds();
    stopTimer(transmission_);
    prepared_ = false;
    changed();
    return true;
}

void RecordingController::close() {
    End();
    com_->ClosePort();
}

// ---------------------------------------------------------------------------------------------------
// Timers

void RecordingController::updatePanels() {
    DecoderPanels& p = decoder_.panels();
    if (p.changed & DecoderPanels::Depth)
        view_.depthText = QString::fromStdString(platform::formatFixed(p.depth, 3));
    if (p.changed & DecoderPanels::Signal) {
        switch (p.signal) {
        case SignalState::Ok: view_.signal = {QStringLiteral("Signal OK"), PanelColour::Green}; break;
        case SignalState::Lost: view_.signal = {QStringLiteral("Signal lost"), PanelColour::Red}; break;
        case SignalState::MemoryMode: view_.signal = {QStringLiteral("Tarnix mode"), PanelColour::Green}; break;
        case SignalState::Mechanical:
            view_.signal = {QStringLiteral("Mechanical cone"), PanelColour::Green};
            break;
        case SignalState::None: break;
        }
    }
}

void RecordingController::displayTick() {
    // An alarm window opened from the decoding below runs its own event loop, in which this timer
    // keeps firing: those ticks are skipped.
    if (inDisplayTick_)
        return;
    inDisplayTick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inDisplayTick_};
    alarmShownThisTick_ = false;
    // 1.
    if (!com_->LineQueue.empty()) {
        blink_ = !blink_;
        view_.status.whiteText = blink_;
    }
    // 2.
    decoder_.DrainLineQueue(com_->LineQueue);
    updatePanels();
    // 3.
    if (s_.DissipationTiming) {
        graphs_->drawNewDissipationSamples();
        dpt_.appendDptLine();
    } else {
        graphs_->drawNewSamples();
        if (cpt_.isOpen())
            cpt_.writeDataLines();
    }
    decoder_.panels().changed = 0;
    // 4.
    if (displayInterval_ < kDisplayMaxMs) {
        displayInterval_ = std::min(kDisplayMaxMs, displayInterval_ + kDisplayStepMs);
        display_->setInterval(displayInterval_);
    }
    changed();
}

void RecordingController::addSystemFlag(int flag, const char* code) {
    s_.TestFlags.add(s_.FlagTexts[static_cast<std::size_t>(flag)], code, nextGridDepth());
    graphs_->drawBackground();
}

void RecordingController::flagDepthTick() {
    if (!TestRunning)
        return;
    const double next = nextGridDepth();
    if (s_.CurrentDepth == lastFlagCheckDepth_) {
        if (!s_.TestFlags.hasAt("13", next) && !s_.TestFlags.hasAt("16", next))
            addSystemFlag(12, "13");
    } else {
        lastFlagCheckDepth_ = s_.CurrentDepth;
    }
}

void RecordingController::signalTick() {
    if (s_.MemoryOnly) {
        view_.signal = {QStringLiteral("Tarnix mode"), PanelColour::Green};
    } else if (s_.ConeSearchResult.ConeType == ConeTypeMechanical) {
        view_.signal = {QStringLiteral("Mechanical cone"), PanelColour::Green};
    } else {
        if (s_.RecordLetters.allZ()) {
            if (!s_.TestFlags.hasAt("14", nextGridDepth()))
                addSystemFlag(13, "14");
            view_.signal = {QStringLiteral("Signal lost."), PanelColour::Red};
        }
    }
    s_.RecordLetters.clear();
    changed();
}

void RecordingController::transmissionLost() {
    signalLostShown_ = true;
    setStatus(QStringLiteral("Lost interface signal"), PanelColour::Red, false);
    changed();
}

void RecordingController::demoTick() {
    if (!s_.DemoActive || !TestRunning)
        return;
    s_.DemoDepth += s_.MeasureInterval;
    ++s_.DemoRow;
    if (s_.DemoRow > static_cast<int>(demo_.size())) {
        s_.DemoDepth = 0;
        s_.TestFlags.clear();
        s_.DemoRow = 1;
        clearTestData(s_);
        graphs_->clearChannelFlags();
        graphs_->resetRanges();
        s_.DecodeFailures = 0;
        graphs_->drawBackground();
        cpt_.restartAtPreDrillingDepth();
    }
    const auto& row = demo_[static_cast<std::size_t>(s_.DemoRow - 1)];
    s_.DemoFs = row.first;
    s_.DemoU = row.second;
}

void RecordingController::usbConeTick() {
    s_.DepthCounter += 20;
    s_.SpeedRaw = 2.0;
}

// ---------------------------------------------------------------------------------------------------
// Keys, menus, decoder sink

void RecordingController::siblingKey() {
    if (s_.ConeSearchResult.ConeType == ConeTypeMechanical) {
        if (!s_.TestFlags.hasAt("17", nextGridDepth()))
            addSystemFlag(16, "17");
        return;
    }
    if (link_->isOn())
        link_->bringPartnerToFront();
}

void RecordingController::userFlag(int item) {
    if (item < 0 || item > 9 || !view_.flagsMenuEnabled)
        return;
    const std::string code = item == 9 ? "0" : std::to_string(item + 1);
    s_.TestFlags.add(s_.FlagTexts[static_cast<std::size_t>(item)], code, nextGridDepth());
    graphs_->drawBackground();
    changed();
}

void RecordingController::afterViewOptions() {
    const bool running = display_->isActive();
    stopTimer(display_);
    graphs_->layoutGraphWindows();
    graphs_->niceAxisStep();
    graphs_->drawBackground();
    if (running)
        startTimer(display_);
}

void RecordingController::afterRanges() {
    const bool running = display_->isActive();
    stopTimer(display_);
    graphs_->resetRanges();
    graphs_->layoutGraphWindows();
    graphs_->clearChannelFlags();
    graphs_->drawBackground();
    if (running)
        startTimer(display_);
}

bool RecordingController::streaming() const {
    return view_.btnPause.look.enabled || s_.DissipationTiming;
}

bool RecordingController::interfaceOptionsAllowed() const { return !streaming(); }

void RecordingController::showInterfaceVersion() {
    // The version query resets the interface, which would cut a running test's stream.
    if (!interfaceOptionsAllowed())
        return;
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

void RecordingController::alarm(const QString& text) {
    platform::prompter().beep();
    com_->SendText("\x07");
    // One alarm window per decoding round: the alarms of the lines decoded after it closed, in the
    // same round, are only sounded.
    if (inDisplayTick_ && alarmShownThisTick_)
        return;
    alarmGate().show(text, [this](const QString& t) {
        alarmShownThisTick_ = true;
        dialogs_.alarm(t);
    });
}

void RecordingController::flagAdded() { graphs_->drawBackground(); }

}  // namespace recording
