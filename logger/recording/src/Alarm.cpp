/*
 * Fills an alarm form from the stored alarm settings and the cone link, and hands an edited form
 * back to applyAlarmLimits. AlarmGate keeps the newest alarm text for takePending on every raise,
 * but returns true (ring) only when no bell has rung yet or at least kBellGapMs has passed since
 * the last one.
 */
#include "recording/Alarm.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Numbers.h"

namespace recording {

AlarmForm loadAlarmForm(const AlarmSettings& alarms, const conelink::ConeSession& link, const QString& alarmText) {
    AlarmForm f;
    f.alarmText = alarmText.isEmpty() ? lang::lng(lang::vardex::LfALARM[5]) : alarmText;
    f.tilt = static_cast<int>(platform::roundHalfEven(alarms.MaxTiltAngle));
    f.prValue = alarms.MaxPointResistance;
    f.prManual = alarms.AlarmsSetManually;
    // A mechanical cone lets the force limit follow the database or be set by hand; for every
    // other cone the force limit is always treated as set by hand.
    if (link.ConeSearchResult.ConeType == conelink::ConeTypeMechanical) {
        f.forceDbEnabled = true;
        f.forceManual = alarms.ForceLimitManual;
    } else {
        f.forceDbEnabled = false;
        f.forceManual = true;
    }
    f.forceValue = alarms.MaxForce;
    return f;
}

std::optional<OptionsRefusal> acceptAlarmForm(const AlarmForm& f, AlarmSettings& alarms,
                                              const conelink::ConeSession& link, double conePR) {
    return applyAlarmLimits(alarms, link, f.tilt, f.prManual, f.prValue, f.forceManual, f.forceValue, conePR);
}

bool AlarmGate::raise(const QString& text, int64_t nowMs) {
    pending_ = text;
    // The text is stored even when the bell stays silent. A clock that went backwards (nowMs
    // earlier than the last bell) rings again rather than staying muted.
    if (lastBell_ && nowMs - *lastBell_ < kBellGapMs && nowMs >= *lastBell_) return false;
    lastBell_ = nowMs;
    return true;
}

std::optional<QString> AlarmGate::takePending() {
    std::optional<QString> text;
    // The swap leaves pending_ empty, so each stored text is handed out once.
    text.swap(pending_);
    return text;
}

}  // namespace recording
