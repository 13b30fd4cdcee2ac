// The per-competitor handouts of one test, built from the open competition
// and laid out as report pages: a 9-point route with 6 secret checkpoints,
// departure and arrival points, canvas and photo targets, and 100
// competitors on the start list, each with a 2-hour, 1 Hz track (7 200 points).
//   BM_FlightPlans        – the 100 computer flight plans (what Print waits for)
//   BM_DebriefingSheets   – the 100 debriefing sheets with the route sketch
// The printing itself is not measured.
// Run: build/bench/bench_handouts --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchMain.h"
#include "database/Globals.h"
#include "reports/Debriefing.h"
#include "reports/FlightPlan.h"

// The competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"

#include <benchmark/benchmark.h>

using namespace orvane;

namespace {

constexpr int Competitors = 100;
constexpr int TrackPoints = 7200;

// The constructor stores every row both benchmarks need, in dependency order: competition, route
// and its points, targets, test, start list, then the tracks.
struct BenchCompetition {
    testsupport::CompetitionFixture fx;

    BenchCompetition()
    {
        // One transaction around all these inserts; without it SQLite would commit each row on its
        // own and the setup would take far longer.
        fx.db().transaction([&] {
            fx.addCompetition(QStringLiteral("Bench Cup"));
            // RouteDist agrees with the legs stored below: eight legs of 12.0 make 96.0, so a
            // change to LegDist or to the number of points must be carried over here.
            fx.addRouteRow(1, QStringLiteral("Long"), 250000,
                           {{QStringLiteral("OptLegDist"), false}, {QStringLiteral("RouteDist"), 96.0}});
            // Entry key - 1 is the course of the leg that ends at point key, so key 5 gets
            // courses[4] = 135. The leading 0 is never used, because the first point has no leg
            // into it.
            const double courses[] = {0, 90, 45, 90, 135, 90, 45, 90, 135};
            for (int key = 1; key <= 9; ++key) {
                // Points 3, 6 and 9 get a single space in Canvas and the other six get "A", so
                // both kinds of value occur on the route.
                QVariantMap more{{QStringLiteral("Canvas"), key % 3 == 0 ? QStringLiteral(" ") : QStringLiteral("A")}};
                if (key > 1) {
                    more.insert(QStringLiteral("LegTT"), courses[key - 1]);
                    more.insert(QStringLiteral("LegDist"), 12.0);
                }
                // Key 1 is SP, key 9 is FP, and those between are numbered one below their key:
                // key 2 is TP1 and key 8 is TP7.
                fx.addWaypoint(1, key, key == 1 ? QStringLiteral("SP") : key == 9 ? QStringLiteral("FP") : QStringLiteral("TP%1").arg(key - 1),
                               59.0 + key * 0.1, -18.0 - key * 0.15, more);
            }
            // Checkpoints go on the first six of the eight legs. Leg 1 gives latitude 59.15,
            // halfway between point 1 at 59.1 and point 2 at 59.2.
            for (int leg = 1; leg <= 6; ++leg)
                fx.addSecretCp(1, leg, 1, 59.05 + leg * 0.1, -18.1 - leg * 0.15, 5.0, 37.04);
            // Eight canvas targets but six photos; the photo's third argument changes sign with k,
            // giving 1, -2, 3, -4, 5, -6.
            for (int k = 1; k <= 8; ++k) {
                fx.addCanvas(1, k, 20.0 + k, QStringLiteral("T"), k);
                if (k <= 6)
                    fx.addPhoto(1, k, k % 2 ? k : -k, 30.0 + k, k);
            }
            // Sort keys 21 to 24 are DP1 to DP4 and 41 to 44 are AP1 to AP4, so the two groups in
            // DepArr never share a key.
            for (int k = 0; k < 4; ++k) {
                fx.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 1}, {QStringLiteral("SortKey"), 21 + k},
                                                        {QStringLiteral("Point"), QStringLiteral("DP%1").arg(k + 1)},
                                                        {QStringLiteral("Latitude"), 58.95}, {QStringLiteral("Longitude"), -18.0},
                                                        {QStringLiteral("MapTT"), 90.0}, {QStringLiteral("Runway"), 9},
                                                        {QStringLiteral("Gate"), 400.0}, {QStringLiteral("Altitude"), 1000}});
                fx.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 1}, {QStringLiteral("SortKey"), 41 + k},
                                                        {QStringLiteral("Point"), QStringLiteral("AP%1").arg(k + 1)},
                                                        {QStringLiteral("Latitude"), 58.96}, {QStringLiteral("Longitude"), -18.0},
                                                        {QStringLiteral("MapTT"), 270.0}, {QStringLiteral("Runway"), 9},
                                                        {QStringLiteral("Gate"), 400.0}, {QStringLiteral("Altitude"), 0}});
            }
            fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0),
                          {{QStringLiteral("TimeToRoute"), 5}, {QStringLiteral("TimeToLG"), 10}});
            // Competitors start one minute apart, the first at 10:01 and the last at 11:40.
            for (int c = 1; c <= Competitors; ++c) {
                fx.addCompetitor(c, QStringLiteral("Pilot%1").arg(c), QStringLiteral("Flyer%1").arg(c),
                                 QStringLiteral("SWE"), QStringLiteral("SE-%1").arg(c), 90 + 5 * (c % 5));
                fx.addStartListEntry(1, c, c, QTime(10, 0).addSecs(60 * c), QTime(), 270, 15);
            }
        });
        // Shifted by the same 60 * c seconds as the start list, so each track begins ten minutes
        // before its competitor's start time: 9:51 against 10:01 for the first.
        const QDateTime start(QDate(2024, 6, 1), QTime(9, 50), Qt::UTC);
        for (int c = 1; c <= Competitors; ++c)
            fx.addTrackLine(1, c, start.addSecs(60 * c), TrackPoints);
        fx.reconnect();
    }
};

