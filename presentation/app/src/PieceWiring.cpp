// ===================================================================================================
// THE PROGRAM'S WIRING (see PieceWiring.h). Pieces not connected here yet are listed at the end.
// ===================================================================================================
#include "PieceWiring.h"

#include "PlotraMainWindow.h"

#include <DrawingDialogTexts.h>
#include <DutchOpt.h>
#include <EditModeWindows.h>
#include <FormImpGME.h>
#include <FormPrnCopies.h>
#include <FrmExportGef.h>
#include <FrmImportGef.h>
#include <HeaderForm.h>
#include <HeaderHogenForm.h>
#include <JednFizDlg.h>
#include <ObjectDialogs.h>
#include <PagePrinting.h>
#include <SelectDissGraph.h>
#include <TAboutForm.h>
#include <TAgsIForm.h>
#include <TExportAgsForm.h>
#include <TFlagForm.h>
#include <TGrafChannelDlg.h>
#include <THeaderOptionsDlg.h>
#include <TKoloryCPTDlg.h>
#include <TRozmiarRysunkuDlg.h>
#include <TScaleDlg.h>
#include <TSledzForm.h>
#include <TTabelkaDlg.h>
#include <TZakresDialog.h>
#include <TZeroReduction.h>
#include <WaitForPrint.h>
#include <platform/Cp1250.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/files/AgsExport.h>
#include <presentation/files/AgsFile.h>
#include <presentation/files/Dispatcher.h>
#include <presentation/files/EnviFile.h>
#include <presentation/files/GefReader.h>
#include <presentation/files/GefWriter.h>
#include <presentation/files/GmeReader.h>
#include <presentation/files/HogenReader.h>
#include <presentation/files/TerravaCpt.h>
#include <presentation/files/VdBergReader.h>
#include <presentation/pages/DissipationPage.h>
#include <presentation/pages/DutchPage.h>
#include <presentation/pages/GraphPage.h>
#include <presentation/pages/Schowek.h>
#include <presentation/title/TitleBlock.h>

#include <controls/ExtViewPage.h>
#include <drawing/Shapes.h>

#include <QDate>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace plotra {

