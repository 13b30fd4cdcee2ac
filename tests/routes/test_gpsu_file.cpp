// The GPS Utility waypoint file: its header lines, the point lines in the
// three coordinate formats, names, line endings, refusals that name the line,
// and the import that replaces a route's rows in one transaction.
#include "common/VbNumber.h"
#include "routes/GpsuFile.h"
#include "support/CompetitionFixture.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// The tests' ruler: with this F line Lat starts in column 13, Lon in 26 and Com in 40, and the
// point lines are laid out from it through colOf. Respacing it moves the fields of those lines
// along with it. The literal lines, such as "W SP        N59", do not move and would have to be
// respaced by hand.
const QString kF = "F ID        Lat          Lon           Comment";
// Columns count from 1, so the 0-based index gets one added. A word that is not in the F line
// gives -1 + 1 = 0, which is no column.
int colOf(const char* word) { return int(kF.indexOf(QLatin1String(word))) + 1; }

// A W line with texts placed at 1-based columns.
QString wLine(const QString& name, const QList<std::pair<int, QString>>& placed)
{
    // The name starts in column 3, right under ID in kF.
    QString line = "W " + name;
    for (const auto& [col, text] : placed) {
        // Pads with blanks up to the end of the text to be placed. A text of 1 character for
        // column 13 needs a line of 13 characters; without the padding the position would lie past
        // the end of a short line and nothing would be written there.
        if (line.size() < col - 1 + text.size())
            line = line.leftJustified(col - 1 + text.size(), ' ');
        // As many characters are taken out as are put in, so fields already placed keep their
        // columns. A pair that overlaps an earlier one overwrites it.
        line.replace(col - 1, text.size(), text);
    }
    return line;
}

// A point in "DM": N59 18.6510 / E018 03.4560 style.
QString dmLine(const QString& name, const QString& ns, const QString& latDeg, const QString& latMin,
               const QString& ew, const QString& lonDeg, const QString& lonMin, const QString& comment = {})
{
    // Latitude degrees take two columns and longitude degrees three, each followed by a blank. The
    // minutes therefore start at L + 4 but at G + 5. A caller who passes texts of another width
    // shifts nothing, but leaves a blank or covers a neighbouring field.
    const int L = colOf("Lat"), G = colOf("Lon"), C = colOf("Com");
    QList<std::pair<int, QString>> at{{L, ns}, {L + 1, latDeg}, {L + 4, latMin}, {G, ew}, {G + 1, lonDeg}, {G + 5, lonMin}};
    if (!comment.isEmpty())
        at << std::pair<int, QString>{C, comment};
    return wLine(name, at);
}

// Latin-1 writes one byte for each character, so columns in the bytes match columns in the text
// and an embedded NUL survives. Text outside Latin-1 does not, which is why the code page test
// encodes its lines itself. The last line gets no line ending.
QByteArray file(const QStringList& lines, const char* eol = "\r\n")
{
    return lines.join(QLatin1String(eol)).toLatin1();
}

QStringList header(const QString& format = "DM")
{
    return {"H  SOFTWARE NAME & VERSION", "I  GPSU 4.04 01 FREEWARE",
            "M  E 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 WGS 84",
            "U  LAT LON " + format, kF};
}

// A start point in a format.
QString startPoint(const QString& format)
{
    // Gives a point that reads without fault in the format of the U line, so that a refusal in the
    // tests using it comes from the line after it. A format other than DEG or DMS gets the DM
    // layout.
    const int L = colOf("Lat"), G = colOf("Lon");
    if (format == "DEG")
        return wLine("SP", {{L, "N"}, {L + 1, "59.310850"}, {G, "E"}, {G + 1, "018.057600"}});
    if (format == "DMS")
        return wLine("SP", {{L, "N"}, {L + 1, "59"}, {L + 4, "18"}, {L + 7, "39.06"}, {G, "E"}, {G + 1, "018"},
                            {G + 5, "03"}, {G + 8, "27.36"}});
    return dmLine("SP", "N", "59", "10.0000", "E", "018", "00.0000");
}

} // namespace

