// libFuzzer: the landing result file reader over any bytes. It gives rows or
// its first error; it must not crash, hang or read out of bounds, and it
// never gives both rows to store and an error to show.
#include "judging/LandingFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const orvane::LandingFileRead r = orvane::readLandingData(bytes);
    for (const orvane::ImportedLanding& row : r.rows) {
        if (row.landing < 1 || row.landing > 4 || row.landingDist < 0)
            std::abort();
        if (row.flags[orvane::OutsideStrip] ? row.box.has_value() : (!row.box || *row.box < 0 || *row.box > 8))
            std::abort();
    }
    return 0;
}
