#pragma once
// The memory-cone wizard "Memory" (TfrmMemorySynch): welcome, the cone search, the dump and erase, the
// choice of test files, the dump and options of the synchronisation, and its status. It shows
// MemoryWizard's state and forwards clicks; the "Select synchronization" dialog belongs to its
// "Skip dump".
#include "readout/MemoryWizard.h"
#include "readout/SelectRead.h"

#include <QDialog>
#include <QWizard>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace readout {

class TfrmSelectConeType : public QDialog {
public:
    explicit TfrmSelectConeType(const std::string& iniFile, QWidget* parent = nullptr);
    QRadioButton* orva = nullptr;
    QRadioButton* classic = nullptr;
    QPushButton* OkBtn = nullptr;
    int chosenIndex() const;
};
// Shows the dialog; 0 on Cancel, else the chosen index + 1 (the index is stored in Vardex.ini).
int SelectSynchronizationType(const std::string& iniFile, QWidget* parent);

class TfrmMemorySynch : public QWizard {
public:
    enum Page { Welcome, Step1, Step2, Step3, Step4, Step5 };

    // `deviceLink`: the windows of the waits and of the cone clock synchronisation.
    // `parts`: what the interface read-out of "Skip dump" is handed; `dissipation`, `measurements`: the
    // dissipation intervals and the buffers of the test files the wizard rebuilds; `dm`: the cone
    // database.
    TfrmMemorySynch(const ReadOutParts& parts, const recording::DissipationSettings& dissipation,
                    recording::Measurements& measurements, recording::ConeDbConnection& dm,
                    QWidget* parent = nullptr, const conelink::DeviceLinkPresenters& deviceLink = {});
    ~TfrmMemorySynch() override;

    MemoryWizard& logic() { return w_; }
    int Tag() const { return w_.Tag; }
    // Where the look-up of clock synchronisations comes from (default: the field logger's database).
    SyncLookup lookup;

    bool validateCurrentPage() override;
    int nextId() const override;

    // Step 1
    QRadioButton* rbSearchAll = nullptr;
    QRadioButton* rbSearchSpecified = nullptr;
    QComboBox* cbComSelect = nullptr;
    QProgressBar* pg1 = nullptr;
    QProgressBar* pg2 = nullptr;
    // Step 2
    QRadioButton* readAll = nullptr;
    QRadioButton* readFrom = nullptr;
    QDateEdit* dStart = nullptr;
    QTimeEdit* tStart = nullptr;
    QProgressBar* pg3 = nullptr;
    QProgressBar* pg4 = nullptr;
    QCheckBox* cbSaveDump = nullptr;
    QLineEdit* edDumpSave = nullptr;
    QPushButton* btnErase = nullptr;
    QProgressBar* pgErase = nullptr;
    // Step 3
    QRadioButton* rbFolderSelect = nullptr;
    QLineEdit* edDirectory = nullptr;
    QCheckBox* cbRecurseDir = nullptr;
    QRadioButton* rbManualSelect = nullptr;
    QListWidget* lbFiles = nullptr;
    QPushButton* btnAddFiles = nullptr;
    QPushButton* btnDelFiles = nullptr;
    // Step 4
    QRadioButton* rbDefaultDump = nullptr;
    QRadioButton* rbUserDump = nullptr;
    QLineEdit* edDumpFile = nullptr;
    QRadioButton* correction[3] = {};
    QCheckBox* cbSaveMaxDPT = nullptr;
    QCheckBox* cbShowErrors = nullptr;
    // Step 5
    QListWidget* lbStatus = nullptr;

    void btnSkipClick();
    // The Back button: leaves the dump step only while nothing has been dumped.
    void backClick();
    void lbStatusDblClick();

protected:
    void done(int result) override;

private:
    void buildPages();
    void buildPortPage();
    void buildDumpPage();
    void buildFilesPage();
    void buildOptionsPage();
    void buildStatusPage();
    void applySettings();
    void takeSettings();
    void enableStates();
    void showStatus(const std::vector<SyncStatus>& status);

    ReadOutParts parts_;
    conelink::DeviceLinkPresenters deviceLink_;
    MemoryWizard w_;
    QStringList files_;
    std::vector<SyncStatus> status_;
    bool skipped_ = false;
    bool closing_ = false;
};

// "&3 Back-up Memory": the memory-cone wizard when the cone table holds a USB cone (deleted rows
// included), then the interface read-out when the wizard asks for it; the interface read-out at once
// otherwise.
// Disscfg.ini is read into `dissipation` first.
void RunBackupMemory(const ReadOutParts& parts, recording::DissipationSettings& dissipation,
                     recording::Measurements& measurements, recording::ConeDbConnection& dm, QWidget* parent,
                     const conelink::DeviceLinkPresenters& deviceLink = {});

}  // namespace readout
