// Results passed between the master and a sub competition: which kinds a
// window offers for a test, and the copy that replaces exactly the chosen
// competitors' rows of the chosen test (landings: all of theirs), whole or
// not at all.
#include "database/Recordset.h"
#include "shell/SharedResults.h"
#include "support/CompetitionFixture.h"
#include "support/QueryText.h"
#include "SharedFixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QString dump(Database& db, const QString& sql) { return queryText(db, sql); }

QString results(Database& db)
{
    QString out;
    for (const char* t : {"GroundRes", "Track", "Observations", "NavTestOther", "Landing"})
        out += QLatin1String(t) + QLatin1Char('\n') + dump(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t)));
    return out;
}

struct SharedResults : ::testing::Test {
    CompetitionFixture master{false};
    CompetitionFixture sub{false};
    void SetUp() override
    {
        sharedCompetition(master, QStringLiteral("Cup"), {1, 2, 3});
        sharedCompetition(sub, QStringLiteral("Cup"), {1, 2});
    }
    void other(CompetitionFixture& fx, int test, int comp, int obs)
    {
        fx.insertRow(QStringLiteral("NavTestOther"), {{QStringLiteral("NavTestNr"), test}, {QStringLiteral("CompNr"), comp},
                                                      {QStringLiteral("ObsIndex"), obs}, {QStringLiteral("Nos"), obs}});
    }
};

TEST_F(SharedResults, AvailabilityCountsTheTargetsCompetitorsAndTest)
{
    master.addPlanningAnswer(1, 1, 1, 90, QTime(0, 10, 0));
    master.addTrackPoint(1, 2, QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC), 59, 18);
    master.addLanding(3, 1, 2);              // competitor 3 is not in the sub
    master.addObservation(2, 1, QStringLiteral("w"), 1, QStringLiteral("Y")); // another test
    sub.addPlanningAnswer(2, 2, 1, 90, 600); // the sub holds planning of another test
    const auto a = resultAvailability(master.db(), sub.db(), 1);
    const bool enabled[5] = {true, true, false, false, false};
    // Planning is marked all the same: competitor 1's answers of test 1 are not in the sub.
    const bool ticked[5] = {true, true, false, false, false};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(a[std::size_t(k)].enabled, enabled[k]) << k;
        EXPECT_EQ(a[std::size_t(k)].ticked, ticked[k]) << k;
    }
    EXPECT_TRUE(resultAvailability(master.db(), sub.db(), 2)[2].enabled);
    EXPECT_STREQ(resultKinds()[1].shareCaption, "Flight (timeing)");
    EXPECT_STREQ(resultKinds()[1].fetchCaption, "Flight timeing");
    EXPECT_STREQ(resultKinds()[2].shareCaption, "Targedt Obs.");
}

