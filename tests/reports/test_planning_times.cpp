// The planning timeline: the typed minutes read leniently, the allowances
// 77 and 79, times folded into a day, the handicap classes' own minutes and
// marks with their order, and the report's page text.
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "reports/PlanningTimes.h"
#include "support/CompetitionFixture.h"
#include "support/ReportFixture.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// The loop includes the class number passed in, so defaults(2) fills classes 0, 1 and 2. All
// classes start equal; a test sets one apart by changing a value afterwards.
void defaults(int classes = 0)
{
    gintPenalty.resize(classes);
    for (int c = 0; c <= classes; ++c) {
        gintPenalty.set(77, c, 30);
        gintPenalty.set(78, c, 60);
        gintPenalty.set(79, c, 15);
    }
}

PlanningRow at(int h, int m, int startNr = 1, int handiClass = 0)
{
    PlanningRow r;
    r.startNr = startNr;
    r.firstName = "Anna";
    r.surname = QString("S%1").arg(startNr);
    r.handiClass = handiClass;
    // The time is a fraction of a day: 10:00 is 600 / 1440, about 0.4167.
    r.toTime = (h * 60 + m) / 1440.0;
    return r;
}

} // namespace

TEST(PlanningTimes, Timeline)
{
    defaults();
    EXPECT_EQ(defaultPlanningMinutes(), 75);
    // Planning starts the typed minutes before takeoff, calculation follows 30 minutes later
    // (allowance 77), and the room is left 15 minutes before takeoff (79) whatever was typed.
    // Empty or non-numeric text counts as 0 minutes, so planning falls on the takeoff time itself.
    // A takeoff at 00:30 less 75 minutes is -45, which wraps to 23:15.
    struct { const char* typed; int h, m; const char* plan; const char* calc; const char* leave; } rows[] = {
        {"75", 10, 0, "08:45:00", "09:15:00", "09:45:00"},
        {"90", 10, 0, "08:30:00", "09:00:00", "09:45:00"},
        {"", 10, 0, "10:00:00", "10:30:00", "09:45:00"},
        {"abc", 10, 0, "10:00:00", "10:30:00", "09:45:00"},
        {"7.5", 10, 0, "09:52:30", "10:22:30", "09:45:00"},
        {"75", 0, 30, "23:15:00", "23:45:00", "00:15:00"},
    };
    for (const auto& r : rows) {
        const PlanningTimes t = planningTimes(at(r.h, r.m), plainValue(r.typed), false);
        EXPECT_EQ(t.planning, r.plan) << r.typed;
        EXPECT_EQ(t.calculation, r.calc) << r.typed;
        EXPECT_EQ(t.leaveRoom, r.leave) << r.typed;
        EXPECT_FALSE(t.starPlan || t.starMap || t.starRoom);
    }
    PlanningRow none = at(10, 0);
    none.toTime = QVariant();
    EXPECT_TRUE(planningTimes(none, 75, false).planning.isEmpty());
    gintPenalty.clear();
}

TEST(PlanningTimes, HandicapClassesAndReport)
{
    defaults(2);
    gintPenalty.set(78, 2, 80); // class 2: 95 minutes, room time differs
    const std::vector<PlanningRow> rows{at(10, 0, 1, 0), at(10, 10, 2, 2), at(10, 20, 3, 1)};
    // With the handicap flag on, class 2's own 80 + 15 = 95 minutes replace the 75 passed in:
    // 10:10 becomes 08:35. Allowance 77 is unchanged, so the map time gets no star.
    const PlanningTimes t = planningTimes(rows[1], 75, true);
    EXPECT_EQ(t.planning, "08:35:00");
    EXPECT_TRUE(t.starRoom && t.starPlan && !t.starMap);
    const Report pageReport = rptOrderTimes(rows, "Alpha", 75, true);
    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole
    const QString page = pageReport.layout().pageText(0);
    EXPECT_TRUE(page.contains("Start of Planning and Takeoff Times, Route Alpha")) << page.toStdString();
    EXPECT_TRUE(page.contains("Times with * is handicap related"));
    EXPECT_LT(page.indexOf("Anna S2"), page.indexOf("Anna S1")); // earlier planning start first
    const Report plainReport = rptOrderTimes(rows, "Alpha", 75, false);
    EXPECT_EQ(cutTexts(plainReport), "");   // every text whole
    const QString plain = plainReport.layout().pageText(0);
    // With the flag off everyone gets 75 minutes, so S1 at 08:45 precedes S2 at 08:55.
    EXPECT_LT(plain.indexOf("Anna S1"), plain.indexOf("Anna S2"));
    EXPECT_FALSE(plain.contains("Times with *"));
    EXPECT_FALSE(plain.contains('*'));
    gintPenalty.clear();

    testsupport::CompetitionFixture fx;
    fx.addRouteRow(1, "Alpha", 200000);
    fx.addNavTest(1, 1);
    EXPECT_THROW(readPlanningRows(1), Error);
}
