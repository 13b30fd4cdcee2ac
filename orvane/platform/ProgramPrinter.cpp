/*
 * Picks the printer: the chosen name, else the system default.
 */
#include "platform/Printing.h"

#include "database/Globals.h"

namespace orvane {

QString programPrinterName()
{
    return gstrPrinterName.isEmpty() ? systemDefaultPrinterName() : gstrPrinterName;
}

} // namespace orvane
