// What the observation windows read and write: the targets of a test and the
// rows an update makes of them, the other observations' storing rule, the
// ticks, the runway flip, and updates that fail part-way leaving the stored
// rows as they were.
#include "ObservationFixture.h"

#include "common/Error.h"
#include "common/DateText.h"
#include "common/Locale.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "judging/ObservationRecords.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Each test gets a new fixture, filled in SetUp. The functions under test are handed gcnnDatabase
// while the checks go through fx.db(), so the tests rely on both reaching the same data.
class ObservationRecords : public ::testing::Test {
protected:
    void SetUp() override { buildTargetCompetition(fx); }
    int rows(const char* table, int test, int comp)
    {
        // A placeholder cannot stand for a table name, so the name is put into the SQL text and
        // only the two keys are bound. Callers pass literal table names.
        return fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NavTestNr = ? AND CompNr = ?").arg(QLatin1String(table)),
                              {test, comp}).toInt();
    }
    testsupport::CompetitionFixture fx;
};

// Gives the number of the Error that f throws, or 0 when it returns normally. Exceptions of other
// types are not caught and fail the test.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

TEST_F(ObservationRecords, TargetsListEveryPointCanvasAndPhotoInTheirOrder)
{
    const ObservationTargets byNumber = readObservationTargets(gcnnDatabase, 1, false);
    ASSERT_EQ(byNumber.points.size(), 4u);
    EXPECT_EQ(byNumber.points[2].name, QStringLiteral("TP2"));
    EXPECT_FALSE(byNumber.points[2].canvasMark);   // a single blank is no mark
    EXPECT_TRUE(byNumber.points[3].canvasMark);
    // The withdrawn canvas stays in the list under its negative number, and it still counts as a
    // target: 4 points, 3 canvases and 3 photos make the 10 below.
    EXPECT_EQ(byNumber.canvasNrs, (std::vector<int16_t>{1, 2, -3}));
    EXPECT_EQ(byNumber.photoNrs, (std::vector<int16_t>{1, 2, 4}));
    // The flag changes the order of the photos, not which ones are listed.
    EXPECT_EQ(readObservationTargets(gcnnDatabase, 1, true).photoNrs, (std::vector<int16_t>{4, 1, 2}));
    EXPECT_EQ(byNumber.count(), 10);
    EXPECT_EQ(countTestTargets(gcnnDatabase, 2), 2);
    fx.db().execute(QStringLiteral("DELETE FROM Waypoint WHERE RouteNr = 2"));
    // A route without waypoints raises an error instead of returning an empty list.
    EXPECT_EQ(errorOf([] { readObservationTargets(gcnnDatabase, 2, false); }), 3021);
}

TEST_F(ObservationRecords, UpdateRowsMatchTheTargetsAndTheirFields)
{
    ObservationTargets t = readObservationTargets(gcnnDatabase, 1, false);
    TargetAnswers a;
    a.wp = {"Correct", "Not Seen", "Incorrect", "Incorrect"};   // TP2's text has no field
    a.canvas = {"Correct", "", "Correct"};                        // canvas 3 has no field
    a.photo = {"Without", "Not Seen", "Correct"};

    const auto missing = firstMissingAnswer(t, a);
    ASSERT_TRUE(missing);
    // The turning points are all answered, so the first gap is the second canvas; index counts
    // from 0 within its kind.
    EXPECT_EQ(missing->kind, MissingAnswer::Canvas);
    EXPECT_EQ(missing->index, 1);
    EXPECT_EQ(missing->message, QStringLiteral("Canvas Observation Result misssing!"));
    a.canvas[1] = "Incorrect";
    EXPECT_FALSE(firstMissingAnswer(t, a));

    // a photo listed with a negative number keeps its number, without an answer
    t.photoNrs = {1, -3, 4};
    const auto r = targetObservationRows(t, a);
    QStringList got;
    for (const auto& row : r)
        got << row.target + QString::number(row.targetNr) + (row.observation.isEmpty() ? QStringLiteral("-") : row.observation);
    // Answers are paired with targets by position. TP2 and canvas 3 have no field, so the texts
    // given for them are dropped and their rows are stored without an answer. Canvas -3 is stored
    // under 3, whereas photo -3 keeps its sign.
    EXPECT_EQ(got, (QStringList{"w1c", "w2n", "w3-", "w4i", "c1c", "c2i", "c3-", "p1w", "p-3-", "p4c"}));
    writeTargetObservations(gcnnDatabase, 1, 1, r);
    EXPECT_EQ(rows("Observations", 1, 1), 10);
    // "Without" has no letter when the second argument is false, though the photo row above stored
    // it as "w". The words are matched by case, so "correct" gives nothing either.
    EXPECT_EQ(answerLetter(QStringLiteral("Without"), false), QString());
    EXPECT_EQ(answerLetter(QStringLiteral("correct"), false), QString());
}

