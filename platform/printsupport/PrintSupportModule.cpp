// The printing module (libTerravaPrint.so): Qt's printer, print dialogs, print preview and SVG generator
// behind platform::PrintSupport, so that the programs link Qt's printing and SVG libraries only through it.
#include "platform/PrintSupport.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>

namespace platform {
namespace {

// These static casts take every device handed to the module to be a QPrinter; resolution and sheet
// check with dynamic_cast instead, because they also accept other paged devices.
QPrinter& asPrinter(QPagedPaintDevice& device) { return static_cast<QPrinter&>(device); }
const QPrinter& asPrinter(const QPagedPaintDevice& device) { return static_cast<const QPrinter&>(device); }

// While the dialog's PDF file is chosen (the last of its printers), "Grayscale" cannot be chosen, and a
// PDF file it accepts is printed in colour; a printer keeps both.
void offerColourOnlyForPdf(QPrintDialog& dialog) {
    // The colour mode is forced both before the dialog shows and again when it is accepted, since
    // the user may switch to the PDF entry while the dialog runs.
    QPrinter* printer = dialog.printer();
    if (printer->outputFormat() == QPrinter::PdfFormat) printer->setColorMode(QPrinter::Color);
    QObject::connect(&dialog, &QDialog::accepted, &dialog, [printer] {
        if (printer->outputFormat() == QPrinter::PdfFormat) printer->setColorMode(QPrinter::Color);
    });
    // The dialog's controls are found by their object names; when any of the three is missing,
    // only the forcing of the colour mode above applies and the buttons stay as the dialog sets
    // them.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* colour = dialog.findChild<QAbstractButton*>(QStringLiteral("color"));
    auto* grey = dialog.findChild<QAbstractButton*>(QStringLiteral("grayscale"));
    if (!printers || !colour || !grey) return;
    auto follow = [printers, colour, grey] {
        // The last entry of the list is taken as the PDF file: with four entries, index 3 means
        // PDF and any lower index a printer.
        const bool pdf = printers->currentIndex() == printers->count() - 1;
        if (pdf) colour->setChecked(true);
        grey->setEnabled(!pdf);
    };
    follow();
    // After the dialog's own handler, which sets the controls up for the printer chosen.
    QObject::connect(printers, &QComboBox::currentIndexChanged, grey, follow);
}

// Keeps the orientation of the printer's properties, a window the print dialog makes when they are asked
// for, from being changed: when that window is made ready to show, its orientation is disabled.
class OrientationLock : public QObject {
public:
    // Parented on the dialog, so the filter is deleted with it.
    explicit OrientationLock(QObject* dialog) : QObject(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ChildPolished comes when a child of the dialog has been polished, before it is first
        // shown; only a child that is itself a QDialog holding a widget named "portrait" is
        // touched, and the parent widget of that control is disabled along with everything it
        // holds.
        if (event->type() == QEvent::ChildPolished) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (auto* portrait = qobject_cast<QDialog*>(child) ? child->findChild<QWidget*>(QStringLiteral("portrait"))
                                                               : nullptr)
                portrait->parentWidget()->setEnabled(false);
        }
        // The event is always passed on, never swallowed, so the dialog still handles its children
        // as usual.
        return QObject::eventFilter(watched, event);
    }
};

class QtPrintSupport final : public PrintSupport {
public:
    // High maps to Qt's high-resolution mode; any other value gives screen resolution.
    std::unique_ptr<QPagedPaintDevice> newPrinter(Resolution resolution) const override {
        return std::make_unique<QPrinter>(resolution == Resolution::High ? QPrinter::HighResolution
                                                                         : QPrinter::ScreenResolution);
    }

    std::unique_ptr<QPagedPaintDevice> copyPrinter(const QPagedPaintDevice& printer) const override {
        const QPrinter& old = asPrinter(printer);
        // Settings are copied one by one onto a default printer; the printer name is taken over
        // only for native output.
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
        return fresh;
    }

    void printToPdf(QPagedPaintDevice& printer, const QString& path) const override {
        QPrinter& p = asPrinter(printer);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
    }

    // Unlike printToPdf, a file name already set is kept, and `path` only fills an empty one.
    void preferPdf(QPagedPaintDevice& printer, const QString& path) const override {
        QPrinter& p = asPrinter(printer);
        p.setOutputFormat(QPrinter::PdfFormat);
        if (p.outputFileName().isEmpty()) p.setOutputFileName(path);
    }

    int resolution(const QPagedPaintDevice& printer) const override {
        // A device that is not a QPrinter reports its logical horizontal DPI.
        if (const auto* p = dynamic_cast<const QPrinter*>(&printer)) return p->resolution();
        return printer.logicalDpiX();
    }

    bool printsPageRange(const QPagedPaintDevice& printer) const override {
        return asPrinter(printer).printRange() == QPrinter::PageRange;
    }

    PageChoice pageChoice(const QPagedPaintDevice& printer) const override {
        const QPrinter& p = asPrinter(printer);
        PageChoice c;
        // Without a page range, from and to keep PageChoice's own defaults.
        if (p.printRange() == QPrinter::PageRange) {
            c.from = p.fromPage();
            c.to = p.toPage();
        }
        c.collate = p.collateCopies();
        c.lastPageFirst = p.pageOrder() == QPrinter::LastPageFirst;
        return c;
    }

