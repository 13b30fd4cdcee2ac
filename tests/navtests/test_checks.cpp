// The start-list checks and the runway choice on values.
#include "NavTestScenario.h"
#include "common/Error.h"
#include "database/Globals.h"
#include "common/Locale.h"
#include "common/VbNumber.h"
#include "navtests/NavTestEntries.h"
#include "navtests/RunwayChoice.h"
#include "navtests/StartListChecks.h"
#include "navtests/StartListGrid.h"
#include <gtest/gtest.h>

#include <limits>

using namespace orvane;
using orvane::testsupport::hms;

namespace {

// The same time constants, in minutes, that buildNavTestScenario stores for its test. The expected
// texts below are worked out from them, so changing one value here shifts the limits in several
// tests.
CheckConstants constants()
{
    CheckConstants k;
    k.timeToRoute = 5;
    k.timeDiffStart = 5;
    k.timeDiffGoal = 3;
    k.timeForHomerun = 10;
    k.timeForAircraftReUse = 30;
    return k;
}

// Builds a row with both times present, in milliseconds since midnight as hms gives them. Rows
// that lack a time are written out as CheckRow with std::nullopt instead.
CheckRow row(qint64 to, qint64 fp, const QString& ac)
{
    return CheckRow{to, fp, ac};
}

// The last paint of a cell, if any.
std::optional<CellPaint> paintOf(const CheckResult& r, int rowNr, ColumnKind col)
{
    // The loop runs on after a match, so a later paint of the same cell replaces an earlier one,
    // as it would on screen. The result stays empty if the cell was never painted, which the tests
    // tell apart from a white paint.
    std::optional<CellPaint> out;
    for (const auto& p : r.paints)
        if (p.row == rowNr && p.column == col)
            out = p;
    return out;
}

// Last entry wins, as in paintOf. An empty result can mean either that no tip was added or that
// the last one had no text, so this cannot tell the two apart.
QString tipOf(const CheckResult& r, int rowNr, ColumnKind col)
{
    QString out;
    for (const auto& t : r.tips)
        if (t.row == rowNr && t.column == col)
            out = t.entry;
    return out;
}

} // namespace

// With the first take-off at 09:00 and TimeDiffStart 5, the second may go at 09:05:00. A take-off
// at 09:04:00 is 60 s short and still worded in seconds, while 09:03:59 is 61 s short and becomes
// "1 min 1 sec". Half a second short gives neither paint nor tip, but meeting the interval exactly
// paints the cell white.
TEST(StartListChecks, TakeOffShortfalls)
{
    struct Case {
        qint64 to;
        bool painted;
        QColor back;
        QString tip;
    } cases[] = {
        {hms(9, 4, 0), true, gridcolour::LockRed, "TO time is 60 sec to short:1935"},
        {hms(9, 3, 59), true, gridcolour::LockRed, "TO time is 1 min 1 sec to short:2415"},
        {hms(9, 3, 30), true, gridcolour::LockRed, "TO time is 1 min 30 sec to short:2415"},
        {hms(9, 5, 0), true, gridcolour::White, ""},        // exactly the interval
        {hms(9, 4, 59, 500), false, QColor(), ""},        // under a second: left as it was
    };
    for (const auto& c : cases) {
        // Different aircraft and finish times 15 minutes apart keep the re-use and finish-point
        // rules out of it, so only the take-off spacing can fail.
        const CheckResult r = checkStartList({row(hms(9, 0, 0), hms(9, 25, 0), "A"), row(c.to, hms(9, 40, 0), "B")},
                                             constants());
        ASSERT_EQ(r.status, CheckStatus::Done);
        const auto p = paintOf(r, 2, ColumnKind::TakeOff);
        ASSERT_EQ(p.has_value(), c.painted) << c.tip.toStdString();
        if (p) {
            EXPECT_EQ(p->back, c.back) << c.tip.toStdString();
        }
        EXPECT_EQ(tipOf(r, 2, ColumnKind::TakeOff), c.tip);
        EXPECT_TRUE(r.tipsReset);
    }
}

