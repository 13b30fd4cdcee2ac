// Take-off scheduling on values, and its reader and writer on a competition file.
#include "NavTestScenario.h"
#include "common/Error.h"
#include "database/Globals.h"
#include "navtests/StartListTime.h"
#include "navtests/TakeOffSchedule.h"
#include <gtest/gtest.h>

#include <algorithm>

using namespace orvane;
using orvane::testsupport::hms;

namespace {

// Tests the take-off scheduler, first on plain values and last through a competition database.
// Small builders make a route, start list entries and a complete input; the tests change the few
// fields they are about and run computeSchedule. Optimise assigns take-offs from the first one
// onwards, while Keep uses the stored ones or, given a position, spaces the rows after it anew.
// Expected times follow one chain: take-off plus time to the route gives the start point, and the
// rounded route time on top gives the finish. The database test reads the input, computes, writes
// and finally clears the times.
ScheduleRoute oneLegRoute(double dist = 30.0, double track = 90.0)
{
    ScheduleRoute r;
    // The fields are point number, distance, track, map distance and map track. Point 1 is the
    // start and has no leg of its own; a leg's values stand on the point where it ends, here the
    // finish, 9.
    r.points = {{1, {}, {}, {}, {}}, {9, dist, track, {}, {}}};
    return r;
}

// The default wind of 0 degrees and 0 knots is calm air, which is a known wind. An empty optional
// means the wind is missing, and that ends a run with NoWind.
ScheduleEntry entry(int nr, const QString& reg, int tas = 90, std::optional<int> wd = 0, std::optional<int> ws = 0)
{
    ScheduleEntry e;
    e.compNr = nr;
    e.startNr = nr;
    e.aircraftReg = reg;
    e.tas = tas;
    e.windDir = wd;
    e.windSpeed = ws;
    return e;
}

// With the default route and 90 knots a crew needs 5 minutes to the start point and 20 on the leg,
// so it finishes 25 minutes after take-off. Many expected times below rest on these constants.
ScheduleInput baseInput(std::vector<ScheduleEntry> rows, ScheduleRoute route = oneLegRoute())
{
    ScheduleInput in;
    in.navTestNr = 1;
    in.constants.firstToT = hms(9, 0, 0);
    in.constants.timeToRoute = 5;
    in.constants.timeDiffStart = 5;
    in.constants.timeDiffGoal = 3;
    in.constants.timeForHomerun = 10;
    in.constants.timeForAircraftReUse = 30;
    in.route = std::move(route);
    in.rows = std::move(rows);
    return in;
}

std::vector<qint64> takeOffs(const ScheduleResult& r)
{
    std::vector<qint64> out;
    for (const auto& s : r.rows)
        out.push_back(s.toTime);
    return out;
}

// Finish times are compared as text in whole seconds, because route times carry a fraction: a 1200
// s route takes 1200096 ms.
std::vector<QString> storedFps(const ScheduleResult& r)
{
    std::vector<QString> out;
    for (const auto& s : r.rows)
        out.push_back(hhmmss(s.fpTime));
    return out;
}

// The scenario's route and start list as values.
ScheduleInput scenario()
{
    ScheduleRoute route;
    // The track turns from 90 to 200 degrees, which is 110 and so adds a 60 s procedure turn. At
    // 90 knots in calm air that makes 1200 + 800 + 60 = 2060 s.
    route.points = {{1, {}, {}, {}, {}}, {2, 30.0, 90.0, {}, {}}, {9, 20.0, 200.0, {}, {}}};
    return baseInput({entry(1, "SE-AAA", 90), entry(2, "SE-BBB", 100, 360, 20), entry(3, "SE-AAA", 90),
                      entry(4, "SE-CCC", 120)},
                     route);
}

} // namespace

