// The collections, the timing of one competitor and the planning penalty
// read from a competition database.
#include "navigation/FlightTiming.h"
#include "navigation/PlanningPenalty.h"
#include "navigation/modCollect.h"
#include "navigation/modAvFormulas.h"
#include "support/CompetitionFixture.h"
#include "support/PenaltyClasses.h"
#include "support/SyntheticTrack.h"
#include "common/OleDate.h"
#include "database/Globals.h"
#include "common/VbNumber.h"
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::PenaltyClasses;

namespace {

// Restores the database flags a test changes.
struct FlagGuard {
    bool oldDb = gbolOldDb, legDistBool = gbolLegDistBool, sm2024 = gbolSM2024, handicap = gbolHandicap;
    ~FlagGuard()
    {
        gbolOldDb = oldDb;
        gbolLegDistBool = legDistBool;
        gbolSM2024 = sm2024;
        gbolHandicap = handicap;
    }
};

// Test 1 on a synthetic route A → B → C → D (10, 8, 6 NM, TAS 90, no wind;
// 5 minutes to the route from a take-off at 10:00), competitor 1 on it.
struct TimedTest : ::testing::Test {
    CompetitionFixture fx;
    SyntheticRoute route = SyntheticRoute::make({59.0, -18.0}, {{90, 10}, {180, 8}, {270, 6}}, 90, 10 * 3600 + 5 * 60);

    void SetUp() override
    {
        fx.addCompetition();
        fx.addCompetitor(1, "Anna", "Berg");
        writeRoute(fx, 1, route, "North");
        fx.addNavTest(1, 1);
        fx.addStartListEntry(1, 1, 1, QTime(10, 0));
    }
};

} // namespace

TEST(LegOptions, OneReadingForEveryConsumer)
{
    FlagGuard guard;
    gbolOldDb = false;
    gbolLegDistBool = true; // Yes/No column: the value itself
    EXPECT_TRUE(legsFromMap(QVariant(-1)));
    EXPECT_FALSE(legsFromMap(QVariant(0)));
    gbolLegDistBool = false; // numeric column: 1 means calculated
    EXPECT_FALSE(legsFromMap(QVariant(1)));
    EXPECT_TRUE(legsFromMap(QVariant(0)));
    EXPECT_TRUE(legsFromMap(QVariant(2)));
    gbolOldDb = true; // no such column: calculated
    EXPECT_FALSE(legsFromMap(QVariant(0)));

    gbolLegDistBool = true;
    EXPECT_TRUE(scsFromMap(QVariant(-1)));
    EXPECT_FALSE(scsFromMap(QVariant(0)));
    gbolLegDistBool = false;
    EXPECT_TRUE(scsFromMap(QVariant(0)));
    EXPECT_FALSE(scsFromMap(QVariant(1)));
}

