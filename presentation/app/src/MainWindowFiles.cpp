// The main window's File commands: open, save, save as, close and quit, and the file named on the
// command line or sent by another program.
#include "PlotraMainWindow.h"

#include "plotra/FileFilters.h"
#include "plotra/GraphChoice.h"
#include "plotra/ProgramLinks.h"

#include <platform/Cp1250.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/files/TerravaCpt.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace plotra {

namespace {

bool hasExtension(const QString& path) { return QFileInfo(path).fileName().contains(QLatin1Char('.')); }

}  // namespace

bool TPLOTRAF::askToSave(const QString& question, bool withCancel) {
    if (!testOpen() || !testChanged()) return true;
    const platform::Answer a =
        platform::prompter().message(platform::MsgKind::Confirmation, QString(), question,
                                     withCancel ? platform::Buttons::YesNoCancel : platform::Buttons::YesNo);
    // A test that could not be saved stays open: the user has been told why.
    if (a == platform::Answer::Yes) return saveTest();
    // Only No lets the test go unsaved; Cancel, or a question the user never answered, keeps it.
    return a == platform::Answer::No;
}

bool TPLOTRAF::saveTest() {
    if (!files_.save()) return false;
    keepAsSaved();
    return true;
}

bool TPLOTRAF::testChanged() { return files_.saveContents() != savedContents_; }

void TPLOTRAF::keepAsSaved() { savedContents_ = files_.saveContents(); }

