#pragma once
// Reading and writing the target rows of a route on gcnnDatabase. Every
// change that touches several rows is one transaction: it lands whole or
// throws and leaves the file as it was. Route and leg numbers are bound.
#include "routes/RouteTargets.h"

#include <cstdint>

namespace orvane {

// The route's Waypoint rows in WpSortKey order: 1 to 9 (start, turning and
// finish points), or with the landing gates (every key above 0).
std::vector<LegRow> loadLegRows(int16_t routeNr, bool withLandingGates);

// Stores generated checkpoints, all or none.
void storeRandomSCs(int16_t routeNr, const std::vector<RandomSc>& rows);
// Deletes the route's checkpoints on one leg, or on every leg (legNr 0).
void deleteSecretCps(int16_t routeNr, int legNr);

// A checkpoint as the checkpoint window stores it.
struct SecretCpValues {
    double latitude = 0;
    double longitude = 0;
    double legDist = 0;
    std::optional<double> legDistMap;
};
// The leg's checkpoints in SCNr order (number and LegDist).
std::vector<ScNumberRow> loadScNumbers(int16_t routeNr, int legNr);
// Adds a checkpoint with its numbering; returns its SCNr.
int addSecretCp(int16_t routeNr, int legNr, const SecretCpValues& values);
// Changes checkpoint scNr with its numbering; returns its new SCNr.
int editSecretCp(int16_t routeNr, int legNr, int scNr, const SecretCpValues& values);
// Deletes checkpoint scNr and closes the gap behind it.
void deleteSecretCp(int16_t routeNr, int legNr, int scNr);

// Canvas rows of a route: the key and the number.
std::vector<CanvasNumberRow> loadCanvasNumbers(int16_t routeNr);
// NewNumber: numbers the route's active canvases 1..n by leg and distance.
void renumberCanvases(int16_t routeNr);
// Deletes a canvas and renumbers the rest, in one transaction.
void deleteCanvas(int16_t routeNr, int legNr, double legDistMap);
// Withdraws a canvas (its number made negative) and blanks its answers in
// every navigation test of the route, in one transaction.
void withdrawCanvas(int16_t routeNr, int legNr, double legDistMap, int canvasNr);

} // namespace orvane
