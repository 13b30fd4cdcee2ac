// The target, departure/arrival and gate imports of the route's small import
// windows: the names each reads, the legs a target lands on, the rows
// written, the copies within one file, and failures that leave the route as
// it was.
#include "database/Globals.h"
#include "database/Recordset.h"
#include "exchange/KmlPointImports.h"
#include "exchange/KmlText.h"
#include "navigation/RouteMeasures.h"
#include "KmlFixture.h"
#include "support/CompetitionFixture.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

constexpr double NM = 1.0 / 60.0; // degrees of latitude per nautical mile

// Serves for longitudes as well as latitudes: the test route lies at the equator, where a degree
// of either has practically the same length. A negative value means south or west.
double metres(double m) { return metresAsDegrees(m); }

// Route 1 on the equator: SP (0,0), TP1 10 NM north, TP2 10 NM east of it,
// FP 10 NM south of TP2; legs carry their course and length.
void equatorRoute(CompetitionFixture& fx, int routeNr = 1, int mapScale = 250000)
{
    fx.addRouteRow(routeNr, QStringLiteral("Equator %1").arg(routeNr), mapScale);
    fx.addWaypoint(routeNr, 1, QStringLiteral("SP"), 0, 0);
    // LegTT and LegDist on a point describe the leg that leads to it, which is why SP has neither.
    fx.addWaypoint(routeNr, 2, QStringLiteral("TP1"), 10 * NM, 0,
                   {{QStringLiteral("LegTT"), 0.0}, {QStringLiteral("LegDist"), 10.0}});
    // Stored longitudes count west as positive, so a point 10 NM east has -10 * NM.
    fx.addWaypoint(routeNr, 3, QStringLiteral("TP2"), 10 * NM, -10 * NM,
                   {{QStringLiteral("LegTT"), 90.0}, {QStringLiteral("LegDist"), 10.0}});
    fx.addWaypoint(routeNr, 9, QStringLiteral("FP"), 0, -10 * NM,
                   {{QStringLiteral("LegTT"), 180.0}, {QStringLiteral("LegDist"), 10.0}});
}

