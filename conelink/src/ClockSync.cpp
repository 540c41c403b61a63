/*
 * Sets a memory cone's clock over its serial port and can record the synchronisation.
 * SynchronizeConeClock finds the cone and its database record through FindConeInDatabase, reads
 * the clock difference, then opens a TfrmSynchro on the cone's port. ShowModal runs the exchange
 * through the presenter, or without one after a single Timer1Interval wait. Each SetClock try
 * sends a DATE and then a TIME command built from one clock reading, and waits for a line equal to
 * the value sent; the receive hook checks each line and signals a match by clearing the await
 * flags. SynchronizeConfirmedCone does the same for a cone already confirmed, asking until one is
 * connected, and writes no record.
 */
#include "conelink/ClockSync.h"

#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/Strings.h"
#include "conelink/ConeSearch.h"
#include "conelink/ConeSession.h"

#include <cctype>
#include <cstdio>

namespace conelink {

namespace {

using platform::trimmed;

// Shows text as an error box with an empty title and only an OK button.
void show(const QString& text) {
    platform::prompter().message(platform::MsgKind::Error, QString(), text, platform::Buttons::Ok);
}

// Zero-pads the last two decimal digits of v: 2024 gives "24" and 7 gives "07".
std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

}  // namespace

// The receive hook sends every byte event of CommPortDriver1 to CommPortDriver1ReceiveData, which
// clears the await flags that sendAndConfirm polls.
TfrmSynchro::TfrmSynchro(ConeSession& s, ClockSyncPresenter* presenter, QObject* parent)
    : QObject(parent),
      receiveHook_(CommPortDriver1,
                   [this](const char* data, uint32_t size) { CommPortDriver1ReceiveData(data, size); }),
      s_(s),
      presenter_(presenter) {}

TfrmSynchro::~TfrmSynchro() = default;

QString TfrmSynchro::caption() { return QStringLiteral("Synchronization"); }
QString TfrmSynchro::label() { return QStringLiteral("Wait for synchronization"); }

// Keeps progress within 0..kProgressMax before the presenter sees it, since sendAndConfirm passes
// raw elapsed time.
void TfrmSynchro::setProgress(int p) {
    progress_ = std::clamp(p, 0, kProgressMax);
    if (presenter_) presenter_->setSyncProgress(progress_);
}

// Each run starts with no result and no abort. An abort that came before any result is reported as
// Abort; a Cancel or Ok already set stays.
TfrmSynchro::ModalResult TfrmSynchro::ShowModal() {
    result_ = ModalResult::None;
    aborted_ = false;
    if (presenter_)
        presenter_->runSync(this);
    else
        RunUnseen();
    if (aborted_ && result_ == ModalResult::None) result_ = ModalResult::Abort;
    return result_;
}

// Without a presenter this waits one Timer1Interval, during which Abort may be called, then makes
// the clock tries once unless aborted.
void TfrmSynchro::RunUnseen() {
    platform::waitUntil([this] { return aborted_; }, Timer1Interval);
    if (!aborted_) Timer1Timer();
}

void TfrmSynchro::Abort() { aborted_ = true; }

// Up to three SetClock tries; the first success returns with Ok already set, and three failures
// leave Cancel.
void TfrmSynchro::Timer1Timer() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (SetClock()) return;
    }
    result_ = ModalResult::Cancel;
}

// One clock reading serves both commands and is kept in the session, so the date and time sent and
// the moment later recorded agree. TIME is sent only once DATE was confirmed.
bool TfrmSynchro::SetClock() {
    const QDateTime moment = platform::clock().now();
    s_.SynchronizationMoment = moment;
    setProgress(0);
    if (SendDate(moment) && SendTime(moment)) {
        result_ = ModalResult::Ok;
        Synchronized = true;
        return true;
    }
    return false;
}

// Sends "command value\r" (e.g. "DATE 240307\r") and polls for up to 1 s until the receive hook
// clears awaiting; progress is elapsed ms / 10, so 450 ms shows 45. On timeout the flag is
// cleared, so a late reply is no longer matched.
bool TfrmSynchro::sendAndConfirm(const std::string& command, const std::string& expected, bool& awaiting) {
    awaiting = true;
    CommPortDriver1.SendString(command + " " + expected + "\r");
    const int64_t start = platform::clock().tickMs();
    platform::waitUntil(
        [&] {
            setProgress(static_cast<int>((platform::clock().tickMs() - start) / 10));
            return !awaiting;
        },
        1000);
    if (!awaiting) {
        setProgress(kProgressMax);
        return true;
    }
    awaiting = false;
    return false;
}

bool TfrmSynchro::SendDate(const QDateTime& moment) {
    const QDate d = moment.date();
    // YYMMDD: 7 March 2024 gives "240307".
    expectedDate_ = twoDigits(d.year() % 100) + twoDigits(d.month()) + twoDigits(d.day());
    return sendAndConfirm("DATE", expectedDate_, awaitDate_);
}

bool TfrmSynchro::SendTime(const QDateTime& moment) {
    const QTime t = moment.time();
    // HHMMSS: 09:05:30 gives "090530".
    expectedTime_ = twoDigits(t.hour()) + twoDigits(t.minute()) + twoDigits(t.second());
    return sendAndConfirm("TIME", expectedTime_, awaitTime_);
}

void TfrmSynchro::ConfirmDate(const std::string& line) {
    // The line must read as an integer and, trimmed, equal the value sent.
    if (platform::parseInt(line) && trimmed(line) == expectedDate_) awaitDate_ = false;
}

void TfrmSynchro::ConfirmTime(const std::string& line) {
    if (platform::parseInt(line) && trimmed(line) == expectedTime_) awaitTime_ = false;
}

