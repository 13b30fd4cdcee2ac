/*
 * Exercises landing scoring from hand-built rows through to database rows and typed input. The
 * helpers build an allowance table and rows with no faults, landingPenalty judges one row for a
 * type and class, and landingTotal adds up a list of rows. The later tests read rows back through
 * readLandings and check which distances are refused, first as numbers and then as text in a given
 * locale. The expected amounts rest on defaultPenalties(), so changing a default there changes the
 * numbers here.
 */
#include "judging/LandingPenalty.h"
#include "database/Penalty.h"
#include "support/CompetitionFixture.h"
#include "common/LocaleGuard.h"

#include <gtest/gtest.h>

#include <limits>

using namespace orvane;

namespace {

// Fills classes 0 to highestClass, both included, with the same default amounts, so a test that
// overrides one cell can compare that class with an untouched one.
PenaltyTable defaults(int highestClass = 0)
{
    PenaltyTable t;
    // Sizing comes before the first set: a table that was never resized has no class 0, and
    // scoring against it ends in SubscriptOutOfRange, as ClassAllowancesAndErrors checks.
    t.resize(highestClass);
    for (int c = 0; c <= highestClass; ++c)
        for (int i = 0; i < PenaltyTable::IndexCount; ++i)
            t.set(i, c, defaultPenalties()[size_t(i)]);
    return t;
}

// Builds a row in which only the flags listed in set are 1. An empty box or dist stands for a null
// column.
LandingRow landing(int type, std::optional<int> box, std::optional<int16_t> dist, std::initializer_list<int> set = {})
{
    LandingRow r;
    r.landing = int16_t(type);
    r.box = box;
    r.landingDist = dist;
    // The flags are optional, and an empty one raises InvalidUseOfNull where the rule reads it, so
    // they get an explicit 0 before the listed ones are raised.
    for (auto& f : r.flags)
        f = 0;
    for (int f : set)
        r.flags[size_t(f)] = 1;
    return r;
}

struct Case {
    const char* name;
    LandingRow row;
    // Expected touchdown, abnormal and other sums, then the final penalty after the cap.
    int t, a, o, p;
};

} // namespace

