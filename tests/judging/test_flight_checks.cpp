// The single checks of the flight check on equator flights: each table holds
// the edge values on both sides.
#include "support/LocaleText.h"
#include "judging/FlightCheck.h"
#include "navigation/modAvFormulas.h"
#include "support/EquatorFlight.h"
#include <QTime>
#include <gtest/gtest.h>
#include <cmath>

using namespace orvane;
using namespace orvane::test;

namespace {

constexpr int TakeOff = 10 * 3600; // 10:00:00
constexpr double NM = 1852.0;

FlightCheckInput baseInput()
{
    return baseCheckInput();
}

// A point moving on a heading (degrees) at a speed (m/s) for some seconds.
void heading(EquatorFlight& f, double deg, int seconds, double speed = 60)
{
    const double r = deg * M_PI / 180.0;
    f.fly(std::sin(r) * speed * seconds, std::cos(r) * speed * seconds, seconds);
}

QString timeOf(const EquatorFlight& f, int32_t row)
{
    const int s = int(std::llround(f.rows()[size_t(row - 1)].time)) % 86400;
    return QTime(0, 0).addSecs(s).toString("hh:mm:ss");
}

} // namespace

// ------------------------------------------------------------------ CheckSG

TEST(CheckSG, CrossingWidthAndTime)
{
    struct Case {
        const char* name;
        double northM;     // crossing abeam of the gate point
        int startOffset;   // first row's second relative to the take-off time
        const char* answer;
        int32_t row;       // where the search stopped
    };
    // Rows at -250, -150, -50, +50, +150 m: the line is crossed between rows 3 and 4.
    const Case cases[] = {
        {"925 m after take-off", 925, 0, "Yes", 4},
        {"925 m two minutes early", 925, -120, "Yes", 4},
        {"926 m before take-off", 926, -120, "No", 4},
        {"926 m after take-off goes on", 926, 0, "No", 6},
        {"on the gate point", 0, 30, "Yes", 4},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(-250, c.northM, TakeOff + c.startOffset);
        f.fly(400, 0, 4);
        in.track = f.rows();
        FlightCheckRun run(in);
        CheckSG(run, 0, 0);
        EXPECT_EQ(run.sheet[0], c.answer) << c.name;
        EXPECT_EQ(run.trackRow, c.row) << c.name;
        EXPECT_TRUE(run.messages.empty()) << c.name;
    }
}

TEST(CheckSG, LateTakeOff)
{
    for (const auto& [waited, answer] : {std::pair{60, "Yes"}, std::pair{61, "No"}}) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(-100, 0, TakeOff - 10);
        f.hold(10 + waited); // still before the line `waited` seconds after the take-off time
        f.fly(200, 0, 1);
        in.track = f.rows();
        FlightCheckRun run(in);
        CheckSG(run, 0, 0);
        EXPECT_EQ(run.sheet[0], answer) << waited;
    }
}

TEST(CheckSG, NoCrossingAndFailures)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(100, 0, TakeOff);
    f.fly(1000, 0, 10); // begins beyond the line and never returns
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckSG(run, 0, 0);
    EXPECT_EQ(run.sheet[0], "No");
    EXPECT_EQ(run.trackRow, f.lastRow() + 1);

    // No allowance at the competitor's class: error 9, nothing changed.
    in.competitor.takeOffAllowance.reset();
    FlightCheckRun noAllowance(in);
    noAllowance.trackRow = 3;
    CheckSG(noAllowance, 0, 0);
    EXPECT_EQ(noAllowance.sheet[0], "Yes");
    EXPECT_EQ(noAllowance.trackRow, 3);
    ASSERT_EQ(noAllowance.messages.size(), 1u);
    EXPECT_EQ(noAllowance.messages[0].title, "frmOtherObservations/CheckSG");
    EXPECT_EQ(noAllowance.messages[0].number, 9);
    EXPECT_TRUE(noAllowance.messages[0].logged);

    // No take-off runway in the field.
    in = baseInput();
    in.track = f.rows();
    in.sheet[10] = "";
    FlightCheckRun noRunway(in);
    CheckSG(noRunway, 0, 0);
    EXPECT_EQ(noRunway.sheet[0], "Yes");
    ASSERT_EQ(noRunway.messages.size(), 1u);
    EXPECT_EQ(noRunway.messages[0].number, 13);
}

// ------------------------------------------------------------------ CheckSP

