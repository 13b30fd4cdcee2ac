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
#include "database/Globals.h"
#include "results/FlightSummary.h"

// The synthetic flight and the competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <memory>

using namespace orvane;

namespace {

constexpr int TrackPoints = 7200;
constexpr int Competitors = 100;

struct BenchCompetition {
    testsupport::CompetitionFixture fx;

    BenchCompetition()
    {
        // SP, TP1..TP7, FP: eight legs of 12 NM with 45-degree turns, TAS 90.
        std::vector<std::pair<double, double>> legs;
        const double courses[] = {90, 45, 90, 135, 90, 45, 90, 135};
        for (double c : courses)
            legs.push_back({c, 12});
        const test::SyntheticRoute route = test::SyntheticRoute::make({59.0, -18.0}, legs, 90, 10 * 3600 + 5 * 60);

        // Holding before the start, then every gate on time.
        test::SyntheticTrack t;
        const double flown = route.planned.back() + 60 - (route.planned.front() - 60);
        const double before = TrackPoints - 1 - flown;
        t.via(test::offsetPoint(route.points[0], route.courses[0], -3000, 2000), route.planned[0] - 60 - before);
        t.via(test::offsetPoint(route.points[0], route.courses[0], -3000), route.planned[0] - 60);
        for (size_t i = 0; i < route.points.size(); ++i)
            route.throughGate(t, i, 0);
        t.via(test::offsetPoint(route.points.back(), route.courses.back(), 3000), route.planned.back() + 60);
        const std::vector<TimingTrackPoint> track = t.points();

        fx.addCompetition();
        test::writeRoute(fx, 1, route, "Bench");
        for (int leg = 1; leg <= 6; ++leg) {
            const double nm = 3.0 + leg;
            const test::GeoPoint p =
                test::offsetPoint(route.points[size_t(leg - 1)], route.courses[size_t(leg)], nm * 1852);
            fx.addSecretCp(1, leg, 1, p.lat, p.lonWest, nm, nm * 1852000.0 / 200000);
        }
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

std::unique_ptr<BenchCompetition> gBench;

BenchCompetition& competition()
{
    if (!gBench)
        gBench = std::make_unique<BenchCompetition>();
    return *gBench;
}

// One read of every Track row of the test, the columns the timing reads.
double bareTestTrackRead()
{
    sqlite3* db = gcnnDatabase.handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT CompNr, Time, Latitude, Longitude FROM Track WHERE NavTestNr = ? ORDER BY CompNr, Time",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, 1);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_double(st, 1) + sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3)
            + sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return sum;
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
    competition();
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
    return benchmain::run(argc, argv, [] { gBench.reset(); });
}
