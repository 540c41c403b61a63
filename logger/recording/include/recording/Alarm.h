#pragma once
// Alarm limits: the alarm window the decoder opens when a limit is passed, in which the operator
// reads the alarm and may change the limits, and the gate that keeps a second alarm window (and the
// display tick) from running while one is open.
#include "recording/LoggerState.h"
#include "recording/TestOptions.h"

#include <QString>
#include <functional>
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

AlarmForm loadAlarmForm(const LoggerState& s, const QString& alarmText);
// OK: the refusal that keeps the window open, or nothing when the limits were stored.
std::optional<OptionsRefusal> acceptAlarmForm(const AlarmForm& f, LoggerState& s, double conePR);

// The modal alarm window as the logic sees it: shows the form and returns when it closes.
using AlarmWindow = std::function<void(const QString& text)>;

// At most one alarm window at a time.
class AlarmGate {
public:
    // Does nothing while an alarm window is open; otherwise runs `window` with the text.
    void show(const QString& text, const AlarmWindow& window);
    bool open() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace recording