TEST(GpsuFile, PointLinesInEachFormat)
{
    // The cases write one position in different ways: 18.6510 / 60 = 0.31085, and 18 / 60 + 39.06
    // / 3600 = 0.3 + 0.01085 gives the same. East longitudes come out negative and west ones
    // positive, so E 018 03.4560 is -18.0576.
    const int L = colOf("Lat"), G = colOf("Lon");
    struct Case {
        const char* what;
        QString format;
        QString line;
        double lat, lon;
    };
    const Case cases[] = {
        {"DM north east", "DM", dmLine("SP", "N", "59", "18.6510", "E", "018", "03.4560"),
         59 + 18.6510 / 60, -(18 + 3.4560 / 60)},
        {"DM south west", "DM", dmLine("SP", "S", "59", "18.6510", "W", "018", "03.4560"),
         -(59 + 18.6510 / 60), 18 + 3.4560 / 60},
        {"DM decimal commas", "DM", dmLine("SP", "N", "59", "18,6510", "E", "018", "03,4560"),
         59 + 18.6510 / 60, -(18 + 3.4560 / 60)},
        {"DEG", "DEG", wLine("SP", {{L, "N"}, {L + 1, "59.310850"}, {G, "E"}, {G + 1, "018.057600"}}), 59.31085, -18.0576},
        {"DMS", "DMS", wLine("SP", {{L, "N"}, {L + 1, "59"}, {L + 4, "18"}, {L + 7, "39.06"}, {G, "E"}, {G + 1, "018"},
                                    {G + 5, "03"}, {G + 8, "27.36"}}),
         59 + 18 / 60.0 + 39.06 / 3600, -(18 + 3 / 60.0 + 27.36 / 3600)},
    };
    for (const Case& c : cases) {
        // Each case gets its own header, because the U line tells the parser which of the three
        // layouts the point line has.
        GpsuContent got = parseGpsuFile(file(header(c.format) << c.line));
        // The ASSERTs leave the test here on failure, so rows[0] below is not taken from an empty
        // list. The refusal's text is fetched just when the check fails, and then there is a
        // refusal to read it from.
        ASSERT_FALSE(got.refusal) << c.what << ": " << got.refusal->text.toStdString();
        ASSERT_EQ(got.rows.size(), 1) << c.what;
        // The degrees are a sum of fractions in floating point, so they are compared within a
        // tolerance and not for equality.
        EXPECT_NEAR(got.rows[0].lat, c.lat, 1e-9) << c.what;
        EXPECT_NEAR(got.rows[0].lon, c.lon, 1e-9) << c.what;
        EXPECT_EQ(got.rows[0].sortKey, 1) << c.what;
    }
}

TEST(GpsuFile, NamesBecomeKeysOrAreSkipped)
{
    // Of the names in the loop, LG and XYZ belong to no route and are passed over without refusing
    // the file. The other five give a row each, in the order of the file.
    QStringList lines = header();
    for (const char* name : {"SG", "SP", "TP3", "FP", "SC3-2", "LG", "XYZ"})
        lines << dmLine(name, "N", "59", "10.0000", "E", "018", "00.0000", "first, second");
    // Column 3 of the first line is a blank, so it has no name and is skipped, although its
    // remaining text would not read as coordinates. The R line ends the points: the TP1 after it
    // would make a sixth row if it were read.
    lines << "W  SP   two blanks: an empty name" << "R" << dmLine("TP1", "N", "59", "10.0000", "E", "018", "00.0000");
    GpsuContent got = parseGpsuFile(file(lines, "\n"));
    ASSERT_FALSE(got.refusal) << got.refusal->text.toStdString();
    ASSERT_EQ(got.rows.size(), 5);
    // The keys follow the order of flight: SG is 0, SP is 1, a turning point is its number plus
    // one (TP3 gives 4) and FP is 9, after TP7's 8.
    EXPECT_EQ(got.rows[0].sortKey, 0);
    EXPECT_EQ(got.rows[2].sortKey, 4);
    EXPECT_EQ(got.rows[3].sortKey, 9);
    // A checkpoint is told apart by its flag and carries two numbers taken from its name: SC3-2 is
    // leg 3, checkpoint 2.
    EXPECT_TRUE(got.rows[4].checkpoint);
    EXPECT_EQ(got.rows[4].legNr, 3);
    EXPECT_EQ(got.rows[4].scNr, 2);
    EXPECT_EQ(got.rows[1].comment, "first, second"); // the comment keeps its commas
}

