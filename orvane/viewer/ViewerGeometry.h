#pragma once
// The flight viewer's computations, each written once: the map projection,
// fit and recentring, the track window and colour ramp, the checkpoint
// passing time, the profile geometry, the zoom levels, the hit test, the
// info-frame captions, the status-bar text and the window's layout. Twips
// throughout (1440 per inch), longitudes west positive unless said.
#include "viewer/ViewerData.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <array>
#include <optional>

namespace orvane::viewer {

// ---- Route map -----------------------------------------------------------

// The conic projection of the route map (one standard parallel at the centre).
struct MapProjection {
    double centerLat = 0;   // φ0, the standard parallel (already raised by ConeRadius)
    double centerLon = 0;   // λ0, west positive
    double coneRadius = 0;  // ρ0, degrees of latitude
    double scale = 0;       // twips per degree of latitude
    double width = 0, height = 0;  // the picture in twips
    // The latitude drawn at the picture's centre where it is not the
    // standard parallel (a map centred within 0.05° of the equator).
    std::optional<double> pictureLat;

    // Plane coordinates (map units, degrees of latitude) of a point; x
    // positive toward the west, y toward the north.
    QPointF plane(double lat, double lonWest) const;
    // A plane point in the picture.
    QPointF toPicture(QPointF planePoint) const;
    QPointF project(double lat, double lonWest) const { return toPicture(plane(lat, lonWest)); }
    // The plane point d NM from p in the direction b (degrees true).
    static QPointF offset(QPointF p, double bearingDeg, double nm);
};

// The projection of a map drawn around (centerLat, centerLonWest): its
// standard parallel is the centre's latitude, raised to 0.05° N by
// ConeRadius where the centre lies nearer the equator, and the centre itself
// stays at the picture's centre, so a click recentres where it was clicked
// and the status bar names the latitude drawn there.
MapProjection routeProjection(double centerLat, double centerLonWest, double scale, double width, double height);

// The map frame that fits a route's extent into a picture (15 % margin). A
// span of 0 leaves its axis out of the fit; both 0 fail with error 11.
struct MapFit {
    double scaleHeight = 0;
    double scaleWidth = 0;
    double scale = 0;
};
MapFit fitMap(double width, double height, double latSpan, double lonSpan, double centerLat);

// Recentres the map on a click at (x, y) by the viewer's formulas; keeps the
// scale of a zoomed map.
void recentre(ViewerData& d, double width, double height, int zoomStep, double x, double y);

// The reciprocal of a competition runway (01-18): runway + 18.
inline int reciprocalRunway(int runway) { return runway + 18; }
// The runway the "Change runway" question offers.
int otherRunway(int runway, int competitionRunway);

// Whether a track point at secondOfDay is drawn on the map: later than one
// minute before take-off, not later than 15 minutes after the finish point.
bool inMapWindow(int secondOfDay, int takeOff, int finish);
// The colour of track point i of n: blue at the first, red at the last.
QColor trackColour(qint32 i, qint32 n);
// Radius (twips) of the track circles at a zoom step.
int trackCircleRadius(int zoomStep);

// ---- Secret checkpoints ----------------------------------------------------

// The calculated passing time of checkpoint i (second of the day, with its
// tenth) and the end of the scan for a window of w minutes.
struct ScTimes {
    double t = 0;
    double end = 0;
};
ScTimes scPassingTime(const ViewerData& d, int i, int windowMinutes);

// ---- Profiles ----------------------------------------------------------------

// The number of procedure-turn minutes of the route (rounded at every step).
int procTurnUnits(const Table& route);
// Twips per unit of route position: (0.96 W − 560) / (route distance + turns).
double profileScale(const ViewerData& d, double width);
inline double profileX(double scale, double position) { return 560 + scale * position; }
// The altitude profile's vertical geometry.
struct AltitudeGeometry {
    double height = 0;
    float scale = 0;   // twips per foot
    double y(double feet) const { return (0.76 * height - 500) - double(scale) * (feet - 500); }
};
AltitudeGeometry altitudeGeometry(double height, int lo, int hi);

// The zoom window's levels (nearest whole number, halves to even).
int zoomLevelForSelection(double zoomHeight, double selectionHeight);
int zoomInLevel(double zoomWidth, double selectionWidth);
int zoomOutLevel(double zoomWidth, double selectionWidth);
// The selection square while dragging from (left, top) to the pointer;
// empty when the pointer lies left of or above the corner.
std::optional<QRectF> selectionSquare(double left, double top, double x, double y);

// ---- Pointer -------------------------------------------------------------

// Pointer position in pixels to twips.
inline double pixelsToTwips(double px, double dpi) { return px * 1440.0 / dpi; }
// The last drawn point within ±half twips of (x, y) on both axes (edges
// included), as a position from 1; 0 when none.
int hitTest(const PlotList& plot, double x, double y, double half);
constexpr double MapHitHalf = 16;
constexpr double ViewHitHalf = 50;

// ---- Texts -----------------------------------------------------------------

// Degrees and minutes of an info frame: "59° 30'" (both negative south and west).
QString degreesMinutes(double value);
// The five captions of a "Track point info." frame for one plotted point.
std::array<QString, 5> infoCaptions(const PlotPoint& p);
// A time of day as the tool tips and info frames write it.
QString timeText(int secondOfDay);
// Panel 2 of the status bar for the map centre at tab index tab (1 the map).
QString statusBarText(double centerLat, double centerLonWest, int format, int tab);

// ---- Layout ----------------------------------------------------------------

// The controls of the viewer for a window of W × H twips with a toolbar of T
// twips: rectangles in twips in the window (tree, caption, tab strip, view)
// and inside the view area (thumbnails, enlarged squares, profiles).
struct ViewerLayout {
    QRectF tree, caption, tabStrip, view;
    double captionPoints = 10;
    double wpSide = 0, scSide = 0, dapSide = 0, expandedSide = 0, zoomSide = 0;
    QSizeF profile;
    QRectF wpThumb(int i) const;
    QRectF scThumb(int i) const;
    QRectF dapThumb(int i) const;
};
ViewerLayout viewerLayout(double width, double height, double toolbar = 360);
// The pictures inside a view area of the given size.
ViewerLayout viewAreaLayout(double width, double height, QSizeF profile);

} // namespace orvane::viewer
