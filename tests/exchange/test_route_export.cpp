// The route writers: KML number texts, the KML document of a small route
// against its committed text, escaping, the SkyDemon positions and plans,
// the save that keeps an old file on failure, and the round trip through
// the importer.
#include "database/Globals.h"
#include "exchange/KmlRouteImport.h"
#include "exchange/KmlText.h"
#include "exchange/RouteExport.h"
#include "support/CompetitionFixture.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// A file that cannot be opened gives a null string, so a missing reference text shows up as a
// failed comparison. The file is read without text mode, so its line ends are compared as they are
// stored.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// SG, SP, TP1, TP2, FP, LG and two checkpoints of leg 1 and one of leg 2.
RouteExportRows smallRoute()
{
    RouteExportRows r;
    // Longitudes count positive to the west, so -18.0 is 18 degrees east. The tests below address
    // rows by position: first is SG, index 1 is SP and index 2 is TP1, so a new order here must be
    // followed there.
    r.waypoints = {{"SG", 58.98, -18.0}, {"SP", 59.0, -18.0},  {"TP1", 59.2, -18.0},
                   {"TP2", 59.2, -18.4}, {"FP", 59.0, -18.4},  {"LG", 58.99, -18.41}};
    r.checkpoints = {{"SC1/1", 59.1, -18.0}, {"SC1/2", 59.15, -18.0}, {"SC2/1", 59.2, -18.2}};
    return r;
}

// xmllint's verdict on a route document checked against the KML 2.2 schema
// of the tests: the document's KML 2.0 namespace is replaced by 2.2 in a copy.
QString schemaCheck(const QString& document)
{
    // The directory and the copy in it are deleted when this goes out of scope. The process object
    // is declared later and therefore destroyed first, which ends an xmllint still running before
    // its input disappears.
    QTemporaryDir dir;
    const QString path = dir.filePath("route.kml");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return "cannot write " + path;
    QString copy = document;
    copy.replace("http://earth.google.com/kml/2.0", "http://www.opengis.net/kml/2.2");
    f.write(copy.toUtf8());
    // Closing flushes the buffered text to disk; without it xmllint could read an empty or cut-off
    // file.
    f.close();
    QProcess p;
    p.start("xmllint", {"--noout", "--nonet", "--schema", QStringLiteral(TEST_DATA_DIR "/data/kml22_route.xsd"), path});
    // This is false after 60 seconds, but also when xmllint could not be started at all, so a
    // machine without the tool gives the same message.
    if (!p.waitForFinished(60000))
        return "xmllint did not finish";
    // An empty result means valid; otherwise the result is xmllint's error output, which the
    // caller's comparison then prints.
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

} // namespace

TEST(RouteExport, KmlDocumentsValidateAgainstTheKml22Schema)
{
    // The second name needs escaping in XML, and its false flag covers the document written
    // without checkpoints.
    for (const auto& [name, checkpoints] : {std::pair<const char*, bool>{"Alpha", true}, {"A & B <1>", false}}) {
        const RouteExportText doc = kmlRouteDocument(name, smallRoute(), checkpoints);
        ASSERT_TRUE(doc.wellFormed);
        EXPECT_EQ(schemaCheck(doc.text), QString()) << name;
    }
    RouteExportRows none = smallRoute();
    none.checkpoints.clear();
    EXPECT_EQ(schemaCheck(kmlRouteDocument("Alpha", none, true).text), QString()); // an empty SC folder
    // The check is real: a view after the style reference is refused.
    QString broken = kmlRouteDocument("Alpha", smallRoute(), true).text;
    // The two replacements together move the style reference from behind the view to in front of
    // it. The check then looks for LookAt in the message, so another failure, such as xmllint not
    // finishing, does not count as the expected refusal.
    broken.replace("<styleUrl>#msn_ylw-pushpin</styleUrl>", "").replace("<LookAt>", "<styleUrl>#x</styleUrl><LookAt>");
    EXPECT_TRUE(schemaCheck(broken).contains("LookAt"));
}

