// The pentathlon's navigation: the pentathlon mode of the timing engine on
// plain values, and CountNav on a competition file. The route lies on the
// equator, where an arc-minute is 1852 m, flown east at 120 kt without wind:
// 10 NM take 300 s.
#include "pentathlon/PentNav.h"
#include "pentathlon/rptPentNav.h"

#include "database/Globals.h"
#include "database/Penalty.h"
#include "navigation/PlanningPenalty.h"
#include "navigation/TimingEngine.h"
#include "PentFixture.h"
#include "support/CompetitionFixture.h"
#include "support/EquatorFlight.h"
#include "support/ReportFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvane;
using orvane::test::EquatorFlightDay;
using orvane::test::metresToDeg;
using orvane::testsupport::CompetitionFixture;

namespace {

constexpr int kTen = 10 * 3600; // 10:00:00

TimingRoutePoint routePoint(int key, double eastM, double northM, std::optional<double> legDist,
                            std::optional<double> legTT, int timed = 1)
{
    TimingRoutePoint p;
    p.wpSortKey = key;
    p.latitude = metresToDeg(northM);
    p.longitude = -metresToDeg(eastM);
    p.legDist = legDist;
    p.legTT = legTT;
    p.timed = timed;
    return p;
}

TimingTrackPoint at(int secondOfDay, double eastM, double northM = 0)
{
    return {qint64(EquatorFlightDay) + secondOfDay, metresToDeg(northM), metresToDeg(eastM)};
}

// SP at 0 m, TP1 10 NM east, FP 20 NM east; planned 10:00:00, 10:05:00, 10:10:00.
TimingInput eastRoute()
{
    TimingInput in;
    in.route = {routePoint(1, 0, 0, std::nullopt, std::nullopt), routePoint(2, 18520, 0, 10, 90),
                routePoint(9, 37040, 0, 10, 90)};
    in.toTime = kTen / 86400.0;
    in.timeToRoute = 0;
    in.tas = 120;
    in.windDir = 0;
    in.windSpeed = 0;
    in.allowances = {2, 3, 100, 200};
    in.options.variant = TimingVariant::Pentathlon;
    return in;
}

// A straight flight east over [fromM, toM] at 1 Hz, passing 0 m at `zeroSecond`.
void flyEast(TimingInput& in, double speedMps, int fromSecond, int toSecond, int zeroSecond, double northM = 0)
{
    for (int s = fromSecond; s <= toSecond; ++s)
        in.track.push_back(at(s, (s - zeroSecond) * speedMps, northM));
}

} // namespace

TEST(PentNavTiming, PassageInterpolatedAndPenaltyByToleranceAndRate)
{
    // 300 m before the start gate at 10:00:00, 100 m beyond it at 10:00:04: 10:00:03.
    TimingInput in = eastRoute();
    in.track = {at(kTen, -300), at(kTen + 4, 100)};
    TimingResult r = evaluateTiming(in);
    ASSERT_EQ(r.status, TimingStatus::Ok);
    EXPECT_EQ(r.rows[0].timeObs, QStringLiteral("10:00:03"));
    EXPECT_EQ(*r.rows[0].timeError, 3);
    EXPECT_EQ(r.rows[0].penValue, 3);
    // The track ends there: TP1 and FP are charged 100 each.
    EXPECT_EQ(r.total, 203);

    // Errors of 2, 3 and 40 s.
    const std::pair<int, int> cases[] = {{2, 0}, {-2, 0}, {3, 3}, {-3, 3}, {40, 100}, {-40, 100}};
    for (const auto& [error, pen] : cases) {
        EXPECT_EQ(timePenalty(error, in.allowances), pen) << error;
        in.track = {at(kTen + error - 1, -100), at(kTen + error + 1, 100)};
        r = evaluateTiming(in);
        EXPECT_EQ(r.rows[0].penValue, pen) << error;
    }
}

