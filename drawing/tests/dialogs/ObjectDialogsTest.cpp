// The object editing dialogs, offscreen: values in, OK or Cancel, the object out.
#include "drawing/dialogs/DeleteObjectDialog.h"
#include "drawing/dialogs/DialogWidgets.h"
#include "drawing/dialogs/LineDialog.h"
#include "drawing/dialogs/ObjectDialogs.h"
#include "drawing/dialogs/ObjectListDialog.h"
#include "drawing/dialogs/SeriesDialogs.h"
#include "drawing/dialogs/TextDialog.h"

#include <controls/NumEdit.h>
#include <controls/XStrGrid.h>
#include <drawing/Axes.h>
#include <drawing/DataSeries.h>
#include <drawing/Shapes.h>
#include <drawing/TextObject.h>
#include <platform/Prompter.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace drawing;

namespace {

// The texts the presentation program hands the dialogs in English.
ObjectDialogTexts englishTexts() {
    // The texts are grouped per dialog, and each brace list fills its group's fields in
    // declaration order, so the order of the strings matters: the tests below compare window
    // titles, label prefixes and the "Error of data" message against these exact entries.
    ObjectDialogTexts t;
    t.text = {"Object-Text", "Name:", "Coordinates:", "Angle:", "Text:", "Font:", "Font name"};
    t.line = {"Line", "&Color:", "&Style", "&Name:", "Width:"};
    // The last four entries are the kind names the delete dialog puts after "Object: ": the test
    // below expects them for a text, a line, a point and a data polyline, in that order.
    t.deletion = {"Delete object ?", "Object: ", "Name: ", "Tekst", "Linia", "Punkt", "Nieznay typ"};
    // The property pane of the object list builds its lines from the "Nazwa: ", "Typ: ", "Kąt
    // obrotu: ", "Tekst: " and "Czcionka: " prefixes given here.
    t.list = {"Edit object",
              "List of objects",
              "Property of objects:",
              "&OK",
              "&Cancel",
              "Edit",
              "Delete",
              "Move selected object",
              "Nazwa: ",
              "Typ: ",
              "Kąt obrotu: ",
              "Tekst: ",
              "Czcionka: ",
              "Punkt",
              "Tekst",
              "Linia",
              "Oś X",
              "Oś Y"};
    t.polyline = {
        "Polyline", "Line", "Points", "&Name:", "&Width:", "&Color", "&Pattern", "Color", "Cancel", "Error of data"};
    t.polygon.series = {"Polygon",          "Line",  "Points", "&Name",        "Width", "&Color",
                        "&Pattern of line", "Color", "",       "Error of data"};
    t.polygon.fillPage = "Pattern";
    t.polygon.fillColour = "&Color:";
    t.polygon.sample = "Selected pattern:";
    t.polygon.patterns = "&Pattern of filler";
    t.polygon.keepPalette = "Save palette by exit";
    return t;
}

// Every dialog test gets the texts and a scripted prompter, so the messages and beeps the dialogs
// give are recorded in `prompts`, where the tests read them.
class DialogTest : public ::testing::Test {
protected:
    const ObjectDialogTexts texts = englishTexts();
    platform::ScriptedPrompter prompts;
    // Declared after `prompts`, so it is built after the prompter it points to and destroyed
    // before it.
    platform::ScopedPrompter scoped{&prompts};
};

// Runs `act` on the next modal dialog of type D once its event loop runs.
template <class D>
void whenShown(std::function<void(D&)> act) {
    // A zero timer fires only once an event loop runs, which here is the modal loop of the dialog
    // the test opens next; whenShown must therefore come before the call that shows the dialog,
    // since that call returns only when the dialog closes. If the modal widget is not a D,
    // ASSERT_NE returns from the lambda only and `act` is skipped.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

// Gives a colour as the optional the colour buttons' `choose` hooks return, as if the colour
// dialog had been answered with `c`.
std::optional<QColor> answerColour(QColor c) { return c; }

TEST_F(DialogTest, TextDialogShowsAndTakesTheFontSizeAtTheScale) {
    TTekst text(1234, 567, QStringLiteral("abc"));
    text.font.face = QStringLiteral("Arial");
    text.font.height = 100;
    TEdTekstDlg d(text, 10, texts.text);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Object-Text"));
    // 100 / 10 * 72 / 25.4 = 28.35
    EXPECT_EQ(d.lblCzcionka->text(), QStringLiteral("Arial, 28"));
    // The anchor is shown divided by the scale with the fraction dropped: 1234 / 10 = 123 and 567
    // / 10 = 56.
    EXPECT_EQ(d.EdX->Value(), 123);
    EXPECT_EQ(d.EdY->Value(), 56);

    // The hook replaces the font dialog; its checks show the dialog hands over the page height
    // already turned into points, 28.
    d.chooseFont = [](const QFont& initial, QWidget*) -> std::optional<QFont> {
        EXPECT_EQ(initial.family(), QStringLiteral("Arial"));
        EXPECT_EQ(initial.pointSize(), 28);
        QFont f(QStringLiteral("Courier New"));
        f.setPointSize(12);
        f.setBold(true);
        return f;
    };
    d.pickFont();
    EXPECT_EQ(d.lblCzcionka->text(), QStringLiteral("Courier New, 12"));
    // 12 * 10 * 25.4 / 72 = 42.33
    EXPECT_EQ(d.copy().font.height, 42);
    // setBold(true) on the chosen QFont comes back as the kBold style bit.
    EXPECT_EQ(d.copy().font.style, kBold);
    // Nothing reaches the text before OK.
    EXPECT_EQ(text.font.height, 100);
}

TEST_F(DialogTest, TextDialogOkCopiesBackAndCancelLeavesTheText) {
    TTekst text(1234, 567, QStringLiteral("abc"));
    text.font.height = 100;
    text.SetName(QStringLiteral("label"));

    // EditText runs the dialog modally, so the scripted clicks are queued first.
    whenShown<TEdTekstDlg>([](TEdTekstDlg& d) {
        d.EdTekst->setText(QStringLiteral("changed"));
        d.EdKat->setValue(45);
        d.CancelBtn->click();
    });
    // On Cancel EditText returns false, and neither the text nor its angle of 0 changes.
    EXPECT_FALSE(EditText(text, 10, texts.text, nullptr));
    EXPECT_EQ(text.text, QStringLiteral("abc"));
    EXPECT_EQ(text.GetAngle(), 0);

    whenShown<TEdTekstDlg>([](TEdTekstDlg& d) {
        // Forty characters is more than a name may hold: the name is expected cut to
        // kMaxNameLength.
        d.edNazwa->setText(QString(40, u'n'));
        d.EdTekst->setText(QStringLiteral("changed"));
        d.EdKat->setValue(-90);
        d.EdY->SetValue(20);  // X is left as shown
        d.OKBtn->click();
    });
    EXPECT_TRUE(EditText(text, 10, texts.text, nullptr));
    EXPECT_EQ(text.text, QStringLiteral("changed"));
    EXPECT_EQ(text.GetAngle(), -90);
    EXPECT_EQ(text.Name().size(), kMaxNameLength);
    // A coordinate left as shown keeps its exact value; a changed one is the value times the scale.
    EXPECT_EQ(text.x, 1234);
    EXPECT_EQ(text.y, 200);
    // No font was picked, so the height stays 100.
    EXPECT_EQ(text.font.height, 100);
}

// The anchor typed key by key is a whole number: "20,5" or "20.5" is refused naming the coordinate, the
// dialog staying open and the text as it was; "20,0" is 20.
TEST_F(DialogTest, TextDialogTakesTheAnchorAsAWholeNumberOrRefusesItByName) {
    TTekst text(1234, 567, QStringLiteral("abc"));
    TEdTekstDlg d(text, 10, texts.text);
    // The window has to be shown and active for the key clicks and the focus checks to act on it.
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Types as a user would: focus the field, let the focus change take effect, select all with
    // Ctrl+A and type over it.
    const auto type = [](QLineEdit* field, const char* typed) {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(typed));
    };
    for (const char* typed : {"20,5", "20.5"}) {
        // Cleared each round so the check sees only this round's message.
        prompts.shown.clear();
        type(d.EdX, typed);
        d.OKBtn->click();
        // OK was refused: the dialog neither accepted nor closed.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("X takes a whole number: \"") +
                                                    QString::fromLatin1(typed) + QStringLiteral("\" is not taken.")});
        // The refused field gets the focus back.
        EXPECT_TRUE(d.EdX->hasFocus());
    }
    // "20,0" is taken as 20, so x = 20 × 10 = 200; "-3" gives y = -3 × 10 = -30.
    type(d.EdX, "20,0");
    type(d.EdY, "-3");
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.copy().x, 200);
    EXPECT_EQ(d.copy().y, -30);
}

