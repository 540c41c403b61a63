/*
 * Talks to the measuring interface through TCOMForm to read and set the rod length and the pulse
 * value, and keeps the total force options in the ini file. Each exchange sets a wait flag on the
 * form, sends a command, and waits with the event loop running until the flag is cleared or a
 * time-out runs out. Errors appear in a message box. EnsureInterfaceAnswers runs first. The
 * session's InterfaceReady flag lets it skip the version check while the port opens and resets.
 */
#include "conelink/InterfaceSettings.h"

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "conelink/ComForm.h"
#include "conelink/ConeSession.h"

namespace conelink {

namespace {

void show(const QString& text) {
    platform::prompter().message(platform::MsgKind::Error, QString(), text, platform::Buttons::Ok);
}

void show(const char* text) { show(QString::fromLatin1(text)); }

void pause(int64_t ms) {
    platform::waitUntil([] { return false; }, ms);
}

const std::string kLineEnd = "\r\n";

}  // namespace

// A failed open or reset drops the ready flag, which makes it reopen the port and check the
// version again. ConnectAndCheckVersion alone decides the outcome, not the second open.
bool EnsureInterfaceAnswers(TCOMForm& form, bool clearWaitFlagsFirst, bool reportReset) {
    bool& ready = form.session().InterfaceReady;
    if (clearWaitFlagsFirst) form.ClearWaitFlags();
    if (!form.OpenPort() || !form.ResetInterface(reportReset)) ready = false;
    if (!ready) {
        form.OpenPort();
        if (!form.ConnectAndCheckVersion()) {
            show("Cannot find interface. Check connections and settings and try again.");
            return false;
        }
        ready = true;
    }
    return true;
}

// RodLengthState ends at 1 after a failed query and 2 after an answered one. The reply must clear
// RodLengthWait within a second.
bool QueryRodLength(TCOMForm& form) {
    int32_t& rodLengthState = form.session().RodLengthState;
    if (!EnsureInterfaceAnswers(form, false, false)) return false;
    form.RodLengthWait = true;
    pause(111);
    if (!form.SendText("STRDL" + kLineEnd)) {
        show("Sending STRDL error");
        form.RodLengthWait = false;
        rodLengthState = 1;
        return false;
    }
    platform::waitUntil([&form] { return !form.RodLengthWait; }, 1000);
    if (form.RodLengthWait) {
        show("Rod length settings are not provided.");
        form.RodLengthWait = false;
        rodLengthState = 1;
        return false;
    }
    rodLengthState = 2;
    return true;
}

// RodLengthValue is in tenths of a millimetre: 10000 is one metre and 3048 one foot. Any other
// value fills the edit in millimetres, so 1234 shows as 123.4.
void TfrmRodLength::SetRL(const ConeSession& s) {
    const int32_t v = s.RodLengthValue;
    if (v == 10000) {
        choice = Choice::OneMeter;
    } else if (v == 3048) {
        choice = Choice::OneFeet;
    } else {
        choice = Choice::UserDefined;
        edRodLength = QString::fromStdString(platform::formatGeneral(v / 10.0));
    }
}

// Returns the typed length in tenths of a millimetre: "123.4" gives 1234. A sign, an exponent or a
// second decimal place is refused, as is any value outside 1 to 64000 mm.
std::optional<int64_t> TfrmRodLength::typedTenths() const {
    const std::optional<std::string> typed = platform::commaAsDecimalPoint(edRodLength.trimmed().toStdString());
    if (!typed) return std::nullopt;
    // Digits, and at most one after the point: a second would be rounded away unseen.
    const size_t point = typed->find('.');
    if (typed->find_first_not_of("0123456789.") != std::string::npos ||
        (point != std::string::npos && typed->size() - point - 1 > 1))
        return std::nullopt;
    const std::optional<double> mm = platform::parseFloat(*typed);
    if (!mm || *mm < 1 || *mm > 64000) return std::nullopt;
    return platform::roundHalfEven(*mm * 10);
}

QString TfrmRodLength::refusal() const {
    return platform::typedNumberRefusal(QStringLiteral("User defined rod length [mm]"), edRodLength,
                                        QStringLiteral("millimetres from 1 to 64000 with one digit after the decimal "
                                                       "point at most"));
}

// The command is STRDL with M, F or the tenths value. It succeeds only if the session's
// RodLengthValue equals the requested value within five seconds, so no reply, or a different
// value, fails.
bool TfrmRodLength::ApplyRodLength(TCOMForm& form) {
    std::string command = "STRDL ";
    int64_t expected = 0;
    switch (choice) {
    case Choice::OneMeter:
        command += "M";
        expected = 10000;
        break;
    case Choice::OneFeet:
        command += "F";
        expected = 3048;
        break;
    case Choice::UserDefined: {
        const std::optional<int64_t> tenths = typedTenths();
        if (!tenths) {
            show(refusal());
            return false;
        }
        expected = *tenths;
        command += std::to_string(expected);
        break;
    }
    }
    form.RodLengthWait = true;
    const bool sent = form.SendText(command + kLineEnd);
    if (sent) platform::waitUntil([&form] { return !form.RodLengthWait; }, 5000);
    form.RodLengthWait = false;
    if (!sent || form.session().RodLengthValue != expected) {
        show("Cannot set rod length.");
        return false;
    }
    return true;
}

// The query result is ignored, and the dialog opens with whatever the session holds.
// RodLengthState becomes 2 when the dialog accepts and 0 otherwise, also when no dialog is given.
bool EditRodLength(TCOMForm& form, const RodLengthDialog& dialog) {
    QueryRodLength(form);
    TfrmRodLength f;
    f.SetRL(form.session());
    const bool ok = dialog && dialog(f);
    form.session().RodLengthState = ok ? 2 : 0;
    return ok;
}

// Switches the interface to command mode and then asks STDEC. CommandModeValue is set to -1 before
// the reply comes.
bool ReadPulseValue(TCOMForm& form) {
    if (!EnsureInterfaceAnswers(form, true, false)) return false;
    form.PulsePromptWait = true;
    form.CommandModeWait = false;
    pause(111);
    if (!form.SendText(TCOMForm::kCommandModeCode + kLineEnd)) {
        show("Cannot send command to switch interface.");
        form.PulsePromptWait = false;
        return false;
    }
    platform::waitUntil([&form] { return !form.PulsePromptWait; }, 1000);
    if (form.PulsePromptWait) {
        show("Cannot switch interfece to commannd mode.");
        form.PulsePromptWait = false;
        return false;
    }
    form.CommandModeWait = true;
    form.CommandModeValue = -1;
    if (!form.SendText("STDEC" + kLineEnd)) {
        show("Sending check pulse command error.");
        form.CommandModeWait = false;
        return false;
    }
    // The whole second is waited for; a reply below -1 does not count.
    platform::waitUntil(
        [&form] {
            // Only values below -1 set the flag again, so a reply that clears it while leaving the
            // value at -1 still succeeds.
            if (!form.CommandModeWait && form.CommandModeValue < -1) form.CommandModeWait = true;
            return false;
        },
        1000);
    if (!form.CommandModeWait) return true;
    show("Check pulse procedure failed.");
    form.CommandModeWait = false;
    return false;
}

// The read-back goes through ReadPulseValue, which clears the wait flags and enters command mode
// again before asking STDEC. The value it reads must equal the one sent.
bool WritePulseValue(TCOMForm& form, int64_t value) {
    if (!EnsureInterfaceAnswers(form, false, true)) return false;
    form.PulsePromptWait = true;
    form.CommandModeWait = false;
    if (!form.SendText(TCOMForm::kCommandModeCode + kLineEnd)) {
        show("Cannot switch interfece into commannd mode");
        form.PulsePromptWait = false;
        return false;
    }
    platform::waitUntil([&form] { return !form.PulsePromptWait; }, 1000);
    if (form.PulsePromptWait) {
        show("Pulse value settings are not provided.");
        form.PulsePromptWait = false;
        return false;
    }
    if (!form.SendText("STDEC " + std::to_string(value) + kLineEnd)) {
        show("Sending STDEC error.");
        return false;
    }
    if (!ReadPulseValue(form)) {
        show("Cannnot check stored value.");
        return false;
    }
    if (form.CommandModeValue != value) {
        show("New value not verified.");
        return false;
    }
    return true;
}

TfrmPulseValue::TfrmPulseValue(TCOMForm& form) : form_(form) { edPulseValue = QString::number(form.CommandModeValue); }

// Only a whole number of at least 1 reaches the interface. EXIT is sent whether the write
// succeeded or not.
bool TfrmPulseValue::OkClick() {
    const auto value = platform::parseTypedWhole(edPulseValue.toStdString());
    if (!value) {
        show(platform::typedNumberRefusal(QStringLiteral("Pulse value"), edPulseValue,
                                          QString::fromStdString(platform::takesWhole())));
        return false;
    }
    if (*value < 1) {
        show("Pulse value cannot be lower than 1");
        return false;
    }
    const bool written = WritePulseValue(form_, *value);
    form_.SendText("EXIT");
    if (!written) {
        show("Cannot set or verify new pulse value.");
        return false;
    }
    return true;
}

// EXIT follows a failed read. Otherwise the dialog opens on the CommandModeValue just read.
bool EditPulseValue(TCOMForm& form, const PulseValueDialog& dialog) {
    if (!ReadPulseValue(form)) {
        form.SendText("EXIT");
        return false;
    }
    TfrmPulseValue f(form);
    return dialog && dialog(f);
}

// Loads the scaling (default 1.0) and the enable flag (default off) from the ini file into the
// session, and shows the factor with five decimals.
TfrmTotalForce::TfrmTotalForce(ConeSession& s) : s_(s) {
    platform::IniFile ini(s.IniFileName);
    s.TotalForceScaling = ini.readFloat("General", "ForceScalling", 1.0);
    s.TotalForceEnabled = ini.readBool("General", "ForceEnable", false);
    enabled = s.TotalForceEnabled;
    edTotalForceScalling = QString::fromStdString(platform::formatFixed(s.TotalForceScaling, 5));
}

// Returns an error text to show, or no value once the options are stored. A valid factor is kept
// even while logging is disabled, and the file is written every time.
std::optional<QString> TfrmTotalForce::OkClick() {
    ConeSession& s = s_;
    const auto scaling = platform::parseTypedFloat(edTotalForceScalling.trimmed().toStdString());
    const bool valid = scaling && *scaling >= kMinScaling;
    // The edit is in use only while logging is enabled; a disabled edit keeps the stored factor.
    if (enabled && !valid) return QStringLiteral("The scaling factor must be a number not lower than 0.00001.");
    s.TotalForceEnabled = enabled;
    if (valid) s.TotalForceScaling = *scaling;
    platform::IniFile ini(s.IniFileName);
    ini.writeFloat("General", "ForceScalling", s.TotalForceScaling);
    ini.writeBool("General", "ForceEnable", s.TotalForceEnabled);
    if (!ini.save()) return QStringLiteral("Cannot write ") + QString::fromStdString(s.IniFileName);
    return std::nullopt;
}

void ShowTotalForceOptions(ConeSession& s, const TotalForceDialog& dialog) {
    TfrmTotalForce f(s);
    if (dialog) dialog(f);
}

}  // namespace conelink
