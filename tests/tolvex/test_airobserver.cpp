// Air Observer: packets and record fields from their worked numbers, and
// whole downloads from a simulated logger over a pseudo-terminal and over the
// FTDI seam.
#include "AirSim.h"
#include "SimSupport.h"

#include "tolvex/Vexlink.h"
#include "tolvex/protocols/AirObserver.h"
#include "tolvex/transports/Ftdi.h"

#include <gtest/gtest.h>

using namespace tolvex;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

TEST(AirPackets, BytesOfTheCommands)
{
    EXPECT_EQ(AirPacket('x', 0, "ignored"), hex("F0 01 78 79 F2"));
    EXPECT_EQ(AirPacket('I', 0, {}), hex("F0 01 49 48 F2"));
    EXPECT_EQ(AirReadPacket(0, 0, 32), hex("F0 06 B1 52 00 00 00 20 C5 F2"));
    EXPECT_EQ(AirPacket('A', AirKindSpeed, "57600"), hex("F0 03 C1 41 03 80 F2"));
    EXPECT_EQ(AirPacket('A', AirKindSpeed, "9600"), hex("F0 03 C1 41 00 83 F2"));
    EXPECT_EQ(AirPacket('A', AirKindSpeed, "4800"), hex("F0 01 C1 C0 F2"));
    EXPECT_EQ(AirCheckSum({}), '\0');
    EXPECT_EQ(AirCheckSum(hex("01 78")), char(0x79));
}

TEST(AirPackets, SplitAndSplitter)
{
    AirReply r = AirSplit(hex("F0 03 B1 52 07 E7 F2"));
    EXPECT_EQ(r.command, 'R');
    EXPECT_EQ(r.data, hex("07"));
    r = AirSplit(hex("F0 01 49 48 F2"));
    EXPECT_EQ(r.command, 'I');
    EXPECT_TRUE(r.data.isEmpty());

    AirSplitter s;
    // A body holding F2 and F0 is one packet; two packets in one chunk both come out.
    const QByteArray withF2 = AirReadPacket(0xF2, 0xF0, 32);
    auto out = s.feed(QByteArray("\x55\xF2", 2) + withF2 + hex("F0 01 49 48 F2"));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], withF2);
    // A length-3 packet is 7 bytes; a wrong checksum is dropped, the next one found.
    out = s.feed(hex("F0 03 B1 52 07 00 F2") + hex("F0 01 49 48 F2"));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0], hex("F0 01 49 48 F2"));
    // Split over chunks.
    EXPECT_TRUE(s.feed(hex("F0 03 B1")).isEmpty());
    EXPECT_EQ(s.feed(hex("52 07 E7 F2")).size(), 1);
    s.feed(QByteArray(100000, 'a'));
    EXPECT_EQ(s.pending(), 0);
}

TEST(AirPackets, SplitterDropsAFalseStartWithALargeLength)
{
    // A stray start byte whose length byte promises 204 bytes, then whole
    // packets: each comes out at once, whether in one chunk or byte by byte.
    const QByteArray reply = hex("F0 01 49 48 F2");
    const QByteArray read = AirReadPacket(3, 0x120, 18);
    AirSplitter whole;
    EXPECT_EQ(whole.feed(hex("F0 C8") + reply), QList<QByteArray>{reply});
    EXPECT_EQ(whole.feed(hex("F0 FF 00") + read + reply), (QList<QByteArray>{read, reply}));
    EXPECT_EQ(whole.pending(), 0);

    AirSplitter bytewise;
    QList<QByteArray> out;
    for (char c : hex("F0 C8") + reply)
        out += bytewise.feed(QByteArray(1, c));
    EXPECT_EQ(out, QList<QByteArray>{reply});

    // An incomplete packet behind a false start is waited for, not lost.
    AirSplitter split;
    EXPECT_TRUE(split.feed(hex("F0 C8") + read.left(4)).isEmpty());
    EXPECT_EQ(split.feed(read.mid(4)), QList<QByteArray>{read});
}