// Gives one string per row with cells joined by "|". A null becomes "-", so an expected row can
// tell an empty column from a stored 0.
QStringList rows(const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    Statement st(gcnnDatabase, sql);
    st.bind(params);
    while (st.step()) {
        QStringList cells;
        for (int i = 0; i < st.columnCount(); ++i)
            cells << (st.columnIsNull(i) ? QStringLiteral("-") : st.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Each test starts with route 1 in place. Marks are given in degrees east, as in KML, while the
// rows read from them hold degrees west.
struct PointImports : ::testing::Test {
    CompetitionFixture fx;
    void SetUp() override
    {
        fx.addCompetition(QStringLiteral("Test Cup"), 9);
        fx.reconnect();
        equatorRoute(fx);
    }
    PlacedTargets targets(const QList<KmlMark>& marks, PointKind kind, double scale = 250000)
    {
        // The legs are read from the stored route, but the scale comes from the argument, so a
        // test can pass 0 without changing the route row.
        return readTargetRows(kmlDocument(marks), kind, routeLegRows(1), scale);
    }
};

// ---- file tests ----------------------------------------------------------

TEST_F(PointImports, FileTestsJudgeEveryNameByItsFirstTwoLetters)
{
    // This test is looser than reading the rows: "C16", "C1A" and "c 3" are found here, yet
    // readTargetRows gives no row for them. A true result therefore doesn't promise that anything
    // will be imported.
    struct Case {
        const char* name;
        PointKind kind;
        bool found;
    } cases[] = {
        {"C3/7", PointKind::Canvas, true},  {"c 3", PointKind::Canvas, true},  {"C16", PointKind::Canvas, true},
        {"C1A", PointKind::Canvas, true},   {"C0", PointKind::Canvas, false},  {"TP1", PointKind::Canvas, false},
        {"P3 bridge", PointKind::Photo, true}, {"PX", PointKind::Photo, false}, {"dp 2 / 27", PointKind::DepArr, true},
        {"AP3-9", PointKind::DepArr, true}, {"Start", PointKind::Gate, false}, {"sg 09", PointKind::Gate, true},
        {"LG", PointKind::Gate, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNamesAny(kmlDocument({{c.name, 0, 0}}), c.kind), c.found) << c.name;
    // The document's own name counts for the test.
    EXPECT_TRUE(fileNamesAny(kmlDocument({}, QStringLiteral("\n"), QStringLiteral("SG route")), PointKind::Gate));
}

TEST_F(PointImports, LineEndsGiveTheSameRows)
{
    // One mark for each reader, so that a single document exercises canvas, gate and departure
    // reading under both other line ends. The LF text is the reference.
    const QList<KmlMark> marks = {{"C3/7", metres(5000), 0}, {"SG09", 0, 0}, {"DP1/09", 0, 0}};
    for (const QString& eol : {QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        const QString lf = kml::decodeFile(kmlDocument(marks).toUtf8());
        const QString other = kml::decodeFile(kmlDocument(marks, eol).toUtf8());
        EXPECT_TRUE(fileNamesAny(other, PointKind::Canvas));
        EXPECT_EQ(readTargetRows(other, PointKind::Canvas, routeLegRows(1), 250000).rows.size(),
                  readTargetRows(lf, PointKind::Canvas, routeLegRows(1), 250000).rows.size());
        EXPECT_EQ(readGateRows(other, 9).size(), 1u);
        // "DP1/09" names its runway, so no callback for asking the user is needed.
        EXPECT_EQ(readKmlDepArrPoints(other, 9, {}).size(), 1u);
    }
}

// ---- canvas and photo targets ----------------------------------------------

TEST_F(PointImports, CanvasNamesGiveNumberAndSymbol)
{
    // The digits before the slash are the number and the text after it completes the symbol:
    // "C3/7" gives 3 and "C7". Without a slash the symbol is "C0", and with nothing after the
    // slash it is a bare "C". Anything after a blank is dropped, as in "c3/7 bridge".
    struct Case {
        const char* name;
        int number;
        const char* symbol;
    } cases[] = {{"C3/7", 3, "C7"}, {"c3/7 bridge", 3, "C7"}, {"C12", 12, "C0"}, {"C3/", 3, "C"}, {"C15", 15, "C0"}};
    for (const Case& c : cases) {
        // 5000 m along leg 1 is a position that is accepted, so only the name can decide the
        // outcome.
        const PlacedTargets t = targets({{c.name, metres(5000), 0}}, PointKind::Canvas);
        ASSERT_EQ(t.rows.size(), 1u) << c.name;
        EXPECT_EQ(t.rows[0].number, c.number) << c.name;
        EXPECT_EQ(t.rows[0].symbol, QLatin1String(c.symbol)) << c.name;
    }
    // Passed over without a word: not listed as refused.
    for (const char* name : {"C16", "C1A", "c 3", "C0", "P3"}) {
        // Canvas numbers run from 1 to 15, so "C0" and "C16" fall outside. The empty refused text
        // matters because that list is shown to the user as targets outside the track limits,
        // which an unreadable name is not.
        const PlacedTargets t = targets({{name, metres(5000), 0}}, PointKind::Canvas);
        EXPECT_TRUE(t.rows.empty()) << name;
        EXPECT_TRUE(t.refused.isEmpty()) << name;
    }
}

TEST_F(PointImports, PhotoNamesLoseEveryBlank)
{
    // With its blank removed the name becomes "P3bridge", which has no readable number. In
    // "P3/bridge" the slash ends the number, so 3 is read.
    EXPECT_TRUE(targets({{"P3 bridge", metres(5000), 0}}, PointKind::Photo).rows.empty());
    const PlacedTargets t = targets({{"P3/bridge", metres(5000), 0}, {"P10", metres(6000), 0}}, PointKind::Photo);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].number, 3);
    EXPECT_EQ(t.rows[1].number, 10);
    // Photo numbers stop at 10: "P10" above is read, "P11" gives no row.
    EXPECT_TRUE(targets({{"P11", metres(5000), 0}}, PointKind::Photo).rows.empty());
    // Blanks anywhere, leading ones included, are removed before the number is read.
    for (const char* name : {" P3", "  p3", "P 3", " P 3/7"}) {
        const PlacedTargets blank = targets({{name, metres(5000), 0}}, PointKind::Photo);
        ASSERT_EQ(blank.rows.size(), 1u) << '"' << name << '"';
        EXPECT_EQ(blank.rows[0].number, 3) << '"' << name << '"';
    }
}

// Covers the map distance along a leg and the case of a target that lies within reach of two legs.
TEST_F(PointImports, TargetsAreMeasuredAlongTheirLegs)
{
    // 5 km along leg 1 at 1:250 000 is 20.0 mm.
    const PlacedTargets t = targets({{"C1", metres(5000), 0}}, PointKind::Canvas);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].legNr, 1);
    EXPECT_DOUBLE_EQ(t.rows[0].legDistMap, 20.0);
    EXPECT_NEAR(t.rows[0].lat, metres(5000), 1e-12);

    // Inside the turn at TP1: a canvas on legs 1 and 2, a photo on leg 1 only.
    const KmlMark turn{"C2", 10 * NM - metres(20), metres(20)};
    // The point is 20 m short of TP1 and 20 m right of leg 1. Leg 2 runs east from TP1, so the
    // same point is 20 m along it and 20 m to its right. Both fit the canvas band, hence one row
    // for each leg.
    const PlacedTargets canvas = targets({turn}, PointKind::Canvas);
    ASSERT_EQ(canvas.rows.size(), 2u);
    EXPECT_EQ(canvas.rows[0].legNr, 1);
    EXPECT_EQ(canvas.rows[1].legNr, 2);
    // The same position under a photo name gives a single row, for leg 1, although leg 2 is just
    // as near.
    const PlacedTargets photo = targets({{"P2", turn.lat, turn.lonEast}}, PointKind::Photo);
    ASSERT_EQ(photo.rows.size(), 1u);
    EXPECT_EQ(photo.rows[0].legNr, 1);
}

TEST_F(PointImports, BandsRefuseTheirEdges)
{
    // Limits are exclusive. A canvas must lie less than 50 m right or 200 m left of the leg, a
    // photo less than 200 m right or 1200 m left. The distance along the leg must be above 0. Leg
    // 1 runs north, so a negative lonEast is to its left.
    struct Case {
        PointKind kind;
        double lat;
        double lonEast; // right of leg 1 is east
        bool placed;
    } cases[] = {
        {PointKind::Canvas, metres(1000), metres(49), true},    {PointKind::Canvas, metres(1000), metres(50), false},
        {PointKind::Canvas, metres(1000), -metres(199), true},  {PointKind::Canvas, metres(1000), -metres(200), false},
        {PointKind::Photo, metres(1000), metres(199), true},    {PointKind::Photo, metres(1000), metres(200), false},
        {PointKind::Photo, metres(1000), -metres(1199), true},  {PointKind::Photo, metres(1000), -metres(1200), false},
        {PointKind::Canvas, 0, 0, false},                        // abeam the start: along-track 0
        {PointKind::Canvas, -metres(10), metres(30), false},     // behind the start
    };
    for (const Case& c : cases) {
        // Both names are valid for their kind, so a missing row can only come from the position.
        const char* name = c.kind == PointKind::Photo ? "P4" : "C4";
        const PlacedTargets t = targets({{name, c.lat, c.lonEast}}, c.kind);
        EXPECT_EQ(!t.rows.empty(), c.placed) << name << " " << c.lonEast;
    }
    // Exactly at the leg's end (TP1), on a route that ends there: refused.
    CompetitionFixture& f = fx;
    // A route with one leg of 10 NM, so no following leg plays a part when the target sits on the
    // end point.
    f.addRouteRow(2, QStringLiteral("Short"), 250000);
    f.addWaypoint(2, 1, QStringLiteral("SP"), 0, 0);
    f.addWaypoint(2, 9, QStringLiteral("FP"), 10 * NM, 0,
                  {{QStringLiteral("LegTT"), 0.0}, {QStringLiteral("LegDist"), 10.0}});
    EXPECT_TRUE(readTargetRows(kmlDocument({{"C5", 10 * NM, 0}}), PointKind::Canvas, routeLegRows(2), 250000).rows.empty());
}

TEST_F(PointImports, RefusedTargetsAreListed)
{
    // One target 5000 m off the track is refused while the other is still placed: a refusal
    // doesn't stop the rest of the file.
    const PlacedTargets c = targets({{"C7 far", metres(1000), metres(5000)}, {"C1", metres(1000), 0}}, PointKind::Canvas);
    EXPECT_EQ(c.rows.size(), 1u);
    // Only the letter and number are listed, so "C7 far" becomes "C7". Each canvas entry is
    // preceded by a semicolon and line break, each photo entry by a semicolon alone.
    EXPECT_EQ(c.refused, QStringLiteral(";\r\nC7"));
    EXPECT_EQ(refusedMessage(PointKind::Canvas, c.refused),
              QStringLiteral("The following Canvas were not imported\r\nsince they appere to be outside the X-track "
                             "limits\r\n;\r\nC7\r\nIf considered correct they can be entered manually\r\nin form Canvas."));
    const PlacedTargets p = targets({{"P3/x", metres(1000), metres(5000)}}, PointKind::Photo);
    EXPECT_EQ(p.refused, QStringLiteral(";P3"));
    EXPECT_TRUE(refusedMessage(PointKind::Photo, p.refused).endsWith(QStringLiteral("in form Photo.")));
}

TEST_F(PointImports, TargetsFailWithoutScaleOrStartPoint)
{
    // EXPECT_THROW would accept an Error with any number, so the exception is caught by hand to
    // compare the number.
    try {
        targets({{"C1", metres(5000), 0}}, PointKind::Canvas, 0);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DivisionByZero);
    }
    // A route without a start point cannot place a target; a file without
    // targets needs none.
    EXPECT_THROW(readTargetRows(kmlDocument({{"C1", 0, 0}}), PointKind::Canvas, {}, 250000), Error);
    EXPECT_TRUE(readTargetRows(kmlDocument({{"TP1", 0, 0}}), PointKind::Canvas, {}, 250000).rows.empty());
    EXPECT_EQ(routeMapScale(1), 250000.0);
    // A route that does not exist gives scale 0, the value with which placing a target fails
    // above.
    EXPECT_EQ(routeMapScale(7), 0.0);
}

