#pragma once
// The turning-point and departure/arrival views of the flight viewer: their
// thumbnails and enlarged views, drawn over a QPainter like the other views
// of viewer/ViewerDraw.h. The window reaches them through
// pointViewDrawings(), which starts with passageViews().
//
//   WpTrackDots dots = wpTrackDots(d, thumbSize);     // one pass over the track
//   for (int i = 0; i < 11; ++i)
//       if (DrawWpRoute(p[i], d, thumbSize, i, out))
//           DrawWpTrack(p[i], thumbSize, dots, i);
//   WP_Expand(painter, d, state, side, index, out);   // out.plot, out.pointName
//
// Times are whole seconds of the day (ViewerData). The gate views read the
// runway's bearing from the competition record on every call.
#include "viewer/ViewerDraw.h"

#include <QColor>
#include <QPointF>
#include <QVariant>

#include <functional>
#include <vector>

namespace orvane::viewer {

// The competition record's runway: TrueBrg and Runway.
struct CompetitionRunway {
    QVariant trueBrg;
    QVariant runway;
    // The runway's direction in whole degrees: TrueBrg when above 0, else Runway × 10.
    double direction() const;
};
using CompetitionRunwayReader = std::function<CompetitionRunway()>;
// Reads the competition record afresh; error 3021 without one.
CompetitionRunway readCompetitionRunway();

// One dot of a thumbnail, as an offset in twips from its centre.
struct ThumbDot {
    QPointF offset;
    QColor colour;
};
using WpTrackDots = std::vector<std::vector<ThumbDot>>;   // by thumbnail 0..10
using DapTrackDots = std::vector<std::vector<ThumbDot>>;  // by thumbnail 0..7

// Turning-point thumbnails. The route row of thumbnail i (-1: the start gate;
// -2: none). Every row of the route table that holds a point has one.
int wpThumbnailRow(const ViewerData& d, int i);
// The numbers of the thumbnails shown, in order; error 9 when a route needs
// more than eleven.
std::vector<int> wpThumbnailsShown(const ViewerData& d);
// Draws thumbnail i's point (false: the thumbnail is not in use).
bool DrawWpRoute(QPainter& p, const ViewerData& d, QSizeF thumb, int i, DrawOutcome& out);
// The dots of every thumbnail, in one pass over the track.
WpTrackDots wpTrackDots(const ViewerData& d, QSizeF thumb);
void DrawWpTrack(QPainter& p, QSizeF thumb, const WpTrackDots& dots, int i);

// The enlarged view of thumbnail index: start gate, turning point or landing gate.
bool WP_Expand(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, int index, DrawOutcome& out,
               const CompetitionRunwayReader& runway = readCompetitionRunway);
// "Min distance to WP 0.1 NM,  (185.2 m)." (prefix "WP " or "LG ").
QString minDistanceText(const QString& prefix, double nm);

// Departure/arrival thumbnails: the thumbnail of a point row (-1: none) and
// the row shown in thumbnail i (-1: hidden; the later row wins).
int dapThumbnailOf(const ViewerData& d, int row);
int dapThumbnailRow(const ViewerData& d, int i);
bool DrawDapRoute(QPainter& p, const ViewerData& d, QSizeF thumb, int i, DrawOutcome& out);
DapTrackDots dapTrackDots(const ViewerData& d, QSizeF thumb);
void DrawDapTrack(QPainter& p, QSizeF thumb, const DapTrackDots& dots, int i);
// Half the drawn gate line of the enlarged view: half the width in whole
// metres, half to even (5 m give 2 m).
double dapGateHalfLength(double gateWidth);
// The enlarged view of point row index.
bool Dap_Expand(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, int index, DrawOutcome& out);

// These views in the form the window calls them (pointViewDrawings() starts with them).
PointViewDrawings passageViews();

} // namespace orvane::viewer
