// Preparing a test ("New"): the cone, the test options, the interface, the power-on synchronisation,
// the start zero test and the test files, up to the moment the operator presses Start.
#include "CommandScope.h"

#include "conelink/CommLog.h"
#include "recording/ConeDbConnection.h"
#include "recording/SampleBuffers.h"
#include "recording/Settings.h"
#include "recording/SiblingLink.h"

#include "platform/Clock.h"
#include "platform/DayDate.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

#include <algorithm>

namespace recording {

using namespace controller_detail;

bool RecordingController::New() {
    CommandScope command(*this);
    if (!command || !view_.btnNew.look.enabled) return false;
    // The files of the last test are closed now: what they still keep is settled first.
    if (!settleUnwritten(false)) return false;
    resetForNewTest();
    if (!siblingLinkReady() || !chooseConeForTest()) return false;
    beginTestLog();
    if (!dialogs_->testOptions(true)) return false;
    saveSettings();
    if (!sendHeaderToSibling()) return false;
    clearTestInWindow();
    if (!connectInterface()) return false;
    prepareInterface();
    if (!synchroniseAtPowerOn() || !confirmZeroTest()) return false;
    if (!runStartZeroTest()) return false;
    startFreshTest();
    return prepared_;
}

// What the last test left behind goes: End is off until the test is prepared, the files are closed,
// a dissipation test left running when the window was closed ends here (the new test records depth
// lines, not dissipation samples).
void RecordingController::resetForNewTest() {
    decoder_.resetZRecordCount();
    view_.signal = {};
    setButton(view_.btnEnd, false, img::EndBegin);
    view_.btnEnd.down = false;
    cpt_.close();
    dpt_.close();
    s_.session.DissipationTiming = false;
    s_.cone.MemoryOnly = false;
    view_.serialVisible = false;
    prepared_ = false;
    changed();
}

// With the link to the sibling product on, its program must answer; else its settings are shown.
bool RecordingController::siblingLinkReady() {
    if (link_->isOn() && !link_->checkMiravoLink()) {
        link_->showSettings();
        return false;
    }
    return true;
}

void RecordingController::restoreElectricSettings() {
    // A mechanical cone switched total-force logging on, fixed the data-line distance and marked the
    // cone kind; the next cone starts again from the configured values.
    if (s_.session.ConeSearchResult.ConeType != conelink::ConeTypeMechanical) return;
    s_.session.ConeSearchResult.ConeType = conelink::ConeTypeNone;
    platform::IniFile ini(s_.session.IniFileName);
    s_.session.TotalForceEnabled = ini.readBool("General", "ForceEnable", false);
    s_.session.TotalForceScaling = ini.readFloat("General", "ForceScalling", 1.0);
    s_.test.MeasureInterval =
        static_cast<int32_t>(std::clamp<int64_t>(ini.readInteger("Distance", "Dist", 20), 10, 32000));
}

// The cone choice, then the checks of the chosen cone: a name, the length pushed since its last
// calibration (a warning the operator may pass) and, for a USB cone with memory, its clock.
bool RecordingController::chooseConeForTest() {
    auto& P = platform::prompter();
    restoreElectricSettings();
    if (!dialogs_->chooseCone()) return false;
    if (s_.cone.ConeParams.ConeName.empty() || s_.cone.ConeParams.ConeName == "0") {
        P.warning(rej(0));
        return false;
    }
    const auto cone = dm_.currentCone();
    if (!cone.ok()) {
        P.error(dm_.databaseErrorText(cone.error));
        return false;
    }
    if (cone) {
        if (cone->nppk.value_or(0) <= cone->sdsok.value_or(0) && !P.confirm(rej(1) + QLatin1Char('\r') + rej(2)))
            return false;
    }
    if (s_.session.ConeSearchResult.ConeType == conelink::ConeTypeUsbMemory && s_.session.ConeSearchResult.UsbCone &&
        !checkClockSynchronisation())
        return false;
    return true;
}

bool RecordingController::checkClockSynchronisation() {
    const auto sync = dm_.db().newestSynchronization(s_.session.ConeSearchResult.ConeId);
    if (!sync.ok()) {
        platform::prompter().error(dm_.databaseErrorText(sync.error));
        return false;
    }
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

// The communication log notes the new test; the decoder forgets the last test's channels.
void RecordingController::beginTestLog() {
    decoder_.restartDerivedChannels();
    com_->Traffic.LogEvent(bytes(rej(3)));
    TestStartTime = platform::clock().now();
    s_.session.CommLogArmed = true;
    decoder_.forgetTiltHistory();
    s_.failures.DecodeFailures = 0;
    s_.measurements.ChannelPresent.fill(false);
    s_.measurements.ChannelPresent[ch::Speed] = true;
}

bool RecordingController::sendHeaderToSibling() {
    if (link_->isOn() && !link_->sendHeaderData()) {
        platform::prompter().error(QStringLiteral("Error sending data header to Miravo"));
        return false;
    }
    return true;
}

// The samples, panels, graphs and save icons of the last test cleared.
void RecordingController::clearTestInWindow() {
    TestRunning = false;
    view_.status = {};
    view_.depthText = QStringLiteral("0.0");
    clearTestData(s_.measurements);
    decoder_.resetForNewTest();
    lastFlagCheckDepth_ = -1.0;
    link_->clearSharedData();
    cpt_.setSaveState(SaveState::Saved);
    dpt_.setSaveState(SaveState::Saved);
    graphs_->clearChannelFlags();
    graphs_->resetRanges();
    s_.display.DepthAxisFrom = s_.display.SavedDepthMin;
    s_.display.DepthAxisTo = s_.display.SavedDepthMax;
    graphs_->layoutGraphWindows();
    graphs_->niceAxisStep();
    graphs_->drawBackground();
    view_.addNotesEnabled = true;
    changed();
}

// The interface answers a reset; otherwise the port is opened again and the interface's version
// checked. Without an answer the status says so and New ends.
bool RecordingController::connectInterface() {
    if (!com_->OpenPort() || !com_->ResetInterface(false)) Connected = false;
    if (!Connected) {
        com_->OpenPort();
        Connected = com_->ConnectAndCheckVersion();
        if (!Connected) {
            setStatus(rej(5), PanelColour::Red, true);
            changed();
            return false;
        }
    }
    ClearZeroTestBase(s_.test);
    if (s_.session.ConeSearchResult.ConeType == conelink::ConeTypeMechanical) ClearMechanicalZeroBase(s_.test);
    return true;
}

void RecordingController::prepareInterface() {
    com_->ResetInterface(true);
    com_->SendClear();
    com_->SendDoff();
}

// A cone with memory that is not read over USB tells its serial at power-on; without it the operator
// must confirm going on. Then the count-down of the cone's power-on.
bool RecordingController::synchroniseAtPowerOn() {
    cpt_.PowerOnSerial.clear();
    if (!s_.cone.ConeParams.HasMemory || s_.session.ConeSearchResult.ConeType == conelink::ConeTypeUsbMemory)
        return true;
    decoder_.resetPowerOnParser();
    const auto serial = dialogs_->powerOnSynchronisation();
    if (!serial) {
        if (!dialogs_->synchronisationAbortedConfirmed()) return false;
    } else {
        view_.serialVisible = true;
    }
    const std::string rn = serial.value_or(std::string());
    cpt_.PowerOnSerial = rn;
    view_.serialText = QStringLiteral("RN = ") + q(rn);
    changed();
    dialogs_->countDown(375LL * s_.session.PowerOnStep + 375, rej(6), kTeal);
    return true;
}

bool RecordingController::confirmZeroTest() {
    return platform::prompter().message(platform::MsgKind::Confirmation, QString(),
                                        QStringLiteral("Turn on cone and press OK to begin Zero Test"),
                                        platform::Buttons::OkAbort) == platform::Answer::Ok;
}

// The start zero test with channel detection. A good zero reading makes the test ready to start and
// creates its files; a failed one leaves New with the error status. False when New must end at once.
bool RecordingController::runStartZeroTest() {
    auto& P = platform::prompter();
    decoder_.startChannelDetection();
    if (!RunZeroTest(s_.session, s_.cone, s_.channels, s_.test, s_.measurements, decoder_, com_.get(),
                     dialogs_->zeroTestWindows())) {
        setStatus(rej(8), PanelColour::Red, true);
        return true;
    }
    if (link_->isOn() && !link_->sendAvailableChannels()) {
        P.error(QStringLiteral("Error sending Vardex channels to Miravo software."));
        return false;
    }
    if (!com_->SendClear()) {
        P.error(QStringLiteral("Please turn off and turn on interface to clear it manually and start test again."));
        return false;
    }
    setButton(view_.btnStart, true, img::StartOn);
    setButton(view_.btnNew, false, img::NewOff);
    setButton(view_.btnEnd, true, img::EndOn);
    cpt_.ZeroTestStamp = s_.test.ZeroTests.stamp;
    if (!cpt_.createTestFile()) {
        // Recording into a file that does not exist would record nothing: no Start.
        setButton(view_.btnStart, false, img::StartOff);
        setButton(view_.btnNew, true, img::NewOn);
        setButton(view_.btnEnd, false, img::EndOff);
        // The zero test itself succeeded: the panel names what failed.
        setStatus(QStringLiteral("TEST FILE NOT CREATED"), PanelColour::Red, true);
        P.error(QStringLiteral("The test file could not be created:\r") +
                QString::fromStdString(s_.session.TestFileName) + QLatin1Char('\r') + cpt_.error());
        return true;
    }
    prepared_ = true;
    if (link_->isOn() && !link_->openShareMapping()) {
        // Without the shared blocks there is no dissipation file either: a test started now would lose its
        // dissipation runs. New is offered again instead.
        setButton(view_.btnStart, false, img::StartOff);
        setButton(view_.btnNew, true, img::NewOn);
        setButton(view_.btnEnd, false, img::EndOff);
        P.error(QStringLiteral("Error while creating share data."));
        return false;
    }
    createTestFiles();
    return true;
}

// The dissipation file beside the test file, the status, and the test number of the day.
void RecordingController::createTestFiles() {
    if (s_.session.ConeSearchResult.ConeType != conelink::ConeTypeMechanical) dpt_.createDptFile(cpt_);
    setStatus(rej(7), PanelColour::Yellow);
    const std::string today = todayDateText();
    if (s_.test.TallyNumberDate != today) {
        s_.test.TallyNumber = 1;
        s_.test.TallyNumberDate = cutTo(today, 16);
    } else {
        ++s_.test.TallyNumber;
    }
    saveSettings();
}

// The samples of the zero test go; the test starts with no flags and no alarms, not yet ended.
void RecordingController::startFreshTest() {
    decoder_.stopChannelDetection();
    clearTestData(s_.measurements);
    graphs_->clearChannelFlags();
    decoder_.clearLimitAlarms();
    TestStartTime = platform::clock().now();
    TestEnded = false;
    view_.caption = lfrej(0) + (view_.demo ? QStringLiteral(" - DEMO") : QString());
    link_->armShareCopy();
    s_.test.TestFlags.clear();
    if (prepared_) {
        noteRunningTest();
        startRunningCommLog();
    }
    graphs_->drawBackground();
    changed();
}

// The communication log of the test goes to its file as the traffic comes, not only at End.
void RecordingController::startRunningCommLog() {
    const conelink::ConeSession& link = s_.session;
    if (!link.CommLogEnabled || !link.CommLogArmed || link.TestFileName.empty()) return;
    QString why;
    if (!com_->Traffic.startRunningRecord(conelink::commLogFileName(link.TestFileName), &why))
        platform::prompter().error(why);
}

// The prepared test goes on disk beside the cone database at once: should the program end before End,
// the next start still records it.
void RecordingController::noteRunningTest() {
    runningNote_ = pendingTests_.noteRunning(s_.session.ConeSearchResult.ConeId, testEndRow(), s_.session.TestFileName);
    if (!runningNote_)
        platform::prompter().error(
            QStringLiteral("The test cannot be noted for the cone database: %1.\rShould the program end before "
                           "End, the test would not be recorded in the cone database.")
                .arg(pendingTests_.error()));
}

}  // namespace recording
