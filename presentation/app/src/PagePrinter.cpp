#include "PagePrinter.h"

#include "PlotraMainWindow.h"

#include <PagePrinting.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/widgets/print/FormPrnCopies.h>
#include <presentation/widgets/print/PageSizeDlg.h>
#include <presentation/widgets/print/WaitForPrint.h>

#include <QPrintDialog>
#include <QPrinter>

namespace plotra {

namespace {

using namespace presentation;

// A print job of the main window's pages on the program's printer, with the wait window on show.
class WindowPrintSession : public PrintSession {
public:
    WindowPrintSession(QPrinter& printer, const drawing::TPageSetup& s, TPLOTRAF& window)
        : printer_(printer),
          window_(window),
          wait_(&window),
          job_(oriented(printer, s), PrintPageMm{s.PageWidth / 10, s.PageHeight / 10, s.LeftMargin / 10,
                                                 s.RightMargin / 10, s.TopMargin / 10, s.BottomMargin / 10}) {}
    ~WindowPrintSession() override {
        const QStringList errors = job_.End();
        wait_.Hide();
        printer_.setCopyCount(1);
        if (!errors.isEmpty()) platform::prompter().error(errors.join(QLatin1Char('\n')));
    }
    bool Begin(const QString& line1, const QString& line2) {
        wait_.Show(line1, line2);
        if (job_.Begin()) return true;
        wait_.Hide();
        const QString target = printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
        platform::prompter().error(QStringLiteral("The printer could not start printing: %1").arg(target));
        return false;
    }
    int Rounds() const override { return job_.Rounds(); }
    void AddPage() override {
        job_.AddPage([this](drawing::TCanvas& canvas) { window_.PaintPage(canvas); });
    }

private:
    // The printer turned as the page is, before the job measures its sheet.
    static QPrinter& oriented(QPrinter& printer, const drawing::TPageSetup& s) {
        printer.setPageOrientation(s.Orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
        return printer;
    }
    QPrinter& printer_;
    TPLOTRAF& window_;
    TWaitForPrint wait_;
    QPrintJob job_;
};

}  // namespace

PagePrinter::PagePrinter(PresentationState& st, const PageTexts& texts, TPLOTRAF& window)
    : st_(st), texts_(texts), window_(window) {}

PagePrinter::~PagePrinter() = default;

QPrinter& PagePrinter::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool PagePrinter::askCopies() {
    printer().setCopyCount(1);
    return RunCopiesDialog(printer(), texts_, &window_);
}

void PagePrinter::printerSetup() {
    QPrintDialog dialog(&printer(), &window_);
    dialog.exec();
}

bool PagePrinter::pageSizeDialog() {
    return RunPageSizeDialog(st_.Options.Page, &window_, [this] {
        const PrinterGeometry g = printerGeometry(printer());
        return PrinterMargins{g.OffsetX, g.RightMargin, g.BottomMargin, g.OffsetY};
    });
}

std::unique_ptr<PrintSession> PagePrinter::start(const QString& line1, const QString& line2) {
    auto session = std::make_unique<WindowPrintSession>(printer(), st_.Options.Page, window_);
    if (!session->Begin(line1, line2)) return nullptr;
    return session;
}

void PagePrinter::copyPageToClipboard() {
    TLocalSaveToMetaClipboard clip([this](drawing::TCanvas& canvas) { window_.PaintPage(canvas); });
    clip.ApplicationName = QStringLiteral("MIRAVO");
    clip.Description = window_.mainText(15);
    clip.Width = st_.Options.Page.PageWidth / 10 * 100;
    clip.Height = st_.Options.Page.PageHeight / 10 * 100;
    clip.Render();
}

}  // namespace plotra
