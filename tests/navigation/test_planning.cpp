/*
 * Builds the planning penalties up from the single error rules to the total. PenErrTH and
 * PenErrCalcTime turn one heading or time error into points, CalcPlanningLeg derives the official
 * heading and time from wind and air speed and scores a competitor's answers against them, and
 * CountPlanningPen sums the legs, caps the sum and adds the charges for late answers. Failures
 * come back as a zero or empty result together with a Diagnostics entry.
 */
#include "navigation/ModPenaltyCalc.h"
#include "common/OleDate.h"
#include <gtest/gtest.h>

using namespace orvane;

TEST(PlanningPenalty, PenErrTH)
{
    struct Case { double err; int expected; };
    // Defaults: 2 degrees free, 2 points per full degree beyond.
    const Case cases[] = {{0, 0}, {1.9, 0}, {2, 0}, {-2, 0}, {2.9, 0}, {3, 2}, {5, 6}, {-5, 6}, {5.9, 6}, {180, 356}};
    for (const auto& c : cases)
        EXPECT_EQ(PenErrTH(c.err, 2, 2), c.expected) << c.err;
    Diagnostics d;
    EXPECT_EQ(PenErrTH(1e9, 2, 2, &d), 0); // overflow: the box, result 0
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].title, "Error on PenErrTH");
    EXPECT_EQ(d[0].text, "6  Overflow");
    EXPECT_FALSE(d[0].logged);
}

TEST(PlanningPenalty, PenErrCalcTime)
{
    // Unlike the heading rule, this one keeps fractions: 7.5 with 5 free costs 2.5.
    struct Case { double err; double expected; };
    const Case cases[] = {{0, 0}, {4.5, 0}, {5, 0}, {7, 2}, {8, 3}, {-8, 3}, {7.5, 2.5}};
    for (const auto& c : cases)
        EXPECT_EQ(PenErrCalcTime(float(c.err), 5, 1), c.expected) << c.err;
    EXPECT_EQ(*PenErrCalcTime(QVariant(QString("8")), 5, 1), 3.0);
    EXPECT_EQ(*PenErrCalcTime(QVariant(-8), 5, 2), 6.0);
    Diagnostics d;
    // Unreadable input gives an empty result, which callers must tell apart from a penalty of 0.
    EXPECT_FALSE(PenErrCalcTime(QVariant(QString("abc")), 5, 1, &d));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].title, "Error on PenErrCalcTime");
    EXPECT_EQ(d[0].text, "13  Type mismatch");
}

TEST(PlanningPenalty, OneLegWorkedExample)
{
    const PlanningAllowances a;
    // TT 090, TAS 100, wind 360/20, 10 NM: heading 78.463, GS 98.0, 367 s.
    struct Case { double heading; double time; int errTH, penTH, errTime, penTime; };
    const Case cases[] = {
        {80, timeSerial(0, 6, 12), 2, 0, 5, 0},
        {81, timeSerial(0, 6, 14), 2, 0, 7, 2},
        {82, timeSerial(0, 5, 59), 4, 4, -8, 3},
        {75, timeSerial(0, 6, 7), -4, 4, 0, 0},
    };
    // The heading errors fit a difference taken from 78.5 and rounded half to even: 81 gives 2.5
    // and so 2, which is free, while 82 gives 3.5 and so 4, which costs (4 - 2) x 2 = 4. For time,
    // 6:14 is 374 s, 7 s over 367, so 2 s are charged.
    for (const auto& c : cases) {
        const auto leg = CalcPlanningLeg(1, 90, 10, 100, 360, 20, c.heading, c.time, a);
        ASSERT_TRUE(leg);
        EXPECT_NEAR(leg->OfficialHeading, 78.463, 5e-4);
        EXPECT_EQ(leg->OfficialGroundSpeed, 98.0);
        EXPECT_EQ(leg->OfficialSeconds, 367);
        EXPECT_EQ(leg->ErrLegTH, c.errTH) << c.heading;
        EXPECT_EQ(leg->PenaltyLegCH, c.penTH);
        EXPECT_EQ(leg->ErrLegTime, c.errTime);
        EXPECT_EQ(leg->PenaltyLegTime, c.penTime);
    }
    // Tailwind and headwind legs.
    EXPECT_EQ(CalcPlanningLeg(1, 90, 10, 90, 270, 20, 90, 0, a)->OfficialSeconds, 327);
    // 10 NM at 90 - 20 = 70 kt takes 514.3 s.
    EXPECT_EQ(CalcPlanningLeg(1, 90, 10, 90, 90, 20, 90, 0, a)->OfficialSeconds, 514);
}

TEST(PlanningPenalty, LegWithoutGroundSpeedHasNoResult)
{
    const PlanningAllowances a;
    Diagnostics d;
    EXPECT_FALSE(CalcPlanningLeg(1, 90, 10, 100, 0, 150, 90, 0, a, &d)); // crosswind too strong
    EXPECT_FALSE(CalcPlanningLeg(1, 90, 10, 100, 90, 100, 90, 0, a, &d)); // headwind = TAS: GS 0
    // Both refusals add to the same list, so a zero ground speed is reported just like an
    // impossible crosswind.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].text, "Wind speed is too high!");
}

TEST(PlanningPenalty, CapAndLateAnswers)
{
    const PlanningAllowances a;
    auto legs = [](int th, int time) {
        PlanningLeg l;
        l.PenaltyLegCH = int16_t(th);
        l.PenaltyLegTime = int16_t(time);
        return std::vector<PlanningLeg>{l};
    };
    PlanningPen p = CountPlanningPen(legs(150, 100), 0, 0, a);
    EXPECT_EQ(p.PenCalcTot, 200);
    EXPECT_TRUE(p.MaxApplied);
    // The cap covers only the leg penalties. 150 + 100 is cut to 200 first, then the late charges
    // of 50 and 100 go on top, so the total can reach 350.
    EXPECT_EQ(CountPlanningPen(legs(150, 100), 1, 0, a).PenTot, 250);
    EXPECT_EQ(CountPlanningPen(legs(150, 100), 1, 1, a).PenTot, 350);
    p = CountPlanningPen(legs(100, 100), 0, 0, a);
    EXPECT_EQ(p.PenCalcTot, 200);
    // A sum of exactly 200 is within the cap, so MaxApplied stays false.
    EXPECT_FALSE(p.MaxApplied);
    EXPECT_EQ(CountPlanningPen(legs(0, 0), 1, 0, a).PenTot, 50);
    EXPECT_EQ(CountPlanningPen(legs(0, 0), 0, 1, a).PenTot, 100);
    EXPECT_EQ(CountPlanningPen(legs(0, 0), 1, 1, a).PenTot, 150);
    p = CountPlanningPen(legs(6, 3), 0, 0, a);
    EXPECT_EQ(p.PenTH, 6);
    EXPECT_EQ(p.PenTime, 3);
    EXPECT_EQ(p.PenTot, 9);
}
