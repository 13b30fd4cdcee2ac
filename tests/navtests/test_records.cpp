// Navigation-test records: numbers, defaults, the UTC offset and the deletion
// of a test with the lists that belong to it.
#include "support/CompetitionFixture.h"
#include "database/Globals.h"
#include "navtests/NavTestRecords.h"
#include <gtest/gtest.h>

using namespace orvane;

// Checks the helpers behind navigation-test records, partly on plain values and partly on rows in
// a competition database. The offset and number tests need no database. The other two set up a
// CompetitionFixture first, pass gcnnDatabase to the helpers and read the tables back with SQL to
// see what was stored, kept or removed. Inserts and deletions within a test build on each other,
// so the expected numbers and counts hold only in the order written.
TEST(NavTestRecords, UtcOffsetAtTheTestsDateInTheGivenZone)
{
    // Stockholm has summer time and Kolkata has none, so the offset must follow the date as well
    // as the zone. Kolkata also shows that half hours are kept.
    const QTimeZone stockholm("Europe/Stockholm");
    const QTimeZone kolkata("Asia/Kolkata");
    ASSERT_TRUE(stockholm.isValid() && kolkata.isValid());
    EXPECT_DOUBLE_EQ(utcOffsetHours(stockholm, QDate(2025, 7, 10), QTime(9, 0)), 2.0);
    EXPECT_DOUBLE_EQ(utcOffsetHours(stockholm, QDate(2025, 1, 10), QTime(9, 0)), 1.0);
    EXPECT_DOUBLE_EQ(utcOffsetHours(kolkata, QDate(2025, 7, 10), QTime(9, 0)), 5.5);
}

TEST(NavTestRecords, NumbersAreWholeFromOneTo32767)
{
    // An empty n means the text is refused. Blanks around a number are accepted, but decimals and
    // exponents are not, even where the value would be whole, as in "1e2".
    struct Case {
        const char* text;
        std::optional<int> n;
    } cases[] = {{"1", 1}, {" 12 ", 12}, {"32767", 32767}, {"3a", {}}, {"0", {}}, {"-1", {}}, {"32768", {}},
                 {"", {}}, {"2.5", {}}, {"1e2", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(navTestNumber(c.text), c.n) << c.text;
}

TEST(NavTestRecords, ProposedNumberFollowsTheHighest)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    EXPECT_EQ(proposedNavTestNr(gcnnDatabase), 1);
    for (int n : {1, 2, 5})
        insertNavTest(gcnnDatabase, NewNavTest{n, 45000.0, 0.375, 18, 2.0});
    // The gap at 3 and 4 is not filled while 5 exists. Once 5 is deleted the highest is 2, so 3 is
    // proposed.
    EXPECT_EQ(proposedNavTestNr(gcnnDatabase), 6);
    deleteNavTest(gcnnDatabase, 5, false);
    EXPECT_EQ(proposedNavTestNr(gcnnDatabase), 3);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT TimeForAircraftReUse FROM NavTest WHERE NavTestNr = 2").toInt(), 30);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT LeapSec FROM NavTest WHERE NavTestNr = 2").toInt(), 18);
    // Only the date and time change here; the offset of 2.0 given at the insert must survive.
    updateNavTestDate(gcnnDatabase, 2, 45001.0, 0.5);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT TimeToRoute FROM NavTest WHERE NavTestNr = 2").toInt(), 5);
    EXPECT_DOUBLE_EQ(gcnnDatabase.scalar("SELECT UTCLocalDiff FROM NavTest WHERE NavTestNr = 2").toDouble(), 2.0);
}

TEST(NavTestRecords, RelatedListsAreCountedAndDeletedWithTheTest)
{
    testsupport::CompetitionFixture fx;
    fx.buildSmallCompetition();
    fx.addNavTest(2, 1);
    fx.addStartListEntry(2, 1, 1, QTime(10, 0));
    fx.addNavTest(-1, 1); // the landing start list
    fx.addStartListEntry(-1, 1, 1, QTime());
    // With false the entry under test -1 stays out of the count: 3 competitors and 300 logger
    // records make 303.
    const RelatedRecords r = countRelated(gcnnDatabase, 1, false);
    ASSERT_GE(r.lists.size(), 2u);
    EXPECT_EQ(r.lists[0].line, "Start list contains 3 competitors.");
    EXPECT_EQ(r.lists[1].line, "Logger down load data contains 300 records.");
    EXPECT_EQ(r.total, 303);
    EXPECT_EQ(relatedQuestion(1, r),
              "Navtest 1 has related records in the following Lists and Entry Forms:\r\n\tStart list contains 3 "
              "competitors.\r\n\tLogger down load data contains 300 records.\r\nIf YES, all records in these Lists "
              "and Entry Forms will also be deleted! ");
    EXPECT_EQ(deleteQuestion(1), "Do you want to delete NavTest 1 ?");

    std::vector<int> progress;
    deleteNavTest(gcnnDatabase, 1, false, [&](int left) { progress.push_back(left); });
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT COUNT(*) FROM Track").toInt(), 0);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 1").toInt(), 0);
    // The landing start list is kept as long as the last argument is false.
    EXPECT_EQ(gcnnDatabase.scalar("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = -1").toInt(), 1);

    // The only test left takes the landing start list with it.
    const RelatedRecords last = countRelated(gcnnDatabase, 2, true);
    EXPECT_EQ(last.lists[1].line, "Landing start list contains 1 competitors");
    deleteNavTest(gcnnDatabase, 2, true);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT COUNT(*) FROM \"Order\"").toInt(), 0);
}
