/*
 * Draws the flight viewer's pictures in twips: the route map, the secret checkpoints, the time
 * deviation and the altitude profile with its zoom. The drawings read ViewerData without changing
 * it and leave what they found in a DrawOutcome: scales, plotted points, texts and error boxes.
 * DrawOutcome::applyTo copies the scales and stored x positions back into the data, where later
 * drawings look for them. So a guideline drawing must run and be applied before its track drawing,
 * and Altitude_DrawTrack must be applied before Alt_Expand. The track drawings do not clear the
 * picture, as they are laid over the guidelines.
 */
#include "viewer/ViewerDraw.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "platform/Fonts.h"
#include "platform/TwipCanvas.h"
#include "viewer/ViewerCanvas.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/ViewerPassages.h"
#include "viewer/ViewerPointViews.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvane::viewer {

namespace {

constexpr double Rad = Pi / 180.0;
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Purple(192, 0, 192);
const QColor CentreLines(200, 100, 200);
const QColor Labels(255, 0, 255);

void label(TwipCanvas& c, const ViewState& s, QPointF at, const QString& text, const QColor& colour)
{
    if (!s.showLabels)
        return;
    // The text starts 50 twips right of and below the point, clear of its centre.
    c.CurrentX = at.x() + 50;
    c.CurrentY = at.y() + 50;
    c.ForeColor = colour;
    c.Print(text);
}

// The route is open with no competitor shown. In this state the gates and runway points appear
// without their own display choices being set.
bool overview(const ViewState& s) { return s.routeOpen && !s.compShown; }

// A runway text and a runway number name the same runway.
bool runwayIs(const QVariant& runway, const QString& text)
{
    // The blank test comes first because a blank text and an empty cell would both count 0 and
    // match. A text "08" matches a stored 8.
    return !text.trimmed().isEmpty() && num(runway) == text.toDouble();
}

// Leg 3, checkpoint 2 gives "SC3/2" with an empty separator and "SC 3/2" with a space.
QString scName(const Table& t, int i, const QString& separator)
{
    return QStringLiteral("SC") + separator + cellText(t, i, sc::LegNr) + QStringLiteral("/") + cellText(t, i, sc::SCNr);
}

} // namespace

// An inch has 1440 twips, so at 96 dpi 15 twips make one pixel. The axes are converted apart
// because a device may have different resolutions across and down; without a device 96 is taken.
QSizeF twipsToPixels(QPainter& p, QSizeF twips)
{
    const double dpi = p.device() ? p.device()->logicalDpiX() : 96;
    const double dpiY = p.device() ? p.device()->logicalDpiY() : 96;
    return {twips.width() * dpi / 1440.0, twips.height() * dpiY / 1440.0};
}

// Copies just the values the drawing stored. One that ended before computing a scale leaves the
// scale of an earlier drawing in place.
void DrawOutcome::applyTo(ViewerData& d) const
{
    if (coneRadius)
        d.mdblConeRadius = *coneRadius;
    if (profileScale)
        d.mdblProfileScale = *profileScale;
    if (altScale)
        d.msngAltScale = *altScale;
    if (altX)
        d.mvarAltX = *altX;
}

// Built from passageViews() at the first call and handed out by reference, so a change made
// through it is seen by later callers.
PointViewDrawings& pointViewDrawings()
{
    static PointViewDrawings drawings = passageViews();
    return drawings;
}

// ---- Route map ---------------------------------------------------------------

