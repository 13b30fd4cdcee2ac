// The seven track-file readers on small fixture files, row by row.
#include "common/DateText.h"
#include "ReaderFixture.h"

#include "../common/LocaleGuard.h"
#include "database/AppInfo.h"
#include "tracks/ImpGpx.h"
#include "tolvex/TrackSource.h"
#include "tolvex/TrackWriter.h"

#include <QXmlStreamReader>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace orvane;
using namespace tracktest;

namespace {

// One run of the first case: the import format text that selects the reader, the fixture to read
// and the altitude expected for each of its points. The number of altitudes also fixes the number
// of rows, because expectFlightRows compares the two sizes first.
struct FormatCase {
    const char* format;
    const char* file;
    std::vector<int> altitudes;
};

// Checks that a sink holds the start of the common flight: row k lies k seconds-steps of five
// after the first fix and k/6000 degree further north and east. That step is 0.01 minute of arc,
// so row 3 is expected at 59.225 + 0.0005 = 59.2255. An empty altitude list asks for an empty
// sink, which the MapSource case relies on.
void expectFlightRows(const MemorySink& sink, const std::vector<int>& altitudes, const char* what)
{
    const auto rows = sink.list();
    // A fatal check leaves this helper but not the test that called it. It has to come before the
    // loop, since the loop indexes rows by the expected count; the caller then goes on with its
    // next file.
    ASSERT_EQ(rows.size(), altitudes.size()) << what;
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].time, fixTime(int(k))) << what << " row " << k;
        // The tolerance covers formats that write minutes with three decimals or degrees with six,
        // and the base longitude 17.8716667, which is itself rounded. It is still far below the
        // 0.000167 degree between two neighbouring points, so a swapped or repeated row does not
        // pass.
        EXPECT_NEAR(rows[k].latitude, 59.225 + k / 6000.0, 1e-6) << what << " row " << k;
        EXPECT_NEAR(rows[k].longitude, 17.8716667 + k / 6000.0, 1e-6) << what << " row " << k;
        EXPECT_EQ(rows[k].altitude, altitudes[k]) << what << " row " << k;
    }
}

// Runs a reader the way a caller does that knows just the format text: look it up, then call it.
// The callbacks default to an empty set, so cases that expect no question need not supply any. The
// returned outcome and the sink are judged by the caller.
ImportOutcome runFormat(const QString& format, const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                        const ImportCallbacks& cb = {})
{
    const TrackReader reader = readerForFormat(format);
    // GoogleTest's fatal assertions need a function returning void, and this one returns the
    // outcome. Throwing ends the running test as failed instead of calling through a null reader.
    if (!reader)
        throw std::runtime_error("no reader");
    return reader(bytes, ctx, sink, cb);
}

} // namespace

// Takes each format through lookup, decoding, callbacks, stored rows and the progress sentence on
// the same flight, so a difference between two readers shows as a difference from the same
// expected rows. Formats without an altitude of their own are expected to store 99999 in its
// place.
TEST(TrackReaders, EveryFormatReadsTheFixtureFlight)
{
    // The text fixtures write 10/06/2023 and leave the order of day and month to the locale. With
    // a month-first default that date would be 6 October, outside the flight's day, and the rows
    // would be missing.
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom)); // dd/MM/yyyy
    // Five times 99999, the altitude stored for a point that has none. The NMEA, GPS Utility,
    // MapSource and Garmin text runs share it.
    const std::vector<int> none(5, 99999);
    // Altitudes are in feet, rounded to whole numbers. An elevation of 45.7 m gives 45.7 / 0.3048
    // = 149.9, stored as 150, and 46.7 m gives 153.2, stored as 153. The IGC row differs because
    // 148 is what a whole 45 m gives: 147.6, rounded up.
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
    // Every text format also saved as UTF-16 ("Unicode"): read as its text.
    std::vector<std::pair<FormatCase, bool>> runs;
    for (const FormatCase& c : cases) {
        // The flag of the pair says whether the file is re-encoded before it is read. GPX is left
        // out of the second run; the remaining formats, KML among them, go through both.
        runs.emplace_back(c, false);
        // Comparing through QLatin1String compares the characters. A plain comparison of the two
        // const char pointers would compare addresses and depend on how literals are merged.
        if (QLatin1String(c.format) != QLatin1String(".GPX file"))
            runs.emplace_back(c, true);
    }
    for (const auto& [c, unicode] : runs) {
        SCOPED_TRACE(unicode ? "UTF-16" : "as written");
        MemorySink sink;
        int records = 0;
        // Starts at -1 so that a callback that was not called differs from one that reported a
        // count of 0.
        int counted = -1;
        ImportCallbacks cb;
        cb.counted = [&](int n) { counted = n; };
        cb.record = [&](int) { ++records; };
        // The flight is dated like the context, so a reader that asks anything here has misread a
        // date. The failure is recorded without stopping, and the answer false declines the
        // import, so the row checks below fail as well.
        cb.confirm = [&](const QString& text, const QString&) {
            ADD_FAILURE() << c.file << ": unexpected question " << text.toStdString();
            return false;
        };
        QByteArray bytes = fixture(QLatin1String(c.file));
        if (unicode) {
            // The text is decoded before it is encoded again, because a fixture may hold a degree
            // sign as the single byte B0. The byte order mark written in front is what tells the
            // reader that the bytes are little-endian UTF-16.
            QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
            bytes = utf16.encode(decodeTrackText(bytes));
        }
        const ImportOutcome o = runFormat(QLatin1String(c.format), bytes, flightContext(QLatin1String(c.file)), sink, cb);
        EXPECT_FALSE(o.failed) << c.file << (o.message ? o.message->text.toStdString() : std::string());
        EXPECT_FALSE(o.message.has_value()) << c.file;
        EXPECT_EQ(o.rowsAdded, 5) << c.file;
        EXPECT_EQ(o.recordCount, 5) << c.file;
        EXPECT_EQ(counted, 5) << c.file;
        // A lower bound on purpose: the progress callback may be called more often than once for a
        // stored point, whereas the total reported through counted has to be exact.
        EXPECT_GE(records, 5) << c.file;
        expectFlightRows(sink, c.altitudes, c.file);
        // The sentence is built from the two counts and the path of the context, and shows the
        // bare file name.
        EXPECT_EQ(importProgressText(o.rowsAdded, o.recordCount, flightContext(QLatin1String(c.file)).filePath),
                  QStringLiteral("5 records out of 5 records from file %1 added to the database.").arg(QLatin1String(c.file)));
    }
}

// The format texts are the keys by which a reader is found, so they are matched whole and with
// their case: ".gpx file" and "GPX" find nothing although ".GPX file" does. A format added to the
// list needs a reader of its own, or the loop fails, and the count here has to follow.
TEST(TrackReaders, FormatTexts)
{
    EXPECT_EQ(importFormats().size(), 7);
    for (const QString& f : importFormats())
        EXPECT_NE(readerForFormat(f), nullptr) << f.toStdString();
    EXPECT_EQ(readerForFormat(QStringLiteral(".gpx file")), nullptr);
    EXPECT_EQ(readerForFormat(QStringLiteral("GPX")), nullptr);
}

// Pins how bytes become text before a line-based reader sees them: the degree sign in both
// encodings, and the line ends and sentence names that loggers differ in.
TEST(TrackReaders, LineEndsAndEncodings)
{
    // A lone B0 is not valid UTF-8 and is read as one single-byte character, while the same sign
    // after a byte order mark is read as the two bytes C2 B0. The literals are split after the
    // escape because a hexadecimal escape takes every hex digit that follows; unsplit, the digits
    // 13 would become part of it.
    EXPECT_EQ(decodeTrackText(QByteArray("N59\xb0" "13")), QStringLiteral("N59\u00b013"));
    EXPECT_EQ(decodeTrackText(QByteArray("\xef\xbb\xbfN59\xc2\xb0" "13")), QStringLiteral("N59\u00b013"));
    // The same flight with LF line ends, CR line ends and "$GNRMC" sentences.
    QByteArray nmea = fixture(QStringLiteral("flight.nmea"));
    // Each variant starts from its own copy of the fixture, so the replacements do not add up.
    // With bare CR ends a reader that splits on LF would see the whole file as one line and store
    // fewer than five rows.
    for (const QByteArray& variant : {QByteArray(nmea).replace("\r\n", "\n"), QByteArray(nmea).replace("\r\n", "\r"),
                                      QByteArray(nmea).replace("$GPRMC", "$GNRMC")}) {
        MemorySink sink;
        const ImportOutcome o = Imp_NMEA_Trk(variant, flightContext(), sink);
        EXPECT_EQ(o.rowsAdded, 5) << variant.left(80).toStdString();
    }
}

// Separates the two ways of reading a date. readUserDate follows the default locale and so needs a
// guard around it; readPatternDate follows the pattern written in the file and gives the same
// answer under any locale. Each guard has its own block so that it ends before the next locale is
// set.
TEST(TrackReaders, DatesOfTheFileAndTheUser)
{
    {
        LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Day first under this locale, with two or four digits of the year: 23 is taken as 2023.
        // The year-first form with four digits is read as well, although it is not the locale's
        // own, and a text with a month name but no year gives an invalid date.
        EXPECT_EQ(readUserDate(QStringLiteral("10/06/2023")), QDate(2023, 6, 10));
        EXPECT_EQ(readUserDate(QStringLiteral("10/06/23")), QDate(2023, 6, 10));
        EXPECT_EQ(readUserDate(QStringLiteral("2023-06-10")), QDate(2023, 6, 10));
        EXPECT_FALSE(readUserDate(QStringLiteral("June 10")).isValid());
    }
    {
        LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(readUserDate(QStringLiteral("6/10/23")), QDate(2023, 6, 10));
    }
    // In these patterns "mm" stands for the month, unlike Qt's own format strings where it is
    // minutes. The same text gives 5 July or 7 May as the pattern puts day or month first, and the
    // two-digit year 05 gives 2005.
    EXPECT_EQ(readPatternDate(QStringLiteral("05/07/2005"), QStringLiteral("dd/mm/yyyy")), QDate(2005, 7, 5));
    EXPECT_EQ(readPatternDate(QStringLiteral("05/07/2005"), QStringLiteral("mm/dd/yyyy")), QDate(2005, 5, 7));
    EXPECT_EQ(readPatternDate(QStringLiteral("05.07.05"), QStringLiteral("dd.mm.yy")), QDate(2005, 7, 5));
}

