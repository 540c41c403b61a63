#pragma once
// The main window's printer and what it prints on: the program's printer (its setup and copies stay for
// the run), the page size against the printer's margins, one print job of the window's pages while the
// wait window shows, and the page copied to the clipboard as a picture. The printer, its dialog and the
// clipboard's SVG come from the printing module (platform/PrintSupport.h), loaded the first time any of
// them is needed; when it cannot be loaded the user is told and nothing is printed or copied.
#include <platform/PrintSupport.h>
#include <presentation/pages/PageLook.h>

#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace presentation {
struct PresentationState;
}

namespace plotra {

class TPLOTRAF;
class PrintSession;

class PagePrinter {
public:
    PagePrinter(presentation::PresentationState& st, const presentation::PageTexts& texts, TPLOTRAF& window);
    ~PagePrinter();

    // One print command: what the user sets up or agrees to for it (the file to replace, the copies, the
    // pages) holds for it alone; when it ends, the printer prints one copy of every page again.
    class Command {
    public:
        explicit Command(PagePrinter& printer);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

    private:
        PagePrinter& printer_;
    };

    // Loads the printing module if it is not loaded yet; false, the user told why, when it cannot be.
    bool ready();
    // The copies dialog, starting at the copies the printer setup gave; false when the user gave
    // printing up.
    bool askCopies();
    // Whether the printer can take a job: a file named for the test on show (`testPdf`, its PDF file),
    // or a printer that is installed.
    bool canPrint(const QString& testPdf);
    // The printer setup for a test of `pageCount` pages; true on OK. A file the printer prints to is
    // named after the test on show (`testPdf`) unless the user named another for this test before; with
    // `offerPdf`, "Print to File (PDF)" is offered first. Cancelled, it leaves the printer as it was.
    // Its file name field completes names without reading /proc, /sys or /dev.
    bool printerSetup(const QString& testPdf, int pageCount, bool offerPdf);
    // Whether the printer may write its file: true when it prints to no file, to a file that is not
    // there, or to one the user agreed to replace in this print command's printer setup; otherwise the
    // user is asked (No, the default, keeps the file and prints nothing).
    bool mayReplaceFile();
    // The page size dialog; true on OK.
    bool pageSizeDialog();
    // The pages (numbers from 1) a print of `pageCount` pages goes through, in order, as the printer setup
    // chose them and as often as the copies the printer does not make itself; empty, the user told
    // why, when the chosen pages are not there.
    std::vector<int> pageOrder(int pageCount);
    // Starts a print job with the wait window's two lines; null when the printer could not start (the
    // user was told why, and the printer is ready for the next try).
    std::unique_ptr<PrintSession> start(const QString& line1, const QString& line2);
    // Ends the job: a PDF file is written whole now. False, the user told why, when nothing was printed.
    // The next job starts on a printer that no earlier job touched.
    bool finish(std::unique_ptr<PrintSession> job);
    // The page as the window paints it, as a picture on the clipboard.
    void copyPageToClipboard();

private:
    // Made at its first use, once the module is ready; once made it keeps what the user set.
    QPagedPaintDevice& printer();
    const platform::PrintSupport& printing() const { return printing_.support(); }

    presentation::PresentationState& st_;
    const presentation::PageTexts& texts_;
    TPLOTRAF& window_;
    platform::PrintSupportModule printing_;
    std::unique_ptr<QPagedPaintDevice> printer_;
    // The file the user agreed to replace in this print command's printer setup.
    QString agreedFile_;
    // The PDF file of the test that the printer's file was chosen for.
    QString fileForTest_;
};

// One print command: the pages the main window adds, in one job, while the wait window shows.
class PrintSession {
public:
    virtual ~PrintSession() = default;
    // Prints the page as the window shows it now.
    virtual void AddPage() = 0;
    // Ends the job (PagePrinter::finish).
    virtual bool End() = 0;
    // Whether it printed on the printer itself (and not into a PDF file of its own).
    virtual bool OnPrinter() const = 0;
};

}  // namespace plotra
