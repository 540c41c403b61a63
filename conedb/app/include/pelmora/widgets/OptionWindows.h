#pragma once
// "Restore Backup" (choose one of the field logger's backups and restore it over the live database)
// and "Color options" (edit the colour scheme on a preview).
#include "pelmora/DataModule.h"
#include "pelmora/widgets/Session.h"

#include <QDialog>

class QAction;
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
    // The picker's "Automatic" entry: the colour the picker was preset with.
    void pickAutomatic(Picker picker);
    TColor pickerColor(Picker picker) const;

    QCheckBox* MainStd = nullptr;
    QCheckBox* BtnFontStd = nullptr;
    QCheckBox* FieldStd = nullptr;
    QCheckBox* LabelTrans = nullptr;
    QFrame* previewPanel = nullptr;
    std::array<QPushButton*, 6> pickers{};
    // Each picker's menu entries: "Automatic" and "&Other colors...".
    std::array<QAction*, 6> automaticEntries{};
    std::array<QAction*, 6> otherEntries{};

private:
    void updatePreview();
    TColor& colorOf(ColorScheme& scheme, Picker picker) const;

    const ColorScheme preset_;  // the automatic colours
    ColorScheme picked_;        // the pickers' colours
};

}  // namespace pelmora
