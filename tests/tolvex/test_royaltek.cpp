// RoyalTek over a simulated Bluetooth stack: radios, search, pairing, log
// list and one log's download.
#include "RbtSim.h"
#include "SimSupport.h"

#include "tolvex/Vexlink.h"
#include "tolvex/protocols/RoyalTek.h"
#include "tolvex/transports/Bluetooth.h"

#include <QFile>
#include <gtest/gtest.h>

#include <limits>

using namespace tolvex;

namespace {

// Checks the text sent to the logger: the sentence framing with its checksum, and the block
// request with the reply length it leads the caller to expect.
TEST(RbtProtocol, SentencesAndBlockLengths)
{
    // The two digits after the star are the XOR of the characters between $ and *, in hex: P, R, O
    // and Y give 14, and 1, 0 and 8 take that to 2D.
    EXPECT_EQ(RbtSentence("PROY108", {}), QByteArray("$PROY108*2D\r\n"));
    EXPECT_EQ(RbtSentence("PROY101", "0"), QByteArray("$PROY101,0*38\r\n"));
    int length = 0;
    RbtLog log;
    log.type = 1;
    log.records = 135;
    // The request text is address, type, count; the expected reply length comes back through the
    // pointer, since the caller needs it to know when a block is complete.
    EXPECT_EQ(RbtBlockRequest(log, 4096, &length), QByteArray("4096,1,135"));
    EXPECT_EQ(length, 2304);
    log.records = 20;
    RbtBlockRequest(log, 0, &length);
    EXPECT_EQ(length, 352);
    log.type = 0;
    log.records = 500;
    // One block asks for at most 180 type-0 records, however long the log is. At 12 bytes a record
    // that is 2160 bytes, the step between block addresses in the download test below.
    EXPECT_EQ(RbtBlockRequest(log, 7, &length), QByteArray("7,0,180"));
    // The made-up name takes the last three octets of the address, without colons.
    EXPECT_EQ(blueGpsName(QStringLiteral("00:11:22:AA:BB:CC")), QStringLiteral("BlueGPS AABBCC"));
}

// Higher types carry more fields, and a field the type lacks is written as its filler of nines.
// Type 1 adds altitude, type 2 speed and type 4 course; type 3 gives the same row as type 2.
TEST(RbtProtocol, RecordsOfEachType)
{
    // The worked values: 125.58 m is 412 feet, 100 km/h is 54.0 knots, written in tenths as 0540,
    // and 87.4 is cut to 087.
    const RbtFix f{QTime(10, 0, 5), 59.20575, 18.0946333, 125.58f, 100.0f, 87.4f};
    struct Case { int type; const char* tail; };
    const Case cases[] = {{0, "99999, 9999, 999, 9999"}, {1, "00412, 9999, 999, 9999"}, {2, "00412, 0540, 999, 9999"},
                          {3, "00412, 0540, 999, 9999"}, {4, "00412, 0540, 087, 9999"}};
    for (const Case& c : cases) {
        QDate date(2024, 5, 1);
        // The decoder carries the date and the last time from one block to the next, so each case
        // starts with its own pair; -1 stands for no earlier record.
        int last = -1;
        // A block's fields open with three bytes that belong to no record, so decoding starts
        // after them.
        const QByteArray block = QByteArray("\x01\x02\x03", 3) + RbtSim::record(f, c.type);
        // The 10 is only an upper limit: the block holds one record, so one row comes out.
        const QStringList rows = RbtDecodeRecords(block, c.type, date, last, 10);
        ASSERT_EQ(rows.size(), 1) << c.type;
        // 0.20575 degrees is 12.345 minutes. Only these digits are compared, because the
        // coordinate passes through single precision and later digits may differ.
        EXPECT_TRUE(rows[0].startsWith(QLatin1String("T, N5912.345"))) << rows[0].toStdString();
        EXPECT_TRUE(rows[0].endsWith(QLatin1String(c.tail))) << rows[0].toStdString();
        EXPECT_TRUE(rows[0].contains(QLatin1String("2024-05-01, 10:00:05")));
    }
    // A block cut short decodes only whole records.
    QDate date(2024, 5, 1);
    int last = -1;
    // A type-0 record takes 12 bytes, so 11 are one too few and must give no row rather than a
    // read past the end.
    EXPECT_EQ(RbtDecodeRecords(QByteArray("\x01\x02\x03", 3) + RbtSim::record(f, 0).left(11), 0, date, last, 10).size(), 0);
}

// NaN, infinities and finite numbers too large for their column must each become the filler. Type
// 4 is used because it carries all three fields.
TEST(RbtProtocol, UnusableNumbersGiveTheFillers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float altitude, speed, course; const char* tail; };
    // The last two rows mix good and bad values, to show that one bad field leaves its neighbours
    // alone: 3.0e38 as speed gives 9999 while 00412 and 087 stay.
    const Case cases[] = {
        {nan, nan, nan, "99999, 9999, 999, 9999"},
        {inf, -inf, 3.0e38f, "99999, 9999, 999, 9999"},
        {1.0e25f, 100.0f, -inf, "99999, 0540, 999, 9999"},
        {125.58f, 3.0e38f, 87.4f, "00412, 9999, 087, 9999"},
    };
    for (const Case& c : cases) {
        QDate date(2024, 5, 1);
        int last = -1;
        const RbtFix f{QTime(10, 0, 5), 59.20575, 18.0946333, c.altitude, c.speed, c.course};
        const QStringList rows = RbtDecodeRecords(QByteArray("\x01\x02\x03", 3) + RbtSim::record(f, 4), 4, date, last, 10);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].endsWith(QLatin1String(c.tail))) << rows[0].toStdString();
    }
}

