// The seven track-file readers on small fixture files, row by row.
#include "ReaderFixture.h"

#include "../common/LocaleGuard.h"
#include "tolvex/TrackSource.h"
#include "tolvex/TrackWriter.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace tracktest;

namespace {

struct FormatCase {
    const char* format;
    const char* file;
    std::vector<int> altitudes;
};

void expectFlightRows(const MemorySink& sink, const std::vector<int>& altitudes, const char* what)
{
    const auto rows = sink.list();
    ASSERT_EQ(rows.size(), altitudes.size()) << what;
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].time, fixTime(int(k))) << what << " row " << k;
        EXPECT_NEAR(rows[k].latitude, 59.225 + k / 6000.0, 1e-6) << what << " row " << k;
        EXPECT_NEAR(rows[k].longitude, 17.8716667 + k / 6000.0, 1e-6) << what << " row " << k;
        EXPECT_EQ(rows[k].altitude, altitudes[k]) << what << " row " << k;
    }
}

ImportOutcome runFormat(const QString& format, const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                        const ImportCallbacks& cb = {})
{
    const TrackReader reader = readerForFormat(format);
    if (!reader)
        throw std::runtime_error("no reader");
    return reader(bytes, ctx, sink, cb);
}

} // namespace

TEST(TrackReaders, EveryFormatReadsTheFixtureFlight)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom)); // dd/MM/yyyy
    const std::vector<int> none(5, 99999);
    const FormatCase cases[] = {
        {".GPX file", "flight11.gpx", {150, 153, 156, 160, 163}},
        {".GPX file", "flight10.gpx", {150, 153, 156, 160, 163}},
        {".GAC file", "flight.igc", {148, 151, 154, 157, 161}}, // metres turned to feet
        {".NMEA file", "flight.nmea", none},
        {"(Garmin) .TXT file", "flight.txt", none},
        {"(GPSU) .TXT file", "flight_gpsu.txt", none},
        {"(Garmin) .TRK file", "flight_garmin.trk", none},
        {"[.KML file]", "flight_oneline.kml", {150, 153, 156, 160, 163}},
        {"[.KML file]", "flight_lines.kml", {150, 153, 156, 160, 163}},
    };
    for (const FormatCase& c : cases) {
        MemorySink sink;
        int records = 0;
        int counted = -1;
        ImportCallbacks cb;
        cb.counted = [&](int n) { counted = n; };
        cb.record = [&](int) { ++records; };
        cb.confirm = [&](const QString& text, const QString&) {
            ADD_FAILURE() << c.file << ": unexpected question " << text.toStdString();
            return false;
        };
        const ImportOutcome o = runFormat(QLatin1String(c.format), fixture(QLatin1String(c.file)),
                                          flightContext(QLatin1String(c.file)), sink, cb);
        EXPECT_FALSE(o.failed) << c.file << (o.message ? o.message->text.toStdString() : std::string());
        EXPECT_FALSE(o.message.has_value()) << c.file;
        EXPECT_EQ(o.rowsAdded, 5) << c.file;
        EXPECT_EQ(o.recordCount, 5) << c.file;
        EXPECT_EQ(counted, 5) << c.file;
        EXPECT_GE(records, 5) << c.file;
        expectFlightRows(sink, c.altitudes, c.file);
        EXPECT_EQ(importProgressText(o.rowsAdded, o.recordCount, flightContext(QLatin1String(c.file)).filePath),
                  QStringLiteral("5 records out of 5 records from file %1 added to the database.").arg(QLatin1String(c.file)));
    }
}

TEST(TrackReaders, FormatTexts)
{
    EXPECT_EQ(importFormats().size(), 7);
    for (const QString& f : importFormats())
        EXPECT_NE(readerForFormat(f), nullptr) << f.toStdString();
    EXPECT_EQ(readerForFormat(QStringLiteral(".gpx file")), nullptr);
    EXPECT_EQ(readerForFormat(QStringLiteral("GPX")), nullptr);
}

