// The timing engine on synthetic 1 Hz tracks with hand-computed expectations.
//
// Route (no wind, TAS 90 kt, so one NM takes 40 s): start point A, turning
// point B 10 NM east of A (400 s), turning point C 8 NM on from B (320 s),
// finish D 6 NM on from C (240 s). Take-off 10:00:00 and 5 minutes to the
// route put A at 10:05:00.
#include "support/LocaleText.h"
#include "navigation/TimingEngine.h"
#include "navigation/modAvFormulas.h"
#include "ReferenceGateSearch.h"
#include "support/SyntheticTrack.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include <functional>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

constexpr double NM = 1852.0;

using Route = SyntheticRoute;

// A route A → B (course 90, 10 NM) → C (turn `turn1` degrees right at B,
// 8 NM) → D (turn `turn2` at C, 6 NM).
Route makeRoute(double turn1 = 90, double turn2 = 90)
{
    return SyntheticRoute::make({47.0, -8.0},
                                {{90, 10}, {90 + turn1, 8}, {std::fmod(90 + turn1 + turn2, 360.0), 6}}, 90,
                                10 * 3600 + 5 * 60);
}

TimingInput makeInput(const Route& r)
{
    TimingInput in;
    in.route = r.timingPoints();
    in.toTime = timeSerial(10, 0, 0);
    in.timeToRoute = 5;
    in.tas = 90;
    in.windDir = 0;
    in.windSpeed = 0;
    in.mapScale = 200000;
    in.firstName = "Anna";
    in.surname = "Berg";
    in.routeName = "North";
    in.options.gateHalfWidth = 0.5f;
    return in;
}

std::vector<TimingTrackPoint> flight(const Route& r, std::vector<int> late = {}, std::vector<double> cross = {})
{
    return r.flight(std::move(late), std::move(cross));
}

void throughGate(SyntheticTrack& t, const Route& r, size_t i, int late, double crossM = 0)
{
    r.throughGate(t, i, late, crossM);
}

GeoPoint gateAim(const Route& r, size_t i, double crossM = 0)
{
    return r.gateAim(i, crossM);
}

// The rows in order, each with its name and planned time.
void expectPlanned(const TimingResult& res, const std::vector<std::pair<QString, QString>>& rows)
{
    ASSERT_EQ(res.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(res.rows[i].wp, rows[i].first) << i;
        EXPECT_EQ(res.rows[i].timeCalc, rows[i].second) << i;
    }
}

const TimingRow& rowOf(const TimingResult& res, const QString& wp)
{
    for (const auto& r : res.rows)
        if (r.wp == wp)
            return r;
    throw std::runtime_error("no row " + wp.toStdString());
}

} // namespace

TEST(TimingPenaltyRule, TimeErrorsAndCap)
{
    TimingAllowances a; // tolerance 2, 3 points per second, cap 100
    struct Case { int error, pen; };
    const Case cases[] = {{0, 0}, {2, 0}, {-2, 0}, {3, 3}, {-3, 3}, {5, 9}, {35, 99}, {36, 100}, {40, 100}, {-400, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(timePenalty(c.error, a), c.pen) << c.error;
}

TEST(TimingPenaltyRule, CrossTrackEqualToHalfWidthIsInside)
{
    EXPECT_TRUE(insideGate(926.0, 0.5f));
    EXPECT_TRUE(insideGate(-926.0, 0.5f));
    EXPECT_FALSE(insideGate(926.01, 0.5f));
    EXPECT_TRUE(insideGate(1852.0, 1.0f));
    EXPECT_FALSE(insideGate(-1852.5, 1.0f));
}

TEST(TimingEngine, PlannedTimesOfRoutePointsAndCheckpoints)
{
    const Route r = makeRoute(120, 90); // a procedure turn at B: C gets 60 s more
    TimingInput in = makeInput(r);
    TimingSecretCp sc;
    sc.legNr = 2;
    sc.scNr = 1;
    const GeoPoint p = offsetPoint(r.points[1], r.courses[2], 2 * NM);
    sc.latitude = p.lat;
    sc.longitude = p.lonWest;
    sc.legDist = 2.0;
    in.secretCps = {sc};
    in.options.variant = TimingVariant::Detailed;
    const TimingResult res = evaluateTiming(in);
    ASSERT_EQ(res.status, TimingStatus::NoTrack);
    // The checkpoint lies 2 NM into an 8 NM leg of 320 s, after the 60 s turn allowance.
    expectPlanned(res, {{"Start point", "10:05:00"},
                        {"Turn point 1", "10:11:40"},
                        {"    Leg 2, secreet 1", "10:14:00"},
                        {"Turn point 2", "10:18:00"},
                        {"Finish point", "10:22:00"}});
    EXPECT_DOUBLE_EQ(res.rows[0].legTC, 90.0);
    EXPECT_EQ(res.rows[2].legTC, res.rows[3].legTC);
    // Detailed report of an empty track: every row "Not seen" with its charge.
    for (const auto& row : res.rows)
        EXPECT_EQ(row.timeObs, "Not seen");
    // The summary evaluation would not even get here (see the empty-track test).
}

TEST(TimingEngine, PerfectFlightCostsNothing)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.track = flight(r);
    const TimingResult res = evaluateTiming(in);
    ASSERT_EQ(res.status, TimingStatus::Ok);
    EXPECT_EQ(res.total, 0);
    ASSERT_EQ(res.rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(res.rows[i].timeObs, res.rows[i].timeCalc) << i;
        EXPECT_EQ(res.rows[i].timeErr, "0");
        EXPECT_EQ(res.rows[i].pen, "0");
        ASSERT_TRUE(res.rows[i].crossTrack);
        EXPECT_NEAR(*res.rows[i].crossTrack, 0, 5);
    }
}

TEST(TimingEngine, FiveSecondsLateAtEveryGate)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.track = flight(r, {5, 5, 5, 5});
    const TimingResult res = evaluateTiming(in);
    ASSERT_EQ(res.status, TimingStatus::Ok);
    for (const auto& row : res.rows) {
        EXPECT_EQ(row.timeErr, "5") << row.wp.toStdString();
        EXPECT_EQ(row.penValue, 9); // (5 - 2) x 3
    }
    EXPECT_EQ(res.total, 36);
    // Early by 5 s is charged alike; an untimed point is never charged.
    in.route[2].timed = 0;
    in.track = flight(r, {-5, -5, -5, -5});
    const TimingResult early = evaluateTiming(in);
    EXPECT_EQ(early.rows[2].timeErr, "-5");
    EXPECT_EQ(early.rows[2].pen, " ");
    EXPECT_EQ(early.total, 27);
}

