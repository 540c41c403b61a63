// Ending a test ("End", also when the window closes): the confirmation and the test's end in the cone
// database, the end code, the end zero test, the end line and the trailer of the test file, the
// communication log.
#include "CommandScope.h"

#include "conelink/CommLog.h"
#include "recording/ConeDbConnection.h"
#include "conelink/ConeSearch.h"
#include "recording/SampleBuffers.h"
#include "recording/SiblingLink.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/DayDate.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"

#include <QFileInfo>

#include <stdexcept>

namespace recording {

using namespace controller_detail;

namespace {

// A numbered error of the end of a test with what went wrong on its second line.
QString withCause(const QString& message, const QString& cause) {
    return cause.isEmpty() ? message : message + QLatin1Char('\r') + cause;
}

}  // namespace

bool RecordingController::End() {
    CommandScope command(*this);
    if (!command) return false;
    // Answered No, the test goes on as it was.
    if (!confirmAndRecordEnd()) return false;
    if (s_.session.ConeSearchResult.UsbCone) stopTimer(usbCone_);
    endDissipationWithTest();
    showEndedButtons();
    if (TestRunning) closeTestFile();
    cpt_.close();
    finishEnd();
    // What the disk or the cone database did not take is tried again until it is written.
    if (hasUnwritten()) startTimer(keptRetry_);
    showUnwritten();
    changed();
    return true;
}

bool RecordingController::close() {
    if (busy()) return false;
    End();
    // Closed without ending the test: the cone database is not changed, now or at the next start.
    if (!TestEnded && runningNote_) {
        pendingTests_.remove(*runningNote_);
        runningNote_.reset();
    }
    com_->ClosePort();
    CommandScope command(*this);
    return settleUnwritten(true);
}

bool RecordingController::filesUnwritten() const {
    return cpt_.hasUnwritten() || dpt_.hasUnwritten() || cptToComplete_;
}

bool RecordingController::hasUnwritten() const { return filesUnwritten() || !testEndsPending_.empty(); }

void RecordingController::retryUnwrittenTick() {
    if (busy()) return;
    retryUnwritten();
}

void RecordingController::retryUnwritten() {
    cpt_.writeUnwritten();
    dpt_.writeUnwritten();
    if (cptToComplete_ && !cpt_.hasUnwritten() && cpt_.completeFromMemory()) cptToComplete_ = false;
    if (!testEndsPending_.empty()) recordTestEnd();
    if (!filesUnwritten()) recoveredNotes_.clear();
    if (!hasUnwritten()) stopTimer(keptRetry_);
    showUnwritten();
    changed();
}

// The tests' entries in the cone database (the length added to the cone's, a row with the start zero
// readings), oldest first: false, the reason kept for the red line, while the database does not take
// them.
bool RecordingController::recordTestEnd() {
    while (!testEndsPending_.empty()) {
        const PendingTestEnd& next = testEndsPending_.front();
        const bool open = dm_.connected() || dm_.OpenConeTables();
        if (!open || !dm_.db().recordTestEnd(next.coneId, next.row)) {
            testEndError_ = dm_.lastError();
            return false;
        }
        // A note that cannot be removed is found recorded at the next start, not counted twice.
        if (next.note) pendingTests_.remove(*next.note);
        testEndsPending_.erase(testEndsPending_.begin());
    }
    testEndError_.clear();
    return true;
}

QString RecordingController::unwrittenQuestion() const {
    QStringList lines;
    const auto kept = [&](std::size_t count, const std::string& file) {
        lines << QStringLiteral("%1 line(s) are not yet written to %2.").arg(count).arg(QString::fromStdString(file));
    };
    if (cpt_.hasUnwritten())
        kept(cpt_.unwrittenCount(), s_.session.TestFileName);
    else if (cptToComplete_)
        lines << QStringLiteral("%1 is not yet complete.").arg(QString::fromStdString(s_.session.TestFileName));
    if (dpt_.hasUnwritten()) kept(dpt_.unwrittenCount(), dpt_.path());
    const QString why = cpt_.hasUnwritten() || cptToComplete_ ? cpt_.error() : dpt_.error();
    if (!why.isEmpty()) lines << QStringLiteral("The disk does not take them: %1.").arg(why);
    lines << QStringLiteral("Try again, save the whole test in a folder of your choice, or discard what is not "
                            "written?");
    return lines.join(QLatin1Char('\r'));
}

// Closing the window or a new test: what is still not written is tried once more; what still is not
// is the user's to decide.
bool RecordingController::settleUnwritten(bool withDatabase) {
    auto& P = platform::prompter();
    retryUnwritten();
    if (filesUnwritten()) {
        switch (P.message(platform::MsgKind::Warning, QString(), unwrittenQuestion(),
                          platform::Buttons::RetrySaveDiscard)) {
        case platform::Answer::Save:
            if (!saveWholeTest()) return false;
            break;
        case platform::Answer::Discard: discardUnwrittenFiles(); break;
        default:
            retryUnwritten();
            if (filesUnwritten()) return false;
            break;
        }
    }
    if (withDatabase && !testEndsPending_.empty()) {
        const QString text = QStringLiteral(
                                 "%1 test(s) are not yet recorded in the cone database: %2.\r"
                                 "Close now? They are kept beside the cone database and recorded when "
                                 "the field logger starts next.")
                                 .arg(testEndsPending_.size())
                                 .arg(testEndError_);
        if (P.message(platform::MsgKind::Warning, QString(), text, platform::Buttons::YesNoDefaultNo) ==
            platform::Answer::Yes) {
            testEndsPending_.clear();
        } else {
            retryUnwritten();
            if (!testEndsPending_.empty()) return false;
        }
    }
    if (!hasUnwritten()) stopTimer(keptRetry_);
    showUnwritten();
    changed();
    return true;
}

// The test file and the dissipation file, whole from memory, in a folder the user chooses.
bool RecordingController::saveWholeTest() {
    auto& P = platform::prompter();
    const QString testFile = QString::fromStdString(s_.session.TestFileName);
    const std::optional<QString> folder = dialogs_->chooseFolder(QFileInfo(testFile).absolutePath());
    if (!folder) return false;
    const std::string dir = folder->toStdString();
    // Each copy goes into the folder under its file's name. A file there of that name in any letter
    // case is asked about (the test's own file excepted) and replaced under its own spelling.
    const auto targetFor = [&](const std::string& own) -> std::optional<QString> {
        const QString path = QString::fromStdString(CptWriter::fileNameIn(dir, own));
        const std::optional<QString> existing = platform::existingFileIgnoreCase(path);
        if (existing && QFileInfo(*existing) == QFileInfo(QString::fromStdString(own))) return existing;
        return platform::askToReplace(path);
    };
    const std::optional<QString> cptTarget = targetFor(s_.session.TestFileName);
    if (!cptTarget) return false;
    std::optional<QString> dptTarget;
    if (!dpt_.path().empty() && !(dptTarget = targetFor(dpt_.path()))) return false;
    const auto failed = [&](const QString& why) {
        P.error(QStringLiteral("The test could not be saved in %1: %2.").arg(*folder, why));
        return false;
    };
    if (!cpt_.writeWholeTestTo(cptTarget->toStdString())) return failed(cpt_.error());
    if (dptTarget && !dpt_.writeWholeFileTo(dptTarget->toStdString())) return failed(dpt_.error());
    discardUnwrittenFiles();
    return true;
}

void RecordingController::discardUnwrittenFiles() {
    cpt_.discardUnwritten();
    dpt_.discardUnwritten();
    cptToComplete_ = false;
    recoveredNotes_.clear();
    showUnwritten();
    changed();
}

// A test not yet ended asks for confirmation; a prepared test's end (operator, start, length, the
// zero readings) goes into the cone database. False when the operator did not confirm.
bool RecordingController::confirmAndRecordEnd() {
    if (TestEnded) return true;
    auto& P = platform::prompter();
    if (!P.confirm(QStringLiteral("End test is selected. Do you confirm?"))) return false;
    // The stream stops; what the cone sent before, queued while the question was open, is decoded and
    // written as a display tick would.
    com_->SendClearKeepingLines();
    decodeAndWrite();
    if (prepared_) {
        const conedb::TestEnd row = testEndRow();
        // The length goes to the test's note on disk first; the entry the database does not take now is
        // tried again until it does (and at the next start, should the program end before).
        if (runningNote_ && !pendingTests_.noteEnded(*runningNote_, row.lengthM))
            P.error(QStringLiteral("The test's length cannot be noted for the cone database: %1.")
                        .arg(pendingTests_.error()));
        testEndsPending_.push_back(PendingTestEnd{s_.session.ConeSearchResult.ConeId, row, runningNote_});
        runningNote_.reset();
        if (!recordTestEnd()) P.error(lang::lng(lang::vardex::LuMAIN[2]) + QLatin1Char('\r') + testEndError_);
    }
    TestEnded = true;
    return true;
}

// The test's entry in the cone database as it stands: operator, start, length so far, start zero readings.
conedb::TestEnd RecordingController::testEndRow() const {
    conedb::TestEnd row;
    row.operatorName = q(s_.test.TestHeader.OperatorName);
    row.startDate = platform::toDayNumber(TestStartTime);
    row.lengthM = s_.measurements.CurrentDepth / 1000.0;
    row.zeroQc = s_.measurements.DecoderState.ZeroQc;
    row.zeroFs = s_.measurements.DecoderState.ZeroFs;
    row.zeroU = s_.measurements.DecoderState.ZeroU;
    return row;
}

// A dissipation test still running ends with the test: its last samples go to the file.
void RecordingController::endDissipationWithTest() {
    if (!s_.session.DissipationTiming) return;
    decoder_.DrainLineQueue(com_->LineQueue);
    s_.session.DissipationTiming = false;
    dpt_.appendDptLine();
    view_.btnDissipation.down = false;
    clearDissipationBuffers(s_.measurements);
    graphs_->resetDissipationDrawn();
}

// New and Exit on, the rest off and the timers stopped; End shows itself pressed.
void RecordingController::showEndedButtons() {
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
}

// The end code, the end zero test, then the end line, the trailer and the final rewrite of the test
// file, each failure reported by its number without stopping the later steps.
void RecordingController::closeTestFile() {
    auto& P = platform::prompter();
    // No code chosen for this test: 90, never the code of an earlier test.
    if (!dialogs_->endCode() || s_.test.EndCode < 90 || s_.test.EndCode > 99) s_.test.EndCode = 90;
    try {
        P.info(QStringLiteral("Pull off the cone, make sure that cone is unloaded and press OK to begin Zero Test"));
        com_->Traffic.logMessage("------------------- Begin end zero test --------------------");
        RunZeroTest(s_.session, s_.cone, s_.channels, s_.test, s_.measurements, decoder_, com_.get(),
                    dialogs_->zeroTestWindows());
        if ((s_.cone.MemoryOnly || s_.session.ConeSearchResult.ConeType == conelink::ConeTypeUsbMemory) &&
            !cpt_.appendEndZeroStamp(s_.test.ZeroTests.stamp)) {
            cptToComplete_ = true;
            throw std::runtime_error("end zero stamp");
        }
    } catch (const std::exception&) {
        P.error(withCause(QStringLiteral("CPT error no. 7"), cpt_.error()));
    }
    s_.session.ConeClockDifference = 0;
    if (!cpt_.writeEndLine(0)) P.error(withCause(QStringLiteral("CPT error no. 8"), cpt_.error()));
    if (!cpt_.writeTrailer()) P.error(withCause(QStringLiteral("CPT error no. 9"), cpt_.error()));
    // One more try for whatever the disk has not taken yet; a test that still cannot be completed is
    // written whole to a second file.
    cpt_.writeUnwritten();
    dpt_.writeUnwritten();
    if (cpt_.hasUnwritten() || dpt_.hasUnwritten()) {
        cptToComplete_ = true;
        recoverUnwritten();
    } else if (!cpt_.rewriteTestFile()) {
        cptToComplete_ = true;
        P.error(withCause(QStringLiteral("CPT error no. 10"), cpt_.error()));
    }
    TestRunning = false;
}

// The test file or the dissipation file could not be completed: the whole file, from memory, goes into
// the user's data folder, and the user is told where (or that this failed too).
void RecordingController::recoverUnwritten() {
    auto& P = platform::prompter();
    const std::string folder = s_.folders.DataFolder;
    const auto tell = [&](const std::string& file, const QString& why, const std::optional<std::string>& copy,
                          const QString& copyError) {
        QString text = QStringLiteral("The test is not complete in %1: %2.").arg(QString::fromStdString(file), why);
        if (copy) {
            text += QStringLiteral("\rThe whole file was written to %1.").arg(QString::fromStdString(*copy));
            recoveredNotes_ << QStringLiteral("The whole file was written to %1.").arg(QString::fromStdString(*copy));
            showUnwritten();
        } else
            text += QStringLiteral("\rIt could not be written to the data folder %1 either: %2.")
                        .arg(QString::fromStdString(folder), copyError);
        P.error(text);
        changed();
    };
    if (cpt_.hasUnwritten()) {
        const QString why = cpt_.error();
        const auto copy = cpt_.writeRecoveredCopy(folder);
        tell(s_.session.TestFileName, why, copy, cpt_.error());
    }
    if (dpt_.hasUnwritten()) {
        const QString why = dpt_.error();
        const auto copy = dpt_.writeRecoveredCopy(folder);
        tell(dpt_.path(), why, copy, dpt_.error());
    }
}

// The communication log written, the status and caption of an ended test, the sibling told.
void RecordingController::finishEnd() {
    auto& P = platform::prompter();
    try {
        conelink::WriteCommLog(com_->Traffic, s_.session);
    } catch (const std::exception& e) {
        P.error(QString::fromLocal8Bit(e.what()));
    }
    setStatus(rej(24), view_.status.colour, view_.status.whiteText);
    view_.caption = rej(25) + (view_.demo ? QStringLiteral(" - DEMO") : QString());
    graphs_->drawBackground();
    if (link_->isOn() && link_->linkStartSent()) link_->testEnds();
    stopTimer(transmission_);
    prepared_ = false;
    changed();
}

}  // namespace recording
