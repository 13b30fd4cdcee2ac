// Track rows: time base, corrections, flight window and SaveGpsRecord against
// a competition file.
#include "tracks/TrackRows.h"
#include "tracks/TrackWindows.h"

#include "database/Globals.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// A Track row read back for comparison. lat and lon are doubles, so the tests can check the exact
// value a single-precision coordinate widens to.
struct StoredRow {
    qint64 time;
    double lat;
    double lon;
    int alt;
};

// Reads one competitor's track in one test straight from the table, so the checks don't depend on
// TrackStore's own reading. Sorting by time makes rows[0] the earliest fix, whatever the order of
// insertion.
std::vector<StoredRow> storedRows(Database& db, int test = 1, int comp = 1)
{
    std::vector<StoredRow> rows;
    Statement s(db, QStringLiteral("SELECT \"Time\", Latitude, Longitude, Altitude FROM Track "
                                   "WHERE NavTestNr = ? AND CompNr = ? ORDER BY \"Time\""));
    s.bind({test, comp});
    // Time is fetched as a double and cast. Values near 1.08e9 whole seconds are far below the
    // limit where a double loses integers, so nothing is rounded.
    while (s.step())
        rows.push_back({qint64(s.value(0).toDouble()), s.value(1).toDouble(), s.value(2).toDouble(),
                        s.value(3).toInt()});
    return rows;
}

// Gives each test a competition with competitor 1, route 1 and test 1 on 2024-05-01. Rows added
// through fx show up in stores opened on gcnnDatabase, so both reach the same data.
class TrackRowsTest : public ::testing::Test {
protected:
    // The competitor must exist before a track row is saved for it: the database refuses rows for
    // an unknown one, as BadRowsAndRefusedWritesFail shows with number 77.
    void SetUp() override
    {
        fx.addCompetitor(1, "Anna", "Berg");
        fx.addRoute(1);
        fx.addNavTest(1, 1, QDate(2024, 5, 1));
    }
    // Window 11:00 .. 11:30 on the test date, margins 5 min, UTC +2 on.
    DownloadSettings settings() const
    {
        // Take-off and finish are local seconds of the day. With the margins the window runs from
        // 10:55 to 11:35 local, which is 08:55 to 09:35 in the UTC times that the rows carry.
        DownloadSettings s;
        s.testDate = QDate(2024, 5, 1);
        s.utcLocalDiff = 2;
        s.utcOn = true;
        s.takeOffSeconds = 11 * 3600;
        s.finishSeconds = 11 * 3600 + 1800;
        s.beforeMinutes = 5;
        s.afterMinutes = 5;
        return s;
    }
    // Builds one comma-separated logger row. Latitude and longitude are a hemisphere letter,
    // degrees and decimal minutes, so N5912.34500 is 59 degrees 12.345 minutes. An empty alt keeps
    // its commas, which tests an empty field rather than a short row.
    static QString row(const char* lat, const char* lon, const char* date, const char* time, const char* alt = "00394")
    {
        return QStringLiteral("T, %1, %2, %3, %4, %5, 9999, 999, 9999")
            .arg(QLatin1String(lat), QLatin1String(lon), QLatin1String(date), QLatin1String(time), QLatin1String(alt));
    }
    // A fixture member is built anew for each test, so rows stored by one test don't reach the
    // next through it.
    CompetitionFixture fx;
};

} // namespace

