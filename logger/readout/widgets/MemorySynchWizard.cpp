/*
 * Implements the memory synchronization wizard and the cone-type choice behind its Skip dump
 * button. The wizard holds the widgets, while the MemoryWizard object w_ does each step's search,
 * dump, file listing and rebuild. validateCurrentPage copies the widgets into w_.settings and runs
 * the current step, and Next advances only on success. Skip dump either jumps past search and dump
 * to the file choice, or opens the select-read window and rejects the wizard. done saves the
 * settings and closes the port on every exit. RunBackupMemory chooses between wizard and
 * select-read window from the cone table.
 */
#include "readout/widgets/MemorySynchWizard.h"

#include <platform/DialogButtons.h>

#include "platform/AtomicFile.h"
#include "platform/Cp1250.h"
#include "platform/Prompter.h"
#include "readout/BackupMemory.h"
#include "readout/Folders.h"
#include "readout/widgets/SelectReadWindow.h"
#include "readout/widgets/InterfaceSyncWindow.h"
#include "recording/ConeDbConnection.h"
#include "recording/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWizardPage>

namespace readout {

namespace {

const QString kDumpFilter = QStringLiteral("Dump files (*.txt)");

QWizardPage* makePage(QWizard* wizard, const QString& title, const QString& subtitle = QString()) {
    auto* p = new QWizardPage(wizard);
    p->setTitle(title);
    p->setSubTitle(subtitle);
    return p;
}

// layout must really be a QBoxLayout, because it is cast with an unchecked static_cast.
QLineEdit* fileEdit(QWidget* parent, QLayout* layout, bool save, const QString& filter) {
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(parent);
    auto* browse = new QPushButton(QStringLiteral("..."), parent);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    static_cast<QBoxLayout*>(layout)->addLayout(row);
    QObject::connect(browse, &QPushButton::clicked, edit, [edit, save, filter, parent] {
        QString p;
        if (save) {
            p = QFileDialog::getSaveFileName(parent, QString(), edit->text(), filter);
            // A save name without a suffix gets .txt, so "dump" becomes "dump.txt" while
            // "dump.log" is kept.
            if (!p.isEmpty() && QFileInfo(p).suffix().isEmpty()) p += QStringLiteral(".txt");
        } else {
            p = QFileDialog::getOpenFileName(parent, QString(), edit->text(), filter);
        }
        if (!p.isEmpty()) edit->setText(p);
    });
    return edit;
}

}  // namespace

TfrmSelectConeType::TfrmSelectConeType(const std::string& iniFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmSelectConeType"));
    setWindowTitle(QStringLiteral("Select synchronization"));
    auto* l = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Select cone type:"), this);
    auto* gl = new QVBoxLayout(group);
    orva = new QRadioButton(QStringLiteral("ORVA cone"), group);
    classic = new QRadioButton(QStringLiteral("Classic cone"), group);
    gl->addWidget(orva);
    gl->addWidget(classic);
    l->addWidget(group);
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::Accepts);
    OkBtn = buttons.Ok;
    OkBtn->setEnabled(false);
    l->addLayout(buttons.Row);
    // OK starts enabled only when a stored choice of 0 or 1 preselects a button. After that, any
    // toggle enables it whenever one button is checked.
    const int last = ReadLastSelectedConeType(iniFile);
    if (last == 0)
        orva->setChecked(true);
    else if (last == 1)
        classic->setChecked(true);
    OkBtn->setEnabled(last == 0 || last == 1);
    for (QRadioButton* r : {orva, classic})
        connect(r, &QRadioButton::toggled, this, [this] { OkBtn->setEnabled(chosenIndex() >= 0); });
}

// Returns 0 for ORVA, 1 for Classic, or -1 when neither is checked.
int TfrmSelectConeType::chosenIndex() const { return orva->isChecked() ? 0 : classic->isChecked() ? 1 : -1; }

int SelectSynchronizationType(const std::string& iniFile, QWidget* parent) {
    TfrmSelectConeType dialog(iniFile, parent);
    // A cancel or an empty choice returns 0 and stores nothing, so the last saved type remains.
    // Otherwise the index plus one is returned: 1 for ORVA and 2 for Classic, the cases
    // btnSkipClick handles.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenIndex() < 0) return 0;
    SaveLastSelectedConeType(iniFile, dialog.chosenIndex());
    return dialog.chosenIndex() + 1;
}

