// The number edits: value, formatting, leaving the field, painting.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "controls/NumEdit.h"
#include "platform/Prompter.h"

using namespace controls;

namespace {

// A shown, active window with two float edits, an integer edit and a button.
class NumEditWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        a = new TFEdit;
        b = new TFEdit;
        i = new TIEdit;
        button = new QPushButton(QStringLiteral("OK"));
        // As the dialogs that confirm with numbersTaken set them.
        for (NumberEdit* e : std::initializer_list<NumberEdit*>{a, b, i}) e->SetKeepsSeparators(true);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(i),
                           static_cast<QWidget*>(button)})
            layout->addWidget(w);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Gives `from` the focus, then tries to move it to `to`; returns who has it.
    QWidget* leave(QWidget* from, QWidget* to) {
        from->setFocus();
        EXPECT_TRUE(from->hasFocus());
        to->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget();
    }

    std::unique_ptr<QWidget> window;
    TFEdit* a = nullptr;
    TFEdit* b = nullptr;
    TIEdit* i = nullptr;
    QPushButton* button = nullptr;
};

// The leftmost and rightmost columns holding text-coloured pixels.
std::pair<int, int> inkColumns(const QImage& img, const QRect& inside) {
    int left = -1, right = -1;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (qGray(img.pixel(x, y)) < 128) {
                if (left < 0) left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}

}  // namespace

TEST(NumEditTest, Defaults) {
    TFEdit f;
    EXPECT_EQ(f.text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.Value(), 0);
    EXPECT_EQ(f.Precision(), 9);
    EXPECT_EQ(f.Digits(), 2);
    EXPECT_EQ(f.Format(), TFloatFormat::ffFixed);
    EXPECT_EQ(f.Minimum(), -1000000);
    EXPECT_EQ(f.Maximum(), 1000000);
    EXPECT_EQ(f.Alignment(), TAlignment::taRightJustify);

    TIEdit n;
    EXPECT_EQ(n.text(), QStringLiteral("0"));
    EXPECT_EQ(n.Minimum(), -32000);
    EXPECT_EQ(n.Maximum(), 32000);
    EXPECT_EQ(n.Precision(), 9);
    EXPECT_EQ(n.Alignment(), TAlignment::taRightJustify);
}

TEST(NumEditTest, ValueReadsTheTextAndWritesFormattedText) {
    TFEdit f;
    f.SetValue(3);
    EXPECT_EQ(f.text(), QStringLiteral("3.00"));
    f.setText(QStringLiteral(" -1.25e2 "));
    EXPECT_EQ(f.Value(), -125);
    f.setText(QStringLiteral("1,5"));  // as typed, the comma is the point
    EXPECT_EQ(f.Value(), 1.5);
    for (const char* bad : {"abc", "1,5,5", "1.5,", "", "1.5.2", "1e999"}) {
        f.setText(QString::fromLatin1(bad));
        EXPECT_EQ(f.Value(), 0) << bad;
    }
    f.SetDigits(1);  // a plain store: the shown text stays
    f.SetValue(150);
    EXPECT_EQ(f.text(), QStringLiteral("150.0"));

    TIEdit n;
    n.SetValue(-42);
    EXPECT_EQ(n.text(), QStringLiteral("-42"));
    n.setText(QStringLiteral("20,0"));
    EXPECT_EQ(n.Value(), 20);
    for (const char* bad : {"1.5", "20,5", "x", "99999999999", ""}) {
        n.setText(QString::fromLatin1(bad));
        EXPECT_EQ(n.Value(), 0) << bad;
    }
}

TEST_F(NumEditWindow, LeavingTheFieldReformatsAndKeepsTheFocusWhileOutOfRange) {
    struct Case {
        const char* text;
        double min, max;
        QString shown;  // after leaving
        bool keeps;
    };
    const Case cases[] = {
        {"0", 0.01, 100, QStringLiteral("0.00"), true},
        {"100", 0.01, 100, QStringLiteral("100.00"), false},
        {"100.004", 0.01, 100, QStringLiteral("100.00"), false},
        {"100.006", 0.01, 100, QStringLiteral("100.01"), true},
        {"abc", -1000000, 1000000, QStringLiteral("abc"), false},  // no number: left as typed
        {"1.5,5", -1000000, 1000000, QStringLiteral("1.5,5"), false},
        {"-7", -5, 5, QStringLiteral("-7.00"), true},
    };
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        a->SetMinimum(c.min);
        a->SetMaximum(c.max);
        a->setText(QString::fromLatin1(c.text));
        QWidget* focus = leave(a, button);
        EXPECT_EQ(a->text(), c.shown);
        EXPECT_EQ(focus, c.keeps ? static_cast<QWidget*>(a) : static_cast<QWidget*>(button));
    }
    EXPECT_EQ(prompter.beeps, 0);  // no message, no beep
    EXPECT_TRUE(prompter.shown.empty());

    // An edit whose dialog does not refuse its text on OK shows what it reads.
    a->setText(QStringLiteral("1"));  // within its range: it lets the focus go
    b->SetKeepsSeparators(false);
    b->setText(QStringLiteral("abc"));
    leave(b, button);
    EXPECT_EQ(b->text(), QStringLiteral("0.00"));
}