TEST(RouteExport, KmlNumbersUnderAnyLocale)
{
    // Swedish writes a decimal comma and Egyptian Arabic has its own digits, so a formatter that
    // followed the default locale would fail here.
    for (const char* locale : {"C", "sv_SE", "ar_EG"}) {
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        // The rows pin plain decimal notation with at most 15 significant digits:
        // 59.123456789012345 loses its last digit, and 123456789012345678 is rounded to
        // 123456789012346 and filled up with three zeros. Small values get no exponent, and
        // negative zero loses its sign.
        struct { double v; const char* text; } rows[] = {
            {-18.5, "-18.5"}, {18.25, "18.25"}, {60, "60"}, {0.00001, "0.00001"}, {-0.0, "0"}, {0, "0"},
            {59.123456789012345, "59.1234567890123"}, {1e-9, "0.000000001"}, {123456789012345678.0, "123456789012346000"},
            {-0.1, "-0.1"}};
        for (const auto& r : rows)
            EXPECT_EQ(kmlNumber(r.v), r.text) << locale << " " << r.v;
        // The fraction 0.123456 of a degree is 7.40736 minutes, and 0.40736 of a minute is 24.44
        // seconds, hence 59 07 24.44. The negative west longitude becomes E.
        EXPECT_EQ(skyDemonPosition(59.123456, -18.654321), "N590724.44 E0183915.56") << locale;
    }
    // The default locale belongs to the whole process, so later tests would otherwise run under
    // the last one of the loop.
    QLocale::setDefault(QLocale::system());
}

TEST(RouteExport, KmlDocumentOfASmallRoute)
{
    const RouteExportText doc = kmlRouteDocument("Alpha", smallRoute(), true);
    ASSERT_TRUE(doc.wellFormed);
    // The whole text is compared, so any change to the writer's output, even in white space, needs
    // the committed file changed with it.
    EXPECT_EQ(doc.text, fileText(QStringLiteral(TEST_DATA_DIR "/data/alpha_route.kml")));
    // Gates are not written; the folders hold the points in row order.
    EXPECT_FALSE(doc.text.contains("<name>SG</name>"));
    EXPECT_LT(doc.text.indexOf("<name>SC1/2</name>"), doc.text.indexOf("<name>SC2/1</name>"));

    const RouteExportText named = kmlRouteDocument("A & B <1>", smallRoute(), false);
    EXPECT_TRUE(named.wellFormed);
    EXPECT_TRUE(named.text.contains("<name>A &amp; B &lt;1&gt;</name>"));
    EXPECT_FALSE(named.text.contains("<name>SC</name>"));
    EXPECT_FALSE(kmlRouteDocument(QString("A") + QChar(1), smallRoute(), false).wellFormed);

    RouteExportRows none = smallRoute();
    none.checkpoints.clear();
    // Asking for checkpoints writes the SC folder even when there are none; only the false flag,
    // as for the named route above, leaves it out.
    const RouteExportText empty = kmlRouteDocument("Alpha", none, true);
    EXPECT_TRUE(empty.wellFormed);
    EXPECT_TRUE(empty.text.contains("<name>SC</name>"));
}

