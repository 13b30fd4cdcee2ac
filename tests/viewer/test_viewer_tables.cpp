// The viewer's computations on the edge cases of their rules, as tables.
#include "AlphaFixture.h"

#include "common/Locale.h"
#include "database/Globals.h"
#include "support/EquatorFlight.h"
#include "support/ThrownError.h"
#include "navigation/modAvFormulas.h"
#include "viewer/ViewerDraw.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/ViewerLoad.h"
#include "viewer/ViewerPassages.h"

#include <QImage>
#include <QPainter>
#include <QTime>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::viewer;
using namespace orvane::test;

namespace {

// A route point at 0°/0° with its leg flown east, and track rows given as
// metres along and to the side of that leg.
ViewerData equatorPoint(const std::vector<std::pair<double, double>>& rows)
{
    ViewerData d;
    d.mvarRoute = makeTable(1, rc::Columns);
    d.mvarRoute[0][rc::Lat] = 0.0;
    d.mvarRoute[0][rc::Lon] = 0.0;
    d.mvarRoute[0][rc::Track] = 90.0;
    // Row 0 is a placeholder, so the given rows are numbered from 1 and a result of 0 can mean
    // that nothing was found.
    d.mvarTrack.push_back(TrackRow{});
    for (const auto& [along, cross] : rows) {
        TrackRow t;
        t.empty = false;
        // The leg runs east, so a positive sideways distance lies south of it, to the right. On
        // the equator a degree of longitude is as long as a degree of latitude, which lets one
        // conversion serve both.
        t.lat = -metresToDeg(cross);
        t.lon = metresToDeg(along);
        d.mvarTrack.push_back(t);
    }
    // The count leaves out the placeholder row.
    d.mlngTrackCount = qint32(rows.size());
    return d;
}

} // namespace

TEST(ViewerFindWp, PassageAndBlockingRules)
{
    // The expected value is the number of the row taken as the passage, or 0 for none. The limits
    // named in the cases apply to the second number of each pair, the distance to the side.
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> rows;
        QString circling;
        qint32 expected;
    };
    // The circling text gives the decimals kept before the comparison with 962 m. So 962.04
    // becomes 962.0 with "1" and passes, but stays 962.04 with "2" and fails; 962.4 becomes 962
    // with "0". A row beyond the line and more than 1852 m off blocks later ones. Going back
    // behind the line lifts that block in the 3704 m case, but not where a near row beyond the
    // line came before the far one.
    const Case cases[] = {
        {"first row beyond the line within 962 m", {{-100, 0}, {50, 500}, {80, 0}}, "1", 2},
        {"a row on the line does not count", {{0, 0}, {50, 0}}, "1", 2},
        {"962 m counts", {{-10, 0}, {10, 962}}, "1", 2},
        {"962.04 m rounds to 962.0", {{-10, 0}, {10, 962.04}}, "1", 2},
        {"962.04 m kept to 2 decimals", {{-10, 0}, {10, 962.04}}, "2", 0},
        {"1852 m is near, not far", {{10, 1852}, {20, 500}}, "1", 2},
        {"beyond 1852 m blocks", {{10, 1853}, {20, 500}}, "1", 0},
        {"far, back behind the line, then within", {{10, 3704}, {-10, 1000}, {10, 500}}, "1", 3},
        {"near, returned, far: the block stays", {{10, 1000}, {-10, 500}, {10, 3000}, {-10, 500}, {20, 100}}, "1", 0},
        {"whole metres with Circling 0", {{-10, 0}, {10, 962.4}}, "0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Diagnostics diag;
        EXPECT_EQ(FindWp(equatorPoint(c.rows), 0, 1, c.circling, &diag), c.expected);
        EXPECT_TRUE(diag.empty());
    }
    // A start beyond the last row examines nothing.
    EXPECT_EQ(FindWp(equatorPoint({{10, 0}}), 0, 5, QStringLiteral("1")), 0);
    // A setting that is no number, or below 0, ends the search in its box.
    for (const auto& [text, number] : {std::pair{QStringLiteral("x"), 13L}, std::pair{QStringLiteral("-1"), 5L}}) {
        Diagnostics diag;
        EXPECT_EQ(FindWp(equatorPoint({{10, 0}}), 0, 1, text, &diag), 0);
        ASSERT_EQ(diag.size(), 1u);
        EXPECT_EQ(diag[0].title, QStringLiteral("frmResult/FindWp"));
        EXPECT_EQ(diag[0].number, number);
    }
}

