// The route sheet and the route-observation sheet: the acceptance route's
// rows (70-kt zero-wind times, checkpoint times as a fraction of their
// leg, half-even rounding), the point kinds, the sort, the settled edges
// (a gap in the turning points, a checkpoint without a map distance), the
// two observation layouts with their leg numbers, map distances and
// tracks, and the failures; both read from a competition and laid out.
#include "support/LocaleText.h"
#include "common/Locale.h"
#include "database/Globals.h"
#include "reports/RouteSheets.h"
#include "support/CompetitionFixture.h"
#include "support/ThrownError.h"
#include "support/ReportFixture.h"

#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// The sort key fixes both the order and the kind of point: 1 is the start point, 9 the finish
// point, and the keys between are turning points. An argument left out stays a null QVariant,
// which means "no value" and is not the same as 0.
RoutePointRow pt(int sortKey, const QString& name, QVariant legDist = {}, QVariant legTT = {},
                 QVariant mapLegDist = {}, QVariant mapTT = {}, QVariant canvas = {})
{
    RoutePointRow p;
    p.sortKey = sortKey;
    p.name = name;
    p.latitude = 59.5;
    p.longitude = -18.25;
    p.legDist = legDist;
    p.legTT = legTT;
    p.mapLegDist = mapLegDist;
    p.mapTT = mapTT;
    p.canvas = canvas;
    return p;
}

// Route Alpha at 1:250 000, distances calculated.
RouteSheetInput alpha()
{
    RouteSheetInput in;
    in.routeName = "Alpha";
    in.mapScale = 250000;
    in.points = {pt(1, "SP"), pt(2, "TP1", 12.0, 90.0), pt(3, "TP2", 9.0, 180.0), pt(9, "FP", 15.0, 300.0)};
    return in;
}

// A checkpoint's leg number is the sort key of the point where the leg starts, so leg 2 runs from
// TP1 (key 2) to the next point. legDist is in nautical miles and legDistMap in millimetres on the
// map; either may be null.
RouteSheetCheckpoint sc(int leg, int nr, QVariant legDist, QVariant legDistMap)
{
    RouteSheetCheckpoint c;
    c.legNr = leg;
    c.scNr = nr;
    c.latitude = 59.0;
    c.longitude = -18.0;
    c.legDist = legDist;
    c.legDistMap = legDistMap;
    return c;
}

// "WP|LegDist|DistLeg|LegTT|TimeCalc" of each row.
// An expected row with the user's decimal sign.
std::string dec(const char* row)
{
    // The text is read as UTF-8 because the expected rows contain the degree sign.
    return orvane::testsupport::localDecimal(QString::fromUtf8(row)).toStdString();
}

// Empty cells stay as adjacent bars, so a row with a missing value cannot pass for one whose value
// moved to another column.
std::vector<std::string> rowsOf(const std::vector<RouteSheetRow>& rows)
{
    std::vector<std::string> out;
    for (const RouteSheetRow& r : rows)
        out.push_back(QStringList{r.wp, r.legDist, r.distLeg, r.legTT, r.timeCalc}.join('|').toStdString());
    return out;
}

// The last cell is the map distance in millimetres that orders rows within a leg; a null one is
// written as empty, so it stays distinct from 0.
std::vector<std::string> obsRowsOf(const std::vector<RouteObsRow>& rows)
{
    std::vector<std::string> out;
    for (const RouteObsRow& r : rows)
        out.push_back(QStringList{r.legNr, r.wp, r.legDist, r.distLeg, r.legTT, r.canvas, r.photoNr,
                                  r.legDistSort.isNull() ? QString() : QString::number(r.legDistSort.toDouble())}
                          .join('|')
                          .toStdString());
    return out;
}

// A photo carries a number and no canvas text; a canvas target carries the text and a null number.
// The distance is in millimetres from the start of the leg.
RouteObsTarget target(int leg, double mm, QVariant number, const QString& canvas = {})
{
    RouteObsTarget t;
    t.legNr = leg;
    t.legDistMap = mm;
    t.number = number;
    t.canvas = canvas;
    t.latitude = 59.0;
    t.longitude = -18.0;
    return t;
}

