/*
 * Loads, saves, detects and exports test files by passing each call through a format dispatcher
 * whose six readers are bound once in the constructor. The import and export functions ask the
 * user through prompt objects. TestFiles itself is the AGS import, GME import and AGS export
 * prompt, and makes each of those windows at its first question, parented to `owner`. A load keeps
 * the test on show before reading and hands it back only if the user cancels.
 */
#include "TestFiles.h"

#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/files/EnviFile.h>
#include <presentation/files/GefReader.h>
#include <presentation/files/GefWriter.h>
#include <presentation/files/TerravaCpt.h>
#include <presentation/files/VdBergReader.h>
#include <presentation/widgets/files/FormImpGME.h>
#include <presentation/widgets/files/FrmExportGef.h>
#include <presentation/widgets/files/TAgsIForm.h>
#include <presentation/widgets/files/TExportAgsForm.h>

#include <QFileInfo>
#include <QWidget>

namespace plotra {

using namespace presentation;

// The dialog prompts are built with `owner` as their parent. The readers are bound in the body,
// after every member (`hogenChoices_` included) exists, because the bound readers refer to them.
TestFiles::TestFiles(PresentationState& st, TestLoadHost& host, QWidget& owner)
    : st_(st),
      owner_(owner),
      dispatcher_(st, &host),
      gefImport_(&owner),
      hogenHeader_(&owner),
      bergHeader_(&owner) {
    bindReaders();
}

void TestFiles::bindReaders() {
    // The lambda captures `this`, so the GEF reader reaches `gefImport_` through this object,
    // which owns the dispatcher that holds the lambda.
    dispatcher_.bindReader(FormatGef, [this](PresentationState& s, TDaneSondowania& staged,
                                             const std::string& fileName, bool interactive) {
        return ReadGef(s, staged, fileName, interactive, gefImport_);
    });
    // The import windows ask through this object, which makes them at the first import that asks.
    dispatcher_.bindReader(FormatAgs, agsFormatReader(*this));
    // The ENVI reader is the only one bound without a prompt or texts.
    dispatcher_.bindReader(FormatEnvi, enviFormatReader());
    dispatcher_.bindReader(FormatGme, gmeFormatReader(*this, gmeTextsFromLanguage()));
    // The Hogentogler reader gets references to the header prompt and to `hogenChoices_`, both
    // members that live as long as this object.
    dispatcher_.bindReader(FormatHogentogler, hogenFormatReader(hogenHeader_, hogenChoices_, hogenTextsFromLanguage()));
    dispatcher_.bindReader(FormatVdBerg, bergFormatReader(bergHeader_, bergTextsFromLanguage()));
}

// The shown test is taken out before the load so that a cancelled import can put it back. On any
// other outcome the kept copy is destroyed when `shown` goes out of scope.
ReadOutcome TestFiles::load(int code, const std::string& fileName, bool interactive) {
    const int format = dispatcher_.FormatToOpen(code, fileName);
    std::unique_ptr<TestFileDispatcher::ShownTest> shown = dispatcher_.keepShownTest();
    const ReadOutcome outcome = dispatcher_.LoadTestFile(format, fileName, interactive);
    if (outcome == ReadOutcome::Cancelled) dispatcher_.restoreShownTest(std::move(shown));
    return outcome;
}

bool TestFiles::save() { return dispatcher_.SaveTestFile(); }

bool TestFiles::saveAs(const std::string& fileName) { return dispatcher_.SaveTestFile(fileName); }

std::string TestFiles::saveContents() { return dispatcher_.SaveContents(); }

// `OpenPendingFile` reads the name from `PendingFileName`, so the name must be set first.
void TestFiles::openPending(const std::string& fileName) {
    dispatcher_.PendingFileName = fileName;
    dispatcher_.OpenPendingFile();
}

std::string TestFiles::openFilter() const { return dispatcher_.BuildOpenFilter(); }

int TestFiles::formatFromFilterIndex(int index) const { return dispatcher_.FormatFromFilterIndex(index); }

// For example, "/x/y/T1.GEF" makes DataDir "/x/y/" for the call, with the bare name "T1.GEF"
// passed. `absolutePath` has no trailing slash, hence the added "/".
int TestFiles::detectFormat(const std::string& fileName) const {
    // The dispatcher looks in the data folder: the file's own folder for a while.
    const QFileInfo info(QString::fromStdString(fileName));
    const std::string dataDir = st_.DataDir;
    st_.DataDir = info.absolutePath().toStdString() + "/";
    const int code = dispatcher_.DetectFileFormat(info.fileName().toStdString());
    st_.DataDir = dataDir;
    return code;
}

// The GEF export prompt is made for each call, with the main window as its parent.
bool TestFiles::exportGef(const std::string& fileName) {
    GefExportDialogPrompt prompt(&owner_);
    return ExportGef(st_, fileName, prompt);
}

// Any AGS export result other than Failed counts as written. The export asks for its options
// through this object's `editExportOptions`.
bool TestFiles::exportAgs(const std::string& fileName, QString* error) {
    return ExportAgs(st_, fileName, *this, error) != AgsExportResult::Failed;
}

bool TestFiles::writeCpt() { return WriteTerravaCpt(st_.CurrentFileName); }

// This and the two overrides below make their window once and keep the raw pointer. Qt's parent
// `owner_` deletes the window, not this object.
bool TestFiles::confirmImport(const TAgsSections& groups, const std::vector<AgsHole>& holes, std::size_t& hole) {
    if (!agsImport_) agsImport_ = new TAgsIForm(st_, &owner_);
    return agsImport_->confirmImport(groups, holes, hole);
}

std::optional<GmeProbeConstants> TestFiles::askProbeConstants(const GmeImportQuestion& question) {
    if (!gmeImport_) gmeImport_ = new TFormImpGME(&owner_);
    return gmeImport_->askProbeConstants(question);
}

bool TestFiles::editExportOptions(AgsExportOptions& options) {
    if (!agsExport_) agsExport_ = new TExportAgsForm(st_, &owner_);
    return agsExport_->editExportOptions(options);
}

}  // namespace plotra
