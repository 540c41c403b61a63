#pragma once
// The cone database program's one connection to the shared cone database, the check of its start-up
// and the backup restore.
#include "conedb/ConeDatabase.h"

#include <QString>
#include <functional>
#include <vector>

namespace pelmora {

// True when the program's first argument, upper-cased, contains "DEBUG".
bool debugTraceRequested(const QStringList& arguments);

// "Database error !!" with the file and the reason the database could not be opened.
QString databaseErrorText(const conedb::Database& db, const QString& path);
QString databaseErrorText(const QString& path, const QString& reason);

// The warning shown at start when the database or its folder cannot be written (a read-only data
// folder): what cannot be saved, and why; empty when both can be written.
QString readOnlyDatabaseWarning(const QString& databasePath);

// Reads the five tables of an open database one after the other, in the data module's order (the
// cones in use, then tests, services, calibrations and synchronisations), each by its first row, and
// calls `opened` with the table's number (1 to 5) after each table was read. Stops at the first table
// that cannot be read: false with the reason in `error`.
bool openTablesInTurn(conedb::Database& db, const std::function<void(int table)>& opened, QString* error);

// One backup that may be restored: its full path and the list entry shown for it (file name, five
// blanks, modification date).
struct BackupEntry {
    QString path;
    QString display;
};
// The files "*.kdb" in `folder` (folders with that name are no backups), in name order.
std::vector<BackupEntry> listBackups(const QString& folder);

// Restores `backup` over the live database at `live` through the library's safe restore (the backup
// checked first, the live file kept as "_Before restore.kdb" in the backup folder, the content written
// through SQLite's backup API so a failure leaves the live file as it was). The connection is closed
// for the restore and opened again either way. False with the reason in `error`.
bool restoreBackup(conedb::Database& db, const QString& backup, const QString& live, const QString& backupFolder,
                   QString* error);

}  // namespace pelmora
