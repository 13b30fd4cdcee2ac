#include "support/LocaleText.h"
#include "results/FinalResults.h"
#include "navigation/PlanningPenalty.h"
#include "navigation/FlightTiming.h"
#include "pentathlon/PentNav.h"
#include "results/PlanningResults.h"
#include "results/NavigationResults.h"
#include "judging/RouteLacks.h"
#include "results/FinalReport.h"
#include "results/FlightDetails.h"
#include "results/FlightSummary.h"
#include "results/NavigationReport.h"
#include "support/ReportFixture.h"

#include "support/CompetitionFixture.h"
#include "support/PenaltyClasses.h"
#include "support/ThrownError.h"
#include "common/Locale.h"
#include "database/Globals.h"
#include "database/Penalty.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// Records what a list shows, in order, and its competition checks.
class RecordingHooks {
public:
    operator ReportEvents()
    {
        return [this](const ReportEvent& e) {
            if (e.kind == ReportEvent::Kind::Box)
                boxes.push_back(e.box);
            else if (e.kind == ReportEvent::Kind::CompetitionCheck)
                ++competitionChecks;
        };
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (const auto& b : boxes)
            out.push_back(b.title.toStdString());
        return out;
    }
    std::string texts() const
    {
        std::string out;
        for (const auto& b : boxes)
            out += b.text.toStdString() + "|";
        return out;
    }
    Diagnostics boxes;
    int competitionChecks = 0;
};

// Timing texts by test and competitor ("0" unless given).
class TableTiming : public TestTiming {
public:
    QString timing(int16_t navTestNr, int16_t compNr, float, Diagnostics& boxes) override
    {
        if (auto e = errors.find({navTestNr, compNr}); e != errors.end()) {
            Diagnostic d;
            d.title = "frmPrintResFinalNew/Report_View";
            d.number = e->second;
            d.text = QString::number(e->second) + "  Invalid use of Null";
            boxes.push_back(d);
            return QString();
        }
        auto it = texts.find({navTestNr, compNr});
        return it == texts.end() ? QStringLiteral("0") : it->second;
    }
    std::map<std::pair<int, int>, QString> texts;
    // A run-time error of the timing: its box and no text.
    std::map<std::pair<int, int>, long> errors;
};

// The final results scenario of the fixture (every competitor timed 500).
class FinalScenario : public ::testing::Test {
protected:
    void SetUp() override { fx.buildFinalResultsScenario(); }

    void addOtherObservations(int test, int comp, std::map<int, int> nos = {})
    {
        fx.addOtherObservations(test, comp, std::move(nos));
    }

    // A copy of test 1 as test n, on the same route, with the same answers.
    void copyTest(int n) { fx.copyResultsTest(n); }

    FinalRequest oneTest(const QString& factor = QStringLiteral("0.5"))
    {
        FinalRequest req;
        req.tests = {{1, QStringLiteral("Alpha")}};
        req.landingFactor = factor;
        return req;
    }

    CompetitionFixture fx;
    RecordingHooks hooks;
    EngineTiming engine;
};

// "Competitor Pos PenTot" of every row in order; an empty value as "-".
std::vector<std::string> listed(MemRecordset& rs, const QString& column = QStringLiteral("PenTot"))
{
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        auto text = [&](const QString& f) {
            const QVariant v = rs.value(f);
            return IsNull(v) ? std::string("-") : v.toString().toStdString();
        };
        out.push_back(rs.text("Competitor").toStdString() + " " + text("Pos") + " " + text(column));
    }
    return out;
}

// "Country Pos Competitor Navigation1 PenTeamTot" of every team row; a
// separator row as "|".
std::vector<std::string> teamRows(MemRecordset& teams)
{
    std::vector<std::string> out;
    for (teams.MoveFirst(); !teams.isEOF(); teams.MoveNext()) {
        if (IsNull(teams.value("Competitor"))) {
            out.push_back("|");
            continue;
        }
        auto text = [&](const char* f) {
            const QVariant v = teams.value(f);
            return IsNull(v) ? std::string("-") : v.toString().toStdString();
        };
        out.push_back(text("Pos") + " " + text("Competitor") + " " + text("PenFlightT1") + " " + text("PenTeamTot"));
    }
    return out;
}

} // namespace

TEST_F(FinalScenario, OneTestWithTheLandingFactorsAndTheDebutants)
{
    FinalRun run = buildFinalResults(oneTest(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows),
              (std::vector<std::string>{"Berg Bo 1 1100", "Carlsson Carl 2 1155", "Adams Anna 3 1335.5"}));
    // One unapproved-track box per competitor, no other.
    EXPECT_EQ(hooks.titles(), (std::vector<std::string>{"Unapproved track", "Unapproved track", "Unapproved track"}));
    EXPECT_EQ(hooks.competitionChecks, 1);
    run.rows->MoveLast();
    EXPECT_EQ(run.rows->text("PenPlanT1"), "93");
    EXPECT_EQ(run.rows->text("PenFlightT1"), "700");
    EXPECT_EQ(run.rows->text("PenObsT1"), "230");
    EXPECT_EQ(run.rows->value("PenLanding").toDouble(), 312.5);
    EXPECT_EQ(run.rows->text("PenOtherObsT1"), "");
    EXPECT_EQ(run.rows->text("PenPlanT2"), "");

    // The factor alone reverses the order.
    hooks.boxes.clear();
    run = buildFinalResults(oneTest(QStringLiteral("1")), engine, hooks);
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(listed(*run.rows),
              (std::vector<std::string>{"Carlsson Carl 1 1360", "Adams Anna 2 1648", "Berg Bo 3 1700"}));

    FinalRequest deb = oneTest();
    deb.list = FinalList::Debutant;
    run = buildFinalResults(deb, engine, hooks);
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Carlsson Carl 1 1155", "Adams Anna 2 1335.5"}));

    // The female list: A and B, ranked among themselves.
    fx.db().execute("UPDATE Competitor SET Female = -1 WHERE CompNr IN (1, 2)");
    FinalRequest female = oneTest();
    female.list = FinalList::Female;
    run = buildFinalResults(female, engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 1100", "Adams Anna 2 1335.5"}));
}

TEST_F(FinalScenario, ThreeTestsAddUpJoinedByCompetitorNumber)
{
    copyTest(2);
    copyTest(3);
    // Test 3 lists its competitors the other way round.
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET StartNr = 10 - StartNr WHERE NavTestNr = 3"));
    FinalRequest req = oneTest();
    req.allThree = true;
    req.tests = {{1, "Alpha"}, {2, "Alpha 2"}, {3, "Alpha 3"}};
    FinalRun run = buildFinalResults(req, engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 2100", "Carlsson Carl 2 3055",
                                                           "Adams Anna 3 3381.5"}));
    run.rows->MoveLast();
    EXPECT_EQ(run.rows->text("PenFlightT3"), "700");
    EXPECT_EQ(run.rows->text("StarFlight1"), "");
}

TEST_F(FinalScenario, ThreeTestsWorkedExampleAndItsStars)
{
    copyTest(2);
    copyTest(3);
    // B: planning 40 / 0 / 200 (leg 3 answered 45 s long; leg 1 far off,
    // capped), flight 225 / 10 / 0 by the timing, targets 30 / 0 / 50 (a
    // canvas "i", a turning point "n"), landing 60 (12 m into box C).
    fx.db().transaction([&] {
        fx.db().execute("UPDATE GroundRes SET CalcTimeOnLeg = ? WHERE NavTestNr = 1 AND CompNr = 2 AND LegNr = 3",
                        {QTime(0, 10, 55)});
        fx.db().execute("UPDATE GroundRes SET CalcLegTH = 120, CalcTimeOnLeg = ? "
                        "WHERE NavTestNr = 3 AND CompNr = 2 AND LegNr = 1",
                        {QTime(0, 10, 0)});
        fx.db().execute("UPDATE Observations SET Observation = 'i' "
                        "WHERE NavTestNr = 1 AND CompNr = 2 AND Target = 'c' AND TargetNr = 1");
        fx.db().execute("UPDATE Observations SET Observation = 'n' "
                        "WHERE NavTestNr = 3 AND CompNr = 2 AND Target = 'w' AND TargetNr = 1");
        fx.db().execute("UPDATE Landing SET Box = 2 WHERE CompNr = 2");
        fx.db().execute("UPDATE Landing SET Box = 3, LandingDist = 12 WHERE CompNr = 2 AND Landing = 1");
    });
    TableTiming timing;
    timing.texts = {{{1, 2}, "225"}, {{2, 2}, "10"}, {{3, 2}, "0"}};
    FinalRequest req = oneTest("1.0");
    req.allThree = true;
    req.tests = {{1, "Alpha"}, {2, "Alpha 2"}, {3, "Alpha 3"}};
    const auto bRow = [](MemRecordset& rows) {
        std::string out;
        EXPECT_TRUE(rows.Find("CompNr", 2, true));
        for (int t = 1; t <= 3; ++t)
            for (const char* kind : {"PenPlanT", "PenFlightT", "PenObsT"})
                out += rows.text(QLatin1String(kind) + QString::number(t)).toStdString() + "/";
        return out + rows.value("PenLanding").toString().toStdString() + "/" + rows.value("PenTot").toString().toStdString();
    };
    const auto stars = [](MemRecordset& rows) {
        std::string out;
        for (const char* f : {"StarPlan1", "StarFlight1", "StarObs1", "StarFlight2", "StarLand", "StarTot"})
            out += rows.text(QLatin1String(f)).isEmpty() ? "-" : rows.text(QLatin1String(f)).toStdString();
        return out;
    };

    FinalRun run = buildFinalResults(req, timing, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(bRow(*run.rows), "40/225/30/0/10/0/200/0/50/60/615");
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 615", "Carlsson Carl 2 1760",
                                                           "Adams Anna 3 2194"}));
    // Handicap scoring off: no stars, whatever the classes hold.
    fx.db().execute("UPDATE Competitor SET HandiClass = 2 WHERE CompNr = 2");
    testsupport::PenaltyClasses classes(2);
    gintPenalty.set(14, 2, 40);
    run = buildFinalResults(req, timing, hooks);
    ASSERT_TRUE(run.completed);
    for (run.rows->MoveFirst(); !run.rows->isEOF(); run.rows->MoveNext())
        EXPECT_EQ(stars(*run.rows), "------") << run.rows->text("Competitor").toStdString();

    // On, all classes listed: B's class differs in a flight allowance, so
    // his test-1 flight column and his total are starred, nothing else; the
    // scores stay those of class 0.
    const bool handicap = gbolHandicap;
    gbolHandicap = true;
    req.classes.handicap = true;
    req.classes.allClasses = true;
    run = buildFinalResults(req, timing, hooks);
    gbolHandicap = handicap;
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(bRow(*run.rows), "40/225/30/0/10/0/200/0/50/60/615");
    EXPECT_EQ(stars(*run.rows), "-*---*");
    ASSERT_TRUE(run.rows->Find("CompNr", 1, true));
    EXPECT_EQ(stars(*run.rows), "------");
}

