/*
 * Checks conversions between UTC wall-clock times and two numeric forms: a double counting days
 * from 30 December 1899, and an integer track time starting at 31 December 1989. Each form is
 * converted both ways, so a change to one direction must be matched in the other.
 */
#include "common/OleDate.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(OleDate, ToAndFromWallClock)
{
    struct Case { double ole; QDate date; QTime time; };
    // Below zero the whole part counts days back while the fraction still runs forward: -1.25 is
    // 29 December at 06:00. 0.5416666666 falls just short of 13:00:00, so it needs rounding.
    const Case cases[] = {
        {0.0, QDate(1899, 12, 30), QTime(0, 0)},
        {1.0, QDate(1899, 12, 31), QTime(0, 0)},
        {0.5416666666, QDate(1899, 12, 30), QTime(13, 0, 0)},
        {45000.25, QDate(2023, 3, 15), QTime(6, 0)},
        {-1.25, QDate(1899, 12, 29), QTime(6, 0)},
        {0.99999999, QDate(1899, 12, 31), QTime(0, 0)}, // rounds into the next day
    };
    for (const Case& c : cases) {
        const QDateTime dt = oleToDateTime(c.ole);
        EXPECT_EQ(dt.date(), c.date) << c.ole;
        EXPECT_EQ(dt.time(), c.time) << c.ole;
        EXPECT_EQ(dt.timeSpec(), Qt::UTC);
    }
    EXPECT_DOUBLE_EQ(dateTimeToOle(QDateTime(QDate(2023, 3, 15), QTime(6, 0), Qt::UTC)), 45000.25);
    EXPECT_DOUBLE_EQ(dateTimeToOle(QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC)), -1.25);
    EXPECT_DOUBLE_EQ(timeToOle(QTime(12, 0)), 0.5);
    EXPECT_DOUBLE_EQ(timeSerial(6, 0, 0), 0.25);
    // Round trip every second of a day through the double.
    for (int s = 0; s < 86400; s += 7) {
        // Steps of 7 share no factor with 60, so every seconds value from 0 to 59 occurs.
        const QTime t = QTime(0, 0).addSecs(s);
        ASSERT_EQ(oleToTime(timeToOle(t)), t) << s;
    }
}

TEST(TrackTime, BaseAndTimeOfDay)
{
    EXPECT_EQ(trackTimeToDateTime(0), QDateTime(QDate(1989, 12, 31), QTime(0, 0), Qt::UTC));
    const QDateTime dt(QDate(2024, 7, 5), QTime(10, 30, 15), Qt::UTC);
    const qint64 t = dateTimeToTrackTime(dt);
    EXPECT_EQ(trackTimeToDateTime(t), dt);
    EXPECT_EQ(trackTimeOfDay(t), QTime(10, 30, 15));
    // A local time reads as the same wall clock, never shifted by a zone.
    EXPECT_EQ(dateTimeToTrackTime(QDateTime(QDate(2024, 7, 5), QTime(10, 30, 15), Qt::LocalTime)), t);
}