TEST(CheckSP, FirstRowBeyondTheLineIsThePassage)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(-50, 1000, TakeOff);
    f.flyTo(50, 1000, 1);  // row 2: beyond at 1000 m
    f.flyTo(150, 500, 1);  // row 3: beyond at 500 m
    f.flyTo(250, 0, 1);
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckSP(run, 0, 0, 90);
    EXPECT_EQ(run.trackRow, 2);

    // Within 962 m at once: that row.
    EquatorFlight g(-50, 962, TakeOff);
    g.fly(100, 0, 1).fly(100, 0, 1);
    in.track = g.rows();
    FlightCheckRun close(in);
    CheckSP(close, 0, 0, 90);
    EXPECT_EQ(close.trackRow, 2);
    EXPECT_EQ(close.sheet[5], "0");

    // Never beyond the line: past the end.
    EquatorFlight h(-500, 0, TakeOff);
    h.fly(400, 0, 4);
    in.track = h.rows();
    FlightCheckRun never(in);
    CheckSP(never, 0, 0, 90);
    EXPECT_EQ(never.trackRow, 6);
}

TEST(CheckSP, BackBehindTheGateLine)
{
    struct Case {
        const char* count;
        const char* note;
        const char* newCount;
        const char* newNote;
    };
    const Case cases[] = {
        {"0", "TP3", "1", "SP Gateline"},
        {"2", "TP2", "3", "SP Gateline\r\nTP2"},
        {"1", "SP Gateline", "1", "SP Gateline"},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(-500, 2 * NM, TakeOff);
        f.flyTo(500, 2 * NM, 10);  // overflies 2 NM beside: blocks the passage
        f.flyTo(500, NM, 5);
        f.flyTo(-200, NM, 7);      // back behind the line 1 NM beside
        f.flyTo(-100, 0, 5);
        f.fly(500, 0, 5);          // then through the gate
        in.track = f.rows();
        in.sheet[5] = c.count;
        in.sheet[6] = c.note;
        FlightCheckRun run(in);
        CheckSP(run, 0, 0, 90);
        EXPECT_EQ(run.sheet[5], c.newCount) << c.count;
        EXPECT_EQ(run.sheet[6], c.newNote) << c.count;
        EXPECT_EQ(run.trackRow, 30) << c.count; // the first row beyond within 962 m
    }

    // Back behind the line more than 1852 m beside: forgotten, not counted,
    // and the wide row no longer blocks. Never passed after it, the first
    // crossing stays the passage (a way home back over the line does not
    // take the start away).
    FlightCheckInput in = baseInput();
    EquatorFlight f(-500, 2 * NM, TakeOff);
    f.flyTo(500, 2 * NM, 10);
    f.flyTo(-200, 1.5 * NM, 10);
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckSP(run, 0, 0, 90);
    EXPECT_EQ(run.sheet[5], "0");
    EXPECT_EQ(run.trackRow, 7);

    // The search ends at the row it is given: a later crossing within 962 m
    // after it is not seen.
    EquatorFlight g(-500, 0, TakeOff);
    g.flyTo(500, 0, 10);
    in.track = g.rows();
    FlightCheckRun bounded(in);
    CheckSP(bounded, 0, 0, 90, 5);
    EXPECT_EQ(bounded.trackRow, 12);
}

// ------------------------------------------------------------------- NextTP

TEST(NextTP, PassedAbeam)
{
    struct Case {
        double northM;
        bool passed;
        int32_t skipped;
        const char* names;
    };
    // One point was passed outside before this one. Beyond the procedure
    // gate (5556 m) the line was crossed by a crew nowhere near the point.
    const Case cases[] = {{926.0, true, 0, ""},
                          {926.1, true, 2, ", TP1, TP2"},
                          {0, true, 0, ""},
                          {5556.0, true, 2, ", TP1, TP2"},
                          {5556.1, false, 0, ""}};
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(-300, c.northM, TakeOff);
        f.fly(600, 0, 6);
        in.track = f.rows();
        FlightCheckRun run(in);
        run.tpSkipped = 1;
        run.tpSkippedNames = ", TP1";
        run.trackRow = 2;
        EXPECT_EQ(NextTP(run, 5, 0, 0, 90, "TP2"), c.passed) << c.northM;
        EXPECT_EQ(run.tpSkipped, c.skipped) << c.northM;
        EXPECT_EQ(run.tpSkippedNames, c.names) << c.northM;
        EXPECT_EQ(run.trackRow, 2) << c.northM;
    }
}

