// The prompt service answers from a scripted queue: texts, titles, styles and
// default buttons are checked, and a box nobody expected fails the test
// without blocking.
#include "support/ScriptedPrompts.h"
#include "ui/Prompts.h"

#include <QPrinter>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace orvane;

// Runs the program's box, input, file and printer calls against a scripted queue instead of real
// dialogs. Each test queues its answers first, then makes the calls in the same order and compares
// what they return; the last one provokes the failures that a wrong, unexpected or missing box
// must raise.
TEST(Prompts, ScriptedAnswersInOrderWithDefaultTitle)
{
    ScriptedPrompts prompts;
    prompts.expectBox("Delete this route?", vbNo).title("Delete Route").style(vbYesNo | vbQuestion | vbDefaultButton2);
    prompts.expectBox("Saved").title("Orvane").icon(vbInformation);
    prompts.expectInput("Start number:", "12").defaultText("1");
    prompts.expectInputCancel("Name:");

    EXPECT_EQ(MsgBox("Delete this route?", vbYesNo | vbQuestion | vbDefaultButton2, "Delete Route"), vbNo);
    EXPECT_EQ(MsgBox("Saved", vbInformation), vbOK);
    EXPECT_EQ(InputBox("Start number:", "Start list", "1"), "12");
    EXPECT_EQ(InputBox("Name:", QString(), "x"), QString());
    EXPECT_TRUE(prompts.done());
    ASSERT_EQ(prompts.shown().size(), 4);
    EXPECT_EQ(prompts.shown()[0].defaultButton(), 2);
    // The last call, index 3, passed no title, so the default one was used.
    EXPECT_EQ(prompts.shown()[3].title, "Orvane");
}

TEST(Prompts, FileAndPrinterDialogsCancelIsAnAnswer)
{
    ScriptedPrompts prompts;
    prompts.expectOpenFile("/tmp/a.mdb");
    prompts.expectFileCancel(PromptRequest::Kind::SaveFile);
    prompts.expectOpenFiles({"/tmp/1.igc", "/tmp/2.igc"});
    prompts.expectPrinterCancel();
    prompts.expectPrinter("Office");

    EXPECT_EQ(GetOpenFileName("Open", "/tmp", "Database (*.mdb)"), "/tmp/a.mdb");
    EXPECT_EQ(GetSaveFileName("Save", "/tmp", "Database (*.mdb)"), QString());
    EXPECT_EQ(GetOpenFileNames("Import", "/tmp", "*.igc").size(), 2);
    QPrinter printer(QPrinter::HighResolution);
    // The queue decides, not the printer object: the first call takes the cancel, the second takes
    // "Office".
    EXPECT_FALSE(ChoosePrinter(printer));
    EXPECT_TRUE(ChoosePrinter(printer));
    EXPECT_TRUE(prompts.done());
}

TEST(Prompts, UnexpectedOrDifferentBoxIsRecordedNotBlocking)
{
    {
        ScriptedPrompts prompts;
        prompts.expectBox("A").title("T");
        EXPECT_NONFATAL_FAILURE(MsgBox("B", vbOKOnly, "T"), "text \"A\" was expected");
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MsgBox("Again?", vbYesNo), vbNo), "unexpected message box");
        EXPECT_FALSE(prompts.done());
        // Empties the script before the scope ends, since leftovers are reported on destruction,
        // as the next block shows.
        prompts.clear();
    }
    // The script is created inside the macro so that its destructor, which raises the failure,
    // runs while failures are being caught.
    EXPECT_NONFATAL_FAILURE({
        ScriptedPrompts prompts;
        prompts.expectBox("Never shown");
    }, "never came");
}
