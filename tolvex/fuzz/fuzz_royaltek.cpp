// libFuzzer: RoyalTek line assembly and record decoding.
#include "tolvex/protocols/RoyalTek.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first two bytes steer the run and the rest are line data. With data[0] = 3 the expected
    // count is 48; data[1] gives the listed flag in bit 0 and, modulo 5, an argument of the
    // decoder.
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), int(size - 2));
    tolvex::RbtAssembler lines;
    tolvex::RbtReply reply;
    const int expected = data[0] * 16;
    const bool listed = data[1] & 1;
    if (lines.feed(bytes, "$LOG102", expected, listed, reply)) {
        QDate date(2024, 5, 1);
        int last = -1;
        tolvex::RbtDecodeRecords(reply.fields, data[1] % 5, date, last, 1000);
    }
    lines.clear();
    lines.feed(bytes, "$LOG108", 0, false, reply);
    return 0;
}
