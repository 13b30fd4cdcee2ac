/*
 * Pins the points for swimming, orientation, cross-country and landing to worked values, and the
 * way a failed count reports itself. The three timed counts take a time text and return a
 * PentPoints, whose points are text and whose boxes hold the messages for the user. The landing
 * tests go through the database instead: the fixture writes Landing rows for competitor 7, and
 * CountLand prices them with a penalty table built here. A test that prices several sets of
 * landings has to empty the Landing table between them, or the earlier rows would be counted
 * again.
 */
#include "pentathlon/modPentathlon.h"

#include "common/Locale.h"
#include "database/Penalty.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// The points are text, as the counts return them, so a stray decimal or separator fails the
// comparison too.
struct TimedCase {
    const char* time;
    bool female;
    const char* points;
};

// A failed count must leave exactly one box, whose text is the error number, two blanks and a
// message. The ASSERT on the size keeps boxes[0] from being read in an empty list. It leaves only
// this helper, so the calling test goes on with its next case.
void expectError(const PentPoints& p, const QString& title, long number)
{
    EXPECT_TRUE(p.failed());
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].title, title);
    EXPECT_EQ(p.boxes[0].number, number);
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::None);
    EXPECT_TRUE(p.boxes[0].text.startsWith(QString::number(number) + QStringLiteral("  ")));
}

} // namespace

TEST(PentTimedRules, Swimming)
{
    // The values fit one point a tenth of a second around 80.0 s = 1000, with the hundredths
    // dropped: 1:23,45 counts as 83.4 s, 34 tenths over, 966, and 1:19,96 as 79.9 s, 1001. Exactly
    // 1:23,50 still counts as 83.4 s, not as 83.5 s with 965. A woman's 83.4 s becomes 75.894 s
    // and gives 1041. Colon and comma are interchangeable as separators, and a fourth part is
    // ignored.
    const TimedCase cases[] = {
        {"1:23,45", false, "966"},  {"1:23,45", true, "1041"}, {"2:30,05", false, "300"},
        {"2:40,37", false, "300"},  {"1:20,04", false, "1000"}, {"1:19,96", false, "1001"},
        {"0:58,37", false, "1217"}, {"1:23,05", false, "970"},
        {"1:23:45", false, "966"},  {"1,23,45", false, "966"},  {"1:23,45,99", false, "966"},
        // One digit after the comma is tenths, as FormatMinSec and older
        // versions store them: 1:23,5 is 1:23,50, not 1:23,05.
        {"1:23,5", false, "966"},   {"1:23,50", false, "966"},  {"1:23,5", true, "1041"},
        {"1:23,50", true, "1041"},
    };
    for (const auto& c : cases) {
        const PentPoints p = CountSwim(QString::fromLatin1(c.time), c.female);
        EXPECT_EQ(p.points, QString::fromLatin1(c.points)) << c.time << " female " << c.female;
        EXPECT_TRUE(p.boxes.empty()) << c.time;
    }
    // The women's time stays single precision: 83.4 x 0.91 = 75.894.
    EXPECT_EQ(swimPointsRaw(QStringLiteral("2:40,37"), false), 197);
}

TEST(PentTimedRules, Orientation)
{
    struct Case {
        const char* time;
        float mm;
        bool female;
        const char* points;
    };
    // The values fit ten points a minute around 35.0 min = 1000, less ten for each mm: 40:20
    // counts as 40.3 min, 53 points over, 947, and 937 with 1 mm. A woman's minutes are multiplied
    // by 0.91 first: 36.673 min gives 983. 105:03 is 70.0 min over and reaches 300 exactly.
    const Case cases[] = {
        {"40:20,00", 1, false, "937"}, {"40:20,00", 1, true, "973"},  {"35:03,00", 0, false, "1000"},
        {"105:03,00", 0, false, "300"}, {"40:20,00", 0, false, "947"}, {"40:20,00", 2, false, "927"},
        {"40:20,00", 0, true, "983"},  {"40:20,00", 2, true, "963"},
        // Tenths as FormatMinSec stores them: 09:05,2 is 09:05,20.
        {"09:05,2", 0, false, "1260"}, {"09:05,20", 0, false, "1260"}, {"35:02,9", 0, true, "1031"},
        {"35:02,90", 0, true, "1031"},
    };
    for (const auto& c : cases) {
        const PentPoints p = CountPunkt(QString::fromLatin1(c.time), c.mm, c.female);
        EXPECT_EQ(p.points, QString::fromLatin1(c.points)) << c.time << " mm " << c.mm << " female " << c.female;
    }
}