TEST_F(DialogTest, LineDialogTakesPenAndNameOnOkOnly) {
    TLinia line(0, 0, 100, 100);
    line.penColor = clBlack;
    line.SetName(QStringLiteral("edge"));

    // The same edits go to the Cancel run and the OK run, so only the button makes the difference.
    auto changeAll = [](TEdLinieDlg& d) {
        // The colour dialog is replaced by a hook that answers blue.
        d.pnKolor->choose = [](const QColor&, QWidget*) { return answerColour(QColor(0, 0, 255)); };
        d.pnKolor->click();
        d.cbStylLinii->setCurrentIndex(2);
        d.edGrubosc->setValue(4);
        d.edNazwa->setText(QStringLiteral("border"));
    };
    whenShown<TEdLinieDlg>([&](TEdLinieDlg& d) {
        changeAll(d);
        // The preview and the style list follow the controls at once.
        EXPECT_EQ(d.PaintBox->pen(), (TPen{0xFF0000, PenStyle::Dot, 4}));
        EXPECT_EQ(d.cbStylLinii->colour(), 0xFF0000u);
        d.btnCancel->click();
    });
    // Cancel returns false, and every pen field and the name keep their values.
    EXPECT_FALSE(EditLine(line, texts.line, nullptr));
    EXPECT_EQ(line.penColor, clBlack);
    EXPECT_EQ(line.penStyle, PenStyle::Solid);
    EXPECT_EQ(line.penWidth, 1);
    EXPECT_EQ(line.Name(), QStringLiteral("edge"));

    whenShown<TEdLinieDlg>([&](TEdLinieDlg& d) {
        changeAll(d);
        d.btnOK->click();
    });
    EXPECT_TRUE(EditLine(line, texts.line, nullptr));
    EXPECT_EQ(line.penColor, 0xFF0000u);
    EXPECT_EQ(line.penStyle, PenStyle::Dot);
    EXPECT_EQ(line.penWidth, 4);
    EXPECT_EQ(line.Name(), QStringLiteral("border"));
    EXPECT_EQ(line.P2.x, 100);  // the geometry is the line's own
}