TEST(GpsuFile, AnyLineEnding)
{
    const QStringList lines = header() << dmLine("SP", "N", "59", "10.0000", "E", "018", "00.0000")
                                       << dmLine("FP", "N", "59", "20.0000", "E", "018", "00.0000");
    // A lone carriage return must split lines as well. If it did not, the whole file would be one
    // line and the two points would not be found.
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        GpsuContent got = parseGpsuFile(file(lines, eol));
        ASSERT_FALSE(got.refusal) << eol;
        EXPECT_EQ(got.rows.size(), 2);
    }
}

// The file's bytes are read as every other file reader reads them (the KML
// route and the GPS Utility track file too): UTF-8 where the bytes are
// UTF-8, UTF-16 behind its mark, Windows-1252 otherwise; a UTF-8 file with
// one line of other bytes is refused naming that line, the route unchanged.
TEST(GpsuFile, CommentsAreReadInTheFilesCodePage)
{
    // The letters of this name exist in Latin-1 too. The dashes text below adds a long dash and
    // curly quotes, which Windows-1252 has and Latin-1 has not, so that case fails if the bytes
    // are read as Latin-1.
    const QString zoe = QString::fromUtf8("Zoë Körkarlsbrån");
    const QString dashes = QString::fromUtf8("Kyrka – Anna’s „Fuß“");
    // Returns text and not bytes, so that each case can encode the same lines in its own way.
    const auto lines = [](const QString& spComment, const QString& fpComment) {
        return (header() << dmLine("SP", "N", "59", "10.0000", "E", "018", "00.0000", spComment)
                         << dmLine("FP", "N", "59", "20.0000", "E", "018", "00.0000", fpComment))
            .join(QStringLiteral("\r\n"));
    };
    QStringEncoder toCp1252("windows-1252");
    // The encoder keeps state and writes the byte order mark with its first output. A second case
    // encoded by this object would come out without a mark, so it would need an encoder of its
    // own.
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const struct {
        const char* what;
        QByteArray bytes;
        QString sp, fp;
    } cases[] = {
        {"UTF-8", lines(zoe, zoe).toUtf8(), zoe, zoe},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + lines(zoe, "Plain").toUtf8(), zoe, "Plain"},
        {"Windows-1252", toCp1252.encode(lines(dashes, QString::fromUtf8("Åsa"))), dashes, QString::fromUtf8("Åsa")},
        {"UTF-16", toUtf16.encode(lines(zoe, dashes)), zoe, dashes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GpsuContent got = parseGpsuFile(c.bytes);
        ASSERT_FALSE(got.refusal) << got.refusal->text.toStdString();
        ASSERT_EQ(got.rows.size(), 2u);
        EXPECT_EQ(got.rows[0].comment, c.sp);
        EXPECT_EQ(got.rows[1].comment, c.fp);
    }
    // One line of Windows-1252 in a UTF-8 file: refused naming it (line 7,
    // the FP line), as the KML reader refuses it.
    QByteArray mixed = lines(zoe + " " + zoe, "Plain").toUtf8();
    // "Plain" occurs once in the file, in the FP comment. The byte E4 followed by the letter i is
    // no UTF-8 sequence, while the SP line keeps six valid multi-byte letters, so the file still
    // counts as UTF-8 with one bad line and is not read as Windows-1252.
    mixed.replace("Plain", "Pl\xE4in");
    const GpsuContent bad = parseGpsuFile(mixed);
    // The SP line before the bad one is readable, yet its row is not handed back: a refusal comes
    // with no rows.
    EXPECT_TRUE(bad.rows.empty());
    ASSERT_TRUE(bad.refusal);
    EXPECT_EQ(bad.refusal->title, "Error on Importing GPSU Route");
    EXPECT_EQ(bad.refusal->text, "Line 7 of the file holds bytes that are no UTF-8 text, though the rest of the file is "
                                 "written in UTF-8. Correct that line (or save the file as UTF-8 again) and import it "
                                 "again.");
}

