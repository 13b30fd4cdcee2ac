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

// The route's checkpoint, canvas and photo rows whose map distance the one
// leg-distance rule (checkpointDistanceMessage) refuses against the stored
// legs and the route's map scale, each named ("Canvas 5 on leg 2: ..."). An
// import or a copy that wrote them is refused with these lines.
QStringList targetsOffTheirLegs(int16_t routeNr);
// The words for an import or copy that leaves such rows ("These targets lie
// off their legs:" and the lines above), or nothing.
std::optional<QString> targetsOffTheirLegsRefusal(int16_t routeNr);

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
// Withdraws a canvas (its number made negative). A withdrawn canvas (a
// negative number) stays withdrawn. Its answers are the plan's
// (RouteChangePlan.h): the window's change deletes them, named.
void withdrawCanvas(int16_t routeNr, int legNr, double legDistMap, int canvasNr);

// A canvas as the canvas window stores it. With a position, Latitude and
// Longitude (west positive) are written too; without one an edit keeps
// them and a new row gets the table's defaults.
struct CanvasValues {
    int legNr = 0;
    double legDistMap = 0;
    QString canvas;
    int canvasNr = 0;
    std::optional<GeoPoint> position;
};
// Adds a canvas, or changes the one stored at (legNr, legDistMap) of `old`.
void storeCanvas(int16_t routeNr, const CanvasValues& values, const std::optional<CanvasValues>& old = {});

// A photo target as the photo window stores it.
struct PhotoValues {
    int legNr = 0;
    double legDistMap = 0;
    int photoNr = 0;
    int imgNr = 0;
};
std::vector<PhotoValues> loadPhotos(int16_t routeNr);
// Adds a photo, or changes the one stored under the key of `old`.
void storePhoto(int16_t routeNr, const PhotoValues& values, const std::optional<PhotoValues>& old = {});
// Deletes a photo row; the other photos keep their numbers and with them
// their answers. The answers to it are the plan's (RouteChangePlan.h): they
// go unless another photo of the route keeps the number.
void deletePhoto(int16_t routeNr, int photoNr, double legDistMap);

// A departure or arrival point of a route.
struct DepArrValues {
    int sortKey = 0;
    QString point;
    int runway = 0;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> gate;
    std::optional<double> mapTT;
    std::optional<int> altitude;
};
// The route's points by Runway, then SortKey.
std::vector<DepArrValues> loadDepArr(int16_t routeNr);
// Adds a point, or changes the one stored under oldSortKey; the flags
// gbolDepPoints and gbolArrPoints follow.
void storeDepArr(int16_t routeNr, const DepArrValues& values, std::optional<int> oldSortKey = {});
void deleteDepArr(int16_t routeNr, int sortKey);
// gbolDepPoints and gbolArrPoints as the competition's points give them:
// while gbolUseDap, a point of any route below (above) SortKey 30.
void refreshDepArrFlags();

} // namespace orvane
