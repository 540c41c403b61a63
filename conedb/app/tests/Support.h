#pragma once
// Shared by the cone database program's tests: a fresh copy of the empty cone database in a temporary
// folder, and a cone to work with.
#include "../../tests/TestSupport.h"
#include "conedb/ConeDatabase.h"
#include "lang/PelmoraStrings.h"
#include "platform/Prompter.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace pelmora::testing {

// The cone database library's sample cone and template copy serve these tests too.
using conedb::testing::copyTemplate;
using conedb::testing::sampleCone;

// The words that refuse a number typed into a field (or a grid column) named `field`: a decimal number,
// a whole number.
inline QString decimalRefusal(const QString& field, const QString& typed) {
    return QStringLiteral(R"(%1 takes a number with one decimal point at most ("." or ","): "%2" is not taken.)")
        .arg(field, typed);
}
inline QString wholeRefusal(const QString& field, const QString& typed) {
    return QStringLiteral(R"(%1 takes a whole number: "%2" is not taken.)").arg(field, typed);
}

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("TERRAVA_DATA_ROOT", dir.filePath(QStringLiteral("root")).toUtf8());
        path = dir.filePath(QStringLiteral("vardex.kdb"));
        copyTemplate(path);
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