TEST_F(DialogTest, DeleteConfirmationNamesTheKindAndDefaultsToCancel) {
    TTekst text(0, 0, QString());
    TLinia line(0, 0, 1, 1);
    TPunkt point(0, 0, 5, 0);
    TLiniaLamanaDanych polyline(QStringLiteral("Lamana_"));
    // Pairs each object with the kind name expected after "Object: "; the data polyline gets the
    // deletion texts' last name.
    struct Row {
        const TObiektRysowany* object;
        QString kind;
    };
    for (const Row& r :
         {Row{&text, "Tekst"}, Row{&line, "Linia"}, Row{&point, "Punkt"}, Row{&polyline, "Nieznay typ"}}) {
        TUsunFrm d(*r.object, texts.deletion);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete object ?"));
        EXPECT_EQ(d.lblObiekt->text(), QStringLiteral("Object: ") + r.kind);
        EXPECT_EQ(d.lblNazwa->text(), QStringLiteral("Name: ") + r.object->Name());
        // Cancel is the default button, so Enter declines the deletion.
        EXPECT_TRUE(d.CancelBtn->isDefault());
    }
    // ConfirmObjectDelete returns true for OK and false for Cancel.
    whenShown<TUsunFrm>([](TUsunFrm& d) { d.OKBtn->click(); });
    EXPECT_TRUE(ConfirmObjectDelete(line, texts.deletion, nullptr));
    whenShown<TUsunFrm>([](TUsunFrm& d) { d.CancelBtn->click(); });
    EXPECT_FALSE(ConfirmObjectDelete(line, texts.deletion, nullptr));
}

