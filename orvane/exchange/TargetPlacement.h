#pragma once
// Places a ground target given only by its position on the legs of a route:
// the leg walk every target import shares (canvas and photo targets from a
// KML file, and the importers that follow it).
//
//   std::vector<RouteLegRow> rows = routeLegRows(routeNr);   // WpSortKey order
//   for (const TargetOnLeg& t : placeTarget(rows, lat, lonWest, TargetBand::Canvas, 200000))
//       store(t.legNr, t.legDistMap);                          // none: not placed
//
// The legs are the pairs of consecutive rows from the start point
// (WpSortKey >= 1) on; the start row gives the position, the end row the
// course (LegTT) and the length (LegDist). A target fits a leg when its
// along-track distance a lies strictly between 0 and LegDist x 1852 m and its
// cross-track distance strictly inside the band, and its map distance meets
// the leg-distance rule of every writer (checkpointDistanceMessage). A canvas
// is placed on every leg it fits, a photo on the first.

#include "common/Error.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

struct RouteLegRow {
    int sortKey = 0;
    double lat = 0;
    double lonWest = 0;
    std::optional<double> legTT;   // course of the leg ending here
    std::optional<double> legDist; // length (NM) of the leg ending here
};

enum class TargetBand {
    Canvas, // 200 m left to 50 m right of the course line
    Photo,  // 1200 m left to 200 m right
};

struct TargetOnLeg {
    int legNr = 0;          // 1 for the start point's leg (see legNumber)
    double along = 0;       // metres from the leg's start, 2 decimals
    double cross = 0;       // metres, right of the course positive
    double legDistMap = 0;  // map millimetres from the leg's start, 1 decimal
};

// The route's Waypoint rows in WpSortKey order, gates included.
std::vector<RouteLegRow> routeLegRows(int16_t routeNr);

// The number of the leg that starts at row `startIndex` of rows: its place
// among the legs from the start point up to the finish point (1 for the
// start point's leg), so a route without every turning point still numbers
// its legs 1, 2, ...; the legs behind the finish point keep 9 (finish point to
// first landing gate) and 10 (first to second landing gate).
int legNumber(const std::vector<RouteLegRow>& rows, std::size_t startIndex);

// The legs the target fits (canvas: all, photo: the first), with its map
// distance at the scale 1:mapScale. A leg whose end row has no LegDist or no
// LegTT is passed over. A fitting leg at a map scale of 0 throws error 11.
std::vector<TargetOnLeg> placeTarget(const std::vector<RouteLegRow>& rows, double lat, double lonWest,
                                     TargetBand band, double mapScale);

} // namespace orvane
