// The title block: its data from the sounding, its labels and label file, the block's drawing objects
// against a golden listing, the logo fitted into its cell, and the two dialogs that edit it.
#include "PresentationTestSupport.h"
#include "TypingSupport.h"

#include "../../images/tests/MetafileBytes.h"

#include "presentation/files/CpdFile.h"
#include "presentation/title/TitleBlock.h"
#include "presentation/title/TitleDialogs.h"

#include <presentation/widgets/edit/THeaderOptionsDlg.h>
#include <presentation/widgets/edit/TitleBlockDlg.h>

#include <controls/NumEdit.h>
#include <controls/SelEdit.h>
#include <platform/Numbers.h>

#include <drawing/DrawableList.h>
#include <drawing/PageFonts.h>
#include <drawing/PainterCanvas.h>
#include <drawing/Shapes.h>
#include <drawing/TextObject.h>

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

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

    // Long texts are taken whole (the block fits them into their cells); an empty position is no text.
    s.TestNo = "ABCDEFGHIJKLMNOP";
    s.X = std::string(30, '1');
    s.Y.clear();
    s.Z = "123456789.5";
    s.Client = std::string(60, 'c');
    FillTitleBlock(d, s);
    EXPECT_EQ(d.TestNo, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(d.PositionX, "X: " + std::string(30, '1'));
    EXPECT_EQ(d.PositionY, "");
    EXPECT_EQ(d.GroundLevel, "123456789.5");
    EXPECT_EQ(d.Client, std::string(60, 'c'));
}