TEST(Collect, RouteCheckpointsAndTrack)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    // Start and landing gates are not route points.
    fx.addWaypoint(1, 0, "SG", 59.0, -17.9);
    fx.addWaypoint(1, 10, "LG", 59.0, -18.2);
    fx.addSecretCp(1, 1, 2, 59.12, -18.0, 7.0, 51.0);
    Diagnostics diag;
    auto route = CollectRouteData(1, &diag);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->RecordCount(), 5);
    EXPECT_EQ(route->AbsolutePosition(), 1);
    QList<int> keys;
    for (route->MoveFirst(); !route->isEOF(); route->MoveNext())
        keys << route->value("WpSortKey").toInt();
    EXPECT_EQ(keys, (QList<int>{1, 2, 3, 4, 9}));
    for (const char* f : {"NavTestNr", "Date", "TimeToRoute", "TimeToLG", "RouteNr", "MapScale", "OptLegDist",
                          "RouteName", "OptSG", "OptLG", "Waypoint", "Latitude", "Longitude", "LegDist", "LegTT",
                          "MapLegDist", "MapTT", "Timed"})
        EXPECT_GE(route->fieldIndex(f), 0) << f;

    auto scs = CollectSecretCpData(1, &diag);
    ASSERT_TRUE(scs);
    ASSERT_EQ(scs->RecordCount(), 3);
    QList<QPair<int, int>> order;
    for (scs->MoveFirst(); !scs->isEOF(); scs->MoveNext())
        order << qMakePair(scs->value("LegNr").toInt(), scs->value("SCNr").toInt());
    EXPECT_EQ(order, (QList<QPair<int, int>>{{1, 1}, {1, 2}, {2, 1}}));
    EXPECT_GE(scs->fieldIndex("OptSCsDist"), 0);

    auto track = CollectTrackData(1, 1, &diag);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->RecordCount(), 300);
    EXPECT_EQ(track->value("StartNr").toInt(), 1);
    double last = -1;
    for (track->MoveFirst(); !track->isEOF(); track->MoveNext()) {
        EXPECT_GT(track->value("Time").toDouble(), last);
        last = track->value("Time").toDouble();
    }
    EXPECT_TRUE(diag.empty());
    EXPECT_EQ(CollectTrackData(2, 1)->RecordCount(), 0);
}

TEST(Collect, FailureGivesNoRecordSetAndALoggedBox)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.db().execute("DROP TABLE SecretCp");
    Diagnostics diag;
    EXPECT_FALSE(CollectSecretCpData(1, &diag));
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "modCollect/CollectSecretCpData");
    EXPECT_TRUE(diag[0].logged);
    int16_t count = 5;
    EXPECT_FALSE(CollectRouteTempData(1, 0.5f, count, &diag));
    EXPECT_EQ(diag.back().title, "modCollect/CollectRouteTempData");
}

TEST_F(TimedTest, RouteTempDataLegTable)
{
    FlagGuard guard;
    fx.db().execute("UPDATE Waypoint SET Timed = 0 WHERE WpSortKey = 2");
    fx.db().execute("UPDATE Waypoint SET Timed = NULL WHERE WpSortKey = 3");
    fx.addSecretCp(1, 1, 1, 59.0, -18.1, 3.0, 27.8);         // map: 27.8 mm at 1:200 000
    fx.db().execute("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist) "
                    "VALUES (1, 2, 1, 59.0, -18.3, 4.25)");    // no map distance
    int16_t count = 0;
    Diagnostics diag;
    auto rs = CollectRouteTempData(1, 0.5f, count, &diag);
    ASSERT_TRUE(rs) << (diag.empty() ? "" : diag[0].text.toStdString());
    EXPECT_EQ(count, 4); // two timed points (Null is untimed) + two checkpoints
    ASSERT_EQ(rs->RecordCount(), 6);
    rs->MoveFirst();
    EXPECT_EQ(rs->value("Leg").toInt(), 0);
    EXPECT_EQ(rs->text("CpType"), "WP");
    EXPECT_DOUBLE_EQ(rs->value("LegTC").toDouble(), 90.0); // the first leg's course
    EXPECT_EQ(rs->value("GateWidth").toFloat(), 0.5f);
    rs->MoveNext();
    EXPECT_EQ(rs->value("Timed").toInt(), 0);
    EXPECT_NEAR(rs->value("LegDist").toDouble(), 10.0, 1e-6);
    rs->setAbsolutePosition(5);
    EXPECT_EQ(rs->text("CpType"), "SC");
    EXPECT_EQ(rs->value("Leg").toInt(), 1);
    EXPECT_DOUBLE_EQ(rs->value("LegDist").toDouble(), roundHalfEven(27.8 * 200000 / 1852000.0, 6));
    rs->MoveNext();
    EXPECT_DOUBLE_EQ(rs->value("LegDist").toDouble(), 4.25);

    // Map legs without a measured distance: the message and count -1.
    fx.db().execute("UPDATE Route SET OptLegDist = -1");
    fx.db().execute("UPDATE Waypoint SET MapLegDist = NULL WHERE WpSortKey = 3");
    diag.clear();
    EXPECT_FALSE(CollectRouteTempData(1, 0.5f, count, &diag));
    EXPECT_EQ(count, -1);
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].text, "Route distance is calculated based on measurment in the map.\n"
                            "Legdistance measured in the map must be entered in form Waypoints!");
    // While gbolSM2024 is set the calculated legs serve.
    gbolSM2024 = true;
    EXPECT_TRUE(CollectRouteTempData(1, 0.5f, count, &diag));
}

