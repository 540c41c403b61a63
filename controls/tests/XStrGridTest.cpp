// The header grid: headers, the change-only setter, its painting events and its files.
#include <gtest/gtest.h>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "controls/XStrGrid.h"

using namespace controls;

// Cells takes the column first and the row second. The column headers fill row 0 from column 0,
// the row header lands in column 0 of row 1, and cells with no header stay empty.
TEST(XStrGridTest, HeadersGoToTheFirstRowAndColumnOnlyWhenSet) {
    TXStrGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetHCol({QStringLiteral("No"), QStringLiteral("Time")});
    grid.SetHRow({QStringLiteral("1")});
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("No"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Time"));
    EXPECT_EQ(grid.Cells(2, 0), QString());
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid.Cells(0, 2), QString());

    // Growing the grid does not rewrite the headers, so a text written into the header row
    // survives. Loaded writes the headers again, and column 3 has no header, so it is emptied.
    grid.SetColCount(4);  // growing does not apply the headers again
    grid.SetCells(3, 0, QStringLiteral("mine"));
    EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("mine"));
    grid.Loaded();  // but Loaded does
    EXPECT_EQ(grid.Cells(3, 0), QString());
    EXPECT_EQ(grid.model()->columnCount(), 4);
}

// SetCellText compares the new text with the current one and writes (emitting dataChanged) only
// when they differ. SetCells writes even the same text, which the spy shows as a second signal.
TEST(XStrGridTest, SetCellTextWithTheSameTextDoesNotWrite) {
    TXStrGrid grid;
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    grid.SetCellText(1, 1, QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 1);
    grid.SetCellText(1, 1, QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 1);
    grid.SetCells(1, 1, QStringLiteral("x"));  // the plain setter always writes
    EXPECT_EQ(changed.count(), 2);
}

// Loading replaces the whole grid, including its size: the bigger `other` ends with the saved two
// columns. A missing file throws EFileNotFound.
TEST(XStrGridTest, SavesAndLoadsItsCells) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("units.val"));
    TXStrGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, QStringLiteral("a"));
    grid.SaveToFile(file);
    TXStrGrid other;
    other.SetCells(4, 4, QStringLiteral("gone"));
    other.LoadFromFile(file);
    EXPECT_EQ(other.ColCount(), 2);
    EXPECT_EQ(other.Cells(1, 1), QStringLiteral("a"));
    EXPECT_THROW(other.LoadFromFile(dir.filePath(QStringLiteral("none.val"))), EFileNotFound);
}

// Both events receive (row, col), matching model()->index(row, col). Cells of the fixed row 0 are
// flagged gdFixed, and the brush and font colour an event sets are used for that cell.
TEST(XStrGridTest, CellColoursAlignmentAnd3DEdge) {
    TXStrGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCells(1, 1, QStringLiteral("1"));
    grid.SetCells(2, 2, QStringLiteral("right"));
    grid.resize(400, 200);
    std::vector<std::pair<int, int>> colourCalls, alignCalls;
    grid.OnGetCellColor = [&](TXStrGrid*, int row, int col, TGridDrawState state, QBrush& brush, QFont&,
                              QColor& fontColor) {
        colourCalls.push_back({row, col});
        if (row == 1 && col == 1) {
            EXPECT_FALSE(state.testFlag(TGridDrawStateFlag::gdFixed));
            brush = QBrush(Qt::red);
            fontColor = Qt::yellow;
        }
        if (row == 0) {
            EXPECT_TRUE(state.testFlag(TGridDrawStateFlag::gdFixed));
        }
    };
    grid.OnGetAlignment = [&](TXStrGrid*, int row, int col, TAlignment& a) {
        alignCalls.push_back({row, col});
        if (row == 2 && col == 2) a = TAlignment::taRightJustify;
    };

    const QImage img = grid.viewport()->grab().toImage();
    const QRect c11 = grid.visualRect(grid.model()->index(1, 1));
    const QRect c21 = grid.visualRect(grid.model()->index(1, 2));
    const QRect c22 = grid.visualRect(grid.model()->index(2, 2));
    // Cell (1,1) takes the red brush from the event, while cell (1,2) keeps the palette's Base
    // colour.
    EXPECT_EQ(QColor(img.pixel(c11.left() + 1, c11.bottom() - 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(c21.left() + 1, c21.bottom() - 2)), grid.palette().color(QPalette::Base));
    // row before column in both events
    EXPECT_NE(std::find(colourCalls.begin(), colourCalls.end(), std::make_pair(1, 2)), colourCalls.end());
    EXPECT_NE(std::find(alignCalls.begin(), alignCalls.end(), std::make_pair(2, 2)), alignCalls.end());

    // The right-aligned text ends near the cell's right edge (2 pixels in, less the grid line).
    int ink = -1;
    for (int x = c22.left(); x <= c22.right(); ++x)
        for (int y = c22.top(); y < c22.bottom(); ++y)
            if (qGray(img.pixel(x, y)) < 128) ink = x;
    EXPECT_GE(ink, c22.right() - 8);

    // The 3D edge needs both line options.
    const QColor edge = grid.palette().color(QPalette::HighlightedText);
    // With Grid3D on, the top and left edges of a cell are drawn in the HighlightedText colour and
    // the inside keeps the cell brush. With only goVertLine set, the edge disappears and the
    // corner pixel shows the red brush.
    grid.SetGrid3D(true);
    QImage with = grid.viewport()->grab().toImage();
    EXPECT_EQ(QColor(with.pixel(c11.left(), c11.top())), edge);
    EXPECT_EQ(QColor(with.pixel(c11.left(), c11.bottom() - 2)), edge);
    EXPECT_EQ(QColor(with.pixel(c11.left() + 10, c11.top())), edge);
    EXPECT_EQ(QColor(with.pixel(c11.left() + 10, c11.top() + 3)), QColor(Qt::red));
    grid.SetOptions(TGridOption::goVertLine);
    with = grid.viewport()->grab().toImage();
    EXPECT_EQ(QColor(with.pixel(c11.left(), c11.top())), QColor(Qt::red));
}

// With default drawing off, the grid draws none of a cell's contents itself and only calls
// OnDrawCell. Its arguments come column first, unlike the colour and alignment events, so whatever
// the handler paints appears in the cell.
TEST(XStrGridTest, WithoutDefaultDrawingTheOwnerDrawsTheCell) {
    TXStrGrid grid;
    grid.SetDefaultDrawing(false);
    int drawn = 0;
    grid.OnDrawCell = [&](TXStrGrid*, int col, int row, const QRect& rect, TGridDrawState, QPainter& canvas) {
        ++drawn;
        if (col == 2 && row == 2) canvas.fillRect(rect, Qt::blue);
    };
    const QImage img = grid.viewport()->grab().toImage();
    const QRect c = grid.visualRect(grid.model()->index(2, 2));
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(QColor(img.pixel(c.center())), QColor(Qt::blue));
}
