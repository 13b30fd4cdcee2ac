// libFuzzer: one track-file reader (TRACK_READER, its place in the import
// window's format list) over any bytes. The reader may refuse the bytes; it
// must not crash, hang or read out of bounds.
#include "tracks/TrackReaders.h"

#include <cstddef>
#include <cstdint>

namespace {

class NullSink : public orvane::TrackRowSink {
public:
    Result store(const orvane::TrackPoint& p) override { return (p.time & 7) == 7 ? Duplicate : Stored; }
    orvane::Error failure() const override { return orvane::Error(0, QString()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    orvane::ImportContext ctx;
    ctx.filePath = QStringLiteral("fuzz.igc");
    ctx.flightDate = ctx.testDate = QDate(2023, 6, 10);
    ctx.takeOffText = QStringLiteral("00:00:00");
    ctx.finishText = QStringLiteral("23:59:59");
    ctx.beforeMinutes = 60;
    ctx.afterMinutes = 60;
    ctx.utcLocalDiff = 5.5;
    ctx.leapSeconds = 18;
    ctx.leapOn = true;
    orvane::ImportCallbacks cb;
    cb.confirm = [](const QString&, const QString&) { return true; };
    NullSink sink;
    const orvane::TrackReader reader = orvane::readerForFormat(orvane::importFormats().at(TRACK_READER));
    reader(bytes, ctx, sink, cb);
    return 0;
}
