// libFuzzer: the judges' pentathlon result file reader over any bytes. It
// gives rows or its first error, never rows to store beside an error; it
// must not crash, hang or read out of bounds.
#include "pentathlon/PentathlonImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const orvane::PentImportFile file = orvane::readPentathlonText(bytes);
    if (file.error && !file.rows.empty())
        std::abort();
    return 0;
}
