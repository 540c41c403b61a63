// The title block: its data from the sounding, its labels and label file, the block's drawing objects
// against a golden listing, the logo fitted into its cell, and the two dialogs that edit it.
#include "PresentationTestSupport.h"

#include "presentation/title/TitleBlock.h"

#include <drawing/ListaRysowana.h>
#include <drawing/PageFonts.h>
#include <drawing/Shapes.h>
#include <drawing/Tekst.h>

#include <QDir>
#include <QImage>

using namespace presentation;
using namespace presentation::testing;

namespace {

// One line per object: its kind, geometry and, for texts, font height, alignment and text.
std::string listing(const drawing::TListaRysowana& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) {
        const drawing::TObiektRysowany* o = list.GetItem(i);
        if (const auto* t = dynamic_cast<const drawing::TTekst*>(o)) {
            out += "text " + std::to_string(t->x) + " " + std::to_string(t->y) + " " + t->font.face.toStdString() +
                   " " + std::to_string(t->font.height) + " align " + std::to_string(t->alignment) + " \"" +
                   t->text.toStdString() + "\"\n";
        } else if (const auto* l = dynamic_cast<const drawing::TLinia*>(o)) {
            out += "line " + std::to_string(l->P1.x) + " " + std::to_string(l->P1.y) + " " + std::to_string(l->P2.x) +
                   " " + std::to_string(l->P2.y) + " width " + std::to_string(l->penWidth) + "\n";
        } else {
            out += "other\n";
        }
    }
    return out;
}

class TitleTest : public PresentationTest {
protected:
    TDaneSondowania sounding() const {
        TDaneSondowania s;
        s.TestNo = "CPT-0042";
        s.X = "1000.50";
        s.Y = "-20.13";
        s.Z = "12.35";
        s.Date = "05.03.2026";
        s.Client = "Harbour authority";
        s.Project = "Quay wall";
        s.Comments = "Refusal at 18 m";
        return s;
    }
    void writeLogo(int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        ASSERT_TRUE(img.save(QString::fromStdString(path("Logo.bmp")), "BMP"));
    }
};

TEST_F(TitleTest, FillTakesTheHeaderCutToTheFields) {
    TDaneSondowania s = sounding();
    TitleBlockData d;
    d.Page = "3";
    d.Fig = "7a";
    FillTitleBlock(d, s);
    EXPECT_EQ(d, (TitleBlockData{"CPT-0042", "X: 1000.50", "Y: -20.13", "12.35", "05.03.2026", "", "", "7a",
                                 "Harbour authority", "Quay wall", "Refusal at 18 m"}));

    s.TestNo = "ABCDEFGHIJKLMNOP";
    s.X = std::string(30, '1');
    s.Z = "123456789.5";
    s.Client = std::string(60, 'c');
    FillTitleBlock(d, s);
    EXPECT_EQ(d.TestNo, "ABCDEFGHIJKL");
    EXPECT_EQ(d.PositionX, "X: " + std::string(21, '1'));
    EXPECT_EQ(d.GroundLevel, "12345678");
    EXPECT_EQ(d.Client, std::string(48, 'c'));
}

TEST_F(TitleTest, TheBlockIsBuiltAsTheGoldenListing) {
    TitleBlockData d;
    FillTitleBlock(d, sounding());
    d.Fig = "2";
    TitleBlockPage page;  // A4 portrait, margins 200, 80, 80, 80
    page.UserScale = true;
    page.PageScale = 200;
    page.CurrentPage = 2;
    page.PageCount = 5;
    page.FileName = "/data/site/CPT-0042.CPT";
    drawing::TListaRysowana list;
    list.Add(std::make_unique<drawing::TPunkt>(1, 1, 1, 0));  // cleared by the build
    BuildTitleBlock(list, d, state->Labels, page, state->Logo);
    EXPECT_EQ(listing(list), fixture("title/block_a4.txt"));
    EXPECT_EQ(state->Logo.CellWidth, 670);
    EXPECT_EQ(state->Logo.CellHeight, 240);
    ASSERT_NE(state->Logo.Box(), nullptr);

    // Without a user scale the scale cell is empty.
    page.UserScale = false;
    BuildTitleBlock(list, d, state->Labels, page, state->Logo);
    EXPECT_EQ(listing(list).find("1 : 200"), std::string::npos);
}

