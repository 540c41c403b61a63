#pragma once
// The restore window TfrmBackup ("Restore Backup") over the BackupWindow logic, and the hooks that
// let the field logger's data module show it.
#include "recording/ConeBackup.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace recording {

class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBackup(ConeDbConnection& dm, QWidget* parent = nullptr);

    QListWidget* lbBackups = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnEmpty = nullptr;
    const BackupWindow& logic() const { return logic_; }

    // Closing is refused until a copy or the empty database was put in place.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreClicked();
    void emptyClicked();

    BackupWindow logic_;
};

// Creates the restore window, shows it modally and frees it; true when a copy was restored.
bool ShowBackupWindow(ConeDbConnection& dm);

// Sets the data module's hooks to this program's windows: the restore window, and minimising every
// top-level window when the cone database program is started.
void installConeDbWindows(ConeDbConnection& dm);

}  // namespace recording
