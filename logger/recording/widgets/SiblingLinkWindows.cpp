/*
 * Provides Qt dialogs for checking and configuring a SiblingLink, and installs them on the link as
 * its presenters. The check dialog subscribes to the link's statusLineAdded signal, so each line
 * the link reports during runLinkCheck is listed, in red when flagged as an error. The check runs
 * once, a second after the dialog is first shown, and OK is enabled only if the check succeeded.
 * The settings dialog copies the link's current settings into its controls and returns the edited
 * values through applySettings when OK is pressed. installSiblingLinkWindows stores two lambdas on
 * the link, and each builds one of these dialogs and runs it modally.
 */
#include "recording/widgets/SiblingLinkWindows.h"

#include "controls/NumEdit.h"
#include "platform/Numbers.h"

#include <platform/DialogButtons.h>

#include "recording/LoggerSettings.h"
#include "recording/SiblingLink.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace recording {

SiblingLinkCheckDialog::SiblingLinkCheckDialog(SiblingLink& link, QWidget* parent) : QDialog(parent), link_(link) {
    setWindowTitle(QStringLiteral("Communication with Miravo"));
    list_ = new QListWidget(this);
    list_->setMinimumWidth(420);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    // OK starts disabled, so the dialog can be accepted only after runCheck reports success; Abort
    // rejects whenever it is clicked.
    ok_->setEnabled(false);
    abort_ = new QPushButton(QStringLiteral("Abort"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(abort_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(abort_, &QPushButton::clicked, this, &QDialog::reject);
    // The connection uses this dialog as its context, so it ends when the dialog is destroyed.
    // Each status line is appended and scrolled into view, so the newest step stays visible while
    // the check runs.
    connect(&link_, &SiblingLink::statusLineAdded, this, [this](const QString& text, bool error) {
        auto* item = new QListWidgetItem(text, list_);
        if (error) item->setForeground(Qt::red);
        list_->scrollToItem(item);
    });
}

void SiblingLinkCheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // started_ stops a second show, for example after minimize and restore, from scheduling
    // another check.
    if (started_) return;
    started_ = true;
    // The one-second delay lets the dialog appear before the synchronous runLinkCheck call.
    // Because the timer is bound to this, it is dropped if the dialog is destroyed first.
    QTimer::singleShot(1000, this, &SiblingLinkCheckDialog::runCheck);
}

void SiblingLinkCheckDialog::runCheck() {
    // Clears any earlier lines, then the list refills through the statusLineAdded connection while
    // runLinkCheck works.
    list_->clear();
    const bool ok = link_.runLinkCheck();
    ok_->setEnabled(ok);
    done_ = true;
    if (ok) ok_->setFocus();
}

SiblingLinkSettingsDialog::SiblingLinkSettingsDialog(SiblingLink& link, QWidget* parent)
    : QDialog(parent), link_(link) {
    const SiblingSettings& s = link.settings();
    setWindowTitle(QStringLiteral("Miravo communication"));
    enable_ = new QCheckBox(QStringLiteral("Enable communication witch Miravo"), this);
    pathLabel_ = new QLabel(QStringLiteral("Path to Miravo interpretation module:"), this);
    path_ = new QLineEdit(QString::fromStdString(s.MiravoPath), this);
    browse_ = new QPushButton(QStringLiteral("..."), this);
    countLabel_ = new QLabel(QStringLiteral("Synchronize data every:"), this);
    // The count as typed: OK reads it or refuses it by name (a spin box would drop a "," unseen).
    count_ = new controls::TIEdit(this);
    count_->SetMinimum(1);
    count_->SetMaximum(100);
    count_->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    // The stored count is clamped into the edit's 1..100 range, so a saved 0 shows as 1 and a
    // saved 250 shows as 100.
    count_->SetValue(std::clamp(s.MiravoSendCount, 1, 100));
    count_->SetFieldName(QStringLiteral("Synchronize data every (lines)"));
    count_->SetTakes(QString::fromStdString(platform::takesWhole("lines")));
    linesLabel_ = new QLabel(QStringLiteral("lines"), this);
    enable_->setChecked(s.MiravoEnable);

    auto* grid = new QGridLayout;
    grid->addWidget(enable_, 0, 0, 1, 3);
    grid->addWidget(pathLabel_, 1, 0, 1, 3);
    grid->addWidget(path_, 2, 0, 1, 2);
    grid->addWidget(browse_, 2, 2);
    grid->addWidget(countLabel_, 3, 0);
    grid->addWidget(count_, 3, 1);
    grid->addWidget(linesLabel_, 3, 2);
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::Accepts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Row);

    // The checkbox was set above before this connection existed, so the explicit updateEnabled
    // call at the end of the constructor makes the fields match the loaded state.
    connect(enable_, &QCheckBox::toggled, this, &SiblingLinkSettingsDialog::updateEnabled);
    connect(browse_, &QPushButton::clicked, this, [this] {
        // Browsing starts in the folder of the current path, or at the file dialog's default
        // location when the field is empty. A cancelled dialog returns an empty name, which leaves
        // the path unchanged.
        const QString start = path_->text().isEmpty() ? QString() : QFileInfo(path_->text()).absolutePath();
        const QString file =
            QFileDialog::getOpenFileName(this, pathLabel_->text(), start, QStringLiteral("Trelvo.exe (Trelvo.exe)"));
        if (!file.isEmpty()) path_->setText(file);
    });
    updateEnabled();
}

void SiblingLinkSettingsDialog::updateEnabled() {
    const bool on = enable_->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(pathLabel_), static_cast<QWidget*>(path_), static_cast<QWidget*>(browse_),
          static_cast<QWidget*>(countLabel_), static_cast<QWidget*>(count_), static_cast<QWidget*>(linesLabel_)})
        w->setEnabled(on);
}

void SiblingLinkSettingsDialog::accept() {
    // If the count's typed text is refused, the dialog stays open and nothing is applied to the
    // link.
    if (!controls::numbersTaken({count_})) return;
    // The settings reach the link before the dialog closes, so the caller of exec sees them
    // applied.
    link_.applySettings(path_->text().toStdString(), enable_->isChecked(), count_->Value());
    QDialog::accept();
}

void installSiblingLinkWindows(SiblingLink& link, QWidget* parent) {
    // The presenters outlive this call. Through QPointer, a parent widget destroyed before they
    // run becomes a null parent rather than a dangling one.
    QPointer<QWidget> owner(parent);
    link.checkPresenter = [owner](SiblingLink& l) {
        SiblingLinkCheckDialog dialog(l, owner);
        // True only when the user closes with OK, which runCheck enables only after a successful
        // check.
        return dialog.exec() == QDialog::Accepted;
    };
    link.settingsPresenter = [owner](SiblingLink& l) {
        SiblingLinkSettingsDialog dialog(l, owner);
        // The result is not needed here: accepted values were already passed to applySettings in
        // the dialog's accept.
        dialog.exec();
    };
}

}  // namespace recording