// Swedish writes decimals with a comma, so a reader following the default locale would misread
// "58.25".
TEST_F(PointImports, PositionsReadWithAPointUnderACommaLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const PlacedTargets t = targets({{"C1", metres(5000), -0.0001}}, PointKind::Canvas);
    const std::vector<GateRow> g = readGateRows(kmlDocument({{"SG09", 58.25, 16.5}}), 9);
    // The locale is restored before the first ASSERT, because a failing ASSERT leaves the function
    // at once and would hand the Swedish locale on to later tests.
    QLocale::setDefault(before);
    ASSERT_EQ(t.rows.size(), 1u);
    // -0.0001 degrees east becomes 0.0001 west: the sign is turned between file and row.
    EXPECT_DOUBLE_EQ(t.rows[0].lonWest, 0.0001);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].lat, 58.25);
    EXPECT_DOUBLE_EQ(g[0].lonWest, -16.5);
}

TEST_F(PointImports, StoreReplacesTheRouteTargetsWhole)
{
    // Routes 1 and 2 both hold a canvas on leg 1, so the check after storing shows whether the
    // deletion stays within route 1.
    fx.addCanvas(1, 1, 5.0, QStringLiteral("C1"), 9);
    fx.addRouteRow(2, QStringLiteral("Other"), 250000);
    fx.addCanvas(2, 1, 5.0, QStringLiteral("C1"), 4);
    // metres(-20) puts the target west of the leg, which must arrive as a longitude above 0.
    const PlacedTargets t = targets({{"C3/7", metres(5000), metres(-20)}}, PointKind::Canvas);
    // The last argument says whether positions are written; the result is the number of rows
    // stored.
    EXPECT_EQ(storeTargets(1, PointKind::Canvas, t.rows, true), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT RouteNr, LegNr, CanvasNr, Canvas, LegDistMap, Longitude > 0 FROM Canvas "
                                  "ORDER BY RouteNr")),
              QStringList({QStringLiteral("1|1|3|C7|20|1"), QStringLiteral("2|1|4|C1|5|0")}));
    // Without positions the columns keep their defaults.
    EXPECT_EQ(storeTargets(1, PointKind::Canvas, t.rows, false), 1);
    // Storing the same target a second time causes no key conflict, since the earlier row is
    // deleted first. The latitude of 0 shows that the position was left out.
    EXPECT_EQ(rows(QStringLiteral("SELECT Latitude FROM Canvas WHERE RouteNr = 1")), QStringList({QStringLiteral("0")}));

    // Two rows with one key: the database refuses, the earlier rows stay.
    std::vector<TargetRow> twice = {t.rows[0], t.rows[0]};
    EXPECT_THROW(storeTargets(1, PointKind::Canvas, twice, true), Error);
    // A count of 0 would mean that the deletion had outlived the failed insert; 1 shows that
    // deleting and inserting succeed or fail together.
    EXPECT_EQ(countRows(1, PointKind::Canvas), 1);

    // This photo on leg 2 must be gone after the import, although the new one lies on leg 1.
    fx.addPhoto(1, 2, 1, 3.0, 5);
    const PlacedTargets p = targets({{"P3/bridge", metres(5000), 0}}, PointKind::Photo);
    EXPECT_EQ(storeTargets(1, PointKind::Photo, p.rows, true), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT LegNr, PhotoNr, ImgNr, LegDistMap FROM Photo")),
              QStringList({QStringLiteral("1|3|0|20")}));
}