TEST(PentTimedRules, CrossCountry)
{
    // The values fit two points a second around 600 s = 1000. Hundredths count only above 50, and
    // then as half a second, or one point: 12:30,50 stays at 750 s and 700, while 12:30,51 is
    // 750.5 s and 699. A woman's 600 s is multiplied by 0.87: 522 s gives 1156.
    const TimedCase cases[] = {
        {"12:30,75", false, "699"}, {"12:30,50", false, "700"}, {"12:30,51", false, "699"},
        {"10:00,00", false, "1000"}, {"10:00,00", true, "1156"}, {"16:00,00", false, "300"},
        {"12:30,00", true, "895"},
        // 12:30,6 is 12:30,60 (half a second added), not 12:30,06.
        {"12:30,6", false, "699"},  {"12:30,60", false, "699"}, {"12:30,06", false, "700"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountRun(QString::fromLatin1(c.time), c.female).points, QString::fromLatin1(c.points))
            << c.time << " female " << c.female;
    // 960 s is 360 s over, so 1000 - 720 = 280 before CountRun lifts it to 300.
    EXPECT_EQ(runPointsRaw(QStringLiteral("16:00,00"), false), 280);
}

TEST(PentTimedRules, FailuresGiveTheRulesBoxAndTheEmptyText)
{
    // The number tells how the text failed: 9 when parts are missing, 13 when a part is there but
    // is no number.
    expectError(CountSwim(QString(), false), kCountSwimTitle, 9);
    expectError(CountSwim(QStringLiteral("1:"), false), kCountSwimTitle, 9);
    expectError(CountSwim(QStringLiteral("-1:23,5"), false), kCountSwimTitle, 5); // never above 1000
    expectError(CountRun(QStringLiteral("-0:01,00"), false), kCountRunTitle, 5);
    expectError(CountSwim(QStringLiteral("1:,45"), false), kCountSwimTitle, 13);
    // A time this long fails with 6 instead of scoring the floor of 300, unlike 2:40,37 in the
    // swimming table.
    expectError(CountSwim(QStringLiteral("60:00,00"), false), kCountSwimTitle, 6);
    expectError(CountPunkt(QStringLiteral("x:20,00"), 0, false), kCountPunktTitle, 13);
    expectError(CountPunkt(QStringLiteral("4000:00,00"), 0, false), kCountPunktTitle, 6);
    expectError(CountRun(QStringLiteral("__:__,__"), false), kCountRunTitle, 13);
    expectError(CountRun(QStringLiteral("300:00,00"), false), kCountRunTitle, 6);
    EXPECT_EQ(CountSwim(QString(), false).boxes[0].text, QStringLiteral("9  Subscript out of range"));
}

// Whole seconds, as an older version's import stored a file's time, have no
// hundredths: "1:23" scores as "1:23,00", "40:20" as "40:20,00" (40.3 min:
// 947), "12:30" as "12:30,00" (750 s: 700).
TEST(PentTimedRules, WholeSecondsHaveNoHundredths)
{
    EXPECT_EQ(CountSwim(QStringLiteral("1:23"), false).points, CountSwim(QStringLiteral("1:23,00"), false).points);
    EXPECT_FALSE(CountSwim(QStringLiteral("1:23"), false).failed());
    EXPECT_EQ(CountPunkt(QStringLiteral("40:20"), 0, false).points, QStringLiteral("947"));
    EXPECT_EQ(CountRun(QStringLiteral("12:30"), false).points, QStringLiteral("700"));
}

TEST(PentTimedRules, SameUnderACommaLocale)
{
    // The locale is shared state, so it must be put back at the end. The checks are EXPECTs, which
    // do not leave the test, so the reset is reached even when one of them fails.
    setUserLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(CountSwim(QStringLiteral("1:23,45"), true).points, QStringLiteral("1041"));
    EXPECT_EQ(CountRun(QStringLiteral("12:30,51"), false).points, QStringLiteral("699"));
    EXPECT_EQ(CountPunkt(QStringLiteral("40:20,00"), 1, true).points, QStringLiteral("973"));
    // Four digits on purpose: a thousands separator taken from the locale would show up in 1600.
    EXPECT_EQ(CountSwim(QStringLiteral("0:20,00"), false).points, QStringLiteral("1600"));
    resetUserLocale();
}

TEST(PentTimedRules, TimeTextToSeconds)
{
    EXPECT_DOUBLE_EQ(TimeTextToSeconds(QStringLiteral("0:30")), 30);
    EXPECT_DOUBLE_EQ(TimeTextToSeconds(QStringLiteral("2:30")), 150);
    EXPECT_DOUBLE_EQ(TimeTextToSeconds(QStringLiteral("5:00")), 300);
    // Parts after the seconds are ignored.
    EXPECT_DOUBLE_EQ(TimeTextToSeconds(QStringLiteral("1:30:99")), 90);
    // Without a colon there is no seconds part, 9. With an empty one the number is 13, where
    // CountSwim gives 9 for the same "1:".
    const std::pair<const char*, long> failures[] = {{"130", 9}, {"", 9}, {"a:30", 13}, {"1:", 13}};
    for (const auto& [text, number] : failures) {
        try {
            TimeTextToSeconds(QString::fromLatin1(text));
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), number) << text;
        }
    }
}