TEST(AirRecords, FieldDecoders)
{
    QByteArray rec = hex("3C AC 04 56 78 14 81 17 30 10 11 52 34 50 64 01 9C 00");
    AirRecord r = AirDecodeRecord(rec);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.dateTimeText, QStringLiteral("2010-05-12, 12:41:18"));
    EXPECT_EQ(r.latitude, QStringLiteral("N4807.03800"));
    EXPECT_EQ(r.longitude, QStringLiteral("E01131.40700"));
    EXPECT_EQ(r.speed, QStringLiteral("0868"));
    EXPECT_EQ(r.altitude, QStringLiteral("0412"));
    rec[5] = 0x04;
    EXPECT_TRUE(AirDecodeRecord(rec).latitude.startsWith(QLatin1Char('S')));
    EXPECT_EQ(AirGetTrkGs(0), QStringLiteral("9999"));
    EXPECT_EQ(AirGetTrkAlt(0x32, 0x00), QStringLiteral("99999"));
    EXPECT_EQ(AirPartialEstimate(0xF8, 0xFF), 455);
    EXPECT_EQ(AirPartialEstimate(0x00, 0x00), -1);
    // Nibbles above 9 and times of a day or more are refused.
    QByteArray bad = hex("3C AC 04 56 78 14 8A 17 30 10 11 52 34 50 64 01 9C 00");
    EXPECT_FALSE(AirDecodeRecord(bad).valid);
    bad = hex("3C AC 09 00 00 14 81 17 30 10 11 52 34 50 64 01 9C 00");
    EXPECT_FALSE(AirDecodeRecord(bad).valid);
    EXPECT_TRUE(AirDecodeRecord(hex("FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")).endMarker);
    // The simulator's encoder and the decoder agree.
    const AirFix f{QDateTime(QDate(2010, 5, 12), QTime(12, 41, 18), Qt::UTC), -48.1173, -11.52345, 100, 412};
    r = AirDecodeRecord(AirSim::encode(f));
    EXPECT_EQ(r.latitude, QStringLiteral("S4807.03800"));
    EXPECT_EQ(r.longitude, QStringLiteral("W01131.40700"));
}

// Two logs: 25 fixes, a 31-minute gap, 15 more, and one repeated second.
QList<AirFix> twoLogs()
{
    QList<AirFix> fixes;
    QDateTime t(QDate(2024, 5, 1), QTime(9, 0, 0), Qt::UTC);
    for (int i = 0; i < 40; ++i) {
        if (i == 25)
            t = t.addSecs(31 * 60);
        fixes.append({t, 59.2 + i / 10000.0, 18.1 + i / 10000.0, 50, 1000 + i});
        t = t.addSecs(2);
    }
    fixes.insert(10, fixes[9]);  // a repeated date and time: not sent
    return fixes;
}

struct AirRun : ::testing::Test {
    TestEnv env;
    AirSim sim;
    FakeFtdi::Shared usb;
    std::unique_ptr<Vexlink> v;
    std::unique_ptr<EventLog> log;
    std::shared_ptr<ScriptedPrompter> prompts = std::make_shared<ScriptedPrompter>();

    void SetUp() override
    {
        usb.sim = &sim;
        setPrompter(prompts);
        v = std::make_unique<Vexlink>();
        log = std::make_unique<EventLog>(*v);
        v->setGpsTypeNo(3);
    }
    void TearDown() override { setFtdiFactory(nullptr); }
    void useUsb()
    {
        setFtdiFactory([this] { return std::make_unique<FakeFtdi>(usb); });
    }
    void noUsb()
    {
        usb.descriptions = {QStringLiteral("FT232R USB UART")};
        useUsb();
    }
    QStringList upBars() const
    {
        QStringList out;
        for (const QString& e : log->events)
            if (e.startsWith(QLatin1String("UpBarList")))
                out << e;
        return out;
    }
    // The logger on a pseudo-terminal, no USB logger: a serial download.
    Pty pty;
    std::unique_ptr<AirSerialSim> serial;
    void loadSerial() { loadSerial(twoLogs()); }
    void loadSerial(const QList<AirFix>& fixes)
    {
        sim.writeLog(fixes);
        startSerial();
    }
    // A serial download of the memory as it stands.
    void startSerial()
    {
        ASSERT_TRUE(pty.ok());
        serial = std::make_unique<AirSerialSim>(pty, sim);
        auto ports = std::make_shared<FakePorts>();
        ports->entries = {{QStringLiteral("AirObserver (ttyUSB1)"), QString(), false, 4, pty.slavePath()}};
        setPortEnumerator(ports);
        noUsb();
        v->setComPortSet(4);
        v->VexlinkLoad();
    }
};

