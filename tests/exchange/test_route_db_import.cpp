// A route copied from another competition file: what the source offers, the
// copy into the shown route (it keeps its number and name, loses its other
// rows) and as a new route of a shared competition, the conversions of older
// layouts, and failures that leave the open database as it was.
#include "database/Globals.h"
#include "database/Recordset.h"
#include "exchange/RouteDbImport.h"
#include "navigation/RouteMeasures.h"
#include "navigation/modCollect.h"
#include "support/CompetitionFixture.h"
#include "support/QueryText.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QString dump(Database& db, const char* sql) { return queryText(db, QString::fromLatin1(sql)); }

QString routeTables(Database& db)
{
    QString out;
    for (const char* t : {"Route", "Waypoint", "SecretCp", "Canvas", "Photo", "DepArr"}) {
        out += QLatin1String(t) + QLatin1Char('\n');
        out += dump(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t)).toLatin1().constData());
    }
    return out;
}

struct RouteDbImport : ::testing::Test {
    CompetitionFixture here;        // the open database
    CompetitionFixture other{false};

    void SetUp() override
    {
        here.addCompetition(QStringLiteral("Cup"), 9);
        here.addRoute(7, QStringLiteral("Mine"), 100000);
        here.addCanvas(7, 1, 3.0, QStringLiteral("C1"), 1);
        other.addCompetition(QStringLiteral("Master"), 9, {{QStringLiteral("UseDap"), -1}});
        for (int r : {1, 2, 4}) {
            other.addRoute(r, QStringLiteral("Route %1").arg(r), 50000 * r);
            other.db().execute(QStringLiteral("UPDATE Route SET OptLegDist = -1, RouteDist = ? WHERE RouteNr = ?"),
                               {10.5 * r, r});
        }
        other.addSecretCp(4, 1, 1, 59.05, -18.0, 2.0, 7.4);
        other.addCanvas(4, 2, 12.0, QStringLiteral("C9"), 1);
        other.addCanvas(4, 3, 14.0, QStringLiteral("C12"), 2);
        other.addCanvas(2, 1, 4.0, QStringLiteral("C3"), 1);
        other.addPhoto(4, 1, 1, 5.0, 2);
        other.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 4}, {QStringLiteral("SortKey"), 22},
                                                   {QStringLiteral("Point"), QStringLiteral("DP2")}});
        other.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 4}, {QStringLiteral("SortKey"), 33},
                                                   {QStringLiteral("Point"), QStringLiteral("AP3")}});
    }
    RouteSource source()
    {
        Database db;
        db.open(other.path(), Database::ReadOnly);
        return readRouteSource(db);
    }
    // Makes the other file look like an older layout: Competition without
    // UseDap, Route.OptLegDist a byte column.
    void olderLayout(int optLegDist)
    {
        Database& db = other.db();
        db.execute(QStringLiteral("ALTER TABLE Competition RENAME COLUMN UseDap TO Retired"));
        db.execute(QStringLiteral("ALTER TABLE Route RENAME COLUMN OptLegDist TO OldLegDist"));
        db.execute(QStringLiteral("ALTER TABLE Route ADD COLUMN OptLegDist BYTE"));
        db.execute(QStringLiteral("UPDATE Route SET OptLegDist = ?"), {optLegDist});
    }
};

TEST_F(RouteDbImport, SourceOffersItsRoutesAndKinds)
{
    const RouteSource s = source();
    EXPECT_EQ(s.version, QStringLiteral("2.7.0"));
    EXPECT_EQ(s.routeNames, QStringList({QStringLiteral("Route 1"), QStringLiteral("Route 2"), QStringLiteral("Route 4")}));
    EXPECT_TRUE(s.hasCheckpoints && s.hasCanvas && s.hasPhoto && s.hasDepartures && s.hasArrivals);
}