TEST_F(TimedTest, CountTimePenFromTheDatabase)
{
    Diagnostics diag;
    writeTrack(fx, 1, 1, route.flight());
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "0");
    EXPECT_TRUE(diag.empty());
    fx.db().execute("DELETE FROM Track");
    writeTrack(fx, 1, 1, route.flight({5, 5, 5, 5}));
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "36");
    // The class's own allowances: tolerance 4 at class 2 for a handicapped competitor.
    FlagGuard guard;
    PenaltyClasses classes(2);
    gbolHandicap = true;
    gintPenalty.set(12, 2, 4);
    fx.db().execute("UPDATE Competitor SET HandiClass = 2 WHERE CompNr = 1");
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "12"); // (5 - 4) x 3 at each of 4 gates
    gbolHandicap = false;
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "36");
}

TEST_F(TimedTest, CapAndOutsideChargeAtClassZero)
{
    // A handicapped competitor in class 2: tolerance and points per second
    // come from the class, the cap per point (index 14) and the charge for
    // a gate passed outside (index 15) from class 0.
    FlagGuard guard;
    PenaltyClasses classes(2);
    gbolHandicap = true;
    fx.db().execute("UPDATE Competitor SET HandiClass = 2 WHERE CompNr = 1");
    gintPenalty.set(12, 2, 10);
    gintPenalty.set(13, 2, 5);
    gintPenalty.set(14, 2, 40);
    gintPenalty.set(15, 2, 7);
    struct Case { std::vector<int> late; std::vector<double> cross; const char* total; };
    const Case cases[] = {
        {{12, 12, 12, 12}, {}, "40"},        // (12 - 10) x 5 = 10 at each gate
        {{30, 12, 12, 30}, {}, "220"},       // 100 (not 40) twice + 2 x 10
        {{12, 12, 12, 12}, {0, 2000}, "130"}, // index 15 of class 0 at B
    };
    for (const auto& c : cases) {
        fx.db().execute("DELETE FROM Track");
        writeTrack(fx, 1, 1, route.flight(c.late, c.cross));
        EXPECT_EQ(CountTimePen_New(1, 1, 0.5f), c.total);
    }
}

TEST_F(TimedTest, CountTimePenFailuresAndCharges)
{
    Diagnostics diag;
    // No track: the charge of every timed point, the start gate and the checkpoints.
    fx.db().execute("UPDATE Route SET OptSG = -1");
    fx.addSecretCp(1, 1, 1, 59.0, -18.1, 3.0, 27.8);
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "600");
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "No track");
    EXPECT_EQ(diag[0].text, "No track data for Anna Berg on Route North, test 1: did not fly this test and is "
                            "charged as not flown (every gate and checkpoint missed).");
    // An unapproved track is charged alike.
    writeTrack(fx, 1, 1, route.flight());
    fx.db().execute("UPDATE \"Order\" SET UnvalidTrack = -1");
    diag.clear();
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "600");
    fx.db().execute("UPDATE \"Order\" SET UnvalidTrack = 0");
    // No wind: not evaluated.
    fx.db().execute("UPDATE \"Order\" SET WindSpeed = NULL");
    diag.clear();
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "");
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].text, "Wind speed and wind direction \nmust be set for all competitors!");
    // No start-list row: a run-time error, logged under the procedure's title.
    diag.clear();
    EXPECT_EQ(CountTimePen_New(1, 7, 0.5f, &diag), "");
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "modAvFormulas/CountTimePen_New");
    EXPECT_TRUE(diag[0].logged);
}

