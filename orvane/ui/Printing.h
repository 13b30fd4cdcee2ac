#pragma once
// The program's printer. gstrPrinterName (database/Globals.h) is the printer
// the program prints to: the main window's load sets it to the system default
// printer and the settings window's choice changes it. SetDefaultPrinter makes
// a printer the user's default printer through CUPS (the user's lpoptions);
// tests replace the CUPS call with a fake:
//
//   QStringList calls;
//   auto old = setDefaultPrinterBackend([&](const QString& n) { calls << n; });
//   ... SetDefaultPrinter(gstrPrinterName) ...
//   setDefaultPrinterBackend(old);
//
// printReport prints a laid-out report on a printer without a dialog.
// runDirectPrint is the print windows' direct printing: one printer dialog,
// every report printed to the chosen printer, then SetDefaultPrinter back to
// the program's printer. A cancelled dialog is an answer, not an error.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace orvane {

class Report;
struct ReportLayout;

// The system's default printer ("" when there is none); a reader set by
// setDefaultPrinterReader answers instead (tests).
QString systemDefaultPrinterName();
using DefaultPrinterReader = std::function<QString()>;
// Replaces the reading of the default printer (a null function restores
// it); returns the previous one.
DefaultPrinterReader setDefaultPrinterReader(DefaultPrinterReader reader);
// The installed printers.
QStringList installedPrinterNames();
// The program's printer (gstrPrinterName), or the system default when unset.
QString programPrinterName();

// Makes the named printer the user's default printer. An empty name does
// nothing; a printer CUPS does not know throws Error 5.
void SetDefaultPrinter(const QString& printerName);

// Makes gstrPrinterName the user's default printer again when the default
// printer now differs from it (nothing when it is the default already).
void restoreProgramPrinter();

using DefaultPrinterBackend = std::function<void(const QString&)>;
// Replaces the CUPS call (a null function restores it); returns the previous one.
DefaultPrinterBackend setDefaultPrinterBackend(DefaultPrinterBackend backend);

// Prints every page to this printer (no dialog), with the layout's paper and orientation.
bool printReport(const ReportLayout& layout, QPrinter& printer);
bool printReport(const Report& report, QPrinter& printer);
// Prints several reports as one job, each with its own page numbers (a
// printer that writes a file writes them all into it).
bool printReports(const QList<Report>& reports, QPrinter& printer);
// The pages a printer dialog asked for: the printer's from..to range (1-based,
// cut to the pages there are) when a range was chosen, otherwise every page.
ReportLayout chosenPages(const ReportLayout& layout, const QPrinter& printer);

// Shows the printer dialog once (on the program's printer), calls print with
// the chosen printer, then restores the program's printer as the default
// (restoreProgramPrinter). False when the dialog was cancelled; an error
// thrown by print skips the restoring.
bool runDirectPrint(const std::function<void(QPrinter&)>& print);

} // namespace orvane