TEST(PentNavTiming, GateOf926MetresInDoubleOrSinglePrecision)
{
    EXPECT_TRUE(insidePentathlonGate(926.0, false));
    EXPECT_TRUE(insidePentathlonGate(-926.0, false));
    EXPECT_FALSE(insidePentathlonGate(926.01, false));
    EXPECT_FALSE(insidePentathlonGate(926.00002, false));
    EXPECT_TRUE(insidePentathlonGate(926.00002, true)); // 926 m plus 0.02 mm
    EXPECT_FALSE(insidePentathlonGate(926.01, true));

    for (const auto& [north, pen] : {std::pair<double, int>{926.0, 0}, {926.01, 200}}) {
        TimingInput in = eastRoute();
        in.track = {at(kTen - 1, -60, north), at(kTen + 1, 60, north)};
        const TimingResult r = evaluateTiming(in);
        EXPECT_NEAR(std::fabs(*r.rows[0].crossTrack), north, 1e-9);
        EXPECT_EQ(r.rows[0].penValue, pen) << north;
    }
}

TEST(PentNavTiming, GivenUpAt36SecondsLateNotAt35)
{
    TimingInput in = eastRoute();
    // The row beyond the gate is 36 s after the planned time: 3 x 34 = 102 > 100.
    in.track = {at(kTen + 34, -100), at(kTen + 36, 100)};
    TimingResult r = evaluateTiming(in);
    EXPECT_FALSE(r.rows[0].dblTimeObs.has_value());
    EXPECT_EQ(r.rows[0].penValue, 100);
    // 35 s: 3 x 33 = 99, the passage at 10:00:34 counts (3 x 32 = 96).
    in.track = {at(kTen + 33, -100), at(kTen + 35, 100)};
    r = evaluateTiming(in);
    EXPECT_EQ(r.rows[0].timeObs, QStringLiteral("10:00:34"));
    EXPECT_EQ(r.rows[0].penValue, 96);
    // An untimed start point given up costs nothing.
    in.route[0].timed = 0;
    in.track = {at(kTen + 34, -100), at(kTen + 36, 100)};
    EXPECT_EQ(evaluateTiming(in).rows[0].penValue, 0);
}

TEST(PentNavTiming, WholeFlightTrackEndsAndNoTrack)
{
    TimingInput in = eastRoute();
    // A perfect flight: every point on time.
    flyEast(in, 1852.0 * 120 / 3600, kTen - 30, kTen + 630, kTen);
    TimingResult r = evaluateTiming(in);
    ASSERT_EQ(r.status, TimingStatus::Ok);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.total, 0);
    EXPECT_EQ(r.rows[2].timeObs, QStringLiteral("10:10:00"));

    // The track ends after TP1: FP (timed) and a checkpoint on leg 2 are charged, an untimed TP not.
    in.route = {routePoint(1, 0, 0, std::nullopt, std::nullopt), routePoint(2, 18520, 0, 10, 90),
                routePoint(3, 27780, 0, 5, 90, 0), routePoint(9, 37040, 0, 5, 90)};
    TimingSecretCp cp;
    cp.legNr = 2;
    cp.scNr = 1;
    cp.longitude = -metresToDeg(23150);
    cp.legDist = 2.5;
    in.secretCps = {cp};
    in.track.clear();
    flyEast(in, 1852.0 * 120 / 3600, kTen - 30, kTen + 310, kTen);
    r = evaluateTiming(in);
    EXPECT_EQ(r.total, 200);

    // No track: 100 per timed point, three route points and the checkpoint... and one more checkpoint.
    cp.scNr = 2;
    cp.legDist = 4;
    in.secretCps.push_back(cp);
    in.track.clear();
    r = evaluateTiming(in);
    EXPECT_EQ(r.status, TimingStatus::NoTrack);
    EXPECT_EQ(r.total, 500);
}

