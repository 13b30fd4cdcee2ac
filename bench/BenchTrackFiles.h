/*
 * Builds track files in memory, as bytes, from one synthetic flight. latAt, lonAt, metresAt and
 * timeAt give the position, height and time of point i, and each format's function loops over the
 * points and prints what its layout holds of them. trackFile chooses that function by where the
 * format's text stands in orvane::importFormats(), and trackFileName finds the matching name by
 * the same index, so the three lists must keep one order. dayContext makes the import settings
 * that fit the result. No state is kept, so the same count gives the same bytes.
 */
#pragma once
// Generated track files of every import format: one flight of `points`
// points at 1 Hz from 10:00:00 UTC on 2023-06-10, laid out as the loggers and
// programs of each format write them (the layouts of tests/tracks/fixtures).
//
//   const QByteArray gpx = benchtracks::trackFile(".GPX file", 10000);
//   ImportContext ctx = benchtracks::dayContext("track.gpx");  // the whole day, no corrections
#include "tracks/TrackReaders.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <cmath>
#include <cstdlib>

namespace benchtracks {

// The format functions write this date as literal text (100623, 2023-06-10, 10-JUN-23,
// 10/06/2023), so a change here must be made in them too, or dayContext's default day no longer
// matches the files.
inline const QDate kDay(2023, 6, 10);

inline double latAt(int i) { return 59.2 + 0.05 * std::sin(i / 900.0); }
inline double lonAt(int i) { return 17.8 + 0.08 * std::cos(i / 900.0); }
// A sawtooth: point 499 is at 799 m and point 500 is back at 300 m.
inline int metresAt(int i) { return 300 + i % 500; }
// QTime wraps at midnight: point 50 399 is 23:59:59 and point 50 400 would be 00:00:00 under the
// same date, so a file should have at most 50 400 points.
inline QTime timeAt(int i) { return QTime(10, 0).addSecs(i); }

// Degrees and minutes: whole degrees padded to `width`, minutes with `decimals`.
inline QString degreesMinutes(double v, int width, int decimals)
{
    // int() cuts towards zero, so v must not be negative.
    const int whole = int(v);
    const double minutes = (v - whole) * 60;
    // The minutes field is two digits, the point and the decimals: 59.2 with width 2 and 3
    // decimals gives "5912.000", 17.88 with width 3 gives "01752.800".
    return QStringLiteral("%1%2")
        .arg(whole, width, 10, QLatin1Char('0'))
        .arg(minutes, decimals + 3, 'f', decimals, QLatin1Char('0'));
}

// The checksum is the XOR of the bytes between "$" and "*", as two upper-case hex digits; a sum of
// 7 must come out as "07", hence the padding.
inline QByteArray nmeaSentence(const QByteArray& body)
{
    int sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

inline QByteArray igc(int points)
{
    QByteArray out = "AXXXBench\r\nHFDTE100623\r\nHFPLTPILOT:Bench\r\n";
    for (int i = 0; i < points; ++i) {
        // Minutes in thousandths without a decimal point: 59.2 gives 0.2 * 60000 = 12000, printed
        // as "5912000N". Rounding rather than cutting keeps a floating-point error from costing a
        // unit.
        const int latMin = int(std::lround((latAt(i) - int(latAt(i))) * 60000));
        const int lonMin = int(std::lround((lonAt(i) - int(lonAt(i))) * 60000));
        // %6 stands twice because a B record has two altitude fields; both get the same metres.
        out += QStringLiteral("B%1%2%3N%4%5EA%6%6\r\n")
                   .arg(timeAt(i).toString(QStringLiteral("HHmmss")))
                   .arg(int(latAt(i)), 2, 10, QLatin1Char('0'))
                   .arg(latMin, 5, 10, QLatin1Char('0'))
                   .arg(int(lonAt(i)), 3, 10, QLatin1Char('0'))
                   .arg(lonMin, 5, 10, QLatin1Char('0'))
                   .arg(metresAt(i), 5, 10, QLatin1Char('0'))
                   .toLatin1();
    }
    return out;
}

// Seven decimals of a degree are about a centimetre, so the printed text hardly moves the points.
inline QByteArray gpx(int points)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                     "<trk><name>Bench</name><trkseg>\n";
    for (int i = 0; i < points; ++i)
        out += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\">\n<ele>%3</ele>\n<time>2023-06-10T%4Z</time>\n</trkpt>\n")
                   .arg(latAt(i), 0, 'f', 7)
                   .arg(lonAt(i), 0, 'f', 7)
                   .arg(metresAt(i))
                   .arg(timeAt(i).toString(QStringLiteral("HH:mm:ss")))
                   .toLatin1();
    return out + "</trkseg></trk></gpx>\n";
}

