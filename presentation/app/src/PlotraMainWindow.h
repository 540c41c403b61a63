#pragma once
// TPLOTRAF, the presentation program's main window: the page view, the main menu, five toolbars,
// three popups and the status bar. It owns the page's drawable lists, builds the page for the current
// view (RebuildPage) and paints it (PaintPage, the one painter for the screen, the printer and the
// clipboard), follows the program's state with its command states, and takes the messages other
// programs send it. It owns what its commands work with: the test files, the page builder, the printer,
// the edit modes with the object clipboard, and the option windows that keep their settings for the run.
// Its commands are defined by concern: MainWindowFiles.cpp, MainWindowPrint.cpp, MainWindowEdit.cpp,
// MainWindowOptions.cpp and MainWindowView.cpp.
#include "PageBuilder.h"
#include "PagePrinter.h"
#include "TestFiles.h"
#include "plotra/ControlStates.h"
#include "plotra/MainState.h"
#include "plotra/ProgramLinks.h"

#include <controls/SharedData.h>
#include <drawing/Coordinates.h>
#include <drawing/DrawableList.h>
#include <presentation/edit/EditModes.h>
#include <presentation/pages/PageLook.h>
#include <presentation/pages/PageClipboard.h>
#include <presentation/settings/ProgramIni.h>

#include <drawing/dialogs/ObjectDialogs.h>
#include <presentation/widgets/edit/EditModeWindows.h>

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QSpinBox;

namespace controls {
class TExtViewPage;
}
namespace drawing {
class ListDragController;
}
namespace platform {
class LocalMessageServer;
struct LocalMessage;
}  // namespace platform
namespace presentation {
struct PresentationState;
class TDutchOpt;
class TFlagForm;
class TZeroReduction;
}  // namespace presentation

namespace plotra {

class PageCommands;
class StatusPanel;

class TPLOTRAF : public QMainWindow, private presentation::TestLoadHost, private presentation::PageButtons {
    Q_OBJECT
public:
    // `arguments`: the program's command-line parameters (without the program's name).
    TPLOTRAF(presentation::PresentationState& st, MainState& ms, const QStringList& arguments,
             QWidget* parent = nullptr);
    ~TPLOTRAF() override;

    presentation::PresentationState& state() { return st_; }
    MainState& mainState() { return ms_; }
    PageBuilder& pageBuilder() { return page_; }

    // The page for the current view, then the view invalidated.
    void RebuildPage();
    // The whole page onto a canvas already mapped to page units.
    void PaintPage(drawing::TCanvas& canvas);
    // Empties the page and the open test's name; the no-test command states.
    void CloseTest();
    void ChooseGraphChannels() override;
    // The international page of the channels chosen, from the page window set before.
    void showChosenGraph();
    void PrintPages();

    // Command states.
    void SetButtonsNoTest();
    void SetButtonsAfterLoad() override;
    void SetButtonsGraphChosen();
    void HidePageButtons();
    void UpdatePageButtons();
    const MainControls& controlStates() const { return controls_; }

    // Commands.
    void mnLoad1Click();
    void mnSave1Click();
    void mnSaveAs1Click();
    void mnCloseClick();
    void mnPageSetup1Click();
    void DrukujBtnClick();
    void mnPrintSetup1Click();
    void mnQuit1Click();
    void Copytoclipboard1Click();
    void mnHeader1Click();
    void mnColorsClick();
    void mnPhisicalValues1Click();
    void mnRangeofValues1Click();
    void mnChannelsClick();
    void mnDutchstandardClick();
    void WykresBtnClick();
    void mnDissipationTestClick();
    void mnScale1Click();
    void cmbSkalaChange();
    void mnTitle1Click();
    void Zerospikesreduction1Click();
    void mnZoomOut1Click();
    void mnFullPage1Click();
    void mnZoomIn1Click();
    void Flags1Click();
    void Manual1Click();
    void AboutBtnClick();
    void btnPrevPageClick();
    void btnNextPageClick();
    void SledzenieBtnClick();
    void GoraDolBtnDownClick();
    void GoraDolBtnUpClick();
    void popEdytujClick();
    void popSkasujClick();
    void popKopiujClick();
    void popWklejClick();
    void pop2RezygnujClick();
    void pop2ZatwierdzClick();
    void btnCofnijClick();
    void popPalliskClick();
    void BtnOpenKyClick();

    // A file name sent by another program: the open test is closed and the file opened next.
    void WMCopyData(const QByteArray& data);
    // The toolbar area's context menu: a check for each toolbar.
    QMenu* createPopupMenu() override;

