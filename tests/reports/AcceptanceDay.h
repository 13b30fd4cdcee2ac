#pragma once
// The day the print-window tests prepare: competition "Spring Cup" on
// runway 27; route "Alpha" at 1:200 000 with SG (-1, runway 27), SP, TP1,
// TP2, FP and LG (10), legs measured on the map (10 NM east, 10 NM south,
// 20 NM west) and two checkpoints on leg 2 (5 and 7.5 NM); test 1 of today
// with TimeToRoute 5, TimeToLG 3, TimeForHomerun 15; three competitors
// (TAS 90, 100, 90; wind 270°/10 kt) taking off at 10:00, 10:06 and 10:12,
// finishing at 10:47:30, 10:53:30 and 10:59:30.
#include "support/CompetitionFixture.h"

#include <QDate>
#include <QTime>

inline void buildAcceptanceDay(orvane::testsupport::CompetitionFixture& fx)
{
    fx.addCompetition("Spring Cup", 27);
    fx.addCompetitor(1, "Anna", "Berg", "SWE", "SE-AAA", 90);
    fx.addCompetitor(2, "Bo", "Dahl", "NOR", "SE-BBB", 100);
    fx.addCompetitor(3, "Cecilia", "Ek", "DEN", "SE-CCC", 90);
    fx.addRouteRow(1, "Alpha", 200000, {{"RouteDist", 40.0}});
    fx.addWaypoint(1, -1, "SG", 59.0, -18.0, {{"LegTT", 27}});
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0);
    fx.addWaypoint(1, 2, "TP1", 59.0, -18.3, {{"MapLegDist", 92.6}, {"MapTT", 90}});
    fx.addWaypoint(1, 3, "TP2", 58.83, -18.3, {{"MapLegDist", 92.6}, {"MapTT", 180}});
    fx.addWaypoint(1, 9, "FP", 58.83, -17.7, {{"MapLegDist", 185.2}, {"MapTT", 270}});
    fx.addWaypoint(1, 10, "LG", 59.0, -18.0, {{"LegTT", 27}});
    fx.addSecretCp(1, 2, 1, 58.91, -18.3, 5.0, 46.3);
    fx.addSecretCp(1, 2, 2, 58.87, -18.3, 7.5, 69.45);
    fx.addNavTest(1, 1, QDate::currentDate(), QTime(10, 0),
                  {{"TimeToRoute", 5}, {"TimeToLG", 3}, {"TimeForHomerun", 15}});
    fx.addStartListEntry(1, 1, 1, QTime(10, 0), QTime(10, 47, 30), 270, 10);
    fx.addStartListEntry(1, 2, 2, QTime(10, 6), QTime(10, 53, 30), 270, 10);
    fx.addStartListEntry(1, 3, 3, QTime(10, 12), QTime(10, 59, 30), 270, 10);
}
