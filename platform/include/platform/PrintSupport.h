#pragma once
// Printing for the windows that print: a printer, its settings, the installed printers, its dialogs, a
// print preview and SVG documents. They are Qt's own (QPrinter, QPrinterInfo, QPrintDialog,
// QPageSetupDialog, QPrintPreviewWidget, QSvgGenerator), made by a module of the program's
// (`libTerravaPrint.so`, beside the program) that is loaded the first time a window asks for them, so
// that a program maps Qt's printing and SVG libraries only when it prints and not at every start.
//
// The printer is handed on as the paged paint device it is: a QPainter paints on it, and its page
// layout, orientation, margins and page ranges are those of QPagedPaintDevice.
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QIODevice;
class QLibrary;
class QPagedPaintDevice;
class QPaintDevice;
class QSize;
class QWidget;

namespace platform {

class PrintSupport {
public:
    virtual ~PrintSupport() = default;

    // A printer on the system's default printer, at high resolution (QPrinter::HighResolution) or at
    // the screen's (QPrinter::ScreenResolution).
    enum class Resolution { High, Screen };
    virtual std::unique_ptr<QPagedPaintDevice> newPrinter(Resolution resolution = Resolution::High) const = 0;
    // A new printer at the screen's resolution with the settings of `printer`: where it prints (printer
    // or file), its page layout, copies, collation, colour, duplex and document name.
    virtual std::unique_ptr<QPagedPaintDevice> copyPrinter(const QPagedPaintDevice& printer) const = 0;
    // Makes `printer` write the PDF file `path`.
    virtual void printToPdf(QPagedPaintDevice& printer, const QString& path) const = 0;
    // Makes `printer` write a PDF file: the one it names, as a PDF printer, else `path`.
    virtual void preferPdf(QPagedPaintDevice& printer, const QString& path) const = 0;
    // The printer's resolution in dots per inch (of any paged device: a PDF writer too).
    virtual int resolution(const QPagedPaintDevice& printer) const = 0;
    // Whether the user chose a page range (and not all pages) in the print dialog.
    virtual bool printsPageRange(const QPagedPaintDevice& printer) const = 0;
    // The pages the user chose in the print dialog and how they go out: the range (both 0 for all pages),
    // whether copies are collated and whether the last page comes first.
    struct PageChoice {
        int from = 0;
        int to = 0;
        bool collate = true;
        bool lastPageFirst = false;
    };
    virtual PageChoice pageChoice(const QPagedPaintDevice& printer) const = 0;
    // Back to every page, first page first.
    virtual void printAllPages(QPagedPaintDevice& printer) const = 0;

    // Where a printer prints: a PDF file, or else the system's printer `printerName` (to the file
    // `fileName` when it is not empty).
    struct Target {
        bool pdf = false;
        QString printerName;
        QString fileName;
    };
    virtual Target target(const QPagedPaintDevice& printer) const = 0;
    // Points `printer` at `target`: the file first (an empty one makes it print on the system's
    // printer), then the format, then the printer's name.
    virtual void setTarget(QPagedPaintDevice& printer, const Target& target) const = 0;
    virtual int copyCount(const QPagedPaintDevice& printer) const = 0;
    virtual void setCopyCount(QPagedPaintDevice& printer, int copies) const = 0;
    // Whether the printer makes the copies itself.
    virtual bool makesCopies(const QPagedPaintDevice& printer) const = 0;
    // The paper and its printable area, in millimetres or in the printer's pixels (of any paged device).
    enum class Unit { Millimetre, DevicePixel };
    struct Sheet {
        QRectF paper;
        QRectF printable;
    };
    virtual Sheet sheet(const QPagedPaintDevice& printer, Unit unit) const = 0;

    // The names of the installed printers.
    virtual QStringList printerNames() const = 0;
    // Whether the printer `name` is installed.
    virtual bool isInstalled(const QString& name) const = 0;

    // The pages the print dialog offers (besides the choice of a page range and of printing to a file,
    // which it always offers): none when lastPage is 0.
    struct DialogOptions {
        int firstPage = 0;
        int lastPage = 0;
        bool allPages = false;  // starts with all pages chosen
        // Whether a PDF file may be printed in grey; when not, "Grayscale" is off while the PDF file is
        // chosen (for a caller that writes its PDF files itself, always in colour).
        bool greyPdf = true;
        // Whether the printer's properties offer the paper's orientation; when not, it is shown but cannot
        // be changed (for a caller that turns the paper as its page is).
        bool orientation = true;
    };
    // The print dialog on `printer`.
    virtual std::unique_ptr<QDialog> newPrintDialog(QPagedPaintDevice& printer, const DialogOptions& options,
                                                    QWidget* parent) const = 0;
    // The page setup dialog on `printer`.
    virtual std::unique_ptr<QDialog> newPageSetupDialog(QPagedPaintDevice& printer, QWidget* parent) const = 0;

    // A print preview of `printer` in `parent`, one page at a time at `zoom`: it calls `paint` with the
    // printer when it draws its pages.
    virtual QWidget* newPreview(QPagedPaintDevice& printer, std::function<void(QPagedPaintDevice&)> paint, double zoom,
                                QWidget* parent) const = 0;
    // Draws the pages of a preview made by newPreview again.
    virtual void updatePreview(QWidget& preview) const = 0;

    // An SVG generator writing to `out` (open for writing) a document of `size` user units, its view box
    // the same, at `resolution` units to the inch; the document is written when painting on it ends.
    virtual std::unique_ptr<QPaintDevice> newSvgGenerator(QIODevice& out, const QSize& size, int resolution,
                                                          const QString& title) const = 0;
};

// The print support, loaded from its module the first time it is asked for; the module stays loaded as
// long as the program runs (the windows it made may outlive this).
class PrintSupportModule {
public:
    // The module in `folder`; by default in the program's folder.
    explicit PrintSupportModule(QString folder = QString());
    ~PrintSupportModule();
    PrintSupportModule(const PrintSupportModule&) = delete;
    PrintSupportModule& operator=(const PrintSupportModule&) = delete;

    // Loads the module; false, with `error` set to why, when it cannot be loaded.
    bool load(QString* error = nullptr);
    // Loads the module; when it cannot be loaded the user is told why ("The printing could not be
    // loaded: ...") and the result is false.
    bool loadOrTell();
    // The print support; only after load() succeeded.
    const PrintSupport& support() const { return *support_; }

private:
    QString folder_;
    std::unique_ptr<QLibrary> library_;
    std::unique_ptr<PrintSupport> support_;
};

}  // namespace platform
