// One competition on two files, master M and sub S, walked through the
// copies between them: the master's route and start lists into S, results
// shared into S and landings fetched, a second share that replaces only the
// chosen test's rows, and the target imports on S's copy of the route.
// After every step the tables of S hold what they should, and no file but
// M and S appears in their folders.
#include "database/Globals.h"
#include "database/Recordset.h"
#include "exchange/KmlFixture.h"
#include "exchange/KmlPointImports.h"
#include "exchange/KmlText.h"
#include "exchange/RouteDbImport.h"
#include "exchange/TargetPlacement.h"
#include "shell/SharedCopies.h"
#include "shell/SharedResults.h"
#include "support/CompetitionFixture.h"
#include "support/QueryText.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

constexpr double NM = 1.0 / 60.0;

QString rows(Database& db, const QString& sql) { return queryText(db, sql); }

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SharedCompetition, OneCompetitionOnTwoFiles)
{
    CompetitionFixture m(false);
    CompetitionFixture s;
    m.addCompetition(QStringLiteral("Cup"), 9, {{QStringLiteral("Sub"), -1}, {QStringLiteral("UseDap"), -1}});
    s.addCompetition(QStringLiteral("Cup S"), 9,
                     {{QStringLiteral("Sub"), -1}, {QStringLiteral("MasterFile"), m.path()}, {QStringLiteral("UseDap"), -1}});
    for (int c : {1, 2, 3})
        m.addCompetitor(c, QStringLiteral("F%1").arg(c), QStringLiteral("S"));
    // Route 3 of M on the equator with its legs, a checkpoint, targets and points.
    m.addRouteRow(1, QStringLiteral("Other"), 250000);
    m.addRouteRow(3, QStringLiteral("Three"), 250000);
    m.addWaypoint(3, 1, QStringLiteral("SP"), 0, 0);
    m.addWaypoint(3, 2, QStringLiteral("TP1"), 10 * NM, 0, {{QStringLiteral("LegTT"), 0.0}, {QStringLiteral("LegDist"), 10.0}});
    m.addWaypoint(3, 9, QStringLiteral("FP"), 10 * NM, -10 * NM,
                  {{QStringLiteral("LegTT"), 90.0}, {QStringLiteral("LegDist"), 10.0}});
    m.addSecretCp(3, 1, 1, 5 * NM, 0, 5.0, 37.0);
    m.addCanvas(3, 1, 20.0, QStringLiteral("C2"), 1);
    m.addPhoto(3, 2, 1, 10.0, 0);
    m.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 3}, {QStringLiteral("SortKey"), 21},
                                           {QStringLiteral("Point"), QStringLiteral("DP1")}, {QStringLiteral("Runway"), 9}});
    m.addNavTest(1, 3, QDate(2026, 5, 1));
    m.addNavTest(2, 1, QDate(2026, 5, 1));
    for (int c : {1, 2, 3}) {
        m.addStartListEntry(1, c, c, QTime(10, c), QTime(11, c));
        m.addStartListEntry(2, c, c, QTime(11, c), QTime(12, c));
    }
    m.addNavTest(-1, 3);
    m.addStartListEntry(-1, 1, 1, QTime(12, 0));

    // Step 2 in S: competitors, then the route and the start list from M.
    s.addCompetitor(1, QStringLiteral("F1"), QStringLiteral("S"));
    s.addCompetitor(2, QStringLiteral("F2"), QStringLiteral("S"));
    Database master;
    master.open(m.path(), Database::ReadOnly);
    const RouteSource source = readRouteSource(master);
    importRoute(source, 2, {true, true, true, true, true}, true, 0);
    for (const char* t : {"Route", "Waypoint", "SecretCp", "Canvas", "Photo", "DepArr"}) {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE RouteNr = 3 ORDER BY 1, 2, 3").arg(QLatin1String(t));
        EXPECT_EQ(rows(gcnnDatabase, sql), rows(master, sql)) << t;
    }
    EXPECT_EQ(rows(gcnnDatabase, QStringLiteral("SELECT count(*) FROM Route")), QStringLiteral("1|\n"));
    const NavTestImport start = importNavTests(master, m.path());
    EXPECT_EQ(start.tests, 1);
    EXPECT_EQ(rows(gcnnDatabase, QStringLiteral("SELECT * FROM \"Order\" ORDER BY NavTestNr, CompNr")),
              rows(master, QStringLiteral("SELECT * FROM \"Order\" WHERE NavTestNr = 1 AND CompNr IN (1, 2) "
                                          "ORDER BY NavTestNr, CompNr")));

    // Step 3 in M: planning and a track for 2 competitors; share into S.
    master.close();
    for (int c : {1, 2}) {
        m.addPlanningAnswer(1, c, 1, 90, QTime(0, 10, 0));
        m.addTrackLine(1, c, QDateTime(QDate(2026, 5, 1), QTime(10, c), Qt::UTC), 4);
        m.addLanding(c, 1, 2);
    }
    const auto offer = resultAvailability(m.db(), gcnnDatabase, 1);
    EXPECT_TRUE(offer[0].enabled && offer[0].ticked);
    EXPECT_TRUE(offer[1].enabled && offer[1].ticked);
    copyResults(m.db(), gcnnDatabase, s.path(), {1, {1, 2}, {true, true, false, false, false}});
    for (const char* t : {"GroundRes", "Track"}) {
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t));
        EXPECT_EQ(rows(gcnnDatabase, sql), rows(m.db(), sql)) << t;
    }

    // Step 4 in S: landings fetched for the ticked competitors.
    master.open(m.path(), Database::ReadOnly);
    copyResults(master, gcnnDatabase, m.path(), {1, {1, 2}, {false, false, false, false, true}});
    EXPECT_EQ(rows(gcnnDatabase, QStringLiteral("SELECT * FROM Landing ORDER BY 1, 2")),
              rows(master, QStringLiteral("SELECT * FROM Landing ORDER BY 1, 2")));
    master.close();

    // Step 5: S judged test 2 itself; a second share of "Planning" for
    // competitor 1 replaces only test 1's rows of competitor 1.
    s.addNavTest(2, 3);
    s.addPlanningAnswer(2, 1, 1, 45, 300);
    m.db().execute(QStringLiteral("UPDATE GroundRes SET CalcLegTH = 95 WHERE NavTestNr = 1 AND CompNr = 1"));
    copyResults(m.db(), gcnnDatabase, s.path(), {1, {1}, {true, false, false, false, false}});
    EXPECT_EQ(rows(gcnnDatabase, QStringLiteral("SELECT NavTestNr, CompNr, CalcLegTH FROM GroundRes ORDER BY 1, 2")),
              QStringLiteral("1|1|95|\n1|2|90|\n2|1|45|\n"));

    // Target imports on S's route 3: a canvas in the turn gives 2 rows, the
    // gates SG09 and LG27 on runway 09 the keys -1 and 11, a copy of the
    // departure point from route 1 with "Update existing point" 1.
    for (const QString& eol : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        const QString text =
            kml::decodeFile(kmlDocument({{"C5", 10 * NM - metresAsDegrees(20), metresAsDegrees(20)}}, eol).toUtf8());
        const PlacedTargets t = readTargetRows(text, PointKind::Canvas, routeLegRows(3), routeMapScale(3));
        EXPECT_EQ(storeTargets(3, PointKind::Canvas, t.rows, true), 2);
    }
    const std::vector<GateRow> gates = readGateRows(kmlDocument({{"SG09", 0, 0}, {"LG27", 1, 1}}), 9);
    EXPECT_EQ(storeGates(3, gates), 2);
    EXPECT_EQ(rows(gcnnDatabase, QStringLiteral("SELECT WpSortKey FROM Waypoint WHERE RouteNr = 3 AND "
                                                "(WpSortKey < 1 OR WpSortKey > 9) ORDER BY 1")),
              QStringLiteral("-1|\n11|\n"));
    s.addRouteRow(1, QStringLiteral("Local"));
    s.insertRow(QStringLiteral("DepArr"), {{QStringLiteral("RouteNr"), 1}, {QStringLiteral("SortKey"), 21},
                                           {QStringLiteral("Point"), QStringLiteral("DP1")}, {QStringLiteral("Gate"), 700}});
    EXPECT_EQ(copyDepArr(3, 1, {21}, true), 1);
    EXPECT_EQ(rows(gcnnDatabase, QStringLiteral("SELECT SortKey, Gate FROM DepArr WHERE RouteNr = 3")),
              QStringLiteral("21|700|\n"));

    // Nothing but M and S in their folders.
    EXPECT_EQ(filesIn(m.folder()), QStringList({QFileInfo(m.path()).fileName()}));
    EXPECT_EQ(filesIn(s.folder()), QStringList({QFileInfo(s.path()).fileName()}));
}
