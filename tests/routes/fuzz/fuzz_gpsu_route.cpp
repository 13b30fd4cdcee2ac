// libFuzzer: the GPS Utility route file reader over any bytes. It gives the
// rows of a route or the box that refuses the file, never both; it must not
// crash, hang or read out of bounds.
#include "routes/GpsuFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const orvane::GpsuContent file = orvane::parseGpsuFile(bytes);
    if (file.refusal && !file.rows.isEmpty())
        std::abort();
    for (const orvane::GpsuRow& row : file.rows) {
        if (row.checkpoint ? (row.legNr < 1 || row.legNr > 9 || row.scNr < 1 || row.scNr > 9)
                           : (row.sortKey < 0 || row.sortKey > 9))
            std::abort();
    }
    return 0;
}
