// Aflos: records pushed by a simulated logger on a pseudo-terminal.
#include "AflosSim.h"
#include "SimSupport.h"

#include "tolvex/Vexlink.h"
#include "tolvex/protocols/Aflos.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace tolvex;

namespace {

// Checks the field decoders on single records, with no port or event loop involved.
TEST(AflosFields, RecordDecoding)
{
    const QByteArray r = aflosPoint(10, 0, 5);
    EXPECT_EQ(AflosGetTrkLat(r), QStringLiteral("N5930.12300"));
    EXPECT_EQ(AflosGetTrkLon(r), QStringLiteral("E01752.30000"));
    EXPECT_EQ(AflosGetTrkTime(r), QStringLiteral("10:00:05"));
    EXPECT_EQ(AflosGetTrkAlt(r), QStringLiteral("00412"));
    // An altitude of 40000 is expected as the fixed text 99999, not as a converted number.
    EXPECT_EQ(AflosGetTrkAlt(aflosPoint(1, 1, 1, 40000)), QStringLiteral("99999"));
    EXPECT_EQ(AflosGetTrkSpeed(r), QStringLiteral("0379"));
    EXPECT_EQ(AflosGetTrkCourse(r), QStringLiteral("087"));
    EXPECT_EQ(AflosGetTrkExtra(r), QStringLiteral("0016"));
    QByteArray south = r;
    // Byte 0 carries the degrees, with the top bit as the hemisphere: 59 | 0x80 is 0xBB, which
    // turns N into S.
    south[0] = char(59 | 0x80);
    EXPECT_TRUE(AflosGetTrkLat(south).startsWith(QLatin1Char('S')));
    EXPECT_EQ(AflosGetTrkDate(aflosEndRecord(17, QDate(2024, 5, 31))), QDate(2024, 5, 31));
    // 40000 does not fit a signed 16-bit number and would come out as -25536, so this holds the
    // decoder to an unsigned reading.
    EXPECT_EQ(AflosGetLogerNo(aflosEndRecord(40000, QDate(2024, 5, 1))), QStringLiteral("40000"));
    EXPECT_EQ(AflosRecordKind(aflosHeader(3)), AflosKind::Header);
    EXPECT_EQ(AflosRecordKind(QByteArray(16, '\0')), AflosKind::Empty);
}

// Runs a whole download through the pseudo-terminal. The prompter replaces the one TestEnv
// installed, so that a test can script the answers and read the boxes shown. The silence limit is
// cut to 200 ms to keep the cases without an end record short, and TearDown puts back 3000 because
// the setting outlives the test.
struct AflosRun : PtyLoggerTest {
    std::shared_ptr<ScriptedPrompter> prompts = std::make_shared<ScriptedPrompter>();
    void SetUp() override
    {
        setPrompter(prompts);
        setAflosSilenceMs(200);
        start({{QStringLiteral("Aflos (ttyUSB2)"), QString(), false, 6, pty.slavePath()}}, 4);
        // start() creates v, so the port can be chosen only after it; 6 is the number given to the
        // listed port.
        v->setComPortSet(6);
    }
    void TearDown() override { setAflosSilenceMs(3000); }
    // The user presses Send once the port is open.
    void sendLater(const QByteArray& bytes)
    {
        // The timer fires only while the event loop runs, so the bytes go out after the test has
        // moved on to VexlinkLoad(). Pieces of 7 do not fit a 16-byte record evenly (7 + 7 + 2),
        // so the reader has to join them.
        QTimer::singleShot(30, [this, bytes] {
            for (int i = 0; i < bytes.size(); i += 7)
                pty.write(bytes.mid(i, 7));  // odd chunks
        });
    }
};

TEST_F(AflosRun, HeaderPointsAndEndRecord)
{
    // Four points and an empty record give three rows: the repeated 10:00:00 and the 16 zero bytes
    // add none, which agrees with the 3 in the header.
    sendLater(aflosHeader(3) + aflosPoint(10, 0, 0) + aflosPoint(10, 0, 0) + aflosPoint(10, 0, 5) + QByteArray(16, '\0') + aflosPoint(10, 0, 10)
              + aflosEndRecord(17, QDate(2024, 5, 1)));
    v->VexlinkLoad();
    EXPECT_TRUE(prompts->shown.value(0).endsWith(QLatin1String("Prepper Aflos for download.\r\nClick on Ok and then press Send on Aflos in 10 sec.")));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(log->withoutRows(),
              (QStringList{QStringLiteral("LogerCount 3"), QStringLiteral("PrgValue 1"), QStringLiteral("PrgValue 2"),
                           QStringLiteral("PrgValue 2"), QStringLiteral("PrgValue 3"), QStringLiteral("PrgValue -1"),
                           QStringLiteral("GpsName AFLOS Loger No 17"), QStringLiteral("GpsDisconnected")}));
    // Every stored point is sent, the last one too.
    ASSERT_EQ(log->rows.size(), 3);
    // A point holds a time but no day; the date here, like the number 17 in GpsName, comes from
    // the end record.
    EXPECT_EQ(log->rows[0], QStringLiteral("T, N5930.12300, E01752.30000, 2024-05-01, 10:00:00, 00412, 0379, 087, 0016"));
    EXPECT_TRUE(log->rows[2].contains(QLatin1String("10:00:10")));
    // The logger sent everything it had: the host ends the download as whole.
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Whole);
}

