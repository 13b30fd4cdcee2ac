// The rules of a route's lengths, widths, courses, distances and map scale,
// as typed (every minus sign, a dash that is no minus, a text that is no
// number) and as stored rows read from a file; the route's targets checked
// against their legs; the tests a route change touches and a point deleted
// with the answers given for it.
#include "common/VbNumber.h"
#include "navigation/RouteMeasures.h"
#include "routes/GpsuFile.h"
#include "routes/RouteRecords.h"
#include "routes/RouteTargetStore.h"
#include "routes/RouteTargets.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <tuple>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// The locale's own minus with the marks it writes around it.
QString localeMinus() { return QLocale().negativeSign(); }

// Route 1 with its points (key, name, mark) and test 2 flying it: crews
// 1..crews, each with a planning answer on every leg and at every point the
// answer of that place's letter in `answers` (one letter a point).
void flownRoute(CompetitionFixture& fx, const QList<std::tuple<int, QString, QString>>& points, int crews,
                const QString& answers)
{
    fx.addCompetition("Cup", 9);
    fx.addRouteRow(1, "North", 50000);
    double lat = 59;
    for (const auto& [key, name, mark] : points) {
        fx.addWaypoint(1, key, name, lat, -18, {{"Canvas", mark}});
        lat += 0.1;
    }
    fx.reconnect();
    fx.addNavTest(2, 1);
    for (int comp = 1; comp <= crews; ++comp) {
        fx.addCompetitor(comp, "Crew", QString("C%1").arg(comp));
        fx.addStartListEntry(2, comp, comp, QTime(10, comp));
        for (int leg = 1; leg < points.size(); ++leg)
            fx.addPlanningAnswer(2, comp, leg, 90.0, 0.01);
        for (int place = 1; place <= answers.size(); ++place)
            fx.addObservation(2, comp, "w", place, answers.mid(place - 1, 1));
    }
}

} // namespace

TEST(RouteMeasures, EveryMinusAndEveryNonNumberIsRefusedNamingTheBox)
{
    struct Box {
        RouteMeasure kind;
        const char* negativeFirstLine;
        const char* notNumber;
    };
    const Box boxes[] = {
        {RouteMeasure::MapLegDist, "Leg distance measured in the map cannot be negative.",
         "Enter leg distance to waypoint, in mm."},
        {RouteMeasure::MapTT, "True course measured in the map cannot be negative.", "Enter true track to waypoint."},
        {RouteMeasure::LandingGateWidth, "Gate width cannot be negative.",
         "Enter the gate width in meters."},
        {RouteMeasure::DepArrGateWidth, "Gate width cannot be negative.", "Enter a value in meter."},
        {RouteMeasure::DepArrTT, "True course cannot be negative.", "Enter TC "},
    };
    const QString negatives[] = {"-200", QStringLiteral("\u2212200"), localeMinus() + "200",
                                 QStringLiteral("\u2013200"), QStringLiteral("\u200E\u2212200"), "-0"};
    const QString nonNumbers[] = {"200-", "abc", "", "2 0x", QStringLiteral("\u2013")};
    for (const Box& b : boxes) {
        for (const QString& typed : negatives) {
            const TypedMeasure m = readRouteMeasure(b.kind, typed);
            ASSERT_TRUE(m.refusal) << typed.toStdString();
            EXPECT_TRUE(m.refusal->startsWith(QString::fromUtf8(b.negativeFirstLine))) << m.refusal->toStdString();
        }
        for (const QString& typed : nonNumbers) {
            const TypedMeasure m = readRouteMeasure(b.kind, typed);
            ASSERT_TRUE(m.refusal) << typed.toStdString();
            EXPECT_EQ(*m.refusal, QString::fromUtf8(b.notNumber)) << typed.toStdString();
        }
        const TypedMeasure zero = readRouteMeasure(b.kind, "0");
        EXPECT_FALSE(zero.refusal);
        const TypedMeasure typed = readRouteMeasure(b.kind, QLocale().toString(120.5));
        EXPECT_FALSE(typed.refusal);
        EXPECT_EQ(typed.value, 120.5);
    }
    // Courses end at 360; lengths and widths have no upper bound of their own.
    EXPECT_FALSE(routeMeasureRefusal(RouteMeasure::MapTT, 360));
    EXPECT_TRUE(routeMeasureRefusal(RouteMeasure::MapTT, 360.5));
    EXPECT_TRUE(routeMeasureRefusal(RouteMeasure::DepArrTT, 361));
    EXPECT_FALSE(routeMeasureRefusal(RouteMeasure::MapLegDist, 1e5));
    EXPECT_TRUE(routeMeasureRefusal(RouteMeasure::MapLegDist, std::nan("")));
    // The map scale: above 0, at most 300 000.
    const QString above0 = "Map scale should be above 0 (1:50 000 is entered as 50000).";
    EXPECT_EQ(routeMeasureRefusal(RouteMeasure::MapScale, 0), above0);
    EXPECT_EQ(routeMeasureRefusal(RouteMeasure::MapScale, -50000), above0);
    EXPECT_EQ(routeMeasureRefusal(RouteMeasure::MapScale, 300001), QString("Map scale should be maximum 1:300 000"));
    EXPECT_FALSE(routeMeasureRefusal(RouteMeasure::MapScale, 300000));
}

