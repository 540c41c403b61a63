/*
 * Puts presentation pages on real printers, into PDF files and onto the clipboard. QPrinterSheets
 * holds one QPainter over the printer and paints each sheet through a transform from page units of
 * 0.1 mm, with y up, into device pixels. QPrintJob wraps it in a PrintJob and waits settleMs
 * before each page. printOrder expands a page range and copy count into the page sequence.
 * PdfDocument keeps the PDF in memory until save writes it in one step.
 */
#include "PagePrinting.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <algorithm>
#include <cmath>

#include <platform/AtomicFile.h>
#include <platform/PrintSupport.h>

namespace presentation {

QPrinterSheets::QPrinterSheets(QPagedPaintDevice& printer, const platform::PrintSupport& printing)
    : printer_(printer), printing_(printing) {}
// Ends a painter still active, so an unfinished document does not stay open on the printer.
QPrinterSheets::~QPrinterSheets() {
    if (painter_ && painter_->isActive()) painter_->end();
}

bool QPrinterSheets::BeginDoc() {
    painter_ = std::make_unique<QPainter>();
    if (painter_->begin(&printer_)) return true;
    // A painter that did not start is let go at once: nothing is left holding the printer.
    painter_.reset();
    return false;
}

// The painter stays active across pages; only the device moves on.
void QPrinterSheets::NewPage() { printer_.newPage(); }

void QPrinterSheets::EndDoc() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QTransform sheetTransform(const SheetOrigin& origin, double px) {
    // Page point (X, Y) maps to device (0, 0), and y is flipped. At 600 dpi px is 600/254, about
    // 2.36, so a point 100 tenths right of X lands at about 236 pixels.
    return QTransform(px, 0, 0, -px, -origin.X * px, origin.Y * px);
}

void QPrinterSheets::PaintSheet(const SheetOrigin& origin, const std::function<void(drawing::TCanvas&)>& paint) {
    // Painting before a successful BeginDoc, or after EndDoc, is ignored.
    if (!painter_ || !painter_->isActive()) return;
    // save and restore keep each sheet's painter state from leaking into the next sheet.
    painter_->save();
    drawing::PainterCanvas canvas(*painter_, sheetTransform(origin, printing_.resolution(printer_) / 254.0));
    paint(canvas);
    errors_ += canvas.takeErrors();
    painter_->restore();
}

// Hands back and clears the errors, so each error is reported once.
QStringList QPrinterSheets::takeErrors() {
    QStringList e = errors_;
    errors_.clear();
    return e;
}

namespace {
int mm(double v) { return static_cast<int>(std::lround(v)); }
// Rounds to the nearest tenth of a millimetre, so 4.23 mm becomes 42.
int tenths(double millimetres) { return static_cast<int>(std::lround(millimetres * 10)); }
}  // namespace

PrinterSheet printerSheet(const QPagedPaintDevice& printer, const platform::PrintSupport& printing) {
    const auto [paper, page] = printing.sheet(printer, platform::PrintSupport::Unit::Millimetre);
    PrinterSheet s;
    // Width and height are truncated, not rounded: 209.9 mm gives 209.
    s.Width = static_cast<int>(page.width());
    s.Height = static_cast<int>(page.height());
    // The margins are the gaps between the paper and the printable area, given as left, top, right
    // and bottom.
    s.Margins = {mm(page.left() - paper.left()), mm(page.top() - paper.top()), mm(paper.right() - page.right()),
                 mm(paper.bottom() - page.bottom())};
    return s;
}

PrinterGeometry printerGeometry(const QPagedPaintDevice& printer, const platform::PrintSupport& printing) {
    const auto [paper, page] = printing.sheet(printer, platform::PrintSupport::Unit::Millimetre);
    PrinterGeometry g;
    g.OffsetX = tenths(page.left() - paper.left());
    g.OffsetY = tenths(page.top() - paper.top());
    g.PaperWidth = tenths(paper.width());
    g.PaperHeight = tenths(paper.height());
    g.PrintableWidth = PrintableExtent(tenths(page.width()));
    g.PrintableHeight = PrintableExtent(tenths(page.height()));
    // For example, paper 2100, offset 42 and printable 2000 give a right margin of 58. The bottom
    // margin is taken as absolute, so it is never negative.
    g.RightMargin = g.PaperWidth - g.OffsetX - g.PrintableWidth;
    g.BottomMargin = std::abs(g.PaperHeight - g.OffsetY - g.PrintableHeight);
    return g;
}

QPrintJob::QPrintJob(QPagedPaintDevice& printer, const platform::PrintSupport& printing, const PrintPageMm& page,
                     int settleMs)
    : sheets_(printer, printing),
      job_(sheets_, page, printerSheet(printer, printing)),
      settleMs_(settleMs) {}

// Closes the document even when the caller never called End.
QPrintJob::~QPrintJob() { job_.End(); }

bool QPrintJob::Begin() { return job_.Begin(); }

void QPrintJob::AddPage(const drawing::PagePainter& paint) {
    if (settleMs_ > 0) WaitMilliseconds(settleMs_);
    job_.AddPage(paint);
    errors_ += sheets_.takeErrors();
}

QStringList QPrintJob::End() {
    job_.End();
    QStringList e = errors_;
    errors_.clear();
    return e;
}

std::vector<int> printOrder(int pageCount, const PageChoice& choice) {
    const bool all = choice.from == 0 && choice.to == 0;
    // With 5 pages, from 0 to 0 gives 1..5, from 0 to 3 gives 1..3, 2..9 gives 2..5, and 7..9
    // gives nothing.
    const int first = all ? 1 : std::max(choice.from, 1);
    const int last = all ? pageCount : std::min(choice.to, pageCount);
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) pages.push_back(page);
    if (choice.lastPageFirst) std::reverse(pages.begin(), pages.end());
    const int copies = std::max(choice.copies, 1);
    std::vector<int> order;
    order.reserve(pages.size() * static_cast<std::size_t>(copies));
    // With 2 copies of pages 1..3, collated gives 1,2,3,1,2,3 and uncollated gives 1,1,2,2,3,3.
    // Copies below 1 count as 1.
    if (choice.collate) {
        for (int copy = 0; copy < copies; ++copy) order.insert(order.end(), pages.begin(), pages.end());
    } else {
        for (const int page : pages) order.insert(order.end(), static_cast<std::size_t>(copies), page);
    }
    return order;
}

