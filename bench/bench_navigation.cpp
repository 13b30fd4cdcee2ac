// Timing evaluation of one competitor: a 2-hour, 1 Hz track (7 200 points)
// over a 9-point route with 6 secret checkpoints.
//   BM_CountTimePen_New  – from the open competition database (what a user
//                          waits for per competitor in a result list)
//   BM_TimingEngine      – the evaluation alone on the same data in memory
// Run: build/bench/bench_navigation
#include "navigation/FlightTiming.h"
#include "navigation/TimingEngine.h"

// The synthetic flight and the competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace orvane;

namespace {

constexpr int TrackPoints = 7200;

struct BenchCompetition {
    testsupport::CompetitionFixture fx;
    test::SyntheticRoute route;
    std::vector<TimingTrackPoint> track;

    BenchCompetition()
    {
        // SP, TP1..TP7, FP: eight legs of 12 NM with 45-degree turns, TAS 90.
        std::vector<std::pair<double, double>> legs;
        const double courses[] = {90, 45, 90, 135, 90, 45, 90, 135};
        for (double c : courses)
            legs.push_back({c, 12});
        route = test::SyntheticRoute::make({59.0, -18.0}, legs, 90, 10 * 3600 + 5 * 60);

        // The flight: holding before the start, then every gate on time.
        test::SyntheticTrack t;
        const double flown = route.planned.back() + 60 - (route.planned.front() - 60);
        const double before = TrackPoints - 1 - flown;
        t.via(test::offsetPoint(route.points[0], route.courses[0], -3000, 2000), route.planned[0] - 60 - before);
        t.via(test::offsetPoint(route.points[0], route.courses[0], -3000), route.planned[0] - 60);
        for (size_t i = 0; i < route.points.size(); ++i)
            route.throughGate(t, i, 0);
        t.via(test::offsetPoint(route.points.back(), route.courses.back(), 3000), route.planned.back() + 60);
        track = t.points();

        fx.addCompetition();
        fx.addCompetitor(1, "Anna", "Berg");
        test::writeRoute(fx, 1, route, "Bench");
        for (int leg = 1; leg <= 6; ++leg) {
            const double nm = 3.0 + leg;
            const test::GeoPoint p = test::offsetPoint(route.points[size_t(leg - 1)], route.courses[size_t(leg)], nm * 1852);
            fx.addSecretCp(1, leg, 1, p.lat, p.lonWest, nm, nm * 1852000.0 / 200000);
        }
        fx.addNavTest(1, 1);
        fx.addStartListEntry(1, 1, 1, QTime(10, 0));
        test::writeTrack(fx, 1, 1, track);
    }
};

// Built once, after the application object, and removed before it.
std::unique_ptr<BenchCompetition> gBench;

BenchCompetition& competition()
{
    if (!gBench)
        gBench = std::make_unique<BenchCompetition>();
    return *gBench;
}

void BM_CountTimePen_New(benchmark::State& state)
{
    competition();
    const QString first = CountTimePen_New(1, 1, 0.5f);
    if (first != QLatin1String("0")) {
        state.SkipWithError("the bench flight is not timed as planned");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CountTimePen_New(1, 1, 0.5f));
    state.counters["track_points"] = double(competition().track.size());
}
BENCHMARK(BM_CountTimePen_New)->Unit(benchmark::kMillisecond);

void BM_TimingEngine(benchmark::State& state)
{
    competition();
    TimingOptions options;
    options.gateHalfWidth = 0.5f;
    const TimingInput in = LoadFlightTiming(1, 1, options);
    if (evaluateTiming(in).total != 0) {
        state.SkipWithError("the bench flight is not timed as planned");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluateTiming(in));
    state.counters["track_points"] = double(in.track.size());
    state.counters["rows"] = double(in.route.size() + in.secretCps.size());
}
BENCHMARK(BM_TimingEngine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gBench.reset();
    return 0;
}