TEST(PentNavTiming, CheckpointPlannedByItsShareOfTheLegAfterTheTurn)
{
    TimingInput in = eastRoute();
    // Leg 2 turns back west (a procedure turn of 60 s) and takes 540 s: 18 NM.
    in.route = {routePoint(1, 0, 0, std::nullopt, std::nullopt), routePoint(2, 18520, 0, 10, 90),
                routePoint(9, 18520 - 18 * 1852, 0, 18, 270)};
    TimingSecretCp cp;
    cp.legNr = 2;
    cp.scNr = 1;
    cp.longitude = -metresToDeg(18520 - 9 * 1852);
    cp.legDist = 9;
    in.secretCps = {cp};
    const TimingResult r = evaluateTiming(in);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[2].kind, TimingRowKind::SecretCp);
    EXPECT_DOUBLE_EQ(r.rows[3].dblTimeCalc, std::round((kTen + 900) / 86400.0 * 1e6) / 1e6);
    EXPECT_DOUBLE_EQ(r.rows[2].dblTimeCalc, std::round((kTen + 300 + 330) / 86400.0 * 1e5) / 1e5);

    // Measured distances asked for, none stored: its LegDist to 2 decimals.
    in.scsFromMap = true;
    in.mapScale = 200000;
    in.secretCps[0].legDist = 9.123;
    EXPECT_DOUBLE_EQ(evaluateTiming(in).rows[2].legDist, 9.12);

    // A checkpoint on a leg the route lacks is a run-time error.
    in.secretCps[0].legNr = 5;
    const TimingResult bad = evaluateTiming(in);
    EXPECT_EQ(bad.status, TimingStatus::Error);
    EXPECT_EQ(bad.diagnostics.at(0).number, 9);
}

TEST(PentNavTiming, EveryLegTooStrongForTheWindShowsItsBox)
{
    TimingInput in = eastRoute();
    // Leg 2 goes north: a west wind of 125 kt blows across it faster than 120 kt.
    in.route[2] = routePoint(9, 18520, 18520, 10, 360);
    in.windDir = 270;
    in.windSpeed = 125;
    TimingResult r = evaluateTiming(in);
    EXPECT_EQ(r.status, TimingStatus::WindTooStrong);
    ASSERT_EQ(r.diagnostics.size(), 1u);
    EXPECT_EQ(r.diagnostics[0].text, QStringLiteral("Wind speed is too high!"));
    EXPECT_EQ(r.rows.size(), 3u); // the legs stay for the planning
    // Both legs refused: two boxes.
    in.route[1] = routePoint(2, 0, 18520, 10, 360);
    EXPECT_EQ(evaluateTiming(in).diagnostics.size(), 2u);
    // A wind not entered is a missing value.
    in.windDir.reset();
    r = evaluateTiming(in);
    EXPECT_EQ(r.status, TimingStatus::Error);
    EXPECT_EQ(r.diagnostics.at(0).number, 94);
}

TEST(PentNavPoints, TotalsToPoints)
{
    const std::pair<int, int> cases[] = {{0, 1100}, {13, 1096}, {33, 1088}, {2287, 300}, {2288, 300}, {100, 1065}};
    for (const auto& [total, points] : cases)
        EXPECT_EQ(pentPenaltyPoints(1100, 0.35, total), points) << total;
}

// ---- CountNav on a competition file

namespace {

class PentNavFile : public ::testing::Test {
protected:
    CompetitionFixture fx;

