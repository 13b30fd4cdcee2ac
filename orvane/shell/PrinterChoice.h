#pragma once
// The printers the settings window lists, and making one the user's default.

#include <QString>
#include <QStringList>

namespace orvane {

// The names of the installed printers.
QStringList installedPrinters();
// Makes the named printer the user's default printer.
void SetProgramDefaultPrinter(const QString& printerName);

} // namespace orvane