// A date without a pattern of the file is read in the user's own order of
// day, month and year, whichever of "/", "." and "-" parts it and with a
// two- or four-digit year; year first with four digits in every locale. The
// GPS Utility file without an "S DateFormat" line and the Garmin text log's
// numeric dates, under the locales whose own form parts with ".".
TEST(TrackReaders, DatesWithoutAPatternReadInTheUsersOrder)
{
    const QLocale locales[] = {
        QLocale(QLocale::German, QLocale::Germany),   QLocale(QLocale::Czech, QLocale::CzechRepublic),
        QLocale(QLocale::Turkish, QLocale::Turkey),   QLocale(QLocale::Polish, QLocale::Poland),
        QLocale(QLocale::Russian, QLocale::Russia),   QLocale(QLocale::Finnish, QLocale::Finland),
        QLocale(QLocale::NorwegianBokmal, QLocale::Norway), QLocale(QLocale::Danish, QLocale::Denmark),
        QLocale(QLocale::English, QLocale::UnitedStates),   QLocale(QLocale::Korean, QLocale::SouthKorea),
        QLocale::c()};
    const QDate day(2023, 6, 10);
    for (const QLocale& l : locales) {
        LocaleGuard locale(l);
        // The user's order, from the locale's own text of 22 November 2047.
        const QString sample = QDate(2047, 11, 22).toString(l.dateFormat(QLocale::ShortFormat));
        const qsizetype dayAt = sample.indexOf(QLatin1String("22"));
        // Where the year has four digits, "47" is found two characters after the year's start, and
        // the 2 taken off puts it back. In "22 Nov 2047" it stands at 9, so the year starts at 7,
        // after the month at 3 and the day at 0.
        const qsizetype yearAt = sample.indexOf(QLatin1String("47")) - (sample.contains(QLatin1String("2047")) ? 2 : 0);
        const qsizetype monthAt = sample.contains(QLatin1String("11")) ? sample.indexOf(QLatin1String("11"))
                                                                         : sample.indexOf(QLatin1String("Nov"));
        // A position of -1 would still sort and silently give a wrong order, so a locale whose
        // text lacks one of the parts stops the test here.
        ASSERT_TRUE(dayAt >= 0 && yearAt >= 0 && monthAt >= 0) << sample.toStdString();
        std::vector<std::pair<qsizetype, QString>> parts;
        QStringList texts;
        for (const char* separator : {".", "/", "-"})
            for (const QString& year : {QStringLiteral("2023"), QStringLiteral("23")}) {
                // A two-digit year first only where the locale writes it so.
                if (yearAt < dayAt && year.size() == 2 && sample.contains(QLatin1String("2047")))
                    continue;
                parts = {{dayAt, QStringLiteral("10")}, {monthAt, QStringLiteral("06")}, {yearAt, year}};
                // Pairs sort by their first member, so ordering by position puts the parts as the
                // locale does. For "11/22/47" the month is at 0, the day at 3 and the year at 6,
                // which gives 06, 10, 2023.
                std::sort(parts.begin(), parts.end());
                texts << QStringList{parts[0].second, parts[1].second, parts[2].second}.join(QLatin1String(separator));
            }
        texts << QStringLiteral("2023/06/10") << QStringLiteral("2023.06.10") << QStringLiteral("2023-06-10");
        // A wrong order is not merely inexact here: 6 October instead of 10 June lies outside the
        // flight's day. In the two files the point would then not be stored, and the row count
        // below catches it.
        for (const QString& text : texts) {
            const std::string what = l.name().toStdString() + " " + text.toStdString();
            EXPECT_EQ(readUserDate(text), day) << what;
            const QByteArray gpsu = "U  LAT LON DEG\r\nF Latitude Longitude Date Time\r\nT 59.225 17.871666667 "
                                    + text.toLatin1() + " 10:12:34\r\n";
            const QByteArray garmin = "T  N59.225 E017.871666667 " + text.toLatin1() + " 10:12:34\r\n";
            // The readers are held as plain function pointers. Default arguments are not available
            // through a pointer, so the call below passes empty callbacks explicitly.
            for (const auto& [name, reader, bytes] :
                 {std::tuple{"GPSU", &Imp_GPSU_Trk, gpsu}, std::tuple{"Garmin", &Imp_Garmin_Trk, garmin}}) {
                MemorySink sink;
                const ImportOutcome o = reader(bytes, flightContext(), sink, {});
                EXPECT_FALSE(o.failed) << name << " " << what << ": "
                                       << (o.message ? o.message->text.toStdString() : std::string());
                ASSERT_EQ(sink.rows.size(), 1u) << name << " " << what;
                // The file says 10:12:34 in UTC and the context's local time is two hours ahead,
                // so the stored time is 12:12:34, the first fix of the common flight.
                EXPECT_EQ(sink.list()[0].time, fixTime(0)) << name << " " << what;
            }
        }
    }
}

// MapSource writes the dates of the locale it runs under; gpsbabel wrote these
// three exports of the fixture flight: day-first "10/06/2023 10:12:34",
// month-first with am/pm "06/10/2023 10:12:34 am" and "10.06.23 10:12:34".
// Where the user's own form reads every date of a file it decides, though
// the points then fall on another day than the test's (no point is kept,
// and none lands on a wrong day); only where it does not, the test's date
// chooses among the other forms.
TEST(TrackReaders, MapSourceDatesOfAnyLocale)
{
    // For one locale, the number of rows stored from each of the three files. A 0 means that the
    // user's form read the dates as 6 October, so no point fell in the flight's window.
    struct Case {
        QLocale locale;
        int dayFirst, monthFirst, dotted; // rows of flight.txt, _us and _de
    };
    const Case cases[] = {
        {QLocale::c(), 5, 0, 5}, // "d MMM yyyy": day first
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, 5, 0},
        {QLocale(QLocale::German, QLocale::Germany), 5, 0, 5},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 5, 0, 5},
        {QLocale(QLocale::Swedish, QLocale::Sweden), 5, 5, 5}, // year first: reads none of them
    };
    for (const Case& c : cases) {
        LocaleGuard locale(c.locale);
        const std::pair<const char*, int> files[] = {
            {"flight.txt", c.dayFirst}, {"flight_mapsource_us.txt", c.monthFirst}, {"flight_mapsource_de.txt", c.dotted}};
        for (const auto& [file, rows] : files) {
            const std::string what = c.locale.name().toStdString() + " " + file;
            MemorySink sink;
            QString asked;
            ImportCallbacks cb;
            // Keeps the question's text for the checks further down and agrees to it. A text left
            // empty shows that nothing was asked.
            cb.confirm = [&](const QString& text, const QString&) {
                asked = text;
                return true;
            };
            const ImportOutcome o =
                Imp_MapSource_Trk(fixture(QLatin1String(file)), flightContext(QLatin1String(file)), sink, cb);
            EXPECT_FALSE(o.failed) << what << ": " << (o.message ? o.message->text.toStdString() : std::string());
            EXPECT_EQ(o.recordCount, 5) << what;
            // The expected altitudes are as many fillers as rows, so the same call checks a full
            // flight for 5 and an empty sink for 0.
            expectFlightRows(sink, std::vector<int>(size_t(rows), 99999), what.c_str());
            // A file the user's own form reads as another day says so, not
            // that no point lies between the window's times.
            if (rows == 0) {
                EXPECT_EQ(importResultText(o, QLatin1String(file)).toStdString(),
                          "0 records out of 5 records from file " + std::string(file)
                              + " added to the database; the file is dated " + shownDate(QDate(2023, 10, 6)).toStdString()
                              + " and the test " + shownDate(QDate(2023, 6, 10)).toStdString() + ".")
                    << what;
            }
            // Where the user's form reads no date and two others read them
            // as other days, the one on the test's date is asked for.
            if (c.locale.language() == QLocale::Swedish) {
                // The two slashed files hold the same day in opposite order, and the dotted one is
                // day first. This flag decides which reading the question must offer first.
                const bool monthFirst = std::string(file) == "flight_mapsource_us.txt";
                const QByteArray bytes = fixture(QLatin1String(file));
                const qsizetype at = bytes.indexOf("Trackpoint\t");
                // Takes the date from the file itself so that the expectation holds for all three
                // layouts. The third tab-separated field of the first track point is date and
                // time, and its part before the blank is the date. The value calls give an empty
                // text, not a crash, if a field is missing.
                const QString date = QString::fromLatin1(bytes.mid(at).split('\t').value(2).split(' ').value(0));
                // The place markers are not in reading order: %5 is used twice, for the reading
                // that falls on the test's date, and %6 is the other day. Passing the texts to a
                // single arg call replaces the markers at once, so a percent sign in a file name
                // is not taken for a marker.
                EXPECT_EQ(asked, QStringLiteral("The dates of the file %1 read in two ways: \"%2\" is %5 read %3 and "
                                                "%6 read %4. Import it as dated %5, the test's date?")
                                     .arg(QLatin1String(file), date, monthFirst ? QStringLiteral("month first") : QStringLiteral("day first"),
                                          monthFirst ? QStringLiteral("day first") : QStringLiteral("month first"),
                                          shownDate(QDate(2023, 6, 10)), shownDate(QDate(2023, 10, 6))))
                    << what;
            } else {
                EXPECT_TRUE(asked.isEmpty()) << what << ": " << asked.toStdString();
            }
        }
    }
    // Answered Cancel, the question keeps nothing.
    {
        LocaleGuard swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
        MemorySink sink;
        ImportCallbacks cb;
        cb.confirm = [](const QString&, const QString&) { return false; };
        const ImportOutcome o = Imp_MapSource_Trk(fixture(QStringLiteral("flight.txt")), flightContext(), sink, cb);
        EXPECT_TRUE(o.cancelled);
        EXPECT_EQ(o.rowsAdded, 0);
        EXPECT_TRUE(sink.rows.empty());
    }

    // Under a year-first locale a day-first log of 5 April and 4 May, in a
    // test of 4 May, reads every date day first and month first, each with
    // a point on the test's date: neither is chosen, the file is refused
    // naming both readings.
    for (const QLocale& yearFirst : {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::Chinese, QLocale::China),
                                     QLocale(QLocale::Persian, QLocale::Iran)}) {
        LocaleGuard guard(yearFirst);
        const QByteArray log = "Grid\tLat/Lon hddd.ddddd\r\n"
                               "Trackpoint\tN59.225 E017.871666667\t05/04/2024 10:12:34\r\n"
                               "Trackpoint\tN59.225 E017.871666667\t04/05/2024 10:12:39\r\n";
        const QStringList whens{QStringLiteral("05/04/2024 10:12:34"), QStringLiteral("04/05/2024 10:12:39")};
        // Month first the two lines are 4 May and 5 April; day first they are 5 April and 4 May.
        // Each form thus places one point on the test's date of 4 May, the date does not separate
        // them, and onFlightDate stays empty while both forms are reported.
        const MapSourceDates readings = mapSourceDates(whens, QDate(2024, 5, 4));
        EXPECT_EQ(readings.forms, (QStringList{QStringLiteral("M/d/yyyy"), QStringLiteral("d/M/yyyy")}));
        EXPECT_FALSE(readings.onFlightDate);
        EXPECT_FALSE(mapSourceDateForm(whens, QDate(2024, 5, 4)));
        ImportContext ctx = flightContext(QStringLiteral("may.txt"));
        // Both dates of the context are moved together. A test date that differs from the date box
        // makes an import keep nothing for another reason, which would hide what is checked here.
        ctx.flightDate = ctx.testDate = QDate(2024, 5, 4);
        MemorySink sink;
        // No callbacks are passed: with two equally good readings there is no sensible single
        // question, so the reader has to refuse without asking.
        const ImportOutcome o = Imp_MapSource_Trk(log, ctx, sink);
        EXPECT_TRUE(o.failed) << yearFirst.name().toStdString();
        EXPECT_EQ(o.rowsAdded, 0);
        EXPECT_TRUE(sink.rows.empty());
        ASSERT_TRUE(o.message);
        // The message quotes the first date of the file and gives both days for it: 05/04/2024 is
        // 4 May month first and 5 April day first.
        EXPECT_EQ(o.message->text,
                  QStringLiteral("The dates of the file may.txt read in two ways: \"05/04/2024\" is %1 read month first and "
                                 "%2 read day first. The file is not imported.")
                      .arg(shownDate(QDate(2024, 5, 4)), shownDate(QDate(2024, 4, 5))))
            << yearFirst.name().toStdString();
    }

    // A file of 5 April imported into a test of 4 May under a day-first
    // locale stays on 5 April, and a log of both days keeps them apart.
    LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
    // Guards against choosing a form just because it hits the test's date. The text 05.04.2024
    // read month first would be 4 May, the very day of the test, but the German form reads it as 5
    // April and decides.
    const QDate test(2024, 5, 4);
    const QStringList april{QStringLiteral("05.04.2024 10:12:34")};
    const QStringList both{QStringLiteral("05.04.2024 10:12:34"), QStringLiteral("04.05.2024 09:00:00")};
    for (const QStringList& file : {april, both}) {
        const std::optional<QString> form = mapSourceDateForm(file, test);
        ASSERT_TRUE(form);
        // mapSourceParts splits a text into its date part and its time for the given form; the
        // date part goes on to readFormDate. In the one-line file, back and the first entry are
        // the same text, hence the choice in the next check.
        EXPECT_EQ(readFormDate(mapSourceParts(file[0], *form).first, *form), QDate(2024, 4, 5));
        EXPECT_EQ(readFormDate(mapSourceParts(file.back(), *form).first, *form), file.size() == 1 ? QDate(2024, 4, 5)
                                                                                                   : test);
    }
    // Forms the user's does not read: the test's date chooses among the others.
    EXPECT_EQ(mapSourceDateForm({QStringLiteral("06/13/2023 10:12:34 am")}, QDate(2023, 6, 13)), QStringLiteral("M/d/yyyy"));
    // The form is reported with slashes whichever separator the text uses, so this line and the
    // next expect the same result for dashes and slashes.
    EXPECT_EQ(mapSourceDateForm({QStringLiteral("2023-06-10 10:12:34")}, QDate(2023, 6, 10)), QStringLiteral("yyyy/M/d"));
    EXPECT_EQ(mapSourceDateForm({QStringLiteral("2023/06/10 10:12:34")}, QDate(2023, 6, 10)), QStringLiteral("yyyy/M/d"));
    {
        LocaleGuard swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
        // One text and two test dates: 06/10/2023 is 10 June month first and 6 October day first.
        // Under a locale that reads neither, the test's date alone turns the answer round.
        EXPECT_EQ(mapSourceDateForm({QStringLiteral("06/10/2023 10:12:34 am")}, QDate(2023, 6, 10)), QStringLiteral("M/d/yyyy"));
        EXPECT_EQ(mapSourceDateForm({QStringLiteral("06/10/2023 10:12:34 am")}, QDate(2023, 10, 6)), QStringLiteral("d/M/yyyy"));
        // A day-first "10-06-23" is no date of 2010 under a year-first form of four digits.
        EXPECT_FALSE(readUserDate(QStringLiteral("10-06-23")).isValid());
        EXPECT_EQ(mapSourceDateForm({QStringLiteral("10-06-23 10:12:34")}, QDate(2023, 6, 10)), QStringLiteral("d/M/yyyy"));
    }

}

