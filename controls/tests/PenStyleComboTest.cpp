// The pen-style box: its list, its value and its events.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <string>
#include <vector>

#include "controls/PenStyleCombo.h"

using namespace controls;

namespace {

// Collects every item's display text in index order, so a whole list can be checked with one
// comparison.
QStringList texts(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

}  // namespace

// Item i stands for TPenStyle value i across all kPenStyleCount items, and a new box starts at
// index 0, so its value is psSolid.
TEST(PenStyleComboTest, ListsTheSevenStylesWithCustomNames) {
    TPenStyleCombo box;
    EXPECT_EQ(texts(box), (QStringList{"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "InsideFrame"}));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.StyleValue(), TPenStyle::psSolid);
    for (int i = 0; i < kPenStyleCount; ++i) EXPECT_EQ(box.ItemStyle(i), static_cast<TPenStyle>(i));

    box.SetStyleValue(TPenStyle::psDot);
    // Only three names are given and the second is empty: "A" and "C" replace items 0 and 2, while
    // item 1 and items 3 to 6 keep their default names. Because psDot (index 2) stays selected
    // after the refill, the current text becomes "C".
    box.SetStyleNames({"A", "", "C"});
    EXPECT_EQ(texts(box), (QStringList{"A", "Dash", "C", "DashDot", "DashDotDot", "Clear", "InsideFrame"}));
    EXPECT_EQ(box.StyleValue(), TPenStyle::psDot);  // reselected after the refill
    EXPECT_EQ(box.currentText(), QStringLiteral("C"));
}

// Each arrow-key step fires OnChange, which already sees the new value, and then OnClick. Two
// steps give two pairs, in that order.
TEST(PenStyleComboTest, ChoosingAnItemFiresOnChangeOnceThenOnClick) {
    TPenStyleCombo box;
    std::vector<std::string> events;
    box.OnChange = [&](TPenStyleCombo* b) {
        events.push_back("change " + penStyleName(b->StyleValue()).toStdString());
    };
    box.OnClick = [&](TPenStyleCombo*) { events.push_back("click"); };

    QTest::keyClick(&box, Qt::Key_Down);  // Solid -> Dash
    QTest::keyClick(&box, Qt::Key_Down);  // Dash -> Dot
    EXPECT_EQ(box.StyleValue(), TPenStyle::psDot);
    EXPECT_EQ(events, (std::vector<std::string>{"change Dash", "click", "change Dot", "click"}));

    events.clear();
    // Setting the value from code fires only OnChange, and only when the value differs; OnClick
    // never appears here.
    box.SetStyleValue(TPenStyle::psDot);  // already selected: nothing
    EXPECT_TRUE(events.empty());
    box.SetStyleValue(TPenStyle::psDashDotDot);
    EXPECT_EQ(box.currentIndex(), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"change DashDotDot"}));

    events.clear();
    // A value with no item clears the selection to -1, but StyleValue still reports 9, and the
    // change fires once.
    box.SetStyleValue(static_cast<TPenStyle>(9));  // no such item: the selection goes
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.StyleValue(), static_cast<TPenStyle>(9));
    EXPECT_EQ(events.size(), 1u);
}

// In the editable style the value is read from the edit text. Text that matches an item's name
// gives that item's style; a number gives its value, with only its low byte kept (263 = 256 + 7
// gives 7); any other text leaves the value alone. The value changes three times (Dash, 3, 7), and
// "xyz" adds no change.
TEST(PenStyleComboTest, AnEditableBoxReadsItsText) {
    TPenStyleCombo box;
    box.SetStyle(TStyleComboBoxStyle::csDropDown);
    ASSERT_TRUE(box.isEditable());
    EXPECT_EQ(box.StyleValue(), TPenStyle::psSolid);
    int changes = 0;
    box.OnChange = [&](TPenStyleCombo*) { ++changes; };

    struct Case {
        const char* text;
        TPenStyle value;
    };
    const Case cases[] = {
        {"Dash", TPenStyle::psDash},         // an item's text
        {"3", TPenStyle::psDashDot},         // a number
        {"263", static_cast<TPenStyle>(7)},  // its low byte
        {"xyz", static_cast<TPenStyle>(7)},  // neither: the value stays
    };
    for (const Case& c : cases) {
        box.lineEdit()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(box.StyleValue(), c.value) << c.text;
    }
    EXPECT_EQ(changes, 3);

    // A value with no item empties the edit text; a value with an item shows that item's name.
    box.SetStyleValue(static_cast<TPenStyle>(12));
    EXPECT_EQ(box.currentText(), QString());
    box.SetStyleValue(TPenStyle::psClear);
    EXPECT_EQ(box.currentText(), QStringLiteral("Clear"));
}

// The item height is the font height plus one, but never below 9. A 2-pixel font therefore gives
// 9, and a 30-pixel font gives its metrics height + 1.
TEST(PenStyleComboTest, ItemsAreAtLeastNinePixelsHigh) {
    TPenStyleCombo box;
    QFont tiny = box.font();
    tiny.setPixelSize(2);
    box.setFont(tiny);
    EXPECT_EQ(box.GetItemHeight(), 9);
    QFont big = box.font();
    big.setPixelSize(30);
    box.setFont(big);
    EXPECT_EQ(box.GetItemHeight(), QFontMetrics(big).height() + 1);
    EXPECT_EQ(box.StyleValue(), TPenStyle::psSolid);  // the refill keeps the value
}

// The expected layout of a selected item: a white sample box 42 pixels wide from x = 2 (x 2 to 43)
// holds the line, the highlight colour starts at x = 44, and the name is drawn somewhere in x 48
// to 119.
TEST(PenStyleComboTest, DrawsTheSampleLineBesideTheName) {
    TPenStyleCombo box;
    QImage img(200, 20, QImage::Format_RGB32);
    img.fill(Qt::gray);
    {
        QPainter p(&img);
        box.DrawItem(p, 0, QRect(0, 0, 200, 20), true);
    }
    // (2 + 17 + 1) / 2 = 10, the row on which the sample line is checked.
    const int midY = (2 + 17 + 1) / 2;
    EXPECT_EQ(QColor(img.pixel(2, 3)), QColor(Qt::white));                               // the sample box
    for (int x = 2; x < 2 + 42; x += 5) EXPECT_LT(qGray(img.pixel(x, midY)), 100) << x;  // solid line
    EXPECT_EQ(QColor(img.pixel(2 + 41, 3)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(2 + 42, 3)), box.palette().color(QPalette::Highlight));  // beyond the box
    bool text = false;
    const QColor highlight = box.palette().color(QPalette::Highlight);
    for (int x = 48; x < 120 && !text; ++x)
        for (int y = 0; y < 20 && !text; ++y) text = QColor(img.pixel(x, y)) != highlight;
    EXPECT_TRUE(text);

    // Item 5 (Clear) is drawn unselected with names switched off, so both the middle of the row
    // and the far right must stay white: no line and no text.
    box.SetDisplayNames(false);
    img.fill(Qt::gray);
    {
        QPainter p(&img);
        box.DrawItem(p, 5, QRect(0, 0, 200, 20), false);  // Clear: no line, no name
    }
    EXPECT_EQ(QColor(img.pixel(100, midY)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(196, midY)), QColor(Qt::white));
}
