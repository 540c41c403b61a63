#pragma once
// Shared by the cone database tests: an application object for the SQL driver plugin, fresh copies of
// the generated empty database in a temporary folder, and a few rows to work with.
#include "DamagedFile.h"
#include "conedb/ConeDatabase.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

namespace conedb::testing {

// The test programs' main makes the application object (Qt loads SQL drivers only with one). The
// tests run in a fixed time zone with daylight-saving changes (Europe/Warsaw), so date arithmetic is
// checked across one.
class TimeZoneEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("TZ", "Europe/Warsaw");
        tzset();
    }
};

// A copy of the generated empty database at `path`.
inline void copyTemplate(const QString& path) {
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONEDB_TEMPLATE_PATH), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

inline Cone sampleCone(const QString& name, std::optional<int> serial, const QString& type = QStringLiteral("10")) {
    Cone c = newConeDefaults();
    c.name = name;
    c.serial = serial;
    c.type = type;
    c.usbCone = type.startsWith(QLatin1Char('2'));
    c.data = 45000.0;
    c.pr = 100;
    c.prsf = 3500;
    return c;
}

// A temporary folder holding a fresh cone database, opened.
class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("vardex.kdb"));
        copyTemplate(path);
        ASSERT_TRUE(db.open(path)) << db.lastError().toStdString();
    }

    QTemporaryDir dir;
    QString path;
    Database db;
};

}  // namespace conedb::testing

namespace conedb::testing {
inline ::testing::Environment* const kTimeZoneEnvironment =
    ::testing::AddGlobalTestEnvironment(new TimeZoneEnvironment);
}  // namespace conedb::testing