// A name the file cannot hold (a control character taken from another
// competition file) gives no text but a refusal naming it; a tab or a line
// break is written and the document reads back in an XML parser.
TEST(RouteExport, NamesAKmlFileCannotHoldAreNamed)
{
    // An empty refusal marks a name that is written. In a refusal the quoted name shows each bad
    // sign where it stands, while the list after "holds" gives each sign once: U+0002 occurs twice
    // in the TP1 case but is listed once. A line feed beside a carriage return is spelled out in
    // the quoted name but not listed, since it is allowed.
    const struct {
        const char* what;
        QString routeName;
        QString pointName;  // TP1's
        QString refusal;
    } cases[] = {
        {"plain names", "Alpha", "TP1", ""},
        {"a tab and a line break", "Al\tpha\n", "TP1", ""},
        {"a control character in the route name", QStringLiteral("Al\u0001pha"), "TP1",
         "Export Unsuccessful: the route name \"Al<U+0001>pha\" holds <U+0001>, a sign a KML file cannot hold. Correct "
         "it in the route window, then export again."},
        {"two in a point name", "Alpha", QStringLiteral("TP1\u0002\u001F\u0002"),
         "Export Unsuccessful: the point name \"TP1<U+0002><U+001F><U+0002>\" holds <U+0002>, <U+001F>, a sign a KML "
         "file cannot hold. Correct it in the waypoint window, then export again."},
        // An XML reader reads a carriage return as a line feed, and a lone
        // surrogate half cannot be written at all: the name would come back
        // changed.
        {"a carriage return in the route name", QStringLiteral("Al\r\npha"), "TP1",
         "Export Unsuccessful: the route name \"Al<U+000D><U+000A>pha\" holds <U+000D>, a sign a KML file cannot hold. "
         "Correct it in the route window, then export again."},
        {"a lone surrogate in a point name", "Alpha", QStringLiteral("TP") + QChar(0xD83D),
         "Export Unsuccessful: the point name \"TP<U+D83D>\" holds <U+D83D>, a sign a KML file cannot hold. Correct it "
         "in the waypoint window, then export again."},
        {"a lone low half", "Alpha", QStringLiteral("TP") + QChar(0xDE00) + QStringLiteral("1"),
         "Export Unsuccessful: the point name \"TP<U+DE00>1\" holds <U+DE00>, a sign a KML file cannot hold. Correct it "
         "in the waypoint window, then export again."},
        {"a whole surrogate pair is written", QString::fromUtf8("Alpha \xF0\x9F\x9B\xA9"), QString::fromUtf8("TP1 \xF0\x9F\x9B\xA9"),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RouteExportRows rows = smallRoute();
        rows.waypoints[2].name = c.pointName;
        const RouteExportText doc = kmlRouteDocument(c.routeName, rows, true);
        EXPECT_EQ(doc.refusal.toStdString(), c.refusal.toStdString());
        // A document has either a text or a refusal: a refused name must leave the text empty, so
        // that no partial document can be saved.
        EXPECT_EQ(doc.wellFormed, c.refusal.isEmpty());
        EXPECT_EQ(doc.text.isEmpty(), !c.refusal.isEmpty());
        // With no refusal to show, the diagnostic falls back to the bare heading.
        EXPECT_EQ(exportFailureDiagnostic(doc.refusal).text, c.refusal.isEmpty() ? QString("Export Unsuccessful") : c.refusal);
    }
}

TEST(RouteExport, SkyDemonPositionsAndPlans)
{
    // Latitude degrees are not padded (5.5 gives N53000.00), while longitude degrees fill three
    // digits. Seconds are rounded on their own without a carry: 59.9999 becomes 60.00 and the
    // minute stays 00. Longitude 0 counts as E.
    struct { double lat, lonWest; const char* text; } rows[] = {
        {59.5, -18.25, "N593000.00 E0181500.00"},
        {5.5, -18.25, "N53000.00 E0181500.00"},
        {-33.5, 70.25, "S333000.00 W0701500.00"},
        {10.0 + 59.9999 / 3600.0, 0, "N100060.00 E0000000.00"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(skyDemonPosition(r.lat, r.lonWest), r.text);

    const RouteExportRows route = smallRoute();
    EXPECT_TRUE(skyDemonAsksStartGate(route));
    // Collects the start position and then the end of each leg, in file order. Splitting at the
    // quotation marks puts the first attribute's value in section 1; on the route line that is
    // CourseType, so Start is in section 3.
    const auto tos = [](const QString& text) {
        QStringList out;
        for (const QString& line : text.split('\n'))
            if (line.contains("Start=") || line.contains("To="))
                out << line.section('"', line.contains("Start=") ? 3 : 1, line.contains("Start=") ? 3 : 1);
        return out;
    };
    // The expected positions come from the function checked above, so the plan checks below
    // concern only which points are written and in what order.
    const QString sg = skyDemonPosition(58.98, -18.0), sp = skyDemonPosition(59.0, -18.0),
                  fp = skyDemonPosition(59.0, -18.4);
    const RouteExportText off = skyDemonPlan(route, false);
    ASSERT_TRUE(off.wellFormed);
    EXPECT_EQ(tos(off.text), QStringList({sp, skyDemonPosition(59.2, -18.0), skyDemonPosition(59.2, -18.4), fp}));
    // With the gate the plan starts at SG, runs through SP to FP and returns to SG, six positions
    // instead of four.
    const RouteExportText on = skyDemonPlan(route, true);
    ASSERT_TRUE(on.wellFormed);
    EXPECT_EQ(tos(on.text),
              QStringList({sg, sp, skyDemonPosition(59.2, -18.0), skyDemonPosition(59.2, -18.4), fp, sg}));
    EXPECT_TRUE(on.text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DivelementsFlightPlanner>\n"
                                   " <PrimaryRoute CourseType=\"RhumbLine\" Start=\""));
    EXPECT_TRUE(on.text.endsWith("<ReferencedAirfields />\n</PrimaryRoute>\n</DivelementsFlightPlanner>\n"));

    // Two start gates: the later is the start and the end.
    RouteExportRows two = route;
    two.waypoints.insert(1, ExportPoint{"SG", 58.97, -18.1});
    EXPECT_EQ(tos(skyDemonPlan(two, true).text).first(), skyDemonPosition(58.97, -18.1));
    EXPECT_EQ(tos(skyDemonPlan(two, true).text).last(), skyDemonPosition(58.97, -18.1));
    // A gate at latitude 0 asks nothing; no start point fails.
    RouteExportRows unset = route;
    unset.waypoints.first().lat = 0;
    EXPECT_FALSE(skyDemonAsksStartGate(unset));
    RouteExportRows noStart = route;
    // Index 1 is SP. The start gate is still in the rows, but with the flag off it does not take
    // the place of the missing start point.
    noStart.waypoints.removeAt(1);
    EXPECT_FALSE(skyDemonPlan(noStart, false).wellFormed);
}

TEST(RouteExport, SaveKeepsTheOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("route.kml");
    // The result tells whether an existing file was replaced: false for the first save, true for
    // the second. A folder that does not exist raises an error instead.
    EXPECT_FALSE(saveExportFile(path, "<a/>"));
    EXPECT_TRUE(saveExportFile(path, "<b/>"));
    EXPECT_EQ(fileText(path), "<b/>");
    EXPECT_THROW(saveExportFile(dir.filePath("missing/route.kml"), "<c/>"), Error);
    EXPECT_EQ(fileReplacedDiagnostic(path).text, "File " + path + " removed.\r\nNew file will be created!");
}

TEST(RouteExport, RoundTripThroughTheImporter)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Test Cup"), 27);
    fx.reconnect();
    fx.addRoute(1, QStringLiteral("Spring Cup"), 200000);
    fx.addSecretCp(1, 1, 1, 59.08, -18.0, 5.0, 37.0);
    fx.addSecretCp(1, 2, 1, 59.1667, -18.16, 5.0, 37.0);
    // Route 2 gets a row but no points, so reading it for export must throw. The import below then
    // fills this same number.
    fx.addRouteRow(2, QStringLiteral("Empty"), 200000);
    EXPECT_THROW(readRouteExportRows(2, true), Error);

    const RouteExportRows rows = readRouteExportRows(1, true);
    const RouteExportText doc = kmlRouteDocument("Spring Cup", rows, true);
    ASSERT_TRUE(doc.wellFormed);
    const QString text = kml::decodeFile(doc.text.toUtf8());
    EXPECT_TRUE(kml::testFile(text).accepted());
    KmlImportKinds kinds;
    kinds.routePoints = kinds.checkpoints = true;
    RouteWindowValues route;
    // Number 2 sends the imported points to the empty route and leaves route 1 untouched for the
    // comparison.
    route.routeNr = 2;
    route.mapScaleText = "200000";
    const KmlImportRun run = runKmlImport(text, kinds, route);
    ASSERT_EQ(run.status, KmlImportRun::Status::Imported) << (run.failure ? run.failure->text.toStdString() : "");
    const RouteExportRows back = readRouteExportRows(2, true);
    // The loop indexes both lists by the size of the first, so a different size has to stop the
    // test here.
    ASSERT_EQ(back.waypoints.size(), rows.waypoints.size());
    for (qsizetype i = 0; i < rows.waypoints.size(); ++i) {
        EXPECT_EQ(back.waypoints[i].name, rows.waypoints[i].name);
        // The written numbers keep 15 significant digits, so an exact match is not promised; 1e-9
        // degrees of latitude is about a tenth of a millimetre.
        EXPECT_NEAR(back.waypoints[i].lat, rows.waypoints[i].lat, 1e-9);
        EXPECT_NEAR(back.waypoints[i].lonWest, rows.waypoints[i].lonWest, 1e-9);
    }
    // Names and positions could agree while the sort keys differ, so the stored keys of both
    // routes are compared too, each list joined in key order.
    EXPECT_EQ(fx.db().scalar("SELECT group_concat(WpSortKey) FROM (SELECT WpSortKey FROM Waypoint WHERE RouteNr = 2 "
                             "ORDER BY WpSortKey)").toString(),
              fx.db().scalar("SELECT group_concat(WpSortKey) FROM (SELECT WpSortKey FROM Waypoint WHERE RouteNr = 1 "
                             "ORDER BY WpSortKey)").toString());
    // One checkpoint was added on each of two legs; the loop relies on both being there.
    ASSERT_EQ(back.checkpoints.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_EQ(back.checkpoints[i].name, rows.checkpoints[i].name);
        EXPECT_NEAR(back.checkpoints[i].lat, rows.checkpoints[i].lat, 1e-9);
        EXPECT_NEAR(back.checkpoints[i].lonWest, rows.checkpoints[i].lonWest, 1e-9);
    }
}
