// The character filters of TSelEdit, TFEdit and TIEdit, driven by key events, with a beep counter.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "controls/NumEdit.h"
#include "controls/SelEdit.h"
#include "platform/Prompter.h"

using namespace controls;

namespace {

// Types single keys into TSelEdit, TFEdit and TIEdit placed in an active window, then checks the
// resulting text and how many beeps the edit made. Each table row gives the text and caret before
// the key, the key and its modifiers, any clipboard text for a paste, and the expected text and
// beep count; run applies one row. The fixture installs a ScriptedPrompter for each test so beeps
// are counted on it. The tables cover enabled and disabled character lists, the number rules, the
// comma taken as a point, kept separators, read-only edits, the owner's OnKeyPress hook and the
// editing shortcuts.
struct KeyCase {
    const char* name;
    QString text;  // before the key
    int caret;     // -1: the whole text selected
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString clipboard;  // for paste keys
    QString expected;   // after the key
    // Beeps the prompter should count for this single key.
    int beeps;
};

constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
// The decimal key of the keypad, which types a comma on many keyboard layouts.
constexpr auto Keypad = Qt::KeypadModifier;

// A shown, active window holding the edit, so that the edit has the focus as when a user types.
class KeyTableTest : public ::testing::Test {
protected:
    // The ScopedPrompter keeps the scripted prompter installed from SetUp to TearDown, so every
    // beep in a test lands in prompter.beeps; resetting it in TearDown ends the scope while the
    // prompter still exists.
    void SetUp() override { prompterScope = std::make_unique<platform::ScopedPrompter>(&prompter); }
    void TearDown() override { prompterScope.reset(); }

    template <typename Edit>
    Edit* place(Edit* edit) {
        // Each call builds a fresh window, and assigning it destroys the previous window with the
        // edit placed there; adding the edit to the layout makes the window its parent.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        window->show();
        window->activateWindow();
        // Waiting for the window to become active lets setFocus give the edit the keyboard focus,
        // so key clicks reach it as typing does.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus();
        return edit;
    }