TfrmMemorySynch::TfrmMemorySynch(const ReadOutParts& parts, const recording::DissipationSettings& dissipation,
                                 recording::Measurements& measurements, recording::ConeDbConnection& dm,
                                 QWidget* parent, const conelink::DeviceLinkPresenters& deviceLink)
    : QWizard(parent), parts_(parts), deviceLink_(deviceLink), w_(parts.session, dissipation, measurements, dm, deviceLink) {
    setObjectName(QStringLiteral("TfrmMemorySynch"));
    setWindowTitle(QStringLiteral("Memory"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::HaveCustomButton1, true);
    setButtonText(QWizard::CustomButton1, QStringLiteral("Skip dump"));
    setButtonText(QWizard::BackButton, QStringLiteral("< &Back"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Next >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Close"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Cancel"));
    // The default lookup pairs clocks through the database; the tests replace it.
    lookup = databaseSyncLookup(dm);
    buildPages();
    w_.ports = conelink::ListComPorts();
    // The combo lists the ports in w_.ports order, and the stored comNr is an index into that
    // order.
    for (const auto& p : w_.ports) cbComSelect->addItem(QString::fromStdString(p.name));
    // Settings are applied only after buildPages, because applySettings touches widgets on every
    // page.
    w_.settings = ReadWizardSettings(parts_.session.IniFileName);
    applySettings();
    dStart->setDate(QDate::currentDate());
    tStart->setTime(QTime(0, 0));
    w_.onPortProgress = [this](int p) { pg1->setValue(p); };
    w_.onPromptWait = [this](int ms) { pg2->setValue(ms); };
    w_.onDumpProgress = [this](int position, int maximum, int lines) {
        // The maximum is raised to at least 1, because a 0..0 range would make QProgressBar show a
        // busy indicator instead of a bar.
        pg3->setMaximum(std::max(1, maximum));
        pg3->setValue(position);
        pg4->setValue(lines);
    };
    w_.onEraseProgress = [this](int p) { pgErase->setValue(p); };
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == QWizard::CustomButton1) btnSkipClick();
    });
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        // On the status page the files are already rebuilt, so Back is hidden.
        if (id == Step5) button(QWizard::BackButton)->hide();
    });
    // Back has rules of its own (a completed dump keeps the wizard on the dump step), so the button
    // goes to backClick instead of straight to QWizard::back.
    QAbstractButton* backButton = button(QWizard::BackButton);
    // Removes QWizard's own connection from the button to this wizard, so back runs only through
    // backClick.
    disconnect(backButton, nullptr, this, nullptr);
    connect(backButton, &QAbstractButton::clicked, this, [this] { backClick(); });
}

TfrmMemorySynch::~TfrmMemorySynch() = default;

namespace {
// A bar that shows itself as one from the start: at its minimum, with its percentage, rather than the
// empty box of a bar that has no value yet.
QProgressBar* progressBar(QWidget* parent, int maximum) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, maximum);
    bar->setValue(0);
    return bar;
}
}  // namespace

// The page ids are passed to setPage, and QWizard's default nextId goes to the next higher id.
// Welcome through Step5 therefore follow in id order, which the comparisons like currentId() <=
// Step1 depend on.
void TfrmMemorySynch::buildPages() {
    QWizardPage* welcome = makePage(this, QStringLiteral("Memory synchronization wizard"));
    new QVBoxLayout(welcome);
    setPage(Welcome, welcome);

    buildPortPage();
    buildDumpPage();
    buildFilesPage();
    buildOptionsPage();
    buildStatusPage();
}

// Step 1: search every port for the cone, or the port chosen.
void TfrmMemorySynch::buildPortPage() {
    QWizardPage* p1 = makePage(this, QStringLiteral("Step 1/5"));
    auto* l1 = new QVBoxLayout(p1);
    rbSearchAll = new QRadioButton(QStringLiteral("Search for cone"), p1);
    rbSearchSpecified = new QRadioButton(QStringLiteral("Select COM port manually"), p1);
    cbComSelect = new QComboBox(p1);
    pg1 = progressBar(p1, 255);
    // pg2 counts milliseconds of the prompt wait, fed by onPromptWait.
    pg2 = progressBar(p1, MemoryWizard::kPromptWaitMs);
    auto* memo = new QPlainTextEdit(p1);
    memo->setReadOnly(true);
    memo->setPlainText(
        QStringLiteral("Connect the cone with memory to the computer and switch it on. "
                       "Search for it on every port, or choose its port."));
    for (QWidget* w : std::initializer_list<QWidget*>{rbSearchAll, rbSearchSpecified, cbComSelect, pg1, pg2, memo})
        l1->addWidget(w);
    connect(rbSearchSpecified, &QRadioButton::toggled, this, [this] { enableStates(); });
    setPage(Step1, p1);
}

