/*
 * Generates a competition in a database, flies a synthetic track over its route and loads both
 * into the viewer's data. The constructor of BenchCompetition writes the rows, reconnects and then
 * calls click(), which benchmarks can call again to repeat the load alone. Both throw when
 * something is missing, so that no benchmark measures an incomplete picture. bench() builds the
 * one instance at its first call, and run() drops it while the application object still exists.
 * The test support comes in as .cpp files, so include this header in only one source file of a
 * program.
 */
#pragma once
// The flight the viewer benchmarks draw, in a generated competition: a
// 2-hour, 1 Hz track (7 200 points) over a 9-point route with 6 secret
// checkpoints, two departure and two arrival points on runway 9, loaded as
// a click on the competitor loads it.
#include "BenchMain.h"
#include "database/Globals.h"
#include "viewer/ViewerDraw.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/ViewerLoad.h"

// The competition fixture and the leg flights of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/LegFlight.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QImage>
#include <QPainter>

#include <memory>
#include <stdexcept>

namespace benchviewer {

using namespace orvane;
using namespace orvane::viewer;

// click() requires exactly this many loaded points.
constexpr int TrackPoints = 7200;
// 1600 by 1000 pixels at 15 twips a pixel (1440 twips an inch at 96 dpi), so 24 000 by 15 000
// twips.
const QSizeF ViewTwips(1600 * 15.0, 1000 * 15.0);

// Members are destroyed in reverse order, so the loaded data goes before the fixture it was read
// from.
struct BenchCompetition {
    testsupport::CompetitionFixture fx;
    ViewerData d;
    ViewState s;

    BenchCompetition()
    {
        // SP, TP1..TP7, FP: eight legs of 12 NM with 45-degree turns, TAS 90.
        std::vector<test::PlannedLeg> legs;
        // 480 is the leg's time in seconds: 12 NM at 90 kt.
        for (double c : {90.0, 45.0, 90.0, 135.0, 90.0, 45.0, 90.0, 135.0})
            legs.push_back({c, 12, 480, 0});
        // Longitudes count positive to the west, so -18.0 is 18 degrees east.
        const test::LegFlight flight({59.0, -18.0}, legs);
        const int sp = 10 * 3600 + 5 * 60;

        fx.addCompetition();
        fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QString(), 90);
        fx.addRouteRow(1, QStringLiteral("Bench"), 200000,
                       {{QStringLiteral("OptLegDist"), false}, {QStringLiteral("OptAlt"), true},
                        {QStringLiteral("RouteDist"), 96.0}});
        const auto& points = flight.points();
        for (size_t i = 0; i < points.size(); ++i) {
            QVariantMap more{{QStringLiteral("Altitude"), 500}};
            // The start point has no leg leading to it; point i takes the course of legs[i - 1].
            if (i > 0) {
                more.insert(QStringLiteral("LegDist"), 12.0);
                more.insert(QStringLiteral("LegTT"), legs[i - 1].courseDeg);
            }
            // Keys run from 1 for SP to 9 for FP, with TP1 at key 2. The name below tests for key
            // 9, so the finish point must get that key.
            const int key = i + 1 == points.size() ? 9 : int(i) + 1;
            fx.addWaypoint(1, key, i == 0 ? QStringLiteral("SP") : key == 9 ? QStringLiteral("FP") : QStringLiteral("TP%1").arg(i),
                           points[i].lat, points[i].lonWest, more);
        }
        for (int leg = 1; leg <= 6; ++leg) {
            // From 4 NM into leg 1 to 9 NM into leg 6, so each lies inside its 12 NM leg. The last
            // argument is the distance in millimetres on a 1:200 000 map: 4 NM gives 37.04.
            const double nm = 3.0 + leg;
            const test::GeoPoint p = test::offsetPoint(points[size_t(leg - 1)], legs[size_t(leg - 1)].courseDeg, nm * 1852);
            fx.addSecretCp(1, leg, 1, p.lat, p.lonWest, nm, nm * 1852000.0 / 200000);
        }
        // DP1, DP2 west of the start point; AP1, AP2 beyond the finish point.
        const auto dap = [&](int key, const QString& name, const test::GeoPoint& from, double course, double nm) {
            const test::GeoPoint p = test::offsetPoint(from, course, nm * 1852);
            fx.insertRow(QStringLiteral("DepArr"),
                         {{QStringLiteral("RouteNr"), 1}, {QStringLiteral("SortKey"), key},
                          {QStringLiteral("Point"), name}, {QStringLiteral("Latitude"), p.lat},
                          {QStringLiteral("Longitude"), p.lonWest}, {QStringLiteral("MapTT"), 90},
                          {QStringLiteral("Runway"), 9}, {QStringLiteral("Gate"), 400},
                          {QStringLiteral("Altitude"), 1000}});
        };
        // Numbered in flying order: DP1 is 2 NM and DP2 1 NM before the start point, AP1 1 NM and
        // AP2 2 NM past the finish point on the last leg's course.
        dap(21, QStringLiteral("DP1"), points.front(), 270, 2);
        dap(22, QStringLiteral("DP2"), points.front(), 270, 1);
        dap(31, QStringLiteral("AP1"), points.back(), 135, 1);
        dap(32, QStringLiteral("AP2"), points.back(), 135, 2);
        fx.db().execute(QStringLiteral("UPDATE Competition SET UseDap = -1"));
        fx.addNavTest(1, 1);
        fx.addStartListEntry(1, 1, 1, QTime(10, 0), QTime(11, 9), 0, 0);
        // An UPDATE changes only rows already there, so it follows the start list entry. Order is
        // an SQL keyword and needs the quotes.
        fx.db().execute(QStringLiteral("UPDATE \"Order\" SET StartRw = 9, LandingRw = 9"));
        // The track runs from 09:35:00, half an hour before SP, to 11:34:59; the planned finish is
        // 11:09:00. The height climbs from 1000 to 1699 and starts again every 700 seconds.
        const int first = sp - 1800;
        test::writeFlown(fx, 1, 1, flight.fly(sp, first, first + TrackPoints - 1, 0, {}, [](int t) { return 1000 + t % 700; }));
        fx.reconnect();
        if (!gbolUseDap || !gbolDepPoints || !gbolArrPoints)
            throw std::runtime_error("the bench competition has no departure and arrival points");

        s.routeOpen = s.compShown = true;
        click();
    }

    void click()
    {
        Diagnostics diag;
        // Starts from empty data, so nothing of an earlier load remains; the name is set after
        // this because the assignment clears it.
        d = ViewerData();
        d.mstrCompName = QStringLiteral("Berg Anna");
        Load_TrackData(d, QStringLiteral("1"), QStringLiteral("1"), &diag, false);
        Load_RouteData(d, {1, ViewTwips, true, 9}, &diag);
        Load_DepArrData(d, 1, &diag);
        Load_TestPar(d, QString(), &diag);
        // One list collects the messages of all four loads, so a single check covers them.
        if (!diag.empty() || d.mlngTrackCount != TrackPoints || !d.mbolDapLoaded)
            throw std::runtime_error("the bench competition did not load");
    }
};

inline std::unique_ptr<BenchCompetition> gBench;

inline BenchCompetition& bench()
{
    // The first call generates the whole competition, so make it before the timed loop.
    if (!gBench)
        gBench = std::make_unique<BenchCompetition>();
    return *gBench;
}

// The main of a viewer benchmark program.
inline int run(int argc, char** argv)
{
    // Without this reset the instance would live until after main, when the application object is
    // gone.
    return benchmain::runPainting(argc, argv, [] { gBench.reset(); });
}

} // namespace benchviewer
