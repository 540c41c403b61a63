// New services and calibrations: their date rules, LENGTH in days and the calibration counters.
#include "Support.h"
#include "pelmora/ConeForm.h"
#include "pelmora/ServiceCalibration.h"

namespace pelmora {
namespace {

class ServCal : public testing::DatabaseFixture {};

TEST_F(ServCal, ServiceDatesMustBeLaterThanTheLastService) {
    const double last = 45000;  // a whole day
    struct Case {
        QString text;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {QString(), "Enter correct date"},
        {QStringLiteral("  "), "Enter correct date"},
        {dateText(last), "Enter correct date"},  // the same day is refused
        {dateText(last - 1), "Enter correct date"},
        {dateText(last + 1), nullptr},
        {dateText(last) + QStringLiteral(" 10:00"), nullptr},  // later on the same day
        {QStringLiteral("31.02.x"), "'31.02.x' is not a valid date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const DateCheck r = checkServiceDate(c.text, last);
        EXPECT_EQ(r.date.has_value(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        }
    }
}

TEST_F(ServCal, CalibrationOnTheSameDayIsAcceptedAnEarlierOneIsNot) {
    const double last = 45000.75;  // 18:00 of that day
    EXPECT_TRUE(checkCalibrationDate(dateText(45000), last).date);
    EXPECT_EQ(checkCalibrationDate(dateText(44999), last).message, QStringLiteral("Enter correct date"));
    EXPECT_EQ(checkCalibrationDate(QString(), last).message, QStringLiteral("Enter correct date"));
    EXPECT_TRUE(checkCalibrationDate(dateText(1), 0).date);  // a cone without calibrations
}

TEST_F(ServCal, ANewCalibrationCountsItsDaysAndRestartsTheCounters) {
    conedb::Cone c = testing::sampleCone(QStringLiteral("K"), 1);
    c.sdsok = 700;
    c.sdsnk = 800;
    c.nppk = 1500;
    const auto id = db.addCone(c);
    ASSERT_TRUE(id);
    // The first calibration row (the date of purchase) has no length.
    ASSERT_EQ(db.calibrations(*id).size(), 1u);
    EXPECT_FALSE(db.calibrations(*id)[0].length);
    QString error;
    ASSERT_TRUE(addCalibration(db, *id, 45000, &error)) << error.toStdString();  // same day as the purchase
    ASSERT_TRUE(addCalibration(db, *id, 45010, &error));
    const auto rows = db.calibrations(*id);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].length, 0.0);
    EXPECT_EQ(rows[2].length, 10.0);
    EXPECT_EQ(lastCalibrationDate(rows), 45010.0);
    EXPECT_EQ(db.cone(*id)->sdsok, 0.0);
    EXPECT_EQ(db.cone(*id)->sdsnk, 1500.0);
}

TEST_F(ServCal, LastDatesAreThoseOfTheLastRowsOrZero) {
    EXPECT_EQ(lastServiceDate({}), 0.0);
    EXPECT_EQ(lastCalibrationDate({}), 0.0);
    const auto id = db.addCone(testing::sampleCone(QStringLiteral("S"), 1));
    QString error;
    ASSERT_TRUE(addService(db, *id, 45003, QStringLiteral("seal\r\nreplaced"), &error));
    const auto rows = db.services(*id);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(lastServiceDate(rows), 45003.0);
    EXPECT_EQ(rows[1].text, QStringLiteral("seal\r\nreplaced"));
}

}  // namespace
}  // namespace pelmora