TEST_F(SharedResults, CopyReplacesOnlyTheChosenRows)
{
    for (int leg : {1, 2, 3})
        master.addPlanningAnswer(1, 1, leg, 90 + leg, QTime(0, 10, leg));
    sub.addPlanningAnswer(1, 2, 1, 5, 5);  // competitor 2's test 1 row: master has none
    sub.addPlanningAnswer(2, 1, 1, 7, 7);  // another test: stays
    std::vector<std::pair<int, int>> bar;
    ResultCopyProgress progress;
    progress.competitors = [&](int done, int total) { bar.emplace_back(done, total); };
    ResultCopyRequest r{1, {1, 2}, {true, false, false, false, false}};
    EXPECT_EQ(copyResults(master.db(), sub.db(), master.path(), r, progress), 3);
    EXPECT_EQ(bar, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(dump(sub.db(), QStringLiteral("SELECT * FROM GroundRes WHERE NavTestNr = 1 ORDER BY CompNr, LegNr")),
              dump(master.db(), QStringLiteral("SELECT * FROM GroundRes WHERE NavTestNr = 1 ORDER BY CompNr, LegNr")));
    EXPECT_EQ(dump(sub.db(), QStringLiteral("SELECT CompNr FROM GroundRes WHERE NavTestNr = 2")), QStringLiteral("1|\n"));
    // A second copy gives the same rows again.
    EXPECT_EQ(copyResults(master.db(), sub.db(), master.path(), r), 3);
}

TEST_F(SharedResults, LandingsTakeEveryLandingAndOtherObsOnlyItsTable)
{
    master.addLanding(1, 1, 2);
    master.addLanding(1, 2, 3);
    master.addObservation(1, 1, QStringLiteral("w"), 1, QStringLiteral("Y"));
    other(master, 1, 1, 4);
    other(master, 2, 1, 5);
    ResultCopyRequest landing{2, {1}, {false, false, false, false, true}};
    EXPECT_EQ(copyResults(master.db(), sub.db(), master.path(), landing), 2);
    EXPECT_EQ(dump(sub.db(), QStringLiteral("SELECT * FROM Landing ORDER BY Landing")),
              dump(master.db(), QStringLiteral("SELECT * FROM Landing ORDER BY Landing")));
    ResultCopyRequest others{1, {1}, {false, false, false, true, false}};
    EXPECT_EQ(copyResults(master.db(), sub.db(), master.path(), others), 1);
    EXPECT_EQ(dump(sub.db(), QStringLiteral("SELECT NavTestNr, ObsIndex FROM NavTestOther")), QStringLiteral("1|4|\n"));
    EXPECT_EQ(dump(sub.db(), QStringLiteral("SELECT count(*) FROM Observations")), QStringLiteral("0|\n"));
}

// The copy holds a track point to its crew's flight window and a planning
// answer to the route's legs as the file written has them: points on both
// ends of the window the readers open with, points a reader took with a wide
// margin, and answers to every leg are copied whole, and the file's own
// test date and start list decide, not the other file's.
TEST_F(SharedResults, TracksInTheFlightWindowAndAnswersToTheRoutesLegsAreCopied)
{
    for (int leg : {1, 2, 3})
        master.addPlanningAnswer(1, 1, leg, 90 + leg, QTime(0, 10, leg));
    // The window in the sub opens at 10:00 less 5 minutes and ends at 11:00
    // and 30 home-run minutes; 08:00 is a point read with two hours typed
    // before the take-off.
    for (const QTime& t : {QTime(8, 0), QTime(9, 55), QTime(10, 30), QTime(11, 30)})
        master.addTrackPoint(1, 1, QDateTime(QDate(2026, 5, 1), t, Qt::UTC), 59, 18);
    ResultCopyRequest r{1, {1}, {true, true, false, false, false}};
    EXPECT_EQ(copyResults(master.db(), sub.db(), master.path(), r), 7);
    EXPECT_EQ(results(sub.db()), results(master.db()));

    // The sub's test is dated a year later: the master's points lie outside
    // the sub's windows, and nothing of the copy is stored.
    sub.db().execute(QStringLiteral("DELETE FROM Track"));
    sub.db().execute(QStringLiteral("UPDATE NavTest SET \"Date\" = \"Date\" + 365 WHERE NavTestNr = 1"));
    const QString before = results(sub.db());
    try {
        copyResults(master.db(), sub.db(), master.path(), r);
        ADD_FAILURE() << "stored";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("lies outside the crew's flight window in test 1")))
            << e.description().toStdString();
    }
    EXPECT_EQ(results(sub.db()), before);
}

TEST_F(SharedResults, FailuresLeaveTheTargetAsItWas)
{
    master.addPlanningAnswer(1, 1, 1, 90, QTime(0, 10, 0));
    master.addPlanningAnswer(1, 3, 1, 90, QTime(0, 10, 0));
    sub.addPlanningAnswer(1, 1, 1, 1, 1);
    master.addLanding(3, 1, 2);
    master.addLanding(1, 1, 2);
    master.db().execute(QStringLiteral("UPDATE Landing SET NoseWheel = 2 WHERE CompNr = 1"));
    const QString before = results(sub.db());
    // Competitor 3 is not in the sub: his landing is refused, and so is
    // competitor 1's fault flag, both named at once; nothing is stored.
    ResultCopyRequest r{1, {1, 3}, {true, false, false, false, true}};
    try {
        copyResults(master.db(), sub.db(), master.path(), r);
        ADD_FAILURE() << "stored";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("2 rows of the file %1 cannot be stored:\n").arg(master.path())))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("\nLanding row of competitor 1, landing 1 is refused: The fault "
                                                            "\"Nosewheel not off the ground\" is 2")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("\nLanding row of competitor 3, landing 1 is refused: ")))
            << e.description().toStdString();
    }
    EXPECT_EQ(results(sub.db()), before);
    // His planning alone: he has no start-list row of the test in the sub,
    // so it is left out and named, and competitor 1's is copied.
    std::vector<LeftOutAnswers> leftOut;
    EXPECT_EQ(copyResults(master.db(), sub.db(), master.path(), {1, {1, 3}, {true, false, false, false, false}}, {},
                          &leftOut),
              1);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].compNr, 3);
    EXPECT_TRUE(leftOut[0].noStartListRow);
    EXPECT_EQ(noStartListSentence(QStringLiteral("this competition"), 1, leftOut),
              QStringLiteral("Test 1 in this competition has no start-list row of 3 F3 S: the crew's results of the "
                             "test were not copied. Take the start list into this competition first, then copy again."));
    EXPECT_EQ(leftOutAnswersSentence(QStringLiteral("this competition"), 1, leftOut), QString());
    sub.db().execute(QStringLiteral("DELETE FROM GroundRes"));
    sub.addPlanningAnswer(1, 1, 1, 1, 1);
    // A table with other columns in the other file.
    master.db().execute(QStringLiteral("ALTER TABLE GroundRes ADD COLUMN Extra INTEGER"));
    try {
        copyResults(master.db(), sub.db(), master.path(), {1, {1}, {true, false, false, false, false}});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Table GroundRes of ") + master.path()
                                       + QStringLiteral(" does not have the columns of this competition"));
    }
    EXPECT_EQ(results(sub.db()), before);
}

} // namespace
