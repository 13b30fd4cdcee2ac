/*
 * Runs the route services against a fixture database and reads the results back with SQL. The
 * services get no database handle, so a CompetitionFixture must exist and be filled before they
 * are called. RouteReload writes leg courses and distances and then the route total, and may stop
 * at a sharp turn to ask the user; PrelimDistances fills in the secret checkpoints; the two
 * counting functions only return a number. Return values and Diagnostics have to be read together,
 * because success can leave a message and an error can still answer true.
 */
#include "navigation/RouteServices.h"
#include "navigation/modAvFormulas.h"
#include "support/CompetitionFixture.h"
#include "database/Globals.h"
#include "common/VbNumber.h"
#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// The map scale is text with a space between the digit groups, so each service that uses it has to
// parse it.
RouteWindowValues window(int routeNr = 1)
{
    RouteWindowValues w;
    w.routeNr = int16_t(routeNr);
    w.mapScaleText = "250 000";
    return w;
}

// The column name is put into the SQL text because a placeholder can bind only values. NULL reads
// as 0.0 here, so tests that must tell NULL from zero query the value directly and use isNull.
double cell(CompetitionFixture& fx, const char* column, int key)
{
    return fx.db().scalar(QStringLiteral("SELECT %1 FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = ?")
                              .arg(QLatin1String(column)), {key}).toDouble();
}

} // namespace

// The result is the smaller angle between two courses, whichever way the turn goes: 350 to 10 is
// 20, not 340. It is also rounded, as 226.05 - 90 = 136.05 gives 136.0.
TEST(RouteServices, TurnAngle)
{
    EXPECT_EQ(turnAngle(90, 180), 90.0);
    EXPECT_EQ(turnAngle(350, 10), 20.0);
    EXPECT_EQ(turnAngle(10, 350), 20.0);
    EXPECT_EQ(turnAngle(0, 180), 180.0);
    EXPECT_EQ(turnAngle(90, 226.05), 136.0);
}

TEST(RouteServices, RouteReloadComputesLegsAndDistance)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    // A measured leg stays as it is.
    fx.db().execute("UPDATE Waypoint SET MapLegDist = 80.0, MapTT = 1 WHERE RouteNr = 1 AND WpSortKey = 2");
    bool useMap = false;
    int16_t code = 0;
    Diagnostics diag;
    ASSERT_TRUE(RouteReload(useMap, code, window(), {}, &diag));
    EXPECT_TRUE(diag.empty());
    EXPECT_EQ(cell(fx, "LegDist", 1), 0.0);
    EXPECT_EQ(cell(fx, "LegTT", 1), 0.0);
    // SP (59.0 N, 18.0 E) to TP1 (59.1667 N): 10.002 NM due north.
    EXPECT_NEAR(cell(fx, "LegDist", 2), 0.1667 * 60, 1e-6);
    // Due north is stored as 360; 0 is what the first point gets, having no leg before it.
    EXPECT_EQ(cell(fx, "LegTT", 2), 360.0);
    EXPECT_EQ(cell(fx, "MapLegDist", 2), 80.0);
    EXPECT_EQ(cell(fx, "MapTT", 2), 1.0);
    // TP1 to TP2 due east: map millimetres and whole degrees filled in.
    const double leg3 = cell(fx, "LegDist", 3);
    // NM become map millimetres: 1 NM is 1852000 mm, so at 1:250000 it measures 7.408 mm. Only
    // empty map fields are filled, which is why leg 2 keeps its 80.0 and its course of 1.
    EXPECT_EQ(cell(fx, "MapLegDist", 3), roundHalfEven(leg3 * 1852000 / 250000, 1));
    EXPECT_EQ(cell(fx, "MapTT", 3), roundHalfEven(cell(fx, "LegTT", 3)));
    double sum = 0;
    for (int k : {1, 2, 3, 4, 9})
        sum += cell(fx, "LegDist", k);
    // The total is rounded once, to four decimals, after the unrounded legs are added.
    EXPECT_DOUBLE_EQ(fx.db().scalar("SELECT RouteDist FROM Route WHERE RouteNr = 1").toDouble(), roundHalfEven(sum, 4));
    // From the map legs.
    useMap = true;
    // The total now follows the measured values, so leg 2 counts as 80 x 250000 / 1852000 = 10.80
    // NM instead of 10.002.
    ASSERT_TRUE(RouteReload(useMap, code, window(), {}, &diag));
    double mapSum = 0;
    for (int k : {1, 2, 3, 4, 9})
        mapSum += cell(fx, "MapLegDist", k) * 250000 / 1852000.0;
    EXPECT_DOUBLE_EQ(fx.db().scalar("SELECT RouteDist FROM Route WHERE RouteNr = 1").toDouble(), roundHalfEven(mapSum, 4));
}