// Pins the numeric base of Track.Time: whole seconds counted from 1989-12-31 00:00. Stored rows
// hold these numbers, so a change of base would shift the meaning of existing tracks.
TEST(TrackRowTime, BaseAndCorrections)
{
    EXPECT_EQ(trackSeconds(QDate(1989, 12, 31), 0), 0);
    // 2024-05-01 is 12540 days after the base: 12540 * 86400 = 1083456000, plus 40530 for 11:15:30
    // gives 1083496530.
    EXPECT_EQ(trackSeconds(QDate(2024, 5, 1), 40530), 1083496530);
    EXPECT_EQ(trackDate(1083496530), QDate(2024, 5, 1));
    // One second before the base belongs to the day before. The division into days must round
    // down; rounding towards zero would give 1989-12-31.
    EXPECT_EQ(trackDate(-1), QDate(1989, 12, 30));
    // Half and quarter hours are kept; the sign too.
    EXPECT_EQ(utcCorrectionSeconds(2), 7200);
    EXPECT_EQ(utcCorrectionSeconds(5.5), 19800);
    EXPECT_EQ(utcCorrectionSeconds(4.5), 16200);
    EXPECT_EQ(utcCorrectionSeconds(5.75), 20700);
    EXPECT_EQ(utcCorrectionSeconds(-3.5), -12600);
    EXPECT_EQ(timeTextSeconds(QStringLiteral("12:05:30")), 43530);
    // The seconds may be left out and the hour may have one digit: 9 * 3600 + 5 * 60 = 32700.
    EXPECT_EQ(timeTextSeconds(QStringLiteral("9:05")), 32700);
    // Empty text is an error and must not pass as midnight, since 0 is a valid second of the day.
    EXPECT_THROW(timeTextSeconds(QStringLiteral("")), Error);
    EXPECT_THROW(timeTextSeconds(QStringLiteral("xx")), Error);
}

TEST(TrackRowTime, FlightWindowAndMidnight)
{
    const QDate d(2024, 5, 1);
    // The arguments after the times are minutes: 5 before take-off, 10 after the finish and 3 more
    // added to the end. The window is therefore 10:55 to 11:43.
    const FlightWindow w = flightWindow(d, 11 * 3600, 11 * 3600 + 1800, 5, 10, 3);
    EXPECT_EQ(w.start, trackSeconds(d, 11 * 3600 - 300));
    EXPECT_EQ(w.end, trackSeconds(d, 11 * 3600 + 1800 + 180 + 600));
    // Both ends lie outside by default; passing true takes both in.
    EXPECT_FALSE(w.contains(w.start));
    EXPECT_TRUE(w.contains(w.start, true));
    EXPECT_FALSE(w.contains(w.end));
    EXPECT_TRUE(w.contains(w.end, true));

    // Take-off 23:30, finish 00:20: the finish counts on the next day.
    const FlightWindow night = flightWindow(d, 23 * 3600 + 1800, 1200, 0, 10, 0);
    EXPECT_EQ(night.end, trackSeconds(d.addDays(1), 1200 + 600));
    // A time of day placed on the day that lies inside the window.
    EXPECT_EQ(night.placeTimeOfDay(d, 600), trackSeconds(d.addDays(1), 600));
    // 23:40 comes after the 23:25-or-later part of the evening and so stays on the take-off day,
    // while 00:10 above moves to the next.
    EXPECT_EQ(night.placeTimeOfDay(d, 23 * 3600 + 2400), trackSeconds(d, 23 * 3600 + 2400));
    // A value past 86400 is reduced to its time of day first. It gives the same 00:10 on the next
    // day, not a day later still.
    EXPECT_EQ(night.placeTimeOfDay(d, 86400 + 600), trackSeconds(d.addDays(1), 600));
    // Noon lies in the window on none of the days tried, so there is no value rather than a
    // guessed date.
    EXPECT_FALSE(night.placeTimeOfDay(d, 12 * 3600).has_value());
    // A flight 00:05-00:30 local: a logged time before midnight belongs to D - 1.
    const FlightWindow early = flightWindow(d, 300, 1800, 10, 5, 0);
    EXPECT_EQ(early.placeTimeOfDay(d, 86400 - 120), trackSeconds(d.addDays(-1), 86400 - 120));
}

