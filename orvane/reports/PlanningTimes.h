#pragma once
// The planning timeline of a navigation test's competitors, UI-free: start
// of planning, hand-back of the calculation, leaving the planning room and
// take-off, with the handicap marks, and the report "Planning and Takeoff
// Times".
//
//   std::vector<PlanningRow> rows = readPlanningRows(navTestNr);      // by take-off time; 3021 when empty
//   Report rpt = rptOrderTimes(rows, routeName, plainValue(txtPrint->text()), gbolHandicap);

#include "platform/Report.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace orvane {

struct PlanningRow {
    int startNr = 0;
    QString firstName, surname, country, aircraftReg;
    QVariant tas;
    int handiClass = 0;
    QVariant toTime; // Automation date, Null when not set
    QVariant date;   // the test's date
};

// The start list of a test by take-off time; a test without rows raises 3021.
std::vector<PlanningRow> readPlanningRows(int navTestNr);

// Class 0's planning minutes: allowances 78 + 79.
int defaultPlanningMinutes();

struct PlanningTimes {
    QString planning, calculation, leaveRoom, takeOff; // "hh:mm:ss", empty without a take-off time
    bool starPlan = false, starMap = false, starRoom = false;
    double planningDays = 0; // for the handicap order
};
// The timeline of one row: minutes m before take-off (while handicap scoring
// is on, the class's 78 + 79 instead).
PlanningTimes planningTimes(const PlanningRow& row, double minutes, bool handicap);

// "Planning and Takeoff Times" (left margin 1300).
Report rptOrderTimes(const std::vector<PlanningRow>& rows, const QString& routeName, double minutes,
                     bool handicap);

} // namespace orvane