// ---- departure and arrival points --------------------------------------

TEST_F(PointImports, DepArrNamesGiveSortKeyAndRunway)
{
    struct Case {
        const char* name;
        int sortKey;
        int runway;
    } cases[] = {{"dp 2 / 27", 26, 27}, {"DP1/09", 21, 9}, {"AP3-9", 33, 9}, {"DP1 27", 25, 7}, {"AP4/27", 38, 27}};
    // In these cases the sort key is 20 for DP or 30 for AP, plus the point number, plus 4 when
    // the runway read is not the 9 passed in. "DP1/09" gives 20 + 1 = 21, and "AP4/27" gives 30 +
    // 4 + 4 = 38.
    for (const Case& c : cases) {
        const std::vector<KmlDepArr> d = readKmlDepArrPoints(kmlDocument({{c.name, 58.5, 15.25}}), 9, {});
        ASSERT_EQ(d.size(), 1u) << c.name;
        EXPECT_EQ(d[0].sortKey, c.sortKey) << c.name;
        EXPECT_EQ(d[0].runway, c.runway) << c.name;
        EXPECT_DOUBLE_EQ(d[0].lonWest, -15.25);
        EXPECT_DOUBLE_EQ(d[0].lat, 58.5);
    }
    // Point numbers run from 1 to 4. A name with another number, or with none, is passed over
    // without an error.
    for (const char* name : {"DPX/09", "DP5/09", "DP0/09", "Departure"})
        EXPECT_TRUE(readKmlDepArrPoints(kmlDocument({{name, 0, 0}}), 9, {}).empty()) << name;
    // A document named like a point does not end the import.
    EXPECT_EQ(readKmlDepArrPoints(kmlDocument({{"AP1/09", 0, 0}}, QStringLiteral("\n"), QStringLiteral("DP1.kml")), 9, {}).size(),
              1u);
    // Here the point itself is valid but its runway is not a number. That ends the import with an
    // error instead of passing the name over.
    EXPECT_THROW(readKmlDepArrPoints(kmlDocument({{"DP1/KML", 0, 0}}), 9, {}), Error);
}

