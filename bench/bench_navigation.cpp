// Timing evaluation: 2-hour, 1 Hz tracks (7 200 points) over a 9-point route
// with 6 secret checkpoints, each beside a bare sqlite3 read of the same
// Track rows (prepare, bind, step, read the columns), with the ratio:
//   BM_CountTimePen_New           – one competitor from the open competition
//                                   (what a user waits for per competitor)
//   BM_CountTimePen_NeverCrossing – a logger left on the ground that never
//                                   crosses a gate
//   BM_TimingEngine               – the evaluation alone on the values in memory
//   BM_ScoreThreeTests            – 100 competitors × 3 tests through the
//                                   per-test context, flights read and
//                                   evaluated on one worker per processor
//                                   (a result list); the bare read is one
//                                   loop on one connection
// Run: build/bench/bench_navigation --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/BenchRatio.h"
#include "bench/BenchMain.h"
#include "bench/BenchRoute.h"
#include "navigation/FlightTiming.h"
#include "navigation/TimingEngine.h"

// The synthetic flight and the competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace orvane;

namespace {

using benchroute::TrackPoints;
constexpr int OnRoute = 1;        // competitor flying the route on time
constexpr int OnTheGround = 2;    // competitor whose logger never crosses a gate
constexpr int ManyFirst = 11;     // competitors of the three-test result lists
constexpr int ManyCount = 100;
constexpr int TestCount = 3;

struct BenchCompetition {
    testsupport::CompetitionFixture fx;
    test::SyntheticRoute route;
    std::vector<TimingTrackPoint> track;
    bool many = false;

    BenchCompetition()
    {
        route = benchroute::route();
        track = benchroute::onTimeFlight(route);

        fx.addCompetition();
        fx.addCompetitor(OnRoute, "Anna", "Berg");
        fx.addCompetitor(OnTheGround, "Bo", "Lund");
        benchroute::writeRoute(fx, route);
        for (int test = 1; test <= TestCount; ++test)
            fx.addNavTest(test, 1);
        fx.addStartListEntry(1, OnRoute, 1, QTime(10, 0));
        test::writeTrack(fx, 1, OnRoute, track);

        // The logger left on the ground 20 km before the start, for two hours.
        test::SyntheticTrack ground;
        const test::GeoPoint field = test::offsetPoint(route.points[0], route.courses[0], -20000);
        ground.via(field, route.planned[0] - 600);
        ground.via(test::offsetPoint(field, 0, 2), route.planned[0] - 600 + TrackPoints - 1);
        fx.addStartListEntry(1, OnTheGround, 2, QTime(10, 0));
        test::writeTrack(fx, 1, OnTheGround, ground.points());
    }

    // 100 competitors in each of the three tests, one a minute, each flying
    // the route on time.
    void addMany()
    {
        if (many)
            return;
        many = true;
        fx.db().transaction([&] {
            for (int i = 0; i < ManyCount; ++i) {
                const int compNr = ManyFirst + i;
                fx.addCompetitor(compNr, QStringLiteral("C%1").arg(compNr), QStringLiteral("Pilot"));
                for (int test = 1; test <= TestCount; ++test) {
                    const int minute = i + 5 * test;
                    fx.addStartListEntry(test, compNr, i + 3, QTime(10, 0).addSecs(60 * minute));
                    std::vector<TimingTrackPoint> shifted = track;
                    for (auto& p : shifted)
                        p.time += 60 * minute;
                    test::writeTrack(fx, test, compNr, shifted);
                }
            }
        });
    }
};

// Built once, after the application object, and removed before it.
benchmain::Lazy<BenchCompetition> bench;

// The bare read of one competitor's track as the timing reads it.
double bareTrackRead(int navTestNr, int compNr)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(gcnnDatabase.handle(),
                       "SELECT Time, Latitude, Longitude FROM Track WHERE CompNr = ? AND NavTestNr = ? ORDER BY Time",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, compNr);
    sqlite3_bind_int(st, 2, navTestNr);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_double(st, 0) + sqlite3_column_double(st, 1) + sqlite3_column_double(st, 2);
    sqlite3_finalize(st);
    return sum;
}

void countTimePen(benchmark::State& state, int compNr, const char* expected)
{
    bench();
    if (CountTimePen_New(1, int16_t(compNr), 0.5f) != QLatin1String(expected)) {
        state.SkipWithError("the bench flight is not timed as planned");
        return;
    }
    benchratio::alternate(
        state, [&] { benchmark::DoNotOptimize(CountTimePen_New(1, int16_t(compNr), 0.5f)); },
        [&] { benchmark::DoNotOptimize(bareTrackRead(1, compNr)); });
    state.counters["track_points"] = double(TrackPoints);
}

void BM_CountTimePen_New(benchmark::State& state)
{
    countTimePen(state, OnRoute, "0");
}
BENCHMARK(BM_CountTimePen_New)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CountTimePen_NeverCrossing(benchmark::State& state)
{
    // Every gate and checkpoint "Not seen": 15 × 100.
    countTimePen(state, OnTheGround, "1500");
}
BENCHMARK(BM_CountTimePen_NeverCrossing)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TimingEngine(benchmark::State& state)
{
    bench();
    TimingOptions options;
    options.gateHalfWidth = 0.5f;
    const TimingInput in = LoadFlightTiming(1, OnRoute, options);
    if (evaluateTiming(in).total != 0) {
        state.SkipWithError("the bench flight is not timed as planned");
        return;
    }
    benchratio::alternate(
        state, [&] { benchmark::DoNotOptimize(evaluateTiming(in)); },
        [&] { benchmark::DoNotOptimize(bareTrackRead(1, OnRoute)); });
    state.counters["track_points"] = double(in.track.size());
    state.counters["rows"] = double(in.route.size() + in.secretCps.size());
}
BENCHMARK(BM_TimingEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScoreThreeTests(benchmark::State& state)
{
    bench().addMany();
    TimingOptions options;
    options.gateHalfWidth = 0.5f;
    int scored = 0;
    int wrong = 0;
    benchratio::alternate(
        state,
        [&] {
            scored = wrong = 0;
            for (int test = 1; test <= TestCount; ++test) {
                FlightTimingContext context(int16_t(test), options);
                std::vector<int16_t> comps = context.competitors();
                std::erase_if(comps, [](int16_t c) { return c < ManyFirst; });
                for (const TimingResult& r : context.evaluateMany(comps)) {
                    ++scored;
                    if (isFailure(r.status) || r.total != 0)
                        ++wrong;
                }
            }
        },
        [&] {
            double sum = 0;
            for (int test = 1; test <= TestCount; ++test)
                for (int i = 0; i < ManyCount; ++i)
                    sum += bareTrackRead(test, ManyFirst + i);
            benchmark::DoNotOptimize(sum);
        });
    if (scored != ManyCount * TestCount || wrong != 0)
        state.SkipWithError("the competitors are not timed as planned");
    state.counters["flights"] = double(scored);
}
BENCHMARK(BM_ScoreThreeTests)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchmain::run(argc, argv, [] { bench.reset(); });
}