TEST(TakeOffSchedule, RouteTimeIsRoundedToFiveDecimalsOfADayInWholeSteps)
{
    // One step of 0.00001 day is 864 ms. 1200 s are 0.013889 day, rounded to 0.01389, which is
    // 1200096 ms. 54 s and 1998 s lie exactly between two steps (0.000625 and 0.023125) and go
    // down to the even digit.
    struct Case {
        qint64 seconds, ms;
    } cases[] = {{1200, 1200096}, {1998, 1997568}, {54, 53568}, {2060, 2059776}, {1769, 1768608}, {1560, 1560384}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(routeTimeMs(c.seconds), c.ms) << c.seconds;
}

TEST(TakeOffSchedule, ScenarioOptimisesAndSpacesByFinishPointAndReuse)
{
    const ScheduleResult r = computeSchedule(scenario(), ScheduleMode::Optimise);
    ASSERT_EQ(r.status, ScheduleStatus::Ok);
    EXPECT_EQ(r.rows[0].routeTime, 2059776);
    EXPECT_EQ(r.rows[1].routeTime, 1768608);
    EXPECT_EQ(r.rows[2].routeTime, 2059776);
    EXPECT_EQ(r.rows[3].routeTime, 1560384);
    // Crew 2 would finish at 09:39:29 from a 09:05 take-off, only seconds after crew 1, so it
    // moves one interval to 09:10. Crew 3 waits for SE-AAA: finish 09:39:20 plus 60 minutes is
    // 10:39:20, so 10:40. Crew 4 is faster and would finish before crew 3 or within 3 minutes of
    // it until 10:55.
    EXPECT_EQ(takeOffs(r), (std::vector<qint64>{hms(9, 0, 0), hms(9, 10, 0), hms(10, 40, 0), hms(10, 55, 0)}));
    EXPECT_EQ(storedFps(r), (std::vector<QString>{"09:39:20", "09:44:29", "11:19:20", "11:26:00"}));
    EXPECT_EQ(r.rows[2].useNr, 2);
    EXPECT_EQ(r.rows[1].atSp, hms(9, 15, 0));

    // Optimised again in the order A, B, D, C.
    ScheduleInput in = scenario();
    // With D ahead of C, D no longer waits behind the re-used aircraft. From 09:15 it would finish
    // at 09:46:00, less than 3 minutes after 09:44:29, so it gets 09:20. C still waits for SE-AAA
    // and keeps 10:40.
    std::swap(in.rows[2], in.rows[3]);
    const ScheduleResult again = computeSchedule(in, ScheduleMode::Optimise);
    EXPECT_EQ(takeOffs(again)[2], hms(9, 20, 0));
    EXPECT_EQ(storedFps(again)[2], "09:51:00");
    EXPECT_EQ(takeOffs(again)[3], hms(10, 40, 0));
    EXPECT_EQ(storedFps(again)[3], "11:19:20");
}

TEST(TakeOffSchedule, AircraftReuseExampleABAB)
{
    const ScheduleResult r = computeSchedule(
        baseInput({entry(1, "A"), entry(2, "B"), entry(3, "A"), entry(4, "B")}), ScheduleMode::Optimise);
    ASSERT_EQ(r.status, ScheduleStatus::Ok);
    // A finishes at 09:25 and is ready 60 minutes later, at 10:25. The next take-off must lie
    // after that moment, so it is 10:30, and B follows in the same way at 10:35.
    EXPECT_EQ(takeOffs(r), (std::vector<qint64>{hms(9, 0, 0), hms(9, 5, 0), hms(10, 30, 0), hms(10, 35, 0)}));
    EXPECT_EQ(storedFps(r), (std::vector<QString>{"09:25:00", "09:30:00", "10:55:00", "11:00:00"}));
}

TEST(TakeOffSchedule, RegistrationsDifferingInCaseAreDifferentAircraftAndNullIsNone)
{
    ScheduleEntry noReg = entry(3, "x");
    noReg.aircraftReg.reset();
    ScheduleEntry noReg2 = entry(4, "x");
    noReg2.aircraftReg.reset();
    const ScheduleResult r = computeSchedule(baseInput({entry(1, "se-a"), entry(2, "SE-A"), noReg, noReg2}),
                                             ScheduleMode::Optimise);
    ASSERT_EQ(r.status, ScheduleStatus::Ok);
    // A use number of 1 throughout means that no row was taken for a second flight. Two rows
    // without a registration must not match each other, or the last would wait for the third to
    // return instead of leaving at 09:15.
    for (const auto& s : r.rows)
        EXPECT_EQ(s.useNr, 1);
    EXPECT_EQ(takeOffs(r)[3], hms(9, 15, 0));
}

TEST(TakeOffSchedule, MapLegsAndProcedureTurns)
{
    ScheduleRoute map;
    map.legsFromMap = true;
    map.mapScale = 250000;
    // The leg has map values only: 100 mm at 1:250 000 is 25 km, and divided by 1.852 that is
    // 13.4989 NM.
    map.points = {{1, {}, {}, {}, {}}, {9, {}, {}, 100.0, 45.0}};
    std::vector<ScheduleLeg> legs;
    ASSERT_EQ(buildLegTable(map, legs), ScheduleStatus::Ok);
    EXPECT_NEAR(legs[0].dist, 13.4989, 5e-5);
    EXPECT_EQ(legs[0].track, 45.0);

    // A turn costs 60 s only when it is more than 90 degrees, so 90 itself is free. The difference
    // is taken across north: from 350 to 80 is 90 degrees, not 270.
    struct Turn {
        double a, b;
        int seconds;
    } turns[] = {{0, 180, 60}, {0, 90, 0}, {0, 91, 60}, {350, 80, 0}, {350, 100, 60}};
    for (const auto& t : turns) {
        ScheduleRoute r;
        r.points = {{1, {}, {}, {}, {}}, {2, 10.0, t.a, {}, {}}, {9, 10.0, t.b, {}, {}}};
        ASSERT_EQ(buildLegTable(r, legs), ScheduleStatus::Ok);
        // The first leg has no leg before it to turn from.
        EXPECT_EQ(legs[0].turnSeconds, 0);
        EXPECT_EQ(legs[1].turnSeconds, t.seconds) << t.a << " " << t.b;
    }
}

TEST(TakeOffSchedule, RouteProblemsEndTheRunWithTheirStatus)
{
    ScheduleRoute none;
    ScheduleRoute spOnly;
    spOnly.points = {{1, {}, {}, {}, {}}};
    ScheduleRoute mapMissing;
    mapMissing.legsFromMap = true;
    mapMissing.mapScale = 250000;
    // The ordinary distance and track are filled in, but only the map distance is missing. With
    // legsFromMap set they must not stand in for it.
    mapMissing.points = {{1, {}, {}, {}, {}}, {9, 10.0, 90.0, {}, 90.0}};
    ScheduleRoute noStart;
    noStart.points = {{2, 10.0, 90.0, {}, {}}, {9, 10.0, 90.0, {}, {}}};
    ScheduleRoute nullDist;
    nullDist.points = {{1, {}, {}, {}, {}}, {9, {}, 90.0, {}, {}}};
    struct Case {
        const char* name;
        ScheduleRoute route;
        ScheduleStatus status;
        long error;
        // Tells whether stored times are to be cleared for this status. That holds for a route
        // without a leg or with a map leg missing, but not for no route at all or for an error.
        bool clears;
    } cases[] = {
        {"no route", none, ScheduleStatus::NoRoute, 0, false},
        {"start point only", spOnly, ScheduleStatus::NoLeg, 0, true},
        {"map leg missing", mapMissing, ScheduleStatus::MissingMapLeg, 0, true},
        {"no start point", noStart, ScheduleStatus::Error, err::SubscriptOutOfRange, false},
        {"null distance", nullDist, ScheduleStatus::Error, err::InvalidUseOfNull, false},
    };
    for (const auto& c : cases) {
        const ScheduleResult r = computeSchedule(baseInput({entry(1, "A")}, c.route), ScheduleMode::Optimise);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.errorNumber, c.error) << c.name;
        EXPECT_EQ(clearsTimes(r.status), c.clears) << c.name;
        EXPECT_TRUE(r.rows.empty()) << c.name;
        // routeGivesLegs is true for the two Error routes as well, so a true answer does not
        // promise that the run succeeds.
        EXPECT_EQ(routeGivesLegs(c.route), c.status == ScheduleStatus::Error) << c.name;
    }
    EXPECT_EQ(computeSchedule(baseInput({}), ScheduleMode::Optimise).status, ScheduleStatus::EmptyList);
}

