#include "judging/GroundRes.h"
#include "judging/LandingEntry.h"
#include "database/Recordset.h"
#include "support/CompetitionFixture.h"
#include <gtest/gtest.h>

using namespace orvane;
using testsupport::CompetitionFixture;

namespace {

struct LandingEntryTest : ::testing::Test {
    CompetitionFixture fx;
    void SetUp() override
    {
        fx.addCompetition();
        fx.addCompetitor(1, "Anna", "Berg");
        fx.addCompetitor(1234, "Bo", "Ek");
    }
    // "type:box" of every row of a competitor, Null box as "-".
    QString rows(int compNr)
    {
        Statement st(fx.db(), QStringLiteral("SELECT Landing, Box, LandingDist, NoseWheel FROM Landing "
                                             "WHERE CompNr = ? ORDER BY Landing"));
        st.bind({compNr});
        QStringList out;
        while (st.step())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(st.columnInt64(0))
                       .arg(st.value(1).isNull() ? QStringLiteral("-") : st.value(1).toString())
                       .arg(st.columnInt64(2))
                       .arg(st.columnInt64(3));
        return out.join(' ');
    }
    long refusal(const std::function<void()>& save)
    {
        try {
            save();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    }
};

} // namespace

TEST(LandingEntryBox, TheMarkWinsUnlessItIsBeingRemoved)
{
    struct Case {
        bool dns, dnsOff;
        std::optional<int> marked;
        std::optional<int> stored;
    } cases[] = {
        {false, false, 3, 3},
        {false, false, std::nullopt, std::nullopt}, // outside the strip
        {true, false, 3, 99},                       // a box still marked under the mark
        {true, false, std::nullopt, 99},
        {true, true, 5, 5},                         // the mark being removed
        {true, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxToStore(c.dns, c.dnsOff, c.marked), c.stored) << c.dns << c.dnsOff;
}

TEST_F(LandingEntryTest, AddEditAndDelete)
{
    LandingEntry e;
    e.markedBox = BoxC;
    e.landingDist = 7;
    saveLanding(fx.db(), 1234, 1, LandingSaveMode::Add, false, false, e);
    EXPECT_EQ(rows(1234), "1:3:7:0");
    EXPECT_EQ(landingRowCount(fx.db(), 1234), 1);

    // Edited to "Outside the strip or no landing": no box is marked, and the
    // old box must not stay.
    LandingEntry outside;
    outside.flags[OutsideStrip] = 1;
    saveLanding(fx.db(), 1234, 1, LandingSaveMode::Edit, false, false, outside);
    EXPECT_EQ(rows(1234), "1:-:0:0");

    // Editing a type without a row stores nothing.
    EXPECT_EQ(refusal([&] { saveLanding(fx.db(), 1234, 2, LandingSaveMode::Edit, false, false, e); }),
              err::NoCurrentRecord);
    // Adding a type stored already is refused by the key.
    EXPECT_EQ(refusal([&] { saveLanding(fx.db(), 1234, 1, LandingSaveMode::Add, false, false, e); }),
              err::DatabaseError);
    EXPECT_EQ(rows(1234), "1:-:0:0");
    // The rules of the box and the fault flags, which the copies between
    // master and sub hold too: a box no strip has, a flag other than 0 or 1.
    LandingEntry boxed = e;
    boxed.markedBox = 42;
    LandingEntry flagged = e;
    flagged.flags[NoseWheel] = 2;
    for (const LandingEntry& bad : {boxed, flagged})
        EXPECT_EQ(refusal([&] { saveLanding(fx.db(), 1234, 1, LandingSaveMode::Edit, false, false, bad); }),
                  err::DatabaseError);
    EXPECT_EQ(rows(1234), "1:-:0:0");

    deleteLanding(fx.db(), 1234, 1);
    deleteLanding(fx.db(), 1234, 1);
    EXPECT_EQ(rows(1234), "");
}

TEST_F(LandingEntryTest, DidNotStart)
{
    LandingEntry e;
    e.markedBox = BoxA;
    // Add mode with the mark for a competitor without landings: four rows.
    saveLanding(fx.db(), 1, 2, LandingSaveMode::Add, true, false, e);
    EXPECT_EQ(rows(1), "1:99:0:0 2:99:0:0 3:99:0:0 4:99:0:0");

    // The mark removed: every row rewritten from the controls.
    LandingEntry normal;
    normal.markedBox = BoxB;
    normal.landingDist = 12;
    normal.flags[NoseWheel] = 1;
    saveLanding(fx.db(), 1, 3, LandingSaveMode::Edit, true, true, normal);
    EXPECT_EQ(rows(1), "1:1:12:1 2:1:12:1 3:1:12:1 4:1:12:1");

    // The mark in edit mode marks the shown row only.
    saveLanding(fx.db(), 1, 3, LandingSaveMode::Edit, true, false, normal);
    EXPECT_EQ(rows(1), "1:1:12:1 2:1:12:1 3:99:12:1 4:1:12:1");

    // "DNS" in add mode for a competitor with a landing marks the landing
    // added alone, the one the question names (didNotStartLandings); one he
    // holds already is refused and nothing is stored.
    saveLanding(fx.db(), 1234, 2, LandingSaveMode::Add, false, false, e);
    EXPECT_EQ(didNotStartLandings(fx.db(), 1234, 1), std::vector<int>{1});
    EXPECT_EQ(didNotStartLandings(fx.db(), 3, 1), (std::vector<int>{1, 2, 3, 4}));
    saveLanding(fx.db(), 1234, 1, LandingSaveMode::Add, true, false, e);
    EXPECT_EQ(rows(1234), "1:99:0:0 2:0:0:0");
    EXPECT_EQ(refusal([&] { saveLanding(fx.db(), 1234, 2, LandingSaveMode::Add, true, false, e); }),
              err::DatabaseError);
    EXPECT_EQ(rows(1234), "1:99:0:0 2:0:0:0");

    // Removing the mark of a competitor with fewer than four rows: nothing.
    EXPECT_EQ(refusal([&] { saveLanding(fx.db(), 1234, 2, LandingSaveMode::Edit, true, true, normal); }),
              err::NoCurrentRecord);
    EXPECT_EQ(rows(1234), "1:99:0:0 2:0:0:0");
}

TEST_F(LandingEntryTest, WithoutALandingListEveryCrewOfEveryStartListIsThere)
{
    fx.addCompetitor(3, "Cy", "Falk");
    fx.addCompetitor(4, "Dag", "Dahl");
    fx.addRoute(1);
    fx.addNavTest(1, 1);
    fx.addNavTest(2, 1, QDate(2024, 6, 2));
    fx.addStartListEntry(1, 3, 1, QTime(10, 0));
    fx.addStartListEntry(1, 1234, 2, QTime(10, 2));
    fx.addStartListEntry(1, 1, 3, QTime(10, 4));
    // Dahl joined on day 2: on test 2's start list alone.
    fx.addStartListEntry(2, 4, 1, QTime(10, 0));
    fx.addStartListEntry(2, 3, 2, QTime(10, 2));
    LandingStartList list = readLandingStartList(fx.db());
    std::vector<int> nrs;
    for (const LandingCompetitor& c : list.competitors)
        nrs.push_back(c.compNr);
    EXPECT_EQ(nrs, (std::vector<int>{3, 1234, 1, 4}));
    EXPECT_EQ(list.competitors[1].surname, "Ek");
    EXPECT_EQ(list.navigationCount, 4);
    EXPECT_FALSE(list.wrongCount());

    // A landing list of its own names every crew of a start list it lacks.
    fx.insertRow("NavTest", {{"NavTestNr", -1}});
    fx.insertRow("Order", {{"NavTestNr", -1}, {"CompNr", 1}, {"StartNr", 1}});
    list = readLandingStartList(fx.db());
    ASSERT_EQ(list.competitors.size(), 1u);
    EXPECT_EQ(list.competitors[0].compNr, 1);
    EXPECT_TRUE(list.wrongCount());
    nrs.clear();
    for (const LandingCompetitor& c : list.leftOut)
        nrs.push_back(c.compNr);
    EXPECT_EQ(nrs, (std::vector<int>{3, 1234, 4}));

    // A crew it lacks whose landing is entered is in the entry after its crews.
    fx.addLanding(1234, 1, 4);
    list = readLandingStartList(fx.db());
    nrs.clear();
    for (const LandingCompetitor& c : list.competitors)
        nrs.push_back(c.compNr);
    EXPECT_EQ(nrs, (std::vector<int>{1, 1234}));
    nrs.clear();
    for (const LandingCompetitor& c : list.leftOut)
        nrs.push_back(c.compNr);
    EXPECT_EQ(nrs, (std::vector<int>{3, 4}));
}

TEST(GroundResStore, TreeRowsAndOneTransactionPerCommand)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(1, "Anna", "Berg");
    fx.addCompetitor(2, "Bo", "Alm");
    fx.addCompetitor(3, "Cy", "Alm");
    fx.addRoute(1, "North");
    fx.addRoute(2, "Lake, North");
    fx.db().execute("UPDATE Route SET RouteDist = 40 WHERE RouteNr = 1");
    fx.db().execute("UPDATE Route SET RouteDist = 0 WHERE RouteNr = 2");
    fx.addNavTest(1, 1, QDate(2024, 6, 2));
    fx.addNavTest(2, 2, QDate(2024, 6, 1));
    fx.addNavTest(3, 1, QDate(2024, 6, 1));
    fx.addStartListEntry(1, 3, 1, QTime(10, 0));
    fx.addStartListEntry(1, 2, 1, QTime(10, 0));
    fx.addStartListEntry(1, 1, 2, QTime(10, 0));

    // Only routes with a distance; by date.
    const auto tests = readPlanningTests(fx.db());
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].navTestNr, 3);
    EXPECT_EQ(tests[1].navTestNr, 1);
    EXPECT_EQ(tests[1].routeName, "North");
    // By start number, then name.
    const auto comps = readPlanningCompetitors(fx.db(), 1);
    ASSERT_EQ(comps.size(), 3u);
    EXPECT_EQ(comps[0].compNr, 2);
    EXPECT_EQ(comps[1].compNr, 3);
    EXPECT_EQ(comps[2].compNr, 1);
    EXPECT_EQ(routePointCount(fx.db(), 1), 5);

    GroundResUpdate(fx.db(), 1, 1, {{82, 0.004}, {180, 0.005}, {276, 0.006}, {10, 0.001}}, 0, 1);
    EXPECT_EQ(groundResCount(fx.db(), 1, 1), 4);
    GroundResUpdate(fx.db(), 1, 1, {{81, 0.004}, {180, 0.005}}, 1, 0);
    const auto rows = readGroundRes(fx.db(), 1, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].heading.toDouble(), 81);
    EXPECT_DOUBLE_EQ(rows[1].time.toDouble(), 0.005);
    EXPECT_EQ(rows[1].optLeaveRoom, 1);
    EXPECT_EQ(rows[1].optFlightPlan, 0);

    // A refused row (an unknown competitor) leaves nothing half written.
    EXPECT_THROW(GroundResUpdate(fx.db(), 1, 99, {{1, 0.1}}, 0, 0), Error);
    EXPECT_EQ(groundResCount(fx.db(), 1, 99), 0);
    // More answers than the route's 4 legs: refused, the stored rows kept.
    try {
        GroundResUpdate(fx.db(), 1, 1, {{81, 0.004}, {180, 0.005}, {276, 0.006}, {10, 0.001}, {20, 0.002}}, 1, 0);
        ADD_FAILURE() << "stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Leg 5 is no leg of the test's route, which has 4 legs (1 to 4)."));
    }
    EXPECT_EQ(groundResCount(fx.db(), 1, 1), 2);
    EXPECT_EQ(plannedLegs(fx.db(), 1), 4);
    // A late flag other than the option buttons' 0 and 1 is refused.
    EXPECT_THROW(GroundResUpdate(fx.db(), 1, 1, {{81, 0.004}}, 0, 5), Error);
    EXPECT_THROW(GroundResUpdate(fx.db(), 1, 1, {{81, 0.004}}, -1, 0), Error);
    EXPECT_EQ(groundResCount(fx.db(), 1, 1), 2);

    GroundResDelete(fx.db(), 1, 1);
    EXPECT_EQ(groundResCount(fx.db(), 1, 1), 0);
}
