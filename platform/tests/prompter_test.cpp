/*
 * Checks the prompter that code reaches through prompter(). Unless another stands in front, it
 * takes each question's default button. A ScriptedPrompter put in front by ScopedPrompter answers
 * from its queue of answers, falls back to its defaultAnswer once the queue is empty, and records
 * each message shown and each beep. A MessageCounter puts itself in front of the current prompter
 * for its lifetime, passes every call on, and counts what the user was told. askToReplace is
 * checked against a real file in a temporary folder.
 */
#include "platform/Prompter.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

using namespace platform;

namespace {

// For Ok, OkCancel, YesNo and YesNoCancel the default is the affirmative button, so confirm, which
// asks with YesNo, returns true.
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

// The script is consumed in order: the first confirm takes No and the message takes Cancel.
// Anything asked after that gets the default answer.
TEST(PrompterTest, ScriptedPrompterRecordsAndAnswersFromItsScript) {
    ScriptedPrompter scripted;
    {
        ScopedPrompter scope(&scripted);
        EXPECT_EQ(&prompter(), &scripted);
        // Set after the scope is entered; answers set earlier would be used just the same, since
        // the object is the same.
        scripted.answers = {Answer::No, Answer::Cancel};
        EXPECT_FALSE(prompter().confirm("Delete?"));
        EXPECT_EQ(prompter().message(MsgKind::Warning, "Title", "Save?", Buttons::YesNoCancel), Answer::Cancel);
        EXPECT_TRUE(prompter().confirm("Again?"));  // script used up: default Ok means Yes
        prompter().error("Broken");
        prompter().beep();
        prompter().beep();
    }
    // Leaving the scope puts back whichever prompter was current before it.
    EXPECT_NE(&prompter(), &scripted);

    // Four entries: two confirms, the message and the error. Beeps are not shown messages; they
    // are only counted in beeps.
    ASSERT_EQ(scripted.shown.size(), 4u);
    // confirm is recorded as a Confirmation asked with Yes and No, which is why its true result
    // means Yes.
    EXPECT_EQ(scripted.shown[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(scripted.shown[0].text, "Delete?");
    EXPECT_EQ(scripted.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(scripted.shown[1].title, "Title");
    EXPECT_EQ(scripted.shown[1].buttons, Buttons::YesNoCancel);
    // error is recorded as an Error with only an Ok button.
    EXPECT_EQ(scripted.shown[3].kind, MsgKind::Error);
    EXPECT_EQ(scripted.shown[3].buttons, Buttons::Ok);
    EXPECT_EQ(scripted.beeps, 2);
}

// A MessageCounter needs no scope guard: its constructor and destructor put it in front of the
// current prompter and take it away again.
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
        // The error and the warning count, but the question and the beep do not, so the count is 2
        // and not 4.
        EXPECT_EQ(counter.told(), 2);
    }
    // The prompter in front of which it stood is back.
    EXPECT_EQ(&prompter(), &scripted);
    // All three texts reached the scripted prompter, so the counter hid nothing from the prompter
    // behind it.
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
        // A new prompter with an empty script for each case, so every result comes from
        // defaultAnswer mapped onto the row. For example, No on OkCancel becomes Cancel, and
        // Cancel on a lone Ok becomes Ok.
        ScriptedPrompter p;
        p.defaultAnswer = c.def;
        EXPECT_EQ(p.message(MsgKind::Confirmation, "", "", c.buttons), c.expected)
            << int(c.def) << " " << int(c.buttons);
    }
}

}  // namespace

// A file is replaced only with the user's word, found whatever the letter case of its name, and then
// under the name it has on disk.
TEST(PrompterTest, AskToReplaceNamesTheFileFoundIgnoringCaseAndDefaultsToKeepingIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file on disk has a lower-case name, and the cases ask for it in upper and lower case.
    const QString onDisk = dir.filePath(QStringLiteral("bh12.dpt"));
    QFile f(onDisk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        const char* name;
        std::optional<Answer> answer;  // nothing: no question
        std::optional<QString> result;
    };
    // A name not on disk comes back unchanged with no question. A name found ignoring case is
    // asked about: No gives no path, and Yes gives the name as it is on disk.
    const Case cases[] = {
        {"BH13.DPT", std::nullopt, dir.filePath(QStringLiteral("BH13.DPT"))},
        {"BH12.DPT", Answer::No, std::nullopt},
        {"BH12.DPT", Answer::Yes, onDisk},
        {"bh12.dpt", Answer::Yes, onDisk},
    };
    for (const Case& c : cases) {
        ScriptedPrompter scripted;
        ScopedPrompter scope(&scripted);
        if (c.answer) scripted.answers = {*c.answer};
        EXPECT_EQ(askToReplace(dir.filePath(QString::fromLatin1(c.name))), c.result) << c.name;
        ASSERT_EQ(scripted.shown.size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            // The question names the file as it is on disk, not as it was asked for.
            EXPECT_EQ(scripted.shown[0].text, onDisk + QStringLiteral(" already exists. Replace it?"));
            // Replacing destroys data, so the question defaults to No.
            EXPECT_EQ(scripted.shown[0].buttons, Buttons::YesNoDefaultNo);
        }
    }
}