// A track file whose dates no form reads is refused by every reader that
// reads a date on each point with one sentence that names it and the first
// date it cannot read, and keeps nothing; a date as the user's locale writes
// it, with its direction marks and in its own digits, is read.
TEST(TrackReaders, DatesNoFormReadsAreNamed)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    // DATE is a marker that each case replaces, so the templates are not valid files until then.
    const QByteArray gpsu = "U  LAT LON DEG\r\nF Latitude Longitude Date Time\r\nT 59.225 17.871666667 DATE 10:12:34\r\n";
    const QByteArray garmin = "T  N59.225 E017.871666667 DATE 10:12:34\r\n";
    // The two Arabic texts differ in their digits. Formatting through QDate keeps the digits 0 to
    // 9 and takes just the literal characters of the locale's pattern, among them its direction
    // marks; formatting through the locale also uses the locale's own digits. Both are inserted as
    // UTF-8 without a byte order mark.
    const QString arabicMarks = QDate(2023, 6, 10).toString(arabic.dateFormat(QLocale::ShortFormat));
    const QString arabicDigits = arabic.toString(QDate(2023, 6, 10), QLocale::ShortFormat);
    // A file, the locale it is read under and the reader that reads it. The member unread doubles
    // as the switch between the two outcomes checked in the loop.
    struct Case {
        const char* what;
        QLocale locale;
        TrackReader reader;
        QByteArray bytes;
        QString unread; // empty: the point is read
    };
    // The case with a pattern of the file shows that the pattern has the last word: 2023/06/10
    // would be read under any locale without it, but "dd/mm/yyyy" does not fit and the file is
    // refused. In the MapSource and KML cases a single date is spoilt among five, and the readable
    // points are dropped with it.
    const Case cases[] = {
        {"MapSource", german, &Imp_MapSource_Trk,
         fixture(QStringLiteral("flight.txt")).replace("10/06/2023 10:12:49", "June 10th 10:12:49"),
         QStringLiteral("June 10th 10:12:49")},
        {"GPS Utility, day first", japanese, &Imp_GPSU_Trk, QByteArray(gpsu).replace("DATE", "10/06/2023"),
         QStringLiteral("10/06/2023")},
        {"GPS Utility, day first", chinese, &Imp_GPSU_Trk, QByteArray(gpsu).replace("DATE", "10/06/2023"),
         QStringLiteral("10/06/2023")},
        {"GPS Utility, day first", persian, &Imp_GPSU_Trk, QByteArray(gpsu).replace("DATE", "10/06/2023"),
         QStringLiteral("10/06/2023")},
        {"GPS Utility, a month name", arabic, &Imp_GPSU_Trk, QByteArray(gpsu).replace("DATE", "10-Juni-2023"),
         QStringLiteral("10-Juni-2023")},
        {"GPS Utility, the locale's form with its marks", arabic, &Imp_GPSU_Trk,
         QByteArray(gpsu).replace("DATE", arabicMarks.toUtf8()), QString()},
        {"GPS Utility, the locale's form in its digits", arabic, &Imp_GPSU_Trk,
         QByteArray(gpsu).replace("DATE", arabicDigits.toUtf8()), QString()},
        {"GPS Utility, a pattern of the file", german, &Imp_GPSU_Trk,
         "S DateFormat=dd/mm/yyyy\r\n" + QByteArray(gpsu).replace("DATE", "2023/06/10"), QStringLiteral("2023/06/10")},
        {"Garmin text", japanese, &Imp_Garmin_Trk, QByteArray(garmin).replace("DATE", "10/06/2023"),
         QStringLiteral("10/06/2023")},
        {"KML", german, &Imp_KML_Trk,
         fixture(QStringLiteral("flight_oneline.kml")).replace("2023-06-10T10:12:44Z", "10.06.2023T10:12:44Z"),
         QStringLiteral("10.06.2023T10:12:44Z")},
    };
    for (const Case& c : cases) {
        LocaleGuard locale(c.locale);
        const std::string what = std::string(c.what) + " under " + c.locale.name().toStdString();
        MemorySink sink;
        const ImportOutcome o = c.reader(c.bytes, flightContext(QStringLiteral("flight.txt")), sink, {});
        // A readable date leaves nothing more to check than the single stored point, so the loop
        // goes on before the checks of the refusal.
        if (c.unread.isEmpty()) {
            EXPECT_FALSE(o.failed) << what << ": " << (o.message ? o.message->text.toStdString() : std::string());
            EXPECT_EQ(sink.rows.size(), 1u) << what;
            continue;
        }
        EXPECT_TRUE(o.failed) << what;
        EXPECT_EQ(o.rowsAdded, 0) << what;
        ASSERT_TRUE(o.message) << what;
        // The sentence names the file from the context, so the name is flight.txt even for the KML
        // and Garmin bytes.
        EXPECT_EQ(o.message->text, QStringLiteral("The dates of the file flight.txt are in no date form this program "
                                                  "reads; the first it cannot read is \"%1\".")
                                       .arg(c.unread))
            << what;
        EXPECT_EQ(o.message->title, appTitle()) << what;
    }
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
    // The window starts five minutes before take-off: 10:05:00 gives 10:00:00 local, which is
    // 08:00:00 in the UTC times of the file. The end is the finish of 12:20:00 plus five minutes,
    // 12:25:00 local or 10:25:00 UTC.
    ctx.takeOffText = QStringLiteral("10:05:00");
    MemorySink sink;
    const ImportOutcome o = Imp_Gac(file, ctx, sink);
    EXPECT_EQ(o.recordCount, 4);
    const auto rows = sink.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].time, trackSeconds({2023, 6, 10}, 10 * 3600));
    // 5913500S is 59 degrees and 13.500 minutes, 59 + 13.5 / 60 = 59.225, negative for south.
    // 01752300W gives 17 + 52.3 / 60 = 17.871667, negative for west.
    EXPECT_NEAR(rows[0].latitude, -59.225, 1e-9);
    EXPECT_NEAR(rows[0].longitude, -17.871667, 1e-6);
    EXPECT_EQ(rows[0].altitude, 145); // a .GAC file holds feet
    EXPECT_EQ(rows[1].time, trackSeconds({2023, 6, 10}, 12 * 3600 + 1500));
}

// A complete record has 35 characters and the second one stops after 30, so its last altitude is
// missing. The first record is valid, yet the run must report no added rows: a file is imported
// whole or not at all. The error box carries the reader's name as its title and is marked for the
// log.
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

// The context is dated a day after the file. Each of three readers is run with both answers, since
// the question must be the same sentence and the answer must decide alone between five rows and
// none.
TEST(TrackReaders, FileDatedOtherwiseAsksFirst)
{
    ImportContext ctx = flightContext(QStringLiteral("flight.igc"));
    // Both dates move together, so that the file's date is the one thing that differs.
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
            EXPECT_EQ(asked, QStringLiteral("The file is dated %1 and the test %2. Import anyway?")
                                 .arg(shownDate(QDate(2023, 6, 10)), shownDate(QDate(2023, 6, 11))))
                << c.file;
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
    // In the first document 12:12:34+02:00 is 10:12:34 UTC, the fraction of 39.750 is dropped, and
    // the second point has no elevation and takes over the 150 ft before it. In the last, two
    // neighbouring points share a time and the first one stays: 123 m is 403.5 ft, stored as 404,
    // and the 1 m of the second is gone.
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
        // The sizes are compared first because a way point or route point stored by mistake would
        // make the row list longer than the expected times.
        ASSERT_EQ(rows.size(), c.times.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].time, c.times[i]) << c.what;
            EXPECT_EQ(rows[i].altitude, c.altitudes[i]) << c.what;
        }
    }
}

// The files GPX writers and loggers make are read straight from their bytes:
// QXmlStreamReader, which any comment calls in, reads them several times
// slower.
TEST(TrackReaders, CommonGpxFilesTakeTheByteParser)
{
    for (const char* file : {"flight11.gpx", "flight10.gpx"}) {
        const QByteArray bytes = fixture(QLatin1String(file));
        EXPECT_EQ(gpxParserFor(bytes), GpxParser::Bytes) << file;
        // The added comment is the smallest change that sends a file the other way, and shows that
        // the first answer depends on the content and is not a constant.
        EXPECT_EQ(gpxParserFor(QByteArray(bytes).replace("<trk>", "<!-- a note --><trk>")), GpxParser::Xml) << file;
    }
}