// The three sums stay uncapped and only the final penalty is limited to the type's maximum. Box H
// with an obstacle in type 4 gives 225 + 400 = 625, which becomes 400. A landing that did not
// start takes the maximum whatever its sums are.
TEST(LandingPenalty, EdgeCasesAtClassZero)
{
    const PenaltyTable t = defaults();
    const Case cases[] = {
        {"normal, box C 7 m", landing(1, BoxC, 7), 35, 0, 0, 35},
        {"normal, zero line, faults type 1 does not charge",
         landing(1, ZeroLine, 0, {PowerInAir, FlapsOut, Obstacle}), 0, 0, 0, 0},
        {"forced, box B 20 m, nose wheel: capped", landing(2, BoxB, 20, {NoseWheel}), 120, 200, 0, 200},
        {"forced without flaps, box A, flaps out: capped", landing(3, BoxA, 0, {FlapsOut}), 150, 0, 200, 200},
        {"obstacle, box H, obstacle: capped", landing(4, BoxH, 0, {Obstacle}), 225, 0, 400, 400},
        {"normal, outside the strip", landing(1, std::nullopt, 0, {OutsideStrip}), 0, 0, 300, 300},
        {"did not start: the maximum, no box charge", landing(2, BoxDidNotStart, 0), 0, 0, 0, 200},
        {"did not start with a fault: still the maximum", landing(1, BoxDidNotStart, 0, {SideOfStrip}), 0, 0, 200,
         400},
        {"unknown box code charges no box", landing(1, 42, 10), 0, 0, 0, 0},
        {"box D type 1 / box G type 3", landing(1, BoxD, 0), 125, 0, 0, 125},
        {"box G forced without flaps", landing(3, BoxG, 0), 120, 0, 0, 120},
        {"box E forced", landing(2, BoxE, 0), 90, 0, 0, 90},
        {"box F obstacle", landing(4, BoxF, 0), 175, 0, 0, 175},
        {"equal to the maximum stays", landing(1, BoxH, 0, {PowerInsideStrip, SideOfStrip}), 225, 0, 250, 400},
        {"two abnormal faults", landing(1, ZeroLine, 0, {TailWheel, OnlyNoseWheel}), 0, 400, 0, 400},
        {"power in the air, forced", landing(2, ZeroLine, 0, {PowerInAir}), 0, 0, 200, 200},
        {"box B without a distance stored as 0", landing(1, BoxB, 0), 0, 0, 0, 0},
        {"empty distance outside boxes B and C", landing(4, BoxA, std::nullopt), 250, 0, 0, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LandingPenalty p = landingPenalty(c.row, c.row.landing, t, 0);
        EXPECT_EQ(p.touchdown, c.t);
        EXPECT_EQ(p.abnormal, c.a);
        EXPECT_EQ(p.other, c.o);
        EXPECT_EQ(p.penalty, c.p);
        // An empty box compares unequal to BoxDidNotStart, so the row without a box expects false
        // here.
        EXPECT_EQ(p.didNotStart, c.row.box == BoxDidNotStart);
        // The maxima for types 1 to 4 sit at indices 37 to 40 of the table.
        EXPECT_EQ(p.maximum, t(36 + c.row.landing, 0));
    }
}

TEST(LandingPenalty, FlagAmountsFollowTheType)
{
    const PenaltyTable t = defaults();
    LandingRow all = landing(1, ZeroLine, 0);
    for (auto& f : all.flags)
        f = 1;
    // SideOfStrip: 200 for types 1 and 4, 150 for 2 and 3; the three
    // type-bound faults only where their type charges them.
    const int side[] = {200, 150, 150, 200};
    const int powerInAir[] = {0, 200, 200, 0};
    const int flapsOut[] = {0, 0, 200, 0};
    const int obstacle[] = {0, 0, 0, 400};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // The row itself still says type 1; the k passed in decides what is charged, not the row's
        // landing field.
        const LandingPenalty p = landingPenalty(all, k, t, 0);
        EXPECT_EQ(p.flag[SideOfStrip], side[k - 1]);
        EXPECT_EQ(p.flag[PowerInAir], powerInAir[k - 1]);
        EXPECT_EQ(p.flag[FlapsOut], flapsOut[k - 1]);
        EXPECT_EQ(p.flag[Obstacle], obstacle[k - 1]);
        // Eight abnormal faults at 200 each give 1600. The sum is reported in full, while the
        // penalty below stops at the maximum.
        EXPECT_EQ(p.abnormal, 8 * 200);
        EXPECT_EQ(p.penalty, p.maximum);
    }
}

TEST(LandingPenalty, TotalAndDidNotStartPerRow)
{
    const PenaltyTable t = defaults();
    // The scenario's four landings: 35 + 200 + 200 + 400.
    std::vector<LandingRow> rows = {landing(1, BoxC, 7), landing(2, BoxB, 20, {NoseWheel}),
                                    landing(3, BoxA, 0, {FlapsOut}), landing(4, BoxH, 0, {Obstacle})};
    // The cap applies to each row before adding: the second landing enters as 200, not as 120 +
    // 200 = 320.
    EXPECT_EQ(landingTotal(rows, t, 0), 835);

    // Did not start is judged per row: one row 99 among scored rows.
    rows[0] = landing(1, BoxDidNotStart, 0);
    // The first row now costs its type's maximum of 400 instead of 35; the other three keep their
    // scores.
    EXPECT_EQ(landingTotal(rows, t, 0), 400 + 200 + 200 + 400);
    std::vector<LandingRow> dns;
    for (int k = 1; k <= 4; ++k)
        dns.push_back(landing(k, BoxDidNotStart, 0));
    // Four maxima: 400 + 200 + 200 + 400.
    EXPECT_EQ(landingTotal(dns, t, 0), 1200);

    // A type outside 1 to 4 counts nowhere; no rows give 0.
    rows.push_back(landing(5, BoxH, 0, {Obstacle}));
    // landingTotal skips such types, whereas landingPenalty called directly with type 5 raises
    // InvalidProcedureCall.
    rows.push_back(landing(0, BoxA, 0));
    EXPECT_EQ(landingTotal(rows, t, 0), 1200);
    EXPECT_EQ(landingTotal({}, t, 0), 0);
}

