// Grid files (".RAN" / ".VAL"): the input is a file's bytes, loaded into a grid.
// Properties:
//  - the load either succeeds or raises one of the controls' exceptions (a bad number, a read
//    error), and the grid's size stays within its bounds;
//  - whatever the load left in the grid, the grid's own file of it loads without error into a fresh
//    grid and gives the same file again (the writer and the reader agree);
//  - saveGridFile writes exactly those bytes.
// Under libFuzzer the grid is loaded from the input's bytes and its file reloaded from the bytes
// gridFileBytes gives, so that an input costs only the grid code. The replay of the seeds and of saved
// inputs also loads the input as a file, checking that it gives the same grid as its bytes, saves the
// grid to a file and loads that.
#include "FuzzSupport.h"

#include <controls/GridCells.h>

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace {

QString qpath(const std::string& p) { return QString::fromStdString(p); }

void checkBounds(const controls::GridCells& g) {
    FUZZ_CHECK(g.colCount() >= 1 && g.colCount() <= controls::kMaxGridCols,
               "column count " + std::to_string(g.colCount()));
    FUZZ_CHECK(g.rowCount() >= 1 && g.rowCount() <= controls::kMaxGridRows,
               "row count " + std::to_string(g.rowCount()));
    FUZZ_CHECK(static_cast<int64_t>(g.colCount()) * g.rowCount() <= controls::kMaxGridCells,
               "cell count " + std::to_string(g.colCount()) + " x " + std::to_string(g.rowCount()));
}

// Loads the grid from its bytes or its file; a bad number or a read error is an answer, not a finding.
template <class Load>
void loadTolerating(Load load) {
    try {
        load();
    } catch (const controls::EConvertError&) {
    } catch (const controls::EInOutError&) {}
}

// The replay's check of the files: the input as a file loads to the same grid as its bytes, and
// saveGridFile writes the grid's file, which loads back to it.
void checkTheFiles(std::string_view input, const QByteArray& first) {
    static const std::string folder = fuzz::scratchPath("grid/");
    fuzz::clearFolder(folder);
    const std::string in = folder + "fuzz.RAN";
    fuzz::writeFile(in, input);
    controls::GridCells grid;
    loadTolerating([&] { controls::loadGridFile(grid, qpath(in)); });
    FUZZ_CHECK(controls::gridFileBytes(grid) == first, "the file loads differently from its bytes");

    const std::string out = folder + "fuzz.VAL";
    controls::saveGridFile(grid, qpath(out));
    FUZZ_CHECK(fuzz::readFile(out) == first.toStdString(), "saveGridFile wrote other bytes than gridFileBytes");
    controls::GridCells again;
    try {
        controls::loadGridFile(again, qpath(out));
    } catch (const controls::Exception& e) {
        fuzz::fail(__FILE__, __LINE__, "the grid's saved file does not load: " + std::string(e.what()));
    }
    FUZZ_CHECK(controls::gridFileBytes(again) == first, "the grid's saved file reloads differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    controls::GridCells grid;
    loadTolerating([&] { controls::loadGridBytes(grid, QByteArrayView(data, qsizetype(size))); });
    checkBounds(grid);
    const QByteArray first = controls::gridFileBytes(grid);

    controls::GridCells again;
    try {
        controls::loadGridBytes(again, first);
    } catch (const controls::Exception& e) {
        fuzz::fail(__FILE__, __LINE__, "the grid's own file does not load: " + std::string(e.what()));
    }
    checkBounds(again);
    FUZZ_CHECK(again.colCount() == grid.colCount() && again.rowCount() == grid.rowCount(),
               "size differs after a reload");
    const QByteArray second = controls::gridFileBytes(again);
    FUZZ_CHECK(second == first, "the grid's own file reloads differently");

    if (fuzz::replaying()) checkTheFiles(input, first);
    return 0;
}