    void printAllPages(QPagedPaintDevice& printer) const override {
        QPrinter& p = asPrinter(printer);
        p.setPrintRange(QPrinter::AllPages);
        // The range is cleared to 0..0 and the order reset, so pageChoice afterwards reports no
        // range and lastPageFirst false.
        p.setFromTo(0, 0);
        p.setPageOrder(QPrinter::FirstPageFirst);
    }

    Target target(const QPagedPaintDevice& printer) const override {
        const QPrinter& p = asPrinter(printer);
        return Target{p.outputFormat() == QPrinter::PdfFormat, p.printerName(), p.outputFileName()};
    }

    void setTarget(QPagedPaintDevice& printer, const Target& target) const override {
        QPrinter& p = asPrinter(printer);
        // The file name is set before the format; for a printer target the named printer is
        // selected once the format is native.
        p.setOutputFileName(target.fileName);
        p.setOutputFormat(target.pdf ? QPrinter::PdfFormat : QPrinter::NativeFormat);
        if (!target.pdf) p.setPrinterName(target.printerName);
    }

    int copyCount(const QPagedPaintDevice& printer) const override { return asPrinter(printer).copyCount(); }
    void setCopyCount(QPagedPaintDevice& printer, int copies) const override {
        asPrinter(printer).setCopyCount(copies);
    }
    bool makesCopies(const QPagedPaintDevice& printer) const override {
        return asPrinter(printer).supportsMultipleCopies();
    }

    Sheet sheet(const QPagedPaintDevice& printer, Unit unit) const override {
        if (const auto* p = dynamic_cast<const QPrinter*>(&printer)) {
            // DevicePixel gives both rectangles in the printer's own pixels.
            const QPrinter::Unit u = unit == Unit::Millimetre ? QPrinter::Millimeter : QPrinter::DevicePixel;
            return Sheet{p->paperRect(u), p->pageRect(u)};
        }
        // Another paged device (a PDF writer) has the sheet its page layout gives.
        const QPageLayout layout = printer.pageLayout();
        if (unit == Unit::Millimetre)
            return Sheet{layout.fullRect(QPageLayout::Millimeter), layout.paintRect(QPageLayout::Millimeter)};
        // For a non-printer device the pixels come from its page layout at resolution(), its
        // logical DPI: an A4 full rect at 96 dpi is about 794 by 1123 pixels.
        const int dpi = resolution(printer);
        return Sheet{QRectF(layout.fullRectPixels(dpi)), QRectF(layout.paintRectPixels(dpi))};
    }

    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    // A name the system does not know gives a null QPrinterInfo, so this is false for it.
    bool isInstalled(const QString& name) const override { return !QPrinterInfo::printerInfo(name).isNull(); }

    std::unique_ptr<QDialog> newPrintDialog(QPagedPaintDevice& printer, const DialogOptions& options,
                                            QWidget* parent) const override {
        auto dialog = std::make_unique<QPrintDialog>(&asPrinter(printer), parent);
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
        // Page bounds are set only when a last page is known (above 0); otherwise the dialog keeps
        // its own.
        if (options.lastPage > 0) dialog->setMinMax(options.firstPage, options.lastPage);
        if (options.allPages) dialog->setPrintRange(QAbstractPrintDialog::AllPages);
        // Both restrictions apply unless the options allow them: grey PDF output and changes of
        // orientation are offered only when asked for.
        if (!options.greyPdf) offerColourOnlyForPdf(*dialog);
        // The lock watches the dialog's own child events and is owned by the dialog through its
        // QObject parent.
        if (!options.orientation) dialog->installEventFilter(new OrientationLock(dialog.get()));
        return dialog;
    }

    std::unique_ptr<QDialog> newPageSetupDialog(QPagedPaintDevice& printer, QWidget* parent) const override {
        return std::make_unique<QPageSetupDialog>(&asPrinter(printer), parent);
    }

    QWidget* newPreview(QPagedPaintDevice& printer, std::function<void(QPagedPaintDevice&)> paint, double zoom,
                        QWidget* parent) const override {
        // The preview is returned as a raw pointer, owned by `parent` when one is given; `paint`
        // is called with the preview's printer whenever the preview asks for its pages, including
        // after updatePreview.
        auto* preview = new QPrintPreviewWidget(&asPrinter(printer), parent);
        preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview->setZoomFactor(zoom);
        QObject::connect(preview, &QPrintPreviewWidget::paintRequested, preview,
                         [paint = std::move(paint)](QPrinter* p) { paint(*p); });
        return preview;
    }

    void updatePreview(QWidget& preview) const override {
        // A widget that is not a QPrintPreviewWidget is left alone.
        if (auto* p = qobject_cast<QPrintPreviewWidget*>(&preview)) p->updatePreview();
    }

    std::unique_ptr<QPaintDevice> newSvgGenerator(QIODevice& out, const QSize& size, int resolution,
                                                  const QString& title) const override {
        // The view box equals the size, so drawing coordinates map one to one onto the SVG's view
        // box; the generator writes into `out`, which has to outlive it.
        auto svg = std::make_unique<QSvgGenerator>();
        svg->setOutputDevice(&out);
        svg->setResolution(resolution);
        svg->setSize(size);
        svg->setViewBox(QRect(QPoint(0, 0), size));
        svg->setTitle(title);
        return svg;
    }
};

}  // namespace
}  // namespace platform

// Exported unmangled with default visibility so it can be looked up by name in the shared library;
// the caller owns the object returned.
extern "C" __attribute__((visibility("default"))) platform::PrintSupport* terravaNewPrintSupport() {
    return new platform::QtPrintSupport();
}
