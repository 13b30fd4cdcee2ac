#include "support/DemoCompetition.h"

#include "support/CompetitionFixture.h"
#include "support/EquatorFlight.h"
#include "support/FlightResultScenario.h"

#include "database/Database.h"
#include "judging/LandingEntry.h"
#include "navigation/NavDiagnostic.h"
#include "navigation/RouteServices.h"
#include "navtests/TakeOffSchedule.h"
#include "routes/RouteTargetStore.h"

#include <stdexcept>

#include <QTime>

namespace orvane::testsupport {

namespace {

// The acceptance route with a third leg: TP2 where its finish point was
// (60 NM east), the finish point 30 NM further, every leg 090 and 30 NM; a
// planning sheet needs three legs.
void addThirdLeg(CompetitionFixture& fx)
{
    Statement fp(fx.db(), QStringLiteral("SELECT Latitude, Longitude, Altitude, MaxAlt FROM Waypoint "
                                         "WHERE RouteNr = 1 AND WpSortKey = 9"));
    fp.step();
    const double lat = fp.value(0).toDouble(), lon = fp.value(1).toDouble();
    const QVariant altitude = fp.value(2), maxAlt = fp.value(3);
    fp.reset();
    fx.addWaypoint(1, 3, QStringLiteral("TP2"), lat, lon,
                   {{QStringLiteral("Altitude"), altitude}, {QStringLiteral("MaxAlt"), maxAlt},
                    {QStringLiteral("LegDist"), 30.0}, {QStringLiteral("LegTT"), 90.0}, {QStringLiteral("MapTT"), 90.0}});
    fx.db().execute(QStringLiteral("UPDATE Waypoint SET Longitude = ? WHERE RouteNr = 1 AND WpSortKey = 9"), {lon * 1.5});
    fx.db().execute(QStringLiteral("UPDATE Route SET RouteDist = 90 WHERE RouteNr = 1"));
}

// What the waypoint window does after each point it stores: every leg
// recomputed from the positions, the map distances (MapLegDist) filled in at
// the route's scale of 1:250 000 and the route's distance stored.
void storeLegsAsTheWaypointWindowDoes()
{
    bool fromMap = false;
    int16_t caller = 6;
    RouteWindowValues route;
    route.routeNr = 1;
    route.mapScaleText = QStringLiteral("250000");
    Diagnostics diag;
    if (!RouteReload(fromMap, caller, route, {}, &diag) || !diag.empty())
        throw std::runtime_error("the demo route's legs could not be stored");
}

// The targets the answers are given for: turning-point targets at SP, TP1 and
// TP2 (the marks of the waypoint window), canvases 1 and 2 on legs 1 and 2,
// photos 1 to 3, one on each leg.
void addDemoTargets(CompetitionFixture& fx)
{
    const char* marks[] = {"A", "C", "E"};
    for (int sortKey = 1; sortKey <= 3; ++sortKey)
        fx.db().execute(QStringLiteral("UPDATE Waypoint SET Canvas = ? WHERE RouteNr = 1 AND WpSortKey = ?"),
                        {QString::fromLatin1(marks[sortKey - 1]), sortKey});
    storeCanvas(1, {1, 100.0, QStringLiteral("C3"), 1, std::nullopt});
    storeCanvas(1, {2, 120.0, QStringLiteral("C5"), 2, std::nullopt});
    for (int leg = 1; leg <= 3; ++leg)
        storePhoto(1, {leg, 50.0 * leg, leg, leg});
}

// On the gate lines 0.2 NM north of the route at 10:05:03, 10:20:10,
// 10:34:20 and 10:49:50.
void writeDemoTrack(CompetitionFixture& fx, int compNr)
{
    const double nm = 1852.0;
    test::EquatorFlight f(-1200, 370.4, 10 * 3600 + 4 * 60 + 43);
    f.flyTo(0, 370.4, 20);
    f.flyTo(30 * nm, 370.4, 907);
    f.flyTo(60 * nm, 370.4, 850);
    f.flyTo(90 * nm, 370.4, 930);
    f.fly(1200, 0, 20);
    test::writeCheckTrack(fx, 1, compNr, f.rows());
}

// The finish-point times the route of three legs gives, as "Recalculate
// Time on Track" stores them: the file opens without a call for it.
void storeTimesOnTrack(CompetitionFixture& fx, int navTestNr = 1)
{
    const ScheduleInput in = readScheduleInput(fx.db(), int16_t(navTestNr));
    const ScheduleResult r = computeSchedule(in, ScheduleMode::Keep);
    if (r.status != ScheduleStatus::Ok || !r.withoutTakeOff.empty())
        throw std::runtime_error("the demo test's times on track could not be computed");
    writeSchedule(fx.db(), in, r);
}

} // namespace

void buildDemoCompetition(CompetitionFixture& fx)
{
    fx.addCompetition(QStringLiteral("Demo Cup"));
    test::FlightResultScenario sc{fx};
    addThirdLeg(fx);
    storeLegsAsTheWaypointWindowDoes();
    addDemoTargets(fx);
    sc.addPilot(1, QStringLiteral("Anna"), QStringLiteral("Adams"), 1);
    sc.addPilot(2, QStringLiteral("Bo"), QStringLiteral("Berg"), 2);
    sc.addPilot(3, QStringLiteral("Carl"), QStringLiteral("Carlsson"), 3);
    // One team of three; Anna and Bo women, Bo and Carl debutants (each
    // list needs two).
    fx.db().execute(QStringLiteral("UPDATE Competitor SET Country = 'SWE/1'"));
    fx.db().execute(QStringLiteral("UPDATE Competitor SET Female = -1 WHERE CompNr IN (1, 2)"));
    fx.db().execute(QStringLiteral("UPDATE Competitor SET Deb = -1 WHERE CompNr IN (2, 3)"));
    // Landing type 1 in box B, on the zero line and in box C, each with the
    // distance the landing window keeps beside its box.
    const struct {
        int box;
        int16_t distance;
    } landings[] = {{BoxB, 3}, {ZeroLine, 0}, {BoxC, 6}};
    for (int c = 1; c <= 3; ++c) {
        writeDemoTrack(fx, c);
        sc.writeObservations(c);
        // The target window keeps a row without an answer for a turning point
        // without a mark (FP), so the tree ticks a crew whose answers are all in.
        fx.db().execute(QStringLiteral("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr) "
                                       "VALUES (1, ?, 'w', 4)"),
                        {c});
        fx.addPlanningAnswer(1, c, 1, 90, QTime(0, 15, 0));
        fx.addPlanningAnswer(1, c, 2, 90, QTime(0, 14, 10));
        fx.addPlanningAnswer(1, c, 3, 91, QTime(0, 15, 30));
        LandingEntry e;
        e.markedBox = landings[c - 1].box;
        e.landingDist = landings[c - 1].distance;
        saveLanding(fx.db(), c, 1, LandingSaveMode::Add, false, false, e);
    }
    storeTimesOnTrack(fx);
}

void addDemoSecondTest(CompetitionFixture& fx)
{
    fx.addNavTest(2, 1, QDate(2023, 6, 11), QTime(10, 0));
    for (int c = 1; c <= 3; ++c)
        fx.addStartListEntry(2, c, c, QTime(10, 5 * (c - 1)));
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET StartRw = 9, LandingRw = 9 WHERE NavTestNr = 2"));
    test::FlightResultScenario::writeTargetObservations(fx, 2, 1);
    fx.addPlanningAnswer(2, 1, 1, 90, QTime(0, 15, 0));
    fx.addPlanningAnswer(2, 1, 2, 90, QTime(0, 14, 10));
    fx.addPlanningAnswer(2, 1, 3, 91, QTime(0, 15, 30));
    storeTimesOnTrack(fx, 2);
}

} // namespace orvane::testsupport