// Four separate rules of the GPX reader: the time shift for files written by CanWay, the test date
// that must match, a time already stored, and the report of a document that is not well-formed.
TEST(TrackReaders, GpxCanWayTestDateAndErrors)
{
    QByteArray canWay = fixture(QStringLiteral("flight10.gpx"));
    // The replaced text includes the opening quote, so the writer's name starts with CanWay as the
    // reader looks for it. The rest of the old creator value stays behind it.
    canWay.replace("creator=\"GPSBabel", "creator=\"CanWay 2.1");
    ImportContext ctx = flightContext();
    ctx.leapSeconds = 18;
    MemorySink sink;
    ImportOutcome o = Imp_GPX_Trk(canWay, ctx, sink);
    EXPECT_TRUE(o.canWay);
    ASSERT_EQ(sink.list().size(), 5u);
    // Counted in whole days of 86400 s, this value leaves 43933 s, which is 12:12:13. That is 21 s
    // before the first fix at 12:12:34: the 18 leap seconds of the context and 3 s more that a
    // CanWay file is moved.
    EXPECT_EQ(sink.list()[0].time, 1055333533);

    // The test's date differs from the date box: nothing is kept.
    ctx = flightContext();
    // Only the test's date is moved here, while the date box keeps the flight's day, so the two
    // disagree with each other and not with the file.
    ctx.testDate = QDate(2023, 6, 9);
    MemorySink other;
    EXPECT_EQ(Imp_GPX_Trk(fixture(QStringLiteral("flight11.gpx")), ctx, other).rowsAdded, 0);
    EXPECT_TRUE(other.rows.empty());

    // A point already stored ends the import, naming it in words.
    MemorySink twice;
    // Seeds the sink with the third fix. The reader gets to point 3, finds its time taken and
    // reports no added rows, although the two points before it were free. The message gives the
    // local time, 12:12:44, not the 10:12:44 of the file.
    twice.rows[fixTime(2)] = {};
    o = Imp_GPX_Trk(fixture(QStringLiteral("flight11.gpx")), flightContext(), twice);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.rowsAdded, 0);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->title, appTitle());
    EXPECT_EQ(o.message->text.toStdString(), "The time 12:12:44 of point 3 (line 25) of the file flight is stored "
                                             "already for this competitor in this test; the file is not imported.");

    // Not well-formed: the parser's message and line.
    MemorySink broken;
    // The trkpt is still open when the end tag of trk arrives, so the error belongs to the fourth
    // line. Only the start of the text and the line are compared, since the middle is the XML
    // parser's own wording.
    o = Imp_GPX_Trk("<gpx>\n<trk>\n<trkpt lat=\"1\" lon=\"2\">\n</trk>", flightContext(), broken);
    EXPECT_TRUE(o.failed);
    ASSERT_TRUE(o.message);
    EXPECT_TRUE(o.message->text.startsWith(QStringLiteral("321  Invalid file format: "))) << o.message->text.toStdString();
    EXPECT_TRUE(o.message->text.contains(QStringLiteral("(line 4)"))) << o.message->text.toStdString();
    // Counts attempts, not rows: the document is found broken before anything is offered to the
    // sink.
    EXPECT_EQ(broken.calls, 0);
}