// The first finish is 09:25 and TimeDiffGoal is 3, so the limit is 09:28:00. Unlike take-off, a
// shortfall of 500 ms already paints red, with the text counting whole seconds and so saying "0
// sec". The second take-off at 09:05 meets its own interval exactly.
TEST(StartListChecks, FinishPointShortfallsAreRedEvenUnderASecond)
{
    struct Case {
        qint64 fp;
        QColor back;
        QString tip;
    } cases[] = {
        {hms(9, 27, 59, 500), gridcolour::LockRed, "FP time is 0 sec to short:1935"},
        {hms(9, 26, 0), gridcolour::LockRed, "FP time is 2 min 0 sec to short:2415"},
        {hms(9, 28, 0), gridcolour::White, ""},
    };
    for (const auto& c : cases) {
        const CheckResult r = checkStartList({row(hms(9, 0, 0), hms(9, 25, 0), "A"), row(hms(9, 5, 0), c.fp, "B")},
                                             constants());
        EXPECT_EQ(paintOf(r, 2, ColumnKind::TimeAtFp)->back, c.back);
        EXPECT_EQ(tipOf(r, 2, ColumnKind::TimeAtFp), c.tip);
    }
}

// Re-use is measured from the aircraft's previous finish: 10 min home run + 30 min re-use + 5 + 15
// fixed = 60 min. A finish at 09:25 thus frees the aircraft at 10:25, and a take-off at 09:02 is
// 83 minutes short. The same take-off is also 3 minutes short on spacing, but that text must not
// survive.
TEST(StartListChecks, AircraftReuseReplacesTheSpacingTextAndShadesUses)
{
    // Same aircraft two minutes later: both rules broken, one red cell with the re-use text.
    CheckResult r = checkStartList({row(hms(9, 0, 0), hms(9, 25, 0), "SE-X"), row(hms(9, 2, 0), hms(9, 40, 0), "SE-X")},
                                   constants());
    EXPECT_EQ(tipOf(r, 2, ColumnKind::TakeOff), "Time for aircraft reuse is 83 min 0 sec to short:3375");
    EXPECT_EQ(paintOf(r, 2, ColumnKind::TakeOff)->back, gridcolour::LockRed);
    EXPECT_EQ(tipOf(r, 2, ColumnKind::TimeAtFp), "");
    // The AcReg shade tells which use of the aircraft this is, counted down the list. It is set
    // whether or not the re-use time is kept.
    EXPECT_EQ(paintOf(r, 2, ColumnKind::AcReg)->back, QColor(100, 224, 225));

    // Re-use with the fixed 5 + 15 minutes: allowed exactly at FP + 60 min; 30 s less is the short text.
    r = checkStartList({row(hms(9, 0, 0), hms(9, 25, 0), "SE-X"), row(hms(10, 24, 30), hms(10, 50, 0), "SE-X")},
                       constants());
    EXPECT_EQ(tipOf(r, 2, ColumnKind::TakeOff), "Time for aircraft reuse is 30 sec to short:2895");
    r = checkStartList({row(hms(9, 0, 0), hms(9, 25, 0), "SE-X"), row(hms(10, 25, 0), hms(10, 50, 0), "SE-X")},
                       constants());
    EXPECT_EQ(tipOf(r, 2, ColumnKind::TakeOff), "");
    EXPECT_EQ(paintOf(r, 2, ColumnKind::TakeOff)->back, gridcolour::White);

    // Three uses: the third flight is checked against the second only.
    r = checkStartList({row(hms(9, 0, 0), hms(9, 25, 0), "SE-X"), row(hms(12, 0, 0), hms(12, 25, 0), "SE-X"),
                        row(hms(12, 30, 0), hms(12, 55, 0), "SE-X")},
                       constants());
    // The third use gets the next darker green, 194 after 224.
    EXPECT_EQ(paintOf(r, 3, ColumnKind::AcReg)->back, QColor(100, 194, 225));
    // The second flight ends at 12:25, so the aircraft is free at 13:25 and 12:30 is 55 minutes
    // short. Measured from the first flight's 09:25 it would have passed.
    EXPECT_EQ(tipOf(r, 3, ColumnKind::TakeOff), "Time for aircraft reuse is 55 min 0 sec to short:3375");

    // Seven uses: shades for 2 to 6, white for the seventh; other letter case is another aircraft.
    std::vector<CheckRow> seven;
    // Take-offs two hours apart with 25-minute flights leave 95 minutes between finish and next
    // take-off, more than the 60 needed, so only the shading is at stake.
    for (int i = 0; i < 7; ++i)
        seven.push_back(row(hms(8 + 2 * i, 0, 0), hms(8 + 2 * i, 25, 0), "SE-X"));
    // The eighth row is white because "se-x" counts as a first use; the seventh is white because
    // the shades have run out.
    seven.push_back(row(hms(23, 0, 0), hms(23, 25, 0), "se-x"));
    r = checkStartList(seven, constants());
    // Green parts for uses 2 to 6, hence the index k - 2; red and blue stay at 100 and 225.
    const int greens[] = {224, 194, 157, 113, 63};
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(paintOf(r, k, ColumnKind::AcReg)->back, QColor(100, greens[k - 2], 225)) << k;
    EXPECT_EQ(paintOf(r, 7, ColumnKind::AcReg)->back, gridcolour::White);
    EXPECT_EQ(paintOf(r, 8, ColumnKind::AcReg)->back, gridcolour::White);
}

