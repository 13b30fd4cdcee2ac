#pragma once
// A competition file of a shared competition for the results tests: runway
// 09, the competitors given, route 1 "R1" of three legs and tests 1 and 2 on
// it, dated 2026-05-01, each competitor on their start lists taking off at
// 10:00 and due at the finish point at 11:00 (the flight window a copied
// track point must lie in, with the widest margins the minute boxes take:
// 8 April 15:53 to 24 May 05:07).
#include "common/DateText.h"
#include "support/CompetitionFixture.h"

#include <QDateTime>

#include <functional>
#include <initializer_list>
#include <vector>

namespace orvane::testsupport {

// The points of route 1 for `legs` legs: SP, TP1 ... and FP, a tenth of a
// degree apart, in place of those it had.
inline void addRouteLegs(CompetitionFixture& fx, int legs)
{
    fx.db().execute(QStringLiteral("DELETE FROM Waypoint WHERE RouteNr = 1"));
    fx.addWaypoint(1, 1, QStringLiteral("SP"), 59.0, -18.0);
    for (int tp = 1; tp < legs; ++tp)
        fx.addWaypoint(1, tp + 1, QStringLiteral("TP%1").arg(tp), 59.0 + 0.1 * tp, -18.0 - 0.1 * (tp % 2));
    fx.addWaypoint(1, 9, QStringLiteral("FP"), 59.0 + 0.1 * legs, -18.2);
}

inline void sharedCompetition(CompetitionFixture& fx, const QString& name, std::initializer_list<int> competitors)
{
    fx.addCompetition(name, 9);
    for (int c : competitors)
        fx.addCompetitor(c, QStringLiteral("F%1").arg(c), QStringLiteral("S"));
    fx.addRouteRow(1, QStringLiteral("R1"));
    addRouteLegs(fx, 3);
    for (int test : {1, 2}) {
        fx.addNavTest(test, 1, QDate(2026, 5, 1));
        int startNr = 0;
        for (int c : competitors)
            fx.addStartListEntry(test, c, ++startNr, QTime(10, 0), QTime(11, 0));
    }
}

// Rows of the master that the rules of the file written refuse, and how the
// refusal names them: a track point a month before the flight (1 April,
// 10:30: outside even the widest window) and a planning answer to `leg`, a
// leg the route of 3 legs lacks.
struct RefusedRowCase {
    const char* what;
    std::function<void(CompetitionFixture&)> bad;
    QString named;
};
inline std::vector<RefusedRowCase> refusedRowCases(int leg)
{
    return {
        {"a track point on 1 April",
         [](CompetitionFixture& m) { m.addTrackPoint(1, 1, QDateTime(QDate(2026, 4, 1), QTime(10, 30), Qt::UTC), 59, 18); },
         QStringLiteral("its Track row of test 1, competitor 1 is refused: the point at %1 10:30:00 lies outside the "
                        "crew's flight window in test 1, %2 15:53:00 to %3 05:07:00")
             .arg(shownDate(QDate(2026, 4, 1)), shownDate(QDate(2026, 4, 8)), shownDate(QDate(2026, 5, 24)))},
        {"a planning answer to a leg the route lacks",
         [leg](CompetitionFixture& m) { m.addPlanningAnswer(1, 1, leg, 90, QTime(0, 10, 0)); },
         QStringLiteral("its GroundRes row of test 1, competitor 1, leg %1 is refused: Leg %1 is no leg of the test's "
                        "route, which has 3 legs (1 to 3)")
             .arg(leg)},
    };
}

} // namespace orvane::testsupport