TEST(RouteMeasures, CheckpointDistanceBoxAndTheOneLegRule)
{
    // Leg 5 NM at 1:50 000: 0 … 185.2 mm.
    const QString negative = "Distance to Check Point along the leg cannot be negative!\nEnter a distance from 0 to "
                             + CStr(185.2) + " mm.";
    for (const QString& typed : {QString("-37"), QStringLiteral("\u221237"), QStringLiteral("\u201337"), localeMinus() + "37"})
        EXPECT_EQ(readLegDistance(typed, 50000, 5.0).refusal, negative) << typed.toStdString();
    for (const char* typed : {"abc", "37-", "3 7x"}) {
        const auto r = readLegDistance(typed, 50000, 5.0).refusal;
        ASSERT_TRUE(r) << typed;
        EXPECT_TRUE(r->startsWith(QString("Dist. on leg: \"") + typed + "\" is not a number.")) << r->toStdString();
    }
    EXPECT_FALSE(readLegDistance(QLocale().toString(185.2), 50000, 5.0).refusal);
    EXPECT_TRUE(readLegDistance(QLocale().toString(185.3), 50000, 5.0).refusal);
    // Canvas and photo targets under the same rule, named as the canvas window names them.
    EXPECT_EQ(checkpointDistanceMessage(-50, 50000, 5.0, "canvas"),
              "Distance to canvas along the leg cannot be negative!\nEnter a distance from 0 to "
                  + CStr(185.2) + " mm.");
}

TEST(RouteMeasures, StoredRowsFromAnotherFileAreNamed)
{
    struct Case {
        const char* table;
        QStringList columns;
        QVariantList values;
        const char* refusedStart; // nullptr: the row holds
    };
    const Case cases[] = {
        {"Route", {"RouteNr", "MapScale"}, {3, 0}, "Route route 3, column MapScale: Map scale should be above 0"},
        {"Route", {"RouteNr", "MapScale"}, {3, -50000}, "Route route 3, column MapScale:"},
        {"Route", {"RouteNr", "MapScale"}, {3, 400000}, "Route route 3, column MapScale: Map scale should be maximum"},
        {"Route", {"RouteNr", "MapScale"}, {3, 50000}, nullptr},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, -50.0, 90}, "Waypoint point 3, column MapLegDist: Leg distance"},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, 50.0, -90}, "Waypoint point 3, column MapTT: True course"},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, 50.0, 400}, "Waypoint point 3, column MapTT:"},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, QVariant(), QVariant()}, nullptr},
        {"Waypoint", {"WpSortKey", "MapLegDist"}, {10, -200.0}, "Waypoint point 10, column MapLegDist: Gate width"},
        {"Waypoint", {"wpsortkey", "maplegdist"}, {10, "abc"}, "Waypoint point 10, column MapLegDist: Enter the gate width"},
        {"DepArr", {"SortKey", "Gate", "MapTT"}, {21, -1852.0, 90}, "DepArr point 21, column Gate: Gate width"},
        {"DepArr", {"SortKey", "Gate", "MapTT"}, {21, 1852.0, 370}, "DepArr point 21, column MapTT:"},
        {"SecretCp", {"LegNr", "LegDistMap"}, {2, -5.0}, "SecretCp leg 2, column LegDistMap: Distance to Check Point"},
        {"Canvas", {"LegNr", "LegDistMap"}, {2, -50.0}, "Canvas leg 2, column LegDistMap: Distance to canvas"},
        {"Photo", {"LegNr", "LegDistMap"}, {1, -40.0}, "Photo leg 1, column LegDistMap:"},
        {"Photo", {"LegNr", "LegDistMap"}, {1, 40.0}, nullptr},
    };
    for (const Case& c : cases) {
        const auto r = routeRowRefusal(c.table, c.columns, c.values);
        if (!c.refusedStart) {
            EXPECT_FALSE(r) << c.table << " " << r.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(r) << c.table << " " << c.values.value(1).toString().toStdString();
        EXPECT_TRUE(r->startsWith(QString::fromUtf8(c.refusedStart))) << r->toStdString();
    }
}