TEST_F(AirRun, SerialDownloadSwitchesSpeedAndEndsDisconnected)
{
    sim.garbageBefore = true;
    loadSerial();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }, 10000));
    EXPECT_EQ(log->events.mid(0, 3), (QStringList{QStringLiteral("TmrSet 650"), QStringLiteral("TmrStart"), QStringLiteral("NoBrake")}));
    EXPECT_TRUE(log->has(QStringLiteral("GpsName AirObs 17 V2.10 SE")));
    EXPECT_TRUE(log->has(QStringLiteral("LogerCount 455")));
    ASSERT_EQ(log->rows.size(), 40);
    EXPECT_EQ(log->rows[0], QStringLiteral("T, N5912.00000, E01806.00000, 2024-05-01, 09:00:00, 1000, 0434, 999, 9999"));
    EXPECT_EQ(upBars(), (QStringList{QStringLiteral("UpBarList 1, 2024-05-01, 09:00:00, 25, 0"),
                                     QStringLiteral("UpBarList 2, 2024-05-01, 09:31:50, 15, 0")}));
    EXPECT_FALSE(log->has(QStringLiteral("DownOk")));
    EXPECT_EQ(log->events.last(), QStringLiteral("GpsDisconnected"));
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Whole);
    // Speed: up to 57600, asked again after the reconnect, back to 9600 at the end.
    QStringList speeds;
    for (const QByteArray& p : sim.requests)
        if (quint8(p[2]) == 0xC1)
            speeds << QString::fromLatin1(p.toHex(' '));
    EXPECT_EQ(speeds, (QStringList{QStringLiteral("f0 03 c1 41 03 80 f2"), QStringLiteral("f0 01 c1 c0 f2"),
                                   QStringLiteral("f0 03 c1 41 00 83 f2")}));
}

// The cable pulled after the first record: the host hears of the end and
// learns that the line was lost.
TEST_F(AirRun, SerialCablePulledEndsDisconnectedAsLost)
{
    loadSerial();
    const auto answer = pty.onRead;
    pty.onRead = [&, answer](const QByteArray& bytes) {
        if (!log->rows.isEmpty())
            pty.hangUp();
        else
            answer(bytes);
    };
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }, 5000));
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Lost);
    EXPECT_LT(log->rows.size(), 40);
    EXPECT_FALSE(log->has(QStringLiteral("Aborted")));
}

TEST_F(AirRun, SerialLoggerStoppingAfterTheSpeedQueryEndsDisconnected)
{
    sim.queryAnswersSlow = true;
    loadSerial();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }, 5000));
    EXPECT_TRUE(log->rows.isEmpty());
    EXPECT_FALSE(log->has(QStringLiteral("GpsName AirObs 17 V2.10 SE")));
}

TEST_F(AirRun, UsbDownloadAcrossSectorsWithTwoLogs)
{
    QList<AirFix> fixes;
    QDateTime t(QDate(2024, 5, 1), QTime(6, 0, 0), Qt::UTC);
    for (int i = 0; i < 3659; ++i) {
        if (i == 3000)
            t = t.addSecs(40 * 60);
        fixes.append({t, 59.2, 18.1, 0, 60 * 256});
        t = t.addSecs(1);
    }
    sim.writeLog(fixes);
    sim.corruptReplies = 0;
    useUsb();
    v->VexlinkLoad();
    EXPECT_EQ(log->rows.size(), 3659);
    EXPECT_TRUE(log->has(QStringLiteral("LogerCount 4094")));
    EXPECT_EQ(upBars(), (QStringList{QStringLiteral("UpBarList 1, 2024-05-01, 06:00:00, 3000, 0"),
                                     QStringLiteral("UpBarList 2, 2024-05-01, 07:30:00, 659, 0")}));
    EXPECT_TRUE(log->rows[0].endsWith(QLatin1String("99999, 9999, 999, 9999")));
    const QStringList tail = log->events.mid(log->events.size() - 3);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("TmrStopp"), QStringLiteral("MoreLoggs"), QStringLiteral("DownOk")}));
    EXPECT_FALSE(usb.open);
    EXPECT_EQ(usb.closes, 1);
}

