// The default-printer switch goes through a replaceable backend, and the
// direct-print run shows one dialog, prints, and restores the program's printer;
// a report printed to a printer file carries the same text as its PDF.
#include "ui/Printing.h"
#include "support/ReportFixture.h"
#include "support/ScriptedPrompts.h"

#include "common/Error.h"
#include "database/Globals.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvane;

TEST(Printing, SetDefaultPrinterUsesTheBackend)
{
    QStringList calls;
    auto old = setDefaultPrinterBackend([&](const QString& n) { calls << n; });
    SetDefaultPrinter("Office");
    SetDefaultPrinter("");                       // nothing to switch to
    setDefaultPrinterBackend(old);
    EXPECT_EQ(calls, QStringList{"Office"});
}

TEST(Printing, DirectPrintRunsOnceAndCancelIsQuiet)
{
    QStringList calls;
    auto old = setDefaultPrinterBackend([&](const QString& n) { calls << n; });
    ScriptedPrompts prompts;
    prompts.expectPrinterCancel();
    prompts.expectPrinter();
    int printed = 0;
    EXPECT_FALSE(runDirectPrint([&](QPrinter&) { ++printed; }));
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(runDirectPrint([&](QPrinter&) { ++printed; }));
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(calls.isEmpty());                // no program printer chosen: nothing to restore
    gstrPrinterName = "Office";
    prompts.expectPrinter("Lab");
    EXPECT_TRUE(runDirectPrint([&](QPrinter&) { ++printed; }));
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(calls, QStringList{"Office"});      // the program's printer is the default again
    gstrPrinterName.clear();
    EXPECT_TRUE(prompts.done());
    setDefaultPrinterBackend(old);
}

TEST(Printing, PrinterFileCarriesTheReportText)
{
    QTemporaryDir dir;
    const Report rpt = makeCompetitorReport(36);   // two pages
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ASSERT_TRUE(printReport(rpt, printer));
    const QString printed = pdfText(dir.filePath("printed.pdf"));
    EXPECT_TRUE(printed.contains("Page 2 of 2"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Pilot 36")));
}
