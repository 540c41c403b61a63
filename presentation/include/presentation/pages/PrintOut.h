#pragma once
// Printing a page at its true size: a page larger than the printer's sheet is tiled over several
// sheets, column by column from the top sheet down, so that the page's left and top edges meet the
// paper's physical left and top edges. The sheet arithmetic is here; the printer is behind
// SheetPrinter (a real printer in the page printing library, a recording one in tests).
#include <array>
#include <functional>

namespace drawing {
class TCanvas;
}

namespace presentation {

// A page record in millimetres.
struct PrintPageMm {
    int Width = 0, Height = 0, Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// The printer's sheet: printable size and unprintable margins (left, top, right, bottom), mm.
struct PrinterSheet {
    int Width = 0;
    int Height = 0;
    std::array<int, 4> Margins{};
};

// Where one sheet shows the page: the page point (page units, 0.1 mm, y up) at the printable area's
// top-left corner.
struct SheetOrigin {
    int X = 0;
    int Y = 0;
    bool operator==(const SheetOrigin&) const = default;
};

class SheetPrinter {
public:
    virtual ~SheetPrinter() = default;
    // False when the print job cannot start.
    virtual bool BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Paints one sheet showing the page from `origin` on, at true size.
    virtual void PaintSheet(const SheetOrigin& origin, const std::function<void(drawing::TCanvas&)>& paint) = 0;
};

class TGPrintOut {
public:
    TGPrintOut(const PrintPageMm& page, const PrinterSheet& sheet);
    virtual ~TGPrintOut() = default;

    int TileOriginX = 0;
    int TileOriginY = 0;
    int SheetWidth = 0;
    int SheetHeight = 0;
    int TotalSheets = 0;
    int CurrentSheet = 0;
    int TilesAcross = 1;
    int TilesDown = 1;
    int TileColumn = 1;
    int TileRow = 0;
    std::array<int, 4> PrinterMargins{};
    PrintPageMm Page;

    // Every sheet, a new printer page between them. False when the job could not start.
    bool Print(SheetPrinter& printer);
    // Every sheet into a job already started, a new printer page between them (not before the
    // first: the caller starts the sheet of a following page).
    void PrintSheets(SheetPrinter& printer);
    // Steps to sheet n (the printer's page number) and gives where it shows the page.
    SheetOrigin PrintSheet(int n);
    // The origin of the sheet at the current tile.
    SheetOrigin CurrentOrigin() const;

    virtual void Paint(drawing::TCanvas& canvas) = 0;
};

// A printout that paints with a page painter.
class PagePrintOut : public TGPrintOut {
public:
    PagePrintOut(const PrintPageMm& page, const PrinterSheet& sheet, std::function<void(drawing::TCanvas&)> paint)
        : TGPrintOut(page, sheet), paint_(std::move(paint)) {}
    void Paint(drawing::TCanvas& canvas) override {
        if (paint_) paint_(canvas);
    }

private:
    std::function<void(drawing::TCanvas&)> paint_;
};

// One print job of one or more pages, each at true size over its sheets: every sheet of every page
// in one document, a new printer page between them.
class PrintJob {
public:
    PrintJob(SheetPrinter& printer, const PrintPageMm& page, const PrinterSheet& sheet)
        : printer_(printer), page_(page), sheet_(sheet) {}
    ~PrintJob() { End(); }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Starts the document; false when the printer could not start.
    bool Begin();
    // Prints the next page with `paint`; nothing when the job has not started.
    void AddPage(const std::function<void(drawing::TCanvas&)>& paint);
    // Ends the document (once).
    void End();
    int Pages() const { return pages_; }

private:
    SheetPrinter& printer_;
    PrintPageMm page_;
    PrinterSheet sheet_;
    bool started_ = false;
    int pages_ = 0;
};

// The printable extent as the page-size dialog shows it: whole millimetres less one, in 0.1 mm.
int PrintableExtent(int tenthsOfMm);

// The wait window's labels are red at this count of its timer (black every fourth tick).
bool WaitLabelsRed(int count);
// The timer's next count: 0 .. 100, then 0 again.
int NextWaitCount(int count);

}  // namespace presentation