inline QByteArray nmea(int points)
{
    QByteArray out;
    for (int i = 0; i < points; ++i) {
        const QString t = timeAt(i).toString(QStringLiteral("HHmmss")) + QStringLiteral(".00");
        const QString lat = degreesMinutes(latAt(i), 2, 3);
        const QString lon = degreesMinutes(lonAt(i), 3, 3);
        // Two sentences a point, with the same time and position: GGA carries the altitude but no
        // date, RMC the date but no altitude.
        out += nmeaSentence(QStringLiteral("GPGGA,%1,%2,N,%3,E,1,08,0.9,%4.0,M,25.0,M,,")
                                .arg(t, lat, lon)
                                .arg(metresAt(i))
                                .toLatin1());
        out += nmeaSentence(QStringLiteral("GPRMC,%1,A,%2,N,%3,E,80.0,45.0,100623,,,A").arg(t, lat, lon).toLatin1());
    }
    return out;
}

inline QByteArray garminTrk(int points)
{
    QByteArray out = "H  SOFTWARE NAME & VERSION\r\nI  PCX5 2.09\r\n"
                     "H  R DATUM                IDX DA            DF            DX            DY            DZ\r\n"
                     "M  G WGS 84               121 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00\r\n"
                     "H  COORDINATE SYSTEM\r\nU  LAT LON DM\r\n\r\n"
                     "H  LATITUDE    LONGITUDE    DATE      TIME     ALT   ;track\r\n";
    // Feet are rounded to whole numbers and padded to five digits: 300 m is 984.25 ft, printed as
    // "00984".
    for (int i = 0; i < points; ++i)
        out += QStringLiteral("T  N%1 E%2 10-JUN-23 %3 %4\r\n")
                   .arg(degreesMinutes(latAt(i), 2, 4), degreesMinutes(lonAt(i), 3, 4),
                        timeAt(i).toString(QStringLiteral("HH:mm:ss")))
                   .arg(int(std::lround(metresAt(i) * 3.2808399)), 5, 10, QLatin1Char('0'))
                   .toLatin1();
    return out;
}

// The header and rows hold a degree sign, so the text is encoded as UTF-8 and not Latin-1 as in
// most of the others.
inline QByteArray mapSource(int points)
{
    QByteArray out = QStringLiteral("Grid\tLat/Lon hddd\u00B0mm.mmm'\r\nDatum\tWGS 84\r\n\r\n"
                                    "Header\tName\tStart Time\tElapsed Time\tLength\tAverage Speed\tLink\r\n\r\n"
                                    "Header\tPosition\tTime\tAltitude\tDepth\tTemperature\tLeg Length\tLeg Time\t"
                                    "Leg Speed\tLeg Course\r\n\r\n")
                         .toUtf8();
    for (int i = 0; i < points; ++i) {
        const QString lat = degreesMinutes(latAt(i), 2, 3);
        // Width 2 here, not 3, as this layout writes the longitude without a leading zero; left(2)
        // and mid(2) below depend on it and split "1752.800" into "17" and "52.800".
        const QString lon = degreesMinutes(lonAt(i), 2, 3);
        out += QStringLiteral("Trackpoint\tN%1 %2 E%3 %4\t2023-06-10 %5 \t%6 m\t\t\t21 m\t0:00:01\t15 kph\t27\u00B0 true\r\n")
                   .arg(lat.left(2), lat.mid(2), lon.left(2), lon.mid(2),
                        timeAt(i).toString(QStringLiteral("HH:mm:ss")))
                   .arg(metresAt(i))
                   .toUtf8();
    }
    return out;
}

