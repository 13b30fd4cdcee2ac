/*
 * Checks what the route store leaves in the database on small fixture routes: which waypoint rows
 * are loaded as legs, and how rows in SecretCp and Canvas are numbered after adds, edits, deletes
 * and withdrawals. A test builds its own fixture and calls the store functions, which are given no
 * connection; most tests then read the tables back through the fixture. Two helpers turn the rows
 * of route 1 into one short string, so that number, order and distance are compared together.
 */
#include "routes/RouteTargetStore.h"

#include "database/Globals.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// Gives one leg's checkpoints as "number:distance" in number order, for example "1:1.5 2:3"; a leg
// without rows gives an empty string.
QString scList(CompetitionFixture& fx, int leg)
{
    Statement st(fx.db(), QStringLiteral("SELECT SCNr, LegDist FROM SecretCp WHERE RouteNr = 1 AND LegNr = ? "
                                         "ORDER BY SCNr"));
    st.bind({leg});
    QStringList out;
    while (st.step())
        out << QStringLiteral("%1:%2").arg(st.value(0).toInt()).arg(st.value(1).toDouble());
    return out.join(' ');
}

QString canvasList(CompetitionFixture& fx)
{
    // Sorting by place on the route rather than by CanvasNr lets a wrong renumbering show up in
    // the string.
    Statement st(fx.db(), QStringLiteral("SELECT LegNr, LegDistMap, CanvasNr FROM Canvas WHERE RouteNr = 1 "
                                         "ORDER BY LegNr, LegDistMap"));
    QStringList out;
    while (st.step())
        out << QStringLiteral("%1/%2:%3").arg(st.value(0).toInt()).arg(st.value(1).toDouble()).arg(st.value(2).toInt());
    return out.join(' ');
}

} // namespace

TEST(RouteTargetStore, LegRowsWithAndWithoutLandingGates)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRoute(1);
    // Sort key 10 lies behind FP's 9, so this row alone makes the difference between five and six
    // rows.
    fx.addWaypoint(1, 10, "LG1", 59.2, -18.2, {{"LegTT", 9}});
    const auto legs = loadLegRows(1, false);
    ASSERT_EQ(legs.size(), 5u);
    EXPECT_EQ(legs.front().wpSortKey, 1);
    EXPECT_EQ(legs.back().wpSortKey, 9);
    EXPECT_EQ(loadLegRows(1, true).size(), 6u);
    EXPECT_TRUE(loadLegRows(2, true).empty());
}

TEST(RouteTargetStore, CheckpointNumberingIsKeptInTheTable)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRoute(1);
    EXPECT_EQ(addSecretCp(1, 1, {59.1, -18.1, 3.0, 111.12}), 1);
    EXPECT_EQ(addSecretCp(1, 1, {59.1, -18.1, 1.5, 55.56}), 1);
    EXPECT_EQ(addSecretCp(1, 1, {59.1, -18.1, 3.0, 111.12}), 2); // in front of the equal one
    EXPECT_EQ(scList(fx, 1), "1:1.5 2:3 3:3");
    EXPECT_EQ(editSecretCp(1, 1, 1, {59.1, -18.1, 3.0, 111.12}), 3); // behind the equal ones
    EXPECT_EQ(scList(fx, 1), "1:3 2:3 3:3");
    // The last checkpoint moves further out and keeps number 3; deleting number 1 then shifts 3 to
    // 2.
    EXPECT_EQ(editSecretCp(1, 1, 3, {59.1, -18.1, 12.25, 453.74}), 3);
    deleteSecretCp(1, 1, 1);
    EXPECT_EQ(scList(fx, 1), "1:3 2:12.25");
    const auto row = fx.db().scalar("SELECT LegDistMap FROM SecretCp WHERE RouteNr = 1 AND LegNr = 1 AND SCNr = 2");
    EXPECT_EQ(row.toDouble(), 453.74);
}

TEST(RouteTargetStore, RandomRowsAndTheirDelete)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRoute(1);
    fx.addSecretCp(1, 2, 1, 59.1, -18.1, 2.5, 18.5);
    storeRandomSCs(1, {{1, 1, 0.5, 59.0, -18.0}, {1, 2, 0.75, 59.0, -18.0}});
    EXPECT_EQ(scList(fx, 1), "1:0.5 2:0.75");
    // Random rows are stored without a map length, so the column must be NULL and not 0.
    EXPECT_TRUE(fx.db().scalar("SELECT LegDistMap FROM SecretCp WHERE RouteNr = 1 AND LegNr = 1 AND SCNr = 1").isNull());
    // A failing row (a key twice) stores none of them.
    EXPECT_ANY_THROW(storeRandomSCs(1, {{3, 1, 0.5, 59.0, -18.0}, {3, 1, 0.6, 59.0, -18.0}}));
    EXPECT_EQ(scList(fx, 3), "");
    deleteSecretCps(1, 1);
    EXPECT_EQ(scList(fx, 1), "");
    EXPECT_EQ(scList(fx, 2), "1:2.5");
    // Leg 0 stands for the whole route, so the row on leg 2 goes as well.
    deleteSecretCps(1, 0);
    EXPECT_EQ(scList(fx, 2), "");
}

TEST(RouteTargetStore, CanvasDeleteRenumbersAndWithdrawalKeepsTheNumberNegative)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(1, "Anna", "Berg");
    fx.addRoute(1);
    fx.addCanvas(1, 1, 10, "C1", 1);
    fx.addCanvas(1, 2, 10, "C2", 2);
    fx.addCanvas(1, 1, 50, "C3", 3);
    fx.addCanvas(1, 3, 5, "C4", -4);
    // Numbers are given anew in route order, not just closed up: closing the gap would leave 2 at
    // 1/50 and 1 at 2/10. The withdrawn -4 is passed over.
    deleteCanvas(1, 1, 10);
    EXPECT_EQ(canvasList(fx), "1/50:1 2/10:2 3/5:-4");

    fx.addNavTest(1, 1);
    fx.addNavTest(2, 1);
    for (int test : {1, 2})
        fx.insertRow("Observations", {{"NavTestNr", test}, {"CompNr", 1}, {"Target", "c"}, {"TargetNr", 2},
                                      {"Observation", "x"}});
    fx.insertRow("Observations", {{"NavTestNr", 1}, {"CompNr", 1}, {"Target", "c"}, {"TargetNr", 1},
                                  {"Observation", "y"}});
    withdrawCanvas(1, 2, 10, 2);
    EXPECT_EQ(canvasList(fx), "1/50:1 2/10:-2 3/5:-4");
    // The answers are the plan's (RouteChangePlan): the row change alone keeps them.
    EXPECT_EQ(fx.db().scalar("SELECT COUNT(*) FROM Observations WHERE Observation = ' '").toInt(), 0);
    // A renumbering after the withdrawal must neither make -2 positive nor move it.
    renumberCanvases(1);
    EXPECT_EQ(canvasList(fx), "1/50:1 2/10:-2 3/5:-4");
    // Withdrawing a withdrawn canvas again keeps it withdrawn.
    withdrawCanvas(1, 2, 10, -2);
    EXPECT_EQ(canvasList(fx), "1/50:1 2/10:-2 3/5:-4");
    EXPECT_EQ(fx.db().scalar("SELECT Observation FROM Observations WHERE TargetNr = 1").toString(), "y");
}
