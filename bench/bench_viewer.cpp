// The flight viewer on a 2-hour, 1 Hz flight (7 200 points) over a 9-point
// route with 6 secret checkpoints, from the open competition:
//   BM_DrawRouteMap      – the route map and the track into a maximised view
//                          (1600 × 1000 pixels): what a zoom click costs
//   BM_PointerHitTest    – one pointer move's hit test over the plotted points
//   BM_CompetitorClick   – a click on the competitor: the loaders and the map
//   BM_TimeDeviation     – the time-deviation view (grid, samples, passages)
//   BM_AltitudeProfile   – the altitude profile with its FindWp passages
// Goal: a click's redraw well under 100 ms, a pointer move under 1 ms.
// Run: build/bench/bench_viewer --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchViewerFlight.h"

#include <benchmark/benchmark.h>

using namespace benchviewer;

namespace {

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

int main(int argc, char** argv) { return benchviewer::run(argc, argv); }
