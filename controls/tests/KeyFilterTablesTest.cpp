// The character filters of TSelEdit, TFEdit and TIEdit, driven by key events, with a beep counter.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "controls/NumEdit.h"
#include "controls/SelEdit.h"
#include "platform/Prompter.h"

using namespace controls;

namespace {

struct KeyCase {
    const char* name;
    QString text;  // before the key
    int caret;     // -1: the whole text selected
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString clipboard;  // for paste keys
    QString expected;   // after the key
    int beeps;
};

constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// A shown, active window holding the edit, so that the edit has the focus as when a user types.
class KeyTableTest : public ::testing::Test {
protected:
    void SetUp() override { prompterScope = std::make_unique<platform::ScopedPrompter>(&prompter); }
    void TearDown() override { prompterScope.reset(); }

    template <typename Edit>
    Edit* place(Edit* edit) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus();
        return edit;
    }

    void run(QLineEdit* edit, const KeyCase& c) {
        SCOPED_TRACE(c.name);
        edit->setText(c.text);
        if (c.caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(c.caret);
        if (!c.clipboard.isNull()) QGuiApplication::clipboard()->setText(c.clipboard);
        prompter.beeps = 0;
        QTest::keyClick(edit, c.key, c.mods);
        EXPECT_EQ(edit->text(), c.expected);
        EXPECT_EQ(prompter.beeps, c.beeps);
    }

    platform::ScriptedPrompter prompter;
    std::unique_ptr<platform::ScopedPrompter> prompterScope;
    std::unique_ptr<QWidget> window;
};

const QString S12 = QStringLiteral("12");
QString s(const char* t) { return QString::fromLatin1(t); }

}  // namespace

TEST_F(KeyTableTest, SelEditWithEnabledChars) {
    auto* edit = place(new TSelEdit);
    edit->SetEnabledChars(s("0123456789."));
    const KeyCase cases[] = {
        {"letter refused", S12, 2, Qt::Key_A, None, {}, S12, 1},
        {"digit", S12, 2, Qt::Key_5, None, {}, s("125"), 0},
        {"point", S12, 2, Qt::Key_Period, None, {}, s("12."), 0},
        {"minus refused", S12, 2, Qt::Key_Minus, None, {}, S12, 1},
        {"backspace passes", S12, 2, Qt::Key_Backspace, None, {}, s("1"), 0},
        {"copy passes", S12, -1, Qt::Key_C, Ctrl, {}, S12, 0},
        {"paste passes", S12, 2, Qt::Key_V, Ctrl, s("34"), s("1234"), 0},
        {"pasted text is filtered", S12, 2, Qt::Key_V, Ctrl, s("3a,4"), s("1234"), 1},
        {"cut refused", S12, -1, Qt::Key_X, Ctrl, {}, S12, 1},
        {"enter refused", S12, 2, Qt::Key_Return, None, {}, S12, 1},
        {"escape refused", S12, 2, Qt::Key_Escape, None, {}, S12, 1},
        {"ctrl+a refused", S12, 2, Qt::Key_A, Ctrl, {}, S12, 1},
        {"delete is no character", S12, 0, Qt::Key_Delete, None, {}, s("2"), 0},
        {"arrows are no character", S12, 2, Qt::Key_Left, None, {}, S12, 0},
    };
    for (const KeyCase& c : cases) run(edit, c);
}

TEST_F(KeyTableTest, SelEditWithDisabledChars) {
    auto* edit = place(new TSelEdit);
    edit->SetDisabledChars(s(",=;"));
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
        {"comma", s("1"), 1, Qt::Key_Comma, None, {}, s("1"), 1},
        {"backspace", S12, 2, Qt::Key_Backspace, None, {}, s("1"), 0},
        {"copy refused", S12, -1, Qt::Key_C, Ctrl, {}, S12, 1},
        {"cut passes", S12, -1, Qt::Key_X, Ctrl, {}, QString(), 0},
        {"paste is not filtered", QString(), 0, Qt::Key_V, Ctrl, s("abc"), s("abc"), 0},
        {"enter refused", S12, 2, Qt::Key_Return, None, {}, S12, 1},
        {"escape refused", S12, 2, Qt::Key_Escape, None, {}, S12, 1},
    };
    for (const KeyCase& c : cases) run(edit, c);
}

TEST_F(KeyTableTest, IEdit) {
    auto* edit = place(new TIEdit);
    const KeyCase cases[] = {
        {"minus into a number", S12, 2, Qt::Key_Minus, None, {}, S12, 1},
        {"minus at the start of a number", S12, 0, Qt::Key_Minus, None, {}, S12, 1},
        {"minus into empty", QString(), 0, Qt::Key_Minus, None, {}, s("-"), 0},
        {"plus into empty", QString(), 0, Qt::Key_Plus, None, {}, s("+"), 0},
        {"point", S12, 2, Qt::Key_Period, None, {}, S12, 1},
        {"digit", S12, 2, Qt::Key_3, None, {}, s("123"), 0},
        {"cut passes", S12, -1, Qt::Key_X, Ctrl, {}, QString(), 0},
        {"paste passes", S12, 2, Qt::Key_V, Ctrl, s("7"), s("127"), 0},
        {"copy refused", S12, -1, Qt::Key_C, Ctrl, {}, S12, 1},
    };
    for (const KeyCase& c : cases) run(edit, c);
}

TEST_F(KeyTableTest, TheOwnersHookRunsBeforeTheFilter) {
    auto* edit = place(new TSelEdit);
    edit->OnKeyPress = [](TSelEdit*, char16_t& key) {
        if (key == u'-') key = 0;     // swallowed by the form
        if (key == u',') key = u'.';  // changed by the form
    };
    const KeyCase free[] = {
        {"swallowed key is silent", S12, 2, Qt::Key_Minus, None, {}, S12, 0},
        {"changed key is inserted", S12, 2, Qt::Key_Comma, None, {}, s("12."), 0},
    };
    for (const KeyCase& c : free) run(edit, c);

    edit->SetEnabledChars(s("0123456789."));
    const KeyCase filtered[] = {
        {"a swallowed key is refused", S12, 2, Qt::Key_Minus, None, {}, S12, 1},
        {"the changed key is filtered", S12, 2, Qt::Key_Comma, None, {}, s("12."), 0},
    };
    for (const KeyCase& c : filtered) run(edit, c);

    edit->SetEnabledChars(QString());
    edit->SetDisabledChars(s("."));
    run(edit, {"the changed key is refused", S12, 2, Qt::Key_Comma, None, {}, S12, 1});
}
