// The import window's path: importTrackFile of a generated 10 000-point
// file with the window's progress callbacks on a shown window (offscreen),
// beside the same import with empty callbacks (bare_ms, ratio).
//   build/bench/bench_import_window --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchDayCompetition.h"
#include "BenchMain.h"
#include "BenchRatio.h"
#include "BenchTrackFiles.h"

#include "database/Globals.h"
#include "tracks/TrackImport.h"
#include "tracks/frmImpTrk_Dll.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>

#include <benchmark/benchmark.h>

using namespace orvane;

namespace {

constexpr int kPoints = 10000;

// Member order matters: the window is created after the competition and destroyed before it.
struct WindowBench {
    benchtracks::DayCompetition competition;
    frmImpTrk_Dll window;
    WindowBench() { window.show(); }
};

// Lazy because Qt needs a QApplication before any widget exists, and main creates one only after
// static initialization.
benchmain::Lazy<WindowBench> bench;

void BM_ImportWindowPath(benchmark::State& state, const char* format)
{
    WindowBench& b = bench();
    const QString text = QLatin1String(format);
    // The format text picks the file name, the generated content and the importer's format, so all
    // three agree.
    const QString path = b.competition.fx.folder() + benchtracks::trackFileName(text);
    {
        // The inner scope closes the file, flushing it to disk before any import opens the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(benchtracks::trackFile(text, kPoints));
    }
    const ImportContext ctx = benchtracks::dayContext(path);
    bool complete = true;
    // One failed import, or one that adds a number of rows other than 10 000, leaves complete
    // false for good; both variants report here.
    auto check = [&](const ImportOutcome& o) { complete = complete && !o.failed && o.rowsAdded == kPoints; };
    benchratio::alternate(
        state,
        [&] {
            // Puts the bars back to an empty 0 to 1 range, so each import starts from the same
            // window state.
            for (QProgressBar* bar : b.window.pgrImpTrk) {
                bar->setRange(0, 1);
                bar->setValue(0);
            }
            ImportProgress progress(b.window, path);
            check(importTrackFile(gcnnDatabase, 1, 1, text, ctx, progress.callbacks()));
            progress.finish();
        },
        [&] { check(importTrackFile(gcnnDatabase, 1, 1, text, ctx, {})); },
        [&] { gcnnDatabase.execute(QStringLiteral("DELETE FROM Track")); });
    if (!complete)
        state.SkipWithError("an import did not store every point");
    // Counts points as items, which makes the reported rate points per second.
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK_CAPTURE(BM_ImportWindowPath, GPX, ".GPX file")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ImportWindowPath, GAC, ".GAC file")->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which reads the variable when constructed; a platform already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return benchmain::run<QApplication>(argc, argv, [] { bench.reset(); });
}
