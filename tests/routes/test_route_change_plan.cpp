// Every kind of change to a route two tests fly, through the one plan: the
// question names exactly the rows Yes deletes and moves, No leaves the file
// byte for byte as it was, and a row stored by another program between the
// question and Yes makes the store ask again.
#include "database/Connect.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "navigation/modAvFormulas.h"
#include "results/NavigationPenalties.h"
#include "results/NavigationResults.h"
#include "results/PlanningResults.h"
#include "results/ReportEvents.h"
#include "routes/RouteChangePlan.h"
#include "routes/RouteTargetStore.h"
#include "support/CompetitionFixture.h"
#include "support/ListResults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTimeZone>

#include <functional>

using namespace orvane;
using orvane::testsupport::changedCrews;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::listResults;

namespace {

void exec(const char* sql, const QVariantList& params = {}) { gcnnDatabase.execute(QString::fromLatin1(sql), params); }

// The legs' lengths and courses of route 1 from its points' positions, as
// the waypoint window stores them.
void measureLegs()
{
    Statement st(gcnnDatabase, "SELECT WpSortKey, Latitude, Longitude FROM Waypoint WHERE RouteNr = 1 AND WpSortKey <= 9 "
                               "ORDER BY WpSortKey");
    std::vector<std::array<double, 3>> points;
    while (st.step())
        points.push_back({st.value(0).toDouble(), st.value(1).toDouble(), st.value(2).toDouble()});
    for (size_t i = 1; i < points.size(); ++i) {
        const double la1 = DegToRad(points[i - 1][1]), lo1 = DegToRad(points[i - 1][2]), la2 = DegToRad(points[i][1]),
                     lo2 = DegToRad(points[i][2]);
        exec("UPDATE Waypoint SET LegDist = ?, LegTT = ? WHERE RouteNr = 1 AND WpSortKey = ?",
             {GcDistance(la1, lo1, la2, lo2) * EarthRadiusNM, RadToDeg(TrueCourse(la1, lo1, la2, lo2)), points[i][0]});
    }
}

// Route 1 "Equator": SP, TP1 (mark C), TP2 (mark A), FP, 6 NM apart due
// north, 1:50 000; a secret checkpoint on leg 1; canvas C1 on leg 1 (1) and
// C2 on leg 3 (2); photo 1 on leg 1 and photo 3 on leg 3. Tests 1 and 2 fly
// it. Test 1: crews 1..3 with a track, take-off and finish times, planning
// on legs 1..3 and an answer at every point, canvas and photo. Test 2: the
// same crews with take-off and finish times but no track; crew 1 answered
// at TP1 and photo 3 only. Route 2 holds the same answers' numbers in test
// 3 (another route: never touched).
void flownRoute(CompetitionFixture& fx)
{
    fx.addCompetition("Cup", 9);
    for (int route : {1, 2}) {
        fx.addRouteRow(route, route == 1 ? "Equator" : "South", 50000);
        fx.addWaypoint(route, 1, "SP", 59, -18, {{"MapLegDist", 0.0}});
        fx.addWaypoint(route, 2, "TP1", 59.1, -18, {{"Canvas", "C"}, {"MapLegDist", 37.0}, {"MapTT", 360.0}});
        fx.addWaypoint(route, 3, "TP2", 59.2, -18, {{"Canvas", "A"}, {"MapLegDist", 37.0}, {"MapTT", 360.0}});
        fx.addWaypoint(route, 9, "FP", 59.3, -18, {{"MapLegDist", 37.0}, {"MapTT", 360.0}});
    }
    measureLegs();
    fx.addSecretCp(1, 1, 1, 59.05, -18, 3, 18);
    fx.addCanvas(1, 1, 10, "C1", 1);
    fx.addCanvas(1, 3, 20, "C2", 2);
    fx.addPhoto(1, 1, 1, 12, 1);
    fx.addPhoto(1, 3, 3, 22, 3);
    fx.reconnect();
    fx.addNavTest(1, 1);
    fx.addNavTest(2, 1);
    fx.addNavTest(3, 2);
    for (int comp = 1; comp <= 3; ++comp) {
        fx.addCompetitor(comp, "Crew", QString("C%1").arg(comp));
        fx.addStartListEntry(1, comp, comp, QTime(10, comp), QTime(11, comp), 270, 10);
        fx.addStartListEntry(2, comp, comp, QTime(12, comp), QTime(13, comp), 270, 10);
        fx.addTrackPoint(1, comp, QDateTime(QDate(2024, 6, 1), QTime(10, 5), Qt::UTC), 59, 18);
        for (int leg = 1; leg <= 3; ++leg)
            fx.addPlanningAnswer(1, comp, leg, 90.0, 0.01);
        for (int place = 1; place <= 4; ++place)
            fx.addObservation(1, comp, "w", place, "c");
        fx.addObservation(1, comp, "c", 1, "c");
        fx.addObservation(1, comp, "c", 2, "n");
        fx.addObservation(1, comp, "p", 1, "i");
        fx.addObservation(1, comp, "p", 3, "c");
        fx.addObservation(3, comp, "p", 3, "c");
    }
    fx.addObservation(2, 1, "w", 2, "c");
    fx.addObservation(2, 1, "p", 3, "n");
}

// The rows of the tests and of the route's targets, one text a row.
QSet<QString> rowsOf(Database& db, const char* sql)
{
    QSet<QString> rows;
    Statement st(db, QString::fromLatin1(sql));
    while (st.step()) {
        QStringList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.value(i).toString();
        rows.insert(r.join(QLatin1Char(':')));
    }
    return rows;
}
QSet<QString> answerRows(Database& db)
{
    return rowsOf(db, "SELECT NavTestNr, CompNr, Target, TargetNr, Observation FROM Observations");
}
QSet<QString> planningRows(Database& db) { return rowsOf(db, "SELECT NavTestNr, CompNr, LegNr FROM GroundRes"); }
QSet<QString> targetRows(Database& db)
{
    return rowsOf(db, "SELECT 'SecretCp', RouteNr, LegNr, SCNr FROM SecretCp UNION ALL SELECT 'Canvas', RouteNr, LegNr, "
                      "CanvasNr FROM Canvas UNION ALL SELECT 'Photo', RouteNr, LegNr, PhotoNr FROM Photo");
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a test whose finish-point times no longer hold, and of one
// whose planning list no longer prints on a route of two legs.
#define TIMES_OFF(n) "Test " #n ": the stored finish-point times of 3 crews no longer hold (Recalculate Time on Track)"
#define NO_PLANNING(n)                                                                                             \
    "Test " #n ": the planning list will no longer print (it scores routes of three legs or more; the route has 2 " \
    "legs): This route has no leg!"

// Deleting TP1 as the waypoint window does, and what its question says of
// each test.
void deleteTP1()
{
    exec("DELETE FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 2");
    measureLegs();
}
#define TP1_DELETED_IN_TEST_1                                                                                             \
    "Deleted from test 1: 3 answers to mark C at TP1, the planning answers of legs 1 and 2 (3 crews) | "                  \
    "Moved in test 1: 3 answers given at FP move with FP from place 4 to 3, 3 answers to mark A at TP2 move with TP2 "    \
    "from place 3 to 2, the planning answers of leg 3 (3 crews) become leg 2 | " NO_PLANNING(1) " | " TIMES_OFF(1)
#define TP1_DELETED_IN_TEST_2 "Deleted from test 2: 1 answer to mark C at TP1 | " NO_PLANNING(2) " | " TIMES_OFF(2)

struct Case {
    const char* name;
    RouteChangeKind kind;
    std::function<void()> apply;
    QMap<int, int> photoNumbers;
    // What the question says of test 1 and test 2 (the lines after "Test n: ...")
    const char* test1;
    const char* test2;
    const char* route; // the "On the route" line, "" for none
    std::function<void()> setup = {}; // rows the case adds to the route first
};

// The lines the question gives for test n, without the line of its counts
// and the crews scored again (the lists' results decide those).
QString linesOf(const QString& question, int test)
{
    QStringList out;
    for (const QString& line : question.split('\n'))
        if ((line.contains(QString("test %1:").arg(test)) && !line.startsWith("Scored again"))
            || (line.startsWith(QString("Test %1: ").arg(test)) && !line.contains(" tracks, ") && !line.contains(" track, ")))
            out << line;
    return out.join(" | ");
}

} // namespace

TEST(RouteChangePlan, EveryKindOfChangeDoesWhatItsQuestionSays)
{
    const Case cases[] = {
        {"point moved", RouteChangeKind::PointMoved, [] {
             exec("UPDATE Waypoint SET Latitude = 59.15 WHERE RouteNr = 1 AND WpSortKey = 3");
             measureLegs();
         }, {},
         TIMES_OFF(1), TIMES_OFF(2), ""},
        // TP3 on the line of leg 3: the finish-point times stay.
        {"point added", RouteChangeKind::PointAdded,
         [] {
             exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, Canvas, MapLegDist, MapTT) "
                  "VALUES (1, 4, 'TP3', 59.25, -18, ' ', 37, 360)");
             measureLegs();
         }, {},
         "Deleted from test 1: the planning answers of leg 3 (3 crews) | Moved in test 1: 3 answers given at FP move with FP from place 4 to 5",
         "", ""},
        {"inner point deleted", RouteChangeKind::PointDeleted, deleteTP1, {}, TP1_DELETED_IN_TEST_1, TP1_DELETED_IN_TEST_2,
         "canvas 2 moves from leg 3 to leg 2, photo 3 moves from leg 3 to leg 2"},
        {"start point deleted", RouteChangeKind::PointDeleted,
         [] {
             exec("DELETE FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 1");
             measureLegs();
         },
         {},
         "Deleted from test 1: 3 answers given at SP, 3 answers to canvas 1, 3 answers to photo 1, the planning answers of leg 1 (3 crews) | "
         "Moved in test 1: 3 answers given at FP move with FP from place 4 to 3, 3 answers to mark A at TP2 move with TP2 from place 3 to 2, "
         "3 answers to mark C at TP1 move with TP1 from place 2 to 1 | " TIMES_OFF(1),
         "Moved in test 2: 1 answer to mark C at TP1 moves with TP1 from place 2 to 1 | " TIMES_OFF(2),
         "checkpoint 1 of leg 1 goes with leg 1, canvas 1 goes with leg 1, photo 1 goes with leg 1"},
        // The finish-point times do not depend on which points are timed.
        {"TP1 timed", RouteChangeKind::PointTimed, [] { exec("UPDATE Waypoint SET Timed = 1 WHERE RouteNr = 1 AND WpSortKey = 2"); },
         {}, "", "", ""},
        {"mark changed", RouteChangeKind::PointMarked,
         [] { exec("UPDATE Waypoint SET Canvas = 'G' WHERE RouteNr = 1 AND WpSortKey = 2"); }, {},
         "Kept in test 1: 3 answers given for mark C at TP1 then count for mark G", "Kept in test 2: 1 answer given for mark C at TP1 then counts for mark G", ""},
        {"checkpoint added", RouteChangeKind::SecretCpAdded,
         [] { exec("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap) VALUES (1, 2, 1, 59.15, -18, 3, 18)"); },
         {}, "", "", ""},
        {"checkpoint moved", RouteChangeKind::SecretCpMoved,
         [] { exec("UPDATE SecretCp SET LegDistMap = 20, LegDist = 3.5 WHERE RouteNr = 1"); }, {}, "", "", ""},
        {"checkpoint deleted", RouteChangeKind::SecretCpDeleted, [] { exec("DELETE FROM SecretCp WHERE RouteNr = 1"); }, {},
         "", "", ""},
        {"canvas added, numbers unchanged", RouteChangeKind::TargetAdded,
         [] { exec("INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, CanvasNr) VALUES (1, 3, 30, 'C3', 3)"); }, {}, "", "", ""},
        {"canvas deleted, the later one renumbered", RouteChangeKind::TargetDeleted, [] { deleteCanvas(1, 1, 10); }, {},
         "Deleted from test 1: 3 answers to canvas 1 | Moved in test 1: 3 answers to canvas 2 move to canvas 1"
         "",
         "", ""},
        {"canvas withdrawn", RouteChangeKind::TargetDeleted,
         [] { exec("UPDATE Canvas SET CanvasNr = -2 WHERE RouteNr = 1 AND CanvasNr = 2"); }, {},
         "Deleted from test 1: 3 answers to canvas 2", "", ""},
        {"photo renumbered", RouteChangeKind::TargetRenumbered,
         [] { exec("UPDATE Photo SET PhotoNr = 5 WHERE RouteNr = 1 AND PhotoNr = 3"); }, {{3, 5}},
         "Moved in test 1: 3 answers to photo 3 move to photo 5", "Moved in test 2: 1 answer to photo 3 moves to photo 5", ""},
        {"photo moved", RouteChangeKind::TargetMoved, [] { exec("UPDATE Photo SET LegNr = 2 WHERE RouteNr = 1 AND PhotoNr = 3"); }, {},
         "", "", ""},
        {"photo deleted while another photo keeps its number", RouteChangeKind::TargetDeleted,
         [] {
             exec("INSERT INTO Photo (RouteNr, LegNr, PhotoNr, LegDistMap, ImgNr) VALUES (1, 2, 3, 5, 3)");
             exec("DELETE FROM Photo WHERE RouteNr = 1 AND PhotoNr = 3 AND LegNr = 3");
         },
         {}, "", "", ""},
        {"photo deleted", RouteChangeKind::TargetDeleted, [] { exec("DELETE FROM Photo WHERE RouteNr = 1 AND PhotoNr = 3"); }, {},
         "Deleted from test 1: 3 answers to photo 3",
         "Deleted from test 2: 1 answer to photo 3", ""},
        // The demo's legs are calculated from the positions: the scale moves
        // the targets measured in millimetres, never a finish-point time.
        {"map scale", RouteChangeKind::MapScale, [] { exec("UPDATE Route SET MapScale = 100000 WHERE RouteNr = 1"); }, {},
         "", "", ""},
        {"map scale, legs measured on the map", RouteChangeKind::MapScale,
         [] { exec("UPDATE Route SET MapScale = 100000, OptLegDist = -1 WHERE RouteNr = 1"); }, {},
         TIMES_OFF(1), TIMES_OFF(2), ""},
        // A map leg of calculated legs is a note: nothing follows it.
        {"map leg, legs calculated", RouteChangeKind::MapLeg,
         [] { exec("UPDATE Waypoint SET MapLegDist = 40, MapTT = 10 WHERE RouteNr = 1 AND WpSortKey = 9"); }, {}, "", "", ""},
        {"map leg, legs measured on the map", RouteChangeKind::MapLeg,
         [] {
             exec("UPDATE Route SET OptLegDist = -1 WHERE RouteNr = 1");
             exec("UPDATE Waypoint SET MapLegDist = 40 WHERE RouteNr = 1 AND WpSortKey = 9");
         },
         {},
         TIMES_OFF(1), TIMES_OFF(2), ""},
        {"route replaced: TP3 added, canvases and photos gone, TP1's mark K", RouteChangeKind::RouteReplaced,
         [] {
             for (const char* table : {"Canvas", "Photo", "SecretCp", "Waypoint"})
                 gcnnDatabase.execute(QString("DELETE FROM %1 WHERE RouteNr = 1").arg(table));
             int key = 0;
             for (const char* name : {"SP", "TP1", "TP2", "TP3"})
                 exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, MapLegDist, Canvas) VALUES (1, ?, ?, ?, -18, 37, ?)",
                      {++key, name, 59 + key * 0.1, key == 2 ? "K" : key == 3 ? "A" : " "});
             exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, MapLegDist) VALUES (1, 9, 'FP', 59.3, -18, 37)");
             exec("UPDATE Waypoint SET MapTT = 360 WHERE RouteNr = 1");
             measureLegs();
         },
         {},
         "Deleted from test 1: 3 answers to canvas 1, 3 answers to canvas 2, 3 answers to photo 1, 3 answers to photo 3, "
         "the planning answers of leg 3 (3 crews) | Moved in test 1: 3 answers given at FP move with FP from place 4 to 5 | "
         "Kept in test 1: 3 answers given for mark C at TP1 then count for mark K | "
         "Test 1: the stored finish-point times of 3 crews no longer hold (Recalculate Time on Track)",
         "Deleted from test 2: 1 answer to photo 3 | Kept in test 2: 1 answer given for mark C at TP1 then counts for mark K | " TIMES_OFF(2),
         ""},
        // The random-checkpoint window stores no map distance.
        {"random checkpoint follows its leg", RouteChangeKind::PointDeleted, deleteTP1, {}, TP1_DELETED_IN_TEST_1,
         TP1_DELETED_IN_TEST_2,
         "checkpoint 1 of leg 3 moves from leg 3 to leg 2, canvas 2 moves from leg 3 to leg 2, photo 3 moves from leg 3 to leg 2",
         [] { exec("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist) VALUES (1, 3, 1, 59.25, -18, 3)"); }},
        // TP3 halves leg 3 (6 NM, 1:50 000): the checkpoint at 4.5 NM and
        // photo 4 at 120 mm lie on the new leg 4; photo 3 at 22 mm and canvas
        // 2 at 20 mm stay on leg 3.
        {"point added inside a leg holding a checkpoint and a photo", RouteChangeKind::PointAdded,
         [] {
             exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, Canvas, MapLegDist, MapTT) "
                  "VALUES (1, 4, 'TP3', 59.25, -18, ' ', 37, 360)");
             measureLegs();
         },
         {},
         "Deleted from test 1: the planning answers of leg 3 (3 crews) | Moved in test 1: 3 answers given at FP move with FP from place 4 to 5",
         "",
         "checkpoint 1 of leg 3 moves from leg 3 to leg 4 as checkpoint 1, %1 NM along it, photo 4 moves from leg 3 to leg 4, %2 mm along it",
         [] {
             exec("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap) "
                  "VALUES (1, 3, 1, 59.275, -18, 4.5, 166.68)");
             exec("INSERT INTO Photo (RouteNr, LegNr, PhotoNr, LegDistMap, ImgNr) VALUES (1, 3, 4, 120, 4)");
         }},
        // A GPS Utility import (points and checkpoints written anew), or a
        // KML import of the points alone: the targets it leaves follow their
        // legs as the waypoint window's delete has them.
        {"import of the points and checkpoints dropping TP2", RouteChangeKind::RouteReplaced,
         [] {
             exec("DELETE FROM Waypoint WHERE RouteNr = 1");
             exec("DELETE FROM SecretCp WHERE RouteNr = 1");
             int key = 0;
             for (const char* name : {"SP", "TP1"})
                 exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, MapLegDist, MapTT, Canvas) "
                      "VALUES (1, ?, ?, ?, -18, 37, 360, ?)",
                      {++key, name, 58.9 + key * 0.1, key == 2 ? "C" : " "});
             exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, MapLegDist, MapTT) VALUES (1, 9, 'FP', 59.3, -18, 37, 360)");
             measureLegs();
         },
         {},
         "Deleted from test 1: 3 answers to canvas 2, 3 answers to mark A at TP2, 3 answers to photo 3, the planning answers of legs 2 and 3 "
         "(3 crews) | Moved in test 1: 3 answers given at FP move with FP from place 4 to 3 | " NO_PLANNING(1) " | " TIMES_OFF(1),
         "Deleted from test 2: 1 answer to photo 3 | " NO_PLANNING(2) " | " TIMES_OFF(2), "canvas 2 goes with leg 3, photo 3 goes with leg 3"},
        // The route's scoring options, as the route window's Update writes them.
        {"start gate used", RouteChangeKind::MapScale, [] { exec("UPDATE Route SET OptSG = -1 WHERE RouteNr = 1"); }, {}, "", "", ""},
        {"landing gate used", RouteChangeKind::MapScale, [] { exec("UPDATE Route SET OptLG = -1 WHERE RouteNr = 1"); }, {}, "", "", ""},
        {"legs measured on the map", RouteChangeKind::MapScale, [] { exec("UPDATE Route SET OptLegDist = -1 WHERE RouteNr = 1"); }, {}, TIMES_OFF(1), TIMES_OFF(2), ""},
        {"checkpoints measured on the map", RouteChangeKind::MapScale,
         [] { exec("UPDATE Route SET OptSCsDist = -1 WHERE RouteNr = 1"); }, {}, "", "", ""},
        {"description only", RouteChangeKind::PointMoved,
         [] { exec("UPDATE Waypoint SET Description = 'Church' WHERE RouteNr = 1 AND WpSortKey = 2"); }, {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitionFixture fx;
        flownRoute(fx);
        if (c.setup)
            c.setup();
        const std::map<int, QString> lists1 = listResults(1), lists2 = listResults(2);
        const RouteChange change{c.kind, 1, QString("Changing it"), c.apply, c.photoNumbers};
        const RouteChangePlan plan = planRouteChange(change);
        ASSERT_EQ(plan.refusal.toStdString(), "");
        const QString question = routeChangeQuestion(plan, "Change it?");
        EXPECT_EQ(linesOf(question, 1).toStdString(), std::string(c.test1)) << question.toStdString();
        EXPECT_EQ(linesOf(question, 2).toStdString(), std::string(c.test2)) << question.toStdString();
        if (*c.route) {
            // Distances along a leg in the user's number form.
            QString route = c.route;
            if (route.contains("%1"))
                route = route.arg(QLocale().toString(1.5, 'f', 2), QLocale().toString(8.88, 'f', 1));
            EXPECT_TRUE(question.contains(QString("\nOn the route: %1\n").arg(route))) << question.toStdString();
        }

        const QSet<QString> answersBefore = answerRows(fx.db()), planningBefore = planningRows(fx.db()),
                            targetsBefore = targetRows(fx.db());
        // No: the file as it was, byte for byte (a change that asks nothing is stored).
        const QByteArray bytes = fileBytes(fx.path());
        int asked = 0;
        EXPECT_FALSE(changeRoute(change, "Change it?", [&](const QString& q) {
            ++asked;
            EXPECT_EQ(q, question);
            return false;
        }) && plan.asks());
        EXPECT_EQ(asked, plan.asks() ? 1 : 0);
        if (plan.asks()) {
            EXPECT_EQ(fileBytes(fx.path()), bytes);
        }

        // Yes: exactly the rows the plan names deleted and moved, nothing else.
        if (plan.asks()) {
            ASSERT_TRUE(changeRoute(change, "Change it?", [](const QString&) { return true; }));
        }
        EXPECT_EQ(routeChangeRows(1), plan.after);

        // The crews named as scored again are those whose list results
        // changed; a list that stops after the change is named.
        bool rescores = false;
        for (int test : {1, 2}) {
            std::set<int> changed = changedCrews(test == 1 ? lists1 : lists2, listResults(test));
            const auto t = std::find_if(plan.tests.begin(), plan.tests.end(),
                                        [&](const PlannedTest& p) { return p.held.navTestNr == test; });
            ASSERT_NE(t, plan.tests.end());
            const bool stops = changed.erase(0) > 0 && listResults(test).count(0);
            EXPECT_EQ(stops, !t->listsStopped.isEmpty()) << test << " " << question.toStdString();
            EXPECT_EQ(t->rescored, changed) << "test " << test << "\n" << question.toStdString();
            rescores = rescores || !changed.empty();
            if (!changed.empty()) {
                EXPECT_TRUE(question.contains(QString("Scored again in test %1: %2 crew").arg(test).arg(changed.size())))
                    << question.toStdString();
            }
        }
        EXPECT_EQ(plan.asks(), *c.test1 || *c.test2 || *c.route || rescores) << question.toStdString();
        if (!plan.asks())
            continue;
        QSet<QString> answersExpected = answersBefore, planningExpected = planningBefore;
        for (const PlannedTest& t : plan.tests) {
            auto key = [&](const AnswerRow& a, int nr) {
                return QString("%1:%2:%3:%4:").arg(t.held.navTestNr).arg(a.compNr).arg(a.target).arg(nr);
            };
            auto take = [&](const AnswerRow& a) {
                for (const QString& r : answersExpected)
                    if (r.startsWith(key(a, a.targetNr))) {
                        const QString obs = r.mid(key(a, a.targetNr).size());
                        answersExpected.remove(r);
                        return obs;
                    }
                ADD_FAILURE() << "no row " << key(a, a.targetNr).toStdString();
                return QString();
            };
            for (const AnswerRow& a : t.answersDeleted)
                take(a);
            QStringList moved;
            for (const AnswerRow& a : t.answersMoved)
                moved << key(a, a.newNr) + take(a);
            for (const QString& m : moved)
                answersExpected.insert(m);
            for (const PlanningAnswerRow& p : t.planningDeleted)
                planningExpected.remove(QString("%1:%2:%3").arg(t.held.navTestNr).arg(p.compNr).arg(p.legNr));
            for (const PlanningAnswerRow& p : t.planningMoved)
                planningExpected.remove(QString("%1:%2:%3").arg(t.held.navTestNr).arg(p.compNr).arg(p.legNr));
            for (const PlanningAnswerRow& p : t.planningMoved)
                planningExpected.insert(QString("%1:%2:%3").arg(t.held.navTestNr).arg(p.compNr).arg(p.newLeg));
        }
        EXPECT_EQ(answerRows(fx.db()), answersExpected);
        EXPECT_EQ(planningRows(fx.db()), planningExpected);
        // The deleted and moved rows are the ones the question counts.
        int given = 0;
        for (const PlannedTest& t : plan.tests)
            for (const AnswerRow& a : t.answersDeleted)
                given += a.given ? 1 : 0;
        int named = 0;
        for (const QString& line : question.split('\n'))
            if (line.startsWith("Deleted from test"))
                for (const QString& part : line.mid(line.indexOf(':') + 2).split(", "))
                    if (part.contains(" answer") && !part.startsWith("the planning"))
                        named += part.section(' ', 0, 0).toInt();
        EXPECT_EQ(named, given);
        // Route 2's test keeps every row; the targets follow only as named.
        EXPECT_EQ(rowsOf(fx.db(), "SELECT * FROM Observations WHERE NavTestNr = 3").size(), 3);
        if (!*c.route && c.kind != RouteChangeKind::RouteReplaced && c.kind < RouteChangeKind::SecretCpAdded) {
            EXPECT_EQ(targetRows(fx.db()), targetsBefore);
        }
        // The tests whose stored finish-point times the question says no
        // longer hold are marked for "Recalculate Time on Track".
        for (const PlannedTest& t : plan.tests) {
            EXPECT_EQ(timesNoLongerHold(t.held.navTestNr), !t.timesOff.empty()) << t.held.navTestNr;
            clearTimesNoLongerHold(t.held.navTestNr);
        }
    }
}