TEST(RouteServices, RouteReloadAsksAboutASharpTurn)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRouteRow(1, "Sharp");
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0);
    fx.addWaypoint(1, 2, "TP1", 59.0, -18.3);  // east
    fx.addWaypoint(1, 3, "TP2", 59.05, -18.05); // back north-west: about 150 degrees
    fx.addWaypoint(1, 9, "FP", 59.2, -18.05);
    QStringList asked;
    bool answer = false;
    // The answer is captured by reference, so changing the variable later changes the reply
    // without a new callback.
    auto ask = [&](const QString& text, const QString& title) {
        asked << text;
        EXPECT_EQ(title, "Orvane");
        return answer;
    };
    bool useMap = false;
    int16_t code = 0;
    RouteWindowValues w = window();
    // Not the point chosen in the waypoint window: no question.
    w.selectedWaypoint = "TP2";
    EXPECT_TRUE(RouteReload(useMap, code, w, ask));
    EXPECT_TRUE(asked.isEmpty());
    // The first reload stored its distances. They are cleared so that the NULL checks below show
    // what the refused run wrote, not what was left over.
    fx.db().execute("UPDATE Route SET RouteDist = NULL");
    fx.db().execute("UPDATE Waypoint SET LegDist = NULL");
    w.selectedWaypoint = "TP1";
    // False means the user declined. The question comes after leg 3 is written, since the turn at
    // TP1 needs the courses on both sides of it, and before the finish row is reached.
    EXPECT_FALSE(RouteReload(useMap, code, w, ask));
    ASSERT_EQ(asked.size(), 1);
    const double angle = turnAngle(cell(fx, "LegTT", 2), cell(fx, "LegTT", 3));
    EXPECT_GT(angle, 135.0);
    EXPECT_EQ(asked[0], QStringLiteral("Procedure turn in TP 1 is ") + numberText(angle)
                            + QStringLiteral("°. Max allowed angle is 135°\nDo you want continue loading the route?"));
    // The rows done so far stay; the route distance is not stored.
    EXPECT_GT(cell(fx, "LegDist", 3), 0.0);
    EXPECT_TRUE(fx.db().scalar("SELECT LegDist FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 9").isNull());
    EXPECT_TRUE(fx.db().scalar("SELECT RouteDist FROM Route WHERE RouteNr = 1").isNull());
    // This code changes only the closing sentence of the question here; with a yes the run goes on
    // and stores the route distance.
    code = 6;
    answer = true;
    EXPECT_TRUE(RouteReload(useMap, code, w, ask));
    EXPECT_TRUE(asked.last().endsWith("\nDo you want keep TP 1?"));
    EXPECT_FALSE(fx.db().scalar("SELECT RouteDist FROM Route WHERE RouteNr = 1").isNull());
}