// The windows a file's start list gives its crews, as the logger and file
// windows open them: 5 minutes before the take-off to the finish, the
// minutes to the landing gate (a route with one) and the home-run minutes.
TEST(StoredFlightWindows, TheReadersWindowOfEachTimedCrew)
{
    struct Case {
        const char* what;
        QVariant optLG;     // the route's landing gate
        QVariant date;      // NavTest.Date
        QTime takeOff, finish;
        // Seconds may exceed 86400 when the window ends on the next day: a 00:20 finish plus 20
        // minutes is 86400 + 2400.
        qint64 start, end;  // seconds of 2026-05-01; both 0: no window
    };
    const QDate d(2026, 5, 1);
    const Case cases[] = {
        {"a plain flight", 0, d, QTime(10, 0), QTime(11, 0), 9 * 3600 + 55 * 60, 11 * 3600 + 20 * 60},
        {"a landing gate 7 minutes on", -1, d, QTime(10, 0), QTime(11, 0), 9 * 3600 + 55 * 60, 11 * 3600 + 27 * 60},
        {"a finish after midnight", 0, d, QTime(23, 30), QTime(0, 20), 23 * 3600 + 25 * 60, 86400 + 40 * 60},
        {"no finish time", 0, d, QTime(10, 0), QTime(), 0, 0},
        {"no take-off time", 0, d, QTime(), QTime(11, 0), 0, 0},
        {"a test without a date", 0, QVariant(), QTime(10, 0), QTime(11, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, since the route, the test and the start list entry all use
        // number 1 again.
        CompetitionFixture fx(false);
        fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"));
        fx.addRouteRow(1, QStringLiteral("R1"), 250000, {{QStringLiteral("OptLG"), c.optLG}});
        fx.addNavTest(1, 1, d, QTime(10, 0), {{QStringLiteral("TimeForHomerun"), 20}, {QStringLiteral("TimeToLG"), 7}});
        // The date is set by a separate UPDATE because addNavTest is given a real date, while one
        // case needs NULL in the column.
        fx.db().execute(QStringLiteral("UPDATE NavTest SET \"Date\" = ?"), {c.date});
        fx.addStartListEntry(1, 1, 1, c.takeOff, c.finish);
        const TestFlightWindows w = storedFlightWindows(fx.db(), 1);
        // The flight date is reported even when the crew has no window; a NULL date comes back as
        // a null QDate.
        EXPECT_EQ(w.flightDate, c.date.isNull() ? QDate() : d);
        if (c.start == 0 && c.end == 0) {
            // A crew without a usable window has no entry at all, so callers must look for one
            // before reading it.
            EXPECT_EQ(w.crews.count(1), 0u);
            continue;
        }
        // ASSERT leaves the test here, so the lookups below don't run without an entry.
        ASSERT_EQ(w.crews.count(1), 1u);
        EXPECT_EQ(w.crews.at(1).start, trackSeconds(d, c.start));
        EXPECT_EQ(w.crews.at(1).end, trackSeconds(d, c.end));
    }
}

// Follows one row through parsing, correction and storage. 09:15:30 UTC plus two hours is
// 11:15:30, and 59 + 12.345 / 60 = 59.20575 is kept as the nearest float, 59.20574951171875.
TEST_F(TrackRowsTest, WorkedExampleStoresTheSinglePrecisionRow)
{
    TrackStore store(gcnnDatabase, 1, 1);
    GpsRecordSaver saver(settings(), store);
    const SaveOutcome o = saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:15:30"));
    EXPECT_EQ(o.kind, SaveOutcome::Stored);
    // Set on the first row that falls inside the window.
    EXPECT_TRUE(o.firstInWindow);
    EXPECT_EQ(o.time, 1083496530);
    const auto rows = storedRows(gcnnDatabase);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].time, 1083496530);
    EXPECT_EQ(rows[0].lat, 59.20574951171875);
    EXPECT_EQ(rows[0].lon, 18.094633102416992);
    EXPECT_EQ(rows[0].alt, 394);
    EXPECT_EQ(store.count(), 1);
}