// Points added and deleted take their targets with their legs as the question says.
TEST(RouteChangePlan, TargetsFollowTheirLegs)
{
    CompetitionFixture fx;
    flownRoute(fx);
    const RouteChange change{RouteChangeKind::PointDeleted, 1, "Deleting TP1",
                             [] { exec("DELETE FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 2"); }, {}};
    ASSERT_TRUE(changeRoute(change, "Delete TP1?", [](const QString&) { return true; }));
    // Legs 1 and 2 became one from SP: leg 1's checkpoint, canvas and photo
    // stay on it at their distance from SP; leg 3 is leg 2.
    EXPECT_EQ(targetRows(fx.db()),
              (QSet<QString>{"SecretCp:1:1:1", "Canvas:1:1:1", "Photo:1:1:1", "Canvas:1:2:2", "Photo:1:2:3"}))
        << QStringList(targetRows(fx.db()).values()).join(' ').toStdString();
    // Test 1's planning: leg 1 went with TP1; the old leg 3 is leg 2 now.
    EXPECT_EQ(planningRows(fx.db()), (QSet<QString>{"1:1:2", "1:2:2", "1:3:2"}));
}

// Where no test is flown nothing is asked and the change is stored.
TEST(RouteChangePlan, NothingIsAskedWhereNoTestIsFlown)
{
    CompetitionFixture fx;
    flownRoute(fx);
    exec("DELETE FROM Observations");
    exec("DELETE FROM GroundRes");
    exec("DELETE FROM Track");
    int asked = 0;
    EXPECT_TRUE(changeRoute({RouteChangeKind::PointDeleted, 1, "Deleting TP1",
                             [] { exec("DELETE FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 2"); }, {}},
                            "Delete TP1?", [&](const QString&) { return ++asked, true; }));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 3);
}