// A record whose time is no time of day (unwritten logger memory reads
// 255:255:255) gives no row; it is read all the same, so the download counts
// it, and it does not move the date on.
TEST(RbtProtocol, RecordsWithoutATimeOfDayGiveNoRow)
{
    // The kept seed of a type-0 block: records at 10:00:00, 10:00:01, ...
    QFile seed(QStringLiteral(TEST_DATA_DIR "/../../tolvex/fuzz/corpus/royaltek/type0"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray kept = seed.readAll();
    // The 8 is the length of the searched text. If it is missing, indexOf gives -1 and fields
    // becomes 7, which the next check stops before any byte is changed at a wrong offset.
    const int fields = int(kept.indexOf("$LOG102,")) + 8;
    ASSERT_GT(fields, 8);
    // The seed's first byte times 16 is the reply length given to the assembler, and the line
    // itself starts at the third byte. Assembler, date and last time are new on each call, so runs
    // can be compared row by row.
    auto decode = [&](const QByteArray& file, int* decoded) {
        RbtAssembler lines;
        RbtReply reply;
        EXPECT_TRUE(lines.feed(file.mid(2), "$LOG102", quint8(file[0]) * 16, false, reply));
        QDate date(2024, 5, 1);
        int last = -1;
        return RbtDecodeRecords(reply.fields, 0, date, last, 3, decoded);
    };
    // The untouched seed is the yardstick: three records, three rows. The damaged copies are held
    // against these rows below.
    int decoded = 0;
    const QStringList whole = decode(kept, &decoded);
    ASSERT_EQ(whole.size(), 3);
    EXPECT_EQ(decoded, 3);
    EXPECT_TRUE(whole[1].contains(QLatin1String("2024-05-01, 10:00:01"))) << whole[1].toStdString();

    struct Case {
        const char* what;
        quint8 h, m, s;
    };
    // Apart from unwritten memory, each case puts a single part one past its greatest value, so
    // every limit is tested on its own.
    const Case cases[] = {{"unwritten memory", 255, 255, 255}, {"hour 24", 24, 0, 1},
                          {"minute 60", 10, 60, 1},           {"second 60", 10, 0, 60}};
    for (const Case& c : cases) {
        QByteArray file = kept;
        // Skips the three leading bytes and the first record's 12.
        const int second = fields + 3 + 12; // the second record's time bytes follow its first byte
        file[second + 1] = char(c.h);
        file[second + 2] = char(c.m);
        file[second + 3] = char(c.s);
        const QStringList rows = decode(file, &decoded);
        EXPECT_EQ(decoded, 3) << c.what;
        ASSERT_EQ(rows.size(), 2) << c.what;
        EXPECT_EQ(rows[0], whole[0]) << c.what;
        // The third row must keep its date as well. Had 24:00:01 been remembered as the last time,
        // 10:00:02 would look earlier and be taken for the next day.
        EXPECT_EQ(rows[1], whole[2]) << c.what;
        EXPECT_FALSE(rows.join(QLatin1Char('|')).contains(QLatin1String("255:"))) << c.what;
    }
}

// The logger's radians are singles, and so are the minutes worked from them:
// 0x3E0BF7EC rad is 7.8316417 degrees, whose minutes are the single
// 49.8984985..., written 49.898 (the same sum in double, 49.8985004, would
// round up to 49.899).
TEST(RbtProtocol, MinutesAreWorkedInSinglePrecision)
{
    // After the three leading bytes come the record's first byte, then hour 10, minute 0 and
    // second 5.
    QByteArray block = QByteArray("\x01\x02\x03", 3) + QByteArray("\x00\x0A\x00\x05", 4);
    // The single is stored low byte first, so 0x3E0BF7EC is written EC F7 0B 3E. Four zero bytes
    // of longitude complete the 12-byte record.
    block += QByteArray::fromHex("ECF70B3E") + QByteArray(4, '\0');
    QDate date(2024, 5, 1);
    int last = -1;
    const QStringList rows = RbtDecodeRecords(block, 0, date, last, 10);
    ASSERT_EQ(rows.size(), 1);
    // Minutes are rounded to three decimals and then padded to five, hence 49.89800. The date
    // comes from the caller, as the record holds only a time.
    EXPECT_EQ(rows[0], QStringLiteral("T, N0749.89800, W00000.00000, 2024-05-01, 10:00:05, 99999, 9999, 999, 9999"));
}

// Joins a Vexlink to a simulated Bluetooth stack and logger. General events go to log and the
// Bluetooth ones to bt, so a test can check the order within either list but not between the two.
struct RbtRun : ::testing::Test {
    TestEnv env;
    RbtSim sim;
    std::shared_ptr<FakeBtStack> stack = std::make_shared<FakeBtStack>();
    std::shared_ptr<ScriptedPrompter> prompts = std::make_shared<ScriptedPrompter>();
    std::unique_ptr<Vexlink> v;
    std::unique_ptr<EventLog> log;
    QStringList bt;  // Bluetooth events

    void SetUp() override
    {
        // The stack only borrows the simulator, which the fixture owns.
        stack->sim = &sim;
        // Stack and prompter are installed before the Vexlink is created, so it never meets the
        // real ones.
        setBluetoothStack(stack);
        setPrompter(prompts);
        v = std::make_unique<Vexlink>();
        log = std::make_unique<EventLog>(*v);
        QObject::connect(v.get(), &Vexlink::RbtFinding, [this](const QStringList& l) { bt << QStringLiteral("RbtFinding ") + l.join(QLatin1Char('|')); });
        QObject::connect(v.get(), &Vexlink::RbtPared, [this] { bt << QStringLiteral("RbtPared"); });
        QObject::connect(v.get(), &Vexlink::RbtUnPared, [this] { bt << QStringLiteral("RbtUnPared"); });
        QObject::connect(v.get(), &Vexlink::RadioSelected, [this](const QStringList& l) { bt << QStringLiteral("RadioSelected ") + l.join(QLatin1Char('|')); });
        QObject::connect(v.get(), &Vexlink::RadiosList, [this](const QStringList& l, int n) { bt << QStringLiteral("RadiosList %1 ").arg(n) + l.join(QLatin1Char('|')); });
        // The table arrives by columns: a slash joins the cells of one column and a bar parts the
        // columns.
        QObject::connect(v.get(), &Vexlink::LogersList, [this](const QList<QStringList>& t, int n) {
            QStringList cols;
            for (const QStringList& c : t)
                cols << c.join(QLatin1Char('/'));
            bt << QStringLiteral("LogersList %1 ").arg(n) + cols.join(QLatin1Char('|'));
        });
        v->setGpsTypeNo(7);
    }
    // The installed stack outlives the test unless it is taken out here, and it points to a
    // simulator that dies with the fixture.
    void TearDown() override { setBluetoothStack(nullptr); }

    // One fix a second. QTime wraps at midnight, so a start at 23:59:50 runs on into 00:00:00 with
    // no date of its own.
    static QList<RbtFix> fixes(int n, QTime start)
    {
        QList<RbtFix> out;
        for (int i = 0; i < n; ++i)
            out.append({start.addSecs(i), 59.2 + i * 1e-4, 18.1 + i * 1e-4, 100.0f + i, 90.0f, 45.0f});
        return out;
    }
};

// Runs a whole session in the order a user would: radio, search with pairing and log list, one
// download, disconnect, reconnect, and a second download.
TEST_F(RbtRun, SearchPairListAndDownloadALog)
{
    sim.chatter = true;
    // Log 1 fills 500 x 12 = 6000 bytes from address 0, so it ends before log 2 begins at 8000.
    sim.logs = {{QDate(2024, 5, 1), 0, 0, fixes(500, QTime(9, 0, 0))}, {QDate(2024, 5, 2), 2, 8000, fixes(20, QTime(23, 59, 50))}};
    // The headset must be passed over. That leaves one logger, which is paired without asking the
    // user; its empty name is replaced by one made from the address.
    stack->devices = {{QStringLiteral("00:11:22:33:44:55"), QStringLiteral("Headset"), true, false},
                      {QStringLiteral("00:11:22:AA:BB:CC"), QString(), true, true}};
    env.setSetting(QStringLiteral("Tolvex"), QStringLiteral("Default/PinCode"), QStringLiteral("1234"));
    v->RbtRadio();
    EXPECT_EQ(bt, QStringList{QStringLiteral("RadioSelected hci0 laptop")});
    v->RbtDiscover();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("ListOk")); })) << stack->searches << " " << bt.join(QStringLiteral(" / ")).toStdString() << log->events.join(QStringLiteral(" / ")).toStdString() << " cmds " << QByteArray(sim.commands.join(" / ")).toStdString();
    EXPECT_EQ(stack->pairedPin, QStringLiteral("1234"));
    EXPECT_EQ(bt.mid(1), (QStringList{QStringLiteral("RbtFinding BlueGPS AABBCC"), QStringLiteral("RbtPared")}));
    EXPECT_EQ(v->RbtSelect(), 1);
    QStringList seen = log->withoutRows();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("TmrSet 20000"), QStringLiteral("TmrStart"), QStringLiteral("TmrStopp"),
                                 QStringLiteral("RbtConnected"), QStringLiteral("LogerCount 2"),
                                 QStringLiteral("UpBarList 1, 2024-05-01, 09:00:00, 500, 0"),
                                 QStringLiteral("UpBarList 2, 2024-05-02, 23:59:50, 20, 2"), QStringLiteral("ListOk")}));
    EXPECT_EQ(v->Product(), QStringLiteral("RBT-2300 BB:CC"));
    EXPECT_EQ(v->RbtSettings(), QStringLiteral("A,B,C,D,E,F,G,2,1"));

    // Log 1: 500 type-0 records in blocks at a, a + 2160, a + 4320.
    log->events.clear();
    v->setRbtLogNo(1);
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("DownOk")); }));
    EXPECT_EQ(log->rows.first(), QStringLiteral("500"));
    // The first row is the record count, so 500 records make 501 rows.
    EXPECT_EQ(log->rows.size(), 501);
    EXPECT_TRUE(log->rows[1].endsWith(QLatin1String("2024-05-01, 09:00:00, 99999, 9999, 999, 9999")));
    QStringList blocks;
    for (const QByteArray& c : sim.commands)
        if (c.startsWith("PROY102"))
            blocks << QString::fromLatin1(c);
    // Only the last three are compared, because commands has been filling since the test began.
    // The last block still asks for 180 records though 500 - 360 = 140 are left; the row count
    // above shows that the surplus gives no rows.
    EXPECT_EQ(blocks.mid(blocks.size() - 3), (QStringList{QStringLiteral("PROY102,0,0,180"), QStringLiteral("PROY102,2160,0,180"),
                                                          QStringLiteral("PROY102,4320,0,180")}));

    // A log at a time: disconnect, connect again, then log 2, which runs
    // past midnight; a damaged line is asked again.
    v->RbtDisConnect();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }));
    log->events.clear();
    v->RbtConnect();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("ListOk")); }));
    log->events.clear();
    // Rows are kept apart from events and must be cleared too, or log 1's would be counted with
    // log 2's.
    log->rows.clear();
    sim.corruptBlocks = 1;
    v->setRbtLogNo(2);
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("DownOk")); }))
        << log->events.join(QStringLiteral(" / ")).toStdString() << " cmds " << QByteArray(sim.commands.join(" / ")).toStdString();
    ASSERT_EQ(log->rows.size(), 21);
    // Row 0 is the count, so row 10 is the tenth record: 23:59:50 plus 9 seconds. The next time is
    // smaller than the last, which moves the date on to 3 May.
    EXPECT_TRUE(log->rows[10].contains(QLatin1String("2024-05-02, 23:59:59")));
    EXPECT_TRUE(log->rows[11].contains(QLatin1String("2024-05-03, 00:00:00")));
    // 90 km/h is 48.6 knots, written 0486; type 2 carries no course, hence 999.
    EXPECT_TRUE(log->rows[11].endsWith(QLatin1String(", 0486, 999, 9999")));

    // Disconnect: GpsDisconnected, then unpairing.
    log->events.clear();
    v->RbtDisConnect();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }));
    EXPECT_EQ(bt.last(), QStringLiteral("RbtUnPared"));
    EXPECT_EQ(stack->unpaired, QStringList(2, QStringLiteral("00:11:22:AA:BB:CC")));  // after each connection
}