// ---- Landing

namespace {

PenaltyTable landingTable(bool unitC)
{
    PenaltyTable t;
    t.resize(0);
    for (int i = 0; i < PenaltyTable::IndexCount; ++i)
        t.set(i, 0, defaultPenalties()[size_t(i)]);
    if (unitC) { // box C costs 1 a metre, no cap in reach: a landing's penalty is its distance
        t.set(71, 0, 1);
        t.set(72, 0, 1);
        // P37 to P40 cap one landing each, by default at 400, 200, 200 and 400. Left so, the sums
        // of 1000 and 1001 below could not come from a single landing.
        for (int i = 37; i <= 40; ++i)
            t.set(i, 0, 5000);
    }
    return t;
}

class PentLanding : public ::testing::Test {
protected:
    CompetitionFixture fx;
    void SetUp() override
    {
        fx.addCompetition();
        fx.addCompetitor(7, QStringLiteral("Eva"), QStringLiteral("Lind"));
    }
    // Writes one landing of competitor 7. Every fault flag gets a value, 0 unless the caller sets
    // it, because CountLand fails on a Null flag.
    void landing(int nr, QVariant box, int dist = 0, const QVariantMap& faults = {})
    {
        QVariantMap row{{QStringLiteral("CompNr"), 7},        {QStringLiteral("Landing"), nr},
                        {QStringLiteral("Box"), box},         {QStringLiteral("LandingDist"), dist}};
        for (const char* f : {"NoseWheel", "TailWheel", "MainWheel", "DownWind", "Fuselage", "Flaps", "BreaksOn",
                              "OnlyNoseWheel", "OutsideStrip", "SideOfStrip", "PowerInsideStrip", "PowerInAir",
                              "FlapsOut", "Obstacle"})
            row.insert(QLatin1String(f), faults.value(QLatin1String(f), 0));
        fx.insertRow(QStringLiteral("Landing"), row);
    }
};

} // namespace

TEST_F(PentLanding, PointsOfThePenaltySum)
{
    // The points are 1050 less three quarters of the sum, never below 300. A half rounds up: a sum
    // of 2 gives 1048.5 and scores 1049. 1000 reaches 300 exactly, and 1001 would be 299.25.
    const std::pair<int, const char*> cases[] = {{0, "1050"},  {1, "1049"},   {2, "1049"},  {3, "1048"},
                                                 {100, "975"}, {1000, "300"}, {1001, "300"}};
    const PenaltyTable t = landingTable(true);
    for (const auto& [sum, points] : cases) {
        fx.db().execute(QStringLiteral("DELETE FROM Landing"));
        landing(1, 3, sum); // box C: the sum is the distance
        // Box 2 costs nothing, so landing 1 alone makes the sum.
        for (int nr = 2; nr <= 4; ++nr)
            landing(nr, 2);
        const PentPoints p = CountLand(7, fx.db(), t);
        EXPECT_EQ(p.points, QString::fromLatin1(points)) << "S = " << sum;
        EXPECT_TRUE(p.boxes.empty());
    }
}

