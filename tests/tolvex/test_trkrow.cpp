// The track-point row and the Garmin packet rules, from their worked numbers.
#include "tolvex/TrkRow.h"
#include "tolvex/protocols/Garmin.h"

#include "common/Locale.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

using namespace tolvex;

TEST(TrkRow, PositionTexts)
{
    struct Case { double value; bool lat; const char* text; };
    const Case cases[] = {
        {59.20575, true, "N5912.34500"},
        {-33.51234, true, "S3330.74000"},
        {0.0, true, "S0000.00000"},
        {59.999995, true, "N5960.00000"},
        {15.3909333, false, "E01523.45600"},
        {-3.2541, false, "W00315.24600"},
        {0.0, false, "W00000.00000"},
        {179.5, false, "E17930.00000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lat ? latitudeText(c.value) : longitudeText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// A decimal comma, and the Arabic decimal sign "٫" of ar_EG and fa_IR.
TEST(TrkRow, EveryLocaleStillWritesPoints)
{
    for (const QLocale& locale : {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Arabic, QLocale::Egypt),
                                  QLocale(QLocale::Persian, QLocale::Iran)}) {
        orvane::setUserLocale(locale);
        EXPECT_EQ(latitudeText(59.20575), QStringLiteral("N5912.34500")) << locale.name().toStdString();
        EXPECT_EQ(longitudeText(-3.2541), QStringLiteral("W00315.24600")) << locale.name().toStdString();
        EXPECT_EQ(pointFormat(5912.3456, "0000.000"), QStringLiteral("5912.346")) << locale.name().toStdString();
    }
    orvane::resetUserLocale();
}

TEST(TrkRow, AltitudeWidths)
{
    EXPECT_EQ(garminAltitude(152.4f), QStringLiteral("0500"));
    EXPECT_EQ(garminAltitude(5000.0f), QStringLiteral("16400"));
    EXPECT_EQ(garminAltitude(-3.7f), QStringLiteral("-0012"));
    EXPECT_EQ(feetAltitude(125.58), QStringLiteral("00412"));
    EXPECT_EQ(paddedNumber(7, 4), QStringLiteral("0007"));
}

// Values no logger can mean (Garmin's "altitude not valid" 1.0e25, NaN,
// infinities, numbers beyond 64 bits) become the field's filler, never a
// wrapped or negated 64-bit number.
TEST(TrkRow, UnusableValuesGiveTheFiller)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(garminAltitude(1.0e25f), QStringLiteral("99999"));
    EXPECT_EQ(garminAltitude(fnan), QStringLiteral("99999"));
    EXPECT_EQ(garminAltitude(-std::numeric_limits<float>::infinity()), QStringLiteral("99999"));
    EXPECT_EQ(feetAltitude(nan), QStringLiteral("99999"));
    EXPECT_EQ(feetAltitude(1e30), QStringLiteral("99999"));
    EXPECT_EQ(feetAltitude(-inf), QStringLiteral("99999"));

    struct Case { double value; Halves halves; const char* text; };
    const Case cases[] = {
        {nan, Halves::AwayFromZero, "999"},
        {inf, Halves::ToEven, "999"},
        {9.3e18, Halves::AwayFromZero, "999"},
        {-9.3e18, Halves::ToEven, "999"},
        {-9223372036854775808.0, Halves::AwayFromZero, "-9223372036854775808"},
        {2.5, Halves::AwayFromZero, "003"},
        {2.5, Halves::ToEven, "002"},
        {-2.5, Halves::AwayFromZero, "-003"},
        {-0.4, Halves::ToEven, "000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paddedWhole(c.value, 3, c.halves, QStringLiteral("999")), QLatin1String(c.text)) << c.value;
    // The most negative number has a magnitude too.
    EXPECT_EQ(paddedNumber(std::numeric_limits<long long>::min(), 4), QStringLiteral("-9223372036854775808"));
}

TEST(TrkRow, RowHasNineFieldsAndIsLongerThanACountText)
{
    const QString row = buildTrkRow(59.20575, 18.0946333, QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC),
                                    QStringLiteral("0500"));
    EXPECT_EQ(row, QStringLiteral("T, N5912.34500, E01805.67800, 2024-05-01, 00:00:00, 0500, 9999, 999, 9999"));
    EXPECT_EQ(row.split(QStringLiteral(", ")).size(), 9);
}

TEST(Garmin, Checksums)
{
    EXPECT_EQ(GarminCheckSum(GarminPacket(254, QByteArray(1, ' '))), 225);
    EXPECT_EQ(GarminCheckSum(GarminPacket(10, QByteArray("\x06\x00", 2))), 238);
    EXPECT_EQ(GarminCheckSum(GarminPacket(6, QByteArray("\x22\x00", 2))), 214);
    EXPECT_EQ(GarminPacket(6, QByteArray("\x02\x00", 2)), QByteArray("\x10\x06\x02\x02\x00\xF6\x10\x03", 8));
    // Bytes past the end of a short text are skipped.
    EXPECT_EQ(GarminCheckSum(QByteArray("\x10\x06\x05\x01", 4)), quint8(256 - 12));
}

TEST(Garmin, SplitterCutsResynchronisesAndUndoublesFrames)
{
    GarminSplitter s;
    const QByteArray ack = GarminWirePacket(6, QByteArray("\x22\x00", 2));
    const QByteArray withDle = GarminWirePacket(34, QByteArray("\x10\x10\x01", 3));
    // An ACK and the next packet in one chunk: both come out.
    auto frames = s.feed(ack + withDle);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].id(), 6);
    EXPECT_TRUE(frames[1].valid);
    EXPECT_EQ(frames[1].text, GarminPacket(34, QByteArray("\x10\x10\x01", 3)));
    // Split over three chunks: handed over once, after the third.
    EXPECT_TRUE(s.feed(withDle.left(3)).isEmpty());
    EXPECT_TRUE(s.feed(withDle.mid(3, 3)).isEmpty());
    EXPECT_EQ(s.feed(withDle.mid(6)).size(), 1);
    // Garbage and a lone "DLE x" before a frame are dropped.
    frames = s.feed(QByteArray("\x55\x03\x10\x07\x99", 5) + ack);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].text, GarminPacket(6, QByteArray("\x22\x00", 2)));
    // A wrong checksum or size makes the frame invalid, not lost.
    QByteArray bad = GarminWirePacket(34, QByteArray("\x01\x02", 2));
    bad[5] = char(bad[5] + 1);
    frames = s.feed(bad);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_FALSE(frames[0].valid);
    // Endless bytes without a frame never grow the buffer past one frame.
    s.feed(QByteArray(5000, '\x10').replace(1, 1, "\x20"));
    s.feed(QByteArray(5000, '\x41'));
    EXPECT_LE(s.pending(), 600);
}

