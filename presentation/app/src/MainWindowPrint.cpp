// The main window's page output: the page size, printing every page and the page on the clipboard.
#include "PlotraMainWindow.h"

#include <presentation/PresentationState.h>

#include <QFileInfo>

namespace plotra {

void TPLOTRAF::mnPageSetup1Click() {
    printer_.pageSizeDialog();
    setPageSize();
    page_.resetPageWindow();
    if (ms_.PageBuilt) {
        RebuildPage();
        page_.buildTitleBlock(TitleList);
        recreateLogo();
    }
    UpdatePageButtons();
    invalidate();
}

QString TPLOTRAF::pdfFileName() const {
    if (st_.CurrentFileName.empty()) return QString();
    const QFileInfo test(QString::fromStdString(st_.CurrentFileName));
    return test.absolutePath() + QLatin1Char('/') + test.completeBaseName() + QStringLiteral(".pdf");
}

int TPLOTRAF::printedPageCount() const { return ms_.DissipationView ? 1 : page_.counters().PageCount; }

void TPLOTRAF::DrukujBtnClick() {
    if (!printer_.ready()) return;
    const PagePrinter::Command command(printer_);
    // Without a printer to print on, the printer setup offers a PDF file first.
    const QString pdf = pdfFileName();
    if (!printer_.canPrint(pdf) && !printer_.printerSetup(pdf, printedPageCount(), true)) return;
    if (!printer_.askCopies()) return;
    PrintPages();
}

void TPLOTRAF::mnPrintSetup1Click() { printer_.printerSetup(pdfFileName(), printedPageCount(), false); }

void TPLOTRAF::Copytoclipboard1Click() {
    RebuildPage();
    printer_.copyPageToClipboard();
}

void TPLOTRAF::PrintPages() {
    if (!printer_.mayReplaceFile()) return;
    const bool dissipation = ms_.DissipationView;
    const QString line1 = mainText(dissipation ? 12 : 10), line2 = mainText(dissipation ? 13 : 11);
    // Where each page of the test starts, so that the pages go out in the order the printer setup asks
    // for; afterwards the page the user was on shows again.
    const PageBuilder::PagePlace shown = page_.place();
    std::vector<PageBuilder::PagePlace> pages;
    page_.firstPage();
    do {
        pages.push_back(page_.place());
    } while (!dissipation && page_.nextPage());
    const int pageCount = static_cast<int>(pages.size());
    for (;;) {
        const std::vector<int> order = printer_.pageOrder(pageCount);
        std::unique_ptr<PrintSession> job = order.empty() ? nullptr : printer_.start(line1, line2);
        if (job) {
            // One job of the pages chosen, as often as the copies the printer does not make itself.
            for (const int page : order) {
                page_.returnTo(pages[static_cast<std::size_t>(page - 1)]);
                RebuildPage();
                job->AddPage();
            }
            if (printer_.finish(std::move(job))) break;
        }
        // The user was told why nothing was printed: another printer, file or pages are offered.
        if (!printer_.printerSetup(pdfFileName(), pageCount, true)) break;
    }
    page_.returnTo(shown);
    RebuildPage();
}

}  // namespace plotra
