// The main window's page output: the page size, printing every page and the page on the clipboard.
#include "PlotraMainWindow.h"

#include <presentation/PresentationState.h>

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

void TPLOTRAF::DrukujBtnClick() {
    if (!printer_.askCopies()) return;
    PrintPages();
}

void TPLOTRAF::mnPrintSetup1Click() { printer_.printerSetup(); }

void TPLOTRAF::Copytoclipboard1Click() {
    RebuildPage();
    printer_.copyPageToClipboard();
}

void TPLOTRAF::PrintPages() {
    const bool dissipation = ms_.DissipationView;
    const std::unique_ptr<PrintSession> job =
        printer_.start(mainText(dissipation ? 12 : 10), mainText(dissipation ? 13 : 11));
    if (!job) return;
    // One job: every page from the first, as often as the copies the printer does not make itself.
    for (int round = 0; round < job->Rounds(); ++round) {
        page_.firstPage();
        do {
            RebuildPage();
            job->AddPage();
        } while (!dissipation && page_.nextPage());
    }
    UpdatePageButtons();
    invalidate();
}

}  // namespace plotra
