/*
 * Checks a typed service or calibration date against the latest one stored, and adds the record
 * through the database, passing back its error text. The last-date helpers read the final row of
 * the given list, so they rely on that list being in date order. Each check returns either the
 * parsed date with an empty message or no date with the message to show.
 */
#include "pelmora/ServiceCalibration.h"

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "pelmora/ConeForm.h"

#include <cmath>

namespace pelmora {

namespace {
using lang::lng;
namespace T = lang::pelmora;

QString notADate(const QString& text) { return QStringLiteral("'%1' is not a valid date").arg(text.trimmed()); }
}  // namespace

double lastServiceDate(const std::vector<conedb::ServiceRow>& rows) {
    // Gives 0.0 when there are no rows or the last row has no date.
    return rows.empty() ? 0.0 : rows.back().date.value_or(0.0);
}

double lastCalibrationDate(const std::vector<conedb::CalibrationRow>& rows) {
    return rows.empty() ? 0.0 : rows.back().date.value_or(0.0);
}

DateCheck checkServiceDate(const QString& dateText, double lastService) {
    if (dateText.trimmed().isEmpty()) return {std::nullopt, lng(T::LuNewServFrm[0])};
    const auto d = parseDateTimeText(dateText);
    if (!d) return {std::nullopt, notADate(dateText)};
    // A service must come strictly after the last one; an equal date is refused, and so is a NaN,
    // because of the negated comparison.
    if (!(*d > lastService)) return {std::nullopt, lng(T::LuNewServFrm[1])};
    return {d, QString()};
}

DateCheck checkCalibrationDate(const QString& dateText, double lastCalibration) {
    if (dateText.trimmed().isEmpty()) return {std::nullopt, lng(T::LuNewCalFrm[0])};
    const auto d = parseDateTimeText(dateText);
    if (!d) return {std::nullopt, notADate(dateText)};
    // Only the whole-number part of the last calibration is compared, so for positive day numbers
    // a time earlier on the same day is still accepted.
    if (std::trunc(lastCalibration) > *d) return {std::nullopt, lng(T::LuNewCalFrm[1])};
    return {d, QString()};
}

bool addService(conedb::Database& db, int coneId, double date, const QString& text, QString* error) {
    if (db.addService(coneId, date, text)) return true;
    // The error pointer may be null, in which case the database's message is dropped.
    if (error) *error = db.lastError();
    return false;
}

bool addCalibration(conedb::Database& db, int coneId, double date, QString* error) {
    if (db.addCalibration(coneId, date)) return true;
    if (error) *error = db.lastError();
    return false;
}

}  // namespace pelmora