TEST(TimingEngine, GatePassedOutsideTheCorridor)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.track = flight(r, {0, 0, 0, 0}, {0, 1200, 0, 0});
    TimingResult res = evaluateTiming(in);
    ASSERT_EQ(res.status, TimingStatus::Ok);
    EXPECT_EQ(rowOf(res, "Turn point 1").timeErr, orvane::testsupport::localDecimal("Xtrk>0.5NM"));
    EXPECT_EQ(rowOf(res, "Turn point 1").penValue, 100);
    EXPECT_EQ(res.total, 100);
    // With a 1 NM half width the same passage is inside.
    in.options.gateHalfWidth = 1.0f;
    res = evaluateTiming(in);
    EXPECT_EQ(rowOf(res, "Turn point 1").timeErr, "0");
    EXPECT_EQ(res.total, 0);
    // Too far out for 1 NM too.
    in.track = flight(r, {0, 0, 0, 0}, {0, -2000, 0, 0});
    res = evaluateTiming(in);
    EXPECT_EQ(rowOf(res, "Turn point 1").timeErr, "Xtrk>1NM");
}

TEST(TimingEngine, MissedGateIsNotSeenAndTheSearchGoesOn)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    // After B the flight cuts the corner: it turns towards D 3 km before C's
    // line and crosses D's line 500 m north of D, never reaching C's line.
    SyntheticTrack t;
    t.via(offsetPoint(r.points[0], 90, -3000), r.planned[0] - 60);
    throughGate(t, r, 0, 0);
    throughGate(t, r, 1, 0);
    t.via(offsetPoint(r.points[2], r.courses[2], -3000), r.planned[2] - 60);
    t.via(gateAim(r, 3, 500), r.planned[3] + 0.25);
    t.via(offsetPoint(r.points[3], r.courses[3], 3000, 500), r.planned[3] + 60);
    in.track = t.points();
    const TimingResult res = evaluateTiming(in);
    ASSERT_EQ(res.status, TimingStatus::Ok);
    EXPECT_EQ(rowOf(res, "Turn point 2").timeObs, "Not seen");
    EXPECT_EQ(rowOf(res, "Turn point 2").penValue, 100);
    EXPECT_EQ(rowOf(res, "Finish point").timeErr, "0");
    EXPECT_EQ(res.total, 100);
}

TEST(TimingEngine, CrossingOnTheLastTrackPointIsNotFound)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.track = flight(r);
    // Cut the track right after the first point beyond D's line.
    while (in.track.back().time > r.planned[3] + 1)
        in.track.pop_back();
    TimingResult res = evaluateTiming(in);
    EXPECT_EQ(rowOf(res, "Finish point").timeObs, "Not seen");
    EXPECT_EQ(res.total, 100);
    // One more point and it is found.
    in.track = flight(r);
    while (in.track.back().time > r.planned[3] + 2)
        in.track.pop_back();
    res = evaluateTiming(in);
    EXPECT_EQ(res.total, 0);
}

TEST(TimingEngine, LateStartIsJudgedInWholeSeconds)
{
    // A planned start of 10:00:01, whose day fraction rounds down.
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.toTime = timeSerial(10, 0, 1);
    in.timeToRoute = 0;
    const qint32 sp = 36001;
    struct Case { int late; bool lateStart; };
    // The first point beyond the line comes 1 s after the crossing.
    for (const Case c : {Case{299, false}, Case{300, true}}) {
        Route rr = r;
        rr.planned = {sp, sp + 400, sp + 720, sp + 960};
        in.track = flight(rr, {c.late, 0, 0, 0});
        const TimingResult res = evaluateTiming(in);
        const TimingRow& start = rowOf(res, "Start point");
        EXPECT_EQ(start.penValue, 100) << c.late;
        if (c.lateStart) {
            EXPECT_EQ(start.timeObs, "Not seen");
        } else {
            EXPECT_EQ(start.timeErr, "299");
        }
        EXPECT_EQ(res.total, 100) << c.late;
    }
}

TEST(TimingEngine, UntimedStartPointCostsOnlyWhenMissedOrLate)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.route[0].timed = std::nullopt; // no value: untimed, as the route window shows it
    in.track = flight(r, {20, 0, 0, 0});
    TimingResult res = evaluateTiming(in);
    EXPECT_EQ(rowOf(res, "Start point").pen, " ");
    EXPECT_EQ(res.total, 0);
    in.track = flight(r, {350, 0, 0, 0});
    res = evaluateTiming(in);
    EXPECT_EQ(rowOf(res, "Start point").pen, "100");
}