bool DrawRoute(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out, const QColor& back)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    c.BackColor = back;
    c.Cls();
    // Emptied outside the guard, so a drawing that fails leaves no hit points of the picture
    // before. The flag tells an emptied list from one that was not touched.
    out.plot.clear();
    out.plotReplaced = true;
    return guarded("DrawRoute", out, [&] {
        const double W = twips.width(), H = twips.height();
        const MapProjection proj = routeProjection(d.mdblCenterLat, d.mdblCenterLon, d.mdblScale, W, H);
        const double rho0 = proj.coneRadius;
        out.coneRadius = rho0;

        // Centre meridian and parallel; the parallel as a polyline of its
        // circle, one point every 15 twips.
        c.Line(W / 2, 0, W / 2, H, CentreLines);
        // The parallel's radius in twips. The map scale is in twips per degree of latitude, the
        // unit the cone radius is held in.
        const double R = std::abs(rho0 * d.mdblScale);
        // A positive radius bends the ends of the parallel up the picture, a negative one bends
        // them down.
        const double sign = rho0 >= 0 ? 1.0 : -1.0;
        std::optional<QPointF> last;
        // The loop runs up to 15 twips past the width so that the last piece reaches the right
        // edge: with W = 1000 the last points are 990 and 1005.
        for (double x = 0; x <= W + 15; x += 15) {
            const double dx = x - W / 2;
            // Outside the circle the root below would be of a negative number. Dropping the last
            // point also keeps a line from bridging the gap.
            if (std::abs(dx) > R) {
                last.reset();
                continue;
            }
            // Equals R - sqrt(R * R - dx * dx) without subtracting two large, nearly equal
            // numbers, which would lose digits on a flat arc. With R = 5000 and dx = 3000 it is
            // 9000000 / 9000 = 1000.
            const double h = dx * dx / (R + std::sqrt(R * R - dx * dx));
            const QPointF pt(x, H / 2 - sign * h);
            if (last)
                c.Line(last->x(), last->y(), pt.x(), pt.y(), CentreLines);
            last = pt;
        }

        // Draws a line square to the course through a point. The half length is in nautical miles,
        // so 0.5 gives a gate 1 NM wide. The ends are found in the projection plane and then
        // turned into picture positions.
        const auto gateLine = [&](QPointF plane, double course, double half, const QColor& colour) {
            const QPointF a = proj.toPicture(MapProjection::offset(plane, course - 90, half));
            const QPointF b = proj.toPicture(MapProjection::offset(plane, course + 90, half));
            c.Line(a.x(), a.y(), b.x(), b.y(), colour);
        };
        const Table& route = d.mvarRoute;
        const auto point = [&](int r) { return proj.plane(num(route, r, rc::Lat), num(route, r, rc::Lon)); };

        // The start gate needs both the route's option and the display choice, except in the
        // overview, where its presence in the data is enough.
        if (d.hasStartGate && ((d.options.OptSG && s.showSG) || overview(s))) {
            const QPointF sg = proj.project(d.mdblSgLat, d.mdblSgLon);
            c.Circle(sg.x(), sg.y(), 20, Black);
            label(c, s, sg, QStringLiteral("SG"), Black);
        }
        // cellText and num read a missing row as blank and 0, so without this test an empty route
        // would pass as a finished map.
        if (route.empty())
            throw Error(err::SubscriptOutOfRange);
        if (cellText(route, 0, rc::Name).contains(QLatin1String("SP"))) {
            const QPointF sp = proj.toPicture(point(0));
            // A radius of half a nautical mile: one mile is 1/60 degree, so a scale of 12000 twips
            // per degree gives 100 twips.
            c.Circle(sp.x(), sp.y(), 0.5 / 60 * d.mdblScale, Red);
            // No leg leads to the start point, so its gate takes the track of row 1, the first
            // leg. It is 2 NM wide.
            gateLine(point(0), num(route, 1, rc::Track), 1, Black);
            label(c, s, sp, cellText(route, 0, rc::Name), Labels);
        }
        // Becomes the first row after the legs, known by a sort key of 10 or more, or stays the
        // last row. The landing gate test below looks at this row.
        int stop = d.lastRouteRow();
        for (int i = 1; i <= d.lastRouteRow(); ++i) {
            if (num(route, i, rc::SortKey) >= 10) {
                stop = i;
                break;
            }
            // Row i holds the leg that ends at its point, so the leg is drawn from row i - 1 to
            // row i.
            const QPointF a = proj.toPicture(point(i - 1));
            const QPointF b = proj.toPicture(point(i));
            c.Line(a.x(), a.y(), b.x(), b.y(), Red);
            c.Circle(b.x(), b.y(), 0.5 / 60 * d.mdblScale, Red);
            // A ProcTurn of 60 widens the gate from 1 NM to 6 NM in all.
            gateLine(point(i), num(route, i, rc::Course), num(route, i, rc::ProcTurn) == 60 ? 3 : 0.5, Black);
            // The two edges of the corridor along the leg. The start is shifted square to LegTT
            // and the end square to Course, as the row holds a separate course for each end.
            for (double side : {-90.0, 90.0}) {
                const QPointF from = proj.toPicture(MapProjection::offset(point(i - 1), num(route, i, rc::LegTT) + side, s.gateHalfWidth));
                const QPointF to = proj.toPicture(MapProjection::offset(point(i), num(route, i, rc::Course) + side, s.gateHalfWidth));
                c.Line(from.x(), from.y(), to.x(), to.y(), Green);
            }
            label(c, s, b, cellText(route, i, rc::Name), Labels);
        }
        // A sort key of exactly 10 marks the landing gate; a route whose rows end without it gets
        // none, whatever the choices are.
        if (((d.options.OptLG && s.showLG) || overview(s)) && num(route, stop, rc::SortKey) == 10) {
            const QPointF lg = proj.project(d.mdblLgLat, d.mdblLgLon);
            c.Circle(lg.x(), lg.y(), 20, Black);
            label(c, s, lg, QStringLiteral("LG"), Black);
        }
        if (d.mbolScLoaded) {
            for (int i = 0; i < int(d.mvarSC.size()); ++i) {
                const QPointF pl = proj.plane(num(d.mvarSC, i, sc::Lat), num(d.mvarSC, i, sc::Lon));
                const QPointF at = proj.toPicture(pl);
                c.Circle(at.x(), at.y(), 70, Blue);
                gateLine(pl, num(d.mvarSC, i, sc::BackCourse), s.gateHalfWidth, Blue);
                label(c, s, at, scName(d.mvarSC, i, QString()), Blue);
            }
        }
        if (d.mbolDapLoaded && ((s.compShown && (s.showDP || s.showAP)) || overview(s))) {
            for (int i = 0; i < int(d.mvarDap.size()); ++i) {
                // An unwritten sort key would read as 0 and pass for a departure point below.
                if (isEmptyCell(d.mvarDap[i][dap::SortKey]))
                    continue;
                const double key = num(d.mvarDap, i, dap::SortKey);
                const QVariant rw = d.mvarDap[i][dap::Runway];
                // Keys below 30 belong to departure and are matched with the competitor's start
                // runway, keys above 30 to arrival and the landing runway. The overview shows both
                // kinds for the one runway chosen.
                const bool shown = (key < 30 && s.showDP && runwayIs(rw, d.mstrStartRw))
                                   || (key > 30 && s.showAP && runwayIs(rw, d.mstrLandingRw))
                                   || (overview(s) && num(rw) == s.runway);
                if (!shown)
                    continue;
                const QPointF at = proj.project(num(d.mvarDap, i, dap::Lat), num(d.mvarDap, i, dap::Lon));
                c.Circle(at.x(), at.y(), 20, Black);
                label(c, s, at, cellText(d.mvarDap, i, dap::Point), Black);
            }
        }
    });
}