// A sparse logger crossing the line obliquely: the distance abeam is the
// one on the line, between the row before it and the row beyond it, not the
// row beyond's own (1300 m).
TEST(NextTP, ObliqueCrossingIsMeasuredOnTheLine)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(-100, 800, TakeOff);
    f.fly(500, 500, 1);
    in.track = f.rows();
    FlightCheckRun run(in);
    run.tpSkipped = 1;
    run.tpSkippedNames = ", TP1";
    EXPECT_TRUE(NextTP(run, 2, 0, 0, 90, "TP2"));
    EXPECT_EQ(run.tpSkipped, 0);
    EXPECT_EQ(run.tpSkippedNames, "");
}

TEST(NextTP, NotPassedStartsTheCountAgain)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(-300, 0, TakeOff);
    f.fly(400, 0, 4);
    in.track = f.rows();
    for (const int32_t row : {-1, 0, f.lastRow() + 1}) {
        FlightCheckRun run(in);
        run.tpSkipped = 1;
        run.tpSkippedNames = ", TP1";
        EXPECT_FALSE(NextTP(run, row, 0, 0, 90, "TP2")) << row;
        EXPECT_EQ(run.tpSkipped, 0) << row;
        EXPECT_EQ(run.tpSkippedNames, "") << row;
        EXPECT_TRUE(run.messages.empty());
    }
}

// ---------------------------------------------------------- CheckProceTurn

namespace {

// Passes the point going east, then flies the given headings, 20 s each.
FlightCheckRun turnRun(FlightCheckInput& in, const std::vector<double>& headings, EquatorFlight* out = nullptr)
{
    EquatorFlight f(-300, 0, TakeOff);
    f.fly(600, 0, 6);
    for (double h : headings)
        heading(f, h, 20);
    in.track = f.rows();
    if (out)
        *out = f;
    FlightCheckRun run(in);
    run.trackRow = 4; // the passage
    return run;
}

} // namespace

TEST(CheckProceTurn, PhasesInOrder)
{
    // Leg 090, next leg 200: outbound 020, back 270, on course 200.
    struct Case {
        std::vector<double> headings;
        bool completed;
    };
    const Case cases[] = {
        {{20, 270, 200}, true},
        {{270, 200, 20}, false},    // back and on-course before any outbound
        {{20, 200, 270}, false},
        {{35, 255, 215}, true},     // 15 degrees off each target
        {{20, 270}, false},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        in.sheet[1] = "1";
        in.sheet[2] = "TP3";
        EquatorFlight f(0, 0, 0);
        FlightCheckRun run = turnRun(in, c.headings, &f);
        CheckProceTurn(run, 90, 200, "TP1");
        if (c.completed) {
            EXPECT_EQ(run.sheet[1], "1");
            EXPECT_EQ(run.sheet[2], "TP3");
            EXPECT_EQ(run.trackRow, 7 + 40 + 1); // the first row on course
        } else {
            EXPECT_EQ(run.sheet[1], "2");
            EXPECT_EQ(run.sheet[2], "TP3\r\nTP1");
            EXPECT_EQ(run.trackRow, 4);
        }
    }
}

TEST(CheckProceTurn, CoursesNearNorthAndTheEnds)
{
    // Next leg 008: a course of 012 is not on it (368 against 12), 355 is.
    // The turn onto it comes from 100, so the courses swept between the
    // points (100 down to 012, or down through 360 to 355) are no others.
    for (const auto& [flown, completed] : {std::pair{12.0, false}, std::pair{355.0, true}}) {
        FlightCheckInput in = baseInput();
        FlightCheckRun run = turnRun(in, {188, 270, 100, flown});
        CheckProceTurn(run, 90, 8, "TP1");
        EXPECT_EQ(run.sheet[1], completed ? "0" : "1") << flown;
        EXPECT_EQ(run.sheet[2], completed ? "" : "TP1") << flown;
    }

    // Completed only on the last row: the row stays the start row.
    FlightCheckInput in = baseInput();
    EquatorFlight f(-300, 0, TakeOff);
    f.fly(600, 0, 6);
    heading(f, 20, 5);
    heading(f, 270, 5);
    heading(f, 200, 1);
    in.track = f.rows();
    FlightCheckRun last(in);
    last.trackRow = 4;
    CheckProceTurn(last, 90, 200, "TP1");
    EXPECT_EQ(last.sheet[1], "0");
    EXPECT_EQ(last.trackRow, 4);

    // A point already named in the note: nothing at all.
    in.sheet[2] = "TP1";
    FlightCheckRun named(in);
    named.trackRow = 4;
    CheckProceTurn(named, 90, 200, "TP1");
    EXPECT_EQ(named.sheet[1], "0");
    EXPECT_EQ(named.trackRow, 4);

    // Past the last row: nothing.
    FlightCheckInput past = baseInput();
    past.track = f.rows();
    FlightCheckRun beyond(past);
    beyond.trackRow = f.lastRow() + 1;
    CheckProceTurn(beyond, 90, 200, "TP1");
    EXPECT_EQ(beyond.sheet[1], "0");
    EXPECT_TRUE(beyond.messages.empty());
}