TEST_F(RbtRun, SeveralLoggersEmptyLoggerAndFailures)
{
    stack->devices = {{QStringLiteral("00:00:00:00:00:01"), QStringLiteral("A"), true, true},
                      {QStringLiteral("00:00:00:00:00:02"), QStringLiteral("B"), false, true},  // name not read
                      {QStringLiteral("00:00:00:00:00:03"), QStringLiteral("C"), true, true}};
    v->RbtDiscover();
    ASSERT_TRUE(waitFor([&] { return !bt.isEmpty(); }));
    // The device whose name was not read is left out of the count but keeps an empty column, so
    // that a column's position still matches the device list.
    EXPECT_EQ(bt, QStringList{QStringLiteral("LogersList 2 00:00:00:00:00:01/A|/|00:00:00:00:00:03/C")});
    // The user picks the third column; the logger holds no logs.
    v->setRbtSelect(3);
    v->RbtConnect();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsEmpty")); }))
        << log->events.join(QStringLiteral(" / ")).toStdString() << " cmds " << QByteArray(sim.commands.join(" / ")).toStdString();

    // Pairing fails, then the name cannot be read.
    log->events.clear();
    stack->pairOk = false;
    v->RbtConnect();
    // No wait is needed: a failed pairing has been reported by the time RbtConnect returns.
    EXPECT_EQ(log->events.last(), QStringLiteral("Hourglass 0"));
    stack->pairOk = true;
    stack->nameOk = false;
    v->RbtConnect();
    EXPECT_EQ(log->events.mid(log->events.size() - 2), (QStringList{QStringLiteral("Hourglass 0"), QStringLiteral("Aborted")}));

    // No list, then an empty list.
    log->events.clear();
    // A search that yields no list leads to the question whether to cancel, while one that
    // succeeds with no devices, further down, ends in Aborted.
    stack->listOk = false;
    prompts->answers = {Prompter::Yes};
    v->RbtDiscover();
    ASSERT_TRUE(waitFor([&] { return !prompts->shown.isEmpty(); }));
    EXPECT_EQ(prompts->shown.last(), QStringLiteral("BlueTooth: Cancel searching RoyalTek?"));
    v->Abort(false);
    EXPECT_EQ(log->events.last(), QStringLiteral("Aborted"));
    stack->listOk = true;
    stack->devices.clear();
    log->events.clear();
    v->RbtDiscover();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("Aborted")); }));
}

