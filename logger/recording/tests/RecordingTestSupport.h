#pragma once
// Shared set-up of the recording tests: a fresh logger state and a scripted prompter per test, a
// private data root and program folder.
#include "lang/VardexStrings.h"
#include "platform/Prompter.h"
#include "recording/LoggerState.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <memory>

namespace recording::testing {

class RecordingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        qputenv("TERRAVA_DATA_ROOT", tmp.filePath(QStringLiteral("root")).toUtf8());
        qputenv("TERRAVA_PROGRAM_DIR", tmp.filePath(QStringLiteral("prog")).toUtf8());
        QDir().mkpath(tmp.filePath(QStringLiteral("prog")));
        *state_ = LoggerState();
        platform::setPrompter(&prompter);
    }
    void TearDown() override { platform::setPrompter(nullptr); }
    // The test's own logger state, made afresh after the folders above were set (in place, so that
    // members made with the fixture keep it).
    LoggerState& state() { return *state_; }
    std::unique_ptr<LoggerState> state_ = std::make_unique<LoggerState>();

    QStringList shownTexts() const { return prompter.shownTexts(); }

    QTemporaryDir tmp;
    platform::ScriptedPrompter prompter;
};

}  // namespace recording::testing
