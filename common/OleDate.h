#pragma once
// Automation dates (days since 1899-12-30 as a double, the fraction being the
// time of day; times of day on day 0) and the track time base (whole seconds
// from 1989-12-31 00:00). Both are wall-clock values without a time zone:
// they convert to QDate/QTime or to a QDateTime in Qt::UTC, never through the
// system time zone.

#include <QDateTime>

namespace orvane {

// 1899-12-30, day 0 of an Automation date.
QDate oleBaseDate();
// 1989-12-31 00:00 UTC, second 0 of a track time.
QDateTime trackTimeBase();

// Automation date to wall clock (UTC): the fraction of a day rounds to the
// nearest second; a negative value counts whole days back and its fraction
// forward, as Automation dates do.
QDateTime oleToDateTime(double ole);
QDate oleToDate(double ole);
QTime oleToTime(double ole);

// Wall clock (the date and time as they read, whatever time zone it is marked with) to an
// Automation date.
double dateTimeToOle(const QDateTime& dt);
double dateToOle(const QDate& d);
double timeToOle(const QTime& t);
// VB TimeSerial / DateSerial style helpers.
double timeSerial(int hours, int minutes, int seconds);

// Track time (whole seconds from 1989-12-31 00:00) to and from wall clock.
QDateTime trackTimeToDateTime(qint64 seconds);
qint64 dateTimeToTrackTime(const QDateTime& dt);
// The time of day of a track time (seconds modulo 86400).
QTime trackTimeOfDay(qint64 seconds);

} // namespace orvane