TEST_F(RbtRun, RadiosAndTheBluetoothFamily)
{
    stack->radioNames = {};
    v->RbtRadio();
    EXPECT_EQ(prompts->shown.last(), QStringLiteral("BlueTooth: No BlueTooth radio found on computer"));
    EXPECT_FALSE(v->GpsEnabled(7, false));
    stack->radioNames = {QStringLiteral("hci0"), QString()};
    v->RbtRadio();
    // With one radio the event was RadioSelected; with two the user gets a list. A radio without a
    // name is counted and keeps an empty place.
    EXPECT_EQ(bt.last(), QStringLiteral("RadiosList 2 hci0|"));
    EXPECT_TRUE(v->GpsEnabled(7, false));
    // Here the query for radios fails, as opposed to finding none; both make the family
    // unavailable.
    stack->radiosOk = false;
    EXPECT_FALSE(v->GpsEnabled(7, false));
    EXPECT_TRUE(log->has(QStringLiteral("NoBT")));
}

} // namespace

namespace {

TEST_F(RbtRun, SilentLoggerEndsAbortedAndIsUnpaired)
{
    // The limit belongs to the process and not to the fixture, so it is put back at the end for
    // the tests that follow.
    setInactivityLimitMs(200);
    sim.logs = {{QDate(2024, 5, 1), 0, 0, fixes(10, QTime(9, 0, 0))}};
    stack->devices = {{QStringLiteral("00:11:22:AA:BB:CC"), QStringLiteral("RBT"), true, true}};
    v->RbtDiscover();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("ListOk")); }))
        << log->events.join(QStringLiteral(" / ")).toStdString() << " cmds " << QByteArray(sim.commands.join(" / ")).toStdString();
    v->setRbtLogNo(1);
    // Cleared only after ListOk, so connecting and listing succeed and the silence falls within
    // the download.
    sim.logs.clear();  // the logger no longer answers the log's entry
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }, 3000));
    // Aborted must come directly before GpsDisconnected, with no event between them.
    EXPECT_EQ(log->indexOf(QStringLiteral("Aborted")) + 1, log->indexOf(QStringLiteral("GpsDisconnected")));
    // Waited for separately, since unpairing may follow the disconnect event.
    ASSERT_TRUE(waitFor([&] { return !stack->unpaired.isEmpty(); }, 1000));
    EXPECT_EQ(bt.last(), QStringLiteral("RbtUnPared"));
    setInactivityLimitMs(30000);
}

} // namespace