// A logger recording every 10 or 15 s puts the passage row well into the
// turn: the sweep starts from the course flown into that row, so the turn
// between it and the first course after it counts. Leg 033, next leg 265:
// outbound 085, back 213. Courses 033, 062 into the passage row, 149: the
// outbound lies between 062 and 149. Turned the short way round (left) the
// turn is missed.
TEST(CheckProceTurn, SweptFromTheCourseIntoThePassage)
{
    struct Case {
        std::vector<double> headings; // one logged point each, the passage the third
        bool completed;
    };
    const Case cases[] = {
        {{33, 33, 62, 149, 213, 265, 265}, true},
        {{33, 33, 10, 330, 290, 265, 265}, false},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(0, 0, TakeOff);
        for (double h : c.headings)
            heading(f, h, 1, 600);
        in.track = f.rows();
        FlightCheckRun run(in);
        run.trackRow = 4;
        CheckProceTurn(run, 33, 265, "TP2");
        EXPECT_EQ(run.sheet[1], c.completed ? "0" : "1") << c.headings[3];
    }
}

// ---------------------------------------------------------------- FreeZone

TEST(FreeZone, GateAndZone)
{
    // Without a turn: the first row more than 962 m from the point.
    FlightCheckInput in = baseInput();
    EquatorFlight f(0, 0, TakeOff);
    f.fly(2000, 0, 20); // 100 m a second
    in.track = f.rows();
    FlightCheckRun run(in);
    FreeZone(run, false, 0, 0, 90, "TP1");
    EXPECT_EQ(run.trackRow, 11); // 1000 m
    EXPECT_EQ(run.sheet[5], "0");

    // With a turn inside the gate: 60 s skipped first.
    EquatorFlight g(0, 0, TakeOff);
    g.hold(70).fly(2000, 0, 20);
    in.track = g.rows();
    FlightCheckRun turn(in);
    FreeZone(turn, true, 0, 0, 90, "TP1");
    EXPECT_EQ(turn.trackRow, 71 + 10);

    // The 60 s skip meets the end of the track: it stops on the last point,
    // and the zone skip then leaves the track.
    EquatorFlight h(0, 0, TakeOff);
    h.hold(30);
    in.track = h.rows();
    FlightCheckRun shortTrack(in);
    FreeZone(shortTrack, true, 0, 0, 90, "TP1");
    EXPECT_EQ(shortTrack.trackRow, h.lastRow() + 1);
    EXPECT_TRUE(shortTrack.messages.empty());

    // Outside the procedure gate (3 NM abeam).
    EquatorFlight o(0, 5556, TakeOff);
    o.fly(2000, 0, 20);
    in.track = o.rows();
    in.sheet[5] = "1";
    in.sheet[6] = "Leg 1, 3.0 Nm (10:00:00)";
    FlightCheckRun outside(in);
    FreeZone(outside, true, 0, 0, 90, "TP2");
    EXPECT_EQ(outside.sheet[5], "2");
    EXPECT_EQ(outside.sheet[6], "Leg 1, 3.0 Nm (10:00:00)\r\nOutside procedur gate at TP2");
    EXPECT_EQ(outside.trackRow, 2);
}

// ---------------------------------------------------------- CheckBackTrack

TEST(CheckBackTrack, CountsBacktracksOfMoreThanFiveSeconds)
{
    struct Case {
        int back;       // points flown back
        int counted;
    };
    // n points flown back last n - 1 seconds from the first of them.
    const Case cases[] = {{5, 0}, {6, 0}, {7, 1}, {30, 1}};
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(0, 370.4, TakeOff);
        f.fly(10 * NM, 0, 300);
        const int32_t firstBack = f.lastRow() + 1;
        f.fly(-50.0 * c.back, 0, c.back);
        f.fly(2 * NM, 0, 60);
        in.track = f.rows();
        FlightCheckRun run(in);
        run.legStartKey = 3;
        CheckBackTrack(run, 0, 0, 90, f.lastRow());
        EXPECT_EQ(run.sheet[5], QString::number(c.counted)) << c.back;
        if (c.counted) {
            EXPECT_EQ(run.sheet[6], "Leg 3, " + orvane::testsupport::localDecimal("10.0") + " Nm (" + timeOf(f, firstBack) + ")") << c.back;
        }
        EXPECT_EQ(run.trackRow, f.lastRow()) << c.back;
    }
}