TEST(Garmin, ProductDataAndLeapList)
{
    GarminState g;
    QByteArray data("\x2D\x00\xCC\x01", 4);
    data += "GPS 12XL Software Version 4.60";
    data.append('\0');
    data += "extra";
    EXPECT_EQ(GarminProductDescription(g, data), QStringLiteral("GPS 12XL Software Version 4.60"));
    EXPECT_EQ(g.productId, 45);
    EXPECT_EQ(g.softwareVersion, 460);
    // Without two capitals the whole text, id and version bytes included.
    QByteArray lower("\x2D\x00\xCC\x01gps unit", 12);
    EXPECT_EQ(GarminProductDescription(g, lower), QString::fromLatin1("\x2D\xCC\x01gps unit"));
    EXPECT_FALSE(GarminLeapListed(QStringLiteral("121,234"), 121));
    EXPECT_TRUE(GarminLeapListed(QStringLiteral(",121,234,"), 121));
    EXPECT_TRUE(GarminLeapListed(QStringLiteral(",71,"), 0x147));  // low byte of a 16-bit id
}

TEST(Garmin, ProtocolArraysAndFallbacks)
{
    GarminState g;
    GarminSetProtocols(g, GarminCapabilityArray(QStringLiteral("P000 L001 A010 A100 D110 A301 D310 D301")));
    EXPECT_EQ(g.trackEntry, QStringLiteral("A301D310"));
    EXPECT_EQ(g.pidCommandData, 10);
    EXPECT_EQ(g.cmdTransferTrk, 6);
    GarminSetProtocols(g, GarminCapabilityArray(QStringLiteral("L001 A010 A302 D311 D304")));
    EXPECT_EQ(g.trackEntry, QStringLiteral("A301D310"));  // A302 is skipped
    // An odd tail is ignored.
    GarminSetProtocols(g, GarminCapabilityArray(QStringLiteral("L001 A010 A300 D300")) + "A");
    EXPECT_EQ(g.trackEntry, QStringLiteral("A300D300"));
    GarminState f;
    ASSERT_TRUE(GarminDefaultProtocols(f, 77, 250));
    EXPECT_EQ(f.trackEntry, QStringLiteral("A300D300"));
    EXPECT_FALSE(GarminDefaultProtocols(f, 1095, 100));
}

TEST(Garmin, TrackPointRows)
{
    GarminState g;
    g.trackEntry = QStringLiteral("A301D310");
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    const float alt = 152.4f;
    quint32 altBits;
    std::memcpy(&altBits, &alt, 4);
    // 2024-05-01 09:15:30 UTC
    const quint32 t = quint32(QDateTime(QDate(1989, 12, 31), QTime(0, 0), Qt::UTC)
                                  .secsTo(QDateTime(QDate(2024, 5, 1), QTime(9, 15, 30), Qt::UTC)));
    const QByteArray data = le32(706352111) + le32(215877384) + le32(t) + le32(altBits);
    QString key;
    EXPECT_EQ(GarminTrackRow(g, data, &key),
              QStringLiteral("T, N5912.34500, E01805.67800, 2024-05-01, 09:15:30, 0500, 9999, 999, 9999"));
    EXPECT_EQ(key, QStringLiteral("2024-05-01, 09:15:30"));
    EXPECT_TRUE(GarminTrackRow(g, data.left(15), &key).isEmpty());
    // Worked by hand: -400123448 semicircles are 33.53796 degrees south,
    // 1803973594 are 151.20732 east; 578534400 s is 2008-05-01 00:00:00.
    // The leap seconds are not taken off here (the host does it once).
    g.leap = true;
    const QByteArray south = le32(quint32(-400123448)) + le32(1803973594) + le32(578534400) + le32(altBits);
    EXPECT_EQ(GarminTrackRow(g, south, &key),
              QStringLiteral("T, S3332.27800, E15112.43900, 2008-05-01, 00:00:00, 0500, 9999, 999, 9999"));
    g.trackEntry = QStringLiteral("A300D300");
    EXPECT_TRUE(GarminTrackRow(g, data.left(12), &key).endsWith(QLatin1String("99999, 9999, 999, 9999")));
}
