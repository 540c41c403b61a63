/*
 * Works out how many printer sheets a page needs across and down, and the offset of each sheet
 * within the page, so that a page larger than the sheet can be printed in tiles. The constructor
 * fixes the tile counts and origins once. PrintSheets then walks the sheets down each column
 * before moving to the next column, and paints the same page on each sheet at that sheet's origin.
 * PrintJob wraps one document around several pages and starts a new printer page between them.
 */
#include "presentation/pages/PrintOut.h"

#include <cmath>

#include <platform/Numbers.h>

namespace presentation {

namespace {

// Sheets needed along one direction: the page less the part of its margin the printer's own
// margin covers, over the sheet; a last sheet that would show no more than 2 mm of the page
// beyond its margins is dropped.
int tilesAlong(int page, int margin, int printerMargin, int otherMargin, int sheet) {
    if (sheet <= 0) return 1;
    // Only the part of the page margin that the printer's margin does not already take up needs
    // paper. For example, page 420, margin 20, printer margin 5, other margin 8, sheet 200:
    // covered = 405 and ceil gives 3 sheets. The third sheet would show 420 - 400 - 20 - 8 = -8
    // mm, which is at most 2, so 2 sheets are returned.
    const double covered = page - (margin - printerMargin);
    int tiles = static_cast<int>(std::ceil(covered / sheet));
    if (tiles > 1 && page - (tiles - 1) * sheet - margin - otherMargin <= 2) --tiles;
    // The result is never below one sheet, even for an empty or negative extent.
    return tiles < 1 ? 1 : tiles;
}

}  // namespace

TGPrintOut::TGPrintOut(const PrintPageMm& page, const PrinterSheet& sheet) : Page(page) {
    SheetWidth = sheet.Width;
    SheetHeight = sheet.Height;
    PrinterMargins = sheet.Margins;
    TileOriginX = PrinterMargins[0];
    TilesAcross = tilesAlong(page.Width, page.Left, PrinterMargins[0], page.Right, SheetWidth);
    TilesDown = tilesAlong(page.Height, page.Top, PrinterMargins[1], page.Bottom, SheetHeight);
    // For the first row this puts the sheet's top at page.Height minus the printer's top margin,
    // because CurrentOrigin adds back TilesDown * SheetHeight for row 1.
    TileOriginY = TilesDown * SheetHeight - page.Height + PrinterMargins[1];
    TotalSheets = TilesAcross * TilesDown;
    TileColumn = 1;
    // The row starts at 0 because PrintSheet increments it before use, so the first sheet is row 1
    // of column 1.
    TileRow = 0;
}

bool TGPrintOut::Print(SheetPrinter& printer) {
    // When BeginDoc fails nothing is printed and EndDoc is not called.
    if (!printer.BeginDoc()) return false;
    PrintSheets(printer);
    printer.EndDoc();
    return true;
}

void TGPrintOut::PrintSheets(SheetPrinter& printer) {
    int n = 0;
    while (CurrentSheet < TotalSheets) {
        ++n;
        const SheetOrigin origin = PrintSheet(n);
        printer.PaintSheet(origin, [this](drawing::TCanvas& canvas) { Paint(canvas); });
        // NewPage is requested only between sheets, so no blank page follows the last one.
        if (CurrentSheet < TotalSheets) printer.NewPage();
    }
}

bool PrintJob::Begin() {
    // Repeated calls do not start a second document, and a failed start can be retried.
    if (!started_) started_ = printer_.BeginDoc();
    return started_;
}

void PrintJob::AddPage(const std::function<void(drawing::TCanvas&)>& paint) {
    if (!started_) return;
    // Each page after the first gets its own printer page. The page's tiles then follow on further
    // pages from PrintSheets.
    if (pages_ > 0) printer_.NewPage();
    PagePrintOut out(page_, sheet_, paint);
    out.PrintSheets(printer_);
    ++pages_;
}

void PrintJob::End() {
    if (!started_) return;
    printer_.EndDoc();
    // Clearing the flag lets Begin open a new document later, and makes AddPage and End do nothing
    // until then.
    started_ = false;
}

SheetOrigin TGPrintOut::PrintSheet(int n) {
    CurrentSheet = n;
    // Rows advance first. Past TilesDown, the row wraps to 1 and the column advances. With 2 down,
    // sheets 1 to 4 fall at (col 1,row 1), (1,2), (2,1), (2,2).
    ++TileRow;
    if (TileRow > TilesDown) {
        TileRow = 1;
        ++TileColumn;
    }
    return CurrentOrigin();
}

SheetOrigin TGPrintOut::CurrentOrigin() const {
    // Both coordinates are multiplied by 10 before being handed to the printer.
    return SheetOrigin{((TileColumn - 1) * SheetWidth + TileOriginX) * 10,
                       ((TilesDown - TileRow + 1) * SheetHeight - TileOriginY) * 10};
}

// Drops any part of a millimetre and then one whole millimetre. For example, 2105 becomes (210 -
// 1) * 10 = 2090.
int PrintableExtent(int tenthsOfMm) { return (tenthsOfMm / 10 - 1) * 10; }

// Integer halving is compared with half-even rounding. The result is true for even counts and for
// counts like 1, 5 and 9 (5: 2 against round(2.5) = 2). It is false for 3 and 7 (3: 1 against
// round(1.5) = 2).
bool WaitLabelsRed(int count) { return count / 2 == platform::roundHalfEven(count / 2.0); }

// The count runs 0 to 100 and then starts again at 0.
int NextWaitCount(int count) { return count >= 100 ? 0 : count + 1; }

}  // namespace presentation