PdfDocument::PdfDocument(const QPagedPaintDevice& printer, const platform::PrintSupport& printing,
                         const QString& title) {
    // The buffer must be open before the writer takes it, since the PDF goes into bytes_ rather
    // than to a file.
    bytes_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&bytes_);
    writer_->setResolution(printing.resolution(printer));
    writer_->setPageLayout(printer.pageLayout());
    writer_->setTitle(title);
    writer_->setCreator(QCoreApplication::applicationName());
}

PdfDocument::~PdfDocument() = default;

QPagedPaintDevice& PdfDocument::device() { return *writer_; }

bool PdfDocument::save(const QString& path, QString* error) const {
    // With an empty buffer, no file is touched.
    if (bytes_.data().isEmpty()) {
        if (error) *error = QStringLiteral("nothing was printed");
        return false;
    }
    return platform::writeFileAtomically(path, bytes_.data(), error);
}

bool PrintPage(QPagedPaintDevice& printer, const platform::PrintSupport& printing, const PrintPageMm& page,
               const drawing::PagePainter& paint, QStringList* errors, int settleMs) {
    QPrintJob job(printer, printing, page, settleMs);
    if (!job.Begin()) return false;
    job.AddPage(paint);
    const QStringList e = job.End();
    if (errors) *errors += e;
    return true;
}

void WaitMilliseconds(int ms) {
    QElapsedTimer timer;
    timer.start();
    // Each round handles events for up to 10 ms and then sleeps 5 ms, so the wait can overrun ms
    // by about that much. An ms of 0 or less returns at once.
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

QMimeData* TSaveToMetaClipboard::RenderMimeData(const platform::PrintSupport& printing) {
    // The page units are 0.1 mm; the stored size is in 0.01 mm.
    const int width = Width / 10, height = Height / 10;
    const drawing::PagePainter paint = [this](drawing::TCanvas& c) { Paint(c); };
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        const std::unique_ptr<QPaintDevice> generator =
            printing.newSvgGenerator(buffer, QSize(width, height), drawing::kSvgPageResolution, QStringLiteral("Page"));
        drawing::paintSvgPage(*generator, height, paint);
    }
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setImageData(drawing::renderPageImage(width, height, Dpi, paint));
    return data;
}

void TSaveToMetaClipboard::Render(const platform::PrintSupport& printing) {
    // With no clipboard, nothing is rendered. The clipboard takes ownership of the data.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(RenderMimeData(printing));
}

}  // namespace presentation
