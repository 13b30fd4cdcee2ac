// The question of a change to a route a large field has flown: every crew
// of the start list scored by the lists' own code before and after, inside
// the rolled-back transaction. One 9-point route timed at every point, one
// test, 60 crews on the start list, each with a one-hour track (a point a
// second), planning answers for every leg and target answers.
//   BM_PlanCheckpointAdded – the plan of a secret checkpoint added (every crew
//                            scored again)
//   BM_PlanDescription     – the plan of a change no score follows (a point's
//                            description): the cost of the scoring alone
// Run: build/bench/bench_route_change_plan --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "BenchMain.h"

#include "database/Globals.h"
#include "routes/RouteChangePlan.h"

// The competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"

using namespace orvane;

namespace {

constexpr int Crews = 60;
constexpr int TrackSeconds = 3600;

struct FlownField {
    testsupport::CompetitionFixture fx;

    FlownField()
    {
        fx.db().transaction([&] {
            fx.addCompetition(QStringLiteral("Bench Cup"));
            fx.addRouteRow(1, QStringLiteral("Long"), 250000, {{QStringLiteral("OptLegDist"), false}});
            for (int key = 1; key <= 9; ++key)
                fx.addWaypoint(1, key, key == 1 ? QStringLiteral("SP") : key == 9 ? QStringLiteral("FP")
                                                                                   : QStringLiteral("TP%1").arg(key - 1),
                               59.0 + key * 0.1, -18.0,
                               {{QStringLiteral("LegTT"), key == 1 ? QVariant() : QVariant(360.0)},
                                {QStringLiteral("LegDist"), key == 1 ? QVariant() : QVariant(6.0)},
                                {QStringLiteral("Timed"), 1},
                                {QStringLiteral("Canvas"), key == 2 ? QVariant(QStringLiteral("C")) : QVariant()}});
            fx.addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0),
                          {{QStringLiteral("CalcWindDir"), 270}, {QStringLiteral("CalcWindSpeed"), 15}});
            for (int c = 1; c <= Crews; ++c) {
                fx.addCompetitor(c, QStringLiteral("Pilot%1").arg(c), QStringLiteral("Flyer%1").arg(c),
                                 QStringLiteral("SWE"), QString(), 100);
                fx.addStartListEntry(1, c, c, QTime(10, 0).addSecs(60 * c), QTime(11, 0).addSecs(60 * c), 270, 15);
                for (int leg = 1; leg <= 8; ++leg)
                    fx.addPlanningAnswer(1, c, leg, 350 + leg, QTime(0, 4, leg));
                fx.addObservation(1, c, QStringLiteral("w"), 2, QStringLiteral("c"));
            }
        });
        for (int c = 1; c <= Crews; ++c)
            fx.addTrackLine(1, c, QDateTime(QDate(2024, 6, 1), QTime(8, 5).addSecs(60 * c), Qt::UTC), TrackSeconds);
        fx.reconnect();
    }
};
benchmain::Lazy<FlownField> field;

void planOf(benchmark::State& state, const char* sql, bool rescores)
{
    field();
    const RouteChange change{RouteChangeKind::SecretCpAdded, 1, QStringLiteral("Changing it"),
                             [sql] { gcnnDatabase.execute(QString::fromLatin1(sql)); }, {}};
    // Every crew scored again where the change re-times them, or the figure means nothing.
    const RouteChangePlan checked = planRouteChange(change);
    if (checked.tests.size() != 1 || (checked.tests[0].rescored.size() == size_t(Crews)) != rescores) {
        state.SkipWithError("the plan does not score the field as expected");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(planRouteChange(change).tests.size());
}

void BM_PlanCheckpointAdded(benchmark::State& state)
{
    planOf(state,
           "INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap) "
           "VALUES (1, 2, 1, 59.25, -18, 3, 22.2)",
           true);
}
BENCHMARK(BM_PlanCheckpointAdded)->Unit(benchmark::kMillisecond);

void BM_PlanDescription(benchmark::State& state)
{
    planOf(state, "UPDATE Waypoint SET Description = 'Church' WHERE RouteNr = 1 AND WpSortKey = 3", false);
}
BENCHMARK(BM_PlanDescription)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, [] { field.reset(); }); }
