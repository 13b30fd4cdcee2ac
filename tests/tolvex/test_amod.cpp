// Amod: NMEA files on a disk found by its label (a temporary folder behind
// the volume seam).
#include "SimSupport.h"

#include "tolvex/Vexlink.h"
#include "tolvex/protocols/Amod.h"

#include "common/Error.h"
#include "common/Locale.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tolvex;

namespace {

QString rmc(const char* time, const char* status, const char* speed, const char* course, const char* date = "120510")
{
    return QStringLiteral("$GPRMC,%1,%2,4807.0380,N,01131.0000,E,%3,%4,%5,003.1,W,A*6A")
        .arg(QLatin1String(time), QLatin1String(status), QLatin1String(speed), QLatin1String(course), QLatin1String(date));
}

// The position differs from the one in rmc() only in its last digits (4807.0383 against 4807.0380,
// 01131.0005 against 01131.0000), so a row shows which of the two sentences its position came
// from. Keep them different.
QString gga(const char* time, const char* quality, const char* hdop, const char* alt, const char* unit)
{
    return QStringLiteral("$GPGGA,%1,4807.0383,N,01131.0005,E,%2,08,%3,%4,%5,46.9,M,,*47")
        .arg(QLatin1String(time), QLatin1String(quality), QLatin1String(hdop), QLatin1String(alt), QLatin1String(unit));
}

TEST(AmodParse, RowsFromSentences)
{
    // The sentence has 74 characters here and would have 66 with speed and course both empty, so
    // it stays above 65. The cut one at the end of this test has 31 and is skipped for its length.
    ASSERT_GT(rmc("093015.000", "A", "22.4", "84.4").size(), 65);
    AmodParser p;
    QString product;
    EXPECT_TRUE(p.line(QStringLiteral("$ADVER,3080,V1.2"), &product).isEmpty());
    EXPECT_EQ(product, QStringLiteral("Amod 3080 Ver. V1.2"));
    // RMC before any GGA: its own position, no altitude or dilution.
    EXPECT_EQ(p.line(rmc("093015.000", "A", "22.4", "84.4"), nullptr),
              QStringLiteral("T, N4807.03800, E01131.00000, 2010-05-12, 09:30:15, 99999, 0224, 084, 9999"));
    // GGA then RMC of the same time: GGA position, altitude and dilution.
    EXPECT_TRUE(p.line(gga("093016.000", "1", "1.5", "545.4", "M"), nullptr).isEmpty());
    // 545.4 m is 1789.4 ft, hence 01789; a speed of 22.4 is written in tenths as 0224, the empty
    // course becomes the filler 999, and a dilution of 1.5 rounds to 0002.
    EXPECT_EQ(p.line(rmc("093016.000", "A", "22.4", "", "120510"), nullptr),
              QStringLiteral("T, N4807.03830, E01131.00050, 2010-05-12, 09:30:16, 01789, 0224, 999, 0002"));
    // Another time after a GGA: the previous date-time, speed and course.
    EXPECT_EQ(p.line(rmc("093017.000", "A", "30.0", "10.0"), nullptr),
              QStringLiteral("T, N4807.03830, E01131.00050, 2010-05-12, 09:30:16, 01789, 0224, 999, 0002"));
    // With the unit F the altitude is not converted, so 545.4 gives 00545. The dilution 2.5 gives
    // 0002, as 1.5 did above: halves go to the even number.
    p.line(gga("093018.000", "1", "2.5", "545.4", "F"), nullptr);
    EXPECT_TRUE(p.line(rmc("093018.000", "A", "1.0", "1.0"), nullptr).contains(QLatin1String(", 00545, 0010, 001, 0002")));
    // Fixes without a position are skipped and leave the last position.
    EXPECT_TRUE(p.line(gga("093019.000", "0", "", "", ""), nullptr).isEmpty());
    EXPECT_TRUE(p.line(rmc("093018.000", "V", "", ""), nullptr).isEmpty());
    EXPECT_TRUE(p.line(QStringLiteral("$GPRMC,093020.000,A,4807.0380,N"), nullptr).isEmpty());  // too short
}

TEST(AmodParse, UnusableNumbersGiveTheFillers)
{
    // The tail holds altitude, speed, course and dilution, in that order. A number too large for
    // its field must turn only that field into its filler, so the first two cases spoil one value
    // each and leave the other three readable.
    struct Case { const char* hdop; const char* alt; const char* unit; const char* speed; const char* course; const char* tail; };
    const Case cases[] = {
        {"12345678901234567890", "545.4", "M", "22.4", "84.4", "01789, 0224, 084, 9999"},
        {"1.5", "1E30", "M", "22.4", "84.4", "99999, 0224, 084, 0002"},
        {"1.5", "1E30", "F", "1E30", "1E300", "99999, 9999, 999, 0002"},
    };
    for (const Case& c : cases) {
        // A fresh parser for each case keeps values of the case before out of the row. Both
        // sentences carry the same time, which is what makes the row take altitude and dilution
        // from the GGA.
        AmodParser p;
        p.line(gga("093016.000", "1", c.hdop, c.alt, c.unit), nullptr);
        const QString row = p.line(rmc("093016.000", "A", c.speed, c.course, "120510"), nullptr);
        EXPECT_TRUE(row.endsWith(QLatin1String(c.tail))) << row.toStdString();
    }
}

TEST(AmodParse, SecondsRoundHalfToEvenAndCommaLocale)
{
    const QLocale before = orvane::userLocale();
    // German numbers use a decimal comma, yet the speed 22.4 must still be read as 0224. The
    // locale is shared by the whole process; only EXPECT checks stand between here and the line
    // that sets it back, so a failed check does not skip that line.
    orvane::setUserLocale(QLocale(QLocale::German, QLocale::Germany));
    struct Case { const char* time; const char* clock; };
    // A time rounded up to a whole minute is carried into the minute, the
    // hour and the date: a row always holds a time of day.
    for (const Case& c : {Case{"095959.500", "2010-05-12, 10:00:00"}, Case{"095958.500", "09:59:58"},
                          Case{"235959.600", "2010-05-13, 00:00:00"}}) {
        // 59.5 s rounds to 60 and carries to 10:00:00, 58.5 s rounds down to the even 58, and
        // 23:59:59.6 carries into the next day, 13 May.
        AmodParser p;
        const QString row = p.line(rmc(c.time, "A", "22.4", "84.4"), nullptr);
        EXPECT_TRUE(row.contains(QLatin1String(c.clock))) << row.toStdString();
        EXPECT_TRUE(row.contains(QLatin1String(", 0224, "))) << row.toStdString();
    }
    // A time that is no time of day gives no row.
    for (const char* time : {"245959.000", "096000.000", "095960.000", "0959xx.000", "0959"}) {
        // In turn: hour 24, minute 60, second 60, letters for the seconds, and no seconds at all.
        // Even the last sentence keeps 68 characters, so its length is above the 65 checked in the
        // first test.
        AmodParser p;
        EXPECT_TRUE(p.line(rmc(time, "A", "22.4", "84.4"), nullptr).isEmpty()) << time;
    }
    orvane::setUserLocale(before);
    EXPECT_EQ(AmodFileDate(QStringLiteral("x_20100512_y.txt")), QStringLiteral("2010-05-12"));
    EXPECT_EQ(AmodFileDate(QStringLiteral("nodate.txt")), QString());
    // A carriage return with its line feed is one break, so no empty line appears between a and b;
    // either character alone also ends a line.
    EXPECT_EQ(AmodLines("a\r\nb\rc\nd"), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

struct AmodDisk : ::testing::Test {
    TestEnv env;
    std::shared_ptr<FakeVolumes> volumes = std::make_shared<FakeVolumes>();
    QString root;
    void SetUp() override
    {
        root = env.path() + QStringLiteral("/media/user_name/GPS");  // "_" in the mount path
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/gpsfiles")));
        // Two volumes are offered so that the label has to decide. It is in lower case here while
        // the tests ask for "GPS Tracker", so the comparison must ignore case.
        volumes->list = {{env.path(), QStringLiteral("system")}, {root, QStringLiteral("gps tracker")}};
        setVolumeProvider(volumes);
    }
    void write(const QString& name, const QStringList& lines)
    {
        QFile f(root + QStringLiteral("/gpsfiles/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
};

TEST_F(AmodDisk, ListsFilesAndDownloadsTheChosenOne)
{
    QStringList lines{QStringLiteral("$ADVER,3080,V1.2")};
    // Each second from 09:30:15 to 09:50:14 gets a GGA and an RMC with the same time. Each pair
    // makes one row, so the 2400 sentences count as 1200 records.
    for (int i = 0; i < 1200; ++i) {
        const QByteArray t = QTime(9, 30, 15).addSecs(i).toString(QStringLiteral("HHmmss")).toLatin1() + ".000";
        lines << gga(t.constData(), "1", "1.0", "100.0", "M") << rmc(t.constData(), "A", "50.0", "90.0");
    }
    write(QStringLiteral("x_20100512_y.txt"), lines);
    write(QStringLiteral("x_20100513_y.txt"), {rmc("101010.000", "A", "1.0", "1.0", "130510")});
    Vexlink v;
    EventLog log(v);
    // FindDisk reads the files and announces the product, then for each file its number, first
    // date and time and record count, and ListOk last. File numbers start at 1.
    EXPECT_TRUE(v.FindDisk(QStringLiteral("GPS Tracker")));
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("AmodData 2, Amod 3080 Ver. V1.2"),
                                       QStringLiteral("AmodData 1, 01, 2010-05-12, 09:30:15, 1200"),
                                       QStringLiteral("AmodData 1, 02, 2010-05-13, 10:10:10, 1"), QStringLiteral("ListOk")}));
    EXPECT_EQ(v.Records(2), 1);
    // -1 gives the count of the second file, 1, and not the 1200 of the first.
    EXPECT_EQ(v.Records(-1), 1);
    // The number refers to the list FindDisk has just made; the next test shows that it throws
    // while that list is empty.
    v.setFileName(1);
    v.setGpsTypeNo(9);
    log.events.clear();
    // The Amod download is finished when this call returns, so the rows are checked without
    // waiting. 100.0 m becomes 00328 ft.
    v.VexlinkLoad();
    EXPECT_EQ(log.rows.size(), 1200);
    EXPECT_EQ(log.rows.first(), QStringLiteral("T, N4807.03830, E01131.00050, 2010-05-12, 09:30:15, 00328, 0500, 090, 0001"));
    EXPECT_EQ(log.events.last(), QStringLiteral("DownOk"));
    EXPECT_EQ(v.Product(), QStringLiteral("Amod 3080 Ver. V1.2"));
    log.events.clear();
    // With no download running, Abort reports only the disconnect and no "Aborted".
    v.Abort();
    EXPECT_EQ(log.events, QStringList{QStringLiteral("GpsDisconnected")});
}

TEST_F(AmodDisk, LabelsEmptyFoldersAndBadIndexes)
{
    Vexlink v;
    EventLog log(v);
    // The label must match as a whole: the volume's "gps tracker" is not enough for a longer name.
    EXPECT_FALSE(v.FindDisk(QStringLiteral("GPS Tracker 2")));
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_FALSE(v.FindDisk(QStringLiteral("GPS Tracker")));  // empty folder
    // The host gets ListOk even when there are no files; only the return value tells the
    // difference.
    EXPECT_EQ(log.events, QStringList{QStringLiteral("ListOk")});
    EXPECT_THROW(v.setFileName(1), orvane::Error);
    EXPECT_THROW(v.Records(0), orvane::Error);
    QDir(root + QStringLiteral("/gpsfiles")).removeRecursively();
    // The disk is still found by its label, but without its gpsfiles folder the call throws
    // instead of returning false.
    EXPECT_THROW(v.FindDisk(QStringLiteral("GPS Tracker")), orvane::Error);
}

} // namespace
