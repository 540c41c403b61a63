#pragma once
// What the presentation tests share: a private program folder, a state with the English texts of
// the language library, a scripted prompter, and file helpers.
#include "presentation/PresentationState.h"

#include <lang/PlotraStrings.h>
#include <platform/Prompter.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace presentation::testing {

inline const PresentationTexts& englishTexts() {
    static const PresentationTexts texts = [] {
        PresentationTexts t;
        fillTextsFromLanguage(t);
        return t;
    }();
    return texts;
}

inline std::string readBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string fixture(const std::string& name) {
    return readBytes(std::string(PRESENTATION_FIXTURES) + "/" + name);
}

// A test with its own program folder, a fresh state and a scripted prompter.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state = std::make_unique<PresentationState>(dir.path().toStdString(), englishTexts());
        // The user's settings stay inside the test's folder.
        state->ConfigDir = path("config/");
    }
    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

    QTemporaryDir dir;
    platform::ScriptedPrompter prompts;
    platform::ScopedPrompter scoped{&prompts};
    std::unique_ptr<PresentationState> state;
};

}  // namespace presentation::testing
