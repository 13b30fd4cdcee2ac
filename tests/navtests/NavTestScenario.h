#pragma once
// The navigation-test scenario the start-list tests share: competition
// runway 09, route 1 SP -> TP1 -> FP (30 NM at 090, then 20 NM at 200), test
// 1 on it with first take-off 09:00 and TimeToRoute 5, DiffStart 5,
// DiffGoal 3, Homerun 10, ReUse 30, and the start list
//   1 A  SE-AAA  90 kt  0/0
//   2 B  SE-BBB 100 kt  360/20
//   3 C  SE-AAA  90 kt  0/0
//   4 D  SE-CCC 120 kt  0/0
#include "support/CompetitionFixture.h"
#include "navtests/StartListTime.h"
#include <QDate>

namespace orvane::testsupport {

inline qint64 hms(int h, int m, int s, int ms = 0)
{
    return ((qint64(h) * 60 + m) * 60 + s) * 1000 + ms;
}

inline void buildNavTestScenario(CompetitionFixture& fx, const QDate& date = QDate(2024, 6, 1))
{
    fx.addCompetition(QStringLiteral("Test Cup"), 9);
    fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("A"), QStringLiteral("SWE"), QStringLiteral("SE-AAA"), 90);
    fx.addCompetitor(2, QStringLiteral("Bo"), QStringLiteral("B"), QStringLiteral("SWE"), QStringLiteral("SE-BBB"), 100);
    fx.addCompetitor(3, QStringLiteral("Cia"), QStringLiteral("C"), QStringLiteral("SWE"), QStringLiteral("SE-AAA"), 90);
    fx.addCompetitor(4, QStringLiteral("Dan"), QStringLiteral("D"), QStringLiteral("SWE"), QStringLiteral("SE-CCC"), 120);
    fx.addRouteRow(1, QStringLiteral("Scenario"));
    fx.addWaypoint(1, 1, QStringLiteral("SP"), 59.0, -18.0);
    fx.addWaypoint(1, 2, QStringLiteral("TP1"), 59.0, -19.0,
                   {{QStringLiteral("LegDist"), 30.0}, {QStringLiteral("LegTT"), 90.0}});
    fx.addWaypoint(1, 9, QStringLiteral("FP"), 58.7, -19.1,
                   {{QStringLiteral("LegDist"), 20.0}, {QStringLiteral("LegTT"), 200.0}});
    fx.addNavTest(1, 1, date, QTime(9, 0),
                  {{QStringLiteral("TimeToRoute"), 5},
                   {QStringLiteral("TimeDiffStart"), 5},
                   {QStringLiteral("TimeDiffGoal"), 3},
                   {QStringLiteral("TimeForHomerun"), 10},
                   {QStringLiteral("TimeForAircraftReUse"), 30}});
    fx.addStartListEntry(1, 1, 1, QTime(), QTime(), 0, 0);
    fx.addStartListEntry(1, 2, 2, QTime(), QTime(), 360, 20);
    fx.addStartListEntry(1, 3, 3, QTime(), QTime(), 0, 0);
    fx.addStartListEntry(1, 4, 4, QTime(), QTime(), 0, 0);
}

} // namespace orvane::testsupport
