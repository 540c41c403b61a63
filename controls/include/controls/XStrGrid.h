#pragma once
// TXStrGrid: a string grid whose first row and first column take header texts, with per-cell colour
// and alignment events, a simple 3D cell edge, a change-only cell setter and a text file format for
// its contents (controls/GridCells.h). Cell (column 0, row 0) is a cell like any other; the first
// FixedRows rows and FixedCols columns are drawn as fixed cells and cannot be edited.
#include <QFlags>
#include <QTableView>
#include <functional>
#include <memory>

#include "controls/GridCells.h"
#include "controls/Types.h"

namespace controls {

enum class TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = QFlags<TGridDrawStateFlag>;

enum class TGridOption {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
    goEditing = 0x10,
};
using TGridOptions = QFlags<TGridOption>;

class TXStrGrid;

// Asks the owner for the brush, font and font colour of one cell (row before column).
using TGridColorEvent = std::function<void(TXStrGrid* sender, int ARow, int ACol, TGridDrawState AState, QBrush& ABrush,
                                           QFont& AFont, QColor& AFontColor)>;
// Asks the owner for the alignment of one cell (row before column).
using TGridAlignEvent = std::function<void(TXStrGrid* sender, int ARow, int ACol, TAlignment& AAlignment)>;
// Draws one cell when DefaultDrawing is off.
using TDrawCellEvent = std::function<void(TXStrGrid* sender, int ACol, int ARow, const QRect& ARect,
                                          TGridDrawState AState, QPainter& canvas)>;

// The header grid: a string grid with header texts in its first row and column.
class TXStrGrid : public QTableView {
    Q_OBJECT
public:
    explicit TXStrGrid(QWidget* parent = nullptr);
    ~TXStrGrid() override;

    // The cell store (file functions and headers work on it).
    GridCells& cellStore() { return cells_; }
    const GridCells& cellStore() const { return cells_; }

    int ColCount() const { return cells_.colCount(); }
    void SetColCount(int n) { cells_.setColCount(n); }
    int RowCount() const { return cells_.rowCount(); }
    void SetRowCount(int n) { cells_.setRowCount(n); }
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    QString Cells(int ACol, int ARow) const { return cells_.cell(ACol, ARow); }
    void SetCells(int ACol, int ARow, const QString& text) { cells_.setCell(ACol, ARow, text); }
    // Writes the cell only when the text differs; an equal text causes no write and no repaint.
    void SetCellText(int ACol, int ARow, const QString& text) { cells_.setCellText(ACol, ARow, text); }

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on);
    int DefaultColWidth() const;
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int h);
    int ColWidths(int ACol) const { return columnWidth(ACol); }
    void SetColWidths(int ACol, int w) { setColumnWidth(ACol, w); }

    // Header texts: text i of HCol goes to cell (i, 0), text i of HRow to cell (0, i+1). Applied by
    // the setters and by Loaded(), not when the size changes later.
    const QStringList& HCol() const { return hcol_; }
    void SetHCol(const QStringList& texts);
    const QStringList& HRow() const { return hrow_; }
    void SetHRow(const QStringList& texts);
    // To call after the owner has set up the grid: applies the column, then the row headers.
    void Loaded();
    void ApplyColumnHeaders();
    void ApplyRowHeaders();

    bool Grid3D() const { return grid3D_; }
    void SetGrid3D(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

    QChar Separator() const { return separator_; }
    void SetSeparator(QChar c) { separator_ = c; }
    void SaveToFile(const QString& fileName) const { saveGridFile(cells_, fileName, separator_); }
    void LoadFromFile(const QString& fileName) { loadGridFile(cells_, fileName, separator_); }

    TGridColorEvent OnGetCellColor;
    TGridAlignEvent OnGetAlignment;
    TDrawCellEvent OnDrawCell;

    // Paints one cell: the owner's colours, the text (or OnDrawCell), the 3D edge.
    virtual void DrawCell(QPainter& canvas, int ACol, int ARow, const QRect& ARect, TGridDrawState AState);

protected:
    // The cell text in `rect` with the canvas brush and font.
    void PaintCellText(QPainter& canvas, int ACol, int ARow, const QRect& ARect);

private:
    class Model;
    class Delegate;
    friend class Delegate;

    void paintCellFrame(QPainter& painter, int col, int row, const QRect& full, TGridDrawState state);

    GridCells cells_;
    std::unique_ptr<Model> model_;
    Delegate* delegate_ = nullptr;
    QStringList hcol_;
    QStringList hrow_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    TGridOptions options_ = TGridOptions(TGridOption::goFixedVertLine) | TGridOption::goFixedHorzLine |
                            TGridOption::goVertLine | TGridOption::goHorzLine;
    bool defaultDrawing_ = true;
    bool grid3D_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    QChar separator_ = u';';
    // The canvas state of the cell being painted.
    QBrush brush_;
    QFont font_;
    QColor fontColor_;
};

}  // namespace controls

Q_DECLARE_OPERATORS_FOR_FLAGS(controls::TGridDrawState)
Q_DECLARE_OPERATORS_FOR_FLAGS(controls::TGridOptions)
