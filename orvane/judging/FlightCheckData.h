#pragma once
// Reads what the flight check of one competitor in one test needs from a
// competition: the test's route (read when the test is chosen and kept by the
// caller, so a competitor is always checked against his own test's route),
// the competitor's start-list row and track, and the check settings.
//
//   CheckRouteData route = loadCheckRoute(gcnnDatabase, navTestNr);
//   CheckFlightData flight = loadCheckFlight(gcnnDatabase, navTestNr, compNr, route.options.optLG, gintPenalty);
//   FlightCheckInput in = flightCheckInput(route, flight, readCheckSettings(gcnnDatabase), sheet);
//
// Every read throws orvane::Error; nothing is shown.

#include "judging/FlightCheck.h"

namespace orvane {

class Database;
class PenaltyTable;

struct CheckRouteData {
    int16_t navTestNr = 0;
    int16_t routeNr = 0;
    std::vector<CheckRoutePoint> points;   // WpSortKey order
    CheckRouteOptions options;
    std::vector<CheckDepArrPoint> depArr;
};

// The test's route points, its options and its departure and arrival points.
// A schema older than 2.7.5 has no waypoint-only or maximum-altitude option
// (both false) and no maximum altitudes; one older than 2.7.0 no minimum
// altitudes and no DepArr table. A test whose route has no points throws 3021.
CheckRouteData loadCheckRoute(Database& db, int navTestNr, const QString& dbVersion);
CheckRouteData loadCheckRoute(Database& db, int navTestNr);  // the open file's schema version

struct CheckFlightData {
    CheckCompetitor competitor;
    std::vector<CheckTrackRow> track;      // time order; altitude 0 read as none
    int16_t handiClass = 0;                // the class the competitor is scored at
};

// The competitor's start-list row (runways "0#", take-off time, landing-gate
// limit when the route has a landing gate and the track has rows), name,
// take-off allowance at his class, and track. A competitor without a
// start-list row throws 3021; a take-off time that is not set throws 94.
CheckFlightData loadCheckFlight(Database& db, int navTestNr, int compNr, bool optLG, const PenaltyTable& penalties);

// Whether the competitor's start-list row of the test holds a take-off time
// (neither Null nor the 0 of cleared times): the flight check starts from it.
bool hasTakeOffTime(Database& db, int navTestNr, int compNr);

// The thresholds of section Properties (Circling, AltFt, AltSec, TimeNewPen,
// each read as a whole number: a setting that is no number throws 13), the
// size of the notes, the schema version and the departure and arrival flags
// of the open competition.
CheckSettings readCheckSettings(Database& db);

FlightCheckInput flightCheckInput(const CheckRouteData& route, const CheckFlightData& flight,
                                  const CheckSettings& settings, const ObservationSheet& sheet);

} // namespace orvane
