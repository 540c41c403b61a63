// The printing module (libTerravaPrint.so): Qt's printer, print dialogs and print preview behind
// platform::PrintSupport, so that the programs link Qt's printing libraries only through it.
#include "platform/PrintSupport.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace platform {
namespace {

QPrinter& asPrinter(QPagedPaintDevice& device) { return static_cast<QPrinter&>(device); }
const QPrinter& asPrinter(const QPagedPaintDevice& device) { return static_cast<const QPrinter&>(device); }

class QtPrintSupport final : public PrintSupport {
public:
    std::unique_ptr<QPagedPaintDevice> newPrinter() const override {
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    }

    void printToPdf(QPagedPaintDevice& printer, const QString& path) const override {
        QPrinter& p = asPrinter(printer);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
    }

    int resolution(const QPagedPaintDevice& printer) const override { return asPrinter(printer).resolution(); }

    bool printsPageRange(const QPagedPaintDevice& printer) const override {
        return asPrinter(printer).printRange() == QPrinter::PageRange;
    }

    std::unique_ptr<QDialog> newPrintDialog(QPagedPaintDevice& printer, const DialogOptions& options,
                                            QWidget* parent) const override {
        auto dialog = std::make_unique<QPrintDialog>(&asPrinter(printer), parent);
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
        if (options.lastPage > 0) dialog->setMinMax(options.firstPage, options.lastPage);
        if (options.allPages) dialog->setPrintRange(QAbstractPrintDialog::AllPages);
        return dialog;
    }

    std::unique_ptr<QDialog> newPageSetupDialog(QPagedPaintDevice& printer, QWidget* parent) const override {
        return std::make_unique<QPageSetupDialog>(&asPrinter(printer), parent);
    }

    QWidget* newPreview(QPagedPaintDevice& printer, std::function<void(QPagedPaintDevice&)> paint, double zoom,
                        QWidget* parent) const override {
        auto* preview = new QPrintPreviewWidget(&asPrinter(printer), parent);
        preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview->setZoomFactor(zoom);
        QObject::connect(preview, &QPrintPreviewWidget::paintRequested, preview,
                         [paint = std::move(paint)](QPrinter* p) { paint(*p); });
        return preview;
    }

    void updatePreview(QWidget& preview) const override {
        if (auto* p = qobject_cast<QPrintPreviewWidget*>(&preview)) p->updatePreview();
    }
};

}  // namespace
}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::PrintSupport* terravaNewPrintSupport() {
    return new platform::QtPrintSupport();
}
