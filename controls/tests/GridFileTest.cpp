// The header grid's cell store, its headers and its text file, without a window.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controls/GridCells.h"

#include "FileSizeLimit.h"

using namespace controls;

namespace {

// Tests GridCells, the header helpers and the grid text file without a widget. A grid file holds a
// "columns;rows" line, then one "column;row;text" line for each non-empty cell, row by row, with
// CR LF endings. Loading resizes the grid to the stated size, clears the old texts and fills the
// named cells. Sizes are bounded as setSize bounds them, and positions outside the grid are
// skipped. WriteCounter observes writes, and the fixture gives each test a fresh temporary folder
// with helpers that write and read raw bytes.
class WriteCounter : public GridObserver {
public:
    // Counts cellWritten notifications: setCellText sends one only for a change, setCell one for
    // every write.
    void cellWritten(int, int) override { ++writes; }
    void sizeAboutToChange() override {}
    void sizeChanged() override { ++resizes; }
    int writes = 0;
    int resizes = 0;
};

class GridFileTest : public ::testing::Test {
protected:
    // Files live in the temporary folder, which QTemporaryDir removes with the fixture.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const QString& file, const QByteArray& bytes) const {
        QFile f(file);
        // ASSERT_TRUE returns from the function on failure, which gtest allows only in functions
        // returning void; read returns bytes and so uses EXPECT_TRUE.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& file) const {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(GridCellsTest, SetCellTextWritesOnlyAChange) {
    GridCells cells(3, 3);
    WriteCounter counter;
    cells.setObserver(&counter);
    EXPECT_TRUE(cells.setCellText(1, 1, QStringLiteral("a")));
    EXPECT_FALSE(cells.setCellText(1, 1, QStringLiteral("a")));
    EXPECT_TRUE(cells.setCellText(1, 1, QStringLiteral("A")));   // case-sensitive
    EXPECT_FALSE(cells.setCellText(3, 0, QStringLiteral("x")));  // outside: ignored
    EXPECT_FALSE(cells.setCellText(-1, 0, QStringLiteral("x")));
    // Only the two writes that changed the text reach the observer.
    EXPECT_EQ(counter.writes, 2);
    EXPECT_EQ(cells.cell(1, 1), QStringLiteral("A"));
    // Reading outside the grid gives a null string rather than failing.
    EXPECT_EQ(cells.cell(7, 7), QString());
}

TEST(GridCellsTest, ResizeKeepsTheCellsInsideAndSizesAreBounded) {
    GridCells cells(3, 3);
    cells.setCell(1, 1, QStringLiteral("in"));
    cells.setCell(2, 2, QStringLiteral("out"));
    // Shrinking to 2 columns drops column 2, so growing back finds (2, 2) empty, while (1, 1) lies
    // inside both sizes and keeps its text.
    cells.setSize(2, 4);
    EXPECT_EQ(cells.cell(1, 1), QStringLiteral("in"));
    cells.setSize(3, 3);
    EXPECT_EQ(cells.cell(2, 2), QString());

    // Each size is raised to at least 1, and a huge request is cut to kMaxGridCols columns with
    // the rows bounded so the cell count stays within kMaxGridCells.
    cells.setSize(0, -5);
    EXPECT_EQ(cells.colCount(), 1);
    EXPECT_EQ(cells.rowCount(), 1);
    cells.setSize(1 << 30, 1 << 30);
    EXPECT_EQ(cells.colCount(), kMaxGridCols);
    EXPECT_LE(static_cast<long long>(cells.colCount()) * cells.rowCount(), kMaxGridCells);
}

// A grid stores its texts only up to the last row written: a large grid with few texts reads, writes,
// resizes and saves as one that held every cell.
TEST(GridCellsTest, ALargeGridStoresTextsUpToItsLastWrittenRow) {
    // The largest grid allowed: kMaxGridCols wide, with as many rows as kMaxGridCells permits.
    GridCells cells(kMaxGridCols, kMaxGridCells / kMaxGridCols);
    WriteCounter counter;
    cells.setObserver(&counter);
    EXPECT_EQ(cells.storedRowCount(), 0);
    EXPECT_EQ(cells.cell(kMaxGridCols - 1, cells.rowCount() - 1), QString());
    EXPECT_FALSE(cells.setCellText(5, 700, QString()));  // empty already
    cells.setCell(5, 700, QStringLiteral(""));           // written and heard, though nothing changes
    EXPECT_EQ(counter.writes, 1);
    // An empty text stores nothing, so no row is stored yet.
    EXPECT_EQ(cells.storedRowCount(), 0);

    EXPECT_TRUE(cells.setCellText(3, 700, QStringLiteral("x")));
    EXPECT_TRUE(cells.setCellText(2, 10, QStringLiteral("y")));
    EXPECT_EQ(counter.writes, 3);
    // Storage reaches the deepest written row: the text in row 700 makes 701 rows, rows 0 to 700.
    EXPECT_EQ(cells.storedRowCount(), 701);
    EXPECT_EQ(cells.cell(3, 700), QStringLiteral("x"));
    EXPECT_EQ(cells.cell(3, 701), QString());
    EXPECT_EQ(cells.cell(4, 700), QString());

    // Rows cut off lose their texts, also when the grid grows again; columns kept keep theirs.
    cells.setSize(kMaxGridCols, 500);
    // Cutting to 500 rows stores at most 500, dropping row 700 for good.
    EXPECT_LE(cells.storedRowCount(), 500);
    cells.setSize(3, 1024);
    // Column 3 is now gone as well, since the grid is 3 columns wide.
    EXPECT_EQ(cells.cell(3, 700), QString());
    EXPECT_EQ(cells.cell(2, 700), QString());
    EXPECT_EQ(cells.cell(2, 10), QStringLiteral("y"));
    // Only the size line and the one surviving cell are saved.
    EXPECT_EQ(gridFileBytes(cells), QByteArray("3;1024\r\n2;10;y\r\n"));
}

TEST(GridCellsTest, HeadersFillTheFirstRowAndColumn) {
    GridCells cells(3, 3);
    cells.setCell(2, 0, QStringLiteral("old"));
    cells.setCell(0, 2, QStringLiteral("old"));
    // Column headers go into row 0 and row headers into column 0; a header cell past the list's
    // end is emptied, as the old texts at (2, 0) and (0, 2) show.
    applyColumnHeaders(cells, {QStringLiteral("No"), QStringLiteral("Time")});
    applyRowHeaders(cells, {QStringLiteral("1")});
    EXPECT_EQ(cells.cell(0, 0), QStringLiteral("No"));
    EXPECT_EQ(cells.cell(1, 0), QStringLiteral("Time"));
    EXPECT_EQ(cells.cell(2, 0), QString());
    EXPECT_EQ(cells.cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(cells.cell(0, 2), QString());
}

TEST_F(GridFileTest, SavesOnlyNonEmptyCellsRowByRow) {
    GridCells small(2, 2);
    small.setCell(1, 1, QStringLiteral("a"));
    saveGridFile(small, path("small.ran"));
    EXPECT_EQ(read(path("small.ran")), QByteArray("2;2\r\n1;1;a\r\n"));

    GridCells cells(3, 3);
    applyColumnHeaders(cells, {QStringLiteral("No"), QStringLiteral("Unit")});
    cells.setCell(2, 1, QStringLiteral("x;y"));
    cells.setCell(1, 2, QString::fromUtf8("\xc5\x82\xc3\xb3"));  // Windows-1250 0xB3 0xF3
    cells.setCell(0, 2, QStringLiteral("2"));
    saveGridFile(cells, path("cells.val"));
    // Cells come out row by row and left to right within a row; a ";" inside a text is written as
    // it is, and the two non-ASCII characters take one byte each.
    EXPECT_EQ(read(path("cells.val")), QByteArray("3;3\r\n0;0;No\r\n1;0;Unit\r\n2;1;x;y\r\n0;2;2\r\n1;2;\xb3\xf3\r\n"));
}

TEST_F(GridFileTest, LoadRestoresWhatWasSaved) {
    GridCells cells(4, 3);
    cells.setCell(0, 0, QStringLiteral("head"));
    cells.setCell(3, 2, QString::fromUtf8("a;b;\xc5\x82"));
    saveGridFile(cells, path("round.ran"));

    GridCells loaded(2, 2);
    // The stale cell lies inside the loaded 4 by 3 size but is not in the file, so the load must
    // clear it.
    loaded.setCell(1, 1, QStringLiteral("stale"));
    loadGridFile(loaded, path("round.ran"));
    EXPECT_EQ(loaded.colCount(), 4);
    EXPECT_EQ(loaded.rowCount(), 3);
    EXPECT_EQ(loaded.cell(0, 0), QStringLiteral("head"));
    EXPECT_EQ(loaded.cell(3, 2), QString::fromUtf8("a;b;\xc5\x82"));
    EXPECT_EQ(loaded.cell(1, 1), QString());
}

TEST_F(GridFileTest, LoadReadsCellLines) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int cols, rows;
        int col, row;
        QString text;
    };
    // Each case gives the bytes, the size they should leave and one cell to check; the case with
    // an empty first line keeps the 3 by 3 grid the loop builds.
    const Case cases[] = {
        {"only the first two separators count", "5;5\r\n0;3;x;y\r\n", 5, 5, 0, 3, QStringLiteral("x;y")},
        {"empty first line keeps the size", "\r\n1;1;kept\r\n", 3, 3, 1, 1, QStringLiteral("kept")},
        {"lines ended by LF alone", "4;4\n2;3;lf\n", 4, 4, 2, 3, QStringLiteral("lf")},
        {"last line without line end", "4;4\r\n3;3;end", 4, 4, 3, 3, QStringLiteral("end")},
        {"empty text", "3;3\r\n1;2;\r\n", 3, 3, 1, 2, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("t.ran"), c.bytes);
        // The file by its name, and its bytes in memory, read alike.
        for (const bool fromBytes : {false, true}) {
            SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
            GridCells cells(3, 3);
            cells.setCell(1, 2, QStringLiteral("before"));
            if (fromBytes)
                loadGridBytes(cells, c.bytes);
            else
                loadGridFile(cells, path("t.ran"));
            EXPECT_EQ(cells.colCount(), c.cols);
            EXPECT_EQ(cells.rowCount(), c.rows);
            EXPECT_EQ(cells.cell(c.col, c.row), c.text);
        }
    }
}