TEST(TimingEngine, EmptyOrUnapprovedTrack)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.route[1].timed = 0;
    in.optSG = true;
    in.secretCps.resize(2);
    in.secretCps[0].legNr = 1;
    in.secretCps[0].legDist = 3;
    in.secretCps[1].legNr = 1;
    in.secretCps[1].legDist = 5;
    // Summary: index 14 x (3 timed points + start gate + 2 checkpoints).
    TimingResult res = evaluateTiming(in);
    EXPECT_EQ(res.status, TimingStatus::NoTrack);
    EXPECT_EQ(res.total, 600);
    ASSERT_EQ(res.diagnostics.size(), 1u);
    // Without a track there is nothing to approve: he did not fly.
    EXPECT_EQ(res.diagnostics[0].title, "No track");
    EXPECT_EQ(res.diagnostics[0].text, "No track data for Anna Berg on Route North: the crew did not fly this test and is "
                                       "charged as not flown (every gate and checkpoint missed).");
    EXPECT_EQ(res.diagnostics[0].icon, MsgIcon::Information);
    in.track = flight(r);
    in.unapprovedTrack = true;
    res = evaluateTiming(in);
    EXPECT_EQ(res.status, TimingStatus::Unapproved);
    EXPECT_EQ(res.total, 600);
    ASSERT_EQ(res.diagnostics.size(), 1u);
    EXPECT_EQ(res.diagnostics[0].title, "Unapproved track");
    EXPECT_EQ(res.diagnostics[0].text, "Unapproved Track data for Anna Berg on Route North");
    // The detailed report scores an unapproved track, and an empty one row by row.
    in.options.variant = TimingVariant::Detailed;
    in.secretCps.clear();
    res = evaluateTiming(in);
    EXPECT_EQ(res.status, TimingStatus::Ok);
    in.track.clear();
    res = evaluateTiming(in);
    EXPECT_EQ(res.status, TimingStatus::NoTrack);
    EXPECT_EQ(res.rows.size(), 4u);
    EXPECT_EQ(res.total, 300); // start point + the two timed points; B is untimed
}

TEST(TimingEngine, FailuresNeverGiveATotal)
{
    const Route r = makeRoute();
    TimingInput base = makeInput(r);
    base.track = flight(r);
    struct Case { const char* name; std::function<void(TimingInput&)> change; TimingStatus status; QString text; };
    const Case cases[] = {
        {"no wind", [](TimingInput& in) { in.windSpeed.reset(); }, TimingStatus::NoWind,
         "Wind speed and wind direction \nmust be set for all competitors!"},
        {"map leg missing", [](TimingInput& in) { in.legsFromMap = true; in.route[1].mapLegDist = 50; in.route[1].mapTT = 90; },
         TimingStatus::MissingMapLeg,
         "Route distance is calculated based on measurment in the map.\nLegdistance measured in the map must be entered in form Waypoints!"},
        {"crosswind too strong", [](TimingInput& in) { in.windDir = 0; in.windSpeed = 95; }, TimingStatus::WindTooStrong,
         "Wind speed is too high!"},
        {"headwind as strong as TAS", [](TimingInput& in) { in.windDir = 90; in.windSpeed = 90; }, TimingStatus::WindTooStrong,
         "Wind speed is too high!"},
        {"checkpoint on a missing leg", [](TimingInput& in) { in.secretCps.resize(1); in.secretCps[0].legNr = 4; in.secretCps[0].legDist = 1; },
         TimingStatus::BadCheckpoint, "Secret checkpoint 0 lies on leg 4, which the route does not have."},
        {"no air speed", [](TimingInput& in) { in.tas = 0; }, TimingStatus::Error, "11  Division by zero"},
    };
    for (const auto& c : cases) {
        TimingInput in = base;
        c.change(in);
        const TimingResult res = evaluateTiming(in);
        EXPECT_EQ(res.status, c.status) << c.name;
        EXPECT_TRUE(isFailure(res.status)) << c.name;
        ASSERT_FALSE(res.diagnostics.empty()) << c.name;
        EXPECT_EQ(res.diagnostics.back().text, c.text) << c.name;
    }
}

TEST(TimingEngine, MapLegsAndCheckpointDistances)
{
    // Legs measured on the map: 100 mm at 1:185200 is 10 NM; a checkpoint
    // without a map distance keeps its calculated distance.
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.legsFromMap = true;
    in.scsFromMap = true;
    in.mapScale = 185200;
    const double mm[] = {0, 100, 80, 60};
    for (size_t i = 1; i < 4; ++i) {
        in.route[i].mapLegDist = mm[i];
        in.route[i].mapTT = r.courses[i];
        in.route[i].legDist = 99; // must not be used
    }
    TimingSecretCp a, b;
    a.legNr = 1; a.scNr = 1; a.legDistMap = 25;   // 2.5 NM -> 100 s
    b.legNr = 1; b.scNr = 2; b.legDist = 7.5;      // no map distance: 300 s
    in.secretCps = {b, a};
    in.options.variant = TimingVariant::Detailed;
    expectPlanned(evaluateTiming(in), {{"Start point", "10:05:00"},
                                       {"    Leg 1, secreet 1", "10:06:40"},
                                       {"    Leg 1, secreet 2", "10:10:00"},
                                       {"Turn point 1", "10:11:40"},
                                       {"Turn point 2", "10:17:00"},
                                       {"Finish point", "10:21:00"}});
}

TEST(TimingEngine, CheckpointAtTheEndOfItsLegComesBeforeThePoint)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    TimingSecretCp sc;
    sc.legNr = 1;
    sc.scNr = 1;
    sc.latitude = r.points[1].lat;
    sc.longitude = r.points[1].lonWest;
    sc.legDist = 10.0;
    in.secretCps = {sc};
    in.track = flight(r);
    const TimingResult res = evaluateTiming(in);
    ASSERT_EQ(res.rows.size(), 5u);
    EXPECT_EQ(res.rows[1].kind, TimingRowKind::SecretCp);
    EXPECT_EQ(res.rows[2].wp, "Turn point 1");
    // Both lines are one: the checkpoint takes the passage, the point is then
    // searched on from there.
    EXPECT_EQ(res.rows[1].timeErr, "0");
}

