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
    const QFileInfo test(QString::fromStdString(st_.CurrentFileName));
    return test.absolutePath() + QLatin1Char('/') + test.completeBaseName() + QStringLiteral(".pdf");
}

void TPLOTRAF::DrukujBtnClick() {
    // Without a printer to print on, the printer setup offers a PDF file first.
    if (!printer_.ready()) return;
    if (!printer_.canPrint() && !printer_.printerSetup(pdfFileName())) return;
    if (!printer_.askCopies()) return;
    PrintPages();
}

void TPLOTRAF::mnPrintSetup1Click() { printer_.printerSetup(); }

void TPLOTRAF::Copytoclipboard1Click() {
    RebuildPage();
    printer_.copyPageToClipboard();
}

void TPLOTRAF::PrintPages() {
    if (!printer_.mayReplaceFile()) return;
    const bool dissipation = ms_.DissipationView;
    const QString line1 = mainText(dissipation ? 12 : 10), line2 = mainText(dissipation ? 13 : 11);
    std::unique_ptr<PrintSession> job = printer_.start(line1, line2);
    // The user was told why the printer did not start: another printer, or a PDF file, is offered.
    if (!job && printer_.printerSetup(pdfFileName())) job = printer_.start(line1, line2);
    if (!job) return;
    // One job: every page from the first, as often as the copies the printer does not make itself; then
    // the page the user was on shows again.
    const PageBuilder::PagePlace shown = page_.place();
    for (int round = 0; round < job->Rounds(); ++round) {
        page_.firstPage();
        do {
            RebuildPage();
            job->AddPage();
        } while (!dissipation && page_.nextPage());
    }
    page_.returnTo(shown);
    RebuildPage();
}

}  // namespace plotra
