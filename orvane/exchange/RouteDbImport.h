#pragma once
// A route copied from another competition file (the master of a shared
// competition, or any file the user chooses). The other file is read into a
// RouteSource (the window reads it when it connects and again at Import);
// an import then writes the chosen route into the open database in one
// transaction.
//
//   Database other; other.open(path, Database::ReadOnly);
//   RouteSource src = readRouteSource(other);          // version, routes, boxes
//   importRoute(src, 1, kinds, gbolSharedComp, gintImpRouteNr);
//
// Columns are matched by their exact names; a target column without a
// namesake keeps its default. Conversions of older layouts: a byte "Opt"
// column of Route is written as its value - 1 (1 is off: 0; 0 is on: -1),
// and below "2.7.0" a canvas code of 9 or more loses one ("C9" -> "C8").
// Departure and arrival points come only from a "2.7.0" source whose
// Waypoint.WpSortKey is not a byte column.

#include "database/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <vector>

namespace orvane {

// The rows of one table of the other file as read at connection.
struct SourceTable {
    QStringList columns;
    QStringList types;   // declared types
    std::vector<QVariantList> rows;
};

struct RouteSource {
    QString path;        // the file read, named when one of its rows is refused
    QString version;     // CheckMasterVer: "2.4.8" .. "2.7.0"
    QStringList routeNames; // in the Route table's order
    std::vector<int> routeNrs;
    SourceTable route, waypoint, secretCp, canvas, photo, depArr;
    bool depArrRead = false;
    bool hasPoints = false, hasCheckpoints = false, hasCanvas = false, hasPhoto = false, hasDepartures = false, hasArrivals = false;
};

RouteSource readRouteSource(Database& other);

// The kinds ticked: each replaces the route's rows of its kind; an unticked
// kind keeps the rows the route holds.
struct RouteImportKinds {
    bool checkpoints = false;
    bool canvas = false;
    bool photo = false;
    bool departures = false;
    bool arrivals = false;
    bool points = false;      // the Route row's columns and the Waypoint rows
};

// Imports route number listIndex (1 = the first route of the source) into
// the open database: shared, as a route with the source's number (a route
// not held yet takes the source's Route row and points whatever is ticked;
// one held already takes, with its points, every column of the source's
// row but its number); else into the existing route targetRouteNr, which
// keeps its number and name. A route held already loses its rows of the
// ticked kinds alone: what is not ticked stays as it is. One transaction: a failure leaves the open
// database as it was; a row of the source that it refuses is named with
// the source file, a failure of the open file itself with that file; so
// is a point whose position its table's rule refuses (positionRefusal).
// Returns the route number written.
int importRoute(const RouteSource& source, int listIndex, const RouteImportKinds& kinds, bool shared,
                int16_t targetRouteNr);

// A canvas code of a source older than "2.7.0" ("C9" -> "C8"); error 13
// when its number is not a number.
QString convertedCanvasCode(const QString& code);

} // namespace orvane
