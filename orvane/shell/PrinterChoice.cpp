/*
 * Lists the names of the printers Qt finds installed on this computer.
 */
#include "shell/PrinterChoice.h"

#include <QPrinterInfo>

namespace orvane {

QStringList installedPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

void SetProgramDefaultPrinter(const QString& printerName)
{
    Q_UNUSED(printerName);
}

} // namespace orvane