TEST(TrackReaders, LineEndsAndEncodings)
{
    EXPECT_EQ(splitTrackLines(QStringLiteral("a\rb\r\nc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitTrackLines(QStringLiteral("a\r\n\r\nb\n")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(decodeTrackText(QByteArray("N59\xb0" "13")), QStringLiteral("N59\u00b013"));
    EXPECT_EQ(decodeTrackText(QByteArray("\xef\xbb\xbfN59\xc2\xb0" "13")), QStringLiteral("N59\u00b013"));
    // The same flight with LF line ends, CR line ends and "$GNRMC" sentences.
    QByteArray nmea = fixture(QStringLiteral("flight.nmea"));
    for (const QByteArray& variant : {QByteArray(nmea).replace("\r\n", "\n"), QByteArray(nmea).replace("\r\n", "\r"),
                                      QByteArray(nmea).replace("$GPRMC", "$GNRMC")}) {
        MemorySink sink;
        const ImportOutcome o = Imp_NMEA_Trk(variant, flightContext(), sink);
        EXPECT_EQ(o.rowsAdded, 5) << variant.left(80).toStdString();
    }
}

TEST(TrackReaders, DatesOfTheFileAndTheUser)
{
    {
        LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(readUserDate(QStringLiteral("10/06/2023")), QDate(2023, 6, 10));
        EXPECT_EQ(readUserDate(QStringLiteral("10/06/23")), QDate(2023, 6, 10));
        EXPECT_EQ(readUserDate(QStringLiteral("2023-06-10")), QDate(2023, 6, 10));
        EXPECT_FALSE(readUserDate(QStringLiteral("June 10")).isValid());
    }
    {
        LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(readUserDate(QStringLiteral("6/10/23")), QDate(2023, 6, 10));
    }
    EXPECT_EQ(readPatternDate(QStringLiteral("05/07/2005"), QStringLiteral("dd/mm/yyyy")), QDate(2005, 7, 5));
    EXPECT_EQ(readPatternDate(QStringLiteral("05/07/2005"), QStringLiteral("mm/dd/yyyy")), QDate(2005, 5, 7));
    EXPECT_EQ(readPatternDate(QStringLiteral("05.07.05"), QStringLiteral("dd.mm.yy")), QDate(2005, 7, 5));
}

// MapSource writes the dates of the locale it runs under; gpsbabel wrote these
// three exports of the fixture flight: day-first "10/06/2023 10:12:34",
// month-first with am/pm "06/10/2023 10:12:34 am" and "10.06.23 10:12:34".
// Each reads whole under every user locale, "06/10/2023" on the test's date
// (June) also where the user's own form reads it as October.
TEST(TrackReaders, MapSourceDatesOfAnyLocale)
{
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::English, QLocale::UnitedKingdom),
                               QLocale(QLocale::Swedish, QLocale::Sweden)};
    const std::vector<int> none(5, 99999);
    for (const QLocale& l : locales) {
        LocaleGuard locale(l);
        for (const char* file : {"flight.txt", "flight_mapsource_us.txt", "flight_mapsource_de.txt"}) {
            const std::string what = l.name().toStdString() + " " + file;
            MemorySink sink;
            const ImportOutcome o = Imp_MapSource_Trk(fixture(QLatin1String(file)), flightContext(QLatin1String(file)), sink);
            EXPECT_FALSE(o.failed) << what << ": " << (o.message ? o.message->text.toStdString() : std::string());
            EXPECT_EQ(o.recordCount, 5) << what;
            expectFlightRows(sink, none, what.c_str());
        }
    }
    // The form is chosen by the test's date: on 6 October the same file reads as October.
    LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(mapSourceDateForm({QStringLiteral("06/10/2023 10:12:34 am")}, QDate(2023, 6, 10)), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(mapSourceDateForm({QStringLiteral("06/10/2023 10:12:34 am")}, QDate(2023, 10, 6)), QStringLiteral("d/M/yyyy"));
    EXPECT_EQ(mapSourceDateForm({QStringLiteral("2023-06-10 10:12:34")}, QDate(2023, 6, 10)), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(mapSourceDateForm({QStringLiteral("10.06.2023 10:12:34"), QStringLiteral("13.06.2023 10:12:34")},
                                QDate(2023, 1, 1)),
              QStringLiteral("dd.MM.yy"));

    // A file no form reads is refused with one sentence that names it, and keeps nothing.
    QByteArray unread = fixture(QStringLiteral("flight.txt"));
    unread.replace("10/06/2023 10:12:49", "June 10th 10:12:49");
    MemorySink sink;
    const ImportOutcome o = Imp_MapSource_Trk(unread, flightContext(QStringLiteral("flight.txt")), sink);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.rowsAdded, 0);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->text, QStringLiteral("The dates of the file flight.txt are in no date form this program reads."));
    EXPECT_TRUE(sink.rows.empty());
}

// ---- IGC-style

TEST(TrackReaders, IgcColumnsWindowEndsAndValidity)
{
    // B records at the window's ends (11:00:00 and 12:25:00 local) and one "V".
    const QByteArray file = "B0800005913500S01752300WA0000000145\r\n"  // start, included
                            "B0900005913500N01752300EV0000000145\r\n"  // not valid
                            "B1025005913500N01752300EA0000000145\r\n"  // end, included
                            "B1025015913500N01752300EA0000000145\r\n"; // outside
    ImportContext ctx = flightContext(QStringLiteral("flight.GAC"));
    ctx.takeOffText = QStringLiteral("10:05:00");
    MemorySink sink;
    const ImportOutcome o = Imp_Gac(file, ctx, sink);
    EXPECT_EQ(o.recordCount, 4);
    const auto rows = sink.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].time, trackSeconds({2023, 6, 10}, 10 * 3600));
    EXPECT_NEAR(rows[0].latitude, -59.225, 1e-9);
    EXPECT_NEAR(rows[0].longitude, -17.871667, 1e-6);
    EXPECT_EQ(rows[0].altitude, 145); // a .GAC file holds feet
    EXPECT_EQ(rows[1].time, trackSeconds({2023, 6, 10}, 12 * 3600 + 1500));
}