// What the block prints of a test's header: a long text in a smaller font, and when even the smallest
// is too wide, cut at the cell's edge with "…" (never cut without a sign); an empty position prints
// nothing.
TEST_F(TitleTest, TheBlockShrinksLongTextsThenEndsThemWithAnEllipsis) {
    const struct {
        const char* what;
        std::string testNo, x, y;
        QString shownTestNo;  // the test number as printed
        QString shownPosition;
    } cases[] = {
        {"a test number that fits in a smaller font", "CPT-2026-0001", "1000.50", "", "CPT-2026-0001", "X: 1000.50"},
        {"a test number too long for the least font", "CPT-2026-0001-NORTH-QUAY-EXTENSION", "", "-20.13", "",
         "Y: -20.13"},
        {"no position", "CPT-1", "", "", "CPT-1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDaneSondowania s = sounding();
        s.TestNo = c.testNo;
        s.X = c.x;
        s.Y = c.y;
        TitleBlockData d;
        FillTitleBlock(d, s);
        drawing::TListaRysowana list;
        TitleLogo logo;
        BuildTitleBlock(list, d, state->Labels, TitleBlockPage{}, logo);
        const TitleBlockGeometry g(drawing::TPageSetup{});
        std::vector<const drawing::TTekst*> values;
        for (int i = 0; i < list.Count(); ++i)
            if (const auto* t = dynamic_cast<const drawing::TTekst*>(list.GetItem(i)); t && t->y == g.yT - 30 && t->alignment == drawing::kAlignCenter)
                values.push_back(t);
        ASSERT_EQ(values.size(), 3u);  // test number, position, ground level
        const drawing::TTekst& testNo = *values[0];
        const QRectF box = drawing::textBounds(testNo.font, testNo.alignment, testNo.x, testNo.y, testNo.text);
        EXPECT_GE(box.left(), g.x0);
        EXPECT_LE(box.right(), g.x1);
        if (c.shownTestNo.isEmpty()) {
            EXPECT_TRUE(testNo.text.endsWith(QChar(0x2026))) << testNo.text.toStdString();
            EXPECT_TRUE(QString::fromStdString(c.testNo).startsWith(testNo.text.chopped(1)));
            EXPECT_EQ(testNo.font.height, 18);
        } else {
            EXPECT_EQ(testNo.text, c.shownTestNo);
        }
        EXPECT_EQ(values[1]->text, c.shownPosition);
    }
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
    TitleLogo logo;
    logo.CellWidth = 10;
    BuildTitleBlock(list, d, state->Labels, page, logo);
    EXPECT_EQ(listing(list), fixture("title/block_a4.txt"));
    EXPECT_EQ(logo.CellWidth, 670);
    EXPECT_EQ(logo.CellHeight, 240);
    ASSERT_NE(logo.Box(), nullptr);

    // Without a user scale the scale cell is empty.
    page.UserScale = false;
    BuildTitleBlock(list, d, state->Labels, page, logo);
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
        {100, 20, 100, 20},   {671, 10, 335, 5}, {200, 241, 100, 120}, {0, 0, 0, 0},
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

TEST_F(TitleTest, MetafileLogosAreFittedAndDrawnAsMetafiles) {
    using namespace images::testing;
    // 1400 x 300 pixels, a red rectangle over the left half of the picture.
    const QByteArray wmf = WmfWriter(true, QRect(0, 0, 1400, 300), 96)
                               .record(0x02FC, words({0, 0x00FF, 0, 0}))
                               .record(0x012D, {0})
                               .record(0x041B, {300, 700, 0, 0})
                               .finish();
    // 1400 x 300 pixels at 96 per inch: 370.42 x 79.375 mm, on a device of 96 pixels per inch.
    const QByteArray emf = EmfWriter(QRect(0, 0, 37042, 7938), QSize(960, 960), QSize(254, 254))
                               .record(39, {1, 0, 0xFF, 0})
                               .record(37, {1})
                               .record(43, {0, 0, 700, 300})
                               .finish();
    for (const auto& [name, bytes] : {std::pair{"logo.wmf", wmf}, std::pair{"LOGO.EMF", emf}}) {
        writeBytes(path(name), std::string(bytes.constData(), std::size_t(bytes.size())));
        TitleLogo logo;
        logo.FileName = path(name);
        logo.CreateLogoBox(400, 180);
        ASSERT_TRUE(logo.HasPicture()) << name;
        EXPECT_EQ(logo.Width, 233) << name;
        EXPECT_EQ(logo.Height, 50) << name;
        drawing::TSkrzynka* box = logo.Box();
        ASSERT_NE(box->Metafile(), nullptr) << name;
        EXPECT_TRUE(box->Picture().isNull()) << name;
        // Painted into the box on a page of 1 pixel per unit: red on the left, white on the right.
        const QImage page = drawing::renderPageImage(800, 400, 254, [&](drawing::TCanvas& c) {
            EXPECT_TRUE(box->PaintPicture(c, drawing::TRect{box->P1.x, box->P2.y, box->P2.x, box->P1.y}));
        });
        EXPECT_EQ(page.pixel(400 - 60, 400 - 155), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(page.pixel(400 + 60, 400 - 155), qRgb(255, 255, 255)) << name;
    }
}

TEST_F(TitleTest, WithoutAReadableLogoTheBoxStaysEmpty) {
    for (const char* content : {"", "not a picture"}) {
        QFile::remove(QString::fromStdString(path("Logo.bmp")));
        if (*content != '\0') writeBytes(path("Logo.bmp"), content);
        TitleLogo logo;
        logo.FileName = path("Logo.bmp");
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
    ReadTitleLabels(state->Labels, state->TextCharset, state->ProgramDir);  // no label file: the defaults stay
    EXPECT_EQ(state->TextCharset, 1);
    EXPECT_EQ(state->Labels[LabelDepth], "Depth");

    QDir().mkpath(QString::fromStdString(path("Language")));
    writeBytes(path("Language/Trelvo.lan"),
               "[MAIN]\r\nDepth=Tiefe\r\nClient=" + std::string(60, 'k') + "\r\nGlobalCharset=238\r\n");
    ReadTitleLabels(state->Labels, state->TextCharset, state->ProgramDir);
    EXPECT_EQ(state->Labels[LabelDepth], "Tiefe");
    EXPECT_EQ(state->Labels[LabelClient], std::string(48, 'k'));
    EXPECT_EQ(state->Labels[LabelTestNo], "Test no:");
    EXPECT_EQ(state->TextCharset, 238);
}

// ---------------------------------------------------------------------------------------------------
// Test description dialog

TEST_F(TitleTest, TheDescriptionDialogShowsTheBlockAndStoresItsEdits) {
    state->CurrentSounding = sounding();
    state->CurrentFileName = "/data/site/CPT-0042.CPT";
    FillTitleBlock(state->TitleData, state->CurrentSounding);
    state->TitleData.Fig = "4";
    TTabelkaDlg dlg(*state, true, 250, nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Test description");
    EXPECT_EQ(dlg.edSiteNr->text(), "CPT-0042");
    EXPECT_EQ(dlg.edPositionX->text(), "X: 1000.50");
    EXPECT_EQ(dlg.edScale->text(), "1 : 250");
    EXPECT_EQ(dlg.edFig->text(), "4");
    EXPECT_EQ(dlg.edFile->text(), "CPT-0042.CPT");
    EXPECT_TRUE(dlg.edFile->isReadOnly());
    EXPECT_EQ(TTabelkaDlg(*state, false, 250, nullptr).edScale->text(), "");

    dlg.edClient->setText("New client");
    dlg.edProject->setText("New project");
    dlg.edComments->setText("Checked");
    dlg.edSide->setText("A");
    dlg.edSiteNr->setText("T-9");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(state->TitleData.Client, "New client");
    EXPECT_EQ(state->TitleData.Page, "A");
    EXPECT_EQ(state->TitleData.TestNo, "T-9");
    EXPECT_EQ(state->TitleData.Scale, "1 : 250");
    EXPECT_EQ(state->CurrentSounding.Client, "New client");
    EXPECT_EQ(state->CurrentSounding.Project, "New project");
    EXPECT_EQ(state->CurrentSounding.Comments, "Checked");
    EXPECT_EQ(state->CurrentSounding.TestNo, "CPT-0042");  // the test number stays the sounding's own
}

TEST_F(TitleTest, DescriptionEditsAreCutToTheirFields) {
    TitleBlockData d;
    TDaneSondowania s;
    TitleDialogFields f;
    f.TestNo = std::string(20, 't');
    f.GroundLevel = "1234567890";
    f.Comments = std::string(70, 'c');
    applyTitleDialog(f, d, s);
    EXPECT_EQ(d.TestNo, std::string(12, 't'));
    EXPECT_EQ(d.GroundLevel, "12345678");
    EXPECT_EQ(s.Comments, std::string(48, 'c'));
}

// ---------------------------------------------------------------------------------------------------
// Header dialog

TEST_F(TitleTest, TheHeaderShowsTheDepthRangeInTheChosenUnit) {
    TDaneSondowania s = sounding();
    s.Count = 3;
    s.Depth()[0] = 0.6096f;
    s.Depth()[2] = 3.048f;
    s.DepthStep = 0.02;
    s.FirstLayerDens = 1850;
    HeaderFields m = headerFieldsFrom(s, false);
    EXPECT_EQ(m.FirstDepth, "0.61 m");
    EXPECT_EQ(m.LastDepth, "3.05 m");
    EXPECT_EQ(m.MeasurementDistance, "20");
    EXPECT_EQ(m.Density, "18.50");
    HeaderFields ft = headerFieldsFrom(s, true);
    EXPECT_EQ(ft.FirstDepth, "2.00 ft");
    EXPECT_EQ(ft.LastDepth, "10.00 ft");
    s.Count = 0;
    s.FirstLayerDens = 0;
    HeaderFields none = headerFieldsFrom(s, false);
    EXPECT_EQ(none.FirstDepth, "0.00");
    EXPECT_EQ(none.LastDepth, "0.00");
    EXPECT_EQ(none.Density, "");
}

TEST_F(TitleTest, HeaderDensityFollowsThePreDrillingRule) {
    struct Case {
        double predrilling;
        const char* density;
        double stored;
    };
    const Case cases[] = {
        {1.5, "19.25", 1925},                  // a number is stored x 100
        {0.0, "19.25", 1925}, {1.5, "", 0},    // not a number with pre-drilling: no density
        {1.5, "heavy", 0},    {0.0, "", 777},  // without pre-drilling the old value stays
    };
    for (const Case& c : cases) {
        TDaneSondowania s = sounding();
        s.FirstLayerDens = 777;
        HeaderFields f = headerFieldsFrom(s, false);
        f.Predrilling = c.predrilling;
        f.Density = c.density;
        TitleBlockData title;
        applyHeaderFields(f, s, title);
        EXPECT_DOUBLE_EQ(s.FirstLayerDens, c.stored) << c.predrilling << " " << c.density;
    }
}

TEST_F(TitleTest, TheHeaderDialogStoresTheHeaderAndRefreshesTheTitleBlock) {
    state->CurrentSounding = sounding();
    state->CurrentSounding.ProbeNo = "S15CFIU";
    state->CurrentSounding.Date = headerDateText(QDate(2026, 3, 5)).toStdString();
    state->TitleData.Page = "9";
    THeaderOptionsDlg dlg(*state, false, nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Header");
    EXPECT_EQ(dlg.edX->text(), "1000.50");
    EXPECT_EQ(dlg.edConeNo->text(), "S15CFIU");
    EXPECT_TRUE(dlg.edOperator->DisabledChars() == ",=;");
    EXPECT_FALSE(dlg.edX->IsCharAllowed(u'a'));
    EXPECT_TRUE(dlg.gbGeographical->isHidden());
    EXPECT_TRUE(dlg.gbRoad->isHidden());
    EXPECT_EQ(dlg.datePicker->date(), QDate(2026, 3, 5));

    // The picker writes its date into the edit; the edit's text goes back into the picker.
    dlg.datePicker->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(dlg.edDate->text(), headerDateText(QDate(2026, 4, 1)));
    dlg.edDate->setText(headerDateText(QDate(2025, 12, 24)));
    dlg.syncPickerFromText();
    EXPECT_EQ(dlg.datePicker->date(), QDate(2025, 12, 24));
    dlg.edDate->setText("not a date");
    dlg.syncPickerFromText();
    EXPECT_EQ(dlg.datePicker->date(), QDate(2025, 12, 24));
    dlg.edDate->setText(headerDateText(QDate(2026, 4, 1)));

    dlg.edTestNo->setText("CPT-0043");
    dlg.edX->setText("2000.25");
    dlg.edConeNo->setText("ABCDEFGHIJKLMNOPQRST");
    dlg.edTipArea->SetValue(15);
    dlg.accept();
    const TDaneSondowania& s = state->CurrentSounding;
    EXPECT_EQ(s.TestNo, "CPT-0043");
    EXPECT_EQ(s.X, "2000.25");
    EXPECT_EQ(s.ProbeNo, "ABCDEFGHIJKLMNOP");
    EXPECT_DOUBLE_EQ(s.AT, 15);
    EXPECT_EQ(QString::fromStdString(s.Date), headerDateText(QDate(2026, 4, 1)));
    EXPECT_EQ(state->TitleData.TestNo, "CPT-0043");
    EXPECT_EQ(state->TitleData.PositionX, "X: 2000.25");
    EXPECT_EQ(state->TitleData.Page, "");  // the block was filled again
}

// OK in the header or the description without an edit leaves the test as it is, also where an edit shows
// a value rounded (the area factors, the areas, the pre-drilling depth and the density with 2 decimals)
// or shows another field (the description's project is the project number when the test has no project
// name): the test file a save writes is the same, byte for byte. An edit goes in.
TEST_F(TitleTest, TheHeaderAndTheDescriptionTakenAsShownLeaveTheTestAsItIs) {
    TDaneSondowania& s = state->CurrentSounding;
    s = sounding();
    s.Project.clear();
    s.ProjectNo = "P-17";
    s.A = 0.8123;
    s.B = 0.0105;
    s.AT = 15.1234;
    s.AS = 150.4567;
    s.Predriling = 1.234f;
    s.FirstLayerDens = 1812.5;
    FillTitleBlock(state->TitleData, s);
    const std::string before = cpdBytes(s, state->Settings);

    THeaderOptionsDlg header(*state, false, nullptr);
    header.accept();
    EXPECT_EQ(header.result(), QDialog::Accepted);
    EXPECT_EQ(cpdBytes(s, state->Settings), before);
    TTabelkaDlg description(*state, false, 100, nullptr);
    description.accept();
    EXPECT_EQ(cpdBytes(s, state->Settings), before);
    EXPECT_EQ(s.Project, "");

    THeaderOptionsDlg edited(*state, false, nullptr);
    edited.edA->setText("0.75");
    edited.edBoreholeNo->setText("BH-1");
    edited.accept();
    EXPECT_DOUBLE_EQ(s.A, 0.75);
    EXPECT_DOUBLE_EQ(s.B, 0.0105);
    EXPECT_EQ(s.BoreholeNo, "BH-1");
}

// The water table is a depth in metres or empty (none). A typed text that is no number is refused with a
// word naming it and the dialog stays open; a comma typed as the decimal point is the point. A text the
// test already had is left as it is.
TEST_F(TitleTest, TheHeaderTakesAWaterTableOnlyAsANumber) {
    const struct {
        const char* had;
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"2.5", "S04-EDIT", nullptr}, {"2.5", "1,2,3", nullptr}, {"2.5", "1,5", "1.5"},
        {"2.5", "-0.75", "-0.75"},    {"2.5", "", ""},           {"", "3", "3"},
        {"abc", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.had) + " -> " + c.typed);
        state->CurrentSounding = sounding();
        state->CurrentSounding.WaterTable = c.had;
        prompts.shown.clear();
        THeaderOptionsDlg dlg(*state, false, nullptr);
        dlg.edWaterTable->setText(QString::fromLatin1(c.typed));
        dlg.accept();
        if (c.stored) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(state->CurrentSounding.WaterTable, c.stored);
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(state->CurrentSounding.WaterTable, c.had);
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
            EXPECT_EQ(prompts.shown[0].text,
                      QStringLiteral("Water table [m] takes a number of metres with one decimal point at most (\".\" "
                                     "or \",\"): \"") +
                          QString::fromLatin1(c.typed) + QStringLiteral("\" is not taken."));
        }
    }
}

// Numbers typed key by key into the header's coordinates, ground level and probe data are read as meant (a
// comma is the decimal point) or refused with words naming the field, the dialog staying open and the test
// as it was: "20,5" never becomes 205, nor "1,2,3" 123 or 1.23.
TEST_F(TitleTest, TheHeaderReadsNumbersAsTyped) {
    const QString takes = QStringLiteral(" takes a number with one decimal point at most (\".\" or \",\"): \"");
    const QString takesMetres =
        QStringLiteral(" takes a number of metres with one decimal point at most (\".\" or \",\"): \"");
    struct Case {
        const char* field;
        const char* typed;
        const char* stored;  // nullptr: refused
        QString refusal;
    };
    const Case cases[] = {
        {"X", "20,5", "20.5", {}},
        {"X", "20.5", "20.5", {}},
        {"X", "1,2,3", nullptr, "X" + takes + "1.2,3\" is not taken."},
        {"Y", "-7,25", "-7.25", {}},
        {"Y", "1-2", nullptr, "Y" + takes + "1-2\" is not taken."},
        {"Ground level", "1,2", "1.2", {}},
        {"Ground level", "1,2,3", nullptr, "Ground level [m]" + takesMetres + "1.2,3\" is not taken."},
        {"Area factor a", "0,75", "0.75", {}},
        {"Area factor a", "1,2,3", nullptr, "Area factor a" + takes + "1.2,3\" is not taken."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        state->CurrentSounding = sounding();
        const TDaneSondowania before = state->CurrentSounding;
        prompts.shown.clear();
        THeaderOptionsDlg dlg(*state, false, nullptr);
        const std::string field = c.field;
        QLineEdit* edit = dlg.edA;
        if (field == "X") edit = dlg.edX;
        if (field == "Y") edit = dlg.edY;
        if (field == "Ground level") edit = dlg.edZ;
        typeInto(edit, QString::fromLatin1(c.typed));
        dlg.accept();
        const TDaneSondowania& s = state->CurrentSounding;
        const std::string stored = field == "X" ? s.X
                                   : field == "Y" ? s.Y
                                   : field == "Ground level" ? s.Z
                                                             : platform::formatGeneral(s.A);
        if (c.stored) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(prompts.shown.empty());
            EXPECT_EQ(stored, c.stored);
        } else {
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(prompts.shownTexts(), QStringList{c.refusal});
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(s.X, before.X);
            EXPECT_EQ(s.Y, before.Y);
            EXPECT_EQ(s.Z, before.Z);
            EXPECT_EQ(s.A, before.A);
        }
    }
    // A number the test holds outside its field's range is left to the user while the field is not edited.
    state->CurrentSounding = sounding();
    state->CurrentSounding.AT = 0;
    prompts.shown.clear();
    THeaderOptionsDlg untouched(*state, false, nullptr);
    untouched.accept();
    EXPECT_EQ(untouched.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(state->CurrentSounding.AT, 0);
}

// A test's date is read in the form its file has, whatever the locale, and the picker writes its date
// back in that form; the date's label takes the date edit as its buddy ("&Date:" shows "Date:").
TEST_F(TitleTest, TheHeaderDialogReadsTheTestsDateInTheFilesFormInAnyLocale) {
    const QLocale before;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        struct Case {
            std::string text;
            QDate date;
            QDate picked;
            std::string written;
        };
        const Case cases[] = {
            {"05.03.2026", {2026, 3, 5}, {2026, 4, 1}, "01.04.2026"},  // the field logger's form
            {"2026-03-05", {2026, 3, 5}, {2026, 4, 1}, "2026-04-01"},
            {"5.3.2026", {2026, 3, 5}, {2026, 12, 24}, "24.12.2026"},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(headerDate(c.text), std::optional<QDate>(c.date)) << c.text;
            state->CurrentSounding = sounding();
            state->CurrentSounding.Date = c.text;
            THeaderOptionsDlg dlg(*state, false, nullptr);
            EXPECT_EQ(dlg.datePicker->date(), c.date) << c.text;
            dlg.datePicker->setDate(c.picked);
            EXPECT_EQ(dlg.edDate->text().toStdString(), c.written);
            auto* label = dlg.findChild<QLabel*>(QStringLiteral("lblDate"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->buddy(), dlg.edDate);
        }
        EXPECT_EQ(headerDate("31.02.2026"), std::nullopt);
        EXPECT_EQ(headerDate("not a date"), std::nullopt);
    }
    QLocale::setDefault(before);
}

}  // namespace
