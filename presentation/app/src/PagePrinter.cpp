#include "PagePrinter.h"

#include "PlotraMainWindow.h"

#include <PagePrinting.h>
#include <platform/FileNameCompleter.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/widgets/print/FormPrnCopies.h>
#include <presentation/widgets/print/PageSizeDlg.h>
#include <presentation/widgets/print/WaitForPrint.h>

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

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
        // A printer whose job did not start is not touched: it is replaced.
        if (started_) printer_.setCopyCount(1);
        if (!errors.isEmpty()) platform::prompter().error(errors.join(QLatin1Char('\n')));
    }
    bool Begin(const QString& line1, const QString& line2) {
        wait_.Show(line1, line2);
        started_ = job_.Begin();
        if (!started_) wait_.Hide();
        return started_;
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
    bool started_ = false;
};

// Why `printer` cannot start a document: the file it prints to cannot be written, or the printer it names
// is not installed.
QString whyNotStarted(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
        const QString name = printer.outputFileName();
        if (name.isEmpty()) return QStringLiteral("no file to print to is named.");
        QFile file(name);
        const bool existed = file.exists();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return QStringLiteral("the file %1 cannot be written: %2.").arg(name, file.errorString());
        file.close();
        if (!existed) file.remove();
        return QStringLiteral("the file %1 cannot be written.").arg(name);
    }
    if (QPrinterInfo::availablePrinterNames().isEmpty()) return QStringLiteral("no printer is installed.");
    if (printer.printerName().isEmpty()) return QStringLiteral("no printer is chosen.");
    if (QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return QStringLiteral("the printer %1 is not installed.").arg(printer.printerName());
    return QStringLiteral("the printer %1 does not answer.").arg(printer.printerName());
}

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

bool PagePrinter::canPrint() {
    QPrinter& p = printer();
    // Without a printer the printer starts as a PDF printer, but with no file to print to.
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return !p.printerName().isEmpty() && !QPrinterInfo::printerInfo(p.printerName()).isNull();
}

bool PagePrinter::printerSetup(const QString& pdfFile) {
    QPrinter& p = printer();
    // What a cancelled setup gives back: the dialog switches the printer as the user picks another one.
    const QPrinter::OutputFormat format = p.outputFormat();
    const QString printerName = p.printerName();
    const QString fileName = p.outputFileName();
    if (!pdfFile.isEmpty()) {
        // The file keeps the name the user gave it before; a first one is named after the test.
        p.setOutputFormat(QPrinter::PdfFormat);
        if (p.outputFileName().isEmpty()) p.setOutputFileName(pdfFile);
    }
    QPrintDialog dialog(&p, &window_);
    platform::useSafeFileNameCompleters(dialog);
    if (dialog.exec() == QDialog::Accepted) {
        // The setup asked before it took the name of a file that is there.
        agreedFile_ = p.outputFileName();
        return true;
    }
    // The name first: an empty one switches the printer to the system's own printing.
    p.setOutputFileName(fileName);
    p.setOutputFormat(format);
    if (format == QPrinter::NativeFormat) p.setPrinterName(printerName);
    return false;
}

bool PagePrinter::mayReplaceFile() {
    const QString name = printer().outputFileName();
    const QFileInfo file(name);
    if (name.isEmpty() || name == agreedFile_ || !file.exists() || file.isDir()) return true;
    return platform::prompter().message(platform::MsgKind::Confirmation, QString(),
                                        QStringLiteral("The file %1 is there already. Replace it?").arg(name),
                                        platform::Buttons::YesNoDefaultNo) == platform::Answer::Yes;
}

void PagePrinter::renewPrinter() {
    // A printer whose document did not start may stay busy: its settings go on in a new one.
    const QPrinter& old = *printer_;
    auto fresh = std::make_unique<QPrinter>();
    fresh->setOutputFormat(old.outputFormat());
    if (old.outputFormat() == QPrinter::NativeFormat) fresh->setPrinterName(old.printerName());
    fresh->setOutputFileName(old.outputFileName());
    fresh->setPageLayout(old.pageLayout());
    fresh->setCopyCount(old.copyCount());
    fresh->setCollateCopies(old.collateCopies());
    fresh->setColorMode(old.colorMode());
    fresh->setDuplex(old.duplex());
    fresh->setDocName(old.docName());
    printer_ = std::move(fresh);
}

bool PagePrinter::pageSizeDialog() {
    return RunPageSizeDialog(st_.Options.Page, &window_, [this] {
        const PrinterGeometry g = printerGeometry(printer());
        return PrinterMargins{g.OffsetX, g.RightMargin, g.BottomMargin, g.OffsetY};
    });
}

std::unique_ptr<PrintSession> PagePrinter::start(const QString& line1, const QString& line2) {
    auto session = std::make_unique<WindowPrintSession>(printer(), st_.Options.Page, window_);
    if (session->Begin(line1, line2)) {
        // The file is being written: the next print to it asks again.
        agreedFile_.clear();
        return session;
    }
    session.reset();
    const QString why = whyNotStarted(printer());
    renewPrinter();
    platform::prompter().error(QStringLiteral("The printer could not start printing: ") + why);
    return nullptr;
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