// The drawable list's popup commands open the real dialogs through the editor.
TEST_F(DialogTest, ListCommandsOpenTheDialogsThroughTheEditor) {
    TListaRysowana list;
    auto* line = list.AddNew(std::make_unique<TLinia>(0, 0, 100, 0));
    // A null parent and the English texts; the editor opens the real line dialog scripted below.
    DialogEditor editor(nullptr, texts);
    list.SelectItem(0);
    whenShown<TEdLinieDlg>([](TEdLinieDlg& d) {
        d.edGrubosc->setValue(6);
        d.btnOK->click();
    });
    // The selected item is a TLinia, so EditSelected goes through the editor to the line dialog,
    // whose OK gives the width 6.
    list.EditSelected(editor);
    EXPECT_EQ(line->penWidth, 6);

    // Selected again before each delete; editor.confirmation() is the callback DeleteSelected
    // asks, and only OK removes the line.
    list.SelectItem(0);
    whenShown<TUsunFrm>([](TUsunFrm& d) { d.CancelBtn->click(); });
    list.DeleteSelected(editor.confirmation());
    EXPECT_EQ(list.Count(), 1);
    list.SelectItem(0);
    whenShown<TUsunFrm>([](TUsunFrm& d) { d.OKBtn->click(); });
    list.DeleteSelected(editor.confirmation());
    EXPECT_EQ(list.Count(), 0);
}

class SeriesDialogTest : public DialogTest {
protected:
    // Two points, (1.5, 2) and (3, 4.25), added before each test.
    void SetUp() override {
        series.AddPoint(1.5, 2);
        series.AddPoint(3, 4.25);
    }
    TKrzywaDanych series{QStringLiteral("Krzywa_")};
};

TEST_F(SeriesDialogTest, PolylineDialogShowsThePointsAndReadsThemBack) {
    TEdLinLamDanychDlg d(series, texts.polyline);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Polyline"));
    // A header row and one row per point: 1 + 2 = 3 rows.
    EXPECT_EQ(d.GridD->RowCount(), 3);
    // Cells takes the column first, then the row: (1, 1) is the first point's x, shown with two
    // decimals, and (2, 2) the second point's y.
    EXPECT_EQ(d.GridD->Cells(0, 2), QStringLiteral("1"));
    EXPECT_EQ(d.GridD->Cells(1, 1), QStringLiteral("1.50"));
    EXPECT_EQ(d.GridD->Cells(2, 2), QStringLiteral("4.25"));

    // Column 1 of row 2 is the second point's x, so that point becomes (7.5, 4.25).
    d.GridD->SetCells(1, 2, QStringLiteral("7.5"));
    d.edGrubosc->setValue(3);
    d.edNazwa->setText(QStringLiteral("profile"));
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(series.Name(), QStringLiteral("profile"));
    EXPECT_EQ(series.penWidth, 3);
    ASSERT_EQ(series.PointCount(), 2);
    EXPECT_EQ(series.GetPointD(1), (std::pair<double, double>(7.5, 4.25)));
    // A grid that reads cleanly gives no message.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SeriesDialogTest, ABadPointCellKeepsTheDialogOpenWithWhatWasReadSoFar) {
    // A third point, so the bad row below has a good row above it and one after it.
    series.AddPoint(5, 6);
    TEdLinLamDanychDlg d(series, texts.polyline);
    d.edGrubosc->setValue(7);
    // Column 2 of row 2, the second point's y, gets text that is no number.
    d.GridD->SetCells(2, 2, QStringLiteral("4,x"));
    // apply returns false after one message and one beep.
    EXPECT_FALSE(d.apply());
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Error of data")});
    EXPECT_EQ(prompts.beeps, 1);
    // Properties set before the bad row and the rows above it stay in the series.
    EXPECT_EQ(series.penWidth, 7);
    ASSERT_EQ(series.PointCount(), 1);
    EXPECT_EQ(series.GetPointD(0), (std::pair<double, double>(1.5, 2)));
}

// An empty series still opens with one grid row, and that blank row adds no point.
TEST_F(SeriesDialogTest, BlankRowsAreNoPointsAndAnEmptySeriesStaysEmpty) {
    TLiniaLamanaDanych empty;
    TEdLinLamDanychDlg d(empty, texts.polyline);
    EXPECT_EQ(d.GridD->RowCount(), 2);  // the grid always shows one row
    EXPECT_TRUE(d.apply());
    EXPECT_EQ(empty.PointCount(), 0);

    TEdLinLamDanychDlg d2(series, texts.polyline);
    // Row 1 is made blank in both columns, x empty and y a single space, so it yields no point and
    // only (3, 4.25) is left.
    d2.GridD->SetCells(1, 1, QString());
    d2.GridD->SetCells(2, 1, QStringLiteral(" "));
    EXPECT_TRUE(d2.apply());
    ASSERT_EQ(series.PointCount(), 1);
    EXPECT_EQ(series.GetPointD(0), (std::pair<double, double>(3, 4.25)));
}

