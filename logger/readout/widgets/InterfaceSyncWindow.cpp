/*
 * Builds the Synchronization dialog TSkora and the two dialogs that settle its tests, all working
 * on one SkoraSession. TSkora copies its edits into the session on every change and enables Search
 * from searchEnabled. After a successful search it lists each dump test with its file count and
 * proposed file, and Synchronize then runs the session's synchronize. Double-clicking a test with
 * no file opens TDirSelection to search another folder. A test with several files opens
 * TFileSelection to pick one, and an accepted choice replaces that test's proposed file before the
 * list is refilled.
 */
#include "readout/widgets/InterfaceSyncWindow.h"

#include <platform/DialogButtons.h>

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "readout/Folders.h"
#include "recording/widgets/FocusCaptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace readout {

namespace {
using lang::lng;
namespace T = lang::vardex;

// A labelled line edit with a "..." button that picks a file or a folder; the label turns red while
// the edit has the focus.
QLineEdit* pathEdit(QWidget* parent, recording::FocusCaptions* captions, QGridLayout* grid, int row,
                    const QString& label, bool folder, const QString& filter = QString()) {
    auto* caption = new QLabel(label, parent);
    grid->addWidget(caption, row, 0);
    auto* edit = new QLineEdit(parent);
    // The buddy ties the caption to this edit, which is how the caption is found from the edit.
    caption->setBuddy(edit);
    grid->addWidget(edit, row, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), parent);
    grid->addWidget(browse, row, 2);
    // The caption is registered with its edit, so it marks the edit's focus. The browse button is
    // registered alone.
    captions->add(caption, edit);
    captions->add(browse);
    // The current text seeds the file or folder dialog. A cancelled dialog returns an empty string
    // and leaves the edit unchanged.
    QObject::connect(browse, &QPushButton::clicked, edit, [edit, folder, filter, parent] {
        const QString p = folder ? QFileDialog::getExistingDirectory(parent, QString(), edit->text())
                                 : QFileDialog::getOpenFileName(parent, QString(), edit->text(), filter);
        if (!p.isEmpty()) edit->setText(p);
    });
    QObject::connect(edit, &QLineEdit::textChanged, browse, [browse, edit] { browse->setEnabled(edit->isEnabled()); });
    return edit;
}

// The dialogs' picture: a test whose file is not settled yet.
QLabel* warningPicture(QWidget* parent) {
    auto* picture = new QLabel(parent);
    // The style's warning icon is drawn at 32 by 32 pixels.
    picture->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    return picture;
}
}  // namespace

TFileSelection::TFileSelection(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFileSelection"));
    setWindowTitle(lng(T::LfWyborPliku[0]));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(lng(T::LfWyborPliku[1]), this));
    auto* info = new QHBoxLayout;
    info->addWidget(warningPicture(this));
    InfoLabel = new QLabel(this);
    info->addWidget(InfoLabel, 1);
    l->addLayout(info);
    FilesCombo = new QComboBox(this);
    l->addWidget(FilesCombo);
    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::Accepts, lng(T::LfWyborPliku[3]), lng(T::LfWyborPliku[4]));
    OkBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;
    l->addLayout(buttons.Row);
    auto* captions = new recording::FocusCaptions(this);
    captions->add(OkBtn);
    captions->add(CancelBtn);
}

// Clearing first lets the same dialog be prepared again. The proposed file is selected when
// listed, or else the first entry because indexOf gives -1; files [a, b] with proposed b selects
// index 1. The info text is built from the file count and the random number.
void TFileSelection::Prepare(const QStringList& files, const QString& proposed, const QString& randomNumber) {
    FilesCombo->clear();
    FilesCombo->addItems(files);
    const int at = static_cast<int>(files.indexOf(proposed));
    FilesCombo->setCurrentIndex(at >= 0 ? at : 0);
    InfoLabel->setText(fileSelectionInfo(static_cast<int>(files.size()), randomNumber));
}

// Read after exec. The caller uses it only when the dialog was accepted.
QString TFileSelection::chosen() const { return FilesCombo->currentText(); }

