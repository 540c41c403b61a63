#pragma once
// Dates as day numbers: days since 1899-12-30 00:00 local wall-clock time, the fraction being the
// time of day.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

double toDayNumber(const QDateTime& localTime);
double toDayNumber(const QDate& date);
QDateTime fromDayNumber(double dayNumber);  // local time
// The wall-clock date and time of a day number, read straight from the number: no time-zone look-up
// (a day number is local wall-clock time already), so lists of thousands of dates stay fast. Both are
// invalid for a number that is no date.
QDate dayDate(double dayNumber);
QTime dayTime(double dayNumber);
QDateTime nowLocal();                       // the one place that reads the wall clock for dates

// The system locale's short date format with a four-digit year.
QString shortDate(const QDate& date);
// The same with a given locale's short format.
QString shortDate(const QDate& date, const QLocale& locale);
// A date format with every year field ("yy" and the like) made the four-digit "yyyy"; quoted text
// is left alone.
QString fourDigitYearFormat(const QString& format);

}  // namespace platform
