#pragma once
// The program-wide state of the route windows: the observation check of the
// shown route, the two time-check warning flags and the checkpoint-distance
// option of the shown route. (The route the import from another competition
// copies into, gintImpRouteNr, is in ui/WindowGlobals.h.)

namespace orvane {

// True when the shown route counted no observation its target edits could touch.
inline bool gbolNoObs = false;
// The spacing warning was shown; cleared when a route is shown or a point or
// checkpoint is stored, so the warning may come again.
inline bool gbolTimeDistWarned = false;
// The too-many warning may be shown in this drawing.
inline bool gbolTimeCountWarn = false;
// The shown route's secret-checkpoint distances are measured on the map.
inline bool gbolOptSCsDist = false;

} // namespace orvane
