// The flight check of the other observations: a 2-hour, 1 Hz track (7 200
// points) over a 9-point route with a start gate, a landing gate and three
// procedure turns, flown through every point.
//   BM_FlightCheck            – the run alone on the values in memory
//   BM_FlightCheckWithLoading – reading the route, the start-list row, the
//                               track and the settings from the open
//                               competition, then the run (what the judge
//                               waits for between a click and the filled
//                               fields), beside a bare sqlite3 read of the
//                               same Track rows, with the ratio
//   BM_FlightCheckCrews/N     – Find for one crew of a championship's test
//                               (60 crews, 9-point route, 2-hour flights
//                               with rate-one and steep turns, some lost,
//                               some orbiting or turning back), the crews
//                               in turn, logged every N s
//   BM_SetTreeChBox           – the ticks of an observation window's tree:
//                               10 tests of 100 competitors each, target
//                               rows (Observations) and other observations
// Run: build/bench/bench_judging --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/BenchMain.h"
#include "bench/BenchRatio.h"
#include "database/Globals.h"
#include "judging/FlightCheckData.h"
#include "judging/ObservationRecords.h"

// The equator flights and the competition fixture of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/EquatorFlight.cpp"
#include "tests/support/CrewFlight.cpp"
#include "tests/support/CrewCompetition.cpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace orvane;

namespace {

constexpr int TrackPoints = 7200;
constexpr double NM = 1852.0;
constexpr double Speed = NM / 30.0; // 120 kt
constexpr int TakeOff = 10 * 3600;

struct Place {
    double east;
    double north;
};

Place ahead(Place p, double courseDeg, double metres)
{
    const double r = courseDeg * M_PI / 180.0;
    return {p.east + std::sin(r) * metres, p.north + std::cos(r) * metres};
}

double reciprocal(double c)
{
    return c < 180 ? c + 180 : c - 180;
}

struct BenchCompetition {
    testsupport::CompetitionFixture fx;
    FlightCheckInput in;

