/*
 * Checks how a flight's observation answers turn into penalty points, first for turning points,
 * canvas marks and photos, then for the other observations such as take-off and procedure turns.
 * The tests pass short literal rows and a small allowance table to the row functions and to the
 * totalling functions, and compare the results with sums worked out by hand. Class 0 keeps the
 * default allowances while class 2 has some of its own, so an amount read from the wrong class
 * shows up. The last test reads its rows from a competition database and sends them through the
 * same totals.
 */
#include "judging/ObservationPenalty.h"
#include "database/Penalty.h"
#include "support/CompetitionFixture.h"
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// The defaults at class 0 and 1; class 2 with allowances of its own.
PenaltyTable threeClasses()
{
    PenaltyTable t;
    // The argument is the highest class, not the number of classes: after resize(2) the classes 0,
    // 1 and 2 can be set, while class 3 raises the subscript error tested further down.
    t.resize(2);
    for (int c = 0; c <= 2; ++c)
        for (int i = 0; i < PenaltyTable::IndexCount; ++i)
            t.set(i, c, defaultPenalties()[size_t(i)]);
    // These values must be set after the loop, which would otherwise write the defaults over them.
    // Index 29 serves a canvas or photo not seen and 31 one answered incorrectly; 33 and 35 are
    // the same two answers at a turning point.
    t.set(29, 2, 10);
    t.set(31, 2, 15);
    t.set(33, 2, 25);
    t.set(35, 2, 60);
    // Index 16 is multiplied by the number of procedure turns, so two cost 300 in class 2 against
    // 400 by default. Index 10 is the single charge for a take-off answered "no".
    t.set(16, 2, 150);
    t.set(10, 2, 120);
    return t;
}

// The int16_t casts are required: brace initialization refuses to narrow an int that is not a
// constant.
TargetObservation w(int nr, const char* o) { return {"w", int16_t(nr), o}; }
TargetObservation c(int nr, const char* o) { return {"c", int16_t(nr), o}; }
TargetObservation p(int nr, const char* o) { return {"p", int16_t(nr), o}; }

OtherObservation row(int index, std::optional<int16_t> nos)
{
    return {int16_t(index), nos, std::nullopt};
}

// The arguments follow the observation index from 0 to 6. takeOff, arr, lg and map are yes/no
// rows, where 0 is the "no" that costs points; turns, alt and circling are counts.
std::vector<OtherObservation> seven(int16_t takeOff, int16_t turns, int16_t alt, int16_t circling, int16_t arr,
                                    int16_t lg, int16_t map)
{
    return {row(0, takeOff), row(1, turns), row(2, alt), row(3, circling), row(4, arr), row(5, lg), row(6, map)};
}

} // namespace