TEST_F(NumEditWindow, EnteringAFieldSelectsItsValueSoTypingReplacesIt) {
    a->SetValue(0);
    i->SetValue(20);
    const struct {
        Qt::FocusReason reason;
    } reasons[] = {{Qt::TabFocusReason},
                   {Qt::BacktabFocusReason},
                   {Qt::ShortcutFocusReason},
                   {Qt::MouseFocusReason},
                   {Qt::OtherFocusReason}};
    for (const auto& r : reasons) {
        button->setFocus();
        a->setFocus(r.reason);
        QApplication::processEvents();
        EXPECT_EQ(a->selectedText(), QStringLiteral("0.00")) << int(r.reason);
    }
    QTest::keyClicks(a, QStringLiteral("12"));
    EXPECT_EQ(a->text(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(a->Value(), 12.0);
    // A selected value takes a sign or a point in its place, which the whole text would refuse.
    a->SetValue(-1.5);
    a->selectAll();
    QTest::keyClicks(a, QStringLiteral("-.5"));
    EXPECT_EQ(a->text(), QStringLiteral("-.5"));
    i->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(i, QStringLiteral("-35"));
    EXPECT_EQ(i->text(), QStringLiteral("-35"));
    // A window that becomes active again keeps the caret where it was.
    button->setFocus();
    a->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(a->hasSelectedText());
}

// "0,8" typed into an emptied field reads 0.8, with the comma key or the keypad's decimal key; a comma
// where the number has its point already is refused with a beep, as a second point is.
TEST_F(NumEditWindow, ACommaTypedIsTheDecimalPoint) {
    const struct {
        const char* typed;
        Qt::KeyboardModifiers mods;
        QString text;  // as typed
        double value;
        int beeps;
        QString shown;  // after leaving
    } cases[] = {
        {"0,8", Qt::NoModifier, QStringLiteral("0.8"), 0.8, 0, QStringLiteral("0.80")},
        {"0,8", Qt::KeypadModifier, QStringLiteral("0.8"), 0.8, 0, QStringLiteral("0.80")},
        {"-1,25", Qt::NoModifier, QStringLiteral("-1.25"), -1.25, 0, QStringLiteral("-1.25")},
        // A second separator stays as typed, so no digit joins the fraction unseen.
        {"1,5,5", Qt::NoModifier, QStringLiteral("1.5,5"), 0, 0, QStringLiteral("1.5,5")},
        {"1.5,", Qt::KeypadModifier, QStringLiteral("1.5,"), 0, 0, QStringLiteral("1.5,")},
    };
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.mods ? " on the keypad" : ""));
        button->setFocus();
        a->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();  // entering selects the value
        prompter.beeps = 0;
        QTest::keyClicks(a, QString::fromLatin1(c.typed), c.mods);
        EXPECT_EQ(a->text(), c.text);
        EXPECT_DOUBLE_EQ(a->Value(), c.value);
        EXPECT_EQ(prompter.beeps, c.beeps);
        EXPECT_EQ(leave(a, button), button);
        EXPECT_EQ(a->text(), c.shown);
    }
}

