#pragma once
// The program-wide values windows of several areas share: set at start-up,
// by the menus or by one window for the window it opens next.
// (The open database and the other values of the shared services are in
// database/Globals.h.)

#include <cstdint>

namespace orvane {

// True when the program runs from a development installation (its folder
// contains "VB_Program"); set once at start-up.
inline bool gbolDevMode = false;

// The pentathlon list or timing sheet chosen in the menus: 0 final,
// 1 navigation, 2 swimming, 3 orientation, 4 landing, 5 cross-country.
inline int16_t gintPentKind = 0;

// The route number the route import from the master starts with.
inline int16_t gintImpRouteNr = 0;

} // namespace orvane