    BenchCompetition()
    {
        // SP, TP1..TP7, FP: eight legs of 10 NM; turns of 135 degrees at
        // TP3, TP4 and TP6 ask for procedure turns.
        const double courses[] = {90, 0, 90, 225, 90, 0, 135, 90};
        std::vector<Place> places = {{0, 0}};
        for (double c : courses)
            places.push_back(ahead(places.back(), c, 10 * NM));

        std::vector<CheckRoutePoint>& route = in.route;
        route.push_back(test::equatorPoint(0, "SG", -2000, 0, 9, 0));
        for (size_t i = 0; i < places.size(); ++i) {
            const int key = i == 0 ? 1 : i + 1 == places.size() ? 9 : int(i) + 1;
            const QString name = i == 0 ? QStringLiteral("SP") : key == 9 ? QStringLiteral("FP")
                                                                        : QStringLiteral("TP%1").arg(i);
            route.push_back(test::equatorPoint(key, name, places[i].east, places[i].north,
                                               i == 0 ? std::optional<double>() : courses[i - 1], 500, 2500));
        }
        const Place lg = ahead(places.back(), 90, 3 * NM);
        CheckRoutePoint gate = test::equatorPoint(10, "LG", lg.east, lg.north, 9, 300);
        gate.mapLegDist = 1000;
        route.push_back(gate);

        // The flight: waiting on the ground before the gate, then through
        // every point, flying the turns, to the landing gate and beyond.
        test::EquatorFlight flown(-2500, 0, TakeOff, 1500);
        flown.flyTo(0, 0, 40);
        for (size_t i = 1; i < places.size(); ++i) {
            const Place& to = places[i];
            const double dist = std::hypot(to.east - flown.eastM(), to.north - flown.northM());
            flown.flyTo(to.east, to.north, int(std::lround(dist / Speed)));
            if (i + 1 < places.size()) {
                const double leg = courses[i - 1], next = courses[i];
                // A few seconds on past the point before the turn.
                const Place past = ahead(to, leg, 3 * Speed);
                flown.flyTo(past.east, past.north, 3);
                const double change = std::fabs(next - leg);
                if (change >= 91 && change <= 269) {
                    const Place out = ahead({flown.eastM(), flown.northM()}, reciprocal(next), 20 * Speed);
                    flown.flyTo(out.east, out.north, 20);
                    const Place back = ahead(out, reciprocal(leg), 20 * Speed);
                    flown.flyTo(back.east, back.north, 20);
                }
            }
        }
        const Place beyond = ahead(lg, 90, 2 * NM);
        flown.flyTo(beyond.east, beyond.north, int(std::lround(std::hypot(beyond.east - flown.eastM(),
                                                                             beyond.north - flown.northM())
                                                                  / Speed)));
        const int waiting = TrackPoints - flown.lastRow();
        test::EquatorFlight track(-2500, 0, TakeOff - waiting, 100);
        track.hold(waiting - 1);
        for (const CheckTrackRow& r : flown.rows())
            track.flyTo(r.longitude * 60 * NM, r.latitude * 60 * NM, 1).setAltitude(track.lastRow(), r.altitude);
        in.track = track.rows();

        in.options.optSG = true;
        in.options.optLG = true;
        in.options.optAlt = true;
        in.options.optMaxAlt = true;
        in.competitor.name = QStringLiteral("Berg Anna");
        in.competitor.startRW = QStringLiteral("09");
        in.competitor.landingRW = QStringLiteral("09");
        in.competitor.toSecond = TakeOff;
        in.competitor.takeOffAllowance = 60;
        in.competitor.lgLimitSecond = TakeOff + 2 * 3600;
        in.sheet = test::addModeSheet();
        // Left empty, so the gate checks must answer them.
        in.sheet[0].clear();
        in.sheet[8].clear();

        // The same in the competition.
        fx.addCompetition();
        fx.addCompetitor(1, "Anna", "Berg");
        fx.addRouteRow(1, "Bench", 250000,
                       {{"OptSG", true}, {"OptLG", true}, {"OptAlt", true}, {"OptMaxAlt", true}, {"RouteDist", 80.0}});
        fx.db().transaction([&] {
            for (const auto& p : route) {
                QVariantMap more = {{"Altitude", p.altitude}, {"MaxAlt", p.maxAlt}};
                if (p.legTT) {
                    more.insert("LegTT", *p.legTT);
                    more.insert("MapTT", *p.legTT);
                }
                if (p.mapLegDist)
                    more.insert("MapLegDist", *p.mapLegDist);
                fx.addWaypoint(1, p.wpSortKey, p.name, p.latitude, p.longitude, more);
            }
        });
        fx.addNavTest(1, 1, QDate(2023, 6, 10), QTime(10, 0), {{"TimeToLG", 10}});
        fx.addStartListEntry(1, 1, 1, QTime(10, 0), QTime(11, 50));
        fx.db().execute("UPDATE \"Order\" SET StartRw = 9, LandingRw = 9");
        test::writeCheckTrack(fx, 1, 1, in.track);
    }

    // The run's verdicts on the bench flight, to know it walks the route.
    bool flownAsPlanned(const FlightCheckResult& r) const
    {
        return !r.failed && r.messages.empty() && r.sheet[0] == "Yes" && r.sheet[1] == "0" && r.sheet[8] == "Yes";
    }
};

benchmain::Lazy<BenchCompetition> bench;

// The same Track rows read with bare sqlite3 calls on the open connection.
double bareTrackRead()
{
    return benchratio::bareRead("SELECT Time, Latitude, Longitude, Altitude FROM Track "
                                "WHERE NavTestNr = ? AND CompNr = ? ORDER BY Time",
                                {1, 1});
}

void BM_FlightCheck(benchmark::State& state)
{
    BenchCompetition& c = bench();
    if (!c.flownAsPlanned(ObservationsFind(c.in))) {
        state.SkipWithError("the bench flight is not checked as planned");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ObservationsFind(c.in));
    state.counters["track_points"] = double(c.in.track.size());
}
BENCHMARK(BM_FlightCheck)->Unit(benchmark::kMillisecond);

void BM_FlightCheckWithLoading(benchmark::State& state)
{
    BenchCompetition& c = bench();
    const auto load = [&] {
        const CheckRouteData route = loadCheckRoute(gcnnDatabase, 1);
        const CheckFlightData flight = loadCheckFlight(gcnnDatabase, 1, 1, route.options.optLG, gintPenalty);
        return ObservationsFind(flightCheckInput(route, flight, readCheckSettings(gcnnDatabase), c.in.sheet));
    };
    if (!c.flownAsPlanned(load())) {
        state.SkipWithError("the bench flight is not checked as planned from the competition");
        return;
    }
    benchratio::alternate(
        state, [&] { benchmark::DoNotOptimize(load()); }, [&] { benchmark::DoNotOptimize(bareTrackRead()); });
    state.counters["track_points"] = double(c.in.track.size());
}
BENCHMARK(BM_FlightCheckWithLoading)->UseManualTime()->Unit(benchmark::kMillisecond);

// Find for each crew of a championship-sized test in turn: the time is one
// crew's (it must stay well under 0.1 s).
void BM_FlightCheckCrews(benchmark::State& state)
{
    static const test::CrewCompetition crews = test::crewCompetition();
    FlightCheckInput base = test::baseCheckInput();
    base.route = crews.route.checkRoute();
    std::vector<FlightCheckInput> inputs;
    size_t points = 0;
    for (const test::Crew& crew : crews.crews) {
        inputs.push_back(base);
        inputs.back().track = test::everyNth(crew.track, int(state.range(0)));
        points += inputs.back().track.size();
    }
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ObservationsFind(inputs[k]));
        k = (k + 1) % inputs.size();
    }
    state.counters["points_per_crew"] = double(points) / double(inputs.size());
}
BENCHMARK(BM_FlightCheckCrews)->Arg(1)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// 10 tests on one route of 11 targets, 100 competitors in each start list;
// every other competitor has all his rows, the rest one row short.
struct TreeCompetition {
    static constexpr int Tests = 10;
    static constexpr int Competitors = 100;
    testsupport::CompetitionFixture fx{false};
    std::vector<ObsMarkTest> tree;

