#pragma once
// Interface settings: the rod length the interface counts depth with (STRDL), the pulse value of the
// depth encoder (set in the interface's command mode, STDEC), and the total-force logging options.
// The first two talk to the interface through the command layer while no test streams.
#include "conelink/ConeSession.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace conelink {

class TCOMForm;

// The interface-ready flag and the rod length state are the logger state's (InterfaceReady,
// RodLengthState) that the command layer works for.

// Makes sure the interface answers (opening the port and resetting it, else the version check);
// "Cannot find interface. Check connections and settings and try again." and false when it does not.
bool EnsureInterfaceAnswers(TCOMForm& form, bool clearWaitFlagsFirst, bool reportReset);

// Reads the rod length (STRDL) into the state's RodLengthValue; sets its RodLengthState.
bool QueryRodLength(TCOMForm& form);

// The rod length dialog "Set rod length".
class TfrmRodLength {
public:
    enum class Choice { OneMeter, OneFeet, UserDefined };

    // SetRL: the choice shown for s.RodLengthValue.
    void SetRL(const ConeSession& s);
    // OK: sends the chosen length and checks the interface's answer; false (with "Cannot set rod
    // length.", or the refusal of a user-defined length that cannot be read) keeps the dialog open.
    bool ApplyRodLength(TCOMForm& form);
    // The user-defined length as typed, in 0.1 mm: millimetres from 1 to 64000 with one digit after the
    // decimal point at most, which may be typed as a comma ("1000,5" is 10005); nothing for any other
    // text ("1.500" is no 1500 nor a rounded 1.5).
    std::optional<int64_t> typedTenths() const;
    // The words that refuse the user-defined length, naming the field and what it takes.
    QString refusal() const;
    // The edit and its unit label are enabled only for "User defined".
    bool editEnabled() const { return choice == Choice::UserDefined; }

    Choice choice = Choice::OneMeter;
    QString edRodLength;  // mm, 1..64000
};

// The dialog as the logic sees it: shows the form, returns true on OK (the window calls
// ApplyRodLength on OK itself and stays open while it fails).
using RodLengthDialog = std::function<bool(TfrmRodLength& form)>;
// QueryRodLength, then the dialog; RodLengthState := 2 on OK, else 0.
bool EditRodLength(TCOMForm& form, const RodLengthDialog& dialog);

// Reads the pulse value into form.CommandModeValue (the interface stays in command mode).
bool ReadPulseValue(TCOMForm& form);
// Sets the pulse value and reads it back; true when the interface reports the new value.
bool WritePulseValue(TCOMForm& form, int64_t value);

// The pulse value dialog "Pulse value settings".
class TfrmPulseValue {
public:
    explicit TfrmPulseValue(TCOMForm& form);
    // OK: refuses a value below 1 ("Pulse value cannot be lower than 1"); otherwise writes it, sends
    // "EXIT" and keeps the dialog open when writing failed ("Cannot set or verify new pulse
    // value."). True when the dialog may close.
    bool OkClick();
    QString edPulseValue;

private:
    TCOMForm& form_;
};

using PulseValueDialog = std::function<bool(TfrmPulseValue& form)>;
// ReadPulseValue (on failure "EXIT" is sent and false returned), then the dialog; true on OK.
bool EditPulseValue(TCOMForm& form, const PulseValueDialog& dialog);

// The total-force logging options.
class TfrmTotalForce {
public:
    static constexpr double kMinScaling = 0.00001;

    // Creation: reads Vardex.ini [General] ForceScalling (default 1.0) and ForceEnable (default off)
    // into the state and shows them.
    explicit TfrmTotalForce(ConeSession& s);
    // OK: stores both in the state and writes them back to Vardex.ini at once. A scaling factor that
    // is no number or below the minimum is refused (nothing stored): the text of the refusal.
    std::optional<QString> OkClick();
    bool scalingEnabled() const { return enabled; }

    bool enabled = false;
    QString edTotalForceScalling;  // fixed notation

private:
    ConeSession& s_;
};

using TotalForceDialog = std::function<void(TfrmTotalForce& form)>;
void ShowTotalForceOptions(ConeSession& s, const TotalForceDialog& dialog);

}  // namespace conelink