TEST(TakeOffSchedule, RowProblemsStoreNothing)
{
    // The first row is valid and the second carries the problem. The result must still come back
    // without rows, so that a schedule is never half stored.
    auto withRow = [](ScheduleEntry second) { return baseInput({entry(1, "A"), second}); };
    ScheduleEntry noTas = entry(2, "B");
    noTas.tas.reset();
    ScheduleInput noTimeToRoute = baseInput({entry(1, "A")});
    noTimeToRoute.constants.timeToRoute.reset();
    ScheduleInput zeroInterval = withRow(entry(2, "B"));
    zeroInterval.constants.timeDiffStart = 0;
    ScheduleInput noFirst = baseInput({entry(1, "A")});
    noFirst.constants.firstToT.reset();
    ScheduleInput reuseWithoutHomerun = baseInput({entry(1, "A"), entry(2, "A")});
    reuseWithoutHomerun.constants.timeForHomerun.reset();
    struct Case {
        const char* name;
        ScheduleInput in;
        ScheduleStatus status;
        long error;
    } cases[] = {
        {"wind missing", withRow(entry(2, "B", 90, {}, 10)), ScheduleStatus::NoWind, 0},
        {"crosswind above the air speed", withRow(entry(2, "B", 90, 0, 100)), ScheduleStatus::WindTooStrong, 0},
        {"head wind above the air speed", withRow(entry(2, "B", 90, 90, 95)), ScheduleStatus::WindTooStrong, 0},
        {"ground speed of zero", withRow(entry(2, "B", 90, 90, 90)), ScheduleStatus::Error, err::DivisionByZero},
        {"air speed of zero", withRow(entry(2, "B", 0)), ScheduleStatus::Error, err::DivisionByZero},
        {"air speed missing", withRow(noTas), ScheduleStatus::Error, err::InvalidUseOfNull},
        {"time to the start point missing", noTimeToRoute, ScheduleStatus::Error, err::InvalidUseOfNull},
        {"take-off interval of zero", zeroInterval, ScheduleStatus::NoTimeDiffStart, 0},
        {"first take-off missing", noFirst, ScheduleStatus::Error, err::InvalidUseOfNull},
        {"homerun missing at a re-use", reuseWithoutHomerun, ScheduleStatus::Error, err::InvalidUseOfNull},
    };
    for (const auto& c : cases) {
        const ScheduleResult r = computeSchedule(c.in, ScheduleMode::Optimise);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.errorNumber, c.error) << c.name;
        EXPECT_TRUE(r.rows.empty()) << c.name;
    }
}