TEST_F(GridFileTest, PositionsAndSizesFromAFileAreBounded) {
    // The lines at column 5 or −1 of a 2 by 2 grid, at a row too large for an int, and at row −3
    // are skipped without an error, and loading goes on to the valid last line.
    write(path("bad.ran"), "2;2\r\n5;1;wide\r\n-1;0;neg\r\n1;99999999999;deep\r\n0;-3;up\r\n1;1;ok\r\n");
    GridCells cells(3, 3);
    loadGridFile(cells, path("bad.ran"));
    EXPECT_EQ(cells.colCount(), 2);
    EXPECT_EQ(cells.rowCount(), 2);
    EXPECT_EQ(cells.cell(1, 1), QStringLiteral("ok"));
    // Positions out of range are not clamped into the grid: nothing lands at (0, 0) or (1, 0).
    EXPECT_EQ(cells.cell(0, 0), QString());
    EXPECT_EQ(cells.cell(1, 0), QString());

    write(path("huge.ran"), "99999999;99999999\r\n0;0;x\r\n");
    // A huge size is bounded as setSize bounds it, and the cell line after it still loads.
    loadGridFile(cells, path("huge.ran"));
    EXPECT_EQ(cells.colCount(), kMaxGridCols);
    EXPECT_LE(static_cast<long long>(cells.colCount()) * cells.rowCount(), kMaxGridCells);
    EXPECT_EQ(cells.cell(0, 0), QStringLiteral("x"));

    write(path("zero.ran"), "0;-4\r\n");
    // A size line alone suffices; zero and negative sizes become 1 by 1.
    loadGridFile(cells, path("zero.ran"));
    EXPECT_EQ(cells.colCount(), 1);
    EXPECT_EQ(cells.rowCount(), 1);
}

