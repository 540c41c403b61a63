// TSelEdit: its two character lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QTest>
#include <memory>

#include "controls/SelEdit.h"
#include "platform/Prompter.h"
#include "TypeKeys.h"

using namespace controls;

TEST(SelEditTest, AtMostOneCharacterListIsSet) {
    TSelEdit edit;
    EXPECT_TRUE(edit.EnabledChars().isEmpty());
    EXPECT_TRUE(edit.DisabledChars().isEmpty());

    edit.SetDisabledChars(QStringLiteral(",=;"));
    edit.SetEnabledChars(QStringLiteral("0123456789"));
    EXPECT_TRUE(edit.DisabledChars().isEmpty());
    EXPECT_FALSE(edit.IsCharAllowed(u'a'));
    EXPECT_TRUE(edit.IsCharAllowed(u'7'));

    edit.SetDisabledChars(QString());  // an empty list leaves the other alone
    EXPECT_EQ(edit.EnabledChars(), QStringLiteral("0123456789"));
    edit.SetEnabledChars(QString());
    EXPECT_TRUE(edit.IsCharAllowed(u'a'));
    EXPECT_TRUE(edit.IsCharAllowed(u','));

    edit.SetEnabledChars(QStringLiteral("abc"));
    EXPECT_FALSE(edit.IsCharAllowed(u'A'));  // exact character codes
    edit.SetDisabledChars(QStringLiteral(";"));
    EXPECT_TRUE(edit.EnabledChars().isEmpty());
    EXPECT_TRUE(edit.IsCharAllowed(u'A'));
    EXPECT_FALSE(edit.IsCharAllowed(u';'));
}

TEST(SelEditTest, TextSetByTheProgramIsFilteredWithoutABeep) {
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    TSelEdit edit;
    edit.SetDisabledChars(QStringLiteral(",=;"));
    edit.setText(QStringLiteral("a,b=c"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    EXPECT_EQ(prompter.beeps, 0);
    edit.setText(QStringLiteral("plain"));
    EXPECT_EQ(edit.text(), QStringLiteral("plain"));
}

// A header field of a test file, typed into key by key: a character the file's code page cannot hold
// and a character past the field's length are refused at the field with a word naming them; letters
// the code page holds go in. A pasted text loses such a character with the same word.
TEST(SelEditTest, ACharacterTheFileCannotHoldOrPastTheLengthIsRefusedByName) {
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    QWidget window;
    auto* form = new QFormLayout(&window);
    const auto field = [&](const QString& caption, int length) {
        auto* e = new TSelEdit;
        e->setMaxLength(length);
        e->SetDisabledChars(QStringLiteral(",=;"));
        e->SetCp1250Only(true);
        form->addRow(caption, e);
        return e;
    };
    TSelEdit* borehole = field(QStringLiteral("Borehole No:"), 12);
    TSelEdit* operatorName = field(QStringLiteral("Operator:"), 10);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString codePage =
        QStringLiteral("takes no \",\", \"=\" or \";\" and only characters of the Windows-1250 code page: ");
    const struct {
        TSelEdit* edit;
        const char* typed;
        const char* text;
        QString word;  // shown after the last key; empty: none
        int beeps;
    } cases[] = {
        {borehole, "BH12\u00F8", "BH12", QStringLiteral("Borehole No ") + codePage + QStringLiteral("\"\u00F8\" is not taken."), 1},
        {borehole, "\u0141\u00F3d\u017A-\u0160\u0158", "\u0141\u00F3d\u017A-\u0160\u0158", QString(), 0},
        {borehole, "\u0416x", "x", QString(), 1},  // the word went with the next key
        {operatorName, "Jan Kowalski", "Jan Kowals",
         QStringLiteral("Operator takes at most 10 characters: \"i\" is not taken."), 2},
        {operatorName, "Jan Kowal", "Jan Kowal", QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.beeps = 0;
        c.edit->setFocus(Qt::TabFocusReason);
        c.edit->clear();
        testsupport::typeKeys(c.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.edit->ShownRefusal(), c.word);
        EXPECT_EQ(prompter.beeps, c.beeps);
    }
    // Replacing a selection of a full field is no character past its length.
    operatorName->setText(QStringLiteral("Jan Kowals"));
    operatorName->setSelection(9, 1);
    QTest::keyClicks(operatorName, QStringLiteral("k"));
    EXPECT_EQ(operatorName->text(), QStringLiteral("Jan Kowalk"));

    borehole->setFocus(Qt::TabFocusReason);
    borehole->clear();
    QApplication::clipboard()->setText(QString::fromUtf8("B\u00F8H"));
    QTest::keyClick(borehole, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(borehole->text(), QStringLiteral("BH"));
    EXPECT_EQ(borehole->ShownRefusal(), QStringLiteral("Borehole No ") + codePage + QStringLiteral("\"\u00F8\" is not taken."));
}
