#pragma once
// The program-wide state the application shell owns: development mode, the
// recent-files table and the choices its menus make for other windows.
// (The open database, the log, the printer, the version and the date format
// are declared with the shared services in database/Globals.h.)

#include <QString>

#include <array>
#include <cstdint>

namespace orvane {

// True when the program runs from a development installation (its folder
// contains "VB_Program"); set once at start-up.
inline bool gbolDevMode = false;

// The recent-files table: four rows of (key "0".."3", path); row 0 is the
// newest, an empty path an empty row.
using RecentFilesTable = std::array<std::array<QString, 2>, 4>;
inline RecentFilesTable gstrFiles;

// The pentathlon list or timing sheet chosen in the menus: 0 final,
// 1 navigation, 2 swimming, 3 orientation, 4 landing, 5 cross-country.
inline int16_t gintPentKind = 0;

// The route number the route import from the master starts with.
inline int16_t gintImpRouteNr = 0;

} // namespace orvane
