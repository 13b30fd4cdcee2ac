#pragma once
// The pentathlon's navigation penalty of one competitor in one test, in its
// four parts: timing (from the logged track), planning (the flight-planning
// answers), other observations and target observations. CountNav turns the
// parts into points; the navigation result list prints them. Both compute
// them here, each through its own test context (CountNav compares the gate
// in double precision, the list in single precision).
//
//   FlightTimingContext test(navTestNr, pentNavTimingOptions(false));
//   PentNavParts parts = evaluatePentNav(test, compNr);
//   showDiagnostics(parts.boxes);
//   if (!parts.ended && parts.timing && parts.planning) ...
//
// Every allowance is read at class 0 but the time tolerance and rate, which
// come from the competitor's class.

#include "judging/ObservationPenalty.h"
#include "navigation/FlightTiming.h"
#include "navigation/ModPenaltyCalc.h"
#include "pentathlon/modPentathlon.h"

#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

struct PentNavParts {
    // A box or a run-time error ended the computation: no part is valid.
    bool ended = false;
    // None when a leg could not be flown under the competitor's wind.
    std::optional<qint32> timing;
    std::vector<TimingRow> timingRows;  // the checkpoint list, sorted by leg and distance
    bool planningAnswers = false;
    // None when a leg could not be flown under the planning wind; 0 without answers.
    std::optional<qint32> planning;
    std::vector<PlanningLeg> planningLegs;
    // The legs of the route without his answer: the planning is not
    // evaluated, and the list names them (one box for all its crews).
    QList<int> planningLegsWithoutAnswer;
    OtherPenalty other;
    TargetPenalty targets;
    // False for a crew without a track in the test: he did not fly it, and
    // his observations are those every result list charges him with
    // (chargedObservations).
    bool flown = true;
    Diagnostics boxes;  // in the order they are shown
};

// The timing options of the pentathlon: gate compared in single precision
// for the navigation list, double for CountNav.
TimingOptions pentNavTimingOptions(bool singlePrecisionGate);

// The parts of one competitor in the test of the context. A run-time error
// gives the error box ("number  description", no icon) under `errorTitle`.
PentNavParts evaluatePentNav(FlightTimingContext& test, int16_t compNr,
                             const QString& errorTitle = kCountNavTitle);

// Whether the test's route has a leg (at least two of its points 1 to 9);
// else the box "This route has no leg!".
bool pentRouteHasLeg(int16_t navTestNr);
Diagnostic pentNoLegBox();

// The navigation points of a penalty total: 1100 - 0.35 x total, at least
// 300; a crew who did not fly the test has the points of a discipline not
// entered (kPentNotEnteredPoints), whatever he is charged, so he never gets
// more than a crew who flew.
int16_t pentNavPoints(const PentNavParts& parts, double total);

// The navigation points: the four parts added in 16 bits (9999 for the
// target or other observations without rows) and 1100 - 0.35 x total,
// at least 300. The empty text when the computation ended or a part was not
// evaluated; "300" with notFlown for a crew who did not fly the test.
PentPoints CountNav(int16_t compNr, int16_t navTestNr);
PentPoints CountNav(FlightTimingContext& test, int16_t compNr);

} // namespace orvane
