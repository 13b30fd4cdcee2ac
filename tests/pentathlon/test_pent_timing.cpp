/*
 * Checks the start times of the pentathlon from the arithmetic to the printed judging form. Clock
 * texts and intervals become sequence or pursuit starts, these are stored in the Pentathlon rows
 * with a check against recorded finishes, and pentSheetRows gathers the rows and starts that
 * rptJudgingPent lays out. The database tests build the same small competition with competitors 7,
 * 123 and 1234, of whom 1234 has no Pentathlon row at first. Data changed through fx.db() are read
 * back through gcnnDatabase, so both work on the same data, and each step in a test builds on the
 * changes before it.
 */
#include "pentathlon/PentTiming.h"

#include "PentFixture.h"
#include "navigation/PlanningPenalty.h"

#include "database/Globals.h"
#include "pentathlon/PentathlonRow.h"
#include "pentathlon/rptJudgingPent.h"
#include "support/ReportFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

TEST(PentTimingSheets, SequenceStarts)
{
    EXPECT_EQ(sequenceStarts(QStringLiteral("09:00:00"), 90, 3),
              QStringList({QStringLiteral("09:00:00"), QStringLiteral("09:01:30"), QStringLiteral("09:03:00")}));
    EXPECT_EQ(sequenceStarts(QStringLiteral("09:00:00"), 0, 2),
              QStringList({QStringLiteral("09:00:00"), QStringLiteral("09:00:00")}));
    // A blank first start stays blank for everyone; the interval is not added to it.
    EXPECT_EQ(sequenceStarts(kNoStartClock, 90, 2), QStringList({kNoStartClock, kNoStartClock}));
    // Starts wrap at midnight: 23:59:00 and 90 s is 00:00:30.
    EXPECT_EQ(sequenceStarts(QStringLiteral("23:59:00"), 90, 2).last(), QStringLiteral("00:00:30"));
    // A clock needs two digits in each part, so 9:00:00 is refused like an impossible or
    // half-filled one.
    for (const char* bad : {"25:61:00", "12:3_:00", "", "9:00:00"}) {
        try {
            startClock(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 13) << bad;
        }
    }
}

TEST(PentTimingSheets, PursuitDelays)
{
    // The delay is half a second a point behind the leader, with halves going to the even second:
    // 3 points are 1.5 and give 2, 5 points are 2.5 and also give 2. A woman starts 30 s earlier,
    // so her delay can be negative. The cap of 300 comes after that: 660 points behind is 330 - 30
    // = 300, where capping first would give 270.
    const std::tuple<int, bool, int> cases[] = {{2999, false, 0},  {2997, false, 2},  {2995, false, 2},
                                                {2993, false, 4},  {3000, true, -30}, {2950, true, -5},
                                                {2399, false, 300}, {2300, false, 300}, {2340, true, 300}};
    for (const auto& [own, female, delay] : cases)
        EXPECT_EQ(pursuitDelay(3000, own, female), delay) << own << " " << female;

    // Each entry holds the number, whether it is a woman, the points and the start, which
    // pursuitOrder fills in while it sorts the list.
    std::vector<PursuitEntry> e = {{1, false, 2990, {}}, {2, true, 3000, {}}, {3, true, 2990, {}}, {4, false, 3000, {}}};
    pursuitOrder(e, QStringLiteral("10:00:00"));
    // The leader (a woman) at the first start; equal points in start-list order.
    EXPECT_EQ(e[0].compNr, 2);
    // The leader gets the first start as given. The 30 s are not taken off for her, or she would
    // start at 09:59:30.
    EXPECT_EQ(e[0].start, QStringLiteral("10:00:00"));
    EXPECT_EQ(e[1].compNr, 4);
    EXPECT_EQ(e[1].start, QStringLiteral("10:00:00"));
    EXPECT_EQ(e[2].compNr, 1);
    EXPECT_EQ(e[2].start, QStringLiteral("10:00:05"));
    // The list is ordered by points, not by clock, so the last entry may start before the first.
    EXPECT_EQ(e[3].start, QStringLiteral("09:59:35")); // a woman 10 behind: 5 - 30
}