// Step 2: the dump range, the file the dump is saved in, and erasing the memory.
void TfrmMemorySynch::buildDumpPage() {
    QWizardPage* p2 = makePage(this, QStringLiteral("Step 2/5"),
                               QStringLiteral("Press Next button to start dumping using cone conected on COM"));
    auto* l2 = new QVBoxLayout(p2);
    auto* range = new QGroupBox(QStringLiteral("Select dump range"), p2);
    auto* rl = new QGridLayout(range);
    readAll = new QRadioButton(QStringLiteral("Read all memory"), range);
    readFrom = new QRadioButton(QStringLiteral("Read from specified time"), range);
    readAll->setChecked(true);
    dStart = new QDateEdit(range);
    tStart = new QTimeEdit(range);
    tStart->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    rl->addWidget(readAll, 0, 0);
    rl->addWidget(readFrom, 1, 0);
    rl->addWidget(dStart, 1, 1);
    rl->addWidget(tStart, 1, 2);
    l2->addWidget(range);
    pg3 = progressBar(p2, 100);
    // pg4 counts lines within a block of kBlockLines, fed with the line count from onDumpProgress.
    pg4 = progressBar(p2, kBlockLines);
    l2->addWidget(pg3);
    l2->addWidget(pg4);
    cbSaveDump = new QCheckBox(QStringLiteral("Save dump in specified file:"), p2);
    l2->addWidget(cbSaveDump);
    edDumpSave = fileEdit(p2, l2, true, kDumpFilter);
    auto* eraseRow = new QHBoxLayout;
    btnErase = new QPushButton(QStringLiteral("Erase"), p2);
    pgErase = progressBar(p2, MemoryWizard::kEraseBarMax);
    eraseRow->addWidget(btnErase);
    eraseRow->addWidget(pgErase, 1);
    l2->addLayout(eraseRow);
    connect(readFrom, &QRadioButton::toggled, this, [this] { enableStates(); });
    connect(cbSaveDump, &QCheckBox::toggled, this, [this] { enableStates(); });
    connect(btnErase, &QPushButton::clicked, this, [this] { w_.btnEraseClick(); });
    setPage(Step2, p2);
}

// Step 3: the test files to synchronize, from a folder or chosen one by one.
void TfrmMemorySynch::buildFilesPage() {
    QWizardPage* p3 = makePage(this, QStringLiteral("Step 3/5"));
    auto* l3 = new QVBoxLayout(p3);
    rbFolderSelect = new QRadioButton(QStringLiteral("Search files to synchronization in specified directory"), p3);
    l3->addWidget(rbFolderSelect);
    auto* folderRow = new QHBoxLayout;
    edDirectory = new QLineEdit(p3);
    auto* browse = new QPushButton(QStringLiteral("..."), p3);
    folderRow->addWidget(edDirectory, 1);
    folderRow->addWidget(browse);
    l3->addLayout(folderRow);
    cbRecurseDir = new QCheckBox(QStringLiteral("Search in subdirectories"), p3);
    cbRecurseDir->setChecked(true);
    l3->addWidget(cbRecurseDir);
    rbManualSelect = new QRadioButton(QStringLiteral("Select manually files to synchronize"), p3);
    l3->addWidget(rbManualSelect);
    lbFiles = new QListWidget(p3);
    lbFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l3->addWidget(lbFiles);
    auto* fileButtons = new QHBoxLayout;
    btnAddFiles = new QPushButton(QStringLiteral("Add files"), p3);
    btnDelFiles = new QPushButton(QStringLiteral("Remove files"), p3);
    fileButtons->addWidget(btnAddFiles);
    fileButtons->addWidget(btnDelFiles);
    l3->addLayout(fileButtons);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QString(), edDirectory->text());
        if (!d.isEmpty()) edDirectory->setText(d);
    });
    connect(rbFolderSelect, &QRadioButton::toggled, this, [this] { enableStates(); });
    connect(btnAddFiles, &QPushButton::clicked, this, [this] {
        for (const QString& f :
             QFileDialog::getOpenFileNames(this, QString(), QString(), QStringLiteral("CPT files (*.cpt *.CPT)")))
            if (lbFiles->findItems(f, Qt::MatchExactly).isEmpty()) lbFiles->addItem(f);
    });
    // Deleting the items also removes them from the list.
    connect(btnDelFiles, &QPushButton::clicked, this, [this] { qDeleteAll(lbFiles->selectedItems()); });
    setPage(Step3, p3);
}

