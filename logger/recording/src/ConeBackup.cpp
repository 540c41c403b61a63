/*
 * Keeps numbered rotating copies of the cone database and lets the backup window restore one of
 * them, or replace the live file with the empty template. MakeRotatingBackup copies the live file
 * to vardex.new first, then removes the highest-numbered copy, shifts each remaining copy up one
 * number, and finally renames the new copy to number 1. BackupWindow lists the *.kdb files of the
 * backup folder by name. After the user confirms, replaceLiveDatabase closes the cone tables,
 * restores with a safety copy taken first, and reopens the tables only if they were open before.
 */
#include "recording/ConeBackup.h"

#include "conedb/ConeDatabase.h"
#include "conedb/DatabaseFile.h"
#include "platform/DayDate.h"
#include "platform/Prompter.h"
#include "recording/ConeDbConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace recording {

QString rotatingBackupPath(int n) { return conedb::backupFolder() + QStringLiteral("/vardex%1.kdb").arg(n); }

bool MakeRotatingBackup(int count) {
    // A count of zero or less means no copies are wanted, which counts as success.
    if (count <= 0) return true;
    platform::Prompter& p = platform::prompter();
    const QString live = conedb::databasePath();
    if (!QFileInfo::exists(live)) {
        p.error(live + QStringLiteral("\nFile not found"));
        return false;
    }
    const QString folder = conedb::backupFolder();
    if (!QDir().mkpath(folder)) {
        p.error(QStringLiteral("Error creating folder: ") + folder + QStringLiteral("\nCheck security permissions"));
        return false;
    }
    // The new copy first: when it cannot be made, the old copies stay as they are.
    const QString fresh = folder + QStringLiteral("/vardex.new");
    QString why;
    if (!conedb::copyDatabase(live, fresh, conedb::kDefaultBusyTimeoutMs, &why)) {
        QFile::remove(fresh);
        p.error(QStringLiteral("Error copying file: \n") + live + QStringLiteral("\n") + why);
        return false;
    }
    // Example with count 3: vardex3 is removed, vardex2 becomes vardex3, vardex1 becomes vardex2,
    // and vardex.new becomes vardex1.
    const QString oldest = rotatingBackupPath(count);
    if (QFileInfo::exists(oldest) && !QFile::remove(oldest)) {
        QFile::remove(fresh);
        p.error(QStringLiteral("Error erasing file: ") + oldest);
        return false;
    }
    // Renaming from the top down keeps each target name free. Going upward would overwrite the
    // next copy before it is moved.
    for (int k = count - 1; k >= 1; --k) {
        const QString from = rotatingBackupPath(k);
        if (QFileInfo::exists(from) && !QFile::rename(from, rotatingBackupPath(k + 1))) {
            QFile::remove(fresh);
            p.error(QStringLiteral("Error renaming file: \n") + from);
            return false;
        }
    }
    if (!QFile::rename(fresh, rotatingBackupPath(1))) {
        QFile::remove(fresh);
        p.error(QStringLiteral("Error copying file: \n") + live);
        return false;
    }
    return true;
}

void BackupWindow::FormShow() {
    closeAllowed_ = false;
    items_.clear();
    QDir dir(conedb::backupFolder());
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.kdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        items_.push_back({file.absoluteFilePath(),
                          file.fileName() + QStringLiteral("     ") + platform::shortDate(file.lastModified().date())});
    // The first file is preselected. With no files, -1 makes btnRestoreClick return at once.
    selected = items_.empty() ? -1 : 0;
    if (items_.empty())
        platform::prompter().message(platform::MsgKind::Information, QString(), QStringLiteral("Can't find any backup"),
                                     platform::Buttons::Ok);
}

bool BackupWindow::replaceLiveDatabase(const QString& source, QString* why) {
    const bool wasConnected = dm_.connected();
    // The tables are closed so the file can be replaced. They are reopened when they were open
    // before, whether or not the restore succeeded.
    dm_.CloseConeTables();
    const QString safety = conedb::backupFolder() + QLatin1Char('/') + QLatin1String(kBeforeRestoreFileName);
    const bool ok = conedb::restoreDatabase(source, conedb::databasePath(), safety, conedb::kDefaultBusyTimeoutMs, why);
    if (wasConnected) dm_.OpenConeTables();
    return ok;
}

bool BackupWindow::btnRestoreClick() {
    // No valid selection (including the -1 of an empty list) does nothing and shows no prompt.
    if (selected < 0 || selected >= int(items_.size())) return false;
    platform::Prompter& p = platform::prompter();
    const platform::Answer answer = p.message(
        platform::MsgKind::Warning, QStringLiteral("!!! Warning !!!"),
        QStringLiteral("Backup restore will remove your current database.\n Are You sure You want to proceede ?"),
        platform::Buttons::OkCancelDefaultCancel);
    if (answer != platform::Answer::Ok) return false;
    // Closing is allowed from the moment the user confirms, even if the restore then fails.
    closeAllowed_ = true;
    const QString path = items_[std::size_t(selected)].path;
    QString why;
    if (!replaceLiveDatabase(path, &why)) {
        p.error(QStringLiteral("Error restoring backup\n") + why);
        return false;
    }
    p.info(QStringLiteral("File restored :") + path);
    return true;
}

bool BackupWindow::btnEmptyClick() {
    platform::Prompter& p = platform::prompter();
    const platform::Answer answer = p.message(platform::MsgKind::Warning, QStringLiteral("Empty database"),
                                              QStringLiteral("Are you sure you want to start with empty database?"),
                                              platform::Buttons::YesNoDefaultNo);
    if (answer != platform::Answer::Yes) return false;
    closeAllowed_ = true;
    const QString emptyDatabase = conedb::templatePath();
    // An empty template path is reported without touching the live database.
    if (emptyDatabase.isEmpty()) {
        p.error(QStringLiteral("Cant find empty database"));
        return false;
    }
    QString why;
    if (!replaceLiveDatabase(emptyDatabase, &why)) {
        p.error(QStringLiteral("Cant copy empty database\n") + why);
        return false;
    }
    return true;
}

}  // namespace recording