bool DrawRouteTrack(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    out.plot.clear();
    out.plotReplaced = true;
    return guarded("DrawRouteTrack", out, [&] {
        const qint32 n = d.mlngTrackCount;
        // Without a track this still counts as a completed drawing, with an empty plot list and
        // printing not enabled.
        if (n == 0)
            return;
        const double W = twips.width(), H = twips.height();
        const MapProjection proj = routeProjection(d.mdblCenterLat, d.mdblCenterLon, d.mdblScale, W, H);
        const int r = trackCircleRadius(s.zoomStep);
        // Read after the test for an empty track, so a competitor without a log needs no times.
        // With a log, a missing time ends the drawing with error 13.
        const int to = d.takeOffSecond();
        const int fp = d.finishSecond();
        out.plot.reserve(size_t(n));
        // Track rows count from 1, so the track count is also the index of the last row.
        for (qint32 i = 1; i <= n; ++i) {
            const TrackRow& t = d.mvarTrack[size_t(i)];
            if (!inMapWindow(t.second, to, fp))
                continue;
            // The track holds longitude east positive, while the projection and the route tables
            // take west as positive: 15 degrees east goes in as -15. The plot list keeps the east
            // positive value.
            const QPointF at = proj.project(t.lat, -t.lon);
            c.Circle(at.x(), at.y(), r, trackColour(i, n));
            out.plot.push_back({float(at.x()), float(at.y()), t.second, t.lat, t.lon, t.altitude.value_or(0), i});
        }
        c.ForeColor = Blue;
        c.CurrentX = 70;
        c.CurrentY = 70;
        c.Print(QStringLiteral("Take-off RW ") + d.mstrStartRw);
        c.CurrentX = 70;
        c.CurrentY = 270;
        c.Print(QStringLiteral("Landing RW ") + d.mstrLandingRw);
        out.printEnabled = true;
    });
}

bool DrawRouteMap(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out,
                  const QColor& back)
{
    // The first drawing's results go into a copy, so the caller's data stays as it was; the caller
    // still finds them in out. The map comes first because it clears the picture.
    ViewerData copy = d;
    if (!DrawRoute(p, copy, s, twips, out, back))
        return false;
    out.applyTo(copy);
    return DrawRouteTrack(p, copy, s, twips, out);
}

// ---- Secret checkpoints ----------------------------------------------------