TEST_F(FinalScenario, StopsNameTheTestAndShowNoReport)
{
    copyTest(2);
    FinalRequest req = oneTest();
    req.tests = {{1, "Alpha"}, {2, "Bravo"}};

    // A competitor of test 2 who is not on test 1.
    fx.addCompetitor(6, "Finn", "Falk", "NOR/1", QString(), 100);
    fx.db().transaction([&] {
        fx.db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, ToTime, WindDir, WindSpeed) "
                        "VALUES (2, 6, 9, ?, 360, 20)",
                        {QTime(11, 0)});
        fx.addPlanningAnswer(2, 6, 1, 78, QTime(0, 7, 21));
        addOtherObservations(2, 6);
        fx.addObservation(2, 6, "w", 1, "c");
    });
    FinalRun run = buildFinalResults(req, engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_FALSE(hooks.boxes.empty());
    EXPECT_EQ(hooks.boxes.back().title, "Too many results");
    // The sentence, then who, where he is, and what the list needs.
    EXPECT_EQ(hooks.boxes.back().text,
              "There is at least one more competitor in navigation Bravo, test 2 than in navigation Alpha, test 1\n\n"
              "6 Falk Finn: on the start list of test 2, not of test 1\n\n"
              "A list over these tests needs every crew in each of them. For each crew named:\n"
              "1. Navigation Tests, test 1: put the crew on the start list (Comp) and give it a take-off time "
              "(Change ToT for a single competitor).\n"
              "2. Flight Planning, test 1: enter the crew's planning.\n"
              "3. If the crew flew test 1: load its track, then enter the crew's other observations. If it did not "
              "fly the test, nothing more: the lists charge it as a flight that missed every gate and answered no "
              "target, mark it \"not flown\" and rank it after every crew who flew the test.\n"
              "Or choose only tests every crew is on.");

    // A competitor of test 1 missing from test 2.
    fx.db().execute("DELETE FROM \"Order\" WHERE CompNr IN (6, 2) AND NavTestNr = 2");
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr IN (6, 2) AND NavTestNr = 2");
    fx.db().execute("DELETE FROM NavTestOther WHERE CompNr IN (6, 2) AND NavTestNr = 2");
    fx.db().execute("DELETE FROM Observations WHERE CompNr IN (6, 2) AND NavTestNr = 2");
    hooks.boxes.clear();
    run = buildFinalResults(req, engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_FALSE(hooks.boxes.empty());
    EXPECT_EQ(hooks.boxes.back().title, "Results missing");
    EXPECT_TRUE(hooks.boxes.back().text.startsWith("There is at least one competitor without results in navigation "
                                                   "Bravo, test 2\n\n2 Berg Bo: on the start list of test 1, not of test 2\n\n"
                                                   "A list over these tests needs every crew in each of them. For each "
                                                   "crew named:\n1. Navigation Tests, test 2: put the crew on the start "
                                                   "list (Comp)"))
        << hooks.texts();
}

TEST_F(FinalScenario, CompletenessComparesTheCompetitorsNotTheCounts)
{
    // C without planning answers and a stray competitor with some: the
    // counts agree, the competitors do not.
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 3");
    fx.addPlanningAnswer(1, 4, 1, 78, QTime(0, 7, 21));
    FinalRun run = buildFinalResults(oneTest(), engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_EQ(hooks.boxes.size(), 1u) << hooks.texts();
    EXPECT_EQ(hooks.boxes[0].text,
              "Data for planning or other observations or target observations\nis missing for at least one "
              "competitor in test 1!\nThe report request will be cancelled!\n\nMissing in test 1:\n"
              "3 Carlsson Carl: planning");

    // The debutant list skips the check: C's missing answers end it.
    hooks.boxes.clear();
    FinalRequest deb = oneTest();
    deb.list = FinalList::Debutant;
    run = buildFinalResults(deb, engine, hooks);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(hooks.boxes.back().title, "Results missing");
    EXPECT_EQ(hooks.boxes.back().text, "There is at least one competitor without results in navigation Alpha, test 1\n\n"
                                       "3 Carlsson Carl: no planning in test 1");

    // A missing wind is the only message.
    hooks.boxes.clear();
    fx.db().execute("UPDATE \"Order\" SET WindDir = NULL WHERE CompNr = 2");
    run = buildFinalResults(oneTest(), engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_EQ(hooks.boxes.size(), 1u);
    EXPECT_EQ(hooks.boxes[0].text, "Wind speed and wind direction \nis missing for at least one competitor!");
}

TEST_F(FinalScenario, RowsKeptOfACompetitorOffTheStartListAreNeitherMissingNorInTheWay)
{
    // C taken off the start list, his answers and observations kept (the
    // safe answer of the removal): the list goes on with A and B.
    fx.db().execute("DELETE FROM \"Order\" WHERE CompNr = 3");
    FinalRun run = buildFinalResults(oneTest(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows, "Pos"), (std::vector<std::string>{"Berg Bo 1 1", "Adams Anna 2 2"}));

    // B of the list without target observations still stops it on a route
    // with a target.
    fx.addCanvas(1, 1, 20.0, "C3", 1);
    hooks.boxes.clear();
    fx.db().execute("DELETE FROM Observations WHERE CompNr = 2");
    run = buildFinalResults(oneTest(), engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_EQ(hooks.boxes.size(), 1u) << hooks.texts();
    EXPECT_EQ(hooks.boxes[0].text,
              "Data for planning or other observations or target observations\nis missing for at least one "
              "competitor in test 1!\nThe report request will be cancelled!\n\nMissing in test 1:\n"
              "2 Berg Bo: target observations");
}

TEST_F(FinalScenario, TheRefusalNamesWhoLacksWhichDataInWhichTest)
{
    copyTest(2);
    fx.addCanvas(1, 1, 20.0, "C3", 1);
    FinalRequest req = oneTest();
    req.tests = {{1, "Alpha"}, {2, "Bravo"}};
    // A and C flew test 2; B did not (no track): of him only his planning
    // is asked, and he has it.
    fx.db().execute("DELETE FROM Track WHERE NavTestNr = 2 AND CompNr = 2");
    fx.db().execute("DELETE FROM GroundRes WHERE NavTestNr = 2 AND CompNr IN (1, 3)");
    fx.db().execute("DELETE FROM NavTestOther WHERE NavTestNr = 2 AND CompNr IN (2, 3)");
    fx.db().execute("DELETE FROM Observations WHERE NavTestNr = 2 AND CompNr IN (2, 3)");
    FinalRun run = buildFinalResults(req, engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_FALSE(hooks.boxes.empty());
    EXPECT_EQ(hooks.boxes.back().text,
              "Data for planning or other observations or target observations\nis missing for at least one "
              "competitor in test 2!\nThe report request will be cancelled!\n\nMissing in test 2:\n"
              "1 Adams Anna: planning\n3 Carlsson Carl: planning, other observations, target observations");
}

TEST_F(FinalScenario, ARouteWithoutTargetsNeedsNoTargetObservations)
{
    // Route Alpha without a marked point, canvas or photo, and no target
    // observation stored: the list is made, every target column 0.
    fx.db().execute("UPDATE Waypoint SET Canvas = ' '");
    fx.db().execute("DELETE FROM Canvas");
    fx.db().execute("DELETE FROM Photo");
    fx.db().execute("DELETE FROM Observations");
    FinalRun run = buildFinalResults(oneTest(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    int rows = 0;
    for (run.rows->MoveFirst(); !run.rows->isEOF(); run.rows->MoveNext(), ++rows)
        EXPECT_EQ(run.rows->text("PenObsT1"), "0") << run.rows->text("Competitor").toStdString();
    EXPECT_EQ(rows, 3);

    // The other kinds are still needed, and named without the targets.
    hooks.boxes.clear();
    fx.db().execute("DELETE FROM NavTestOther WHERE CompNr = 2");
    run = buildFinalResults(oneTest(), engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_EQ(hooks.boxes.size(), 1u) << hooks.texts();
    EXPECT_TRUE(hooks.boxes[0].text.endsWith("\n\nMissing in test 1:\n2 Berg Bo: other observations"))
        << hooks.texts();
}

TEST_F(FinalScenario, AFlightThatCannotBeEvaluatedIsListedLastWithoutAPlace)
{
    // Z flies with a wind stronger than his airspeed.
    fx.addCompetitor(7, "Zed", "Zorn", "SWE/1", QString(), 100);
    fx.db().transaction([&] {
        fx.db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, ToTime, WindDir, WindSpeed, UnvalidTrack) "
                        "VALUES (1, 7, 4, ?, 360, 130, 0)",
                        {QTime(10, 30)});
        fx.addTrackLine(1, 7, QDateTime(QDate(2024, 6, 1), QTime(10, 30), Qt::UTC), 5);
        for (int leg = 1; leg <= 3; ++leg)
            fx.db().execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, CalcTimeOnLeg, OptFlightPlan, "
                            "OptLeaveRoom) SELECT NavTestNr, 7, LegNr, CalcLegTH, CalcTimeOnLeg, OptFlightPlan, "
                            "OptLeaveRoom FROM GroundRes WHERE CompNr = 2 AND LegNr = ?",
                            {leg});
        addOtherObservations(1, 7);
        fx.db().execute("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) "
                        "SELECT NavTestNr, 7, Target, TargetNr, Observation FROM Observations WHERE CompNr = 2");
        for (int k = 1; k <= 4; ++k)
            fx.addLanding(7, k, 99);
    });
    FinalRun run = buildFinalResults(oneTest(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 1100", "Carlsson Carl 2 1155",
                                                           "Adams Anna 3 1335.5", "Zorn Zed - -"}));
    int windBoxes = 0;
    for (const auto& b : hooks.boxes)
        windBoxes += b.text == "Wind speed is too high!";
    EXPECT_EQ(windBoxes, 1) << hooks.texts();
    run.rows->MoveLast();
    EXPECT_EQ(run.rows->text("PenFlightT1"), "?");
    EXPECT_EQ(run.rows->value("PenLanding").toDouble(), 600);

    // Z counts in no team sum: size 3 as without him; size 4 lists SWE/1
    // without a sum or a place, his test column "?".
    MemRecordset teams;
    ASSERT_TRUE(buildFinalTeams(*run.rows, "3", teams, nullptr));
    teams.MoveLast();
    EXPECT_EQ(teams.value("PenTeamTot").toDouble(), 3590.5);
    ASSERT_TRUE(buildFinalTeams(*run.rows, "4", teams, nullptr));
    EXPECT_EQ(teamRows(teams), (std::vector<std::string>{"|", "- Berg Bo 500 -", "- Carlsson Carl 950 -",
                                                         "- Adams Anna 1023 -", "- Zorn Zed ? -"}));
}

TEST_F(FinalScenario, TeamsOfTheMainList)
{
    FinalRun run = buildFinalResults(oneTest(), engine, hooks);
    ASSERT_TRUE(run.completed);
    MemRecordset teams;
    Diagnostics diag;
    ASSERT_TRUE(buildFinalTeams(*run.rows, "2", teams, &diag));
    EXPECT_EQ(teamRows(teams), (std::vector<std::string>{"|", "1 Berg Bo 500 -", "- Carlsson Carl 950 2255"}));
    ASSERT_TRUE(buildFinalTeams(*run.rows, "3", teams, &diag));
    teams.MoveLast();
    EXPECT_EQ(teams.value("PenTeamTot").toDouble(), 3590.5);
    EXPECT_FALSE(buildFinalTeams(*run.rows, "abc", teams, &diag));
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "Orvane Final team report.");
    EXPECT_EQ(diag[0].text, "There is no team with 0 competitors.\nThe request for a team report will be aborted.");
}

TEST_F(FinalScenario, LandingFactorIsReadInTheUsersLocaleAndRoundedOnce)
{
    // 410 x 0.3 is 123, not single precision's 123.000007629395.
    FinalRun run = buildFinalResults(oneTest(orvane::testsupport::localDecimal(QStringLiteral("0.3"))), engine, hooks);
    ASSERT_TRUE(run.completed);
    ASSERT_TRUE(run.rows->Find("CompNr", 3, true));
    EXPECT_EQ(run.rows->value("PenLanding").toDouble(), 123);
    EXPECT_EQ(run.rows->value("PenTot").toDouble(), 950 + 123);

    // A factor that is no number ends the list with its box.
    hooks.boxes.clear();
    run = buildFinalResults(oneTest(QStringLiteral("half")), engine, hooks);
    EXPECT_FALSE(run.completed);
    ASSERT_FALSE(hooks.boxes.empty());
    EXPECT_EQ(hooks.boxes.back().title, "Report View Summary");
    EXPECT_EQ(hooks.boxes.back().number, 13);

    // Nobody landed: said once, and the list goes on with landings 0.
    hooks.boxes.clear();
    fx.db().execute("DELETE FROM Landing");
    run = buildFinalResults(oneTest(), engine, hooks);
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(hooks.boxes.back().text, "No landing records in database.");
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 500", "Carlsson Carl 2 950",
                                                           "Adams Anna 3 1023"}));
}

