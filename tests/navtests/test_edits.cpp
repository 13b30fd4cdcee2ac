// The start-list edits on values, and their one-transaction writer.
#include "NavTestScenario.h"
#include "common/Error.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navtests/StartListEdits.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace orvane;
using orvane::testsupport::hms;

namespace {

// Five competitors 1..5 (CompNr = start number), take-off 09:00 + 5 min
// steps, finish 25 min later, winds 10..50 degrees.
std::vector<StartListPlace> fivePlaces()
{
    // The largest finish argument is 25 + 5 * 4 = 45 minutes, so the hour stays 9 for all five.
    // Competitor 3, for example, gets wind 30/3, take-off 09:10 and finish 09:35.
    std::vector<StartListPlace> p;
    for (int i = 1; i <= 5; ++i) {
        StartListPlace s;
        s.compNr = i;
        s.startNr = i;
        s.windDir = 10 * i;
        s.windSpeed = i;
        s.toTime = hms(9, 5 * (i - 1), 0);
        s.fpTime = hms(9, 25 + 5 * (i - 1), 0);
        p.push_back(s);
    }
    return p;
}

// The list after the changes, in start order, as the database would hold it.
std::vector<StartListPlace> applied(std::vector<StartListPlace> places, const EditResult& r)
{
    // Changes are replayed in list order, and a field that a change doesn't carry keeps its old
    // value. A test can therefore tell an untouched field from a rewritten one.
    for (const RowChange& c : r.changes) {
        // Rows are matched by competitor number, because the start number may itself be among the
        // changed fields. Each change must name a competitor of the list, as the iterator is used
        // without a check.
        auto it = std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.compNr == c.compNr; });
        auto opt = [&](const char* f) { return c.fields.value(f); };
        if (c.fields.contains("StartNr"))
            it->startNr = opt("StartNr").toInt();
        if (c.fields.contains("WindDir"))
            it->windDir = opt("WindDir").toInt();
        if (c.fields.contains("WindSpeed"))
            it->windSpeed = opt("WindSpeed").toInt();
        // Changes carry times in the form the database stores. storedMs turns them back into
        // milliseconds, so that they compare with the values of hms.
        if (c.fields.contains("ToTime"))
            it->toTime = storedMs(opt("ToTime"));
        if (c.fields.contains("FPTime"))
            it->fpTime = storedMs(opt("FPTime"));
        if (c.fields.contains("Locked"))
            it->locked = opt("Locked").toBool();
    }
    // The tests read index i as place i + 1, which holds only after sorting by the new start
    // numbers. The sort is stable, so rows that share a number would keep their earlier order.
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.startNr < b.startNr; });
    return places;
}

// Reduces a list to its competitor numbers, so one comparison shows who stands at which place.
std::vector<int> order(const std::vector<StartListPlace>& p)
{
    std::vector<int> out;
    for (const auto& s : p)
        out.push_back(s.compNr);
    return out;
}

std::vector<bool> locks(std::initializer_list<int> v)
{
    std::vector<bool> out;
    for (int x : v)
        out.push_back(x != 0);
    return out;
}

} // namespace