TEST_F(GridFileTest, AMissingFileRaisesFileNotFoundAfterEmptyingTheCells) {
    GridCells cells(2, 2);
    cells.setCell(1, 1, QStringLiteral("x"));
    const QString name = path("missing.ran");
    try {
        loadGridFile(cells, name);
        FAIL() << "no exception";
    } catch (const EFileNotFound& e) {
        // The message names the file; by the time it is thrown the texts are gone while the 2 by 2
        // size stays.
        EXPECT_EQ(e.message(), QStringLiteral("File ") + name + QStringLiteral(" not found"));
    }
    EXPECT_EQ(cells.cell(1, 1), QString());
    EXPECT_EQ(cells.colCount(), 2);
}

TEST_F(GridFileTest, ANonIntegerStopsTheLoadKeepingWhatWasRead) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // Each bad line stops the load where it is read; an empty field, from a blank line, a missing
    // row or a size without its ";", is reported as ''.
    const Case cases[] = {
        {"column not a number", "3;3\r\n1;1;a\r\nx;2;b\r\n2;2;c\r\n",
         QStringLiteral("'x' is not a valid integer value")},
        {"empty line", "3;3\r\n1;1;a\r\n\r\n2;2;c\r\n", QStringLiteral("'' is not a valid integer value")},
        {"row missing", "3;3\r\n1;1;a\r\n2\r\n", QStringLiteral("'' is not a valid integer value")},
        {"size without separator", "3\r\n1;1;a\r\n", QStringLiteral("'' is not a valid integer value")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("conv.ran"), c.bytes);
        for (const bool fromBytes : {false, true}) {
            SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
            GridCells cells(3, 3);
            try {
                if (fromBytes)
                    loadGridBytes(cells, c.bytes);
                else
                    loadGridFile(cells, path("conv.ran"));
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
            // The cell after the bad line is never reached.
            EXPECT_EQ(cells.cell(2, 2), QString());
        }
    }
    // The cells before the bad line stay set.
    write(path("conv.ran"), cases[0].bytes);
    GridCells cells(3, 3);
    EXPECT_THROW(loadGridFile(cells, path("conv.ran")), EConvertError);
    EXPECT_EQ(cells.cell(1, 1), QStringLiteral("a"));
    GridCells fromBytes(3, 3);
    EXPECT_THROW(loadGridBytes(fromBytes, cases[0].bytes), EConvertError);
    EXPECT_EQ(fromBytes.cell(1, 1), QStringLiteral("a"));
}

