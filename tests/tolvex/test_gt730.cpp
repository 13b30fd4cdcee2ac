// GT-730: message bytes and record decoding from their worked numbers, and
// whole downloads from a simulated logger on a pseudo-terminal.
#include "GtSim.h"
#include "SimSupport.h"

#include "tolvex/Vexlink.h"
#include "tolvex/protocols/Gt730.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <limits>

using namespace tolvex;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

TEST(Gt730Frames, RequestBytes)
{
    EXPECT_EQ(GtPacket('\x02', QByteArray(1, '\0')), hex("A0 A1 00 02 02 00 02 0D 0A"));
    EXPECT_EQ(GtPacket('\x17', {}), hex("A0 A1 00 01 17 17 0D 0A"));
    EXPECT_EQ(GtSectorRequest(7), hex("A0 A1 00 05 1D 00 07 00 01 1B 0D 0A"));
    EXPECT_EQ(GtSectorRequest(0x0102), hex("A0 A1 00 05 1D 01 02 00 01 1F 0D 0A"));
    EXPECT_EQ(GtClosePacket(), hex("A0 A1 00 0F 01 01 01 000000000000000000000000 01 0D 0A"));
}

TEST(Gt730Frames, SplitterUsesTheLengthAndDropsChatter)
{
    GtSplitter s;
    // A body holding 0D 0A, NMEA text before a frame, two frames in one chunk.
    const QByteArray withCrLf = GtPacket('\x94', QByteArray("\x0D\x0A\x01", 3));
    s.append(QByteArray("$GPGGA,1,2*00\r\n") + withCrLf + GtPacket('\x83', "\x17"));
    GtUnit u;
    ASSERT_TRUE(s.next(false, u));
    EXPECT_EQ(u.bytes, withCrLf);
    ASSERT_TRUE(s.next(false, u));
    EXPECT_EQ(u.bytes, GtPacket('\x83', "\x17"));
    EXPECT_FALSE(s.next(false, u));
    // A sector is handed over only with its checksum byte.
    const QByteArray sector = QByteArray(1, '\x40') + QByteArray(4095, '\xFF');
    const QByteArray transfer = sector + QByteArray("END\0CHECKSUM=", 13) + QByteArray(1, GtCheckSum(sector));
    s.append(transfer.left(transfer.size() - 1));
    EXPECT_FALSE(s.next(true, u));
    s.append(transfer.right(1) + "\r\n" + GtPacket('\x83', "\x01"));
    ASSERT_TRUE(s.next(true, u));
    EXPECT_EQ(u.kind, GtUnit::Sector);
    EXPECT_EQ(u.bytes, transfer);
    ASSERT_TRUE(s.next(false, u));
    EXPECT_EQ(u.bytes, GtPacket('\x83', "\x01"));
}

TEST(Gt730Decode, TimesDeltasAndPositions)
{
    GtDecoder d;
    d.leapSec = 18;
    QByteArray sector(4096, char(0xFF));
    QByteArray full(18, '\0');
    full[0] = char(0x40);
    double x, y, z;
    GtSim::toEcef(59.20575, 18.0946333, 100, &x, &y, &z);
    const QByteArray real = GtSim::fullRecord({GtEpoch(), 59.20575, 18.0946333, 100, 30}, 0, &x, &y, &z);
    full.replace(6, 12, real.mid(6, 12));
    sector.replace(0, 18, full);
    sector.replace(18, 8, GtSim::compactRecord(5, 31, -1, -512, 0));
    // Byte 5 = 0x40 gives dX = 1.
    sector.replace(26, 8, hex("80 00 00 01 00 40 00 00"));
    QList<GtPoint> pts;
    const int end = d.decodeSector(sector, [&](const GtPoint& p) { pts << p; });
    EXPECT_EQ(end, 34);
    ASSERT_EQ(pts.size(), 3);
    EXPECT_EQ(pts[0].time, QDateTime(QDate(2019, 4, 6), QTime(23, 59, 42), Qt::UTC));
    EXPECT_EQ(pts[1].time, pts[0].time.addSecs(5));
    EXPECT_NEAR(pts[0].latitude, 59.20575, 1e-5);
    EXPECT_NEAR(pts[0].longitude, 18.0946333, 1e-5);
    // Whole metres of X, Y, Z: within a few thousandths of a minute and a few feet.
    const QStringList f = pts[0].row.split(QStringLiteral(", "));
    ASSERT_EQ(f.size(), 9);
    EXPECT_NEAR(f[1].mid(3).toDouble(), 12.345, 0.002);
    EXPECT_NEAR(f[5].toDouble(), 328, 5);
    EXPECT_EQ(f[3] + QLatin1Char(' ') + f[4], QStringLiteral("2019-04-06 23:59:42"));
    EXPECT_EQ(f.mid(6), (QStringList{QStringLiteral("0"), QStringLiteral("999"), QStringLiteral("9999")}));
    EXPECT_EQ(d.recordCount, 3);
    // Southern and western positions decode (signed coordinates, atan2).
    double lat, lon, h;
    GtSim::toEcef(-33.5, -70.6, 500, &x, &y, &z);
    GtGeodetic(x, y, z, &lat, &lon, &h);
    // Degrees come from radians through the single-precision pi.
    EXPECT_NEAR(lat, -33.5, 1e-5);
    EXPECT_NEAR(lon, -70.6, 1e-5);
    EXPECT_NEAR(h, 500, 0.01);
    EXPECT_EQ(GtLatitudeText(-33.51234), QStringLiteral("S3330.74000"));
    EXPECT_EQ(GtLatitudeText(0), QStringLiteral("N0000.00000"));
    EXPECT_EQ(GtAltitudeText(20000), QStringLiteral("99999"));
    EXPECT_EQ(GtAltitudeText(-3.7), QStringLiteral("-12"));
}