TEST(PentTimingSheets, StoreAndTheReplaceQuestion)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // 123 has an orientation finish; 1234 has no row.
    std::vector<StartTime> starts = {{7, QStringLiteral("09:00:00"), QStringLiteral("Alm X")},
                                     {123, QStringLiteral("10:02:00"), QStringLiteral("Berg X")},
                                     {1234, QStringLiteral("09:03:00"), QStringLiteral("Carlsson X")}};
    EXPECT_FALSE(startTimesChange(gcnnDatabase, QStringLiteral("PunktStart"), starts)); // 123's start unchanged
    // Storing adds the row that 1234 lacked and updates the other two, so the count below is three
    // and not more.
    storeStartTimes(gcnnDatabase, QStringLiteral("PunktStart"), starts);
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->punktStart.toString(), QStringLiteral("09:03:00"));
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 7)->punktStart.toString(), QStringLiteral("09:00:00"));
    EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Pentathlon")).toInt(), 3);
    // Only a start that moves under a recorded finish raises the question. 123 has an orientation
    // finish but none in cross-country, so the same list is no change for RunStart.
    starts[1].start = QStringLiteral("10:04:00");
    EXPECT_TRUE(startTimesChange(gcnnDatabase, QStringLiteral("PunktStart"), starts));
    EXPECT_FALSE(startTimesChange(gcnnDatabase, QStringLiteral("RunStart"), starts));

    // A start after the recorded finish is kept out and said; a finished
    // competitor's moved start is asked with what becomes of his time, and
    // his stored time follows the new start.
    fx.db().execute(QStringLiteral("UPDATE Pentathlon SET PunktMal = '09:40:20,00', PunktTid = '37:20,00' "
                                   "WHERE CompNr = 1234"));
    const std::vector<StartTime> restart = {{7, QStringLiteral("09:00:00"), QStringLiteral("Alm X")},
                                            {123, QStringLiteral("10:50:00"), QStringLiteral("Berg X")},
                                            {1234, QStringLiteral("09:10:00"), QStringLiteral("Carlsson X")}};
    // One competitor for each outcome: 7 has no finish and is not mentioned, 123 would start after
    // his finish and is kept, and 1234 moves seven minutes later, which shortens his time from
    // 37:20 to 30:20.
    const StartTimePlan plan = planStartTimes(gcnnDatabase, QStringLiteral("PunktStart"), restart);
    EXPECT_EQ(plan.kept, QStringList{QStringLiteral(
                             "Berg X keeps the start 10:02:00: the new start 10:50:00 would lie after the finish 10:43:07,35.")});
    EXPECT_EQ(plan.changed,
              QStringList{QStringLiteral("Carlsson X: start 09:03:00 becomes 09:10:00, time 37:20,00 becomes 30:20,00.")});
    EXPECT_EQ(plan.question(), QStringLiteral("Some competitors already have a finish time:\n") + plan.changed[0]
                                   + QLatin1Char('\n') + plan.kept[0]
                                   + QStringLiteral("\nReplace their stored start times?"));
    // storeStartTimes is handed the full list, not the plan, and has to leave out the kept start
    // by itself. For a moved start it rewrites the start and the time, while the finish clock
    // stays as recorded.
    storeStartTimes(gcnnDatabase, QStringLiteral("PunktStart"), restart);
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 123)->punktStart.toString(), QStringLiteral("10:02:00"));
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->punktStart.toString(), QStringLiteral("09:10:00"));
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->punktTid.toString(), QStringLiteral("30:20,00"));
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->punktMal.toString(), QStringLiteral("09:40:20,00"));

    // The cross-country starts the same way.
    fx.db().execute(QStringLiteral("UPDATE Pentathlon SET RunStart = '11:00:00', RunMal = '11:12:30,00', "
                                   "RunTid = '12:30,00' WHERE CompNr = 1234"));
    const std::vector<StartTime> late = {{1234, QStringLiteral("11:20:00"), QStringLiteral("Carlsson X")}};
    EXPECT_EQ(planStartTimes(gcnnDatabase, QStringLiteral("RunStart"), late).kept,
              QStringList{QStringLiteral(
                  "Carlsson X keeps the start 11:00:00: the new start 11:20:00 would lie after the finish 11:12:30,00.")});
    storeStartTimes(gcnnDatabase, QStringLiteral("RunStart"), late);
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->runStart.toString(), QStringLiteral("11:00:00"));
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->runTid.toString(), QStringLiteral("12:30,00"));

    // A start on the finish's second is no run either (not 0:00,00): kept,
    // and said, never asked.
    const std::vector<StartTime> onFinish = {{1234, QStringLiteral("11:12:30"), QStringLiteral("Carlsson X")}};
    // Start and finish are equal here, so the message says "not lie before" instead of "after".
    // With changed empty there is nothing to ask.
    const StartTimePlan same = planStartTimes(gcnnDatabase, QStringLiteral("RunStart"), onFinish);
    EXPECT_TRUE(same.changed.isEmpty());
    EXPECT_EQ(same.kept, QStringList{QStringLiteral("Carlsson X keeps the start 11:00:00: the new start 11:12:30 would "
                                                    "not lie before the finish 11:12:30,00.")});
    storeStartTimes(gcnnDatabase, QStringLiteral("RunStart"), onFinish);
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->runStart.toString(), QStringLiteral("11:00:00"));
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->runTid.toString(), QStringLiteral("12:30,00"));
}