    void SetUp() override
    {
        fx.addCompetition();
        fx.addCompetitor(1, QStringLiteral("Ann"), QStringLiteral("Berg"), QStringLiteral("SWE"), QString(), 120);
        addEquatorTest(fx, {{QStringLiteral("CalcWindDir"), 0}, {QStringLiteral("CalcWindSpeed"), 0}});
        fx.addStartListEntry(1, 1, 1, QTime(10, 0));
        fx.db().transaction([&] {
            for (int s = kTen - 30; s <= kTen + 630; ++s)
                fx.insertRow(QStringLiteral("Track"),
                             {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 1},
                              {QStringLiteral("Time"), EquatorFlightDay + s},
                              {QStringLiteral("Latitude"), 0},
                              {QStringLiteral("Longitude"), metresToDeg((s - kTen) * 1852.0 * 120 / 3600)},
                              {QStringLiteral("Altitude"), 1000}});
        });
        for (int i = 0; i <= 6; ++i)
            fx.insertRow(QStringLiteral("NavTestOther"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 1},
                                                          {QStringLiteral("ObsIndex"), i},
                                                          {QStringLiteral("Nos"), (i == 0 || i >= 4) ? 1 : 0}});
        target(QStringLiteral("w"), 1, QStringLiteral("c"));
        fx.reconnect();
    }
    void target(const QString& kind, int nr, const QString& answer)
    {
        fx.insertRow(QStringLiteral("Observations"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 1},
                                                      {QStringLiteral("Target"), kind}, {QStringLiteral("TargetNr"), nr},
                                                      {QStringLiteral("Observation"), answer}});
    }
    void answer(int leg, double heading, int seconds, int latePlan = 0, int lateRoom = 0)
    {
        fx.insertRow(QStringLiteral("GroundRes"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 1},
                                                   {QStringLiteral("LegNr"), leg}, {QStringLiteral("CalcLegTH"), heading},
                                                   {QStringLiteral("CalcTimeOnLeg"), seconds / 86400.0},
                                                   {QStringLiteral("OptFlightPlan"), latePlan},
                                                   {QStringLiteral("OptLeaveRoom"), lateRoom}});
    }
};

} // namespace

TEST_F(PentNavFile, FullDataAndMissingObservations)
{
    PentPoints p = CountNav(1, 1);
    EXPECT_EQ(p.points, QStringLiteral("1100"));
    EXPECT_TRUE(p.boxes.empty());

    // A wrong turning-point answer (P35 = 100) and a missed procedure turn (P16 = 200).
    fx.db().execute(QStringLiteral("UPDATE Observations SET Observation = 'i'"));
    fx.db().execute(QStringLiteral("UPDATE NavTestOther SET Nos = 1 WHERE ObsIndex = 1"));
    EXPECT_EQ(CountNav(1, 1).points, QStringLiteral("995")); // 1100 - 105

    // No target rows: 9999, the floor.
    fx.db().execute(QStringLiteral("DELETE FROM Observations"));
    EXPECT_EQ(CountNav(1, 1).points, QStringLiteral("300"));
    FlightTimingContext test(1, pentNavTimingOptions(true));
    const PentNavParts parts = evaluatePentNav(test, 1);
    EXPECT_TRUE(parts.targets.noRows);
    EXPECT_EQ(*parts.timing, 0);
}

TEST_F(PentNavFile, PlanningCappedBeforeTheLateItems)
{
    // Heading errors of 100 degrees on both legs: far above P4 = 200.
    answer(1, 190, 300);
    answer(2, 190, 300, 1, 1);
    FlightTimingContext test(1, pentNavTimingOptions(false));
    PentNavParts parts = evaluatePentNav(test, 1);
    ASSERT_TRUE(parts.planning.has_value());
    EXPECT_EQ(*parts.planning, 200 + 50 + 100);
    EXPECT_EQ(CountNav(1, 1).points, QStringLiteral("978")); // 1100 - 122.5 + 0.05

    // A leg without its answer: not evaluated, the leg named in words,
    // never the next answer moved up.
    fx.db().execute(QStringLiteral("DELETE FROM GroundRes WHERE LegNr = 1"));
    FlightTimingContext again(1, pentNavTimingOptions(false));
    parts = evaluatePentNav(again, 1);
    EXPECT_FALSE(parts.planning.has_value());
    EXPECT_EQ(parts.planningLegsWithoutAnswer, QList<int>{1});
    const PentPoints p = CountNav(1, 1);
    EXPECT_TRUE(p.failed());
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].title, QStringLiteral("Missing Data"));
    EXPECT_EQ(p.boxes[0].text, planningLegsLackingText(1, {1}));
}

TEST_F(PentNavFile, NoLegNoStartListRowAndWind)
{
    // No start-list row.
    PentPoints p = CountNav(2, 1);
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(p.boxes.at(0).number, 3021);

    // A wind too strong for a leg: its box, then the empty text without more.
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET WindDir = 0, WindSpeed = 125"));
    p = CountNav(1, 1);
    EXPECT_TRUE(p.failed());
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[0].text, QStringLiteral("Wind speed is too high!"));

    // A route of one point.
    fx.db().execute(QStringLiteral("DELETE FROM Waypoint WHERE WpSortKey > 1"));
    p = CountNav(1, 1);
    EXPECT_TRUE(p.failed());
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, QStringLiteral("This route has no leg!"));
}

