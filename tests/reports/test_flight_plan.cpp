// The computer flight plan: the lines of the acceptance route (wind triangle
// with the competitor's own wind, leg times, procedure turn, time line),
// its edges in tables (course changes, rounding of headings and speeds,
// times past an hour, map legs, landing gates, the point list), the
// messages and errors that stop a plan, and the report read from a
// competition with its laid-out text.
#include "support/LocaleText.h"
#include "database/Globals.h"
#include "reports/FlightPlan.h"
#include "support/CompetitionFixture.h"
#include "support/ThrownError.h"
#include "support/ReportFixture.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// Times are held as a fraction of a day, so 10:30 is 37800 / 86400 = 0.4375. The hour and minute
// are not range-checked; a date part would have to be added by the caller.
double ole(int h, int m, int s = 0) { return (h * 3600 + m * 60 + s) / 86400.0; }

// Arguments left out stay invalid QVariants, which stand for Null in the plan's input. A test that
// needs a missing distance or course relies on this, as 0 would be a real value.
FlightPlanPoint point(int sortKey, const QString& name, QVariant dist = {}, QVariant course = {},
                      QVariant altitude = {}, const QString& description = {})
{
    FlightPlanPoint p;
    p.sortKey = sortKey;
    p.name = name;
    p.legDist = dist;
    p.legTT = course;
    p.altitude = altitude;
    p.description = description;
    return p;
}

// Route Alpha, competitor B: take-off 10:30, 5 minutes to the start point,
// wind 360/20, TAS 100, 15 preparation minutes.
FlightPlanInput alpha()
{
    // The tests change single fields of this route, so a new value here shifts the expected times
    // and row numbers in most of them.
    FlightPlanInput in;
    in.startNr = 2;
    in.compNr = 2;
    in.firstName = "Bo";
    in.surname = "Berg";
    in.aircraftReg = "SE-BBB";
    in.tas = 100;
    in.windDir = 360;
    in.windSpeed = 20;
    in.toTime = ole(10, 30);
    in.timeToRoute = 5;
    in.timeToLG = 10;
    in.routeName = "Alpha";
    in.mapScale = 250000;
    // A leg's distance and course belong to the point where the leg ends, so SP has neither. TP2
    // has no description, and the changes of course are 90 degrees at TP1 and 120 at TP2.
    in.points = {point(1, "SP", {}, {}, 1500, "Church"), point(2, "TP1", 12.0, 90.0, 1500, "Bridge"),
                 point(3, "TP2", 9.0, 180.0, 1500), point(9, "FP", 15.0, 300.0, 1500, "Mast")};
    in.prepMinutes = 15;
    return in;
}

// Two legs of 10 NM at the courses given, no wind.
FlightPlanInput twoLegs(double first, double second)
{
    FlightPlanInput in = alpha();
    // The wind direction stays at 360: only the speed is zeroed, because a Null wind would stop
    // the plan with a message instead of giving still air.
    in.windSpeed = 0;
    in.points = {point(1, "SP"), point(2, "TP1", 10.0, first), point(9, "FP", 10.0, second)};
    return in;
}

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. After a
// failure the caller gets an empty plan, and such a plan has no rows to index.
FlightPlan planOf(const FlightPlanInput& in)
{
    const FlightPlanBuild b = buildFlightPlan(in);
    EXPECT_TRUE(b.plan.has_value()) << b.message.text.toStdString();
    return b.plan.value_or(FlightPlan());
}

// "Leg|LegDist|LegTT|LegHeading|LegGS|LegTime|AccTime|WP|MSL|ProcTurn" of a line.
std::string line(const FlightPlanRow& r)
{
    // Empty fields still give their separators, so a line has nine bars whatever is filled in. The
    // expected strings depend on that to tell which column holds a value.
    return QStringList{r.leg, r.legDist, r.legTT, r.legHeading, r.legGS, r.legTime, r.accTime, r.wp, r.msl, r.procTurn}
        .join('|')
        .toStdString();
}

// The point list uses other fields of the same row type, left half first and then right half. An
// unpaired point therefore ends in two bars.
std::string pointLine(const FlightPlanRow& r)
{
    return QStringList{r.wp1, r.description1, r.wp2, r.description2}.join('|').toStdString();
}

} // namespace