// Step 4: the dump file and the time correction.
void TfrmMemorySynch::buildOptionsPage() {
    QWizardPage* p4 = makePage(this, QStringLiteral("Step 4/5"),
                               QStringLiteral("Vardex software is ready to synchronize selected files"));
    auto* l4 = new QVBoxLayout(p4);
    auto* dumpGroup = new QGroupBox(QStringLiteral("Dump file options"), p4);
    auto* dl = new QVBoxLayout(dumpGroup);
    rbDefaultDump = new QRadioButton(QStringLiteral("Use default dump file"), dumpGroup);
    rbUserDump = new QRadioButton(QStringLiteral("Use user selected dump file"), dumpGroup);
    dl->addWidget(rbDefaultDump);
    dl->addWidget(rbUserDump);
    edDumpFile = fileEdit(dumpGroup, dl, false, kDumpFilter);
    l4->addWidget(dumpGroup);
    auto* modes = new QGroupBox(QStringLiteral("Time correction mode:"), p4);
    auto* ml = new QVBoxLayout(modes);
    const char* const names[3] = {"Linear (standard)", "Shift (troubleshooting)", "Ignore (troubleshooting)"};
    for (int i = 0; i < 3; ++i) {
        // The button's index is the value cast to CorrectionMode in Step4: 0 Linear, 1 Shift, 2
        // Ignore.
        correction[i] = new QRadioButton(QString::fromLatin1(names[i]), modes);
        ml->addWidget(correction[i]);
    }
    correction[0]->setChecked(true);
    l4->addWidget(modes);
    cbSaveMaxDPT = new QCheckBox(QStringLiteral("Save additional file with maximum available dissipation data"), p4);
    cbShowErrors = new QCheckBox(QStringLiteral("Show synchronization error messages"), p4);
    l4->addWidget(cbSaveMaxDPT);
    l4->addWidget(cbShowErrors);
    setPage(Step4, p4);
}

// Step 5: the status of each file.
void TfrmMemorySynch::buildStatusPage() {
    QWizardPage* p5 = makePage(this, QStringLiteral("Step 5/5"), QStringLiteral("Synchronization status:"));
    auto* l5 = new QVBoxLayout(p5);
    lbStatus = new QListWidget(p5);
    l5->addWidget(lbStatus);
    connect(lbStatus, &QListWidget::itemDoubleClicked, this, [this] { lbStatusDblClick(); });
    p5->setFinalPage(true);
    setPage(Step5, p5);
}

void TfrmMemorySynch::applySettings() {
    const WizardSettings& s = w_.settings;
    (s.manualPort ? rbSearchSpecified : rbSearchAll)->setChecked(true);
    // A stored port index outside the current list is ignored. For example, comNr 3 with two ports
    // leaves the combo's own current index.
    if (s.comNr >= 0 && s.comNr < cbComSelect->count()) cbComSelect->setCurrentIndex(s.comNr);
    cbSaveDump->setChecked(s.saveDump);
    edDumpSave->setText(platform::fromCp1250(s.saveDumpPath));
    (s.fileMode ? rbManualSelect : rbFolderSelect)->setChecked(true);
    const QString folder = platform::fromCp1250(s.folderPath);
    // A stored folder is restored only if it is still a directory.
    if (QFileInfo(folder).isDir()) edDirectory->setText(folder);
    cbSaveMaxDPT->setChecked(s.createDptMaxFile);
    cbShowErrors->setChecked(s.showSyncErrors);
    enableStates();
}

void TfrmMemorySynch::takeSettings() {
    WizardSettings& s = w_.settings;
    s.manualPort = rbSearchSpecified->isChecked();
    // QComboBox gives -1 when no port is listed.
    s.comNr = cbComSelect->currentIndex();
    s.saveDump = cbSaveDump->isChecked();
    s.saveDumpPath = platform::toCp1250(edDumpSave->text());
    s.fileMode = rbManualSelect->isChecked();
    s.folderPath = platform::toCp1250(edDirectory->text());
    s.createDptMaxFile = cbSaveMaxDPT->isChecked();
    s.showSyncErrors = cbShowErrors->isChecked();
}

