#pragma once
// A page to SVG, to a printer and to files. The same page painter draws every
// output through PainterCanvas, so every output has the same geometry; none of them shows selection
// frames. (Images and PDF documents: PainterCanvas.h.) Built in the drawing_output library.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "drawing/PainterCanvas.h"

class QPrinter;

namespace drawing {

// The page as an SVG document whose user units are page units (0.1 mm), y turned downward.
QByteArray renderPageSvg(int pageWidth, int pageHeight, const PagePainter& paint, QStringList* errors = nullptr);

// Paints one printer page: page units are mapped from the paper's bottom-left corner at the
// printer's resolution. The printer must be active on `painter`.
void paintPrinterPage(QPainter& painter, QPrinter& printer, const PagePainter& paint, QStringList* errors = nullptr);

// Files, each written whole or not at all. False with `error` set when the file cannot be written.
bool writePagePng(const QString& path, int pageWidth, int pageHeight, double dpi, const PagePainter& paint,
                  QString* error = nullptr, QStringList* paintErrors = nullptr);
bool writePagePdf(const QString& path, int pageWidth, int pageHeight, const PagePainter& paint,
                  QString* error = nullptr, QStringList* paintErrors = nullptr);
bool writePageSvg(const QString& path, int pageWidth, int pageHeight, const PagePainter& paint,
                  QString* error = nullptr, QStringList* paintErrors = nullptr);

}  // namespace drawing
