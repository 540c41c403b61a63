/*
 * Helpers around opening, checking and restoring the cone database file. They cover reading the
 * debug switch, composing error texts, warning when the database or its folder cannot be written,
 * probing each expected table with a one-row query, listing backup files, and restoring one of
 * them. The restore closes the database first and always reopens the live file afterwards.
 */
#include "pelmora/DataModule.h"

#include "conedb/DatabaseFile.h"
#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "pelmora/ConeForm.h"
#include "platform/DayDate.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace pelmora {

bool debugTraceRequested(const QStringList& arguments) {
    // Only the first argument after the program name is checked; any case of DEBUG inside it
    // counts.
    return arguments.size() > 1 && arguments.at(1).toUpper().contains(QLatin1String("DEBUG"));
}

QString databaseErrorText(const conedb::Database& db, const QString& path) {
    return databaseErrorText(path, db.lastError());
}

QString databaseErrorText(const QString& path, const QString& why) {
    // An empty reason is replaced so the message never ends blank.
    const QString reason = why.isEmpty() ? QStringLiteral("the database could not be opened") : why;
    return lang::lng(lang::pelmora::LuMainFrm[0]) + QLatin1Char('\r') + QDir::toNativeSeparators(path) +
           QLatin1Char('\r') + reason;
}

QString readOnlyDatabaseWarning(const QString& databasePath) {
    // SQLite writes its journal beside the database: the folder must take new files as well.
    const QString folder = QFileInfo(databasePath).absolutePath();
    // The folder is checked before the file, and only the first reason found is reported. An empty
    // result means both are writable.
    for (const QString& path : {folder, databasePath}) {
        const QString why = platform::notWritableReason(path);
        if (!why.isEmpty())
            return QStringLiteral("%1 cannot be written (%2). Cones, services and calibrations can be viewed, but "
                                  "no change can be saved.")
                .arg(QDir::toNativeSeparators(path), why);
    }
    return {};
}

bool openTablesInTurn(conedb::Database& db, const std::function<void(int table)>& opened, QString* error) {
    int number = 0;
    for (const conedb::TableColumns& table : conedb::expectedTables()) {
        ++number;
        // The table names are the program's own constants, never outside input.
        QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(table.table));
        // The first expected table is read through the in-use filter. Each probe fetches at most
        // one row, so opening stays quick on large tables.
        if (number == 1) sql += QStringLiteral(" WHERE ") + QLatin1String(conedb::kConeInUseFilter);
        sql += QStringLiteral(" LIMIT 1");
        QSqlQuery query(db.sqlDatabase());
        if (!query.exec(sql)) {
            if (error)
                *error = QStringLiteral("table %1: %2").arg(QLatin1String(table.table), query.lastError().text());
            return false;
        }
        query.next();
        // The callback gets the 1-based table number after each table opens; the loop stops at the
        // first table that fails.
        if (opened) opened(number);
    }
    return true;
}

std::vector<BackupEntry> listBackups(const QString& folder) {
    std::vector<BackupEntry> list;
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.kdb")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : files) {
        if (!f.isFile() || f.fileName().isEmpty()) continue;
        list.push_back({f.absoluteFilePath(),
                        f.fileName() + QStringLiteral("     ") + platform::shortDate(f.lastModified().date())});
    }
    return list;
}

bool restoreBackup(conedb::Database& db, const QString& backup, const QString& live, const QString& backupFolder,
                   QString* error) {
    // The database is closed before its file is replaced.
    db.close();
    QDir().mkpath(backupFolder);
    const QString safety = QDir(backupFolder).filePath(QStringLiteral("_Before restore.kdb"));
    QString why;
    const bool restored = conedb::restoreDatabase(backup, live, safety, conedb::kDefaultBusyTimeoutMs, &why);
    // The live file is reopened even when the restore failed, so the program is left with a
    // database either way. A restore error is reported ahead of a reopen error.
    const bool reopened = db.open(live);
    if (!restored) {
        if (error) *error = QStringLiteral("Error restoring backup\r") + why;
        return false;
    }
    if (!reopened) {
        if (error) *error = QStringLiteral("Error restoring backup\r") + db.lastError();
        return false;
    }
    return true;
}

}  // namespace pelmora
