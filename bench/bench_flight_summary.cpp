// The flight-test summary of one test with 100 competitors, each flying a
// 2-hour, 1 Hz track (7 200 points) over a 9-point route with 6 secret
// checkpoints and passing every gate, with other-observation and target rows,
// from a competition file opened once:
//   BM_FlightSummaryRows  – the ranked rows with "Include Photos and Canvas
//                           Observations." (what View Report computes)
//   BM_FlightSummaryPages – the same rows laid out as report pages
// Each beside one bare sqlite3 read of all the test's Track rows, with the
// ratio; "per_competitor_ms" is the time per competitor.
// Run: build/bench/bench_flight_summary --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/BenchMain.h"
#include "bench/BenchRatio.h"
#include "bench/BenchRoute.h"
#include "database/Globals.h"
#include "results/FlightSummary.h"

// The synthetic flight and the competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace orvane;

namespace {

constexpr int Competitors = 100;

struct BenchCompetition {
    testsupport::CompetitionFixture fx;

    BenchCompetition()
    {
        const test::SyntheticRoute route = benchroute::route();
        const std::vector<TimingTrackPoint> track = benchroute::onTimeFlight(route);
        fx.addCompetition();
        benchroute::writeRoute(fx, route);
        fx.addNavTest(1, 1);
        fx.db().transaction([&] {
            for (int i = 0; i < Competitors; ++i) {
                const int compNr = i + 1;
                fx.addCompetitor(compNr, QStringLiteral("C%1").arg(compNr), QStringLiteral("Pilot"));
                fx.addStartListEntry(1, compNr, compNr, QTime(10, 0).addSecs(60 * i));
                std::vector<TimingTrackPoint> shifted = track;
                for (auto& p : shifted)
                    p.time += 60 * i;
                test::writeTrack(fx, 1, compNr, shifted);
                for (int obs = 0; obs < 7; ++obs)
                    fx.insertRow(QStringLiteral("NavTestOther"),
                                 {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), compNr},
                                  {QStringLiteral("ObsIndex"), obs}, {QStringLiteral("Nos"), obs == 2 ? i % 2 : 1}});
                const char* answers = "cni";
                for (const char* target : {"w", "c", "p"})
                    for (int nr = 1; nr <= 3; ++nr)
                        fx.addObservation(1, compNr, QString::fromLatin1(target), nr,
                                          QString(QLatin1Char(answers[(nr + i) % 3])));
            }
        });
    }
};

benchmain::Lazy<BenchCompetition> bench;

// One read of every Track row of the test, the columns the timing reads.
double bareTestTrackRead()
{
    return benchratio::bareRead(
        "SELECT CompNr, Time, Latitude, Longitude FROM Track WHERE NavTestNr = ? ORDER BY CompNr, Time", {1});
}

FlightSummaryRequest request()
{
    FlightSummaryRequest r;
    r.navTestNr = 1;
    r.includeTargets = true;
    r.compName = QStringLiteral("Bench Cup");
    return r;
}

void runSummary(benchmark::State& state, bool pages)
{
    bench();
    int rows = 0;
    int wrong = 0;
    int pageCount = 0;
    double seconds = 0;
    benchratio::alternate(
        state,
        [&] {
            const auto t0 = std::chrono::steady_clock::now();
            std::optional<FlightSummary> s = Report_CompFlightAll(request(), {});
            if (!s) {
                wrong = 1;
                return;
            }
            rows = s->rows.RecordCount();
            wrong = 0;
            for (s->rows.MoveFirst(); !s->rows.isEOF(); s->rows.MoveNext())
                if (s->rows.text(QStringLiteral("PenTiming")) != QLatin1String("0"))
                    ++wrong;
            if (pages)
                pageCount = rptResFlightSummary(*s, request()).layout().pageCount();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        },
        [&] { benchmark::DoNotOptimize(bareTestTrackRead()); });
    if (rows != Competitors || wrong != 0)
        state.SkipWithError("the competitors are not timed as planned");
    if (state.iterations() > 0)
        state.counters["per_competitor_ms"] = seconds * 1e3 / double(state.iterations()) / Competitors;
    if (pages)
        state.counters["pages"] = pageCount;
}

void BM_FlightSummaryRows(benchmark::State& state) { runSummary(state, false); }
BENCHMARK(BM_FlightSummaryRows)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FlightSummaryPages(benchmark::State& state) { runSummary(state, true); }
BENCHMARK(BM_FlightSummaryPages)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchmain::runPainting(argc, argv, [] { bench.reset(); });
}