TEST_F(RouteDbImport, ReplacesTheShownRouteKeepingItsNumberAndName)
{
    RouteImportKinds kinds;
    kinds.points = true;
    kinds.canvas = true;
    kinds.departures = true;
    // The third name is route 4.
    EXPECT_EQ(importRoute(source(), 3, kinds, false, 7), 7);
    EXPECT_EQ(dump(gcnnDatabase, "SELECT RouteNr, RouteName, MapScale, OptLegDist, RouteDist FROM Route"),
              QStringLiteral("7|Mine|200000|-1|42|\n"));
    EXPECT_EQ(dump(gcnnDatabase, "SELECT WpSortKey, Waypoint FROM Waypoint WHERE RouteNr = 7 ORDER BY WpSortKey"),
              dump(other.db(), "SELECT WpSortKey, Waypoint FROM Waypoint WHERE RouteNr = 4 ORDER BY WpSortKey"));
    EXPECT_EQ(dump(gcnnDatabase, "SELECT RouteNr, LegNr, Canvas FROM Canvas ORDER BY LegNr"),
              QStringLiteral("7|2|C9|\n7|3|C12|\n"));
    // Kinds not ticked are left with no rows; either point box copies both kinds.
    EXPECT_EQ(dump(gcnnDatabase, "SELECT count(*) FROM SecretCp"), QStringLiteral("0|\n"));
    EXPECT_EQ(dump(gcnnDatabase, "SELECT count(*) FROM Photo"), QStringLiteral("0|\n"));
    EXPECT_EQ(dump(gcnnDatabase, "SELECT RouteNr, SortKey FROM DepArr ORDER BY SortKey"),
              QStringLiteral("7|22|\n7|33|\n"));
}

// A route replaced takes every column of the other route the scoring reads
// (the map scale, the gates, legs and checkpoints measured on the map), so
// that the change's plan, which runs the import, sees each of them.
TEST_F(RouteDbImport, AReplacedRouteTakesTheOptionsTheScoringReads)
{
    const char* scored = "SELECT MapScale, OptSG, OptLG, OptLegDist, OptSCsDist FROM Route WHERE RouteNr = %1";
    here.db().execute(QStringLiteral("UPDATE Route SET OptSG = 0, OptLG = 0, OptLegDist = 0, OptSCsDist = -1 "
                                     "WHERE RouteNr = 7"));
    const struct {
        int sg, lg, legs, scs;
    } cases[] = {{-1, 0, 0, -1}, {0, -1, 0, -1}, {0, 0, -1, -1}, {0, 0, 0, 0}, {-1, -1, -1, 0}};
    for (const auto& c : cases) {
        other.db().execute(QStringLiteral("UPDATE Route SET OptSG = ?, OptLG = ?, OptLegDist = ?, OptSCsDist = ? "
                                          "WHERE RouteNr = 4"),
                           {c.sg, c.lg, c.legs, c.scs});
        RouteImportKinds kinds;
        kinds.points = true;
        importRoute(source(), 3, kinds, false, 7);
        EXPECT_EQ(queryText(gcnnDatabase, QString::fromLatin1(scored).arg(7)),
                  queryText(other.db(), QString::fromLatin1(scored).arg(4)))
            << c.sg << c.lg << c.legs << c.scs;
    }
}

// A point's mark the rule reads trimmed (" A", "C ") is stored trimmed, as
// the waypoint window shows it in its list; a blank mark stays as it was.
TEST_F(RouteDbImport, PointMarksAreStoredAsTheRuleReadsThem)
{
    other.db().execute(QStringLiteral("UPDATE Waypoint SET Canvas = ' A' WHERE RouteNr = 4 AND WpSortKey = 1"));
    other.db().execute(QStringLiteral("UPDATE Waypoint SET Canvas = 'C ' WHERE RouteNr = 4 AND WpSortKey = 2"));
    other.db().execute(QStringLiteral("UPDATE Waypoint SET Canvas = ' ' WHERE RouteNr = 4 AND WpSortKey = 3"));
    RouteImportKinds kinds;
    kinds.points = true;
    EXPECT_EQ(importRoute(source(), 3, kinds, false, 7), 7);
    EXPECT_EQ(dump(gcnnDatabase, "SELECT WpSortKey, '[' || Canvas || ']' FROM Waypoint WHERE RouteNr = 7 AND WpSortKey "
                                 "BETWEEN 1 AND 3 ORDER BY WpSortKey"),
              QStringLiteral("1|[A]|\n2|[C]|\n3|[ ]|\n"));
}

