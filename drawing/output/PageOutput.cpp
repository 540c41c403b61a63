/*
 * Renders a page through a PagePainter into SVG bytes, onto a printer page, or into PNG, PDF and
 * SVG files. Each file writer builds the whole file in memory first and hands it to
 * platform::writeFileAtomically, which reports failure through `error`. Errors that the canvas
 * records while painting are appended to the caller's list when one is given; a null list drops
 * them.
 */
#include "drawing/PageOutput.h"

#include <QBuffer>
#include <QPrinter>
#include <QSvgGenerator>

#include "drawing/Coordinates.h"
#include "platform/AtomicFile.h"

namespace drawing {

namespace {

// Encodes the image as PNG into an in-memory buffer that grows the byte array.
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// The view box equals the page size, so one SVG unit is one page unit; the painting itself and the
// collection of errors are left to paintSvgPage.
QByteArray renderPageSvg(int pageWidth, int pageHeight, const PagePainter& paint, QStringList* errors) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(kSvgPageResolution);
    svg.setSize(QSize(pageWidth, pageHeight));
    svg.setViewBox(QRect(0, 0, pageWidth, pageHeight));
    svg.setTitle(QStringLiteral("Page"));
    paintSvgPage(svg, pageHeight, paint, errors);
    return bytes;
}

void paintPrinterPage(QPainter& painter, QPrinter& printer, const PagePainter& paint, QStringList* errors) {
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // Device pixels per page unit; x is scaled by it and y by its negative.
    const double px = printer.resolution() / 254.0;
    // The page's origin is the paper's bottom-left corner, wherever the printable area starts.
    const QTransform t(px, 0, 0, -px, -(page.left() - paper.left()), paper.height() - (page.top() - paper.top()));
    PainterCanvas canvas(painter, t);
    paint(canvas);
    if (errors) *errors += canvas.takeErrors();
}

bool writePagePng(const QString& path, int pageWidth, int pageHeight, double dpi, const PagePainter& paint,
                  QString* error, QStringList* paintErrors) {
    // The image is rendered at `dpi` before it is encoded, so paint errors are collected even when
    // the write then fails.
    return platform::writeFileAtomically(
        path, pngBytes(renderPageImage(pageWidth, pageHeight, dpi, paint, paintErrors)), error);
}

bool writePagePdf(const QString& path, int pageWidth, int pageHeight, const PagePainter& paint, QString* error,
                  QStringList* paintErrors) {
    return platform::writeFileAtomically(path, renderPagePdf(pageWidth, pageHeight, paint, paintErrors), error);
}

bool writePageSvg(const QString& path, int pageWidth, int pageHeight, const PagePainter& paint, QString* error,
                  QStringList* paintErrors) {
    return platform::writeFileAtomically(path, renderPageSvg(pageWidth, pageHeight, paint, paintErrors), error);
}

}  // namespace drawing
