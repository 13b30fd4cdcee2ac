// The viewer's turning-point and departure/arrival views for one competitor
// (a 2-hour, 1 Hz flight of 7 200 points over a 9-point route with 6 secret
// checkpoints, two departure and two arrival points), painted into images of
// the size the viewer gives them in a view area 7145 twips high:
//   BM_WaypointThumbnails  – the Waypoints tab: every thumbnail's route part,
//                            then the track's dots from one pass
//   BM_WaypointEnlarged    – one enlarged turning-point view (7145 twips)
//   BM_DepArrThumbnails    – the DP/AP tab's thumbnails
// Goal: a tab or a click well under 100 ms.
// Run: build/bench/bench_passage_views --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchViewerFlight.h"
#include "viewer/ViewerPointViews.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace benchviewer;

namespace {

const ViewerLayout Area = viewAreaLayout(9527, 7145, QSizeF(9527, 7145));

QImage imageOf(double sideTwips)
{
    const int px = int(sideTwips / 15);
    return QImage(px, px, QImage::Format_RGB32);
}

// One tab of thumbnails as the viewer paints it: the route part of each
// thumbnail, then the dots of those in use from one pass over the track.
void paintThumbnails(benchmark::State& state, int count, const ThumbnailDraw& route, const ThumbnailTrack& track)
{
    BenchCompetition& b = bench();
    const QSizeF side(Area.wpSide, Area.wpSide);
    std::vector<QImage> images(static_cast<size_t>(count), imageOf(Area.wpSide));
    int shown = 0;
    for (auto _ : state) {
        shown = 0;
        std::vector<bool> used(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            images[size_t(i)].fill(Qt::white);
            QPainter p(&images[size_t(i)]);
            DrawOutcome out;
            used[size_t(i)] = route(p, b.d, b.s, side, i, out);
            shown += used[size_t(i)];
        }
        DrawOutcome out;
        const ThumbnailDots dots = track(b.d, side, out);
        if (!dots)
            state.SkipWithError("the track pass failed");
        for (int i = 0; i < count && dots; ++i)
            if (used[size_t(i)]) {
                QPainter p(&images[size_t(i)]);
                dots(p, side, i);
            }
    }
    state.counters["thumbnails"] = shown;
}

void BM_WaypointThumbnails(benchmark::State& state)
{
    const PointViewDrawings v = passageViews();
    paintThumbnails(state, 11, v.wpRoute, v.wpTrack);
}
BENCHMARK(BM_WaypointThumbnails)->Unit(benchmark::kMillisecond);

void BM_WaypointEnlarged(benchmark::State& state)
{
    BenchCompetition& b = bench();
    const QSizeF side(Area.expandedSide, Area.expandedSide);
    QImage img = imageOf(Area.expandedSide);
    size_t plotted = 0;
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        DrawOutcome out;
        if (!WP_Expand(p, b.d, b.s, side, 2, out))
            state.SkipWithError("the enlarged view failed");
        plotted = out.plot.size();
    }
    state.counters["plotted"] = double(plotted);
}
BENCHMARK(BM_WaypointEnlarged)->Unit(benchmark::kMillisecond);

void BM_DepArrThumbnails(benchmark::State& state)
{
    const PointViewDrawings v = passageViews();
    paintThumbnails(state, 8, v.dapRoute, v.dapTrack);
}
BENCHMARK(BM_DepArrThumbnails)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchviewer::run(argc, argv); }