TEST_F(DialogTest, PolygonDialogSetsTheFillAndKeepsThePaletteWhenAsked) {
    QTemporaryDir dir;
    // The palette file lives in the temporary directory, which is removed with `dir`.
    const QString palette = dir.filePath(QStringLiteral("Paletwd.pal"));
    TPowierzchniaDanych area(QStringLiteral("Powierz_"));
    area.brushStyle = BrushStyle::Cross;
    area.AddPoint(1, 1);
    {
        TEdWielDanychDlg d(area, texts.polygon, palette);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Polygon"));
        EXPECT_EQ(d.cbStylLinii->count(), 6);
        // The area's BrushStyle::Cross is shown as the checked fill button with id 6.
        EXPECT_EQ(d.rbWypeln->checkedId(), 6);
        d.pnKolorWypeln->choose = [](const QColor&, QWidget*) { return answerColour(QColor(0, 128, 0)); };
        d.pnKolorWypeln->click();
        // Fill button 4 gives BrushStyle::FDiagonal; line style index 5 below gives
        // PenStyle::Clear.
        d.rbWypeln->button(4)->click();
        // The sample shows hatches in black, whatever the brush colour.
        EXPECT_EQ(d.ShapeWypeln->brush(), (TBrush{0x008000, BrushStyle::FDiagonal}));
        d.cbStylLinii->setCurrentIndex(5);
        // Custom colour 3 is set before apply, and with "Save palette by exit" checked apply
        // writes the custom colours to the file.
        QColorDialog::setCustomColor(3, QColor(0x12, 0x34, 0x56));
        d.cbxZachowajPalete->setChecked(true);
        ASSERT_TRUE(d.apply());
    }
    EXPECT_EQ(area.brushColor, 0x008000u);
    EXPECT_EQ(area.brushStyle, BrushStyle::FDiagonal);
    EXPECT_EQ(area.penStyle, PenStyle::Clear);
    EXPECT_EQ(area.PointCount(), 1);
    QFile f(palette);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The line for custom colour 3, (0x12, 0x34, 0x56), holds its bytes in the order 56 34 12; the
    // file has 16 line ends in all.
    EXPECT_TRUE(bytes.contains("ColorD=563412\n")) << bytes.toStdString();
    EXPECT_EQ(bytes.count('\n'), 16);

    // The next polygon dialog loads the colours back.
    QColorDialog::setCustomColor(3, Qt::white);
    TEdWielDanychDlg again(area, texts.polygon, palette);
    EXPECT_EQ(QColorDialog::customColor(3), QColor(0x12, 0x34, 0x56));
    // A missing palette file is no error.
    TEdWielDanychDlg missing(area, texts.polygon, dir.filePath(QStringLiteral("none.pal")));
    EXPECT_TRUE(prompts.shown.empty());
}

// Records what the object list asks of its editor.
class RecordingEditor : public SeriesEditor {
public:
    // The comma operator records the call, then yields true.
    bool EditLine(TLinia&) override { return calls.push_back("line"), true; }
    bool EditText(TTekst& t, int scale) override {
        calls.push_back("text " + std::to_string(scale));
        t.text = QStringLiteral("edited");
        return true;
    }
    bool EditPolylineSeries(TLiniaLamanaDanych&) override { return calls.push_back("polyline"), true; }
    bool EditPolygonSeries(TWielobokDanych&) override { return calls.push_back("polygon"), true; }
    bool ConfirmDelete(const TObiektRysowany&) override { return calls.push_back("confirm"), confirm; }
    std::vector<std::string> calls;
    bool confirm = true;
};

class ObjectListTest : public DialogTest {
protected:
    // Four objects in order: a text, a curve, an area and a line; the line keeps its default name
    // "Ln_".
    void SetUp() override {
        auto t = std::make_unique<TTekst>(1234, 567, QStringLiteral("Hello"));
        t->SetName(QStringLiteral("title"));
        t->SetAngle(90);
        t->font.face = QStringLiteral("Arial");
        t->font.height = 100;
        list.Add(std::move(t));
        list.Add(std::make_unique<TKrzywaDanych>(QStringLiteral("curve")));
        list.Add(std::make_unique<TPowierzchniaDanych>(QStringLiteral("area")));
        list.Add(std::make_unique<TLinia>(0, 0, 1, 1));
    }
    // names() reads the list and boxNames() the dialog's list box; when the two are equal the box
    // shows the list in its current order.
    QStringList names() const {
        QStringList n;
        for (int i = 0; i < list.Count(); ++i) n << list.GetItem(i)->Name();
        return n;
    }
    static QStringList boxNames(const TWybObiektDlg& d) {
        QStringList n;
        for (int i = 0; i < d.lbObiekty->count(); ++i) n << d.lbObiekty->item(i)->text();
        return n;
    }
    TListaRysowana list;
    RecordingEditor editor;
};