// Text pasted from the edit's menu or dropped on it takes a comma as the paste key does.
TEST_F(NumEditWindow, PastedFromTheMenuOrDroppedACommaIsThePointOrRefused) {
    const struct {
        QString before;
        QString outside;  // pasted or dropped
        QString after;
        int beeps;
    } cases[] = {
        {QString(), QStringLiteral("0,8"), QStringLiteral("0.8"), 0},
        {QStringLiteral("1"), QStringLiteral(",25"), QStringLiteral("1.25"), 0},
        {QStringLiteral("1.5"), QStringLiteral("2,5"), QStringLiteral("1.5"), 1},
        {QString(), QStringLiteral("1,2,3"), QString(), 1},
        {QStringLiteral("4"), QStringLiteral("2.5"), QStringLiteral("42.5"), 0},
    };
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " + " + c.outside.toStdString());
        // The menu's Paste, the caret at the end.
        a->setFocus();
        QApplication::processEvents();  // the selection made on entry, before the text is set
        a->setText(c.before);
        QGuiApplication::clipboard()->setText(c.outside);
        prompter.beeps = 0;
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), a->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(a, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        EXPECT_EQ(a->text(), c.after);
        EXPECT_EQ(prompter.beeps, c.beeps);

        // Dragged in and dropped behind the text.
        button->setFocus();
        a->setText(c.before);
        prompter.beeps = 0;
        QMimeData mime;
        mime.setText(c.outside);
        const QPoint end(a->width() - 2, a->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(a, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(a, &drop);
        EXPECT_EQ(a->text(), c.after);
        EXPECT_EQ(prompter.beeps, c.beeps);
        EXPECT_EQ(drop.isAccepted(), c.beeps == 0);
    }
}

// A refused character comes with a word at the field, naming it (by its label) and what it takes; a
// refused separator never lets the digits around it join.
TEST_F(NumEditWindow, ARefusedCharacterIsNamedAtTheField) {
    auto* label = new QLabel(QStringLiteral("M&easured interval [mm]:"), window.get());
    label->setBuddy(i);
    i->SetTakes(QStringLiteral("whole millimetres"));
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    const struct {
        NumberEdit* edit;
        const char* typed;
        QString text;
        QString word;  // shown at the field after the last key; empty: none
    } cases[] = {
        {i, "2a", QStringLiteral("2"),
         QStringLiteral("Measured interval [mm] takes whole millimetres: \"a\" is not taken.")},
        {i, "20,5", QStringLiteral("20,5"), QString()},  // kept, refused when confirmed
        {a, "1x", QStringLiteral("1"),
         QStringLiteral("This field takes a number with one decimal point at most (\".\" or \",\"): \"x\" is not "
                        "taken.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.edit->setFocus(Qt::TabFocusReason);
        c.edit->clear();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), c.text);
        EXPECT_EQ(c.edit->ShownRefusal(), c.word);
    }
}

// Confirming refuses a field whose text is no number, or a number out of range, with the words that
// name it, and gives it the focus; a field that reads passes reformatted.
TEST_F(NumEditWindow, NumbersTakenRefusesAFieldByName) {
    i->SetFieldName(QStringLiteral("Measured interval [mm]"));
    i->SetTakes(QStringLiteral("whole millimetres"));
    i->SetMinimum(10);
    a->SetFieldName(QStringLiteral("Water table [m]"));
    const struct {
        QString intText, floatText;
        bool taken;
        QString message;
        QWidget* focus;
    } cases[] = {
        {QStringLiteral("20,0"), QStringLiteral("1,5"), true, QString(), nullptr},
        {QStringLiteral("20,5"), QStringLiteral("1"), false,
         QStringLiteral("Measured interval [mm] takes whole millimetres: \"20,5\" is not taken."), i},
        {QStringLiteral("5"), QStringLiteral("1"), false,
         QStringLiteral("Measured interval [mm] takes whole millimetres from 10 to 32000: \"5\" is not taken."), i},
        {QStringLiteral("20"), QStringLiteral("1.5,5"), false,
         QStringLiteral("Water table [m] takes a number with one decimal point at most (\".\" or \",\"): \"1.5,5\" "
                        "is not taken."),
         a},
        {QString(), QStringLiteral("1"), false,
         QStringLiteral("Measured interval [mm] takes whole millimetres: \"\" is not taken."), i},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intText.toStdString() + " / " + c.floatText.toStdString());
        platform::ScriptedPrompter prompter;
        platform::ScopedPrompter scope(&prompter);
        button->setFocus();
        i->setText(c.intText);
        a->setText(c.floatText);
        EXPECT_EQ(numbersTaken({i, a}), c.taken);
        EXPECT_EQ(prompter.shownTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.focus) {
            EXPECT_TRUE(c.focus->hasFocus());
        } else {
            EXPECT_EQ(i->text(), QStringLiteral("20"));  // reformatted as they passed
            EXPECT_EQ(a->text(), QStringLiteral("1.50"));
        }
    }
    i->setText(QString());
    EXPECT_TRUE(numbersTaken({i}, true));  // an empty field may stay empty where the dialog allows it
}