TEST_F(FinalScenario, NavigationResultsOfOneTest)
{
    NavigationRequest req;
    req.tests = {{1, "Alpha"}};
    req.includeTargets = true;
    NavigationRun run = buildNavigationResults(req, engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 500", "Carlsson Carl 2 950",
                                                           "Adams Anna 3 1023"}));
    run.rows->MoveLast();
    EXPECT_EQ(run.rows->text("PenObsWP"), "150");
    EXPECT_EQ(run.rows->text("PenObsCanv"), "30");
    EXPECT_EQ(run.rows->text("PenObsPhoto"), "50");

    req.includeTargets = false;
    run = buildNavigationResults(req, engine, hooks);
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 500", "Adams Anna 2 793",
                                                           "Carlsson Carl 3 900"}));
    run.rows->MoveLast();
    EXPECT_EQ(run.rows->text("PenObsWP"), "");

    // Without planning answers C shows "?", which counts 0.
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 3");
    run = buildNavigationResults(req, engine, hooks);
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 500", "Carlsson Carl 2 600",
                                                           "Adams Anna 3 793"}));
    EXPECT_EQ(listed(*run.rows, "PenPlanning")[1], "Carlsson Carl 2 ?");
}

TEST_F(FinalScenario, NavigationTeamsFollowTheTargetChoice)
{
    NavigationRequest req;
    req.tests = {{1, "Alpha"}};
    req.includeTargets = true;
    NavigationRun run = buildNavigationResults(req, engine, hooks);
    ASSERT_TRUE(run.completed);
    MemRecordset teams;
    bool planningMissing = true;
    ASSERT_TRUE(buildNavigationTeams(*run.rows, "2", true, teams, planningMissing, nullptr));
    EXPECT_FALSE(planningMissing);
    teams.MoveLast();
    EXPECT_EQ(teams.text("Competitor"), "Carlsson Carl");
    EXPECT_EQ(teams.value("PenPlanning").toDouble(), 300);
    EXPECT_EQ(teams.text("PenFlight"), "600");
    EXPECT_EQ(teams.text("PenObs"), "50");
    EXPECT_EQ(teams.value("PenTeamTot").toDouble(), 1450);

    // Without targets the members change: B and A.
    req.includeTargets = false;
    run = buildNavigationResults(req, engine, hooks);
    ASSERT_TRUE(buildNavigationTeams(*run.rows, "2", false, teams, planningMissing, nullptr));
    teams.MoveLast();
    EXPECT_EQ(teams.text("Competitor"), "Adams Anna");
    EXPECT_EQ(teams.value("PenPlanning").toDouble(), 93);
    EXPECT_EQ(teams.text("PenFlight"), "700");
    EXPECT_EQ(teams.text("PenObs"), "    ");
    EXPECT_EQ(teams.value("PenTeamTot").toDouble(), 1293);

    // A member without planning answers: 0 in his column, and the flag.
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 2");
    run = buildNavigationResults(req, engine, hooks);
    ASSERT_TRUE(buildNavigationTeams(*run.rows, "3", false, teams, planningMissing, nullptr));
    EXPECT_TRUE(planningMissing);
}

