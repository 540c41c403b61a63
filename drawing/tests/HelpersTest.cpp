// Canvas helpers, questions through the prompter and starting programs.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>

#include "RecordingCanvas.h"
#include "drawing/CanvasHelpers.h"
#include "platform/Prompter.h"

using namespace drawing;
using drawing::test::Primitive;
using drawing::test::RecordingCanvas;

// The angle in degrees becomes an escapement in tenths, so -90 gives -900. The canvas font takes
// the height but keeps escapement 0. A height of 0 keeps the canvas's current height, which is 36
// after the first call.
TEST(Helpers, RotatedFontTakesTheCanvasFontAndItsHeight) {
    RecordingCanvas c;
    c.font.face = QStringLiteral("Arial CE");
    const TFontDesc f = CreateRotatedFont(c, -90, 36);
    EXPECT_EQ(f.escapement, -900);
    EXPECT_EQ(f.height, 36);
    EXPECT_EQ(f.face, QStringLiteral("Arial CE"));
    EXPECT_EQ(c.font.height, 36);
    EXPECT_EQ(c.font.escapement, 0);
    EXPECT_EQ(CreateRotatedFont(c, 45, 0).height, 36);
}

TEST(Helpers, TextOfAnyLengthIsWrittenWhole) {
    RecordingCanvas c;
    const QString longText(1000, QChar('w'));
    DrawTextAt(c, 5, 6, longText);
    ASSERT_EQ(c.texts(), QStringList{longText});
    // One call writes all 1000 characters, and the measured width grows with the whole string.
    EXPECT_GT(TextWidthOf(c, longText), 100 * TextWidthOf(c, QStringLiteral("w")) * 9);
    EXPECT_EQ(TextHeightOf(c, longText), 40);
}

TEST(Helpers, QuestionsAndErrorsGoThroughThePrompter) {
    platform::ScriptedPrompter prompter;
    // The scope installs the scripted prompter. Answers are used in order and every prompt is kept
    // in `shown`.
    platform::ScopedPrompter scope(&prompter);
    prompter.answers = {platform::Answer::Yes, platform::Answer::No};
    const QString longQuestion = QString(400, QChar('q')) + QStringLiteral("?");
    EXPECT_TRUE(AskYesNo(longQuestion, QStringLiteral("Delete")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("again?"), QStringLiteral("Delete")));
    ErrorBox(QString(300, QChar('e')), QStringLiteral("Error"));
    ASSERT_EQ(prompter.shown.size(), 3u);
    // Questions use Yes/No buttons with No as default. Errors use the Error kind. Neither text is
    // shortened.
    EXPECT_EQ(prompter.shown[0].text, longQuestion);  // not cut to a buffer
    EXPECT_EQ(prompter.shown[0].buttons, platform::Buttons::YesNoDefaultNo);
    EXPECT_EQ(prompter.shown[2].kind, platform::MsgKind::Error);
    EXPECT_EQ(prompter.shown[2].text.size(), 300);
}

TEST(Helpers, StartProgramReportsErrors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // StartProgram returns errno codes: ENOENT for a missing path, EACCES for a file that is not
    // executable, and 0 on success.
    EXPECT_EQ(StartProgram(dir.filePath(QStringLiteral("missing"))), ENOENT);
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    EXPECT_EQ(StartProgram(plain), EACCES);
    // Needs a program named true on the PATH.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(program.isEmpty());
    EXPECT_EQ(StartProgram(program), 0);
    EXPECT_EQ(GetWindowsPlatform(), 2);
}