namespace {

// The flight heads for B, turns onto `flown` degrees 1.5 km before B's line
// for 15 s, and then crosses B's line `crossM` right of B, 30 s late; C and D
// are passed on time.
TimingInput turnBeforeB(const Route& r, double flown, double crossM, TimingVariant v, float halfWidth)
{
    TimingInput in = makeInput(r);
    in.options.variant = v;
    in.options.gateHalfWidth = halfWidth;
    const GeoPoint x = offsetPoint(r.points[1], r.courses[1], -1500);
    SyntheticTrack t;
    t.via(offsetPoint(r.points[0], r.courses[0], -3000), r.planned[0] - 60);
    throughGate(t, r, 0, 0);
    t.via(x, r.planned[1] - 30);
    t.via(offsetPoint(x, flown, 750), r.planned[1] - 15);
    throughGate(t, r, 1, 30, crossM);
    throughGate(t, r, 2, 0);
    throughGate(t, r, 3, 0);
    t.via(offsetPoint(r.points[3], r.courses[3], 3000), r.planned[3] + 60);
    in.track = t.points();
    return in;
}

// Route with a turn of `turn` degrees at B; the flight turns onto the
// outgoing course before B's line.
TimingInput procTurnCase(double turn, double crossM, TimingVariant v, float halfWidth)
{
    const Route r = makeRoute(turn, 45);
    return turnBeforeB(r, r.courses[2], crossM, v, halfWidth);
}

} // namespace

TEST(TimingEngine, ProcedureTurnScanStartsOnlyFrom91Degrees)
{
    // A passage 1500 m off with a 1 NM half width is inside for the normal
    // search (30 s late: 84 points); the procedure-turn scan of the summary
    // charges index 15 for anything beyond 926 m.
    struct Case { double turn; int penB; };
    for (const Case c : {Case{90, 84}, Case{91, 100}, Case{269, 100}}) {
        const TimingResult res = evaluateTiming(procTurnCase(c.turn, 1500, TimingVariant::Summary, 1.0f));
        ASSERT_EQ(res.status, TimingStatus::Ok) << c.turn;
        EXPECT_EQ(rowOf(res, "Turn point 1").penValue, c.penB) << c.turn;
        EXPECT_EQ(rowOf(res, "Turn point 2").pen, "0") << c.turn;
        EXPECT_EQ(rowOf(res, "Finish point").pen, "0") << c.turn;
    }
}

TEST(TimingEngine, ProcedureTurnScanOutcomes)
{
    // Within 926 m the scan hands the passage to the normal evaluation.
    TimingResult res = evaluateTiming(procTurnCase(120, 300, TimingVariant::Summary, 0.5f));
    EXPECT_EQ(rowOf(res, "Turn point 1").timeErr, "30");
    EXPECT_EQ(rowOf(res, "Turn point 1").penValue, 84);
    EXPECT_EQ(res.total, 84);
    // Between 926 and 5556 m: the summary charges index 15 at once, the
    // detailed report marks the gate and evaluates the passage at the next
    // step (inside a 1 NM gate: the time penalty).
    res = evaluateTiming(procTurnCase(120, 1500, TimingVariant::Summary, 1.0f));
    EXPECT_EQ(rowOf(res, "Turn point 1").penValue, 100);
    EXPECT_EQ(rowOf(res, "Turn point 1").timeObs, "Not seen");
    EXPECT_EQ(res.total, 100);
    res = evaluateTiming(procTurnCase(120, 1500, TimingVariant::Detailed, 1.0f));
    EXPECT_EQ(rowOf(res, "Turn point 1").penValue, 84);
    EXPECT_EQ(rowOf(res, "Turn point 2").pen, "0");
}

TEST(TimingEngine, ProcedureTurnScanTrackFarOff)
{
    // The flight turns away 1.5 km before B onto the outgoing course and
    // flies 8 km on it (more than 5556 m off B's line) before coming back
    // to C on time.
    const Route r = makeRoute(120, 45);
    TimingInput in = makeInput(r);
    in.allowances.outsideGate = 50;
    const GeoPoint x = offsetPoint(r.points[1], r.courses[1], -1500);
    SyntheticTrack t;
    t.via(offsetPoint(r.points[0], 90, -3000), r.planned[0] - 60);
    throughGate(t, r, 0, 0);
    t.via(x, r.planned[1] - 30);
    t.via(offsetPoint(x, r.courses[2], 8000), r.planned[1] + 130);
    throughGate(t, r, 2, 0);
    throughGate(t, r, 3, 0);
    t.via(offsetPoint(r.points[3], r.courses[3], 3000), r.planned[3] + 60);
    in.track = t.points();
    // Summary: B keeps "Not seen" and index 14; C and D are found.
    TimingResult res = evaluateTiming(in);
    EXPECT_EQ(rowOf(res, "Turn point 1").penValue, 100);
    EXPECT_EQ(rowOf(res, "Turn point 2").pen, "0");
    EXPECT_EQ(res.total, 100);
    // Detailed: the mark costs index 15 at the next step.
    in.options.variant = TimingVariant::Detailed;
    res = evaluateTiming(in);
    EXPECT_EQ(rowOf(res, "Turn point 1").penValue, 50);
    EXPECT_EQ(rowOf(res, "Turn point 2").pen, "0");
    EXPECT_EQ(res.total, 50);
}

TEST(TimingEngine, LongLogCountsBeyondSixteenBits)
{
    // 40 000 points before the route: positions and sums are 32-bit.
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    SyntheticTrack t;
    t.via(offsetPoint(r.points[0], 270, 20000), r.planned[0] - 40000);
    t.via(offsetPoint(r.points[0], 90, -3000), r.planned[0] - 60);
    for (size_t i = 0; i < 4; ++i)
        throughGate(t, r, i, 5);
    t.via(offsetPoint(r.points[3], r.courses[3], 3000), r.planned[3] + 60);
    in.track = t.points();
    ASSERT_GT(in.track.size(), 40000u);
    const TimingResult res = evaluateTiming(in);
    EXPECT_EQ(res.total, 36);
}

