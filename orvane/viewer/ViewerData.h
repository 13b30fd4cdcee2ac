#pragma once
// The flight viewer's data: what its loaders read from the competition
// (route, secret checkpoints, departure and arrival points, one competitor's
// test values and track) and what its drawings keep for the pointer hit
// tests. UI-free; the viewer window, its printing and the tests share it.
//
//   ViewerData d;
//   Load_TrackData(d, {"3", "12"}, &diag);          // viewer/ViewerLoad.h
//   Load_RouteData(d, {3, pictureSize, true, 9}, &diag);
//   Load_TestPar(d, firstTestText, &diag);
//   DrawRoute(painter, d, state, size, out);         // viewer/ViewerDraw.h
//
// The tables keep the loosely typed cells of the route tables: an invalid
// QVariant is a cell that was never written ("empty"), which reads as 0 in
// arithmetic but is kept apart from a stored 0.
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <cmath>
#include <optional>
#include <vector>

namespace orvane::viewer {

// One row of a table; a cell never written is an invalid QVariant.
using TableRow = std::vector<QVariant>;
using Table = std::vector<TableRow>;

// A table of rows × columns, all cells empty.
Table makeTable(int rows, int columns);
// A cell as a number: empty and Null count 0.
double num(const QVariant& cell);
inline double num(const Table& t, int row, int col)
{
    return (row >= 0 && row < int(t.size()) && col < int(t[row].size())) ? num(t[row][col]) : 0.0;
}
inline bool isEmptyCell(const QVariant& cell) { return !cell.isValid() || cell.isNull(); }
QString cellText(const Table& t, int row, int col);

// Columns of the route table (one row per point, row 0 the start point).
namespace rc {
enum : int {
    SortKey = 0, Name = 1, Lat = 2, Lon = 3, LegLen = 4, LegDist = 5, Track = 6, ProcTurn = 7,
    GroundSpeed = 8, LegTime = 9, Profile = 10, Planned = 11, LegTT = 12, Course = 13, MinAlt = 14,
    MaxAlt = 15, Columns = 17
};
}
// Columns of the secret-checkpoint table.
namespace sc {
enum : int { LegNr = 0, SCNr = 1, Lat = 2, Lon = 3, BackCourse = 4, Dist = 5, LegDist = 6, Planned = 7, Columns = 8 };
}
// Columns of the departure and arrival table.
namespace dap {
enum : int { SortKey = 0, Point = 1, Lat = 2, Lon = 3, MapTT = 4, Gate = 5, Altitude = 6, Runway = 7, Columns = 9 };
}

// One logged point of the competitor shown (rows from 1; row 0 stays empty).
struct TrackRow {
    double lat = 0;
    double lon = 0;            // east positive, as Track holds it
    int second = 0;            // time of day: Track.Time modulo 86400
    std::optional<qint32> altitude;  // empty below schema 2.7.0
    bool empty = true;         // row 0
};

// A day fraction as the Parts store it: seconds / 86400 to 8 decimals.
double dayFraction(double secondOfDay);

// One point drawn in the current view, for the hit tests and info frames.
struct PlotPoint {
    float CorX = 0;
    float CorY = 0;
    int Time = 0;        // second of the day
    double Lat = 0;
    double Lon = 0;      // east positive
    qint32 Altitude = 0;
    qint32 Pos = 0;      // the row in the track
};
using PlotList = std::vector<PlotPoint>;

// The options of the route loaded (the viewer's own copy of the route mirrors).
struct RouteOptions {
    bool OptSG = false;
    bool OptLG = false;
    bool OptAlt = false;
    bool OptWpOnly = false;
    bool OptMaxAlt = false;
};

struct ViewerData {
    // Route (loaded with a test).
    Table mvarRoute;
    Table mvarSC;
    Table mvarDap;
    int mintRouteNr = 0;
    QString routeName;
    int mintWpCount = 0;
    int mintWpOffset = 1;
    bool mbolNoLegTT = false;
    bool mbolScLoaded = false;
    int mintScCount = 0;
    bool mbolDapLoaded = false;
    bool hasStartGate = false;
    double mdblSgLat = 0, mdblSgLon = 0;
    double mdblLgLat = 0, mdblLgLon = 0;
    double mdblRouteDist = 0;
    int mintRouteMinAlt = 0;
    int mintRouteMaxAlt = 0;
    double mdblCenterLat = 0, mdblCenterLon = 0;
    double mdblRouteCenterLat = 0, mdblRouteCenterLon = 0;
    double mdblLatSpan = 0, mdblLonSpan = 0;
    double mdblScaleHeight = 0, mdblScaleWidth = 0, mdblScale = 0;
    RouteOptions options;

    // Competitor (loaded with a competitor).
    QString mstrNavTestNr, mstrCompNr, mstrCompName;
    int mintTAS = 0;
    std::optional<int> toSecond;   // mstrToTime: take-off, second of the day
    std::optional<int> fpSecond;   // mstrFPTime
    std::optional<int> lgSecond;   // mstrLGTime
    QString mstrStartRw, mstrLandingRw;
    std::vector<TrackRow> mvarTrack;  // rows 0..mlngTrackCount
    qint32 mlngTrackCount = 0;
    qint32 mintDepFirstRow = 0, mintDepLastRow = 0, mintArrFirstRow = 0, mintArrLastRow = 0;
    int mintTimeToRoute = 0;

    // Kept by the drawings.
    double mdblConeRadius = 0;
    double mdblProfileScale = 0;
    float msngAltScale = 0;
    std::vector<double> mvarAltX;   // NaN where no x was stored

    // The take-off second; error 13 (Type mismatch) when the start list has none.
    int takeOffSecond() const;
    int finishSecond() const;
    // Last row of the route table.
    int lastRouteRow() const { return int(mvarRoute.size()) - 1; }
};

// The display choices a drawing reads (the window keeps them).
struct ViewState {
    bool routeOpen = false;      // mbolRouteOpen
    bool compShown = false;      // mbolCompShown
    int runway = 0;              // mintRunway: the route overview's runway
    int zoomStep = 0;            // mintZoomStep, -4..7
    bool showSG = false, showLG = false, showDP = false, showAP = false;
    double gateHalfWidth = 0.5;  // NM
    bool showLabels = true;
    // The altitude zoom: the selection square (shpAlt) in picAltitude's
    // twips, picAltitude's size, the zoom level, and the AltFt setting.
    double selLeft = 0, selTop = 0, selWidth = 1, selHeight = 1;
    QSizeF altitudeSize;
    int zoomLevel = 0;
    QString altFt = QStringLiteral("100");
};

} // namespace orvane::viewer
