// TSelEdit: its two character lists.
#include <gtest/gtest.h>

#include "controls/SelEdit.h"
#include "platform/Prompter.h"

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