// Answered rows of targets the route shows no field for are named; rows
// without an answer, and rows of shown targets, are not.
TEST_F(ObservationRecords, AnswersForTargetsWithoutAFieldAreNamed)
{
    const ObservationTargets t = readObservationTargets(gcnnDatabase, 1, false); // TP2 unmarked, canvas 3 withdrawn, photos 1, 2, 4
    // Turning point 3 is the third in the list, so it is named TP2; number 7 lies past the four
    // points and is named by its number. Photo -4 is named although photo 4 is shown, because the
    // sign counts. A "w" counts as an answer for a photo but not for canvas 4.
    const struct {
        const char* target;
        int nr;
        const char* answer;
        const char* named; // "" when the row has its field or no answer
    } rows[] = {{"w", 1, "c", ""},        {"w", 3, "i", "TP2"},      {"w", 3, "", ""},
                {"w", 7, "n", "turning point 7"},                    {"c", 2, "c", ""},
                {"c", 3, "n", "canvas 3"}, {"c", 9, " ", ""},        {"p", 4, "w", ""},
                {"p", 3, "c", "photo 3"},  {"p", -4, "w", "photo -4"}, {"c", 4, "w", ""}};
    for (const auto& r : rows) {
        const QStringList named = answersWithoutField(
            t, {{QString::fromLatin1(r.target), int16_t(r.nr), QString::fromLatin1(r.answer)}});
        EXPECT_EQ(named.join(QLatin1Char(',')), QString::fromLatin1(r.named)) << r.target << r.nr << r.answer;
    }
}

TEST_F(ObservationRecords, AFailedRewriteLeavesTheStoredRowsAsTheyWere)
{
    ObservationTargets t = readObservationTargets(gcnnDatabase, 1, false);
    TargetAnswers a;
    a.wp = {"Correct", "Correct", "", "Correct"};
    // Two answers are enough for three canvases, since the withdrawn one takes none.
    a.canvas = {"Correct", "Correct"};
    a.photo = {"Correct", "Correct", "Correct"};
    writeTargetObservations(gcnnDatabase, 1, 1, targetObservationRows(t, a));
    // two photos of one number: the second row is refused by the key
    t.photoNrs = {1, 1, 2};
    // The rewrite fails at the second photo 1, after other rows of the new set have had their
    // turn, so it has to be undone as a whole.
    EXPECT_NE(errorOf([&] { writeTargetObservations(gcnnDatabase, 1, 1, targetObservationRows(t, a)); }), 0);
    EXPECT_EQ(rows("Observations", 1, 1), 10);
    // Photo 4 belongs to the first set alone. Finding it shows that the old rows are back, which
    // the count of 10 would not prove by itself.
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Observations WHERE Target = 'p' AND TargetNr = 4")).toInt(), 1);

    ObservationSheet sheet = addModeSheet();
    writeOtherObservations(gcnnDatabase, 1, 1, otherObservationRows(sheet, 60));
    auto doubled = otherObservationRows(sheet, 60);
    // The copy is made before front() is changed, so the new set begins with take-off 0 and ends
    // with a second row of index 0, which the key refuses. Reading 1 afterwards shows that the
    // changed first row was not kept.
    doubled.push_back(doubled.front());
    doubled.front().nos = 0;
    EXPECT_NE(errorOf([&] { writeOtherObservations(gcnnDatabase, 1, 1, doubled); }), 0);
    EXPECT_EQ(rows("NavTestOther", 1, 1), 7);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT Nos FROM NavTestOther WHERE ObsIndex = 0")).toInt(), 1);
    // The return value is the number of rows deleted.
    EXPECT_EQ(deleteObservationRows(gcnnDatabase, ObservationTable::Other, 1, 1), 7);
}