TEST(TakeOffSchedule, KeepModeKeepsEveryTakeOffAndReadsOnlyTimeToRoute)
{
    ScheduleInput in = baseInput({entry(1, "A"), entry(2, "A", 120), entry(3, "B")});
    in.rows[0].toTime = hms(9, 0, 0);
    in.rows[1].toTime = hms(9, 1, 0); // overlapping: kept, no message
    in.rows[2].toTime = hms(8, 0, 0);
    // Optimise fails without a first take-off, but Keep must end with Ok although these four are
    // empty. Only the 5 minutes to the route enter the finish: at 120 knots the second crew needs
    // 15 minutes more, from 09:01 to 09:21.
    in.constants.timeDiffStart.reset();
    in.constants.timeDiffGoal.reset();
    in.constants.timeForHomerun.reset();
    in.constants.firstToT.reset();
    const ScheduleResult r = computeSchedule(in, ScheduleMode::Keep);
    ASSERT_EQ(r.status, ScheduleStatus::Ok);
    EXPECT_EQ(takeOffs(r), (std::vector<qint64>{hms(9, 0, 0), hms(9, 1, 0), hms(8, 0, 0)}));
    EXPECT_EQ(storedFps(r), (std::vector<QString>{"09:25:00", "09:21:00", "08:25:00"}));

    // A crew without a take-off time is left alone and named; the others
    // get their times.
    in.rows[1].toTime.reset();
    ScheduleResult without = computeSchedule(in, ScheduleMode::Keep);
    ASSERT_EQ(without.status, ScheduleStatus::Ok);
    // The list holds row indexes, not competitor numbers: 1 is the second crew.
    EXPECT_EQ(without.withoutTakeOff, (std::vector<size_t>{1}));
    EXPECT_FALSE(without.rows[1].store);
    EXPECT_TRUE(without.rows[0].store && without.rows[2].store);
    EXPECT_EQ(withoutTakeOffText(in, without),
              "No Time on Track was calculated for a competitor without a take-off time:\n" + QString::number(in.rows[1].compNr)
                  + " " + in.rows[1].surname + " " + in.rows[1].firstName
                  + "\n\nGive each a take-off time (Change ToT for a single competitor) and the crew's times are "
                    "calculated; the other competitors' times are stored.");
    // One crew's change writes his row alone.
    storeOnlyRow(without, 2);
    EXPECT_EQ(std::count_if(without.rows.begin(), without.rows.end(), [](const ScheduledRow& row) { return row.store; }), 1);
    EXPECT_TRUE(without.rows[2].store);
    in.rows[1].locked = true; // a locked row without a time is left alone, unnamed
    EXPECT_TRUE(computeSchedule(in, ScheduleMode::Keep).withoutTakeOff.empty());
    const ScheduleResult locked = computeSchedule(in, ScheduleMode::Keep);
    ASSERT_EQ(locked.status, ScheduleStatus::Ok);
    EXPECT_FALSE(locked.rows[1].store);
    EXPECT_TRUE(locked.rows[2].store);
}