    // Widgets, for the page commands and the tests.
    controls::TExtViewPage* ViewPage1 = nullptr;
    QToolBar* ToolbarFile = nullptr;
    QToolBar* ToolbarData = nullptr;
    QToolBar* ToolbarGraf = nullptr;
    QToolBar* ToolbarZomm = nullptr;
    QToolBar* ToolbarEdit = nullptr;
    QComboBox* cmbSkala = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* MyszLbl = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QString statusText(int panel) const;
    void setStatus(int panel, const QString& text);
    // Slot `slot` of the window's message texts.
    QString mainText(int slot) const;
    QAction* action(const char* name) const;
    // The page scale in the scale combo, which is enabled when the user's scale applies.
    void showScaleInCombo();
    PageCommands* pageCommands() const { return pageCommands_; }

    drawing::TListaRysowana GraphList;
    drawing::TListaRysowana PageList;
    drawing::TListaRysowana TitleList;
    drawing::TWspolrzedne Coordinates;
    controls::TMySharedData SharedData;
    ProgramMessages Messages;

signals:
    // The window has closed (the settings are written): the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolbars();
    void createPopups();
    void setTexts();
    void FormCreate(const QStringList& arguments);
    void applyControls();
    // The toolbar checks as the settings have them.
    void showToolbarChoice();
    void setPageSize();
    void buildInternationalPage();
    void recreateLogo();
    void invalidate();
    void invalidateLineStrip(int pageY);
    void schedulePendingOpen();
    void openPending();
    // After a load: the no-test state when the file was not read.
    void afterLoad();
    // The PDF file the printer setup offers first: the open test's name with ".pdf" (none without a test).
    QString pdfFileName() const;
    // The pages a print goes through: the page counter's, one for the dissipation page.
    int printedPageCount() const;
    void onLocalMessage(const platform::LocalMessage& m);
    bool testOpen() const;
    // "Save current file?" / "Save to file?" when the open test or its page changed: false when the
    // command is given up (Cancel, or the test could not be saved).
    bool askToSave(const QString& question, bool withCancel);
    // Saves the open test; true when all of it was written.
    bool saveTest();
    // Whether a save would now write anything else than when the test was opened or saved: the test, its
    // side files or what the user drew on its page.
    bool testChanged();
    // The test and the page as they are now count as saved (opened, saved or closed).
    void keepAsSaved();
    void mouseMoveOnPage(QPoint p);
    bool mousePressOnPage(QPoint p, Qt::MouseButton button);
    void popupAt(QMenu* menu, QPoint viewPixel);

    // What a test load changes in the window.
    void ResetPageWindow() override;
    void FillTitleBlock() override;
    void ShowPageView() override;
    void SetStatusText(int field, const QString& text) override;
    void ClearGraphType() override;
    void UpdatePageButtons(const presentation::PageCounters& counters) override;

    // The option windows that keep what the user set for the run, each made at its first use.
    presentation::TDutchOpt& dutchOptions();
    presentation::TZeroReduction& zeroReduction();
    presentation::TFlagForm& flags();

    presentation::PresentationState& st_;
    MainState& ms_;
    presentation::PageTexts pageTexts_;
    PageBuilder page_;
    PagePrinter printer_;
    TestFiles files_;
    drawing::DialogEditor objectEditor_;
    presentation::WindowEditDialogs editDialogs_;
    presentation::EditModes editModes_;
    std::unique_ptr<presentation::PageEditView> editView_;  // at the first showing
    presentation::TSchowek clipboard_;
    // Owned by the window as its children; null until first used.
    presentation::TDutchOpt* dutchOptions_ = nullptr;
    presentation::TZeroReduction* zeroReduction_ = nullptr;
    presentation::TFlagForm* flags_ = nullptr;
    MainControls controls_;
    std::unique_ptr<platform::LocalMessageServer> server_;
    OutsidePrograms* outside_ = nullptr;
    drawing::ListDragController* drag_ = nullptr;
    PageCommands* pageCommands_ = nullptr;
    std::array<StatusPanel*, 4> panels_{};
    QActionGroup* editModeButtons_ = nullptr;
    // The toolbars in the order of the settings' ToolbarShown, and the checks that show them.
    std::array<QToolBar*, presentation::kToolbarCount> toolbars_{};
    std::array<QAction*, presentation::kToolbarCount> toolbarChecks_{};
    QMenu* mToolbars_ = nullptr;
    QMenu* mFile_ = nullptr;
    QMenu* mEdit_ = nullptr;
    QMenu* mFormat_ = nullptr;
    QMenu* mGraph_ = nullptr;
    QMenu* mView_ = nullptr;
    QMenu* mAbout_ = nullptr;
    QSpinBox* GoraDolBtn_ = nullptr;
    QAction* GoraDolAction_ = nullptr;
    std::string savedContents_;  // what a save would have written when the test was opened or saved
    bool closeAsked_ = false;
    bool pendingScheduled_ = false;
    int lastSpin_ = 0;
};

}  // namespace plotra
