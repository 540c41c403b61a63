#pragma once
// The set-up every field-logger test starts from: a private data root and program folder, a fresh
// logger state made after they were set, and a scripted prompter answering every question.
#include "platform/Prompter.h"
#include "recording/LoggerState.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class LoggerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        programDir = tmp.filePath(QStringLiteral("prog"));
        qputenv("TERRAVA_DATA_ROOT", tmp.filePath(QStringLiteral("root")).toUtf8());
        qputenv("TERRAVA_PROGRAM_DIR", programDir.toUtf8());
        QDir().mkpath(programDir);
        *state_ = recording::LoggerState();
        platform::setPrompter(&prompter);
    }
    void TearDown() override { platform::setPrompter(nullptr); }

    // The test's own logger state, made afresh after the folders above were set (in place, so that
    // members made with the fixture keep it).
    recording::LoggerState& state() { return *state_; }
    std::unique_ptr<recording::LoggerState> state_ = std::make_unique<recording::LoggerState>();

    QStringList shownTexts() const { return prompter.shownTexts(); }

    QTemporaryDir tmp;
    QString programDir;
    platform::ScriptedPrompter prompter;
};

}  // namespace testsupport