TEST_F(ObjectListTest, ChoosingShowsTheObjectsProperties) {
    TWybObiektDlg d(list, kEditObjects, 10, editor, texts.list);
    EXPECT_EQ(boxNames(d), names());
    // Nothing is chosen until choose() is called.
    EXPECT_EQ(d.chosen(), -1);
    // The text's properties: X = 1234 / 10 = 123, Y = 56, the angle 90, and the font height 100
    // shown as Arial, 28 at the scale of 10.
    d.choose(0);
    EXPECT_EQ(
        d.mmWlasnosci->toPlainText(),
        QStringLiteral("Nazwa: title\nTyp: Tekst\nX = 123\nY = 56\nKąt obrotu: 90\nTekst: Hello\nCzcionka: Arial, 28"));
    d.choose(3);
    EXPECT_EQ(d.mmWlasnosci->toPlainText(), QStringLiteral("Nazwa: Ln_\nTyp: Linia"));
    d.choose(1);
    // For a curve the pane shows an empty kind after "Typ: ".
    EXPECT_EQ(d.mmWlasnosci->toPlainText(), QStringLiteral("Nazwa: curve\nTyp: "));
}

TEST_F(ObjectListTest, EditOpensTheDialogOfTheKindAndRefreshes) {
    TWybObiektDlg d(list, kEditObjects, 10, editor, texts.list);
    // With nothing chosen the editor is not called.
    d.editChosen();  // nothing chosen
    for (int i : {0, 1, 2, 3}) {
        d.choose(i);
        d.editChosen();
    }
    // The text goes to EditText with the dialog's scale of 10, the curve to EditPolylineSeries and
    // the area to EditPolygonSeries; the line chosen last records no call.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"text 10", "polyline", "polygon"}));
    d.choose(0);
    // After an edit the pane is refreshed with the new text.
    EXPECT_TRUE(d.mmWlasnosci->toPlainText().contains(QStringLiteral("Tekst: edited")));
}

TEST_F(ObjectListTest, MovingFollowsTheChosenObjectAndBeepsAtTheEnds) {
    TWybObiektDlg d(list, kEditObjects, 10, editor, texts.list);
    d.moveChosen(+1);  // nothing chosen
    d.choose(0);
    d.moveChosen(-1);  // first entry up
    // Two beeps: one for the move with nothing chosen, one for moving the first entry up.
    EXPECT_EQ(prompts.beeps, 2);
    EXPECT_EQ(names(), (QStringList{"title", "curve", "area", "Ln_"}));

    // The down button moves "title" from 0 to 1, and the choice follows it.
    d.btnDol->click();
    EXPECT_EQ(d.chosen(), 1);
    EXPECT_EQ(names(), (QStringList{"curve", "title", "area", "Ln_"}));
    EXPECT_EQ(boxNames(d), names());
    d.choose(3);
    // Moving the last entry down gives the third beep; the up button then moves "Ln_" from 3 to 2.
    d.moveChosen(+1);
    EXPECT_EQ(prompts.beeps, 3);
    d.btnGora->click();
    EXPECT_EQ(names(), (QStringList{"curve", "title", "Ln_", "area"}));
    EXPECT_EQ(boxNames(d), names());
}

TEST_F(ObjectListTest, DeleteRemovesOnlyWhatTheListDeleted) {
    TWybObiektDlg d(list, kEditObjects, 10, editor, texts.list);
    d.deleteChosen();  // nothing chosen: nothing asked
    EXPECT_TRUE(editor.calls.empty());
    d.choose(1);
    // Declined, so the list keeps its four objects.
    editor.confirm = false;
    d.deleteChosen();
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(boxNames(d), names());
    editor.confirm = true;
    d.deleteChosen();
    EXPECT_EQ(names(), (QStringList{"title", "area", "Ln_"}));
    EXPECT_EQ(boxNames(d), names());
    // After a deletion nothing is chosen and the pane is cleared.
    EXPECT_EQ(d.chosen(), -1);
    EXPECT_TRUE(d.mmWlasnosci->toPlainText().isEmpty());
}