// On a route no test flies, checkpoints and targets that go with their leg
// are still named first.
TEST(RouteChangePlan, TargetsGoingWithTheirLegAreNamedOnAnyRoute)
{
    CompetitionFixture fx;
    flownRoute(fx);
    for (const char* table : {"Observations", "GroundRes", "Track"})
        gcnnDatabase.execute(QString("DELETE FROM %1").arg(table));
    const RouteChange change{RouteChangeKind::PointDeleted, 1, "Deleting SP",
                             [] { exec("DELETE FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 1"); }, {}};
    const RouteChangePlan plan = planRouteChange(change);
    EXPECT_EQ(routeChangeQuestion(plan, "Delete SP?").toStdString(),
              std::string("Deleting SP changes the route's targets:\nOn the route: checkpoint 1 of leg 1 goes with leg 1, "
                          "canvas 1 goes with leg 1, photo 1 goes with leg 1\nDelete SP?"));
}

// A flown route is refused before any question, naming its tests.
TEST(RouteChangePlan, AFlownRouteIsNotDeleted)
{
    CompetitionFixture fx;
    flownRoute(fx);
    EXPECT_EQ(routeDeletionRefusal(1).value_or(""),
              QString("Route No 1 Equator cannot be deleted: navigation tests 1 and 2 fly it. Delete those tests or give "
                      "them another route first."));
    exec("DELETE FROM Observations WHERE NavTestNr = 3");
    exec("DELETE FROM NavTest WHERE NavTestNr = 3");
    EXPECT_FALSE(routeDeletionRefusal(2));
    QString refused;
    EXPECT_FALSE(changeRoute({RouteChangeKind::RouteDeleted, 1, "Deleting route 1", {}, {}}, "Delete?",
                             [](const QString&) { return true; }, [&](const QString& r) { refused = r; }));
    EXPECT_TRUE(refused.startsWith("Route No 1 Equator cannot be deleted"));
}

