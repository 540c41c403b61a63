#pragma once
// Cone clock synchronisation: finds the USB cone with memory on the COM ports, makes sure the cone
// records know it, reads how far its clock has drifted, sets its date and time to the PC clock and
// records the synchronisation, all through the records its caller hands it (conelink/SyncRecords.h).
#include "conelink/CommPortDriver.h"
#include "conelink/DeviceLink.h"
#include "conelink/ConeSession.h"
#include "conelink/PortLines.h"
#include "conelink/SyncRecords.h"

#include <QDateTime>
#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

namespace conelink {

class TfrmSynchro;

// What the operator sees: the "Synchronization" dialog with "Wait for synchronization", a progress
// bar (0..100) and an Abort button. `runSync` shows the dialog modally (the Abort button usable),
// fires the dialog's timer once after Timer1Interval (TfrmSynchro::Timer1Timer), and returns when the
// dialog closes: after the timer's handler, or on Abort (TfrmSynchro::Abort). Without a presenter
// the dialog runs unseen (TfrmSynchro::RunUnseen).
class ClockSyncPresenter {
public:
    virtual ~ClockSyncPresenter() = default;
    virtual void runSync(TfrmSynchro* dialog) = 0;
    virtual void setSyncProgress(int position) = 0;
};

class TfrmSynchro : public QObject {
public:
    static constexpr int kProgressMax = 100;
    enum class ModalResult { None, Ok, Cancel, Abort };

    // `presenter`: the dialog's window; null runs it unseen.
    // `s`: the session that keeps the moment of the last clock-setting attempt
    // (SynchronizationMoment).
    explicit TfrmSynchro(ConeSession& s, ClockSyncPresenter* presenter = nullptr, QObject* parent = nullptr);
    ~TfrmSynchro() override;

    TCommPortDriver CommPortDriver1;

private:
    ReceiveHook receiveHook_;

public:
    int Timer1Interval = 1000;  // the timer fires once after the dialog is shown
    bool Synchronized = false;

    // Shows the dialog until the timer's handler has run (or Abort was pressed before it fired).
    ModalResult ShowModal();
    // The dialog without a window: the timer's wait, then its handler unless aborted meanwhile.
    void RunUnseen();
    void Timer1Timer();
    bool SetClock();
    bool SendDate(const QDateTime& moment);
    bool SendTime(const QDateTime& moment);
    void ConfirmDate(const std::string& line);
    void ConfirmTime(const std::string& line);
    void CommPortDriver1ReceiveData(const char* data, uint32_t size);
    // The Abort button: the dialog closes with the abort result once a running timer handler has
    // returned.
    void Abort();
    bool aborted() const { return aborted_; }

    int progress() const { return progress_; }
    ModalResult modalResult() const { return result_; }

    static QString caption();  // "Synchronization"
    static QString label();    // "Wait for synchronization"

private:
    bool sendAndConfirm(const std::string& command, const std::string& expected, bool& awaiting);
    void setProgress(int p);

    ConeSession& s_;
    ClockSyncPresenter* presenter_;
    LineAssembler received_;
    std::string lastLine_;
    std::string expectedDate_;
    std::string expectedTime_;
    bool awaitDate_ = false;
    bool awaitTime_ = false;
    bool aborted_ = false;
    int progress_ = 0;
    ModalResult result_ = ModalResult::None;
};

// `windows`: the search window and the synchronisation dialog shown meanwhile (its wait and power-on
// windows are not used here).

// The cone search, then the cone in the records (by its serial, deleted cones skipped) and its first
// synchronisation. True when a port answered and the serial was confirmed. `busyPorts`, when given,
// receives the COM numbers that another program held during the search.
bool FindConeInDatabase(SyncRecords& records, ConeSession& s, const DeviceLinkPresenters& windows,
                        std::vector<int>* busyPorts = nullptr);

// How a synchronisation ended. Synchronized: the cone's clock was set and the synchronisation recorded.
// Failed: its messages have been shown, the caller adds "Error during synchronization.". PortBusy: no
// cone answered while another program held a port, which has been said in one message (nothing to add).
enum class SyncOutcome { Synchronized, Failed, PortBusy };
// The whole synchronisation. The ports it searches must not be held, this program's own included.
SyncOutcome SynchronizeConeClock(SyncRecords& records, ConeSession& s, const DeviceLinkPresenters& windows);

// The cone database program's variant, which leaves the records to its caller.
// The search alone: true when a port answered and the serial found equals ConfirmedSerial.
bool FindConfirmedCone(ConeSession& s, const DeviceLinkPresenters& windows);
// Sets the clock of the cone whose serial is ConfirmedSerial: true at once when the last search found
// no cone with memory; otherwise searches until that cone answers (asking the operator to connect it,
// Abort gives up), reads its clock difference (ConeClockDifference) and sets its clock. Records no
// synchronisation: the caller stores it with the cone.
bool SynchronizeConfirmedCone(ConeSession& s, const DeviceLinkPresenters& windows);

}  // namespace conelink