bool DrawSC(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, int i, DrawOutcome& out,
            const QColor& back)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    c.BackColor = back;
    c.Cls();
    return guarded("DrawSC", out, [&] {
        // An index outside the table leaves a cleared picture and counts as completed, while
        // Sc_Expand treats it as an error.
        if (!d.mbolScLoaded || i < 0 || i >= int(d.mvarSC.size()))
            return;
        const double W = twips.width(), H = twips.height();
        const double L = scLineLength(H);
        const double a = num(d.mvarSC, i, sc::BackCourse) * Rad;
        c.Circle(W / 2, H / 2, 30, Black);
        // Courses run clockwise from the top and y grows downwards, so the cosine is subtracted. A
        // BackCourse of 90 sends the blue line to the right and the red one to the left.
        c.Line(W / 2, H / 2, W / 2 + L * std::sin(a), H / 2 - L * std::cos(a), Blue);
        c.Line(W / 2, H / 2, W / 2 - L * std::sin(a), H / 2 + L * std::cos(a), Red);
        c.ForeColor = Blue;
        c.CurrentX = 70;
        c.CurrentY = 70;
        c.Print(scName(d.mvarSC, i, QStringLiteral(" ")));
    });
}

bool DrawScTrack(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, int i, DrawOutcome& out)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    return guarded("DrawScTrack", out, [&] {
        if (d.mlngTrackCount == 0 || !d.mbolScLoaded || i < 0 || i >= int(d.mvarSC.size()))
            return;
        const double W = twips.width(), H = twips.height();
        // Twips per degree of latitude. One nautical mile is 0.8 of the line length, so the lines
        // of DrawSC reach 1.25 NM from the checkpoint.
        const double k = 0.8 * 60 * scLineLength(H);
        const double latC = num(d.mvarSC, i, sc::Lat), lonC = num(d.mvarSC, i, sc::Lon);
        const ScTimes t = scPassingTime(d, i, 1);
        for (qint32 j = 1; j <= d.mlngTrackCount; ++j) {
            const TrackRow& row = d.mvarTrack[size_t(j)];
            const double tj = row.second;
            // The window opens just after 60 seconds before the passing time. With a passing at
            // 36000, second 35940 is left out, 35941 is blue, and 36000 to 36060 are red.
            if (!(tj > t.t - 60))
                continue;
            const QColor colour = tj >= t.t ? Red : Blue;
            if (tj <= t.t + 60) {
                // The cosine narrows degrees of longitude to their width at the checkpoint's
                // latitude, half at 60 degrees. The minus before row.lon brings the track to the
                // table's west positive sign.
                const double x = W / 2 - std::cos(latC * Rad) * k * (-row.lon - lonC);
                const double y = H / 2 - k * (row.lat - latC);
                c.Circle(x, y, 10, colour);
            }
            // Tested after the drawing, so the first point at or past the end is still handled.
            if (tj >= t.end)
                break;
        }
    });
}

bool Sc_Expand(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, int index, DrawOutcome& out,
               const QColor& back)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    c.BackColor = back;
    out.printEnabled = true;
    out.plot.clear();
    out.plotReplaced = true;
    c.Cls();
    return guarded("Sc_Expand", out, [&] {
        if (index < 0 || index >= int(d.mvarSC.size()))
            throw Error(err::SubscriptOutOfRange);
        const double W = twips.width(), H = twips.height();
        // Half the picture's height stands for one nautical mile; 60 * D below is therefore the
        // number of twips per degree of latitude.
        const double D = H / 2;
        const double a = num(d.mvarSC, index, sc::BackCourse) * Rad;
        c.Line(W / 2, H / 2, W / 2 - D * std::sin(a), H / 2 + D * std::cos(a), Red);
        c.Line(W / 2, H / 2, W / 2 + D * std::sin(a), H / 2 - D * std::cos(a), Blue);
        // The gate across the course, half a nautical mile to either side of the checkpoint.
        c.Line(W / 2 + D / 2 * std::sin(a + Pi / 2), H / 2 - D / 2 * std::cos(a + Pi / 2),
               W / 2 + D / 2 * std::sin(a - Pi / 2), H / 2 - D / 2 * std::cos(a - Pi / 2), Black);
        c.ForeColor = Blue;
        c.CurrentX = 100;
        c.CurrentY = 100;
        out.pointName = scName(d.mvarSC, index, QStringLiteral(" "));
        c.Print(out.pointName);
        // Without a track the picture keeps its lines and name and counts as completed.
        if (d.mlngTrackCount == 0)
            return;
        const double latC = num(d.mvarSC, index, sc::Lat), lonC = num(d.mvarSC, index, sc::Lon);
        const ScTimes t = scPassingTime(d, index, 3);
        for (qint32 j = 1; j <= d.mlngTrackCount; ++j) {
            const TrackRow& row = d.mvarTrack[size_t(j)];
            const double tj = row.second;
            if (!(tj > t.t - 180))
                continue;
            const QColor colour = tj >= t.t ? Red : Blue;
            const double x = W / 2 - std::cos(latC * Rad) * 60 * D * (-row.lon - lonC);
            const double y = H / 2 - 60 * D * (row.lat - latC);
            if (tj <= t.t + 180)
                c.Circle(x, y, 30, colour);
            out.plot.push_back({float(x), float(y), row.second, row.lat, row.lon, row.altitude.value_or(0), j});
            if (tj >= t.end)
                break;
        }
        c.ForeColor = Blue;
        c.CurrentX = 100;
        c.CurrentY = H - 550;
        c.Print(QStringLiteral("Plot (blue),  from -3 minutes to calculated passing time."));
        c.CurrentX = 100;
        c.CurrentY = H - 350;
        c.Print(QStringLiteral("Plot (red),   from calculated passing time to +3 minutes."));
    });
}