// Every form a GPX document may take reads alike: the same three points
// (or, with CanWay as the writer, the same points 3 s earlier), and a
// document that is not well-formed ends with the parser's own message and
// line, as one bare QXmlStreamReader pass over it finds them (an element
// inside a point's ele or time, well-formed as it is, ends so too). Each
// document is read twice: as it stands and with a comment that hands it to
// QXmlStreamReader, so both parsers must read it alike. A point whose
// elevation is written with a decimal comma is kept without an altitude
// and counted as one whose elevation is unreadable; a document whose point
// repeats the time of one not next to it is refused naming both, and keeps
// nothing.
TEST(TrackReaders, GpxDocumentsOfEveryFormReadAlike)
{
    const QByteArray points =
        "<trkpt lat=\"59.225\" lon=\"17.871666667\"><ele>45.7</ele><time>2023-06-10T10:12:34Z</time></trkpt>\n"
        "<trkpt lat=\"59.225\" lon=\"17.87\"><ele>45.7</ele><time>2023-06-10T10:12:39Z</time></trkpt>\n"
        "<trkpt lat=\"59.225\" lon=\"17.87\"><time>2023-06-10T10:12:44Z</time></trkpt>\n";
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray open = "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><trkseg>\n";
    const QByteArray close = "</trkseg></trk></gpx>\n";
    const QByteArray plain = declaration + open + points + close;
    // Replaces every occurrence, and returns the common document unchanged if the text is not
    // found. A case with a mistyped search text would therefore pass as another copy of the common
    // form.
    auto with = [&](const char* from, const char* to) { return QByteArray(plain).replace(from, to); };

    // A document and how it must end. The defaults describe an ordinary success, so most cases
    // give just a name, the bytes and the CanWay flag. textError takes precedence over refusal in
    // the loop below, and the two point numbers count from 0, with -1 for none.
    struct Case {
        const char* what;
        QByteArray body;
        bool canWay;
        const char* textError = nullptr; // an element where a value's text was expected: the line
        int textErrorLine = 0;
        int skipped = -1;                // the point skipped for an impossible position
        const char* refusal = nullptr;   // the refusal of the whole file
        int noElevation = -1;            // the point kept without its unreadable elevation
    };
    // The cases with fractions use 39.9996 and 44.9999999 because rounding would move them to the
    // next second and cutting does not. Of the odd elevations, 4.57E1 is a number and gives the
    // usual 150 ft; the comma, letters, blanks, unit and empty forms are not, and cost the second
    // point its altitude but not its place.
    const Case cases[] = {
        {"the common form", plain, false},
        {"no declaration, a byte order mark, single quotes, CR LF",
         "\xEF\xBB\xBF" + QByteArray(open + points + close).replace('"', '\'').replace("\n", "\r\n"), false},
        {"declaration without encoding, standalone",
         with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version='1.0' standalone='yes' ?>"), false},
        {"another encoding named", with("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""), false},
        {"a name in UTF-8, a comment, CDATA, references",
         with("<trk>", "<trk><name>\xC3\x85re &amp; Ume\xC3\xA5 &#65;</name><!-- logged --><desc><![CDATA[<b>]]></desc>"),
         false},
        {"prefixed extensions and schema attributes",
         with("xmlns=\"http://www.topografix.com/GPX/1/1\"",
              "xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\" "
              "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 gpx.xsd\" xml:lang=\"sv\"")
             .replace("</ele>", "</ele><extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr>"
                                "</gpxtpx:TrackPointExtension></extensions>"),
         false},
        {"a prefixed gpx namespace", with("<trk><trkseg>", "<g:trk xmlns:g=\"urn:g\"><trkseg>").replace("</trkseg></trk>", "</trkseg></g:trk>"), false},
        {"blanks around values and inside tags",
         with("<ele>45.7</ele>", "<ele >\n 45.7 \n</ele >").replace("<time>2023-06-10T10:12:39Z", "<time>\n  2023-06-10T10:12:39Z  "),
         false},
        {"a DOCTYPE", with("<gpx ", "<!DOCTYPE gpx>\n<gpx "), false},
        {"a processing instruction", with("<trk>", "<?app keep?><trk>"), false},
        {"written by CanWay", with("creator=\"test\"", "creator=\"CanWay 2.1\""), true},
        {"CanWay in single quotes", with("creator=\"test\"", "creator='CanWay'"), true},
        {"a prefixed creator is not the writer",
         with("creator=\"test\"", "creator=\"test\" xmlns:c=\"urn:c\" c:creator=\"CanWay\""), false},
        {"ele and time of another namespace or inside extensions are not the point's",
         with("<time>2023-06-10T10:12:44Z</time></trkpt>",
              "<x:ele xmlns:x=\"urn:x\">999</x:ele><time>2023-06-10T10:12:44Z</time><extensions><ele>998</ele>"
              "<x:time xmlns:x=\"urn:x\">2023-06-10T10:12:45Z</x:time><time>2023-06-10T10:12:46Z</time></extensions></trkpt>"),
         false},
        {"a fraction of a second is cut, not rounded",
         with("10:12:39Z", "10:12:39.9996Z").replace("2023-06-10T10:12:44Z", "2023-06-10T12:12:44.9999999+02:00"), false},
        {"a fraction of a second is cut after a blank for \"T\"",
         with("2023-06-10T10:12:39Z", "2023-06-10 10:12:39.9996Z")
             .replace("2023-06-10T10:12:44Z", "2023-06-10 12:12:44.9999999+02:00"),
         false},
        {"a position attribute of another namespace is not the point's",
         with("<trkpt lat=\"59.225\" lon=\"17.871666667\">",
              "<trkpt a:lat=\"45\" lat=\"59.225\" a:lon=\"2\" lon=\"17.871666667\" xmlns:a=\"urn:a\">"),
         false},
        {"an elevation with a decimal comma: the point is kept without it",
         with("<ele>45.7</ele><time>2023-06-10T10:12:39Z", "<ele>45,700</ele><time>2023-06-10T10:12:39Z"), false,
         nullptr, 0, -1, nullptr, 1},
        // Every unreadable elevation alike.
        {"an elevation of letters", with("<ele>45.7</ele><time>2023-06-10T10:12:39Z", "<ele>abc</ele><time>2023-06-10T10:12:39Z"),
         false, nullptr, 0, -1, nullptr, 1},
        {"an empty elevation", with("<ele>45.7</ele><time>2023-06-10T10:12:39Z", "<ele></ele><time>2023-06-10T10:12:39Z"),
         false, nullptr, 0, -1, nullptr, 1},
        {"an empty elevation element", with("<ele>45.7</ele><time>2023-06-10T10:12:39Z", "<ele/><time>2023-06-10T10:12:39Z"),
         false, nullptr, 0, -1, nullptr, 1},
        {"an elevation of blanks", with("<ele>45.7</ele><time>2023-06-10T10:12:39Z", "<ele> \n </ele><time>2023-06-10T10:12:39Z"),
         false, nullptr, 0, -1, nullptr, 1},
        {"an elevation with a unit", with("<ele>45.7</ele><time>2023-06-10T10:12:39Z", "<ele>45.7 m</ele><time>2023-06-10T10:12:39Z"),
         false, nullptr, 0, -1, nullptr, 1},
        {"an elevation with an exponent", with("<ele>45.7</ele><time>2023-06-10T10:12:39Z", "<ele>4.57E1</ele><time>2023-06-10T10:12:39Z"),
         false},
        {"a time in no date form", with("2023-06-10T10:12:39Z", "10.06.2023 10:12:39"), false, nullptr, 0, -1,
         "The dates of the file flight are in no date form this program reads; the first it cannot read is "
         "\"10.06.2023 10:12:39\"."},
        {"a time repeating a point not next to it", with("10:12:44Z", "10:12:34Z"), false, nullptr, 0, -1,
         "Point 3 (line 6) of the file flight repeats the time 12:12:34 of point 1 (line 4); the file is not imported."},
        // Not well-formed.
        {"an end tag of another name", with("</gpx>", "</gpxx>"), false},
        {"an undeclared prefix", with("<trkseg>", "<x:trkseg>").replace("</trkseg>", "</x:trkseg>"), false},
        {"an attribute twice", with("lon=\"17.87\">", "lon=\"17.87\" lon=\"17.88\">"), false},
        {"attributes without a blank between", with("lat=\"59.225\" lon=\"17.87\"", "lat=\"59.225\"lon=\"17.87\""), false},
        {"'<' in a value", with("creator=\"test\"", "creator=\"a<b\""), false},
        {"an undeclared entity", with("<trk>", "<trk><name>&nbsp;</name>"), false},
        {"\"]]>\" in text", with("<trk>", "<trk><name>a]]>b</name>"), false},
        {"a control character", with("<trk>", "<trk><name>a\x01</name>"), false},
        {"a byte that is no UTF-8", with("<trk>", "<trk><name>\xFF</name>"), false},
        {"the end missing", plain.left(plain.size() - 20), false},
        {"a second root", plain + "<gpx/>\n", false},
        {"text after the root", plain + "x\n", false},
        {"the declaration after a blank", " " + plain, false},
        {"a prefix bound to the xml namespace",
         with("<gpx ", "<gpx xmlns:a=\"http://www.w3.org/XML/1998/namespace\" "), false},
        {"a prefix bound to the xmlns namespace", with("<gpx ", "<gpx xmlns:a=\"http://www.w3.org/2000/xmlns/\" "), false},
        {"a child inside a time", with("<time>2023-06-10T10:12:44Z</time>", "<time>2023-06-10T10:12:44Z<x/></time>"), false,
         "Expected character data.", 6},
        {"a child inside an elevation", with("<ele>45.7</ele>", "<ele>45.7<x/></ele>"), false, "Expected character data.", 4},
    };
    for (const Case& form : cases) {
        // The comment keeps every line where it was.
        const QByteArray throughXml = QByteArray(form.body).insert(form.body.indexOf("<trkpt"), "<!---->");
        // If the inserted comment no longer led to QXmlStreamReader, both readings below would
        // take the same way and the comparison would prove nothing.
        ASSERT_EQ(gpxParserFor(throughXml), GpxParser::Xml) << form.what;
        for (const QByteArray* read : {&form.body, &throughXml}) {
            const QByteArray& body = *read;
            SCOPED_TRACE(&body == &form.body ? "as it stands" : "through QXmlStreamReader");
            // A copy of the case with the body exchanged, so the checks below need not know which
            // of the two readings they judge.
            const Case c{form.what,         body,         form.canWay,  form.textError, form.textErrorLine,
                         form.skipped,      form.refusal, form.noElevation};
            // Reads the document to its end with no interest in its content. What remains in the
            // reader afterwards, an error text and a line or no error, is the reference for the
            // import.
            QXmlStreamReader bare(c.body);
            while (!bare.atEnd())
                bare.readNext();
            MemorySink sink;
            const ImportOutcome o = Imp_GPX_Trk(c.body, flightContext(), sink);
            // Covers two kinds of failure: bytes that are not well-formed, and well-formed ones
            // with an element where the text of a time or elevation belongs. The bare pass does
            // not notice the second kind, so the table gives its text and line.
            if (bare.hasError() || c.textError) {
                EXPECT_TRUE(o.failed) << c.what;
                ASSERT_TRUE(o.message) << c.what;
                EXPECT_EQ(o.message->text, QStringLiteral("321  Invalid file format: %1 (line %2)")
                                               .arg(c.textError ? QString::fromLatin1(c.textError) : bare.errorString())
                                               .arg(c.textError ? c.textErrorLine : bare.lineNumber()))
                    << c.what;
                // A fault anywhere in the document must keep even the points before it away from
                // the sink, and not just out of the count.
                EXPECT_EQ(sink.calls, 0) << c.what;
                continue;
            }
            if (c.refusal) {
                EXPECT_TRUE(o.failed) << c.what;
                EXPECT_EQ(o.rowsAdded, 0) << c.what;
                ASSERT_TRUE(o.message) << c.what;
                EXPECT_EQ(o.message->text.toStdString(), c.refusal) << c.what;
                EXPECT_EQ(o.message->title, appTitle()) << c.what;
                continue;
            }
            EXPECT_FALSE(o.failed) << c.what << ": " << (o.message ? o.message->text.toStdString() : std::string());
            EXPECT_EQ(o.canWay, c.canWay) << c.what;
            EXPECT_EQ(o.recordCount, 3) << c.what;
            EXPECT_EQ(o.impossiblePositions, c.skipped >= 0 ? 1 : 0) << c.what;
            EXPECT_EQ(o.unreadElevations, c.noElevation >= 0 ? 1 : 0) << c.what;
            const auto rows = sink.list();
            ASSERT_EQ(rows.size(), c.skipped >= 0 ? 2u : 3u) << c.what;
            // No leap seconds are given here, so a file written by CanWay differs by its 3 s
            // alone.
            const int shift = c.canWay ? 3 : 0;
            // Runs apart from the point number k: a skipped point takes no row, and the rows after
            // it move up by one.
            std::size_t row = 0;
            for (int k = 0; k < 3; ++k) {
                if (k == c.skipped)
                    continue;
                EXPECT_EQ(rows[row].time, fixTime(k) - shift) << c.what << " point " << k;
                // When the second point's elevation is unreadable, the third point, which has
                // none, is still expected at 150. The altitude carried forward is the last one
                // that could be read, not the filler 99999.
                EXPECT_EQ(rows[row].altitude, k == c.noElevation ? 99999 : 150) << c.what << " point " << k;
                // Compared almost to the last bit, unlike the 1e-6 used elsewhere, because both
                // parsers must turn the same digits into the same number.
                EXPECT_DOUBLE_EQ(rows[row].latitude, 59.225) << c.what << " point " << k;
                ++row;
            }
            // The first point is the one written with nine decimals; the other two have 17.87.
            EXPECT_DOUBLE_EQ(rows[0].longitude, 17.871666667) << c.what;
        }
    }
}

// ---- NMEA

TEST(TrackReaders, NmeaFixesStartTimeAndBadSentences)
{
    // Four of these five lines count as records; the GGA sentence does not. The first two fall in
    // the same second, 10:12:34, and give one row. The third has no fix and is counted as skipped.
    // The fourth and fifth share a time, but the row comes from the RMC sentence, as its southern
    // latitude shows.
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
    // The field 0812.3456 is 8 degrees and 12.3456 minutes in nautical notation, not a decimal
    // number of degrees. West and south turn the sign, as the next row shows.
    EXPECT_NEAR(rows[0].longitude, 8 + 12.3456 / 60, 1e-9);
    EXPECT_NEAR(rows[1].latitude, -59.225, 1e-9);
    EXPECT_NEAR(rows[1].longitude, -(15 + 12.3456 / 60), 1e-9);
    // The GGA sentence of the same second has an altitude of 45.7, but the reader does not join it
    // to the point, which keeps the filler.
    EXPECT_EQ(rows[1].altitude, 99999);

    ImportContext noStart = flightContext();
    // Without a take-off time there is no window to compare the points with, so the reader must
    // stop before it offers any of them to the sink.
    noStart.takeOffText.clear();
    MemorySink none;
    o = Imp_NMEA_Trk(file, noStart, none);
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->title, QStringLiteral("Error on Importing NMEA Trk."));
    EXPECT_EQ(o.message->text, QStringLiteral("Start time is missing.\nTry to optimize or recalculate start time."));
    EXPECT_EQ(none.calls, 0);

    // A letter in the time, an empty latitude and a sentence that ends after the latitude. They
    // are appended to the good sentences, so a run that kept what it had read so far would report
    // added rows.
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

// Checks that the conversion to local time carries over midnight before the window and the date
// are compared. The same two fixes are read from NMEA, where each sentence has its own date, and
// from Garmin text with month names.
TEST(TrackReaders, UtcPlusTenAcrossUtcMidnight)
{
    // Fixes 23:55-00:05 UTC for a flight 09:50-10:10 local (UTC +10) on the
    // 11th: the fixes before UTC midnight belong to the flight as well.
    ImportContext ctx = flightContext();
    ctx.flightDate = ctx.testDate = QDate(2023, 6, 11);
    ctx.takeOffText = QStringLiteral("09:50:00");
    ctx.finishText = QStringLiteral("10:10:00");
    // The offset turns 23:55 UTC on the 10th into 09:55 on the 11th and 00:05 into 10:05. With the
    // five minutes added on both sides the window is 09:45 to 10:15, so both fixes lie inside once
    // the day is carried.
    ctx.utcLocalDiff = 10;
    const QByteArray nmea = "$GPRMC,235500,A,5913.500,N,01752.300,E,,,100623,,\r\n"
                            "$GPRMC,000500,A,5913.500,N,01752.300,E,,,110623,,\r\n";
    MemorySink sink;
    ImportCallbacks cb;
    // Agrees to a possible question about the file's date, since the first sentence names the 10th
    // while the test is on the 11th. The Garmin run below passes no callbacks and must store both
    // points without asking.
    cb.confirm = [](const QString&, const QString&) { return true; };
    Imp_NMEA_Trk(nmea, ctx, sink, cb);
    ASSERT_EQ(sink.rows.size(), 2u);
    // 9 * 3600 + 3300 seconds is 09:55:00 on the 11th, so the stored date is the local one and not
    // the date written in the sentence.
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

// The first part rearranges the one-line file to show where the reader stops and how it takes an
// altitude from the text. The second part checks that a time met twice refuses the file.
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

    // An already stored placemark, or one repeating the time of a placemark
    // not next to it, ends the import in words naming the placemarks and
    // their lines, and keeps nothing.
    struct Repeat {
        const char* what;
        QByteArray doc;
        bool storedBefore;
        const char* text;
    };
    const Repeat repeats[] = {
        {"stored before", fixture(QStringLiteral("flight_oneline.kml")), true,
         "The time 12:12:39 of point 2 (line 1) of the file flight.kml is stored already for this competitor in "
         "this test; the file is not imported."},
        {"a repeat of the first", fixture(QStringLiteral("flight_lines.kml")).replace("10:12:49Z", "10:12:34Z"), false,
         "Point 4 (line 9) of the file flight.kml repeats the time 12:12:34 of point 1 (line 6); the file is not "
         "imported."},
    };
    for (const Repeat& r : repeats) {
        MemorySink stored;
        // The seed stands for a row of an earlier import. It is left in the sink afterwards, which
        // is why the count of added rows is checked and not the size of the sink.
        if (r.storedBefore)
            stored.rows[fixTime(1)] = {};
        o = Imp_KML_Trk(r.doc, flightContext(QStringLiteral("flight.kml")), stored);
        EXPECT_TRUE(o.failed) << r.what;
        EXPECT_EQ(o.rowsAdded, 0) << r.what;
        ASSERT_TRUE(o.message) << r.what;
        EXPECT_EQ(o.message->text.toStdString(), r.text) << r.what;
        EXPECT_EQ(o.message->title, appTitle()) << r.what;
    }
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
    // The fourth case turns the units line into another kind of line, so the points come before
    // any units are known; it ends with the same sentence as units that are not supported. The
    // Garmin reader takes degrees and minutes but not seconds, although the GPS Utility reader
    // does.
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
        // These refusals are plain advice to the user, shown without an icon and not logged, in
        // contrast to the error boxes for damaged lines.
        EXPECT_EQ(o.message->icon, MsgIcon::None) << c.what;
        EXPECT_FALSE(o.message->logged) << c.what;
    }
}

// One point in each notation the three text readers take, with the decimal degrees it must give.
// Signs, hemispheres, leading zeros and the decimal comma are spread over the cases.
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
    // Minutes and seconds are added as fractions: S59 12.345 is 59 + 12.345 / 60 = 59.20575, and
    // 13'30.0 is 13.5 / 60 = 0.225. The Garmin notation runs degrees and minutes together, so
    // S3330.7400 is 33 + 30.74 / 60 = 33.5123. Without a units line N59.20576 is taken as degrees.
    // Month names are read in small letters too.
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
        // The files hold a single point each, so a size other than 1 means that a header line was
        // taken for a point or the point fell outside the window.
        ASSERT_EQ(sink.rows.size(), 1u) << c.what;
        const TrackPoint p = sink.list()[0];
        EXPECT_EQ(p.time, fixTime(0)) << c.what;
        EXPECT_NEAR(p.latitude, c.lat, 1e-6) << c.what;
        EXPECT_NEAR(p.longitude, c.lon, 1e-6) << c.what;
        EXPECT_EQ(p.altitude, 99999) << c.what;
    }
}

