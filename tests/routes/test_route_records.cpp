// The route register's rules: the map-scale text, the checks before a save,
// the pentathlon mark, the observation counts and the all-or-nothing deletion.
#include "routes/RouteRecords.h"
#include "routes/RouteSketch.h"
#include "common/LocaleGuard.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "navigation/modCollect.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

TEST(RouteRecords, MapScaleTexts)
{
    LocaleGuard locale(pointLocale());
    const std::pair<const char*, const char*> leave[] = {
        {"25000", "25 000"}, {"25 000", "25 000"}, {"1:50000", "1:50000"}, {"", ""},
        {"300000", "300 000"}, {"300001", "300 001"}, {"abc", "abc"},
    };
    for (const auto& [typed, shown] : leave)
        EXPECT_EQ(mapScaleAfterEdit(typed), shown) << typed;

    struct Save {
        const char* number;
        const char* scale; // blanks already removed
        const char* refusal;
        int box;
    };
    const Save saves[] = {
        {"1", "25000", nullptr, 0},
        {"1", "300000", nullptr, 0},
        {"1", "300001", "Map scale should be maximum 1:300 000", 2},
        // No map has a scale of 0 or below: every minus the box reads.
        {"1", "0", "Map scale should be above 0 (1:50 000 is entered as 50000).", 2},
        {"1", "-50000", "Map scale should be above 0 (1:50 000 is entered as 50000).", 2},
        {"1", "\u221250000", "Map scale should be above 0 (1:50 000 is entered as 50000).", 2},
        {"1", "1:50000", "Input a numeric value!", 2},
        {"1", "", "Input a numeric value!", 2},
        {"x", "25000", "Input a numeric value!", 0},
    };
    for (const Save& s : saves) {
        const auto r = checkRouteEntry(s.number, s.scale);
        if (!s.refusal) {
            EXPECT_FALSE(r) << s.scale;
            continue;
        }
        ASSERT_TRUE(r) << s.scale;
        EXPECT_EQ(r->text, s.refusal);
        EXPECT_EQ(r->box, s.box);
    }
}

// Under ar_EG, whose decimal sign is "٫" and whose keyboard's "." reads as
// one too, "200.000" is 1:200 to some and 1:200 000 to others: leaving the
// box keeps it as typed, and the save refuses it naming both readings.
// The locale's own group mark and "200000" are 1:200 000.
TEST(RouteRecords, AMapScaleOfGroupsOfThreeAfterAPointIsRefusedNamingBoth)
{
    LocaleGuard locale(otherSignLocale());
    const struct {
        const char* number;
        const char* scale;
        const char* refusal; // nullptr: stored
        int box;
    } cases[] = {
        {"1", "200.000", "Map scale: \"200.000\" can be read as 200000 or as 200.", 2},
        {"1", "50.000", "Map scale: \"50.000\" can be read as 50000 or as 50.", 2},
        {"1", "\u0665\u0660.\u0660\u0660\u0660", "Map scale: \"\u0665\u0660.\u0660\u0660\u0660\" can be read as 50000 or as 50.", 2},
        {"5.000", "50000", "Route Nr: \"5.000\" can be read as 5000 or as 5.", 0},
        {"1", "200\u066C000", nullptr, 0},
        {"1", "200000", nullptr, 0},
    };
    for (const auto& c : cases) {
        const QString scale = QString::fromUtf8(c.scale);
        if (c.box == 2)
            EXPECT_EQ(mapScaleAfterEdit(scale), scale) << c.scale;
        const auto r = checkRouteEntry(QString::fromUtf8(c.number), scale);
        if (!c.refusal) {
            EXPECT_FALSE(r) << c.scale;
            EXPECT_EQ(localeNumber(scale, nullptr), 200000) << c.scale;
            continue;
        }
        ASSERT_TRUE(r) << c.scale;
        EXPECT_TRUE(r->text.startsWith(QString::fromUtf8(c.refusal))) << r->text.toStdString();
        EXPECT_EQ(r->box, c.box) << c.scale;
    }
}

