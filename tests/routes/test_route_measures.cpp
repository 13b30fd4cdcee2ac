// The rules of a route's lengths, widths, courses, distances and map scale,
// as typed (every minus sign, a dash that is no minus, a text that is no
// number) and as stored rows read from a file; the route's targets checked
// against their legs; the tests a route change touches and a point deleted
// with the answers given for it.
#include "common/LocaleGuard.h"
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
#include <optional>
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
        // The altitudes the windows refuse are refused on the way in too.
        {"Waypoint", {"WpSortKey", "Altitude", "MaxAlt"}, {3, -500, 0}, "Waypoint point 3, column Altitude: -500 ft is below 0"},
        {"Waypoint", {"WpSortKey", "Altitude", "MaxAlt"}, {3, 500, 40000}, "Waypoint point 3, column MaxAlt: 40000 ft is above"},
        {"Waypoint", {"WpSortKey", "Altitude", "MaxAlt"}, {3, 1500, 3000}, nullptr},
        {"DepArr", {"SortKey", "Gate", "Altitude"}, {21, 1852.0, -1}, "DepArr point 21, column Altitude: -1 ft is below 0"},
        {"DepArr", {"SortKey", "Gate", "Altitude"}, {21, 1852.0, 0}, nullptr},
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

// An altitude box reads the whole text once, in any script and with either
// mark, or refuses it in words naming the box: never its leading number,
// never 0 for a text that is no number, never a minus without a word.
TEST(RouteMeasures, AltitudesAreReadWholeOrRefusedInWords)
{
    struct Case {
        const char* locale; // "": the locale the suite runs under
        const char* typed;
        double stored;      // NaN: refused
        const char* refusal; // the words after "Min altitude: "
    };
    const double refused = std::nan("");
    const QString minus = localeMinus();
    const Case cases[] = {
        // Of two readings only the whole one is offered; no fraction of a
        // foot is ever stored, rounded or offered.
        {"ja_JP", "1,500", refused, "\"1,500\" is 1500 feet only with its marks between groups of digits; the box takes no fraction of feet."},
        {"de_DE", "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"},
        {"vi_VN", "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"},
        {"es_ES", "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"},
        {"fa_IR", "1,500", refused, "\"1,500\" is 1500 feet only with its marks between groups of digits"},
        {"fa_IR", "\uFF11\uFF0C\uFF15\uFF10\uFF10", refused, "\"\uFF11\uFF0C\uFF15\uFF10\uFF10\" is 1500 feet only"},
        {"de_DE", "1.000", refused, "\"1.000\" can be read as 1000 or as 1."},
        {"fa_IR", "\u06F1\u066C\u06F5\u06F0\u06F0", 1500, nullptr},
        {"ja_JP", "1500", 1500, nullptr},
        {"de_DE", "1500,5", refused, "\"1500,5\" is no whole number of feet."},
        {"de_DE", "1,500", refused, "\"1,500\" is no whole number of feet."},
        {"fr_FR", "1,500", refused, "\"1,500\" is no whole number of feet."},
        {"de_CH", "1,500", refused, "\"1,500\" is no whole number of feet."},
        {"ja_JP", "1.500", refused, "\"1.500\" is no whole number of feet."},
        {"th_TH", "1.500", refused, "\"1.500\" is no whole number of feet."},
        {"de_DE", ",5", refused, "\",5\" is no whole number of feet."},
        {"en_US", ".5", refused, "\".5\" is no whole number of feet."},
        {"de_DE", "0,4", refused, "\"0,4\" is no whole number of feet."},
        {"en_US", "12.5", refused, "\"12.5\" is no whole number of feet."},
        {"de_CH", "1'200", refused, "\"1'200\" is no altitude. Between groups of digits write \"\u2019\" (\"1\u2019200\"), or no mark (\"1200\")."},
        {"de_CH", "1\u2019200", 1200, nullptr},
        {"", "abc", refused, "\"abc\" is no altitude. Enter the altitude in feet above mean sea level"},
        {"", "1500 ft", refused, "\"1500 ft\" is no altitude."},
        {"", "", refused, "the box is empty. Enter the altitude"},
        {"", "-500", refused, "\"-500\" is below 0."},
        {"", "\u2212500", refused, "\"\u2212500\" is below 0."},
        {"", "\u2013500", refused, "\"\u2013500\" is below 0."},
        {"", "\u200E\u2212\u06F5\u06F0\u06F0", refused, "\"\u200E\u2212\u06F5\u06F0\u06F0\" is below 0."},
        {"", "-0", refused, "\"-0\" is below 0."},
        {"", "40000", refused, "\"40000\" is above 32767 ft."},
        {"", "0", 0, nullptr},
        {"", "32767", 32767, nullptr},
    };
    for (const Case& c : cases) {
        std::optional<LocaleGuard> g;
        if (*c.locale)
            g.emplace(QLocale(QString::fromLatin1(c.locale)));
        const QString typed = QString::fromUtf8(c.typed);
        const TypedMeasure m = readAltitude(QStringLiteral("Min altitude"), typed);
        const std::string where = std::string(c.locale) + " " + c.typed;
        if (!std::isnan(c.stored)) {
            EXPECT_FALSE(m.refusal) << where << ": " << m.refusal.value_or(QString()).toStdString();
            EXPECT_EQ(m.value, c.stored) << where;
            continue;
        }
        ASSERT_TRUE(m.refusal) << where;
        EXPECT_TRUE(m.refusal->startsWith(QStringLiteral("Min altitude: ") + QString::fromUtf8(c.refusal)))
            << where << ": " << m.refusal->toStdString();
    }
    // The locale's own minus, whatever locale the suite runs under.
    EXPECT_TRUE(readAltitude(QStringLiteral("Min WP alt"), minus + "500").refusal);
    // The keyboard's apostrophe where the locale writes "’" between groups
    // is named so, in the boxes of lengths too.
    LocaleGuard swiss(QLocale(QStringLiteral("de_CH")));
    EXPECT_EQ(readRouteMeasure(RouteMeasure::DepArrGateWidth, "1'200").refusal,
              QStringLiteral("Enter a value in meter. Between groups of digits write \"\u2019\" (\"1\u2019200\"), or "
                             "no mark (\"1200\")."));
    EXPECT_EQ(readRouteMeasure(RouteMeasure::DepArrGateWidth, QStringLiteral("1\u2019200")).value, 1200);
    EXPECT_EQ(readRouteMeasure(RouteMeasure::DepArrGateWidth, "abc").refusal, QStringLiteral("Enter a value in meter."));
}

