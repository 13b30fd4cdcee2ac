#pragma once
// The meteorological handouts of a navigation test, UI-free: the planning
// wind poster "Meteorological Conditions for Flight Planning" and the list of
// every competitor's wind "Meteorological Conditions".
//
//   PlanningWind wind = readPlanningWind(navTestNr);   // as stored now; 94 when one value is empty
//   Report poster = rptMetFlightPlanning(routeName, wind);
//   Report list = rptMetrology(readWindRows(navTestNr), routeName, wind);

#include "platform/Report.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace orvane {

struct PlanningWind {
    int dir = 0, speed = 0;
};
// The test's CalcWindDir and CalcWindSpeed read now; a test that is gone
// gives 0 / 0, an empty value raises 94.
PlanningWind readPlanningWind(int navTestNr);

// "270° / 15 kt"; an empty value leaves its place empty ("° / 15 kt").
QString windText(const QVariant& dir, const QVariant& speed);

struct WindRow {
    QVariant startNr;
    QString firstName, surname;
    QVariant windDir, windSpeed;
};
// The start list of the test by StartNr, in competition or not.
std::vector<WindRow> readWindRows(int navTestNr);

Report rptMetFlightPlanning(const QString& routeName, const PlanningWind& wind);
Report rptMetrology(const std::vector<WindRow>& rows, const QString& routeName, const PlanningWind& wind);

} // namespace orvane
