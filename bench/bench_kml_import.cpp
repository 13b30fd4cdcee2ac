// The KML route import as the user waits for it after "Import selected
// items": one generated file of a nine-point route with its start and
// landing gates, 50 checkpoints and 1 000 canvas and photo targets, read,
// placed on the legs and stored in one transaction into an open
// competition (every run replaces what the previous one stored).
//   build/bench/bench_kml_import
#include "bench/BenchMain.h"
#include "exchange/KmlFixture.h"
#include "support/CompetitionFixture.h"

#include "exchange/KmlRouteImport.h"
#include "exchange/KmlText.h"

#include <benchmark/benchmark.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// Legs of 10 NM due east along the equator from SP; targets left of them.
QString benchmarkFile()
{
    const double leg = 10.0 / 60.0; // degrees of longitude
    QList<KmlMark> marks;
    marks << KmlMark("SP", 0, 0);
    for (int tp = 1; tp <= 7; ++tp)
        marks << KmlMark(QStringLiteral("TP%1").arg(tp), 0, tp * leg);
    marks << KmlMark("FP", 0, 8 * leg) << KmlMark("SG27", -0.01, -0.02) << KmlMark("LG27", -0.01, 8 * leg + 0.02);
    for (int i = 0; i < 50; ++i) {
        const int legNr = i % 8 + 1;
        marks << KmlMark(QStringLiteral("SC%1/%2").arg(legNr).arg(i / 8 + 1), 0, (legNr - 1 + (i / 8 + 1) / 8.0) * leg);
    }
    for (int i = 0; i < 500; ++i) {
        const int legNr = i % 8, k = i / 8;
        const double along = (legNr + (k + 1) / 64.0) * leg;
        // Canvas numbers run 1..15 and photo numbers 1..10, each used again further on.
        marks << KmlMark(QStringLiteral("C%1/%2").arg(i % 15 + 1).arg(k % 99 + 1), metresAsDegrees(30), along);
        marks << KmlMark(QStringLiteral("P%1/%2").arg(i % 10 + 1).arg(k % 99 + 1, 2, 10, QLatin1Char('0')),
                         metresAsDegrees(150), along + leg / 128.0);
    }
    return kml::decodeFile(kmlDocument(marks).toUtf8());
}

void BM_ImportSelectedItems(benchmark::State& state)
{
    CompetitionFixture fx;
    fx.addCompetition("Bench Cup", 27);
    fx.addRouteRow(1, "Bench", 200000);
    const QString text = benchmarkFile();
    KmlImportKinds kinds;
    kinds.routePoints = kinds.checkpoints = kinds.canvas = kinds.photo = true;
    KmlImportRoute route;
    route.routeNr = 1;
    route.mapScaleText = QStringLiteral("200000");
    const YesNoQuestion yes = [](const QString&, const QString&) { return true; };
    KmlImportRun run;
    for (auto _ : state) {
        run = runKmlImport(text, kinds, route, yes);
        benchmark::DoNotOptimize(run.canvasCount);
    }
    if (run.status != KmlImportRun::Status::Imported)
        state.SkipWithError("the import did not commit");
    state.counters["canvas"] = run.canvasCount;
    state.counters["photo"] = run.photoCount;
    state.counters["not_imported"] = double(run.notImported.size());
    state.counters["file_kB"] = double(text.size()) / 1024.0;
}
BENCHMARK(BM_ImportSelectedItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchmain::run(argc, argv);
}
