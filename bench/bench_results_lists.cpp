// The result lists of a large competition, each built from the open file and
// laid out as report pages: one 9-point route, three tests, 100 competitors in
// competition with planning answers for every leg, four landings each and
// target answers (9 turning points, 15 canvases, 10 photos) in every test.
//   BM_PlanningList           – the planning list of the first test, ranked
//   BM_LandingListWithTeams   – the landing list, ranked, and the teams of 3
//   BM_ObservationSummary     – the observation summary over the three tests
// Run: build/bench/bench_results_lists --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "database/Globals.h"
#include "platform/ReportPattern.h"
#include "results/LandingResults.h"
#include "results/ObservationResults.h"
#include "results/PlanningResults.h"

// The competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace orvane;

namespace {

constexpr int Competitors = 100;
constexpr int Tests = 3;

struct BenchCompetition {
    testsupport::CompetitionFixture fx;

    BenchCompetition()
    {
        fx.db().transaction([&] {
            fx.addCompetition(QStringLiteral("Bench Cup"));
            fx.addRouteRow(1, QStringLiteral("Long"), 250000,
                           {{QStringLiteral("OptLegDist"), false}, {QStringLiteral("RouteDist"), 80.0}});
            for (int key = 1; key <= 9; ++key)
                fx.addWaypoint(1, key, key == 1 ? QStringLiteral("SP") : key == 9 ? QStringLiteral("FP")
                                                                                   : QStringLiteral("TP%1").arg(key - 1),
                               59.0 + key * 0.1, -18.0,
                               {{QStringLiteral("LegTT"), key == 1 ? QVariant() : QVariant(360.0)},
                                {QStringLiteral("LegDist"), key == 1 ? QVariant() : QVariant(10.0)}});
            for (int t = 1; t <= Tests; ++t)
                fx.addNavTest(t, 1, QDate(2024, 6, t), QTime(10, 0),
                              {{QStringLiteral("CalcWindDir"), 270}, {QStringLiteral("CalcWindSpeed"), 15}});
            const char* answers = "cnic";
            for (int c = 1; c <= Competitors; ++c) {
                fx.addCompetitor(c, QStringLiteral("Pilot%1").arg(c), QStringLiteral("Flyer%1").arg(c),
                                 QStringLiteral("T%1/1").arg(c % 12), QString(), 100);
                for (int k = 1; k <= 4; ++k)
                    fx.addLanding(c, k, (c + k) % 9, 5, (c % 7 == 0) ? QStringList{QStringLiteral("BreaksOn")}
                                                                      : QStringList{});
                for (int t = 1; t <= Tests; ++t) {
                    fx.addStartListEntry(t, c, c, QTime(10, 0).addSecs(60 * c));
                    for (int leg = 1; leg <= 8; ++leg)
                        fx.addPlanningAnswer(t, c, leg, 350 + leg, QTime(0, 6, leg));
                    const struct {
                        const char* target;
                        int count;
                    } kinds[] = {{"w", 9}, {"c", 15}, {"p", 10}};
                    for (const auto& kind : kinds)
                        for (int nr = 1; nr <= kind.count; ++nr)
                            fx.addObservation(t, c, QLatin1String(kind.target), nr,
                                              QString(QLatin1Char(answers[(c + nr + t) % 4])));
                }
            }
        });
    }
};

BenchCompetition& benchCompetition()
{
    static BenchCompetition b;
    return b;
}

// The captions of a list of the bench competition.
template <typename Captions>
Captions benchCaptions()
{
    Captions c;
    c.competition = QStringLiteral("Bench Cup");
    return c;
}

void BM_PlanningList(benchmark::State& state)
{
    Database& db = benchCompetition().fx.db();
    // Every competitor is scored and ranked, or the figure means nothing.
    Diagnostics boxes;
    const std::optional<PlanningList> checked = buildPlanningList(db, 1, {}, &boxes);
    if (!checked || checked->rows.RecordCount() != Competitors || !boxes.empty()) {
        state.SkipWithError("the planning list is not one ranked row per competitor");
        return;
    }
    const auto captions = benchCaptions<PlanningListCaptions>();
    for (auto _ : state) {
        std::optional<PlanningList> list = buildPlanningList(db, 1, {});
        ReportLayout pages = rptResFlightPlanSummary(*list, captions).layout();
        benchmark::DoNotOptimize(pages.pageCount());
    }
}
BENCHMARK(BM_PlanningList)->Unit(benchmark::kMillisecond);

void BM_LandingListWithTeams(benchmark::State& state)
{
    Database& db = benchCompetition().fx.db();
    const auto captions = benchCaptions<LandingListCaptions>();
    for (auto _ : state) {
        MemRecordset list;
        buildLandingList(db, {1.0f, {}}, gintPenalty, list);
        ReportLayout pages = rptResLandingSummary(list, captions).layout();
        MemRecordset teams;
        RankTeams(list, 3, landingTeamRule(), teams);
        ReportLayout teamPages = rptResLandingTeam(teams, captions).layout();
        benchmark::DoNotOptimize(pages.pageCount() + teamPages.pageCount());
    }
}
BENCHMARK(BM_LandingListWithTeams)->Unit(benchmark::kMillisecond);

void BM_ObservationSummary(benchmark::State& state)
{
    Database& db = benchCompetition().fx.db();
    const std::vector<SummaryTest> tests = summaryTests(preparedNavTests(), -1, 0);
    const auto captions = benchCaptions<ObservationCaptions>();
    for (auto _ : state) {
        MemRecordset rows;
        buildObservationSummary(tests, readObservationRows(db, gintPenalty), gintPenalty, rows);
        DataSort(rows, QStringLiteral("Place"));
        ReportLayout pages = rptResObsSummary(rows, tests, captions).layout();
        benchmark::DoNotOptimize(pages.pageCount());
    }
}
BENCHMARK(BM_ObservationSummary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The pages are laid out with the fonts' measures: a GUI application,
    // without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchCompetition();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
