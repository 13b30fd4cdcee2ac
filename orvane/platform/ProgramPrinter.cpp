#include "platform/Printing.h"

namespace orvane {

namespace {
QString g_programPrinter;  // replaced by gstrPrinterName once the shared globals are in
}

QString programPrinterName()
{
    return g_programPrinter.isEmpty() ? systemDefaultPrinterName() : g_programPrinter;
}

} // namespace orvane