TEST(GpsuFile, RefusalsNameTheFault)
{
    const QString sp = dmLine("SP", "N", "59", "10.0000", "E", "018", "00.0000");
    const QString format = "Coordinate system should be;\r\n  D.dddddd or\r\n  D M.mmmm or\r\n  D M S.ss";
    struct Case {
        const char* what;
        QStringList lines;
        QString text;
        QString title;
    };
    QStringList noU = header();
    // Takes out the U line, which leaves the format unknown when the point is reached.
    noU.removeAt(3);
    QStringList noF = header();
    noF.removeAt(4);
    const Case cases[] = {
        {"not GPSU", QStringList{"I GPSU 4.04"} << sp, "This file is not a GPSU file.", "Orvane"},
        {"another datum", QStringList{"M  E 0 0 0 0 0 0 0 0 0 0 0 0 0 NAD 27"}, "Map datum WGS 84 should be used.", "Orvane"},
        {"another format", QStringList{"U  LAT LON UTM"}, format, "Orvane"},
        {"no U line before a point", noU << sp, format, "Orvane"},
        {"a point before the F line", noF << sp,
         "Line 5 cannot be read: no F line before it names its columns (ID, Lat, Lon, Com).\n" + sp,
         "Error on Importing GPSU Route"},
        {"TP8", header() << dmLine("TP8", "N", "59", "10.0000", "E", "018", "00.0000"),
         "Line 6 cannot be read: the point name \"TP8\" is none of a route's (SG, SP, TP1 to TP7, FP or a secret "
         "checkpoint SC1/1 to SC9/9).\n" + dmLine("TP8", "N", "59", "10.0000", "E", "018", "00.0000"),
         "Error on Importing GPSU Route"},
        {"two-digit checkpoint", header() << dmLine("SC2/10", "N", "59", "10.0000", "E", "018", "00.0000"),
         "Line 6 cannot be read:", "Error on Importing GPSU Route"},
        {"too short for its columns", header() << "W SP        N59",
         "Line 6 cannot be read: the line ends before the latitude's minutes.\nW SP        N59",
         "Error on Importing GPSU Route"},
        {"datum field not a number", QStringList{"M  E 0 0 0 0 0 0 0 0 0 0 0 0 0 WGS x"},
         "Line 1 cannot be read:\nM  E 0 0 0 0 0 0 0 0 0 0 0 0 0 WGS x", "Error on Importing GPSU Route"},
        // Two lines for one row of the route: refused before any question.
        {"a point repeated",
         header() << sp << dmLine("TP1", "N", "59", "20.0000", "E", "018", "00.0000")
                  << dmLine("SP", "N", "59", "11.0000", "E", "018", "00.0000"),
         "The file route.txt holds the point SP twice: line 8 repeats line 6.", "Error on Importing GPSU Route"},
        {"a checkpoint written twice", header() << dmLine("SC1/2", "N", "59", "10.0000", "E", "018", "00.0000") << ""
                                                << dmLine("SC1-2", "N", "59", "12.0000", "E", "018", "00.0000"),
         "The file route.txt holds the point SC1-2 twice: line 8 repeats line 6.", "Error on Importing GPSU Route"},
        // A waypoint list chosen for the route file: point lines, none of a route.
        {"no route point", header() << dmLine("P1", "N", "59", "10.0000", "E", "018", "00.0000")
                                    << dmLine("XX1", "N", "59", "11.0000", "E", "018", "00.0000")
                                    << dmLine("F9", "N", "59", "12.0000", "E", "018", "00.0000")
                                    << dmLine("S11", "N", "59", "13.0000", "E", "018", "00.0000"),
         "The file route.txt holds no route point (SG, SP, TP1 to TP7, FP or a secret checkpoint SC1/1 to SC9/9): "
         "the route is not changed.",
         "Error on Importing GPSU Route"},
    };
    for (const Case& c : cases) {
        // The path is passed for the messages: they name route.txt without its folders.
        GpsuContent got = parseGpsuFile(file(c.lines), QStringLiteral("/data/routes/route.txt"));
        ASSERT_TRUE(got.refusal) << c.what;
        // Compares the beginning alone, since the two-digit checkpoint case gives just the start
        // of its message.
        EXPECT_TRUE(got.refusal->text.startsWith(c.text)) << c.what << ": " << got.refusal->text.toStdString();
        EXPECT_EQ(got.refusal->title, c.title) << c.what;
        EXPECT_TRUE(got.rows.isEmpty()) << c.what;
    }
}