// Another program on the same file stores an answer between the question and
// Yes: the store stores nothing and the door asks again, naming it.
TEST(RouteChangePlan, ARowStoredAfterTheQuestionMakesTheStoreAskAgain)
{
    CompetitionFixture fx;
    flownRoute(fx);
    fx.addCompetitor(4, "Crew", "C4");
    Database other;
    other.open(fx.path());
    const RouteChange change{RouteChangeKind::PointDeleted, 1, "Deleting TP1",
                             [] { exec("DELETE FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 2"); }, {}};
    QStringList questions;
    const bool stored = changeRoute(change, "Delete TP1?", [&](const QString& q) {
        questions << q;
        if (questions.size() == 1)
            other.execute("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) VALUES (2, 4, 'w', 2, 'c')");
        return true;
    });
    EXPECT_TRUE(stored);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains("Deleted from test 2: 1 answer to mark C at TP1\n")) << questions[0].toStdString();
    EXPECT_TRUE(questions[1].contains("Deleted from test 2: 2 answers to mark C at TP1\n")) << questions[1].toStdString();
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Observations WHERE NavTestNr = 2 AND Target = 'w'").toInt(), 0);

    // Asked outside changeRoute: the outdated plan stores nothing.
    const RouteChange move{RouteChangeKind::PointMoved, 1, "Moving TP2",
                           [] { exec("UPDATE Waypoint SET Latitude = 59.25 WHERE RouteNr = 1 AND WpSortKey = 3"); }, {}};
    const RouteChangePlan plan = planRouteChange(move);
    other.execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr) VALUES (2, 4, 1)");
    const QByteArray bytes = fileBytes(fx.path());
    EXPECT_EQ(storeRouteChange(plan), RouteChangeStored::AskAgain);
    EXPECT_EQ(fileBytes(fx.path()), bytes);
}

