// libFuzzer: GT-730 frame and sector splitter and the sector decoder.
#include "tolvex/protocols/Gt730.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    tolvex::GtSplitter splitter;
    splitter.append(bytes);
    tolvex::GtUnit unit;
    // Bit 0 of the first byte picks the starting mode, which then flips after each unit found.
    // Empty input has no data[0] to read, so the size is tested first.
    bool sectorMode = size > 0 && (data[0] & 1);
    // The counter ends the loop even if the splitter keeps finding units.
    int guard = 0;
    while (splitter.next(sectorMode, unit) && ++guard < 10000)
        sectorMode = !sectorMode;
    tolvex::GtDecoder decoder;
    decoder.decodeSector(bytes.left(tolvex::GtSectorSize), [](const tolvex::GtPoint&) {});
    return 0;
}
