#pragma once
// The flight-planning error penalties of one leg, and the planning penalty of
// one competitor in one test.
#include "navigation/NavDiagnostic.h"
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

// Planning allowances of one handicap class (indexes 0 to 5 and 7).
struct PlanningAllowances {
    int headingLimit = 2;    // 0: degrees without penalty
    int perDegree = 2;       // 1: points per full degree beyond
    int timeLimit = 5;       // 2: seconds without penalty
    int perSecond = 1;       // 3: points per second beyond
    int maxCalc = 200;       // 4: cap of the heading and time penalties of a test
    int lateFlightPlan = 50; // 5: flight plan delivered late
    int lateLeaveRoom = 100; // 7: planning room left late
};

// Heading penalty: 0 when |err| is below the limit, else points per degree ×
// (whole degrees of |err| − limit). A failure gives 0 and, when `diag` is
// given, the "Error on PenErrTH" box (not logged).
int16_t PenErrTH(double headingError, int limit, int perDegree, Diagnostics* diag = nullptr);

// Time penalty: 0 when |err| is below the limit, else points per second ×
// (|err| − limit), not truncated. The error may be a number or a text
// holding one; a failure gives an empty result and the "Error on
// PenErrCalcTime" box (not logged).
std::optional<double> PenErrCalcTime(const QVariant& timeError, int limit, int perSecond,
                                     Diagnostics* diag = nullptr);
double PenErrCalcTime(float timeError, int limit, int perSecond);

// The result of one leg.
struct PlanningLeg {
    int16_t LegNr = 0;
    double OfficialHeading = 0;      // degrees, full precision
    double OfficialGroundSpeed = 0;  // knots, one decimal
    int32_t OfficialSeconds = 0;
    int16_t ErrLegTH = 0;            // whole degrees, clockwise positive
    int32_t ErrLegTime = 0;          // seconds, longer answer positive
    int16_t PenaltyLegCH = 0;
    int16_t PenaltyLegTime = 0;
};

// The result of one competitor.
struct PlanningPen {
    int16_t PenTH = 0;
    int16_t PenTime = 0;
    int16_t PenCalcTot = 0;
    bool MaxApplied = false;
    int16_t PenDelCalc = 0;
    int16_t PenLeaveRoom = 0;
    int16_t PenTot = 0;
};

// One leg: official heading and time from the wind triangle (no procedure-
// turn allowance), the competitor's errors and the leg's penalties at the
// given allowances. The answered time is a day fraction. Empty (with the
// "Wind speed is too high!" diagnostic) when the wind triangle has no
// solution or the ground speed is not above 0.
std::optional<PlanningLeg> CalcPlanningLeg(int16_t legNr, double trueTrack, double distNM,
                                           double tas, double windDir, double windSpeed,
                                           double answeredHeading, double answeredTime,
                                           const PlanningAllowances& a,
                                           Diagnostics* diag = nullptr);

// Sums the legs, caps the sum at allowance 4 (a sum equal to it is not
// capped) and adds the late flight plan and late leaving of the planning
// room (each 0 or 1) after the cap. `capAllowances` give indexes 4, 5 and 7
// (some result lists read them at class 0).
PlanningPen CountPlanningPen(const std::vector<PlanningLeg>& legs, int optFlightPlan,
                             int optLeaveRoom, const PlanningAllowances& capAllowances);

} // namespace orvane