TEST(ViewerHitTest, SquaresAndTheLastHitWins)
{
    // The two points are 100 apart, so with the wider square there is one column, x = 1050, that
    // touches both.
    const PlotList plot{{1000, 2000, 0, 0, 0, 0, 1}, {1100, 2000, 0, 0, 0, 0, 2}};
    struct Case {
        double x, y, half;
        int expected;
    };
    // The edges belong to the square: 16 off is a hit and 16.5 is not. At (1050, 1950) both points
    // are exactly 50 away on x, and the later one wins. At x = 1051 the first is 51 away and drops
    // out.
    const Case cases[] = {{1016, 2016, MapHitHalf, 1},  {1016.5, 2000, MapHitHalf, 0}, {1050, 1950, ViewHitHalf, 2},
                          {1051, 2000, ViewHitHalf, 2}, {949, 2000, ViewHitHalf, 0},   {1050, 2051, ViewHitHalf, 0},
                          {1000, 2000, ViewHitHalf, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(hitTest(plot, c.x, c.y, c.half), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(hitTest({}, 0, 0, 50), 0);
}

TEST(ViewerInfoFrame, CaptionsOfAPoint)
{
    // The captions are formatted by the user locale, so it is fixed before anything is compared.
    setUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const PlotPoint p{0, 0, 14 * 3600 + 5 * 60 + 37, 59.5, 17.25, 1500, 17};
    const auto captions = infoCaptions(p);
    EXPECT_EQ(captions[0], QStringLiteral("Point nr 17"));
    EXPECT_EQ(captions[1], QStringLiteral("Time ") + timeText(p.Time));
    // Only minutes and seconds are looked for, since the hour of 14:05:37 may be written on a
    // 12-hour clock.
    EXPECT_TRUE(captions[1].contains(QStringLiteral("05:37")));
    EXPECT_EQ(captions[2], QStringLiteral("Altitude 1500"));
    EXPECT_EQ(captions[3], QStringLiteral("Latitide 59° 30'"));
    EXPECT_EQ(captions[4], QStringLiteral("Longitude 17° 15'"));
    // Degrees and minutes are cut from the signed value, so both parts carry the minus sign.
    EXPECT_EQ(degreesMinutes(-12.5), QStringLiteral("-12° -30'"));
    // The minutes come to 59.999994, which rounds to 60 at four decimals. They must carry into the
    // degrees and not print as 59° 60'.
    EXPECT_EQ(degreesMinutes(59.9999999), QStringLiteral("60° 0'"));
    // The whole degrees are 0 and show no sign, so the minus survives in the minutes alone:
    // 0.123456 × 60 = 7.40736, shown as 7.4074.
    EXPECT_EQ(degreesMinutes(-0.123456), QStringLiteral("0° -7.4074'"));
    setUserLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(degreesMinutes(12.123456), QStringLiteral("12° 7,4074'"));
    // The locale is shared by the whole program, and later tests must not inherit the Swedish
    // decimal comma.
    resetUserLocale();
}

TEST(ViewerLayout, TheRestoredWindowOfTheExample)
{
    const ViewerLayout l = viewerLayout(10100, 8860);
    EXPECT_EQ(l.tree, QRectF(0, 360, 2625, 7960));
    EXPECT_EQ(l.caption, QRectF(2625, 360, 7335, 300));
    EXPECT_EQ(l.captionPoints, 10);
    EXPECT_EQ(l.tabStrip, QRectF(2625, 660, 7225, 7670));
    EXPECT_EQ(l.view, QRectF(2665, 1010, 7145, 7280));
    // Waypoint thumbnails stand four across and three down, and the side is the smaller fit: 7145
    // / 4 = 1786.25 against 7280 / 3 = 2426.67.
    EXPECT_DOUBLE_EQ(l.wpSide, 1786.25);
    EXPECT_DOUBLE_EQ(l.dapSide, 1786.25);
    // Five by five here: 7145 / 5 = 1429 is smaller than 7280 / 5 = 1456.
    EXPECT_DOUBLE_EQ(l.scSide, 1429);
    EXPECT_DOUBLE_EQ(l.expandedSide, 7145);
    EXPECT_EQ(l.profile, QSizeF(7145, 7280));
    // Thumbnails are numbered from 0, row by row. Number 10 is 2 × 4 + 2, the third column of the
    // third row; number 24 below is 4 × 5 + 4, the last of its grid.
    EXPECT_EQ(l.wpThumb(10), QRectF(2 * 1786.25, 2 * 1786.25, 1786.25, 1786.25));
    EXPECT_EQ(l.scThumb(24), QRectF(4 * 1429, 4 * 1429, 1429, 1429));
    EXPECT_EQ(viewerLayout(9264, 8860).captionPoints, 8);
    // A wide view: thumbnails by the height.
    const ViewerLayout wide = viewAreaLayout(9000, 3000, QSizeF(9000, 3000));
    // Now the height decides: 3000 / 3 = 1000 is less than 9000 / 4 = 2250, and 3000 / 5 = 600 is
    // less than 9000 / 5 = 1800.
    EXPECT_DOUBLE_EQ(wide.wpSide, 1000);
    EXPECT_DOUBLE_EQ(wide.scSide, 600);
    EXPECT_DOUBLE_EQ(wide.expandedSide, 3000);
}

TEST(ViewerMapRules, TrackWindowEdgesAndCircleRadii)
{
    const int to = 36000, fp = 40000;
    // The window is open at its start and closed at its end: exactly 60 s before the first time is
    // outside, exactly 900 s after the second is inside.
    EXPECT_FALSE(inMapWindow(to - 60, to, fp));
    EXPECT_TRUE(inMapWindow(to - 59, to, fp));
    EXPECT_TRUE(inMapWindow(fp + 900, to, fp));
    EXPECT_FALSE(inMapWindow(fp + 901, to, fp));
    // Both sides of each change are listed: 10 up to step 2, 20 for 3 and 4, 30 from 5. A negative
    // step gets the smallest circle.
    const std::pair<int, int> radii[] = {{-4, 10}, {0, 10}, {2, 10}, {3, 20}, {4, 20}, {5, 30}, {7, 30}};
    for (const auto& [step, r] : radii)
        EXPECT_EQ(trackCircleRadius(step), r) << step;
    EXPECT_EQ(trackColour(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(trackColour(0, 4), QColor(0, 0, 255));
}

TEST(ViewerZoom, LevelsAndSelection)
{
    // The level is the view's side over the selected side, rounded to a whole number with halves
    // going to the even one.
    EXPECT_EQ(zoomLevelForSelection(3000, 600), 5);
    EXPECT_EQ(zoomLevelForSelection(3000, 1200), 2);  // 2.5 to the even 2
    EXPECT_EQ(zoomLevelForSelection(3000, 1), 3000);
    // Selected sides of 600 and 300 stand for levels 5 and 10. Zooming out turns them into 4 and
    // 8, and zooming in turns 5 into 7.
    EXPECT_EQ(zoomOutLevel(3000, 600), 4);
    EXPECT_EQ(zoomOutLevel(3000, 300), 8);
    EXPECT_EQ(zoomInLevel(3000, 600), 7);
    // A square must be drawn rightwards and down from its first corner. One step left or up gives
    // no selection, while a drag of no length gives an empty square.
    EXPECT_FALSE(selectionSquare(1000, 800, 999, 900));
    EXPECT_FALSE(selectionSquare(1000, 800, 1200, 799));
    EXPECT_EQ(*selectionSquare(1000, 800, 1000, 800), QRectF(1000, 800, 0, 0));
    // A side of 0 has no level. The empty square accepted above therefore must not reach this
    // function unchecked.
    EXPECT_THROW(zoomLevelForSelection(3000, 0), Error);
    EXPECT_THROW(zoomLevelForSelection(100000, 1), Error);
}

TEST(ViewerTimeDeviation, PenaltyOfASecondsDeviation)
{
    struct Case {
        float e;
        float penalty;
    };
    // Two seconds either way are free and the rest is charged at the given rate: 2.5 gives (2.5 -
    // 2) × 3 = 1.5, and -40 gives (40 - 2) × 3 = 114.
    for (const Case& c : {Case{2.0f, 0}, Case{-2.0f, 0}, Case{2.5f, 1.5f}, Case{-40, 114}, Case{0, 0}})
        EXPECT_FLOAT_EQ(secondsPenalty(c.e, 3), c.penalty) << c.e;
    EXPECT_FLOAT_EQ(secondsPenalty(40, 0), 0);
}

TEST(ViewerCheckpoint, ThumbnailAndEnlargedWindows)
{
    ViewerData d;
    d.mvarRoute = makeTable(2, rc::Columns);
    d.mvarRoute[1][rc::ProcTurn] = 0;
    d.mvarSC = makeTable(1, sc::Columns);
    // The checkpoint's longitude is -18 and the track's is 18, yet both mean the same place: route
    // data counts east as negative, track data as positive.
    d.mvarSC[0] = {1, 1, 60.0, -18.0, 90.0, 1.0, 1.0, 0.0};
    d.mbolScLoaded = true;
    d.mintScCount = 1;
    d.toSecond = 36000;
    d.mintTimeToRoute = 0;
    d.mvarTrack.push_back(TrackRow{});
    // All points share one position, so time alone decides which are drawn. They become rows 1 to
    // 11 behind the placeholder, and row 4 is the passing moment.
    for (int dt : {-181, -180, -179, 0, 179, 180, 181, 200, 239, 240, 241}) {
        TrackRow t;
        t.empty = false;
        t.lat = 60;
        t.lon = 18;
        t.second = 36000 + dt;
        d.mvarTrack.push_back(t);
    }
    d.mlngTrackCount = 11;
    // Draws the enlarged view and returns the row numbers plotted. It holds the data by reference,
    // so the later change of the procedure turn shows in the next call.
    const auto positions = [&] {
        QImage img(200, 200, QImage::Format_RGB32);
        QPainter p(&img);
        DrawOutcome out;
        EXPECT_TRUE(Sc_Expand(p, d, ViewState(), QSizeF(3000, 3000), 0, out));
        EXPECT_EQ(out.pointName, QStringLiteral("SC 1/1"));
        std::vector<int> pos;
        for (const PlotPoint& pt : out.plot)
            pos.push_back(pt.Pos);
        return pos;
    };
    // From after t − 3 min to the first point at or after t + 3 min.
    EXPECT_EQ(positions(), (std::vector<int>{3, 4, 5, 6}));
    // With a procedure turn at the leg's end the scan goes on a minute longer.
    d.mvarRoute[1][rc::ProcTurn] = 60;
    // The limit moves from 180 to 240 s after the passage. Row 10 is the first to reach it and is
    // still included; row 11 at 241 s is not.
    EXPECT_EQ(positions(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    const ScTimes t = scPassingTime(d, 0, 1);
    EXPECT_EQ(t.t, 36000);
    // One minute of its own and one for the procedure turn: 36120.
    EXPECT_EQ(t.end, 36000 + 60 + 60);
    // Without a take-off time the view fails as the empty time would.
    d.toSecond.reset();
    EXPECT_THROW(scPassingTime(d, 0, 1), Error);
}

namespace {

// Route 2 "Gates": start gates for runways 9 (key -1) and 27 (key 0), SP, a
// leg due north to TP1, turns of 90° at TP1 and 91° at TP2, FP, landing
// gates for 9 (key 10) and 27 (key 11).
void writeGateRoute(testsupport::CompetitionFixture& fx, bool withCompetition = true)
{
    // Left out when another route's data has already brought a competition and its competitors.
    if (withCompetition) {
        fx.addCompetition(QStringLiteral("Gate Cup"), 9);
        fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Alm"));
    }
    fx.addRouteRow(2, QStringLiteral("Gates"), 250000, {{QStringLiteral("OptLegDist"), false},
                                                        {QStringLiteral("OptSG"), true},
                                                        {QStringLiteral("OptLG"), true},
                                                        {QStringLiteral("RouteDist"), 25.0}});
    // Longitudes are stored with east negative: TP2 at -18.20 lies east of TP1 at -18.00, in line
    // with its leg track of 90.
    const auto wp = [&](int key, const char* name, double lat, double lon, QVariant legTT, double legDist,
                        double mapLegDist = 0) {
        fx.addWaypoint(2, key, QLatin1String(name), lat, lon,
                       {{QStringLiteral("LegTT"), legTT}, {QStringLiteral("LegDist"), legDist},
                        {QStringLiteral("MapLegDist"), mapLegDist}, {QStringLiteral("Altitude"), 700},
                        {QStringLiteral("MaxAlt"), 2000}});
    };
    wp(-1, "SG", 58.99, -18.00, 9, 0);
    wp(0, "SG", 58.99, -18.02, 27, 0);
    wp(1, "SP", 59.00, -18.00, 0.0, 0);
    wp(2, "TP1", 59.10, -18.00, 0.0, 6);
    wp(3, "TP2", 59.10, -18.20, 90.0, 6.2);
    wp(9, "FP", 59.00, -18.21, 181.0, 6);
    // The last argument is the gate's full width. The loader keeps half of it, so 1000 and 2000
    // come back as 500 and 1000.
    wp(10, "LG", 58.98, -18.10, 9, 0, 1000);
    wp(11, "LG", 58.97, -18.12, 27, 0, 2000);
    fx.addNavTest(2, 2);
    fx.addStartListEntry(2, 1, 1, QTime(10, 0), QTime(10, 30), 0, 0);
    fx.reconnect();
}

} // namespace

TEST(ViewerRouteLoad, GateChoicesCoursesTurnsAndSchema)
{
    testsupport::CompetitionFixture fx;
    writeGateRoute(fx);
    struct Case {
        int runway;
        double sgLon;
        double lgLat;
        double lgHalf;
    };
    // The runway picks one gate of each pair: 27 takes the rows with keys 0 and 11, 9 those with
    // keys -1 and 10.
    for (const Case& c : {Case{27, -18.02, 58.97, 1000}, Case{9, -18.00, 58.98, 500}}) {
        SCOPED_TRACE(c.runway);
        ViewerData d;
        Diagnostics diag;
        ASSERT_TRUE(Load_RouteData(d, {2, QSizeF(7145, 7280), false, c.runway}, &diag));
        // SP is the third of the eight waypoints written. Both start gates leave the table and one
        // landing gate remains, so the six rows are SP, TP1, TP2, FP, the landing gate and a blank
        // one.
        EXPECT_EQ(d.mintWpOffset, 3);
        EXPECT_EQ(d.mintWpCount, 8);
        ASSERT_EQ(d.mvarRoute.size(), 6u);
        EXPECT_EQ(cellText(d.mvarRoute, 0, rc::Name), QStringLiteral("SP"));
        EXPECT_TRUE(d.hasStartGate);
        EXPECT_DOUBLE_EQ(d.mdblSgLon, c.sgLon);
        // The landing-gate row keeps key 10 and takes the chosen gate's place.
        EXPECT_EQ(num(d.mvarRoute[4][rc::SortKey]), 10);
        EXPECT_DOUBLE_EQ(num(d.mvarRoute[4][rc::Lat]), c.lgLat);
        EXPECT_DOUBLE_EQ(num(d.mvarRoute[4][rc::LegLen]), c.lgHalf);
        EXPECT_DOUBLE_EQ(d.mdblLgLat, c.lgLat);
        EXPECT_TRUE(isEmptyCell(d.mvarRoute[5][rc::SortKey]));
        // Due north: 360, not 0. Turns of 90° and 91°.
        EXPECT_DOUBLE_EQ(num(d.mvarRoute[1][rc::Course]), 360);
        // A turn must be sharper than 90° to earn the 60 s: north to 90 earns none, 90 to 181
        // does.
        EXPECT_EQ(num(d.mvarRoute[1][rc::ProcTurn]), 0);
        EXPECT_EQ(num(d.mvarRoute[2][rc::ProcTurn]), 60);
        // The leg lengths add up along the route, with 1 on top: 19.2 at FP.
        EXPECT_NEAR(num(d.mvarRoute[3][rc::Profile]), 6 + 6.2 + 6 + 1, 1e-9);
        EXPECT_EQ(num(d.mvarRoute[3][rc::MaxAlt]), 2000);
        EXPECT_TRUE(d.options.OptSG);
        EXPECT_TRUE(gbolOptLG);
    }
    // A database of schema 2.7.0: minimum altitudes only, no altitude options.
    const QString version = gstrDbVersion;
    // The loader takes the schema version from this global, so the load has to run between the
    // change and the restore.
    gstrDbVersion = QStringLiteral("2.7.0");
    ViewerData old;
    ASSERT_TRUE(Load_RouteData(old, {2, QSizeF(7145, 7280), false, 9}));
    gstrDbVersion = version;
    EXPECT_EQ(num(old.mvarRoute[1][rc::MinAlt]), 700);
    // The waypoint rows do hold a MaxAlt of 2000, so an empty cell proves that the column was not
    // used under the older schema.
    EXPECT_TRUE(isEmptyCell(old.mvarRoute[1][rc::MaxAlt]));
    EXPECT_FALSE(old.options.OptAlt);
    EXPECT_EQ(old.mintRouteMaxAlt, 0);
}

TEST(ViewerRouteLoad, NothingCarriesToTheNextRoute)
{
    testsupport::CompetitionFixture fx;
    writeAlpha(fx, {});
    writeGateRoute(fx, false);  // route 2 and test 2 beside Alpha
    // One object serves both loads on purpose: Alpha has no start gate, and the flag left by route
    // 2 must be cleared.
    ViewerData d;
    ASSERT_TRUE(Load_RouteData(d, {2, QSizeF(7145, 7280), false, 9}));
    ASSERT_TRUE(d.hasStartGate);
    ASSERT_TRUE(Load_RouteData(d, {1, QSizeF(7145, 7280), false, 9}));
    EXPECT_FALSE(d.hasStartGate);
    EXPECT_EQ(d.mintScCount, 1);
    // A test the list does not hold fails in the loader's box.
    Diagnostics diag;
    EXPECT_FALSE(Load_RouteData(d, {99, QSizeF(7145, 7280), false, 9}, &diag));
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, QStringLiteral("frmResult/Load_RouteData"));
}

namespace {

// Route and test n: SP, TP1 and FP 6 NM apart, due east along one parallel
// or due north along one meridian.
void writeStraightRoute(testsupport::CompetitionFixture& fx, int n, bool east)
{
    fx.addRouteRow(n, east ? QStringLiteral("East") : QStringLiteral("North"), 250000,
                   {{QStringLiteral("OptLegDist"), false}, {QStringLiteral("RouteDist"), 12.0}});
    const char* names[] = {"SP", "TP1", "FP"};
    const int keys[] = {1, 2, 9};
    // A tenth of a degree of latitude is 6 NM. Near 59° north two tenths of longitude are about as
    // long, and they are subtracted because east is negative. SP has no leg before it, so its
    // course and distance stay null.
    for (int i = 0; i < 3; ++i)
        fx.addWaypoint(n, keys[i], QLatin1String(names[i]), east ? 59.0 : 59.0 + 0.1 * i, east ? -18.0 - 0.2 * i : -18.0,
                       {{QStringLiteral("LegTT"), i == 0 ? QVariant() : QVariant(east ? 90.0 : 360.0)},
                        {QStringLiteral("LegDist"), i == 0 ? QVariant() : QVariant(6.0)}});
    fx.addNavTest(n, n);
}

} // namespace

TEST(ViewerMapFit, ARouteOnOneParallelOrMeridianIsFittedByTheOtherAxis)
{
    const double W = 7145, H = 7280;
    // The 1.15 leaves a margin round the route. At latitude 60 a degree of longitude is half as
    // long, which doubles the scale by width: about 24852 against 12661 by height, so the height
    // wins when both spans are given.
    const double byWidth = W / 0.5 / 1.15 / std::cos(60 * Pi / 180), byHeight = H / 0.5 / 1.15;
    struct Case {
        const char* what;
        double latSpan, lonSpan, scale;
    };
    for (const Case& c : {Case{"one latitude: the width", 0, 0.5, byWidth},
                          Case{"one longitude: the height", 0.5, 0, byHeight},
                          Case{"both spans: the smaller fit", 0.5, 0.5, std::min(byWidth, byHeight)}}) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(fitMap(W, H, c.latSpan, c.lonSpan, 60).scale, c.scale);
    }
    // With no span on either axis there is nothing to fit, and error 11, division by zero, comes
    // through.
    EXPECT_EQ(thrownErrorNumber([&] { fitMap(W, H, 0, 0, 60); }), 11);

    // Loaded from the file: the route spans the fitted axis less the margin,
    // and a click recentres the map.
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    writeStraightRoute(fx, 3, true);
    writeStraightRoute(fx, 4, false);
    fx.reconnect();
    for (const bool east : {true, false}) {
        SCOPED_TRACE(east ? "due east" : "due north");
        ViewerData d;
        Diagnostics diag;
        ASSERT_TRUE(Load_RouteData(d, {east ? 3.0 : 4.0, QSizeF(W, H), false, 9}, &diag));
        EXPECT_TRUE(diag.empty());
        ASSERT_EQ(d.mvarRoute.size(), 3u);
        EXPECT_EQ(east ? d.mdblLatSpan : d.mdblLonSpan, 0);
        EXPECT_TRUE(std::isfinite(d.mdblScale));
        // The axis without a span must not take part, as its own fit would divide by zero.
        EXPECT_EQ(d.mdblScale, east ? d.mdblScaleWidth : d.mdblScaleHeight);
        const MapProjection proj = routeProjection(d.mdblCenterLat, d.mdblCenterLon, d.mdblScale, W, H);
        const QPointF first = proj.project(num(d.mvarRoute[0][rc::Lat]), num(d.mvarRoute[0][rc::Lon]));
        const QPointF last = proj.project(num(d.mvarRoute[2][rc::Lat]), num(d.mvarRoute[2][rc::Lon]));
        // Eastwards x grows although the stored longitudes fall, and northwards y shrinks, hence
        // the swapped difference. The route fills 1 / 1.15, about 87 %, of its axis.
        if (east)
            EXPECT_NEAR(last.x() - first.x(), W / 1.15, W * 0.01);
        else
            EXPECT_NEAR(first.y() - last.y(), H / 1.15, 1e-6);
        const double lat = d.mdblCenterLat, lon = d.mdblCenterLon;
        // A click in the upper left quarter moves the centre north and west, and both raise the
        // stored values. The limits of 0.2° and 0.4° are the routes' full lengths, so a larger
        // jump fails.
        recentre(d, W, H, 0, W / 4, H / 4);
        EXPECT_GT(d.mdblCenterLat, lat);
        EXPECT_GT(d.mdblCenterLon, lon);
        EXPECT_LT(d.mdblCenterLat - lat, 0.2);
        EXPECT_LT(d.mdblCenterLon - lon, 0.4);
    }
}

TEST(ViewerTrackLoad, DepartureAndArrivalBounds)
{
    testsupport::CompetitionFixture fx;
    writeAlpha(fx, {});
    struct Case {
        const char* what;
        int firstSecond;
        int count;
        qint32 depFirst, depLast, arrFirst, arrLast;
    };
    // Take-off 10:30:00, SP 10:35:00, FP 10:58:01, TimeToLG 0; a point a minute.
    const Case cases[] = {{"from 10:28", 10 * 3600 + 28 * 60, 40, 3, 8, 32, 40},
                          {"all before take-off", 10 * 3600, 20, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Points of the case before would otherwise mix with the new ones.
        fx.db().execute(QStringLiteral("DELETE FROM Track"));
        std::vector<FlownPoint> pts;
        for (int i = 0; i < c.count; ++i)
            pts.push_back({c.firstSecond + 60 * i, 57.7, 12.0, 1000});
        writeFlown(fx, 1, 2, pts);
        ViewerData d;
        ASSERT_EQ(Load_TrackData(d, QStringLiteral("1"), QStringLiteral("2")), c.count);
        EXPECT_EQ(d.mintDepFirstRow, c.depFirst);
        EXPECT_EQ(d.mintDepLastRow, c.depLast);
        EXPECT_EQ(d.mintArrFirstRow, c.arrFirst);
        EXPECT_EQ(d.mintArrLastRow, c.arrLast);
        EXPECT_EQ(d.mstrStartRw, QString());
    }
    // A competitor without track: the box, and nothing changes.
    ViewerData d;
    // The box takes the competitor's name from this field, so it is set by hand before the call.
    d.mstrCompName = QStringLiteral("Alm Anna");
    Diagnostics diag;
    EXPECT_EQ(Load_TrackData(d, QStringLiteral("1"), QStringLiteral("1"), &diag), 0);
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, QStringLiteral("Track data missing"));
    EXPECT_EQ(diag[0].text, QStringLiteral("No Track data is saved for Alm Anna: did not fly this test and is charged as "
                                           "not flown (every gate and checkpoint missed).\nIf the crew flew, go to "
                                           "Navigation Test and import data from Logger or File."));
    EXPECT_EQ(d.mlngTrackCount, 0);
    // With both flags set the missing track gives 0 without a box. The flags are global and are
    // cleared again at the end for the tests that follow.
    gbolSharedComp = true;
    gbolMaster = true;
    diag.clear();
    EXPECT_EQ(Load_TrackData(d, QString(), QString(), &diag), 0);
    EXPECT_TRUE(diag.empty());
    gbolSharedComp = gbolMaster = false;
}

TEST(ViewerTestPar, WindThatStopsTheLoad)
{
    testsupport::CompetitionFixture fx;
    writeAlpha(fx, alphaTrack(0));
    struct Case {
        const char* what;
        int tas, windDir, windSpeed;
        QString title;
        QString text;
        double tp1Time, tp2Time;
    };
    // The leg to TP1 runs east. A north wind of 30 against an air speed of 20 leaves no heading
    // that holds the track, and an east wind of 20 brings the ground speed to 0. Without wind, 432
    // s and 324 s at 100 knots make 12 and 9 NM.
    const Case cases[] = {
        {"crosswind above the air speed", 20, 0, 30, QStringLiteral("Orvane WndHdgGS"), QStringLiteral("Wind speed is too high!"), 0, 0},
        {"a head wind as strong as the air speed", 20, 90, 20, QStringLiteral("frmResult/Load_TestPar"),
         QStringLiteral("11  Division by zero"), 0, 0},
        {"no wind: the air speed", 100, 0, 0, QString(), QString(), 432, 324},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx.db().execute(QStringLiteral("UPDATE Competitor SET TAS = ? WHERE CompNr = 2"), {c.tas});
        // Order is an SQL keyword, so the table name has to be quoted.
        fx.db().execute(QStringLiteral("UPDATE \"Order\" SET WindDir = ?, WindSpeed = ? WHERE CompNr = 2"),
                        {c.windDir, c.windSpeed});
        ViewerData d;
        Diagnostics diag;
        ASSERT_GT(Load_TrackData(d, QStringLiteral("1"), QStringLiteral("2"), &diag), 0);
        ASSERT_TRUE(Load_RouteData(d, {1, QSizeF(7145, 7280), true, 9}, &diag));
        // Runs last because it fills in the leg times of the route rows loaded just before. When
        // the wind stops it, those times are still 0.
        Load_TestPar(d, QString(), &diag);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(diag.empty());
        } else {
            ASSERT_EQ(diag.size(), 1u);
            EXPECT_EQ(diag[0].title, c.title);
            EXPECT_TRUE(diag[0].text.endsWith(c.text)) << diag[0].text.toStdString();
        }
        EXPECT_EQ(num(d.mvarRoute[1][rc::LegTime]), c.tp1Time);
        EXPECT_EQ(num(d.mvarRoute[2][rc::LegTime]), c.tp2Time);
    }
}

TEST(ViewerAltitude, RangeAndMissingData)
{
    ViewerData d;
    d.mvarTrack.push_back(TrackRow{});
    for (qint32 a : {0, 99999, 0}) {
        TrackRow t;
        t.empty = false;
        t.altitude = a;
        d.mvarTrack.push_back(t);
    }
    d.mlngTrackCount = 3;
    // The 99999 is passed over and does not count as a height, so the top of the range is 0.
    EXPECT_EQ(altitudeRange(d).hi, 0);
    d.mintRouteMinAlt = 500;
    d.mintRouteMaxAlt = 1500;
    // The range covers the track and the route limits together: the track's 0 is below the route's
    // 500, and the route's 1500 is above the track.
    EXPECT_EQ(altitudeHeading(altitudeRange(d)), QStringLiteral("Whole Logger log between: 0 and 1500 Ft"));
    // Unlike 99999, this height is not passed over, and it ends in an error.
    d.mvarTrack[2].altitude = 40000;
    EXPECT_THROW(altitudeRange(d), Error);
    ViewerData none;
    EXPECT_THROW(altitudeRange(none), Error);
    // Equal limits leave a range of zero height, which cannot be scaled to the view.
    EXPECT_THROW(altitudeGeometry(7280, 800, 800), Error);
}
