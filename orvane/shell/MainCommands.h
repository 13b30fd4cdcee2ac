#pragma once
// The menu commands of the windows: one line per menu item in
// shell/MainCommands.cpp, the item's objectName and what it runs. The main
// window registers every line at start; an item without a line stays
// disabled. To give a new window its menu item, add its line there:
//
//   {"mnuDataCompetitors", [] { frmCompetitor::open(); }},

#include <span>

namespace orvane {

struct MainCommand {
    const char* action;   // the menu item's objectName
    void (*run)();
};

// The table, in menu order.
std::span<const MainCommand> mainCommands();

// Makes the keys of windows that open windows of other areas live (the
// route windows' Print keys); the main window calls it at start.
void registerWindowOpeners();

} // namespace orvane
