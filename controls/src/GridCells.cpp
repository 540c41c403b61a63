/*
 * Keeps the texts of a grid row by row in one flat vector. The vector only reaches as far as the
 * last row holding a written text; cells beyond it read as empty. Sizes are clamped by the kMax
 * limits. An observer hears before and after each size change and after every write. The header
 * helpers write row 0 and column 0 through the change-only setter. The text file format has a
 * "cols;rows" line, then one "col;row;text" line per non-empty cell, with CR LF line ends and
 * CP1250 encoding, saved atomically. Loading empties the grid first, then replays the lines;
 * failures are thrown as exceptions.
 */
#include "controls/GridCells.h"

#include <QFile>
#include <algorithm>
#include <limits>

#include "platform/AtomicFile.h"
#include "platform/Cp1250.h"
#include "platform/Numbers.h"

namespace controls {

namespace {

std::pair<int, int> boundedSize(int cols, int rows) {
    cols = std::clamp(cols, 1, kMaxGridCols);
    // Rows are also bounded by the cell limit divided by the column count, so cols times rows
    // stays within kMaxGridCells. Cols is at least 1, so the division is defined.
    rows = std::clamp(rows, 1, std::min(kMaxGridRows, kMaxGridCells / cols));
    return {cols, rows};
}

// The integer of a column, row or size field.
int64_t toInteger(const QString& text) {
    const std::string bytes = text.toStdString();
    const auto v = platform::parseInt(bytes);
    // A field that is not an integer aborts the whole load, and lines read before it stay in the
    // grid.
    if (!v) throw EConvertError::invalidInteger(text);
    return *v;
}

// Negative or oversized values become -1 or INT_MAX. For the size fields, boundedSize then clamps
// these to the allowed range.
int toBoundedInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, std::numeric_limits<int>::max())); }

}  // namespace

GridCells::GridCells(int colCount, int rowCount) { std::tie(cols_, rows_) = boundedSize(colCount, rowCount); }

void GridCells::setColCount(int cols) { setSize(cols, rows_); }
void GridCells::setRowCount(int rows) { setSize(cols_, rows); }

void GridCells::setSize(int cols, int rows) {
    std::tie(cols, rows) = boundedSize(cols, rows);
    // An unchanged size returns before the observer is told anything.
    if (cols == cols_ && rows == rows_) return;
    if (observer_) observer_->sizeAboutToChange();
    const int keepCols = std::min(cols, cols_);
    const int keepRows = std::min(rows, storedRowCount());
    // The row stride changes with the column count, so kept cells are copied to new indices. For
    // example, going from 3 to 2 columns moves cell (1,1) from index 4 to index 3. Rows past the
    // stored ones are not allocated.
    std::vector<QString> next(static_cast<size_t>(cols) * static_cast<size_t>(keepRows));
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepCols; ++c) {
            next[static_cast<size_t>(r) * cols + c] = std::move(cells_[static_cast<size_t>(r) * cols_ + c]);
        }
    }
    cells_ = std::move(next);
    cols_ = cols;
    rows_ = rows;
    if (observer_) observer_->sizeChanged();
}

QString GridCells::cell(int col, int row) const {
    if (!contains(col, row)) return QString();
    const size_t i = static_cast<size_t>(row) * cols_ + col;
    // An index past the vector is a row never stored, so it reads as empty.
    return i < cells_.size() ? cells_[i] : QString();
}

void GridCells::setCell(int col, int row, const QString& text) {
    if (!contains(col, row)) return;
    const size_t i = static_cast<size_t>(row) * cols_ + col;
    if (i < cells_.size()) {
        cells_[i] = text;
    } else if (!text.isEmpty()) {  // an empty text past the stored rows is there already
        // Grows by whole rows, up to and including `row`.
        cells_.resize((static_cast<size_t>(row) + 1) * cols_);
        cells_[i] = text;
    }
    // The observer hears of every write, even one with an unchanged text; setCellText is the
    // change-only path.
    if (observer_) observer_->cellWritten(col, row);
}

bool GridCells::setCellText(int col, int row, const QString& text) {
    if (!contains(col, row)) return false;
    const size_t i = static_cast<size_t>(row) * cols_ + col;
    // A cell that is not stored counts as empty, so writing an empty text there is no change.
    if (i < cells_.size() ? cells_[i] == text : text.isEmpty()) return false;
    setCell(col, row, text);
    return true;
}