TEST(FlightPlan, AcceptanceRouteLinesAndHeader)
{
    const FlightPlan plan = planOf(alpha());
    // This is an ASSERT since the checks below index up to row 10 and must not run on a shorter
    // plan.
    ASSERT_EQ(plan.rows.size(), 11u);   // six lines, the empty line, four points
    EXPECT_EQ(line(plan.rows[0]), "||||||10:30:00|T/O time||");
    // Take-off at 10:30 plus the 5 minutes to the route gives the start, from which the leg times
    // are then added up.
    EXPECT_EQ(line(plan.rows[1]), "||||||10:35:00|Start||");
    // The wind from 360 is square to course 090: asin(20 / 100) is 11.5 degrees, so the heading is
    // 78.5 less a little, 078, and the ground speed 100 * cos(11.5) = 98. Then 12 NM takes 440.8
    // s, shown as 07:21.
    EXPECT_EQ(line(plan.rows[2]), "1|12|090|078|98|07:21|10:42:21|TP1||");
    // Flying 180 with the wind behind gives 100 + 20 = 120 kt and 270 s for 9 NM. The course
    // changed by exactly 90 degrees at TP1, which is not enough for a turn line before this leg.
    EXPECT_EQ(line(plan.rows[3]), "2|9|180|180|120|04:30|10:46:51|TP2||");
    // From 180 to 300 is a change of 120 degrees, so the turn gets a row of its own between the
    // two legs. It shows no time, but its 60 s go into the next accumulated time.
    EXPECT_EQ(line(plan.rows[4]), "|||||||||1 minute procedure turn.");
    // The wind is 60 degrees off the course: 98.5 kt along the track less a 10 kt headwind gives
    // 88.5 kt, and 15 NM takes 610 s. So 10:46:51 + 60 s + 610 s = 10:58:01. localDecimal is
    // needed because the speed has a decimal mark.
    EXPECT_EQ(line(plan.rows[5]), orvane::testsupport::localDecimal("3|15|300|310|88.5|10:10|10:58:01|Finish||").toStdString());
    EXPECT_EQ(line(plan.rows[6]), "|||||||||");
    EXPECT_EQ(pointLine(plan.rows[7]), "SP|Church||");
    EXPECT_EQ(pointLine(plan.rows[8]), "TP1|Bridge||");
    EXPECT_EQ(pointLine(plan.rows[10]), "FP|Mast||");
    EXPECT_FALSE(plan.msl);
    // Planning ends the 15 preparation minutes before take-off, not before the start point: 10:30
    // - 0:15.
    EXPECT_EQ(plan.endPlanning, QString("End of Planning:  10:15:00"));
    EXPECT_EQ(plan.heading, QString("Competitors flight plan Route Alpha"));
    EXPECT_EQ(plan.startNo, QString("Start No:  2"));
    EXPECT_EQ(plan.name, QString("Competitor:  Bo Berg"));
    EXPECT_EQ(plan.wind, QString("Wind:  360°/20 kt"));
    EXPECT_EQ(plan.tas, QString("TAS:  100 kt"));
}

TEST(FlightPlan, GroundSpeedRoundedBeforeTheLegTime)
{
    // 10.0 NM at a ground speed of 120.04 kt: 120.0 kt, 300 s.
    FlightPlanInput in = alpha();
    // Leg time from the unrounded 120.04 kt would be 299.9 s, so a change in the order of rounding
    // and dividing can show in the seconds.
    in.windSpeed = 20.04;
    in.points = {point(1, "SP"), point(2, "TP1", 10.0, 180.0), point(9, "FP", 10.0, 180.0)};
    const FlightPlan plan = planOf(in);
    EXPECT_EQ(line(plan.rows[2]), "1|10|180|180|120|05:00|10:40:00|TP1||");
}

// A turn is due when the change is above 90 and below 270 degrees, both limits excluded. The table
// stands one degree on each side of them, and uses halves to pin down the rounding.
TEST(FlightPlan, ProcedureTurnByTheWholeDegreeCourseChange)
{
    struct Case {
        double first, second;
        bool turn;
    };
    // From 10 the changes are 91, 90, 270 and 269. For 100.5 the change of 90.5 counts as 90, so
    // no turn, while 278.5 gives 268 and a turn.
    const Case cases[] = {{10, 101, true}, {10, 100, false}, {10, 280, false}, {10, 279, true},
                          {10, 100.5, false}, {10, 278.5, true}};
    for (const Case& c : cases) {
        const FlightPlan plan = planOf(twoLegs(c.first, c.second));
        SCOPED_TRACE(std::to_string(c.first) + " -> " + std::to_string(c.second));
        // 10 NM at 100 kt is 360 s; the finish comes 60 s later after a turn.
        EXPECT_EQ(plan.rows[3].procTurn.isEmpty(), !c.turn);
        // The turn line pushes the finish down one row, from index 3 to 4. Without it the finish
        // is 10:35 plus two legs of 6 minutes.
        const FlightPlanRow& finish = plan.rows[c.turn ? 4 : 3];
        EXPECT_EQ(finish.wp, QString("Finish"));
        EXPECT_EQ(finish.accTime, c.turn ? QString("10:48:00") : QString("10:47:00"));
    }
}

