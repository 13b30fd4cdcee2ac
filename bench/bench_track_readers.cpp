// The GPX and IGC-style readers over a generated 2-hour track at 1 Hz
// (7200 points), storing into memory: the reading and parsing alone.
#include "tracks/TrackReaders.h"

#include <QByteArray>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace orvane;

constexpr int kPoints = 7200;

double latAt(int i) { return 59.2 + 0.05 * std::sin(i / 900.0); }
double lonAt(int i) { return 17.8 + 0.08 * std::cos(i / 900.0); }

QByteArray gpxTrack()
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                     "<trk><trkseg>\n";
    for (int i = 0; i < kPoints; ++i) {
        const QTime t = QTime(9, 0).addSecs(i);
        out += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\">\n<ele>%3</ele>\n<time>2023-06-10T%4Z</time>\n</trkpt>\n")
                   .arg(latAt(i), 0, 'f', 7)
                   .arg(lonAt(i), 0, 'f', 7)
                   .arg(300 + i % 500)
                   .arg(t.toString(QStringLiteral("HH:mm:ss")))
                   .toLatin1();
    }
    return out + "</trkseg></trk></gpx>\n";
}

QByteArray igcTrack()
{
    QByteArray out = "AXXXBench\r\nHFDTE100623\r\n";
    for (int i = 0; i < kPoints; ++i) {
        const QTime t = QTime(9, 0).addSecs(i);
        const double lat = latAt(i);
        const double lon = lonAt(i);
        const int latMin = int(std::lround((lat - int(lat)) * 60000));
        const int lonMin = int(std::lround((lon - int(lon)) * 60000));
        out += QStringLiteral("B%1%2%3N%4%5EA%6%6\r\n")
                   .arg(t.toString(QStringLiteral("HHmmss")))
                   .arg(int(lat), 2, 10, QLatin1Char('0'))
                   .arg(latMin, 5, 10, QLatin1Char('0'))
                   .arg(int(lon), 3, 10, QLatin1Char('0'))
                   .arg(lonMin, 5, 10, QLatin1Char('0'))
                   .arg(300 + i % 500, 5, 10, QLatin1Char('0'))
                   .toLatin1();
    }
    return out;
}

class CountingSink : public TrackRowSink {
public:
    Result store(const TrackPoint&) override
    {
        ++rows;
        return Stored;
    }
    Error failure() const override { return Error(0, QString()); }
    long rows = 0;
};

ImportContext benchContext(const char* file)
{
    ImportContext ctx;
    ctx.filePath = QLatin1String(file);
    ctx.flightDate = ctx.testDate = QDate(2023, 6, 10);
    ctx.takeOffText = QStringLiteral("00:00:00");
    ctx.finishText = QStringLiteral("23:59:59");
    ctx.utcOn = false;
    return ctx;
}

void runReader(benchmark::State& state, TrackReader reader, const QByteArray& bytes, const char* file)
{
    const ImportContext ctx = benchContext(file);
    for (auto _ : state) {
        CountingSink sink;
        const ImportOutcome o = reader(bytes, ctx, sink, {});
        if (o.rowsAdded != kPoints)
            state.SkipWithError("not every point was read");
        benchmark::DoNotOptimize(sink.rows);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_GpxReader(benchmark::State& state) { runReader(state, &Imp_GPX_Trk, gpxTrack(), "track.gpx"); }
void BM_IgcReader(benchmark::State& state) { runReader(state, &Imp_Gac, igcTrack(), "track.igc"); }

BENCHMARK(BM_GpxReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgcReader)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