TDirSelection::TDirSelection(SkoraSession& session, QWidget* parent) : QDialog(parent), s_(session) {
    setObjectName(QStringLiteral("TDirSelection"));
    setWindowTitle(lng(T::LfWyborKatalogu[0]));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(lng(T::LfWyborKatalogu[1]), this));
    auto* info = new QHBoxLayout;
    Image1 = warningPicture(this);
    info->addWidget(Image1);
    InfoLabel = new QLabel(this);
    info->addWidget(InfoLabel, 1);
    l->addLayout(info);
    auto* captions = new recording::FocusCaptions(this);
    auto* grid = new QGridLayout;
    CPTFilesDirectoryE = pathEdit(this, captions, grid, 0, lng(T::LfWyborKatalogu[3]), true);
    l->addLayout(grid);
    FindBtn = new QPushButton(lng(T::LfWyborKatalogu[7]), this);
    // Find stays disabled until the folder edit has text.
    FindBtn->setEnabled(false);
    l->addWidget(FindBtn);
    Label2 = new QLabel(lng(T::LfWyborKatalogu[4]), this);
    Label2->hide();
    l->addWidget(Label2);
    FilesCombo = new QComboBox(this);
    l->addWidget(FilesCombo);
    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::Accepts, lng(T::LfWyborKatalogu[5]), lng(T::LfWyborKatalogu[6]));
    OkBtn = buttons.Ok;
    // OK stays disabled until a search finds at least one file.
    OkBtn->setEnabled(false);
    QPushButton* cancel = buttons.Cancel;
    l->addLayout(buttons.Row);
    for (QWidget* button : std::initializer_list<QWidget*>{FindBtn, OkBtn, cancel}) captions->add(button);
    connect(CPTFilesDirectoryE, &QLineEdit::textChanged, this,
            [this](const QString& t) { FindBtn->setEnabled(!t.isEmpty()); });
    connect(FindBtn, &QPushButton::clicked, this, [this] { FindBtnClick(); });
}

// Resets everything a previous search left: the combo, the folder, OK and the picture. testIndex
// must be a valid index into DumpTests, since it is used without a check here and in FindBtnClick.
void TDirSelection::Prepare(int testIndex) {
    index_ = testIndex;
    FilesCombo->clear();
    CPTFilesDirectoryE->clear();
    OkBtn->setEnabled(false);
    Image1->show();
    InfoLabel->setText(folderSelectionInfo(
        0, QString::fromStdString(s_.DumpTests[static_cast<std::size_t>(testIndex)].randomNumber), true));
}

void TDirSelection::FindBtnClick() {
    // Label2 is a busy note. repaint draws it at once because searchAgain blocks the event loop
    // until it returns.
    Label2->show();
    Label2->repaint();
    const QStringList found = s_.searchAgain(index_, CPTFilesDirectoryE->text());
    Label2->hide();
    // The picture stays while the choice is not plain: no file, or several.
    Image1->setVisible(found.size() != 1);
    FilesCombo->clear();
    FilesCombo->addItems(found);
    InfoLabel->setText(folderSelectionInfo(
        static_cast<int>(found.size()),
        QString::fromStdString(s_.DumpTests[static_cast<std::size_t>(index_)].randomNumber), false));
    // With at least one file OK is enabled, and chosen then gives the combo's current entry, the
    // first by default.
    OkBtn->setEnabled(!found.isEmpty());
}

QString TDirSelection::chosen() const { return FilesCombo->currentText(); }