TEST(RouteMeasures, TargetsOffTheirLegsAreNamed)
{
    CompetitionFixture fx;
    fx.addCompetition("Cup", 9);
    // Leg 1 of 5 NM, leg 2 of 2 NM, at 1:50 000 (185.2 and 74.08 mm).
    fx.addRouteRow(1, "North", 50000);
    fx.addWaypoint(1, 1, "SP", 59, -18);
    fx.addWaypoint(1, 2, "TP1", 59.0833, -18, {{"LegDist", 5.0}, {"LegTT", 0}});
    fx.addWaypoint(1, 9, "FP", 59.1167, -18, {{"LegDist", 2.0}, {"LegTT", 0}});
    fx.reconnect();
    fx.addCanvas(1, 1, 40, "C2", 1);
    fx.addCanvas(1, 2, 70, "C3", 2);
    EXPECT_TRUE(targetsOffTheirLegs(1).isEmpty());
    fx.addCanvas(1, 2, 80, "C4", 3);
    fx.insertRow("Photo", {{"RouteNr", 1}, {"LegNr", 1}, {"PhotoNr", 4}, {"LegDistMap", -40.0}});
    fx.insertRow("SecretCp", {{"RouteNr", 1}, {"LegNr", 1}, {"SCNr", 1}, {"LegDistMap", 10.0}});
    const QStringList off = targetsOffTheirLegs(1);
    ASSERT_EQ(off.size(), 2) << off.join('\n').toStdString();
    EXPECT_TRUE(off[0].startsWith("Canvas 3 on leg 2: Distance to canvas along the leg is beyond next Waypoint!"));
    EXPECT_TRUE(off[1].startsWith("Photo 4 on leg 1: Distance to canvas along the leg cannot be negative!"));
    EXPECT_TRUE(targetsOffTheirLegsRefusal(1)->startsWith("These targets lie off their legs:\n"));
}

TEST(RouteMeasures, GpsUtilityCheckpointsBeyondTheirLegsRefuseTheFile)
{
    // SP at 59 N, TP1 5 NM north; SC1/1 on the leg, SC1/2 6 NM from SP.
    QList<GpsuRow> rows;
    GpsuRow sp;
    sp.sortKey = 1;
    sp.name = "SP";
    sp.lat = 59;
    sp.lon = -18;
    GpsuRow tp = sp;
    tp.sortKey = 2;
    tp.name = "TP1";
    tp.lat = 59 + 5.0 / 60;
    GpsuRow on = sp;
    on.checkpoint = true;
    on.legNr = 1;
    on.scNr = 1;
    on.name = "SC1/1";
    on.lat = 59 + 2.0 / 60;
    rows << sp << tp << on;
    EXPECT_FALSE(checkpointsOffTheirLegs(rows, 50000, "/tmp/r.txt"));
    GpsuRow beyond = on;
    beyond.scNr = 2;
    beyond.name = "SC1/2";
    beyond.lat = 59 + 6.0 / 60;
    rows << beyond;
    const auto refusal = checkpointsOffTheirLegs(rows, 50000, "/tmp/r.txt");
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->startsWith("The file r.txt was not imported: these checkpoints lie off their legs.\nSC1/2: "
                                    "Distance to Check Point along the leg is beyond next Waypoint!"))
        << refusal->toStdString();
}

