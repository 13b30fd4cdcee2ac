#pragma once
// The flight-planning reports of the navigation result window: the detailed
// sheet of one competitor in one test and the ranked list of a test. Both
// score every leg through CalcPlanningLeg and the test's planning wind; the
// sheet pairs the answers with the legs by position and takes the late flags
// of the first answer, the list pairs them by leg number and takes the flags
// of the competitor's last counted answer.
//
//   Diagnostics boxes;
//   std::optional<PlanningSheet> sheet = buildPlanningSheet(db, test, comp, &boxes);
//   showDiagnostics(boxes);                      // in leg order; no sheet after a failed leg
//   if (sheet) show(rptResFlightPlanning(*sheet, competitionName));
//
//   std::optional<PlanningList> list = buildPlanningList(db, test, classChoice, &boxes);

#include "database/MemRecordset.h"
#include "navigation/NavDiagnostic.h"
#include "platform/Report.h"
#include "results/ResultRows.h"

#include <QString>

#include <optional>

namespace orvane {

class Database;

struct PlanningSheet {
    MemRecordset rows;
    QString routeName;
    int navTestNr = 0;   // named in the heading: two tests may fly one route
    QString firstName, surname, aircraftReg;
    QVariant startNr, tas, windDir, windSpeed;
    int handiClass = 0;
    bool handicap = false; // handicap scoring on: the class caption
};

// The sheet, or nothing after a message ("This route has no leg!", the
// missing wind, a leg whose wind is too strong or whose penalty failed; the
// boxes in diag). Run-time errors throw: 3021 without an Order row or a
// planning row, or with more answers than legs; 94 without a TAS or a leg
// time; 11 for a TAS of 0; 6 beyond 16 bits.
std::optional<PlanningSheet> buildPlanningSheet(Database& db, int navTestNr, int compNr, Diagnostics* diag = nullptr);
Report rptResFlightPlanning(const PlanningSheet& sheet, const QString& competition);

struct PlanningList {
    MemRecordset rows; // ranked
    QString routeName;
    int navTestNr = 0;   // named in the heading: two tests may fly one route
};

// The list of the test's competitors in competition with both answers of a
// leg (class as chosen), ranked. A competitor whose legs cannot all be scored
// stands last without a place, "?" in his heading and time columns; the boxes
// are in diag. Nothing after "This route has no leg!". Run-time errors throw
// as the sheet's (a missing planning wind: 94).
std::optional<PlanningList> buildPlanningList(Database& db, int navTestNr, const ClassChoice& classes,
                                              Diagnostics* diag = nullptr);

struct PlanningListCaptions {
    QString competition;
    QString trophy;
    bool preliminary = false;
    ClassChoice classes;
};
Report rptResFlightPlanSummary(PlanningList& list, const PlanningListCaptions& captions);

} // namespace orvane
