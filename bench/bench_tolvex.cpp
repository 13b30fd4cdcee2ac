// Throughput of the logger frame splitters and decoders on a long download.
#include "tolvex/protocols/AirObserver.h"
#include "tolvex/protocols/Garmin.h"
#include "tolvex/protocols/Gt730.h"

#include <benchmark/benchmark.h>

namespace {

// Each pass uses a fresh splitter, so no half-read frame carries over from the pass before.
void GarminSplit(benchmark::State& state)
{
    QByteArray stream;
    // The fill byte is i modulo 256, so packets 16, 272, 528 and 784 hold nothing but 16s and take
    // the doubling path.
    for (int i = 0; i < 1000; ++i)
        stream += tolvex::GarminWirePacket(34, QByteArray(21, char(i & 0xFF)));  // bytes 16 get doubled
    for (auto _ : state) {
        tolvex::GarminSplitter s;
        int frames = 0;
        // Chunks of 64 bytes cut across frames, so the splitter has to keep a partial frame
        // between calls.
        for (int at = 0; at < stream.size(); at += 64)
            frames += int(s.feed(stream.mid(at, 64)).size());
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(GarminSplit);

void AirRecords(benchmark::State& state)
{
    // fromHex skips the blank, which leaves 18 bytes.
    const QByteArray rec = QByteArray::fromHex("3CAC0456781481173010115234506401 9C00");
    for (auto _ : state) {
        for (int i = 0; i < 3639; ++i)
            benchmark::DoNotOptimize(tolvex::AirDecodeRecord(rec));
    }
    state.SetItemsProcessed(state.iterations() * 3639);
}
BENCHMARK(AirRecords);

void GtSector(benchmark::State& state)
{
    QByteArray sector(tolvex::GtSectorSize, char(0xFF));
    QByteArray full(18, '\0');
    full[0] = char(0x40);
    full[6] = char(0x4E);
    full[8] = char(0x2F);
    full[10] = char(0x10);
    full[12] = char(0x0F);
    full[14] = char(0x32);
    full[16] = char(0x58);
    sector.replace(0, 18, full);
    // Writes 497 records of 8 bytes, from offset 18 up to 3994; the bytes after them keep the 0xFF
    // fill.
    for (int p = 18; p + 8 <= 4000; p += 8)
        sector.replace(p, 8, QByteArray::fromHex("8010000100400101"));
    for (auto _ : state) {
        tolvex::GtDecoder d;
        int rows = 0;
        d.decodeSector(sector, [&](const tolvex::GtPoint&) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(GtSector);

} // namespace

BENCHMARK_MAIN();
