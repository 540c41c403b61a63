#pragma once
// The set-up a test of either program starts from: a private data root and program folder, and a
// scripted prompter answering every question.
#include "platform/Prompter.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class FolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        programDir = tmp.filePath(QStringLiteral("prog"));
        qputenv("TERRAVA_DATA_ROOT", tmp.filePath(QStringLiteral("root")).toUtf8());
        qputenv("TERRAVA_PROGRAM_DIR", programDir.toUtf8());
        QDir().mkpath(programDir);
        platform::setPrompter(&prompter);
    }
    void TearDown() override { platform::setPrompter(nullptr); }

    QStringList shownTexts() const { return prompter.shownTexts(); }

    QTemporaryDir tmp;
    QString programDir;
    platform::ScriptedPrompter prompter;
};

}  // namespace testsupport
