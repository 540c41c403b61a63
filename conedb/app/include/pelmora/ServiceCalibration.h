#pragma once
// New services and calibrations: the date checks of their dialogs and the writes. A new calibration
// restarts the cone's calibration counters in the same transaction as its row.
#include "conedb/ConeDatabase.h"

#include <QString>
#include <optional>

namespace pelmora {

// The date of the cone's last service / calibration: that of its last row in table order, 0 (30
// December 1899) when it has none.
double lastServiceDate(const std::vector<conedb::ServiceRow>& rows);
double lastCalibrationDate(const std::vector<conedb::CalibrationRow>& rows);

struct DateCheck {
    std::optional<double> date;  // the date to store when the check passed
    QString message;             // what to show otherwise (the focus goes to the date)
};

// "Add" in the new-service dialog: the date must be given and later than the last service's.
DateCheck checkServiceDate(const QString& dateText, double lastService);
// "Add" in the new-calibration dialog: the date must be given and not before the day of the last
// calibration (the same day is accepted).
DateCheck checkCalibrationDate(const QString& dateText, double lastCalibration);

// The writes; false with the database's reason in `error`.
bool addService(conedb::Database& db, int coneId, double date, const QString& text, QString* error);
bool addCalibration(conedb::Database& db, int coneId, double date, QString* error);

}  // namespace pelmora
