// Aflos: records pushed by a simulated logger on a pseudo-terminal.
#include "SimSupport.h"

#include "tolvex/Vexlink.h"
#include "tolvex/protocols/Aflos.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace tolvex;

namespace {

// A track-point record: lat 59°30.1234' N, lon 17°52.3000' E unless given.
QByteArray point(int h, int m, int s, int alt = 412, int latDeg = 59, int latMin = 30)
{
    QByteArray r(16, '\0');
    auto set = [&](int n, int v) { r[n - 1] = char(v); };
    set(1, latDeg);
    set(3, latMin);
    set(5, 12);
    set(7, 34);
    set(8, 17);
    set(10, 52 | (1 << 6));  // speed x 256 bit
    set(12, 30);
    set(14, 0);
    set(2, alt >> 8);
    set(4, alt & 0xFF);
    set(9, 3);
    set(11, 12);
    set(6, 87);
    set(13, h | (1 << 5));
    set(15, m);
    set(16, s);
    return r;
}

QByteArray header(int count)
{
    QByteArray r(16, '\0');
    r.replace(0, 5, QByteArray("\xFF\xFF\xFF\x00\x00", 5));
    r[14] = char(count & 0xFF);
    r[15] = char(count >> 8);
    return r;
}

QByteArray endRecord(int logger, const QDate& d)
{
    QByteArray r(16, '\0');
    r.replace(0, 5, QByteArray(5, '\xFF'));
    r[5] = char(logger >> 8);
    r[6] = char(logger & 0xFF);
    r[7] = char((d.month() & 0x0F) | ((d.day() & 0x0F) << 4));
    r[8] = char((d.year() - 2000) | ((d.day() >> 4) << 7));
    return r;
}

TEST(AflosFields, RecordDecoding)
{
    const QByteArray r = point(10, 0, 5);
    EXPECT_EQ(AflosGetTrkLat(r), QStringLiteral("N5930.12300"));
    EXPECT_EQ(AflosGetTrkLon(r), QStringLiteral("E01752.30000"));
    EXPECT_EQ(AflosGetTrkTime(r), QStringLiteral("10:00:05"));
    EXPECT_EQ(AflosGetTrkAlt(r), QStringLiteral("00412"));
    EXPECT_EQ(AflosGetTrkAlt(point(1, 1, 1, 40000)), QStringLiteral("99999"));
    EXPECT_EQ(AflosGetTrkSpeed(r), QStringLiteral("0379"));
    EXPECT_EQ(AflosGetTrkCourse(r), QStringLiteral("087"));
    EXPECT_EQ(AflosGetTrkExtra(r), QStringLiteral("0016"));
    QByteArray south = r;
    south[0] = char(59 | 0x80);
    EXPECT_TRUE(AflosGetTrkLat(south).startsWith(QLatin1Char('S')));
    EXPECT_EQ(AflosGetTrkDate(endRecord(17, QDate(2024, 5, 31))), QDate(2024, 5, 31));
    EXPECT_EQ(AflosGetLogerNo(endRecord(40000, QDate(2024, 5, 1))), QStringLiteral("40000"));
    EXPECT_EQ(AflosRecordKind(header(3)), AflosKind::Header);
    EXPECT_EQ(AflosRecordKind(QByteArray(16, '\0')), AflosKind::Empty);
}

struct AflosRun : PtyLoggerTest {
    std::shared_ptr<ScriptedPrompter> prompts = std::make_shared<ScriptedPrompter>();
    void SetUp() override
    {
        setPrompter(prompts);
        setAflosSilenceMs(200);
        start({{QStringLiteral("Aflos (ttyUSB2)"), QString(), false, 6, pty.slavePath()}}, 4);
        v->setComPortSet(6);
    }
    void TearDown() override { setAflosSilenceMs(3000); }
    // The user presses Send once the port is open.
    void sendLater(const QByteArray& bytes)
    {
        QTimer::singleShot(30, [this, bytes] {
            for (int i = 0; i < bytes.size(); i += 7)
                pty.write(bytes.mid(i, 7));  // odd chunks
        });
    }
};

TEST_F(AflosRun, HeaderPointsAndEndRecord)
{
    sendLater(header(3) + point(10, 0, 0) + point(10, 0, 0) + point(10, 0, 5) + QByteArray(16, '\0') + point(10, 0, 10)
              + endRecord(17, QDate(2024, 5, 1)));
    v->VexlinkLoad();
    EXPECT_TRUE(prompts->shown.value(0).endsWith(QLatin1String("Prepper Aflos for download.\r\nClick on Ok and then press Send on Aflos in 10 sec.")));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(log->withoutRows(),
              (QStringList{QStringLiteral("LogerCount 3"), QStringLiteral("PrgValue 1"), QStringLiteral("PrgValue 2"),
                           QStringLiteral("PrgValue 2"), QStringLiteral("PrgValue 3"), QStringLiteral("PrgValue -1"),
                           QStringLiteral("GpsName AFLOS Loger No 17"), QStringLiteral("GpsDisconnected")}));
    // Every stored point is sent, the last one too.
    ASSERT_EQ(log->rows.size(), 3);
    EXPECT_EQ(log->rows[0], QStringLiteral("T, N5930.12300, E01752.30000, 2024-05-01, 10:00:00, 00412, 0379, 087, 0016"));
    EXPECT_TRUE(log->rows[2].contains(QLatin1String("10:00:10")));
}

TEST_F(AflosRun, MissingEndRecordAsksTheDateAndPassesMidnight)
{
    prompts->inputOk = true;
    prompts->inputText = QStringLiteral("2024-05-01");
    sendLater(header(2) + point(23, 59, 59) + point(0, 0, 4));
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_TRUE(prompts->shown.last().startsWith(QLatin1String("input: If you want to save downloaded data")));
    EXPECT_TRUE(log->has(QStringLiteral("GpsName AFLOS Loger No ????")));
    ASSERT_EQ(log->rows.size(), 2);
    EXPECT_TRUE(log->rows[0].contains(QLatin1String("2024-05-01, 23:59:59")));
    EXPECT_TRUE(log->rows[1].contains(QLatin1String("2024-05-02, 00:00:04")));
}

TEST_F(AflosRun, SilenceCasesEndDisconnected)
{
    struct Case { QByteArray bytes; QList<int> answers; bool inputOk; const char* box; };
    const Case cases[] = {
        {QByteArray(), {Prompter::Ok, Prompter::Cancel}, false, "Aflos not found: No GPS found.\r\nCheck connection and batteries"},
        {header(5) + point(10, 0, 0), {Prompter::Ok, Prompter::Ok}, false, ": Down loading of Track has been aborted"},
        {header(1) + point(10, 0, 0), {Prompter::Ok, Prompter::Ok}, false, ": Down loading of Track has been aborted"},  // date box cancelled
    };
    for (const Case& c : cases) {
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
        spin(50);
    }
}

// A log header that counts no record: the logger is told as empty at once,
// with its end record or without it (no date asked for records that are
// not there).
TEST_F(AflosRun, AnEmptyLogIsToldAtOnce)
{
    for (const QByteArray& bytes : {header(0) + endRecord(17, QDate(2024, 5, 1)), header(0)}) {
        log->events.clear();
        prompts->shown.clear();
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
    prompts->answers = {Prompter::Ok, Prompter::Retry};
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return prompts->shown.size() == 2; }));
    pty.write(header(1) + point(10, 0, 0) + endRecord(3, QDate(2024, 5, 1)));
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(log->rows.size(), 1);
}

} // namespace
