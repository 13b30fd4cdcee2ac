// The pass times at a chosen point on hand-worked legs: the start gate,
// start point, finish point and landing gate rules, the leg walk with the
// procedure-turn allowance, checkpoints interpolated on their leg, times
// past midnight, the failures (wind too strong, a ground speed of 0, a
// missing value), the point list of a stored route and the report text.
#include "common/Error.h"
#include "reports/CheckPointTimes.h"
#include "support/CompetitionFixture.h"
#include "support/ThrownError.h"
#include "support/ReportFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

double ole(int h, int m, int s = 0)
{
    return (h * 3600 + m * 60 + s) / 86400.0;
}

// 1:185 200, so 100 mm on the map are 10 NM: 360 s at a ground speed of 100 kt.
CpRoute route(double tc1 = 0, double tc2 = 0, double tc3 = 0)
{
    CpRoute r;
    r.routeName = "Alpha";
    r.mapScale = 185200;
    r.timeToRoute = 5;
    r.timeToLG = 3;
    r.points = {{1, "SP", QVariant(), QVariant()}, {2, "TP1", 100.0, tc1}, {3, "TP2", 100.0, tc2}, {9, "FP", 100.0, tc3}};
    r.checkpoints = {{1, 1, 50.0}, {2, 1, 0.0}, {2, 2, 50.0}, {2, 12, 100.0}, {3, 1, 25.0}};
    return r;
}

CpStartRow pilot(double toTime = ole(10, 0), QVariant windDir = 0, QVariant windSpeed = 0, QVariant tas = 100)
{
    return {1, "Anna", "Berg", "SWE", "SE-ABC", tas, windDir, windSpeed, toTime, ole(10, 47, 30)};
}

} // namespace

TEST(CheckPointTimes, PointRulesAndLegWalk)
{
    struct Case { const char* point; const char* time; double legDist; };
    // SP 10:05:00, TP1 +360 s, TP2 +60 s turn (0 → 91.5) +360 s, FP walk not used.
    const Case cases[] = {{"SG", "10:00:00", 0},       {"SP", "10:05:00", 0},         {"TP1", "10:11:00", 10},
                          {"TP2", "10:18:00", 10},     {"FP", "10:47:30", 0},         {"LG", "10:50:30", 0},
                          {"Leg 1, SC 1", "10:08:00", 5}, {"Leg 2, SC 1", "10:12:00", 0}, // dSC 0: start + the turn
                          {"Leg 2, SC 2", "10:15:00", 5}, {"Leg 2, SC 12", "10:18:00", 10}, // r = 1: the leg's end
                          {"Leg 3, SC 1", "10:19:30", 2.5}};
    for (const Case& c : cases) {
        const CpPassTime t = passTime(pilot(), route(0, 91.5, 91.5), c.point);
        EXPECT_EQ(t.status, CpPassTime::Status::Ok) << c.point;
        EXPECT_EQ(t.text, c.time) << c.point;
        if (c.legDist > 0) {
            EXPECT_DOUBLE_EQ(t.legDist.toDouble(), c.legDist) << c.point;
        }
    }
    EXPECT_EQ(passTime(pilot(), route(), "TP1").legTC.toDouble(), 0.0);
    EXPECT_EQ(passTime(pilot(), route(), "XX").status, CpPassTime::Status::NoTime);
}