TEST(TargetObsPenalty, RowsByKindAndAnswer)
{
    const PenaltyTable t = threeClasses();
    struct Case {
        TargetObservation row;
        int16_t class0;
        int16_t class2;
    };
    // Here "n" and "i" cost points, while "c", "w", blanks, an unknown letter and an unknown
    // target kind give 0. The capital "N" gives 0 too, because letters are matched by case.
    const Case cases[] = {
        {w(1, "c"), 0, 0},   {w(2, "n"), 50, 25}, {w(3, "i"), 100, 60}, {w(4, "w"), 0, 0},
        {c(1, "c"), 0, 0},   {c(1, "n"), 20, 10}, {c(1, "i"), 30, 15},
        {p(1, "c"), 0, 0},   {p(1, "n"), 20, 10}, {p(1, "i"), 30, 15}, {p(1, "w"), 0, 0},
        {p(1, ""), 0, 0},    {p(1, " "), 0, 0},   {w(1, "x"), 0, 0},    {w(1, "N"), 0, 0},
        {{"x", 1, "n"}, 0, 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(targetRowPenalty(k.row, t, 0), k.class0) << k.row.target.toStdString() << k.row.observation.toStdString();
        EXPECT_EQ(targetRowPenalty(k.row, t, 2), k.class2) << k.row.target.toStdString() << k.row.observation.toStdString();
    }
}

TEST(TargetObsPenalty, SubtotalsTotalAndPhotoCounts)
{
    const PenaltyTable t = threeClasses();
    // The acceptance answers: SP correct, TP1 not seen, FP incorrect; canvas
    // not seen and correct; photos incorrect, not seen, correct.
    const std::vector<TargetObservation> rows = {w(1, "c"), w(2, "n"), w(3, "i"), c(1, "n"), c(2, "c"),
                                                 p(1, "i"), p(2, "n"), p(3, "c")};
    const TargetPenalty r = TargetObsPenalty(rows, t, 0);
    EXPECT_FALSE(r.noRows);
    // Class 0 charges 50 + 100 for the turning points, 20 for the canvas and 30 + 20 for the
    // photos, which makes 220.
    EXPECT_EQ(r.turningPoints, 150);
    EXPECT_EQ(r.canvas, 20);
    EXPECT_EQ(r.photos, 50);
    EXPECT_EQ(r.total, 220);
    // There is one entry for each input row, zeros included and in input order, so a penalty can
    // be matched to its row by position.
    EXPECT_EQ(r.rowPenalty, (std::vector<int16_t>{0, 50, 100, 20, 0, 30, 20, 0}));
    EXPECT_EQ(r.photosAnswered, 3);
    EXPECT_EQ(r.photosWithout, 0);
    EXPECT_FALSE(r.withoutPhotos());
    EXPECT_EQ(TargetObsPenalty(rows, t, 2).total, 25 + 60 + 10 + 15 + 10);

    // Everything correct or unanswered: a total of 0, which is not "no rows".
    const TargetPenalty zero = TargetObsPenalty({w(1, "c"), c(1, " "), p(1, "")}, t, 0);
    EXPECT_FALSE(zero.noRows);
    EXPECT_EQ(zero.total, 0);
    EXPECT_EQ(zero.photosAnswered, 0);

    // An empty list has the same total as a faultless flight, so a caller has to look at noRows to
    // tell them apart.
    const TargetPenalty none = TargetObsPenalty({}, t, 0);
    EXPECT_TRUE(none.noRows);
    EXPECT_EQ(none.total, 0);
}

TEST(TargetObsPenalty, WithoutPhotos)
{
    const PenaltyTable t = threeClasses();
    // The blank photo -3 counts neither as answered nor as without, so both counts are 2 and
    // withoutPhotos() holds. The total of 50 comes from the turning point alone.
    const TargetPenalty all = TargetObsPenalty({p(1, "w"), p(2, "w"), p(-3, ""), w(1, "n")}, t, 0);
    EXPECT_EQ(all.photos, 0);
    EXPECT_EQ(all.total, 50);
    EXPECT_EQ(all.photosAnswered, 2);
    EXPECT_EQ(all.photosWithout, 2);
    EXPECT_TRUE(all.withoutPhotos());
    // One photo answered otherwise: not flown without photos, "w" still adds 0.
    const TargetPenalty mixed = TargetObsPenalty({p(1, "w"), p(2, "n")}, t, 0);
    EXPECT_EQ(mixed.photos, 20);
    EXPECT_FALSE(mixed.withoutPhotos());
    // Photo rows without answers only (a blanked target): nothing flown without.
    EXPECT_FALSE(TargetObsPenalty({p(1, " ")}, t, 0).withoutPhotos());
}

TEST(TargetObsPenalty, NoCapOverflowAndUnloadedTable)
{
    PenaltyTable t = threeClasses();
    t.set(35, 0, 80);
    t.set(36, 0, 50); // the maximum is never applied
    // Two incorrect answers at 80 make 160, well past the 50 stored at index 36.
    EXPECT_EQ(TargetObsPenalty({w(1, "i"), w(2, "i")}, t, 0).total, 160);

    // One charge of 20 000 fits in 16 bits, but the sum of two, 40 000, passes 32 767.
    t.set(35, 0, 20000);
    try {
        TargetObsPenalty({w(1, "i"), w(2, "i")}, t, 0);
        FAIL() << "no overflow";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
    // A class the table does not hold, and a table never loaded: error 9 at
    // the first row that needs an allowance, none before.
    try {
        // The correct first row reads no allowance; the second is the one that asks for class 3.
        TargetObsPenalty({w(1, "c"), w(2, "n")}, t, 3);
        FAIL() << "no subscript error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
    const PenaltyTable empty;
    EXPECT_EQ(TargetObsPenalty({w(1, "c"), p(1, "w")}, empty, 0).total, 0);
    EXPECT_THROW(TargetObsPenalty({c(1, "n")}, empty, 0), Error);
}

TEST(OtherObsPenalty, TermsOfEachRow)
{
    const PenaltyTable t = threeClasses();
    struct Case {
        OtherObservation row;
        int32_t class0;
        int32_t class2;
    };
    // Yes/no rows are charged on 0 alone, so 2, -1 and null cost nothing. Count rows multiply: 3
    // circlings at 200 make 600, and a negative count gives a negative term, since the range is
    // not checked here. Index 7 gives 0.
    const Case cases[] = {
        {row(0, 0), 200, 120}, {row(0, 1), 0, 0},     {row(0, 2), 0, 0},   {row(0, std::nullopt), 0, 0},
        {row(1, 2), 400, 300}, {row(1, 0), 0, 0},     {row(1, std::nullopt), 0, 0},
        {row(2, 1), 500, 500}, {row(3, 3), 600, 600}, {row(4, 0), 200, 200}, {row(5, 0), 200, 200},
        {row(6, 0), 100, 100}, {row(6, -1), 0, 0},    {row(7, 0), 0, 0},     {row(2, -1), -500, -500},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(otherObsTerm(k.row, t, 0), k.class0) << k.row.obsIndex;
        EXPECT_EQ(otherObsTerm(k.row, t, 2), k.class2) << k.row.obsIndex;
    }
}

TEST(OtherObsPenalty, Totals)
{
    const PenaltyTable t = threeClasses();
    // The acceptance flight: Nos 1, 0, 1, 1, 1, 1, 1.
    const OtherPenalty r = OtherObsPenalty(seven(1, 0, 1, 1, 1, 1, 1), t, 0);
    EXPECT_FALSE(r.noRows);
    // One altitude violation at 500 and one circling at 200.
    EXPECT_EQ(r.total, 700);
    EXPECT_EQ(r.rowTerm, (std::vector<int32_t>{0, 0, 500, 200, 0, 0, 0}));

    const OtherPenalty clean = OtherObsPenalty(seven(1, 0, 0, 0, 1, 1, 1), t, 0);
    EXPECT_FALSE(clean.noRows);
    EXPECT_EQ(clean.total, 0);
    // The two "no" answers cost 200 for the take-off and 100 for the map.
    EXPECT_EQ(OtherObsPenalty(seven(0, 0, 0, 0, 1, 1, 0), t, 0).total, 300);
    EXPECT_EQ(OtherObsPenalty(seven(0, 2, 0, 0, 1, 1, 1), t, 2).total, 120 + 300);

    const OtherPenalty none = OtherObsPenalty({}, t, 0);
    EXPECT_TRUE(none.noRows);
    EXPECT_EQ(none.total, 0);
}

TEST(OtherObsPenalty, NoCapOverflowAndUnloadedTable)
{
    PenaltyTable t = threeClasses();
    t.set(17, 0, 200); // the maximum plays no part
    EXPECT_EQ(OtherObsPenalty(seven(1, 2, 0, 0, 1, 1, 1), t, 0).total, 400);

    // 65 altitude violations of 500 are 32 500; one more circling of 200 passes 32 767.
    EXPECT_EQ(OtherObsPenalty(seven(1, 0, 65, 0, 1, 1, 1), t, 0).total, 32500);
    try {
        // Two circlings add 400 to the 32 500, giving 32 900.
        OtherObsPenalty(seven(1, 0, 65, 2, 1, 1, 1), t, 0);
        FAIL() << "no overflow";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
    // A count term beyond 16 bits is an overflow even when a later row would bring the sum back.
    t.set(18, 0, 1000);
    EXPECT_THROW(OtherObsPenalty({row(2, 40), row(0, 0)}, t, 0), Error);

    const PenaltyTable empty;
    // Yes answers and Null counts need no allowance.
    EXPECT_EQ(OtherObsPenalty({row(0, 1), row(1, std::nullopt)}, empty, 0).total, 0);
    try {
        // A count of 0 still looks up its allowance, unlike a null count, so it raises the error
        // on an empty table although it would add nothing.
        OtherObsPenalty({row(0, 1), row(1, 0)}, empty, 0);
        FAIL() << "no subscript error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
    // With class 5 the take-off "yes" needs no allowance; the turn count of 0 is the first row to
    // look one up, and it throws.
    EXPECT_THROW(OtherObsPenalty(seven(1, 0, 0, 0, 1, 1, 1), threeClasses(), 5), Error);
}

// The one count rule of the other observations: a whole number from 0 to
// 9 for the three count rows, on a box's value and on a stored row alike;
// yes/no rows and empty counts are left to their own rules.
TEST(OtherObsPenalty, TheCountRule)
{
    const struct {
        int obsIndex;
        // A double, so that a fraction such as 1.5 can be offered; nullopt stands for an empty
        // box.
        std::optional<double> count;
        const char* shown;
        const char* refusal;
    } cases[] = {
        {ObsProcedureTurns, 0, "0", ""},
        {ObsAltitude, 9, "9", ""},
        {ObsCircling, 10, "10", ""},
        {ObsAltitude, 99, "99", ""},
        {ObsCircling, 100, "100", "Number of times circling or backtracking: 100 is not a count from 0 to 99."},
        {ObsCircling, 512, "512", "Number of times circling or backtracking: 512 is not a count from 0 to 99."},
        {ObsProcedureTurns, -1, "-1",
         "Number of times not carrying out prescribed procedure turn: -1 is not a count from 0 to 99."},
        {ObsAltitude, 1.5, "1.5",
         "Number of times flying below the minimum or above maximum altitude: 1.5 is not a count from 0 to 99."},
        {ObsAltitude, std::nullopt, "",
         "Number of times flying below the minimum or above maximum altitude: enter a count from 0 to 99."},
    };
    // An accepted count gives an empty refusal. The limit lies between 99, which passes, and 100,
    // which is refused.
    for (const auto& c : cases)
        EXPECT_EQ(otherCountRefusal(c.obsIndex, c.count, QString::fromLatin1(c.shown)), QString::fromLatin1(c.refusal))
            << c.obsIndex << " " << c.shown;
    const auto row = [](int16_t index, std::optional<int16_t> nos) { return OtherObservation{index, nos, std::nullopt}; };
    EXPECT_EQ(otherObservationRowRefusal(row(ObsCircling, 512)),
              QStringLiteral("Number of times circling or backtracking: 512 is not a count from 0 to 99."));
    // A stored row may have an empty count, although the same emptiness in a box is refused above.
    // The 2 on the take-off row passes because that row is not a count.
    EXPECT_EQ(otherObservationRowRefusal(row(ObsCircling, std::nullopt)), QString());
    EXPECT_EQ(otherObservationRowRefusal(row(ObsTakeOff, 2)), QString());
    EXPECT_EQ(otherObservationRowRefusal(row(ObsAltitude, 3)), QString());
}

TEST(ObservationRows, ReadFromTheCompetition)
{
    testsupport::CompetitionFixture fx;
    fx.buildSmallCompetition();
    for (const auto& [target, nr, obs] : std::vector<std::tuple<QString, int, QVariant>>{
             {"w", 2, "n"}, {"p", -3, QVariant()}, {"w", 1, "c"}, {"c", 1, " "}})
        fx.insertRow("Observations", {{"NavTestNr", 1}, {"CompNr", 1}, {"Target", target}, {"TargetNr", nr},
                                       {"Observation", obs}});
    const auto rows = readTargetObservations(fx.db(), 1, 1);
    ASSERT_EQ(rows.size(), 4u);
    // The rows went in unsorted and come back by target number first, so photo -3 leads. Its null
    // observation arrives as empty text, which costs nothing.
    EXPECT_EQ(rows[0].targetNr, -3);
    EXPECT_EQ(rows[0].observation, "");
    EXPECT_EQ(rows[1].targetNr, 1);
    // Only turning point 2, not seen, is charged.
    EXPECT_EQ(TargetObsPenalty(rows, threeClasses(), 0).total, 50);
    EXPECT_TRUE(readTargetObservations(fx.db(), 1, 2).empty());

    // Stored in the order 1, 0, 3 and expected back in ascending order. The missing index 2 is not
    // filled in, so three rows are returned.
    fx.insertRow("NavTestOther", {{"NavTestNr", 1}, {"CompNr", 1}, {"ObsIndex", 1}, {"Nos", 2}, {"Notes", "TP2"}});
    fx.insertRow("NavTestOther", {{"NavTestNr", 1}, {"CompNr", 1}, {"ObsIndex", 0}, {"Nos", 0}});
    fx.insertRow("NavTestOther", {{"NavTestNr", 1}, {"CompNr", 1}, {"ObsIndex", 3}, {"Nos", QVariant()}});
    const auto other = readOtherObservations(fx.db(), 1, 1);
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(other[0].obsIndex, 0);
    EXPECT_FALSE(other[0].notes.has_value());
    EXPECT_EQ(other[1].notes.value_or(""), "TP2");
    EXPECT_FALSE(other[2].nos.has_value());
    // The take-off "no" gives 200, two procedure turns give 400 and the null count gives 0.
    EXPECT_EQ(OtherObsPenalty(other, threeClasses(), 0).total, 600);
}
