#pragma once
// The route handouts, UI-free: the route sheet (points and, on request,
// secret checkpoints with 70-kt zero-wind times) and the route-observation
// sheet (points with the canvas and photo targets leg by leg, in an older
// and a newer layout).
//
//   RouteSheetInput in = readRouteSheetInput(routeNr);
//   RouteSheetBuild b = buildRouteSheet(in, withCheckpoints);
//   if (!b.ok) showDiagnostic(b.message); else Report rpt = rptRoute(in, b.rows, withCheckpoints);
//
//   RouteObsInput obs = readRouteObsInput(navTestNr);
//   RouteObsBuild o = buildRouteObsSheet(obs, newerLayout);   // 9 / 11 thrown as orvane::Error
//   Report sheet = rptRouteObs(obs.routeName, o.rows, newerLayout);

#include "navigation/NavDiagnostic.h"
#include "platform/Report.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace orvane {

// One Waypoint row of a route, as stored.
struct RoutePointRow {
    int sortKey = 0;
    QString name;
    QVariant latitude, longitude, legDist, legTT, mapLegDist, mapTT, canvas;
    QString description;
};

// ---- The route sheet.

struct RouteSheetCheckpoint {
    int legNr = 0;
    int scNr = 0;
    QVariant latitude, longitude, legDist, legDistMap;
};

struct RouteSheetInput {
    QString routeName;
    QVariant mapScale;
    bool legsFromMap = false;
    std::vector<RoutePointRow> points;            // every row, gates too, by WpSortKey
    std::vector<RouteSheetCheckpoint> checkpoints; // by LegNr
};

struct RouteSheetRow {
    int legNr = 0;
    QVariant legDistSort;   // checkpoints: their calculated distance; empty on points
    QString wp, legDist, distLeg, legTT, latitude, longitude, timeCalc, description;
};

struct RouteSheetBuild {
    bool ok = false;
    std::vector<RouteSheetRow> rows;   // sorted by LegNr, then LegDistSort
    Diagnostic message;                // when not ok
};

RouteSheetInput readRouteSheetInput(int routeNr);
// The rows of the sheet. Messages: fewer than three route rows, a map leg
// without its distance.
RouteSheetBuild buildRouteSheet(const RouteSheetInput& in, bool withCheckpoints);
// rptRoute with the route's name and scale in its header.
Report rptRoute(const RouteSheetInput& in, const std::vector<RouteSheetRow>& rows, bool withCheckpoints);

// ---- The route-observation sheet.

struct RouteObsTarget {
    int legNr = 0;
    QVariant legDistMap;
    QVariant number;        // photos: PhotoNr
    QString canvas;         // canvas targets: the symbol
    QVariant latitude, longitude;
};

struct RouteObsInput {
    QString routeName;
    QVariant mapScale;
    bool legsFromMap = false;
    std::vector<RoutePointRow> points;   // WpSortKey 1 to 9
    std::vector<RouteObsTarget> photos;  // by LegNr, LegDistMap
    std::vector<RouteObsTarget> canvases;
};

struct RouteObsRow {
    QString legNr;
    QVariant legDistSort;
    QString wp, legDist, distLeg, legTT, latitude, longitude, canvas, photoNr;
};

struct RouteObsBuild {
    bool ok = false;
    std::vector<RouteObsRow> rows;
    Diagnostic message;
};

RouteObsInput readRouteObsInput(int navTestNr);
// The newer layout (schema 2.7.5 on) adds tracks, positions and the canvas
// distances in NM. Messages: fewer than three points, a map leg without its
// distance. Throws 11 for calculated legs at map scale 0 and 9 for a canvas
// target (newer layout) on a leg the route lacks.
RouteObsBuild buildRouteObsSheet(const RouteObsInput& in, bool newerLayout);
// rptRouteObs or rptRouteObs_New.
Report rptRouteObs(const QString& routeName, const std::vector<RouteObsRow>& rows, bool newerLayout);

// Whether a schema version takes the newer route-observation layout.
bool routeObsNewerLayout(const QString& dbVersion);

} // namespace orvane
