#pragma once
// The interface road's "Synchronization" window (TSkora) and its two dialogs: the choice among
// several test files (TFileSelection) and the search of another folder (TDirSelection).
#include "conelink/ConeSession.h"
#include "readout/InterfaceSync.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace readout {

class TFileSelection : public QDialog {
public:
    explicit TFileSelection(QWidget* parent = nullptr);
    void Prepare(const QStringList& files, const QString& proposed, const QString& randomNumber);
    QString chosen() const;
    QLabel* InfoLabel = nullptr;
    QComboBox* FilesCombo = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

class TDirSelection : public QDialog {
public:
    TDirSelection(SkoraSession& session, QWidget* parent = nullptr);
    void Prepare(int testIndex);
    QString chosen() const;
    QLabel* InfoLabel = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* CPTFilesDirectoryE = nullptr;
    QPushButton* FindBtn = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* FilesCombo = nullptr;
    QPushButton* OkBtn = nullptr;

private:
    void FindBtnClick();
    SkoraSession& s_;
    int index_ = -1;
};

class TSkora : public QDialog {
public:
    // `session`: the settings file of the device link's session gives the test files' folder.
    explicit TSkora(const conelink::ConeSession& session, QWidget* parent = nullptr);

    SkoraSession& session() { return s_; }
    void OKBtnClick();
    void SynchroBtnClick();
    // Settles the selected test (double click or Enter in the list).
    void CPTFilesInfoDblClick();

    QLineEdit* DumpFilePathE = nullptr;
    QLineEdit* CPTFilesDirectoryE = nullptr;
    QCheckBox* DumpFilesChBox = nullptr;
    QLineEdit* DumpFilesDirectoryE = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* SynchroBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* Label1 = nullptr;
    QTreeWidget* CPTFilesInfo = nullptr;

private:
    void settingsChanged();
    void fillList();
    SkoraSession s_;
};

// Creates the synchronisation window, shows it modally and frees it.
void ShowSkora(const conelink::ConeSession& session, QWidget* parent);

}  // namespace readout