TEST_F(GridFileTest, ASaveThatCannotCreateTheFileRaisesInOutError) {
    GridCells cells(2, 2);
    // The file cannot be created inside a folder that does not exist.
    EXPECT_THROW(saveGridFile(cells, path("no-such-folder/x.ran")), EInOutError);
}

// A disk that fills up during the save (here a file size limit) leaves the earlier file as it was.
TEST_F(GridFileTest, ASaveThatFailsPartwayRaisesAndKeepsTheEarlierFile) {
    GridCells small(2, 2);
    small.setCellText(1, 1, QStringLiteral("kept"));
    saveGridFile(small, path("limits.ran"));
    const QByteArray before = read(path("limits.ran"));

    GridCells big(40, 40);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c) big.setCellText(c, r, QStringLiteral("value %1").arg(r * 40 + c));
    {
        // The limit of 64 holds only inside this block, far below what the 40 by 40 grid's text
        // needs, and is lifted before the checks.
        platform::test::FileSizeLimit limit(64);
        EXPECT_THROW(saveGridFile(big, path("limits.ran")), EInOutError);
    }
    // The earlier file is byte for byte as before, and no other file, hidden ones included, is
    // left in the folder.
    EXPECT_EQ(read(path("limits.ran")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"limits.ran"});
}