TEST_F(RouteDbImport, SharedAddsTheRouteWithItsNumberOnce)
{
    RouteImportKinds all{true, true, true, true, true, true};
    EXPECT_EQ(importRoute(source(), 3, all, true, 0), 4);
    for (const char* t : {"Route", "Waypoint", "SecretCp", "Canvas", "Photo", "DepArr"}) {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE RouteNr = 4 ORDER BY 1, 2, 3").arg(QLatin1String(t));
        EXPECT_EQ(dump(gcnnDatabase, sql.toLatin1().constData()), dump(other.db(), sql.toLatin1().constData())) << t;
    }
    // The master changes the route later: a second import puts the master's
    // version in place of the one held here, which keeps its number and the
    // test that flies it.
    here.addNavTest(3, 4);
    other.db().execute(QStringLiteral("UPDATE Route SET RouteName = 'Route 4 b', MapScale = 250000 WHERE RouteNr = 4"));
    other.db().execute(QStringLiteral("UPDATE Waypoint SET Latitude = Latitude + 0.01 WHERE RouteNr = 4"));
    other.db().execute(QStringLiteral("DELETE FROM Canvas WHERE RouteNr = 4 AND LegNr = 3"));
    other.db().execute(QStringLiteral("DELETE FROM SecretCp WHERE RouteNr = 4"));
    EXPECT_EQ(importRoute(source(), 3, all, true, 0), 4);
    for (const char* t : {"Route", "Waypoint", "SecretCp", "Canvas", "Photo", "DepArr"}) {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE RouteNr = 4 ORDER BY 1, 2, 3").arg(QLatin1String(t));
        EXPECT_EQ(dump(gcnnDatabase, sql.toLatin1().constData()), dump(other.db(), sql.toLatin1().constData())) << t;
    }
    EXPECT_EQ(dump(gcnnDatabase, "SELECT NavTestNr, RouteNr FROM NavTest WHERE NavTestNr = 3"), QStringLiteral("3|4|\n"));
    EXPECT_EQ(dump(gcnnDatabase, "SELECT count(*) FROM Canvas WHERE RouteNr = 7"), QStringLiteral("1|\n"));
}

// Whom a failed copy blames: a row the open file refuses names the file it
// came from; the open file's own failure (read-only here) names the open
// file, never the other one that was only read.
TEST_F(RouteDbImport, AFailureNamesTheFileAtFault)
{
    RouteImportKinds none;
    none.points = true;
    other.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    other.db().execute(QStringLiteral("UPDATE Waypoint SET Description = '' WHERE RouteNr = 2 AND WpSortKey = 2"));
    const QString before = routeTables(gcnnDatabase);
    try {
        importRoute(source(), 2, none, true, 0);
        ADD_FAILURE() << "an empty description was stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::OtherConstraint);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("A row of the file %1 cannot be stored: ").arg(other.path())))
            << e.description().toStdString();
    }
    EXPECT_EQ(routeTables(gcnnDatabase), before);

    gcnnDatabase.close();
    gcnnDatabase.open(here.path(), Database::ReadOnly);
    // A new route of a shared competition, and the shown route replaced.
    for (const bool shared : {true, false}) {
        try {
            importRoute(source(), 1, none, shared, 7);
            ADD_FAILURE() << "a read-only file was written";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::CannotOpen);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The file %1 cannot be written: ").arg(here.path())))
                << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(other.path())) << e.description().toStdString();
        }
        EXPECT_EQ(routeTables(gcnnDatabase), before);
    }
}

TEST_F(RouteDbImport, OlderLayoutsAreConverted)
{
    struct Case {
        int stored;
        const char* written;
    } cases[] = {{1, "0"}, {0, "-1"}};
    for (const Case& c : cases) {
        other.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (c.stored == 1)
            olderLayout(1);
        else
            other.db().execute(QStringLiteral("UPDATE Route SET OptLegDist = 0"));
        const RouteSource s = source();
        EXPECT_EQ(s.version, QStringLiteral("2.6.4"));
        EXPECT_FALSE(s.hasDepartures || s.hasArrivals);
        RouteImportKinds kinds;
        kinds.points = true;
        kinds.canvas = true;
        kinds.departures = true;
        importRoute(s, 3, kinds, false, 7);
        EXPECT_EQ(dump(gcnnDatabase, "SELECT OptLegDist FROM Route WHERE RouteNr = 7"),
                  QLatin1String(c.written) + QStringLiteral("|\n"));
    }
    EXPECT_EQ(convertedCanvasCode(QStringLiteral("C3")), QStringLiteral("C3"));
    EXPECT_EQ(convertedCanvasCode(QStringLiteral("C9")), QStringLiteral("C8"));
    EXPECT_EQ(convertedCanvasCode(QStringLiteral("C12")), QStringLiteral("C11"));
    EXPECT_EQ(dump(gcnnDatabase, "SELECT Canvas FROM Canvas ORDER BY LegNr"), QStringLiteral("C8|\nC11|\n"));
    EXPECT_EQ(dump(gcnnDatabase, "SELECT count(*) FROM DepArr"), QStringLiteral("0|\n"));
}

