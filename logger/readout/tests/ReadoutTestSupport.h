#pragma once
// Shared set-up of the read-out tests: language texts, a fresh logger state, a scripted prompter, a
// private data root and program folder, and the golden files of fixtures/.
#include "lang/VardexStrings.h"
#include "readout/Folders.h"
#include "recording/ConeDbConnection.h"
#include "testsupport/LoggerFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace readout::testing {

inline std::string fixturePath(const std::string& name) { return std::string(READOUT_FIXTURES) + "/" + name; }

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray fixtureBytes(const std::string& name) { return fileBytes(QString::fromStdString(fixturePath(name))); }

// Copies a fixture folder into `target`.
inline void copyFixtureFolder(const std::string& name, const QString& target) {
    std::filesystem::copy(fixturePath(name), target.toStdString(), std::filesystem::copy_options::recursive);
}

// Writes a golden file when READOUT_UPDATE_GOLDEN is set (to refresh a fixture after a reviewed
// change), and compares otherwise.
inline void expectGolden(const QString& written, const std::string& golden) {
    const QByteArray actual = fileBytes(written);
    ASSERT_FALSE(actual.isEmpty()) << written.toStdString();
    if (qEnvironmentVariableIsSet("READOUT_UPDATE_GOLDEN")) {
        QFile f(QString::fromStdString(fixturePath(golden)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    EXPECT_EQ(actual.toStdString(), fixtureBytes(golden).toStdString()) << golden;
}

class ReadoutFixture : public testsupport::LoggerFixture {
protected:
    // The test's own data module (not connected until a test connects it).
    recording::ConeDbConnection& dm() { return dm_; }
    recording::ConeDbConnection dm_;

    QString path(const QString& name) const { return tmp.filePath(name); }
};

}  // namespace readout::testing
