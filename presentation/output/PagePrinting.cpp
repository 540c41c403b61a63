#include "PagePrinting.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <algorithm>
#include <cmath>

#include <drawing/PageOutput.h>

namespace presentation {

QPrinterSheets::QPrinterSheets(QPrinter& printer) : printer_(printer) {}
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

void QPrinterSheets::NewPage() { printer_.newPage(); }

void QPrinterSheets::EndDoc() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QTransform sheetTransform(const SheetOrigin& origin, double px) {
    return QTransform(px, 0, 0, -px, -origin.X * px, origin.Y * px);
}

void QPrinterSheets::PaintSheet(const SheetOrigin& origin, const std::function<void(drawing::TCanvas&)>& paint) {
    if (!painter_ || !painter_->isActive()) return;
    painter_->save();
    drawing::PainterCanvas canvas(*painter_, sheetTransform(origin, printer_.resolution() / 254.0));
    paint(canvas);
    errors_ += canvas.takeErrors();
    painter_->restore();
}

QStringList QPrinterSheets::takeErrors() {
    QStringList e = errors_;
    errors_.clear();
    return e;
}

namespace {
int mm(double v) { return static_cast<int>(std::lround(v)); }
int tenths(double millimetres) { return static_cast<int>(std::lround(millimetres * 10)); }
}  // namespace

PrinterSheet printerSheet(const QPrinter& printer) {
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    PrinterSheet s;
    s.Width = static_cast<int>(page.width());
    s.Height = static_cast<int>(page.height());
    s.Margins = {mm(page.left() - paper.left()), mm(page.top() - paper.top()), mm(paper.right() - page.right()),
                 mm(paper.bottom() - page.bottom())};
    return s;
}

PrinterGeometry printerGeometry(const QPrinter& printer) {
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    PrinterGeometry g;
    g.OffsetX = tenths(page.left() - paper.left());
    g.OffsetY = tenths(page.top() - paper.top());
    g.PaperWidth = tenths(paper.width());
    g.PaperHeight = tenths(paper.height());
    g.PrintableWidth = PrintableExtent(tenths(page.width()));
    g.PrintableHeight = PrintableExtent(tenths(page.height()));
    g.RightMargin = g.PaperWidth - g.OffsetX - g.PrintableWidth;
    g.BottomMargin = std::abs(g.PaperHeight - g.OffsetY - g.PrintableHeight);
    return g;
}

QPrintJob::QPrintJob(QPrinter& printer, const PrintPageMm& page, int settleMs)
    : printer_(printer), sheets_(printer), job_(sheets_, page, printerSheet(printer)), settleMs_(settleMs) {}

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

int QPrintJob::Rounds() const { return printer_.supportsMultipleCopies() ? 1 : std::max(1, printer_.copyCount()); }

bool PrintPage(QPrinter& printer, const PrintPageMm& page, const drawing::PagePainter& paint, QStringList* errors,
               int settleMs) {
    QPrintJob job(printer, page, settleMs);
    if (!job.Begin()) return false;
    job.AddPage(paint);
    const QStringList e = job.End();
    if (errors) *errors += e;
    return true;
}

void WaitMilliseconds(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

QMimeData* TSaveToMetaClipboard::RenderMimeData() {
    // The page units are 0.1 mm; the stored size is in 0.01 mm.
    return drawing::pageMimeData(Width / 10, Height / 10, Dpi, [this](drawing::TCanvas& c) { Paint(c); });
}

void TSaveToMetaClipboard::Render() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(RenderMimeData());
}

}  // namespace presentation