// Every degree, minute and second column holds digits alone and every
// hemisphere letter is one of its two: a blank, a tab or a NUL among the
// digits is never read as another value, the file is refused naming the line
// and what stands where a digit or the letter should.
TEST(GpsuFile, FieldsOfOtherThanDigitsAreRefusedNamingTheLine)
{
    const int L = colOf("Lat"), G = colOf("Lon");
    // A string of one NUL character, not an empty one. It is joined on at run time because a NUL
    // inside a plain literal would end the text there.
    const QString nul(QChar(0));
    auto dm = [](const QString& latDeg, const QString& latMin, const QString& lonDeg, const QString& lonMin,
                 const QString& ns = "N", const QString& ew = "E") {
        return dmLine("TP1", ns, latDeg, latMin, ew, lonDeg, lonMin);
    };
    // L and G are captured by reference, so this lambda and the next must not outlive the test
    // body. The DM lambda needs no capture, as dmLine looks up its own columns.
    auto dms = [&](const QString& latSec, const QString& lonMin) {
        return wLine("TP1", {{L, "N"}, {L + 1, "59"}, {L + 4, "18"}, {L + 7, latSec}, {G, "E"}, {G + 1, "018"},
                             {G + 5, lonMin}, {G + 8, "27.36"}});
    };
    auto deg = [&](const QString& lat, const QString& lon) {
        return wLine("TP1", {{L, "N"}, {L + 1, lat}, {G, "E"}, {G + 1, lon}});
    };
    struct Case {
        const char* what;
        QString format;
        QString line;
        const char* reason;
    };
    // Each bad character takes the place of a digit, so "5" with a blank is still two columns wide
    // and the fields behind it stay where they belong. Blank, tab, NUL and minus are named by word
    // in the message; other characters, such as the letter O, are quoted.
    const Case cases[] = {
        {"a NUL among the latitude's degrees", "DM", dm("5" + nul, "25.0000", "018", "10.0000"),
         "a NUL stands among the digits of the latitude's degrees"},
        {"a blank among the longitude's degrees", "DM", dm("59", "25.0000", "0 8", "10.0000"),
         "a blank stands among the digits of the longitude's degrees"},
        {"a NUL among the latitude's minutes", "DM", dm("59", "2" + nul + ".0000", "018", "10.0000"),
         "a NUL stands among the digits of the latitude's minutes"},
        {"a blank among the latitude's degrees", "DM", dm("5 ", "25.0000", "018", "10.0000"),
         "a blank stands among the digits of the latitude's degrees"},
        {"a tab among the latitude's degrees", "DM", dm("5\t", "25.0000", "018", "10.0000"),
         "a tab stands among the digits of the latitude's degrees"},
        {"a tab among the longitude's minutes", "DM", dm("59", "25.0000", "018", "1\t.0000"),
         "a tab stands among the digits of the longitude's minutes"},
        {"a blank among the longitude's minutes", "DM", dm("59", "25.0000", "018", "10.00 0"),
         "a blank stands among the digits of the longitude's minutes"},
        {"a NUL among the longitude's degrees", "DM", dm("59", "25.0000", "01" + nul, "10.0000"),
         "a NUL stands among the digits of the longitude's degrees"},
        {"a sign in the latitude's minutes", "DM", dm("59", "-5.0000", "018", "10.0000"),
         "a minus stands among the digits of the latitude's minutes"},
        {"a letter in the degrees", "DM", dm("5O", "25.0000", "018", "10.0000"),
         "\"O\" stands among the digits of the latitude's degrees"},
        {"no hemisphere letter", "DM", dm("59", "25.0000", "018", "10.0000", " "),
         "the latitude's hemisphere letter is a blank, where N or S stands"},
        {"a NUL for the hemisphere", "DM", dm("59", "25.0000", "018", "10.0000", "N", nul),
         "the longitude's hemisphere letter is a NUL, where W or E stands"},
        {"another hemisphere letter", "DM", dm("59", "25.0000", "018", "10.0000", "X"),
         "the latitude's hemisphere letter is \"X\", where N or S stands"},
        {"a minus for the hemisphere", "DM", dm("59", "25.0000", "018", "10.0000", "N", "-"),
         "the longitude's hemisphere letter is a minus, where W or E stands"},
        {"a blank among the seconds", "DMS", dms("39. 6", "03"),
         "a blank stands among the digits of the latitude's seconds"},
        {"a tab among the seconds' minutes", "DMS", dms("39.06", "0\t"),
         "a tab stands among the digits of the longitude's minutes"},
        {"a NUL among the seconds", "DMS", dms("3" + nul + ".06", "03"),
         "a NUL stands among the digits of the latitude's seconds"},
        {"a blank among decimal degrees", "DEG", deg("59.31 850", "018.057600"),
         "a blank stands among the digits of the latitude's degrees"},
        {"a NUL among decimal degrees", "DEG", deg("59.310850", "018.05" + nul + "600"),
         "a NUL stands among the digits of the longitude's degrees"},
        {"a tab among decimal degrees", "DEG", deg("5\t.310850", "018.057600"),
         "a tab stands among the digits of the latitude's degrees"},
    };
    for (const Case& c : cases) {
        const QStringList lines = header(c.format) << startPoint(c.format) << c.line;
        const GpsuContent got = parseGpsuFile(file(lines));
        ASSERT_TRUE(got.refusal) << c.what;
        // The message repeats the whole line, which may hold a NUL. A std::string carries its
        // length, so the comparison goes on past the NUL, where a plain C string would stop.
        EXPECT_EQ(got.refusal->text.toStdString(),
                  ("Line 7 cannot be read: " + QString::fromLatin1(c.reason) + ".\n" + c.line).toStdString())
            << c.what;
        EXPECT_EQ(got.refusal->title, "Error on Importing GPSU Route") << c.what;
        EXPECT_TRUE(got.rows.isEmpty()) << c.what;
    }
}