// Each finished line is checked against whichever of the time and the date is still awaited, then
// kept as lastLine_.
void TfrmSynchro::CommPortDriver1ReceiveData(const char* data, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i) {
        // The prompt that ends a reply stands at the start of the next line: it is no part of it.
        if (data[i] == '>' && received_.partial().empty()) continue;
        if (received_.feed(data[i]) != LineAssembler::Fed::LineEnded) continue;
        const std::string& line = received_.line();
        if (awaitTime_) ConfirmTime(line);
        if (awaitDate_) ConfirmDate(line);
        lastLine_ = line;
    }
}

// True when a cone answered on a port and its serial equals the confirmed serial. A USB memory
// cone must also be a cone in use in the records, found by its serial, with at least one
// synchronisation; only then is its serial taken as confirmed. ConeId stays -1 unless that lookup
// succeeds, and each lookup error is shown and gives false.
bool FindConeInDatabase(SyncRecords& records, ConeSession& s, const DeviceLinkPresenters& windows,
                        std::vector<int>* busyPorts) {
    const bool answered = ScanForMemoryCone(s, windows.search, SearchVariant::FieldLogger, busyPorts);
    TConeSearchResult& r = s.ConeSearchResult;
    r.ConeId = -1;
    // No cone answered (its serial is 0): there is nothing to look up in the records.
    if (!answered) return false;
    if (r.ConeType == ConeTypeUsbMemory) {
        QString error;
        const std::optional<int> coneId = records.coneInUseBySerial(r.Serial, error);
        if (!error.isEmpty()) {
            show(error);
            return false;
        }
        if (!coneId) {
            show(QStringLiteral("Cone cannot be found in database."));
            return false;
        }
        r.ConeId = *coneId;
        // A cone with memory has its first synchronisation from the day it was added.
        const bool synchronizedBefore = records.hasSynchronization(r.ConeId, error);
        if (!error.isEmpty()) {
            show(error);
            return false;
        }
        if (!synchronizedBefore) {
            show(QStringLiteral("Improper or uncompleted cone record in database. Check it to continue"));
            return false;
        }
        r.ConfirmedSerial = r.Serial;
    }
    // For other cone types the result rests on ConfirmedSerial as the scan left it.
    return r.Port > 0 && r.Serial == r.ConfirmedSerial;
}

// Only a USB memory cone gets its clock set. When a port cannot be connected the function returns
// Failed at once; otherwise the port is disconnected after the record has been written or refused.
SyncOutcome SynchronizeConeClock(SyncRecords& records, ConeSession& s, const DeviceLinkPresenters& windows) {
    std::vector<int> busy;
    if (!FindConeInDatabase(records, s, windows, &busy)) {
        // No cone answered while another program held a port: that is the one thing to say.
        if (s.ConeSearchResult.Serial <= 0 && !busy.empty()) {
            show(busyPortsText(busy));
            return SyncOutcome::PortBusy;
        }
        show(QStringLiteral("The relevant cone haven't been detected."));
        return SyncOutcome::Failed;
    }
    const TConeSearchResult& r = s.ConeSearchResult;
    if (r.ConeType != ConeTypeUsbMemory) return SyncOutcome::Failed;
    if (!ReadConeClockDifference(s)) {
        show(QStringLiteral("Error during checking of time difference."));
        return SyncOutcome::Failed;
    }
    TfrmSynchro dialog(s, windows.clock);
    dialog.CommPortDriver1.setPort(r.Port);
    if (!dialog.CommPortDriver1.Connect()) return SyncOutcome::Failed;
    dialog.ShowModal();
    bool ok = dialog.Synchronized;
    QString error;
    if (ok && !records.addSynchronization(r.ConeId, s.SynchronizationMoment, s.ConeClockDifference, error)) {
        // The clock was set but the records did not take the row: that is no success.
        show(error);
        ok = false;
    }
    dialog.CommPortDriver1.Disconnect();
    return ok ? SyncOutcome::Synchronized : SyncOutcome::Failed;
}

// Scans with the cone database variant; true when a port was found and its serial is the confirmed
// one.
bool FindConfirmedCone(ConeSession& s, const DeviceLinkPresenters& windows) {
    ScanForMemoryCone(s, windows.search, SearchVariant::ConeDatabase);
    const TConeSearchResult& r = s.ConeSearchResult;
    return r.Port > 0 && r.Serial == r.ConfirmedSerial;
}

// Cones other than USB memory cones need no clock setting and count as done. r refers to the
// session's search result, so after a new scan it holds the new port.
bool SynchronizeConfirmedCone(ConeSession& s, const DeviceLinkPresenters& windows) {
    const TConeSearchResult& r = s.ConeSearchResult;
    if (r.ConeType != ConeTypeUsbMemory) return true;
    if (r.Port == 0 || r.Serial != r.ConfirmedSerial) {
        // Scans again after each OK until the cone is found; any other answer gives up.
        while (!FindConfirmedCone(s, windows)) {
            const auto answer = platform::prompter().message(
                platform::MsgKind::Warning, QString(), QStringLiteral("Cone not detected. Connect it to synchronize."),
                platform::Buttons::OkAbort);
            if (answer != platform::Answer::Ok) return false;
        }
    }
    if (!ReadConeClockDifference(s, SearchVariant::ConeDatabase)) {
        show(QStringLiteral("Error during checking of time difference."));
        return false;
    }
    TfrmSynchro dialog(s, windows.clock);
    dialog.CommPortDriver1.setPort(r.Port);
    if (!dialog.CommPortDriver1.Connect()) return false;
    dialog.ShowModal();
    dialog.CommPortDriver1.Disconnect();
    // Unlike SynchronizeConeClock, no synchronisation record is written here.
    return dialog.Synchronized;
}

}  // namespace conelink