TEST(TrackReaders, IgcShortLineFailsAndKeepsNothing)
{
    const QByteArray file = "B1012345913500N01752300EA0000000145\r\n"
                            "B1012395913500N01752300EA00000\r\n";
    MemorySink sink;
    const ImportOutcome o = Imp_Gac(file, flightContext(QStringLiteral("x.gac")), sink);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.rowsAdded, 0);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->title, QStringLiteral("frmImpTrk_Dll/Imp_Gac"));
    EXPECT_EQ(o.message->text, QStringLiteral("13  Type mismatch"));
    EXPECT_TRUE(o.message->logged);
}

TEST(TrackReaders, FileDatedOtherwiseAsksFirst)
{
    ImportContext ctx = flightContext(QStringLiteral("flight.igc"));
    ctx.flightDate = ctx.testDate = QDate(2023, 6, 11);
    struct Case {
        const char* format;
        const char* file;
    };
    for (const Case& c : {Case{".GAC file", "flight.igc"}, Case{".GPX file", "flight11.gpx"},
                          Case{".NMEA file", "flight.nmea"}}) {
        for (bool ok : {false, true}) {
            MemorySink sink;
            QString asked;
            ImportCallbacks cb;
            cb.confirm = [&](const QString& text, const QString& title) {
                asked = text;
                EXPECT_EQ(title, QStringLiteral("Import track data from file"));
                return ok;
            };
            const ImportOutcome o = runFormat(QLatin1String(c.format), fixture(QLatin1String(c.file)), ctx, sink, cb);
            EXPECT_EQ(asked, QStringLiteral("The file is dated 2023-06-10 and the test 2023-06-11. Import anyway?")) << c.file;
            EXPECT_EQ(o.cancelled, !ok) << c.file;
            // These files give times of day only: with OK they are the test's.
            EXPECT_EQ(sink.rows.size(), ok ? 5u : 0u) << c.file;
        }
    }
}

// ---- GPX

