// The call trace and the error logger.
#include "database/CallTrace.h"
#include "database/Globals.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Sets up a per-user folder and clean logging globals for one test.
class LogFolder {
public:
    // The globals outlive a single test, so each one starts from an empty trace with logging off.
    // The path needs its closing slash because the file name is later joined straight onto it.
    LogFolder()
    {
        gstrUserFolder = m_dir.path() + QLatin1Char('/');
        gstrCallTrace.clear();
        gobjLog.reset();
        gstrLogPath.clear();
        gbolLogOn = false;
    }
    // The body runs before m_dir is destroyed, so the log object is let go while its folder still
    // exists.
    ~LogFolder()
    {
        gobjLog.reset();
        gstrUserFolder.clear();
        gstrLogPath.clear();
        gstrCallTrace.clear();
        gbolLogOn = false;
    }
    // The log's lines without their time stamps.
    QStringList lines() const
    {
        QFile f(gstrUserFolder + dayLogFileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        // Skipping empty parts drops the piece after the final line break, so tests can compare
        // exact line counts. A line made only of blanks is not empty and stays.
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // A stamp counts only when its separator starts at index 19; 19 plus the 3 characters
            // of the separator gives 22, where the text begins. A line without that pattern is
            // kept whole.
            const qsizetype bar = line.indexOf(QLatin1String(" | "));
            out << (bar == 19 ? line.mid(22) : line);
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(CallTrace, EnterLeaveRemoveOneCopyOnly)
{
    LogFolder folder;
    TraceEnter(QStringLiteral("modA"), QStringLiteral("Run"));
    TraceEnter(QStringLiteral("modB"), QStringLiteral("Step"));
    TraceEnter(QStringLiteral("modA"), QStringLiteral("Run")); // recursion
    EXPECT_EQ(gstrCallTrace, QStringLiteral("modA.Run-modB.Step-modA.Run-"));
    // Entries are put in front, so leaving takes the newest modA.Run and keeps the one of the
    // outer call at the end.
    TraceLeave(QStringLiteral("modA"), QStringLiteral("Run"));
    EXPECT_EQ(gstrCallTrace, QStringLiteral("modB.Step-modA.Run-"));
    {
        TraceScope scope(QStringLiteral("frmX"), QStringLiteral("Load"));
        EXPECT_TRUE(gstrCallTrace.startsWith(QStringLiteral("frmX.Load-")));
    }
    EXPECT_EQ(gstrCallTrace, QStringLiteral("modB.Step-modA.Run-"));
    try {
        // Unlike the normal exit above, leaving the scope through an exception must not drop the
        // entry.
        TraceScope scope(QStringLiteral("frmX"), QStringLiteral("Fail"));
        throw Error(err::Overflow);
    } catch (const Error&) {
    }
    EXPECT_EQ(gstrCallTrace, QStringLiteral("frmX.Fail-modB.Step-modA.Run-")) << "kept for LogError";
}

TEST(LogError, WritesItsLinesAndOpensTheLogWhenNeeded)
{
    LogFolder folder;
    gbolLogOn = true; // switched on without a log object
    TraceEnter(QStringLiteral("modMain"), QStringLiteral("Start"));
    TraceEnter(QStringLiteral("frmRoute"), QStringLiteral("tbrRoute_ButtonClick"));
    LogError(QStringLiteral("frmRoute"), QStringLiteral("tbrRoute_ButtonClick"), QStringLiteral("Update"),
             Error(err::DatabaseError, QStringLiteral("Table Route: the key exists already")));
    // The width matches the 22 characters that lines() cuts plus the 12 of "Call Stack: ", which
    // puts further entries under the first one. The trace ends in a dash, so a last line of blanks
    // alone follows the oldest entry.
    const QString blanks(34, QLatin1Char(' '));
    const QStringList expected = {
        QStringLiteral("frmRoute/tbrRoute_ButtonClick"),
        QStringLiteral("Err No: -2147467259 Descript: Table Route: the key exists already"),
        QStringLiteral("Button: Update"),
        QStringLiteral("Call Stack: frmRoute.tbrRoute_ButtonClick"),
        blanks + QStringLiteral("modMain.Start"),
        blanks,
    };
    EXPECT_EQ(folder.lines(), expected);
    EXPECT_EQ(gstrLogPath, gstrUserFolder + dayLogFileName());
    // The failing procedure's entry is written to the log first and then removed; its caller
    // stays.
    EXPECT_EQ(gstrCallTrace, QStringLiteral("modMain.Start-"));
}

TEST(LogError, ExtraTextLines)
{
    LogFolder folder;
    gbolLogOn = true;
    // The label of the extra text depends on the procedure: Form_KeyDown turns the key number into
    // a key name, while Get_Data gives the text as it is.
    LogError(QStringLiteral("frmA"), QStringLiteral("Form_KeyDown"), QStringLiteral("%1").arg(int(Qt::Key_Escape)),
             err::Overflow, QStringLiteral("Overflow"));
    LogError(QStringLiteral("frmA"), QStringLiteral("Get_Data"), QStringLiteral("12.5"), err::Overflow,
             QStringLiteral("Overflow"));
    LogError(QStringLiteral("frmA"), QStringLiteral("Get_Data"), QString(), err::Overflow, QStringLiteral("Overflow"));
    const QStringList lines = folder.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("KeyCode: Escape")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Err Str: 12.5")));
    EXPECT_EQ(lines.count(QStringLiteral("Call Stack: ")), 3);
    // Three calls write three lines each, and the first two add one for their text. The empty text
    // adds none, which makes 11.
    EXPECT_EQ(lines.size(), 3 + 3 + 3 + 2);
}

TEST(LogError, RemovesTheEntryWhileLoggingIsOffExceptFormUnload)
{
    LogFolder folder;
    TraceEnter(QStringLiteral("frmA"), QStringLiteral("Proc"));
    TraceEnter(QStringLiteral("frmA"), QStringLiteral("Form_Unload"));
    TraceEnter(QStringLiteral("frmA"), QStringLiteral("Proc"));
    LogError(QStringLiteral("frmA"), QStringLiteral("Proc"), QString(), err::Overflow, QStringLiteral("Overflow"));
    EXPECT_EQ(gstrCallTrace, QStringLiteral("frmA.Form_Unload-frmA.Proc-"));
    // The Form_Unload entry is in the trace, yet it must survive this call.
    LogError(QStringLiteral("frmA"), QStringLiteral("Form_Unload"), QString(), err::Overflow, QStringLiteral("x"));
    EXPECT_EQ(gstrCallTrace, QStringLiteral("frmA.Form_Unload-frmA.Proc-"));
    EXPECT_FALSE(QFile::exists(gstrUserFolder + dayLogFileName()));

    // The competitor window appends its entries; the last copy goes.
    gstrCallTrace = QStringLiteral("frmCompetitor.Save-modX.Y-");
    // The trace now holds Save at both ends. Removing the last copy restores the starting text,
    // whereas removing the first would leave modX.Y in front.
    TraceAppend(QStringLiteral("frmCompetitor"), QStringLiteral("Save"));
    LogError(QStringLiteral("frmCompetitor"), QStringLiteral("Save"), QString(), err::Overflow, QStringLiteral("x"));
    EXPECT_EQ(gstrCallTrace, QStringLiteral("frmCompetitor.Save-modX.Y-"));

    // Its key, change, toolbar and e-mail procedures put theirs in front, so
    // there the newest copy is the first one.
    for (const char* procedure :
         {"Form_KeyDown", "txtComp_Change", "tbrCompetitor_ButtonClick", "CheckEmail", "CompetitorE_adr"}) {
        const QString name = QLatin1String(procedure);
        // The older copy stands at the end here, so only removing the front one gives back this
        // same text.
        gstrCallTrace = QStringLiteral("modX.Y-frmCompetitor.%1-").arg(name);
        TraceEnter(QStringLiteral("frmCompetitor"), name);
        LogError(QStringLiteral("frmCompetitor"), name, QString(), err::Overflow, QStringLiteral("x"));
        EXPECT_EQ(gstrCallTrace, QStringLiteral("modX.Y-frmCompetitor.%1-").arg(name)) << procedure;
    }
}

TEST(LogError, NeverThrowsAndWritesNothingWithoutUserFolder)
{
    LogFolder folder;
    gbolLogOn = true;
    // Logging is on but has no place to write. The entry must still leave the trace, and the error
    // that OpenDayLog throws must not get out of LogError.
    gstrUserFolder.clear();
    TraceEnter(QStringLiteral("m"), QStringLiteral("p"));
    EXPECT_NO_THROW(LogError(QStringLiteral("m"), QStringLiteral("p"), QString(), err::Overflow, QStringLiteral("x")));
    EXPECT_FALSE(gobjLog);
    EXPECT_TRUE(gstrCallTrace.isEmpty());
    EXPECT_THROW(OpenDayLog(), Error);
    // A folder that cannot be written: still no exception.
    gstrUserFolder = QStringLiteral("/proc/no-such-folder/");
    EXPECT_NO_THROW(LogError(QStringLiteral("m"), QStringLiteral("p"), QString(), err::Overflow, QStringLiteral("x")));
}
