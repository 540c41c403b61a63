#pragma once
// Shared by the cone database program's tests: the language texts, a fresh copy of the empty cone
// database in a temporary folder, and a cone to work with.
#include "conedb/ConeDatabase.h"
#include "lang/PelmoraStrings.h"
#include "platform/Prompter.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace pelmora::testing {

inline void loadTexts() {
    static bool loaded = false;
    if (!loaded) {
        lang::pelmora::LoadLanguageStrings();
        loaded = true;
    }
}

inline conedb::Cone sampleCone(const QString& name, int serial, const QString& type = QStringLiteral("10")) {
    conedb::Cone c = conedb::newConeDefaults();
    c.name = name;
    c.serial = serial;
    c.type = type;
    c.usbCone = type.startsWith(QLatin1Char('2'));
    c.data = 45000.0;
    c.pr = 100;
    c.prsf = 3500;
    return c;
}

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        loadTexts();
        ASSERT_TRUE(dir.isValid());
        qputenv("TERRAVA_DATA_ROOT", dir.filePath(QStringLiteral("root")).toUtf8());
        path = dir.filePath(QStringLiteral("vardex.kdb"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(CONEDB_TEMPLATE_PATH), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
        platform::setPrompter(&prompter);
    }
    void TearDown() override {
        platform::setPrompter(nullptr);
        db.close();
    }

    QTemporaryDir dir;
    QString path;
    conedb::Database db;
    platform::ScriptedPrompter prompter;
};

}  // namespace pelmora::testing