TEST(RouteMeasures, FlownTestsAreNamedAndADeletedPointTakesItsAnswers)
{
    CompetitionFixture fx;
    fx.addCompetition("Cup", 9);
    fx.addRouteRow(1, "North", 50000);
    fx.addWaypoint(1, 1, "SP", 59, -18);
    fx.addWaypoint(1, 2, "TP1", 59.1, -18, {{"Canvas", "K"}});
    fx.addWaypoint(1, 3, "TP2", 59.2, -18, {{"Canvas", "A"}});
    fx.addWaypoint(1, 9, "FP", 59.3, -18);
    fx.reconnect();
    fx.addCompetitor(1, "Anna", "Berg");
    fx.addCompetitor(2, "Per", "Dahl");
    fx.addNavTest(1, 1);
    fx.addNavTest(2, 1);
    // Test 1 has a start list only; test 2 was flown.
    fx.insertRow("Order", {{"NavTestNr", 1}, {"CompNr", 1}, {"StartNr", 1}, {"ToTime", 0.4}});
    fx.insertRow("Order", {{"NavTestNr", 2}, {"CompNr", 1}, {"StartNr", 1}, {"ToTime", 0.4}});
    fx.insertRow("Track", {{"NavTestNr", 2}, {"CompNr", 1}, {"Time", 1000.0}});
    fx.insertRow("GroundRes", {{"NavTestNr", 2}, {"CompNr", 1}, {"LegNr", 1}});
    for (int comp : {1, 2}) {
        fx.insertRow("Observations", {{"NavTestNr", 2}, {"CompNr", comp}, {"Target", "w"}, {"TargetNr", 2}, {"Observation", "c"}});
        fx.insertRow("Observations", {{"NavTestNr", 2}, {"CompNr", comp}, {"Target", "w"}, {"TargetNr", 3}, {"Observation", "n"}});
    }
    const std::vector<FlownTest> flown = flownTestsOfRoute(1);
    ASSERT_EQ(flown.size(), 1u);
    EXPECT_EQ(flownRouteQuestion("Deleting TP1", flown, "Delete TP1?"),
              QString("Deleting TP1 changes the results of the tests flown on this route:\n"
                      "Test 2: 1 track, 1 planning answer, 4 target answers, 1 take-off time\n"
                      "Their flights, planning and target answers are then counted on the changed route.\n"
                      "Delete TP1?"));
    EXPECT_TRUE(flownRouteQuestion("x", {}, "y").isEmpty());

    // TP1's answers go with it; TP2's move up with TP2 to its new place.
    deleteRoutePoint(1, 2);
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 3);
    EXPECT_EQ(fx.db().scalar("SELECT group_concat(TargetNr || Observation) FROM (SELECT TargetNr, Observation FROM "
                             "Observations ORDER BY CompNr)").toString(),
              QString("2n,2n"));
}

