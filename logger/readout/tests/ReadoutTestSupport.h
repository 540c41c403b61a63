#pragma once
// Shared set-up of the read-out tests: language texts, the parts of the logger's state the read-out
// works with, a scripted prompter, a private data root and program folder, and the golden files of
// fixtures/.
#include "lang/VardexStrings.h"
#include "readout/Folders.h"
#include "readout/SelectRead.h"
#include "recording/ConeDbConnection.h"
#include "testsupport/GoldenFile.h"
#include "conelink/ConeSession.h"
#include "recording/Measurements.h"
#include "recording/Settings.h"
#include "testsupport/FolderFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace readout::testing {

inline std::string fixturePath(const std::string& name) { return std::string(READOUT_FIXTURES) + "/" + name; }

using testsupport::fileBytes;

inline QByteArray fixtureBytes(const std::string& name) { return fileBytes(QString::fromStdString(fixturePath(name))); }

// Copies a fixture folder into `target`.
inline void copyFixtureFolder(const std::string& name, const QString& target) {
    std::filesystem::copy(fixturePath(name), target.toStdString(), std::filesystem::copy_options::recursive);
}

// Compares a written file with its golden file; READOUT_UPDATE_GOLDEN=1 writes the golden file instead.
inline void expectGolden(const QString& written, const std::string& golden) {
    testsupport::expectGoldenFile(written, QString::fromStdString(fixturePath(golden)), "READOUT_UPDATE_GOLDEN");
}

// The parts of the logger's state the read-out works with.
struct ReadoutStateParts {
    conelink::ConeSession session;
    recording::AlarmSettings alarms;
    recording::LoggerFolders folders;
    recording::ConeSettings cone;
    recording::DissipationSettings dissipation;
    recording::Measurements measurements;
};

class ReadoutFixture : public testsupport::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        // The files are found in the test's own folders, set above.
        recording::locateFiles(parts_.folders, parts_.session);
    }

    ReadoutStateParts& parts() { return parts_; }
    ReadoutStateParts parts_;

    // The parts of the state the interface read-out is handed.
    readout::ReadOutParts readOutParts() { return {parts().session, parts().alarms, parts().folders, parts().cone}; }

    // The test's own data module (not connected until a test connects it).
    recording::ConeDbConnection& dm() { return dm_; }
    recording::ConeDbConnection dm_;

    QString path(const QString& name) const { return tmp.filePath(name); }
};

}  // namespace readout::testing
