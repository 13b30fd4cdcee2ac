// The print windows' UI-free steps on a small competition file: the prepared
// tests in date order, and report data taken from a record set.
#include "platform/ReportPattern.h"
#include "support/CompetitionFixture.h"

#include "common/Error.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "judging/GroundRes.h"
#include "judging/ObservationRecords.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(ReportPattern, PreparedTestsAreThoseWithARouteDistanceByDate)
{
    // The rows reach preparedNavTests without fx being passed to it.
    testsupport::CompetitionFixture fx;
    fx.addRouteRow(1, "North", 250000, {{"RouteDist", 42.5}});
    fx.addRouteRow(2, "South", 250000, {{"RouteDist", 0}});
    fx.addRouteRow(3, "East", 250000, {{"RouteDist", 30.0}});
    fx.addNavTest(1, 1, QDate(2024, 6, 2));
    fx.addNavTest(2, 2, QDate(2024, 6, 1));   // route without a distance
    fx.addNavTest(3, 3, QDate(2024, 6, 1));

    const QList<PreparedTest> tests = preparedNavTests({"Route.MapScale"});
    // A wrong count stops the test here, so the indexing below can't run past the end of the list.
    ASSERT_EQ(tests.size(), 2);
    // East comes first although its test was entered last: its day, 1 June, is before North's 2
    // June. Test 2 is also on 1 June but drops out because South's RouteDist is 0.
    EXPECT_EQ(tests[0].routeName, "East");
    EXPECT_EQ(tests[0].navTestNr, 3);
    EXPECT_EQ(tests[1].routeName, "North");
    EXPECT_DOUBLE_EQ(tests[1].routeDist, 42.5);
    // Requested columns land in extra under the same qualified name that was passed in.
    EXPECT_EQ(tests[0].extra.value("Route.MapScale").toInt(), 250000);
    // A column name holding more than a table and field is refused with an Error instead of being
    // run.
    EXPECT_THROW(preparedNavTests({"Route.RouteDist; DROP TABLE Route"}), Error);
}

// Tests of one day on one route stand in number order in every list of
// tests, whatever order they were entered in.
TEST(ReportPattern, TestListsOrderTestsOfOneDayAndRouteByNumber)
{
    testsupport::CompetitionFixture fx;
    fx.addRouteRow(2, "South", 250000, {{"RouteDist", 20.0}});
    fx.addRouteRow(1, "North", 250000, {{"RouteDist", 42.5}});
    for (const int nr : {7, 3, 5})
        fx.addNavTest(nr, 2, QDate(2024, 6, 1));
    for (const int nr : {6, 2, 4})
        fx.addNavTest(nr, 1, QDate(2024, 6, 1));
    fx.addNavTest(1, 2, QDate(2024, 6, 2));
    // Worked order: 1 June on route 1 gives 2, 4, 6, then route 2 gives 3, 5, 7; test 1 comes last
    // despite its low number, as it flies on 2 June. Neither the entry order nor plain number
    // order would pass.
    const std::vector<int> expected{2, 4, 6, 3, 5, 7, 1};

    std::vector<int> prepared;
    for (const PreparedTest& t : preparedNavTests())
        prepared.push_back(t.navTestNr);
    std::vector<int> observations;
    for (const ObsTreeTest& t : readObservationTests(gcnnDatabase))
        observations.push_back(t.navTestNr);
    std::vector<int> planning;
    for (const PlanningTest& t : readPlanningTests(gcnnDatabase))
        planning.push_back(t.navTestNr);
    EXPECT_EQ(prepared, expected);
    EXPECT_EQ(observations, expected);
    EXPECT_EQ(planning, expected);
}

TEST(ReportPattern, ReportDataFromAMemRecordsetAndPrintLayout)
{
    MemRecordset rs;
    rs.AppendField("Competitor", MemRecordset::FieldType::Text, 40);
    rs.AppendField("PenTot", MemRecordset::FieldType::Double);
    rs.AddRow({"Berg", 120.0});
    rs.AddRow({"Aho", 80.0});
    // Sorting has to come before fromRowSet, which takes the rows in the set's current order: Aho
    // with 80 moves ahead of Berg with 120.
    rs.Sort("PenTot");
    const ReportData d = ReportData::fromRowSet(rs);
    EXPECT_EQ(d.columns, (QStringList{"Competitor", "PenTot"}));
    ASSERT_EQ(d.rows.size(), 2);
    // The column is found whatever the case of its name.
    EXPECT_EQ(d.value(0, "competitor").toString(), "Aho");

    Report rpt("rptX");
    applyPrintWindowLayout(rpt);
    EXPECT_EQ(rpt.leftMargin, 1500);
    EXPECT_EQ(rpt.reportWidth, 10050);
    gstrAppVersion = "1.2.3";
    EXPECT_EQ(reportFooterText(), "Velmarka, Orvane, ver. 1.2.3");
    // The version is a global that outlives this test, so it is emptied for the tests that run
    // after it.
    gstrAppVersion.clear();
}