TEST(CheckBackTrack, TwoBacktracksAndTheRoundingOfCircling)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(0, 0, TakeOff);
    f.fly(5 * NM, 0, 100);
    f.fly(-400, 0, 8);
    f.fly(5 * NM, 0, 100);
    f.fly(-400, 0, 8);
    f.fly(NM, 0, 20);
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckBackTrack(run, 0, 0, 90, f.lastRow() + 1);
    EXPECT_EQ(run.sheet[5], "2");
    EXPECT_EQ(run.sheet[6].count("\r\n"), 1);
    EXPECT_TRUE(run.sheet[6].startsWith("Leg 1, " + orvane::testsupport::localDecimal("5.0") + " Nm ("));
    EXPECT_TRUE(run.sheet[6].contains("\r\nLeg 1, " + orvane::testsupport::localDecimal("9.8") + " Nm ("));
    EXPECT_EQ(run.trackRow, f.lastRow() + 1); // the end row lies past the track

    // 1000.4 m then 1000.2 m held: a decrease with one decimal, none with none.
    for (const auto& [circling, counted] : {std::pair{int16_t(1), "1"}, std::pair{int16_t(0), "0"}}) {
        FlightCheckInput c = baseInput();
        c.settings.circling = circling;
        EquatorFlight g(0, 0, TakeOff);
        g.flyTo(1000.4, 0, 10);
        g.flyTo(1000.2, 0, 1);
        g.hold(8);
        g.fly(500, 0, 5);
        c.track = g.rows();
        FlightCheckRun r(c);
        CheckBackTrack(r, 0, 0, 90, g.lastRow());
        EXPECT_EQ(r.sheet[5], counted) << circling;
    }
}

TEST(CheckBackTrack, EndRowAndFailures)
{
    // A backtrack still running at the end row ends the check there.
    FlightCheckInput in = baseInput();
    EquatorFlight f(0, 0, TakeOff);
    f.fly(2 * NM, 0, 40);
    f.fly(-1000, 0, 20);
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckBackTrack(run, 0, 0, 90, 55);
    EXPECT_EQ(run.sheet[5], "1");
    EXPECT_EQ(run.trackRow, 55);

    // A backtrack that ends exactly at the end row: the scan stops there,
    // and a backtrack after the end row (on the next leg) is not this leg's.
    EquatorFlight g(0, 0, TakeOff);
    g.fly(2 * NM, 0, 40);
    g.fly(-500, 0, 10);
    const int32_t forward = g.lastRow() + 1;
    g.fly(2 * NM, 0, 40);
    g.fly(-500, 0, 10);
    g.fly(NM, 0, 20);
    FlightCheckInput both = baseInput();
    both.track = g.rows();
    FlightCheckRun once(both);
    CheckBackTrack(once, 0, 0, 90, forward);
    EXPECT_EQ(once.sheet[5], "1");
    EXPECT_EQ(once.trackRow, forward);

    // The start row past the track: nothing.
    FlightCheckRun past(in);
    past.trackRow = f.lastRow() + 1;
    CheckBackTrack(past, 0, 0, 90, 3);
    EXPECT_EQ(past.sheet[5], "0");
    EXPECT_EQ(past.trackRow, f.lastRow() + 1);

    // A count that is no number: the logged box with the last distance.
    in.sheet[5] = "x";
    FlightCheckRun bad(in);
    CheckBackTrack(bad, 0, 0, 90, 55);
    ASSERT_EQ(bad.messages.size(), 1u);
    EXPECT_EQ(bad.messages[0].title, "frmOtherObservations/CheckBackTrack");
    EXPECT_EQ(bad.messages[0].number, 13);
    EXPECT_FALSE(bad.messages[0].extra.isEmpty());
}

// A full turn on the leg is circling even where the log shows the crew
// flying back for only a moment: logged sparsely, an orbit's courses 090,
// 200, 300, 040, 090 fall back for two seconds but sweep through 360
// degrees. Turned back the way it came, the same courses are no circle.
TEST(CheckBackTrack, CirclingShownByTheCourseSwept)
{
    struct Case {
        std::vector<double> turn;
        const char* counted;
    };
    const Case cases[] = {
        {{200, 300, 40}, "1"},
        {{200, 300, 200}, "0"},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(0, 0, TakeOff);
        heading(f, 90, 10, 300);
        for (double h : c.turn)
            heading(f, h, 1, 300);
        heading(f, 90, 10, 300);
        in.track = f.rows();
        FlightCheckRun run(in);
        run.legStartKey = 2;
        CheckBackTrack(run, 0, 0, 90, f.lastRow() + 1);
        EXPECT_EQ(run.sheet[5], c.counted) << c.turn.back();
    }
}

