#pragma once
// "Restore Backup" (choose one of the field logger's backups and restore it over the live database)
// and "Color options" (edit the colour scheme on a preview).
#include "Session.h"
#include "pelmora/DataModule.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelmora {

class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    TfrmBackup(Session& session, QWidget* parent = nullptr, QString backupFolder = QString());
    void listBackups();
    void restore();

    QListWidget* list = nullptr;
    QPushButton* restoreBtn = nullptr;
    const std::vector<BackupEntry>& entries() const { return entries_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    Session& session_;
    QString folder_;
    std::vector<BackupEntry> entries_;
};

class TColorForm : public QDialog {
    Q_OBJECT
public:
    TColorForm(const ColorScheme& scheme, QWidget* parent = nullptr);
    // The scheme as the preview shows it.
    ColorScheme scheme() const;
    // A picker's choice, as the user makes it.
    enum class Picker { Main, ButtonFont, Field, FieldFont, Label, LabelFont };
    void pick(Picker picker, TColor color);

    QCheckBox* MainStd = nullptr;
    QCheckBox* BtnFontStd = nullptr;
    QCheckBox* FieldStd = nullptr;
    QCheckBox* LabelTrans = nullptr;
    QFrame* previewPanel = nullptr;
    std::array<QPushButton*, 6> pickers{};

private:
    void updatePreview();

    ColorScheme picked_;  // the pickers' colours
};

}  // namespace pelmora