// The acceptance route's targets: canvas 1 "T", 2 "L", 4 "X"; photos 1, -2, 3.
RouteObsInput alphaTargets()
{
    RouteObsInput in;
    in.routeName = "Alpha";
    in.mapScale = 250000;
    in.points = {pt(1, "SP", {}, {}, {}, 90.0), pt(2, "TP1", 12.0, 90.0, {}, 90.0), pt(3, "TP2", 9.0, 180.0, {}, 180.0),
                 pt(9, "FP", 15.0, 300.0, {}, 300.0)};
    in.photos = {target(1, 60, 1), target(2, 10, -2), target(3, 100, 3)};
    in.canvases = {target(1, 30, {}, "T"), target(2, 40, {}, "L"), target(3, 50, {}, "X")};
    return in;
}

} // namespace

// At 70 knots 12 NM take 12 / 70 x 3600 = 617.1 s, shown as 10:17. The checkpoint on leg 2 lies
// 33.336 mm along, which is 8334 m or 4.5 NM at 1:250 000. That is half of the 463-s leg, 231.5 s,
// and half-even rounding gives 232 s, or 03:52.
TEST(RouteSheet, AcceptanceRouteWithCheckpoints)
{
    RouteSheetInput in = alpha();
    in.checkpoints = {sc(2, 1, 4.5, 33.336)};
    const RouteSheetBuild b = buildRouteSheet(in, true);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(rowsOf(b.rows), (std::vector<std::string>{"SP||||00:00", dec("TP1|12.00 NM||090.0°|10:17"),
                                                       dec(" SC2/1|4.50 NM|033.3 mm||03:52"), dec("TP2|9.00 NM||180.0°|07:43"),
                                                       dec("FP|15.00 NM||300.0°|12:51")}));
    EXPECT_EQ(b.rows[0].latitude, orvane::testsupport::localDecimal(QString::fromUtf8("N 59° 30.000’")));
    EXPECT_EQ(b.rows[0].longitude, orvane::testsupport::localDecimal(QString::fromUtf8("E 18° 15.000’")));   // stored west positive
    // Half-way along leg 1: 617 s x 0.5 = 308.5, to even 308.
    in.checkpoints = {sc(1, 1, 6.0, 44.448)};
    EXPECT_EQ(buildRouteSheet(in, true).rows[1].timeCalc, QString("05:08"));
    // Without the tick no checkpoint row.
    EXPECT_EQ(buildRouteSheet(in, false).rows.size(), 4u);
}

TEST(RouteSheet, ZeroWindTimesAndFormats)
{
    struct Case {
        double dist, track;
        const char* legDist;
        const char* legTT;
        const char* time;
    };
    // Times are rounded to whole seconds: 6.5 NM take 334.3 s, so 05:34, and 0.5 NM take 25.7 s,
    // so 00:26. 70 NM take exactly 3600 s, which leaves 00:00 in the minutes and seconds.
    const Case cases[] = {{6.5, 90, "6.50 NM", "090.0°", "05:34"},
                          {70, 90, "70.00 NM", "090.0°", "00:00"},   // the hours are not shown
                          {0.5, 5.04, "0.50 NM", "005.0°", "00:26"}};
    for (const Case& c : cases) {
        RouteSheetInput in = alpha();
        in.points = {pt(1, "SP"), pt(2, "TP1", c.dist, c.track), pt(9, "FP", 1.0, 0.0)};
        const RouteSheetBuild b = buildRouteSheet(in, false);
        EXPECT_EQ(rowsOf(b.rows)[1], std::string("TP1|") + dec(c.legDist) + "||" + dec(c.legTT) + "|" + c.time) << c.dist;
    }
    // Half-way on the 334-s leg of 6.5 NM, distances measured on the map: 167 s.
    RouteSheetInput map = alpha();
    map.legsFromMap = true;
    map.mapScale = 100000;
    // 120.38 mm at 1:100 000 are 12 038 m, or 6.5 NM. The checkpoint's two distances disagree on
    // purpose of the check: 60.19 mm is half the leg and gives 167 s, while 3.0 of 6.5 NM would
    // give 154 s. The expected 02:47 shows that the map distance sets the time.
    map.points = {pt(1, "SP"), pt(2, "TP1", {}, {}, 120.38, 45.0), pt(9, "FP", {}, {}, 50.0, 90.0)};
    map.checkpoints = {sc(1, 1, 3.0, 60.19)};
    const RouteSheetBuild b = buildRouteSheet(map, true);
    EXPECT_EQ(rowsOf(b.rows)[1], dec(" SC1/1|3.00 NM|060.2 mm||02:47"));
    EXPECT_EQ(rowsOf(b.rows)[2], dec("TP1|6.50 NM|120.38 mm|045.0°|05:34"));
}