// ---- The navigation list on the same core

namespace {

using ListRecorder = PentRecorder;

QString cell(MemRecordset& rs, const char* field) { return rs.value(QLatin1String(field)).toString(); }

class PentNavListFile : public PentNavFile {
protected:
    void SetUp() override
    {
        PentNavFile::SetUp();
        fx.db().execute(QStringLiteral("UPDATE Competitor SET InComp = -1, Pent = -1"));
    }
    // A second pentathlon competitor flying the same track without observations.
    void second(int nr, const QString& surname, int windSpeed = 0)
    {
        fx.addCompetitor(nr, QStringLiteral("Bo"), surname, QStringLiteral("NOR"), QString(), 120,
                         {{QStringLiteral("Pent"), true}});
        fx.addStartListEntry(1, nr, nr, QTime(10, 0), QTime(), 0, windSpeed);
        fx.db().execute(QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, Longitude, Altitude) "
                                       "SELECT NavTestNr, ?, Time, Latitude, Longitude, Altitude FROM Track "
                                       "WHERE CompNr = 1"),
                        {nr});
    }
};

} // namespace

TEST_F(PentNavListFile, PointsEqualCountNavWithFullDataAndDifferWithoutObservations)
{
    second(2, QStringLiteral("Alm"));
    ListRecorder rec;
    PentNavList list = pentNavigationRows(1, rec.hooks());
    ASSERT_TRUE(list.rows);
    EXPECT_TRUE(rec.boxes.empty());
    EXPECT_EQ(rec.steps.back(), std::make_pair(2, 2));
    MemRecordset& rs = *list.rows;
    ASSERT_EQ(rs.RecordCount(), 2);
    // Equal totals share the place, by name: Alm before Berg.
    rs.MoveFirst();
    EXPECT_EQ(cell(rs, "Competitor"), QStringLiteral("Alm Bo"));
    EXPECT_EQ(cell(rs, "Pos"), QStringLiteral("1"));
    // Competitor 2 has no observation rows: "?" counted 0 here, 9999 (300 points) in CountNav.
    for (const char* f : {"PenOtherObs", "PenObsWP", "PenObsCanv", "PenObsPhoto"})
        EXPECT_EQ(cell(rs, f), QStringLiteral("?")) << f;
    EXPECT_EQ(cell(rs, "Point"), QStringLiteral("1100"));
    EXPECT_EQ(CountNav(2, 1).points, QStringLiteral("300"));
    EXPECT_EQ(cell(rs, "WindSpeed"), QStringLiteral("0"));
    EXPECT_EQ(cell(rs, "TAS"), QStringLiteral("120"));
    // Competitor 1, full data: the list's points are CountNav's.
    rs.MoveNext();
    EXPECT_EQ(cell(rs, "Competitor"), QStringLiteral("Berg Ann"));
    EXPECT_EQ(cell(rs, "Pos"), QStringLiteral("1"));
    EXPECT_EQ(cell(rs, "PenTot"), QStringLiteral("0"));
    EXPECT_EQ(cell(rs, "Point"), CountNav(1, 1).points);
    EXPECT_EQ(cell(rs, "PenPlanning"), QStringLiteral("?")); // no answers: counted 0 in both

    // Not a pentathlon competitor: not listed.
    fx.db().execute(QStringLiteral("UPDATE Competitor SET Pent = 0 WHERE CompNr = 2"));
    EXPECT_EQ(pentNavigationRows(1, rec.hooks()).rows->RecordCount(), 1);
}

