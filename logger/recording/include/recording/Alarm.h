#pragma once
// Alarm limits: the alarm window shown when the decoder finds a limit passed, in which the operator
// reads the alarm and may change the limits, and the gate that keeps to one window and a bell that
// does not ring on every record.
#include "conelink/ConeSession.h"
#include "recording/LoggerSettings.h"
#include "recording/TestOptions.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace recording {

struct AlarmForm {
    QString alarmText;  // "Alarm" (language) when no text was given
    int tilt = 10;
    bool prManual = false;
    double prValue = 20;
    bool forceManual = true;
    bool forceDbEnabled = false;
    double forceValue = 100;
    bool prValueEnabled() const { return prManual; }
    bool forceValueEnabled() const { return forceManual; }
};

// The limits as the alarm window shows them; `link` tells whether the cone is mechanical (which lets
// the force limit be read from the database).
AlarmForm loadAlarmForm(const AlarmSettings& alarms, const conelink::ConeSession& link, const QString& alarmText);
// OK: the refusal that keeps the window open, or nothing when the limits were stored.
std::optional<OptionsRefusal> acceptAlarmForm(const AlarmForm& f, AlarmSettings& alarms,
                                              const conelink::ConeSession& link, double conePR);

// The alarm window of a running test, as the logic sees it. The window never waits for the operator
// while the test records: it is shown without a nested event loop, at most one is open at a time (a
// new alarm puts its text on the open one), and the bell (a beep and BEL to the interface) sounds at
// most once in `kBellGapMs` however many records pass a limit.
class AlarmGate {
public:
    static constexpr int64_t kBellGapMs = 1000;

    // An alarm raised at `nowMs` (a monotonic tick): its text becomes the one the window shows next.
    // True when the bell may sound now.
    bool raise(const QString& text, int64_t nowMs);
    // The text the window is to show, once: nothing when no alarm came since the last call.
    std::optional<QString> takePending();
    // The window was opened, and closed by the operator.
    void opened() { open_ = true; }
    void closed() { open_ = false; }
    bool open() const { return open_; }

private:
    bool open_ = false;
    std::optional<QString> pending_;
    std::optional<int64_t> lastBell_;
};
}  // namespace recording