// A checkpoint the random generator stored (no map distance) follows its leg
// when a point is deleted; a checkpoint and a photo beyond a point added
// inside their leg lie on the new leg at their distance less the first part,
// the checkpoint numbered there; one that would lie beyond the new leg's end
// refuses the change, naming it.
TEST(RouteChangePlan, TargetsBeyondAChangedPointAreStoredWhereTheQuestionSays)
{
    auto yes = [](const QString&) { return true; };
    {
        CompetitionFixture fx;
        flownRoute(fx);
        exec("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist) VALUES (1, 3, 1, 59.25, -18, 3)");
        ASSERT_TRUE(changeRoute({RouteChangeKind::PointDeleted, 1, "Deleting TP1", deleteTP1, {}}, "Delete TP1?", yes));
        EXPECT_EQ(rowsOf(fx.db(), "SELECT LegNr, SCNr, LegDist, LegDistMap IS NULL FROM SecretCp WHERE RouteNr = 1"),
                  (QSet<QString>{"1:1:3:0", "2:1:3:1"}));
    }
    {
        CompetitionFixture fx;
        flownRoute(fx);
        exec("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap) VALUES (1, 3, 1, 59.22, -18, 1.2, 44.448)");
        exec("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap) VALUES (1, 3, 2, 59.275, -18, 4.5, 166.68)");
        exec("INSERT INTO Photo (RouteNr, LegNr, PhotoNr, LegDistMap, ImgNr) VALUES (1, 3, 4, 120, 4)");
        const RouteChange add{RouteChangeKind::PointAdded, 1, "Adding TP3", [] {
                                  exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, MapLegDist, MapTT) "
                                       "VALUES (1, 4, 'TP3', 59.25, -18, 37, 360)");
                                  measureLegs();
                              },
                              {}};
        const RouteChangePlan plan = planRouteChange(add);
        ASSERT_TRUE(changeRoute(add, "Add TP3?", yes));
        EXPECT_EQ(routeChangeRows(1), plan.after);
        QSet<QString> scs;
        for (const QString& r : rowsOf(fx.db(), "SELECT LegNr, SCNr, round(LegDist, 6), round(LegDistMap, 6) FROM SecretCp WHERE RouteNr = 1"))
            scs.insert(r);
        EXPECT_EQ(scs, (QSet<QString>{"1:1:3:18", "3:1:1.2:44.448", "4:1:1.5:55.56"}));
        EXPECT_EQ(rowsOf(fx.db(), "SELECT LegNr, PhotoNr, round(LegDistMap, 6) FROM Photo WHERE RouteNr = 1"),
                  (QSet<QString>{"1:1:12", "3:3:22", "4:4:8.88"}));
    }
    {
        CompetitionFixture fx;
        flownRoute(fx);
        exec("UPDATE Route SET OptLegDist = -1 WHERE RouteNr = 1");
        exec("INSERT INTO Photo (RouteNr, LegNr, PhotoNr, LegDistMap, ImgNr) VALUES (1, 3, 4, 60, 4)");
        const QByteArray bytes = fileBytes(fx.path());
        QString refused;
        EXPECT_FALSE(changeRoute({RouteChangeKind::PointAdded, 1, "Adding TP3",
                                  [] {
                                      exec("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, MapLegDist, "
                                           "MapTT) VALUES (1, 4, 'TP3', 59.25, -18, 20, 360)");
                                      measureLegs();
                                  },
                                  {}},
                                 "Add TP3?", yes, [&](const QString& r) { refused = r; }));
        EXPECT_TRUE(refused.startsWith("Adding TP3 would leave these targets off their legs:\nphoto 4 on leg 4: ")) << refused.toStdString();
        EXPECT_EQ(fileBytes(fx.path()), bytes);
    }
}