// Minutes and seconds below 60, and a position its table takes (route
// points as the waypoint window, checkpoints as the checkpoint window): the
// file is refused naming the line and the reason, nothing is read.
TEST(GpsuFile, ValuesNoRowTakesAreRefusedNamingTheLine)
{
    const int L = colOf("Lat"), G = colOf("Lon");
    struct Case {
        const char* what;
        QString format;
        QString line;
        QString reason;
    };
    // The degree sign is built from its code point, so it does not depend on how this source is
    // encoded.
    const QString deg = QString(QChar(0x00B0));
    // A field is quoted as it stands in the line (60.0000 or 60.00), while a position is written
    // as a number. CStr writes that number here too, so the test does not fix how 180.5 is
    // spelled.
    const Case cases[] = {
        {"latitude minutes of 60", "DM", dmLine("TP1", "N", "59", "60.0000", "E", "018", "10.0000"),
         "the minutes of the latitude (60.0000) are not below 60"},
        {"longitude minutes above 60", "DM", dmLine("TP1", "N", "59", "10.0000", "W", "018", "75.5000"),
         "the minutes of the longitude (75.5000) are not below 60"},
        {"seconds of 60", "DMS",
         wLine("TP1", {{L, "N"}, {L + 1, "59"}, {L + 4, "18"}, {L + 7, "60.00"}, {G, "E"}, {G + 1, "018"}, {G + 5, "03"},
                       {G + 8, "27.36"}}),
         "the seconds of the latitude (60.00) are not below 60"},
        {"a route point at 81 degrees", "DM", dmLine("TP1", "N", "81", "00.0000", "E", "018", "10.0000"),
         "the latitude " + CStr(81) + deg + " N is beyond 80" + deg},
        {"a route point at 180 degrees west", "DEG", wLine("TP1", {{L, "S"}, {L + 1, "59.000000"}, {G, "W"}, {G + 1, "180.500000"}}),
         "the longitude " + CStr(180.5) + deg + " W is beyond 179" + deg},
        {"a checkpoint at 80 degrees", "DM", dmLine("SC1/1", "S", "80", "00.0000", "E", "018", "10.0000"),
         "the latitude " + CStr(80) + deg + " S is not below 80" + deg},
        {"a checkpoint at 180 degrees", "DM", dmLine("SC1/1", "N", "59", "00.0000", "E", "180", "00.0000"),
         "the longitude " + CStr(180) + deg + " E is not below 180" + deg},
    };
    for (const Case& c : cases) {
        const QStringList lines = header(c.format) << startPoint(c.format) << c.line;
        const GpsuContent got = parseGpsuFile(file(lines));
        ASSERT_TRUE(got.refusal) << c.what;
        // The wording is "cannot be imported", not "cannot be read": the digits are in order here
        // and it is the value that no row takes.
        EXPECT_EQ(got.refusal->text, "Line 7 cannot be imported: " + c.reason + "; the route is not changed.\n" + c.line)
            << c.what;
        EXPECT_EQ(got.refusal->title, "Error on Importing GPSU Route") << c.what;
        EXPECT_TRUE(got.rows.isEmpty()) << c.what;
    }
    // The limits themselves: a route point at 80 degrees and 179 degrees and
    // a checkpoint just below them are read.
    const GpsuContent limits = parseGpsuFile(
        file(header() << dmLine("TP1", "N", "80", "59.9999", "W", "179", "59.9999")
                      << dmLine("SC1/1", "S", "79", "59.9999", "E", "179", "59.9999")));
    ASSERT_FALSE(limits.refusal) << limits.refusal->text.toStdString();
    EXPECT_EQ(limits.rows.size(), 2);
}