TEST(RouteSheet, GatesStartPointAndTheSort)
{
    RouteSheetInput in = alpha();
    // Keys below 1 and above 9 are gates. They are listed before the start point and after the
    // finish point, and get no time. The last gate's distance is printed in metres, unlike the
    // millimetres of a leg.
    in.points.insert(in.points.begin(), {pt(-1, "SG27"), pt(0, "SG09")});
    in.points.push_back(pt(10, "LG27", {}, {}, 200, 270.0));
    // The checkpoints are given out of order, so the expected names depend on sorting by leg and
    // then by number within the leg.
    in.checkpoints = {sc(1, 2, 8.0, {}), sc(1, 1, 3.0, {}), sc(3, 1, 5.0, {})};
    const RouteSheetBuild b = buildRouteSheet(in, true);
    ASSERT_TRUE(b.ok);
    std::vector<std::string> names;
    for (const RouteSheetRow& r : b.rows)
        names.push_back(r.wp.toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"SG27", "SG09", "SP", " SC1/1", " SC1/2", "TP1", "TP2", " SC3/1", "FP",
                                               "LG27"}));
    EXPECT_EQ(rowsOf(b.rows)[0], "SG27||||");
    EXPECT_EQ(rowsOf(b.rows).back(), dec("LG27||200 m|270.0°|"));
    EXPECT_FALSE(b.rows[0].latitude.isEmpty());
    // A checkpoint without a map distance is timed by its calculated one:
    // 3 of 12 NM on the 617-s leg.
    EXPECT_EQ(b.rows[3].timeCalc, QString("02:34"));
    EXPECT_TRUE(b.rows[3].distLeg.isEmpty());
}

TEST(RouteSheet, GapsInTheTurningPointsAndLegsWithoutEntry)
{
    RouteSheetInput in = alpha();
    in.points = {pt(1, "SP"), pt(2, "TP1", 12.0, 90.0), pt(5, "TP4", 9.0, 180.0), pt(9, "FP", 15.0, 300.0)};
    // On the 771-s leg into FP, 7.5 of 15 NM is 385.5 s, which rounds to the even 386, or 06:26.
    // Leg 7 has no starting point, yet its checkpoint is still listed, placed by leg number
    // between TP4 and FP.
    in.checkpoints = {sc(5, 1, 7.5, {}), sc(7, 1, 1.0, {})};
    const RouteSheetBuild b = buildRouteSheet(in, true);
    ASSERT_TRUE(b.ok);
    // The leg into FP starts at TP4 (sort key 5): its checkpoint is timed on it.
    EXPECT_EQ(rowsOf(b.rows)[2], dec("TP4|9.00 NM||180.0°|07:43"));
    EXPECT_EQ(rowsOf(b.rows)[3], dec(" SC5/1|7.50 NM|||06:26"));
    // A checkpoint on a leg without an entry gets no time.
    EXPECT_EQ(rowsOf(b.rows)[4], dec(" SC7/1|1.00 NM|||"));
}

TEST(RouteSheet, Messages)
{
    RouteSheetInput in = alpha();
    // Only SP and TP1 remain, and a route without a finish point is answered with a message, not
    // an exception.
    in.points.resize(2);
    EXPECT_EQ(buildRouteSheet(in, false).message.text, QString("This route has no leg!"));
    in = alpha();
    // The points carry calculated distances only, so asking for map distances must stop the build
    // with a message.
    in.legsFromMap = true;
    const RouteSheetBuild b = buildRouteSheet(in, false);
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.message.text.startsWith("Route distance is calculated based on measurment in the map.\n"));
}