TEST_F(PentNavListFile, GateInSinglePrecisionInsideWhereCountNavIsOutside)
{
    // The start gate is crossed obliquely: 0.1 m before it at 926.00 m beside
    // the course, a second later 61.73 m beyond it and 926.01 m beside it; at
    // the passage 926 m and about 0.016 mm, which is 926 m in single precision.
    fx.db().execute(QStringLiteral("UPDATE Track SET Latitude = ?, Longitude = ? WHERE Time = ?"),
                    {metresToDeg(926.0), metresToDeg(-0.1), EquatorFlightDay + kTen - 1});
    fx.db().execute(QStringLiteral("UPDATE Track SET Latitude = ?, Longitude = ? WHERE Time = ?"),
                    {metresToDeg(926.01), metresToDeg(61.73), EquatorFlightDay + kTen});
    ListRecorder rec;
    PentNavList list = pentNavigationRows(1, rec.hooks());
    ASSERT_TRUE(list.rows);
    EXPECT_EQ(cell(*list.rows, "PenTiming"), QStringLiteral("0"));
    FlightTimingContext test(1, pentNavTimingOptions(false));
    const PentNavParts parts = evaluatePentNav(test, 1);
    ASSERT_TRUE(parts.timing.has_value());
    EXPECT_EQ(*parts.timing, gintPenalty(15, 0));
    EXPECT_GT(std::fabs(*parts.timingRows.at(0).crossTrack), 926.0);
    EXPECT_EQ(float(std::fabs(*parts.timingRows.at(0).crossTrack)), 926.0f);
}

TEST_F(PentNavListFile, PhotosWithoutAndMixedAnswers)
{
    // P29 for a photo answered "n", nothing for "w".
    target(QStringLiteral("p"), 2, QStringLiteral("w"));
    target(QStringLiteral("p"), 3, QStringLiteral("w"));
    ListRecorder rec;
    PentNavList list = pentNavigationRows(1, rec.hooks());
    ASSERT_TRUE(list.rows);
    EXPECT_TRUE(list.withoutPhotos);
    EXPECT_EQ(cell(*list.rows, "PenObsPhoto"), QStringLiteral("Without"));
    EXPECT_EQ(cell(*list.rows, "PenTot"), QStringLiteral("0"));
    Report rpt = rptResPentNav(list, {});
    EXPECT_EQ(rpt.control(QStringLiteral("Section1"), QStringLiteral("txtPenObsPhoto")).width, 630);
    EXPECT_TRUE(rpt.layout().pageText(0).contains(QStringLiteral("Without")));

    // One photo answered "n": it counts, and the column keeps its width.
    fx.db().execute(QStringLiteral("UPDATE Observations SET Observation = 'n' WHERE TargetNr = 3"));
    list = pentNavigationRows(1, rec.hooks());
    EXPECT_FALSE(list.withoutPhotos);
    EXPECT_EQ(cell(*list.rows, "PenObsPhoto"), QString::number(gintPenalty(29, 0)));
    EXPECT_EQ(cell(*list.rows, "PenTot"), QString::number(gintPenalty(29, 0)));
    EXPECT_EQ(rptResPentNav(list, {}).control(QStringLiteral("Section1"), QStringLiteral("txtPenObsPhoto")).width, 510);
}