// Into an open file of the older layout ("Leg distance and TT" and
// "Distance to SCs" kept as the option's place, 0 on the map) a route of
// the Yes/No layout comes with the meaning it has there.
TEST_F(RouteDbImport, TheMapOptionsKeepTheirMeaningInAnOlderLayout)
{
    Database& db = here.db();
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (const char* column : {"OptLegDist", "OptSCsDist"}) {
        db.execute(QStringLiteral("ALTER TABLE Route RENAME COLUMN %1 TO Old%1").arg(QLatin1String(column)));
        db.execute(QStringLiteral("ALTER TABLE Route ADD COLUMN %1 BYTE").arg(QLatin1String(column)));
    }
    here.reconnect();
    ASSERT_FALSE(gbolLegDistBool);
    const struct {
        int legs, scs;     // in the other file (Yes/No)
        const char* here;  // stored here
    } cases[] = {{-1, -1, "0|0|\n"}, {0, 0, "1|1|\n"}, {-1, 0, "0|1|\n"}};
    for (const auto& c : cases) {
        other.db().execute(QStringLiteral("UPDATE Route SET OptLegDist = ?, OptSCsDist = ? WHERE RouteNr = 4"), {c.legs, c.scs});
        RouteImportKinds kinds;
        kinds.points = true;
        importRoute(source(), 3, kinds, false, 7);
        EXPECT_EQ(dump(gcnnDatabase, "SELECT OptLegDist, OptSCsDist FROM Route WHERE RouteNr = 7"), QString(c.here));
        EXPECT_EQ(legsFromMap(int16_t(7)), c.legs != 0);
        EXPECT_EQ(scsFromMap(gcnnDatabase.scalar(QStringLiteral("SELECT OptSCsDist FROM Route WHERE RouteNr = 7"))),
                  c.scs != 0);
    }
}

TEST_F(RouteDbImport, ByteSortKeyOffersNoPoints)
{
    Database& db = other.db();
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.execute(QStringLiteral("DROP TABLE Waypoint"));
    db.execute(QStringLiteral("CREATE TABLE Waypoint (RouteNr SMALLINT, WpSortKey BYTE, Waypoint TEXT)"));
    const RouteSource s = source();
    EXPECT_EQ(s.version, QStringLiteral("2.7.0"));
    EXPECT_FALSE(s.hasDepartures || s.hasArrivals);
}

TEST_F(RouteDbImport, FailureLeavesTheRouteWhole)
{
    const QString before = routeTables(gcnnDatabase);
    // A canvas code that is no number, in an older source.
    other.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    olderLayout(1);
    other.db().execute(QStringLiteral("UPDATE Canvas SET Canvas = 'CX' WHERE LegNr = 3"));
    RouteImportKinds kinds;
    kinds.canvas = true;
    try {
        importRoute(source(), 3, kinds, false, 7);
        ADD_FAILURE() << "a canvas code without a number was copied";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
        EXPECT_TRUE(e.description().contains(other.path())) << e.description().toStdString();
    }
    EXPECT_EQ(routeTables(gcnnDatabase), before);
    // A target route that does not exist.
    EXPECT_THROW(importRoute(source(), 1, {}, false, 9), Error);
    EXPECT_EQ(routeTables(gcnnDatabase), before);
}