// ---- Time deviation ------------------------------------------------------

bool TimeDiff_DrawGuidelines(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, DrawOutcome& out,
                             const QColor& back)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    c.BackColor = back;
    c.Cls();
    return guarded("TimeDiff_DrawGuidelines", out, [&] {
        const double W = twips.width(), H = twips.height();
        const double scale = profileScale(d, W);
        // TimeDiff_DrawTrack places its bars with this value, so it has to be applied to the data
        // before the bars are drawn.
        out.profileScale = scale;
        c.Cls();
        c.ForeColor = Blue;
        c.CurrentX = 10;
        c.CurrentY = H / 4 - 100;
        c.Print(QStringLiteral(" +60"));
        c.CurrentX = 0;
        c.CurrentY = H / 4 + 80;
        c.Print(QStringLiteral("   sek"));
        // Zero deviation lies at half the height and 60 seconds are a quarter of it.
        // TimeDiff_DrawTrack uses the same measure for its bars.
        c.Line(520, H / 4, 0.96 * W, H / 4, Red);
        c.CurrentX = 10;
        c.CurrentY = H / 2 - 100;
        c.Print(QStringLiteral("      0"));
        c.Line(520, H / 2, 0.96 * W, H / 2, Black);
        c.CurrentX = 10;
        c.CurrentY = 3 * H / 4 - 100;
        c.Print(QStringLiteral("  -60"));
        c.Print(QStringLiteral("   sek"));
        c.Line(520, 3 * H / 4, 0.96 * W, 3 * H / 4, Red);
        c.DrawWidth = 1;
        const Table& route = d.mvarRoute;
        for (int j = 0; j <= d.lastRouteRow(); ++j) {
            const QString name = cellText(route, j, rc::Name);
            // The start and landing gates get no mark on the profile.
            if (name == QLatin1String("SG") || name == QLatin1String("LG"))
                continue;
            const double x = profileX(scale, num(route, j, rc::Profile));
            c.Line(x, 0.2 * H, x, 0.76 * H, Black);
            // A ProcTurn of 60 takes one unit of the profile, so a second line marks where it
            // ends.
            if (num(route, j, rc::ProcTurn) == 60) {
                const double x2 = profileX(scale, num(route, j, rc::Profile) + 1);
                c.Line(x2, 0.2 * H, x2, 0.75 * H, Black);
            }
            c.ForeColor = Black;
            c.CurrentX = x - 100;
            c.CurrentY = 0.2 * H - 200;
            c.Print(name);
        }
        if (d.mbolScLoaded) {
            // Finds the row where a checkpoint's leg begins. With the start point in row 0, leg 3
            // begins at row 2; otherwise at row 3.
            const int offset = cellText(route, 0, rc::Name).contains(QLatin1String("SP")) ? 1 : 0;
            for (int j = 0; j < int(d.mvarSC.size()); ++j) {
                const int r = int(num(d.mvarSC, j, sc::LegNr)) - offset;
                // With Profile 12, ProcTurn 60 and LegDist 4 the mark stands at 12 + 1 + 4 = 17.
                const double u = num(route, r, rc::Profile) + num(route, r, rc::ProcTurn) / 60 + num(d.mvarSC, j, sc::LegDist);
                const double x = profileX(scale, u);
                c.Line(x, 0.24 * H, x, 0.82 * H, Blue);
                c.ForeColor = Blue;
                c.CurrentX = x - 100;
                c.CurrentY = 0.8 * H + 200;
                c.Print(QStringLiteral("SC"));
            }
        }
    });
}