// Header lines may be missing, but a file without a point line is no route;
// a route file saved as UTF-16 is read as its text.
TEST(GpsuFile, AFileWithoutPointLinesIsNoGpsuFile)
{
    const QString sp = dmLine("SP", "N", "59", "10.0000", "E", "018", "00.0000");
    const QByteArray good = file(header() << sp);
    // The two bytes are the little-endian mark, so the loop must write the low byte of each
    // character first: H becomes 48 00.
    QByteArray utf16("\xff\xfe", 2);
    for (QChar c : QString::fromLatin1(good)) {
        utf16.append(char(c.unicode() & 0xff));
        utf16.append(char(c.unicode() >> 8));
    }
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The binary case states its length because its NUL bytes would otherwise cut the array short.
    // A point behind the R line does not count as a point line, so that file is refused just like
    // one with header lines alone.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"blank lines", "\r\n\r\n\n"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 19)},
        {"header lines only", file(header())},
        {"a point after the end line", file(header() << "R" << sp)},
        {"another kind of text", "Grid\tLat/Lon hddd\xb0mm.mmm'\r\nDatum\tWGS 84\r\n"},
    };
    for (const Case& c : cases) {
        const GpsuContent got = parseGpsuFile(c.bytes);
        ASSERT_TRUE(got.refusal) << c.what;
        EXPECT_EQ(got.refusal->text, "This file is not a GPSU file.") << c.what;
        EXPECT_EQ(got.refusal->title, "Orvane") << c.what;
        EXPECT_TRUE(got.rows.isEmpty()) << c.what;
    }
    // Saved as UTF-16 ("Unicode"), the same file reads as its text.
    const GpsuContent unicode = parseGpsuFile(utf16);
    ASSERT_FALSE(unicode.refusal) << unicode.refusal->text.toStdString();
    EXPECT_EQ(unicode.rows.size(), 1);
    // Without header lines a point line is read as before.
    const GpsuContent bare = parseGpsuFile(file(QStringList{"U  LAT LON DM", kF, sp}));
    ASSERT_FALSE(bare.refusal);
    EXPECT_EQ(bare.rows.size(), 1);
}