void TPLOTRAF::mnLoad1Click() {
    // An open the user cancels leaves the test on show as it was, its page too.
    const int graphType = ms_.GraphType;
    const bool dissipationView = ms_.DissipationView;
    const auto cancelled = [&] {
        ms_.GraphType = graphType;
        ms_.DissipationView = dissipationView;
    };
    ms_.GraphType = 0;
    if (!askToSave(mainText(6), true)) return cancelled();
    const QStringList filters = fileDialogFilters(platform::fromCp1250(files_.openFilter()));
    QFileDialog dialog(this, QString(), QString::fromStdString(st_.DataDir));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    const int last = st_.Options.LastFilterIndex;
    if (last >= 1 && last <= filters.size()) dialog.selectNameFilter(filters[last - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return cancelled();
    const int index = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    st_.Options.LastFilterIndex = index;
    const QString file = dialog.selectedFiles().first();
    st_.DataDir = QFileInfo(file).absolutePath().toStdString() + "/";
    const int code = files_.formatFromFilterIndex(index);
    ms_.DissipationView = false;  // a new test shows its graph page
    // The load replaces what was drawn on the page by what the file keeps.
    if (files_.load(code, file.toStdString(), true) == presentation::ReadOutcome::Cancelled) {
        // Nothing was read: the test and its changes not yet saved stay on show.
        cancelled();
        return;
    }
    afterLoad();
}

void TPLOTRAF::mnSave1Click() { saveTest(); }

void TPLOTRAF::mnSaveAs1Click() {
    // The save dialog's own filter: it is never taken from the language table.
    static const QString kSaveFilter =
        QStringLiteral("CPTdata format (*.CPD)|*.CPD|GEF (*.GEF)|*.GEF|AGS (*.AGS)|*.AGS|[u=u+0.1 MPa] (*.CPT)|*.CPT");
    const QStringList filters = fileDialogFilters(kSaveFilter);
    QString preset = QString::fromStdString(st_.CurrentFileName);
    if (hasExtension(preset)) preset.chop(QFileInfo(preset).suffix().size() + 1);
    QFileDialog dialog(this, QString(), preset);
    dialog.setObjectName(QStringLiteral("SD1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString name = dialog.selectedFiles().first();
    const QString chosen = name;  // the dialog asked before it took an existing file
    const int index = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    static const char* const kExtensions[] = {"", ".CPD", ".GEF", ".AGS"};
    if (index >= 1 && index <= 3 && !hasExtension(name)) name += QString::fromLatin1(kExtensions[index]);
    switch (index) {
    case 1:
        if (files_.saveAs(chosen.toStdString())) keepAsSaved();
        break;
    case 2:
        files_.exportGef(name.toStdString());
        break;
    case 3: {
        // One box: the export failed, the file and why.
        QString why;
        if (!files_.exportAgs(name.toStdString(), &why))
            platform::prompter().error(mainText(7) + QStringLiteral(": ") + name + QStringLiteral("\n") + why);
        break;
    }
    case 4: {
        // The copy is made from the lines of the field logger's test file: a test read from any other
        // file has none to copy.
        const QString test = QString::fromStdString(st_.CurrentFileName);
        if (files_.detectFormat(st_.CurrentFileName) != presentation::FormatCpt)
            platform::prompter().error(
                QStringLiteral("Nothing was written: [u=u+0.1 MPa] is a copy of a test file of the field logger "
                               "(.CPT) with 0.1 MPa added to every pore pressure, and the open test was read from "
                               "%1, which is not one.")
                    .arg(test));
        else if (!files_.writeCpt())
            platform::prompter().error(
                QStringLiteral(
                    "The [u=u+0.1 MPa] copy of %1 (and of its .dpt file) cannot be written in the folder %2.")
                    .arg(test, QFileInfo(test).absolutePath() + QLatin1Char('/') +
                                   QLatin1String(presentation::kSaveAsFolder)));
        break;
    }
    default: break;
    }
}

void TPLOTRAF::mnCloseClick() {
    if (!askToSave(mainText(16), false)) return;
    CloseTest();
}

void TPLOTRAF::mnQuit1Click() {
    if (!askToSave(mainText(0), true)) return;
    closeAsked_ = true;
    close();
}

void TPLOTRAF::CloseTest() {
    if (!testOpen()) return;
    PageList.Clear();
    st_.SeriesObjects->Clear();
    st_.UserObjects->Clear();
    TitleList.Clear();
    GraphList.Clear();
    st_.CurrentFileName.clear();
    // The channel definitions the closed test set for itself go with it: the user's stand again.
    st_.TestDefinitions.restoreUsers(st_.Settings);
    keepAsSaved();
    setStatus(0, mainText(5));
    SetButtonsNoTest();
    invalidate();
}

void TPLOTRAF::afterLoad() {
    // The series drawn on the test's page, which its file kept, plot as they did when they were drawn.
    editModes_.AdoptSeries(*st_.SeriesObjects);
    // The test just read (or none, when it could not be read) is as its file has it.
    keepAsSaved();
    if (testOpen()) return;
    // A file that could not be read leaves no test: nothing of an earlier page stays on show.
    PageList.Clear();
    TitleList.Clear();
    GraphList.Clear();
    setStatus(0, mainText(5));
    SetButtonsNoTest();
    invalidate();
}

void TPLOTRAF::schedulePendingOpen() {
    if (pendingScheduled_ || ms_.PendingFileName.empty()) return;
    pendingScheduled_ = true;
    // The file is opened once the window has painted, outside the paint itself.
    QTimer::singleShot(0, this, [this] {
        pendingScheduled_ = false;
        if (isVisible()) openPending();
    });
}

void TPLOTRAF::openPending() {
    if (ms_.PendingFileName.empty()) return;
    const std::string name = ms_.PendingFileName;
    ms_.PendingFileName.clear();
    files_.openPending(name);
    afterLoad();
    // Nothing was asked: the page shows the stored channels, or the usual ones where those are not in
    // the test.
    if (!testOpen()) return;
    keepOrDefaultGraphChannels(st_);
    page_.resetPageWindow();
    showChosenGraph();
}

void TPLOTRAF::WMCopyData(const QByteArray& data) {
    // A test that could not be saved stays open, and the file sent is not opened.
    if (!askToSave(mainText(16), false)) return;
    ms_.PendingFileName = fileNameFromCopyData(data);
    CloseTest();
    schedulePendingOpen();
}

}  // namespace plotra