bool TimeDiff_DrawTrack(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, DrawOutcome& out)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    return guarded("TimeDiff_DrawTrack", out, [&] {
        if (d.mlngTrackCount == 0)
            return;
        const double H = twips.height();
        const double quarter = H / 4;
        const TimeDiffResult res = timeDiffPassages(d, timeDiffItems());
        // A bar stays between the points' names above and the checkpoint
        // marks and text lines below: a deviation beyond the page's band
        // ends at its edge.
        const double top = 0.2 * H, bottom = 0.8 * H + 150;
        for (const TimeDiffBar& bar : res.bars) {
            const double x = profileX(d.mdblProfileScale, bar.position);
            c.DrawWidth = bar.width;
            // A positive deviation points up. With H = 4000, +30 seconds end at 2000 - 500 = 1500,
            // while +150 seconds would end at -500 and are held at 800.
            const double end = std::clamp(H / 2 - double(bar.deviation) / 60.0 * quarter, top, bottom);
            c.Line(x, H / 2, x, end, bar.colour());
        }
        c.DrawWidth = 1;
        // With no passage counted there is nothing to sum up, so both text lines are left out.
        if (res.counted == 0)
            return;
        const QString maxLine = res.maxLine();
        if (!maxLine.isEmpty()) {
            c.ForeColor = Red;
            c.CurrentX = 100;
            c.CurrentY = H - 550;
            c.Print(maxLine);
            out.texts << maxLine;
        }
        c.ForeColor = Blue;
        c.CurrentX = 100;
        c.CurrentY = H - 350;
        c.Print(res.penaltyLine());
        out.texts << res.penaltyLine();
    });
}

// ---- Altitude ------------------------------------------------------------------

AltitudeRange altitudeRange(const ViewerData& d)
{
    // A range needs at least one track row; the error reaches the guard of the calling drawing.
    if (d.mlngTrackCount == 0)
        throw noCurrentRecordError();
    AltitudeRange r;
    bool first = true;
    for (qint32 k = 1; k <= d.mlngTrackCount; ++k) {
        const qint32 a = d.mvarTrack[size_t(k)].altitude.value_or(0);
        // A missing altitude counts as 0 and is passed over, as are negative values and those from
        // 99999 up.
        if (!(a > 0 && a < 99999))
            continue;
        // Altitudes must fit a signed 16-bit number: 40000 raises the overflow error, while 120000
        // was already passed over above.
        if (a > 32767)
            throw Error(err::Overflow);
        if (first || a < r.lo)
            r.lo = a;
        first = false;
        if (a > r.hi)
            r.hi = a;
    }
    // The route's limits widen the range so that their lines fit in the picture: a lowest log
    // value of 1500 with a route minimum of 1000 gives 1000. A limit of 0 means none.
    if (d.mintRouteMinAlt > 0 && d.mintRouteMinAlt < r.lo)
        r.lo = d.mintRouteMinAlt;
    if (d.mintRouteMaxAlt > r.hi)
        r.hi = d.mintRouteMaxAlt;
    return r;
}

QString altitudeHeading(const AltitudeRange& r)
{
    return QStringLiteral("Whole Logger log between: ") + QString::number(r.lo) + QStringLiteral(" and ")
           + QString::number(r.hi) + QStringLiteral(" Ft");
}

namespace {

int altFtValue(const QString& text)
{
    // Raises error 13 on a text that is no number; inside a drawing the guard turns it into an
    // error box.
    if (!isNumeric(text))
        throw Error(err::TypeMismatch);
    return CInt(CDbl(text));
}

} // namespace

