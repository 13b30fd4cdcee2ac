/*
 * Converts between day counts, track seconds and Qt's date types by plain arithmetic on two base
 * dates, with each result marked Qt::UTC so that no time zone rule shifts it.
 */
#include "common/OleDate.h"

#include <cmath>

namespace orvane {

QDate oleBaseDate() { return QDate(1899, 12, 30); }

QDateTime trackTimeBase() { return QDateTime(QDate(1989, 12, 31), QTime(0, 0), Qt::UTC); }

QDateTime oleToDateTime(double ole)
{
    if (!std::isfinite(ole))
        return QDateTime();
    const double days = std::trunc(ole);
    // The fraction loses its sign: -1.25 gives day -1 and 0.25, which is 1899-12-29 06:00.
    const double frac = std::fabs(ole - days);
    // 0.999999 of a day is 86399.9 s and rounds to 86400; QTime::addSecs would wrap that to 00:00
    // of the same day, hence the carry below.
    long long secs = std::llround(frac * 86400.0);
    QDate d = oleBaseDate().addDays(static_cast<qint64>(days));
    if (secs >= 86400) { // rounds up into the next day
        secs -= 86400;
        d = d.addDays(1);
    }
    return QDateTime(d, QTime(0, 0).addSecs(static_cast<int>(secs)), Qt::UTC);
}

QDate oleToDate(double ole) { return oleToDateTime(ole).date(); }

QTime oleToTime(double ole) { return oleToDateTime(ole).time(); }

double dateToOle(const QDate& d) { return static_cast<double>(oleBaseDate().daysTo(d)); }

double timeToOle(const QTime& t)
{
    return QTime(0, 0).msecsTo(t) / 86400000.0;
}

double dateTimeToOle(const QDateTime& dt)
{
    const double days = dateToOle(dt.date());
    const double frac = timeToOle(dt.time());
    // Before day 0 the fraction still counts forward from midnight.
    return days >= 0 ? days + frac : days - frac;
}

double timeSerial(int hours, int minutes, int seconds)
{
    return (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

QDateTime trackTimeToDateTime(qint64 seconds) { return trackTimeBase().addSecs(seconds); }

qint64 dateTimeToTrackTime(const QDateTime& dt)
{
    const QDateTime wall(dt.date(), dt.time(), Qt::UTC);
    return trackTimeBase().secsTo(wall);
}

QTime trackTimeOfDay(qint64 seconds)
{
    // % keeps the sign of a negative operand: -1 becomes 86399, which is 23:59:59.
    const qint64 s = ((seconds % 86400) + 86400) % 86400;
    return QTime(0, 0).addSecs(static_cast<int>(s));
}

} // namespace orvane
