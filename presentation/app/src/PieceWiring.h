#pragma once
// ===================================================================================================
// THE PROGRAM'S WIRING: every piece of the program that the main window calls but does not own, in one
// place. Each member is set by connectPieces() (PieceWiring.cpp) to the piece's own function; a member
// left empty is a piece that is not connected yet, and its command does nothing. The main window calls
// nothing of these pieces except through this record.
// ===================================================================================================
#include <drawing/Canvas.h>
#include <drawing/DrawableList.h>
#include <presentation/pages/Paging.h>

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace presentation {
struct PresentationState;
}

namespace plotra {

struct MainState;
class TPLOTRAF;

// One print command: the pages the main window adds, in one job, while the wait window shows.
class PrintSession {
public:
    virtual ~PrintSession() = default;
    // How often the window goes through its pages (copies the printer does not make itself).
    virtual int Rounds() const = 0;
    // Prints the page as the window shows it now.
    virtual void AddPage() = 0;
};

struct Pieces {
    // Test files: open, save, the open dialog's filter and format codes.
    std::function<bool(int formatCode, const std::string& fileName, bool interactive)> LoadTestFile;
    std::function<bool()> SaveTestFile;
    std::function<void()> OpenPendingFile;
    std::function<std::string()> BuildOpenFilter;
    std::function<int(int filterIndex)> FormatFromFilterIndex;
    std::function<int(const std::string& fileName)> DetectFileFormat;
    // Exports of Save As: GEF and AGS to the name given; the ".CPT" writer of the open test.
    std::function<bool(const std::string& fileName)> ExportGef;
    std::function<bool(const std::string& fileName)> ExportAgs;
    std::function<bool()> WriteCpt;

    // Pages: the graph pages, the title block, the logo and the data-monitoring line.
    std::function<void(drawing::TListaRysowana& pageList)> BuildGraphPage;
    std::function<void(drawing::TListaRysowana& pageList)> BuildDutchPage;
    std::function<void(int test, drawing::TListaRysowana& pageList)> BuildDissipationPage;
    std::function<void(drawing::TListaRysowana& titleList)> BuildTitleBlock;
    std::function<void(int x, int y)> CreateLogoBox;
    std::function<void()> MoveLogoBox;  // into its cell of the title block
    std::function<void(bool visible)> ShowLogo;
    std::function<void(drawing::TCanvas& canvas)> DrawLogo;  // when it holds a picture and is visible
    std::function<void(drawing::TCanvas& canvas, int cursorY)> DrawMonitoringLine;
    // The depth at a height on the page (page units), when the page shows depths there.
    std::function<std::optional<double>(int pageY)> DepthAtPageY;

    // Paging and printing.
    std::function<void()> ResetPageWindow;
    std::function<void()> FirstPageWindow;
    std::function<bool()> NextPageWindow;  // false when there is none
    std::function<bool()> PreviousPageWindow;
    std::function<presentation::PageCounters()> Counters;
    std::function<bool(QWidget* owner)> CopiesDialog;
    std::function<void(QWidget* owner)> PrinterSetupDialog;
    // Starts a print job with the wait window's two lines; null when the printer could not start
    // (the user was told). The job ends, and its errors are reported, when the session is freed.
    std::function<std::unique_ptr<PrintSession>(QWidget* owner, const QString& line1, const QString& line2)> StartPrint;
    std::function<void()> CopyPageToClipboard;

    // Dialogs; each true on OK.
    std::function<bool(QWidget* owner)> PageSizeDialog;
    std::function<bool(QWidget* owner)> HeaderDialog;
    std::function<bool(QWidget* owner)> TitleDialog;
    std::function<bool(QWidget* owner)> ColorsDialog;
    std::function<bool(QWidget* owner)> UnitsDialog;
    std::function<bool(QWidget* owner)> RangeDialog;
    std::function<bool(QWidget* owner)> GraphChannelsDialog;
    std::function<bool(QWidget* owner)> DutchOptionsDialog;
    std::function<int(QWidget* owner)> DissipationChoice;  // 1-based, 0 none
    std::function<bool(QWidget* owner)> ScaleDialog;
    std::function<bool(QWidget* owner)> ZeroReductionDialog;
    std::function<bool(QWidget* owner)> FlagsDialog;
    std::function<void(QWidget* owner)> AboutDialog;
    std::function<void(QWidget* owner)> ShowMonitoringWindow;  // data monitoring on
    std::function<void()> HideMonitoringWindow;

    // Object editing and the edit modes of the page.
    std::function<bool(QWidget* owner, drawing::TListaRysowana& list)> EditSelected;
    std::function<bool(const drawing::TObiektRysowany& object)> ConfirmDelete;
    // The drawing-object clipboard: a copy of a text or line, pasted into a list.
    std::function<bool(const drawing::TObiektRysowany& object)> CopyObject;
    std::function<bool()> ObjectCopied;
    std::function<int(drawing::TListaRysowana& list)> PasteObject;
    std::function<void()> AttachEditView;  // the page view the edit modes draw on, at first showing
    std::function<void(QPoint viewPixel, drawing::TListaRysowana& list, int mode)> EditClick;
    std::function<bool()> Drawing;  // an object is being drawn
    std::function<void(QPoint viewPixel)> RubberBand;
    std::function<void()> EndRubberBand;
    std::function<void(drawing::TListaRysowana& list)> FinishEditing;
    std::function<void()> AbortEditing;
    std::function<void()> CancelLastPoint;
};

// What the connected pieces keep for the program's run (the dispatcher, the paging counters, the
// windows that live for the run); the main window holds it.
class PieceOwner {
public:
    virtual ~PieceOwner() = default;
};

// Sets every member whose piece is part of the program.
std::unique_ptr<PieceOwner> connectPieces(Pieces& p, presentation::PresentationState& st, MainState& ms,
                                          TPLOTRAF& window);

}  // namespace plotra
