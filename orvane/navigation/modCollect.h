#pragma once
// The record sets of a navigation test that scoring reads: the route points,
// the secret checkpoints, a competitor's track, and the in-memory leg table.
//
// Each returns a new record set owned by the caller, or none on failure; a
// failure also adds the error box ("modCollect/<name>", logged) to `diag`
// for the calling window to show.
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "navigation/NavDiagnostic.h"
#include <cstdint>
#include <memory>

namespace orvane {

// The route points (WpSortKey 1..9) of the test's route in WpSortKey order,
// with NavTestNr, Date, TimeToRoute, TimeToLG, RouteNr, MapScale,
// OptLegDist, RouteName, OptSG, OptLG, WpSortKey, Waypoint, Latitude,
// Longitude (west positive), LegDist, LegTT, MapLegDist, MapTT, Timed
// (an old database has no TimeToLG and no OptLegDist). Start and landing
// gates are not included.
std::unique_ptr<Recordset> CollectRouteData(int16_t navTestNr, Diagnostics* diag = nullptr);

// The secret checkpoints of the test's route ordered by LegNr, SCNr, with
// NavTestNr, MapScale, OptSCsDist, LegNr, SCNr, Latitude, Longitude,
// LegDist, LegDistMap; empty when there are none.
std::unique_ptr<Recordset> CollectSecretCpData(int16_t navTestNr, Diagnostics* diag = nullptr);

// The competitor's track rows in the test ordered by Time, with StartNr,
// CompNr (of the start-list row), NavTestNr, Time (whole seconds from
// 1989-12-31 00:00), Latitude, Longitude (EAST positive).
std::unique_ptr<Recordset> CollectTrackData(int16_t compNr, int16_t navTestNr, Diagnostics* diag = nullptr);

// The leg table of the test: one row per route point of CollectRouteData
// (Leg 0, 1, …, CpType "WP"), then one per secret checkpoint (Leg = LegNr,
// CpType "SC"), with Leg, Timed, CpType, LegDist, LegTC, Latitude,
// Longitude, dblTimeCalc, TimeCalc, dblTimeObs, TimeObs, PenCp, GateWidth
// (the given half width). `count` = timed route points + checkpoints. When a
// map leg lacks its measured distance it gives the two-line message, count
// -1 and no record set.
std::unique_ptr<MemRecordset> CollectRouteTempData(int16_t navTestNr, float gateHalfWidth, int16_t& count,
                                                   Diagnostics* diag = nullptr);

// The same three queries without the error box: a failure throws
// orvane::Error to the caller.
std::unique_ptr<Recordset> queryRouteData(int16_t navTestNr);
std::unique_ptr<Recordset> querySecretCpData(int16_t navTestNr);
std::unique_ptr<Recordset> queryTrackData(int16_t compNr, int16_t navTestNr);

// ---- The route's distance options, read one way for every consumer.

// Leg distances and courses measured on the map, from the route's
// OptLegDist: a Yes/No column holds the answer itself; a numeric one means
// map unless it is 1 (calculated); an old database has no such column and
// always calculates.
bool legsFromMap(const QVariant& optLegDist);
// The same for a route, read from the program's database.
bool legsFromMap(int16_t routeNr);

// Secret-checkpoint distances measured on the map, from the route's
// OptSCsDist: a Yes/No column holds the answer; a numeric one means map
// when it is 0.
bool scsFromMap(const QVariant& optSCsDist);
// The two readers for a file of either layout (yesNo: its OptLegDist is a
// Yes/No column), another file's route among them.
bool legsFromMapIn(const QVariant& optLegDist, bool yesNo);
bool scsFromMapIn(const QVariant& optSCsDist, bool yesNo);
// What OptLegDist or OptSCsDist stores for "measured on the map" (or not),
// so that the two readers above read it back: -1 or 0 in a Yes/No column,
// else 0 (map) or 1.
QVariant mapOptionValue(bool fromMap);

} // namespace orvane
