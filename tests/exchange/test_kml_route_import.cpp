// One import run of a KML route file: the acceptance file stored whole, the
// same file with other line endings, and every way a run ends without
// changing any table (reader failures, database refusals, No to the
// procedure-turn question, a duplicate checkpoint).
#include "database/Globals.h"
#include "database/Recordset.h"
#include "exchange/KmlRouteImport.h"
#include "exchange/KmlText.h"
#include "exchange/RouteExport.h"
#include "KmlFixture.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

KmlImportKinds everything()
{
    return {true, true, true, true, true, true};
}

KmlImportRoute bravo(const QString& selected = QString())
{
    KmlImportRoute r;
    r.routeNr = 2;
    r.mapScaleText = QStringLiteral("200 000");
    r.selectedWaypoint = selected;
    return r;
}

// Every row of the route tables, as text, for before/after comparisons.
QString tables(Database& db)
{
    QString out;
    for (const char* t : {"Route", "Waypoint", "SecretCp", "Canvas", "Photo", "DepArr"}) {
        Statement st(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t)));
        while (st.step()) {
            out += QLatin1String(t) + QLatin1Char(':');
            for (int i = 0; i < st.columnCount(); ++i)
                out += st.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

struct ImportFixture : ::testing::Test {
    CompetitionFixture fx;
    void SetUp() override
    {
        fx.addCompetition(QStringLiteral("Test Cup"), 27);
        fx.reconnect();
        gbolUseDap = true;
        fx.addRoute(1, QStringLiteral("Alpha"), 200000);
        fx.addRouteRow(2, QStringLiteral("Bravo"), 200000);
    }
    KmlImportRun import(const QList<KmlMark>& marks, const KmlImportKinds& kinds = everything(),
                        const QString& eol = QStringLiteral("\n"))
    {
        return runKmlImport(kml::decodeFile(kmlDocument(marks, eol).toUtf8()), kinds, bravo());
    }
    QVariant scalar(const char* sql) { return fx.db().scalar(QString::fromLatin1(sql)); }
};

} // namespace