TEST(TakeOffSchedule, FinishTimesOfAnOlderRouteAreFound)
{
    // 30 NM at 90 kt in calm air and 5 minutes to the route: FP 25 minutes after take-off.
    ScheduleInput in = baseInput({entry(1, "A"), entry(2, "B"), entry(3, "C"), entry(4, "D")});
    for (ScheduleEntry& e : in.rows) {
        e.toTime = hms(9, e.compNr, 0);
        e.fpTime = hms(9, 25 + e.compNr, 0);
    }
    EXPECT_TRUE(finishTimesOffTheRoute(in).empty());
    // The finish point moved: the leg is 36 NM now (4 more minutes).
    in.route = oneLegRoute(36.0);
    in.rows[1].locked = true;   // kept by every recalculation
    in.rows[2].windDir.reset(); // no time can be computed
    // The result holds competitor numbers. Crews 1 and 4 still have finishes 25 minutes after
    // take-off where the longer leg needs 29; crew 2 is skipped as locked and crew 3 for want of
    // wind.
    EXPECT_EQ(finishTimesOffTheRoute(in), (std::vector<int>{1, 4}));
    // Times recalculated on the moved route are its own.
    in.rows[0].fpTime = hms(9, 30, 0);
    in.rows[3].fpTime = hms(9, 33, 0);
    EXPECT_TRUE(finishTimesOffTheRoute(in).empty());
    // A route without legs gives no finish time to compare with.
    in.route.points.resize(1);
    in.rows[0].fpTime = hms(9, 26, 0);
    EXPECT_TRUE(finishTimesOffTheRoute(in).empty());
}