TEST_F(PentLanding, BoxesFaultsAndCaps)
{
    const PenaltyTable t = landingTable(false);
    // Did not start with a fault costs the type's maximum (P38 = 200).
    landing(1, 2);
    landing(2, 99, 0, {{QStringLiteral("NoseWheel"), 1}});
    landing(3, 2);
    landing(4, 2);
    // 1050 - 0.75 x 200 = 900.
    EXPECT_EQ(CountLand(7, fx.db(), t).points, QStringLiteral("900"));

    // Box H and the side of the strip (425) are capped at P37 = 400; box B at
    // 7 m costs 7 x P73 in a normal landing, 7 x P74 in a forced one.
    fx.db().execute(QStringLiteral("DELETE FROM Landing"));
    landing(1, 8, 0, {{QStringLiteral("SideOfStrip"), 1}});
    landing(2, 1, 7);
    landing(3, 2);
    landing(4, 1, 7);
    // 400 + 42 + 0 + 70 = 512: 1050 - 384 = 666
    EXPECT_EQ(CountLand(7, fx.db(), t).points, QStringLiteral("666"));
}

TEST_F(PentLanding, NoRowsAndTooFewRows)
{
    const PenaltyTable t = landingTable(false);
    PentPoints p = CountLand(7, fx.db(), t);
    // No rows at all is a case of its own: the floor of 300 with a box, not four missing landings
    // priced one by one.
    EXPECT_EQ(p.points, QStringLiteral("300"));
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].title, QStringLiteral("Missing Data"));
    EXPECT_EQ(p.boxes[0].text, QStringLiteral("No landing records in database."));
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Critical);

    // A landing without its row (the landing-file import stores only the
    // landings a file holds) is priced as a landing not made: the type's
    // maximum (P37 400, P38 200, P39 200, P40 400), whichever is missing.
    const std::pair<std::vector<int>, const char*> missing[] = {
        {{1, 2, 3}, "750"}, {{2, 3, 4}, "750"}, {{1, 2, 4}, "900"}, {{1, 4}, "750"}, {{3}, "300"}, {{4}, "450"},
    };
    for (const auto& [present, points] : missing) {
        fx.db().execute(QStringLiteral("DELETE FROM Landing"));
        for (int nr : present)
            landing(nr, 2);
        p = CountLand(7, fx.db(), t);
        EXPECT_EQ(p.points, QString::fromLatin1(points)) << present.size() << " rows, the first " << present.front();
        EXPECT_TRUE(p.boxes.empty());
    }
    // The rows that are there are priced as their own types: box D costs
    // P69 = 125 in a landing over an obstacle, with landing 1 missing.
    fx.db().execute(QStringLiteral("DELETE FROM Landing"));
    for (int nr = 2; nr <= 3; ++nr)
        landing(nr, 2);
    landing(4, 4);
    EXPECT_EQ(CountLand(7, fx.db(), t).points, QStringLiteral("656")); // 400 + 125: 1050 - 393.75

    // Not in competition: as without rows.
    fx.db().execute(QStringLiteral("DELETE FROM Landing"));
    for (int nr = 1; nr <= 4; ++nr)
        landing(nr, 2);
    EXPECT_EQ(CountLand(7, fx.db(), t).points, QStringLiteral("1050"));
    // The four landings stay in the table; only the competitor's flag changes, and that is enough
    // to hide them.
    fx.db().execute(QStringLiteral("UPDATE Competitor SET InComp = 0"));
    p = CountLand(7, fx.db(), t);
    EXPECT_EQ(p.points, QStringLiteral("300"));
    EXPECT_EQ(p.boxes.size(), 1u);

    // An empty fault flag is an invalid use of Null.
    fx.db().execute(QStringLiteral("UPDATE Competitor SET InComp = -1"));
    // One Null in one of the four rows fails the whole count; the other landings are not scored
    // without it.
    fx.db().execute(QStringLiteral("UPDATE Landing SET Flaps = NULL WHERE Landing = 2"));
    expectError(CountLand(7, fx.db(), t), kCountLandTitle, 94);
}