// With no end record, the silence limit ends the wait and the date is asked for. The typed date
// belongs to the first point; when the time falls from 23:59:59 to 00:00:04, the next row moves on
// to 2024-05-02. The logger number is unknown too, hence the question marks in the name.
TEST_F(AflosRun, MissingEndRecordAsksTheDateAndPassesMidnight)
{
    prompts->inputOk = true;
    prompts->inputText = QStringLiteral("2024-05-01");
    sendLater(aflosHeader(2) + aflosPoint(23, 59, 59) + aflosPoint(0, 0, 4));
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_TRUE(prompts->shown.last().startsWith(QLatin1String("input: If you want to save downloaded data")));
    EXPECT_TRUE(log->has(QStringLiteral("GpsName AFLOS Loger No ????")));
    ASSERT_EQ(log->rows.size(), 2);
    EXPECT_TRUE(log->rows[0].contains(QLatin1String("2024-05-01, 23:59:59")));
    EXPECT_TRUE(log->rows[1].contains(QLatin1String("2024-05-02, 00:00:04")));
    // Every counted record came: whole, without its end record.
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Whole);
}

// Break pressed once every counted record came, while the end record is
// awaited: the records are kept, dated by the user, and the download is whole.
TEST_F(AflosRun, BreakAfterTheLastRecordKeepsAWholeLog)
{
    // Longer than the 5000 ms that waitFor() allows, so silence cannot end this download before
    // Abort() does.
    setAflosSilenceMs(20000);
    prompts->inputOk = true;
    prompts->inputText = QStringLiteral("2024-05-01");
    sendLater(aflosHeader(2) + aflosPoint(10, 0, 0) + aflosPoint(10, 0, 5));
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("PrgValue 2")); }));
    v->Abort();
    // Checked without waiting: Abort() has to ask for the date, send the rows and disconnect
    // before it returns.
    ASSERT_TRUE(ended());
    EXPECT_EQ(log->rows.size(), 2);
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Whole);
}

// Three ways to end without rows: nothing arrives at all, one of five counted points arrives, or
// every counted point arrives but the date box is cancelled. Only the last ends as Aborted; the
// other two are Silent. The first scripted answer is for the Send box, the second for the box that
// follows the silence.
TEST_F(AflosRun, SilenceCasesEndDisconnected)
{
    using End = Vexlink::DownloadEnd;
    struct Case { QByteArray bytes; QList<int> answers; bool inputOk; const char* box; End end; };
    const Case cases[] = {
        {QByteArray(), {Prompter::Ok, Prompter::Cancel}, false, "Aflos not found: No GPS found.\r\nCheck connection and batteries",
         End::Silent},
        {aflosHeader(5) + aflosPoint(10, 0, 0), {Prompter::Ok, Prompter::Ok}, false, ": Down loading of Track has been aborted",
         End::Silent},
        {aflosHeader(1) + aflosPoint(10, 0, 0), {Prompter::Ok, Prompter::Ok}, false, ": Down loading of Track has been aborted",
         End::Aborted},  // date box cancelled
    };
    for (const Case& c : cases) {
        // The cases share one library object and one log. A GpsDisconnected left from the case
        // before would make ended() true at once.
        log->events.clear();
        log->rows.clear();
        prompts->shown.clear();
        prompts->answers = c.answers;
        prompts->inputOk = c.inputOk;
        if (!c.bytes.isEmpty())
            sendLater(c.bytes);
        v->VexlinkLoad();
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        EXPECT_TRUE(prompts->shown.last().endsWith(QLatin1String(c.box))) << prompts->shown.last().toStdString();
        EXPECT_TRUE(log->rows.isEmpty());
        EXPECT_EQ(v->LastDownloadEnd(), c.end) << c.box;
        // Lets late events of this case arrive before the next one clears the lists.
        spin(50);
    }
}

// A log header that counts no record: the logger is told as empty at once,
// with its end record or without it (no date asked for records that are
// not there).
TEST_F(AflosRun, AnEmptyLogIsToldAtOnce)
{
    for (const QByteArray& bytes : {aflosHeader(0) + aflosEndRecord(17, QDate(2024, 5, 1)), aflosHeader(0)}) {
        log->events.clear();
        prompts->shown.clear();
        // One answer is enough for the Send box. A further box would get a default answer and pass
        // unnoticed, so the count of boxes is checked below.
        prompts->answers = {Prompter::Ok};
        sendLater(bytes);
        v->VexlinkLoad();
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Empty);
        EXPECT_EQ(log->withoutRows(), (QStringList{QStringLiteral("LogerCount 0"), QStringLiteral("GpsEmpty"),
                                                   QStringLiteral("GpsDisconnected")}));
        EXPECT_EQ(prompts->shown.size(), 1) << prompts->shown.join(QLatin1Char('|')).toStdString(); // the Send box alone
        spin(50);
    }
}

TEST_F(AflosRun, RetryAfterSilenceReadsTheLogger)
{
    // Ok answers the Send box and Retry the box shown after the silence.
    prompts->answers = {Prompter::Ok, Prompter::Retry};
    v->VexlinkLoad();
    // The second box proves that the first attempt has run out, so the bytes written next can only
    // serve the retry. They must follow within the 200 ms limit, and the port is already open, so
    // they are written directly and not through sendLater().
    ASSERT_TRUE(waitFor([&] { return prompts->shown.size() == 2; }));
    pty.write(aflosHeader(1) + aflosPoint(10, 0, 0) + aflosEndRecord(3, QDate(2024, 5, 1)));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(log->rows.size(), 1);
}

} // namespace
