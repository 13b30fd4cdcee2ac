#pragma once
// The route sketch: legs, point names and the chosen gates, the secret
// checkpoints and the chosen departure and arrival points of one route, drawn
// through a TwipCanvas from the rows of the open competition. The route window
// shows it; the debriefing sheet paints it into its own picture.
//
//   SketchInput in = sketchInputForRoute(routeNr);      // white, nothing optional shown
//   QImage img(600, 600, QImage::Format_RGB32);
//   QPainter p(&img);
//   TwipCanvas c(p, img.size(), 96);
//   c.BackColor = Qt::white;
//   SketchFrame frame;
//   SketchResult r = drawRouteSketch(c, in, frame);
//
// The sketch is a schematic: one equirectangular mapping centred on the
// middle of the route's extent, scaled so the larger extent fills 1/1.15 of
// the picture's height (the sketch uses the height for both axes). Sizes are
// twips: gate and procedure-point circles 30, checkpoint circles 15, labels
// 50 right of and below their point.

#include "navigation/NavDiagnostic.h"
#include "platform/TwipCanvas.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

namespace orvane {

// The frame of the last drawing; the scale is kept when a route has a single
// position (0 before the first drawing).
struct SketchFrame {
    double midLat = 0;
    double midLon = 0;   // west positive, as the route tables hold it
    double scale = 0;    // picture units per degree of latitude
};

// One position of the route's extent.
struct SketchPosition {
    double lat = 0;
    double lon = 0;
};

// Fits the frame to the positions for a picture of height h: the middle of
// the extent and h / (1.15 x the larger of the latitude span and the
// longitude span x cos(middle latitude)). Both spans 0 keeps the scale.
void fitSketchFrame(const QList<SketchPosition>& positions, double h, SketchFrame& frame);
// Where a position lies in a picture of height h.
QPointF sketchPoint(const SketchFrame& frame, double h, double lat, double lon);
// The checkpoint tick across a leg of track trackDeg at p: 0.005 degrees of
// latitude in picture units to either side.
std::pair<QPointF, QPointF> checkpointTick(const SketchFrame& frame, QPointF p, double trackDeg);

// The display choices in the popup's order: SG1, SG2, LG1, LG2, DP1, DP2, AP1, AP2.
enum SketchLayer { ShowSG1, ShowSG2, ShowLG1, ShowLG2, ShowDP1, ShowDP2, ShowAP1, ShowAP2 };

struct SketchInput {
    int16_t routeNr = 0;
    QString mapScaleText;        // as typed in the route window; blanks ignored
    bool legsFromMap = true;     // route distance from the map legs, else the calculated legs
    std::array<bool, 8> show{};  // by SketchLayer
    bool useDap = false;         // the competition uses departure and arrival points
    bool depPoints = false;      // ... and has departure points
    bool arrPoints = false;      // ... and arrival points
};

struct SketchResult {
    bool hasPoints = false;      // the route has points (else only the background was drawn)
    double routeDistance = 0;    // NM, summed over the legs below the landing gates
    // A checkpoint whose leg has no point or no track stopped the checkpoint
    // layer: its description (the route window shows it alone).
    bool checkpointsFailed = false;
    QString checkpointError;
    // The departure/arrival layer's error box (logged), when it failed.
    Diagnostics diagnostics;
};

// The sketch of a route as the debriefing sheet draws it: the scale and the
// leg option of its row, no gate or procedure point shown.
SketchInput sketchInputForRoute(int16_t routeNr);

// Clears the canvas and draws the route, its checkpoints and, when chosen,
// its departure and arrival points. Reads the rows of gcnnDatabase; a route
// that cannot be read draws only the background.
SketchResult drawRouteSketch(TwipCanvas& canvas, const SketchInput& input, SketchFrame& frame);

// The route distance as the route window writes it: rounded half to even to
// 2 decimals, no trailing zeros, the user's decimal sign, " NM".
double roundedRouteDistance(double nm);
QString routeDistanceText(double nm);

} // namespace orvane