// When the name carries no runway, the callback supplies it and the same key rule applies: 9 gives
// 21 and 27 gives 25.
TEST_F(PointImports, TypedRunwayDecidesTheSortKey)
{
    struct Case {
        const char* typed;
        int sortKey;
    } cases[] = {{"9", 21}, {"27", 25}};
    for (const Case& c : cases) {
        // Declared inside the loop so that each case proves on its own that the question was put
        // exactly once, with the point's name.
        QStringList asked;
        const std::vector<KmlDepArr> d =
            readKmlDepArrPoints(kmlDocument({{"DP1", 0, 0}}), 9, [&](const QString& point) -> std::optional<QString> {
                asked << point;
                return QString::fromLatin1(c.typed);
            });
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].sortKey, c.sortKey) << c.typed;
        EXPECT_EQ(asked, QStringList({QStringLiteral("DP1")}));
    }
    EXPECT_EQ(runwayQuestionText(QStringLiteral("DP1")), QStringLiteral("Runway is missing on DP1 enter runway No."));
    // Cancelled or empty: the import ends.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())})
        EXPECT_THROW(readKmlDepArrPoints(kmlDocument({{"DP1", 0, 0}}), 9, [&](const QString&) { return answer; }), Error);
}

TEST_F(PointImports, DepArrStoreIsAllOrNothing)
{
    // AP1 is the row that must survive the failed store and disappear with the successful one.
    fx.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 1}, {QStringLiteral("SortKey"), 31},
                                            {QStringLiteral("Point"), QStringLiteral("AP1")}});
    // Two points with one sort key: refused, the route keeps AP1.
    const std::vector<KmlDepArr> twice = readKmlDepArrPoints(kmlDocument({{"DP1/09", 0, 0}, {"DP1/9", 1, 1}}), 9, {});
    // "DP1/09" and "DP1/9" both become runway 9 and key 21. Reading accepts the pair; the clash
    // appears only when the rows are stored.
    EXPECT_THROW(storeDepArr(1, twice), Error);
    EXPECT_EQ(rows(QStringLiteral("SELECT SortKey FROM DepArr")), QStringList({QStringLiteral("31")}));
    const std::vector<KmlDepArr> d = readKmlDepArrPoints(kmlDocument({{"DP1/09", 58.5, 15.25}, {"AP2/27", 1, 1}}), 9, {});
    EXPECT_EQ(storeDepArr(1, d), 2);
    // AP2 on runway 27 gets 30 + 2 + 4 = 36. Imported points receive gate 1852 and altitude 0,
    // while MapTT stays empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT SortKey, Point, Runway, Gate, Altitude, MapTT FROM DepArr ORDER BY SortKey")),
              QStringList({QStringLiteral("21|DP1|9|1852|0|-"), QStringLiteral("36|AP2|27|1852|0|-")}));
}