// Answer rows an older version left under a number no photo had give way,
// named, to the answers a renumbering moves there.
TEST(RouteChangePlan, ARenumberedPhotoTakesTheNumberOfLeftOverAnswers)
{
    CompetitionFixture fx;
    flownRoute(fx);
    exec("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) VALUES (1, 2, 'p', 5, 'n')");
    const RouteChange change{RouteChangeKind::TargetRenumbered, 1, "Renumbering photo 3",
                             [] { exec("UPDATE Photo SET PhotoNr = 5 WHERE RouteNr = 1 AND PhotoNr = 3"); }, {{3, 5}}};
    const QString question = routeChangeQuestion(planRouteChange(change), "Renumber it?");
    EXPECT_TRUE(question.contains("Deleted from test 1: 1 answer to photo 5 (no such photo before)\n")) << question.toStdString();
    ASSERT_TRUE(changeRoute(change, "Renumber it?", [](const QString&) { return true; }));
    EXPECT_EQ(rowsOf(fx.db(), "SELECT CompNr, Observation FROM Observations WHERE NavTestNr = 1 AND Target = 'p' AND TargetNr = 5"),
              (QSet<QString>{"1:c", "2:c", "3:c"}));
}

// The mark of finish-point times that no longer hold belongs to its file.
TEST(RouteChangePlan, TheTimesMarkBelongsToItsFile)
{
    {
        CompetitionFixture fx;
        markTimesNoLongerHold(1);
        EXPECT_TRUE(timesNoLongerHold(1));
    }
    CompetitionFixture other;
    EXPECT_FALSE(timesNoLongerHold(1));
}