TEST(RouteServices, RouteReloadErrorStillAnswersTrue)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRouteRow(1, "R");
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0);
    fx.addWaypoint(1, 2, "TP1", 59.1, -18.0);
    RouteWindowValues w = window();
    w.mapScaleText = "";
    bool useMap = false;
    int16_t code = 0;
    Diagnostics diag;
    // With no map scale the conversion to millimetres divides by zero. The result is true all the
    // same, so a caller has to look at the diagnostics to learn that nothing was computed.
    EXPECT_TRUE(RouteReload(useMap, code, w, {}, &diag));
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "Orvane");
    EXPECT_EQ(diag[0].text, "11  Division by zero");
    EXPECT_TRUE(fx.db().scalar("SELECT LegDist FROM Waypoint WHERE WpSortKey = 2").isNull());
}

TEST(RouteServices, PrelimDistances)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    Diagnostics diag;
    ASSERT_TRUE(PrelimDistances(window(), &diag));
    // A successful run also leaves one message, so a non-empty list is not a sign of failure.
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "Route Info");
    EXPECT_EQ(diag[0].text, "Preliminary distances for Legs and distances to Secret Checkpoints have been calculated.\n"
                            "These should be maesured in the map and corrected in form 'Waypoints' and form 'Secret Checkpoints'!");
    // Checkpoint 1 of leg 1 at 59.08 N on the SP meridian: 4.8 NM from SP.
    const double d = fx.db().scalar("SELECT LegDist FROM SecretCp WHERE LegNr = 1 AND SCNr = 1").toDouble();
    EXPECT_NEAR(d, 0.08 * 60, 1e-6);
    // 4.8 NM x 7.408 is 35.56, stored as 35.6 mm.
    EXPECT_EQ(fx.db().scalar("SELECT LegDistMap FROM SecretCp WHERE LegNr = 1 AND SCNr = 1").toDouble(),
              roundHalfEven(d * 1852000 / 250000, 1));
    // A checkpoint on a leg without a waypoint: the box, and nothing changes.
    fx.addSecretCp(1, 7, 1, 59.0, -18.0, 1.0, 1.0);
    diag.clear();
    // The 99 marks every checkpoint, including those calculated above. If the failing run had
    // rewritten a leg 1 distance such as 4.8, the minimum would drop below 99.
    fx.db().execute("UPDATE SecretCp SET LegDist = 99");
    EXPECT_FALSE(PrelimDistances(window(), &diag));
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].number, 3021);
    EXPECT_EQ(fx.db().scalar("SELECT min(LegDist) FROM SecretCp").toDouble(), 99.0);
}

TEST(RouteServices, Counts)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    fx.db().execute("UPDATE Waypoint SET Timed = 0 WHERE WpSortKey = 3");
    fx.db().execute("UPDATE Waypoint SET Timed = NULL WHERE WpSortKey = 4");
    fx.addWaypoint(1, 0, "SG", 59.0, -17.9); // a start gate row is not counted
    // With key 3 at zero and key 4 at NULL, neither of which counts as timed, keys 1, 2 and 9
    // remain. The two flags then add one each, without looking for a gate row.
    EXPECT_EQ(CountTimedGates(1, false, false), 3);
    EXPECT_EQ(CountTimedGates(1, true, true), 5);
    fx.db().execute("UPDATE Waypoint SET Canvas = 'C1' WHERE WpSortKey IN (2, 9)");
    fx.db().execute("UPDATE Waypoint SET Canvas = 'C2' WHERE WpSortKey = 0");
    Diagnostics diag;
    EXPECT_EQ(Calc_CanvasWPs(1, &diag), 2);
    fx.db().execute("DROP TABLE Photo");
    fx.db().execute("DROP TABLE Canvas");
    fx.db().execute("DROP TABLE SecretCp");
    fx.db().execute("DROP TABLE DepArr");
    fx.db().execute("ALTER TABLE Waypoint RENAME TO Wp");
    // With Waypoint renamed the query fails, and the function answers 0 with a logged diagnostic
    // instead of throwing. A zero alone therefore does not prove that the route has no canvas
    // points.
    EXPECT_EQ(Calc_CanvasWPs(1, &diag), 0);
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "modAvFormulas/Calc_CanvasWPs");
    EXPECT_TRUE(diag[0].logged);
}