// ----------------------------------------------------------------- altitudes

namespace {

// A leg of level flight with a run of `runSeconds` points at `runFeet`.
FlightCheckRun altitudeRun(FlightCheckInput& in, int32_t normal, int32_t runFeet, int runSeconds,
                           EquatorFlight* out = nullptr)
{
    EquatorFlight f(0, 0, TakeOff, normal);
    f.fly(1000, 0, 10);
    f.altitude(runFeet).fly(100.0 * runSeconds, 0, runSeconds);
    f.altitude(normal).fly(1000, 0, 10);
    in.track = f.rows();
    if (out)
        *out = f;
    return FlightCheckRun(in);
}

} // namespace

TEST(CheckMaxAlt, LimitDurationAndNewPenalties)
{
    struct Case {
        int32_t feet;
        int seconds;
        int16_t altSec;
        const char* count;
    };
    const Case cases[] = {
        {2100, 30, 5, "0"}, {2101, 30, 5, "1"}, {2101, 5, 5, "0"}, {2101, 6, 5, "1"},
        {2101, 150, 5, "3"}, {2101, 67, 5, "2"}, {2101, 66, 5, "1"}, {2101, 60, 5, "1"}, {2500, 3, 2, "1"},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        in.settings.altSec = c.altSec;
        EquatorFlight f(0, 0, 0);
        FlightCheckRun run = altitudeRun(in, 1500, c.feet, c.seconds, &f);
        run.legStartKey = 2;
        CheckMaxAlt(run, 2000, f.lastRow());
        EXPECT_EQ(run.sheet[3], c.count) << c.feet << " " << c.seconds;
        if (QString(c.count) != "0") {
            EXPECT_TRUE(run.sheet[4].startsWith("Max alt on leg 2 (" + timeOf(f, 12) + ")")) << c.feet;
        }
        EXPECT_EQ(run.trackRow, 1);
        EXPECT_FALSE(run.noAltitude);
    }
}

TEST(CheckMaxAlt, RowsWithoutAltitudeArePassedOver)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(0, 0, 0);
    FlightCheckRun run = altitudeRun(in, 1500, NoAltitude, 30, &f);
    CheckMaxAlt(run, 2000, f.lastRow());
    EXPECT_EQ(run.sheet[3], "0");
    EXPECT_TRUE(run.noAltitude);

    // High points with gaps: the gaps neither count nor close the run.
    FlightCheckInput gaps = baseInput();
    EquatorFlight g(0, 0, TakeOff, 2500);
    g.fly(100, 0, 3).altitude(NoAltitude).fly(100, 0, 3).altitude(2500).fly(100, 0, 3);
    gaps.track = g.rows();
    FlightCheckRun r(gaps);
    CheckMaxAlt(r, 2000, g.lastRow());
    EXPECT_EQ(r.sheet[3], "1");
    EXPECT_TRUE(r.noAltitude);
}

TEST(CheckMinAlt, LimitAndOpenRun)
{
    struct Case {
        int32_t feet;
        int seconds;
        const char* count;
    };
    const Case cases[] = {{1400, 20, "0"}, {1399, 20, "1"}, {1399, 5, "0"}, {1399, 6, "1"}};
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        EquatorFlight f(0, 0, 0);
        FlightCheckRun run = altitudeRun(in, 1600, c.feet, c.seconds, &f);
        run.legStartKey = 4;
        CheckMinAlt(run, 1500, f.lastRow());
        EXPECT_EQ(run.sheet[3], c.count) << c.feet << " " << c.seconds;
        if (QString(c.count) == "1") {
            EXPECT_EQ(run.sheet[4], "Min alt on leg 4 (" + timeOf(f, 12) + ")");
        }
        EXPECT_EQ(run.trackRow, 1);
    }

    // After a violation the run stays open: one point at the limit is
    // skipped, the next low point counts at once.
    FlightCheckInput in = baseInput();
    EquatorFlight f(0, 0, TakeOff, 1000);
    f.fly(100, 0, 7).altitude(1500).fly(10, 0, 1).altitude(1000).fly(10, 0, 1).altitude(1600).fly(100, 0, 5);
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckMinAlt(run, 1500, f.lastRow());
    EXPECT_EQ(run.sheet[3], "2");
    EXPECT_EQ(run.sheet[4].count("\r\n"), 1);

    // The scan stops before the passage row.
    EquatorFlight g(0, 0, TakeOff, 1600);
    g.fly(100, 0, 5).altitude(1000).fly(100, 0, 10);
    in.track = g.rows();
    FlightCheckRun stop(in);
    CheckMinAlt(stop, 1500, 12); // low from row 7: row 11, the last looked at, is 4 s later
    EXPECT_EQ(stop.sheet[3], "0");
    FlightCheckRun go(in);
    CheckMinAlt(go, 1500, 13);
    EXPECT_EQ(go.sheet[3], "1");
}