// In a file of the older layout OptLegDist is a number: 1 means calculated,
// anything else measured on the map, as the timing reads it. A change from
// -1 to 0 keeps the legs on the map: nothing is re-timed and nothing asked.
TEST(RouteChangePlan, AnOlderFileReadsItsLegOptionAsTheTimingDoes)
{
    CompetitionFixture fx;
    flownRoute(fx);
    const bool layout = gbolLegDistBool;
    gbolLegDistBool = false;
    exec("UPDATE Route SET OptLegDist = -1 WHERE RouteNr = 1");
    const RouteChangePlan plan = planRouteChange(
        {RouteChangeKind::MapScale, 1, "Changing the leg option", [] { exec("UPDATE Route SET OptLegDist = 0 WHERE RouteNr = 1"); }, {}});
    gbolLegDistBool = layout;
    EXPECT_FALSE(plan.asks()) << routeChangeQuestion(plan, "Change it?").toStdString();
    ASSERT_EQ(plan.tests.size(), 2u);
    EXPECT_TRUE(plan.tests[0].timesOff.empty());
}

// A canvas written anew with its symbol on another leg keeps its answers,
// and the question says where they then count.
TEST(RouteChangePlan, ACanvasKeepingItsSymbolElsewhereIsNamed)
{
    CompetitionFixture fx;
    flownRoute(fx);
    const RouteChange change{RouteChangeKind::TargetAdded, 1, "Replacing the canvas",
                             [] {
                                 exec("DELETE FROM Canvas WHERE RouteNr = 1 AND CanvasNr = 2");
                                 exec("INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, CanvasNr) VALUES (1, 2, 25, 'C2', 2)");
                             },
                             {}};
    const QString question = routeChangeQuestion(planRouteChange(change), "Import?");
    EXPECT_TRUE(question.contains(QString("Kept in test 1: 3 answers given to canvas 2 then count for C2 on leg 2 at %1 mm\n")
                                      .arg(QLocale().toString(25.0, 'f', 1))))
        << question.toStdString();
    ASSERT_TRUE(changeRoute(change, "Import?", [](const QString&) { return true; }));
    EXPECT_EQ(rowsOf(fx.db(), "SELECT CompNr, Observation FROM Observations WHERE NavTestNr = 1 AND Target = 'c' AND TargetNr = 2"),
              (QSet<QString>{"1:n", "2:n", "3:n"}));
}

