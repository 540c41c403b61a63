#include "PagePrinter.h"

#include "PlotraMainWindow.h"

#include <PagePrinting.h>
#include <platform/FileNameCompleter.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/widgets/print/FormPrnCopies.h>
#include <presentation/widgets/print/PageSizeDlg.h>
#include <presentation/widgets/print/WaitForPrint.h>

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>

namespace plotra {

namespace {

using namespace presentation;

// A print job of the main window's pages, with the wait window on show: on the program's printer, or
// into a PDF document that is written to `pdfFile` when the job ends.
class WindowPrintSession : public PrintSession {
public:
    WindowPrintSession(QPagedPaintDevice& printer, const platform::PrintSupport& printing, const drawing::TPageSetup& s,
                       TPLOTRAF& window, const QString& pdfFile, const QString& title)
        : window_(window),
          pdfFile_(pdfFile),
          pdf_(pdfFile.isEmpty() ? nullptr : std::make_unique<PdfDocument>(printer, printing, title)),
          wait_(&window),
          job_(pdf_ ? pdf_->device() : printer, printing,
               PrintPageMm{s.PageWidth / 10, s.PageHeight / 10, s.LeftMargin / 10, s.RightMargin / 10, s.TopMargin / 10,
                           s.BottomMargin / 10}) {}
    bool Begin(const QString& line1, const QString& line2) {
        wait_.Show(line1, line2);
        const bool started = job_.Begin();
        if (!started) wait_.Hide();
        return started;
    }
    void AddPage() override {
        job_.AddPage([this](drawing::TCanvas& canvas) { window_.PaintPage(canvas); });
    }
    bool End() override {
        QStringList errors = job_.End();
        wait_.Hide();
        QString why;
        const bool written = !pdf_ || pdf_->save(pdfFile_, &why);
        if (!written) errors << QStringLiteral("The file %1 could not be written: %2.").arg(pdfFile_, why);
        if (!errors.isEmpty()) platform::prompter().error(errors.join(QLatin1Char('\n')));
        return written;
    }
    bool OnPrinter() const override { return !pdf_; }

private:
    TPLOTRAF& window_;
    QString pdfFile_;
    std::unique_ptr<PdfDocument> pdf_;
    TWaitForPrint wait_;
    QPrintJob job_;
};

// Why `printer` cannot start a document: the file it prints to cannot be written, or the printer it names
// is not installed.
QString whyNotStarted(const platform::PrintSupport::Target& printer, const platform::PrintSupport& printing) {
    if (printer.pdf || !printer.fileName.isEmpty()) {
        const QString name = printer.fileName;
        if (name.isEmpty()) return QStringLiteral("no file to print to is named.");
        QFile file(name);
        const bool existed = file.exists();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return QStringLiteral("the file %1 cannot be written: %2.").arg(name, file.errorString());
        file.close();
        if (!existed) file.remove();
        return QStringLiteral("the file %1 cannot be written.").arg(name);
    }
    if (printing.printerNames().isEmpty()) return QStringLiteral("no printer is installed.");
    if (printer.printerName.isEmpty()) return QStringLiteral("no printer is chosen.");
    if (!printing.isInstalled(printer.printerName))
        return QStringLiteral("the printer %1 is not installed.").arg(printer.printerName);
    return QStringLiteral("the printer %1 does not answer.").arg(printer.printerName);
}

}  // namespace

PagePrinter::PagePrinter(PresentationState& st, const PageTexts& texts, TPLOTRAF& window)
    : st_(st), texts_(texts), window_(window) {}

PagePrinter::~PagePrinter() = default;

bool PagePrinter::ready() { return printing_.loadOrTell(); }

QPagedPaintDevice& PagePrinter::printer() {
    if (!printer_) printer_ = printing().newPrinter(platform::PrintSupport::Resolution::Screen);
    return *printer_;
}

PagePrinter::Command::Command(PagePrinter& printer) : printer_(printer) { printer_.agreedFile_.clear(); }

PagePrinter::Command::~Command() {
    printer_.agreedFile_.clear();
    if (!printer_.printer_) return;
    printer_.printing().setCopyCount(*printer_.printer_, 1);
    printer_.printing().printAllPages(*printer_.printer_);
}

bool PagePrinter::askCopies() {
    if (!ready()) return false;
    const std::optional<int> copies = RunCopiesDialog(texts_, &window_, printing().copyCount(printer()));
    if (!copies) return false;
    printing().setCopyCount(printer(), *copies);
    return true;
}

bool PagePrinter::canPrint(const QString& testPdf) {
    if (!ready()) return false;
    const platform::PrintSupport::Target t = printing().target(printer());
    // A file chosen while another test was on show is not this test's.
    if (!t.fileName.isEmpty() && fileForTest_ != testPdf) return false;
    // Without a printer the printer starts as a PDF printer, but with no file to print to.
    if (t.pdf) return !t.fileName.isEmpty();
    return !t.printerName.isEmpty() && printing().isInstalled(t.printerName);
}

bool PagePrinter::printerSetup(const QString& testPdf, int pageCount, bool offerPdf) {
    if (!ready()) return false;
    QPagedPaintDevice& p = printer();
    // What a cancelled setup gives back: the dialog switches the printer as the user picks another one.
    const platform::PrintSupport::Target before = printing().target(p);
    // The file keeps the name the user gave it for this test; else it is named after the test.
    if (!testPdf.isEmpty() && (before.pdf || !before.fileName.isEmpty()) &&
        (before.fileName.isEmpty() || fileForTest_ != testPdf)) {
        platform::PrintSupport::Target named = before;
        named.fileName = testPdf;
        printing().setTarget(p, named);
    }
    if (offerPdf && !testPdf.isEmpty()) printing().preferPdf(p, testPdf);
    platform::PrintSupport::DialogOptions options;
    options.firstPage = 1;
    options.lastPage = std::max(pageCount, 1);
    // The program writes its PDF files itself, in colour, and turns the paper as the page is.
    options.greyPdf = false;
    options.orientation = false;
    const std::unique_ptr<QDialog> dialog = printing().newPrintDialog(p, options, &window_);
    platform::useSafeFileNameCompleters(*dialog);
    if (dialog->exec() == QDialog::Accepted) {
        // The setup asked before it took the name of a file that is there.
        agreedFile_ = printing().target(p).fileName;
        fileForTest_ = testPdf;
        return true;
    }
    printing().setTarget(p, before);
    return false;
}

bool PagePrinter::mayReplaceFile() {
    if (!ready()) return false;
    const QString name = printing().target(printer()).fileName;
    const QFileInfo file(name);
    if (name.isEmpty() || name == agreedFile_ || !file.exists() || file.isDir()) return true;
    return platform::prompter().message(platform::MsgKind::Confirmation, QString(),
                                        QStringLiteral("The file %1 is there already. Replace it?").arg(name),
                                        platform::Buttons::YesNoDefaultNo) == platform::Answer::Yes;
}

bool PagePrinter::pageSizeDialog() {
    if (!ready()) return false;
    return RunPageSizeDialog(st_.Options.Page, &window_, [this] {
        const PrinterGeometry g = printerGeometry(printer(), printing());
        return PrinterMargins{g.OffsetX, g.RightMargin, g.BottomMargin, g.OffsetY};
    });
}

std::vector<int> PagePrinter::pageOrder(int pageCount) {
    if (!ready()) return {};
    QPagedPaintDevice& p = printer();
    const platform::PrintSupport::PageChoice chosen = printing().pageChoice(p);
    PageChoice choice;
    choice.from = chosen.from;
    choice.to = chosen.to;
    choice.copies = printing().makesCopies(p) ? 1 : printing().copyCount(p);
    choice.collate = chosen.collate;
    choice.lastPageFirst = chosen.lastPageFirst;
    std::vector<int> order = printOrder(pageCount, choice);
    if (order.empty())
        platform::prompter().error(QStringLiteral("The pages %1 to %2 cannot be printed: the test has %3 pages.")
                                       .arg(chosen.from)
                                       .arg(chosen.to)
                                       .arg(pageCount));
    return order;
}

std::unique_ptr<PrintSession> PagePrinter::start(const QString& line1, const QString& line2) {
    if (!ready()) return nullptr;
    QPagedPaintDevice& p = printer();
    const drawing::TPageSetup& page = st_.Options.Page;
    // The printer turned as the page is, before the job measures its sheet.
    p.setPageOrientation(page.Orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const platform::PrintSupport::Target target = printing().target(p);
    const QString pdfFile = target.pdf ? target.fileName : QString();
    auto session = std::make_unique<WindowPrintSession>(
        p, printing(), page, window_, pdfFile, QFileInfo(QString::fromStdString(st_.CurrentFileName)).fileName());
    if (session->Begin(line1, line2)) return session;
    session.reset();
    const QString why = whyNotStarted(target, printing());
    // A printer whose document did not start may stay busy: its settings go on in a new one.
    printer_ = printing().copyPrinter(*printer_);
    platform::prompter().error(QStringLiteral("The printer could not start printing: ") + why);
    return nullptr;
}

bool PagePrinter::finish(std::unique_ptr<PrintSession> job) {
    const bool printed = job->End();
    const bool onPrinter = job->OnPrinter();
    job.reset();
    // A printer keeps the state of the document it printed: its settings go on in a new one.
    if (onPrinter) printer_ = printing().copyPrinter(*printer_);
    return printed;
}

void PagePrinter::copyPageToClipboard() {
    if (!ready()) return;
    TLocalSaveToMetaClipboard clip([this](drawing::TCanvas& canvas) { window_.PaintPage(canvas); });
    clip.ApplicationName = QStringLiteral("MIRAVO");
    clip.Description = window_.mainText(15);
    clip.Width = st_.Options.Page.PageWidth / 10 * 100;
    clip.Height = st_.Options.Page.PageHeight / 10 * 100;
    clip.Render(printing());
}

}  // namespace plotra
