#pragma once
// Route computations the route and turning-point windows call: leg
// distances and courses from the coordinates, preliminary checkpoint
// distances, and two counts. What the windows show is handed in as values;
// the question a computation may ask goes through a callback.
#include "navigation/NavDiagnostic.h"
#include <QString>
#include <array>
#include <cstdint>
#include <vector>
#include <functional>

namespace orvane {

// The route window's values these procedures work on.
struct RouteWindowValues {
    int16_t routeNr = 0;         // the route number (txtRoute(0))
    QString mapScaleText;        // the map scale as typed (txtRoute(2)); blanks are ignored
    bool useStartGate = false;   // "Use start gate" yes (optRoute(0))
    bool useLandingGate = false; // "Use landing gate" yes (optRoute(10))
    QString selectedWaypoint;    // the turning point chosen in the waypoint window ("TP2")
};

// Recomputes every leg of the route (WpSortKey 1..9 in order) from the
// coordinates: LegDist (NM) and LegTT (degrees), each to 8 decimals, the
// first point 0 and 0; fills an empty MapLegDist (map mm, 1 decimal) and
// MapTT (whole degrees). A turn above 135° at the turning point chosen in
// the waypoint window asks whether to go on (caller code 6: whether to keep
// the point); No ends the walk and returns False (the legs done so far are
// kept, RouteDist is not stored). Otherwise stores Route.RouteDist (4
// decimals) from the map legs when useMap, else from the calculated legs,
// and returns True. A run-time error changes nothing, returns True and adds
// its box (application title) to `diag`.
bool RouteReload(bool& useMap, int16_t& callerCode, const RouteWindowValues& route,
                 const YesNoQuestion& ask = {}, Diagnostics* diag = nullptr);

// The procedure-turn question RouteReload asks for route points at these
// positions ({latitude, longitude west positive}, WpSortKey 1..9 in order),
// or an empty text when it asks none. An importer settles it before it
// stores anything.
QString procedureTurnQuestion(const std::vector<std::array<double, 2>>& points, const QString& selectedWaypoint,
                              int16_t callerCode = 0);

// Preliminary distance of every secret checkpoint from the start of its leg:
// LegDist (NM, 8 decimals) and LegDistMap (map mm, 1 decimal). Returns true
// when done, with the "Route Info" notice in `diag` (the window then shows
// the checkpoint and waypoint windows); on an error (a leg without its
// waypoint) nothing is changed, the box is in `diag` and the result is false.
bool PrelimDistances(const RouteWindowValues& route, Diagnostics* diag = nullptr);

// Timed route points (Timed = 1, WpSortKey 1..9) plus the start and landing
// gates the window says the route uses. Errors reach the caller.
int16_t CountTimedGates(int16_t routeNr, bool useStartGate, bool useLandingGate);

// Route points (WpSortKey 1..9) that carry a canvas. On an error: 0 and the
// box "modAvFormulas/Calc_CanvasWPs" (logged) in `diag`.
int16_t Calc_CanvasWPs(int16_t routeNr, Diagnostics* diag = nullptr);

// The turn at a point between an incoming and an outgoing course (degrees),
// brought into 0..180 and rounded to one decimal.
double turnAngle(double inCourse, double outCourse);

} // namespace orvane