// Records written byte by byte from the layout (X, Y, Z in whole metres as two
// big-endian words, low word first), with rows worked out by hand: the
// simulator's encoder plays no part here.
TEST(Gt730Decode, HandBuiltRecordsInEveryQuarter)
{
    struct Case { const char* xyz; const char* row; };
    const Case cases[] = {
        // Sydney: south, east of 90 degrees.
        {"1B 57 FF B9 F6 4A 00 26 12 13 FF CA", "T, S3352.07100, E15112.43900, 2024-06-13, 00:01:00, 190, 72, 999, 9999"},
        // Santiago: south and west.
        {"26 C5 00 1B 53 A3 FF B3 B9 DA FF CA", "T, S3324.00000, W07030.00000, 2024-06-13, 00:01:00, 1705, 72, 999, 9999"},
        // London: north, just west of Greenwich.
        {"B5 99 00 3C E4 E0 FF FF CF B3 00 4B", "T, N5130.00000, W00006.00000, 2024-06-13, 00:01:00, 35, 72, 999, 9999"},
    };
    for (const Case& c : cases) {
        GtDecoder d;
        d.leapSec = 18;
        QByteArray sector(4096, char(0xFF));
        // Speed 72 km/h; week 270 (0x10E), time of week 345678 s (0x5464E).
        sector.replace(0, 18, hex("40 48 E1 0E 54 64") + hex(c.xyz));
        QStringList rows;
        EXPECT_EQ(d.decodeSector(sector, [&](const GtPoint& p) { rows << p.row; }), 18);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0], QString::fromLatin1(c.row));
    }
}

TEST(Gt730Decode, RecordAtTheEarthsCentreHasNoAltitude)
{
    // x, y and z all 0: the height is not a number, and the row gets the
    // filler instead of a 64-bit number.
    GtDecoder d;
    QByteArray sector(4096, char(0xFF));
    sector.replace(0, 18, hex("40 48 E1 0E 54 64") + QByteArray(12, '\0'));
    QStringList rows;
    EXPECT_EQ(d.decodeSector(sector, [&](const GtPoint& p) { rows << p.row; }), 18);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].split(QStringLiteral(", ")).value(5), QStringLiteral("99999")) << rows[0].toStdString();
    EXPECT_EQ(GtAltitudeText(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("99999"));
}

TEST(Gt730Decode, LogBreaksCountMinuteBoundaries)
{
    struct Case { QTime before, after; bool breaks; };
    const Case cases[] = {{QTime(10, 0, 0), QTime(10, 31, 0), true},
                          {QTime(10, 0, 59), QTime(10, 30, 59), false},
                          {QTime(10, 0, 59), QTime(10, 31, 0), true}};
    for (const Case& c : cases) {
        GtDecoder d;
        int breaks = 0;
        d.logBreak = [&](long, const QDateTime& when, long records) {
            ++breaks;
            EXPECT_EQ(when.time(), c.after);
            EXPECT_EQ(records, 1);
        };
        QByteArray sector(4096, char(0xFF));
        double x, y, z;
        const QDate day(2024, 5, 1);
        sector.replace(0, 18, GtSim::fullRecord({QDateTime(day, c.before, Qt::UTC), 59, 18, 0, 0}, 0, &x, &y, &z));
        sector.replace(18, 18, GtSim::fullRecord({QDateTime(day, c.after, Qt::UTC), 59, 18, 0, 0}, 0, &x, &y, &z));
        d.decodeSector(sector, [](const GtPoint&) {});
        EXPECT_EQ(breaks, c.breaks ? 1 : 0) << c.before.toString().toStdString();
    }
}

struct GtRun : PtyLoggerTest {
    void SetUp() override
    {
        start({{QStringLiteral("Other (ttyS0)"), QString(), false, 1, QStringLiteral("/dev/null")},
               {QStringLiteral("GPS/GNSS Receiver (ttyACM0)"), QStringLiteral("STMicroelectronics"), false, 2, pty.slavePath()}},
              5);
        v->setGpsLeapSec(18);
        v->setComPortSet(1);  // the logger is found by its maker, not this port
    }
};