// Locking walks from row 1 down to the clicked row, which keeps the locked rows together at the
// head. Unlocking walks down from the clicked row and ends with the first row that was already
// unlocked: with rows 1 to 3 locked, a click on row 2 gives rows 2, 3 and 4.
TEST(StartListEdits, LockWalksKeepTheLocksAtTheHead)
{
    struct Case {
        const char* name;
        std::vector<bool> locked;
        int click;
        bool locking;
        std::vector<int> rows;
        // True once locking reaches the last row, false after an unlock, and empty when the click
        // doesn't settle the question, as with row 3 of 5 or a click outside the list.
        std::optional<bool> allLocked;
    } cases[] = {
        {"lock row 3 of 5", locks({0, 0, 0, 0, 0}), 3, true, {1, 2, 3}, std::nullopt},
        {"lock the last row", locks({1, 1, 1, 0, 0}), 5, true, {1, 2, 3, 4, 5}, true},
        {"unlock row 2 of 3 locked", locks({1, 1, 1, 0, 0}), 2, false, {2, 3, 4}, false},
        {"unlock to the end", locks({1, 1, 1, 1, 1}), 4, false, {4, 5}, false},
        {"outside the list", locks({0, 0}), 3, false, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const LockWalk w = lockClick(c.locked, c.click);
        EXPECT_EQ(w.locking, c.locking) << c.name;
        EXPECT_EQ(w.rows, c.rows) << c.name;
        EXPECT_EQ(w.allLocked, c.allLocked) << c.name;
    }
    std::vector<StartListPlace> p = fivePlaces();
    // Carries a walk through to row changes: a click on row 2 must lock places 1 and 2 and leave
    // place 3 open.
    const auto after = applied(p, EditResult{EditStatus::Done, 0, lockChanges(p, lockClick(locks({0, 0, 0, 0, 0}), 2)), 0});
    EXPECT_TRUE(after[0].locked && after[1].locked && !after[2].locked);
}

TEST(StartListEdits, NameClicksPickAndLockedRowsMarkTheNextUnlocked)
{
    // The picks live outside nameClick and are updated by it, so the order of the calls below
    // matters: the click on row 4 is a second pick only because row 2 was picked before.
    StartListPicks picks;
    const auto l = locks({1, 0, 0, 0, 0});
    NameClickResult r = nameClick(picks, l, 1, 1);
    EXPECT_EQ(r.kind, NameClick::MarkOnly);
    EXPECT_EQ(r.markRow, 2);
    EXPECT_FALSE(picks.firstPicked);
    r = nameClick(picks, l, 2, 2);
    EXPECT_EQ(r.kind, NameClick::FirstPick);
    r = nameClick(picks, l, 4, 4);
    EXPECT_EQ(r.kind, NameClick::SecondPick);
    EXPECT_EQ(picks.firstStartNr, 2);
    EXPECT_EQ(picks.secondStartNr, 4);
    // With every row locked there is no unlocked row to mark, and the result is row 0.
    EXPECT_EQ(nameClick(picks, locks({1, 1}), 1, 1).markRow, 0);
}

// A move exchanges two neighbours, and each takes its own times along, shifted by the interval,
// rather than the times of the place it enters. Competitor 3 goes from 09:10 to 09:05 and
// competitor 2 from 09:05 to 09:10.
TEST(StartListEdits, MovesShiftBothCompetitorsByTheInterval)
{
    std::vector<StartListPlace> p = fivePlaces();
    EditResult up = moveUp(p, 3, 5);
    ASSERT_EQ(up.status, EditStatus::Done);
    EXPECT_EQ(up.upperRow, 2);
    auto after = applied(p, up);
    EXPECT_EQ(order(after), (std::vector<int>{1, 3, 2, 4, 5}));
    EXPECT_EQ(after[1].toTime, hms(9, 5, 0));  // competitor 3, 5 min earlier
    EXPECT_EQ(after[1].fpTime, hms(9, 30, 0));
    EXPECT_EQ(after[2].toTime, hms(9, 10, 0)); // competitor 2, 5 min later
    EXPECT_EQ(after[1].windDir, 30);           // the wind stays with its competitor

    // Moving row 2 down is the same exchange as moving row 3 up, so the order must come out equal.
    EditResult down = moveDown(p, 2, 5);
    EXPECT_EQ(order(applied(p, down)), (std::vector<int>{1, 3, 2, 4, 5}));

    // Nothing at the ends, below a locked row, or for a locked row.
    EXPECT_EQ(moveUp(p, 1, 5).status, EditStatus::Nothing);
    EXPECT_EQ(moveDown(p, 5, 5).status, EditStatus::Nothing);
    p[0].locked = true;
    EXPECT_EQ(moveUp(p, 2, 5).status, EditStatus::Nothing);
    EXPECT_EQ(moveDown(p, 1, 5).status, EditStatus::Nothing);
    // Row 2 may still move down while row 1 is locked, since the exchange touches only rows 2 and
    // 3.
    EXPECT_EQ(moveDown(p, 2, 5).status, EditStatus::Done);
    // A missing interval is reported as an error, not as a move that has nothing to do.
    EXPECT_EQ(moveUp(p, 3, std::nullopt).errorNumber, err::InvalidUseOfNull);

    // Empty times stay empty.
    p = fivePlaces();
    // Competitor 2 loses its take-off time, so its change, the first of the two, must leave ToTime
    // out, while competitor 3 still gets a shifted one.
    p[1].toTime.reset();
    up = moveUp(p, 3, 5);
    EXPECT_FALSE(up.changes[0].fields.contains("ToTime"));
    EXPECT_TRUE(up.changes[1].fields.contains("ToTime"));
}

TEST(StartListEdits, GridRowsOfAMoveFollowTheirCompetitor)
{
    // Rows 2 and 3 exchange (the competitor of row 3 moves up); the cells of
    // row 3 show other times than the stored ones, which the move takes.
    // Competitor 3 has no finish time.
    std::vector<StartListPlace> p = fivePlaces();
    p[2].fpTime.reset();
    const EditResult up = moveUp(p, 3, 5);
    ASSERT_EQ(up.status, EditStatus::Done);
    const StartListColumns cols = StartListColumns::standard();
    // The cells show times as the grid shows them after every command.
    auto shown = [](int h, int m, int sec) { return defaultTimeText(hms(h, m, sec)); };
    QStringList upper = {"2", "20° /2 kt ", "Bo B", "SWE", "SE-B", "C172", "100", shown(9, 5, 0), shown(9, 10, 0),
                         shown(9, 30, 0), "no"};
    QStringList lower = {"3", "30° /3 kt ", "Cia C", "NOR", "SE-C", "PA28", "90", shown(1, 0, 0), shown(1, 5, 0), "", "yes"};
    // The start number and the lock cell stay with the row and the other cells follow the
    // competitor. Times are worked out from the stored values: competitor 2 gets 09:05 + 5 =
    // 09:10, SP five minutes later at 09:15, and finish 09:30 + 5 = 09:35. The 01:00 shown for
    // competitor 3 is dropped in favour of 09:10 - 5 = 09:05, and its missing finish stays an
    // empty cell.
    exchangeGridRows(upper, lower, cols, up, 5);
    EXPECT_EQ(upper, (QStringList{"2", "30° /3 kt ", "Cia C", "NOR", "SE-C", "PA28", "90", shown(9, 5, 0),
                                  shown(9, 10, 0), "", "no"}));
    EXPECT_EQ(lower, (QStringList{"3", "20° /2 kt ", "Bo B", "SWE", "SE-B", "C172", "100", shown(9, 10, 0),
                                  shown(9, 15, 0), shown(9, 35, 0), "yes"}));
}

// A shift runs from the selected row to the end of the list, so row 3 of 5 gives three changes and
// row 2 keeps its time. Shifting by the opposite amount must restore every time exactly.
TEST(StartListEdits, ShiftsRestoreAndNeedASelection)
{
    const std::vector<StartListPlace> p = fivePlaces();
    const EditResult plus5 = shiftTimes(p, 3, 5);
    ASSERT_EQ(plus5.status, EditStatus::Done);
    ASSERT_EQ(plus5.changes.size(), 3u);
    const auto shifted = applied(p, plus5);
    EXPECT_EQ(shifted[1].toTime, p[1].toTime);
    EXPECT_EQ(shifted[2].toTime, hms(9, 15, 0));
    const auto back = applied(shifted, shiftTimes(shifted, 3, -5));
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(back[i].toTime, p[i].toTime);
        EXPECT_EQ(back[i].fpTime, p[i].fpTime);
    }
    // Row 0 stands for no selection and asks for a competitor instead of shifting anything.
    EXPECT_EQ(shiftTimes(p, 0, 5).status, EditStatus::SelectCompetitor);
    std::vector<StartListPlace> gap = p;
    // Unlike a move, a shift doesn't pass over an empty time. The gap in the last row fails the
    // whole shift from row 2, and no change is returned for the rows before it.
    gap[4].fpTime.reset();
    const EditResult failed = shiftTimes(gap, 2, -1);
    EXPECT_EQ(failed.status, EditStatus::Error);
    EXPECT_TRUE(failed.changes.empty());
}