TEST(TimingEngine, PassageIsInterpolatedBetweenTwoPoints)
{
    // A log every 4 s that starts just before the start line: 300 m before
    // it at 10:05:00 and 100 m beyond it at 10:05:04 gives 10:05:03.
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    const qint64 t0 = r.planned[0];
    auto at = [&](double along, qint64 t) {
        const GeoPoint p = offsetPoint(r.points[0], r.courses[0], along);
        return TimingTrackPoint{t, p.lat, -p.lonWest};
    };
    in.track = {at(-300, t0), at(100, t0 + 4), at(500, t0 + 8)};
    const TimingResult res = evaluateTiming(in);
    const TimingRow& sp = rowOf(res, "Start point");
    EXPECT_EQ(sp.timeObs, "10:05:03");
    EXPECT_EQ(sp.timeErr, "3");
    EXPECT_EQ(sp.penValue, 3);
}

TEST(TimingEngine, PlannedTimesWithWind)
{
    // TAS 100, wind 360/20, take-off 09:30:00 and 7.5 minutes to the route:
    // the start point at 09:37:30. Each leg's time is its distance over the
    // ground speed rounded to one decimal.
    //   leg 1 090 13.623 NM: GS 97.98 -> 98.0, 500.44 s -> 500 (501 unrounded)
    //   leg 2 180 10 NM:     GS 120, 300 s; 90 degrees of turn: no allowance
    //   leg 3 000 6 NM:      GS 80, 270 s; 180 degrees: + 60 s
    //   leg 4 270 4.9 NM:    GS 98.0, 180 s; 270 degrees apart: no allowance
    // A checkpoint 2.2349 NM into leg 3 counts as 2.23 NM: 2.23 / 6 of 270 s
    // is 100.35 -> 100 s after the 60 s allowance (101 unrounded).
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.route.push_back(in.route.back());
    in.route[3].wpSortKey = 4;
    const double legs[][2] = {{0, 0}, {90, 13.623}, {180, 10}, {0, 6}, {270, 4.9}};
    for (size_t i = 1; i < in.route.size(); ++i) {
        in.route[i].legTT = legs[i][0];
        in.route[i].legDist = legs[i][1];
    }
    in.toTime = timeSerial(9, 30, 0);
    in.timeToRoute = 7.5;
    in.tas = 100;
    in.windDir = 360;
    in.windSpeed = 20;
    TimingSecretCp sc;
    sc.legNr = 3;
    sc.scNr = 1;
    sc.legDist = 2.2349;
    in.secretCps = {sc};
    in.options.variant = TimingVariant::Detailed;
    const TimingResult res = evaluateTiming(in);
    ASSERT_EQ(res.status, TimingStatus::NoTrack);
    expectPlanned(res, {{"Start point", "09:37:30"},
                        {"Turn point 1", "09:45:50"},
                        {"Turn point 2", "09:50:50"},
                        {"    Leg 3, secreet 1", "09:53:30"},
                        {"Turn point 3", "09:56:20"},
                        {"Finish point", "09:59:20"}});
    EXPECT_DOUBLE_EQ(res.rows[3].legDist, 2.23);
    EXPECT_DOUBLE_EQ(res.rows[0].legTC, 90.0);
}

namespace {

// A route whose first leg runs south (180) and whose second leg leaves B on
// `outgoing` degrees: a procedure turn at B. The flight turns onto `flown`
// degrees before B's line and crosses it 1500 m off, 30 s late.
TimingInput alignmentCase(double outgoing, double flown)
{
    const Route r = SyntheticRoute::make({47.0, -8.0}, {{180, 10}, {outgoing, 8}, {outgoing + 90, 6}}, 90,
                                         10 * 3600 + 5 * 60);
    return turnBeforeB(r, flown, 1500, TimingVariant::Summary, 1.0f);
}

} // namespace

TEST(TimingEngine, AlignmentWithTheOutgoingLegHasNoWrap)
{
    // Flying 7 degrees left of the outgoing leg starts the procedure-turn
    // scan (index 15 for the passage 1500 m off) only when the window of
    // ±10 degrees does not cross north; otherwise the normal search judges
    // the passage inside the 1 NM gate: (30 - 2) x 3 = 84.
    struct Case { double outgoing, flown; int penB; };
    for (const Case c : {Case{15, 8, 100}, Case{5, 358, 84}}) {
        const TimingResult res = evaluateTiming(alignmentCase(c.outgoing, c.flown));
        ASSERT_EQ(res.status, TimingStatus::Ok) << c.outgoing;
        EXPECT_EQ(rowOf(res, "Turn point 1").penValue, c.penB) << c.outgoing;
        EXPECT_EQ(rowOf(res, "Start point").pen, "0") << c.outgoing;
        EXPECT_EQ(rowOf(res, "Turn point 2").pen, "0") << c.outgoing;
        EXPECT_EQ(rowOf(res, "Finish point").pen, "0") << c.outgoing;
        EXPECT_EQ(res.total, c.penB) << c.outgoing;
    }
}