TEST(RouteRecords, WriteRouteRowCutsTheNameAndKeepsTheOptions)
{
    CompetitionFixture fx;
    fx.addCompetition();
    Recordset rs(gcnnDatabase, "SELECT * FROM Route ORDER BY RouteNr");
    rs.AddNew();
    RouteEntry e;
    e.numberText = "3";
    e.name = QString(35, 'N');
    e.scaleText = "50000";
    e.optSCsDist = false; // "Generated at random" is stored as chosen
    e.routeDist = 12.35;
    writeRouteRow(rs, e);
    EXPECT_EQ(fx.db().scalar("SELECT RouteName FROM Route WHERE RouteNr = 3").toString(), QString(30, 'N'));
    EXPECT_EQ(fx.db().scalar("SELECT OptSCsDist FROM Route WHERE RouteNr = 3").toInt(), 0);
    EXPECT_EQ(fx.db().scalar("SELECT OptSG FROM Route WHERE RouteNr = 3").toInt(), -1);
    EXPECT_EQ(fx.db().scalar("SELECT MapScale FROM Route WHERE RouteNr = 3").toInt(), 50000);
    EXPECT_DOUBLE_EQ(fx.db().scalar("SELECT RouteDist FROM Route WHERE RouteNr = 3").toDouble(), 12.35);
}

// An edited route is stored as a new one is written, all but its number;
// a refused row or a route no longer stored writes nothing.
TEST(RouteRecords, StoreRouteEntryWritesWhatANewRowWrites)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRouteRow(4, "Old", 100000, {{"OptSG", 0}, {"OptLegDist", -1}});
    RouteEntry e;
    e.numberText = "3";
    e.name = QString(35, 'N');
    e.scaleText = "50000";
    e.optLG = true;
    e.optSCsDist = false;
    e.optAlt = true;
    e.routeDist = 12.35;
    Recordset rs(gcnnDatabase, "SELECT * FROM Route ORDER BY RouteNr");
    rs.AddNew();
    writeRouteRow(rs, e);
    storeRouteEntry(4, e);
    const char* row = "SELECT RouteName || '/' || MapScale || '/' || OptSG || OptLG || OptLegDist || OptSCsDist || OptAlt "
                      "|| '/' || RouteDist FROM Route WHERE RouteNr = ?";
    EXPECT_EQ(fx.db().scalar(row, {4}).toString(), fx.db().scalar(row, {3}).toString());
    EXPECT_EQ(fx.db().scalar(row, {4}).toString(), QString(30, 'N') + "/50000/-1-1-10-1/12.35");

    const QString stored = fx.db().scalar(row, {4}).toString();
    RouteEntry unnamed = e;
    unnamed.name.clear();
    unnamed.scaleText = "25000";
    EXPECT_THROW(storeRouteEntry(4, unnamed), Error);
    EXPECT_THROW(storeRouteEntry(5, e), Error);
    EXPECT_EQ(fx.db().scalar(row, {4}).toString(), stored);
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Route").toInt(), 2);

    // A number another route holds is refused; a free one takes the tests along.
    fx.addNavTest(1, 4);
    EXPECT_THROW(renumberRoute(4, 3), Error);
    renumberRoute(4, 7);
    EXPECT_EQ(fx.db().scalar("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1").toInt(), 7);
}

