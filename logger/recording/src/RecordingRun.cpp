// Running a test: Start, Pause, the display and the dissipation test.
#include "CommandScope.h"

#include "recording/SampleBuffers.h"
#include "recording/SiblingLink.h"

#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <QTimer>

namespace recording {

using namespace controller_detail;

// Starts or resumes streaming; when the command scope refuses or the Start button is disabled it
// returns false and changes nothing.
bool RecordingController::Start() {
    CommandScope command(*this);
    if (!command || !view_.btnStart.look.enabled) return false;
    com_->Traffic.LogEvent(bytes(rej(10)));
    // The decode failure count restarts here, so countDecodeFailure's limit of 1000 is counted
    // from this start.
    s_.failures.DecodeFailures = 0;
    TestRunning = true;
    view_.flagsMenuEnabled = true;
    startTimer(flagDepth_);
    startTimer(signal_);
    startTimer(transmission_);
    setStatus(rej(11), PanelColour::Green);
    // Start, New, Exit and End are disabled while Pause and the dissipation button are enabled;
    // the dissipation button keeps whatever image it already had.
    setButton(view_.btnStart, false, img::StartOff);
    setButton(view_.btnPause, true, img::PauseOn);
    setButton(view_.btnNew, false, img::NewOff);
    setButton(view_.btnExit, false, img::ExitOff);
    setButton(view_.btnDissipation, true, view_.btnDissipation.look.imageIndex);
    setButton(view_.btnEnd, false, img::EndOff);
    view_.addNotesEnabled = false;
    changed();
    // Without dissipation timing the cone interface is reset and started again: Dron when the
    // alarm settings ask for it, otherwise Don, and then the scan.
    if (!s_.session.DissipationTiming) {
        com_->ResetInterface(true);
        if (s_.alarms.StartWithDron)
            com_->SendDron();
        else
            com_->SendDon();
        com_->StartScan();
    }
    startTimer(demoTimer_);
    StartDisplay();
    // The USB depth timer runs only for a cone the search found on USB, and stopStreamTimers stops
    // it under the same condition.
    if (s_.session.ConeSearchResult.UsbCone) startTimer(usbCone_);
    if (link_->isOn()) link_->testStarts();
    return true;
}

// Pause and endDissipation share this stop. The timers stop first, so nothing reads the stream
// while the interface is reset and sent Doff. After that Start, Exit and End become available
// again.
void RecordingController::stopStreaming() {
    stopStreamTimers();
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

// The stream stopped (a pause or the end of a dissipation test): nothing watches it any more, and the
// depth of a USB cone and the demo replay stand still.
void RecordingController::stopStreamTimers() {
    if (s_.session.ConeSearchResult.UsbCone) stopTimer(usbCone_);
    stopTimer(demoTimer_);
    stopTimer(flagDepth_);
    stopTimer(signal_);
    stopTimer(transmission_);
}

// The dissipation button is disabled before stopStreaming, because stopStreaming does not touch
// it. Pausing also disables the flags menu.
bool RecordingController::Pause() {
    CommandScope command(*this);
    if (!command || !view_.btnPause.look.enabled) return false;
    com_->Traffic.LogEvent(bytes(rej(13)));
    setButton(view_.btnDissipation, false, img::DissOff);
    stopStreaming();
    StopDisplay();
    view_.flagsMenuEnabled = false;
    changed();
    return true;
}

// The layout is chosen by DissipationTiming, so callers set that flag first. The refresh interval
// restarts at kDisplayStartMs, and one tick is drawn at once rather than after the first interval.
void RecordingController::StartDisplay() {
    if (s_.session.DissipationTiming) {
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
    drawAndWriteTick();
}

void RecordingController::StopDisplay() {
    stopTimer(display_);
    graphs_->drawBackground();
}

// This is the depth of the next data line: the last written depth plus the measuring interval. For
// example, 1000 and 20 give 1020.
double RecordingController::nextGridDepth() const {
    return static_cast<double>(cpt_.lastWrittenDepth()) + s_.test.MeasureInterval;
}

// One button both starts and ends a dissipation run; DissipationTiming chooses which.
bool RecordingController::toggleDissipation() {
    CommandScope command(*this);
    if (!command || !view_.btnDissipation.look.enabled) return false;
    if (s_.session.DissipationTiming)
        endDissipation();
    else
        startDissipation();
    return true;
}

void RecordingController::startDissipation() {
    // The dissipation run starts at the current depth with empty buffers.
    dissipationDepth_ = s_.measurements.CurrentDepth;
    clearDissipationBuffers(s_.measurements);
    graphs_->resetDissipationDrawn();
    s_.failures.DecodeFailures = 0;
    dpt_.startRun(dissipationDepth_);
    s_.measurements.LastDissipationTime = -30.0;
    s_.session.DissipationStartTick = platform::clock().tickMs();
    // The flag is set before the StartDisplay call below, so that StartDisplay lays out the
    // dissipation graph.
    s_.session.DissipationTiming = true;
    // The starting sample: time 0 and the latest value of channels 3, 1 and 2.
    const auto latest = [&](int c) {
        const SampleBuffer& b = s_.measurements.channelBuffer(c);
        // An empty channel buffer contributes 0 to the starting sample.
        return b.Count > 0 ? b.lastValue() : 0.0f;
    };
    s_.measurements.channelBuffer(ch::Dissipation).append(0.0f, latest(ch::U));
    s_.measurements.dissipationBuffer(1).append(0.0f, latest(ch::Qc));
    s_.measurements.dissipationBuffer(2).append(0.0f, latest(ch::Fs));
    // The flag "dissipation" at the next data line; it takes the place of a "no depth change" flag
    // there.
    const double depth = nextGridDepth();
    // hasAt keeps a second dissipation flag from being added at the same depth, for example when a
    // run starts again before a new line has been written.
    if (!s_.test.TestFlags.hasAt("16", depth)) {
        bool replaced = false;
        for (std::size_t i = 0; i < s_.test.TestFlags.size(); ++i) {
            if (s_.test.TestFlags.Codes[i] == "13" && s_.test.TestFlags.Depths[i] == depth) {
                s_.test.TestFlags.Codes[i] = "16";
                // FlagTexts index 15 holds the text that belongs with code "16".
                s_.test.TestFlags.List[i] = s_.flags.FlagTexts[15];
                replaced = true;
                break;
            }
        }
        if (!replaced) s_.test.TestFlags.add(s_.flags.FlagTexts[15], "16", depth);
        graphs_->drawBackground();
    }
    // The display switches to the dissipation graph; Start and Pause wait for its end.
    com_->Traffic.LogEvent(bytes(rej(15)));
    // The display stops before the layout changes and starts again afterwards, this time with the
    // dissipation layout.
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
    // The records that came before F10 belong to the run: decoded while it still runs.
    decoder_.DrainLineQueue(com_->LineQueue);
    s_.session.DissipationTiming = false;
    com_->Traffic.LogEvent(bytes(rej(18)));
    stopStreaming();
    dpt_.appendDptLine();
    StopDisplay();
    view_.btnDissipation.down = false;
    view_.btnDissipation.look.caption = rej(19);
    graphs_->drawBackground();
    const SampleBuffer& b = s_.measurements.channelBuffer(ch::Dissipation);
    // The summary appears only when the run holds a sample. It shows the time stored at index
    // Count rounded to whole seconds, and the last value scaled by the channel's user multiplier.
    // The value is printed with the dissipation decimals from row 0 of ChannelDecimals.
    if (b.Count > 0) {
        const double t = b.depth(b.Count);
        const double v = b.lastValue() * s_.channels.UserUnits[ch::Dissipation].Multiplier;
        platform::prompter().info(
            rej(20) + QString::number(platform::roundHalfEven(t)) + QStringLiteral(" s") + QLatin1Char('\r') + rej(21) +
            QString::fromStdString(platform::formatFixed(v, ChannelDecimals[0][ch::Dissipation])) + QLatin1Char(' ') +
            platform::fromCp1250(s_.channels.UserUnits[ch::Dissipation].ShortCut));
    }
    // The buffers are cleared only after the summary has read them.
    clearDissipationBuffers(s_.measurements);
    graphs_->resetDissipationDrawn();
    setStatus(rej(22), view_.status.colour, view_.status.whiteText);
    view_.btnPause.look.imageIndex = img::PauseOn;
    changed();
}

}  // namespace recording