bool Altitude_DrawGuidelines(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, DrawOutcome& out,
                             const QColor& back)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    c.BackColor = back;
    return guarded("Altitude_DrawGuidelines", out, [&] {
        // Taken before the picture is cleared, so an empty track or an overflow ends the drawing
        // without wiping what is there.
        const AltitudeRange range = altitudeRange(d);
        c.Cls();
        const double W = twips.width(), H = twips.height();
        const double scale = profileScale(d, W);
        out.profileScale = scale;
        // This is a notice, not an error: the drawing returns true with a cleared picture, and no
        // altitude scale is stored.
        if (range.hi == 0) {
            Diagnostic box;
            box.title = QStringLiteral("Altitude data missing");
            box.text = QStringLiteral("No altitude data. Check setting in the logger.");
            box.icon = MsgIcon::Exclamation;
            out.boxes.push_back(box);
            return;
        }
        c.Cls();
        c.ForeColor = Blue;
        c.CurrentX = 70;
        c.CurrentY = 70;
        c.Print(altitudeHeading(range));
        out.texts << altitudeHeading(range);
        c.DrawWidth = 1;
        const int A = altFtValue(s.altFt);
        const AltitudeGeometry g = altitudeGeometry(H, range.lo, range.hi);
        out.altScale = g.scale;
        const Table& route = d.mvarRoute;
        const auto x = [&](int k) {
            // Lines that run to the next point ask for row k + 1. Past the last row num would give
            // 0 and the line would run back to the start of the profile.
            if (k > d.lastRouteRow())
                throw Error(err::SubscriptOutOfRange);
            return profileX(scale, num(route, k, rc::Profile));
        };
        for (int k = 0; k <= d.lastRouteRow(); ++k) {
            const QString name = cellText(route, k, rc::Name);
            if (name == QLatin1String("SG") || name == QLatin1String("LG"))
                continue;
            const double m = num(route, k, rc::MinAlt);
            const double M = num(route, k, rc::MaxAlt);
            const bool fp = name == QLatin1String("FP");
            c.Line(x(k), 0.2 * H, x(k), 0.76 * H, Black);
            // With OptWpOnly the minimum holds at the point itself and gets a mark 200 twips wide;
            // otherwise it runs to the next point. The red line lies A beyond the purple one: 1400
            // for a minimum of 1500 and A = 100.
            if (d.options.OptWpOnly && m > 0) {
                c.Line(x(k) - 100, g.y(m), x(k) + 100, g.y(m), Purple);
                c.Line(x(k) - 100, g.y(m - A), x(k) + 100, g.y(m - A), Red);
            } else if (!d.options.OptWpOnly && m > 0 && !fp) {
                c.Line(x(k), g.y(m), x(k + 1), g.y(m), Purple);
                c.Line(x(k), g.y(m - A), x(k + 1), g.y(m - A), Red);
            }
            // A maximum runs along the leg in either mode. No leg leaves the finish point, so it
            // has no line there.
            if (M > 0 && !fp) {
                c.Line(x(k), g.y(M), x(k + 1), g.y(M), Purple);
                c.Line(x(k), g.y(M + A), x(k + 1), g.y(M + A), Red);
            }
            c.ForeColor = Black;
            c.CurrentX = x(k) - 100;
            c.CurrentY = 0.2 * H - 500;
            c.Print(name);
            c.ForeColor = Purple;
            c.CurrentX = x(k) - 100;
            c.CurrentY = 0.2 * H - 300;
            if (M > 0)
                c.Print(QString::number(qint64(M)));
            // At the finish the row before supplies the values, so that the last leg's limits can
            // be read at its end as well.
            const double prevM = k > 0 ? num(route, k - 1, rc::MaxAlt) : 0;
            if (fp && d.options.OptMaxAlt && prevM > 0)
                c.Print(QString::number(qint64(prevM)));
            c.CurrentX = x(k) - 100;
            c.CurrentY = 0.76 * H + 100;
            if (m > 0)
                c.Print(QString::number(qint64(m)));
            const double prevm = k > 0 ? num(route, k - 1, rc::MinAlt) : 0;
            if (fp && !d.options.OptWpOnly && prevm > 0)
                c.Print(QString::number(qint64(prevm)));
        }
    });
}

bool Altitude_DrawTrack(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, DrawOutcome& out)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    return guarded("Altitude_DrawTrack", out, [&] {
        if (d.mlngTrackCount == 0)
            return;
        const std::vector<qint32> rows = altitudePassages(d, &out.boxes);
        const int f = int(rows.size()) - 1;
        // NaN marks track rows that get no x. Alt_Expand relies on it, because its range test is
        // false for NaN.
        std::vector<double> altX(size_t(std::max<qint32>(rows[size_t(f)], 0)) + 1, std::nan(""));
        AltitudeGeometry g;
        g.height = twips.height();
        g.scale = d.msngAltScale;
        const double scale = d.mdblProfileScale;
        for (int k = 1; k <= f; ++k) {
            // Two neighbouring passages bound one leg, and its track rows are spread evenly over
            // the leg's width by their count, not by their time. The row between two legs keeps
            // the x of the later leg.
            const qint32 from = rows[size_t(k) - 1], to = rows[size_t(k)];
            const qint32 n = to - from;
            if (n == 0) {
                // Stored before the throw, so the positions of the legs already drawn survive the
                // error.
                out.altX = altX;
                throw Error(err::DivisionByZero);
            }
            const double x0 = profileX(scale, num(d.mvarRoute, k - 1, rc::Profile));
            const double x1 = profileX(scale, num(d.mvarRoute, k, rc::Profile));
            const float step = float((x1 - x0) / n);
            float X = float(x0);
            for (qint32 i = from; i <= to; ++i) {
                X += step;
                const double a = d.mvarTrack[size_t(i)].altitude.value_or(0);
                c.Circle(X, g.y(a), 8, Blue);
                // The table was sized by the last passage, so a row beyond that one needs more
                // room, filled with NaN as well.
                if (size_t(i) >= altX.size())
                    altX.resize(size_t(i) + 1, std::nan(""));
                altX[size_t(i)] = X;
            }
        }
        out.altX = altX;
    });
}