TEST(TakeOffSchedule, LockedRowsWithStoredTimesAreSpacedFrom)
{
    // Row 1 locked with times edited to 09:30 / 09:55; the row after it is
    // spaced from those, not from the 09:00 it would have been given.
    ScheduleInput in = baseInput({entry(1, "A"), entry(2, "B"), entry(3, "C")});
    in.rows[0].locked = true;
    in.rows[0].toTime = hms(9, 30, 0);
    in.rows[0].fpTime = hms(9, 55, 0);
    ScheduleResult r = computeSchedule(in, ScheduleMode::Optimise);
    ASSERT_EQ(r.status, ScheduleStatus::Ok);
    EXPECT_FALSE(r.rows[0].store);
    EXPECT_TRUE(r.rows[1].store);
    EXPECT_EQ(takeOffs(r), (std::vector<qint64>{hms(9, 30, 0), hms(9, 35, 0), hms(9, 40, 0)}));

    // Cleared times (0) do not count as set: the locked row is computed.
    in.rows[0].toTime = 0;
    in.rows[0].fpTime = 0;
    r = computeSchedule(in, ScheduleMode::Optimise);
    ASSERT_EQ(r.status, ScheduleStatus::Ok);
    EXPECT_EQ(takeOffs(r), (std::vector<qint64>{hms(9, 0, 0), hms(9, 5, 0), hms(9, 10, 0)}));
    // A locked row may be computed so that the others can be spaced from it, but its times are
    // still not written.
    EXPECT_FALSE(r.rows[0].store);

    // A locked row's stored finish time counts for its aircraft's re-use.
    ScheduleInput reuse = baseInput({entry(1, "A"), entry(2, "A")});
    reuse.rows[0].locked = true;
    reuse.rows[0].toTime = hms(9, 30, 0);
    reuse.rows[0].fpTime = hms(9, 55, 0);
    r = computeSchedule(reuse, ScheduleMode::Optimise);
    EXPECT_EQ(r.rows[1].toTime, hms(11, 0, 0)); // R = 10:55, pushed to after it
}

TEST(TakeOffSchedule, FromOnePositionOn)
{
    // Five aircraft, 1200 s routes, optimised 09:00 .. 09:20; position 3 typed as 10:00.
    std::vector<ScheduleEntry> rows;
    // Each crew has its own aircraft, so re-use plays no part and only the 5-minute interval
    // spaces the rows.
    for (int i = 1; i <= 5; ++i) {
        rows.push_back(entry(i, QStringLiteral("AC%1").arg(i)));
        rows.back().toTime = hms(9, 5 * (i - 1), 0);
        rows.back().fpTime = hms(9, 25 + 5 * (i - 1), 0);
    }
    rows[2].toTime = hms(10, 0, 0);
    const ScheduleInput in = baseInput(rows);

    // Position 3 counts from one, so it is rows[2]. Its typed 10:00 stays and gets a new finish,
    // the rows after it follow at 10:05 and 10:10, and the rows before it are not stored.
    const ScheduleResult yes = computeSchedule(in, ScheduleMode::Keep, 3);
    ASSERT_EQ(yes.status, ScheduleStatus::Ok);
    EXPECT_FALSE(yes.rows[0].store);
    EXPECT_FALSE(yes.rows[1].store);
    EXPECT_EQ(takeOffs(yes), (std::vector<qint64>{hms(9, 0, 0), hms(9, 5, 0), hms(10, 0, 0), hms(10, 5, 0), hms(10, 10, 0)}));
    EXPECT_EQ(storedFps(yes)[2], "10:25:00");
    EXPECT_EQ(storedFps(yes)[3], "10:30:00");
    EXPECT_EQ(storedFps(yes)[4], "10:35:00");

    // Without a position all five take-offs stay as they are, so the crews after the typed 10:00
    // keep 09:15 and 09:20.
    const ScheduleResult no = computeSchedule(in, ScheduleMode::Keep);
    ASSERT_EQ(no.status, ScheduleStatus::Ok);
    EXPECT_EQ(takeOffs(no), (std::vector<qint64>{hms(9, 0, 0), hms(9, 5, 0), hms(10, 0, 0), hms(9, 15, 0), hms(9, 20, 0)}));
    EXPECT_EQ(storedFps(no)[3], "09:40:00");

    // An aircraft flown before the position counts for its re-use.
    ScheduleInput reuse = in;
    reuse.rows[3].aircraftReg = QStringLiteral("AC1");
    // The third crew goes at 09:10, so the interval alone would put the fourth at 09:15. The wait
    // until 10:30 therefore comes from the first crew's stored finish.
    reuse.rows[2].toTime = hms(9, 10, 0);
    const ScheduleResult r = computeSchedule(reuse, ScheduleMode::Keep, 3);
    EXPECT_EQ(r.rows[3].useNr, 2);
    EXPECT_EQ(r.rows[3].toTime, hms(10, 30, 0)); // R = 09:25 + 60 min, strictly after

    // A later competitor without wind: nothing is stored.
    ScheduleInput noWind = in;
    noWind.rows[4].windDir.reset();
    EXPECT_EQ(computeSchedule(noWind, ScheduleMode::Keep, 3).status, ScheduleStatus::NoWind);
    // An earlier one without wind is not visited.
    noWind = in;
    noWind.rows[0].windDir.reset();
    EXPECT_EQ(computeSchedule(noWind, ScheduleMode::Keep, 3).status, ScheduleStatus::Ok);

    EXPECT_EQ(fromPositionQuestion(in.rows[2]),
              QStringLiteral("Do you want to calculate new take of time for all pilot after\r\nStart No. 3  "));
}