TEST_F(PointImports, DepArrCopyAddsAndUpdatesTickedPoints)
{
    // Every call below passes the route number as latitude, so after a copy the latitude tells
    // which route a row came from.
    const auto point = [&](int route, int key, const char* name, double lat) {
        fx.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), route}, {QStringLiteral("SortKey"), key},
                                                {QStringLiteral("Point"), QLatin1String(name)},
                                                {QStringLiteral("Latitude"), lat}, {QStringLiteral("Runway"), 9},
                                                {QStringLiteral("Gate"), 500}});
    };
    fx.addRouteRow(3, QStringLiteral("Charlie"), 250000);
    fx.addRouteRow(2, QStringLiteral("Bravo"), 250000);
    point(1, 21, "DP1", 1.0);
    point(3, 21, "DP1", 3.0);
    point(3, 22, "DP2", 3.0);
    point(2, 22, "DP2", 2.0);
    point(2, 40, "AP9", 2.0);

    const std::vector<OtherDepArr> others = otherRoutesDepArr(1);
    // Route 1's own point is left out, and key 40 is listed although it belongs to no tick box.
    ASSERT_EQ(others.size(), 4u);
    EXPECT_EQ(others[0].routeNr, 3); // the lowest sort key first
    EXPECT_EQ(others[0].routeName, QStringLiteral("Charlie"));
    EXPECT_EQ(others[1].routeNr, 2); // equal keys by route
    // The list is ordered by sort key, but the source routes come in route order and each only
    // once.
    EXPECT_EQ(depArrSourceRoutes(others), std::vector<int>({2, 3}));
    // Keys 21 to 28 map to boxes 1 to 8 and keys 31 to 38 to boxes 9 to 16. Any other key gives 0,
    // meaning no box.
    EXPECT_EQ(depArrBox(21), 1);
    EXPECT_EQ(depArrBox(28), 8);
    EXPECT_EQ(depArrBox(31), 9);
    EXPECT_EQ(depArrBox(38), 16);
    for (int key : {20, 29, 30, 39, 40})
        EXPECT_EQ(depArrBox(key), 0) << key;

    // With false as last argument, points already on the route are kept: key 21 stays at latitude
    // 1, only 22 is added, and the result counts just that one.
    EXPECT_EQ(copyDepArr(1, 3, {21, 22}, false), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT SortKey, Latitude, Gate FROM DepArr WHERE RouteNr = 1 ORDER BY SortKey")),
              QStringList({QStringLiteral("21|1|500"), QStringLiteral("22|3|500")}));
    // With true the existing points are overwritten in place, so both count and the route still
    // has two rows.
    EXPECT_EQ(copyDepArr(1, 3, {21, 22}, true), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT SortKey, Latitude FROM DepArr WHERE RouteNr = 1 ORDER BY SortKey")),
              QStringList({QStringLiteral("21|3"), QStringLiteral("22|3")}));
    // Only ticked keys travel.
    EXPECT_EQ(copyDepArr(1, 2, {23}, true), 0);
    // Key 22 now comes from route 2 and replaces the copy from route 3. Key 23 gave 0 above
    // because route 2 has no such point.
    EXPECT_EQ(copyDepArr(1, 2, {22}, true), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Latitude FROM DepArr WHERE RouteNr = 1 AND SortKey = 22")),
              QStringList({QStringLiteral("2")}));
}

// ---- gates -------------------------------------------------------------

