#pragma once
// The competition of the target observation tests.

#include "support/CompetitionFixture.h"
#include "support/EquatorFlight.h"


namespace orvane::test {

// The day of the first test; tests that want it "today" fix the clock on it.
inline QDate observationDay() { return QDate(2024, 6, 1); }

// Test 1 on route 1 "North" (observationDay): SP, TP1, TP2, FP with canvas
// marks on all but TP2; canvases 1, 2, -3; photos 4, 1, 2 (photo 4 first on
// the legs). Test 2 on route 2 "South" a day later: SP and FP, both marked, no
// canvas or photo. Route 3 has no distance: its test 3 is not listed.
// Start lists: test 1 Bo Ek (1), Anna Berg (2); test 2 Anna Berg, Cid Alm.
inline void buildTargetCompetition(testsupport::CompetitionFixture& fx)
{
    fx.addCompetition();
    fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"));
    fx.addCompetitor(2, QStringLiteral("Bo"), QStringLiteral("Ek"));
    fx.addCompetitor(3, QStringLiteral("Cid"), QStringLiteral("Alm"));
    auto mark = [](const char* m) { return QVariantMap{{QStringLiteral("Canvas"), QString::fromLatin1(m)}}; };
    fx.addRouteRow(1, QStringLiteral("North"), 250000, {{QStringLiteral("RouteDist"), 40.0}});
    fx.addWaypoint(1, 1, QStringLiteral("SP"), 59.0, -18.0, mark("A"));
    fx.addWaypoint(1, 2, QStringLiteral("TP1"), 59.2, -18.0, mark("B"));
    fx.addWaypoint(1, 3, QStringLiteral("TP2"), 59.2, -18.3, mark(" "));
    fx.addWaypoint(1, 9, QStringLiteral("FP"), 59.0, -18.3, mark("C"));
    fx.addCanvas(1, 1, 2.0, QStringLiteral("D"), 1);
    fx.addCanvas(1, 2, 1.0, QStringLiteral("E"), 2);
    fx.addCanvas(1, 3, 1.0, QStringLiteral("F"), -3);
    fx.addPhoto(1, 1, 4, 1.0, 1);
    fx.addPhoto(1, 2, 1, 3.0, 2);
    fx.addPhoto(1, 3, 2, 1.0, 3);
    fx.addRouteRow(2, QStringLiteral("South"), 250000, {{QStringLiteral("RouteDist"), 20.0}});
    fx.addWaypoint(2, 1, QStringLiteral("SP"), 58.0, -17.0, mark("G"));
    fx.addWaypoint(2, 9, QStringLiteral("FP"), 58.2, -17.0, mark("H"));
    fx.addRouteRow(3, QStringLiteral("Draft"), 250000);
    fx.addWaypoint(3, 1, QStringLiteral("SP"), 58.0, -17.0);
    fx.addNavTest(1, 1, observationDay());
    fx.addNavTest(2, 2, observationDay().addDays(1));
    fx.addNavTest(3, 3, observationDay());
    fx.addStartListEntry(1, 2, 1, QTime(10, 0));
    fx.addStartListEntry(1, 1, 2, QTime(10, 5));
    fx.addStartListEntry(2, 1, 1, QTime(11, 0));
    fx.addStartListEntry(2, 3, 2, QTime(11, 5));
    fx.addStartListEntry(3, 1, 1, QTime(12, 0));
    fx.reconnect();
}

} // namespace orvane::test