TEST(LandingPenalty, ClassAllowancesAndErrors)
{
    PenaltyTable t = defaults(1);
    // Index 71 is the charge per metre in box C. At 7 m, class 1 now pays 7 * 8 = 56, while class
    // 0 keeps the default 5 and pays 35.
    t.set(71, 1, 8);
    EXPECT_EQ(landingPenalty(landing(1, BoxC, 7), 1, t, 1).penalty, 56);
    EXPECT_EQ(landingPenalty(landing(1, BoxC, 7), 1, t, 0).penalty, 35);

    // Null where the rule needs a value.
    LandingRow nullFlag = landing(1, ZeroLine, 0);
    nullFlag.flags[Flaps].reset();
    // Turns the outcome into a number that can be compared: the error's number, or 0 when nothing
    // was thrown. Both returns must have the same type for the lambda's return type to be deduced,
    // hence 0L.
    auto number = [&](const LandingRow& r, int k, const PenaltyTable& table) {
        try {
            landingPenalty(r, k, table, 0);
        } catch (const Error& e) {
            return e.number();
        }
        return 0L;
    };
    EXPECT_EQ(number(nullFlag, 1, t), err::InvalidUseOfNull);
    // Box C multiplies by the distance and so cannot do without it; box A with an empty distance
    // scores normally in the first test.
    EXPECT_EQ(number(landing(1, BoxC, std::nullopt), 1, t), err::InvalidUseOfNull);
    EXPECT_EQ(number(landing(1, BoxC, 7), 5, t), err::InvalidProcedureCall);

    // 16-bit: a box charge beyond the range overflows even when capped later.
    EXPECT_EQ(number(landing(1, BoxC, 7000), 1, t), err::Overflow);
    PenaltyTable big = defaults();
    // The maximum is raised to the 16-bit limit, and two charges of 30000 each fit alone but not
    // as a sum of 60000.
    big.set(37, 0, 32767);
    big.set(75, 0, 30000);
    big.set(45, 0, 30000);
    EXPECT_EQ(number(landing(1, BoxA, 0, {NoseWheel}), 1, big), err::Overflow);
    std::vector<LandingRow> rows = {landing(1, BoxDidNotStart, 0), landing(4, BoxDidNotStart, 0)};
    // The running total is 16-bit as well: 32767 + 400 does not fit, while the single row below
    // lands exactly on the limit.
    EXPECT_THROW(landingTotal(rows, big, 0), Error);
    EXPECT_EQ(landingTotal({landing(1, BoxDidNotStart, 0)}, big, 0), 32767);

    // Allowances not loaded.
    EXPECT_EQ(number(landing(1, BoxC, 7), 1, PenaltyTable()), err::SubscriptOutOfRange);
}

TEST(LandingPenalty, ReadsTheCompetitorsRows)
{
    testsupport::CompetitionFixture fx;
    fx.addCompetition();
    fx.addCompetitor(7, "Eva", "Lind");
    fx.addCompetitor(8, "Ola", "Berg");
    // Landing 2 is stored before landing 1, so the order expected below has to come from
    // readLandings and not from insertion.
    QVariantMap row = {{"CompNr", 7}, {"Landing", 2}, {"Box", 1}, {"LandingDist", 20}};
    for (const char* f : landingFlagColumns())
        row[QLatin1String(f)] = 0;
    row["NoseWheel"] = 1;
    fx.insertRow("Landing", row);
    row["Landing"] = 1;
    // A null column must come back as an empty optional rather than as 0, for the box as well as
    // for a flag.
    row["Box"] = QVariant();
    row["NoseWheel"] = QVariant();
    fx.insertRow("Landing", row);
    // The same landing for another competitor; it would make a third row if the reader did not
    // filter by number.
    row["CompNr"] = 8;
    fx.insertRow("Landing", row);

    const std::vector<LandingRow> rows = readLandings(fx.db(), 7);
    // ASSERT rather than EXPECT, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].landing, 1);
    EXPECT_FALSE(rows[0].box.has_value());
    EXPECT_FALSE(rows[0].flags[NoseWheel].has_value());
    EXPECT_EQ(rows[1].landing, 2);
    EXPECT_EQ(rows[1].box, 1);
    EXPECT_EQ(rows[1].landingDist, 20);
    EXPECT_EQ(rows[1].flags[NoseWheel], 1);
    EXPECT_EQ(landingPenalty(rows[1], 2, defaults(), 0).penalty, 200);
}

