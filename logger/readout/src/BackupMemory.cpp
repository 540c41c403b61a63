/*
 * Answers two questions from the cone database: whether any cone row has a non-zero USBCONE value,
 * and which clock synchronisation a serial has within a time window. Both open the cone tables
 * first when the connection is down. A failure returns an empty optional and puts the database's
 * error text into `error`.
 */
#include "readout/BackupMemory.h"

#include "recording/ConeDbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace readout {

std::optional<bool> coneTableHoldsUsbCone(recording::ConeDbConnection& dm, QString& error) {
    if (!dm.connected() && !dm.OpenConeTables()) {
        error = dm.databaseErrorText(dm.lastError());
        return std::nullopt;
    }
    QSqlQuery q(dm.db().sqlDatabase());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT USBCONE FROM cone"))) {
        error = dm.databaseErrorText(q.lastError().text());
        return std::nullopt;
    }
    bool found = false;
    // Stops at the first row whose USBCONE converts to a non-zero integer; a value that does not
    // convert does not count.
    while (!found && q.next()) {
        bool ok = false;
        found = q.value(0).toInt(&ok) != 0 && ok;
    }
    // An iteration error is looked at only when no match was found.
    if (!found && q.lastError().isValid()) {
        error = dm.databaseErrorText(q.lastError().text());
        return std::nullopt;
    }
    return found;
}

SyncLookup databaseSyncLookup(recording::ConeDbConnection& dm) {
    // The callable holds a reference to `dm`, so the connection must outlive it.
    return [&dm](int serial, double after, double before, QString& error) -> std::optional<ClockSyncPair> {
        if (!dm.connected() && !dm.OpenConeTables()) {
            error = dm.databaseErrorText(dm.lastError());
            return std::nullopt;
        }
        ClockSyncPair p;
        if (dm.FindSynchronization(serial, p.difference, p.syncDate, p.interval, after, before)) return p;
        // A search that finds nothing without a database error returns empty and leaves `error`
        // untouched.
        if (!dm.lastError().isEmpty()) error = dm.databaseErrorText(dm.lastError());
        return std::nullopt;
    };
}

}  // namespace readout
