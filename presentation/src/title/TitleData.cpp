/*
 * Holds the title block's non-drawing parts: the label texts read from the language file, the
 * block's data copied from a test, and the grid positions derived from the page margins. It also
 * provides the page text and the logo's path, size fitting and placement. TitleLogo's CellWidth,
 * CellHeight, Width and Height feed MoveLogoBox and PlaceInCell, so they need setting first.
 */
#include "presentation/title/TitleBlock.h"

#include "presentation/files/TextLines.h"

#include <drawing/PageFonts.h>
#include <drawing/Shapes.h>
#include <platform/Cp1250.h>
#include <platform/IniFile.h>

#include <QFileInfo>

namespace presentation {

namespace {

// The label file's key of each label, in label order.
constexpr std::array<const char*, TitleLabelCount> kLabelKeys = {
    "TestNo", "Position", "GroundLevel", "Date", "Scale", "Page",
    "Fig",    "Client",   "Project",     "File", "Depth", "Comments",
};

}  // namespace

// Cuts by bytes. With single-byte Windows-1250 text that is also a cut by characters. A text of
// width bytes or fewer is returned unchanged.
std::string cutTo(const std::string& text, std::size_t width) {
    return text.size() > width ? text.substr(0, width) : text;
}

std::string titleLabelFile(const std::string& programDir) { return programDir + "Language/Trelvo.lan"; }

void ReadTitleLabels(TitleLabels& labels, uint8_t& charset, const std::string& programDir) {
    const std::string file = existingIgnoringCase(titleLabelFile(programDir));
    if (!fileExists(file)) return;
    const platform::IniFile ini(file);
    const int64_t globalCharset = ini.readInteger("MAIN", "GlobalCharset", 1);
    charset = globalCharset >= 0 && globalCharset <= 255 ? static_cast<uint8_t>(globalCharset) : 1;
    // Each label's current text is the default, so a missing key keeps it. Every label is cut to
    // kTitleLabelWidth bytes.
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i] = cutTo(ini.readString("MAIN", kLabelKeys[i], labels[i]), kTitleLabelWidth);
}

void FillTitleBlock(TitleBlockData& d, const TDaneSondowania& s) {
    // The texts as the test gives them: the block fits each into its cell (a smaller font, then "…").
    d.TestNo = s.TestNo;
    // An empty position prints nothing.
    d.PositionX = s.X.empty() ? std::string() : "X: " + s.X;
    d.PositionY = s.Y.empty() ? std::string() : "Y: " + s.Y;
    d.GroundLevel = s.Z;
    d.Date = s.Date;
    // An empty page text makes titlePageText print the current page and the page count instead.
    d.Page.clear();
    d.Client = s.Client;
    // Most test files name their project by its number only.
    d.Project = s.Project.empty() ? s.ProjectNo : s.Project;
    d.Comments = s.Comments;
}

TitleBlockGeometry::TitleBlockGeometry(const drawing::TPageSetup& p)
    : LM(p.LeftMargin),
      BM(p.BottomMargin),
      x0(LM + kLogoCellWidth),
      x1(LM + 850),
      xr(p.PageWidth - p.RightMargin),
      e(xr - 300),
      x2(e + 150),
      yT(BM + kLogoCellHeight),
      y1(yT - 65),
      y2(yT - 125),
      y3(yT - 185) {}

std::string titlePageText(const std::string& page, int currentPage, int pageCount) {
    // A text sorting at or after "1" byte by byte, such as "3" or "A", is printed as typed. An
    // empty text, or one starting below '1' such as "0", gives the form "2/5".
    if (page.compare("1") >= 0) return page;
    return std::to_string(currentPage) + "/" + std::to_string(pageCount);
}

std::string logoFilePath(const std::string& programDir, const std::string& logoFileName) {
    if (QFileInfo(platform::fromCp1250(logoFileName)).isAbsolute() && fileExists(logoFileName)) return logoFileName;
    return programDir + logoFileName;
}

void fitLogoSize(int& width, int& height, int cellWidth, int cellHeight) {
    // Each pass divides by the next whole number, so the shrinking compounds. Example: 900 × 600
    // in a 200 × 200 cell stays the same at ÷1, becomes 450 × 300 at ÷2 and 150 × 100 at ÷3, where
    // the loop stops.
    for (int i = 1; width > cellWidth || height > cellHeight; ++i) {
        width /= i;
        height /= i;
    }
}

// The logo box without its picture reading (TitleBlock.cpp), so that holding one needs no picture readers.
TitleLogo::TitleLogo() = default;
TitleLogo::~TitleLogo() = default;
TitleLogo::TitleLogo(TitleLogo&&) noexcept = default;
TitleLogo& TitleLogo::operator=(TitleLogo&&) noexcept = default;

bool TitleLogo::HasPicture() const { return box_ != nullptr && box_->HasPicture(); }

void TitleLogo::MoveLogoBox(int x, int y) {
    if (!HasPicture()) return;
    box_->P1.x = x;
    box_->P1.y = y;
    box_->P2.x = x + Width;
    box_->P2.y = y + Height;
}

void TitleLogo::PlaceInCell(const drawing::TPageSetup& page) {
    MoveLogoBox(page.LeftMargin + CellWidth / 2 - Width / 2, page.BottomMargin + CellHeight / 2 - Height / 2);
}

}  // namespace presentation