TEST(TrackReaders, GpxLayoutsAttributesAndTimes)
{
    struct Case {
        const char* what;
        const char* body;
        std::vector<qint64> times;
        std::vector<int> altitudes;
    };
    const Case cases[] = {
        {"one line, lon before lat, zone offset",
         "<gpx><trk><trkseg><trkpt lon=\"17.871666667\" lat=\"59.225\"><ele>45.7</ele><time>2023-06-10T12:12:34+02:00</time></trkpt>"
         "<trkpt lat=\"59.225\" lon=\"17.871666667\"><time>2023-06-10T10:12:39.750Z</time></trkpt></trkseg></trk></gpx>",
         {fixTime(0), fixTime(1)}, {150, 150}},
        {"no time: not stored; no ele at first: 0",
         "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n<trkpt lat=\"59.225\" lon=\"17.87\"/>\n"
         "<trkpt lat=\"59.225\" lon=\"17.87\"><time>2023-06-10T10:12:44Z</time></trkpt>\n</trkseg></trk></gpx>",
         {fixTime(2)}, {0}},
        {"route and way points are not track points",
         "<gpx><wpt lat=\"59.225\" lon=\"17.87\"><time>2023-06-10T10:12:34Z</time></wpt><rte><rtept lat=\"1\" lon=\"2\"><time>2023-06-10T10:12:39Z</time></rtept></rte>"
         "<trk><trkseg><trkpt lat=\"59.225\" lon=\"17.87\"><ele>123</ele><time>2023-06-10T10:12:44Z</time></trkpt>"
         "<trkpt lat=\"59.225\" lon=\"17.87\"><ele>1</ele><time>2023-06-10T10:12:44Z</time></trkpt></trkseg></trk></gpx>",
         {fixTime(2)}, {404}},
    };
    for (const Case& c : cases) {
        MemorySink sink;
        const ImportOutcome o = Imp_GPX_Trk(QByteArray(c.body), flightContext(), sink);
        EXPECT_FALSE(o.failed) << c.what;
        const auto rows = sink.list();
        ASSERT_EQ(rows.size(), c.times.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].time, c.times[i]) << c.what;
            EXPECT_EQ(rows[i].altitude, c.altitudes[i]) << c.what;
        }
    }
}

TEST(TrackReaders, GpxCanWayTestDateAndErrors)
{
    QByteArray canWay = fixture(QStringLiteral("flight10.gpx"));
    canWay.replace("creator=\"GPSBabel", "creator=\"CanWay 2.1");
    ImportContext ctx = flightContext();
    ctx.leapSeconds = 18;
    MemorySink sink;
    ImportOutcome o = Imp_GPX_Trk(canWay, ctx, sink);
    EXPECT_TRUE(o.canWay);
    ASSERT_EQ(sink.list().size(), 5u);
    EXPECT_EQ(sink.list()[0].time, 1055333533);

    // The test's date differs from the date box: nothing is kept.
    ctx = flightContext();
    ctx.testDate = QDate(2023, 6, 9);
    MemorySink other;
    EXPECT_EQ(Imp_GPX_Trk(fixture(QStringLiteral("flight11.gpx")), ctx, other).rowsAdded, 0);
    EXPECT_TRUE(other.rows.empty());

    // A point already stored ends the import with the box.
    MemorySink twice;
    twice.rows[fixTime(2)] = {};
    o = Imp_GPX_Trk(fixture(QStringLiteral("flight11.gpx")), flightContext(), twice);
    EXPECT_TRUE(o.failed);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->title, QStringLiteral("frmImpTrk_Dll/Imp_GPX_Trk"));
    EXPECT_TRUE(o.message->text.startsWith(QStringLiteral("-2147467259  ")));

    // Not well-formed: the parser's message and line.
    MemorySink broken;
    o = Imp_GPX_Trk("<gpx>\n<trk>\n<trkpt lat=\"1\" lon=\"2\">\n</trk>", flightContext(), broken);
    EXPECT_TRUE(o.failed);
    ASSERT_TRUE(o.message);
    EXPECT_TRUE(o.message->text.startsWith(QStringLiteral("321  Invalid file format: "))) << o.message->text.toStdString();
    EXPECT_TRUE(o.message->text.contains(QStringLiteral("(line 4)"))) << o.message->text.toStdString();
    EXPECT_EQ(broken.calls, 0);
}