TEST(StartListEdits, EditorTextReadsAsHoursMinutesSeconds)
{
    struct Case {
        QString text;
        QChar sep;
        // Empty when the text is refused. A pair left wholly blank counts as 00, but a pair with a
        // single blank is refused, as are hour 24 and minute 60.
        std::optional<qint64> ms;
        QString written;
    } cases[] = {
        {"__:__:__", ':', hms(0, 0, 0), "00:00:00"},
        {"10:__:__", ':', hms(10, 0, 0), "10:00:00"},
        {"1_:00:00", ':', std::nullopt, "1_:00:00"},
        {"12.30.15", '.', hms(12, 30, 15), "12.30.15"},
        {"24:00:00", ':', std::nullopt, "24:00:00"},
        {"09:60:00", ':', std::nullopt, "09:60:00"},
        // A mask's digit place takes any script's digit: each reads as its value.
        {QString::fromUtf8("٠٩.٣٠.٠٠"), '.', hms(9, 30, 0), QString::fromUtf8("٠٩.٣٠.٠٠")},
        {QString::fromUtf8("۱۱:۳۵:__"), ':', hms(11, 35, 0), QString::fromUtf8("۱۱:۳۵:00")},
        {QString::fromUtf8("၀၉:၃၀:၀၀"), ':', hms(9, 30, 0), QString::fromUtf8("၀၉:၃၀:၀၀")},
        {QString::fromUtf8("٢٤:٠٠:٠٠"), ':', std::nullopt, QString::fromUtf8("٢٤:٠٠:٠٠")},
    };
    for (const auto& c : cases) {
        // The function writes the completed text back into its argument, so it works on a copy.
        // Blank pairs are filled with 00, and a refused text stays as typed.
        QString t = c.text;
        EXPECT_EQ(editorTakeOffTime(t, c.sep), c.ms) << c.text.toStdString();
        EXPECT_EQ(t, c.written);
    }
    EXPECT_EQ(editorTimeRefusal(QLatin1Char('.')),
              QStringLiteral("Enter the take-off time as hh.mm.ss: hours from 00 to 23, minutes and seconds from 00 to 59."));
    const EditResult r = setTakeOffTime(fivePlaces(), 2, hms(11, 0, 0));
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].compNr, 2);
    // The list ends at place 5, so place 9 has no row to change.
    EXPECT_EQ(setTakeOffTime(fivePlaces(), 9, 0).errorNumber, err::NoCurrentRecord);
}