// Each case changes one correction or one edge and checks the resulting time. The correction is
// added before the window test: with UTC + 14, 21:15:30 on April 30 becomes 11:15:30 on May 1 and
// is stored. Leap seconds are subtracted, so 09:15:48 with 18 gives 11:15:30.
TEST_F(TrackRowsTest, CorrectionsWindowAndOrder)
{
    struct Case {
        const char* what;
        double utc;
        bool utcOn;
        int leap;
        bool leapOn;
        const char* date;
        const char* time;
        SaveOutcome::Kind kind;
        qint64 expected; // Track.Time when stored
    };
    const Case cases[] = {
        {"UTC +2", 2, true, 0, false, "2024-05-01", "09:15:30", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 40530)},
        {"half hour kept", 1.5, true, 0, false, "2024-05-01", "09:45:30", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 40530)},
        {"negative offset", -2, true, 0, false, "2024-05-01", "13:15:30", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 40530)},
        {"UTC option off", 2, false, 0, false, "2024-05-01", "11:15:30", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 40530)},
        {"leap seconds on", 2, true, 18, true, "2024-05-01", "09:15:48", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 40530)},
        {"leap option off", 2, true, 18, false, "2024-05-01", "09:15:48", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 40548)},
        {"exact window start", 2, true, 0, false, "2024-05-01", "08:55:00", SaveOutcome::Outside, 0},
        {"exact window end", 2, true, 0, false, "2024-05-01", "09:35:00", SaveOutcome::Outside, 0},
        {"one second inside the end", 2, true, 0, false, "2024-05-01", "09:34:59", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 41699)},
        {"another day", 2, true, 0, false, "2024-05-02", "09:15:30", SaveOutcome::Outside, 0},
        // Logged before UTC midnight, local time on the test date.
        {"UTC date before", 14, true, 0, false, "2024-04-30", "21:15:30", SaveOutcome::Stored, trackSeconds({2024, 5, 1}, 40530)},
    };
    for (const Case& c : cases) {
        // Several cases lead to the same second, so rows left from the case before would turn up
        // as duplicates and spoil the count.
        gcnnDatabase.execute(QStringLiteral("DELETE FROM Track"));
        DownloadSettings s = settings();
        s.utcLocalDiff = c.utc;
        s.utcOn = c.utcOn;
        s.leapSeconds = c.leap;
        s.leapOn = c.leapOn;
        TrackStore store(gcnnDatabase, 1, 1);
        // The saver remembers the last time it took, so each case needs its own; otherwise the
        // order rule would refuse the repeated times.
        GpsRecordSaver saver(s, store);
        const SaveOutcome o = saver.save(row("N5912.34500", "E01805.67800", c.date, c.time));
        EXPECT_EQ(o.kind, c.kind) << c.what;
        if (c.kind == SaveOutcome::Stored) {
            EXPECT_EQ(o.time, c.expected) << c.what;
            EXPECT_EQ(store.count(), 1) << c.what;
        } else {
            EXPECT_EQ(store.count(), 0) << c.what;
        }
    }
}

TEST_F(TrackRowsTest, LeapSecondsCrossMidnightBackwards)
{
    // Leap 14 and logger time 00:00:05 on 2024-05-02, UTC off: 2024-05-01 23:59:51.
    DownloadSettings s = settings();
    s.utcOn = false;
    s.leapSeconds = 14;
    s.leapOn = true;
    // Take-off 23:30 and finish 00:20 with 5-minute margins open the window from 23:25 to 00:25 on
    // the next day.
    s.takeOffSeconds = 23 * 3600 + 1800;
    s.finishSeconds = 1200;
    TrackStore store(gcnnDatabase, 1, 1);
    GpsRecordSaver saver(s, store);
    const SaveOutcome o = saver.save(row("N5912.34500", "E01805.67800", "2024-05-02", "00:00:05"));
    EXPECT_EQ(o.kind, SaveOutcome::Stored);
    // 5 - 14 = -9, so the date steps back as well: 86400 - 9 is 23:59:51 on May 1.
    EXPECT_EQ(o.time, trackSeconds({2024, 5, 1}, 86400 - 9));
    // And a point of the next day before the finish + margin is still inside.
    EXPECT_EQ(saver.save(row("N5912.34500", "E01805.67800", "2024-05-02", "00:24:00")).kind, SaveOutcome::Stored);
}

// Only capital S and W make a coordinate negative; a lower-case letter leaves it positive. 33 +
// 45.12 / 60 = 33.752, stored as the nearest float.
TEST_F(TrackRowsTest, SignsFollowTheUpperCaseHemisphere)
{
    TrackStore store(gcnnDatabase, 1, 1);
    GpsRecordSaver saver(settings(), store);
    saver.save(row("S3345.12000", "W07012.75000", "2024-05-01", "09:10:00"));
    // One second later than the row before, so the order rule lets it through and the sort order
    // is fixed.
    saver.save(row("s3345.12000", "w07012.75000", "2024-05-01", "09:10:01"));
    const auto rows = storedRows(gcnnDatabase);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].lat, -33.75199890136719);
    EXPECT_EQ(rows[0].lon, -70.2125015258789);
    EXPECT_EQ(rows[1].lat, 33.75199890136719);
    EXPECT_EQ(rows[1].lon, 70.2125015258789);
}