// A photo's numbers at every door: the window's boxes and a row copied from
// another file name the box and its range; a fraction is never rounded.
TEST(RouteMeasures, PhotoAndImageNumbersHoldTheirRanges)
{
    const struct {
        bool photo;
        const char* typed;
        std::optional<double> stored;
    } cases[] = {{true, "1", 1},      {true, "20", 20},       {true, "0", {}},     {true, "21", {}},
                 {true, "-3", {}},    {true, "20.5", {}},     {true, "x", {}},     {false, "0", 0},
                 {false, "32767", 32767}, {false, "-40000", {}}, {false, "32768", {}}, {false, "2.5", {}}};
    for (const auto& c : cases) {
        const TypedMeasure m = c.photo ? readPhotoNumber(c.typed) : readImageNumber(c.typed);
        SCOPED_TRACE(c.typed);
        if (c.stored) {
            EXPECT_FALSE(m.refusal) << m.refusal.value_or(QString()).toStdString();
            EXPECT_EQ(m.value, *c.stored);
        } else {
            ASSERT_TRUE(m.refusal);
            EXPECT_TRUE(m.refusal->startsWith(c.photo ? "Photo No: " : "Image No: ")) << m.refusal->toStdString();
            EXPECT_TRUE(m.refusal->endsWith(c.photo ? "from 1 to 20." : "from 0 to 32767.")) << m.refusal->toStdString();
        }
    }
    const QStringList columns{"RouteNr", "LegNr", "LegDistMap", "PhotoNr", "ImgNr"};
    EXPECT_FALSE(routeRowRefusal("Photo", columns, {1, 1, 10.0, 20, 0}));
    EXPECT_EQ(routeRowRefusal("Photo", columns, {1, 1, 10.0, 0, 3}),
              QString("Photo leg 1, column PhotoNr: Photo No: \"0\" is outside 1 to 20. Enter a whole number from 1 to 20."));
    EXPECT_TRUE(routeRowRefusal("Photo", columns, {1, 1, 10.0, 5, -1}).value_or(QString()).contains("column ImgNr"));
}