// The lists charge a crew without a track for every checkpoint and target
// of the route: a checkpoint or canvas added re-scores every crew of test 2,
// though none of them flew and only one answered.
TEST(RouteChangePlan, CrewsWithoutATrackAreScoredAgain)
{
    CompetitionFixture fx;
    flownRoute(fx);
    for (const char* sql : {"INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap) "
                            "VALUES (1, 2, 1, 59.15, -18, 3, 18)",
                            "INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, CanvasNr) VALUES (1, 3, 30, 'C3', 3)"}) {
        SCOPED_TRACE(sql);
        const RouteChangePlan plan = planRouteChange({RouteChangeKind::TargetAdded, 1, "Adding it", [sql] { exec(sql); }, {}});
        ASSERT_EQ(plan.tests.size(), 2u);
        EXPECT_EQ(plan.tests[1].rescored, (std::set<int>{1, 2, 3}));
        EXPECT_TRUE(routeChangeQuestion(plan, "Add it?")
                        .contains("\nScored again in test 2: 3 crews (1 Crew C1, 2 Crew C2, 3 Crew C3)\n"));
    }
}

// The crews scored again are named by start number and name in start-list
// order; a large field names the first ten and counts the rest.
TEST(RouteChangePlan, TheCrewsScoredAgainAreNamedInStartListOrder)
{
    CompetitionFixture fx;
    flownRoute(fx);
    // Crews 4..12 on test 2's start list, started before crews 1..3.
    for (int comp = 4; comp <= 12; ++comp) {
        fx.addCompetitor(comp, "Crew", QString("C%1").arg(comp));
        fx.addStartListEntry(2, comp, comp - 3, QTime(11, comp), QTime(12, comp), 270, 10);
    }
    exec("UPDATE \"Order\" SET StartNr = StartNr + 9 WHERE NavTestNr = 2 AND CompNr <= 3");
    const std::map<int, QString> before = listResults(2);
    const RouteChange change{RouteChangeKind::TargetAdded, 1, "Adding it", [] {
                                 exec("INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, CanvasNr) VALUES (1, 3, 30, 'C3', 3)");
                             }, {}};
    const RouteChangePlan plan = planRouteChange(change);
    ASSERT_EQ(plan.tests.size(), 2u);
    EXPECT_TRUE(routeChangeQuestion(plan, "Add it?")
                    .contains("\nScored again in test 2: 12 crews (1 Crew C4, 2 Crew C5, 3 Crew C6, 4 Crew C7, 5 Crew C8, "
                              "6 Crew C9, 7 Crew C10, 8 Crew C11, 9 Crew C12, 10 Crew C1 and 2 more)\n"))
        << routeChangeQuestion(plan, "Add it?").toStdString();
    ASSERT_TRUE(changeRoute(change, "Add it?", [](const QString&) { return true; }));
    EXPECT_EQ(changedCrews(before, listResults(2)), plan.tests[1].rescored);
    EXPECT_EQ(plan.tests[1].rescored.size(), 12u);
}