void TfrmMemorySynch::enableStates() {
    cbComSelect->setEnabled(rbSearchSpecified->isChecked());
    dStart->setEnabled(readFrom->isChecked());
    tStart->setEnabled(readFrom->isChecked());
    edDumpSave->setEnabled(cbSaveDump->isChecked());
    const bool byFolder = rbFolderSelect->isChecked();
    edDirectory->setEnabled(byFolder);
    cbRecurseDir->setEnabled(byFolder);
    lbFiles->setEnabled(!byFolder);
    btnAddFiles->setEnabled(!byFolder);
    btnDelFiles->setEnabled(!byFolder);
    // Erase follows the port: enabled only while the driver is connected and w_.ConeKind is 2.
    // Because validateCurrentPage calls this after each step, Erase is re-evaluated once the
    // search or the dump has opened or closed the port.
    btnErase->setEnabled(w_.ConeKind == 2 && w_.CommPortDriver1.Connected());
}

bool TfrmMemorySynch::validateCurrentPage() {
    // The wait cursor must be restored on every return path, including the early return for an
    // interface.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool allowed = true;
    // Settings are taken first so each step runs on the widgets' current state, and so done saves
    // the same values.
    takeSettings();
    switch (currentId()) {
    case Welcome: break;
    case Step1: {
        // With skipped_ set, next passes through Step1 or Step2 without a search or a dump. This
        // is how btnSkipClick leaves those pages.
        if (skipped_) break;
        const auto r = w_.stepOne(rbSearchSpecified->isChecked(), cbComSelect->currentIndex());
        if (r == MemoryWizard::StepOne::CloseForInterface) {
            QApplication::restoreOverrideCursor();
            closing_ = true;
            // Returning false keeps QWizard from advancing a wizard that reject has already
            // closed.
            reject();
            return false;
        }
        allowed = r == MemoryWizard::StepOne::Next;
        if (allowed)
            page(Step2)->setSubTitle(QStringLiteral("Press Next button to start dumping using cone conected on COM") +
                                     QString::number(w_.ConePort));
        break;
    }
    case Step2:
        if (skipped_) break;
        // A start time is applied only when readFrom is checked. A failed dump keeps the wizard on
        // Step2, and the test shows it also clears DumpDone.
        allowed = w_.stepTwo(readFrom->isChecked(), QDateTime(dStart->date(), tStart->time()));
        break;
    case Step3: {
        QStringList manual;
        for (int i = 0; i < lbFiles->count(); ++i) manual << lbFiles->item(i)->text();
        // An empty file list keeps the wizard on Step3.
        files_ = w_.BuildFileList(rbFolderSelect->isChecked(), edDirectory->text(), cbRecurseDir->isChecked(), manual);
        allowed = !files_.isEmpty();
        // The default dump can be chosen only when this run made a dump; otherwise the user dump
        // is forced.
        rbDefaultDump->setEnabled(w_.DumpDone);
        (w_.DumpDone ? rbDefaultDump : rbUserDump)->setChecked(true);
        break;
    }
    case Step4: {
        int mode = 0;
        while (mode < 3 && !correction[mode]->isChecked()) ++mode;
        if (mode == 3) {
            platform::prompter().info(QStringLiteral("Please select time correction mode."));
            allowed = false;
            break;
        }
        // status_ is kept for the .syn log written from the status list.
        status_ = w_.stepFour(files_, rbUserDump->isChecked(), edDumpFile->text(), static_cast<CorrectionMode>(mode),
                              cbShowErrors->isChecked(), cbSaveMaxDPT->isChecked(), lookup);
        allowed = !status_.empty();
        if (allowed) showStatus(status_);
        break;
    }
    default: break;
    }
    // Hides Skip dump once Next succeeds from any page up to Step3; backClick shows it again at
    // Step1 or earlier.
    if (allowed && currentId() <= Step3) button(QWizard::CustomButton1)->hide();
    enableStates();
    QApplication::restoreOverrideCursor();
    return allowed;
}

