#include "platform/DayDate.h"

#include "platform/Clock.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace platform;

namespace {

// Runs a test body under a given TZ, restoring the previous one.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};

QDateTime local(int y, int m, int d, int h, int min, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::LocalTime);
}

TEST(DayDateTest, DayNumbersCountFromTheEpoch) {
    ZoneGuard zone("Europe/Warsaw");
    EXPECT_EQ(toDayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(toDayNumber(QDate(2000, 1, 1)), 36526);
    EXPECT_EQ(toDayNumber(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(toDayNumber(local(2000, 1, 1, 18, 0)), 36526.75);
    EXPECT_EQ(toDayNumber(local(1899, 12, 30, 12, 0)), 0.5);
    // Before the epoch: the date is the integral part, the time the absolute fraction.
    EXPECT_EQ(toDayNumber(local(1899, 12, 29, 6, 0)), -1.25);
    EXPECT_EQ(toDayNumber(QDate()), 0);
}

// The date and the time read straight from a day number agree with the local date-time, rounding to the
// millisecond included, and need no time zone: an hour that a daylight-saving change skips still reads
// as stored.
TEST(DayDateTest, DateAndTimeOfADayNumberWithoutTheTimeZone) {
    ZoneGuard zone("Europe/Warsaw");
    for (double n : {0.0, 0.5, 36526.75, 45123.999999999, -1.25, 46100.123456789}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(dayDate(n), fromDayNumber(n).date());
        EXPECT_EQ(dayTime(n), fromDayNumber(n).time());
    }
    EXPECT_EQ(dayDate(45123.9999999999), QDate(2023, 7, 17));  // rounded up to the next midnight
    EXPECT_EQ(dayTime(45123.9999999999), QTime(0, 0));
    const double skipped = toDayNumber(QDate(2026, 3, 29)) + 2.5 / 24;  // 02:30, no such local time
    EXPECT_EQ(dayDate(skipped), QDate(2026, 3, 29));
    EXPECT_EQ(dayTime(skipped), QTime(2, 30));
    EXPECT_FALSE(dayDate(std::nan("")).isValid());
    EXPECT_FALSE(dayTime(1e9).isValid());
}

TEST(DayDateTest, WallClockTimeIsKeptAcrossADaylightSavingChange) {
    ZoneGuard zone("Europe/Warsaw");
    // 2026-03-29: the clocks go from 02:00 to 03:00; 01:00 and 04:00 are two real hours apart.
    const QDateTime before = local(2026, 3, 29, 1, 0);
    const QDateTime after = local(2026, 3, 29, 4, 0);
    ASSERT_EQ(before.secsTo(after), 2 * 3600);
    const double day = toDayNumber(QDate(2026, 3, 29));
    EXPECT_DOUBLE_EQ(toDayNumber(before), day + 1.0 / 24);
    EXPECT_DOUBLE_EQ(toDayNumber(after), day + 4.0 / 24);
    EXPECT_EQ(fromDayNumber(day + 4.0 / 24), after);
    // A UTC instant is taken at its local wall-clock time (summer time: UTC+2).
    const QDateTime utc(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC);
    EXPECT_DOUBLE_EQ(toDayNumber(utc), toDayNumber(QDate(2026, 7, 1)) + 0.5);
    // Autumn: the hour 02:00-03:00 of 2026-10-25 happens twice; the day number is the wall clock.
    EXPECT_DOUBLE_EQ(toDayNumber(local(2026, 10, 25, 12, 0)), toDayNumber(QDate(2026, 10, 25)) + 0.5);
}

TEST(DayDateTest, FromDayNumberInvertsToTheMillisecond) {
    ZoneGuard zone("Europe/Warsaw");
    const QDateTime samples[] = {local(2026, 1, 15, 13, 45, 12, 345), local(1999, 12, 31, 23, 59, 59, 999),
                                 local(1899, 12, 30, 0, 0), local(1850, 6, 1, 8, 30, 15, 250),
                                 local(2026, 10, 25, 1, 30)};
    for (const QDateTime& t : samples) {
        EXPECT_EQ(fromDayNumber(toDayNumber(t)), t) << t.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(fromDayNumber(toDayNumber(t)).timeSpec(), Qt::LocalTime);
    }
    EXPECT_EQ(fromDayNumber(-1.25), local(1899, 12, 29, 6, 0));
    EXPECT_EQ(fromDayNumber(36526 + 0.4 / 86400000), local(2000, 1, 1, 0, 0));  // below half a ms
    EXPECT_EQ(fromDayNumber(36526 + 0.6 / 86400000), local(2000, 1, 1, 0, 0, 0, 1));
    // Rounding up to midnight moves to the next day (before the epoch: the previous one).
    EXPECT_EQ(fromDayNumber(36526.9999999999), local(2000, 1, 2, 0, 0));
    EXPECT_EQ(fromDayNumber(-1.9999999999), local(1899, 12, 28, 0, 0));
    EXPECT_FALSE(fromDayNumber(std::nan("")).isValid());
    EXPECT_FALSE(fromDayNumber(1e300).isValid());
}

TEST(DayDateTest, NowComesFromTheInjectedClock) {
    FakeClock fake;
    fake.setNow(local(2026, 5, 4, 10, 0));
    setClock(&fake);
    fake.advance(1500);
    const QDateTime now = nowLocal();
    setClock(nullptr);
    EXPECT_EQ(now, local(2026, 5, 4, 10, 0, 1, 500));
}

TEST(DayDateTest, ShortDateHasAFourDigitYear) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"dd.MM.yy", "dd.MM.yyyy"}, {"M/d/yy", "M/d/yyyy"},       {"yyyy-MM-dd", "yyyy-MM-dd"}, {"d.M.y", "d.M.yyyy"},
        {"yy/MM/dd", "yyyy/MM/dd"}, {"d 'yy' yy", "d 'yy' yyyy"}, {"d''M''yy", "d''M''yyyy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fourDigitYearFormat(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;

    const QDate date(2026, 3, 5);
    EXPECT_EQ(shortDate(date, QLocale(QLocale::German, QLocale::Germany)), "05.03.2026");
    EXPECT_EQ(shortDate(date, QLocale(QLocale::English, QLocale::UnitedStates)), "3/5/2026");
    EXPECT_EQ(shortDate(date, QLocale(QLocale::Polish, QLocale::Poland)), "5.03.2026");
    EXPECT_TRUE(shortDate(date).contains("2026"));
}

}  // namespace