// Deleting a point names in its question what it takes from each flown test,
// and takes exactly that: the answers to the point (to its mark, or given at
// it), and the planning answers of the legs it touches (the last leg's when
// the last point goes, else the crews' planning of the test, whose legs are
// held from the first leg on); the answers behind it move up with their points.
TEST(RouteMeasures, ADeletedPointTakesWhatItsQuestionNames)
{
    struct Case {
        int sortKey;
        const char* mark; // TP1's mark
        const char* deleted;
        int planningLeft;
        const char* answersLeft; // TargetNr||Observation of crew 1
    };
    const Case cases[] = {
        {2, "K", "3 answers to mark K at TP1, the planning answers of 3 crews (legs 1 and 2 become one)", 0, "1s,2a,3f"},
        {2, " ", "3 answers given at TP1, the planning answers of 3 crews (legs 1 and 2 become one)", 0, "1s,2a,3f"},
        {9, "K", "3 answers given at FP, the planning answers of leg 3 (3 crews)", 6, "1s,2n,3a"},
        {1, "K", "3 answers given at SP, the planning answers of 3 crews (leg 1 loses its start)", 0, "1n,2a,3f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortKey);
        CompetitionFixture fx;
        // An answer at every point: SP "s", TP1 "n", TP2 "a", FP "f"; test 1 not flown.
        flownRoute(fx, {{1, "SP", " "}, {2, "TP1", c.mark}, {3, "TP2", "A"}, {9, "FP", " "}}, 3, "snaf");
        fx.addNavTest(1, 1);
        const std::vector<FlownTest> tests = flownTestsOfPointDeletion(1, c.sortKey);
        ASSERT_EQ(tests.size(), 1u);
        EXPECT_EQ(tests[0].navTestNr, 2);
        EXPECT_EQ(tests[0].deleted.join(", "), QString(c.deleted));
        const QString question = flownRouteQuestion("Deleting it", tests, "Delete it?");
        EXPECT_TRUE(question.contains(QString("\nDeleted from test 2: %1\nEverything else they hold is then counted on "
                                              "the changed route.\nDelete it?").arg(c.deleted)))
            << question.toStdString();

        deleteRoutePoint(1, c.sortKey);
        EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM GroundRes").toInt(), c.planningLeft);
        EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM GroundRes WHERE LegNr > 2").toInt(), 0);
        EXPECT_EQ(fx.db().scalar("SELECT group_concat(TargetNr || Observation) FROM (SELECT * FROM Observations "
                                 "WHERE CompNr = 1 ORDER BY TargetNr)").toString(),
                  QString(c.answersLeft));
        EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Observations").toInt(), 9);
    }
}

// Deleting a canvas names the answers to it that go, test by test.
TEST(RouteMeasures, ADeletedCanvasNamesItsAnswersInEachTest)
{
    CompetitionFixture fx;
    fx.addCompetition("Cup", 9);
    fx.addRouteRow(1, "North", 50000);
    fx.addWaypoint(1, 1, "SP", 59, -18);
    fx.addWaypoint(1, 9, "FP", 59.3, -18);
    fx.reconnect();
    for (int test : {1, 2, 3})
        fx.addNavTest(test, 1);
    for (int comp : {1, 2, 3, 4})
        fx.addCompetitor(comp, "Crew", QString("C%1").arg(comp));
    // Canvas 2 answered 4 times in test 1 (one blank), 3 times in test 3; test 2 answers canvas 1 only.
    for (int comp : {1, 2, 3, 4}) {
        fx.addObservation(1, comp, "c", 2, comp == 4 ? " " : "B");
        if (comp <= 3)
            fx.addObservation(3, comp, "c", 2, "F");
    }
    fx.addObservation(1, 4, "c", 1, "A");
    fx.addObservation(2, 1, "c", 1, "A");
    const std::vector<FlownTest> tests = flownTestsOfCanvasDeletion(1, -2);
    ASSERT_EQ(tests.size(), 3u);
    EXPECT_EQ(tests[0].deleted, QStringList{"3 answers to canvas 2"});
    EXPECT_TRUE(tests[1].deleted.isEmpty());
    EXPECT_EQ(tests[2].deleted, QStringList{"3 answers to canvas 2"});
}

// Adding a point among the points of the legs: the answers of the points
// behind it move down with their points; a leg split takes the crews'
// planning of the test, a point added after the last one takes nothing.
TEST(RouteMeasures, AnAddedPointKeepsEveryAnswerWithItsPoint)
{
    struct Case {
        int sortKey;
        const char* name;
        const char* deleted;
        int planningLeft;
        const char* answersAfter; // crew 1's, after the point's row is stored
    };
    const Case cases[] = {
        {3, "TP2", "the planning answers of 2 crews (leg 2 becomes two)", 0, "1s,2n,4f"},
        {9, "FP", "", 4, "1s,2n,3f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitionFixture fx;
        // The last point: FP, or TP3 while FP is the point added.
        flownRoute(fx, {{1, "SP", " "}, {2, "TP1", " "}, c.sortKey == 9 ? std::tuple<int, QString, QString>{4, "TP3", " "}
                                                                         : std::tuple<int, QString, QString>{9, "FP", " "}},
                   2, "snf");
        const std::vector<FlownTest> tests = flownTestsOfPointChange(1, pointAdditionOf(1, c.sortKey));
        ASSERT_EQ(tests.size(), 1u);
        EXPECT_EQ(tests[0].deleted.join(", "), QString(c.deleted));
        makeRoomForPoint(1, c.sortKey);
        fx.addWaypoint(1, c.sortKey, c.name, 59.2, -18);
        EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM GroundRes").toInt(), c.planningLeft);
        EXPECT_EQ(fx.db().scalar("SELECT group_concat(TargetNr || Observation) FROM (SELECT * FROM Observations "
                                 "WHERE CompNr = 1 ORDER BY TargetNr)").toString(),
                  QString(c.answersAfter));
    }
}
