// The result copies of a shared competition between two files of 100
// competitors, one test whose every competitor has a 2-hour, 1 Hz track
// (720 000 Track rows) and planning answers in the master:
//   BM_ShareIntoEmptySub     – "Flight (timeing)" and "Planning" of all 100 into an empty sub
//   BM_ShareOverFullSub      – the same again over a sub that holds them (the replace path)
//   BM_FetchFromMaster       – the fetch of the same rows the other way (into the open file)
//   BM_AvailabilityOfOneHalf – which kinds one half offers, as the window opens
//   BM_AvailabilityOverFullSub – the same over a sub that holds every row
//                              already (each crew's rows compared to the end)
// Run: build/bench/bench_shared_results --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/BenchMain.h"
#include "database/Globals.h"
#include "shell/SharedResults.h"

// The competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"

#include <benchmark/benchmark.h>

using namespace orvane;

namespace {

constexpr int Competitors = 100;
constexpr int TrackSeconds = 7200;

void baseCompetition(testsupport::CompetitionFixture& fx)
{
    fx.db().transaction([&] {
        fx.addCompetition(QStringLiteral("Bench Cup"));
        fx.addRouteRow(1, QStringLiteral("Long"), 250000);
        // Eight legs: SP, TP1 to TP7 and FP.
        for (int key = 1; key <= 8; ++key)
            fx.addWaypoint(1, key, key == 1 ? QStringLiteral("SP") : QStringLiteral("TP%1").arg(key - 1), 59.0 + 0.1 * key, -18.0);
        fx.addWaypoint(1, 9, QStringLiteral("FP"), 60.0, -18.0);
        fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0));
        // Every crew's flight window holds its track: 09:55 to 12:30.
        for (int c = 1; c <= Competitors; ++c) {
            fx.addCompetitor(c, QStringLiteral("Pilot%1").arg(c), QStringLiteral("Flyer%1").arg(c));
            fx.addStartListEntry(1, c, c, QTime(10, 0), QTime(12, 0));
        }
    });
}

struct BenchFiles {
    testsupport::CompetitionFixture master{false};
    testsupport::CompetitionFixture sub{false};
    ResultCopyRequest request;

    BenchFiles()
    {
        baseCompetition(master);
        baseCompetition(sub);
        const QDateTime start(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC);
        for (int c = 1; c <= Competitors; ++c) {
            master.addTrackLine(1, c, start, TrackSeconds);
            master.db().transaction([&] {
                for (int leg = 1; leg <= 8; ++leg)
                    master.addPlanningAnswer(1, c, leg, 350 + leg, QTime(0, 6, leg));
            });
            request.competitors.push_back(c);
        }
        request.navTestNr = 1;
        request.kinds = {true, true, false, false, false};
    }
    void emptySub()
    {
        sub.db().transaction([&] {
            sub.db().execute(QStringLiteral("DELETE FROM Track"));
            sub.db().execute(QStringLiteral("DELETE FROM GroundRes"));
        });
    }
};

BenchFiles& files()
{
    static BenchFiles f;
    return f;
}

void BM_ShareIntoEmptySub(benchmark::State& state)
{
    BenchFiles& f = files();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptySub();
        state.ResumeTiming();
        benchmark::DoNotOptimize(copyResults(f.master.db(), f.sub.db(), f.sub.path(), f.request));
    }
}
BENCHMARK(BM_ShareIntoEmptySub)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShareOverFullSub(benchmark::State& state)
{
    BenchFiles& f = files();
    copyResults(f.master.db(), f.sub.db(), f.sub.path(), f.request);
    for (auto _ : state)
        benchmark::DoNotOptimize(copyResults(f.master.db(), f.sub.db(), f.sub.path(), f.request));
}
BENCHMARK(BM_ShareOverFullSub)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FetchFromMaster(benchmark::State& state)
{
    BenchFiles& f = files();
    Database master;
    master.open(f.master.path(), Database::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(copyResults(master, f.sub.db(), f.master.path(), f.request));
}
BENCHMARK(BM_FetchFromMaster)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AvailabilityOfOneHalf(benchmark::State& state)
{
    BenchFiles& f = files();
    f.emptySub();
    Database sub;
    sub.open(f.sub.path(), Database::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(resultAvailability(f.master.db(), sub, 1));
}
BENCHMARK(BM_AvailabilityOfOneHalf)->Unit(benchmark::kMillisecond);

void BM_AvailabilityOverFullSub(benchmark::State& state)
{
    BenchFiles& f = files();
    f.emptySub();
    copyResults(f.master.db(), f.sub.db(), f.sub.path(), f.request);
    Database sub;
    sub.open(f.sub.path(), Database::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(resultAvailability(f.master.db(), sub, 1));
}
BENCHMARK(BM_AvailabilityOverFullSub)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchmain::run(argc, argv);
}
