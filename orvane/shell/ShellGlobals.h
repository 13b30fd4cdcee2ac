#pragma once
// The program-wide state the application shell owns: the recent-files table.
// (The open database, the log, the printer, the version and the date format
// are declared with the shared services in database/Globals.h; development
// mode and the choices the menus make for other windows in ui/WindowGlobals.h.)

#include <QString>

#include <array>

namespace orvane {

// The recent-files table: four rows of (key "0".."3", path); row 0 is the
// newest, an empty path an empty row.
using RecentFilesTable = std::array<std::array<QString, 2>, 4>;
inline RecentFilesTable gstrFiles;

} // namespace orvane
