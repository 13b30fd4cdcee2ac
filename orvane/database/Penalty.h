#pragma once
// The penalty allowances: the built-in class-0 defaults, filling an empty
// Penalty table with them (Add_Def_Penalty), and loading the table into
// gintPenalty (Load_Penalty, which also sets gbytPenaltyLoaded and
// gbolGateWidthClasses).

#include "database/Database.h"
#include "database/PenaltyTable.h"

#include <array>
#include <cstdint>

namespace orvane {

// The class-0 default of every penalty index 0..81.
const std::array<int16_t, PenaltyTable::IndexCount>& defaultPenalties();

// Fills an empty Penalty table with the class-0 defaults (one transaction);
// a table that has rows is left as it is. Returns true when it filled.
bool Add_Def_Penalty(Database& db);

// What a load gives, before it is put in the globals.
struct PenaltyLoad {
    PenaltyTable table;     // no cells when the table had no rows
    uint8_t loaded = 0;     // 255 when rows were found
    bool gateWidthClasses = false;
};
// Reads the Penalty table for classes 0..highestClass. A class without its
// own row for an index takes the class-0 value; rows outside the bounds are
// ignored. An empty table of a read-only file gives the class-0 defaults.
PenaltyLoad readPenalties(Database& db, int highestClass);

// Fills gintPenalty from the program's database: classes 0..gintHandiClasses
// while handicap classes are in use (gbolOptHandicap), else class 0 only.
// An empty table leaves gintPenalty without cells and gbytPenaltyLoaded 0.
void Load_Penalty();

} // namespace orvane
