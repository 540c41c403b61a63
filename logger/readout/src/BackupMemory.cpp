#include "readout/BackupMemory.h"

#include "recording/ConeDbConnection.h"

#include <QSqlQuery>
#include <QVariant>

namespace readout {

bool coneTableHoldsUsbCone(recording::ConeDbConnection& dm) {
    if (!dm.connected() && !dm.OpenConeTables()) return false;
    QSqlQuery q(dm.db().sqlDatabase());
    if (!q.exec(QStringLiteral("SELECT USBCONE FROM cone"))) return false;
    while (q.next()) {
        bool ok = false;
        if (q.value(0).toInt(&ok) != 0 && ok) return true;
    }
    return false;
}

SyncLookup databaseSyncLookup(recording::ConeDbConnection& dm) {
    return [&dm](int serial, double after, double before) -> std::optional<ClockSyncPair> {
        if (!dm.connected() && !dm.OpenConeTables()) return std::nullopt;
        ClockSyncPair p;
        if (!dm.FindSynchronization(serial, p.difference, p.syncDate, p.interval, after, before)) return std::nullopt;
        return p;
    };
}

}  // namespace readout
