#pragma once
// The small KML imports of the target, departure/arrival and gate windows:
// each reads a route file into the rows it will write (nothing is stored
// while reading) and then replaces the route's rows of its kind in one
// transaction, so a failure leaves the route as it was. The copies from
// another route of the same file follow the same rule. Every position
// written is held to its table's rule (positionRefusal): a refused one
// throws naming the point, and nothing is written.
//
//   QString text = kml::readFile(path);
//   if (!fileNamesAny(text, PointKind::Canvas)) ...          // "There is no Canvas in the file"
//   PlacedTargets t = readTargetRows(text, PointKind::Canvas, routeLegRows(nr), routeMapScale(nr));
//   int n = storeTargets(nr, PointKind::Canvas, t.rows, withPosition);   // old rows replaced
//   ... t.refused: ";\r\nC7" per canvas, ";P3" per photo that fits no leg
//
//   std::vector<KmlDepArr> d = readKmlDepArrPoints(text, gintRunway, askRunway);
//   storeDepArr(nr, d);
//   std::vector<GateRow> g = readGateRows(text, gintRunway);
//   storeGates(nr, g);
//
// Names before the file's first "<Placemark" (the document's and its
// folders' own) are passed over by the readers, never by the file tests.

#include "exchange/KmlRouteReaders.h"
#include "exchange/TargetPlacement.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace orvane {

enum class PointKind { Canvas, Photo, DepArr, Gate };

// The file test: whether any name of the file, the document's and folders'
// included, announces the kind (C1..C9, P1..P9, DP/AP, SG/LG by its first
// two characters once blanks are removed and letters upper-cased).
bool fileNamesAny(const QString& text, PointKind kind);

// The route's map scale as stored (Route.MapScale); 0 when none.
double routeMapScale(int16_t routeNr);

// ---- Canvas and photo targets -------------------------------------------

struct TargetRow {
    int legNr = 0;
    int number = 0;        // CanvasNr / PhotoNr
    QString symbol;        // canvas: "C0" .. ; photo: empty
    double legDistMap = 0; // map millimetres from the leg's start
    double lat = 0;
    double lonWest = 0;
};
struct PlacedTargets {
    std::vector<TargetRow> rows;
    QString refused;       // the list of the refused message
};

// Reads the canvas (C1..C15, a row on every leg that takes it) or photo
// (P1..P10, the first leg that takes it) targets of the file and places them
// on the legs. A target to place with no start point on the route fails with
// 3021, at a map scale of 0 with 11.
PlacedTargets readTargetRows(const QString& text, PointKind kind, const std::vector<RouteLegRow>& legs,
                          double mapScale);
// Replaces the route's Canvas or Photo rows by rows in one transaction;
// withPosition writes the canvas positions too. Returns the rows written.
int storeTargets(int16_t routeNr, PointKind kind, const std::vector<TargetRow>& rows, bool withPosition);
// The route's rows of the kind's table (Canvas, Photo, DepArr, gates).
int countRows(int16_t routeNr, PointKind kind);
// The refused message of the kind, or "" when nothing was refused.
QString refusedMessage(PointKind kind, const QString& refused);

// ---- Departure and arrival points ---------------------------------------

// The points are read by readKmlDepArrPoints(text, runway, ask); the prompt of
// its runway question:
QString runwayQuestionText(const QString& point);
// Replaces the route's DepArr rows (Gate 1852, Altitude 0) in one transaction.
int storeDepArr(int16_t routeNr, const std::vector<KmlDepArr>& points);

// One DepArr row of another route, with its route's name.
struct OtherDepArr {
    int routeNr = 0;
    QString routeName;
    int sortKey = 0;
    QString point;
    QVariant runway;
};
// The DepArr rows of every other route, by SortKey, then RouteNr.
std::vector<OtherDepArr> otherRoutesDepArr(int16_t routeNr);
// The routes among them in RouteNr order.
std::vector<int> depArrSourceRoutes(const std::vector<OtherDepArr>& rows);
// The point box of a sort key: key - 20 for 21..28, key - 22 for 31..38,
// otherwise none (0).
int depArrBox(int sortKey);
// Copies the source route's points whose sort keys are ticked into the
// route in one transaction: a missing point is added, an existing one
// overwritten only with update. Returns the rows written.
int copyDepArr(int16_t routeNr, int sourceRouteNr, const std::set<int>& sortKeys, bool update);

// ---- Start and landing gates --------------------------------------------

struct GateRow {
    int routeNr = 0;           // the route it came from (copies)
    QString routeName;
    int sortKey = 0;           // -1, 0, 10, 11
    QString waypoint;          // "SG" / "LG"
    double lat = 0;
    double lonWest = 0;
    QVariant legTT;
    QVariant mapLegDist;
    QVariant timed = 1;
    QVariant altitude = 0;
    std::optional<QString> description;
};
// The gates of the file in placemark order (runway: the competition's).
std::vector<GateRow> readGateRows(const QString& text, int runway);
// Every route's gate rows, by RouteNr, then WpSortKey.
std::vector<GateRow> gateList();
// The lowest-numbered route of the list other than routeNr, or none.
std::optional<GateRow> gateSource(const std::vector<GateRow>& list, int16_t routeNr);
// Replaces the route's gates by rows in one transaction (copies leave
// Description empty: pass withDescription false).
int storeGates(int16_t routeNr, const std::vector<GateRow>& rows, bool withDescription = true);

} // namespace orvane