// The real flight of 5 960 points: sector 0 full, sector 1 with 2 321
// records in 11 written blocks, whose map the estimate counts in pairs (5
// pairs, 2 276 records): the estimate, 5 915, is announced for the bars, and
// every record to the end marker is read, over USB and over a serial port.
TEST_F(AirRun, ALastSectorWithAnOddNumberOfBlocksIsReadToItsEnd)
{
    QList<AirFix> flight;
    const QDateTime start(QDate(2024, 5, 1), QTime(8, 0, 0), Qt::UTC);
    for (int i = 0; i < 5960; ++i)
        flight.append({start.addSecs(i), 59.2 + i / 100000.0, 18.1, 50, 1000});
    sim.extraMapBlocks = 0;
    const QStringList log1{QStringLiteral("UpBarList 1, 2024-05-01, 08:00:00, 5960, 0")};
    for (const bool usbLink : {false, true}) {
        SCOPED_TRACE(usbLink ? "USB" : "serial");
        log->events.clear();
        log->rows.clear();
        if (usbLink) {
            sim.writeLog(flight);
            usb.descriptions = {QStringLiteral("uLoggerUSB")};
            useUsb();
            v->VexlinkLoad();
        } else {
            loadSerial(flight);
            ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }, 30000));
        }
        EXPECT_EQ(quint8(~sim.sectors[1][16]), 0xFF);
        EXPECT_EQ(quint8(~sim.sectors[1][17]), 0x07);  // 11 blocks
        EXPECT_TRUE(log->has(QStringLiteral("LogerCount 5915")));
        ASSERT_EQ(log->rows.size(), 5960);
        EXPECT_TRUE(log->rows.last().contains(QLatin1String("2024-05-01, 09:39:19")));
        EXPECT_EQ(upBars(), log1);
        EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Whole);
    }
}

TEST_F(AirRun, UsbDamagedReplyIsWaitedForAndSilentLoggerAsksRetryOrCancel)
{
    setUsbReplyTimeoutMs(100);
    sim.writeLog(twoLogs());
    sim.corruptReplies = 1;  // the first "x" reply: the attempt times out, the second succeeds
    useUsb();
    v->VexlinkLoad();
    EXPECT_EQ(log->rows.size(), 40);
    EXPECT_TRUE(log->has(QStringLiteral("DownOk")));

    log->events.clear();
    sim.silent = true;
    prompts->answers = {Prompter::Retry, Prompter::Cancel};
    v->VexlinkLoad();
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[0], QStringLiteral("Air Observer not found: No GPS found on COM 0\r\nTurn on the GPS and press Retry\r\nOr press Cancel an select a new COM port"));
    EXPECT_FALSE(log->has(QStringLiteral("DownOk")));
    EXPECT_FALSE(log->has(QStringLiteral("Aborted")));
    EXPECT_FALSE(usb.open);  // closed after the download gave up
    setUsbReplyTimeoutMs(3000);
}

TEST_F(AirRun, UsbStrayBytesBeforeRepliesDoNotMisalignTheDownload)
{
    setUsbReplyTimeoutMs(500);
    sim.writeLog(twoLogs());
    // One stray byte, and later a false start with a large length.
    sim.strayOnce = hex("55");
    useUsb();
    v->VexlinkLoad();
    EXPECT_EQ(log->rows.size(), 40);
    EXPECT_TRUE(log->has(QStringLiteral("DownOk")));

    log->events.clear();
    log->rows.clear();
    sim.strayOnce = hex("F0 C8 13");
    v->VexlinkLoad();
    EXPECT_EQ(log->rows.size(), 40);
    EXPECT_TRUE(log->has(QStringLiteral("DownOk")));
    setUsbReplyTimeoutMs(3000);
}

// Every sector unused: the scan goes round the memory twice and the logger
// is told as empty at once, over USB and over the serial line, as the host
// tells it (no box of the library, no wait for the inactivity limit).
TEST_F(AirRun, EmptyMemoryIsToldAtOnce)
{
    setUsbReplyTimeoutMs(100);
    useUsb();
    v->VexlinkLoad();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Empty);
    EXPECT_EQ(log->events.mid(log->events.size() - 3),
              (QStringList{QStringLiteral("TmrStopp"), QStringLiteral("GpsEmpty"), QStringLiteral("GpsDisconnected")}));
    setUsbReplyTimeoutMs(3000);

    log->events.clear();
    setInactivityLimitMs(30000);
    startSerial();
    ASSERT_TRUE(waitFor([&] { return log->has(QStringLiteral("GpsDisconnected")); }, 5000));
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Empty);
    EXPECT_TRUE(log->has(QStringLiteral("GpsEmpty")));
    EXPECT_TRUE(log->rows.isEmpty());
    EXPECT_TRUE(prompts->shown.isEmpty());
    // The speed is set back at the end, as after a download.
    EXPECT_EQ(sim.requests.last().toHex(' '), QByteArray("f0 03 c1 41 00 83 f2"));
}

TEST_F(AirRun, OtherFtdiDeviceFirstStillFindsTheLogger)
{
    usb.descriptions = {QStringLiteral("FT232R USB UART"), QStringLiteral("uLoggerUSB")};
    sim.writeLog(twoLogs());
    useUsb();
    v->VexlinkLoad();
    EXPECT_EQ(log->rows.size(), 40);
}

} // namespace
