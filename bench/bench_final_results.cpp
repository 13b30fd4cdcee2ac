// Final results over three tests: a competition file with three prepared
// tests, each on its own 9-point route with 6 secret checkpoints, and 100
// competitors in competition on every start list, each with an approved
// 2-hour, 1 Hz track (7 200 points) per test that passes every gate on time,
// planning answers for every leg, the seven other observations, target
// answers and four landings. From the open file:
//   BM_FinalResultsAllThree   – the main list of "All three nav." (checks,
//                               timing, planning, observations, landings,
//                               ranking), beside one read of the three
//                               tests' Track rows
//   BM_FinalResultsPages      – the same rows laid out as report pages
//   BM_FinalTeams             – the final team rows built from them
//   BM_NavigationAllThree     – the navigation results over the three tests
// Each run reads the raw rows again. Counters give the time per competitor
// and test.
// Run: build/bench/bench_final_results --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "bench/BenchMain.h"
#include "bench/BenchRatio.h"
#include "bench/BenchRoute.h"
#include "results/FinalReport.h"
#include "results/FinalResults.h"
#include "results/NavigationResults.h"

#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace orvane;

namespace {

// With three tests of 7 200 points each this makes 2 160 000 Track rows.
constexpr int Competitors = 100;
constexpr int Tests = 3;

// Keeps the boxes, drops everything else.
struct QuietHooks {
    // The events write into `boxes`, so the object must live as long as the run that uses them;
    // afterwards the caller can read the messages there.
    operator ReportEvents() { return collectBoxes(boxes); }
    Diagnostics boxes;
};

// All three routes have the same shape and all flights derive from one track, so both are computed
// once and kept here.
struct BenchCompetition {
    testsupport::CompetitionFixture fx;
    test::SyntheticRoute route;
    std::vector<TimingTrackPoint> track;