// A file of an older layout keeps "Leg distance and TT" and "Distance to
// SCs" as the option's place (0 on the map, 1 not) in a number column: an
// entry is stored so, and read back, as the timing reads it.
TEST(RouteRecords, TheMapOptionsFollowTheFilesLayout)
{
    for (const bool yesNo : {true, false}) {
        CompetitionFixture fx;
        fx.addCompetition();
        if (!yesNo) {
            fx.db().execute("PRAGMA foreign_keys = OFF");
            fx.db().execute("DROP TABLE Route");
            fx.db().execute("CREATE TABLE Route (RouteNr SMALLINT NOT NULL PRIMARY KEY, RouteName TEXT(30), MapScale "
                            "INTEGER, OptSG BIT, OptLG BIT, OptLegDist BYTE, OptSCsDist BYTE, OptAlt BIT, OptWpOnly BIT, "
                            "OptMaxAlt BIT, RouteDist DOUBLE)");
        }
        fx.addRouteRow(4, "Old", 100000);
        fx.reconnect();
        ASSERT_EQ(gbolLegDistBool, yesNo);
        for (const bool fromMap : {true, false}) {
            RouteEntry e;
            e.numberText = "4";
            e.name = "Old";
            e.scaleText = "100000";
            e.optLegDist = fromMap;
            e.optSCsDist = !fromMap;
            storeRouteEntry(4, e);
            const QString stored = fx.db().scalar("SELECT OptLegDist || '/' || OptSCsDist FROM Route").toString();
            EXPECT_EQ(stored, yesNo ? (fromMap ? "-1/0" : "0/-1") : (fromMap ? "0/1" : "1/0")) << yesNo << fromMap;
            EXPECT_EQ(legsFromMap(int16_t(4)), fromMap) << yesNo;
            EXPECT_EQ(sketchInputForRoute(4).legsFromMap, fromMap) << yesNo; // the route window's sketch
            const auto read = storedRouteScoring(4);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->optLegDist, fromMap);
            EXPECT_EQ(read->optSCsDist, !fromMap);
        }
        if (!yesNo) {
            // What an older version stored reads as it meant it: 1 is "calculated".
            fx.db().execute("UPDATE Route SET OptLegDist = 1, OptSCsDist = 0");
            EXPECT_FALSE(storedRouteScoring(4)->optLegDist);
            EXPECT_TRUE(storedRouteScoring(4)->optSCsDist);
        }
    }
}

// The first words of the route window's question name what its Update
// changes of what the scoring reads, and the route once.
TEST(RouteRecords, ScoringChangeWords)
{
    const RouteScoring stored{250000, false, false, true, true};
    auto with = [&](auto change) {
        RouteScoring s = stored;
        change(s);
        return s;
    };
    const std::pair<RouteScoring, const char*> cases[] = {
        {stored, "Changing route 2"},
        {with([](RouteScoring& s) { s.mapScale = 200000; }), "Changing the map scale of route 2 to 1:200000"},
        {with([](RouteScoring& s) { s.optSG = true; }), "Changing \"Use start gate\" of route 2 to yes"},
        {with([](RouteScoring& s) { s.optLG = true; }), "Changing \"Use landing gate\" of route 2 to yes"},
        {with([](RouteScoring& s) { s.optLegDist = false; }),
         "Changing \"Leg distance and TT\" of route 2 to Calculated from Lat/Lon"},
        {with([](RouteScoring& s) { s.optSCsDist = false; }),
         "Changing \"Distance to SCs\" of route 2 to Generated at random"},
        {with([](RouteScoring& s) {
             s.mapScale = 200000;
             s.optLegDist = false;
         }),
         "Changing the map scale of route 2 to 1:200000 and \"Leg distance and TT\" to Calculated from Lat/Lon"},
        {RouteScoring{50000, true, true, false, false},
         "Changing the map scale of route 2 to 1:50000, \"Use start gate\" to yes, \"Use landing gate\" to yes, "
         "\"Leg distance and TT\" to Calculated from Lat/Lon and \"Distance to SCs\" to Generated at random"},
    };
    for (const auto& [entry, words] : cases)
        EXPECT_EQ(routeScoringChangeWords(2, stored, entry), QString(words));
}

