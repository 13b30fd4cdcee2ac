/*
 * Reads and sets the user's default printer and sends laid-out reports to a QPrinter. Setting goes
 * through a replaceable backend, by default a CUPS call, and reading goes through an optional
 * reader, so both can be faked. Every print function that takes reports ends in the ReportLayout
 * overload of printReport, which hands the pages to renderReport. runDirectPrint starts the dialog
 * on the program's printer, lets the callback print, then puts the default printer back.
 */
#include "ui/Printing.h"

#include "common/Error.h"
#include "database/Globals.h"
#include "platform/Report.h"
#include "ui/Prompts.h"

#include <QLibrary>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>

namespace orvane {

namespace {

// CUPS is loaded when first needed, so the program runs on a machine without it.
void cupsSetDefault(const QString& name)
{
    using GetDests = int (*)(cups_dest_t**);
    using SetDests = void (*)(int, cups_dest_t*);
    using FreeDests = void (*)(int, cups_dest_t*);
    static QLibrary lib(QStringLiteral("cups"), 2);
    static auto getDests = reinterpret_cast<GetDests>(lib.resolve("cupsGetDests"));
    static auto setDests = reinterpret_cast<SetDests>(lib.resolve("cupsSetDests"));
    static auto freeDests = reinterpret_cast<FreeDests>(lib.resolve("cupsFreeDests"));
    // The lookups run once, so a library that could not be loaded on the first call stays missing
    // and later calls end here too.
    if (!getDests || !setDests || !freeDests)
        throw Error(err::InvalidProcedureCall, QStringLiteral("The printing system is not available"));
    cups_dest_t* dests = nullptr;
    const int n = getDests(&dests);
    const QByteArray wanted = name.toUtf8();
    bool found = false;
    for (int i = 0; i < n; ++i)
        found = found || (dests[i].name && wanted == dests[i].name && !dests[i].instance);
    if (found) {
        // The whole list is written back, so the flag is cleared on the other entries as well. An
        // entry with an instance name is a saved variant of a printer and does not count as the
        // printer itself.
        for (int i = 0; i < n; ++i)
            dests[i].is_default = (dests[i].name && wanted == dests[i].name && !dests[i].instance) ? 1 : 0;
        setDests(n, dests);
    }
    // Freed before the throw below, which would otherwise leak the list.
    freeDests(n, dests);
    if (!found)
        throw Error(err::InvalidProcedureCall, QStringLiteral("Unknown printer: ") + name);
}

DefaultPrinterBackend& backend()
{
    static DefaultPrinterBackend b = cupsSetDefault;
    return b;
}

DefaultPrinterReader& reader()
{
    static DefaultPrinterReader r;
    return r;
}

} // namespace

QString systemDefaultPrinterName() { return reader() ? reader()() : QPrinterInfo::defaultPrinterName(); }

DefaultPrinterReader setDefaultPrinterReader(DefaultPrinterReader r)
{
    DefaultPrinterReader old = reader();
    reader() = std::move(r);
    return old;
}

void restoreProgramPrinter()
{
    // With gstrPrinterName empty, SetDefaultPrinter returns at once and the default stays as it
    // is.
    if (systemDefaultPrinterName() != gstrPrinterName)
        SetDefaultPrinter(gstrPrinterName);
}

QStringList installedPrinterNames() { return QPrinterInfo::availablePrinterNames(); }

QString programPrinterName()
{
    return gstrPrinterName.isEmpty() ? systemDefaultPrinterName() : gstrPrinterName;
}

void SetDefaultPrinter(const QString& printerName)
{
    if (printerName.isEmpty())
        return;
    backend()(printerName);
}

DefaultPrinterBackend setDefaultPrinterBackend(DefaultPrinterBackend b)
{
    DefaultPrinterBackend old = backend();
    // SetDefaultPrinter calls the backend without a check, and an empty std::function would throw
    // there, so null becomes the CUPS call.
    backend() = b ? std::move(b) : DefaultPrinterBackend(cupsSetDefault);
    return old;
}

bool printReport(const ReportLayout& layout, QPrinter& printer)
{
    printer.setFullPage(true);
    return renderReport(layout, printer, printer.resolution());
}

bool printReport(const Report& report, QPrinter& printer) { return printReport(report.layout(), printer); }

bool printReports(const QList<Report>& reports, QPrinter& printer)
{
    if (reports.isEmpty())
        return true;
    // The first report's layout settings hold for the whole job; the others add just their pages.
    ReportLayout all = reports.first().layout();
    for (qsizetype i = 1; i < reports.size(); ++i)
        all.pages += reports[i].layout().pages;
    return printReport(all, printer);
}

ReportLayout chosenPages(const ReportLayout& layout, const QPrinter& printer)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return layout;
    const int from = printer.fromPage();
    // With 10 pages, a range of 8 to 12 gives to = 10 and copies indexes 7 to 9. A start past the
    // last page gives a layout without pages.
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), int(layout.pages.size())) : int(layout.pages.size());
    ReportLayout out = layout;
    out.pages.clear();
    for (int i = from; i <= to; ++i)
        out.pages.append(layout.pages[i - 1]);
    return out;
}

bool runDirectPrint(const std::function<void(QPrinter&)>& print)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString name = programPrinterName();
    if (!name.isEmpty())
        printer.setPrinterName(name);
    if (!ChoosePrinter(printer))
        return false;
    print(printer);
    restoreProgramPrinter();
    return true;
}

} // namespace orvane
