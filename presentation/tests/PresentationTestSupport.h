/*
 * Support shared by the presentation tests. The English texts are built once per process and
 * reused, readBytes and writeBytes give byte-exact file access, and fixture reads from the
 * PRESENTATION_FIXTURES folder. expectSameSounding compares two tests field by field.
 * PresentationTest gives each test a fresh temporary folder, a state rooted there and a scripted
 * prompter installed for the test's whole life.
 */
#pragma once
// What the presentation tests share: a private program folder, a state with the English texts of
// the language library, a scripted prompter, and file helpers.
#include "presentation/PresentationState.h"
#include "presentation/model/Sounding.h"

#include <lang/PlotraStrings.h>
#include <platform/Prompter.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace presentation::testing {

inline const PresentationTexts& englishTexts() {
    // A function-local static, so fillTextsFromLanguage runs once and every test shares the same
    // object.
    static const PresentationTexts texts = [] {
        PresentationTexts t;
        fillTextsFromLanguage(t);
        return t;
    }();
    return texts;
}

inline std::string readBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    // An unreadable file gives an empty string, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    // ASSERT_ only returns from this helper, so the calling test goes on after a failed open
    // unless it checks for a fatal failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string fixture(const std::string& name) {
    return readBytes(std::string(PRESENTATION_FIXTURES) + "/" + name);
}

// Every field, the depths, the sample flags and every channel, byte for byte.
inline void expectSameSounding(const TDaneSondowania& a, const TDaneSondowania& b) {
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.Z, b.Z);
    EXPECT_EQ(a.XValue, b.XValue);
    EXPECT_EQ(a.YValue, b.YValue);
    EXPECT_EQ(a.ZValue, b.ZValue);
    EXPECT_EQ(a.TestNo, b.TestNo);
    EXPECT_EQ(a.Count, b.Count);
    EXPECT_EQ(a.FinalDepth, b.FinalDepth);
    EXPECT_EQ(a.ProbeNo, b.ProbeNo);
    EXPECT_EQ(a.A, b.A);
    EXPECT_EQ(a.B, b.B);
    EXPECT_EQ(a.AT, b.AT);
    EXPECT_EQ(a.AS, b.AS);
    EXPECT_EQ(a.Date, b.Date);
    EXPECT_EQ(a.TestDate, b.TestDate);
    EXPECT_EQ(a.Operator, b.Operator);
    EXPECT_EQ(a.ProjectNo, b.ProjectNo);
    EXPECT_EQ(a.BoreholeNo, b.BoreholeNo);
    EXPECT_EQ(a.Predriling, b.Predriling);
    EXPECT_EQ(a.WaterTable, b.WaterTable);
    EXPECT_EQ(a.DepthStep, b.DepthStep);
    EXPECT_EQ(a.FirstLayerDens, b.FirstLayerDens);
    EXPECT_EQ(a.Client, b.Client);
    EXPECT_EQ(a.Company, b.Company);
    EXPECT_EQ(a.Location, b.Location);
    EXPECT_EQ(a.ProbeType, b.ProbeType);
    EXPECT_EQ(a.Project, b.Project);
    EXPECT_EQ(a.Comments, b.Comments);
    EXPECT_EQ(a.TopLevel, b.TopLevel);
    EXPECT_EQ(a.DepthToReference, b.DepthToReference);
    EXPECT_EQ(a.TopIsGround, b.TopIsGround);
    EXPECT_EQ(a.SampleFlags(), b.SampleFlags());
    // Compares all kMaxSamples slots, not only the first Count, so values left past the end also
    // have to match.
    EXPECT_EQ(std::memcmp(a.Depth(), b.Depth(), kMaxSamples * sizeof(float)), 0) << "depths";
    for (int c = 1; c <= kChannelCount; ++c) {
        // ASSERT stops at the first channel present in only one test, so later channels are not
        // compared.
        ASSERT_EQ(a.has(c), b.has(c)) << "channel " << c;
        if (a.has(c)) {
            EXPECT_EQ(std::memcmp(a.channel(c), b.channel(c), kMaxSamples * sizeof(float)), 0) << c;
        }
    }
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
    // Declared after prompts, which it points to, so it is destroyed first. State is declared last
    // and therefore goes before either, while the prompter is still installed.
    platform::ScopedPrompter scoped{&prompts};
    std::unique_ptr<PresentationState> state;
};

}  // namespace presentation::testing
