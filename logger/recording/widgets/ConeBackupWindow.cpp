/*
 * Puts the backup-restore logic held in logic_ into a modal tool dialog that lists the backups. On
 * each showing the dialog is centred and the list is refilled from the logic's items. A restore
 * (button or double click) hands the current row to the logic and accepts only when it succeeds,
 * while the empty-database button rejects when its handler succeeds. installConeDbWindows puts
 * this dialog and a minimize-all action into the connection's hooks.
 */
#include "recording/widgets/ConeBackupWindow.h"

#include "recording/ConeDbConnection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace recording {

TfrmBackup::TfrmBackup(ConeDbConnection& dm, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), logic_(dm) {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Restore Backup"));
    setModal(true);
    auto* title = new QLabel(QStringLiteral("Select date of backup to restore"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    lbBackups = new QListWidget(this);
    lbBackups->setObjectName(QStringLiteral("lbBackups"));
    btnRestore = new QPushButton(QStringLiteral("Restore database"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnEmpty = new QPushButton(QStringLiteral("Start with empty database"), this);
    btnEmpty->setObjectName(QStringLiteral("btnEmpty"));
    btnRestore->setAutoDefault(false);
    btnEmpty->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRestore);
    buttons->addStretch();
    buttons->addWidget(btnEmpty);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lbBackups);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(btnRestore, &QPushButton::clicked, this, &TfrmBackup::restoreClicked);
    connect(btnEmpty, &QPushButton::clicked, this, &TfrmBackup::emptyClicked);
    connect(lbBackups, &QListWidget::itemDoubleClicked, this, &TfrmBackup::restoreClicked);
}

// logic_.FormShow runs before the items are read, and the row in logic_.selected becomes the
// current row.
void TfrmBackup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    logic_.FormShow();
    lbBackups->clear();
    for (const BackupWindow::Item& item : logic_.items()) lbBackups->addItem(item.text);
    lbBackups->setCurrentRow(logic_.selected);
}

// A close the logic does not allow is ignored, so the window stays open.
void TfrmBackup::closeEvent(QCloseEvent* event) {
    if (!logic_.closeAllowed()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape closes only when closeAllowed holds. emptyClicked calls QDialog::reject directly, so that
// path skips the check.
void TfrmBackup::reject() {
    if (logic_.closeAllowed()) QDialog::reject();
}

// The list's current row, -1 when there is none, is handed to the logic before it acts.
void TfrmBackup::restoreClicked() {
    logic_.selected = lbBackups->currentRow();
    if (logic_.btnRestoreClick()) accept();
}

void TfrmBackup::emptyClicked() {
    if (logic_.btnEmptyClick()) QDialog::reject();
}

// Returns true only when a restore accepted the dialog; the empty-database choice gives false.
bool ShowBackupWindow(ConeDbConnection& dm) {
    TfrmBackup window(dm);
    return window.exec() == QDialog::Accepted;
}

// Both hooks hold dm by reference, so dm must outlive any call through them. minimizeApplication
// minimizes each top-level widget that is visible.
void installConeDbWindows(ConeDbConnection& dm) {
    ConeDbHooks& hooks = dm.hooks;
    hooks.showBackupWindow = [&dm] { return ShowBackupWindow(dm); };
    hooks.minimizeApplication = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->showMinimized();
    };
}

}  // namespace recording
