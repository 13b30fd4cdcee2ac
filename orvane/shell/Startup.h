#pragma once
// The start of the program (modRegistry.Main): the per-user folder, the day's
// log when logging is on, the development-installation rule, and the main
// window.

#include <QString>

namespace orvane {

class MainOrvane;

// Whether the program runs from a development installation: its folder
// contains "VB_Program" (letter case counts).
bool isDevelopmentFolder(const QString& programFolder);

// Runs once when the program starts; returns the main window it shows (the
// caller owns it), or nullptr when the start failed.
MainOrvane* Main();

} // namespace orvane
