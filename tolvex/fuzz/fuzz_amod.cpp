// libFuzzer: Amod NMEA file parsing and Aflos record fields.
#include "tolvex/protocols/Aflos.h"
#include "tolvex/protocols/Amod.h"

#include <cstddef>
#include <cstdint>

// Feeds one input to the Amod and Aflos readers: all of it as a file, the first 64 bytes as text
// for the date, and each whole 16-byte block as a record. A shorter tail is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    tolvex::AmodRows(bytes);
    tolvex::AmodFileDate(QString::fromLatin1(bytes.left(64)));
    for (int i = 0; i + 16 <= bytes.size(); i += 16) {
        const QByteArray r = bytes.mid(i, 16);
        tolvex::AflosRecordKind(r);
        tolvex::AflosGetTrkDate(r);
        tolvex::AflosGetTrkLat(r);
        tolvex::AflosGetTrkLon(r);
        tolvex::AflosGetTrkTime(r);
        tolvex::AflosGetTrkAlt(r);
    }
    return 0;
}