TEST(TimingEngine, StartLineCrossedAwayFromTheStartPoint)
{
    // The start point is looked for within 1 NM only. Index 15 is 50 here,
    // so a passage outside the gate (50) and a start point never seen (100)
    // read apart. A crossing 2500 m off is not a start: the track goes on
    // beyond the line and 301 s after the planned time the start is late.
    const Route r = makeRoute();
    struct Case { double cross; TimingVariant variant; const char* timeErr; const char* timeObs; int pen; };
    const Case cases[] = {
        {1500, TimingVariant::Summary, "Xtrk>0.5NM", "10:05:00", 50},
        {1500, TimingVariant::Detailed, "0", "10:05:00", 0},
        {2500, TimingVariant::Summary, "", "Not seen", 100},
        {2500, TimingVariant::Detailed, "", "Not seen", 100},
    };
    for (const auto& c : cases) {
        TimingInput in = makeInput(r);
        in.allowances.outsideGate = 50;
        in.options.variant = c.variant;
        in.track = flight(r, {}, {c.cross, 0, 0, 0});
        const TimingResult res = evaluateTiming(in);
        ASSERT_EQ(res.status, TimingStatus::Ok) << c.cross;
        const TimingRow& sp = rowOf(res, "Start point");
        EXPECT_EQ(sp.timeErr, orvane::testsupport::localDecimal(c.timeErr)) << c.cross;
        EXPECT_EQ(sp.timeObs, c.timeObs) << c.cross;
        EXPECT_EQ(sp.penValue, c.pen) << c.cross;
        // The other gates are found on time after either outcome.
        EXPECT_EQ(res.total, c.pen) << c.cross;
    }
}

TEST(TimingEngine, InterpolatedPassageRoundsHalfToEven)
{
    // 100 m before the start line and 100 m beyond it one second later: the
    // line is crossed half a second after the first point, and that half
    // second goes to the even neighbour.
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    auto at = [&](double along, qint64 t) {
        const GeoPoint p = offsetPoint(r.points[0], r.courses[0], along);
        return TimingTrackPoint{t, p.lat, -p.lonWest};
    };
    struct Case { qint64 first; const char* obs; const char* err; };
    const qint64 sp = r.planned[0]; // 10:05:00
    for (const Case c : {Case{sp, "10:05:00", "0"}, Case{sp + 1, "10:05:02", "2"}, Case{sp - 4, "10:04:56", "-4"}}) {
        in.track = {at(-100, c.first), at(100, c.first + 1), at(300, c.first + 2)};
        const TimingRow sp0 = rowOf(evaluateTiming(in), "Start point");
        EXPECT_EQ(sp0.timeObs, c.obs) << c.first;
        EXPECT_EQ(sp0.timeErr, c.err) << c.first;
    }
}

TEST(TimingEngine, UnapprovedTrackChargeCountsWhatTheRouteTimes)
{
    // Index 14 (100) for each route point whose Timed is 1, one more for a
    // start gate and for a landing gate, and one per secret checkpoint.
    const Route r = makeRoute();
    struct Case { bool sg, lg; std::optional<int> spTimed, bTimed; int cps; qint32 charge; };
    const Case cases[] = {
        {false, false, 1, 1, 0, 400},
        {true, true, 1, 1, 0, 600},
        {false, true, std::nullopt, 1, 0, 400},
        {false, false, 1, 2, 1, 400},
        {true, false, 0, 0, 3, 600},
    };
    for (const auto& c : cases) {
        TimingInput in = makeInput(r);
        in.track = flight(r);
        in.unapprovedTrack = true;
        in.optSG = c.sg;
        in.optLG = c.lg;
        in.route[0].timed = c.spTimed;
        in.route[1].timed = c.bTimed;
        in.secretCps.resize(size_t(c.cps));
        for (auto& sc : in.secretCps) {
            sc.legNr = 2;
            sc.legDist = 1;
        }
        const TimingResult res = evaluateTiming(in);
        EXPECT_EQ(res.status, TimingStatus::Unapproved);
        EXPECT_EQ(res.total, c.charge) << c.sg << c.lg << c.cps;
    }
}

TEST(TimingEngine, StartAfterComingBackBeforeTheLine)
{
    // The flight crosses the start line 2500 m off a minute early, goes
    // 600 m beyond it, comes back to 300 m before it (crossing it backwards
    // about 1200 m off) and then crosses it at the start point on time.
    // The start is the crossing on time; going back over the line is no
    // passage of the gate.
    const Route r = makeRoute();
    const qint64 sp = r.planned[0];
    SyntheticTrack t;
    t.via(offsetPoint(r.points[0], 90, -3000, 2500), sp - 120);
    t.via(offsetPoint(r.points[0], 90, 0, 2500), sp - 60);
    t.via(offsetPoint(r.points[0], 90, 600, 2500), sp - 50);
    t.via(offsetPoint(r.points[0], 90, -300, 500), sp - 20);
    throughGate(t, r, 0, 0);
    for (size_t i = 1; i < 4; ++i)
        throughGate(t, r, i, 0);
    t.via(offsetPoint(r.points[3], r.courses[3], 3000), r.planned[3] + 60);
    for (const TimingVariant v : {TimingVariant::Summary, TimingVariant::Detailed}) {
        TimingInput in = makeInput(r);
        in.options.variant = v;
        in.track = t.points();
        const TimingResult res = evaluateTiming(in);
        const TimingRow& start = rowOf(res, "Start point");
        EXPECT_EQ(start.timeObs, "10:05:00") << int(v);
        EXPECT_EQ(start.timeErr, "0") << int(v);
        EXPECT_EQ(res.total, 0) << int(v);
    }
}

// ---- The search against the reference search, on every flight above and a
// few more: the same passage, time error, cross-track distance and penalty
// at every row.

