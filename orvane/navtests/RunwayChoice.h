#pragma once
// Take-off and landing runway of every competitor of a test: the end of the
// competition runway that faces into the competitor's own wind.
#include <optional>
#include <vector>

namespace orvane {

class Database;

struct RunwayRow {
    int compNr = 0;
    std::optional<int> windDir;
};

struct RunwayOfRow {
    int compNr = 0;
    int runway = 0;
};

// Throws Error 94 for a Null competition runway or wind direction.
std::vector<RunwayOfRow> chooseRunways(const std::optional<int>& competitionRunway,
                                       const std::vector<RunwayRow>& rows);

// Reads the competition runway (Error 3021 without a Competition row) and the
// test's start list, and stores StartRW = LandingRw for every row in one
// transaction; a failure stores nothing.
void CalcRW(Database& db, int navTestNr);

} // namespace orvane
