// Track imports into a competition, read and store, as the import window
// runs them (one transaction, no callbacks): a generated 10 000-point file
// of each of the seven formats.
//   build/bench/bench_track_import [--benchmark_repetitions=5 ...]
//
// With a file, imports that one file once and says how long it took:
//   build/bench/bench_track_import <file> [<format text>]
// The format text is one of the import window's seven (".GPX file", ...);
// without it the file's extension chooses. The competition has one
// competitor whose test is on the date of the file's first dated point
// (today for a file without one), take-off 00:00:00, finish 23:59:59, both
// margins 5 minutes and no time corrections, so every point of that day is
// kept.
#include "BenchMain.h"
#include "BenchDayCompetition.h"
#include "BenchTrackFiles.h"

#include "database/Globals.h"
#include "tracks/TrackImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>

using namespace orvane;

namespace {

constexpr int kPoints = 10000;

// Keeps the first point a reader hands over and refuses nothing.
class FirstPoint : public TrackRowSink {
public:
    Result store(const TrackPoint& p) override
    {
        if (!first)
            first = p.time;
        return Stored;
    }
    Error failure() const override { return Error(0, QString()); }
    std::optional<qint64> first;
};

// The date of the file's first dated point: the date a reader asks about, or
// the date of the first point a reader with dates hands over.
QDate firstDate(TrackReader reader, const QByteArray& bytes, const QString& path)
{
    const QDate today = QDate::currentDate();
    ImportContext probe = benchtracks::dayContext(path, today);
    probe.beforeMinutes = 1e7; // every date is inside
    probe.afterMinutes = 1e7;
    QDate asked;
    ImportCallbacks cb;
    cb.confirm = [&](const QString& text, const QString&) {
        static const QRegularExpression dated(QStringLiteral("dated (\\S+) and"));
        asked = QDate::fromString(dated.match(text).captured(1), QStringLiteral("yyyy-MM-dd"));
        return false;
    };
    FirstPoint sink;
    reader(bytes, probe, sink, cb);
    if (asked.isValid())
        return asked;
    return sink.first ? trackDate(*sink.first) : today;
}

using benchtracks::DayCompetition;

int importOneFile(const QStringList& args)
{
    const QString path = args[1];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const QString format = args.size() == 3 ? args[2] : formatForFile(path, bytes);
    const TrackReader reader = readerForFormat(format);
    if (!reader) {
        std::fprintf(stderr, "no reader for \"%s\"; formats: %s\n", qPrintable(format),
                     qPrintable(importFormats().join(QStringLiteral(", "))));
        return 2;
    }
    gstrDateFormat = QStringLiteral("yyyy-mm-dd");
    const QDate day = firstDate(reader, bytes, path);
    DayCompetition competition(day);

    ImportCallbacks cb;
    cb.confirm = [](const QString&, const QString&) { return true; };
    QElapsedTimer timer;
    timer.start();
    const ImportOutcome o = importTrack(gcnnDatabase, 1, 1, reader, bytes, benchtracks::dayContext(path, day), cb);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int stored = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track")).toInt();

    std::printf("format:      %s\n", qPrintable(format));
    std::printf("test date:   %s\n", qPrintable(day.toString(Qt::ISODate)));
    std::printf("records:     %d\n", o.recordCount);
    std::printf("rows stored: %d\n", stored);
    std::printf("seconds:     %.3f\n", seconds);
    if (o.message)
        std::printf("message:     %s: %s\n", qPrintable(o.message->title), qPrintable(o.message->text));
    return o.failed ? 1 : 0;
}

benchmain::Lazy<DayCompetition> bench;

// One import of the format's file; the rows are removed again between
// imports, untimed.
void BM_ImportFile(benchmark::State& state, const char* format)
{
    DayCompetition& competition = bench();
    (void)competition;
    const QString text = QLatin1String(format);
    const QByteArray bytes = benchtracks::trackFile(text, kPoints);
    const TrackReader reader = readerForFormat(text);
    const ImportContext ctx = benchtracks::dayContext(benchtracks::trackFileName(text));
    ImportCallbacks cb;
    cb.confirm = [](const QString&, const QString&) { return true; };
    for (auto _ : state) {
        gcnnDatabase.execute(QStringLiteral("DELETE FROM Track"));
        const auto t0 = std::chrono::steady_clock::now();
        const ImportOutcome o = importTrack(gcnnDatabase, 1, 1, reader, bytes, ctx, cb);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (o.failed || o.rowsAdded != kPoints) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 rows of %2 stored%3")
                                               .arg(o.rowsAdded)
                                               .arg(kPoints)
                                               .arg(o.message ? QStringLiteral(": ") + o.message->text : QString())));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK_CAPTURE(BM_ImportFile, GAC, ".GAC file")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ImportFile, GPX, ".GPX file")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ImportFile, NMEA, ".NMEA file")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ImportFile, GarminTRK, "(Garmin) .TRK file")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ImportFile, MapSourceTXT, "(Garmin) .TXT file")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ImportFile, GPSU, "(GPSU) .TXT file")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ImportFile, KML, "[.KML file]")->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && !QByteArray(argv[1]).startsWith("--")) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        if (args.size() > 3) {
            std::fprintf(stderr, "usage: bench_track_import [<file> [<format text>]]\n");
            return 2;
        }
        return importOneFile(args);
    }
    return benchmain::run(argc, argv, [] { bench.reset(); });
}
