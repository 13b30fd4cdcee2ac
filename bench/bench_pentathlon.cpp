// Air pentathlon speed on 100 pentathlon competitors of one navigation test
// (the benchmarks' nine-point route with six secret checkpoints; each
// competitor with wind, a 2-hour 1 Hz track of 7 200 points flying the route,
// planning answers, other and target observations, four landings and a
// Pentathlon row), the competition file opened once:
//   BM_CountNav            – one competitor's navigation points: the wait
//                            behind a click in the pentathlon entry window
//   BM_FinalList           – the final list's ranked rows (all five
//                            disciplines of every competitor)
//   BM_NavigationList      – the navigation list's rows
//   BM_ReadAllTestTracks   – for comparison: one bare sqlite3 read of all the
//                            test's Track rows
// Each reports the time per run and, in "per_competitor_ms", per competitor.
// Run: build/bench/bench_pentathlon --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/BenchMain.h"
#include "bench/BenchRatio.h"
#include "bench/BenchRoute.h"
#include "pentathlon/PentNav.h"
#include "pentathlon/rptPentNav.h"
#include "pentathlon/rptPentResults.h"

// The competition fixture and the synthetic flight of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace orvane;

namespace {

constexpr int Competitors = 100;

struct BenchPentathlon {
    testsupport::CompetitionFixture fx;

    BenchPentathlon()
    {
        const test::SyntheticRoute route = benchroute::route();
        const std::vector<TimingTrackPoint> track = benchroute::onTimeFlight(route);
        fx.addCompetition(QStringLiteral("Bench Pentathlon"), 9,
                          {{QStringLiteral("Pent"), true}, {QStringLiteral("PentTestNr"), 1}});
        benchroute::writeRoute(fx, route);
        fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0),
                      {{QStringLiteral("CalcWindDir"), 270}, {QStringLiteral("CalcWindSpeed"), 10}});
        fx.db().transaction([&] {
            for (int c = 1; c <= Competitors; ++c) {
                const int minute = c - 1;
                fx.addCompetitor(c, QStringLiteral("P%1").arg(c), QStringLiteral("Pilot"),
                                 QStringLiteral("T%1/1").arg(c % 10), QString(), 90,
                                 {{QStringLiteral("Pent"), true}, {QStringLiteral("Female"), c % 3 == 0}});
                fx.addStartListEntry(1, c, c, QTime(10, 0).addSecs(60 * minute), QTime(), 270, 0);
                std::vector<TimingTrackPoint> shifted = track;
                for (auto& p : shifted)
                    p.time += 60 * minute;
                test::writeTrack(fx, 1, c, shifted);
                for (int leg = 1; leg <= 8; ++leg)
                    fx.addPlanningAnswer(1, c, leg, route.courses[size_t(leg)] + c % 4, (480 + c % 7) / 86400.0);
                for (int i = 0; i <= 6; ++i)
                    fx.insertRow(QStringLiteral("NavTestOther"),
                                 {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), c},
                                  {QStringLiteral("ObsIndex"), i}, {QStringLiteral("Nos"), (c + i) % 2}});
                for (int t = 1; t <= 4; ++t)
                    fx.addObservation(1, c, QStringLiteral("w"), t, (c + t) % 3 ? QStringLiteral("c") : QStringLiteral("i"));
                for (int t = 1; t <= 2; ++t) {
                    fx.addObservation(1, c, QStringLiteral("c"), t, QStringLiteral("c"));
                    fx.addObservation(1, c, QStringLiteral("p"), t, t == 2 && c % 5 == 0 ? QStringLiteral("n") : QStringLiteral("c"));
                }
                for (int l = 1; l <= 4; ++l)
                    fx.addLanding(c, l, c % 4 == 0 ? 3 : 2, c % 4 == 0 ? QVariant(4) : QVariant(0));
                fx.insertRow(QStringLiteral("Pentathlon"),
                             {{QStringLiteral("CompNr"), c},
                              {QStringLiteral("SimTid"), QStringLiteral("1:%1,%2").arg(10 + c % 40).arg(c % 100, 2, 10, QChar('0'))},
                              {QStringLiteral("PunktStart"), QStringLiteral("09:00:00")},
                              {QStringLiteral("PunktMal"), QStringLiteral("09:%1:07,35").arg(30 + c % 25)},
                              {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")},
                              {QStringLiteral("PunktFel"), 1 + c % 5},
                              {QStringLiteral("RunTid"), QStringLiteral("%1:%2,50").arg(10 + c % 5).arg(c % 60, 2, 10, QChar('0'))}});
            }
        });
    }
};

benchmain::Lazy<BenchPentathlon> bench;

// Times each run by hand and adds the time per competitor.
template <class Run>
void timed(benchmark::State& state, int competitors, Run&& run)
{
    using Clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    if (state.iterations() > 0)
        state.counters["per_competitor_ms"] = seconds * 1e3 / double(state.iterations()) / competitors;
}

const PentListHooks kQuiet{[](const Diagnostic& d) {
                               // Every competitor has data: a box means the data are wrong.
                               fprintf(stderr, "%s: %s\n", qPrintable(d.title), qPrintable(d.text));
                           },
                           nullptr, nullptr};

void BM_CountNav(benchmark::State& state)
{
    bench();
    QString points;
    timed(state, 1, [&] {
        const PentPoints p = CountNav(int16_t(Competitors / 2), 1);
        for (const Diagnostic& d : p.boxes)
            kQuiet.show(d);
        points = p.points;
    });
    state.counters["points"] = points.toDouble();
}

void BM_FinalList(benchmark::State& state)
{
    bench();
    timed(state, Competitors, [] {
        const auto rows = pentFinalRows(1, kQuiet);
        benchmark::DoNotOptimize(rows.get());
    });
}

void BM_NavigationList(benchmark::State& state)
{
    bench();
    timed(state, Competitors, [] {
        const PentNavList list = pentNavigationRows(1, kQuiet);
        benchmark::DoNotOptimize(list.rows.get());
    });
}

void BM_ReadAllTestTracks(benchmark::State& state)
{
    bench();
    timed(state, Competitors, [] {
        benchmark::DoNotOptimize(benchratio::bareRead(
            "SELECT CompNr, Time, Latitude, Longitude FROM Track WHERE NavTestNr = ? ORDER BY CompNr, Time", {1}));
    });
}

} // namespace

BENCHMARK(BM_CountNav)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalList)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigationList)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllTestTracks)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchmain::run(argc, argv, [] { bench.reset(); });
}