TEST(CheckWpAlt, PassageRow)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(0, 0, TakeOff, 399);
    f.altitude(400).fly(10, 0, 1).altitude(NoAltitude).fly(10, 0, 1);
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckWpAlt(run, 500, "TP1", 2); // 400 is not below 500 - 100
    EXPECT_EQ(run.sheet[3], "0");
    CheckWpAlt(run, 500, "TP1", 1);
    EXPECT_EQ(run.sheet[3], "1");
    EXPECT_EQ(run.sheet[4], "Below min altitude in TP1");
    EXPECT_FALSE(run.noAltitude);
    CheckWpAlt(run, 500, "TP2", 3);
    EXPECT_TRUE(run.noAltitude);
    EXPECT_EQ(run.sheet[3], "1");
    CheckWpAlt(run, 500, "TP2", 4); // past the track: nothing
    EXPECT_EQ(run.sheet[3], "1");
    EXPECT_TRUE(run.messages.empty());
    // A limit beyond 16 bits.
    CheckWpAlt(run, -32700, "TP2", 1);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].number, 6);
}

// ------------------------------------------------------ arrival and landing

namespace {

CheckDepArrPoint arrival(int sortKey, double eastM, double gate, int altitude = 0, int runway = 9)
{
    CheckDepArrPoint p;
    p.sortKey = sortKey;
    p.runway = int16_t(runway);
    p.latitude = 0;
    p.longitude = -metresToDeg(eastM);
    p.mapTT = 90;
    p.gate = gate;
    p.altitude = int16_t(altitude);
    return p;
}

} // namespace

TEST(CheckArr, GateHalfWidthAndAltitude)
{
    struct Case {
        double northM;
        double gate;
        int altitude;
        int32_t flown;
        const char* answer;
    };
    const Case cases[] = {
        {926.0, 1852, 0, 1000, "Yes"},
        {926.1, 1852, 0, 1000, "No"},
        {462, 925, 0, 1000, "Yes"},      // 925 / 2 rounds to 462 (half to even)
        {462.5, 925, 0, 1000, "No"},
        {0, 1000, 1000, 999, "No"},
        {0, 1000, 0, NoAltitude, "Yes"}, // any altitude, none included
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        in.depArr = {arrival(31, 0, c.gate, c.altitude)};
        EquatorFlight f(-300, c.northM, TakeOff, c.flown);
        f.fly(600, 0, 6);
        in.track = f.rows();
        in.sheet[7] = "";
        FlightCheckRun run(in);
        run.trackRow = 2;
        CheckArr(run);
        EXPECT_EQ(run.sheet[7], c.answer) << c.northM << " " << c.gate;
        EXPECT_EQ(run.trackRow, 2);
    }
}

TEST(CheckArr, EveryPointFromTheSameRow)
{
    FlightCheckInput in = baseInput();
    EquatorFlight f(-300, 100, TakeOff);
    f.fly(3000, 0, 30);
    in.track = f.rows();
    // Listed against the flown order, one for the other runway, one departure point.
    in.depArr = {arrival(33, 500, 400), arrival(32, 2000, 400), arrival(34, 1000, 100, 0, 27), arrival(5, 0, 10)};
    FlightCheckRun run(in);
    CheckArr(run);
    EXPECT_EQ(run.sheet[7], "Yes");

    // The first point crossed outside: "No" and the second is not looked at.
    in.depArr = {arrival(31, 500, 100), arrival(32, 2000, 100, 0)};
    in.depArr[1].gate.reset(); // would fail if it were read
    FlightCheckRun first(in);
    CheckArr(first);
    EXPECT_EQ(first.sheet[7], "No");
    EXPECT_TRUE(first.messages.empty());

    // No arrival point of the landing runway: followed.
    in.depArr = {arrival(31, 500, 100, 0, 27)};
    in.sheet[7] = "No";
    FlightCheckRun none(in);
    CheckArr(none);
    EXPECT_EQ(none.sheet[7], "Yes");
}

