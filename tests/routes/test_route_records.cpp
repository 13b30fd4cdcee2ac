// The route register's rules: the map-scale text, the checks before a save,
// the pentathlon mark, the observation counts and the all-or-nothing deletion.
#include "routes/RouteRecords.h"
#include "common/LocaleGuard.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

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
