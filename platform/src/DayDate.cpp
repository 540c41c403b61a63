/*
 * Converts between Qt dates and day numbers counted from 1899-12-30, where the integral part is
 * the day and the fraction is the time of day. It also formats short dates with four-digit years.
 * splitDayNumber is the one path back from a number; fromDayNumber, dayDate and dayTime each take
 * their part of its result.
 */
#include "platform/DayDate.h"

#include "platform/Clock.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace platform {

namespace {

// Day 0; 1900-01-01 is day 2.
const QDate kEpoch(1899, 12, 30);
constexpr int64_t kMsPerDay = 86400000;

}  // namespace

double toDayNumber(const QDate& date) {
    // An invalid date gives 0, the same number as the epoch itself.
    if (!date.isValid()) return 0;
    return static_cast<double>(kEpoch.daysTo(date));
}

double toDayNumber(const QDateTime& localTime) {
    if (!localTime.isValid()) return 0;
    // Taken in local time, so the number matches the wall clock, as fromDayNumber reads it back.
    const QDateTime local = localTime.toLocalTime();
    const double days = static_cast<double>(kEpoch.daysTo(local.date()));
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the epoch the time of day still counts forward from midnight: -1.25 is
    // 1899-12-29 06:00 (the date is the integral part, the time the absolute fraction).
    return days < 0 ? days - fraction : days + fraction;
}

namespace {

// The day and the milliseconds into it; false for a number that is no date.
bool splitDayNumber(double dayNumber, int64_t& days, int64_t& ms) {
    // Beyond 1e8 days counts as no date, which keeps days far inside int64 and QDate range.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e8) return false;
    const double whole = std::trunc(dayNumber);
    days = static_cast<int64_t>(whole);
    // The fraction is taken unsigned: for -1.25, whole is -1 and ms is 0.25 × 86400000 = 21600000,
    // or 06:00.
    ms = static_cast<int64_t>(std::nearbyint(std::fabs(dayNumber - whole) * kMsPerDay));
    // For example, 2.9999999999 rounds to 86400000 ms and becomes day 3 at 0 ms.
    if (ms >= kMsPerDay) {
        // Rounded up to the next midnight, away from the epoch.
        ms -= kMsPerDay;
        days += dayNumber < 0 ? -1 : 1;
    }
    return true;
}

}  // namespace

QDateTime fromDayNumber(double dayNumber) {
    int64_t days = 0, ms = 0;
    if (!splitDayNumber(dayNumber, days, ms)) return QDateTime();
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::LocalTime);
}

QDate dayDate(double dayNumber) {
    int64_t days = 0, ms = 0;
    return splitDayNumber(dayNumber, days, ms) ? kEpoch.addDays(days) : QDate();
}

QTime dayTime(double dayNumber) {
    int64_t days = 0, ms = 0;
    return splitDayNumber(dayNumber, days, ms) ? QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)) : QTime();
}

QDateTime nowLocal() { return clock().now().toLocalTime(); }

QString fourDigitYearFormat(const QString& format) {
    QString out;
    out.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // A doubled quote toggles twice, so the quoted state comes back unchanged.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        // A run of y of any length becomes yyyy, so "dd.MM.yy" turns into "dd.MM.yyyy". A y inside
        // quotes stays as written.
        if (!quoted && c == QLatin1Char('y')) {
            qsizetype j = i;
            while (j < format.size() && format.at(j) == QLatin1Char('y')) ++j;
            out += QLatin1String("yyyy");
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString shortDate(const QDate& date, const QLocale& locale) {
    // The locale's own short pattern, with only its year widened.
    return locale.toString(date, fourDigitYearFormat(locale.dateFormat(QLocale::ShortFormat)));
}

QString shortDate(const QDate& date) { return shortDate(date, QLocale::system()); }

}  // namespace platform