// Every box that takes either mark (lengths, widths, courses, the distance
// along a leg) refuses a text the two readings split, naming both.
TEST(RouteMeasures, BoxesNameBothReadingsOfAGroupSeparator)
{
    LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
    const QString both = "\"1.200\" can be read as 1200 or as 1,2.";
    for (const auto& [kind, box] : {std::pair{RouteMeasure::MapLegDist, "Leg distance"}, {RouteMeasure::MapTT, "True course"},
                                    {RouteMeasure::LandingGateWidth, "Gate width"},
                                    {RouteMeasure::DepArrGateWidth, "Gate width"}, {RouteMeasure::DepArrTT, "True course"}}) {
        const TypedMeasure m = readRouteMeasure(kind, "1.200");
        ASSERT_TRUE(m.refusal) << box;
        EXPECT_TRUE(m.refusal->startsWith(QString::fromLatin1(box) + ": " + both)) << m.refusal->toStdString();
        EXPECT_EQ(readRouteMeasure(kind, "12.5").value, 12.5) << box;
        EXPECT_EQ(readRouteMeasure(kind, "12,5").value, 12.5) << box;
    }
    for (const char* target : {"Check Point", "canvas"}) {
        const auto r = readLegDistance("1.200", 50000, 5.0, QString::fromLatin1(target)).refusal;
        ASSERT_TRUE(r) << target;
        EXPECT_TRUE(r->startsWith("Dist. on leg: " + both)) << r->toStdString();
    }
    // The canvas's box is never calculated: its words ask for the distance alone.
    EXPECT_EQ(readLegDistance("abc", 50000, 5.0, "canvas").refusal,
              QString("Dist. on leg: \"abc\" is not a number.\nEnter the distance along the leg in mm."));
    EXPECT_EQ(readLegDistance(QStringLiteral("\u201250"), 50000, 5.0, "canvas").refusal,
              "Distance to canvas along the leg cannot be negative!\nEnter a distance from 0 to 185,2 mm.");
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

// Deleting a photo names the answers to it that go in each test flying the
// route and blanks exactly those; answers are held by photo number, so the
// other photos keep theirs, and a number another photo still has keeps its
// answers with that photo.
TEST(RouteMeasures, ADeletedPhotoTakesOnlyItsAnswers)
{
    struct Case {
        int photoNr;
        double legDistMap;
        std::vector<QStringList> deleted; // tests 1, 2, 3
        const char* answersAfter;
        const char* photosAfter;
    };
    const char* const untouched = "1:1:1=c 1:1:2=n 1:1:3=i 1:1:4=w 1:2:1=c 1:2:2=i 2:1:1=c 3:1:2=c 4:1:2=c";
    const Case cases[] = {
        {2, 20, {{"2 answers to photo 2"}, {}, {"1 answer to photo 2"}},
         "1:1:1=c 1:1:2=  1:1:3=i 1:1:4=w 1:2:1=c 1:2:2=  2:1:1=c 3:1:2=  4:1:2=c", "1,3,4,4"},
        {1, 10, {{"2 answers to photo 1"}, {"1 answer to photo 1"}, {}},
         "1:1:1=  1:1:2=n 1:1:3=i 1:1:4=w 1:2:1=  1:2:2=i 2:1:1=  3:1:2=c 4:1:2=c", "2,3,4,4"},
        // Photo 4 at 40 mm goes; the one at 50 mm keeps number 4 and its answers.
        {4, 40, {{}, {}, {}}, untouched, "1,2,3,4"},
    };
    for (const Case& c : cases) {
        CompetitionFixture fx;
        fx.addCompetition("Cup", 9);
        for (int route : {1, 2}) {
            fx.addRouteRow(route, route == 1 ? "North" : "South", 50000);
            fx.addWaypoint(route, 1, "SP", 59, -18);
            fx.addWaypoint(route, 9, "FP", 59.3, -18);
        }
        fx.reconnect();
        for (int comp : {1, 2})
            fx.addCompetitor(comp, "Crew", QString("C%1").arg(comp));
        for (int test : {1, 2, 3})
            fx.addNavTest(test, 1);
        fx.addNavTest(4, 2);
        const std::pair<int, double> photos[] = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {4, 50}};
        for (const auto& [nr, mm] : photos)
            fx.addPhoto(1, 1, nr, mm, nr);
        fx.addPhoto(2, 1, 2, 20, 2);
        for (auto [nr, answer] : {std::pair{1, "c"}, {2, "n"}, {3, "i"}, {4, "w"}})
            fx.addObservation(1, 1, "p", nr, answer);
        fx.addObservation(1, 2, "p", 1, "c");
        fx.addObservation(1, 2, "p", 2, "i");
        fx.addObservation(2, 1, "p", 1, "c");
        fx.addObservation(3, 1, "p", 2, "c");
        fx.addObservation(4, 1, "p", 2, "c"); // another route's photo 2
        auto answers = [&] {
            return fx.db()
                .scalar("SELECT group_concat(x, ' ') FROM (SELECT NavTestNr || ':' || CompNr || ':' || TargetNr || '=' "
                        "|| Observation AS x FROM Observations ORDER BY NavTestNr, CompNr, TargetNr)")
                .toString();
        };
        ASSERT_EQ(answers(), QString(untouched));

        const std::vector<FlownTest> tests = flownTestsOfPhotoDeletion(1, c.photoNr);
        ASSERT_EQ(tests.size(), 3u) << c.photoNr;
        for (size_t i = 0; i < tests.size(); ++i) {
            EXPECT_EQ(tests[i].navTestNr, int(i) + 1);
            EXPECT_EQ(tests[i].deleted, c.deleted[i]) << c.photoNr << " test " << i + 1;
        }
        deletePhoto(1, c.photoNr, c.legDistMap);
        EXPECT_EQ(answers(), QString(c.answersAfter)) << c.photoNr;
        EXPECT_EQ(fx.db().scalar("SELECT group_concat(PhotoNr) FROM (SELECT PhotoNr FROM Photo WHERE RouteNr = 1 "
                                 "ORDER BY LegDistMap)").toString(),
                  QString(c.photosAfter)) << c.photoNr;
        EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Photo WHERE RouteNr = 2").toInt(), 1);
    }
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