// The first four refusals come before the old tips are cleared, so tipsReset stays false and
// nothing is painted. Once checking has begun the tips are gone, even if it then stops at a
// missing time or ends in an error.
TEST(StartListChecks, EarlyExits)
{
    CheckConstants noRoute = constants();
    noRoute.timeToRoute.reset();
    const auto a = row(hms(9, 0, 0), hms(9, 25, 0), "A");
    const CheckRow missing{std::nullopt, std::nullopt, "B"};
    const CheckRow noFp{hms(9, 5, 0), std::nullopt, "B"};
    // The expected 3 paints for "later without time" are the take-off, finish and aircraft cells
    // of row 2, done before row 3 stops the run. The first row has nothing to be compared with, so
    // a single competitor gives no paints.
    struct Case {
        const char* name;
        std::vector<CheckRow> rows;
        CheckConstants k;
        CheckStatus status;
        bool reset;
        size_t paints;
    } cases[] = {
        {"empty", {}, constants(), CheckStatus::EmptyList, false, 0},
        {"no time constants", {a, a}, noRoute, CheckStatus::NoTimeConstants, false, 0},
        {"first without time", {missing, a}, constants(), CheckStatus::NoFirstTime, false, 0},
        {"second without time", {a, missing}, constants(), CheckStatus::MissingSecondTime, false, 0},
        {"later without time", {a, row(hms(9, 5, 0), hms(9, 30, 0), "B"), missing}, constants(),
         CheckStatus::StoppedAtMissing, true, 3},
        {"one competitor", {a}, constants(), CheckStatus::Done, true, 0},
        {"take-off without finish", {a, noFp}, constants(), CheckStatus::Error, true, 0},
    };
    for (const auto& c : cases) {
        const CheckResult r = checkStartList(c.rows, c.k);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.tipsReset, c.reset) << c.name;
        EXPECT_EQ(r.paints.size(), c.paints) << c.name;
    }
    // A row with neither time ends the check quietly, but a take-off without a finish is reported
    // as a null error in the result, not thrown.
    EXPECT_EQ(checkStartList({a, noFp}, constants()).errorNumber, err::InvalidUseOfNull);
}

// The runway number times ten is its heading, and the opposite end is 18 away. Runway 9 with wind
// 270 becomes 27, while wind exactly across (180, 0 or 360 on runway 9) keeps the given runway.
// Runways 36 and 1 check that the angle wraps at north: 10 and 350 are close to both. The opposite
// of 18 is written 36, not 0.
TEST(RunwayChoice, RunwayFacingTheWind)
{
    struct Case {
        int runway, wind, expected;
    } cases[] = {{9, 270, 27}, {9, 180, 9}, {27, 90, 9}, {36, 10, 36}, {1, 350, 1}, {9, 0, 9}, {9, 360, 9}, {18, 0, 36}};
    for (const auto& c : cases) {
        const auto out = chooseRunways(c.runway, {{5, c.wind}});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].runway, c.expected) << c.runway << " " << c.wind;
    }
    EXPECT_TRUE(chooseRunways(9, {}).empty());
    // A missing runway throws even for an empty list, so it is tested before any wind is looked
    // at.
    EXPECT_THROW(chooseRunways(std::nullopt, {}), Error);
    // One missing wind direction fails the whole call; the runway for the first entry is not
    // returned.
    EXPECT_THROW(chooseRunways(9, {{1, 90}, {2, std::nullopt}}), Error);
}

TEST(RunwayChoice, StoresBothRunwaysOrNothing)
{
    testsupport::CompetitionFixture fx;
    testsupport::buildNavTestScenario(fx);
    // Only competitor 2 gets wind from 270 and so runway 27. The other three keep wind 0, straight
    // across runway 09, and stay on 9, which the count of 3 below relies on.
    fx.db().execute("UPDATE \"Order\" SET WindDir = 270 WHERE CompNr = 2");
    CalcRW(gcnnDatabase, 1);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT StartRw FROM \"Order\" WHERE CompNr = 2").toInt(), 27);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT LandingRw FROM \"Order\" WHERE CompNr = 2").toInt(), 27);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT COUNT(*) FROM \"Order\" WHERE StartRw = 9 AND LandingRw = 9").toInt(), 3);

    // Wind 90 would now turn competitor 2 back to runway 9. Finding 27 still stored after the
    // error shows that no row was written.
    fx.db().execute("UPDATE \"Order\" SET WindDir = 90");
    fx.db().execute("UPDATE \"Order\" SET WindDir = NULL WHERE CompNr = 4");
    try {
        CalcRW(gcnnDatabase, 1);
        FAIL() << "a missing wind direction is an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidUseOfNull);
    }
    EXPECT_EQ(gcnnDatabase.scalar("SELECT StartRw FROM \"Order\" WHERE CompNr = 2").toInt(), 27);
}