inline QByteArray gpsu(int points)
{
    QByteArray out = QStringLiteral("H  SOFTWARE NAME & VERSION\r\nI  GPSU 5.02 FREEWARE\r\nM                WGS 84\r\n"
                                    "S DateFormat=dd/mm/yyyy\r\nU  LAT LON DM\r\nF Latitude Longitude Date Time\r\n")
                         .toUtf8();
    // The rows have no altitude, as the F line in the header names only latitude, longitude, date
    // and time. Here the longitude has three degree digits, so it is split at 3.
    for (int i = 0; i < points; ++i) {
        const QString lat = degreesMinutes(latAt(i), 2, 3);
        const QString lon = degreesMinutes(lonAt(i), 3, 3);
        out += QStringLiteral("T N%1\u00B0%2 E%3\u00B0%4 10/06/2023 %5\r\n")
                   .arg(lat.left(2), lat.mid(2), lon.left(3), lon.mid(3), timeAt(i).toString(QStringLiteral("HH:mm:ss")))
                   .toUtf8();
    }
    return out;
}

inline QByteArray kml(int points)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kml xmlns=\"http://earth.google.com/kml/2.0\">\r\n"
                     "<Document>\r\n<Folder>\r\n<name>Track</name>\r\n";
    // The height appears twice, in feet in the description (300 m gives 984) and in metres as the
    // third coordinate. KML puts the longitude before the latitude.
    for (int i = 0; i < points; ++i)
        out += QStringLiteral("<Placemark><name>P</name><description><![CDATA[<table><tr><td>Altitude: <span>%1 ft</span>"
                              "</td></tr></table>]]></description><TimeStamp><when>2023-06-10T%2Z</when></TimeStamp>"
                              "<Point><coordinates>%3,%4,%5</coordinates></Point></Placemark>\r\n")
                   .arg(int(std::lround(metresAt(i) * 3.2808399)))
                   .arg(timeAt(i).toString(QStringLiteral("HH:mm:ss")))
                   .arg(lonAt(i), 0, 'f', 9)
                   .arg(latAt(i), 0, 'f', 9)
                   .arg(metresAt(i))
                   .toLatin1();
    return out + "</Folder>\r\n</Document>\r\n</kml>\r\n";
}

// The file of a format text of the import window ("" for another text).
inline QByteArray trackFile(const QString& format, int points)
{
    const QStringList formats = orvane::importFormats();
    // One function for each text of importFormats(), in the same order; a format added there needs
    // its entry here, since i is only checked for being negative.
    QByteArray (*const makers[])(int) = {&igc, &gpx, &nmea, &garminTrk, &mapSource, &gpsu, &kml};
    const qsizetype i = formats.indexOf(format);
    return i < 0 ? QByteArray() : makers[i](points);
}

// A file name with the format's extension.
inline QString trackFileName(const QString& format)
{
    // Same order as the functions in trackFile. Two formats share the extension .txt and differ in
    // the base name.
    static const char* names[] = {"track.igc", "track.gpx", "track.nmea", "track.trk", "track.txt", "gpsu.txt", "track.kml"};
    const qsizetype i = orvane::importFormats().indexOf(format);
    return i < 0 ? QString() : QLatin1String(names[i]);
}

// The whole test day, no corrections: every generated point is kept.
inline orvane::ImportContext dayContext(const QString& path, const QDate& day = kDay)
{
    orvane::ImportContext ctx;
    // The path is only stored; writing the bytes of trackFile to it is up to the caller.
    ctx.filePath = path;
    ctx.flightDate = day;
    ctx.testDate = day;
    ctx.takeOffText = QStringLiteral("00:00:00");
    ctx.finishText = QStringLiteral("23:59:59");
    ctx.beforeMinutes = 5;
    ctx.afterMinutes = 5;
    ctx.utcOn = false;
    ctx.leapOn = false;
    return ctx;
}

} // namespace benchtracks