TEST(CheckLG, WidthAltitudeAndTimeLimit)
{
    struct Case {
        const char* name;
        int limitOffset;   // limit relative to the crossing second
        bool optAlt;
        int32_t feet;
        const char* answer;
    };
    const Case cases[] = {
        {"at the limit", 0, false, 800, "Yes"},
        {"one second late", -1, false, 800, "No"},
        {"below the gate altitude", 10, true, 499, "No"},
        {"below, altitudes off", 10, false, 499, "Yes"},
        {"no altitude", 10, true, NoAltitude, "Yes"},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        in.options.optAlt = c.optAlt;
        // Crosses the line 600 m beside (outside a 1000 m gate), turns and
        // comes back through it 300 m beside.
        EquatorFlight f(-200, 600, TakeOff + 3600, c.feet);
        f.fly(400, 0, 4);
        f.flyTo(-200, 600, 4);
        f.flyTo(-200, 300, 1);
        f.fly(400, 0, 4);
        in.track = f.rows();
        const int crossing = TakeOff + 3600 + 12;
        in.competitor.lgLimitSecond = crossing + c.limitOffset;
        FlightCheckRun run(in);
        CheckLG(run, 0, 0, 90, 500, 1000);
        EXPECT_EQ(run.sheet[8], c.answer) << c.name;
        EXPECT_EQ(run.trackRow, 13) << c.name;
    }

    // Never crossed: "No", past the track.
    FlightCheckInput in = baseInput();
    EquatorFlight f(-2000, 0, TakeOff);
    f.fly(1000, 0, 10);
    in.track = f.rows();
    in.competitor.lgLimitSecond = 86399;
    FlightCheckRun run(in);
    CheckLG(run, 0, 0, 90, 500, 1000);
    EXPECT_EQ(run.sheet[8], "No");
    EXPECT_EQ(run.trackRow, f.lastRow() + 1);
}

// ---------------------------------------------------------------- CheckDep

TEST(CheckDep, DeparturePointsBetweenGateAndStart)
{
    struct Case {
        const char* name;
        std::vector<CheckDepArrPoint> points;
        const char* before;
        const char* after;
    };
    auto dep = [](int key, double eastM, double gate, int alt = 0, int runway = 9) {
        CheckDepArrPoint p = arrival(key, eastM, gate, alt, runway);
        return p;
    };
    const Case cases[] = {
        {"both passed", {dep(1, 500, 400), dep(2, 1500, 400)}, "Yes", "Yes"},
        {"both passed leave No", {dep(1, 500, 400), dep(2, 1500, 400)}, "No", "No"},
        {"second outside its half gate", {dep(1, 500, 400), dep(2, 1500, 100)}, "Yes", "No"},
        {"100 ft low", {dep(1, 500, 400, 1100)}, "Yes", "No"},
        {"none for the runway, empty", {dep(1, 500, 400, 0, 27)}, "", "No"},
        {"none for the runway, Yes", {}, "Yes", "Yes"},
        {"beyond the rows searched", {dep(1, 2500, 400)}, "Yes", "No"},
    };
    for (const auto& c : cases) {
        FlightCheckInput in = baseInput();
        in.depArr = c.points;
        EquatorFlight f(0, 100, TakeOff);
        f.fly(3000, 0, 30); // 100 m a second, 1000 ft
        in.track = f.rows();
        in.sheet[7] = c.before;
        FlightCheckRun run(in);
        CheckDep(run, 1, 21);
        EXPECT_EQ(run.sheet[7], c.after) << c.name;
        EXPECT_EQ(run.trackRow, 21) << c.name;
    }

    // A point without a gate width: the box, the field kept, the row at its start.
    FlightCheckInput in = baseInput();
    in.depArr = {dep(1, 500, 400)};
    in.depArr[0].gate.reset();
    EquatorFlight f(0, 100, TakeOff);
    f.fly(3000, 0, 30);
    in.track = f.rows();
    FlightCheckRun run(in);
    CheckDep(run, 3, 21);
    EXPECT_EQ(run.sheet[7], "Yes");
    EXPECT_EQ(run.trackRow, 3);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].title, "frmOtherObservations/CheckDep");
}

TEST(TrackCourse, NumbersAndTextsGiveOneCourse)
{
    double d1 = 0, d2 = 0;
    const double texts = CourseDistance(orvane::testsupport::localDecimal("61.50417"), orvane::testsupport::localDecimal("18.08539"), orvane::testsupport::localDecimal("61.51"), orvane::testsupport::localDecimal("18.1"), d1);
    const double numbers = CourseDistance(61.50417, 18.08539, 61.51, 18.1, d2);
    EXPECT_EQ(texts, numbers);
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(CourseDistance(0.0, 0.0, 0.0, 0.0, d2), 0.0);
    EXPECT_EQ(CourseDistance(0.0, 0.0, 1.0, 0.0, d2), 360.0);
}
