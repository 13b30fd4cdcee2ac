// The print windows' shared steps on a small competition file: the prepared
// tests in date order, the competition-record check, and report data taken
// from a record set.
#include "platform/ReportPattern.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"

#include "common/Error.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace orvane;

TEST(ReportPattern, PreparedTestsAreThoseWithARouteDistanceByDate)
{
    testsupport::CompetitionFixture fx;
    fx.addRouteRow(1, "North", 250000, {{"RouteDist", 42.5}});
    fx.addRouteRow(2, "South", 250000, {{"RouteDist", 0}});
    fx.addRouteRow(3, "East", 250000, {{"RouteDist", 30.0}});
    fx.addNavTest(1, 1, QDate(2024, 6, 2));
    fx.addNavTest(2, 2, QDate(2024, 6, 1));   // route without a distance
    fx.addNavTest(3, 3, QDate(2024, 6, 1));

    QComboBox cbo;
    EXPECT_EQ(fillPreparedTests(&cbo, {"Route.MapScale"}), 2);
    ASSERT_EQ(cbo.count(), 2);
    EXPECT_EQ(cbo.itemText(0), "Route East");
    EXPECT_EQ(cbo.itemData(0).toInt(), 3);
    EXPECT_EQ(cbo.itemText(1), "Route North");
    EXPECT_EQ(cbo.currentIndex(), 0);
    EXPECT_EQ(preparedNavTests({"Route.MapScale"}).first().extra.value("Route.MapScale").toInt(), 250000);
    EXPECT_THROW(preparedNavTests({"Route.RouteDist; DROP TABLE Route"}), Error);
}

TEST(ReportPattern, MissingCompetitionRecordShowsTheBoxAndOpensTheWindow)
{
    testsupport::CompetitionFixture fx;
    int opened = 0;
    gOpenCompetitionWindow = [&] { ++opened; };
    {
        ScriptedPrompts prompts;
        prompts.expectBox("Name and Date of Competition is missing").title("Missing Competition Data").style(vbCritical);
        EXPECT_FALSE(checkCompetitionRecord("Missing Competition Data"));
        EXPECT_TRUE(prompts.done());
    }
    EXPECT_EQ(opened, 1);
    fx.addCompetition();
    EXPECT_TRUE(checkCompetitionRecord());
    EXPECT_EQ(opened, 1);
    gOpenCompetitionWindow = nullptr;
}

TEST(ReportPattern, ReportDataFromAMemRecordsetAndPrintLayout)
{
    MemRecordset rs;
    rs.AppendField("Competitor", MemRecordset::FieldType::Text, 40);
    rs.AppendField("PenTot", MemRecordset::FieldType::Double);
    rs.AddRow({"Berg", 120.0});
    rs.AddRow({"Aho", 80.0});
    rs.Sort("PenTot");
    const ReportData d = ReportData::fromRowSet(rs);
    EXPECT_EQ(d.columns, (QStringList{"Competitor", "PenTot"}));
    ASSERT_EQ(d.rows.size(), 2);
    EXPECT_EQ(d.value(0, "competitor").toString(), "Aho");

    Report rpt("rptX");
    applyPrintWindowLayout(rpt);
    EXPECT_EQ(rpt.leftMargin, 1500);
    EXPECT_EQ(rpt.reportWidth, 10050);
    gstrAppVersion = "1.2.3";
    EXPECT_EQ(reportFooterText(), "Velmarka, Orvane, ver. 1.2.3");
    gstrAppVersion.clear();
}