void TfrmMemorySynch::backClick() {
    const int id = currentId();
    // The cone's memory has been read out: the search and the dump cannot be redone from here.
    if (id == Step2 && w_.DumpDone) return;
    // back follows QWizard's visited pages, so after a skip it returns to the page where Skip was
    // pressed, which is the welcome page or Step1.
    back();
    if (currentId() <= Step1) {
        // Back at the search or the welcome page: "Skip dump" is offered again, and the steps it
        // jumped over run again.
        skipped_ = false;
        button(QWizard::CustomButton1)->show();
    }
}

int TfrmMemorySynch::nextId() const {
    // While skipped_ is set, any page before Step3 leads straight to Step3, so the welcome page
    // goes to Step3. Otherwise the default next higher id applies.
    if (skipped_ && currentId() < Step3) return Step3;
    return QWizard::nextId();
}

void TfrmMemorySynch::showStatus(const std::vector<SyncStatus>& status) {
    lbStatus->clear();
    for (const SyncStatus& s : status) {
        auto* item = new QListWidgetItem(s.text, lbStatus);
        const QStyle::StandardPixmap icon = s.icon == SyncStatus::Icon::Done     ? QStyle::SP_DialogApplyButton
                                            : s.icon == SyncStatus::Icon::Failed ? QStyle::SP_DialogCancelButton
                                                                                 : QStyle::SP_BrowserReload;
        item->setIcon(style()->standardIcon(icon));
    }
    // The last row is selected so the final line, such as the completion line, is in view.
    lbStatus->setCurrentRow(lbStatus->count() - 1);
}

void TfrmMemorySynch::lbStatusDblClick() {
    QString file = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                QStringLiteral("Synchronization results info (*.syn)"));
    if (file.isEmpty()) return;
    // A name without a suffix gets .syn, so "run" becomes "run.syn".
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".syn");
    SyncLogInfo info;
    info.userDump = rbUserDump->isChecked();
    info.userDumpPath = edDumpFile->text();
    info.fromTime = readFrom->isChecked();
    info.dumpStart = QDateTime(dStart->date(), tStart->time());
    info.byFolder = rbFolderSelect->isChecked();
    info.folder = edDirectory->text();
    // The log combines the dump and file options read from the widgets with status_ from the last
    // Step4.
    if (!platform::writeFileAtomically(file, joinCrLf(SyncLogLines(QDateTime::currentDateTime(), info, status_))))
        platform::prompter().error(QStringLiteral("Unable to write file ") + file);
}

void TfrmMemorySynch::btnSkipClick() {
    switch (SelectSynchronizationType(parts_.session.IniFileName, this)) {
    case 1:
        skipped_ = true;
        button(QWizard::CustomButton1)->hide();
        while (currentId() < Step3) next();
        break;
    case 2: {
        TSelectRead read(parts_, this, deviceLink_.waits);
        // The select-read window is put into its skip state before exec. The wizard is then
        // rejected, which saves settings and closes the port in done.
        read.controller().SkipBtnClick();
        read.exec();
        closing_ = true;
        reject();
        break;
    }
    default: break;
    }
}

void TfrmMemorySynch::done(int result) {
    // Runs for accept and reject alike, including the interface close and the Classic skip, so the
    // settings are saved and the port closed on every exit. The tag is zeroed only on accept.
    takeSettings();
    SaveWizardSettings(parts_.session.IniFileName, w_.settings);
    w_.closePort();
    if (result == QDialog::Accepted) w_.Tag = 0;
    QWizard::done(result);
}

void RunBackupMemory(const ReadOutParts& parts, recording::DissipationSettings& dissipation,
                     recording::Measurements& measurements, recording::ConeDbConnection& dm, QWidget* parent,
                     const conelink::DeviceLinkPresenters& deviceLink) {
    // The dissipation config is read before anything opens. A failed cone-table query shows its
    // error and opens no window.
    recording::ReadDissipationConfig(dissipation, parts.session.ExeFolder);
    QString error;
    const std::optional<bool> usbCone = coneTableHoldsUsbCone(dm, error);
    if (!usbCone) {
        platform::prompter().error(error);
        return;
    }
    if (*usbCone) {
        int tag = 0;
        {
            TfrmMemorySynch wizard(parts, dissipation, measurements, dm, parent, deviceLink);
            wizard.exec();
            tag = wizard.Tag();
        }
        if (tag == 'd') ShowSelectRead(parts, parent, deviceLink.waits);
        return;
    }
    // Without a USB cone in the table, the select-read window opens directly.
    ShowSelectRead(parts, parent, deviceLink.waits);
}

}  // namespace readout