TEST_F(ImportFixture, AcceptanceFileStoresEveryKind)
{
    const KmlImportRun run = import(acceptanceMarks());
    ASSERT_EQ(run.status, KmlImportRun::Status::Imported) << (run.failure ? run.failure->text.toStdString() : "");
    QStringList keys;
    Statement wp(fx.db(), "SELECT WpSortKey, Waypoint, LegTT, Timed, Altitude, Longitude FROM Waypoint "
                          "WHERE RouteNr = 2 ORDER BY WpSortKey");
    while (wp.step())
        keys << QStringLiteral("%1 %2 %3 %4 %5").arg(wp.value(0).toInt()).arg(wp.value(1).toString())
                    .arg(wp.value(3).toInt()).arg(wp.value(4).toInt()).arg(wp.value(5).toDouble());
    EXPECT_EQ(keys, QStringList({"-1 SG 1 0 -18", "1 SP 1 500 -18", "2 TP1 1 500 -18", "3 TP2 1 500 -18.4",
                                 "9 FP 1 500 -18.4", "11 LG 1 0 -18.41"}));
    EXPECT_EQ(scalar("SELECT LegTT FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = -1").toInt(), 27);
    EXPECT_EQ(scalar("SELECT LegTT FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 11").toInt(), 9);
    EXPECT_EQ(scalar("SELECT Description FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 1").toString(),
              "Church & mill");
    EXPECT_NEAR(scalar("SELECT RouteDist FROM Route WHERE RouteNr = 2").toDouble(),
                scalar("SELECT sum(LegDist) FROM Waypoint WHERE RouteNr = 2 AND WpSortKey BETWEEN 1 AND 9").toDouble(),
                1e-4);
    EXPECT_GT(scalar("SELECT RouteDist FROM Route WHERE RouteNr = 2").toDouble(), 30);
    EXPECT_EQ(scalar("SELECT LegNr || '/' || SCNr FROM SecretCp WHERE RouteNr = 2").toString(), "2/1");
    EXPECT_GT(scalar("SELECT LegDistMap FROM SecretCp WHERE RouteNr = 2").toDouble(), 0);
    EXPECT_EQ(scalar("SELECT LegNr || ' ' || Canvas || ' ' || CanvasNr FROM Canvas WHERE RouteNr = 2").toString(),
              "2 C12 3");
    EXPECT_NEAR(scalar("SELECT Longitude FROM Canvas WHERE RouteNr = 2").toDouble(), -18.04, 1e-12);
    EXPECT_EQ(scalar("SELECT LegNr || ' ' || ImgNr || ' ' || PhotoNr FROM Photo WHERE RouteNr = 2").toString(), "1 5 1");
    EXPECT_EQ(scalar("SELECT group_concat(SortKey || ' ' || Point || ' ' || CAST(Gate AS INTEGER) || ' ' || Altitude || ' ' || "
                     "coalesce(MapTT, '-'), ';') FROM (SELECT * FROM DepArr WHERE RouteNr = 2 ORDER BY SortKey)")
                  .toString(),
              "21 DP1 1852 0 -;31 AP1 1852 0 -");
    EXPECT_EQ(run.canvasCount, 1);
    EXPECT_EQ(run.photoCount, 1);
    EXPECT_TRUE(run.notImported.isEmpty());
    ASSERT_TRUE(run.routeInfo);
    EXPECT_EQ(run.routeInfo->title, "Route Info");
    // Route 1 is untouched.
    EXPECT_EQ(scalar("SELECT count(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 5);

    // The same file with CR LF ends, imported again, gives the same rows.
    const QString first = tables(fx.db());
    ASSERT_EQ(import(acceptanceMarks(), everything(), "\r\n").status, KmlImportRun::Status::Imported);
    EXPECT_EQ(tables(fx.db()), first);
}

TEST_F(ImportFixture, FailedRunsChangeNothing)
{
    ASSERT_EQ(import(acceptanceMarks()).status, KmlImportRun::Status::Imported);
    const QString before = tables(fx.db());
    // A file that cannot be imported is named in words, the placemark with
    // it, and nothing is stored; never a numbered box.
    struct Case {
        KmlMark extra;
        const char* refusal;
    } cases[] = {
        {{"TP10", 59.1, 18.1, {}}, "TP10 is no turning point of a route (TP1 to TP7). (placemark TP10)"},
        {{"TP0", 59.1, 18.1, {}}, "TP0 is no turning point of a route (TP1 to TP7). (placemark TP0)"},
        {{"tp 1", 59.1, 18.1, {}}, "The placemarks TP1 and tp 1 both give the point TP1."},
        {{"TP3/B", 59.1, 18.1, {}},
         "The mark \"B\" is none of the turning-point marks (blank or A, C, E, F, G, I, K, L, O, P, R, S). "
         "(placemark TP3/B)"},
        {{"C3/123", 59.1, 18.1, {}}, "The field Canvas.Canvas holds at most 3 characters. (placemark C3/123)"},
        {{"DP1/27L", 59.1, 18.1, {}}, "Type mismatch (placemark DP1/27L)"},
        // A photo's image number is held to the photo window's rule.
        {{"P2/-5", 59.15, 17.99, {}},
         "Image No: \"-5\" is outside 0 to 32767. Enter a whole number from 0 to 32767. (placemark P2/-5)"},
        {{"P2/2.5", 59.15, 17.99, {}},
         "Image No: \"2.5\" is outside 0 to 32767. Enter a whole number from 0 to 32767. (placemark P2/2.5)"},
        {{"P2/AB", 59.15, 17.99, {}},
         "Image No: \"AB\" is not a number. Enter a whole number from 0 to 32767. (placemark P2/AB)"},
        // Two canvases at one place of one leg.
        {{"C4", 59.2 + metresAsDegrees(80), 18.04, {}}, "The placemark C4 lies where another target of the file lies on "
                                                        "the same leg."},
    };
    for (const Case& c : cases) {
        QList<KmlMark> marks = acceptanceMarks();
        marks << c.extra;
        const KmlImportRun run = import(marks);
        ASSERT_EQ(run.status, KmlImportRun::Status::Refused) << c.refusal;
        EXPECT_EQ(run.refusal, QString::fromUtf8(c.refusal));
        EXPECT_EQ(tables(fx.db()), before) << c.refusal;
    }
    // A description holding a control character (a numeric entity, a byte
    // Windows-1252 leaves undefined) or a noncharacter: refused naming the
    // placemark, as the export names what it cannot write.
    const struct {
        QString description;
        const char* refusal;
    } controls[] = {
        {QStringLiteral("Mill&#7;"), "The description \"Mill<U+0007>\" holds <U+0007>, a sign a description cannot "
                                     "hold. Correct it in the file and import it again. (placemark SP)"},
        {QStringLiteral("Mill&#xFFFE;"), "The description \"Mill<U+FFFE>\" holds <U+FFFE>, a sign a description "
                                         "cannot hold. Correct it in the file and import it again. (placemark SP)"},
        {QStringLiteral("Mill\u0081"), "The description \"Mill<U+0081>\" holds <U+0081>, a sign a description cannot "
                                       "hold. Correct it in the file and import it again. (placemark SP)"},
    };
    for (const auto& c : controls) {
        QList<KmlMark> marks = acceptanceMarks();
        marks[0].description = c.description;
        const KmlImportRun run = import(marks);
        ASSERT_EQ(run.status, KmlImportRun::Status::Refused) << c.refusal;
        EXPECT_EQ(run.refusal, QString::fromUtf8(c.refusal));
        EXPECT_EQ(tables(fx.db()), before) << c.refusal;
    }
    // A checkpoint farther from its leg's start than the leg is long (18 NM
    // on a leg of 12): the leg-distance rule of every writer, nothing kept.
    QList<KmlMark> beyond = acceptanceMarks();
    beyond << KmlMark{"SC1/2", 59.3, 18.0, {}};
    const KmlImportRun off = import(beyond);
    ASSERT_EQ(off.status, KmlImportRun::Status::Failed);
    EXPECT_EQ(off.failure->title, "Route Info");
    EXPECT_TRUE(off.failure->text.startsWith("Nothing was imported.\nThese targets lie off their legs:\nSecret checkpoint 2 "
                                             "on leg 1: Distance to Check Point along the leg is beyond next Waypoint!"))
        << off.failure->text.toStdString();
    EXPECT_EQ(tables(fx.db()), before);
    // A checkpoint on a leg the route lacks: PrelimDistances' box, nothing kept.
    QList<KmlMark> marks = acceptanceMarks();
    marks << KmlMark{"SC9/1", 59.1, 18.1, {}};
    const KmlImportRun run = import(marks);
    ASSERT_EQ(run.status, KmlImportRun::Status::Failed);
    EXPECT_TRUE(run.failure->text.startsWith("3021  "));
    EXPECT_EQ(tables(fx.db()), before);
}

TEST_F(ImportFixture, QuestionsThatEndTheRun)
{
    ASSERT_EQ(import(acceptanceMarks()).status, KmlImportRun::Status::Imported);
    const QString before = tables(fx.db());

    // TP1 turns back (about 180°): asked before anything is written.
    QList<KmlMark> back{{"SP", 59.0, 18.0, {}}, {"TP1", 59.2, 18.0, {}}, {"TP2", 59.05, 18.01, {}}, {"FP", 59.0, 18.4, {}}};
    const QString text = kml::decodeFile(kmlDocument(back).toUtf8());
    QStringList asked;
    const auto answer = [&](bool yes) {
        return [&asked, yes](const QString& q, const QString&) {
            asked << q;
            return yes;
        };
    };
    KmlImportRun run = runKmlImport(text, everything(), bravo("TP1"), answer(false));
    EXPECT_EQ(run.status, KmlImportRun::Status::Stopped);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Procedure turn in TP 1 is ")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith("Do you want continue loading the route?"));
    EXPECT_EQ(tables(fx.db()), before);
    // Another point selected: no question.
    EXPECT_EQ(runKmlImport(text, everything(), bravo("TP2"), answer(false)).status, KmlImportRun::Status::Imported);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM DepArr WHERE RouteNr = 2").toInt(), 0);

    // A checkpoint twice: nothing stored, the question's name and text.
    ASSERT_EQ(import(acceptanceMarks()).status, KmlImportRun::Status::Imported);
    const QString again = tables(fx.db());
    QList<KmlMark> twice = acceptanceMarks();
    twice << KmlMark{"SC2-1", 59.2, 18.3, {}};
    run = import(twice);
    EXPECT_EQ(run.status, KmlImportRun::Status::DuplicateCheckpoint);
    EXPECT_EQ(run.duplicateName, "SC2-1");
    EXPECT_EQ(duplicateCheckpointQuestion(run.duplicateName, "Bravo"),
              "SC2-1 already exist. Check the names in the file and trye to import the route again.\n"
              "Do you want to delete route Bravo?");
    EXPECT_EQ(tables(fx.db()), again);
}

TEST_F(ImportFixture, OnlyTickedKindsAndTargetsOffTheLegs)
{
    ASSERT_EQ(import(acceptanceMarks()).status, KmlImportRun::Status::Imported);
    const QString waypoints = fx.db().scalar("SELECT group_concat(Latitude) FROM Waypoint WHERE RouteNr = 2").toString();
    QList<KmlMark> marks = acceptanceMarks();
    marks << KmlMark{"C7", 58.0, 17.0, {}} << KmlMark{"P2/3", 58.0, 17.0, {}};
    KmlImportKinds targets;
    targets.canvas = targets.photo = true;
    const KmlImportRun run = import(marks, targets);
    ASSERT_EQ(run.status, KmlImportRun::Status::Imported);
    EXPECT_EQ(run.notImported, QStringList({"C7", "P2/3"}));
    EXPECT_FALSE(run.routeInfo);
    EXPECT_EQ(fx.db().scalar("SELECT group_concat(Latitude) FROM Waypoint WHERE RouteNr = 2").toString(), waypoints);
    EXPECT_EQ(scalar("SELECT count(*) FROM DepArr WHERE RouteNr = 2").toInt(), 2);
    const auto box = notImportedDiagnostic(run.notImported);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The following observation target(s) were not imported\n"
                         "since they appere to be outside the X-track limits;\r\nC7;\r\nP2/3\n"
                         "If considered correct they can be entered manually\nin form Canvas and/or form Photo.");
    EXPECT_FALSE(notImportedDiagnostic({}));

    // No box ticked: nothing changes.
    const QString before = tables(fx.db());
    EXPECT_EQ(import(marks, KmlImportKinds{}).status, KmlImportRun::Status::Imported);
    EXPECT_EQ(tables(fx.db()), before);
}

// The program's own export read back over the route it came from: every
// point taken again keeps its target mark and description (the export
// writes neither); a mark or description the file gives replaces the stored one.
TEST_F(ImportFixture, APointTakenAgainKeepsItsMarkAndDescription)
{
    fx.addWaypoint(2, 1, QStringLiteral("SP"), 59.0, -18.0, {{"Canvas", "A"}, {"Description", "-"}});
    fx.addWaypoint(2, 2, QStringLiteral("TP1"), 59.1, -18.0, {{"Canvas", "C"}, {"Description", "Church"}});
    fx.addWaypoint(2, 3, QStringLiteral("TP2"), 59.2, -18.1, {{"Canvas", "E"}, {"Description", "-"}});
    fx.addWaypoint(2, 9, QStringLiteral("FP"), 59.3, -18.2, {{"Canvas", " "}});
    const RouteExportText exported = kmlRouteDocument(QStringLiteral("Bravo"), readRouteExportRows(2, false), false);
    ASSERT_TRUE(exported.wellFormed);
    KmlImportKinds points;
    points.routePoints = true;
    const auto marks = [&] {
        QStringList out;
        Statement st(fx.db(), "SELECT Waypoint, Canvas, Description FROM Waypoint WHERE RouteNr = 2 ORDER BY WpSortKey");
        while (st.step())
            out << st.value(0).toString() + "/" + st.value(1).toString() + "/" + st.value(2).toString();
        return out;
    };
    const QStringList before = marks();
    KmlImportRun run = runKmlImport(kml::decodeFile(exported.text.toUtf8()), points, bravo());
    ASSERT_EQ(run.status, KmlImportRun::Status::Imported) << (run.failure ? run.failure->text.toStdString() : "");
    EXPECT_EQ(marks(), before);

    // A file that names TP1's mark and TP2's description: those replace the
    // stored ones. A name ending in its "/" gives no mark: the stored one stays.
    const QString marked = kml::decodeFile(kmlDocument({{"SP", 59.0, 18.0}, {"TP1/K", 59.1, 18.0},
                                                        {"TP2/", 59.2, 18.1, "Mill"}, {"FP", 59.3, 18.2}})
                                               .toUtf8());
    run = runKmlImport(marked, points, bravo());
    ASSERT_EQ(run.status, KmlImportRun::Status::Imported) << (run.failure ? run.failure->text.toStdString() : "");
    EXPECT_EQ(marks(), QStringList({"SP/A/-", "TP1/K/Church", "TP2/E/Mill", "FP/ /-"}));
}