TSkora::TSkora(const conelink::ConeSession& session, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSkora"));
    setWindowTitle(lng(T::LfSynchroMain[0]));
    auto* root = new QVBoxLayout(this);
    auto* captions = new recording::FocusCaptions(this);
    auto* grid = new QGridLayout;
    DumpFilePathE = pathEdit(this, captions, grid, 0, lng(T::LfSynchroMain[1]), false,
                             lng(T::LfSynchroMain[5]).replace(QLatin1Char('|'), QStringLiteral(";;")));
    CPTFilesDirectoryE = pathEdit(this, captions, grid, 1, lng(T::LfSynchroMain[3]), true);
    DumpFilesChBox = new QCheckBox(lng(T::LfSynchroMain[10]), this);
    DumpFilesChBox->setChecked(true);
    grid->addWidget(DumpFilesChBox, 2, 1);
    DumpFilesDirectoryE = pathEdit(this, captions, grid, 3, lng(T::LfSynchroMain[2]), true);
    // The memory folder edit is enabled only while the checkbox is off, and the box starts
    // checked.
    DumpFilesDirectoryE->setEnabled(false);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(lng(T::LfSynchroMain[6]), this);
    SynchroBtn = new QPushButton(lng(T::LfSynchroMain[11]), this);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    SynchroBtn->setEnabled(false);
    buttons->addWidget(OKBtn);
    buttons->addWidget(SynchroBtn);
    buttons->addWidget(CloseBtn);
    root->addLayout(buttons);
    for (QWidget* button : std::initializer_list<QWidget*>{DumpFilesChBox, OKBtn, SynchroBtn, CloseBtn})
        captions->add(button);
    Label1 = new QLabel(lng(T::LfSynchroMain[4]), this);
    Label1->hide();
    root->addWidget(Label1);
    CPTFilesInfo = new QTreeWidget(this);
    CPTFilesInfo->setRootIsDecorated(false);
    CPTFilesInfo->setHeaderLabels({lng(T::LfSynchroMain[7]), lng(T::LfSynchroMain[8]), lng(T::LfSynchroMain[9])});
    // The list ignores double-clicks until a search succeeds, because CPTFilesInfoDblClick checks
    // that it is enabled.
    CPTFilesInfo->setEnabled(false);
    root->addWidget(CPTFilesInfo, 1);

    // The test files folder: [Paths] DataDir, else the program folder.
    const std::string dataDir = platform::IniFile(session.IniFileName).readString("Paths", "DataDir", "");
    QString folder = dataDir.empty() ? platform::programFolder() : platform::fromCp1250Exact(dataDir);
    // Trailing slashes and backslashes are trimmed, but one character is always kept, so a bare
    // "/" survives. For example, "C:\Data\\" becomes "C:\Data".
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    CPTFilesDirectoryE->setText(folder);
    // The default dump path is filled in only if that file exists.
    if (QFileInfo::exists(defaultDumpPath())) DumpFilePathE->setText(defaultDumpPath());

    for (QLineEdit* e : {DumpFilePathE, CPTFilesDirectoryE, DumpFilesDirectoryE})
        connect(e, &QLineEdit::textChanged, this, [this] { settingsChanged(); });
    connect(DumpFilesChBox, &QCheckBox::toggled, this, [this](bool on) {
        DumpFilesDirectoryE->setEnabled(!on);
        settingsChanged();
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(SynchroBtn, &QPushButton::clicked, this, [this] { SynchroBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CPTFilesInfo, &QTreeWidget::itemActivated, this, [this] { CPTFilesInfoDblClick(); });
    // Called once so the session and the Search button match the initial texts.
    settingsChanged();
}

// The search and the synchronization read these fields of the session, not the widgets.
void TSkora::settingsChanged() {
    s_.dumpFilePath = DumpFilePathE->text();
    s_.cptFolder = CPTFilesDirectoryE->text();
    s_.memoryFolder = DumpFilesDirectoryE->text();
    s_.parentFolder = DumpFilesChBox->isChecked();
    OKBtn->setEnabled(s_.searchEnabled());
}

void TSkora::fillList() {
    // The selected test stays selected when the list is refilled after settling it.
    const int current =
        CPTFilesInfo->currentItem() ? CPTFilesInfo->indexOfTopLevelItem(CPTFilesInfo->currentItem()) : -1;
    CPTFilesInfo->clear();
    // Rows follow DumpTests, and TestFiles and proposed are read at the same index, so the session
    // must keep all three the same length.
    for (std::size_t i = 0; i < s_.DumpTests.size(); ++i) {
        auto* item = new QTreeWidgetItem(CPTFilesInfo);
        item->setText(0, QString::fromStdString(s_.DumpTests[i].randomNumber));
        item->setText(1, QString::number(s_.TestFiles[i].size()));
        item->setText(2, s_.proposed[static_cast<qsizetype>(i)]);
    }
    if (current >= 0 && current < CPTFilesInfo->topLevelItemCount())
        CPTFilesInfo->setCurrentItem(CPTFilesInfo->topLevelItem(current));
}

void TSkora::OKBtnClick() {
    // Copies the edits again so the search uses the current texts even if no change signal fired.
    settingsChanged();
    Label1->show();
    QString error;
    const bool ok = s_.search(error);
    Label1->hide();
    // A failed search shows its error and leaves the list and Synchronize as they were.
    if (!ok) {
        platform::prompter().error(error);
        return;
    }
    fillList();
    CPTFilesInfo->setEnabled(true);
    SynchroBtn->setEnabled(true);
}

// Acts only after a search and on a row that has a TestFiles entry. A test with exactly one file
// has nothing to settle. Only an accepted dialog changes proposed, and fillList then shows the new
// path while keeping the row selected.
void TSkora::CPTFilesInfoDblClick() {
    if (!CPTFilesInfo->isEnabled() || !CPTFilesInfo->currentItem()) return;
    const int i = CPTFilesInfo->indexOfTopLevelItem(CPTFilesInfo->currentItem());
    if (i < 0 || i >= static_cast<int>(s_.TestFiles.size())) return;
    const QStringList& files = s_.TestFiles[static_cast<std::size_t>(i)];
    const QString rn = QString::fromStdString(s_.DumpTests[static_cast<std::size_t>(i)].randomNumber);
    if (files.size() == 1) return;
    if (files.isEmpty()) {
        TDirSelection dialog(s_, this);
        dialog.Prepare(i);
        if (dialog.exec() == QDialog::Accepted) s_.proposed[i] = dialog.chosen();
    } else {
        TFileSelection dialog(this);
        dialog.Prepare(files, s_.proposed[i], rn);
        if (dialog.exec() == QDialog::Accepted) s_.proposed[i] = dialog.chosen();
    }
    fillList();
}

void TSkora::SynchroBtnClick() {
    // Each error reported during synchronize becomes an error message with an OK button. The
    // outcome's message comes last, for example the completion line followed by 2/2.
    auto& P = platform::prompter();
    const auto outcome = s_.synchronize(
        [&P](const QString& error) { P.message(platform::MsgKind::Error, QString(), error, platform::Buttons::Ok); });
    P.info(outcome.message);
}

// Runs the dialog modally; it ends when Close accepts it or the window is closed.
void ShowSkora(const conelink::ConeSession& session, QWidget* parent) {
    TSkora w(session, parent);
    w.exec();
}

}  // namespace readout