// ---- NMEA

TEST(TrackReaders, NmeaFixesStartTimeAndBadSentences)
{
    const QByteArray file = "$GPRMC,101234.20,A,5913.500,N,0812.3456,E,,,100623,,*00\r\n"
                            "$GPRMC,101234.40,A,5913.500,N,0812.3456,E,,,100623,,*00\r\n"
                            "$GPRMC,101239,V,,,,,,,100623,,*00\r\n"
                            "$GPGGA,101244,5913.500,N,01752.300,E,1,08,0.9,45.7,M,,,*00\r\n"
                            "$GPRMC,101244,A,5913.500,S,01512.3456,W,,,100623,,*00\r\n";
    MemorySink sink;
    ImportOutcome o = Imp_NMEA_Trk(file, flightContext(), sink);
    EXPECT_EQ(o.recordCount, 4);
    EXPECT_EQ(o.skippedWithoutFix, 1);
    const auto rows = sink.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].time, fixTime(0));
    EXPECT_NEAR(rows[0].longitude, 8 + 12.3456 / 60, 1e-9);
    EXPECT_NEAR(rows[1].latitude, -59.225, 1e-9);
    EXPECT_NEAR(rows[1].longitude, -(15 + 12.3456 / 60), 1e-9);
    EXPECT_EQ(rows[1].altitude, 99999);

    ImportContext noStart = flightContext();
    noStart.takeOffText.clear();
    MemorySink none;
    o = Imp_NMEA_Trk(file, noStart, none);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->title, QStringLiteral("Error on Importing NMEA Trk."));
    EXPECT_EQ(o.message->text, QStringLiteral("Start time is missing.\nTry to optimize or recalculate start time."));
    EXPECT_EQ(none.calls, 0);

    for (const QByteArray& bad : {QByteArray("$GPRMC,1x1234,A,5913.500,N,01752.300,E\r\n"),
                                  QByteArray("$GPRMC,101234,A,,N,01752.300,E,,,100623\r\n"),
                                  QByteArray("$GPRMC,101234,A,5913.500\r\n")}) {
        MemorySink s;
        o = Imp_NMEA_Trk(QByteArray(file).append(bad), flightContext(), s);
        EXPECT_TRUE(o.failed) << bad.toStdString();
        EXPECT_EQ(o.rowsAdded, 0) << bad.toStdString();
        ASSERT_TRUE(o.message);
        EXPECT_EQ(o.message->title, QStringLiteral("frmImpTrk_Dll/Imp_NMEA_Trk"));
    }
}

TEST(TrackReaders, UtcPlusTenAcrossUtcMidnight)
{
    // Fixes 23:55-00:05 UTC for a flight 09:50-10:10 local (UTC +10) on the
    // 11th: the fixes before UTC midnight belong to the flight as well.
    ImportContext ctx = flightContext();
    ctx.flightDate = ctx.testDate = QDate(2023, 6, 11);
    ctx.takeOffText = QStringLiteral("09:50:00");
    ctx.finishText = QStringLiteral("10:10:00");
    ctx.utcLocalDiff = 10;
    const QByteArray nmea = "$GPRMC,235500,A,5913.500,N,01752.300,E,,,100623,,\r\n"
                            "$GPRMC,000500,A,5913.500,N,01752.300,E,,,110623,,\r\n";
    MemorySink sink;
    ImportCallbacks cb;
    cb.confirm = [](const QString&, const QString&) { return true; };
    Imp_NMEA_Trk(nmea, ctx, sink, cb);
    ASSERT_EQ(sink.rows.size(), 2u);
    EXPECT_EQ(sink.list()[0].time, trackSeconds({2023, 6, 11}, 9 * 3600 + 3300));
    EXPECT_EQ(sink.list()[1].time, trackSeconds({2023, 6, 11}, 10 * 3600 + 300));

    const QByteArray trk = "U  LAT LON DM\r\n"
                           "T  N5913.5000 E01752.3000 10-JUN-23 23:55:00\r\n"
                           "T  N5913.5000 E01752.3000 11-JUN-23 00:05:00\r\n";
    MemorySink text;
    Imp_Garmin_Trk(trk, ctx, text);
    ASSERT_EQ(text.rows.size(), 2u);
    EXPECT_EQ(text.list()[0].time, trackSeconds({2023, 6, 11}, 9 * 3600 + 3300));
}

