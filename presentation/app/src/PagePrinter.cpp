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

// A print job of the main window's pages on the program's printer, with the wait window on show.
class WindowPrintSession : public PrintSession {
public:
    WindowPrintSession(QPagedPaintDevice& printer, const platform::PrintSupport& printing, const drawing::TPageSetup& s,
                       TPLOTRAF& window)
        : printer_(printer),
          printing_(printing),
          window_(window),
          wait_(&window),
          job_(oriented(printer, s), printing,
               PrintPageMm{s.PageWidth / 10, s.PageHeight / 10, s.LeftMargin / 10, s.RightMargin / 10, s.TopMargin / 10,
                           s.BottomMargin / 10}) {}
    ~WindowPrintSession() override {
        const QStringList errors = job_.End();
        wait_.Hide();
        // A printer whose job did not start is not touched: it is replaced.
        if (started_) printing_.setCopyCount(printer_, 1);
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
    static QPagedPaintDevice& oriented(QPagedPaintDevice& printer, const drawing::TPageSetup& s) {
        printer.setPageOrientation(s.Orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
        return printer;
    }
    QPagedPaintDevice& printer_;
    const platform::PrintSupport& printing_;
    TPLOTRAF& window_;
    TWaitForPrint wait_;
    QPrintJob job_;
    bool started_ = false;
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

bool PagePrinter::askCopies() {
    if (!ready()) return false;
    printing().setCopyCount(printer(), 1);
    const std::optional<int> copies = RunCopiesDialog(texts_, &window_);
    if (!copies) return false;
    printing().setCopyCount(printer(), *copies);
    return true;
}

bool PagePrinter::canPrint() {
    if (!ready()) return false;
    const platform::PrintSupport::Target t = printing().target(printer());
    // Without a printer the printer starts as a PDF printer, but with no file to print to.
    if (t.pdf) return !t.fileName.isEmpty();
    return !t.printerName.isEmpty() && printing().isInstalled(t.printerName);
}

bool PagePrinter::printerSetup(const QString& pdfFile) {
    if (!ready()) return false;
    QPagedPaintDevice& p = printer();
    // What a cancelled setup gives back: the dialog switches the printer as the user picks another one.
    const platform::PrintSupport::Target before = printing().target(p);
    // The file keeps the name the user gave it before; a first one is named after the test.
    if (!pdfFile.isEmpty()) printing().preferPdf(p, pdfFile);
    const std::unique_ptr<QDialog> dialog = printing().newPrintDialog(p, {}, &window_);
    platform::useSafeFileNameCompleters(*dialog);
    if (dialog->exec() == QDialog::Accepted) {
        // The setup asked before it took the name of a file that is there.
        agreedFile_ = printing().target(p).fileName;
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

std::unique_ptr<PrintSession> PagePrinter::start(const QString& line1, const QString& line2) {
    if (!ready()) return nullptr;
    auto session = std::make_unique<WindowPrintSession>(printer(), printing(), st_.Options.Page, window_);
    if (session->Begin(line1, line2)) {
        // The file is being written: the next print to it asks again.
        agreedFile_.clear();
        return session;
    }
    session.reset();
    const QString why = whyNotStarted(printing().target(printer()), printing());
    // A printer whose document did not start may stay busy: its settings go on in a new one.
    printer_ = printing().copyPrinter(*printer_);
    platform::prompter().error(QStringLiteral("The printer could not start printing: ") + why);
    return nullptr;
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
