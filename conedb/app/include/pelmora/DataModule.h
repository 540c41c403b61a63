#pragma once
// The cone database program's one connection to the shared cone database, the check of its start-up
// and the backup restore.
#include "conedb/ConeDatabase.h"

#include <QString>
#include <vector>

namespace pelmora {

// True when the program's first argument, upper-cased, contains "DEBUG".
bool debugTraceRequested(const QStringList& arguments);

// "Database error !!" with the file and the reason the database could not be opened.
QString databaseErrorText(const conedb::Database& db, const QString& path);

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