// A degree, minute or second field of a text track point (GPS Utility, and
// so the Garmin text log and MapSource), or a part of its time, that is not
// all digits, or a GPS Utility date with a tab or a NUL among its digits (a NUL byte, a tab, a letter, a sign, a blank that moves the
// fields after it or ends the time early) makes its line unreadable: the
// import ends with error 13 naming the line and keeps nothing, never reads
// the digits before the fault.
TEST(TrackReaders, TextFieldsOfOtherThanDigitsEndTheRun)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QByteArray dm = fixture(QStringLiteral("flight_gpsu.txt"));
    const QByteArray dms = "S DateFormat=yyyy.mm.dd\r\nU  LAT LON DMS\r\nF Time Date Latitude Longitude\r\n"
                           "T 10:12:34 2023.06.10 N59\xb0" "13'30.0 E017\xb0" "52'18.0\r\n";
    const QByteArray deg = "U  LAT LON DEG\r\nF Latitude Longitude Date Time\r\nT 59.225 17.871666667 10/06/2023 10:12:34\r\n";
    const QByteArray garmin = fixture(QStringLiteral("flight_garmin.trk"));
    const QByteArray mapSource = fixture(QStringLiteral("flight.txt"));
    // The file, a piece of it, its damaged replacement and the line that the error must name. The
    // reader defaults to the GPS Utility one, which most cases use.
    struct Case {
        const char* what;
        QByteArray file;
        QByteArray good;
        QByteArray bad;
        int line;
        TrackReader reader = &Imp_GPSU_Trk;
    };
    // Replacements with a NUL give their length, because the constructor from a plain literal
    // would stop at that byte. Several keep the field as long as it was, so the fault cannot be
    // found by counting characters. The literals are split so that a following digit is not taken
    // into the escape.
    const Case cases[] = {
        {"a NUL in the latitude's degrees", dm, "N59\xb0" "13.540", QByteArray("N\x00" "9\xb0" "13.540", 10), 11},
        {"a letter in the latitude's degrees", dm, "N59\xb0" "13.540", "N5O\xb0" "13.540", 11},
        {"a blank among the latitude's degrees", dm, "N59\xb0" "13.540", "N5 \xb0" "13.540", 11},
        {"a blank among the longitude's degrees", dm, "E017\xb0" "52.320", "E0 7\xb0" "52.320", 9},
        {"Garmin text, a blank among the latitude's degrees", garmin, "N5913.5100", "N5 13.5100", 10, &Imp_Garmin_Trk},
        {"a NUL in the latitude's minutes", dm, "N59\xb0" "13.500", QByteArray("N59\xb0" "1\x00" ".500", 10), 7},
        {"a NUL in the longitude's degrees", dm, "E017\xb0" "52.320", QByteArray("E0\x00" "7\xb0" "52.320", 11), 9},
        {"a blank in the longitude's minutes", dm, "E017\xb0" "52.320", "E017\xb0" "5+.320", 9},
        {"no minutes", dm, "N59\xb0" "13.520", "N59\xb0", 9},
        {"a NUL in the seconds", dms, "13'30.0", QByteArray("13'3\x00" ".0", 7), 4},
        {"a NUL in the minutes of seconds' notation", dms, "52'18.0", QByteArray("5\x00" "'18.0", 6), 4},
        {"a NUL in decimal degrees", deg, "59.225", QByteArray("59.2\x00" "5", 6), 3},
        {"Garmin text, a NUL in the latitude's degrees", garmin, "N5913.5100", QByteArray("N\x00" "913.5100", 10), 10,
         &Imp_Garmin_Trk},
        {"Garmin text, a letter in the longitude's minutes", garmin, "E01752.3300", "E017S2.3300", 12, &Imp_Garmin_Trk},
        {"MapSource, a NUL in the latitude's degrees", mapSource, "N59 13.510", QByteArray("N\x00" "9 13.510", 10), 13,
         &Imp_MapSource_Trk},
        {"MapSource, a letter in the longitude's minutes", mapSource, "E17 52.330", "E17 5O.330", 15, &Imp_MapSource_Trk},
        {"a tab among the latitude's degrees", dm, "N59\xb0" "13.540", "N5\t\xb0" "13.540", 11},
        {"a tab in the longitude's minutes", dm, "E017\xb0" "52.340", "E017\xb0" "52.3\t0", 11},
        {"a blank among the time's minutes", dm, "10:12:54", "10:1 :54", 11},
        {"a blank ending the time's seconds", dm, "10:12:54", "10:12:5 ", 11},
        {"a NUL in the time's minutes", dm, "10:12:54", QByteArray("10:1\x00:54", 8), 11},
        {"a tab in the time's seconds", dm, "10:12:54", "10:12:\t4", 11},
        {"a tab among the time's hours", dm, "10:12:54", "1\t:12:54", 11},
        {"Garmin text, a NUL in the time's seconds", garmin, "10:12:39", QByteArray("10:12:3\x00", 8), 10,
         &Imp_Garmin_Trk},
        {"MapSource, a blank among the time's minutes", mapSource, "10:12:39", "10:1 :39", 13, &Imp_MapSource_Trk},
        {"a NUL among the date's digits", dm, "10/06/2023 10:12:54", QByteArray("10/0\x00/2023 10:12:54", 19), 11},
        {"a tab among the date's digits", dm, "10/06/2023 10:12:44", "10/06/2\t23 10:12:44", 9},
        {"a NUL ending the date's year", dms, "2023.06.10", QByteArray("2023.06.1\x00", 10), 4},
        {"a tab among the date's digits, no date pattern", deg, "10/06/2023", "10/0\t/2023", 3},
    };
    for (const Case& c : cases) {
        // The replacement below acts on every match. A piece found twice would damage two lines,
        // and one not found would leave the file good; both would make the expected line
        // meaningless.
        ASSERT_EQ(c.file.count(c.good), 1) << c.what;
        MemorySink sink;
        const ImportOutcome o = c.reader(QByteArray(c.file).replace(c.good, c.bad), flightContext(), sink, {});
        EXPECT_TRUE(o.failed) << c.what;
        EXPECT_EQ(o.rowsAdded, 0) << c.what;
        ASSERT_TRUE(o.message) << c.what;
        EXPECT_EQ(o.message->text.toStdString(), QStringLiteral("13  Type mismatch (line %1)").arg(c.line).toStdString()) << c.what;
        // The readers sign the title with their own names, so just the part they share is
        // compared.
        EXPECT_TRUE(o.message->title.startsWith(QStringLiteral("frmImpTrk_Dll/Imp_"))) << c.what;
    }
}

// A MapSource point's line without its position field (or without any
// field) ends the import naming the line, as the reader's other faults do.
TEST(TrackReaders, AMapSourcePointWithoutItsFieldsNamesItsLine)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QByteArray mapSource = fixture(QStringLiteral("flight.txt"));
    const qsizetype at = mapSource.indexOf("Trackpoint\tN59 13.510 E17 52.310");
    ASSERT_GE(at, 0);
    const QByteArray point = mapSource.mid(at, mapSource.indexOf("\r\n", at) - at);
    // The first line has no field after its name. The second has the date where the position
    // belongs, so one field is too few although the line is not empty.
    for (const QByteArray& bad : {QByteArray("Trackpoint"), QByteArray("Trackpoint\t10/06/2023 10:12:39 ")}) {
        MemorySink sink;
        const ImportOutcome o = Imp_MapSource_Trk(QByteArray(mapSource).replace(point, bad), flightContext(), sink, {});
        EXPECT_TRUE(o.failed) << bad.constData();
        EXPECT_EQ(o.rowsAdded, 0);
        ASSERT_TRUE(o.message);
        EXPECT_EQ(o.message->text.toStdString(), "9  Subscript out of range (line 13)") << bad.constData();
    }
}

// Two runs. The first shows what the Garmin reader passes over quietly while it goes on: a
// repeated time, another day, a short line, a stored point. The second shows that any other
// refusal of the sink ends the run.
TEST(TrackReaders, TextReadersLeapSecondsDatesAndRepeats)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ImportContext ctx = flightContext();
    ctx.leapSeconds = 15;
    // The 15 seconds are taken off here because the switch is on as well.
    ctx.leapOn = true;
    const QByteArray trk = "U  LAT LON DM\r\n"
                           "T  N5913.5000 E01752.3000 10-JUN-23 10:12:49\r\n"
                           "T  N5913.5000 E01752.3000 10-JUN-23 10:12:49\r\n" // same time: one row
                           "T  N5913.5000 E01752.3000 11-JUN-23 10:12:49\r\n" // another date
                           "T  N5913.5000 E01752.3000\r\n";                   // too short
    MemorySink sink;
    sink.rows[fixTime(9)] = {}; // stored before: refused quietly
    // The added point is 10:13:34 less 15 s, 10:13:19 UTC or 12:13:19 local, 45 s after the first
    // fix and so the time seeded as fixTime(9). Unlike the GPX and KML readers, this one does not
    // end the import for it. Of five counted records one is stored.
    const ImportOutcome o = Imp_Garmin_Trk(trk + "T  N5913.5000 E01752.3000 10-JUN-23 10:13:34\r\n", ctx, sink);
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.recordCount, 5);
    EXPECT_EQ(o.rowsAdded, 1);
    EXPECT_EQ(sink.rows.count(fixTime(0)), 1u); // 10:12:49 less 15 leap seconds

    // A refused write other than a duplicate ends the run with the box.
    MemorySink failing;
    // Makes the sink refuse its second write with a database error. The first write had gone
    // through, yet the outcome must report no added rows.
    failing.failAt = 2;
    const ImportOutcome f = Imp_MapSource_Trk(fixture(QStringLiteral("flight.txt")), flightContext(), failing);
    EXPECT_TRUE(f.failed);
    EXPECT_EQ(f.rowsAdded, 0);
    ASSERT_TRUE(f.message);
    EXPECT_EQ(f.message->text, QStringLiteral("-2147467259  database is locked"));
}

// ---- Files of the library's track writers

namespace {

// Feeds a fixed list of points to the library's track writers through their cursor interface.
// first has to be called, and return true, before current is used, and current may not be used
// after next has returned false: the index is not checked against the list.
class Points : public tolvex::TrackSource {
public:
    explicit Points(std::vector<tolvex::TrackPoint> p) : m_points(std::move(p)) {}
    // Rewinds the cursor as well, so a source can be read a second time from its start.
    bool first() override { m_i = 0; return !m_points.empty(); }
    // Steps before it compares. On the last point the index moves to the size of the list and the
    // answer is false, which leaves nothing for current to return.
    bool next() override { return ++m_i < m_points.size(); }
    tolvex::TrackPoint current() const override { return m_points[m_i]; }

private:
    // The source's own copy, moved in by the constructor, so the caller's list stays usable. The
    // test needs it afterwards for its comparisons.
    std::vector<tolvex::TrackPoint> m_points;
    size_t m_i = 0;
};

} // namespace