TEST_F(TitleTest, ThePageCellCountsPagesUnlessAPageIsTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "2/5"}, {"0", "2/5"}, {" 7", "2/5"}, {"1", "1"}, {"A", "A"}, {"12", "12"},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(titlePageText(typed, 2, 5), shown) << typed;
}

TEST_F(TitleTest, TheLogoIsFittedIntoItsCell) {
    struct Case {
        int w, h, fittedW, fittedH;
    };
    const Case cases[] = {
        {1400, 300, 233, 50},  // divided by 1, 2, then 3
        {670, 240, 670, 240},  // fits as it is
        {100, 20, 100, 20},
        {671, 10, 335, 5},
        {200, 241, 100, 120},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        fitLogoSize(w, h, kLogoCellWidth, kLogoCellHeight);
        EXPECT_EQ(w, c.fittedW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.fittedH) << c.w << "x" << c.h;
    }
}

TEST_F(TitleTest, TheLogoBoxHoldsTheFittedPictureAndMovesIntoTheCell) {
    writeLogo(1400, 300);
    TitleLogo& logo = state->Logo;
    ASSERT_EQ(logo.FileName, path("Logo.bmp"));
    logo.CreateLogoBox(400, 180);
    ASSERT_TRUE(logo.HasPicture());
    EXPECT_EQ(logo.Width, 233);
    EXPECT_EQ(logo.Height, 50);
    const drawing::TSkrzynka* box = logo.Box();
    EXPECT_EQ(box->P1.x, 400 - 116);
    EXPECT_EQ(box->P1.y, 130);
    EXPECT_EQ(box->P2.x, 400 + 116);
    EXPECT_EQ(box->P2.y, 180);
    EXPECT_FALSE(box->visible);
    EXPECT_FALSE(box->border);
    EXPECT_EQ(box->Picture().width(), 1400);  // the picture itself, drawn into the fitted box

    logo.PlaceInCell(drawing::TPageSetup());  // LM 200, BM 80
    EXPECT_EQ(box->P1.x, 200 + 335 - 116);
    EXPECT_EQ(box->P1.y, 80 + 120 - 25);
    EXPECT_EQ(box->P2.x, 200 + 335 - 116 + 233);
    EXPECT_EQ(box->P2.y, 80 + 120 - 25 + 50);
}

TEST_F(TitleTest, WithoutAReadableLogoTheBoxStaysEmpty) {
    for (const char* content : {"", "not a picture"}) {
        QFile::remove(QString::fromStdString(path("Logo.bmp")));
        if (*content != '\0') writeBytes(path("Logo.bmp"), content);
        TitleLogo& logo = state->Logo;
        logo.CreateLogoBox(400, 180);
        ASSERT_NE(logo.Box(), nullptr);
        EXPECT_FALSE(logo.HasPicture());
        EXPECT_EQ(logo.Width, 0);
        logo.MoveLogoBox(10, 10);  // nothing without a picture
        EXPECT_EQ(logo.Box()->P1.x, 400);
        EXPECT_EQ(logo.Box()->P2.y, 180);
    }
}

TEST_F(TitleTest, TheLabelFileReplacesOnlyTheLabelsItNames) {
    EXPECT_EQ(state->Labels, (TitleLabels{"Test no:", "Position:", "Ground level:", "Date:", "Scale:", "Page: ",
                                          "Fig: ", "Client:", "Project:", "File: ", "Depth", "Comments"}));
    ReadTitleLabels(state->Labels, state->ProgramDir);  // no label file: the defaults stay
    EXPECT_EQ(state->Labels[LabelDepth], "Depth");

    QDir().mkpath(QString::fromStdString(path("Language")));
    writeBytes(path("Language/Trelvo.lan"),
               "[MAIN]\r\nDepth=Tiefe\r\nClient=" + std::string(60, 'k') + "\r\nGlobalCharset=238\r\n");
    const uint8_t charsetBefore = drawing::TextCharset();
    ReadTitleLabels(state->Labels, state->ProgramDir);
    EXPECT_EQ(state->Labels[LabelDepth], "Tiefe");
    EXPECT_EQ(state->Labels[LabelClient], std::string(48, 'k'));
    EXPECT_EQ(state->Labels[LabelTestNo], "Test no:");
    EXPECT_EQ(drawing::TextCharset(), 238);
    drawing::SetTextCharset(charsetBefore);
}

}  // namespace