TEST_F(TimedTest, TestWithoutTimeToRouteIsNotEvaluated)
{
    // Without the time from take-off to the start point no planned time
    // exists: the evaluation fails with the logged error box instead of
    // timing every gate from the take-off time.
    writeTrack(fx, 1, 1, route.flight());
    fx.db().execute("UPDATE NavTest SET TimeToRoute = NULL");
    Diagnostics diag;
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "");
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "modAvFormulas/CountTimePen_New");
    EXPECT_EQ(diag[0].text, "94  Invalid use of Null");
    EXPECT_TRUE(diag[0].logged);
    // The charge of an unapproved track needs no planned time.
    fx.db().execute("UPDATE \"Order\" SET UnvalidTrack = -1");
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f), "400");
}

// A speed that came in without the register's check (TAS 0 or none, from
// an older file or an import) names the crew instead of a bare division by
// zero: his leg times cannot be computed.
TEST_F(TimedTest, ACrewWithoutAUsableTasIsNamed)
{
    writeTrack(fx, 1, 1, route.flight());
    const struct {
        const char* tas;
        const char* text;
    } cases[] = {
        {"0", "11  Competitor 1 Berg Anna has TAS 0 kt: the times of the crew's legs cannot be computed. Enter the crew's TAS (at "
              "least 55 kt) in Data > Competitors."},
        {"-90", "11  Competitor 1 Berg Anna has TAS -90 kt: the times of the crew's legs cannot be computed. Enter the crew's TAS "
                "(at least 55 kt) in Data > Competitors."},
        {"NULL", "94  Competitor 1 Berg Anna has no TAS: the times of the crew's legs cannot be computed. Enter the crew's TAS (at "
                 "least 55 kt) in Data > Competitors."},
    };
    for (const auto& c : cases) {
        fx.db().execute(QStringLiteral("UPDATE Competitor SET TAS = %1").arg(QLatin1String(c.tas)));
        Diagnostics diag;
        EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "") << c.tas;
        ASSERT_EQ(diag.size(), 1u) << c.tas;
        EXPECT_EQ(diag[0].text, QString::fromUtf8(c.text));
    }
}

TEST_F(TimedTest, MapLegsWithoutAMapScaleAreNotEvaluated)
{
    // Legs measured on the map of a route without a scale have no length:
    // not evaluated, rather than every leg flown in no time.
    writeTrack(fx, 1, 1, route.flight());
    fx.db().execute("UPDATE Route SET OptLegDist = -1");
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f), "0");
    fx.db().execute("UPDATE Route SET MapScale = NULL");
    Diagnostics diag;
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f, &diag), "");
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].text, "94  Invalid use of Null");
    // Calculated legs need no scale.
    fx.db().execute("UPDATE Route SET OptLegDist = 0");
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f), "0");
}

TEST_F(TimedTest, TakeOffTimeWithADatePart)
{
    // A take-off time stored with a date keeps its time of day.
    writeTrack(fx, 1, 1, route.flight());
    fx.db().execute("UPDATE \"Order\" SET ToTime = ?", {45444.0 + timeSerial(10, 0, 0)});
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f), "0");
}

TEST_F(TimedTest, DetailedReportOptions)
{
    // The detailed report judges the start point with 1.0 NM: a start 1500 m
    // off is inside for it and outside for the summary at 0.5 NM.
    writeTrack(fx, 1, 1, route.flight({}, {1500, 0, 0, 0}));
    TimingOptions detailed;
    detailed.variant = TimingVariant::Detailed;
    detailed.gateHalfWidth = 0.5f;
    const TimingResult res = EvaluateFlightTiming(1, 1, detailed);
    ASSERT_EQ(res.status, TimingStatus::Ok);
    EXPECT_EQ(res.rows[0].timeErr, "0");
    EXPECT_EQ(res.total, 0);
    EXPECT_EQ(CountTimePen_New(1, 1, 0.5f), "100");
}