// ---- KML

TEST(TrackReaders, KmlOfOtherLayoutsIsRefused)
{
    for (const char* file : {"flight.kml"}) {
        MemorySink sink;
        const ImportOutcome o = Imp_KML_Trk(fixture(QLatin1String(file)), flightContext(), sink);
        EXPECT_TRUE(o.failed) << file;
        ASSERT_TRUE(o.message) << file;
        EXPECT_EQ(o.message->title, QStringLiteral("frmImpTrk_Dll/Imp_KML_Trk"));
        EXPECT_TRUE(sink.rows.empty());
    }
    MemorySink empty;
    EXPECT_TRUE(Imp_KML_Trk(QByteArray(), flightContext(), empty).failed);
}

TEST(TrackReaders, KmlFoldersAltitudesAndRepeats)
{
    QByteArray doc = fixture(QStringLiteral("flight_oneline.kml"));
    // "1250ft" without the blank loses its last digit.
    doc.replace("<span>150 ft", "<span>1250ft");
    // The last two placemarks moved behind the first folder's end.
    const int cut = doc.lastIndexOf("<Placemark>", doc.lastIndexOf("<Placemark>") - 1);
    doc.insert(cut, "</Folder><Folder>");
    MemorySink sink;
    ImportOutcome o = Imp_KML_Trk(doc, flightContext(), sink);
    EXPECT_EQ(o.recordCount, 3);
    ASSERT_EQ(sink.rows.size(), 3u);
    EXPECT_EQ(sink.list()[0].altitude, 125);

    // An already stored placemark ends the import.
    MemorySink stored;
    stored.rows[fixTime(1)] = {};
    o = Imp_KML_Trk(fixture(QStringLiteral("flight_oneline.kml")), flightContext(), stored);
    EXPECT_TRUE(o.failed);
}

// ---- GPSU, MapSource and Garmin text

TEST(TrackReaders, RefusedHeaderLines)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QByteArray gpsu = fixture(QStringLiteral("flight_gpsu.txt"));
    const QByteArray mapSource = fixture(QStringLiteral("flight.txt"));
    const QByteArray trk = fixture(QStringLiteral("flight_garmin.trk"));
    struct Case {
        const char* what;
        TrackReader reader;
        QByteArray bytes;
        QString text;
    };
    const QString coordinates = QStringLiteral("Coordinate system should be;\r\n  D.dddddd or\r\n  D M.mmmm or\r\n  D M S.ss");
    const QString unsupported = QStringLiteral("The coordinate format of the file is not supported.");
    const Case cases[] = {
        {"GPSU identification", &Imp_GPSU_Trk, QByteArray(gpsu).replace("I  GPSU", "I GPSU"), QStringLiteral("This file is not a GPSU file.")},
        {"GPSU datum", &Imp_GPSU_Trk, QByteArray(gpsu).replace("WGS 84", "WGS 72"), QStringLiteral("Map datum WGS 84 should be used.")},
        {"GPSU units", &Imp_GPSU_Trk, QByteArray(gpsu).replace("LON DM", "LON UTM"), coordinates},
        {"GPSU point before units", &Imp_GPSU_Trk, QByteArray(gpsu).replace("U  LAT LON DM", "H"), coordinates},
        {"MapSource datum", &Imp_MapSource_Trk, QByteArray(mapSource).replace("WGS 84", "NAD27"), QStringLiteral("Map datum WGS 84 should be used.")},
        {"MapSource grid", &Imp_MapSource_Trk, QByteArray(mapSource).replace("Lat/Lon hddd", "UTM"), unsupported},
        {"Garmin text DMS", &Imp_Garmin_Trk, QByteArray(trk).replace("LON DM", "LON DMS"), unsupported},
    };
    for (const Case& c : cases) {
        MemorySink sink;
        const ImportOutcome o = c.reader(c.bytes, flightContext(), sink, {});
        EXPECT_TRUE(o.failed) << c.what;
        EXPECT_EQ(o.rowsAdded, 0) << c.what;
        ASSERT_TRUE(o.message) << c.what;
        EXPECT_EQ(o.message->text, c.text) << c.what;
        EXPECT_EQ(o.message->icon, MsgIcon::None) << c.what;
        EXPECT_FALSE(o.message->logged) << c.what;
    }
}