namespace {

struct SearchCase {
    std::string name;
    TimingInput in;
};

GeoPoint northOf(const GeoPoint& p, double metres)
{
    return offsetPoint(p, 0, metres);
}

std::vector<SearchCase> searchCases()
{
    std::vector<SearchCase> cases;
    const auto add = [&](const std::string& name, TimingInput in) {
        in.options.variant = TimingVariant::Summary;
        cases.push_back({name + " / summary", in});
        in.options.variant = TimingVariant::Detailed;
        cases.push_back({name + " / detailed", in});
    };
    const Route r = makeRoute();
    const auto onRoute = [&](std::vector<int> late, std::vector<double> cross = {}) {
        TimingInput in = makeInput(r);
        in.track = flight(r, std::move(late), std::move(cross));
        return in;
    };

    add("on route", onRoute({}));
    add("late everywhere", onRoute({5, 5, 5, 5}));
    add("early everywhere", onRoute({-5, -5, -5, -5}));
    add("late and early", onRoute({3, -7, 12, 40}));
    add("start 299 s late", onRoute({299, 0, 0, 0}));
    add("start 301 s late", onRoute({301, 0, 0, 0}));
    add("outside the corridor at B", onRoute({0, 0, 0, 0}, {0, 1200, 0, 0}));
    add("far outside at B", onRoute({0, 0, 0, 0}, {0, -2000, 0, 0}));
    add("start line crossed 1500 m off", onRoute({}, {1500, 0, 0, 0}));
    add("start line crossed 2500 m off", onRoute({}, {2500, 0, 0, 0}));
    {
        TimingInput in = onRoute({}, {0, 1200, 0, 0});
        in.options.gateHalfWidth = 1.0f;
        add("outside at B, 1 NM gates", in);
    }
    {
        // Cuts the corner at C and crosses D's line 500 m off.
        TimingInput in = makeInput(r);
        SyntheticTrack t;
        t.via(offsetPoint(r.points[0], 90, -3000), r.planned[0] - 60);
        throughGate(t, r, 0, 0);
        throughGate(t, r, 1, 0);
        t.via(offsetPoint(r.points[2], r.courses[2], -3000), r.planned[2] - 60);
        t.via(gateAim(r, 3, 500), r.planned[3] + 0.25);
        t.via(offsetPoint(r.points[3], r.courses[3], 3000, 500), r.planned[3] + 60);
        in.track = t.points();
        add("missed gate", in);
    }
    for (const int keep : {1, 2}) {
        TimingInput in = onRoute({});
        while (in.track.back().time > r.planned[3] + keep)
            in.track.pop_back();
        add("track ends " + std::to_string(keep) + " s after the finish", in);
    }
    for (const double turn : {90.0, 91.0, 120.0, 269.0})
        for (const double cross : {300.0, 1500.0, 6000.0})
            for (const float halfWidth : {0.5f, 1.0f})
                add("procedure turn " + std::to_string(int(turn)) + " passed " + std::to_string(int(cross)) + " m off, "
                        + std::to_string(halfWidth) + " NM",
                    procTurnCase(turn, cross, TimingVariant::Summary, halfWidth));
    add("aligned 7 degrees off", alignmentCase(15, 8));
    add("aligned across north", alignmentCase(5, 358));
    {
        // Turns away before B onto the outgoing course, 8 km on it.
        const Route rt = makeRoute(120, 45);
        TimingInput in = makeInput(rt);
        in.allowances.outsideGate = 50;
        const GeoPoint x = offsetPoint(rt.points[1], rt.courses[1], -1500);
        SyntheticTrack t;
        t.via(offsetPoint(rt.points[0], 90, -3000), rt.planned[0] - 60);
        throughGate(t, rt, 0, 0);
        t.via(x, rt.planned[1] - 30);
        t.via(offsetPoint(x, rt.courses[2], 8000), rt.planned[1] + 130);
        throughGate(t, rt, 2, 0);
        throughGate(t, rt, 3, 0);
        t.via(offsetPoint(rt.points[3], rt.courses[3], 3000), rt.planned[3] + 60);
        in.track = t.points();
        add("far off after turning early", in);
    }
    {
        // Over the start line early and off, back before it, then on time.
        const qint64 sp = r.planned[0];
        SyntheticTrack t;
        t.via(offsetPoint(r.points[0], 90, -3000, 2500), sp - 120);
        t.via(offsetPoint(r.points[0], 90, 0, 2500), sp - 60);
        t.via(offsetPoint(r.points[0], 90, 600, 2500), sp - 50);
        t.via(offsetPoint(r.points[0], 90, -300, 500), sp - 20);
        for (size_t i = 0; i < 4; ++i)
            throughGate(t, r, i, 0);
        t.via(offsetPoint(r.points[3], r.courses[3], 3000), r.planned[3] + 60);
        TimingInput in = makeInput(r);
        in.track = t.points();
        add("back before the start line", in);
    }
    {
        // Points exactly on the lines: the formulas decide there.
        TimingInput in = makeInput(r);
        for (size_t i = 0; i < 4; ++i) {
            const qint64 at = r.planned[i];
            for (const double along : {-100.0, 0.0, 0.004, -0.004, 100.0}) {
                const GeoPoint p = offsetPoint(r.points[i], r.courses[i], along);
                in.track.push_back({at + qint64(in.track.size()), p.lat, -p.lonWest});
            }
        }
        add("points on the gate lines", in);
    }
    {
        // A long log with hours on the ground before the route.
        TimingInput in = makeInput(r);
        SyntheticTrack t;
        t.via(offsetPoint(r.points[0], 270, 20000), r.planned[0] - 40000);
        t.via(offsetPoint(r.points[0], 90, -3000), r.planned[0] - 60);
        for (size_t i = 0; i < 4; ++i)
            throughGate(t, r, i, 5);
        t.via(offsetPoint(r.points[3], r.courses[3], 3000), r.planned[3] + 60);
        in.track = t.points();
        add("long log", in);
    }
    {
        // Secret checkpoints on every leg, flown on the line and 1 NM off.
        TimingInput in = makeInput(r);
        for (int leg = 1; leg <= 3; ++leg)
            for (int sc = 1; sc <= 2; ++sc) {
                const double nm = 1.5 * sc;
                const GeoPoint p = offsetPoint(r.points[size_t(leg - 1)], r.courses[size_t(leg)], nm * NM);
                TimingSecretCp c;
                c.legNr = leg;
                c.scNr = sc;
                c.latitude = p.lat;
                c.longitude = p.lonWest;
                c.legDist = nm;
                in.secretCps.push_back(c);
            }
        in.track = flight(r, {4, -3, 0, 8});
        add("secret checkpoints", in);
        in.track = flight(r, {0, 0, 0, 0}, {0, NM, NM, 0});
        add("secret checkpoints 1 NM off", in);
    }
    // Loggers that never cross a gate.
    {
        TimingInput in = makeInput(r);
        const GeoPoint ground = offsetPoint(r.points[0], 90, -20000);
        SyntheticTrack t;
        t.via(ground, r.planned[0] - 3600);
        t.via(northOf(ground, 1), r.planned[3] + 3600);
        in.track = t.points();
        add("left on the ground before the start", in);
        t = SyntheticTrack();
        const GeoPoint beyond = offsetPoint(r.points[1], 90, 500);
        t.via(beyond, r.planned[0] - 3600);
        t.via(northOf(beyond, 1), r.planned[3] + 3600);
        in.track = t.points();
        add("left on the ground beyond B", in);
    }
    {
        // The whole flight 30 km north of the route, and one far away.
        TimingInput in = makeInput(r);
        SyntheticTrack t;
        t.via(northOf(offsetPoint(r.points[0], 90, -3000), 30000), r.planned[0] - 60);
        for (size_t i = 0; i < 4; ++i)
            t.via(northOf(r.points[i], 30000), r.planned[i]);
        t.via(northOf(offsetPoint(r.points[3], r.courses[3], 3000), 30000), r.planned[3] + 60);
        in.track = t.points();
        add("30 km off the route", in);
        t = SyntheticTrack();
        t.via({12.0, 80.0}, r.planned[0] - 600);
        t.via({12.5, 80.5}, r.planned[3] + 600);
        in.track = t.points();
        add("another continent", in);
    }
    return cases;
}

} // namespace