TEST_F(ObservationRecords, OtherObservationFieldsAreStoredByTheirRule)
{
    // Sheet positions are not observation indexes: fields 7 and 8 feed rows 4 and 5, and field 6
    // is the note of row 3.
    ObservationSheet s = addModeSheet();
    s[0] = QStringLiteral("no");        // only "No" is a no
    s[7] = QString();                   // an empty yes/no stores yes
    s[8] = QStringLiteral("No");
    s[1] = QStringLiteral("2");
    s[6] = QString(75, QLatin1Char('x'));
    const auto r = otherObservationRows(s, 60);
    ASSERT_EQ(r.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r[size_t(i)].obsIndex, i);
    EXPECT_EQ(*r[0].nos, 1);
    EXPECT_EQ(*r[4].nos, 1);
    EXPECT_EQ(*r[5].nos, 0);
    EXPECT_EQ(*r[1].nos, 2);
    EXPECT_FALSE(r[1].notes);           // an empty note stores nothing
    // The note of 75 characters is cut to the limit of 60 passed in, not refused.
    EXPECT_EQ(r[3].notes->size(), 60);
    s[3] = QStringLiteral("abc");
    EXPECT_EQ(errorOf([&] { otherObservationRows(s, 60); }), err::TypeMismatch);
    // 40000 is a valid number but passes 32 767, the largest 16-bit value, so the error differs
    // from the one for text.
    s[3] = QStringLiteral("40000");
    EXPECT_EQ(errorOf([&] { otherObservationRows(s, 60); }), err::Overflow);
    // The limit passed by hand above equals the size the database reports for the notes field.
    EXPECT_EQ(notesFieldSize(gcnnDatabase), 60);
}

TEST_F(ObservationRecords, TicksNeedEveryRowOfTheTest)
{
    for (int i = 0; i < 7; ++i)
        fx.insertRow(QStringLiteral("NavTestOther"), {{"NavTestNr", 2}, {"CompNr", 1}, {"ObsIndex", i}, {"Nos", 1}});
    // Competitor 3 gets six of the seven rows, one short of a tick.
    for (int i = 0; i < 6; ++i)
        fx.insertRow(QStringLiteral("NavTestOther"), {{"NavTestNr", 2}, {"CompNr", 3}, {"ObsIndex", i}, {"Nos", 1}});
    // Results come back in the order of the requests. A test is ticked when every competitor
    // listed for it is ticked, so test 2 fails with competitors 1 and 3 but passes with 1 alone.
    const auto other = observationMarks(gcnnDatabase, ObservationTable::Other, {{2, {1, 3}}, {1, {}}, {2, {1}}});
    EXPECT_EQ(other[0].competitors, (std::vector<bool>{true, false}));
    EXPECT_FALSE(other[0].test);
    EXPECT_TRUE(other[1].test);         // a test without competitors
    EXPECT_TRUE(other[2].test);

    // Test 2 has two targets, so two rows complete competitor 1. They have no observation value:
    // the tick depends on the rows being there, not on their answers.
    fx.insertRow(QStringLiteral("Observations"), {{"NavTestNr", 2}, {"CompNr", 1}, {"Target", "w"}, {"TargetNr", 1}});
    fx.insertRow(QStringLiteral("Observations"), {{"NavTestNr", 2}, {"CompNr", 1}, {"Target", "w"}, {"TargetNr", 2}});
    const auto targets = observationMarks(gcnnDatabase, ObservationTable::Targets, {{2, {1, 3}}});
    EXPECT_EQ(targets[0].competitors, (std::vector<bool>{true, false}));
}

