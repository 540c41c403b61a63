// ===================================================================================================
// THE PROGRAM'S WIRING (see PieceWiring.h). Pieces not connected here yet are listed at the end.
// ===================================================================================================
#include "PieceWiring.h"

#include "PlotraMainWindow.h"

#include <JednFizDlg.h>
#include <platform/Cp1250.h>
#include <presentation/PresentationState.h>
#include <presentation/files/CpdFile.h>
#include <presentation/files/TestLoad.h>
#include <presentation/files/TextLines.h>

#include <QFileInfo>

namespace plotra {

namespace {

// Format codes of the program's own formats, as the open dialog's filter lists them.
constexpr int kFormatCpd = 1;
constexpr int kFormatCpt = 2;

int formatByExtension(const std::string& fileName) {
    const QString ext = QFileInfo(QString::fromStdString(fileName)).suffix().toUpper();
    if (ext == QLatin1String("CPT") || ext == QLatin1String("MCPT")) return kFormatCpt;
    if (ext == QLatin1String("CPD")) return kFormatCpd;
    return 0;
}

}  // namespace

void connectPieces(Pieces& p, presentation::PresentationState& st, MainState& /*ms*/, TPLOTRAF& window) {
    // Test files of the program's own formats, through the core's loader, until the test-file
    // dispatcher takes them over.
    p.DetectFileFormat = formatByExtension;
    p.FormatFromFilterIndex = [](int index) { return index == 1 ? kFormatCpd : index == 2 ? kFormatCpt : 0; };
    p.LoadTestFile = [&st, &window](int format, const std::string& fileName, bool /*interactive*/) {
        if (format != kFormatCpt && format != kFormatCpd) return false;
        const bool read = presentation::loadTest(
            st, fileName, format == kFormatCpt ? presentation::TestFormat::Cpt : presentation::TestFormat::Cpd);
        if (!read) return false;
        window.SetButtonsAfterLoad();
        window.setStatus(0, QFileInfo(QString::fromStdString(fileName)).fileName());
        window.ChooseGraphChannels();
        return true;
    };
    p.SaveTestFile = [&st] {
        if (st.CurrentFileName.empty()) return false;
        return presentation::WriteCpd(st.CurrentSounding, st.Settings, st.CurrentFileName);
    };

    // Parameters and units.
    p.UnitsDialog = [&st](QWidget* owner) {
        presentation::ShowParametersDialog(st, owner);
        return true;
    };
}

// Not connected yet (their pieces are being built):
//   OpenPendingFile, BuildOpenFilter (test-file dispatcher) - the window opens a pending file through
//     DetectFileFormat and LoadTestFile meanwhile;
//   ExportGef, ExportAgs, WriteCpt (GEF, AGS and ".CPT" writers);
//   BuildGraphPage, BuildDutchPage, BuildDissipationPage, DrawMonitoringLine, DepthAtPageY (graph pages);
//   BuildTitleBlock, CreateLogoBox, MoveLogoBox, ShowLogo, DrawLogo, HeaderDialog, TitleDialog (title block);
//   ResetPageWindow, FirstPageWindow, NextPageWindow, PreviousPageWindow, CurrentPage, PageCount,
//     CopiesDialog, PrintOnePage (paging and printing);
//   PageSizeDialog, AboutDialog, ShowMonitoringWindow, HideMonitoringWindow (page size, about, monitoring);
//   ColorsDialog, RangeDialog, GraphChannelsDialog, DutchOptionsDialog, DissipationChoice, ScaleDialog,
//     ZeroReductionDialog, FlagsDialog (graph option dialogs);
//   EditSelected, ConfirmDelete, EditClick, Drawing, RubberBand, EndRubberBand, FinishEditing,
//     AbortEditing, CancelLastPoint (object dialogs and edit modes).

}  // namespace plotra
