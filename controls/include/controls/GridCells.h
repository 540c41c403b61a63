#pragma once
// The header grid's cell store and its text file (".RAN" ranges, ".VAL" parameters and units),
// usable without a window.
//
// File format (Windows-1250 text, lines ended by CR LF, decimal numbers):
//   line 1:       ColCount;RowCount
//   further lines, one per non-empty cell, row by row from row 0, column by column from column 0:
//                 column;row;text
// The text is written unchanged and may contain the separator: only the first two separators of a
// line count when reading.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

#include "controls/Errors.h"

namespace controls {

// The grid file could not be opened for reading: "File <name> not found".
class EFileNotFound : public Exception {
public:
    using Exception::Exception;
};

// Whoever shows the cells hears of every write and of size changes through this.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    virtual void cellWritten(int col, int row) = 0;
    virtual void sizeAboutToChange() = 0;
    virtual void sizeChanged() = 0;
};

// Bounds of a grid's size; sizes outside them (from a file or from code) are brought within them.
inline constexpr int kMaxGridCols = 1024;
inline constexpr int kMaxGridRows = 65536;
inline constexpr int kMaxGridCells = 1 << 20;

// The header grid's cells and their text file.
class GridCells {
public:
    GridCells(int colCount = 5, int rowCount = 5);

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    // Changes the size, keeping the texts of the cells that stay inside. The size is kept within
    // 1..kMaxGridCols columns, 1..kMaxGridRows rows and kMaxGridCells cells.
    void setColCount(int cols);
    void setRowCount(int rows);
    void setSize(int cols, int rows);

    bool contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    // The rows that may hold a text: every row from here on is empty. The texts are stored up to the
    // last row written, so that a large grid with few texts costs little.
    int storedRowCount() const { return static_cast<int>(cells_.size() / static_cast<size_t>(cols_)); }
    // Empty for a cell outside the grid.
    QString cell(int col, int row) const;
    // Writes the cell unconditionally (ignored outside the grid).
    void setCell(int col, int row, const QString& text);
    // Writes the cell only when `text` differs from what it holds (exact comparison); returns
    // whether it wrote. Cells outside the grid are ignored.
    bool setCellText(int col, int row, const QString& text);

    void setObserver(GridObserver* observer) { observer_ = observer; }

private:
    int cols_;
    int rows_;
    std::vector<QString> cells_;  // row-major, the first storedRowCount() rows
    GridObserver* observer_ = nullptr;
};

// Header texts: text i of `hcol` goes to cell (i, 0) for every column (empty beyond the list);
// text i of `hrow` goes to cell (0, i+1) for rows 1 onward. Both write through setCellText.
void applyColumnHeaders(GridCells& cells, const QStringList& hcol);
void applyRowHeaders(GridCells& cells, const QStringList& hrow);

// The bytes of the grid file.
QByteArray gridFileBytes(const GridCells& cells, QChar separator = u';');
// Writes the grid file; an error in creating or writing it raises EInOutError.
void saveGridFile(const GridCells& cells, const QString& fileName, QChar separator = u';');
// Reads a grid file: every cell is emptied first; a file that cannot be opened raises
// EFileNotFound; a non-empty first line sets the size; each further line sets one cell. A column
// or row that is not an integer raises EConvertError and stops the load (the cells read so far stay
// set); cells outside the grid are ignored; read errors raise EInOutError.
void loadGridFile(GridCells& cells, const QString& fileName, QChar separator = u';');
// The same for a grid file's bytes held in memory.
void loadGridBytes(GridCells& cells, QByteArrayView bytes, QChar separator = u';');

}  // namespace controls