TEST_F(FinalScenario, ReportsLayOutTheirRows)
{
    FinalRun run = buildFinalResults(oneTest(), engine, hooks);
    ASSERT_TRUE(run.completed);
    FinalReportValues v;
    v.competitionName = "Results Cup";
    v.landingFactor = orvane::testsupport::localDecimal("0.5"); // as the window gives it
    v.testNames = {"Alpha"};
    v.testNumbers = {1};
    v.hasJury = v.hasDirector = true;
    v.jury = "Jan Jury";
    v.director = "Dora Director";
    Report rpt = rptResFinal(v);
    rpt.bind(*run.rows);
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    const QString page = rpt.layout().pageText(0);
    for (const char* text : {"Results Cup", "Final results", "Gate width: +/- 0.5 NM", "LandingFactor: 0.5",
                             "Berg Bo", "1100", "1335.5", "312.5", "Dora Director", "Chairman of Jury",
                             "Championship director"})
        EXPECT_TRUE(page.contains(orvane::testsupport::localNumbers(QString::fromUtf8(text)))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("Jan Jury"));
    EXPECT_FALSE(page.contains("Chief judge"));
    // One test, named under the heading: two tests may fly one route, and
    // the list of test 2 is told from that of test 3.
    EXPECT_TRUE(page.contains("Route Alpha, test 1\n")) << page.toStdString();
    v.testNumbers = {3};
    Report third = rptResFinal(v);
    third.bind(*run.rows);
    EXPECT_TRUE(third.layout().pageText(0).contains("Route Alpha, test 3\n"));
    EXPECT_EQ(cutTexts(third), "");
    // A sub's route that lacks answered targets of the master's marks the
    // list under the competition's name, whole, beside the preliminary mark.
    for (const bool preliminary : {false, true}) {
        FinalReportValues marked = v;
        marked.preliminary = preliminary;
        marked.routeLacks = routeLacksLine({{3, {"leg 4", "canvas 1"}}});
        Report lacking = rptResFinal(marked);
        lacking.bind(*run.rows);
        const QString mark = QString(preliminary ? "Preliminary and subject to protest. " : "")
                             + "Not final: the route of test 3 lacks the master's leg 4, canvas 1; take the route again.";
        EXPECT_TRUE(lacking.layout().pageText(0).contains(mark)) << lacking.layout().pageText(0).toStdString();
        EXPECT_EQ(cutTexts(lacking), "");
    }
    // The longest mark: a route that lacks and differs in many places, and
    // two crews of other speeds, on the preliminary mark's line: whole.
    {
        FinalReportValues marked = v;
        marked.preliminary = true;
        MasterDifferences d;
        d.lacks = {{3, {"leg 4", "canvas 1"}}};
        d.differs = {{3, {"TP1 moved", "TP3 missing", "mark of TP2", "canvas 2 moved", "photo 4 not in the master's",
                          "secret checkpoint 1 of leg 2 missing", "order of the points"}}};
        d.crews = {"23 Marek Zieli\u0144ski-Wi\u015bniewski flies SP-XYZ at 90 kt here and SP-MZA at 85 kt in the master",
                   "24 Anna Kowalczyk-Lewandowska flies SP-ABC at 100 kt here and SP-ABC at 95 kt in the master"};
        marked.routeLacks = notFinalLine(d);
        EXPECT_TRUE(marked.routeLacks.contains("mark of TP2, canvas 2 moved, photo 4 not in the master's, 2 more; 23 "))
            << marked.routeLacks.toStdString();
        Report lacking = rptResFinal(marked);
        lacking.bind(*run.rows);
        EXPECT_EQ(cutTexts(lacking), "");
    }
    const QString pdf = fx.folder() + "final.pdf";
    ASSERT_TRUE(writeReportPdf(rpt, pdf));
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains("Carlsson Carl")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1155")) << printed.toStdString();

    NavigationRequest req;
    req.tests = {{1, "Alpha"}};
    req.includeTargets = true;
    NavigationRun nav = buildNavigationResults(req, engine, hooks);
    ASSERT_TRUE(nav.completed);
    NavigationReportValues n;
    n.routeName = "Alpha";
    Report one = rptResNavTest(n);
    one.bind(*nav.rows);
    const QString navPage = one.layout().pageText(0);
    for (const char* text : {"Navigation results, Route Alpha", "Gate width: +/-0.5 NM", "Special Observations",
                             "Adams Anna", "1023", "150"})
        EXPECT_TRUE(navPage.contains(orvane::testsupport::localNumbers(QString::fromUtf8(text)))) << text << "\n" << navPage.toStdString();
}

TEST_F(FinalScenario, NavigationResultsOverTwoTests)
{
    copyTest(2);
    NavigationRequest req;
    req.tests = {{1, "Alpha"}, {2, "Bravo"}};
    TableTiming table;
    NavigationRun run = buildNavigationAll(req, table, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 0", "Adams Anna 2 586",
                                                           "Carlsson Carl 3 800"}));

    // C has no planning answers in test 2.
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 3 AND NavTestNr = 2");
    run = buildNavigationAll(req, table, hooks);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(hooks.boxes.back().title, "Number of competitors mismatch");
    EXPECT_EQ(hooks.boxes.back().text, "There are less competitors in navigation Bravo, test 2 than in other navigations.\r\n"
                                       "Check the In competition box in Competitors window");

    // D stands on test 2 only.
    fx.db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr) VALUES (2, 4, 8)");
    run = buildNavigationAll(req, table, hooks);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(hooks.boxes.back().text, "There are more competitors in navigation Bravo, test 2 than in other navigations.\r\n"
                                       "Check the In competition box in Competitors window");
}

TEST(CountTestPenalties, ObservationColumns)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    // A route with a target: its columns are "?" until something is entered.
    fx.addCanvas(1, 1, 20.0, "C3", 1);
    // A flew the test: what is entered of his flight counts.
    fx.addTrackLine(1, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC), 5);
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> other; // ObsIndex, Nos
        std::vector<std::pair<const char*, const char*>> targets;
        const char *otherText, *wp, *canvas, *photo;
        long error = 0; // the run-time error that ends the list instead
    };
    const Case cases[] = {
        {"three procedure turns missed", {{1, 3}}, {{"w", "c"}}, "600", "0", "0", "0"},
        {"take-off in time", {{0, 1}}, {{"w", "n"}}, "0", "50", "0", "0"},
        {"take-off late", {{0, 0}}, {{"c", "i"}, {"p", "n"}}, "200", "0", "30", "20"},
        {"without photos", {{6, 1}}, {{"p", "w"}, {"p", "w"}}, "0", "0", "0", "Without"},
        {"a count beyond what a count holds, named: 200 procedure turns", {{1, 200}}, {{"w", "c"}}, "", "", "", "", 6},
        {"nothing entered", {}, {}, "?", "?", "?", "?"},
    };
    RecordingHooks hooks;
    TableTiming timing;
    TestPenaltyOptions options;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.db().execute("DELETE FROM NavTestOther");
        fx.db().execute("DELETE FROM Observations");
        for (auto [i, n] : c.other)
            fx.insertRow("NavTestOther", {{"NavTestNr", 1}, {"CompNr", 1}, {"ObsIndex", i}, {"Nos", n}});
        int nr = 0;
        for (auto [t, o] : c.targets)
            fx.addObservation(1, 1, t, ++nr, o);
        if (c.error) {
            EXPECT_EQ(thrownErrorNumber([&] { CountTestPenalties(1, 1, 0.5f, options, timing, hooks); }), c.error);
            // The list it is scored for ends through its handler.
            NavigationRequest req;
            req.tests = {{1, "Alpha"}};
            hooks.boxes.clear();
            EXPECT_FALSE(buildNavigationResults(req, timing, hooks).completed);
            ASSERT_FALSE(hooks.boxes.empty());
            EXPECT_EQ(hooks.boxes.back().number, c.error);
            EXPECT_EQ(hooks.boxes.back().text,
                      "6  Competitor 1 in test 1: Number of times not carrying out prescribed procedure turn: 200 is "
                      "not a count from 0 to 99. Correct it in Data Entry > Other Observations.");
            EXPECT_EQ(hooks.boxes.back().title, "frmPrintResNavigation/Report_Navigation");
            continue;
        }
        const TestPenalties p = CountTestPenalties(1, 1, 0.5f, options, timing, hooks);
        EXPECT_EQ(p.otherObs, c.otherText);
        EXPECT_EQ(p.obsWP, c.wp);
        EXPECT_EQ(p.obsCanv, c.canvas);
        EXPECT_EQ(p.obsPhoto, c.photo);
        EXPECT_EQ(p.planning, "93");
    }
    // Not included: empty target columns and a total without them.
    options.includeTargets = false;
    const TestPenalties p = CountTestPenalties(1, 1, 0.5f, options, timing, hooks);
    EXPECT_EQ(p.obsWP, "");
    EXPECT_EQ(p.total(), 93);
}

TEST(CountTestPenalties, PlanningCapAndLateItemsAndTheAnswersItNeeds)
{
    RecordingHooks hooks;
    TableTiming timing;
    TestPenaltyOptions options;
    options.errorObject = kFinalWindow;
    options.errorProcedure = "Report_View";
    // Leg 1 on a course of 87.9 with the wind 360/20 and TAS 100: a ground
    // speed of 97.2495 kt (no whole-number air speed and wind give 97.25
    // exactly). B answers its heading and the official time + 6 s: 1 point,
    // 2 if the leg time were a second short.
    const auto legOne = [](double dist, QTime answer) {
        return [dist, answer](CompetitionFixture& fx) {
            fx.db().execute("UPDATE Waypoint SET LegTT = 87.9, LegDist = ? WHERE RouteNr = 1 AND WpSortKey = 2",
                            {dist});
            fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 2 AND LegNr = 1");
            fx.addPlanningAnswer(1, 2, 1, 76, answer);
        };
    };
    struct Case {
        const char* name;
        std::function<void(CompetitionFixture&)> setup;
        int16_t compNr;
        const char* planning;
    };
    const Case cases[] = {
        // C: 234 capped at 200, late in both.
        {"capped, then late with both: 200 + 50 + 100",
         [](CompetitionFixture& fx) { fx.db().execute("UPDATE GroundRes SET OptFlightPlan = 1 WHERE CompNr = 3"); }, 3,
         "350"},
        // 8.25 NM: 305.6 s at 97.2 kt, 305.4 s at the unrounded speed.
        {"the ground speed used as 97.2 kt: 8.25 NM take 306 s", legOne(8.25, QTime(0, 5, 12)), 2, "1"},
        {"10.5 NM at 97.2 kt take 389 s (388.89 rounded)", legOne(10.5, QTime(0, 6, 35)), 2, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitionFixture fx;
        fx.buildResultsScenario();
        c.setup(fx);
        EXPECT_EQ(CountTestPenalties(1, c.compNr, 0.5f, options, timing, hooks).planning, c.planning);
    }
    EXPECT_TRUE(hooks.boxes.empty()) << hooks.texts();

    CompetitionFixture fx;
    fx.buildResultsScenario();
    // A leg without its answer (the route changed after the answers were
    // given) leaves his planning unevaluated and names the leg; the list
    // puts it into its one box for all crews, never a box per crew.
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 3 AND LegNr = 3");
    const TestPenalties lacking = CountTestPenalties(1, 3, 0.5f, options, timing, hooks);
    EXPECT_FALSE(lacking.planningEvaluated);
    EXPECT_FALSE(lacking.total());
    EXPECT_EQ(lacking.planningLegsWithoutAnswer, QList<int>{3});
    EXPECT_TRUE(hooks.boxes.empty()) << hooks.texts();
    // Legs 2 and 3 gone from the middle: both named, never paired with
    // another leg's answer.
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 3 AND LegNr = 2");
    fx.db().execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, CalcTimeOnLeg, OptFlightPlan, "
                    "OptLeaveRoom) SELECT NavTestNr, 3, 4, CalcLegTH, CalcTimeOnLeg, OptFlightPlan, OptLeaveRoom "
                    "FROM GroundRes WHERE CompNr = 3 AND LegNr = 1");
    const TestPenalties middle = CountTestPenalties(1, 3, 0.5f, options, timing, hooks);
    EXPECT_FALSE(middle.planningEvaluated);
    EXPECT_EQ(middle.planningLegsWithoutAnswer, (QList<int>{2, 3}));
    EXPECT_TRUE(hooks.boxes.empty()) << hooks.texts();
    // A true air speed of 0.
    hooks.boxes.clear();
    fx.db().execute("UPDATE Competitor SET TAS = 0 WHERE CompNr = 1");
    EXPECT_THROW(CountTestPenalties(1, 1, 0.5f, options, timing, hooks), ListStopped);
    EXPECT_EQ(hooks.boxes[0].number, 11);
    // No answers at all.
    const TestPenalties none = CountTestPenalties(1, 4, 0.5f, options, timing, hooks);
    EXPECT_TRUE(none.noPlanningAnswers);
    EXPECT_EQ(none.planning, "?");
}

