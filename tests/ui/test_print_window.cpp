// The print windows' shared steps that show something: the prepared tests in
// a combo box, and the competition-record check with its box and the
// competition window opened through the main window.
#include "support/CountingMainWindow.h"
#include "ui/MainWindow.h"
#include "ui/PrintWindow.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CountingMainWindow;

TEST(PrintWindowSteps, PreparedTestsFillTheCombo)
{
    testsupport::CompetitionFixture fx;
    QComboBox cbo;
    cbo.addItem("stale");
    EXPECT_EQ(fillPreparedTests(&cbo), 0);
    EXPECT_EQ(cbo.count(), 0);

    fx.addRouteRow(4, "East", 250000, {{"RouteDist", 30.0}});
    fx.addNavTest(7, 4, QDate(2024, 6, 1));
    EXPECT_EQ(fillPreparedTests(&cbo, {"Route.MapScale"}), 1);
    ASSERT_EQ(cbo.count(), 1);
    EXPECT_EQ(cbo.itemText(0), "Route East");
    EXPECT_EQ(cbo.itemData(0).toInt(), 7);
    EXPECT_EQ(cbo.currentIndex(), 0);
}

TEST(PrintWindowSteps, MissingCompetitionRecordShowsTheBoxAndOpensTheWindow)
{
    testsupport::CompetitionFixture fx;
    CountingMainWindow main;
    setMainWindow(&main);
    {
        ScriptedPrompts prompts;
        prompts.expectBox("Name and Date of Competition is missing").title("Missing Competition Data").style(vbCritical);
        EXPECT_FALSE(checkCompetitionRecord("Missing Competition Data"));
        EXPECT_TRUE(prompts.done());
    }
    EXPECT_EQ(main.opened, 1);
    fx.addCompetition();
    EXPECT_TRUE(checkCompetitionRecord());
    EXPECT_EQ(main.opened, 1);
    setMainWindow(nullptr);
}