TEST(CheckPointTimes, TurnAllowance)
{
    // The allowance at TP1 depends on the whole-degree difference of the two tracks.
    struct Case { double before, after; const char* tp2; };
    const Case cases[] = {{0, 90.5, "10:17:00"}, {0, 91.5, "10:18:00"}, {350, 10, "10:17:00"}, {10, 200, "10:18:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(passTime(pilot(), route(c.before, c.after), "TP2").text, c.tp2) << c.before << "/" << c.after;
}

TEST(CheckPointTimes, PastMidnightAndFailures)
{
    const CpPassTime late = passTime(pilot(ole(23, 58)), route(), "TP1");
    EXPECT_EQ(late.text, "00:09:00");
    EXPECT_GT(late.dayFraction, 1.0);

    // A crosswind above the air speed: the wind triangle refuses the leg.
    EXPECT_EQ(passTime(pilot(ole(10, 0), 90, 200), route(), "TP1").status, CpPassTime::Status::WindTooStrong);
    // A headwind as strong as the air speed: a ground speed of 0.
    EXPECT_EQ(thrownErrorNumber([] { passTime(pilot(ole(10, 0), 0, 100), route(), "TP1"); }), 11);
    EXPECT_EQ(thrownErrorNumber([] { passTime(pilot(ole(10, 0), 0, 0, 0), route(), "TP1"); }), 11);
    EXPECT_EQ(thrownErrorNumber([] { passTime(pilot(ole(10, 0), QVariant(), 0), route(), "TP1"); }), 94);
    EXPECT_EQ(thrownErrorNumber([] { passTime(pilot(ole(10, 0), 0, 0, QVariant()), route(), "TP1"); }), 94);
    CpStartRow noTime = pilot();
    noTime.toTime = QVariant();
    EXPECT_EQ(thrownErrorNumber([&] { passTime(noTime, route(), "SP"); }), 94);
    EXPECT_EQ(passTime(noTime, route(), "FP").text, "10:47:30"); // needs only the finish-point time
    CpRoute noMap = route();
    noMap.points[2].mapLegDist = QVariant();
    EXPECT_EQ(thrownErrorNumber([&] { passTime(pilot(), noMap, "TP2"); }), 94);
    EXPECT_EQ(passTime(pilot(), noMap, "TP1").text, "10:11:00"); // the walk stops before that leg
    EXPECT_TRUE(firstRowHasWind({pilot()}));
    EXPECT_FALSE(firstRowHasWind({pilot(ole(10, 0), QVariant(), 5), pilot()}));
}

TEST(CheckPointTimes, PointListAndReport)
{
    CompetitionFixture fx;
    fx.addCompetition("Spring Cup");
    fx.addRouteRow(1, "Alpha", 200000, {{"RouteDist", 40.0}});
    const std::pair<int, const char*> points[] = {{-1, "SG"}, {0, "SG"}, {1, "SP"}, {2, "TP1"}, {9, "FP"}, {10, "LG"}, {11, "LG"}};
    for (const auto& [key, name] : points)
        fx.addWaypoint(1, key, name, 59.0, -18.0);
    fx.addSecretCp(1, 1, 1, 59.0, -18.0, 1, 10);
    fx.addSecretCp(1, 2, 12, 59.0, -18.0, 1, 10);
    fx.addSecretCp(1, 2, 1, 59.0, -18.0, 1, 10);
    fx.addNavTest(1, 1);
    EXPECT_EQ(checkPointChoices(1),
              QStringList({"SG", "SP", "Leg 1, SC 1", "TP1", "Leg 2, SC 1", "Leg 2, SC 12", "FP", "LG"}));

    CpStartRow big = pilot();
    big.startNr = 1234;
    big.tas = 1250;
    const CpRoute r = route();
    Report rpt = rptCheckPoint({{pilot(), passTime(pilot(), r, "TP1")}, {big, passTime(big, r, "SG")}},
                               "Alpha Golf club pass time for each competitor");
    EXPECT_EQ(rpt.caption, "CP Times");
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    const QString page = rpt.layout().pageText(0);
    EXPECT_TRUE(page.contains("Alpha Golf club pass time for each competitor")) << page.toStdString();
    EXPECT_TRUE(page.contains("Anna Berg"));
    EXPECT_TRUE(page.contains("10:11:00"));
    EXPECT_TRUE(page.contains("1234")); // start numbers are never cut
    EXPECT_TRUE(page.contains("Pass Time"));
}