TEST(GpsuFile, ImportReplacesTheRouteInOneTransaction)
{
    // importGpsuRows is given no database, yet its results are read from fx.db(), so the fixture
    // has to be set up before the import is called.
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRoute(1);
    // A checkpoint the route holds before the import. The file brings one SC1/1 as well, so the
    // count of 1 below shows that the file's row did not simply add to the old one.
    fx.addSecretCp(1, 1, 1, 59.1, -18.1, 2.5, 18.5);
    GpsuContent got = parseGpsuFile(file(header() << dmLine("SP", "N", "59", "10.0000", "E", "018", "00.0000", "Church")
                                                  << dmLine("TP1", "N", "59", "20.0000", "E", "018", "00.0000")
                                                  << dmLine("SC1/1", "N", "59", "15.0000", "E", "018", "00.0000")));
    ASSERT_FALSE(got.refusal);
    importGpsuRows(1, got.rows, true);
    // The three rows are split by kind: SP and TP1 go to Waypoint and SC1/1 to SecretCp. The sort
    // key becomes WpSortKey and the comment becomes Description.
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 2);
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM SecretCp WHERE RouteNr = 1").toInt(), 1);
    EXPECT_EQ(fx.db().scalar("SELECT Description FROM Waypoint WHERE WpSortKey = 1").toString(), "Church");
    EXPECT_EQ(fx.db().scalar("SELECT Timed FROM Waypoint WHERE WpSortKey = 2").toInt(), 1);

    // A row the database refuses (the same point twice) leaves the route as it was.
    QList<GpsuRow> twice = got.rows;
    // The parser refuses a repeated point, so the list is built by hand to get one as far as the
    // database. The repeat stands last, behind rows that are good on their own.
    twice << got.rows.first();
    EXPECT_THROW(importGpsuRows(1, twice, true), Error);
    // Two rows and the old description show that the failed import took back what it had done, the
    // clearing of the old route included.
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 2);
    EXPECT_EQ(fx.db().scalar("SELECT Description FROM Waypoint WHERE WpSortKey = 1").toString(), "Church");

    // Taken again, a point keeps its target mark, and its description where the line has none.
    fx.db().execute("UPDATE Waypoint SET Canvas = 'K', Description = 'Mill' WHERE WpSortKey = 2");
    // TP1 has no comment in the file, so "Mill" has to be carried over from the old row, as does
    // the mark K. SP has its own comment, "Church", which is used.
    importGpsuRows(1, got.rows, true);
    // The inner query sorts first, so that the rows are joined with SP before TP1. SP's Canvas is
    // a single blank and not NULL: in SQLite a NULL would turn the joined text of that row into
    // NULL, and group_concat would leave the row out.
    EXPECT_EQ(fx.db().scalar("SELECT group_concat(Waypoint || '/' || Canvas || '/' || Description) FROM "
                             "(SELECT * FROM Waypoint WHERE RouteNr = 1 ORDER BY WpSortKey)").toString(),
              "SP/ /Church,TP1/K/Mill");
}