// Halves go to the even degree: 44.5 becomes 044 but 45.5 becomes 046. The last case flies 3725 /
// 36 NM at 100 kt, which is 3725 s or 1:02:05, and the leg time shows only the 02:05.
TEST(FlightPlan, RoundingOfCoursesHeadingsAndTimes)
{
    struct Case {
        double course;
        double dist;
        const char* tt;
        const char* time;
    };
    // Without wind the heading is the course; north is 360.
    const Case cases[] = {{44.5, 10, "044", "06:00"}, {45.5, 10, "046", "06:00"}, {5, 10, "005", "06:00"},
                          {360, 10, "360", "06:00"},  {90, 3725 / 36.0, "090", "02:05"}};
    for (const Case& c : cases) {
        FlightPlanInput in = alpha();
        in.windSpeed = 0;
        in.points = {point(1, "SP"), point(9, "FP", c.dist, c.course)};
        const FlightPlan plan = planOf(in);
        SCOPED_TRACE(c.course);
        EXPECT_EQ(plan.rows[2].legTT, QString(c.tt));
        EXPECT_EQ(plan.rows[2].legHeading, QString(c.tt));
        EXPECT_EQ(plan.rows[2].legTime, QString(c.time));
    }
    // A course of 0 is written 000; its heading comes from the triangle as 360.
    FlightPlanInput north = alpha();
    north.windSpeed = 0;
    north.points = {point(1, "SP"), point(9, "FP", 10.0, 0.0)};
    // The two columns differ here although there is no wind, so the heading must not simply be
    // copied from the course text.
    EXPECT_EQ(line(planOf(north).rows[2]), "1|10|000|360|100|06:00|10:41:00|Finish||");
}

TEST(FlightPlan, MapLegsAtTheRouteScale)
{
    FlightPlanInput in = alpha();
    in.legsFromMap = true;
    in.mapScale = 125000;
    in.windSpeed = 0;
    FlightPlanPoint fp = point(9, "FP");
    // legDist and legTT stay Null, so the plan can only be built from the map values.
    fp.mapLegDist = 100;
    fp.mapTT = 90;
    in.points = {point(1, "SP"), fp};
    // 100 mm on a 1:125000 map is 12.5 km, and 12.5 / 1.852 = 6.7495 NM, shown with two decimals
    // as 6.75.
    EXPECT_EQ(planOf(in).rows[2].legDist, orvane::testsupport::localDecimal("6.75"));

    // A missing map distance stops the plan with a message, unlike a missing legDist without map
    // legs, which throws.
    in.points[1].mapLegDist = QVariant();
    const FlightPlanBuild b = buildFlightPlan(in);
    EXPECT_FALSE(b.plan);
    EXPECT_EQ(b.message.text, QString("Route distance is calculated based on measurment in the map.\n"
                                      "Legdistance measured in the map must be set in form Waypoints!"));
}

// The list fills a left column of six and goes on in the right one. With nine points the rows are
// 1 and 7, 2 and 8, 3 and 9, then 4 to 6 alone.
TEST(FlightPlan, PointListPairsRowWithTheSixthAfterIt)
{
    FlightPlanInput in = alpha();
    in.points = {point(1, "SP", {}, {})};
    for (int k = 2; k <= 8; ++k)
        in.points.push_back(point(k, QString("TP%1").arg(k - 1), 5.0, 90.0));
    in.points.push_back(point(9, "FP", 5.0, 90.0));
    const FlightPlan plan = planOf(in);
    std::vector<std::string> list;
    // Counting back from the end finds the six list rows however many leg and turn lines come
    // before them.
    for (std::size_t i = plan.rows.size() - 6; i < plan.rows.size(); ++i)
        list.push_back(pointLine(plan.rows[i]));
    EXPECT_EQ(list, (std::vector<std::string>{"SP||TP6|", "TP1||TP7|", "TP2||FP|", "TP3|||", "TP4|||", "TP5|||"}));
    EXPECT_TRUE(plan.rows[plan.rows.size() - 7].wp1.isEmpty());   // the empty line before them
}