// Series drawn with the mouse on the page (values in millimetres of the page) are picked near their
// line, or inside a polygon, and edited and deleted through the list like texts.
TEST_F(ObjectListTest, ADrawnSeriesIsPickedOnThePageAndEditedAndDeletedThere) {
    // The axes map values in millimetres to page units of 0.1 mm, so a value of 10 lies at page
    // 100.
    TOsRzeczywistaX x(kLinearScale, 0, 2100, 0, 0, 210);
    TOsRzeczywistaY y(kLinearScale, 0, 2970, 0, 0, 297);
    TListaRysowana series;
    auto line = std::make_unique<TLiniaLamanaDanych>(QStringLiteral("Lamana_"));
    auto polygon = std::make_unique<TWielobokDanych>(QStringLiteral("Wielbk_"));
    // The cast lets one loop give both series the same axes.
    for (TLiniaLamanaDanych* s : {line.get(), static_cast<TLiniaLamanaDanych*>(polygon.get())}) {
        s->axisX = &x;
        s->axisY = &y;
    }
    line->AddPoint(10, 10);  // page (100, 100) to (500, 100)
    line->AddPoint(50, 10);
    // The polygon's corners lie at page (1000, 2000) to (1400, 2400).
    for (auto [px, py] : {std::pair{100, 200}, {140, 200}, {140, 240}, {100, 240}}) polygon->AddPoint(px, py);
    series.Add(std::move(line));
    series.Add(std::move(polygon));

    struct Case {
        int x, y, hit;
    };
    // A point 15 page units (1.5 mm) from the line hits it and one 30 units (3 mm) away does not;
    // a point on the polygon's outline counts as inside.
    const Case cases[] = {
        {300, 100, 0},    // on the line
        {300, 115, 0},    // 1.5 mm beside it
        {300, 130, -1},   // 3 mm beside it
        {600, 100, -1},   // past its end
        {1200, 2200, 1},  // inside the polygon
        {1000, 2200, 1},  // on its outline
        {800, 2200, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(series.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

    series.SelectItem(series.HitTest(300, 100));
    series.EditSelected(editor);
    series.SelectItem(series.HitTest(1200, 2200));
    series.EditSelected(editor);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"polyline", "polygon"}));
    series.SelectItem(series.HitTest(300, 100));
    // DeleteSelected takes any callable from an object to bool; here it is the recording editor's
    // answer, true.
    series.DeleteSelected([this](const TObiektRysowany& o) { return editor.ConfirmDelete(o); });
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series.GetItem(0)->Name(), QStringLiteral("Wielbk_"));
}

TEST_F(ObjectListTest, ModesShowTheirButtonsAndOnlyChoiceReturnsAnIndex) {
    {
        TWybObiektDlg edit(list, kEditObjects, 10, editor, texts.list);
        // isVisibleTo works on dialogs never shown: the edit mode has no Cancel and shows Edit,
        // while the choice mode shows Cancel and hides Delete.
        EXPECT_FALSE(edit.CancelBtn->isVisibleTo(&edit));
        EXPECT_TRUE(edit.btnEdytuj->isVisibleTo(&edit));
        TWybObiektDlg choose(list, kChooseObject, 10, editor, texts.list);
        EXPECT_TRUE(choose.CancelBtn->isVisibleTo(&choose));
        EXPECT_FALSE(choose.btnUsun->isVisibleTo(&choose));
    }
    whenShown<TWybObiektDlg>([](TWybObiektDlg& d) {
        d.choose(2);
        d.OKBtn->click();
    });
    // In the choice mode OK returns the chosen index, 2, and Cancel returns -1.
    EXPECT_EQ(ShowObjectListDialog(list, kChooseObject, 10, texts, nullptr), 2);
    whenShown<TWybObiektDlg>([](TWybObiektDlg& d) {
        d.choose(2);
        d.CancelBtn->click();
    });
    EXPECT_EQ(ShowObjectListDialog(list, kChooseObject, 10, texts, nullptr), -1);
    whenShown<TWybObiektDlg>([](TWybObiektDlg& d) {
        d.choose(2);
        d.OKBtn->click();
    });
    // In the edit mode the call returns -1 even after OK with an entry chosen.
    EXPECT_EQ(ShowObjectListDialog(list, kEditObjects, 10, texts, nullptr), -1);
}

}  // namespace