TEST_F(PentNavListFile, WindTooStrongListedLastWithoutPlaceAndThePage)
{
    second(2, QStringLiteral("Aaberg"), 125); // a 125 kt north wind: no leg east can be flown
    second(3, QStringLiteral("Zorn"));
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET WindDir = 0 WHERE CompNr = 2"));
    ListRecorder rec;
    PentNavList list = pentNavigationRows(1, rec.hooks());
    ASSERT_TRUE(list.rows);
    ASSERT_EQ(rec.boxes.size(), 2u); // one per leg of his planned times
    EXPECT_EQ(rec.boxes[0].text, QStringLiteral("Wind speed is too high!"));
    MemRecordset& rs = *list.rows;
    rs.MoveLast();
    EXPECT_EQ(cell(rs, "Competitor"), QStringLiteral("Aaberg Bo"));
    EXPECT_EQ(cell(rs, "PenTiming"), QStringLiteral("?"));
    EXPECT_TRUE(cell(rs, "Pos").isEmpty());
    EXPECT_TRUE(cell(rs, "PenTot").isEmpty());
    EXPECT_TRUE(cell(rs, "Point").isEmpty());

    PentReportLabels labels;
    labels.competition = QStringLiteral("Pent Cup");
    labels.preliminary = true;
    const Report pageReport = rptResPentNav(list, labels);
    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole
    const QString page = pageReport.layout().pageText(0);
    for (const char* t : {"Navigation results, Pentathlon", "Pent Cup", "Preliminary and subject to protest", "Place",
                          "Country/Club", "Planning", "Flight", "Timing", "Other", "Special Obs.", "Canvas", "Photo",
                          "Total penalty", "Points Nav.", "Berg Ann", "Zorn Bo", "Aaberg Bo", "Velmarka, Orvane, ver. "})
        EXPECT_TRUE(page.contains(QLatin1String(t))) << t;
    EXPECT_LT(page.indexOf(QStringLiteral("Zorn Bo")), page.indexOf(QStringLiteral("Aaberg Bo")));
    labels.preliminary = false;
    EXPECT_FALSE(rptResPentNav(list, labels).layout().pageText(0).contains(QStringLiteral("Preliminary")));
}

TEST_F(PentNavListFile, MessagesThatEndTheList)
{
    ListRecorder rec;
    // No test chosen: said in words.
    EXPECT_FALSE(pentNavigationRows(0, rec.hooks()).rows);
    EXPECT_EQ(rec.boxes.at(0).title, QStringLiteral("Missing Data"));
    EXPECT_EQ(rec.boxes.at(0).text, pentNoTestBox().text);
    // Fewer planning answers than legs, for two crews: the list goes on,
    // their planning "?" and unranked, and one box names both.
    rec.boxes.clear();
    second(2, QStringLiteral("Alm"));
    answer(1, 90, 300);
    fx.db().execute(QStringLiteral("INSERT INTO GroundRes SELECT NavTestNr, 2, 2, CalcLegTH, CalcTimeOnLeg, "
                                   "OptLeaveRoom, OptFlightPlan FROM GroundRes"));
    PentNavList lacking = pentNavigationRows(1, rec.hooks());
    ASSERT_TRUE(lacking.rows);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].title, QStringLiteral("Missing Data"));
    PlanningGaps both;
    both.add(1, 1, {2});
    both.add(1, 2, {1});
    EXPECT_EQ(rec.boxes[0].text, both.text());
    for (lacking.rows->MoveFirst(); !lacking.rows->isEOF(); lacking.rows->MoveNext()) {
        EXPECT_EQ(cell(*lacking.rows, "PenPlanning"), QStringLiteral("?"));
        EXPECT_EQ(cell(*lacking.rows, "PenTot"), QString());
    }
    fx.db().execute(QStringLiteral("DELETE FROM GroundRes"));
    fx.db().execute(QStringLiteral("DELETE FROM Track WHERE CompNr = 2"));
    fx.db().execute(QStringLiteral("DELETE FROM \"Order\" WHERE CompNr = 2"));
    fx.db().execute(QStringLiteral("DELETE FROM Competitor WHERE CompNr = 2"));
    // Nobody listed.
    rec.boxes.clear();
    fx.db().execute(QStringLiteral("UPDATE Competitor SET InComp = 0"));
    EXPECT_FALSE(pentNavigationRows(1, rec.hooks()).rows);
    EXPECT_EQ(rec.boxes.at(0).text, QStringLiteral("There is no information to print!"));
    // A wind missing on any start-list row, listed or not.
    rec.boxes.clear();
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET WindDir = NULL"));
    EXPECT_FALSE(pentNavigationRows(1, rec.hooks()).rows);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, QStringLiteral("Wind speed and wind direction \nis missing for at least one competitor!"));
    // A route of one point.
    rec.boxes.clear();
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET WindDir = 0"));
    fx.db().execute(QStringLiteral("DELETE FROM Waypoint WHERE WpSortKey > 1"));
    EXPECT_FALSE(pentNavigationRows(1, rec.hooks()).rows);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, QStringLiteral("This route has no leg!"));
}