TEST(GateSearch, AgreesWithThePointByPointSearch)
{
    for (const SearchCase& c : searchCases()) {
        SCOPED_TRACE(c.name);
        const TimingResult ours = evaluateTiming(c.in);
        TimingResult ref = plannedTiming(c.in);
        ASSERT_EQ(ours.status, ref.status);
        ASSERT_FALSE(isFailure(ref.status));
        ASSERT_EQ(ours.rows.size(), ref.rows.size());
        ASSERT_FALSE(ref.rows.empty());
        referenceGateSearch(c.in, ref.rows);
        qint32 refTotal = 0;
        for (size_t i = 0; i < ref.rows.size(); ++i) {
            const TimingRow& a = ours.rows[i];
            const TimingRow& b = ref.rows[i];
            SCOPED_TRACE(b.wp.toStdString());
            EXPECT_EQ(a.timeObs, b.timeObs);
            EXPECT_EQ(a.dblTimeObs, b.dblTimeObs);
            EXPECT_EQ(a.timeError, b.timeError);
            EXPECT_EQ(a.crossTrack, b.crossTrack);
            EXPECT_EQ(a.timeErr, b.timeErr);
            EXPECT_EQ(a.pen, b.pen);
            EXPECT_EQ(a.penValue, b.penValue);
            refTotal += b.penValue;
        }
        EXPECT_EQ(ours.total, refTotal);
    }
}

TEST(GateSearch, PlannedRowsAreNotSeenAndChargedBeforeTheSearch)
{
    const Route r = makeRoute();
    TimingInput in = makeInput(r);
    in.track = flight(r);
    const TimingResult planned = plannedTiming(in);
    ASSERT_EQ(planned.rows.size(), 4u);
    for (const auto& row : planned.rows) {
        EXPECT_EQ(row.timeObs, "Not seen");
        EXPECT_FALSE(row.dblTimeObs);
    }
    EXPECT_EQ(planned.total, 400);
    EXPECT_EQ(evaluateTiming(in).total, 0);
}

// The passages the flight check reads: the first track point on or beyond
// each gate line, found by the detailed report's search without planned
// times; a crossing farther abeam than the limit is none, and the search
// goes on to a later crossing.
TEST(RoutePassages, FirstPointBeyondEachLineAndTheFarthestAbeam)
{
    const Route r = makeRoute();
    const std::vector<TimingTrackPoint> track = flight(r, {0, 0, 0, 0}, {0, 3000, 0, 0});
    const auto firstBeyond = [&](size_t i) {
        for (size_t p = 1; p < track.size(); ++p) {
            double along = 0, cross = 0;
            CrossAlongTrack(DegToRad(r.points[i].lat), DegToRad(r.points[i].lonWest), DegToRad(r.courses[i]),
                            DegToRad(track[p].latitude), DegToRad(-track[p].longitude), along, cross);
            if (along >= 0 && std::fabs(cross) < 10 * NM && track[p].time > r.planned[i] - 30)
                return int(p);
        }
        return -1;
    };
    const std::vector<int> any = routePassages(r.timingPoints(), track);
    ASSERT_EQ(any.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(any[i], firstBeyond(i)) << i;
    // B crossed 3000 m abeam: no passage within 2000 m; the later points
    // are still found.
    const std::vector<int> near = routePassages(r.timingPoints(), track, 2000);
    EXPECT_EQ(near[1], -1);
    EXPECT_EQ(near[2], any[2]);
    EXPECT_EQ(near[3], any[3]);
    // The navigation results' own search is unchanged by the flight check's.
    TimingInput in = makeInput(r);
    in.track = track;
    EXPECT_EQ(rowOf(evaluateTiming(in), "Turn point 1").penValue, 100);
}
