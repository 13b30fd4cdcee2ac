// The error guard: the three box styles (standard, "Error on ...", simple),
// the log lines of a logging style, quiet numbers, the call trace across
// success and failure, failure values, and the pointer restored before a box.
#include "support/ScriptedPrompts.h"
#include "ui/ErrorGuard.h"

#include "common/ImportFile.h"

#include "database/CallTrace.h"
#include "database/Globals.h"
#include "database/Prompts.h"

#include <QFile>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Runs guarded bodies that throw or succeed and checks four results: the box, the log file, the
// call trace and the returned value. A test queues the boxes it expects with expectBox() before
// the call that fails, and done() tells afterwards whether they were used. The trace, the log
// folder, the log switch and the log object are globals that outlive a test, so SetUp() and
// TearDown() both reset them. log() reads the day's file from the temporary folder that SetUp()
// makes the user folder.
class Guard : public ::testing::Test {
protected:
    void SetUp() override
    {
        gstrCallTrace.clear();
        gstrUserFolder = dir.path() + '/';
        gbolLogOn = true;
        gobjLog.reset();
    }
    void TearDown() override
    {
        // The log object goes first, while its folder still exists: dir is a member and removes
        // the folder only when the fixture is destroyed, after TearDown().
        gobjLog.reset();
        gbolLogOn = false;
        gstrUserFolder.clear();
        gstrCallTrace.clear();
    }
    // A file that can't be opened reads as an empty string, so a test expecting no logging can
    // compare with "" even if no log file was ever made.
    QString log() const
    {
        QFile f(dir.filePath(dayLogFileName()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(Guard, StandardStyleShowsObjectProcedureAndLogsTheTrace)
{
    // Stands for a menu handler that is already running. The guard puts its own entry in front of
    // this one, each entry being "object.procedure-", and takes only its own away on failure.
    TraceEnter("MainOrvane", "mnuFileOpen_Click");
    prompts.expectBox("13  Type mismatch").title("frmRoute/cmdSave_Click").style(vbOKOnly);
    bool reached = false;
    const bool ok = guard("frmRoute", "cmdSave_Click", [&] {
        EXPECT_EQ(gstrCallTrace, "frmRoute.cmdSave_Click-MainOrvane.mnuFileOpen_Click-");
        throw Error(err::TypeMismatch);
        reached = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reached);
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(gstrCallTrace, "MainOrvane.mnuFileOpen_Click-");   // only the failing entry went
    const QString text = log();
    EXPECT_TRUE(text.contains("frmRoute/cmdSave_Click")) << text.toStdString();
    EXPECT_TRUE(text.contains("Err No: 13 Descript: Type mismatch"));
    // The line break right after the name shows that this line holds the failing procedure alone,
    // without the menu entry that was also in the trace.
    EXPECT_TRUE(text.contains("Call Stack: frmRoute.cmdSave_Click\n"));
}

TEST_F(Guard, ButtonExtraTextIsLogged)
{
    prompts.expectBox("5  Invalid procedure call or argument").title("frmAircraft/tbrAircraft_ButtonClick");
    guard("frmAircraft", "tbrAircraft_ButtonClick", ErrorStyle::standard().withExtra("Update"),
          [] { throw Error(err::InvalidProcedureCall); });
    EXPECT_TRUE(log().contains("Button: Update"));
    EXPECT_TRUE(prompts.done());
}

TEST_F(Guard, ErrorOnAndSimpleStylesDoNotLogOrLeaveTrace)
{
    // The four boxes are queued in the order of the four guards below. Their texts differ by
    // style: errorOn puts two spaces after the number, simple pads it so that 11 is followed by
    // one, and descriptionOnly leaves it out.
    prompts.expectBox("9  Subscript out of range").title("Error on Move First").style(vbCritical);
    prompts.expectBox("11 Division by zero").title("Orvane").style(vbOKOnly);
    prompts.expectBox("Invalid use of Null").title("Orvane");
    prompts.expectBox("-2147467259  refused").title("Error on DecimalSign").style(vbOKOnly);
    guard("frmSecretCp", "cmdFirst_Click", ErrorStyle::errorOn("Error on Move First").withTrace(ErrorStyle::Trace::Front),
          [] { throw Error(err::SubscriptOutOfRange); });
    guard("MainOrvane", "mnuWindowCascade_Click", ErrorStyle::simple(), [] { throw Error(err::DivisionByZero); });
    guard("frmRoute", "RouteEdit", ErrorStyle::descriptionOnly(), [] { throw Error(err::InvalidUseOfNull); });
    // The second argument is the box style: 0 gives a plain vbOKOnly box, where the first guard,
    // without it, gets vbCritical.
    guard("frmSecretCp", "DecimalSign", ErrorStyle::errorOn("Error on DecimalSign", 0),
          [] { throw Error(err::DatabaseError, "refused"); });
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(gstrCallTrace, "");      // an entry of a style that does not log is removed too
    EXPECT_EQ(log(), "");
}

// A file refused for its size is the user's choice, not a fault of the
// program: whatever the procedure's style, the box is the sentence alone with
// the exclamation mark, nothing is logged and the trace entry goes.
TEST_F(Guard, AFileTooLargeShowsItsSentenceAlone)
{
    const QString sentence = "The file huge.gpx (2.0 MB) is not read.";
    for (const ErrorStyle& style : {ErrorStyle::standard(), ErrorStyle::errorOn("Error on Importing GPSU Route", 0),
                                    ErrorStyle::appendedTrace()}) {
        // Queued inside the loop because each pass shows one box, so a failure is reported for the
        // style that caused it.
        prompts.expectBox(sentence).title("Orvane").style(vbOKOnly | vbExclamation);
        EXPECT_FALSE(guard("frmRoute", "ImportGPSU", style,
                           [&] { throw ImportFileTooLarge(sentence); }));
        EXPECT_TRUE(prompts.done()) << prompts.report().toStdString();
        EXPECT_EQ(gstrCallTrace, "");
    }
    EXPECT_EQ(log(), "");
}

TEST_F(Guard, QuietNumbersSuccessAndFailureValues)
{
    // No box is queued here, yet the guard returns false: a quiet number hides the message, not
    // the failure.
    EXPECT_FALSE(guard("frmTrack", "cmdOpen_Click", [] { throw Error(err::CancelError); }));
    EXPECT_TRUE(guard("frmTrack", "cmdOk_Click", [] {}));
    EXPECT_EQ(gstrCallTrace, "");
    EXPECT_EQ(guardValue("modX", "CountRows", ErrorStyle::standard(), -1, [] { return 7; }), 7);
    prompts.expectBox("51  boom").title("modX/CountRows");
    // An exception that is not an Error is shown under number 51 with its what() text, and the
    // caller gets the failure value -1. The lambda states its int return type because a body that
    // only throws would be deduced as void.
    EXPECT_EQ(guardValue("modX", "CountRows", ErrorStyle::standard(), -1,
                         []() -> int { throw std::runtime_error("boom"); }), -1);
    EXPECT_FALSE(guard("modX", "Quiet", ErrorStyle::standard().withQuiet(53), [] { throw Error(err::FileNotFound); }));
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(gstrCallTrace, "");
}

TEST_F(Guard, NestedGuardsLetTheCallerGoOnAndPointerIsRestored)
{
    prompts.expectBox("6  Overflow").title("modCalc/Step");
    bool after = false;
    EXPECT_TRUE(guard("frmNav", "cmdCalc_Click", [&] {
        WaitCursor wait;
        EXPECT_TRUE(QGuiApplication::overrideCursor());
        // The inner guard catches the overflow and returns false, so the outer body goes on, sets
        // after and succeeds itself.
        const bool stepOk = guard("modCalc", "Step", [&] {
            EXPECT_FALSE(QGuiApplication::overrideCursor() == nullptr);
            throw Error(err::Overflow);
        });
        EXPECT_FALSE(stepOk);
        // The WaitCursor is still in scope here, so it was the failing guard that took the pointer
        // away. The check after the outer guard shows that leaving the scope later does no further
        // change.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);   // restored before the box
        after = true;
    }));
    EXPECT_TRUE(after);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gstrCallTrace, "");
    EXPECT_TRUE(prompts.done());
}

TEST_F(Guard, AppendedTraceAndServiceBoxesGoThroughThePrompts)
{
    TraceEnter("MainOrvane", "mnuDataCompetitors_Click");
    guard("frmCompetitor", "Fill_TextBox", ErrorStyle::appendedTrace(), [] {
        // This style puts its entry behind the caller's, where the standard style puts it in
        // front, and leaving must remove it from that end.
        EXPECT_EQ(gstrCallTrace, "MainOrvane.mnuDataCompetitors_Click-frmCompetitor.Fill_TextBox-");
    });
    EXPECT_EQ(gstrCallTrace, "MainOrvane.mnuDataCompetitors_Click-");
    prompts.expectBox("Really?", vbYes).style(vbYesNo | vbQuestion).title("Shared");
    EXPECT_TRUE(AskYesNo("Really?", "Shared"));
    EXPECT_TRUE(prompts.done());
}

TEST_F(Guard, GuardedSlotConnectsAndGuardsInOneExpression)
{
    QObject owner;
    // The guard takes the object part of the title and of the trace from this name.
    owner.setObjectName("frmRoute");
    QPushButton cmdSave;
    QComboBox cboKind;
    cboKind.addItems({"a", "b"});
    int clicks = 0;
    int chosen = -1;
    QObject::connect(&cmdSave, &QPushButton::clicked, &owner, guarded(&owner, "cmdSave_Click", [&] {
        ++clicks;
        EXPECT_EQ(gstrCallTrace, "frmRoute.cmdSave_Click-");
        throw Error(err::TypeMismatch);
    }));
    // Connected after addItems(), which already made entry 0 current, so chosen stays -1 until the
    // index really changes to 1.
    QObject::connect(&cboKind, &QComboBox::currentIndexChanged, &owner,
                     guarded(&owner, "cboKind_Click", ErrorStyle::errorOn("Error on Kind"), [&](int i) { chosen = i; }));
    prompts.expectBox("13  Type mismatch").title("frmRoute/cmdSave_Click");
    // click() runs the slot before it returns, so the results can be checked at once. The guard
    // must stop the exception inside the slot, as Qt does not support exceptions passing through a
    // signal.
    cmdSave.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(gstrCallTrace, "");
    cboKind.setCurrentIndex(1);                                  // the signal's argument arrives
    EXPECT_EQ(chosen, 1);
}