bool Alt_Expand(QPainter& p, const ViewerData& d, const ViewState& s, QSizeF twips, int Z, DrawOutcome& out,
                const QColor& back)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    c.BackColor = back;
    c.Cls();
    out.plot.clear();
    out.plotReplaced = true;
    return guarded("Alt_Expand", out, [&] {
        const double W = twips.width(), Hz = twips.height();
        c.ForeColor = Black;
        c.setFont(pictureFont(12, true));
        c.CurrentX = W - 700;
        c.CurrentY = 120;
        const QString level = QString::number(Z) + QStringLiteral("X");
        c.Print(level);
        out.texts << level;
        // Read before the lines, so a setting that is no number stops the drawing with just the
        // zoom level shown.
        const int A = altFtValue(s.altFt);
        const double L = s.selLeft, T = s.selTop, w = s.selWidth, h = s.selHeight;
        AltitudeGeometry g;
        // The geometry of the altitude picture, not of this one. Positions are first found there,
        // then shifted by the selection's corner and multiplied by Z: with L = 2000 and Z = 4, x =
        // 2300 lands at 1200.
        g.height = s.altitudeSize.height();
        g.scale = d.msngAltScale;
        const double scale = d.mdblProfileScale;
        // Both edges are excluded, so a line lying exactly on the selection's border is not drawn.
        const auto inY = [&](double y) { return T < y && y < T + h; };
        for (int k = 0; k <= d.lastRouteRow(); ++k) {
            const double m = num(d.mvarRoute, k, rc::MinAlt);
            const double M = num(d.mvarRoute, k, rc::MaxAlt);
            const double xk = profileX(scale, num(d.mvarRoute, k, rc::Profile));
            if (L < xk && xk < L + w) {
                const double dx = xk - L;
                c.Line(Z * dx, 0, Z * dx, Hz, Black);
                if (m > 0 && inY(g.y(m)))
                    c.Line(Z * dx - 100, Z * (g.y(m) - T), Z * dx + 100, Z * (g.y(m) - T), Purple);
                if (m > 0 && inY(g.y(m - A)))
                    c.Line(Z * dx - 100, Z * (g.y(m - A) - T), Z * dx + 100, Z * (g.y(m - A) - T), Red);
            }
            // The maximum lines depend on their height alone and cross the full width, even when
            // the point itself lies outside the selection.
            if (M > 0 && inY(g.y(M)))
                c.Line(0, Z * (g.y(M) - T), W, Z * (g.y(M) - T), Purple);
            if (M > 0 && inY(g.y(M + A)))
                c.Line(0, Z * (g.y(M + A) - T), W, Z * (g.y(M + A) - T), Red);
        }
        // The same passages as in Altitude_DrawTrack, so the rows visited here are the ones that
        // were given an x there.
        const std::vector<qint32> rows = altitudePassages(d, &out.boxes);
        for (size_t k = 1; k < rows.size(); ++k) {
            for (qint32 i = rows[k - 1]; i <= rows[k]; ++i) {
                // The x table is filled by Altitude_DrawTrack and applyTo. If that has not
                // happened for this track, the drawing ends with an error here and not with a read
                // past the table.
                if (i < 0 || size_t(i) >= d.mvarAltX.size())
                    throw Error(err::SubscriptOutOfRange);
                const double xi = d.mvarAltX[size_t(i)];
                // Written as a negated test so that a NaN position is skipped too.
                if (!(L < xi && xi < L + w))
                    continue;
                const TrackRow& row = d.mvarTrack[size_t(i)];
                const double dx = xi - L;
                const double dy = g.y(row.altitude.value_or(0)) - T;
                c.Circle(Z * dx, Z * dy, 40, Blue);
                // The positions are those of the enlarged picture, and the track row number goes
                // along so that a hit leads back to its row.
                out.plot.push_back(
                    {float(Z * dx), float(Z * dy), row.second, row.lat, row.lon, row.altitude.value_or(0), i});
            }
        }
        // Reached just when no error occurred, so a failed zoom does not enable printing.
        out.printEnabled = true;
    });
}

} // namespace orvane::viewer
