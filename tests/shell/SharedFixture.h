#pragma once
// A competition file of a shared competition for the results tests: runway
// 09, the competitors given, route 1 "R1" and tests 1 and 2 on it.
#include "support/CompetitionFixture.h"

#include <initializer_list>

namespace orvane::testsupport {

inline void sharedCompetition(CompetitionFixture& fx, const QString& name, std::initializer_list<int> competitors)
{
    fx.addCompetition(name, 9);
    for (int c : competitors)
        fx.addCompetitor(c, QStringLiteral("F%1").arg(c), QStringLiteral("S"));
    fx.addRouteRow(1, QStringLiteral("R1"));
    fx.addNavTest(1, 1);
    fx.addNavTest(2, 1);
}

// The points of route 1 for `legs` legs: SP, TP1 ... and FP, a tenth of a
// degree apart.
inline void addRouteLegs(CompetitionFixture& fx, int legs)
{
    fx.addWaypoint(1, 1, QStringLiteral("SP"), 59.0, -18.0);
    for (int tp = 1; tp < legs; ++tp)
        fx.addWaypoint(1, tp + 1, QStringLiteral("TP%1").arg(tp), 59.0 + 0.1 * tp, -18.0 - 0.1 * (tp % 2));
    fx.addWaypoint(1, 9, QStringLiteral("FP"), 59.0 + 0.1 * legs, -18.2);
}

} // namespace orvane::testsupport
