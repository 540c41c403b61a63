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

    // Loads the printing module if it is not loaded yet; false, the user told why, when it cannot be.
    bool ready();
    // The copies dialog; false when the user gave printing up.
    bool askCopies();
    // Whether the printer can take a job: a PDF file named, or a printer that is installed.
    bool canPrint();
    // The printer setup; true on OK. With `pdfFile`, "Print to File (PDF)" is offered first, to that
    // file unless the user named another before. Cancelled, it leaves the printer as it was. Its file
    // name field completes names without reading /proc, /sys or /dev.
    bool printerSetup(const QString& pdfFile = QString());
    // Whether the printer may write its file: true when it prints to no file, to a file that is not
    // there, or to one the user agreed to replace in the printer setup just before; otherwise the user
    // is asked (No, the default, keeps the file and prints nothing).
    bool mayReplaceFile();
    // The page size dialog; true on OK.
    bool pageSizeDialog();
    // Starts a print job with the wait window's two lines; null when the printer could not start (the
    // user was told why, and the printer is ready for the next try). The job ends, and its errors are reported, when the session is freed.
    std::unique_ptr<PrintSession> start(const QString& line1, const QString& line2);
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
    // The file the user agreed to write in the last printer setup, until a job writes it.
    QString agreedFile_;
};

// One print command: the pages the main window adds, in one job, while the wait window shows.
class PrintSession {
public:
    virtual ~PrintSession() = default;
    // How often the window goes through its pages (copies the printer does not make itself).
    virtual int Rounds() const = 0;
    // Prints the page as the window shows it now.
    virtual void AddPage() = 0;
};

}  // namespace plotra