// A crew without a track did not fly: the list, CountNav (the entry window)
// and the final list give him one figure, the points of a discipline not
// entered, however little he is charged beside the crews who flew (each
// of them charged for missed procedure turns here, as the demo's crews are
// charged 700 of other observations); both lists mark him and rank him
// after every crew who flew.
TEST_F(PentNavListFile, ACrewWhoDidNotFlyGetsNoMoreNavigationPointsThanOneWhoFlew)
{
    second(2, QStringLiteral("Alm"));
    fx.db().execute(QStringLiteral("DELETE FROM Track WHERE CompNr = 2"));
    const struct {
        int missedTurns;   // of Berg, who flew (P16 = 200 each)
        int bergPoints;
    } cases[] = {{0, 1100}, {5, 750}, {10, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missedTurns);
        fx.db().execute(QStringLiteral("UPDATE NavTestOther SET Nos = ? WHERE CompNr = 1 AND ObsIndex = 1"),
                        {c.missedTurns});
        ListRecorder rec;
        PentNavList list = pentNavigationRows(1, rec.hooks());
        ASSERT_TRUE(list.rows);
        MemRecordset& rs = *list.rows;
        ASSERT_EQ(rs.RecordCount(), 2);
        rs.MoveFirst();
        EXPECT_EQ(cell(rs, "Competitor"), QStringLiteral("Berg Ann"));
        EXPECT_EQ(cell(rs, "Pos"), QStringLiteral("1"));
        EXPECT_EQ(cell(rs, "Point"), QString::number(c.bergPoints));
        EXPECT_EQ(cell(rs, "Point"), CountNav(1, 1).points);
        rs.MoveNext();
        EXPECT_EQ(cell(rs, "Competitor"), QStringLiteral("Alm Bo (not flown)"));
        EXPECT_EQ(cell(rs, "Pos"), QStringLiteral("2"));
        // His charge stands in the columns; his points are those of a
        // discipline not entered.
        EXPECT_EQ(cell(rs, "PenOtherObs"), QStringLiteral("0"));
        EXPECT_GT(cell(rs, "PenTot").toInt(), 0);
        EXPECT_EQ(cell(rs, "Point"), QStringLiteral("300"));
        const PentPoints nav = CountNav(2, 1);
        EXPECT_EQ(nav.points, QStringLiteral("300"));
        EXPECT_TRUE(nav.notFlown);
        EXPECT_FALSE(CountNav(1, 1).notFlown);
        EXPECT_LE(nav.points.toInt(), CountNav(1, 1).points.toInt());
    }

    // The final list: Alm's other disciplines would carry him far ahead,
    // but he did not fly the navigation test.
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 1}, {QStringLiteral("SimTid"), QStringLiteral("1:23,45")}});
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 2}, {QStringLiteral("SimTid"), QStringLiteral("0:58,37")},
                                                 {QStringLiteral("PunktTid"), QStringLiteral("35:03,00")},
                                                 {QStringLiteral("PunktFel"), 1},
                                                 {QStringLiteral("RunTid"), QStringLiteral("10:00,00")}});
    ListRecorder rec;
    auto rows = pentFinalRows(1, rec.hooks());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 2);
    rows->MoveFirst();
    EXPECT_EQ(cell(*rows, "Competitor"), QStringLiteral("Berg Ann"));
    EXPECT_EQ(cell(*rows, "Pos"), QStringLiteral("1"));
    EXPECT_EQ(cell(*rows, "Nav"), QStringLiteral("400"));
    const int bergTotal = cell(*rows, "Points").toInt();
    rows->MoveNext();
    EXPECT_EQ(cell(*rows, "Competitor"), QStringLiteral("Alm Bo (not flown)"));
    EXPECT_EQ(cell(*rows, "Pos"), QStringLiteral("2"));
    EXPECT_EQ(cell(*rows, "Nav"), QStringLiteral("300"));
    EXPECT_GT(cell(*rows, "Points").toInt(), bergTotal);
}