// A value of the other file that a route rule refuses: the import says
// which (file, table, row, column) and leaves every route row as it was.
TEST_F(RouteDbImport, ValuesTheRulesRefuseAreNamedAndNothingIsImported)
{
    struct Case {
        const char* change; // on the other file, route 4 (1:200 000)
        const char* named;  // what the refusal names
        const char* undo;
    };
    const Case cases[] = {
        {"UPDATE Route SET MapScale = 0 WHERE RouteNr = 4", "Route route 4, column MapScale: Map scale should be above 0",
         "UPDATE Route SET MapScale = 200000 WHERE RouteNr = 4"},
        {"UPDATE Route SET MapScale = -50000 WHERE RouteNr = 4", "column MapScale: Map scale should be above 0",
         "UPDATE Route SET MapScale = 200000 WHERE RouteNr = 4"},
        {"UPDATE Route SET MapScale = 400000 WHERE RouteNr = 4", "column MapScale: Map scale should be maximum 1:300 000",
         "UPDATE Route SET MapScale = 200000 WHERE RouteNr = 4"},
        {"UPDATE Waypoint SET MapLegDist = -50 WHERE RouteNr = 4 AND WpSortKey = 2",
         "Waypoint point 2, column MapLegDist: Leg distance measured in the map cannot be negative.",
         "UPDATE Waypoint SET MapLegDist = NULL"},
        {"UPDATE Waypoint SET MapTT = -90 WHERE RouteNr = 4 AND WpSortKey = 3",
         "Waypoint point 3, column MapTT: True course measured in the map cannot be negative.",
         "UPDATE Waypoint SET MapTT = NULL"},
        {"INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Canvas, Description, Latitude, Longitude, LegTT, "
         "MapLegDist, Timed) VALUES (4, 10, 'LG', ' ', '-', 59.0, -18.1, 9, -200, 1)",
         "Waypoint point 10, column MapLegDist: Gate width cannot be negative.",
         "DELETE FROM Waypoint WHERE WpSortKey = 10"},
        {"UPDATE DepArr SET Gate = -1852 WHERE RouteNr = 4 AND SortKey = 22",
         "DepArr point 22, column Gate: Gate width cannot be negative.", "UPDATE DepArr SET Gate = NULL"},
        {"UPDATE Canvas SET LegDistMap = -50 WHERE RouteNr = 4 AND LegNr = 2",
         "Canvas leg 2, column LegDistMap: Distance to canvas along the leg cannot be negative!",
         "UPDATE Canvas SET LegDistMap = 12 WHERE RouteNr = 4 AND LegNr = 2"},
        {"UPDATE Photo SET LegDistMap = -40 WHERE RouteNr = 4", "Photo leg 1, column LegDistMap:",
         "UPDATE Photo SET LegDistMap = 5 WHERE RouteNr = 4"},
        {"UPDATE SecretCp SET LegDistMap = -5 WHERE RouteNr = 4", "SecretCp leg 1, column LegDistMap:",
         "UPDATE SecretCp SET LegDistMap = 7.4 WHERE RouteNr = 4"},
        // Leg 3 of 1 NM (9.26 mm at 1:200 000): the canvas at 14 mm lies beyond it.
        {"UPDATE Waypoint SET LegDist = 1.0 WHERE RouteNr = 4 AND WpSortKey = 4",
         "These targets lie off their legs:\nCanvas 2 on leg 3: Distance to canvas along the leg is beyond next "
         "Waypoint!",
         "UPDATE Waypoint SET LegDist = NULL"},
    };
    RouteImportKinds kinds;
    kinds.checkpoints = kinds.canvas = kinds.photo = kinds.departures = kinds.arrivals = kinds.points = true;
    const QString before = routeTables(gcnnDatabase);
    for (const Case& c : cases) {
        other.db().execute(QString::fromUtf8(c.change));
        try {
            importRoute(source(), 3, kinds, false, 7);
            ADD_FAILURE() << c.change << ": imported";
        } catch (const RouteValueRefused& e) {
            EXPECT_TRUE(e.description().startsWith("The route was not imported from " + other.path() + ":\n"))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.named))) << e.description().toStdString();
        }
        EXPECT_EQ(routeTables(gcnnDatabase), before) << c.change;
        other.db().execute(QString::fromUtf8(c.undo));
    }
    // The file as it was imports.
    EXPECT_EQ(importRoute(source(), 3, kinds, false, 7), 7);
}

} // namespace