// Shared by both benchmarks, so they work on the same rows and the setup is paid for once.
benchmain::Lazy<BenchCompetition> bench;

void BM_FlightPlans(benchmark::State& state)
{
    // Called ahead of the loop so that building the competition stays out of the measured time.
    bench();
    int pages = 0;
    for (auto _ : state) {
        // Starting from zero in each iteration makes the counter the page total of one run of 100
        // competitors, whatever the number of iterations.
        pages = 0;
        for (int c = 1; c <= Competitors; ++c) {
            const FlightPlanBuild b = buildFlightPlan(readFlightPlanInput(1, c));
            if (!b.plan)
                state.SkipWithError("a plan could not be built");
            pages += rptComputerFlightPlan(*b.plan).layout().pageCount();
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FlightPlans)->Unit(benchmark::kMillisecond);

void BM_DebriefingSheets(benchmark::State& state)
{
    bench();
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (int c = 1; c <= Competitors; ++c) {
            // Read again for each competitor although the arguments stay the same, so the time of
            // every sheet includes loading the route's part.
            const DebriefingInput in = readDebriefingInput(1, false);
            const DebriefingCompetitor comp = readDebriefingCompetitor(1, c);
            const DebriefingBoxes boxes = debriefingBoxes(in.points, in.canvasNumbers, in.photoNumbers);
            // The square comes before the sketch because the picture is drawn to its side length,
            // and the report then takes both.
            const SketchSquare square = sketchSquare(12000, kDebriefingCompHeader);
            const QPicture sketch = sketchPicture(in.routeNr, square.side);
            pages += rptDebriefingComp(in.routeName, comp, boxes, square, sketch).layout().pageCount();
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DebriefingSheets)->Unit(benchmark::kMillisecond);

} // namespace

// The callback lets the runner release the competition before main returns instead of leaving it
// to static destruction.
int main(int argc, char** argv) { return benchmain::runPainting(argc, argv, [] { bench.reset(); }); }