// Two checks refuse a repeated time. The saver's own order rule answers NotLater without regard to
// the table, and the table's key answers Duplicate for a row that was there before the download.
TEST_F(TrackRowsTest, OrderRuleDuplicatesAndInsertedTimes)
{
    // One row of the competitor is stored already at 11:10:02 local.
    fx.addTrackPoint(1, 1, QDateTime(QDate(2024, 5, 1), QTime(11, 10, 2), Qt::UTC), 59, 18);
    TrackStore store(gcnnDatabase, 1, 1);
    GpsRecordSaver saver(settings(), store);
    EXPECT_EQ(saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:10:01")).kind, SaveOutcome::Stored);
    EXPECT_EQ(saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:10:01")).kind, SaveOutcome::NotLater);
    EXPECT_EQ(saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:10:00")).kind, SaveOutcome::NotLater);
    const SaveOutcome dup = saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:10:02"));
    EXPECT_EQ(dup.kind, SaveOutcome::Duplicate);
    // The flag was used up by the 09:10:01 row, the first one inside the window.
    EXPECT_FALSE(dup.firstInWindow);
    // The duplicate counts as stored for the order rule.
    EXPECT_EQ(saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:10:02")).kind, SaveOutcome::NotLater);
    EXPECT_EQ(saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:10:03")).kind, SaveOutcome::Stored);
    // Only 11:10:01 and 11:10:03 are listed. The duplicate must stay out of the list, or undoing
    // the download would delete a row it never wrote.
    ASSERT_EQ(saver.insertedTimes().size(), 2u);
    EXPECT_EQ(store.count(), 3);

    // Removing this download's rows leaves the one stored before.
    EXPECT_EQ(store.removeTimes(saver.insertedTimes()), 2);
    const auto rows = storedRows(gcnnDatabase);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].time, trackSeconds({2024, 5, 1}, 11 * 3600 + 602));
}

// save reports failures through the outcome instead of throwing, with a nonzero error number. The
// bad rows are, in turn, too few fields, month 13, an empty altitude and an altitude that is not a
// number.
TEST_F(TrackRowsTest, BadRowsAndRefusedWritesFail)
{
    TrackStore store(gcnnDatabase, 1, 1);
    GpsRecordSaver saver(settings(), store);
    const QString bad[] = {
        QStringLiteral("T, N5912.34500, E01805.67800, 2024-05-01, 09:15:30"),
        row("N5912.34500", "E01805.67800", "2024-13-01", "09:15:30"),
        row("N5912.34500", "E01805.67800", "2024-05-01", "09:15:30", ""),
        row("N5912.34500", "E01805.67800", "2024-05-01", "09:15:30", "abc"),
    };
    for (const QString& r : bad) {
        const SaveOutcome o = saver.save(r);
        EXPECT_EQ(o.kind, SaveOutcome::Failed) << r.toStdString();
        EXPECT_NE(o.error.number(), 0) << r.toStdString();
    }
    // A competitor who does not exist: the database refuses the row, and
    // that is no duplicate.
    TrackStore nobody(gcnnDatabase, 1, 77);
    GpsRecordSaver saver2(settings(), nobody);
    const SaveOutcome o = saver2.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:15:30"));
    EXPECT_EQ(o.kind, SaveOutcome::Failed);
    EXPECT_EQ(o.error.number(), err::DatabaseError);
    // A refused write must not be listed, because the list says which rows this saver added.
    EXPECT_TRUE(saver2.insertedTimes().empty());
}

// A time that is no time of day (a logger's unwritten memory reads
// 255:255:255) is refused with error 13 and stores nothing.
TEST_F(TrackRowsTest, ATimeThatIsNoTimeOfDayIsRefused)
{
    TrackStore store(gcnnDatabase, 1, 1);
    GpsRecordSaver saver(settings(), store);
    for (const char* time : {"255:255:255", "24:00:00", "09:60:00", "09:15:60", "09:15:99", "-1:15:30"}) {
        const SaveOutcome o = saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", time));
        EXPECT_EQ(o.kind, SaveOutcome::Failed) << time;
        EXPECT_EQ(o.error.number(), err::TypeMismatch) << time;
        // writeFailed stays false because the row is refused while it is being read, which keeps
        // bad input apart from a database failure.
        EXPECT_FALSE(o.writeFailed) << time;
    }
    EXPECT_EQ(store.count(), 0);
    // The day's first and last seconds are times.
    EXPECT_EQ(parseTrkRow(row("N5912.34500", "E01805.67800", "2024-05-01", "00:00:00")).secondOfDay, 0);
    EXPECT_EQ(parseTrkRow(row("N5912.34500", "E01805.67800", "2024-05-01", "23:59:59")).secondOfDay, 86399);
    // The same saver still takes a good row after the refusals.
    EXPECT_EQ(saver.save(row("N5912.34500", "E01805.67800", "2024-05-01", "09:15:30")).kind, SaveOutcome::Stored);
}

TEST_F(TrackRowsTest, RemoveAllCountsDown)
{
    fx.addTrackLine(1, 1, QDateTime(QDate(2024, 5, 1), QTime(11, 0), Qt::UTC), 120);
    TrackStore store(gcnnDatabase, 1, 1);
    std::vector<int> seen;
    // The callback runs once for each row deleted and gets the number still left, from 119 down to
    // 0; the return value is the number deleted.
    EXPECT_EQ(store.removeAll([&](int remaining) { seen.push_back(remaining); }), 120);
    ASSERT_EQ(seen.size(), 120u);
    EXPECT_EQ(seen.front(), 119);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(store.count(), 0);
}

// The RoyalTek download's rules: no leap seconds and no order rule. Its
// flight window on 2023-06-10: take-off 10:00, finish 11:10, 5 minutes each
// side, UTC + 2, so 07:55:00 to 09:15:00 UTC with both ends outside.
TEST_F(TrackRowsTest, RoyalTekRulesWithoutOrderRule)
{
    // Test 2 uses the same route and competitor; its rows are kept apart from those of test 1 by
    // the test number.
    fx.addNavTest(2, 1, QDate(2023, 6, 10));
    DownloadSettings s;
    s.testDate = QDate(2023, 6, 10);
    s.utcLocalDiff = 2;
    // utcOn and the leap fields keep their defaults here. The expected time below shows that the
    // UTC correction is on by default.
    s.takeOffSeconds = 10 * 3600;
    s.finishSeconds = 11 * 3600 + 600;
    s.beforeMinutes = 5;
    s.afterMinutes = 5;
    // Turns off the order rule, so an earlier time is stored and a repeated one goes on to the
    // table's key.
    s.laterOnly = false;
    TrackStore store(gcnnDatabase, 2, 1);
    GpsRecordSaver saver(s, store);
    const SaveOutcome o = saver.save(row("N6130.25000", "E01805.12345", "2023-06-10", "08:30:00", "01250"));
    ASSERT_EQ(o.kind, SaveOutcome::Stored);
    // 08:30 UTC is 10:30 local: 12214 days * 86400 + 37800 = 1055327400.
    EXPECT_EQ(o.time, 1055327400);
    const auto rows = storedRows(gcnnDatabase, 2, 1);
    ASSERT_EQ(rows.size(), 1u);
    // Compared as floats because the stored value has single precision; 61 + 30.25 / 60 has no
    // exact float.
    EXPECT_EQ(float(rows[0].lat), 61.50416565f);
    EXPECT_EQ(float(rows[0].lon), 18.08539009f);
    EXPECT_EQ(rows[0].alt, 1250);

    struct Case {
        const char* time;
        SaveOutcome::Kind kind;
    };
    const Case edges[] = {{"07:55:00", SaveOutcome::Outside}, {"07:55:01", SaveOutcome::Stored},
                          {"09:14:59", SaveOutcome::Stored},  {"09:15:00", SaveOutcome::Outside},
                          // Earlier than the last one stored: kept all the same.
                          {"08:00:00", SaveOutcome::Stored},
                          // Stored before in this download: the key refuses it.
                          {"08:30:00", SaveOutcome::Duplicate}};
    for (const Case& c : edges)
        EXPECT_EQ(saver.save(row("N6130.25000", "E01805.12345", "2023-06-10", c.time)).kind, c.kind) << c.time;
    // The 08:30:00 row from above plus 07:55:01, 09:14:59 and 08:00:00; the two edges and the
    // duplicate add nothing.
    EXPECT_EQ(store.count(), 4);
}
