#include "platform/Prompter.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(PrompterTest, DefaultPrompterTakesTheDefaultButton) {
    Prompter& p = prompter();
    EXPECT_EQ(p.message(MsgKind::Information, "T", "info", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(p.message(MsgKind::Warning, "", "w", Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(p.message(MsgKind::Confirmation, "", "q", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(p.message(MsgKind::Confirmation, "", "q", Buttons::YesNoCancel), Answer::Yes);
    EXPECT_TRUE(p.confirm("sure?"));
    // Questions whose affirmative answer destroys data default to the negative button.
    EXPECT_EQ(p.message(MsgKind::Warning, "", "w", Buttons::OkCancelDefaultCancel), Answer::Cancel);
    EXPECT_EQ(p.message(MsgKind::Warning, "", "w", Buttons::YesNoDefaultNo), Answer::No);
    // Data not yet written is never discarded by default.
    EXPECT_EQ(p.message(MsgKind::Warning, "", "w", Buttons::RetrySaveDiscard), Answer::Retry);
    p.beep();
}

TEST(PrompterTest, ScriptedPrompterRecordsAndAnswersFromItsScript) {
    ScriptedPrompter scripted;
    {
        ScopedPrompter scope(&scripted);
        EXPECT_EQ(&prompter(), &scripted);
        scripted.answers = {Answer::No, Answer::Cancel};
        EXPECT_FALSE(prompter().confirm("Delete?"));
        EXPECT_EQ(prompter().message(MsgKind::Warning, "Title", "Save?", Buttons::YesNoCancel), Answer::Cancel);
        EXPECT_TRUE(prompter().confirm("Again?"));  // script used up: default Ok means Yes
        prompter().error("Broken");
        prompter().beep();
        prompter().beep();
    }
    EXPECT_NE(&prompter(), &scripted);

    ASSERT_EQ(scripted.shown.size(), 4u);
    EXPECT_EQ(scripted.shown[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(scripted.shown[0].text, "Delete?");
    EXPECT_EQ(scripted.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(scripted.shown[1].title, "Title");
    EXPECT_EQ(scripted.shown[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(scripted.shown[3].kind, MsgKind::Error);
    EXPECT_EQ(scripted.shown[3].buttons, Buttons::Ok);
    EXPECT_EQ(scripted.beeps, 2);
}

TEST(PrompterTest, MessageCounterPassesEverythingOnAndCountsWhatTheUserWasTold) {
    ScriptedPrompter scripted;
    ScopedPrompter scope(&scripted);
    {
        MessageCounter counter;
        EXPECT_EQ(&prompter(), &counter);
        EXPECT_EQ(counter.told(), 0);
        scripted.answers = {Answer::No};
        EXPECT_FALSE(prompter().confirm("Import?"));  // a question tells nothing
        EXPECT_EQ(counter.told(), 0);
        prompter().error("Broken");
        prompter().warning("Odd");
        prompter().beep();
        EXPECT_EQ(counter.told(), 2);
    }
    // The prompter in front of which it stood is back.
    EXPECT_EQ(&prompter(), &scripted);
    EXPECT_EQ(scripted.shownTexts(), (QStringList{"Import?", "Broken", "Odd"}));
    EXPECT_EQ(scripted.beeps, 1);
}

TEST(PrompterTest, DefaultAnswerIsMappedToTheButtonsShown) {
    const struct {
        Answer def;
        Buttons buttons;
        Answer expected;
    } cases[] = {
        {Answer::Ok, Buttons::Ok, Answer::Ok},
        {Answer::Ok, Buttons::OkCancel, Answer::Ok},
        {Answer::Ok, Buttons::YesNo, Answer::Yes},
        {Answer::Ok, Buttons::YesNoCancel, Answer::Yes},
        {Answer::Yes, Buttons::OkCancel, Answer::Ok},
        {Answer::No, Buttons::OkCancel, Answer::Cancel},
        {Answer::No, Buttons::YesNo, Answer::No},
        {Answer::Cancel, Buttons::YesNo, Answer::No},
        {Answer::Cancel, Buttons::YesNoCancel, Answer::Cancel},
        {Answer::No, Buttons::YesNoCancel, Answer::No},
        {Answer::Cancel, Buttons::Ok, Answer::Ok},
        {Answer::Ok, Buttons::OkAbort, Answer::Ok},
        {Answer::No, Buttons::OkAbort, Answer::Abort},
        {Answer::Abort, Buttons::OkAbort, Answer::Abort},
        // Data not yet written: only a scripted Save or Discard leaves Retry, the default.
        {Answer::Ok, Buttons::RetrySaveDiscard, Answer::Retry},
        {Answer::Yes, Buttons::RetrySaveDiscard, Answer::Retry},
        {Answer::No, Buttons::RetrySaveDiscard, Answer::Retry},
        {Answer::Save, Buttons::RetrySaveDiscard, Answer::Save},
        {Answer::Discard, Buttons::RetrySaveDiscard, Answer::Discard},
    };
    for (const auto& c : cases) {
        ScriptedPrompter p;
        p.defaultAnswer = c.def;
        EXPECT_EQ(p.message(MsgKind::Confirmation, "", "", c.buttons), c.expected)
            << int(c.def) << " " << int(c.buttons);
    }
}

}  // namespace