    BenchCompetition()
    {
        route = benchroute::route();
        track = benchroute::onTimeFlight(route);

        // One transaction around all the rows; a commit for each of the more than two million
        // would make the setup very slow.
        fx.db().transaction([&] {
            fx.addCompetition();
            for (int r = 1; r <= Tests; ++r) {
                benchroute::writeRoute(fx, route, r, QStringLiteral("Bench %1").arg(r));
                // Eight legs of 12 NM.
                fx.db().execute(QStringLiteral("UPDATE Route SET RouteDist = 96 WHERE RouteNr = ?"), {r});
                // Without planned wind the heading on a leg equals its course, so the planning
                // answers below can use LegCourses as they are.
                fx.addNavTest(r, r, QDate(2024, 6, r), QTime(10, 0), {{"CalcWindDir", 0}, {"CalcWindSpeed", 0}});
            }
            for (int c = 1; c <= Competitors; ++c) {
                // c % 10 spreads the competitors over ten values, T/0 to T/9, with ten competitors
                // each.
                fx.addCompetitor(c, QStringLiteral("C%1").arg(c), QStringLiteral("Pilot"),
                                 QStringLiteral("T/%1").arg(c % 10), QString(), 90);
                for (int k = 1; k <= 4; ++k)
                    fx.insertRow("Landing", {{"CompNr", c}, {"Landing", k}, {"Box", 4}, {"LandingDist", 0},
                                             {"NoseWheel", 0}, {"TailWheel", 0}, {"MainWheel", 0}, {"DownWind", 0},
                                             {"Fuselage", 0}, {"Flaps", 0}, {"BreaksOn", 0}, {"OnlyNoseWheel", 0},
                                             {"OutsideStrip", 0}, {"SideOfStrip", 0}, {"PowerInsideStrip", 0},
                                             {"PowerInAir", 0}, {"FlapsOut", 0}, {"Obstacle", 0}});
                for (int test = 1; test <= Tests; ++test) {
                    // Start time and track move by the same minutes, which keeps the flight on
                    // time. Competitor 1 in test 1 moves by 6: start at 10:06, start point at
                    // 10:11 instead of 10:05.
                    const int minute = c + 5 * test;
                    fx.addStartListEntry(test, c, c, QTime(10, 0).addSecs(60 * minute), QTime(), 0, 0);
                    // A fresh copy each time, since the shift counts from the unshifted track;
                    // shifting `track` itself would add up the minutes.
                    std::vector<TimingTrackPoint> shifted = track;
                    for (auto& p : shifted)
                        p.time += 60 * minute;
                    test::writeTrack(fx, test, c, shifted);
                    // Eight minutes is the exact time for 12 NM at 90 kt.
                    for (int leg = 1; leg <= 8; ++leg)
                        fx.insertRow("GroundRes", {{"NavTestNr", test}, {"CompNr", c}, {"LegNr", leg},
                                                   {"CalcLegTH", benchroute::LegCourses[leg - 1]},
                                                   {"CalcTimeOnLeg", QTime(0, 8)}, {"OptFlightPlan", 0},
                                                   {"OptLeaveRoom", 0}});
                    // Indexes 0, 4, 5 and 6 get 1, indexes 1 to 3 get 0.
                    for (int i = 0; i <= 6; ++i)
                        fx.insertRow("NavTestOther", {{"NavTestNr", test}, {"CompNr", c}, {"ObsIndex", i},
                                                      {"Nos", (i == 0 || i >= 4) ? 1 : 0}});
                    for (int n = 1; n <= 4; ++n)
                        fx.insertRow("Observations", {{"NavTestNr", test}, {"CompNr", c}, {"Target", "w"},
                                                      {"TargetNr", n}, {"Observation", n == 2 ? "n" : "c"}});
                }
            }
        });
        // Comes after the transaction has ended, so the new connection finds the committed rows.
        fx.reconnect();
    }
};

// Built by the first benchmark that calls it, when the application object already exists; main
// drops it again.
benchmain::Lazy<BenchCompetition> bench;

// The baseline for the final list: one statement, prepared once and run 300 times, once for each
// competitor and test.
double bareTrackRead()
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(gcnnDatabase.handle(),
                       "SELECT Time, Latitude, Longitude FROM Track WHERE CompNr = ? AND NavTestNr = ? ORDER BY Time",
                       -1, &st, nullptr);
    double sum = 0;
    for (int test = 1; test <= Tests; ++test)
        for (int c = 1; c <= Competitors; ++c) {
            sqlite3_bind_int(st, 1, c);
            sqlite3_bind_int(st, 2, test);
            while (sqlite3_step(st) == SQLITE_ROW)
                sum += sqlite3_column_double(st, 0) + sqlite3_column_double(st, 1) + sqlite3_column_double(st, 2);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    return sum;
}

FinalRequest allThree()
{
    FinalRequest req;
    req.allThree = true;
    // The names match those given to the routes in the setup.
    for (int t = 1; t <= Tests; ++t)
        req.tests.push_back({int16_t(t), QStringLiteral("Bench %1").arg(t)});
    req.landingFactor = QStringLiteral("1");
    return req;
}

FinalRun buildAllThree(QuietHooks& hooks)
{
    // A new EngineTiming for each call, so no run starts with the state of an earlier one.
    EngineTiming timing;
    return buildFinalResults(allThree(), timing, hooks);
}

void perCompetitor(benchmark::State& state)
{
    // The two flags together give time divided by count: a pass of 3 s over 300 competitor-test
    // pairs shows as 0.01 s.
    state.counters["per_competitor_and_test"] =
        benchmark::Counter(double(Competitors * Tests), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void BM_FinalResultsAllThree(benchmark::State& state)
{
    bench();
    // A trial run before the timing: a list that does not complete ends the benchmark with the
    // first message collected, instead of timing an aborted run.
    QuietHooks check;
    if (!buildAllThree(check).completed) {
        state.SkipWithError(check.boxes.empty() ? "the list did not complete"
                                                : qPrintable(check.boxes.front().text));
        return;
    }
    benchratio::alternate(
        state,
        [&] {
            // New hooks in each pass, so messages do not pile up.
            QuietHooks hooks;
            benchmark::DoNotOptimize(buildAllThree(hooks));
        },
        [&] { benchmark::DoNotOptimize(bareTrackRead()); });
    perCompetitor(state);
}
BENCHMARK(BM_FinalResultsAllThree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FinalResultsPages(benchmark::State& state)
{
    bench();
    QuietHooks hooks;
    // The rows are built once, untimed; the loop measures only creating the report, binding the
    // rows and laying out the pages.
    FinalRun run = buildAllThree(hooks);
    FinalReportValues v;
    v.landingFactor = QStringLiteral("1");
    // These must agree with allThree(), which asks for all tests with a landing factor of 1.
    v.allThree = v.landingFactorOne = true;
    for (auto _ : state) {
        Report rpt = rptResFinal(v);
        rpt.bind(*run.rows);
        benchmark::DoNotOptimize(rpt.layout());
    }
}
BENCHMARK(BM_FinalResultsPages)->Unit(benchmark::kMillisecond);

void BM_FinalTeams(benchmark::State& state)
{
    bench();
    QuietHooks hooks;
    FinalRun run = buildAllThree(hooks);
    for (auto _ : state) {
        // A new recordset in each pass, so the team rows of one pass do not add to those of the
        // next.
        MemRecordset teams;
        benchmark::DoNotOptimize(buildFinalTeams(*run.rows, QStringLiteral("3"), teams, nullptr));
    }
}
BENCHMARK(BM_FinalTeams)->Unit(benchmark::kMicrosecond);

void BM_NavigationAllThree(benchmark::State& state)
{
    bench();
    NavigationRequest req;
    for (int t = 1; t <= Tests; ++t)
        req.tests.push_back({int16_t(t), QStringLiteral("Bench %1").arg(t)});
    // The request is only built once, while hooks and timing start empty in each pass.
    for (auto _ : state) {
        QuietHooks hooks;
        EngineTiming timing;
        benchmark::DoNotOptimize(buildNavigationAll(req, timing, hooks));
    }
    perCompetitor(state);
}
BENCHMARK(BM_NavigationAllThree)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The GUI application is needed because laying out the pages measures text with fonts. The
    // competition is dropped before that application goes.
    return benchmain::runPainting(argc, argv, [] { bench.reset(); });
}