// A test keeps its route while it holds a track or answers: the refusal
// names what it holds; a test with take-off times alone may change it.
TEST(RouteRecords, TestRouteChangeRefusalNamesWhatTheTestHolds)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRoute(1, "North");
    fx.addCompetitor(1, "Anna", "Berg");
    fx.addCompetitor(2, "Bo", "Dahl");
    fx.addNavTest(1, 1);
    fx.addStartListEntry(1, 1, 1, QTime(10, 0));
    const QString head = "The route of test 1 can not be changed: the test holds ";
    const QString tail = ", flown and given on the legs and targets of its route.";
    EXPECT_EQ(testRouteChangeRefusal(1), std::nullopt);
    // A blank answer row is no answer.
    fx.addObservation(1, 1, "w", 1, QVariant());
    EXPECT_EQ(testRouteChangeRefusal(1), std::nullopt);
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[&] { fx.addPlanningAnswer(1, 1, 1, 90, QTime(0, 10)); }, "1 planning answer"},
        {[&] { fx.addObservation(1, 1, "p", 1, "c"); }, "1 planning answer and 1 target answer"},
        {[&] { fx.addObservation(1, 2, "c", 1, "n"); }, "1 planning answer and 2 target answers"},
        {[&] { fx.insertRow("NavTestOther", {{"NavTestNr", 1}, {"CompNr", 1}, {"ObsIndex", 0}, {"Nos", 1}}); },
         "1 planning answer, 2 target answers and 1 other observation"},
        {[&] {
             fx.addTrackLine(1, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 0), QTimeZone::utc()), 3);
             fx.addTrackLine(1, 2, QDateTime(QDate(2024, 6, 1), QTime(10, 0), QTimeZone::utc()), 3);
         },
         "2 tracks, 1 planning answer, 2 target answers and 1 other observation"},
    };
    for (const auto& [add, held] : steps) {
        add();
        EXPECT_EQ(testRouteChangeRefusal(1), head + held + tail);
    }
    EXPECT_EQ(testRouteChangeRefusal(2), std::nullopt); // no such test holds nothing
}

TEST(RouteRecords, PentathlonRouteIsTheRouteOfThePentathlonTest)
{
    CompetitionFixture fx;
    fx.addRouteRow(1, "One");
    fx.addRouteRow(2, "Two");
    EXPECT_FALSE(isPentathlonRoute(1)); // no competition row yet
    fx.addCompetition("Cup", 9, {{"PentTestNr", 7}});
    fx.addNavTest(7, 2);
    fx.addNavTest(8, 2);
    EXPECT_FALSE(isPentathlonRoute(1));
    EXPECT_TRUE(isPentathlonRoute(2));
    EXPECT_EQ(navTestsOfRoute(2), (QList<int>{7, 8}));
    storePentathlonTest(8);
    EXPECT_EQ(gintPentTestNr, 8);
    EXPECT_EQ(fx.db().scalar("SELECT PentTestNr FROM Competition").toInt(), 8);
    // An old database without the column has no pentathlon route.
    fx.db().execute("ALTER TABLE Competition DROP COLUMN PentTestNr");
    EXPECT_FALSE(isPentathlonRoute(2));
}

TEST(RouteRecords, ObservationCounts)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition(); // test 1 flies route 1
    fx.addRouteRow(2, "Other");
    fx.addNavTest(2, 2);
    fx.insertRow("Observations", {{"NavTestNr", 2}, {"CompNr", 1}, {"Target", "w"}, {"TargetNr", 2}, {"Observation", "c"}});
    EXPECT_EQ(routeObservationCount(1), 0);
    EXPECT_EQ(routeObservationCount(2), 1);
    gintNavTestNr = 0;
    // Route 1's only test becomes current; its own observations are counted.
    EXPECT_FALSE(ObservationsExist(1));
    EXPECT_EQ(gintNavTestNr, 1);
    // With a current test set, every observation of the competition counts.
    EXPECT_TRUE(ObservationsExist(1));
    gintNavTestNr = 0;
}

TEST(RouteRecords, DeletionIsWholeOrNothing)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition(); // route 1 with points, checkpoints, canvas, photo and test 1
    fx.addRoute(2);
    fx.addSecretCp(2, 1, 1, 59.1, -18.1, 2.5, 18.5);
    fx.insertRow("DepArr", {{"RouteNr", 2}, {"SortKey", 21}, {"Point", "DP1"}, {"Runway", 9}});
    auto rows = [&](int route) {
        int n = 0;
        for (const char* t : {"Canvas", "Photo", "SecretCp", "DepArr", "Waypoint", "Route"})
            n += fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RouteNr = ?").arg(t), {route}).toInt();
        return n;
    };
    const int before = rows(1);
    try {
        deleteRouteRows(1);
        FAIL() << "a route a test flies was deleted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DatabaseError);
    }
    EXPECT_EQ(rows(1), before);
    deleteRouteRows(2);
    EXPECT_EQ(rows(2), 0);
}