TEST_F(NumEditWindow, CtrlASelectsTheWholeText) {
    for (CharEdit* e : std::initializer_list<CharEdit*>{a, i}) {
        e->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        e->setCursorPosition(1);
        e->deselect();
        platform::ScriptedPrompter beeps;
        platform::ScopedPrompter scope(&beeps);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(e->selectedText(), e->text());
        EXPECT_EQ(beeps.beeps, 0);  // not a refused character
    }
}

TEST_F(NumEditWindow, AStoredValueShowsWithTheDefaultDigitsUntilTheFieldIsLeft) {
    a->SetValue(150);  // a form sets Value before Digits
    a->SetDigits(1);
    EXPECT_EQ(a->text(), QStringLiteral("150.00"));
    leave(a, button);
    EXPECT_EQ(a->text(), QStringLiteral("150.0"));
}

TEST_F(NumEditWindow, IntegerEditLeavesOnlyWithinItsRange) {
    i->setText(QStringLiteral("40000"));
    EXPECT_EQ(leave(i, button), i);
    i->setText(QStringLiteral("+017"));
    EXPECT_EQ(leave(i, button), button);
    EXPECT_EQ(i->text(), QStringLiteral("17"));
}

TEST_F(NumEditWindow, TwoInvalidFieldsDoNotThrowTheFocusToAndFro) {
    a->SetMinimum(1);
    b->SetMinimum(1);
    a->setText(QStringLiteral("0"));
    b->setText(QStringLiteral("0"));
    int exitsA = 0, exitsB = 0;
    a->OnExit = [&](NumberEdit*) { ++exitsA; };
    b->OnExit = [&](NumberEdit*) { ++exitsB; };

    EXPECT_EQ(leave(a, b), a);  // a keeps it; b, which lost it back to a, does not pull
    EXPECT_EQ(exitsA, 1);
    EXPECT_LE(exitsB, 1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), a);

    a->setText(QStringLiteral("2"));
    EXPECT_EQ(leave(a, b), b);  // now valid: the focus moves on
    EXPECT_EQ(a->text(), QStringLiteral("2.00"));
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), b);  // and b, invalid, keeps it
}

TEST_F(NumEditWindow, OnExitSeesTheReformattedText) {
    QString seen;
    a->OnExit = [&](NumberEdit* sender) { seen = sender->text(); };
    a->setText(QStringLiteral("2.5"));
    leave(a, button);
    EXPECT_EQ(seen, QStringLiteral("2.50"));
}

TEST_F(NumEditWindow, RightAlignedTextWhileUnfocusedAndTheEditsOwnPaintingWhileFocused) {
    a->resize(200, a->height());
    a->setText(QStringLiteral("12.50"));
    button->setFocus();
    QApplication::processEvents();
    const QImage unfocused = a->grab().toImage();
    const QRect inside = a->rect().adjusted(1, 1, -2, -2);
    const auto [l1, r1] = inkColumns(unfocused, inside);
    const int rightEdge = a->rect().right();  // the frame's column
    ASSERT_GE(r1, 0);
    EXPECT_LE(r1, rightEdge - a->Margin());
    EXPECT_GE(r1, rightEdge - a->Margin() - 4);

    a->SetAlignment(TAlignment::taCenter);
    const auto [lc, rc] = inkColumns(a->grab().toImage(), inside);
    EXPECT_NEAR((lc + rc) / 2.0, a->width() / 2.0, 3);

    a->SetAlignment(TAlignment::taRightJustify);
    a->setFocus();
    QApplication::processEvents();
    const auto [l2, r2] = inkColumns(a->grab().toImage(), inside.adjusted(3, 3, -3, -3));
    ASSERT_GE(l2, 0);
    EXPECT_LT(l2, a->width() / 3);  // the edit's normal left-aligned text
}

TEST(NumEditTest, MarginFollowsTheFont) {
    TFEdit f;
    QFont big = f.font();
    big.setPixelSize(80);
    f.setFont(big);
    const int appHeight = QFontMetrics(QApplication::font()).height();
    EXPECT_EQ(f.Margin(), std::min(appHeight, QFontMetrics(big).height()) / 4);
    QFont tiny = f.font();
    tiny.setPixelSize(4);
    f.setFont(tiny);
    EXPECT_EQ(f.Margin(), std::min(appHeight, QFontMetrics(tiny).height()) / 4);
}