namespace {

// A championship of three tests on two routes: test 1 on Alpha, test 2 on
// Bravo (a copy of Alpha's legs and targets), test 3 on Alpha again, each
// with the start list, answers and observations of test 1. Dahl Dag (4)
// comes in as the tests below put him.
class ThreeTestsOnTwoRoutes : public FinalScenario {
protected:
    void SetUp() override
    {
        FinalScenario::SetUp();
        copyTest(2);
        copyTest(3);
        fx.db().transaction([&] {
            Statement tables(fx.db(), "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                      "WHERE m.type = 'table' AND c.name = 'RouteNr' AND m.name <> 'NavTest'");
            QStringList names;
            while (tables.step())
                names << tables.value(0).toString();
            for (const QString& table : names) {
                QStringList cols;
                Statement st(fx.db(), QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(table));
                st.step();
                for (int i = 0; i < st.columnCount(); ++i)
                    cols << (st.columnName(i) == "RouteNr" ? QStringLiteral("2") : '"' + st.columnName(i) + '"');
                fx.db().execute(QStringLiteral("INSERT INTO \"%1\" SELECT %2 FROM \"%1\" WHERE RouteNr = 1")
                                    .arg(table, cols.join(", ")));
            }
            fx.db().execute("UPDATE Route SET RouteName = 'Bravo' WHERE RouteNr = 2");
            fx.db().execute("UPDATE NavTest SET RouteNr = 2 WHERE NavTestNr = 2");
        });
        fx.reconnect();
    }

    // The values of the three-test final list of these rows: Alpha, Bravo,
    // Alpha, with the marks and the longest name the rows hold.
    static FinalReportValues threeTestValues(MemRecordset& rows)
    {
        FinalReportValues v;
        v.competitionName = "Results Cup";
        v.landingFactor = "1";
        v.testNames = {"Alpha", "Bravo", "Alpha"};
        v.testNumbers = {1, 2, 3};
        v.landingFactorOne = v.allThree = true;
        v.notFlownMarks = holdsNotFlownMark(rows);
        return v;
    }

    FinalRequest allThree(FinalList list = FinalList::Main)
    {
        FinalRequest req = oneTest("1");
        req.allThree = true;
        req.list = list;
        req.tests = {{1, "Alpha"}, {2, "Bravo"}, {3, "Alpha"}};
        return req;
    }

    // The flight list of a test with its targets, as the result window asks for it.
    static FlightSummaryRequest flightsOf(int16_t test)
    {
        FlightSummaryRequest flights;
        flights.navTestNr = test;
        flights.includeTargets = true;
        flights.compName = QStringLiteral("Results Cup");
        return flights;
    }

    // Dahl on the start list of a test with B's planning; when he flew it,
    // his track, the crew's other observations and an answer "not seen" for each of
    // B's targets; when he did not, nothing more.
    void addDahl(int test, const QVariant& takeOff, bool observed = true)
    {
        fx.db().transaction([&] {
            fx.db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, ToTime, WindDir, WindSpeed) "
                            "VALUES (?, 4, 4, ?, 360, 20)",
                            {test, takeOff});
            fx.db().execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, CalcTimeOnLeg, OptFlightPlan, "
                            "OptLeaveRoom) SELECT NavTestNr, 4, LegNr, CalcLegTH, CalcTimeOnLeg, OptFlightPlan, "
                            "OptLeaveRoom FROM GroundRes WHERE CompNr = 2 AND NavTestNr = ?",
                            {test});
            if (!observed)
                return;
            fx.addTrackLine(test, 4, QDateTime(QDate(2024, 6, test), QTime(11, 0), Qt::UTC), 5);
            addOtherObservations(test, 4, {{0, 0}});
            fx.db().execute("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) "
                            "SELECT NavTestNr, 4, Target, TargetNr, 'n' FROM Observations "
                            "WHERE CompNr = 2 AND NavTestNr = ?",
                            {test});
        });
    }
};

} // namespace

