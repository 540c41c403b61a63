#pragma once
// Printing for the windows that print: a printer, its dialogs and a print preview. They are Qt's own
// (QPrinter, QPrintDialog, QPageSetupDialog, QPrintPreviewWidget), made by a module of the program's
// (`libTerravaPrint.so`, beside the program) that is loaded the first time a window asks for them, so
// that a program maps Qt's printing libraries only when it prints and not at every start.
//
// The printer is handed on as the paged paint device it is: a QPainter paints on it, and its page
// layout, margins and page ranges are those of QPagedPaintDevice.
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QLibrary;
class QPagedPaintDevice;
class QWidget;

namespace platform {

class PrintSupport {
public:
    virtual ~PrintSupport() = default;

    // A printer at high resolution (QPrinter::HighResolution), on the system's default printer.
    virtual std::unique_ptr<QPagedPaintDevice> newPrinter() const = 0;
    // Makes `printer` write the PDF file `path`.
    virtual void printToPdf(QPagedPaintDevice& printer, const QString& path) const = 0;
    // The printer's resolution in dots per inch.
    virtual int resolution(const QPagedPaintDevice& printer) const = 0;
    // Whether the user chose a page range (and not all pages) in the print dialog.
    virtual bool printsPageRange(const QPagedPaintDevice& printer) const = 0;

    // The pages the print dialog offers (besides the choice of a page range and of printing to a file,
    // which it always offers): none when lastPage is 0.
    struct DialogOptions {
        int firstPage = 0;
        int lastPage = 0;
        bool allPages = false;  // starts with all pages chosen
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
    // The print support; only after load() succeeded.
    const PrintSupport& support() const { return *support_; }

private:
    QString folder_;
    std::unique_ptr<QLibrary> library_;
    std::unique_ptr<PrintSupport> support_;
};

}  // namespace platform