QList<GtFix> track(int n, QDateTime t, double lat, double lon)
{
    QList<GtFix> fixes;
    for (int i = 0; i < n; ++i)
        fixes.append({t.addSecs(5 * i), lat + i * 0.0001, lon + i * 0.0001, 150.0 + i, 100 + i});
    return fixes;
}

TEST_F(GtRun, DownloadsSectorsUntilAnEmptyOneAndCloses)
{
    GtSim sim(pty);
    sim.nmeaChatter = true;
    QList<GtFix> fixes = track(30, QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC), 59.2, 18.09);
    fixes += track(10, QDateTime(QDate(2024, 5, 1), QTime(11, 0), Qt::UTC), -33.5, -70.6);  // a second log, south-west
    sim.writeLog(fixes, 20, 18);
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 10000));
    EXPECT_EQ(sim.requestedSectors, (QList<int>{0, 1, 2}));
    EXPECT_EQ(sim.closes, 1);
    ASSERT_EQ(log->rows.size(), 40);
    for (int i = 0; i < 40; ++i) {
        const QStringList f = log->rows[i].split(QStringLiteral(", "));
        ASSERT_EQ(f.size(), 9);
        auto degrees = [](const QString& t, int w) {
            const double v = t.mid(1, w).toDouble() + t.mid(1 + w).left(6).toDouble() / 60.0;
            return (t[0] == u'S' || t[0] == u'W') ? -v : v;
        };
        EXPECT_NEAR(degrees(f[1], 2), fixes[i].lat, 2e-5) << i;
        EXPECT_NEAR(degrees(f[2], 3), fixes[i].lon, 2e-5) << i;
        EXPECT_EQ(f[3] + QLatin1Char(' ') + f[4], fixes[i].utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        EXPECT_EQ(f[6], QString::number(fixes[i].speed));
    }
    QStringList seen = log->withoutRows();
    seen.removeAll(QStringLiteral("TmrStopp"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("TmrSet 650"), QStringLiteral("TmrStart"), QStringLiteral("PrgValue 1"),
                                 QStringLiteral("UpBarList 1, 2024-05-01, 11:00:00, 30, 0"), QStringLiteral("PrgValue 2"),
                                 QStringLiteral("MoreLoggs"), QStringLiteral("DownOk"), QStringLiteral("GpsDisconnected")}));
    const int down = log->indexOf(QStringLiteral("DownOk"));
    EXPECT_EQ(log->events.at(down - 2), QStringLiteral("TmrStopp"));
}

TEST_F(GtRun, BadSectorChecksumAndNakAreRetried)
{
    GtSim sim(pty);
    sim.writeLog(track(5, QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC), 59.2, 18.09), 20, 18);
    sim.corruptSectors = 1;
    sim.nakFirst = 1;
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 10000));
    EXPECT_EQ(sim.requestedSectors, (QList<int>{0, 0, 0, 1}));
    EXPECT_EQ(log->rows.size(), 5);
    EXPECT_TRUE(log->has(QStringLiteral("DownOk")));
}

TEST_F(GtRun, EndlessBadSectorsEndAborted)
{
    GtSim sim(pty);
    sim.writeLog(track(5, QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC), 59.2, 18.09), 20, 18);
    sim.corruptSectors = 1000;
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 10000));
    EXPECT_EQ(log->events.mid(log->events.size() - 2), (QStringList{QStringLiteral("Aborted"), QStringLiteral("GpsDisconnected")}));
    EXPECT_FALSE(log->has(QStringLiteral("DownOk")));
}

// A log status that counts no record is told as an empty logger at once,
// long before the inactivity limit (30 s) would end it as a silent one.
TEST_F(GtRun, NoLogDataIsToldAtOnce)
{
    GtSim sim(pty);
    sim.hasData = false;
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 5000));
    EXPECT_TRUE(sim.requestedSectors.isEmpty());
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Empty);
    QStringList seen = log->withoutRows();
    seen.removeAll(QStringLiteral("TmrStopp"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("TmrSet 650"), QStringLiteral("TmrStart"), QStringLiteral("GpsEmpty"),
                                 QStringLiteral("GpsDisconnected")}));
    // The next download of a logger that holds a log runs as ever.
    sim.writeLog(track(5, QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC), 59.2, 18.09), 20, 18);
    sim.hasData = true;
    log->events.clear();
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 10000));
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Whole);
    EXPECT_EQ(log->rows.size(), 5);
}

TEST_F(GtRun, AbortMidDownloadThenANewDownloadStartsClean)
{
    GtSim sim(pty);
    sim.writeLog(track(5, QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC), 59.2, 18.09), 20, 18);
    sim.silent = true;
    v->VexlinkLoad();
    spin(100);
    v->Abort();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    EXPECT_EQ(log->events.mid(log->events.size() - 2), (QStringList{QStringLiteral("Aborted"), QStringLiteral("GpsDisconnected")}));
    log->events.clear();
    sim.silent = false;
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 10000));
    EXPECT_TRUE(log->has(QStringLiteral("DownOk")));
}

} // namespace