// A round trip: points are written as GPX by the library and read back as an import, and must come
// out with the same seconds, places and whole feet. The library's KML has another layout than the
// one the import reads, and that difference is pinned here too.
TEST(TrackReaders, WrittenGpxReadsBackAndWrittenKmlIsRefused)
{
    // The second offset is not a whole number of hours. Writer and reader get the same value, one
    // to go from local time to UTC and the other to come back, so an offset cut to hours on one
    // side would move the times by 30 minutes.
    for (double offset : {2.0, 5.5}) {
        std::vector<tolvex::TrackPoint> pts;
        for (int k = 0; k < 5; ++k)
            pts.push_back({59.225 + k / 6000.0, 17.8716667 + k / 6000.0, double(fixTime(k)), 1500.0 + 10 * k});
        Points source(pts);
        const QString gpx = tolvex::gpxText(source, offset, QDateTime(QDate(2023, 6, 10), QTime(18, 0)), {});
        // Files written by this program should take the fast way, which is not a matter of course
        // since one comment in the output would change it.
        EXPECT_EQ(gpxParserFor(gpx.toUtf8()), GpxParser::Bytes) << offset;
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
            // The feet pass through metres in the file, 1500 ft being 457.2 m, and have to round
            // back to the same whole number. The written decimals must therefore be fine enough.
            EXPECT_EQ(rows[k].altitude, 1500 + 10 * k) << offset;
        }

        // A fresh source with its cursor at the start, since the GPX writer has run the first one
        // to its end.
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

// ---- Impossible positions, files without points

namespace {

// One damaged file of the impossible positions. Either file names a fixture or, with an empty
// name, text holds the whole file; the replacement is then made in whichever was taken.
struct Spoilt {
    const char* what;
    const char* format;
    const char* file;   // a fixture of five points, or inline text below
    QByteArray text;    // used when file is empty
    QByteArray good;    // the second point's text as it stands
    QByteArray bad;     // the same with one impossible value
};

} // namespace

// The second of five points gets one impossible value: that point alone is
// not stored, the run counts it and says so with the rows added.
TEST(TrackReaders, ImpossiblePositionsAreSkippedAndCounted)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom)); // the fixtures' dd/MM/yyyy
    // The inline files hold the common flight in notations that the fixtures do not use. A step of
    // 0.6 seconds of arc is 0.01 minute, so the points are the same as those of the other files.
    const QByteArray gpsuDms = "S DateFormat=yyyy.mm.dd\r\nU  LAT LON DMS\r\nF Time Date Latitude Longitude\r\n"
                               "T 10:12:34 2023.06.10 N59\xb0" "13'30.0 E017\xb0" "52'18.0\r\n"
                               "T 10:12:39 2023.06.10 N59\xb0" "13'30.6 E017\xb0" "52'18.6\r\n"
                               "T 10:12:44 2023.06.10 N59\xb0" "13'31.2 E017\xb0" "52'19.2\r\n"
                               "T 10:12:49 2023.06.10 N59\xb0" "13'31.8 E017\xb0" "52'19.8\r\n"
                               "T 10:12:54 2023.06.10 N59\xb0" "13'32.4 E017\xb0" "52'20.4\r\n";
    const QByteArray gpsuDeg = "U  LAT LON DEG\r\nF Latitude Longitude Date Time\r\n"
                               "T 59.225000 17.871667 10/06/2023 10:12:34\r\n"
                               "T 59.225167 17.871833 10/06/2023 10:12:39\r\n"
                               "T 59.225333 17.872000 10/06/2023 10:12:44\r\n"
                               "T 59.225500 17.872167 10/06/2023 10:12:49\r\n"
                               "T 59.225667 17.872333 10/06/2023 10:12:54\r\n";
    const QByteArray mapSourceDms = "Grid\tLat/Lon hddd\xb0mm'ss.s\"\r\n"
                                    "Trackpoint\tN59 13 30.0 E17 52 18.0\t10/06/2023 10:12:34\r\n"
                                    "Trackpoint\tN59 13 30.6 E17 52 18.6\t10/06/2023 10:12:39\r\n"
                                    "Trackpoint\tN59 13 31.2 E17 52 19.2\t10/06/2023 10:12:44\r\n"
                                    "Trackpoint\tN59 13 31.8 E17 52 19.8\t10/06/2023 10:12:49\r\n"
                                    "Trackpoint\tN59 13 32.4 E17 52 20.4\t10/06/2023 10:12:54\r\n";
    const QByteArray garminDeg = "U  LAT LON DEG\r\n"
                                 "T  N59.225000 E017.871667 10-JUN-23 10:12:34\r\n"
                                 "T  N59.225167 E017.871833 10-JUN-23 10:12:39\r\n"
                                 "T  N59.225333 E017.872000 10-JUN-23 10:12:44\r\n"
                                 "T  N59.225500 E017.872167 10-JUN-23 10:12:49\r\n"
                                 "T  N59.225667 E017.872333 10-JUN-23 10:12:54\r\n";
    // The comment sends the file to QXmlStreamReader, so a bad position is also tried with the
    // slower parser.
    const QByteArray gpxWithComment = fixture(QStringLiteral("flight11.gpx")).replace("<trk>", "<!-- logged --><trk>");
    // Degrees are bounded by 90 and 180, and minutes and seconds must stay below 60: the value
    // 60.000 is already refused. A decimal comma makes a GPX position impossible, while the text
    // readers take it as a decimal point. The value 1e308 is a finite number, so a check for
    // infinity alone would let it through.
    const Spoilt cases[] = {
        {"GPX latitude 1e308", ".GPX file", "flight11.gpx", {}, "lat=\"59.225166667\"", "lat=\"1e308\""},
        {"GPX latitude 95.5", ".GPX file", "flight11.gpx", {}, "lat=\"59.225166667\"", "lat=\"95.5\""},
        {"GPX latitude -90.5", ".GPX file", "flight11.gpx", {}, "lat=\"59.225166667\"", "lat=\"-90.5\""},
        {"GPX longitude 182.7", ".GPX file", "flight11.gpx", {}, "lon=\"17.871833333\"", "lon=\"182.7\""},
        {"GPX longitude -200", ".GPX file", "flight11.gpx", {}, "lon=\"17.871833333\"", "lon=\"-200\""},
        {"GPX latitude with a decimal comma", ".GPX file", "flight11.gpx", {}, "lat=\"59.225166667\"", "lat=\"59,225166667\""},
        {"GPX longitude with a decimal comma, read by QXmlStreamReader", ".GPX file", "", gpxWithComment,
         "lon=\"17.871833333\"", "lon=\" 17,871833333\""},
        {"KML longitude nan", "[.KML file]", "flight_oneline.kml", {}, "17.871833333,59.225166667", "nan,59.225166667"},
        {"KML latitude inf", "[.KML file]", "flight_oneline.kml", {}, "17.871833333,59.225166667", "17.871833333,inf"},
        {"KML latitude -inf", "[.KML file]", "flight_oneline.kml", {}, "17.871833333,59.225166667", "17.871833333,-inf"},
        {"KML latitude 99.2", "[.KML file]", "flight_oneline.kml", {}, "17.871833333,59.225166667", "17.871833333,99.2"},
        {"KML longitude 200", "[.KML file]", "flight_oneline.kml", {}, "17.871833333,59.225166667", "200,59.225166667"},
        {"NMEA latitude 99 degrees", ".NMEA file", "flight.nmea", {}, "101239.00,A,5913.510,N", "101239.00,A,9913.510,N"},
        {"NMEA latitude minutes 60.51", ".NMEA file", "flight.nmea", {}, "101239.00,A,5913.510,N", "101239.00,A,5960.510,N"},
        {"NMEA longitude 181 degrees", ".NMEA file", "flight.nmea", {}, "A,5913.510,N,01752.310,E", "A,5913.510,N,18152.310,E"},
        {"NMEA longitude minutes 60", ".NMEA file", "flight.nmea", {}, "A,5913.510,N,01752.310,E", "A,5913.510,N,01760.000,E"},
        {"IGC latitude 95 degrees", ".GAC file", "flight.igc", {}, "B1012395913510N", "B1012399513510N"},
        {"IGC latitude minutes 60", ".GAC file", "flight.igc", {}, "B1012395913510N", "B1012395960510N"},
        {"IGC longitude 181 degrees", ".GAC file", "flight.igc", {}, "N01752310EA", "N18152310EA"},
        {"IGC longitude minutes 60", ".GAC file", "flight.igc", {}, "N01752310EA", "N01760310EA"},
        {"GPSU DM latitude minutes 60.51", "(GPSU) .TXT file", "flight_gpsu.txt", {}, "N59\xb0" "13.510", "N59\xb0" "60.510"},
        {"GPSU DM latitude 99 degrees", "(GPSU) .TXT file", "flight_gpsu.txt", {}, "N59\xb0" "13.510", "N99\xb0" "13.510"},
        {"GPSU DM longitude minutes 60.31", "(GPSU) .TXT file", "flight_gpsu.txt", {}, "E017\xb0" "52.310", "E017\xb0" "60.310"},
        {"GPSU DMS seconds 60", "(GPSU) .TXT file", "", gpsuDms, "13'30.6", "13'60.0"},
        {"GPSU DMS minutes 61", "(GPSU) .TXT file", "", gpsuDms, "13'30.6", "61'30.6"},
        {"GPSU DEG latitude 95.5", "(GPSU) .TXT file", "", gpsuDeg, "59.225167", "95.500000"},
        {"GPSU DEG longitude -180.5", "(GPSU) .TXT file", "", gpsuDeg, "17.871833", "-180.500000"},
        {"MapSource minutes 60.51", "(Garmin) .TXT file", "flight.txt", {}, "N59 13.510", "N59 60.510"},
        {"MapSource latitude 91 degrees", "(Garmin) .TXT file", "flight.txt", {}, "N59 13.510", "N91 13.510"},
        {"MapSource longitude 181 degrees", "(Garmin) .TXT file", "flight.txt", {}, "E17 52.310", "E181 52.310"},
        {"MapSource seconds 60", "(Garmin) .TXT file", "", mapSourceDms, "13 30.6", "13 60.0"},
        {"Garmin text minutes 60.51", "(Garmin) .TRK file", "flight_garmin.trk", {}, "N5913.5100", "N5960.5100"},
        {"Garmin text longitude 181 degrees", "(Garmin) .TRK file", "flight_garmin.trk", {}, "E01752.3100", "E18152.3100"},
        {"Garmin text DEG latitude 95", "(Garmin) .TRK file", "", garminDeg, "N59.225167", "N95.225167"},
    };
    for (const Spoilt& c : cases) {
        // Looks at the first character of the name, which is the closing NUL for an empty one, and
        // takes the inline text in that case.
        const QByteArray original = *c.file ? fixture(QLatin1String(c.file)) : c.text;
        // The count must be exactly one for the expectation of a single lost point to hold; the
        // same latitude in a second place would spoil more than that.
        ASSERT_EQ(original.count(c.good), 1) << c.what;
        QByteArray bytes = original;
        bytes.replace(c.good, c.bad);
        MemorySink sink;
        const ImportContext ctx = flightContext(QStringLiteral("track.file"));
        const ImportOutcome o = runFormat(QLatin1String(c.format), bytes, ctx, sink);
        EXPECT_FALSE(o.failed) << c.what << ": " << (o.message ? o.message->text.toStdString() : std::string());
        EXPECT_EQ(o.impossiblePositions, 1) << c.what;
        EXPECT_EQ(o.rowsAdded, 4) << c.what;
        std::vector<qint64> times;
        for (const TrackPoint& p : sink.list()) {
            times.push_back(p.time);
            EXPECT_TRUE(std::isfinite(p.latitude) && std::abs(p.latitude) <= 90) << c.what;
            EXPECT_TRUE(std::isfinite(p.longitude) && std::abs(p.longitude) <= 180) << c.what;
        }
        // The second time is missing and the others are unchanged. A reader that gave the bad
        // point its neighbour's place, or dropped the wrong one, would not leave this list.
        EXPECT_EQ(times, (std::vector<qint64>{fixTime(0), fixTime(2), fixTime(3), fixTime(4)})) << c.what;
        EXPECT_EQ(importResultText(o, ctx.filePath),
                  QStringLiteral("4 records out of 5 records from file track.file added to the database; "
                                 "1 point with an impossible position skipped."))
            << c.what;
        // The untouched file: every point stored, nothing said of positions.
        MemorySink whole;
        // The comparison run shows that the one replaced value is the reason for the skipped
        // point, and not something else in the file.
        const ImportOutcome w = runFormat(QLatin1String(c.format), original, ctx, whole);
        EXPECT_EQ(w.rowsAdded, 5) << c.what;
        EXPECT_EQ(w.impossiblePositions, 0) << c.what;
    }
}