// In a swap the take-off times stay with the places while the wind travels with the competitor:
// competitor 4 takes over 09:05 at place 2 and keeps wind 40. The order of the two picks must not
// matter.
TEST(StartListEdits, SwapInEitherPickOrder)
{
    const std::vector<StartListPlace> p = fivePlaces();
    const auto a = applied(p, swapCompetitors(p, 2, 4));
    const auto b = applied(p, swapCompetitors(p, 4, 2));
    EXPECT_EQ(order(a), (std::vector<int>{1, 4, 3, 2, 5}));
    EXPECT_EQ(order(b), order(a));
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(a[i].toTime, p[i].toTime);
        EXPECT_EQ(b[i].toTime, p[i].toTime);
        EXPECT_EQ(a[i].windDir, b[i].windDir);
    }
    EXPECT_EQ(a[1].windDir, 40); // the wind stays with the competitor
    EXPECT_EQ(swapCompetitors(p, 2, 9).status, EditStatus::Nothing);
}

// A drop shifts everyone between the two places by one: from 4 to 2, competitor 4 lands second and
// competitors 2 and 3 move down. Here the wind belongs to the place, unlike in a swap or a move.
TEST(StartListEdits, DropsMoveCompetitorsThroughThePlaces)
{
    const std::vector<StartListPlace> p = fivePlaces();
    struct Case {
        int from, to;
        std::vector<int> order;
    } cases[] = {
        {4, 2, {1, 4, 2, 3, 5}},
        {2, 4, {1, 3, 4, 2, 5}},
        {5, 1, {5, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const auto after = applied(p, dropCompetitor(p, c.from, c.to));
        EXPECT_EQ(order(after), c.order) << c.from << "->" << c.to;
        // The places keep their start number, wind and times.
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(after[i].startNr, p[i].startNr);
            EXPECT_EQ(after[i].toTime, p[i].toTime);
            EXPECT_EQ(after[i].windDir, p[i].windDir);
        }
    }
    // A place without a take-off time: the competitor keeps its own.
    std::vector<StartListPlace> gap = p;
    // Place 2 has no time to hand over, so competitor 4 arrives there with its own 09:15.
    gap[1].toTime.reset();
    const auto after = applied(gap, dropCompetitor(gap, 4, 2));
    EXPECT_EQ(after[1].compNr, 4);
    EXPECT_EQ(after[1].toTime, hms(9, 15, 0));

    // A locked row can be neither the source nor the target of a drop. A drop onto its own place
    // or onto place 0 changes nothing either.
    std::vector<StartListPlace> locked = p;
    locked[0].locked = true;
    EXPECT_EQ(dropCompetitor(locked, 1, 3).status, EditStatus::Nothing);
    EXPECT_EQ(dropCompetitor(locked, 3, 1).status, EditStatus::Nothing);
    EXPECT_EQ(dropCompetitor(p, 2, 2).status, EditStatus::Nothing);
    EXPECT_EQ(dropCompetitor(p, 2, 0).status, EditStatus::Nothing);
}

TEST(StartListEdits, ChangesAreWrittenTogetherOrNotAtAll)
{
    testsupport::CompetitionFixture fx;
    testsupport::buildNavTestScenario(fx);
    // Times are stored as fractions of a day: 0.375 is 09:00 and 0.4 is 09:36.
    fx.db().execute("UPDATE \"Order\" SET ToTime = 0.375, FPTime = 0.4");
    const std::vector<StartListPlace> p = readStartListPlaces(gcnnDatabase, 1);
    ASSERT_EQ(p.size(), 4u);
    applyRowChanges(gcnnDatabase, 1, dropCompetitor(p, 4, 1).changes);
    EXPECT_EQ(order(readStartListPlaces(gcnnDatabase, 1)), (std::vector<int>{4, 1, 2, 3}));
    // After the drop competitor 4 stands at place 1 and competitor 2 at place 3, and both read the
    // wind of their new place, which is 0.
    EXPECT_EQ(gcnnDatabase.scalar("SELECT WindDir FROM \"Order\" WHERE CompNr = 4").toInt(), 0);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT WindDir FROM \"Order\" WHERE CompNr = 2").toInt(), 0);

    // A refused change undoes the ones before it.
    std::vector<RowChange> bad = swapCompetitors(readStartListPlaces(gcnnDatabase, 1), 1, 2).changes;
    RowChange broken;
    broken.compNr = 1;
    broken.fields.insert("StartNr", "not a number");
    // The broken change goes last, so that the valid swap has already been written when the
    // refusal comes and there is something to undo.
    bad.push_back(broken);
    // RAISE(ABORT) takes back only the failing statement and leaves earlier ones in an open
    // transaction standing. The unchanged order below therefore shows that applyRowChanges rolls
    // back the whole set itself.
    gcnnDatabase.execute("CREATE TRIGGER refuse BEFORE UPDATE ON \"Order\" WHEN NEW.StartNr = 'not a number' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(applyRowChanges(gcnnDatabase, 1, bad), Error);
    EXPECT_EQ(order(readStartListPlaces(gcnnDatabase, 1)), (std::vector<int>{4, 1, 2, 3}));
}