TEST_F(PointImports, GateNamesGiveSortKeyAndRunway)
{
    struct Case {
        const char* name;
        int sortKey;
        const char* legTT; // "-": empty
    } cases[] = {{"SG09", -1, "9"}, {"sg 09", -1, "9"}, {"SG27", 0, "27"}, {"LG09", 10, "9"}, {"LG27", 11, "27"},
                 {"SG", -1, "-"},   {"SG9", -1, "-"},   {"SGATE1", -1, "-"}, {"LG", 10, "-"}, {"SG18", 0, "18"}};
    for (const Case& c : cases) {
        // On runway 9 a gate takes the first key of its pair, -1 for SG or 10 for LG, unless a
        // two-digit runway in its name points elsewhere: "SG27" gives 0 and "LG27" gives 11. With
        // fewer than two digits, as in "SG9", the course stays empty and the first key is used.
        const std::vector<GateRow> g = readGateRows(kmlDocument({{c.name, 0, 0}}), 9);
        ASSERT_EQ(g.size(), 1u) << c.name;
        EXPECT_EQ(g[0].sortKey, c.sortKey) << c.name;
        EXPECT_EQ(g[0].legTT.isNull() ? QStringLiteral("-") : g[0].legTT.toString(), QLatin1String(c.legTT)) << c.name;
    }
    EXPECT_TRUE(readGateRows(kmlDocument({{"Start", 0, 0}, {"TPX", 0, 0}}), 9).empty());
    // A route file's other points are passed over, a gate's description kept.
    const std::vector<GateRow> g = readGateRows(kmlDocument({{"SP", 0, 0}, {"LG27", 1, 2, "Grass strip"}}), 9);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].description.value_or(QString()), QStringLiteral("Grass strip"));
    // The document name "SG route" adds no row here, although fileNamesAny does count it.
    EXPECT_EQ(readGateRows(kmlDocument({{"LG", 0, 0}}, QStringLiteral("\n"), QStringLiteral("SG route")), 9).size(), 1u);
}

TEST_F(PointImports, GatesAreReplacedWholeOrNotAtAll)
{
    // The latitude 0.5 marks the old gate, so the check after the failed import can tell it from
    // the file's gates at 0.
    fx.addWaypoint(1, -1, QStringLiteral("SG"), 0.5, 0.5, {{QStringLiteral("LegTT"), 9.0}});
    // SG18 and SG36 both take key 0 on runway 9: the import fails whole.
    EXPECT_THROW(storeGates(1, readGateRows(kmlDocument({{"SG18", 0, 0}, {"SG36", 0, 0}}), 9)), Error);
    EXPECT_EQ(rows(QStringLiteral("SELECT WpSortKey, Latitude FROM Waypoint WHERE RouteNr = 1 AND WpSortKey < 1")),
              QStringList({QStringLiteral("-1|0.5")}));

    EXPECT_EQ(storeGates(1, readGateRows(kmlDocument({{"SG09", 58.25, 16.5, "Main"}, {"LG27", 1, 2}}), 9)), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT WpSortKey, Waypoint, Latitude, Longitude, LegTT, Timed, Altitude, Description "
                                  "FROM Waypoint WHERE RouteNr = 1 AND (WpSortKey < 1 OR WpSortKey > 9) "
                                  "ORDER BY WpSortKey")),
              QStringList({QStringLiteral("-1|SG|58.25|-16.5|9|1|0|Main"), QStringLiteral("11|LG|1|-2|27|1|0|-")}));
    // The route's other points are kept.
    EXPECT_EQ(countRows(1, PointKind::Gate), 2);
    // The four points of the route plus the two new gates.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Waypoint WHERE RouteNr = 1")), QStringList({QStringLiteral("6")}));
}