TEST(PlanningPenaltyDb, OneCompetitorInOneTest)
{
    FlagGuard guard;
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(1, "Anna", "Berg", "SWE", QString(), 100);
    // Two legs of 10 NM on 090 and 8 NM on 180; planning wind 360/20.
    const SyntheticRoute r = SyntheticRoute::make({59.0, -18.0}, {{90, 10}, {180, 8}}, 100, 0);
    writeRoute(fx, 1, r);
    fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
    fx.addStartListEntry(1, 1, 1, QTime(10, 0));
    Diagnostics diag;
    auto none = PlanningPenaltyOf(1, 1, 0, {}, &diag);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->noAnswers);
    EXPECT_FALSE(none->pen);
    // Leg 1 (090): heading 82 (error 4, 4 points), 00:05:59 (-8 s, 3 points).
    // Leg 2 (180, GS 120): answered exactly.
    auto answer = [&](int leg, double th, QTime t, int late) {
        fx.insertRow("GroundRes", {{"NavTestNr", 1}, {"CompNr", 1}, {"LegNr", leg}, {"CalcLegTH", th},
                                   {"CalcTimeOnLeg", t}, {"OptLeaveRoom", 0}, {"OptFlightPlan", late}});
    };
    answer(1, 82, QTime(0, 5, 59), 1);
    answer(2, 180, QTime(0, 4, 0), 1);
    auto p = PlanningPenaltyOf(1, 1, 0, {}, &diag);
    ASSERT_TRUE(p && p->pen) << (diag.empty() ? "" : diag.back().text.toStdString());
    ASSERT_EQ(p->legs.size(), 2u);
    EXPECT_EQ(p->legs[0]->OfficialSeconds, 367);
    EXPECT_EQ(p->legs[0]->ErrLegTH, 4);
    EXPECT_EQ(p->legs[0]->ErrLegTime, -8);
    EXPECT_EQ(p->legs[1]->OfficialSeconds, 240);
    EXPECT_EQ(p->legs[1]->ErrLegTime, 0);
    EXPECT_EQ(p->pen->PenCalcTot, 7);
    EXPECT_EQ(p->pen->PenTot, 57); // + late flight plan
    // A class of its own: 1 point per degree at class 1.
    PenaltyClasses classes(1);
    gintPenalty.set(1, 1, 1);
    gintPenalty.set(5, 1, 10);
    EXPECT_EQ(PlanningPenaltyOf(1, 1, 1)->pen->PenTot, 2 + 3 + 10);
    PlanningOptions finals;
    finals.capAtClassZero = true;
    EXPECT_EQ(PlanningPenaltyOf(1, 1, 1, finals)->pen->PenTot, 2 + 3 + 50);
    // The leg table of the final results gives the same legs.
    PlanningOptions table;
    table.legsFromLegTable = true;
    EXPECT_EQ(PlanningPenaltyOf(1, 1, 0, table)->pen->PenTot, 57);
    // Map legs without a measured distance.
    fx.db().execute("UPDATE Route SET OptLegDist = -1");
    fx.db().execute("UPDATE Waypoint SET MapLegDist = NULL WHERE WpSortKey = 9");
    EXPECT_FALSE(PlanningPenaltyOf(1, 1, 0, table, &diag));
    EXPECT_EQ(diag.back().text, "Route distance is calculated based on measurment in the map.\n"
                                "Legdistance measured in the map must be entered in form Waypoints!");
    diag.clear();
    EXPECT_FALSE(PlanningPenaltyOf(1, 1, 0, {}, &diag));
    EXPECT_EQ(diag.back().text, "Route distance is calculated based on measurment in the map.\n"
                                "Legdistance measured in the map must be set in form Waypoints!");
    gbolSM2024 = true;
    EXPECT_TRUE(PlanningPenaltyOf(1, 1, 0));
}

