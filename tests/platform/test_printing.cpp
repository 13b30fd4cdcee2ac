// The default-printer switch goes through a replaceable backend, and the
// direct-print run shows one dialog, prints, and restores the program's printer.
#include "platform/Printing.h"
#include "support/ScriptedPrompts.h"

#include "common/Error.h"
#include "database/Globals.h"

#include <QPrinter>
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