TEST(FlightPlan, LandingGateLines)
{
    struct Case {
        bool optLG;
        int alt1, alt2;
        std::vector<std::string> lines;   // WP|AccTime|MSL after the finish
    };
    // Finish at 10:58:01 plus the 10 minutes of timeToLG gives 11:08:01 for a gate. With both
    // altitudes 0 the two gates share one plain line; with altitudes each gets its own, named with
    // its course.
    const Case cases[] = {
        {true, 0, 0, {"LG|11:08:01|"}},
        {true, 800, 900, {"LG27|11:08:01|800", "LG9|11:08:01|900"}},
        {false, 800, 900, {}},   // a route without a landing gate: no gate line, no time
    };
    for (const Case& c : cases) {
        FlightPlanInput in = alpha();
        in.optLG = c.optLG;
        in.points.push_back(point(10, "LG", 200, 27.0, c.alt1));
        in.points.push_back(point(11, "LG", 200, 9.0, c.alt2));
        const FlightPlan plan = planOf(in);
        std::vector<std::string> gates;
        // Row 6 is the first after the finish, as the route has two opening lines, three legs and
        // one turn line. The loop ends at the empty line, whose time is blank.
        std::size_t i = 6;
        for (; !plan.rows[i].accTime.isEmpty(); ++i)
            gates.push_back((plan.rows[i].wp + '|' + plan.rows[i].accTime + '|' + plan.rows[i].msl).toStdString());
        EXPECT_EQ(gates, c.lines);
        // The point list still holds every row, gates included.
        EXPECT_EQ(plan.rows.size(), i + 1 + 6);
        EXPECT_EQ(plan.rows.back().wp1, QString("LG"));
    }
}

TEST(FlightPlan, MinimumAltitudeLayout)
{
    FlightPlanInput in = alpha();
    // The altitudes are in the input of the other tests too, but the leg lines show them only with
    // this option set.
    in.optAlt = true;
    const FlightPlan plan = planOf(in);
    EXPECT_TRUE(plan.msl);
    EXPECT_EQ(plan.rows[1].msl, QString("1500"));   // the start point's
    EXPECT_EQ(plan.rows[2].msl, QString("1500"));
    EXPECT_TRUE(plan.rows[0].msl.isEmpty());
    const Report rpt = rptComputerFlightPlan(plan);
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    EXPECT_EQ(rpt.name, QString("rptComputerFlightPlanMSL"));
    EXPECT_EQ(rpt.section("Section2").height, 4035);
    EXPECT_EQ(rpt.section("Section2").control("Label8").caption, QString("Min Altitude [ft]"));
    EXPECT_EQ(rpt.section("Section1").control("Text2").left, 570);
    // The plain layout is checked as well, so that the two variants are known to place the same
    // control differently.
    EXPECT_EQ(rptComputerFlightPlan(planOf(alpha())).section("Section1").control("Text2").left, 734);
}

TEST(FlightPlan, MessagesThatStopThePlan)
{
    struct Case {
        const char* what;
        std::function<void(FlightPlanInput&)> change;
        QString message;
    };
    // The two strong winds fail on different grounds. At 150 kt across the first leg no heading
    // can hold the course. At 120 kt head-on there is no crosswind, but the ground speed is 100 -
    // 120 = -20.
    const Case cases[] = {
        {"no wind", [](FlightPlanInput& x) { x.windDir = QVariant(); },
         "Wind speed and wind direction \nmust be set for all competitors!"},
        {"one point", [](FlightPlanInput& x) { x.points.resize(1); }, "This route has no leg!"},
        {"crosswind stronger than the air speed", [](FlightPlanInput& x) { x.windDir = 360; x.windSpeed = 150; },
         "Wind speed is too high!"},
        {"ground speed below 0", [](FlightPlanInput& x) { x.windDir = 90; x.windSpeed = 120; },
         "Wind speed is too high!"},
    };
    for (const Case& c : cases) {
        FlightPlanInput in = alpha();
        c.change(in);
        const FlightPlanBuild b = buildFlightPlan(in);
        EXPECT_FALSE(b.plan) << c.what;
        EXPECT_EQ(b.message.text, c.message) << c.what;
    }
}

