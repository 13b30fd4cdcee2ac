// An import runs in one transaction: whole or nothing.
#include "ReaderFixture.h"

#include "database/AppInfo.h"
#include "database/Globals.h"
#include "support/CompetitionFixture.h"
#include "tracks/TrackImport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvane;
using namespace tracktest;
using orvane::testsupport::CompetitionFixture;

namespace {

// Imports fixture tracks into a small competition database and checks both the returned outcome
// and the rows left in Track. Each test starts from a new fixture holding one competitor, route,
// test and start-list entry, all numbered 1. The import helper picks the reader by its format text
// and passes bytes straight to importTrack, while the last test goes through importTrackFile and
// real files.
class TrackImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.addCompetitor(1, "Anna", "Berg");
        fx.addRoute(1);
        fx.addNavTest(1, 1, QDate(2023, 6, 10));
        // The fixture flight's first point, at 12:12:34, lies between these two times.
        fx.addStartListEntry(1, 1, 1, QTime(12, 5), QTime(12, 20));
    }
    // Counts in the database itself, so the tests do not rely on the outcome's own rowsAdded.
    int rows() const
    {
        return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE NavTestNr = 1 AND CompNr = 1")).toInt();
    }
    ImportOutcome import(const char* format, const QByteArray& bytes, const QString& name,
                         const ImportCallbacks& cb = {})
    {
        return importTrack(gcnnDatabase, 1, 1, readerForFormat(QLatin1String(format)), bytes, flightContext(name), cb);
    }
    CompetitionFixture fx;
};

} // namespace

TEST_F(TrackImportTest, StoresTheRowsAndImportingTwiceFollowsTheReader)
{
    ImportOutcome o = import(".GAC file", fixture(QStringLiteral("flight.igc")), QStringLiteral("flight.igc"));
    EXPECT_EQ(o.rowsAdded, 5);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT MIN(\"Time\") FROM Track")).toLongLong(), fixTime(0));
    // Again: every row is refused quietly.
    o = import(".GAC file", fixture(QStringLiteral("flight.igc")), QStringLiteral("flight.igc"));
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.rowsAdded, 0);
    EXPECT_FALSE(o.message);
    // The GPX reader ends at the first stored row instead, saying so in
    // words; the rows stay as they were.
    o = import(".GPX file", fixture(QStringLiteral("flight11.gpx")), QStringLiteral("flight11.gpx"));
    EXPECT_TRUE(o.failed);
    // An ASSERT and not an EXPECT: the message is dereferenced next, so the test must stop here if
    // there is none.
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->title, appTitle());
    EXPECT_EQ(o.message->text.toStdString(), "The time 12:12:34 of point 1 (line 9) of the file flight11.gpx is stored "
                                             "already for this competitor in this test; the file is not imported.");
    // The five rows of the first import survive the failed one.
    EXPECT_EQ(rows(), 5);
}

TEST_F(TrackImportTest, AFailureHalfWayStoresNothing)
{
    QByteArray igc = fixture(QStringLiteral("flight.igc"));
    // Cuts the last five digits from the record of 10:12:54, leaving the records before it whole.
    // replace() changes nothing if the text is not found, so this line must match the fixture
    // exactly.
    igc.replace("B1012545913540N01752340EA0000000049", "B1012545913540N01752340EA00000");
    int recordsSeen = 0;
    int rowsSeen = 0;
    ImportCallbacks cb;
    cb.record = [&](int added) {
        ++recordsSeen;
        rowsSeen = added;
    };
    const ImportOutcome o = import(".GAC file", igc, QStringLiteral("flight.igc"), cb);
    // Without this check, the zero rows below could also mean that nothing was ever written.
    EXPECT_GT(rowsSeen, 0); // rows were written before the bad line
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.rowsAdded, 0);
    EXPECT_EQ(rows(), 0);
    // A transaction left open would still hide or hold back later writes on this shared
    // connection.
    EXPECT_EQ(gcnnDatabase.transactionDepth(), 0);

    // A refused header line likewise.
    const QByteArray gpsu = fixture(QStringLiteral("flight_gpsu.txt")) + "M" + QByteArray(16, ' ') + "NAD 27\r\n";
    // The refused line is appended after the fixture's points, so it is met last.
    EXPECT_TRUE(import("(GPSU) .TXT file", gpsu, QStringLiteral("g.txt")).failed);
    EXPECT_EQ(rows(), 0);
}

TEST_F(TrackImportTest, CancelStoresNothingAndUnvalidTrackStays)
{
    // Marked before the import begins, so undoing the import must not take the mark with it.
    markUnvalidTrack(gcnnDatabase, 1, 1);
    ImportCallbacks cb;
    // Returning false plays the user's Cancel.
    cb.confirm = [](const QString&, const QString&) { return false; };
    QByteArray nmea = fixture(QStringLiteral("flight.nmea"));
    // Moves the sentences' date from 10 to 9 June 2023, one day before the test's date, which
    // raises the question. The commas keep the match to a whole field.
    nmea.replace(",100623,", ",090623,");
    const ImportOutcome o = import(".NMEA file", nmea, QStringLiteral("flight.nmea"), cb);
    EXPECT_TRUE(o.cancelled);
    EXPECT_EQ(rows(), 0);
    // Order is a reserved word in SQL and has to be quoted as a table name.
    EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT UnvalidTrack FROM \"Order\" WHERE CompNr = 1")).toInt(), -1);
}

TEST_F(TrackImportTest, FilesAndFormats)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flight.NMEA"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fixture(QStringLiteral("flight.nmea")));
    // Closing writes out buffered bytes; f stays in scope, so without it the import could read an
    // incomplete file.
    f.close();
    ImportContext ctx = flightContext();
    ctx.filePath = path;
    EXPECT_EQ(importTrackFile(gcnnDatabase, 1, 1, QStringLiteral(".NMEA file"), ctx).rowsAdded, 5);
    // No file of this name is made; the rest of the context is reused.
    ctx.filePath = dir.filePath(QStringLiteral("missing.gpx"));
    const ImportOutcome missing = importTrackFile(gcnnDatabase, 1, 1, QStringLiteral(".GPX file"), ctx);
    EXPECT_TRUE(missing.failed);
    ASSERT_TRUE(missing.message);
    EXPECT_EQ(missing.message->title, QStringLiteral("frmImpTrk_Dll/FileDownload"));

    struct Case {
        const char* path;
        QByteArray bytes;
        const char* format;
    };
    // Upper and lower case extensions count alike. For .txt the content decides: a GPSU line gives
    // one format, the tabbed Grid heading the other. An unknown extension gives an empty text.
    const Case cases[] = {
        {"a.gac", {}, ".GAC file"},
        {"a.IGC", {}, ".GAC file"},
        {"a.gpx", {}, ".GPX file"},
        {"a.log", {}, ".NMEA file"},
        {"a.nmea", {}, ".NMEA file"},
        {"a.kml", {}, "[.KML file]"},
        {"a.TRK", {}, "(Garmin) .TRK file"},
        {"a.txt", "H x\r\nI  GPSU 5\r\n", "(GPSU) .TXT file"},
        {"a.txt", "Grid\tLat/Lon\r\n", "(Garmin) .TXT file"},
        {"a.csv", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatForFile(QLatin1String(c.path), c.bytes), QLatin1String(c.format)) << c.path;
}