    TreeCompetition()
    {
        fx.db().transaction([&] {
            fx.addCompetition();
            fx.addRouteRow(1, "Marks", 250000, {{"RouteDist", 40.0}});
            const char* names[] = {"SP", "TP1", "TP2", "TP3", "FP"};
            const int keys[] = {1, 2, 3, 4, 9};
            for (int i = 0; i < 5; ++i)
                fx.addWaypoint(1, keys[i], names[i], 59.0 + 0.1 * i, -18.0, {{"Canvas", "A"}});
            for (int k = 1; k <= 3; ++k) {
                fx.addCanvas(1, k, 1.0, "C", k);
                fx.addPhoto(1, k, k, 1.0, k);
            }
            for (int c = 1; c <= Competitors; ++c)
                fx.addCompetitor(c, QStringLiteral("F%1").arg(c), QStringLiteral("S%1").arg(c));
            Statement obs(fx.db(), "INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) VALUES (?, ?, ?, ?, 'c')");
            Statement other(fx.db(), "INSERT INTO NavTestOther (NavTestNr, CompNr, ObsIndex, Nos) VALUES (?, ?, ?, 1)");
            for (int t = 1; t <= Tests; ++t) {
                fx.addNavTest(t, 1, QDate(2023, 6, t));
                ObsMarkTest node;
                node.navTestNr = int16_t(t);
                for (int c = 1; c <= Competitors; ++c) {
                    fx.addStartListEntry(t, c, c, QTime(10, 0).addSecs(60 * c));
                    node.compNrs.push_back(int16_t(c));
                    const int missing = c % 2;
                    for (int n = 1; n <= 5 - missing; ++n)
                        obs.execute({t, c, "w", n});
                    for (int n = 1; n <= 3; ++n) {
                        obs.execute({t, c, "c", n});
                        obs.execute({t, c, "p", n});
                    }
                    for (int i = 0; i < 7 - missing; ++i)
                        other.execute({t, c, i});
                }
                tree.push_back(std::move(node));
            }
        });
    }
};

void BM_SetTreeChBox(benchmark::State& state)
{
    static TreeCompetition tc;
    const ObservationTable table = state.range(0) == 0 ? ObservationTable::Targets : ObservationTable::Other;
    const auto marks = observationMarks(tc.fx.db(), table, tc.tree);
    if (marks.size() != size_t(TreeCompetition::Tests) || !marks[0].competitors[1] || marks[0].competitors[0]) {
        state.SkipWithError("the ticks are not as the rows say");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(observationMarks(tc.fx.db(), table, tc.tree));
    state.counters["nodes"] = double(TreeCompetition::Tests * (TreeCompetition::Competitors + 1));
    state.SetLabel(table == ObservationTable::Targets ? "targets" : "other observations");
}
BENCHMARK(BM_SetTreeChBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchmain::run(argc, argv, [] { bench.reset(); });
}