TEST(FlightPlan, ErrorsOfZeroSpeedsAndNulls)
{
    FlightPlanInput in = alpha();
    in.tas = 0;
    EXPECT_EQ(thrownErrorNumber([&] { buildFlightPlan(in); }), err::DivisionByZero);
    in = alpha();
    // Exactly 0 is an error and not the "too high" message, which needs a ground speed below 0 as
    // in the table above.
    in.windDir = 90;   // a leg flown east straight into 100 kt: ground speed 0
    in.windSpeed = 100;
    in.points = {point(1, "SP"), point(9, "FP", 10.0, 90.0)};
    EXPECT_EQ(thrownErrorNumber([&] { buildFlightPlan(in); }), err::DivisionByZero);
    // Each change leaves one needed value Null. Wind is not among them, since a Null wind is
    // answered by a message.
    for (auto change : std::vector<std::function<void(FlightPlanInput&)>>{
             [](FlightPlanInput& x) { x.toTime = QVariant(); }, [](FlightPlanInput& x) { x.tas = QVariant(); },
             [](FlightPlanInput& x) { x.points[2].legDist = QVariant(); },
             [](FlightPlanInput& x) { x.timeToRoute = QVariant(); },
             [](FlightPlanInput& x) {
                 // The gate option and a gate point are both set so that timeToLG is needed;
                 // alpha() alone has no gate line.
                 x.optLG = true;
                 x.timeToLG = QVariant();
                 x.points.push_back(point(10, "LG", 200, 27.0));
             }}) {
        in = alpha();
        // The input is built afresh for each change, so one Null cannot hide behind an earlier
        // one.
        change(in);
        EXPECT_EQ(thrownErrorNumber([&] { buildFlightPlan(in); }), err::InvalidUseOfNull);
    }
}

TEST(FlightPlan, EndOfPlanningWrapsToTheDayBefore)
{
    FlightPlanInput in = alpha();
    // 00:10 less 15 minutes is -5 minutes, a negative fraction of a day that must be shown as
    // 23:55 and not as a time with a sign.
    in.toTime = ole(0, 10);
    EXPECT_EQ(planOf(in).endPlanning, QString("End of Planning:  23:55:00"));
}

TEST(FlightPlan, ReadFromTheCompetitionAndLaidOut)
{
    CompetitionFixture fx;
    fx.addCompetition("Handout Cup");
    // The stored route repeats alpha() with legs not taken from the map. Its gate option is off
    // although a gate point and a TimeToLG are stored below, so the option alone must keep the
    // gate line away.
    fx.addRouteRow(1, "Alpha", 250000, {{"OptLegDist", false}, {"RouteDist", 36.0}, {"OptLG", false}});
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0);
    fx.addWaypoint(1, 2, "TP1", 59.0, -18.39, {{"LegTT", 90.0}, {"LegDist", 12.0}});
    fx.addWaypoint(1, 3, "TP2", 58.85, -18.39, {{"LegTT", 180.0}, {"LegDist", 9.0}});
    fx.addWaypoint(1, 9, "FP", 58.975, -18.0, {{"LegTT", 300.0}, {"LegDist", 15.0}});
    fx.addWaypoint(1, 10, "LG", 58.97, -18.0, {{"LegTT", 27.0}, {"MapLegDist", 200.0}});
    fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0), {{"TimeToRoute", 5}, {"TimeToLG", 10}});
    fx.addCompetitor(2, "Bo", "Berg", "SWE", "SE-BBB", 100);
    fx.addStartListEntry(1, 2, 2, QTime(10, 30), QTime(), 360, 20);
    if (!gintPenalty.hasCells())
        gintPenalty.resize(0);
    // This cell supplies the preparation minutes: 10:30 less 15 gives the 10:15:00 looked for on
    // the page. It is global state, so it has to be set before the input is read.
    gintPenalty.set(79, 0, 15);
    // The global is set opposite to the route's own option, to show that the reading takes the
    // route's value and does not write the global.
    gbolOptLG = true;

    const FlightPlanInput in = readFlightPlanInput(1, 2);
    EXPECT_EQ(in.points.size(), 5u);
    EXPECT_FALSE(in.optLG);
    const FlightPlanBuild b = buildFlightPlan(in);
    ASSERT_TRUE(b.plan);
    EXPECT_TRUE(gbolOptLG);   // the navigation-test window's mirror is left alone
    const QString page = rptComputerFlightPlan(*b.plan).layout().pageText(0);
    EXPECT_TRUE(page.contains("End of Planning:  10:15:00")) << page.toStdString();
    EXPECT_TRUE(page.contains("Competitors flight plan Route Alpha"));
    EXPECT_TRUE(page.contains("10:58:01"));
    EXPECT_TRUE(page.contains("1 minute procedure turn."));
    EXPECT_FALSE(page.contains("11:08:01"));   // no landing gate on this route

    // Start number 9 is not in the start list, and the reading raises 3021, the database error for
    // no current record, rather than returning an empty input.
    EXPECT_EQ(thrownErrorNumber([] { readFlightPlanInput(1, 9); }), 3021);
}
