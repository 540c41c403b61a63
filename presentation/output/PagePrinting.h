#pragma once
// Page output of the presentation program on real devices: printing a page at true size over one
// or more sheets of a printer, the printer's geometry for the page-size dialog, the page on the
// clipboard, and the wait that keeps windows painted while a printer starts. The printers, and the SVG
// generator of the clipboard, come from the printing module (platform/PrintSupport.h).
#include <QBuffer>
#include <QString>

#include <drawing/PainterCanvas.h>

#include <vector>

#include "presentation/pages/PrintOut.h"

class QMimeData;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace platform {
class PrintSupport;
}

namespace presentation {

// A printer as a sheet printer: the painter's device space starts at the printable area's top-left.
class QPrinterSheets : public SheetPrinter {
public:
    QPrinterSheets(QPagedPaintDevice& printer, const platform::PrintSupport& printing);
    ~QPrinterSheets() override;
    bool BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void PaintSheet(const SheetOrigin& origin, const std::function<void(drawing::TCanvas&)>& paint) override;
    // Errors that painting recorded (reported by the caller after printing).
    QStringList takeErrors();

private:
    QPagedPaintDevice& printer_;
    const platform::PrintSupport& printing_;
    std::unique_ptr<QPainter> painter_;
    QStringList errors_;
};

// The page-to-device mapping of a sheet at `pixelsPerTenthMm` whose printable area's top-left
// shows page point `origin`.
QTransform sheetTransform(const SheetOrigin& origin, double pixelsPerTenthMm);

// The printer's sheet in millimetres: printable size and unprintable margins.
PrinterSheet printerSheet(const QPagedPaintDevice& printer, const platform::PrintSupport& printing);

// Printer geometry in 0.1 mm for the page-size dialog.
struct PrinterGeometry {
    int OffsetX = 0, OffsetY = 0;                 // physical offsets of the printable area
    int PaperWidth = 0, PaperHeight = 0;          // physical size
    int PrintableWidth = 0, PrintableHeight = 0;  // whole millimetres less one
    int RightMargin = 0, BottomMargin = 0;
};
PrinterGeometry printerGeometry(const QPagedPaintDevice& printer, const platform::PrintSupport& printing);

// One print command on a printer: every page the caller adds, each at true size over its sheets, in
// one document. Before each page it waits `settleMs` with windows painting meanwhile, so the wait
// window shows and turns while the pages go out.
class QPrintJob {
public:
    QPrintJob(QPagedPaintDevice& printer, const platform::PrintSupport& printing, const PrintPageMm& page,
              int settleMs = 500);
    ~QPrintJob();
    // Starts the document; false when the printer could not start.
    bool Begin();
    void AddPage(const drawing::PagePainter& paint);
    // Ends the document; the errors that painting recorded.
    QStringList End();
    int Pages() const { return job_.Pages(); }

private:
    QPrinterSheets sheets_;
    PrintJob job_;
    int settleMs_;
    QStringList errors_;
};

// Which pages of a print go out, and how often: a range of the pages (both 0 for all of them), the
// copies the caller makes itself (1 when the printer makes them), collated (every page once, then
// again) or each page as often in a row, and the last page first.
struct PageChoice {
    int from = 0;
    int to = 0;
    int copies = 1;
    bool collate = true;
    bool lastPageFirst = false;
};
// The page numbers (from 1) that a print of `pageCount` pages goes through, in order; empty when the
// range holds none of them (a range beyond the last page).
std::vector<int> printOrder(int pageCount, const PageChoice& choice);

// A PDF document of the pages painted on it, written to its file whole when the print ends: in memory
// until then, so that a file that cannot be written whole (a full disk, a folder without rights)
// keeps what it held before. Its pages have the page layout, resolution and title of `printer`.
class PdfDocument {
public:
    PdfDocument(const QPagedPaintDevice& printer, const platform::PrintSupport& printing, const QString& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;
    // What the pages are painted on.
    QPagedPaintDevice& device();
    // Writes the document, once painting on it ended, to `path` in one step; false, with `error` set
    // to why, when it could not be written whole (the file is then as it was).
    bool save(const QString& path, QString* error) const;

private:
    QBuffer bytes_;
    std::unique_ptr<QPdfWriter> writer_;
};

// Prints one page (its record in mm) at true size; false when the printer could not start. Waits
// `settleMs` first, with windows painting meanwhile, so the wait window shows before the job starts.
bool PrintPage(QPagedPaintDevice& printer, const platform::PrintSupport& printing, const PrintPageMm& page,
               const drawing::PagePainter& paint, QStringList* errors = nullptr, int settleMs = 500);

// Returns after `ms` milliseconds, handling window events meanwhile.
void WaitMilliseconds(int ms);

// The page rendered for the clipboard: SVG and a picture, sized in 0.01 mm.
class TSaveToMetaClipboard {
public:
    virtual ~TSaveToMetaClipboard() = default;
    QString ApplicationName;
    QString Description;
    int Width = 0;   // 0.01 mm
    int Height = 0;  // 0.01 mm
    double Dpi = 150;

    // The page data for the clipboard (the caller owns it); its SVG generator comes from `printing`.
    QMimeData* RenderMimeData(const platform::PrintSupport& printing);
    // Puts the page on the system clipboard.
    void Render(const platform::PrintSupport& printing);
    virtual void Paint(drawing::TCanvas& canvas) = 0;
};

class TLocalSaveToMetaClipboard : public TSaveToMetaClipboard {
public:
    explicit TLocalSaveToMetaClipboard(drawing::PagePainter paint) : paint_(std::move(paint)) {}
    void Paint(drawing::TCanvas& canvas) override {
        if (paint_) paint_(canvas);
    }

private:
    drawing::PagePainter paint_;
};

}  // namespace presentation
