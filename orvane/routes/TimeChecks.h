#pragma once
// The time checks of a route: how many there are (secret checkpoints, timed
// points, the gates the route uses; more than 25 are too many) and whether
// two successive ones lie less than 2 NM apart on the map (the spacing walk),
// plus the canvas and photo counts shown beside them. Nothing is shown here:
// the boxes come back as Diagnostics in the order the route window shows them.

#include "navigation/NavDiagnostic.h"
#include "navigation/RouteServices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvane {

// A route point of the walk (WpSortKey 1..9).
struct SpacingPoint {
    int sortKey = 0;
    QString name;
    QVariant mapLegDist;   // mm on the map of the leg ending here
    bool timed = false;
    QVariant legDist;      // NM of that leg (read where the map length is empty)
};

// A secret checkpoint of the walk.
struct SpacingCheckpoint {
    int legNr = 0;
    int scNr = 0;
    QVariant legDistMap;   // mm on the map from the leg start
    QVariant legDist;      // NM from the leg start (random checkpoints have only this)
};

// The walk over the points in order: A (the carried checkpoint to the next
// timed point), B (a timed point to the first checkpoint of its leg), C (two
// checkpoints of a leg, named by their places in the leg). Distances are
// mm x scale / 1 852 000 rounded half to even to 2 decimals and compared in
// hundredths: exactly 2.00 passes. The walk ends at a leg without checkpoints.
// A checkpoint with neither distance (imported, not yet measured) is not
// placed and takes no part. A leg stored without its map length (an import,
// an older file) is measured by its LegDist as a random checkpoint is; a
// timed point whose leg has neither is not compared with the checkpoint
// before it (nothing can say how far it lies).
QStringList spacingFindings(const QList<SpacingPoint>& points, const QList<SpacingCheckpoint>& checkpoints,
                            double scale);

// The figures of the route window after a drawing.
struct RouteFigures {
    int checkpoints = 0;   // lblLabels(8)
    int timedGates = 0;    // lblLabels(11)
    int photos = 0;        // lblLabels(9)
    int canvas = 0;        // lblLabels(10)
    int canvasWps = 0;     // lblLabels(14)
    bool complete = false; // false when the count failed before the figures were known
};

// Counts and checks the route (Calc_SCNns): the checkpoints and timed gates,
// the spacing walk (its warning once until gbolTimeDistWarned is cleared),
// the canvas and photo counts and the too-many warning (not in a drawing that
// showed the spacing warning).
RouteFigures Calc_SCNns(const RouteWindowValues& route, Diagnostics& diag);
// The route's canvas targets and route points with a canvas; above 15
// together a warning.
void Calc_Canvas(int16_t routeNr, RouteFigures& figures, Diagnostics& diag);
// The route's photo targets.
int Calc_Photo(int16_t routeNr);

} // namespace orvane
