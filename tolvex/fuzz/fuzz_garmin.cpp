// libFuzzer: Garmin frame splitter, product data, protocol arrays and points.
#include "tolvex/protocols/Garmin.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    tolvex::GarminSplitter splitter;
    // Cut the input in two chunks at a place the input chooses.
    const int cut = size > 0 ? data[0] % (int(size) + 1) : 0;
    for (const QByteArray& chunk : {bytes.left(cut), bytes.mid(cut)}) {
        for (const tolvex::GarminFrame& f : splitter.feed(chunk)) {
            tolvex::GarminState s;
            const QByteArray payload = f.text.mid(3);
            tolvex::GarminProductDescription(s, payload);
            tolvex::GarminSetProtocols(s, payload);
            s.trackEntry = QStringLiteral("A301D310");
            QString key;
            tolvex::GarminTrackRow(s, payload, &key);
        }
    }
    return 0;
}