TEST(PentTimingSheets, CheckPursuit)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // The first row (7): navigation 995 and landing 1050, a swimming time, but no orientation time.
    EXPECT_FALSE(CheckPursuit(1));
    // The refusal names the first competitor on the start list and the discipline that is lacking;
    // an empty text means that the pursuit can go ahead.
    EXPECT_EQ(pursuitRefusal(1), QStringLiteral("Pursuit needs a swimming and an orientation time: 7 Alm X, first "
                                                "on the start list, has no orientation time."));
    fx.db().execute(QStringLiteral("UPDATE Pentathlon SET PunktTid = '40:20,00' WHERE CompNr = 7"));
    EXPECT_TRUE(CheckPursuit(1));
    EXPECT_EQ(pursuitRefusal(1), QString());
    // Navigation at its floor: every point of the route missed by far.
    fx.db().execute(QStringLiteral("UPDATE Waypoint SET Timed = 1"));
    // The text is taken now and judged at the end of the test. Timed is set back at once, so that
    // navigation cannot be the reason for the refusals that follow.
    const QString navigationFloor = pursuitRefusal(1);
    fx.db().execute(QStringLiteral("UPDATE Waypoint SET Timed = 0"));
    // Landings gone: 300.
    fx.db().execute(QStringLiteral("DELETE FROM Landing WHERE CompNr = 7"));
    Diagnostics boxes;
    EXPECT_FALSE(CheckPursuit(1, &boxes));
    EXPECT_EQ(boxes.size(), 1u);
    // Exactly 300 is refused, since the points have to lie above it.
    EXPECT_EQ(pursuitRefusal(1), QStringLiteral("Pursuit needs points above 300: 7 Alm X, first on the start list, "
                                                "has 300 in landing."));
    // No row at all.
    fx.db().execute(QStringLiteral("DELETE FROM Pentathlon"));
    EXPECT_FALSE(CheckPursuit(1));
    EXPECT_TRUE(pursuitRefusal(1).startsWith(QStringLiteral("Pursuit needs the points of the other disciplines")));
    EXPECT_TRUE(navigationFloor.isEmpty() || navigationFloor.endsWith(QStringLiteral(" in navigation.")))
        << navigationFloor.toStdString();
}

// ---- The sheets' rows and pages