    void run(QLineEdit* edit, const KeyCase& c) {
        SCOPED_TRACE(c.name);
        edit->setText(c.text);
        // A negative caret selects the whole text, so the key replaces it.
        if (c.caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(c.caret);
        // A null clipboard field leaves the clipboard as it was; only the paste rows set it.
        if (!c.clipboard.isNull()) QGuiApplication::clipboard()->setText(c.clipboard);
        // Beeps are counted for each row separately.
        prompter.beeps = 0;
        QTest::keyClick(edit, c.key, c.mods);
        EXPECT_EQ(edit->text(), c.expected);
        EXPECT_EQ(prompter.beeps, c.beeps);
    }

    platform::ScriptedPrompter prompter;
    std::unique_ptr<platform::ScopedPrompter> prompterScope;
    std::unique_ptr<QWidget> window;
};

// The starting text of most rows.
const QString S12 = QStringLiteral("12");
QString s(const char* t) { return QString::fromLatin1(t); }

}  // namespace

TEST_F(KeyTableTest, SelEditWithEnabledChars) {
    auto* edit = place(new TSelEdit);
    edit->SetEnabledChars(s("0123456789."));
    // A refused character beeps once and leaves the text; the editing shortcuts pass. A paste is
    // filtered character by character with a single beep for all refused ones, so "3a,4" drops the
    // letter and the comma and inserts "34".
    const KeyCase cases[] = {
        {"letter refused", S12, 2, Qt::Key_A, None, {}, S12, 1},
        {"digit", S12, 2, Qt::Key_5, None, {}, s("125"), 0},
        {"point", S12, 2, Qt::Key_Period, None, {}, s("12."), 0},
        {"minus refused", S12, 2, Qt::Key_Minus, None, {}, S12, 1},
        {"backspace passes", S12, 2, Qt::Key_Backspace, None, {}, s("1"), 0},
        {"copy passes", S12, -1, Qt::Key_C, Ctrl, {}, S12, 0},
        {"paste passes", S12, 2, Qt::Key_V, Ctrl, s("34"), s("1234"), 0},
        {"pasted text is filtered", S12, 2, Qt::Key_V, Ctrl, s("3a,4"), s("1234"), 1},
        {"cut passes", S12, -1, Qt::Key_X, Ctrl, {}, QString(), 0},
        {"enter refused", S12, 2, Qt::Key_Return, None, {}, S12, 1},
        {"escape refused", S12, 2, Qt::Key_Escape, None, {}, S12, 1},
        {"select all passes", S12, 2, Qt::Key_A, Ctrl, {}, S12, 0},
        {"undo passes", S12, 2, Qt::Key_Z, Ctrl, {}, S12, 0},
        {"other control keys refused", S12, 2, Qt::Key_B, Ctrl, {}, S12, 1},
        {"delete is no character", S12, 0, Qt::Key_Delete, None, {}, s("2"), 0},
        {"arrows are no character", S12, 2, Qt::Key_Left, None, {}, S12, 0},
    };
    for (const KeyCase& c : cases) run(edit, c);
}

TEST_F(KeyTableTest, SelEditWithDisabledChars) {
    auto* edit = place(new TSelEdit);
    edit->SetDisabledChars(s(",=;"));
    // The list now names the refused characters and lets everything else in; a paste drops the
    // three separators with one beep.
    const KeyCase cases[] = {
        {"comma refused", S12, 2, Qt::Key_Comma, None, {}, S12, 1},
        {"equals refused", S12, 2, Qt::Key_Equal, None, {}, S12, 1},
        {"semicolon refused", S12, 2, Qt::Key_Semicolon, None, {}, S12, 1},
        {"letter", S12, 2, Qt::Key_A, None, {}, s("12a"), 0},
        {"space", S12, 0, Qt::Key_Space, None, {}, s(" 12"), 0},
        {"cut passes", S12, -1, Qt::Key_X, Ctrl, {}, QString(), 0},
        {"pasted separators dropped", S12, 2, Qt::Key_V, Ctrl, s("a,b=c;d"), s("12abcd"), 1},
        {"pasted text without separators", S12, 0, Qt::Key_V, Ctrl, s("x y"), s("x y12"), 0},
    };
    for (const KeyCase& c : cases) run(edit, c);
}

TEST_F(KeyTableTest, FEdit) {
    auto* edit = place(new TFEdit);
    // A sign goes in only at the start of a text without one, a second point or a plus after the
    // minus beeps, and no exponent letter is taken. A typed comma, keypad one included, becomes
    // the point when the text left after the key holds no other. A paste is not filtered, but its
    // single comma becomes the point; a paste that would give two separators is refused whole with
    // a beep.
    const KeyCase cases[] = {
        {"minus into empty", QString(), 0, Qt::Key_Minus, None, {}, s("-"), 0},
        {"second minus", s("-"), 1, Qt::Key_Minus, None, {}, s("-"), 1},
        {"plus after minus", s("-"), 1, Qt::Key_Plus, None, {}, s("-"), 1},
        {"plus before a signed number", s("-1"), 0, Qt::Key_Plus, None, {}, s("-1"), 1},
        {"minus after the first char", s("1"), 1, Qt::Key_Minus, None, {}, s("1"), 1},
        {"minus at the start", s("1"), 0, Qt::Key_Minus, None, {}, s("-1"), 0},
        {"second point", s("1.5"), 3, Qt::Key_Period, None, {}, s("1.5"), 1},
        {"first point", s("15"), 2, Qt::Key_Period, None, {}, s("15."), 0},
        {"digit", s("1.5"), 3, Qt::Key_7, None, {}, s("1.57"), 0},
        {"exponent letter", s("1"), 1, Qt::Key_E, None, {}, s("1"), 1},
        {"comma is the point", s("1"), 1, Qt::Key_Comma, None, {}, s("1."), 0},
        {"keypad comma is the point", s("0"), 1, Qt::Key_Comma, Keypad, {}, s("0."), 0},
        {"comma into empty", QString(), 0, Qt::Key_Comma, None, {}, s("."), 0},
        {"comma before the digits", s("-5"), 1, Qt::Key_Comma, None, {}, s("-.5"), 0},
        {"comma replacing the point", s("1.5"), -1, Qt::Key_Comma, None, {}, s("."), 0},
        {"comma after a point", s("1.5"), 3, Qt::Key_Comma, None, {}, s("1.5"), 1},
        {"keypad comma before a point", s("1.5"), 0, Qt::Key_Comma, Keypad, {}, s("1.5"), 1},
        {"backspace", S12, 2, Qt::Key_Backspace, None, {}, s("1"), 0},
        {"copy passes", S12, -1, Qt::Key_C, Ctrl, {}, S12, 0},
        {"cut passes", S12, -1, Qt::Key_X, Ctrl, {}, QString(), 0},
        {"paste is not filtered", QString(), 0, Qt::Key_V, Ctrl, s("abc"), s("abc"), 0},
        {"pasted comma is the point", QString(), 0, Qt::Key_V, Ctrl, s("0,8"), s("0.8"), 0},
        {"pasted comma over the selection", s("1.5"), -1, Qt::Key_V, Ctrl, s("0,8"), s("0.8"), 0},
        {"shift+insert pastes alike", s("2"), 1, Qt::Key_Insert, Shift, s(",25"), s("2.25"), 0},
        {"pasted comma beside a point", s("1.5"), 3, Qt::Key_V, Ctrl, s("2,5"), s("1.5"), 1},
        {"pasted thousands", QString(), 0, Qt::Key_V, Ctrl, s("1,234.5"), QString(), 1},
        {"pasted two commas", QString(), 0, Qt::Key_V, Ctrl, s("1,2,3"), QString(), 1},
        {"enter refused", S12, 2, Qt::Key_Return, None, {}, S12, 1},
        {"escape refused", S12, 2, Qt::Key_Escape, None, {}, S12, 1},
    };
    for (const KeyCase& c : cases) run(edit, c);

    // An edit whose dialog refuses its text whole on OK keeps a separator it cannot take as typed.
    edit->SetKeepsSeparators(true);
    // Separators the point rule would refuse now go in as typed with no beep, the comma staying a
    // comma, while a letter still beeps.
    const KeyCase kept[] = {
        {"second point kept", s("1.5"), 3, Qt::Key_Period, None, {}, s("1.5."), 0},
        {"comma after a point kept", s("1.5"), 3, Qt::Key_Comma, None, {}, s("1.5,"), 0},
        {"keypad comma before a point kept", s("1.5"), 0, Qt::Key_Comma, Keypad, {}, s(",1.5"), 0},
        {"letter still refused", S12, 2, Qt::Key_E, None, {}, S12, 1},
    };
    for (const KeyCase& c : kept) run(edit, c);
    edit->SetKeepsSeparators(false);

    // A read-only edit takes no point for a comma, nor a pasted one.
    edit->setReadOnly(true);
    // A typed comma beeps as a refused key does, while a paste into the read-only edit changes
    // nothing and stays silent.
    run(edit, {"comma into read-only", s("1"), 1, Qt::Key_Comma, None, {}, s("1"), 1});
    run(edit, {"paste into read-only", s("1"), 1, Qt::Key_V, Ctrl, s(",5"), s("1"), 0});
}

TEST_F(KeyTableTest, IEdit) {
    auto* edit = place(new TIEdit);
    // A sign goes only into an empty text, every point and comma beeps, and a paste passes
    // unfiltered, its comma included.
    const KeyCase cases[] = {
        {"minus into a number", S12, 2, Qt::Key_Minus, None, {}, S12, 1},
        {"minus at the start of a number", S12, 0, Qt::Key_Minus, None, {}, S12, 1},
        {"minus into empty", QString(), 0, Qt::Key_Minus, None, {}, s("-"), 0},
        {"plus into empty", QString(), 0, Qt::Key_Plus, None, {}, s("+"), 0},
        {"point", S12, 2, Qt::Key_Period, None, {}, S12, 1},
        {"comma", S12, 1, Qt::Key_Comma, None, {}, S12, 1},
        {"keypad comma", S12, 1, Qt::Key_Comma, Keypad, {}, S12, 1},
        {"digit", S12, 2, Qt::Key_3, None, {}, s("123"), 0},
        {"cut passes", S12, -1, Qt::Key_X, Ctrl, {}, QString(), 0},
        {"paste passes", S12, 2, Qt::Key_V, Ctrl, s("7"), s("127"), 0},
        {"pasted comma stays, no number", QString(), 0, Qt::Key_V, Ctrl, s("0,8"), s("0,8"), 0},
        {"copy passes", S12, -1, Qt::Key_C, Ctrl, {}, S12, 0},
    };
    for (const KeyCase& c : cases) run(edit, c);

    // Kept as typed where the dialog refuses the text whole on OK: "1,2" never becomes 12.
    edit->SetKeepsSeparators(true);
    // Each separator goes in as the character typed, a comma as a comma.
    const KeyCase kept[] = {
        {"point kept", S12, 2, Qt::Key_Period, None, {}, s("12."), 0},
        {"comma kept", S12, 1, Qt::Key_Comma, None, {}, s("1,2"), 0},
        {"keypad comma kept", S12, 1, Qt::Key_Comma, Keypad, {}, s("1,2"), 0},
    };
    for (const KeyCase& c : kept) run(edit, c);
}

// A header field's number (the cone register's factors, the water level) takes a comma as its point
// as TFEdit does, then filters the point by its list.
TEST_F(KeyTableTest, SelEditHoldingADecimalNumber) {
    auto* edit = place(new TSelEdit);
    // The list admits the point but no comma, so a comma gets in only as the point; signs and
    // exponent letters are allowed so that a number such as -0.8e2 pastes whole.
    edit->SetEnabledChars(s("0123456789.-+eE"));
    edit->SetDecimalComma(true);
    // The comma follows TFEdit's rule: a single comma becomes the point unless the text already
    // has one, and two pasted commas refuse the paste. After that conversion the list still drops
    // a refused letter with a beep, so "x,5" pastes as ".5".
    const KeyCase cases[] = {
        {"comma is the point", s("0"), 1, Qt::Key_Comma, None, {}, s("0."), 0},
        {"keypad comma is the point", s("0"), 1, Qt::Key_Comma, Keypad, {}, s("0."), 0},
        {"comma after a point", s("1.5"), 3, Qt::Key_Comma, None, {}, s("1.5"), 1},
        {"pasted comma is the point", QString(), 0, Qt::Key_V, Ctrl, s("-0,8e2"), s("-0.8e2"), 0},
        {"pasted comma beside a point", s("1.5"), 3, Qt::Key_V, Ctrl, s("2,5"), s("1.5"), 1},
        {"pasted two commas", S12, 2, Qt::Key_V, Ctrl, s("1,2,3"), S12, 1},
        {"pasted refused letters still dropped", S12, 2, Qt::Key_V, Ctrl, s("x,5"), s("12.5"), 1},
    };
    for (const KeyCase& c : cases) run(edit, c);

    // A field that keeps separators takes the comma as typed, to be refused whole when confirmed.
    edit->SetKeepsSeparators(true);
    run(edit, {"comma after a point kept", s("1.5"), 3, Qt::Key_Comma, None, {}, s("1.5,"), 0});
    edit->SetKeepsSeparators(false);

    // A point the list refuses is refused as a comma too.
    edit->SetEnabledChars(s("0123456789"));
    // With the point off the list, the comma turned into the point is refused and beeps.
    run(edit, {"comma for a refused point", S12, 2, Qt::Key_Comma, None, {}, S12, 1});
}

TEST_F(KeyTableTest, TheOwnersHookRunsBeforeTheFilter) {
    auto* edit = place(new TSelEdit);
    // The hook gets the key by reference before any filter: setting it to 0 swallows the key, and
    // another character makes the filter and the edit see that character instead.
    edit->OnKeyPress = [](TSelEdit*, char16_t& key) {
        if (key == u'-') key = 0;     // swallowed by the form
        if (key == u',') key = u'.';  // changed by the form
    };
    const KeyCase free[] = {
        {"swallowed key is silent", S12, 2, Qt::Key_Minus, None, {}, S12, 0},
        {"changed key is inserted", S12, 2, Qt::Key_Comma, None, {}, s("12."), 0},
    };
    // With no list set, a swallowed key vanishes silently and the changed key goes in.
    for (const KeyCase& c : free) run(edit, c);

    edit->SetEnabledChars(s("0123456789."));
    // With a list set, the swallowed key, now 0, is not on it and beeps, while the comma changed
    // into a point passes the list.
    const KeyCase filtered[] = {
        {"a swallowed key is refused", S12, 2, Qt::Key_Minus, None, {}, S12, 1},
        {"the changed key is filtered", S12, 2, Qt::Key_Comma, None, {}, s("12."), 0},
    };
    for (const KeyCase& c : filtered) run(edit, c);

    edit->SetEnabledChars(QString());
    edit->SetDisabledChars(s("."));
    // The disabled list is checked against the changed key, the point, not the comma typed.
    run(edit, {"the changed key is refused", S12, 2, Qt::Key_Comma, None, {}, S12, 1});
}

// Every filtering field takes the editing keys as a plain edit does: a number is selected whole, copied
// out, cut, pasted back and the paste undone, without a beep, in a field that refuses characters.
TEST_F(KeyTableTest, FilteringFieldsTakeTheEditingKeys) {
    // Each field builds its own edit and gives a value that edit accepts whole.
    struct Field {
        const char* name;
        std::function<CharEdit*()> make;
        QString value;
    };
    const Field fields[] = {
        {"number list, as the water table",
         [] {
             auto* e = new TSelEdit;
             e->SetEnabledChars(s("0123456789."));
             e->SetDecimalComma(true);
             e->SetKeepsSeparators(true);
             return e;
         },
         s("12.5")},
        {"coordinate list",
         [] {
             auto* e = new TSelEdit;
             e->SetEnabledChars(s("0123456789+-."));
             return e;
         },
         s("-20.5")},
        {"separators refused", [] {
             auto* e = new TSelEdit;
             e->SetDisabledChars(s(",=;"));
             return e;
         },
         s("S04")},
        {"decimal number", [] { return new TFEdit; }, s("20.50")},
        {"whole number", [] { return new TIEdit; }, s("205")},
    };
    // place gives each field a new window, removing the previous field's.
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        CharEdit* edit = place(f.make());
        edit->setText(f.value);
        edit->setCursorPosition(1);
        prompter.beeps = 0;
        // Clearing the clipboard first means the copy check sees only what Ctrl+C put there.
        QGuiApplication::clipboard()->clear();

        // Ctrl+A selects the whole value, although the caret sits at position 1.
        QTest::keyClick(edit, Qt::Key_A, Ctrl);
        EXPECT_EQ(edit->selectedText(), f.value);
        QTest::keyClick(edit, Qt::Key_C, Ctrl);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), f.value);
        EXPECT_EQ(edit->text(), f.value);

        QTest::keyClick(edit, Qt::Key_X, Ctrl);
        EXPECT_EQ(edit->text(), QString());
        QTest::keyClick(edit, Qt::Key_Z, Ctrl);
        EXPECT_EQ(edit->text(), f.value);  // the cut undone

        edit->setText(QString());
        // The paste uses the value Ctrl+X left on the clipboard.
        QTest::keyClick(edit, Qt::Key_V, Ctrl);
        EXPECT_EQ(edit->text(), f.value);  // a valid text pastes as it is
        QTest::keyClick(edit, Qt::Key_Z, Ctrl);
        EXPECT_EQ(edit->text(), QString());
        // Ctrl+Shift+Z redoes the paste just undone.
        QTest::keyClick(edit, Qt::Key_Z, Ctrl | Shift);
        EXPECT_EQ(edit->text(), f.value);  // and redone
        // No key in the whole sequence beeps or leaves a refusal shown.
        EXPECT_EQ(prompter.beeps, 0);
        EXPECT_EQ(edit->ShownRefusal(), QString());
    }
}