TEST_F(PointImports, GateCopyTakesTheLowestOtherRouteWithoutDescription)
{
    for (int r : {2, 3})
        fx.addRouteRow(r, QStringLiteral("Route %1").arg(r), 250000);
    // Route 3 comes before route 2, and route 2's landing gate before its start gate, so insertion
    // order cannot produce the expected result.
    fx.addWaypoint(3, -1, QStringLiteral("SG"), 3, 3);
    fx.addWaypoint(2, 10, QStringLiteral("LG"), 2, 2, {{QStringLiteral("MapLegDist"), 150.0}});
    fx.addWaypoint(2, -1, QStringLiteral("SG"), 2, 2, {{QStringLiteral("LegTT"), 27.0}});
    // Route 1's own gate has key 0, which neither source gate uses. It has to vanish through the
    // deletion, not through being overwritten.
    fx.addWaypoint(1, 0, QStringLiteral("SG"), 1, 1);

    const std::vector<GateRow> list = gateList();
    ASSERT_EQ(list.size(), 4u);
    // Asserted before the result is dereferenced below, since there may be no source.
    ASSERT_TRUE(gateSource(list, 1));
    EXPECT_EQ(gateSource(list, 1)->routeNr, 2);
    EXPECT_EQ(gateSource(list, 1)->routeName, QStringLiteral("Route 2"));
    EXPECT_EQ(gateSource(list, 2)->routeNr, 1);
    // The first entry is route 1's own gate, and a route is never its own source.
    EXPECT_FALSE(gateSource({list[0]}, 1));

    std::vector<GateRow> source;
    for (const GateRow& g : list)
        if (g.routeNr == 2)
            source.push_back(g);
    // A copy keeps the source's sort key as it is: the start gate stays at -1 with course 27,
    // though a file name "SG27" would have given key 0.
    EXPECT_EQ(storeGates(1, source, false), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT WpSortKey, Latitude, LegTT, MapLegDist, Timed, Description FROM Waypoint "
                                  "WHERE RouteNr = 1 AND (WpSortKey < 1 OR WpSortKey > 9) ORDER BY WpSortKey")),
              QStringList({QStringLiteral("-1|2|27|-|1|-"), QStringLiteral("10|2|-|150|1|-")}));
}

// The doors of this file that write a leg distance, a gate width or a
// course ask the rule every writer of the column asks: a target whose map
// distance would reach past its leg is not placed, a copied width or course
// the rule refuses is named and nothing is written.
TEST_F(PointImports, EveryDoorAsksTheRulesOfItsColumns)
{
    // Leg 1 is 10 NM, 74.08 mm at 1:250 000: 18 515 m along is 74.06 mm,
    // which would be stored as 74.1, beyond the leg.
    const PlacedTargets past = targets({{"C3", metres(18515), 0}}, PointKind::Canvas);
    EXPECT_TRUE(past.rows.empty());
    EXPECT_TRUE(past.refused.contains(QStringLiteral("C3")));
    // 18 500 m is exactly 74.0 mm, which rounding leaves within the leg, so the target is placed.
    const PlacedTargets inside = targets({{"C3", metres(18500), 0}}, PointKind::Canvas);
    ASSERT_EQ(inside.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(inside.rows[0].legDistMap, 74.0);

    fx.addRouteRow(2, QStringLiteral("Bravo"), 250000);
    // Each point breaks a different rule: DP1 has a negative gate width, while DP2 has a valid
    // width but a course of 400.
    fx.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 2}, {QStringLiteral("SortKey"), 21},
                                            {QStringLiteral("Point"), QStringLiteral("DP1")},
                                            {QStringLiteral("Gate"), -500.0}});
    fx.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 2}, {QStringLiteral("SortKey"), 22},
                                            {QStringLiteral("Point"), QStringLiteral("DP2")},
                                            {QStringLiteral("Gate"), 500.0}, {QStringLiteral("MapTT"), 400.0}});
    // The points are copied one at a time so that the refusal of the first cannot hide that of the
    // second.
    for (int key : {21, 22}) {
        try {
            copyDepArr(1, 2, {key}, true);
            ADD_FAILURE() << key << ": copied";
        } catch (const RouteValueRefused& e) {
            // Only the start of the text is compared, because the column and reason differ between
            // the two points.
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Nothing was copied from route 2:\nDepArr point %1, column ")
                                                       .arg(key)))
                << e.description().toStdString();
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM DepArr WHERE RouteNr = 1")), QStringList({QStringLiteral("0")}));

    fx.addWaypoint(2, 10, QStringLiteral("LG"), 2, 2, {{QStringLiteral("MapLegDist"), -150.0}});
    std::vector<GateRow> source;
    for (const GateRow& g : gateList())
        if (g.routeNr == 2)
            source.push_back(g);
    // The refusal has to name the point, the column and the reason, so the whole text is compared.
    try {
        storeGates(1, source, false);
        ADD_FAILURE() << "a gate width below 0 was copied";
    } catch (const RouteValueRefused& e) {
        EXPECT_EQ(e.description(), QStringLiteral("No gate was stored:\nWaypoint point 10, column MapLegDist: Gate width "
                                                  "cannot be negative.\nEnter the gate width in "
                                                  "meters."));
    }
    // The refusal must come without a partial write: no landing gate may have reached route 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Waypoint WHERE RouteNr = 1 AND WpSortKey > 9")),
              QStringList({QStringLiteral("0")}));
}

} // namespace