// "Est. landing": the finish-point time plus the home run, to the whole
// second, shown as hh:mm.
TEST(StartListGrid, EstimatedLanding)
{
    using orvane::testsupport::hms;
    // The finish time is rounded to the whole second, the home run added, and the seconds then
    // dropped for display. 10:27:12 plus 10 min is 10:37:12, shown as 10:37; 10:59:59.500 rounds
    // up to 11:00, but .499 does not. If either value is missing the text is empty, whereas a
    // finish time of 0 counts as a real time.
    struct Case {
        std::optional<qint64> fp;
        std::optional<int> homerun;
        const char* text;
    };
    const Case cases[] = {
        {hms(10, 27, 12), 10, "10:37"},
        {hms(23, 50, 0), 15, "00:05"},       // past midnight
        {0, 15, "00:15"},                    // the 0 of a clearing of times
        {hms(10, 59, 59, 500), 0, "11:00"},  // to the whole second first
        {hms(10, 59, 59, 499), 0, "10:59"},
        {std::nullopt, 10, ""},
        {hms(10, 0, 0), std::nullopt, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(estimatedLanding(c.fp, c.homerun), QString::fromLatin1(c.text)) << c.text;
}

// Wind and time constants typed in the locale's own digits are checked as
// the value the windows store (CDbl): 400° and 45 kt are refused however
// typed, 270° and 20 kt pass; a time constant of 50 minutes is refused.
TEST(NavTestEntries, LocaleDigitsAreCheckedAsStored)
{
    // The checks return a refusal or nothing, so EXPECT_TRUE here means refused. The list mixes
    // locales with their own digits and two with Latin digits, of which de_DE has a decimal comma.
    for (const char* name : {"ar_EG", "fa_IR", "ps_AF", "my_MM", "bn_BD", "mr_IN", "en_US", "de_DE"}) {
        const QLocale locale{QLatin1String(name)};
        setUserLocale(locale);
        // Formats with the locale under test, so digits and decimal sign are what its user would
        // type; 12.5 and 30.5 exercise the sign.
        const auto own = [&](double v) { return locale.toString(v); };
        EXPECT_TRUE(checkWindDirection(own(400))) << name;
        EXPECT_TRUE(checkWindSpeed(own(45))) << name;
        EXPECT_FALSE(checkWindDirection(own(270))) << name;
        EXPECT_FALSE(checkWindSpeed(own(20))) << name;
        EXPECT_FALSE(checkWindSpeed(own(12.5))) << name;
        EXPECT_TRUE(checkWindSpeed(own(30.5))) << name;
        EXPECT_DOUBLE_EQ(CDbl(own(20)), 20.0) << name;
        EXPECT_TRUE(checkWindDirection(QStringLiteral("abc"))) << name;
        // A set of values that all pass. Each later step changes one box, so the box number in the
        // refusal can only come from that change.
        QStringList boxes = {own(5), own(5), own(10), own(5), own(5), own(0), own(2), own(0)};
        EXPECT_FALSE(checkTimeConstants(boxes)) << name;
        boxes[0] = own(50);
        const auto r = checkTimeConstants(boxes);
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->box, 0) << name;
        boxes[0] = own(5);
        // Box 0 is put back first, since the refusal carries a single box. Box 6 is the local time
        // offset, where 15 hours is out of range and 2 is not.
        boxes[6] = own(15);
        ASSERT_TRUE(checkTimeConstants(boxes)) << name;
        EXPECT_EQ(checkTimeConstants(boxes)->box, 6) << name;
        // Full-width forms of an input method: "－５" hours is a number, in range;
        // "５０" minutes is checked by its value, never "Enter a Numeric Value!".
        boxes[6] = QStringLiteral("\uFF0D\uFF15");
        EXPECT_FALSE(checkTimeConstants(boxes)) << name;
        EXPECT_DOUBLE_EQ(utcOffsetOfBox(boxes[6]), -5.0) << name;
        boxes[0] = QStringLiteral("\uFF15\uFF10");
        ASSERT_TRUE(checkTimeConstants(boxes)) << name;
        EXPECT_EQ(checkTimeConstants(boxes)->message, QStringLiteral("Select a value between\n1 and 40 minutes!")) << name;
    }
    // The locale set above stays in force until this call, and other tests would otherwise parse
    // their numbers by it.
    resetUserLocale();
}

// Under ar_EG, whose keyboard's "." is a decimal sign too, "5.000" is 5 to
// some and 5000 to others: the wind and time-constant boxes refuse it naming
// both readings and the box, where "5" would pass. Time to LG is checked as
// the others are.
TEST(NavTestEntries, GroupsOfThreeAfterAPointAreRefusedNamingBothReadings)
{
    setUserLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Builds the expected refusal. The two-string arg call fills %1 and %2 in one step; the later
    // calls then fill %3 and %4 at both places each, so groups must come before whole.
    const auto named = [](const char* box, const char* typed, int groups, int whole) {
        return QStringLiteral("%1: \"%2\" can be read as %3 or as %4. Enter the number without a thousands separator "
                              "(%3), or with the decimal sign \"\u066B\" (%4).")
            .arg(QLatin1String(box), QLatin1String(typed))
            .arg(groups)
            .arg(whole);
    };
    EXPECT_EQ(checkWindDirection(QStringLiteral("200.000")), named("Wind Direction", "200.000", 200000, 200));
    EXPECT_EQ(checkWindSpeed(QStringLiteral("5.000")), named("Wind Speed", "5.000", 5000, 5));
    // One digit after the point cannot be a thousands group, so "5.5" has a single reading and
    // passes.
    EXPECT_FALSE(checkWindSpeed(QStringLiteral("5.5")));
    const struct {
        int box;
        const char* typed;
        QString message; // empty: passes
    } cases[] = {
        {0, "5.000", named("Time to SP", "5.000", 5000, 5)},
        {4, "5.000", named("Min Calc. Time Diff at FP", "5.000", 5000, 5)},
        {5, "1.000", named("Leap Seconds", "1.000", 1000, 1)},
        {6, "1.000", named("Local Time Offset", "1.000", 1000, 1)},
        {7, "5.000", named("Time to LG", "5.000", 5000, 5)},
        {7, "abc", QStringLiteral("Enter a Numeric Value!")},
        {0, "5.5", QString()},
        {7, "5\u066B000", QString()},
    };
    // Each case changes one box of a passing set. "5.5" and 5 with the Arabic decimal sign and
    // three zeros have one reading and pass; "abc" is no number at all and gets the plain numeric
    // message instead of the two readings.
    for (const auto& c : cases) {
        QStringList boxes = {"5", "5", "10", "5", "5", "0", "2", "0"};
        boxes[c.box] = QString::fromUtf8(c.typed);
        const auto r = checkTimeConstants(boxes);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(r) << c.typed;
            continue;
        }
        ASSERT_TRUE(r) << c.typed;
        EXPECT_EQ(r->box, c.box) << c.typed;
        EXPECT_EQ(r->message, c.message) << c.typed;
    }
    resetUserLocale();
}

