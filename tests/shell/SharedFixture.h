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

} // namespace orvane::testsupport