TEST(TrackReaders, TextNotationsSignsAndCommas)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Case {
        const char* what;
        TrackReader reader;
        QByteArray bytes;
        double lat;
        double lon;
    };
    const Case cases[] = {
        {"GPSU DEG with a sign", &Imp_GPSU_Trk,
         "I  GPSU\r\nU  LAT LON DEG\r\nF Latitude Longitude Date Time\r\nT -51.5 017,871666667 10/06/2023 10:12:34\r\n", -51.5, 17.871666667},
        {"GPSU DMS south", &Imp_GPSU_Trk,
         "S DateFormat=yyyy.mm.dd\r\nU  LAT LON DMS\r\nF Time Date Latitude Longitude\r\nT 10:12:34 2023.06.10 S59\xb0" "13'30.0 W017\xb0" "52'18.0\r\n", -59.225, -17.871666667},
        {"MapSource ddd.ddddd", &Imp_MapSource_Trk,
         "Grid\tLat/Lon hddd.ddddd\xb0\r\nTrackpoint\tN59.12345 E017.45678\t10/06/2023 10:12:34\r\n", 59.12345, 17.45678},
        {"MapSource minutes south-west", &Imp_MapSource_Trk,
         "Grid\tLat/Lon hddd\xb0mm.mmm'\r\nTrackpoint\tS59 12.345 W017 45.678\t10/06/2023 10:12:34\r\n", -59.20575, -17.7613},
        {"MapSource decimal comma", &Imp_MapSource_Trk,
         "Grid\tLat/Lon hddd\xb0mm.mmm'\r\nTrackpoint\tN59 12,345 E017 45,678\t10/06/2023 10:12:34\r\n", 59.20575, 17.7613},
        {"MapSource seconds", &Imp_MapSource_Trk,
         "Grid\tLat/Lon hddd\xb0mm'ss.s\"\r\nTrackpoint\tN59 13 30 E017 52 18\t10/06/2023 10:12:34\r\n", 59.225, 17.871666667},
        {"Garmin DEG without units", &Imp_Garmin_Trk,
         "T  N59.20576 E015.20576 10-jun-23 10:12:34\r\n", 59.20576, 15.20576},
        {"Garmin DM south-west", &Imp_Garmin_Trk,
         "T  S3330.7400 W00315.2460 10/06/2023 10:12:34\r\n", -33.5123333, -3.2541},
        {"Garmin DEG with a comma", &Imp_Garmin_Trk,
         "U  LAT LON DEG\r\nT  N59,20576 E015,20576 10/06/23 10:12:34\r\n", 59.20576, 15.20576},
    };
    for (const Case& c : cases) {
        MemorySink sink;
        const ImportOutcome o = c.reader(c.bytes, flightContext(), sink, {});
        EXPECT_FALSE(o.failed) << c.what << ": " << (o.message ? o.message->text.toStdString() : std::string());
        ASSERT_EQ(sink.rows.size(), 1u) << c.what;
        const TrackPoint p = sink.list()[0];
        EXPECT_EQ(p.time, fixTime(0)) << c.what;
        EXPECT_NEAR(p.latitude, c.lat, 1e-6) << c.what;
        EXPECT_NEAR(p.longitude, c.lon, 1e-6) << c.what;
        EXPECT_EQ(p.altitude, 99999) << c.what;
    }
}