// A take-off or finish-point time as stored: what the start list writes
// passes (a time of day alone, the 0 of cleared times, a time shifted past
// midnight or back before 0, a time on a date); what it can never use is
// refused naming the time.
TEST(NavTestEntries, StoredStartTimes)
{
    // Times are stored as days, with the time of day as the fraction: 10.0 / 24 is 10:00, 1.0 +
    // 0.5 / 24 is 00:30 the next day and -0.01 is about 14 minutes before midnight.
    const double may2026 = 46143.0; // 2026-05-01
    struct Case {
        double days;
        bool refused;
    };
    // A small negative value passes but -400 does not, so the sign alone must not decide. NaN
    // needs its own case because every ordered comparison with it is false, which can let it slip
    // through a range test.
    const Case cases[] = {
        {0.0, false},
        {10.0 / 24, false},
        {1.0 + 0.5 / 24, false},
        {-0.01, false},
        {may2026 + 10.0 / 24, false},
        {-1e9, true},
        {1e300, true},
        {std::numeric_limits<double>::quiet_NaN(), true},
        {std::numeric_limits<double>::infinity(), true},
        {-400.0, true}, // 1898
        {may2026 + 200 * 365.25, true},
    };
    for (const Case& c : cases) {
        const auto r = storedStartTimeRefusal(QStringLiteral("Take-off time"), c.days);
        EXPECT_EQ(bool(r), c.refused) << c.days;
        if (r) {
            // The label passed in must open the message, so that the user can tell which time was
            // refused.
            EXPECT_TRUE(r->startsWith(QStringLiteral("Take-off time: "))) << c.days;
        }
    }
}