TEST(TakeOffScheduleDatabase, ReadsComputesAndWritesTheScenario)
{
    testsupport::CompetitionFixture fx;
    testsupport::buildNavTestScenario(fx);
    // Locked holds -1 for yes. The times are fractions of a day, 0.5 being 12:00, and differ from
    // anything Optimise would give crew 1, so an overwritten row would show.
    fx.db().execute("UPDATE \"Order\" SET Locked = -1, ToTime = 0.5, FPTime = 0.6 WHERE CompNr = 1");
    fx.db().execute("UPDATE \"Order\" SET Locked = 0 WHERE CompNr <> 1");
    const ScheduleInput in = readScheduleInput(gcnnDatabase, 1);
    ASSERT_EQ(in.rows.size(), 4u);
    EXPECT_EQ(in.rows[1].aircraftReg.value_or(""), "SE-BBB");
    EXPECT_EQ(in.rows[1].prepMinutes, 20);
    EXPECT_EQ(in.route.points.size(), 3u);
    EXPECT_EQ(in.constants.firstToT, hms(9, 0, 0));

    const ScheduleResult r = computeSchedule(in, ScheduleMode::Optimise);
    ASSERT_EQ(r.status, ScheduleStatus::Ok);
    writeSchedule(gcnnDatabase, in, r);
    const QVariant lockedTo = gcnnDatabase.scalar("SELECT ToTime FROM \"Order\" WHERE CompNr = 1");
    EXPECT_DOUBLE_EQ(lockedTo.toDouble(), 0.5);
    const QVariant fp = gcnnDatabase.scalar("SELECT FPTime FROM \"Order\" WHERE CompNr = 2");
    // The route time of crew 2 has a fraction of a second. The value written is a whole second,
    // which is why both sides are compared as text and the milliseconds are checked separately.
    EXPECT_EQ(hhmmss(daysToMs(fp.toDouble())), hhmmss(r.rows[1].fpTime));
    EXPECT_EQ(daysToMs(fp.toDouble()) % 1000, 0);

    // Clearing takes in the locked row as well: all four rows are counted and set to 0, which the
    // scheduler reads as not set.
    EXPECT_EQ(clearStartListTimes(gcnnDatabase, 1), 4);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT COUNT(*) FROM \"Order\" WHERE ToTime = 0 AND FPTime = 0").toInt(), 4);
    // Reading the input for test 7 throws instead of returning an empty input.
    EXPECT_THROW(readScheduleInput(gcnnDatabase, 7), Error);
}
