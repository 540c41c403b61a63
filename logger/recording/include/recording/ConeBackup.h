#pragma once
// Rotating copies of the cone database and the logic of the restore window "Restore Backup".
//
// Copies lie in the backup folder (conedb::backupFolder()): "vardex1.kdb" (newest) to "vardex5.kdb",
// "_Before last installation .kdb" from the first run after an installation and "_Before restore.kdb",
// the live database as it was before the last restore. Every copy is made with SQLite, so it is
// consistent even while the cone database program has the file open.
#include <QDateTime>
#include <QString>
#include <vector>

namespace recording {

class ConeDbConnection;

inline constexpr int BackupCount = 5;
inline constexpr char kBeforeInstallationFileName[] = "_Before last installation .kdb";
inline constexpr char kBeforeRestoreFileName[] = "_Before restore.kdb";

// The copy made when the field logger ends: the live database becomes "vardex1.kdb", the older
// copies move up by one and the oldest beyond `count` is removed. The new copy is made before any
// old one is touched, so a failure loses nothing. Failures are shown through the prompter; returns
// true when the copy was made. Nothing happens with `count` 0.
bool MakeRotatingBackup(int count = BackupCount);

// The path of rotating copy n (1 newest).
QString rotatingBackupPath(int n);

// The logic of the restore window TfrmBackup.
class BackupWindow {
public:
    // `dm`: the data module whose connection is closed while the live database is replaced.
    explicit BackupWindow(ConeDbConnection& dm) : dm_(dm) {}

    struct Item {
        QString path;
        QString text;  // file name + five blanks + the file's date in the short date format
    };

    // Showing: lists every "*.kdb" of the backup folder (by name, ignoring case) and selects the first;
    // with none, "Can't find any backup". Closing is not allowed until a choice was carried out.
    void FormShow();

    const std::vector<Item>& items() const { return items_; }
    int selected = -1;
    bool closeAllowed() const { return closeAllowed_; }

    // "Restore database": after the warning, restores the selected copy over the live database (the
    // live one is kept as "_Before restore.kdb"). True when the window closes with OK.
    bool btnRestoreClick();
    // "Start with empty database": after the question, puts the empty database in place (the live one
    // is kept as "_Before restore.kdb"). True when the window closes.
    bool btnEmptyClick();

private:
    // Puts `source` in place of the live database through the data module (closed meanwhile).
    bool replaceLiveDatabase(const QString& source, QString* why);

    ConeDbConnection& dm_;
    std::vector<Item> items_;
    bool closeAllowed_ = false;
};

}  // namespace recording
