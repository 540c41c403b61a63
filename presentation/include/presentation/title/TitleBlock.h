#pragma once
// The title block along the bottom margin of every page: the data it shows, its labels (replaceable
// per installation through a label file), the builder of its drawing objects and the logo box in
// its left cell.
#include "presentation/model/Sounding.h"

#include <drawing/Coordinates.h>

#include <array>
#include <memory>
#include <string>

namespace drawing {
class TListaRysowana;
class TSkrzynka;
}  // namespace drawing

namespace presentation {

// Field widths in characters; longer texts are cut.
namespace titlewidth {
inline constexpr std::size_t TestNo = 12;
inline constexpr std::size_t Position = 24;
inline constexpr std::size_t GroundLevel = 8;
inline constexpr std::size_t Date = 12;
inline constexpr std::size_t Scale = 12;
inline constexpr std::size_t Page = 12;
inline constexpr std::size_t Fig = 12;
inline constexpr std::size_t Long = 48;  // client, project, comments
}  // namespace titlewidth

struct TitleBlockData {
    std::string TestNo, PositionX, PositionY, GroundLevel, Date, Scale, Page, Fig, Client, Project, Comments;
    bool operator==(const TitleBlockData&) const = default;
};

// The text cut to `width` characters.
std::string cutTo(const std::string& text, std::size_t width);

// The labels in their order; label Depth is also the depth-axis title of the graph pages.
enum TitleLabel : int {
    LabelTestNo,
    LabelPosition,
    LabelGroundLevel,
    LabelDate,
    LabelScale,
    LabelPage,
    LabelFig,
    LabelClient,
    LabelProject,
    LabelFile,
    LabelDepth,
    LabelComments,
    TitleLabelCount,
};
inline constexpr std::size_t kTitleLabelWidth = 48;
using TitleLabels = std::array<std::string, TitleLabelCount>;

// The label file beside the program: "Language/Trelvo.lan".
std::string titleLabelFile(const std::string& programDir);
// Reads the labels and the character set of unrotated texts ([MAIN] GlobalCharset; a value outside
// 0-255 reads as the default set, 1) from the label file when it exists; a key that is missing keeps
// the label's current text, and the character set stays as it is when the file is missing.
void ReadTitleLabels(TitleLabels& labels, uint8_t& charset, const std::string& programDir);

// Copies the sounding's header into the title data; the page text is emptied.
void FillTitleBlock(TitleBlockData& data, const TDaneSondowania& s);

// What the block shows besides its data.
struct TitleBlockPage {
    drawing::TPageSetup Page;
    bool UserScale = false;
    int32_t PageScale = 100;
    int CurrentPage = 1;
    int PageCount = 1;
    std::string FileName;  // the open test, with its folder
};

// Geometry of the block in page units (0.1 mm, y upward from the bottom edge).
struct TitleBlockGeometry {
    explicit TitleBlockGeometry(const drawing::TPageSetup& p);
    int LM, BM, x0, x1, xr, e, x2, yT, y1, y2, y3;
};

inline constexpr int kLogoCellWidth = 670;
inline constexpr int kLogoCellHeight = 240;

// The logo in the block's left cell: a picture box, fitted into the cell.
class TitleLogo {
public:
    TitleLogo();
    ~TitleLogo();
    TitleLogo(TitleLogo&&) noexcept;
    TitleLogo& operator=(TitleLogo&&) noexcept;

    std::string FileName;  // full path of the logo picture
    int CellWidth = kLogoCellWidth;
    int CellHeight = kLogoCellHeight;
    int Width = 0;  // the fitted picture size, in page units
    int Height = 0;

    // Loads and fits the picture and makes a new box centred on x with its upper edge at y, hidden and
    // without a frame. A missing or unreadable picture gives an empty box.
    void CreateLogoBox(int x, int y);
    // Moves the box so that its lower-left corner is (x, y); nothing without a picture.
    void MoveLogoBox(int x, int y);
    // Centres the box in the logo cell of the page.
    void PlaceInCell(const drawing::TPageSetup& page);
    drawing::TSkrzynka* Box() const { return box_.get(); }
    bool HasPicture() const;

private:
    std::unique_ptr<drawing::TSkrzynka> box_;
};

// The logo picture's path: the name as it stands when that file exists, else in the program folder.
std::string logoFilePath(const std::string& programDir, const std::string& logoFileName);
// The picture size fitted into the cell: divided by 1, 2, 3, ... in turn while either side is too big.
void fitLogoSize(int& width, int& height, int cellWidth, int cellHeight);
// The page text of the block: the typed text unless it sorts below "1", else "<page>/<pages>".
std::string titlePageText(const std::string& page, int currentPage, int pageCount);

// Clears the list and builds the ruled block with its labels and values into it, then recreates the
// logo box at (LM + 200, BM + 100).
void BuildTitleBlock(drawing::TListaRysowana& list, const TitleBlockData& data, const TitleLabels& labels,
                     const TitleBlockPage& page, TitleLogo& logo);

}  // namespace presentation
