/*
 * Draws a test's title block into a drawable list. BuildTitleBlock clears the list, rules the grid
 * from the page's TitleBlockGeometry, then fills each cell through addCell, which places a label
 * and a centred value and makes each text fit with fitWidth. The logo's cell size is stored on the
 * TitleLogo before CreateLogoBox reads its picture or metafile, scales it with fitLogoSize and
 * builds a hidden, borderless box for it. Texts arrive as Windows-1250 bytes and are converted
 * before they are measured.
 */
#include "presentation/title/TitleBlock.h"

#include "presentation/files/TextLines.h"

#include <algorithm>

#include <drawing/DrawableList.h>
#include <drawing/PageFonts.h>
#include <drawing/Shapes.h>
#include <drawing/TextObject.h>
#include <images/GraphicFormat.h>
#include <images/Metafile.h>
#include <images/PictureFiles.h>
#include <platform/Cp1250.h>

#include <QFileInfo>

namespace presentation {

namespace {

constexpr int kLabelHeight = 26;
constexpr int kValueHeight = 30;
constexpr int kTestNoHeight = 33;

QString text(const std::string& bytes) { return platform::fromCp1250(bytes); }

constexpr int kLeastHeight = 18;  // the smallest font a text is set in to fit its cell
constexpr int kCellPadding = 5;
constexpr int kLabelValueGap = 10;

drawing::TTekst& addText(drawing::TListaRysowana& list, int x, int y, const QString& t, int height) {
    auto* object = list.AddNew(std::make_unique<drawing::TTekst>(x, y, t));
    object->font.face = QStringLiteral("Arial");
    object->font.height = height;
    return *object;
}

double widthOf(const drawing::TTekst& t) { return drawing::pageTextExtent(t.font, t.text).width(); }

// Keeps a text within `room` page units across: a smaller font, down to the least height, then the
// text cut with an ellipsis.
void fitWidth(drawing::TTekst& t, double room) {
    if (room <= 0) {
        t.text.clear();
        return;
    }
    while (widthOf(t) > room && t.font.height > kLeastHeight) --t.font.height;
    // The text itself is cut only once the font is down to kLeastHeight and still too wide.
    if (widthOf(t) <= room) return;
    const QString full = t.text;
    const QChar ellipsis(0x2026);
    // Tries ever shorter prefixes, trailing spaces trimmed, each followed by an ellipsis, and
    // keeps the longest that fits. For "Harbour Road" the first try is "Harbour Roa…". If even the
    // bare ellipsis (n = 0) is too wide, the text is cleared.
    for (qsizetype n = full.size() - 1; n >= 0; --n) {
        t.text = full.left(n).trimmed() + ellipsis;
        if (widthOf(t) <= room) return;
    }
    t.text.clear();
}

// One cell: its label at the upper left, its value centred between the cell's edges; both stay
// inside the cell and apart from each other.
void addCell(drawing::TListaRysowana& list, int left, int right, int upper, const std::string* label,
             const std::string& value, int valueY, int valueHeight = kValueHeight) {
    const int centre = (left + right) / 2;
    double room = right - left - 2 * kCellPadding;
    if (label != nullptr) {
        // The label's y is 30 below the cell's upper edge. Cells that place their value 15 or 25
        // below the edge get a valueY above that, and addCell treats such a value as sharing the
        // label's line.
        drawing::TTekst& l = addText(list, left + kCellPadding, upper - 30, text(*label), kLabelHeight);
        fitWidth(l, room);
        // A value reaching up beside the label keeps clear of it.
        const int labelBottom = upper - 30;
        if (valueY > labelBottom && !l.text.isEmpty()) {
            const double labelRight = left + kCellPadding + widthOf(l) + kLabelValueGap;
            // The value gets twice the smaller distance from the centre, either to the label's end
            // plus the gap or to the right padding. Example: in a cell from 0 to 300 with a label
            // 60 wide, labelRight = 75 and room = 2 × min(150 − 75, 145) = 150.
            room = 2 * std::min(centre - labelRight, double(right - kCellPadding - centre));
        }
    }
    drawing::TTekst& v = addText(list, centre, valueY, text(value), valueHeight);
    v.SetAlignment(drawing::kAlignCenter);
    fitWidth(v, room);
}

}  // namespace

// The file is read only when it exists. A missing, unreadable or throwing file leaves a zero size
// and a box with no picture or metafile set.
void TitleLogo::CreateLogoBox(int x, int y) {
    QImage picture;
    std::shared_ptr<const images::TMetafile> metafile;
    if (fileExists(FileName)) {
        const QString name = text(FileName);
        try {
            // A metafile stays one, so that the logo is drawn at the page's resolution.
            if (images::isMetafileExtension(QFileInfo(name).suffix()))
                metafile = std::make_shared<const images::TMetafile>(images::TMetafile::fromFile(name));
            else if (!images::LoadPictureFile(picture, name, true, 3))
                picture = QImage();
        } catch (const std::exception&) {
            picture = QImage();  // a picture that cannot be read leaves the cell empty
            metafile.reset();
        }
    }
    const QSize size = metafile ? metafile->size() : picture.isNull() ? QSize(0, 0) : picture.size();
    int w = size.width();
    int h = size.height();
    fitLogoSize(w, h, CellWidth, CellHeight);
    Width = w;
    Height = h;
    // The box is centred across on x and spans from y − h to y. Width and Height are kept so that
    // MoveLogoBox can rebuild the corners later.
    box_ = std::make_unique<drawing::TSkrzynka>(x - w / 2, y - h, x + w / 2, y);
    if (metafile)
        box_->SetMetafile(metafile);
    else if (!picture.isNull())
        box_->SetPicture(picture);
    // The box is the fitted size of the picture: the picture fills it.
    box_->fillMode = drawing::kStretched;
    box_->visible = false;
    box_->border = false;
}

void BuildTitleBlock(drawing::TListaRysowana& list, const TitleBlockData& d, const TitleLabels& labels,
                     const TitleBlockPage& page, TitleLogo& logo) {
    list.Clear();
    const TitleBlockGeometry g(page.Page);
    logo.CellWidth = g.x0 - g.LM;
    logo.CellHeight = g.yT - g.BM;

    // Each row is one line as x1, y1, x2, y2. The top rule spans the whole block, the horizontal
    // rules split the text area into four rows, and the vertical ones divide x0–xr into the cells
    // filled below.
    const int ruling[][4] = {
        {g.LM, g.yT, g.xr, g.yT}, {g.x0, g.y1, g.xr, g.y1}, {g.x0, g.y2, g.e, g.y2},  {g.x0, g.y3, g.e, g.y3},
        {g.e, g.y2, g.xr, g.y2},  {g.e, g.y3, g.xr, g.y3},  {g.x0, g.BM, g.x0, g.yT}, {g.x1, g.y1, g.x1, g.yT},
        {g.e, g.BM, g.e, g.yT},   {g.x2, g.y3, g.x2, g.y1},
    };
    for (const auto& l : ruling) list.Add(std::make_unique<drawing::TLinia>(l[0], l[1], l[2], l[3]));

    const auto label = [&](TitleLabel l) { return &labels[static_cast<std::size_t>(l)]; };
    const std::string scale = page.UserScale ? "1 : " + std::to_string(page.PageScale) : std::string();
    addCell(list, g.x0, g.x1, g.yT, label(LabelTestNo), d.TestNo, g.yT - 30, kTestNoHeight);
    // The comma appears only when both halves are present, so a single coordinate prints without a
    // dangling separator.
    const std::string position = d.PositionX.empty() || d.PositionY.empty() ? d.PositionX + d.PositionY
                                                                             : d.PositionX + ", " + d.PositionY;
    addCell(list, g.x1, g.e, g.yT, label(LabelPosition), position, g.yT - 30);
    addCell(list, g.e, g.xr, g.yT, label(LabelGroundLevel), d.GroundLevel, g.yT - 30);
    addCell(list, g.x0, g.e, g.y1, label(LabelClient), d.Client, g.y1 - 15);
    addCell(list, g.e, g.x2, g.y1, label(LabelDate), d.Date, g.y1 - 30);
    addCell(list, g.x2, g.xr, g.y1, label(LabelScale), scale, g.y1 - 30);
    addCell(list, g.x0, g.e, g.y2, label(LabelProject), d.Project, g.y2 - 15);
    addCell(list, g.e, g.x2, g.y2, label(LabelPage), titlePageText(d.Page, page.CurrentPage, page.PageCount),
            g.y2 - 30);
    addCell(list, g.x2, g.xr, g.y2, label(LabelFig), d.Fig, g.y2 - 30);
    addCell(list, g.x0, g.e, g.y3, nullptr, d.Comments, g.y3 - 15);
    addCell(list, g.e, g.xr, g.y3, label(LabelFile), fileNameOf(page.FileName), g.y3 - 25);

    logo.CreateLogoBox(g.LM + 200, g.BM + 100);
}

}  // namespace presentation