TEST_F(ThreeTestsOnTwoRoutes, ACrewWithoutATakeOffTimeIsNamedBeforeAnythingIsComputed)
{
    // Dahl, a debutant, on every list; test 1's start list has no take-off
    // time for him (moved across, never optimized).
    fx.db().execute("UPDATE Competitor SET Deb = -1, Female = -1 WHERE CompNr = 4");
    fx.db().execute("UPDATE Competitor SET Female = -1 WHERE CompNr = 1");
    addDahl(1, QVariant());
    addDahl(2, QTime(11, 0));
    addDahl(3, QTime(11, 0));
    for (FinalList list : {FinalList::Main, FinalList::Debutant, FinalList::Female}) {
        SCOPED_TRACE(int(list));
        hooks.boxes.clear();
        const FinalRun run = buildFinalResults(allThree(list), engine, hooks);
        EXPECT_FALSE(run.completed);
        // The one box, before any flight is scored.
        ASSERT_EQ(hooks.boxes.size(), 1u) << hooks.texts();
        EXPECT_TRUE(hooks.boxes[0].text.contains("\n\n4 Dahl Dag: no take-off time in test 1\n\n")) << hooks.texts();
        EXPECT_TRUE(hooks.boxes[0].text.startsWith("A take-off time is missing for at least one competitor!"));
        EXPECT_EQ(hooks.boxes[0].number, 0);
    }

    // His take-off time set: every list is made, with him in it.
    fx.db().execute("UPDATE \"Order\" SET ToTime = ? WHERE CompNr = 4 AND NavTestNr = 1", {QTime(11, 0)});
    hooks.boxes.clear();
    const FinalRun run = buildFinalResults(allThree(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    ASSERT_TRUE(run.rows->Find("CompNr", 4, true));
    EXPECT_FALSE(IsNull(run.rows->value("Pos")));
}

// A count of the other observations stored beyond what a count holds (by
// an older version or a copy) names the crew on every list before anything
// is computed, never "6 Overflow".
TEST_F(ThreeTestsOnTwoRoutes, AStoredCountOutOfRangeIsNamedBeforeAnythingIsComputed)
{
    fx.db().execute("UPDATE Competitor SET Deb = -1, Female = -1");
    fx.db().execute("UPDATE NavTestOther SET Nos = 512 WHERE CompNr = 1 AND NavTestNr = 2 AND ObsIndex = 3");
    for (FinalList list : {FinalList::Main, FinalList::Debutant, FinalList::Female}) {
        SCOPED_TRACE(int(list));
        hooks.boxes.clear();
        const FinalRun run = buildFinalResults(allThree(list), engine, hooks);
        EXPECT_FALSE(run.completed);
        ASSERT_EQ(hooks.boxes.size(), 1u) << hooks.texts();
        EXPECT_TRUE(hooks.boxes[0].text.startsWith("A count of the other observations is out of range for at least one "
                                                   "competitor!"))
            << hooks.texts();
        EXPECT_TRUE(hooks.boxes[0].text.contains(
            QRegularExpression("\n\n1 \\S+ \\S+ in test 2: Number of times circling or backtracking: 512 is not a "
                               "count from 0 to 99.\n\n")))
            << hooks.texts();
        EXPECT_EQ(hooks.boxes[0].number, 0);
    }
    fx.db().execute("UPDATE NavTestOther SET Nos = 2 WHERE CompNr = 1 AND NavTestNr = 2 AND ObsIndex = 3");
    hooks.boxes.clear();
    EXPECT_TRUE(buildFinalResults(allThree(), engine, hooks).completed) << hooks.texts();
}

TEST_F(ThreeTestsOnTwoRoutes, ACrewWhoJoinedOnDayTwoIsNamedWithTheWayForward)
{
    // Alpha with a canvas to find: its tests need target observations too.
    fx.addCanvas(1, 1, 20.0, "C3", 1);
    addDahl(2, QTime(11, 0));
    addDahl(3, QTime(11, 0));
    struct Case {
        std::vector<ResultTest> tests;
        const char* text; // the box, "" for a list made
    };
    const Case cases[] = {
        {{{1, "Alpha"}, {2, "Bravo"}, {3, "Alpha"}},
         "There is at least one more competitor in navigation Bravo, test 2 than in navigation Alpha, test 1\n\n"
         "4 Dahl Dag: on the start list of tests 2 and 3, not of test 1\n\n"
         "A list over these tests needs every crew in each of them. For each crew named:\n"
         "1. Navigation Tests, test 1: put the crew on the start list (Comp) and give it a take-off time (Change "
         "ToT for a single competitor).\n"
         "2. Flight Planning, test 1: enter the crew's planning.\n"
         "3. If the crew flew test 1: load its track, then enter the crew's other observations and target "
         "observations. If it did not fly the test, nothing more: the lists charge it as a flight that missed "
         "every gate and answered no target, mark it \"not flown\" and rank it after every crew who flew the "
         "test.\n"
         "Or choose only tests every crew is on."},
        {{{1, "Alpha"}, {3, "Alpha"}},
         "There is at least one more competitor in navigation Alpha, test 3 than in navigation Alpha, test 1\n\n"
         "4 Dahl Dag: on the start list of test 3, not of test 1\n\n"},
        {{{2, "Bravo"}, {3, "Alpha"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tests.size());
        FinalRequest req = allThree();
        req.allThree = c.tests.size() == 3;
        req.tests = c.tests;
        hooks.boxes.clear();
        const FinalRun run = buildFinalResults(req, engine, hooks);
        if (!*c.text) {
            ASSERT_TRUE(run.completed) << hooks.texts();
            EXPECT_TRUE(run.rows->Find("CompNr", 4, true));
            continue;
        }
        EXPECT_FALSE(run.completed);
        ASSERT_EQ(hooks.boxes.size(), 1u) << hooks.texts();
        EXPECT_EQ(hooks.boxes[0].title, "Too many results");
        EXPECT_TRUE(hooks.boxes[0].text.startsWith(QString::fromUtf8(c.text))) << hooks.texts();
    }

    // The way forward: on test 1's start list as a crew who did not fly it,
    // with a take-off time and his planning; no track, so no observations
    // of a flight are asked of him.
    addDahl(1, QTime(11, 0), false);
    hooks.boxes.clear();
    const FinalRun run = buildFinalResults(allThree(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    ASSERT_TRUE(run.rows->Find("CompNr", 4, true));
    EXPECT_FALSE(IsNull(run.rows->value("Pos")));
    MemRecordset teams;
    EXPECT_TRUE(buildFinalTeams(*run.rows, "2", teams, nullptr));
}

// Dahl joined on day 2 and did not fly test 1: he is charged for every
// element of that flight as a flight that missed every gate and answered no
// target, marked on every list and listed after every crew who flew it,
// even where his total is the lower (Carlsson circled twenty times in test
// 2); his landings stay as stored.
TEST_F(ThreeTestsOnTwoRoutes, ACrewWhoDidNotFlyIsChargedInFullMarkedAndListedAfterEveryCrewWhoFlew)
{
    fx.addCanvas(1, 1, 20.0, "C3", 1); // Alpha's canvas with its answer field
    addDahl(1, QTime(11, 0), false);
    addDahl(2, QTime(11, 0));
    addDahl(3, QTime(11, 0));
    fx.db().execute("UPDATE NavTestOther SET Nos = 20 WHERE NavTestNr = 2 AND CompNr = 3 AND ObsIndex = 3");
    const auto landings = [&] {
        return fx.db().scalar("SELECT group_concat(Landing || ':' || IFNULL(Box, '-'), ' ') FROM "
                              "(SELECT Landing, Box FROM Landing WHERE CompNr = 4 ORDER BY Landing)")
            .toString()
            .toStdString();
    };
    const std::string stored = landings();

    FinalRun run = buildFinalResults(allThree(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 2700", "Adams Anna 2 3694", "Carlsson Carl 3 7260",
                                                           "Dahl Dag (test 1 not flown) 4 2820"}));
    ASSERT_TRUE(run.rows->Find("CompNr", 4, true));
    // Test 1: the whole timing charge, no other observation, the canvas
    // "not seen"; test 3 as he flew it.
    EXPECT_EQ(run.rows->text("PenFlightT1"), "500");
    EXPECT_EQ(run.rows->text("PenObsT1"), "20");
    EXPECT_EQ(run.rows->text("PenObsT3"), "300");
    EXPECT_EQ(landings(), stored);

    // The flight list and the navigation list of test 1, and the navigation
    // list over the three tests: marked, after every crew who flew.
    std::optional<FlightSummary> summary = Report_CompFlightAll(flightsOf(1), hooks);
    ASSERT_TRUE(summary) << hooks.texts();
    EXPECT_EQ(listed(summary->rows), (std::vector<std::string>{"Berg Bo 1 500", "Carlsson Carl 2 650", "Adams Anna 3 930",
                                                               "Dahl Dag (not flown) 4 520"}));
    // The flight lists of tests 2 and 3, which he flew: ranked by his
    // figures among the others, unmarked.
    for (int16_t test : {2, 3}) {
        std::optional<FlightSummary> flown = Report_CompFlightAll(flightsOf(test), hooks);
        ASSERT_TRUE(flown) << hooks.texts();
        ASSERT_TRUE(flown->rows.Find("CompNr", 4, true));
        EXPECT_EQ(flown->rows.text("Competitor"), "Dahl Dag") << test;
        EXPECT_FALSE(IsNull(flown->rows.value("Pos")));
    }

    // His detailed flight report adds up to the list's figure.
    FlightDetailsRequest detail;
    detail.navTestNr = 1;
    detail.compNr = 4;
    detail.includeTargets = true;
    detail.compName = QStringLiteral("Results Cup");
    std::optional<FlightDetails> details = Report_CompFlightDet(detail, hooks);
    ASSERT_TRUE(details) << hooks.texts();
    ASSERT_TRUE(details->rows.Find("Leg", int(KeyGrandTotal), true));
    EXPECT_EQ(details->rows.text("PenTot"), "520");

    NavigationRequest nav;
    nav.tests = {{1, "Alpha"}};
    nav.includeTargets = true;
    NavigationRun one = buildNavigationResults(nav, engine, hooks);
    ASSERT_TRUE(one.completed) << hooks.texts();
    EXPECT_EQ(listed(*one.rows).back(), "Dahl Dag (not flown) 4 520");
    nav.tests = {{1, "Alpha"}, {2, "Bravo"}, {3, "Alpha"}};
    NavigationRun all = buildNavigationAll(nav, engine, hooks);
    ASSERT_TRUE(all.completed) << hooks.texts();
    EXPECT_EQ(listed(*all.rows).back(), "Dahl Dag (test 1 not flown) 4 1900");

    // Over tests 2 and 3, which he flew: ranked by his total, unmarked.
    FinalRequest later = allThree();
    later.allThree = false;
    later.tests = {{2, "Bravo"}, {3, "Alpha"}};
    run = buildFinalResults(later, engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    EXPECT_EQ(listed(*run.rows), (std::vector<std::string>{"Berg Bo 1 2200", "Dahl Dag 2 2300", "Adams Anna 3 2671",
                                                           "Carlsson Carl 4 6310"}));
}

TEST_F(FinalScenario, AListWhoseTimingFailsIsNotMade)
{
    copyTest(2);
    TableTiming timing;
    timing.errors = {{{2, 3}, 94}};
    FinalRequest req = oneTest();
    req.tests = {{1, "Alpha"}, {2, "Alpha"}};
    for (FinalList list : {FinalList::Main, FinalList::Debutant}) {
        SCOPED_TRACE(int(list));
        req.list = list;
        hooks.boxes.clear();
        const FinalRun run = buildFinalResults(req, timing, hooks);
        EXPECT_FALSE(run.completed);
        ASSERT_FALSE(hooks.boxes.empty());
        EXPECT_EQ(hooks.boxes.back().number, 94);
    }
}

// The longest name a crew may have, with the mark of a crew who did not fly:
// every list prints it whole.
TEST_F(ThreeTestsOnTwoRoutes, TheNotFlownMarkPrintsWholeBesideTheLongestName)
{
    fx.db().execute("UPDATE Competitor SET Surname = 'Echeverria-Oberhuber Lindqvist', "
                    "FirstName = 'Maximiliano Alejandro Wolfgang' WHERE CompNr = 4");
    addDahl(1, QTime(11, 0), false);
    addDahl(2, QTime(11, 0), false);
    addDahl(3, QTime(11, 0));
    FinalRun run = buildFinalResults(allThree(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    FinalReportValues v = threeTestValues(*run.rows);
    EXPECT_TRUE(v.notFlownMarks);
    Report finalList = rptResFinal(v);
    run.rows->MoveFirst();
    finalList.bind(*run.rows);
    EXPECT_EQ(cutTexts(finalList), "");
    EXPECT_TRUE(finalList.layout().pageText(0).contains("(tests 1 and 2")) << finalList.layout().pageText(0).toStdString();
    MemRecordset teams;
    ASSERT_TRUE(buildFinalTeams(*run.rows, "3", teams, nullptr));
    Report teamList = rptResFinalTeam(v);
    teamList.bind(teams);
    EXPECT_EQ(cutTexts(teamList), "");

    NavigationRequest nav;
    nav.tests = {{1, "Alpha"}, {2, "Bravo"}, {3, "Alpha"}};
    NavigationRun all = buildNavigationAll(nav, engine, hooks);
    ASSERT_TRUE(all.completed) << hooks.texts();
    NavigationReportValues n;
    n.testNames = v.testNames;
    n.testNumbers = v.testNumbers;
    n.notFlownMarks = holdsNotFlownMark(*all.rows);
    Report navAll = rptResNavAll(n);
    all.rows->MoveFirst();
    navAll.bind(*all.rows);
    EXPECT_EQ(cutTexts(navAll), "");

    nav.tests = {{1, "Alpha"}};
    nav.includeTargets = true;
    NavigationRun one = buildNavigationResults(nav, engine, hooks);
    ASSERT_TRUE(one.completed) << hooks.texts();
    n.routeName = "Alpha";
    n.navTestNr = 1;
    n.notFlownMarks = holdsNotFlownMark(*one.rows);
    Report navOne = rptResNavTest(n);
    one.rows->MoveFirst();
    navOne.bind(*one.rows);
    EXPECT_EQ(cutTexts(navOne), "");

    std::optional<FlightSummary> summary = Report_CompFlightAll(flightsOf(1), hooks);
    ASSERT_TRUE(summary) << hooks.texts();
    Report flightList = rptResFlightSummary(*summary, flightsOf(1));
    EXPECT_EQ(cutTexts(flightList), "");
    EXPECT_TRUE(flightList.layout().pageText(0).contains("(not flown)"));
}

// Names of many lines in the narrow name column of the three-test list:
// the longest name with the mark of a crew who flew none of the tests, and a
// name of wide letters that takes more lines than a longer one of narrow
// letters. The rows hold every line the name of most lines takes, every
// name prints in the list's size (no column shrunk for one name), and each
// name ends half a line above the next row (a quarter of a line printed
// read as no gap at all).
TEST_F(ThreeTestsOnTwoRoutes, NamesOfManyLinesKeepTheirSizeAndTheirGap)
{
    const struct {
        const char* crew3[2];  // surname, first name of a crew who flies
        const char* crew4[2];  // of the crew who flies none of the tests
        const char* longest;   // the marked name, whole on the list
    } cases[] = {
        {{"Carlsson", "Carl"},
         {"Echeverria-Oberhuber Lindqvist", "Maximiliano Alejandro Wolfgang"},
         "Echeverria-Oberhuber Lindqvist Maximiliano Alejandro Wolfgang (tests 1, 2 and 3 not flown)"},
        {{"Illi-Lillil Fiji Tilli Jilli", "Iljili Lilli Ilji Jiil Tiil Li"},
         {"WWWWWWWWW", "MMMMMMMMM WWWWWWWW"},
         "WWWWWWWWW MMMMMMMMM WWWWWWWW (tests 1, 2 and 3 not flown)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longest);
        fx.db().execute("UPDATE Competitor SET Surname = ?, FirstName = ? WHERE CompNr = 3",
                        {QString(c.crew3[0]), QString(c.crew3[1])});
        fx.db().execute("UPDATE Competitor SET Surname = ?, FirstName = ? WHERE CompNr = 4",
                        {QString(c.crew4[0]), QString(c.crew4[1])});
        fx.db().execute("DELETE FROM \"Order\" WHERE CompNr = 4");
        fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 4");
        for (int test : {1, 2, 3})
            addDahl(test, QTime(11, 0), false);
        FinalRun run = buildFinalResults(allThree(), engine, hooks);
        ASSERT_TRUE(run.completed) << hooks.texts();
        FinalReportValues v = threeTestValues(*run.rows);
        EXPECT_TRUE(v.notFlownMarks);
        Report rpt = rptResFinal(v);
        run.rows->MoveFirst();
        rpt.bind(*run.rows);
        EXPECT_EQ(cutTexts(rpt), "");
        const ReportLayout pages = rpt.layout();
        EXPECT_TRUE(pages.pageText(0).contains(QLatin1String(c.longest))) << pages.pageText(0).toStdString();
        QList<QRectF> names;
        double line = 0;
        for (const PlacedControl& p : pages.pages[0].items)
            if (p.control.name == "txtCompetitor" && !p.text.isEmpty()) {
                EXPECT_EQ(p.control.font.pointSizeF(), 8) << p.text.toStdString();
                const QRectF drawn = reportTextRect(p.control, p.rect, p.text);
                names << QRectF(p.rect.topLeft(), QSizeF(p.rect.width(), drawn.bottom() - p.rect.top()));
                line = reportTextRect(p.control, QRectF(0, 0, 14400, 14400), QStringLiteral("X")).height();
            }
        ASSERT_GE(names.size(), 2);
        std::sort(names.begin(), names.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
        for (int i = 0; i + 1 < names.size(); ++i)
            EXPECT_GE(names[i + 1].top() - names[i].bottom(), line / 2 - 1) << i;
        EXPECT_TRUE(wrappedTextsTouchingBelow(rpt).isEmpty());
    }
}

// The navigation list over three tests, two of them on one route: each
// test's columns are headed by its number under a line naming its route.
TEST_F(ThreeTestsOnTwoRoutes, TheNavigationListOverThreeTestsHeadsItsColumnsByNumber)
{
    NavigationRequest req;
    req.tests = {{1, "Alpha"}, {2, "Bravo"}, {3, "Alpha"}};
    NavigationRun run = buildNavigationAll(req, engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    NavigationReportValues v;
    v.competitionName = "Results Cup";
    v.testNames = {"Alpha", "Bravo", "Alpha"};
    v.testNumbers = {1, 2, 3};
    Report rpt = rptResNavAll(v);
    run.rows->MoveFirst();
    rpt.bind(*run.rows);
    EXPECT_EQ(cutTexts(rpt), "");
    const ReportLayout pages = rpt.layout();
    EXPECT_TRUE(pages.pageText(0).contains("Route Alpha, test 1     Route Bravo, test 2     Route Alpha, test 3"))
        << pages.pageText(0).toStdString();
    QStringList heads;
    for (const PlacedControl& pc : pages.pages[0].items)
        if (QStringList{"Label8", "Label15", "Label7", "Label9", "Label16", "Label10"}.contains(pc.control.name))
            heads << pc.text;
    EXPECT_EQ(heads.join(' ').toStdString(), "Test 1 Test 2 Test 3 Test 1 Test 2 Test 3");
}

// On paper, tests on one route are told apart: each test's columns are
// headed by its number, whole and in one size in every group (the narrow
// planning columns too), and a line names each number's route as the
// window's route boxes do. The team list heads its tests the same way.
TEST_F(ThreeTestsOnTwoRoutes, EachTestsColumnsAreHeadedByItsNumber)
{
    const FinalRun run = buildFinalResults(allThree(), engine, hooks);
    ASSERT_TRUE(run.completed) << hooks.texts();
    MemRecordset teams;
    ASSERT_TRUE(buildFinalTeams(*run.rows, "3", teams, nullptr));
    struct Case {
        QList<int> numbers;
        QStringList heads;
    };
    const Case cases[] = {
        {{1, 2, 3}, {"Test 1", "Test 2", "Test 3"}},
        // Two-digit numbers stand alone, the word no narrow column holds.
        {{9, 10, 11}, {"9", "10", "11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heads.join(' ').toStdString());
        FinalReportValues v;
        v.competitionName = "Results Cup";
        v.landingFactor = "1";
        v.testNames = {"Equator", "Meridian", "Equator"};
        v.testNumbers = c.numbers;
        v.landingFactorOne = v.allThree = true;
        Report rpt = rptResFinal(v);
        run.rows->MoveFirst();
        rpt.bind(*run.rows);
        Report team = rptResFinalTeam(v);
        team.bind(teams);
        for (Report* r : {&rpt, &team}) {
            SCOPED_TRACE(r->name.toStdString());
            EXPECT_EQ(cutTexts(*r), "");
            const ReportLayout pages = r->layout();
            const QString page = pages.pageText(0);
            const QString line = QString("Route Equator, test %1     Route Meridian, test %2     Route Equator, test %3")
                                     .arg(c.numbers[0])
                                     .arg(c.numbers[1])
                                     .arg(c.numbers[2]);
            EXPECT_TRUE(page.contains(line)) << page.toStdString();
            // Every head whole, every one in the size of the others.
            const QStringList names = r == &rpt ? QStringList{"Label5", "Label15", "Label6", "Label8", "Label16",
                                                              "Label9", "Label11", "Label17", "Label12"}
                                                : QStringList{"Label4", "Label5", "Label8"};
            QSet<double> sizes;
            int found = 0;
            for (const PlacedControl& pc : pages.pages[0].items) {
                const int i = names.indexOf(pc.control.name);
                if (i < 0)
                    continue;
                ++found;
                EXPECT_EQ(pc.text, c.heads[i % 3]) << pc.control.name.toStdString();
                EXPECT_FALSE(pc.control.cutsText) << pc.control.name.toStdString();
                sizes.insert(pc.control.font.pointSizeF());
            }
            EXPECT_EQ(found, names.size());
            EXPECT_EQ(sizes.size(), 1);
        }
    }
}

// ---- Planning answers by their leg, in every reader

namespace {

struct LegAnswers {
    int compNr;
    std::vector<int> legs; // the legs answered after the change
};

struct RouteAfterChange {
    const char* name;
    // The route's points after the change: key, name, lat, lon (west), leg
    // distance (NM) and true track of the leg ending there.
    struct Point {
        int key;
        const char* name;
        double lat, lon, dist, tt;
    };
    std::vector<Point> points;
    std::vector<LegAnswers> answers;
};

double answerHeading(int comp, int leg) { return 100 + 10 * leg + comp; }
double answerTime(int comp, int leg) { return (300 + 30 * leg + comp) / 86400.0; }

} // namespace

// A route with a point added, deleted or moved in the middle, and answers to
// some of its legs as the change left them: the window's reading, the sheet,
// the planning, navigation and final lists and the pentathlon each score
// every answer on its own leg (the penalty CalcPlanningLeg gives for that
// leg and that answer), say "no answer" for the others and never move the
// next answer up; every list names the crews lacking answers in one box.
TEST(PlanningByLeg, EveryReaderScoresEachAnswerOnItsOwnLeg)
{
    const RouteAfterChange cases[] = {
        {"TPX added between TP1 and TP2 (legs 1, 2, 3 became 1, -, 4)",
         {{1, "SP", 59.0, -18.0, 0, 0},
          {2, "TP1", 59.0, -18.39, 12.0, 90},
          {3, "TPX", 58.925, -18.39, 4.5, 180},
          {4, "TP2", 58.85, -18.39, 4.5, 180},
          {9, "FP", 58.975, -18.0, 15.0, 300}},
         {{1, {1, 4}}, {2, {1, 2, 3, 4}}, {3, {1}}}},
        {"TP2 deleted between TP1 and TP3 (legs 1, 2, 3, 4 became 1, -, -, 3)",
         {{1, "SP", 59.0, -18.0, 0, 0},
          {2, "TP1", 59.0, -18.39, 12.0, 90},
          {3, "TP3", 58.9, -18.2, 10.0, 200},
          {9, "FP", 58.975, -18.0, 15.0, 300}},
         {{1, {1, 3}}, {2, {1, 2, 3}}, {3, {3}}}},
        {"TP1 moved (legs 1 and 2 changed, leg 3 kept)",
         {{1, "SP", 59.0, -18.0, 0, 0},
          {2, "TP1", 59.02, -18.4, 12.3, 88},
          {3, "TP2", 58.85, -18.39, 9.2, 182},
          {9, "FP", 58.975, -18.0, 15.0, 300}},
         {{1, {3}}, {2, {1, 2, 3}}, {3, {2, 3}}}},
    };
    for (const RouteAfterChange& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitionFixture fx;
        fx.buildFinalResultsScenario();
        fx.db().execute("DELETE FROM SecretCp");
        fx.db().execute("DELETE FROM Waypoint WHERE RouteNr = 1");
        for (const auto& p : c.points)
            fx.addWaypoint(1, p.key, p.name, p.lat, p.lon,
                           p.key == 1 ? QVariantMap{} : QVariantMap{{"LegDist", p.dist}, {"LegTT", p.tt}, {"Timed", 1}});
        fx.db().execute("DELETE FROM GroundRes");
        for (const LegAnswers& a : c.answers)
            for (int leg : a.legs)
                fx.db().execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, CalcTimeOnLeg, "
                                "OptLeaveRoom, OptFlightPlan) VALUES (1, ?, ?, ?, ?, 0, 0)",
                                {a.compNr, leg, answerHeading(a.compNr, leg), answerTime(a.compNr, leg)});
        const int legCount = int(c.points.size()) - 1;
        const PlanningAllowances allowances = planningAllowancesOf(0);
        // The penalty of each answer scored on its own leg.
        const auto reference = [&](int comp, int leg) {
            const auto& p = c.points[size_t(leg)];
            return *CalcPlanningLeg(int16_t(leg), p.tt, p.dist, 100, 360, 20, answerHeading(comp, leg),
                                    answerTime(comp, leg), allowances, nullptr);
        };
        PlanningGaps gaps;
        std::map<int, QList<int>> lacking;
        std::map<int, int> total; // the complete crews' penalty
        for (const LegAnswers& a : c.answers) {
            std::vector<PlanningLeg> legs;
            for (int leg = 1; leg <= legCount; ++leg)
                if (std::find(a.legs.begin(), a.legs.end(), leg) == a.legs.end())
                    lacking[a.compNr] << leg;
                else
                    legs.push_back(reference(a.compNr, leg));
            gaps.add(1, a.compNr, lacking[a.compNr]);
            if (lacking[a.compNr].isEmpty())
                total[a.compNr] = CountPlanningPen(legs, 0, 0, allowances).PenTot;
        }
        ASSERT_EQ(total.size(), 1u); // one crew answered every leg

        for (const LegAnswers& a : c.answers) {
            SCOPED_TRACE(a.compNr);
            // Flight Planning's reading: each leg scored with its own answer.
            Diagnostics boxes;
            const auto window = PlanningPenaltyOf(1, int16_t(a.compNr), 0, {}, &boxes);
            ASSERT_TRUE(window);
            EXPECT_EQ(window->legsWithoutAnswer, lacking[a.compNr]);
            ASSERT_EQ(int(window->legs.size()), legCount);
            for (int leg = 1; leg <= legCount; ++leg) {
                const auto& scored = window->legs[size_t(leg - 1)];
                EXPECT_EQ(scored.has_value(), !lacking[a.compNr].contains(leg)) << "leg " << leg;
                if (scored) {
                    EXPECT_EQ(scored->ErrLegTH, reference(a.compNr, leg).ErrLegTH) << "leg " << leg;
                    EXPECT_EQ(scored->ErrLegTime, reference(a.compNr, leg).ErrLegTime) << "leg " << leg;
                }
            }
            EXPECT_EQ(window->pen.has_value(), total.count(a.compNr) == 1);
            if (window->pen)
                EXPECT_EQ(window->pen->PenTot, total[a.compNr]);

            // The sheet: a row per leg, "no answer" where there is none.
            boxes.clear();
            std::optional<PlanningSheet> sheet = buildPlanningSheet(fx.db(), 1, a.compNr, &boxes);
            ASSERT_TRUE(sheet);
            MemRecordset& rows = sheet->rows;
            rows.MoveFirst();
            for (int leg = 1; leg <= legCount; ++leg, rows.MoveNext()) {
                EXPECT_EQ(rows.text("Leg"), QString::number(leg));
                if (lacking[a.compNr].contains(leg)) {
                    EXPECT_EQ(rows.text("PenaltyLabel"), "no answer") << "leg " << leg;
                } else {
                    EXPECT_EQ(rows.value("ErrLegTH").toInt(), reference(a.compNr, leg).ErrLegTH) << "leg " << leg;
                    EXPECT_EQ(rows.value("PenaltyLegTime").toInt(), reference(a.compNr, leg).PenaltyLegTime);
                }
            }
            if (total.count(a.compNr)) {
                EXPECT_TRUE(boxes.empty());
                rows.MoveLast();
                EXPECT_EQ(rows.value("PenaltyLegTime").toInt(), total[a.compNr]);
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].text, planningLegsLackingText(a.compNr, lacking[a.compNr]));
            }

            // The pentathlon's parts: the same legs lack, nothing stops.
            FlightTimingContext test(1, pentNavTimingOptions(false));
            const PentNavParts parts = evaluatePentNav(test, int16_t(a.compNr));
            EXPECT_FALSE(parts.ended) << (parts.boxes.empty() ? std::string() : parts.boxes[0].text.toStdString());
            EXPECT_EQ(parts.planningLegsWithoutAnswer, lacking[a.compNr]);
            EXPECT_EQ(parts.planning.has_value(), total.count(a.compNr) == 1);
        }

        // The planning list: the complete crew ranked with his total, the
        // others "?" and named in one box.
        Diagnostics boxes;
        std::optional<PlanningList> list = buildPlanningList(fx.db(), 1, {}, &boxes);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->rows.RecordCount(), 3);
        list->rows.MoveFirst();
        for (MemRecordset& rs = list->rows; !rs.isEOF(); rs.MoveNext()) {
            const int comp = rs.text("Competitor").startsWith("Adams") ? 1 : rs.text("Competitor").startsWith("Berg") ? 2 : 3;
            if (total.count(comp))
                EXPECT_EQ(rs.value("PenTot").toInt(), total[comp]);
            else
                EXPECT_EQ(rs.text("PenTHText"), "?") << comp;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Missing Data");
        EXPECT_EQ(boxes[0].text, gaps.text());

        // The navigation and final lists: the same, one box each.
        TableTiming timing;
        RecordingHooks nav;
        NavigationRequest req;
        req.tests = {{1, "Alpha"}};
        NavigationRun navRun = buildNavigationResults(req, timing, nav);
        ASSERT_TRUE(navRun.completed) << nav.texts();
        ASSERT_GE(navRun.rows->RecordCount(), 3);
        navRun.rows->MoveFirst();
        for (MemRecordset& rs = *navRun.rows; !rs.isEOF(); rs.MoveNext()) {
            const int comp = rs.value("CompNr").toInt();
            EXPECT_EQ(rs.text("PenPlanning"), total.count(comp) ? QString::number(total[comp]) : QStringLiteral("?"))
                << comp;
        }
        ASSERT_EQ(nav.titles(), std::vector<std::string>{"Missing Data"}) << nav.texts();
        EXPECT_EQ(nav.boxes[0].text, gaps.text());
        RecordingHooks fin;
        FinalRequest freq;
        freq.tests = {{1, "Alpha"}};
        freq.landingFactor = "0.5";
        FinalRun finRun = buildFinalResults(freq, timing, fin);
        ASSERT_TRUE(finRun.completed) << fin.texts();
        int missing = 0;
        for (const Diagnostic& d : fin.boxes)
            if (d.title == "Missing Data") {
                ++missing;
                EXPECT_EQ(d.text, gaps.text());
            }
        EXPECT_EQ(missing, 1) << fin.texts();
    }
}