TEST(PlanningPenaltyDb, AnswersOfACompetitorOffTheStartListAreNotEvaluated)
{
    // Answers stored for a competitor who is not (or no longer) on the test's
    // start list give no penalty at all, never 0.
    FlagGuard guard;
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(1, "Anna", "Berg", "SWE", QString(), 100);
    fx.addCompetitor(2, "Bo", "Ek", "SWE", QString(), 100);
    writeRoute(fx, 1, SyntheticRoute::make({59.0, -18.0}, {{90, 10}, {180, 8}}, 100, 0));
    fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
    fx.addStartListEntry(1, 1, 1, QTime(10, 0));
    for (int comp : {1, 2})
        for (int leg = 1; leg <= 2; ++leg)
            fx.insertRow("GroundRes", {{"NavTestNr", 1}, {"CompNr", comp}, {"LegNr", leg}, {"CalcLegTH", 90},
                                       {"CalcTimeOnLeg", QTime(0, 5, 0)}, {"OptLeaveRoom", 0}, {"OptFlightPlan", 1}});
    Diagnostics diag;
    auto on = PlanningPenaltyOf(1, 1, 0, {}, &diag);
    ASSERT_TRUE(on && on->pen);
    EXPECT_FALSE(on->notOnStartList);
    EXPECT_EQ(on->legCount, 2);
    auto off = PlanningPenaltyOf(1, 2, 0, {}, &diag);
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->notOnStartList);
    EXPECT_FALSE(off->noAnswers);
    EXPECT_FALSE(off->pen);
    EXPECT_TRUE(off->legs.empty());
    EXPECT_TRUE(diag.empty());
}

TEST(PlanningPenaltyDb, MapLegsWithoutAMapScaleGiveNoPenalty)
{
    // Legs measured on the map of a route without a scale have no length:
    // no penalty and the error box, rather than every leg taking no time.
    FlagGuard guard;
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(1, "Anna", "Berg", "SWE", QString(), 100);
    writeRoute(fx, 1, SyntheticRoute::make({59.0, -18.0}, {{90, 10}, {180, 8}}, 100, 0));
    fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
    fx.addStartListEntry(1, 1, 1, QTime(10, 0));
    for (int leg = 1; leg <= 2; ++leg)
        fx.insertRow("GroundRes", {{"NavTestNr", 1}, {"CompNr", 1}, {"LegNr", leg}, {"CalcLegTH", 90},
                                   {"CalcTimeOnLeg", QTime(0, 5, 0)}, {"OptLeaveRoom", 0}, {"OptFlightPlan", 0}});
    fx.db().execute("UPDATE Route SET OptLegDist = -1, MapScale = NULL");
    PlanningOptions table;
    table.legsFromLegTable = true;
    for (const PlanningOptions& options : {PlanningOptions{}, table}) {
        Diagnostics diag;
        EXPECT_FALSE(PlanningPenaltyOf(1, 1, 0, options, &diag)) << options.legsFromLegTable;
        ASSERT_EQ(diag.size(), 1u) << options.legsFromLegTable;
        EXPECT_EQ(diag[0].text, "94  Invalid use of Null");
        EXPECT_TRUE(diag[0].logged);
    }
    // Calculated legs need no scale.
    fx.db().execute("UPDATE Route SET OptLegDist = 0");
    EXPECT_TRUE(PlanningPenaltyOf(1, 1, 0));
}

TEST(Diagnostics, ShownThroughThePromptService)
{
    QStringList shown;
    const ShowMessageHook saved = gShowMessageHook;
    gShowMessageHook = [&](const QString& text, const QString& title, MsgIcon icon) {
        shown << title + "|" + text + "|" + QString::number(int(icon));
    };
    Diagnostics diag;
    double h = 0, gs = 0;
    WndHdgGS(90, 50, 0, 60, h, gs, &diag);
    diag.push_back(loggedErrorDiagnostic("modCollect", "CollectTrackData", Error(3021, "No current record")));
    showDiagnostics(diag);
    gShowMessageHook = saved;
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "Orvane WndHdgGS|Wind speed is too high!|" + QString::number(int(MsgIcon::Exclamation)));
    EXPECT_EQ(shown[1], "modCollect/CollectTrackData|3021  No current record|" + QString::number(int(MsgIcon::Critical)));
}