// A point row belongs to the leg that ends there and is sorted by its distance in map millimetres:
// 12 NM are 22 224 m, or 89 mm at 1:250 000, so TP1 follows the targets at 30 and 60 mm. Canvas
// rows also show nautical miles and the track (30 mm are 7500 m, 4.05 NM); photo rows show only
// millimetres and their number.
TEST(RouteObsSheet, NewerLayoutRowsInFlyingOrder)
{
    const RouteObsBuild b = buildRouteObsSheet(alphaTargets(), true);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(obsRowsOf(b.rows), (std::vector<std::string>{
                                     dec("|SP|||090.0°|||"),
                                     dec("1||4.05 NM|30 mm|090.0°|T||30"),
                                     "1|||60 mm|||1|60",
                                     dec("1|TP1|12.00 NM||090.0°|||89"),
                                     "2|||10 mm|||-2|10",
                                     dec("2||5.40 NM|40 mm|180.0°|L||40"),
                                     dec("2|TP2|9.00 NM||180.0°|||67"),
                                     dec("3||6.75 NM|50 mm|300.0°|X||50"),
                                     "3|||100 mm|||3|100",
                                     dec("3|FP|15.00 NM||300.0°|||111"),
                                 }));
    EXPECT_EQ(b.rows[4].photoNr, QString("-2"));
    EXPECT_TRUE(b.rows[2].latitude.isEmpty());   // photo rows show no position
    EXPECT_FALSE(b.rows[1].latitude.isEmpty());
}

TEST(RouteObsSheet, OlderLayoutAndTheSchemaChoice)
{
    // The newer layout begins with schema version 2.7.5, that version included.
    EXPECT_FALSE(routeObsNewerLayout("2.7.4"));
    EXPECT_TRUE(routeObsNewerLayout("2.7.5"));
    EXPECT_TRUE(routeObsNewerLayout("2.7.6"));
    const RouteObsBuild b = buildRouteObsSheet(alphaTargets(), false);
    ASSERT_TRUE(b.ok);
    // Here the start point has leg number 0 and no track, where the newer layout leaves the number
    // empty and shows the track.
    EXPECT_EQ(obsRowsOf(b.rows)[0], "0|SP||||||");
    EXPECT_EQ(obsRowsOf(b.rows)[1], "1|||30 mm||T||30");   // no NM, no track
    EXPECT_EQ(rptRouteObs("Alpha", b.rows, false).name, QString("rptRouteObs"));
    EXPECT_EQ(rptRouteObs("Alpha", b.rows, true).name, QString("rptRouteObs_New"));
}

TEST(RouteObsSheet, DistancesScalesAndTracks)
{
    // 100 mm at 1:125 000, and 6.75 NM calculated: both 6.75 NM, sort 100.
    RouteObsInput in = alphaTargets();
    // At this scale 100 mm are 12 500 m, or 6.75 NM. The track 45.25 is an exact tie and rounds to
    // the even digit, 045.2.
    in.mapScale = 125000;
    in.points[1].legDist = 6.75;
    in.points[1].mapTT = 45.25;
    EXPECT_EQ(obsRowsOf(buildRouteObsSheet(in, true).rows)[3], dec("1|TP1|6.75 NM||045.2°|||100"));
    in.legsFromMap = true;
    for (auto& p : in.points)
        p.mapLegDist = 100.0;
    // TP1's row must come out the same from the measured 100 mm as from the calculated 6.75 NM.
    // SP's own track is still 90, so the 045.2 in its row can only come from TP1.
    const RouteObsBuild b = buildRouteObsSheet(in, true);
    EXPECT_EQ(obsRowsOf(b.rows)[3], dec("1|TP1|6.75 NM||045.2°|||100"));
    EXPECT_EQ(b.rows[0].legTT, orvane::testsupport::localDecimal(QString::fromUtf8("045.2°")));   // the start point shows leg 1's track
    // A target past its leg's end comes after the point that ends the leg.
    in = alphaTargets();
    // The photo at 95 mm lies beyond the 89 mm of TP1. It keeps leg number 1 but is listed after
    // the point, because the distance decides the order within a leg.
    in.photos = {target(1, 95, 5)};
    const std::vector<std::string> rows = obsRowsOf(buildRouteObsSheet(in, true).rows);
    EXPECT_EQ(rows[2], dec("1|TP1|12.00 NM||090.0°|||89"));
    EXPECT_EQ(rows[3], "1|||95 mm|||5|95");
}