namespace {

using namespace presentation;

// A print job of the main window's pages on the program's printer, with the wait window on show.
class WindowPrintSession : public PrintSession {
public:
    // The page setup's sizes and margins are divided by 10 before they reach the job, so a
    // PageWidth of 2100 reaches PrintPageMm as 210. The printer is turned in the job's own
    // initializer, so the orientation is set before the job measures its sheet. Fields are built
    // in declaration order: the wait window exists before the job.
    WindowPrintSession(QPrinter& printer, const drawing::TPageSetup& s, TPLOTRAF& window, QWidget* owner)
        : printer_(printer),
          window_(window),
          wait_(owner),
          job_(oriented(printer, s), PrintPageMm{s.PageWidth / 10, s.PageHeight / 10, s.LeftMargin / 10,
                                                 s.RightMargin / 10, s.TopMargin / 10, s.BottomMargin / 10}) {}
    // Runs whenever the session is freed, including when StartPrint drops it after a failed Begin.
    // The job's errors are collected first and shown only after the wait window is gone.
    ~WindowPrintSession() override {
        const QStringList errors = job_.End();
        wait_.Hide();
        // The copies chosen for this command hold for this job alone; the next command starts from
        // one copy.
        printer_.setCopyCount(1);
        if (!errors.isEmpty()) platform::prompter().error(errors.join(QLatin1Char('\n')));
    }
    // The wait window shows before the job begins. If the job cannot begin, the wait window is
    // hidden again and the user is told which target refused; the caller must then drop the
    // session.
    bool Begin(const QString& line1, const QString& line2) {
        wait_.Show(line1, line2);
        if (job_.Begin()) return true;
        wait_.Hide();
        // A printer writing to a file is named by that file; otherwise it is named by the
        // printer's name.
        const QString target = printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
        platform::prompter().error(QStringLiteral("The printer could not start printing: %1").arg(target));
        return false;
    }
    // Passed straight through from the job.
    int Rounds() const override { return job_.Rounds(); }
    // Prints whatever page the window paints at this moment, so the caller moves the page window
    // before each call.
    void AddPage() override {
        job_.AddPage([this](drawing::TCanvas& canvas) { window_.PaintPage(canvas); });
    }

private:
    // The printer turned as the page is, before the job measures its sheet.
    static QPrinter& oriented(QPrinter& printer, const drawing::TPageSetup& s) {
        // Any non-zero Orientation gives landscape; only 0 gives portrait.
        printer.setPageOrientation(s.Orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
        return printer;
    }
    QPrinter& printer_;
    TPLOTRAF& window_;
    TWaitForPrint wait_;
    // Declared last, so it is built after the wait window and destroyed before it.
    QPrintJob job_;
};

// Everything the connected pieces keep for the program's run. It is the dispatcher's host: what a load
// needs of the main window goes through here to the window. The windows that live for the run and the
// printer are made when first used, not at the program's start; once made they keep what the user set.
class ProgramPieces : public PieceOwner,
                      public TestLoadHost,
                      public PageButtons,
                      public AgsImportPrompt,
                      public GmeImportPrompt,
                      public AgsExportPrompt {
public:
    // Fields are built in declaration order, not in the order of this list. editModes_ takes
    // editDialogs_, so editDialogs_ must stay declared above it. The dispatcher receives this
    // object as its host before the constructor body has bound any reader.
    ProgramPieces(PresentationState& st, MainState& ms, TPLOTRAF& window)
        : st_(st),
          ms_(ms),
          window_(window),
          dispatcher_(st, this),
          gefImport_(&window),
          hogenHeader_(&window),
          bergHeader_(&window),
          objectEditor_(&window, objectDialogTextsFromLanguage()),
          editDialogs_(&window, objectDialogTextsFromLanguage()),
          editModes_(editDialogs_) {
        // The texts are filled once and copied into the look; dutch(), CopiesDialog and
        // DissipationChoice use this copy.
        pageTexts_ = fillPageTextsFromLanguage();
        ms.Look.Texts = pageTexts_;
        // The GEF reader captures this object so that each load reaches the same gefImport_
        // prompt, which lives as long as these pieces.
        dispatcher_.bindReader(
            FormatGef, [this](PresentationState& s, TDaneSondowania& staged, const std::string& fileName,
                              bool interactive) { return ReadGef(s, staged, fileName, interactive, gefImport_); });
        // The import windows ask through this owner, which makes them at the first import that asks.
        dispatcher_.bindReader(FormatAgs, agsFormatReader(*this));
        // Each format code is bound to exactly one reader here; the dispatcher picks among them by
        // format.
        dispatcher_.bindReader(FormatEnvi, enviFormatReader());
        // The GME reader asks through this object, so gmeImport() makes its window only when a GME
        // load asks a question.
        dispatcher_.bindReader(FormatGme, gmeFormatReader(*this, gmeTextsFromLanguage()));
        // The Hogentogler reader is handed the header prompt and hogenChoices_, fields that last
        // for the run rather than for one load.
        dispatcher_.bindReader(FormatHogentogler,
                               hogenFormatReader(hogenHeader_, hogenChoices_, hogenTextsFromLanguage()));
        dispatcher_.bindReader(FormatVdBerg, bergFormatReader(bergHeader_, bergTextsFromLanguage()));
    }

    // The windows that live for the run, owned by the main window, each made at its first use.
    TDutchOpt& dutch() {
        // Made on first use with the main window as parent. Later calls return the same dialog, so
        // settings made in it persist.
        if (!dutch_) dutch_ = new TDutchOpt(st_, pageTexts_, &window_);
        return *dutch_;
    }
    TZeroReduction& zeroReduction() {
        if (!zeroReduction_) zeroReduction_ = new TZeroReduction(st_, &window_);
        return *zeroReduction_;
    }
    TFlagForm& flags() {
        if (!flags_) flags_ = new TFlagForm(st_, ms_.Look, &window_);
        return *flags_;
    }
    TAgsIForm& agsImport() {
        if (!agsImport_) agsImport_ = new TAgsIForm(st_, &window_);
        return *agsImport_;
    }
    TFormImpGME& gmeImport() {
        if (!gmeImport_) gmeImport_ = new TFormImpGME(&window_);
        return *gmeImport_;
    }
    TExportAgsForm& agsExport() {
        if (!agsExport_) agsExport_ = new TExportAgsForm(st_, &window_);
        return *agsExport_;
    }
    // The program's printer (its setup and copies stay for the run).
    QPrinter& printer() {
        // The same printer serves every command of the run, so its setup stays between prints.
        // Only the copies dialog and the end of a job reset its copy count.
        if (!printer_) printer_ = std::make_unique<QPrinter>();
        return *printer_;
    }

    // The import prompts forward to windows that are made only on the first question.
    bool confirmImport(const TAgsSections& groups, const std::vector<AgsHole>& holes, std::size_t& hole) override {
        return agsImport().confirmImport(groups, holes, hole);
    }
    std::optional<GmeProbeConstants> askProbeConstants(const GmeImportQuestion& question) override {
        return gmeImport().askProbeConstants(question);
    }
    bool editExportOptions(AgsExportOptions& options) override { return agsExport().editExportOptions(options); }

    // The look of the pages, as the option dialogs set it.
    PageLook& look() { return ms_.Look; }
    // A fresh context on every call, built from references; every paging call therefore moves the
    // same counters_.
    PageWindowContext paging() { return PageWindowContext{st_, look(), counters_, this}; }

    // A copy of the page setup, scales, page counters and file name, taken when the title block is
    // built.
    TitleBlockPage titlePage() const {
        TitleBlockPage p;
        p.Page = st_.Options.Page;
        p.UserScale = ms_.Look.UserScale;
        p.PageScale = ms_.Look.PageScale;
        p.CurrentPage = counters_.CurrentPage;
        p.PageCount = counters_.PageCount;
        p.FileName = st_.CurrentFileName;
        return p;
    }

    // The graph page's depth at a height of graph 1, when the international page shows graphs.
    std::optional<double> depthAt(int y) const {
        // No depth on a dissipation page, on a graph type other than 0, or before BuildGraphPage
        // has laid out a graph.
        if (ms_.DissipationView || ms_.GraphType != 0 || layout_.GraphCount == 0) return std::nullopt;
        const drawing::TRect& r = layout_.GraphRects[1];
        // The range check treats Top as the larger value. With Top 2000 and Bottom 500, a y of
        // 1000 gives a depth, while 2500 or 400 gives none.
        if (y > r.Top || y < r.Bottom) return std::nullopt;
        return layout_.PixelToDepth(y);
    }

    // y is passed to DrawMonitoringLine, which may move it, and the final value becomes
    // ms_.CursorY. A beep sounds when DrawMonitoringLine returns true.
    void drawMonitoringLine(drawing::TCanvas& canvas, int cursorY) {
        if (ms_.DissipationView || ms_.GraphType != 0) return;
        int y = cursorY;
        MonitoringValues values;
        if (DrawMonitoringLine(canvas, y, st_, look(), layout_, &values)) platform::prompter().beep();
        ms_.CursorY = y;
        // monitoring_ turns null once its window is closed and deleted, so a closed window is
        // skipped.
        if (monitoring_) {
            monitoring_->setDepthText(values.Depth);
            // Graphs are numbered from 1 and the channel values from 0, so graph g reads
            // Channels[g - 1].
            for (int g = 1; g <= kMaxGraphs; ++g) monitoring_->setChannelText(g, values.Channels[std::size_t(g - 1)]);
        }
    }

    // Test-file loads.
    void ResetPageWindow() override {
        // Called by the dispatcher after a load; it resets the same counters that the paging
        // commands use.
        PageWindowContext c = paging();
        presentation::ResetPageWindow(c);
    }
    void FillTitleBlock() override { presentation::FillTitleBlock(st_.TitleData, st_.CurrentSounding); }
    void ChooseGraphChannels() override { window_.ChooseGraphChannels(); }
    void ShowPageView() override { window_.ViewPage1->show(); }
    void SetButtonsAfterLoad() override { window_.SetButtonsAfterLoad(); }
    void SetStatusText(int field, const QString& text) override { window_.setStatus(field, text); }
    void ClearGraphType() override {
        ms_.GraphType = 0;
        ms_.DissipationView = false;  // a new test shows its graph page
    }
    // The counters passed in are not used; the window reads its own.
    void UpdatePageButtons(const PageCounters&) override { window_.UpdatePageButtons(); }

    PresentationState& st_;
    MainState& ms_;
    TPLOTRAF& window_;
    TestFileDispatcher dispatcher_;
    GefImportDialogPrompt gefImport_;
    PageTexts pageTexts_;
    // Shared by the paging lambdas, titlePage() and Counters, which returns a copy.
    PageCounters counters_;
    // Written only by BuildGraphPage; depthAt() and drawMonitoringLine() read the last layout
    // built.
    GraphLayout layout_;
    std::unique_ptr<QPrinter> printer_;
    HogenHeaderDialogPrompt hogenHeader_;
    BergHeaderDialogPrompt bergHeader_;
    HogenImportChoices hogenChoices_;
    drawing::DialogEditor objectEditor_;
    WindowEditDialogs editDialogs_;
    EditModes editModes_;
    // Made once, by the first AttachEditView.
    std::unique_ptr<PageEditView> editView_;
    // Windows that live for the run, owned by the main window; null until first used.
    TDutchOpt* dutch_ = nullptr;
    TZeroReduction* zeroReduction_ = nullptr;
    TFlagForm* flags_ = nullptr;
    TAgsIForm* agsImport_ = nullptr;
    TFormImpGME* gmeImport_ = nullptr;
    TExportAgsForm* agsExport_ = nullptr;
    // Tracks the monitoring window, which deletes itself on close.
    QPointer<TSledzForm> monitoring_;
    TSchowek clipboard_;
};

}  // namespace

// The lambdas capture the owner's raw pointer and refer to st, ms and window, so the returned
// owner and those three must outlive every call through p.
std::unique_ptr<PieceOwner> connectPieces(Pieces& p, PresentationState& st, MainState& ms, TPLOTRAF& window) {
    auto owner = std::make_unique<ProgramPieces>(st, ms, window);
    ProgramPieces* k = owner.get();

    // Test files.
    p.LoadTestFile = [k](int code, const std::string& fileName, bool interactive) {
        // The format is chosen from the code and the file name. Any outcome other than
        // ReadOutcome::Read counts as failure.
        const int format = k->dispatcher_.FormatToOpen(code, fileName);
        return k->dispatcher_.LoadTestFile(format, fileName, interactive) == ReadOutcome::Read;
    };
    p.SaveTestFile = [k] { return k->dispatcher_.SaveTestFile(); };
    p.OpenPendingFile = [k, &ms] {
        // The pending name is moved into the dispatcher and cleared, so each pending file is
        // opened once.
        k->dispatcher_.PendingFileName = ms.PendingFileName;
        ms.PendingFileName.clear();
        k->dispatcher_.OpenPendingFile();
    };
    p.BuildOpenFilter = [k] { return k->dispatcher_.BuildOpenFilter(); };
    p.FormatFromFilterIndex = [k](int index) { return k->dispatcher_.FormatFromFilterIndex(index); };
    p.DetectFileFormat = [k, &st](const std::string& fileName) {
        // The dispatcher looks in the data folder: the file's own folder for a while.
        const QFileInfo info(QString::fromStdString(fileName));
        // For "/data/a.gef", DataDir becomes "/data/" while "a.gef" is detected, then gets its
        // earlier value back.
        const std::string dataDir = st.DataDir;
        st.DataDir = info.absolutePath().toStdString() + "/";
        const int code = k->dispatcher_.DetectFileFormat(info.fileName().toStdString());
        st.DataDir = dataDir;
        return code;
    };
    p.ExportGef = [&st, &window](const std::string& fileName) {
        // A new prompt parented to the window is made for each export.
        GefExportDialogPrompt prompt(&window);
        return ExportGef(st, fileName, prompt);
    };
    p.WriteCpt = [&st] { return WriteTerravaCpt(st.CurrentFileName); };

    // Pages, title block and logo.
    p.BuildGraphPage = [k](drawing::TListaRysowana& list) { k->layout_ = BuildGraphPage(k->st_, k->look(), list); };
    p.BuildDutchPage = [k](drawing::TListaRysowana& list) { BuildDutchPage(k->st_, k->look(), list); };
    p.BuildDissipationPage = [k](int test, drawing::TListaRysowana& list) {
        BuildDissipationPage(test, k->st_, k->look(), list);
    };
    p.BuildTitleBlock = [k](drawing::TListaRysowana& list) {
        BuildTitleBlock(list, k->st_.TitleData, k->st_.Labels, k->titlePage(), k->ms_.Logo);
    };
    p.CreateLogoBox = [&st, &ms](int x, int y) {
        // The logo's path is worked out again each time a box is made, from the current options.
        ms.Logo.FileName = logoFilePath(st.ProgramDir, st.Options.LogoFileName);
        ms.Logo.CreateLogoBox(x, y);
    };
    p.MoveLogoBox = [&st, &ms] { ms.Logo.PlaceInCell(st.Options.Page); };
    p.ShowLogo = [&ms](bool visible) {
        // Does nothing while no logo box exists.
        if (drawing::TSkrzynka* box = ms.Logo.Box()) box->visible = visible;
    };
    p.DrawLogo = [&ms](drawing::TCanvas& canvas) {
        drawing::TSkrzynka* box = ms.Logo.Box();
        // Drawn only when a box exists, it holds a picture and it is visible.
        if (box && ms.Logo.HasPicture() && box->visible) box->Draw(canvas);
    };
    p.DrawMonitoringLine = [k](drawing::TCanvas& canvas, int y) { k->drawMonitoringLine(canvas, y); };
    p.DepthAtPageY = [k](int y) { return k->depthAt(y); };

    // Paging and printing.
    p.ResetPageWindow = [k] { k->ResetPageWindow(); };
    p.FirstPageWindow = [k] {
        PageWindowContext c = k->paging();
        FirstPageWindow(c);
    };
    p.NextPageWindow = [k] {
        PageWindowContext c = k->paging();
        return NextPageWindow(c);
    };
    p.PreviousPageWindow = [k] {
        PageWindowContext c = k->paging();
        return PrevPageWindow(c);
    };
    p.Counters = [k] { return k->counters_; };
    p.CopiesDialog = [k](QWidget* owner) {
        // The dialog always opens at one copy, whatever the previous command chose; the printer is
        // made here if it does not exist yet.
        k->printer().setCopyCount(1);
        return RunCopiesDialog(k->printer(), k->pageTexts_, owner);
    };
    p.PrinterSetupDialog = [k](QWidget* owner) {
        QPrintDialog dialog(&k->printer(), owner);
        // The dialog's result is ignored; whatever it changed stays on the run's printer.
        dialog.exec();
    };
    p.StartPrint = [k, &st, &window](QWidget* owner, const QString& line1,
                                     const QString& line2) -> std::unique_ptr<PrintSession> {
        // When Begin fails the session is dropped here, which ends the job and resets the copies
        // through its destructor.
        auto session = std::make_unique<WindowPrintSession>(k->printer(), st.Options.Page, window, owner);
        if (!session->Begin(line1, line2)) return nullptr;
        return session;
    };
    p.CopyPageToClipboard = [&st, &window] {
        // The clipboard picture is painted by the same PaintPage that draws the window's page.
        TLocalSaveToMetaClipboard clip([&window](drawing::TCanvas& canvas) { window.PaintPage(canvas); });
        clip.ApplicationName = QStringLiteral("MIRAVO");
        clip.Description = window.mainText(15);
        // The page width is divided by 10 and then multiplied by 100, so a PageWidth of 2100 gives
        // a Width of 21000.
        clip.Width = st.Options.Page.PageWidth / 10 * 100;
        clip.Height = st.Options.Page.PageHeight / 10 * 100;
        clip.Render();
    };

    p.ExportAgs = [k, &st, &window](const std::string& fileName) {
        QString error;
        // Every result other than Failed counts as success; a failure is reported only when it
        // comes with a message.
        const AgsExportResult r = ExportAgs(st, fileName, *k, &error);
        if (r == AgsExportResult::Failed && !error.isEmpty()) platform::prompter().error(error);
        return r != AgsExportResult::Failed;
    };

    // Object editing and the edit modes.
    p.EditSelected = [k](QWidget*, drawing::TListaRysowana& list) {
        // True when the edit returns a non-empty result.
        return !list.EditSelected(k->objectEditor_).isEmpty();
    };
    p.ConfirmDelete = [k](const drawing::TObiektRysowany& object) { return k->objectEditor_.ConfirmDelete(object); };
    p.AttachEditView = [k, &window] {
        // Made only once; later calls keep the first view.
        if (k->editView_) return;
        k->editView_ = std::make_unique<PageEditView>(*window.ViewPage1);
        k->editModes_.SetView(k->editView_.get());
    };
    p.EditClick = [k](QPoint pixel, drawing::TListaRysowana& list, int mode) {
        k->editModes_.EditClick(pixel.x(), pixel.y(), list, mode);
    };
    p.Drawing = [k] { return k->editModes_.IsDrawing(); };
    p.RubberBand = [k](QPoint pixel) { k->editModes_.DrawRubberBand(pixel.x(), pixel.y()); };
    p.EndRubberBand = [k] { k->editModes_.CancelRubberBand(); };
    p.FinishEditing = [k](drawing::TListaRysowana& list) { k->editModes_.FinishEditing(list); };
    p.AbortEditing = [k] { k->editModes_.AbortEditing(); };
    p.CancelLastPoint = [k] { k->editModes_.CancelLastPoint(); };

    // The drawing-object clipboard.
    p.CopyObject = [k](const drawing::TObiektRysowany& object) { return k->clipboard_.Copy(object); };
    p.ObjectCopied = [k] { return k->clipboard_.HasObject(); };
    p.PasteObject = [k](drawing::TListaRysowana& list) { return k->clipboard_.Paste(list); };

    // Dialogs.
    p.PageSizeDialog = [k, &st](QWidget* owner) {
        // The printer's margins are read only when the dialog calls back, which makes the printer
        // if needed. They are passed as offset X, right margin, bottom margin and offset Y.
        return RunPageSizeDialog(st.Options.Page, owner, [k] {
            const PrinterGeometry g = printerGeometry(k->printer());
            return PrinterMargins{g.OffsetX, g.RightMargin, g.BottomMargin, g.OffsetY};
        });
    };
    p.HeaderDialog = [k, &st](QWidget* owner) { return RunHeaderDialog(st, k->look().DepthInFeet, owner); };
    p.TitleDialog = [&st, &ms](QWidget* owner) {
        return RunTitleDialog(st, ms.Look.UserScale, ms.Look.PageScale, owner);
    };
    // Always true, since this dialog returns no result.
    p.UnitsDialog = [&st](QWidget* owner) {
        ShowParametersDialog(st, owner);
        return true;
    };
    p.ColorsDialog = [&st, &ms](QWidget* owner) { return RunColourDialog(st, ms.Look, owner); };
    p.RangeDialog = [&st](QWidget* owner) { return RunRangeDialog(st, owner); };
    p.GraphChannelsDialog = [&st, &ms](QWidget* owner) { return RunGraphDialog(st, ms.Look, owner); };
    p.ScaleDialog = [&st, &ms](QWidget* owner) { return RunScaleDialog(st, ms.Look, owner); };
    p.ZeroReductionDialog = [k](QWidget*) {
        TZeroReduction& dialog = k->zeroReduction();
        // The window is reused, so it is prepared again before each showing.
        dialog.prepare();
        return dialog.exec() == QDialog::Accepted;
    };
    p.FlagsDialog = [k](QWidget*) {
        TFlagForm& dialog = k->flags();
        dialog.prepare();
        return dialog.exec() == QDialog::Accepted;
    };
    p.DutchOptionsDialog = [k](QWidget*) {
        TDutchOpt& dialog = k->dutch();
        // The channel list is refilled before each showing.
        dialog.FillChannels();
        return dialog.exec() == QDialog::Accepted;
    };
    // Answers 1 for the first test and 0 for none.
    p.DissipationChoice = [k, &st](QWidget* owner) { return ChooseDissipationTest(st, k->pageTexts_, owner); };
    p.AboutDialog = [](QWidget* owner) {
        TAboutForm about(owner);
        about.exec();
    };
    p.ShowMonitoringWindow = [k](QWidget* owner) {
        // A new window is made at each call, and it deletes itself when closed.
        k->monitoring_ = new TSledzForm(owner);
        k->monitoring_->setAttribute(Qt::WA_DeleteOnClose);
        k->monitoring_->placeBeside(*owner);
        k->monitoring_->show();
        k->monitoring_->repaint();
    };
    p.HideMonitoringWindow = [k] {
        // Closing deletes the window, after which monitoring_ is null.
        if (k->monitoring_) k->monitoring_->close();
    };

    return owner;
}

// Every piece of the program is connected. Offered by no command (their handlers have no control in the
// window either): the probe dialog, the object list of the series and the page templates.

}  // namespace plotra