// Many competitors at once give what scoring them one by one gives, whether
// read on worker connections or here: on time, late, handicapped, without
// track, unapproved, without wind, and one missing from the start list.
TEST_F(TimedTest, ManyAtOnceAsOneByOne)
{
    FlagGuard guard;
    PenaltyClasses classes(2);
    gbolHandicap = true;
    gintPenalty.set(12, 2, 4);
    writeTrack(fx, 1, 1, route.flight());
    for (int c = 2; c <= 12; ++c) {
        fx.addCompetitor(c, QStringLiteral("Pilot"), QString::number(c));
        fx.addStartListEntry(1, c, c, QTime(10, 0));
        if (c != 9)
            writeTrack(fx, 1, c, route.flight({c % 5, c % 3, 0, c}));
    }
    fx.db().execute("UPDATE Competitor SET HandiClass = 2 WHERE CompNr IN (3, 4)");
    fx.db().execute("UPDATE \"Order\" SET UnvalidTrack = -1 WHERE CompNr = 10");
    fx.db().execute("UPDATE \"Order\" SET WindSpeed = NULL WHERE CompNr = 11");
    std::vector<int16_t> comps;
    for (int16_t c = 1; c <= 12; ++c)
        comps.push_back(c);
    comps.push_back(40); // not in the start list

    TimingOptions options;
    options.gateHalfWidth = 0.5f;
    const auto same = [](const TimingResult& a, const TimingResult& b) {
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.total, b.total);
        ASSERT_EQ(a.rows.size(), b.rows.size());
        for (std::size_t r = 0; r < a.rows.size(); ++r)
            EXPECT_EQ(a.rows[r].timeObs, b.rows[r].timeObs);
        ASSERT_EQ(a.diagnostics.size(), b.diagnostics.size());
        for (std::size_t d = 0; d < a.diagnostics.size(); ++d) {
            EXPECT_EQ(a.diagnostics[d].title, b.diagnostics[d].title);
            EXPECT_EQ(a.diagnostics[d].text, b.diagnostics[d].text);
            EXPECT_EQ(a.diagnostics[d].logged, b.diagnostics[d].logged);
        }
    };
    std::vector<TimingResult> oneByOne;
    {
        FlightTimingContext test(1, options);
        for (const int16_t c : comps)
            oneByOne.push_back(test.evaluate(c));
    }
    EXPECT_EQ(oneByOne[3].total, 0);  // late 4, 1, 0, 4 s in class 2 (tolerance 4)
    EXPECT_EQ(oneByOne[6].total, 15); // late 2, 1, 0, 7 s in class 0: (7 - 2) x 3
    EXPECT_EQ(oneByOne[12].status, TimingStatus::Error);
    for (const int workers : {1, 3, 0}) {
        SCOPED_TRACE(workers);
        FlightTimingContext test(1, options);
        const std::vector<TimingResult> many = test.evaluateMany(comps, workers);
        ASSERT_EQ(many.size(), comps.size());
        for (std::size_t i = 0; i < comps.size(); ++i) {
            SCOPED_TRACE(comps[i]);
            same(many[i], oneByOne[i]);
        }
    }

    // A track written in a transaction not yet committed is scored too.
    fx.db().begin();
    fx.db().execute("DELETE FROM Track WHERE CompNr = 2");
    writeTrack(fx, 1, 2, route.flight());
    {
        FlightTimingContext test(1, options);
        const std::vector<TimingResult> many = test.evaluateMany(comps, 3);
        EXPECT_EQ(many[1].total, 0);
        EXPECT_EQ(many[1].total, test.evaluate(2).total);
    }
    fx.db().rollback();
}
