#pragma once
// One drawing function per view of the flight viewer, over a QPainter, so
// the screen, a printed page and a QImage in a test are painted by the same
// code. Each takes the painter, the viewer data, the view's state and the
// picture's size in twips; it draws and hands back in a DrawOutcome what the
// view keeps (the plotted points, the point name, the cone radius, the
// profile scales) and the box it would show. It shows nothing and changes no
// window state.
//
//   QImage img(w, h, QImage::Format_RGB32);
//   QPainter p(&img);
//   DrawOutcome out;
//   DrawRoute(p, d, state, twips, out);
//   out.applyTo(d);                     // the cone radius the track needs
//   DrawRouteTrack(p, d, state, twips, out);
//
// No antialiasing; the Parts' colours; a line of width w is w × 15 twips
// wide on every device; texts in Liberation Sans 8 pt unless a view sets one.
#include "navigation/NavDiagnostic.h"
#include "viewer/ViewerData.h"

#include <QColor>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;

namespace orvane::viewer {

struct DrawOutcome {
    PlotList plot;                 // the points drawn, when plotReplaced
    bool plotReplaced = false;
    QString pointName;             // the enlarged view's point, for the printed heading
    int pointRow = -1;             // a dep/arr thumbnail: the row of mvarDap it shows
    std::optional<double> coneRadius;
    std::optional<double> profileScale;
    std::optional<float> altScale;
    std::optional<std::vector<double>> altX;
    QStringList texts;             // summary texts the view printed
    Diagnostics boxes;             // the boxes the window shows
    bool printEnabled = false;     // the drawing enables Print
    bool completed = true;         // false when an error ended the drawing

    // Keeps in d what the view keeps between drawings.
    void applyTo(ViewerData& d) const;
};

// back: the picture's background, the tool-tip colour on screen and white
// when printed.

// Route map (the map's points are cleared: plotReplaced with no point).
bool DrawRoute(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out,
               const QColor& back = Qt::white);
// The track over the map: needs the cone radius and centre DrawRoute kept.
bool DrawRouteTrack(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out);
// The map with the track, on a copy of d, as a click on the competitor shows it.
bool DrawRouteMap(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out,
                  const QColor& back = Qt::white);

// Secret checkpoints: thumbnail i, its track, and the enlarged view.
bool DrawSC(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, int i, DrawOutcome& out,
            const QColor& back = Qt::white);
bool DrawScTrack(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, int i, DrawOutcome& out);
bool Sc_Expand(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, int index, DrawOutcome& out,
               const QColor& back = Qt::white);
// The length of the thumbnails' direction lines for a thumbnail height.
inline double scLineLength(double thumbHeight) { return 0.8 * thumbHeight / 2; }

// Time deviation.
bool TimeDiff_DrawGuidelines(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out,
                             const QColor& back = Qt::white);
bool TimeDiff_DrawTrack(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out);

// Altitude profile and its zoom window (the selection and level in s).
bool Altitude_DrawGuidelines(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out,
                             const QColor& back = Qt::white);
bool Altitude_DrawTrack(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out);
bool Alt_Expand(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, int zoomLevel, DrawOutcome& out,
                const QColor& back = Qt::white);
// The altitude range of the profile: logged altitudes (0 < a < 99999) widened
// by the route's limits. Error 3021 without track rows, 6 above 32767.
struct AltitudeRange {
    int lo = 0, hi = 0;
};
AltitudeRange altitudeRange(const ViewerData& d);
// "Whole Logger log between: lo and hi Ft".
QString altitudeHeading(const AltitudeRange& r);

// The turning-point and departure/arrival views, drawn by functions of this
// form (viewer/ViewerPointViews.h supplies them; a test may set its own; the
// viewer's tabs of these views stay disabled while one is missing):
//   thumbnail routes: draw the route part of thumbnail i (false: not in use,
//                     leave it hidden);
//   thumbnail tracks: one pass over the track for thumbnails of this size,
//                     giving what paints thumbnail i's dots (empty when the
//                     pass failed; its box is in the outcome);
//   enlarged:         draw the enlarged view of point index, filling out.plot
//                     and out.pointName.
using ThumbnailDraw =
    std::function<bool(QPainter&, const ViewerData&, const ViewState&, QSizeF, int i, DrawOutcome&)>;
using ThumbnailDots = std::function<void(QPainter&, QSizeF, int i)>;
using ThumbnailTrack = std::function<ThumbnailDots(const ViewerData&, QSizeF, DrawOutcome&)>;
using ExpandDraw = std::function<bool(QPainter&, const ViewerData&, const ViewState&, QSizeF, int index, DrawOutcome&)>;
struct PointViewDrawings {
    ThumbnailDraw wpRoute;    // DrawWpRoute for thumbnail i (0..10)
    ThumbnailTrack wpTrack;   // DrawWpTrack
    ExpandDraw wpExpand;      // WP_Expand
    ThumbnailDraw dapRoute;   // DrawDapRoute for thumbnail i (0..7)
    ThumbnailTrack dapTrack;  // DrawDapTrack
    ExpandDraw dapExpand;     // Dap_Expand
    bool complete() const { return wpRoute && wpTrack && wpExpand && dapRoute && dapTrack && dapExpand; }
};
PointViewDrawings& pointViewDrawings();

// A canvas helper: the device's pixels for a size in twips.
QSizeF twipsToPixels(QPainter& p, QSizeF twips);

} // namespace orvane::viewer
