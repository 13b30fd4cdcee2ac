// The GPX and IGC-style readers over a generated 2-hour track at 1 Hz
// (7200 points), storing into memory: the reading and parsing alone. The GPX
// reader runs beside one bare QXmlStreamReader pass over the same bytes
// (bare_ms, ratio); the counter byte_parser says which parser read the
// document (1: straight from the bytes, 0: QXmlStreamReader).
// BM_GpxReaderThroughXml reads the same file with one comment added, which
// leaves it to QXmlStreamReader.
#include "BenchRatio.h"
#include "BenchTrackFiles.h"

#include "tracks/ImpGpx.h"
#include "tracks/TrackReaders.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

constexpr int kPoints = 7200;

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

void readAll(benchmark::State& state, TrackReader reader, const QByteArray& bytes, const ImportContext& ctx)
{
    CountingSink sink;
    const ImportOutcome o = reader(bytes, ctx, sink, {});
    if (o.rowsAdded != kPoints)
        state.SkipWithError("not every point was read");
    benchmark::DoNotOptimize(sink.rows);
}

// Every token of the document, nothing kept: what any reader built on
// QXmlStreamReader pays at least.
long bareXmlPass(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    long tokens = 0;
    while (!xml.atEnd())
        tokens += xml.readNext();
    return tokens;
}

void readGpx(benchmark::State& state, const QByteArray& bytes)
{
    const ImportContext ctx = benchtracks::dayContext(QStringLiteral("track.gpx"));
    benchratio::alternate(
        state, [&] { readAll(state, &Imp_GPX_Trk, bytes, ctx); },
        [&] { benchmark::DoNotOptimize(bareXmlPass(bytes)); });
    state.counters["byte_parser"] = gpxParserFor(bytes) == GpxParser::Bytes ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_GpxReader(benchmark::State& state)
{
    readGpx(state, benchtracks::gpx(kPoints));
}

void BM_GpxReaderThroughXml(benchmark::State& state)
{
    readGpx(state, benchtracks::gpx(kPoints).replace("<trk>", "<!-- one comment --><trk>"));
}

void BM_IgcReader(benchmark::State& state)
{
    const QByteArray bytes = benchtracks::igc(kPoints);
    const ImportContext ctx = benchtracks::dayContext(QStringLiteral("track.igc"));
    for (auto _ : state)
        readAll(state, &Imp_Gac, bytes, ctx);
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_GpxReader)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_GpxReaderThroughXml)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_IgcReader)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
