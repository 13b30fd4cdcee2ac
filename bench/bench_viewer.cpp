// The flight viewer on a 2-hour, 1 Hz flight (7 200 points) over a 9-point
// route with 6 secret checkpoints, from the open competition:
//   BM_DrawRouteMap      – the route map and the track into a maximised view
//                          (1600 × 1000 pixels): what a zoom click costs
//   BM_PointerHitTest    – one pointer move's hit test over the plotted points
//   BM_CompetitorClick   – a click on the competitor: the three loaders and the map
//   BM_TimeDeviation     – the time-deviation view (grid, samples, passages)
//   BM_AltitudeProfile   – the altitude profile with its FindWp passages
// Goal: a click's redraw well under 100 ms, a pointer move under 1 ms.
// Run: build/bench/bench_viewer --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "viewer/ViewerDraw.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/ViewerLoad.h"

// The competition fixture and the leg flights of the tests.
#include "tests/support/CompetitionFixture.cpp"
#include "tests/support/LegFlight.cpp"
#include "tests/support/SyntheticTrack.cpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

using namespace orvane;
using namespace orvane::viewer;

namespace {

constexpr int TrackPoints = 7200;
const QSizeF ViewTwips(1600 * 15.0, 1000 * 15.0);

struct BenchCompetition {
    testsupport::CompetitionFixture fx;
    ViewerData d;
    ViewState s;

    BenchCompetition()
    {
        // SP, TP1..TP7, FP: eight legs of 12 NM with 45-degree turns, TAS 90.
        std::vector<test::PlannedLeg> legs;
        for (double c : {90.0, 45.0, 90.0, 135.0, 90.0, 45.0, 90.0, 135.0})
            legs.push_back({c, 12, 480, 0});
        const test::LegFlight flight({59.0, -18.0}, legs);
        const int sp = 10 * 3600 + 5 * 60;

        fx.addCompetition();
        fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QString(), 90);
        fx.addRouteRow(1, QStringLiteral("Bench"), 200000,
                       {{QStringLiteral("OptLegDist"), false}, {QStringLiteral("OptAlt"), true},
                        {QStringLiteral("RouteDist"), 96.0}});
        for (size_t i = 0; i < flight.points().size(); ++i) {
            QVariantMap more{{QStringLiteral("Altitude"), 500}};
            if (i > 0) {
                more.insert(QStringLiteral("LegDist"), 12.0);
                more.insert(QStringLiteral("LegTT"), legs[i - 1].courseDeg);
            }
            const int key = i + 1 == flight.points().size() ? 9 : int(i) + 1;
            fx.addWaypoint(1, key, i == 0 ? QStringLiteral("SP") : key == 9 ? QStringLiteral("FP") : QStringLiteral("TP%1").arg(i),
                           flight.points()[i].lat, flight.points()[i].lonWest, more);
        }
        for (int leg = 1; leg <= 6; ++leg) {
            const double nm = 3.0 + leg;
            const test::GeoPoint p = test::offsetPoint(flight.points()[size_t(leg - 1)], legs[size_t(leg - 1)].courseDeg, nm * 1852);
            fx.addSecretCp(1, leg, 1, p.lat, p.lonWest, nm, nm * 1852000.0 / 200000);
        }
        fx.addNavTest(1, 1);
        fx.addStartListEntry(1, 1, 1, QTime(10, 0), QTime(11, 9), 0, 0);
        const int first = sp - 1800;
        test::writeFlown(fx, 1, 1, flight.fly(sp, first, first + TrackPoints - 1, 0, {}, [](int t) { return 1000 + t % 700; }));
        fx.reconnect();

        s.routeOpen = s.compShown = true;
        click();
    }

    void click()
    {
        Diagnostics diag;
        d = ViewerData();
        d.mstrCompName = QStringLiteral("Berg Anna");
        Load_TrackData(d, QStringLiteral("1"), QStringLiteral("1"), &diag, false);
        Load_RouteData(d, {1, ViewTwips, true, 9}, &diag);
        Load_TestPar(d, QString(), &diag);
        if (!diag.empty() || d.mlngTrackCount != TrackPoints)
            throw std::runtime_error("the bench competition did not load");
    }
};

std::unique_ptr<BenchCompetition> gBench;

BenchCompetition& bench()
{
    if (!gBench)
        gBench = std::make_unique<BenchCompetition>();
    return *gBench;
}

void BM_DrawRouteMap(benchmark::State& state)
{
    BenchCompetition& b = bench();
    QImage img(1600, 1000, QImage::Format_RGB32);
    size_t plotted = 0;
    for (auto _ : state) {
        QPainter p(&img);
        DrawOutcome out;
        DrawRouteMap(p, b.d, b.s, ViewTwips, out);
        plotted = out.plot.size();
    }
    state.counters["plotted"] = double(plotted);
}
BENCHMARK(BM_DrawRouteMap)->Unit(benchmark::kMillisecond);

void BM_PointerHitTest(benchmark::State& state)
{
    BenchCompetition& b = bench();
    QImage img(1600, 1000, QImage::Format_RGB32);
    QPainter p(&img);
    DrawOutcome out;
    DrawRouteMap(p, b.d, b.s, ViewTwips, out);
    const PlotPoint mid = out.plot[out.plot.size() / 2];
    int hit = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(hit = hitTest(out.plot, mid.CorX, mid.CorY, MapHitHalf));
    state.counters["points"] = double(out.plot.size());
}
BENCHMARK(BM_PointerHitTest)->Unit(benchmark::kMicrosecond);

void BM_CompetitorClick(benchmark::State& state)
{
    BenchCompetition& b = bench();
    QImage img(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        b.click();
        QPainter p(&img);
        DrawOutcome out;
        DrawRouteMap(p, b.d, b.s, ViewTwips, out);
    }
}
BENCHMARK(BM_CompetitorClick)->Unit(benchmark::kMillisecond);

void BM_TimeDeviation(benchmark::State& state)
{
    BenchCompetition& b = bench();
    QImage img(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        DrawOutcome out;
        TimeDiff_DrawGuidelines(p, b.d, b.s, ViewTwips, out);
        out.applyTo(b.d);
        TimeDiff_DrawTrack(p, b.d, b.s, ViewTwips, out);
    }
}
BENCHMARK(BM_TimeDeviation)->Unit(benchmark::kMillisecond);

void BM_AltitudeProfile(benchmark::State& state)
{
    BenchCompetition& b = bench();
    QImage img(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        DrawOutcome out;
        Altitude_DrawGuidelines(p, b.d, b.s, ViewTwips, out);
        out.applyTo(b.d);
        Altitude_DrawTrack(p, b.d, b.s, ViewTwips, out);
    }
}
BENCHMARK(BM_AltitudeProfile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gBench.reset();
    return 0;
}