// The distance rule of a stored landing: box B and C take 1 to 20 m, any
// other box (and no box) any distance.
TEST(LandingPenalty, DistanceRuleOfBoxesBAndC)
{
    // NaN compares false with everything, so a check written only as "below 1 or above 20" would
    // let it through; it has to be refused too.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::optional<int> box;
        double metres;
        bool refused;
    } cases[] = {
        {BoxB, 0, true},    {BoxB, 0.99, true}, {BoxB, 1, false},    {BoxB, 20, false}, {BoxB, 20.01, true},
        {BoxB, 3.5, true},  {BoxC, 2.5, true},  {BoxA, 3.5, false},
        {BoxC, 45, true},   {BoxC, nan, true},  {BoxC, 7, false},    {BoxA, 0, false},  {ZeroLine, 45, false},
        {BoxD, 45, false},  {BoxDidNotStart, 0, false}, {std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        // The -1 only marks "no box" in the trace text; the call below gets the empty optional.
        SCOPED_TRACE(testing::Message() << (c.box ? *c.box : -1) << " at " << c.metres);
        const std::optional<QString> refusal = landingDistanceRefusal(c.box, c.metres);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            // Only the ending is compared, since the text before it may differ with the reason for
            // refusal.
            EXPECT_TRUE(refusal->endsWith(QStringLiteral("Enter a value 1 to 20 meters!"))) << refusal->toStdString();
        }
    }
}

// The landing window's distance box: a fraction in box B or C is refused
// in words, never rounded to the whole metres the landing stores ("3,5" is
// no 4, "2,5" no 2); a whole number passes in the locale's digits.
TEST(LandingPenalty, TypedDistancesWithAFractionAreRefused)
{
    const struct {
        const char* locale;
        std::optional<int> box;
        const char* typed;
        const char* refusal; // nullptr: stored as `metres`
        // Compared only when refusal is nullptr; the 0 in refused rows is a filler.
        double metres;
    } cases[] = {
        {"de_DE", BoxB, "3,5", "The distance \"3,5\" is no whole number of meters. Enter a value 1 to 20 meters!", 0},
        {"de_DE", BoxC, "2,5", "The distance \"2,5\" is no whole number of meters. Enter a value 1 to 20 meters!", 0},
        {"en_US", BoxB, "12.5", "The distance \"12.5\" is no whole number of meters. Enter a value 1 to 20 meters!", 0},
        {"de_DE", BoxB, "20,6", "Enter a value 1 to 20 meters!", 0},
        {"de_DE", BoxB, "x", "The distance \"x\" is no number. Enter a value 1 to 20 meters!", 0},
        {"de_DE", BoxB, "7", nullptr, 7},
        {"de_DE", BoxC, "20,0", nullptr, 20},
        {"ar_EG", BoxC, "\u0661\u0662", nullptr, 12},
        {"de_DE", BoxA, "3,5", nullptr, 3.5},
    };
    // The range is judged before the fraction: "20,6" gets only the range sentence, while "3,5",
    // inside the range, is told it is no whole number. "20,0" has a decimal part but is whole, so
    // it passes as 20.
    for (const auto& c : cases) {
        // The reader takes no locale argument, so the guard sets it. It needs a name to live until
        // the end of the iteration; a temporary would be gone before the call.
        LocaleGuard g{QLocale(QString::fromLatin1(c.locale))};
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.typed);
        const TypedLandingDistance d = readTypedLandingDistance(c.box, QString::fromUtf8(c.typed));
        if (c.refusal) {
            // value_or makes a missing refusal fail as an empty text instead of reading an empty
            // optional.
            EXPECT_EQ(d.refusal.value_or(QString()), QString::fromUtf8(c.refusal));
        } else {
            EXPECT_FALSE(d.refusal) << d.refusal.value_or(QString()).toStdString();
            EXPECT_EQ(d.metres, c.metres);
        }
    }
}