TEST(RouteObsSheet, MapDistanceInTheUsersLocale)
{
    setUserLocale(QLocale(QLocale::German, QLocale::Germany));
    RouteObsInput in = alphaTargets();
    in.photos = {target(1, 57.5, 1)};
    const RouteObsBuild b = buildRouteObsSheet(in, true);
    // The distance text is formed while the sheet is built, so the locale can be put back before
    // the check. Left in place, it would change the decimal sign in later tests.
    resetUserLocale();
    EXPECT_EQ(b.rows[2].distLeg, QString("57,5 mm"));
}

TEST(RouteObsSheet, FailuresAndMessages)
{
    RouteObsInput in = alphaTargets();
    // Turning nautical miles into map millimetres divides by the scale, so a scale of 0 raises an
    // error instead of giving an empty sheet.
    in.mapScale = 0;
    EXPECT_EQ(thrownErrorNumber([&] { buildRouteObsSheet(in, true); }), err::DivisionByZero);
    in = alphaTargets();
    // The route has three legs. A canvas row on leg 4 looks up a track that does not exist, and
    // the newer layout raises a subscript error.
    in.canvases.push_back(target(4, 10, {}, "Z"));
    EXPECT_EQ(thrownErrorNumber([&] { buildRouteObsSheet(in, true); }), err::SubscriptOutOfRange);
    EXPECT_TRUE(buildRouteObsSheet(in, false).ok);   // the older layout reads no track
    in = alphaTargets();
    in.points.resize(2);
    EXPECT_EQ(buildRouteObsSheet(in, true).message.text, QString("This route has no leg!"));
}

// The same route as in the tests above goes through the database, the readers, the builders and
// the page layout. Longitudes are stored west positive, so TP1 at -18.39 lies east of SP at -18.0,
// in line with its track of 90.
TEST(RouteSheets, ReadFromTheCompetitionAndLaidOut)
{
    CompetitionFixture fx;
    fx.addCompetition("Handout Cup");
    fx.addRouteRow(1, "Alpha", 250000, {{"OptLegDist", false}, {"RouteDist", 36.0}});
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0, {{"MapTT", 90.0}});
    fx.addWaypoint(1, 2, "TP1", 59.0, -18.39, {{"LegTT", 90.0}, {"LegDist", 12.0}, {"MapTT", 90.0}});
    fx.addWaypoint(1, 3, "TP2", 58.85, -18.39, {{"LegTT", 180.0}, {"LegDist", 9.0}, {"MapTT", 180.0}});
    fx.addWaypoint(1, 9, "FP", 58.975, -18.0, {{"LegTT", 300.0}, {"LegDist", 15.0}, {"MapTT", 300.0}});
    // Leg 2, checkpoint 1, with the distances of the first route sheet test, so the page must show
    // the same 03:52.
    fx.addSecretCp(1, 2, 1, 58.95, -18.39, 4.5, 33.336);
    fx.addCanvas(1, 1, 30, "T", 1);
    // The photo number is negative, and its sign must survive the database and the layout to
    // appear on the page.
    fx.addPhoto(1, 2, -2, 10, 1);
    fx.addNavTest(1, 1);

    const RouteSheetInput in = readRouteSheetInput(1);
    const RouteSheetBuild b = buildRouteSheet(in, true);
    ASSERT_TRUE(b.ok);
    const Report pageReport = rptRoute(in, b.rows, true);
    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole
    const QString page = pageReport.layout().pageText(0);
    EXPECT_TRUE(page.contains("Turnpoints and Secret Checkpoints")) << page.toStdString();
    EXPECT_TRUE(page.contains("Map scale: 1:250000"));
    EXPECT_TRUE(page.contains("03:52"));
    EXPECT_TRUE(page.contains("Route Alpha"));

    const RouteObsInput obs = readRouteObsInput(1);
    const RouteObsBuild o = buildRouteObsSheet(obs, true);
    ASSERT_TRUE(o.ok);
    const Report sheetReport = rptRouteObs(obs.routeName, o.rows, true);
    EXPECT_EQ(cutTexts(sheetReport), "");   // every text whole
    const QString sheet = sheetReport.layout().pageText(0);
    EXPECT_TRUE(sheet.contains("Special Observation Targets")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(orvane::testsupport::localDecimal("4.05 NM")));
    EXPECT_TRUE(sheet.contains("-2"));
}