// The plural of the result sentence, and points lost in several places. Points 2, 3 and 5 are
// spoilt by a latitude, a longitude and an overflowing value, so the first and fourth remain.
TEST(TrackReaders, ImpossiblePositionsDoNotEndTheRunAndAreSaidOnce)
{
    // Three bad points among five: the rows around them are stored.
    QByteArray gpx = fixture(QStringLiteral("flight11.gpx"));
    gpx.replace("lat=\"59.225166667\"", "lat=\"95.5\"");
    gpx.replace("lon=\"17.872000000\"", "lon=\"182.7\"");
    gpx.replace("lat=\"59.225666667\"", "lat=\"1e308\"");
    MemorySink sink;
    const ImportOutcome o = Imp_GPX_Trk(gpx, flightContext(QStringLiteral("flight11.gpx")), sink);
    EXPECT_EQ(o.rowsAdded, 2);
    EXPECT_EQ(o.impossiblePositions, 3);
    // A full path goes in and the bare file name comes out in the sentence.
    EXPECT_EQ(importResultText(o, QStringLiteral("/data/flight11.gpx")),
              QStringLiteral("2 records out of 5 records from file flight11.gpx added to the database; "
                             "3 points with impossible positions skipped."));
    EXPECT_EQ(sink.rows.count(fixTime(0)), 1u);
    EXPECT_EQ(sink.rows.count(fixTime(3)), 1u);
}

// Elevations written with a decimal comma are unreadable, the positions
// they stand beside are not: the points are stored without an altitude and
// the result says so in words, never as impossible positions.
TEST(TrackReaders, UnreadableElevationsAreSaidAndThePointsKept)
{
    QByteArray gpx = fixture(QStringLiteral("flight11.gpx"));
    const qsizetype first = gpx.indexOf("<ele>");
    ASSERT_GE(first, 0);
    // Both offsets are found before the first replacement is made. The later element is changed
    // first, because a replacement of another length moves what follows it, and the earlier offset
    // stays valid that way.
    for (const qsizetype at : {gpx.indexOf("<ele>", first + 1), first})
        gpx.replace(at, gpx.indexOf("</ele>", at) - at, "<ele>45,700");
    MemorySink sink;
    const ImportOutcome o = Imp_GPX_Trk(gpx, flightContext(QStringLiteral("flight11.gpx")), sink);
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.rowsAdded, 5);
    EXPECT_EQ(o.impossiblePositions, 0);
    EXPECT_EQ(o.unreadElevations, 2);
    EXPECT_EQ(importResultText(o, QStringLiteral("/data/flight11.gpx")),
              QStringLiteral("5 records out of 5 records from file flight11.gpx added to the database; the elevations "
                             "of 2 points are unreadable, the points are kept without them."));
    const auto rows = sink.list();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].altitude, 99999);
    EXPECT_EQ(rows[1].altitude, 99999);
    // The third point has its own elevation and must not inherit the filler of the two before it.
    EXPECT_NE(rows[2].altitude, 99999);
    // An outcome filled by hand is enough for the wording, since importResultText works from the
    // counts. This one is for the singular.
    ImportOutcome one;
    one.rowsAdded = 3;
    one.recordCount = 3;
    one.unreadElevations = 1;
    EXPECT_EQ(importResultText(one, QStringLiteral("f.gpx")),
              QStringLiteral("3 records out of 3 records from file f.gpx added to the database; the elevation of 1 point "
                             "is unreadable, the point is kept without it."));
}

// The texts nan and inf are accepted by many number parsers, and 1e999 overflows to infinity. Each
// must count as an unreadable elevation, for converting such a value to a whole number of feet has
// no defined result.
TEST(TrackReaders, AnAltitudeThatIsNoNumberGetsTheFiller)
{
    for (const char* ele : {"nan", "NaN", "inf", "-inf", "1e999"}) {
        QByteArray gpx = fixture(QStringLiteral("flight11.gpx"));
        gpx.replace("<ele>46.700</ele>", QByteArray("<ele>") + ele + "</ele>");
        MemorySink sink;
        const ImportOutcome o = Imp_GPX_Trk(gpx, flightContext(), sink);
        EXPECT_FALSE(o.failed) << ele;
        EXPECT_EQ(o.unreadElevations, 1) << ele;
        ASSERT_EQ(sink.rows.size(), 5u) << ele;
        // Indexing a map adds a missing entry, so the size is checked before these lines. The
        // points before and after keep their own altitudes, which shows that the bad value does
        // not spread.
        EXPECT_EQ(sink.rows[fixTime(0)].altitude, 150) << ele;
        EXPECT_EQ(sink.rows[fixTime(1)].altitude, 99999) << ele;
        EXPECT_EQ(sink.rows[fixTime(2)].altitude, 156) << ele;
    }
}

// Gives each reader empty, binary or foreign bytes and expects the same sentence from all of them.
// A user who picked the wrong format should learn that the file holds no readable point, and not
// see an error about a column or an import of 0 records.
TEST(TrackReaders, AFileWithoutPointsIsRefusedByName)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The length is given because the bytes contain NULs; without it the array would end at the
    // first one.
    const QByteArray binary("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x01\x00\xff\xfe\xfd\x01\x02", 25);
    const QByteArray gpx = fixture(QStringLiteral("flight11.gpx"));
    const QByteArray igc = fixture(QStringLiteral("flight.igc"));
    const QByteArray nmea = fixture(QStringLiteral("flight.nmea"));
    struct Case {
        const char* format;
        const char* what;
        QByteArray bytes;
    };
    // The position sentence is well-formed but of the GGA kind, which the NMEA reader does not use
    // for points. The GPX case has a way point and no track, so it is refused although it is a
    // valid document.
    const Case cases[] = {
        {".GAC file", "empty", QByteArray()},
        {".GAC file", "binary", binary},
        {".GAC file", "a GPX file", gpx},
        {".GPX file", "a GPX file without a track", "<?xml version=\"1.0\"?><gpx><wpt lat=\"1\" lon=\"2\"/></gpx>"},
        {".NMEA file", "empty", QByteArray()},
        {".NMEA file", "binary", binary},
        {".NMEA file", "an IGC file", igc},
        {".NMEA file", "only position sentences", "$GPGGA,101234.00,5913.500,N,01752.300,E,1,08,0.9,45.7,M,,,*50\r\n"},
        {"[.KML file]", "binary", binary},
        {"[.KML file]", "a GPX file", gpx},
        {"(GPSU) .TXT file", "empty", QByteArray()},
        {"(GPSU) .TXT file", "binary", binary},
        {"(GPSU) .TXT file", "an NMEA file", nmea},
        {"(Garmin) .TXT file", "empty", QByteArray()},
        {"(Garmin) .TXT file", "binary", binary},
        {"(Garmin) .TXT file", "a GPX file", gpx},
        {"(Garmin) .TRK file", "empty", QByteArray()},
        {"(Garmin) .TRK file", "binary", binary},
        {"(Garmin) .TRK file", "an NMEA file", nmea},
    };
    for (const Case& c : cases) {
        MemorySink sink;
        // The name logger.dat fits none of the formats, so the reader has to go by the chosen
        // format and the content, not by the extension.
        const ImportOutcome o = runFormat(QLatin1String(c.format), c.bytes, flightContext(QStringLiteral("logger.dat")), sink);
        const std::string what = std::string(c.format) + ", " + c.what;
        EXPECT_TRUE(o.failed) << what;
        EXPECT_EQ(o.rowsAdded, 0) << what;
        // Not one write may have been tried, so there is nothing to undo after such a refusal.
        EXPECT_EQ(sink.calls, 0) << what;
        ASSERT_TRUE(o.message) << what;
        EXPECT_EQ(o.message->text, QStringLiteral("The file logger.dat holds no track point that this reader can read."))
            << what;
        EXPECT_EQ(o.message->title, appTitle()) << what;
    }
}

// A run that stores nothing because no point lies in the flight window says
// so with the window's times; one whose points were all stored before does not.
TEST(TrackReaders, NoPointInTheFlightWindowShowsTheWindow)
{
    struct Case {
        const char* what;
        const char* takeOff;
        const char* finish;
        bool storedBefore;
        const char* text;
    };
    // The sentence shows the window with its five minutes on either side: 10:05:00 to 10:20:00
    // becomes 10:00:00 to 10:25:00. A finish earlier than the take-off belongs to the following
    // day, so 23:30:00 to 00:20:00 ends at 00:25:00 of the next day.
    const Case cases[] = {
        {"window before the flight", "10:05:00", "10:20:00", false,
         "0 records out of 5 records from file flight.igc added to the database; "
         "no point lies between 10:00:00 and 10:25:00."},
        {"window over midnight", "23:30:00", "00:20:00", false,
         "0 records out of 5 records from file flight.igc added to the database; "
         "no point lies between 23:25:00 and 00:25:00 of the next day."},
        {"every point stored before", "12:05:00", "12:20:00", true,
         "0 records out of 5 records from file flight.igc added to the database."},
    };
    for (const Case& c : cases) {
        ImportContext ctx = flightContext(QStringLiteral("flight.igc"));
        ctx.takeOffText = QLatin1String(c.takeOff);
        ctx.finishText = QLatin1String(c.finish);
        MemorySink sink;
        // Fills the sink with the five times of the file. The points lie in the window and are
        // refused as stored, which this reader takes quietly, so the sentence must not claim that
        // the window was missed.
        if (c.storedBefore)
            for (int k = 0; k < 5; ++k)
                sink.rows[fixTime(k)] = {};
        const ImportOutcome o = Imp_Gac(fixture(QStringLiteral("flight.igc")), ctx, sink);
        EXPECT_FALSE(o.failed) << c.what;
        EXPECT_EQ(o.rowsAdded, 0) << c.what;
        EXPECT_EQ(importResultText(o, ctx.filePath), QLatin1String(c.text)) << c.what;
    }
    // A file dated on every point names its day when it lies wholly on
    // another than the test's; one with a point on the test's day only
    // missed the window's times.
    const std::pair<QByteArray, QString> dated[] = {
        {"T  N5913.5000 E01752.3000 09-JUN-23 10:12:34\r\nT  N5913.5000 E01752.3000 09-JUN-23 10:12:39\r\n",
         QStringLiteral("0 records out of 2 records from file flight.trk added to the database; the file is dated %1 and "
                        "the test %2.")
             .arg(shownDate(QDate(2023, 6, 9)), shownDate(QDate(2023, 6, 10)))},
        {"T  N5913.5000 E01752.3000 09-JUN-23 10:12:34\r\nT  N5913.5000 E01752.3000 10-JUN-23 08:12:39\r\n",
         QStringLiteral("0 records out of 2 records from file flight.trk added to the database; no point lies between 12:00:00 "
                        "and 12:25:00.")},
    };
    for (const auto& [bytes, text] : dated) {
        MemorySink sink;
        const ImportContext ctx = flightContext(QStringLiteral("flight.trk"));
        const ImportOutcome o = Imp_Garmin_Trk(bytes, ctx, sink);
        EXPECT_FALSE(o.failed) << text.toStdString();
        EXPECT_EQ(importResultText(o, ctx.filePath), text);
    }
}
