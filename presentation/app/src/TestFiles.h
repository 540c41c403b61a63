#pragma once
// The main window's test files: the format dispatcher with every reader bound, the windows the imports
// and exports ask through (each made at its first question, then kept for the run with what the user
// set), the open dialog's filter and the exports of Save As.
#include <presentation/files/AgsExport.h>
#include <presentation/files/AgsFile.h>
#include <presentation/files/Dispatcher.h>
#include <presentation/files/GmeReader.h>
#include <presentation/files/HogenReader.h>

#include <presentation/widgets/files/FrmImportGef.h>
#include <presentation/widgets/files/HeaderForm.h>
#include <presentation/widgets/files/HeaderHogenForm.h>

#include <string>

class QWidget;

namespace presentation {
struct PresentationState;
class TAgsIForm;
class TExportAgsForm;
class TFormImpGME;
}  // namespace presentation

namespace plotra {

class TestFiles : private presentation::AgsImportPrompt,
                  private presentation::GmeImportPrompt,
                  private presentation::AgsExportPrompt {
public:
    // `host` is what a load changes in the main window; `owner` the parent of the import windows.
    TestFiles(presentation::PresentationState& st, presentation::TestLoadHost& host, QWidget& owner);

    // Opens `fileName` as the format its name and first lines name, else as format `code`. A load the
    // user cancels (in an import window) leaves the test that was on show as it was.
    presentation::ReadOutcome load(int code, const std::string& fileName, bool interactive);
    // Writes the open test as CPD; false (the user was told) when a file could not be written.
    bool save();
    // Writes the open test as CPD under `fileName`, its name from then on; false (the user was told, and
    // the test keeps its name) when it could not be written.
    bool saveAs(const std::string& fileName);
    // Everything a save would write now; empty when no test is open.
    std::string saveContents();
    // Opens the file named on the command line or by another program.
    void openPending(const std::string& fileName);
    // "<name>|<mask>|..." of the open dialog, in CP1250.
    std::string openFilter() const;
    // The format of the open dialog's filter index 1..8; 0 for any other index.
    int formatFromFilterIndex(int index) const;
    // The format of a file from its extension and first lines, looked for in its own folder.
    int detectFormat(const std::string& fileName) const;

    // The exports of Save As. False when nothing was written.
    bool exportGef(const std::string& fileName);
    // False, with `error` saying why, when the file was not written.
    bool exportAgs(const std::string& fileName, QString* error);
    // The open test rewritten in its own ".CPT" format.
    bool writeCpt();

private:
    bool confirmImport(const presentation::TAgsSections& groups, const std::vector<presentation::AgsHole>& holes,
                       std::size_t& hole) override;
    std::optional<presentation::GmeProbeConstants> askProbeConstants(
        const presentation::GmeImportQuestion& question) override;
    bool editExportOptions(presentation::AgsExportOptions& options) override;
    void bindReaders();

    presentation::PresentationState& st_;
    QWidget& owner_;
    presentation::TestFileDispatcher dispatcher_;
    presentation::GefImportDialogPrompt gefImport_;
    presentation::HogenHeaderDialogPrompt hogenHeader_;
    presentation::BergHeaderDialogPrompt bergHeader_;
    presentation::HogenImportChoices hogenChoices_;
    // Windows that live for the run, owned by `owner`; null until first asked.
    presentation::TAgsIForm* agsImport_ = nullptr;
    presentation::TFormImpGME* gmeImport_ = nullptr;
    presentation::TExportAgsForm* agsExport_ = nullptr;
};

}  // namespace plotra
