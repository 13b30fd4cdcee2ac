#pragma once
// The timing evaluation of one competitor in one navigation test, read from
// the program's database.
#include "navigation/TimingEngine.h"
#include <cstdint>

namespace orvane {

// Reads the start-list row, the competitor, the route, the checkpoints, the
// track and the allowances, and evaluates. A run-time error gives status
// Error and the error box titled "errorObject/errorProcedure" (logged).
TimingInput LoadFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options);
TimingResult EvaluateFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options,
                                  const QString& errorObject = QStringLiteral("modAvFormulas"),
                                  const QString& errorProcedure = QStringLiteral("CountTimePen_New"));

// The competitor's total timing penalty in the test as text, with the given
// gate half width (NM) at every gate. "" when the flight could not be
// evaluated: callers read "" as "not evaluated", never as 0. The boxes to
// show (missing wind, missing map leg, wind too strong, unapproved track,
// run-time error) are added to `diag`.
QString CountTimePen_New(int16_t navTestNr, int16_t compNr, float gateHalfWidth, Diagnostics* diag = nullptr);

} // namespace orvane