TEST_F(ObservationRecords, RunwayFlipAndStore)
{
    // The opposite runway is 18 away, up or down, so that the result stays within 1 to 36. It is
    // written with two digits: 27 gives "09", not "9".
    const std::pair<const char*, const char*> cases[] = {{"27", "09"}, {"09", "27"}, {"18", "36"}, {"36", "18"}, {"4", "22"}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(flippedRunway(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;
    EXPECT_EQ(errorOf([] { flippedRunway(QStringLiteral("x")); }), err::TypeMismatch);
    storeRunways(gcnnDatabase, 1, 1, QStringLiteral("09"), QStringLiteral("27"));
    // Reads both columns in one number: 9 * 100 + 27 = 927. The table name needs quotes because
    // ORDER is an SQL keyword.
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT StartRW * 100 + LandingRw FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 1")).toInt(),
              927);
    EXPECT_EQ(errorOf([] { storeRunways(gcnnDatabase, 1, 3, QStringLiteral("09"), QStringLiteral("09")); }), 3021);
    // A runway not entered keeps its column: one runway is stored alone.
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET LandingRw = NULL WHERE NavTestNr = 1 AND CompNr = 1"));
    // The landing column was set to NULL just before, so an empty landing runway written as 0 or
    // as the earlier 27 would be noticed.
    storeRunways(gcnnDatabase, 1, 1, QStringLiteral("27"), QString());
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT StartRW FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 1")).toInt(), 27);
    EXPECT_TRUE(fx.db().scalar(QStringLiteral("SELECT LandingRw FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 1")).isNull());
}

TEST_F(ObservationRecords, TreeTestsAreThoseWithADistanceAndTheirStartLists)
{
    const auto tests = readObservationTests(gcnnDatabase);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].navTestNr, 1);
    EXPECT_EQ(tests[0].competitors[0].text(), QStringLiteral("Ek Bo"));
    // The keys end in two blanks and "ID", and a competitor's key starts with the test number, so
    // the same competitor has a different key under each test.
    EXPECT_EQ(testNodeKey(3), QStringLiteral("3  ID"));
    EXPECT_EQ(competitorNodeKey(3, 12), QStringLiteral("3 12  ID"));
    // The start and the end are checked separately because the date between them depends on the
    // user's locale.
    EXPECT_TRUE(testNodeText(tests[1], true).startsWith(QStringLiteral("Route South, test 2, ")));
    EXPECT_TRUE(testNodeText(tests[1], true).endsWith(QLatin1Char(',')));
}

} // namespace

// The test's caption in the trees: a comma after the date, but none after a
// date that ends in its own mark (Korean "2023. 6. 10.").
TEST(RouteCaption, CommaFollowsTheDateOnce)
{
    const QDate day(2023, 6, 10);
    struct Case {
        const char* locale;
        bool comma;
    };
    const Case cases[] = {{"ko_KR", false}, {"sv_SE", true}, {"en_US", true}, {"de_DE", true}};
    for (const Case& c : cases) {
        // The locale must be set before shownDate is called, since the expected text is built from
        // the date as that locale writes it.
        setUserLocale(QLocale(QString::fromLatin1(c.locale)));
        const QString date = shownDate(day);
        EXPECT_EQ(routeDateCaption(QStringLiteral("Equator"), day, true),
                  QStringLiteral("Route Equator, ") + date + (c.comma ? QStringLiteral(",") : QString()))
            << c.locale;
        // Without the flag no comma follows the date in any of the four locales.
        EXPECT_EQ(routeDateCaption(QStringLiteral("Equator"), day, false), QStringLiteral("Route Equator, ") + date)
            << c.locale;
        // Two tests on one route, told apart.
        EXPECT_EQ(routeDateCaption(QStringLiteral("Equator"), day, false, 2),
                  QStringLiteral("Route Equator, test 2, ") + date);
    }
    // The user locale is shared state that outlives this test, so it is put back for the tests
    // that run after it.
    resetUserLocale();
}