namespace {

// Reads one field of all rows as text, in row order. It starts from the first row each time, so
// several columns can be read from the same recordset, and it leaves the recordset at its end.
QStringList column(MemRecordset& rs, const char* field)
{
    QStringList out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        out << rs.value(QLatin1String(field)).toString();
    return out;
}

// Builds a sheet for navigation test 1 from texts as they would be typed. The show hook catches
// the message boxes: they go to the caller's list, or are dropped when none is given.
PentSheetRows sheetOf(PentSheet sheet, PentStartMethod method, const char* first, const char* interval,
                      Diagnostics* boxes = nullptr)
{
    PentListHooks hooks;
    hooks.show = [boxes](const Diagnostic& d) {
        if (boxes)
            boxes->push_back(d);
    };
    return pentSheetRows({sheet, 1, method, QString::fromLatin1(first), QString::fromLatin1(interval)}, hooks);
}

// Returns the number of the error that the sheet raises, or 0 when it is built without one.
int errorOf(PentSheet sheet, PentStartMethod method, const char* first, const char* interval)
{
    try {
        sheetOf(sheet, method, first, interval);
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(PentTimingSheets, OrientationAndSequenceRows)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    PentSheetRows s = sheetOf(PentSheet::Punkt, PentStartMethod::None, "09:00:00", "1:30");
    EXPECT_EQ(column(*s.rows, "Competitor"), QStringList({"Alm X", "Berg X", "Carlsson X"}));
    EXPECT_EQ(column(*s.rows, "Start"), QStringList({"09:00:00", "09:01:30", "09:03:00"}));
    EXPECT_EQ(column(*s.rows, "Fin").first(), QStringLiteral("____:____:____,____"));
    EXPECT_EQ(column(*s.rows, "Error").first(), QStringLiteral("____"));
    // The starts go back beside the rows, by competitor number, in the form that storeStartTimes
    // takes.
    ASSERT_EQ(s.starts.size(), 3u);
    EXPECT_EQ(s.starts[2].compNr, 1234);
    EXPECT_EQ(s.starts[2].start, QStringLiteral("09:03:00"));
    // The default interval: every start the same; no first start: blanks.
    s = sheetOf(PentSheet::Punkt, PentStartMethod::None, "09:00:00", "0:00");
    EXPECT_EQ(column(*s.rows, "Start"), QStringList({"09:00:00", "09:00:00", "09:00:00"}));
    s = sheetOf(PentSheet::Punkt, PentStartMethod::None, "__:__:__", "1:30");
    EXPECT_EQ(column(*s.rows, "Start"), QStringList({"__:__:__", "__:__:__", "__:__:__"}));
    // Cross-country in sequence, at a mass start and with no method.
    s = sheetOf(PentSheet::Run, PentStartMethod::Sequence, "10:00:00", "0:30");
    EXPECT_EQ(column(*s.rows, "Start"), QStringList({"10:00:00", "10:00:30", "10:01:00"}));
    for (PentStartMethod m : {PentStartMethod::Mass, PentStartMethod::None}) {
        // An interval that cannot be read does no harm here, because only the sequence start uses
        // it. The same kind of text is an error further down, where the method is Sequence.
        s = sheetOf(PentSheet::Run, m, "10:00:00", "abc"); // the interval is not read
        EXPECT_EQ(column(*s.rows, "Start"), QStringList({"10:00:00", "10:00:00", "10:00:00"}));
        EXPECT_EQ(column(*s.rows, "CompNr"), QStringList({"7", "123", "1234"}));
    }
    // Swimming: names and blank boxes only, nothing to store.
    s = sheetOf(PentSheet::Swim, PentStartMethod::None, "", "");
    EXPECT_EQ(column(*s.rows, "Time").first(), QStringLiteral("__:____,____"));
    EXPECT_TRUE(s.starts.empty());
    // Not in the competition: not on the sheet.
    fx.db().execute(QStringLiteral("UPDATE Competitor SET InComp = 0 WHERE CompNr = 123"));
    EXPECT_EQ(sheetOf(PentSheet::Swim, PentStartMethod::None, "", "").rows->RecordCount(), 2);

    // Texts that cannot be read: the errors of the window's guard.
    EXPECT_EQ(errorOf(PentSheet::Punkt, PentStartMethod::None, "25:61:00", "1:30"), 13);
    // An interval fails with the numbers of TimeTextToSeconds: 9 without a colon, 13 for seconds
    // that are no number. A bad first start gives 13, in a pursuit too.
    EXPECT_EQ(errorOf(PentSheet::Punkt, PentStartMethod::None, "09:00:00", "130"), 9);
    EXPECT_EQ(errorOf(PentSheet::Run, PentStartMethod::Sequence, "09:00:00", "1:x"), 13);
    EXPECT_EQ(errorOf(PentSheet::Run, PentStartMethod::Pursuit, "9:00", "1:30"), 13);
}

TEST(PentTimingSheets, PursuitRowsAndPage)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // 123: 995 + 966 + 929 (41:07,35 from the clocks, 1 mm) + 1050 = 3940;
    // 7 (a woman): 995 + 1041 + 300 + 1050 = 3386, 277 s behind less 30;
    // 1234 has no row and is left off.
    Diagnostics boxes;
    // Orientation for 123: 10:02:00 to 10:43:07,35 is 41:07,35, counted as 41.1 min, so 939 less
    // 10 for the 1 mm is 929. 7 has no orientation time and gets 300. CheckPursuit would refuse
    // this field, but pentSheetRows builds the sheet all the same, so the refusal has to be asked
    // for separately.
    PentSheetRows s = sheetOf(PentSheet::Run, PentStartMethod::Pursuit, "11:00:00", "", &boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(column(*s.rows, "Competitor"), QStringList({"Berg X", "Alm X"}));
    EXPECT_EQ(column(*s.rows, "Point"), QStringList({"3940", "3386"}));
    // 554 points behind is 277 s; less 30 s that leaves 247 s, or 4:07.
    EXPECT_EQ(column(*s.rows, "Start"), QStringList({"11:00:00", "11:04:07"}));
    ASSERT_EQ(s.starts.size(), 2u);
    EXPECT_EQ(s.starts[1].compNr, 7);

    // The column() calls have left the recordset at its end, yet the page holds the rows, so the
    // report goes through them from the start by itself.
    Report rpt = rptJudgingPent(PentSheet::Run, *s.rows, QStringLiteral("Pent Cup"));
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    EXPECT_EQ(rpt.caption, QStringLiteral("Judging Form for Cross-Country"));
    const QString page = rpt.layout().pageText(0);
    for (const char* t : {"Judging form for Cross-country times", "Pent Cup", "Start Nr", " Name", "Country/Club",
                          "Start  Time", "Fin Time", "Run Time", "11:04:07", "____:____:____,____", "Page 1 of 1",
                          "Velmarka, Orvane, ver. "})
        EXPECT_TRUE(page.contains(QLatin1String(t))) << t;
    // The column for the mm error belongs to the orientation form alone; the same function lays
    // out all three sheets by its first argument.
    EXPECT_FALSE(page.contains(QStringLiteral("mm Error")));
    s = sheetOf(PentSheet::Punkt, PentStartMethod::None, "09:00:00", "1:30");
    EXPECT_TRUE(rptJudgingPent(PentSheet::Punkt, *s.rows, QString()).layout().pageText(0).contains(QStringLiteral("mm Error")));
    s = sheetOf(PentSheet::Swim, PentStartMethod::None, "", "");
    const QString swim = rptJudgingPent(PentSheet::Swim, *s.rows, QString()).layout().pageText(0);
    for (const char* t : {"Judging form for Swimming times", "Start No", "Swimming Time", "__:____,____"})
        EXPECT_TRUE(swim.contains(QLatin1String(t))) << t;

    // A time the pursuit cannot score is named in words and counts 300: the
    // sheet is made.
    fx.db().execute(QStringLiteral("UPDATE Pentathlon SET SimTid = '1;23' WHERE CompNr = 7"));
    boxes.clear();
    s = sheetOf(PentSheet::Run, PentStartMethod::Pursuit, "11:00:00", "", &boxes);
    // Null rows would mean that no sheet was made, as in the next test; here the box is only a
    // notice beside a finished sheet.
    ASSERT_TRUE(s.rows);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Pentathlon times"));
    EXPECT_TRUE(boxes[0].text.endsWith(
        QStringLiteral("\nAlm X: swimming time \"1;23\": it is no time of minutes, seconds and hundredths")))
        << boxes[0].text.toStdString();
}

// A pursuit with crews whose planning lacks answers to legs of the route:
// no navigation points, so no order; one box names them all, never "13".
TEST(PentTimingSheets, PursuitWithCrewsLackingPlanningAnswers)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // Both crews have an answer for leg 2 only, which leaves leg 1 as the gap. The time on the leg
    // is stored as a fraction of a day: 300 s of 86400.
    for (int comp : {7, 123})
        fx.insertRow(QStringLiteral("GroundRes"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), comp},
                                                   {QStringLiteral("LegNr"), 2}, {QStringLiteral("CalcLegTH"), 90},
                                                   {QStringLiteral("CalcTimeOnLeg"), 300 / 86400.0},
                                                   {QStringLiteral("OptFlightPlan"), 0},
                                                   {QStringLiteral("OptLeaveRoom"), 0}});
    // With a Pentathlon row 1234 is no longer left off the pursuit for lacking one. He has no
    // planning rows at all, and the box does not list him among the gaps.
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 1234}, {QStringLiteral("SimTid"), QStringLiteral("1:23,45")}});
    Diagnostics boxes;
    const PentSheetRows s = sheetOf(PentSheet::Run, PentStartMethod::Pursuit, "10:00:00", "", &boxes);
    EXPECT_FALSE(s.rows);
    // Without an order there are no starts either, so nothing can be stored by mistake.
    EXPECT_TRUE(s.starts.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Missing Data"));
    // The expected text is built by PlanningGaps itself. This checks which crews and legs are
    // named, in one box, and leaves the wording free to change.
    PlanningGaps both;
    both.add(1, 7, {1});
    both.add(1, 123, {1});
    EXPECT_EQ(boxes[0].text, both.text());
}