TEST(TrackReaders, TextReadersLeapSecondsDatesAndRepeats)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ImportContext ctx = flightContext();
    ctx.leapSeconds = 15;
    ctx.leapOn = true;
    const QByteArray trk = "U  LAT LON DM\r\n"
                           "T  N5913.5000 E01752.3000 10-JUN-23 10:12:49\r\n"
                           "T  N5913.5000 E01752.3000 10-JUN-23 10:12:49\r\n" // same time: one row
                           "T  N5913.5000 E01752.3000 11-JUN-23 10:12:49\r\n" // another date
                           "T  N5913.5000 E01752.3000\r\n";                   // too short
    MemorySink sink;
    sink.rows[fixTime(9)] = {}; // stored before: refused quietly
    const ImportOutcome o = Imp_Garmin_Trk(trk + "T  N5913.5000 E01752.3000 10-JUN-23 10:13:34\r\n", ctx, sink);
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.recordCount, 5);
    EXPECT_EQ(o.rowsAdded, 1);
    EXPECT_EQ(sink.rows.count(fixTime(0)), 1u); // 10:12:49 less 15 leap seconds

    // A refused write other than a duplicate ends the run with the box.
    MemorySink failing;
    failing.failAt = 2;
    const ImportOutcome f = Imp_MapSource_Trk(fixture(QStringLiteral("flight.txt")), flightContext(), failing);
    EXPECT_TRUE(f.failed);
    EXPECT_EQ(f.rowsAdded, 0);
    ASSERT_TRUE(f.message);
    EXPECT_EQ(f.message->text, QStringLiteral("-2147467259  database is locked"));
}

// ---- Files of the library's track writers

namespace {

class Points : public tolvex::TrackSource {
public:
    explicit Points(std::vector<tolvex::TrackPoint> p) : m_points(std::move(p)) {}
    bool first() override { m_i = 0; return !m_points.empty(); }
    bool next() override { return ++m_i < m_points.size(); }
    tolvex::TrackPoint current() const override { return m_points[m_i]; }

private:
    std::vector<tolvex::TrackPoint> m_points;
    size_t m_i = 0;
};

} // namespace

TEST(TrackReaders, WrittenGpxReadsBackAndWrittenKmlIsRefused)
{
    for (double offset : {2.0, 5.5}) {
        std::vector<tolvex::TrackPoint> pts;
        for (int k = 0; k < 5; ++k)
            pts.push_back({59.225 + k / 6000.0, 17.8716667 + k / 6000.0, double(fixTime(k))});
        Points source(pts);
        const QString gpx = tolvex::gpxText(source, offset, QDateTime(QDate(2023, 6, 10), QTime(18, 0)), {});
        ImportContext ctx = flightContext();
        ctx.utcLocalDiff = offset;
        MemorySink sink;
        const ImportOutcome o = Imp_GPX_Trk(gpx.toUtf8(), ctx, sink);
        EXPECT_FALSE(o.failed) << offset;
        const auto rows = sink.list();
        ASSERT_EQ(rows.size(), 5u) << offset;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(rows[k].time, fixTime(k)) << offset;
            EXPECT_NEAR(rows[k].latitude, pts[k].latitude, 1e-6);
            EXPECT_NEAR(rows[k].longitude, pts[k].longitude, 1e-6);
            EXPECT_EQ(rows[k].altitude, 0);
        }

        Points again(pts);
        const QString kml = tolvex::kmlText(again, QStringLiteral("Anna Berg"), {});
        MemorySink refused;
        const ImportOutcome k = Imp_KML_Trk(kml.toUtf8(), flightContext(), refused);
        EXPECT_TRUE(k.failed);
        ASSERT_TRUE(k.message);
        EXPECT_EQ(k.message->title, QStringLiteral("frmImpTrk_Dll/Imp_KML_Trk"));
        EXPECT_TRUE(refused.rows.empty());
    }
}