void applyColumnHeaders(GridCells& cells, const QStringList& hcol) {
    // Columns beyond the list get an empty header.
    for (int c = 0; c < cells.colCount(); ++c) cells.setCellText(c, 0, c < hcol.size() ? hcol.at(c) : QString());
}

void applyRowHeaders(GridCells& cells, const QStringList& hrow) {
    // Starts at row 1 because cell (0,0) is filled by the column headers.
    for (int r = 1; r < cells.rowCount(); ++r)
        cells.setCellText(0, r, r - 1 < hrow.size() ? hrow.at(r - 1) : QString());
}

QByteArray gridFileBytes(const GridCells& cells, QChar separator) {
    const QString sep(separator);
    QString text = QString::number(cells.colCount()) + sep + QString::number(cells.rowCount()) + QStringLiteral("\r\n");
    // Only stored rows are written, and empty cells are skipped. The reader splits at the first
    // two separators, so a text may itself contain the separator.
    for (int r = 0; r < cells.storedRowCount(); ++r) {
        for (int c = 0; c < cells.colCount(); ++c) {
            const QString t = cells.cell(c, r);
            if (t.isEmpty()) continue;
            text += QString::number(c) + sep + QString::number(r) + sep + t + QStringLiteral("\r\n");
        }
    }
    const std::string bytes = platform::toCp1250(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void saveGridFile(const GridCells& cells, const QString& fileName, QChar separator) {
    QString error;
    if (!platform::writeFileAtomically(fileName, gridFileBytes(cells, separator), &error))
        throw EInOutError(error.left(1).toUpper() + error.mid(1));
}

namespace {

// Every cell emptied, before a load.
void emptyCells(GridCells& cells) {
    // Uses setCellText so that only cells that are not already empty are written and reported.
    for (int r = 0; r < cells.storedRowCount(); ++r)
        for (int c = 0; c < cells.colCount(); ++c) cells.setCellText(c, r, QString());
}

// Reads the lines of a grid file one by one into the cells: the first sets the size, each further
// one a cell.
class GridLineReader {
public:
    GridLineReader(GridCells& cells, QChar separator) : cells_(cells), separator_(separator) {}

    // One line as read, with or without its line end (LF, or CR LF).
    void read(QByteArrayView raw) {
        if (raw.endsWith('\n')) raw.chop(1);
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = platform::fromCp1250(std::string_view(raw.data(), static_cast<size_t>(raw.size())));
        if (first_) {
            first_ = false;
            // An empty first line leaves the size as it was.
            if (line.isEmpty()) return;
            const auto [colText, rest] = split(line);
            // The column count is set first, so the row count is bounded against the new column
            // count.
            cells_.setColCount(toBoundedInt(toInteger(colText)));
            cells_.setRowCount(toBoundedInt(toInteger(rest)));
            return;
        }
        const auto [colText, rest] = split(line);
        const int col = toBoundedInt(toInteger(colText));
        const auto [rowText, text] = split(rest);
        const int row = toBoundedInt(toInteger(rowText));
        cells_.setCellText(col, row, text);
    }

private:
    // The field before the first separator, and what follows it (empty when there is none).
    std::pair<QString, QString> split(const QString& s) const {
        const qsizetype at = s.indexOf(separator_);
        if (at < 0) return {QString(), s};
        return {s.left(at), s.mid(at + 1)};
    }

    GridCells& cells_;
    QChar separator_;
    bool first_ = true;
};

}  // namespace

void loadGridFile(GridCells& cells, const QString& fileName, QChar separator) {
    // The grid is emptied even when the file cannot be opened.
    emptyCells(cells);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileNotFound(QStringLiteral("File ") + fileName + QStringLiteral(" not found"));

    GridLineReader reader(cells, separator);
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        // An empty read together with a device error stops the load. An empty read without an
        // error is passed on to the reader.
        if (raw.isEmpty() && file.error() != QFileDevice::NoError)
            throw EInOutError(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
        reader.read(raw);
    }
}

void loadGridBytes(GridCells& cells, QByteArrayView bytes, QChar separator) {
    emptyCells(cells);
    GridLineReader reader(cells, separator);
    while (!bytes.isEmpty()) {
        const qsizetype nl = bytes.indexOf('\n');
        // The LF is kept in the slice so that read() strips it, and a last line without a line end
        // is read whole.
        const qsizetype length = nl < 0 ? bytes.size() : nl + 1;
        reader.read(bytes.first(length));
        bytes = bytes.sliced(length);
    }
}

}  // namespace controls
