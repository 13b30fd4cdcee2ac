// libFuzzer: Air Observer packet splitter, packet split and record decoding.
#include "tolvex/protocols/AirObserver.h"

#include <cstddef>
#include <cstdint>

// Feeds one input to the Air Observer decoders. The splitter cuts it into packets, and each reply
// is decoded in whole 18-byte records; the uncut input then goes to the record decoder at whatever
// length it has.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    tolvex::AirSplitter splitter;
    for (const QByteArray& p : splitter.feed(bytes)) {
        const tolvex::AirReply r = tolvex::AirSplit(p);
        for (int i = 0; i + 18 <= r.data.size(); i += 18)
            tolvex::AirDecodeRecord(r.data.mid(i, 18));
    }
    tolvex::AirDecodeRecord(bytes);
    if (size >= 2)
        tolvex::AirPartialEstimate(data[0], data[1]);
    return 0;
}
