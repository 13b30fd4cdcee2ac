/*
 * Draws the small and enlarged pictures of the start gate, the route points and the departure and
 * arrival points, with the track around them. For thumbnails the track is walked once for the
 * whole set, collecting dots as offsets from each centre, and a painter places them later; the
 * enlarged views walk it themselves and also record the plotted dots and texts in DrawOutcome.
 * passageViews bundles both kinds as callbacks. Point longitudes are west positive and track
 * longitudes east positive, so one side is negated wherever they meet. Screen y grows downwards,
 * so north is subtracted.
 */
#include "viewer/ViewerPointViews.h"

#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "viewer/ViewerCanvas.h"

#include <cmath>
#include <memory>

namespace orvane::viewer {

namespace {

constexpr double Rad = Pi / 180.0;
constexpr int WpThumbnails = 11;
constexpr int DapThumbnails = 8;
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor DarkGreen(0, 192, 0);
const QColor Blue(0, 0, 255);

// Prints text in blue with its top-left corner at (x, y); the enlarged views
// also list it in texts.
void printAt(TwipCanvas& c, double x, double y, const QString& text, QStringList* texts = nullptr)
{
    if (texts)
        texts->push_back(text);
    c.ForeColor = Blue;
    c.CurrentX = x;
    c.CurrentY = y;
    c.Print(text);
}

int sortKey(const Table& t, int row) { return int(num(t, row, 0)); }

PlotPoint plotPoint(double x, double y, const TrackRow& row, qint32 pos)
{
    // A row without an altitude is recorded with altitude 0.
    return {float(x), float(y), row.second, row.lat, row.lon, row.altitude.value_or(0), pos};
}

// The planned second of route row r: take-off + time to the route + column 11.
int plannedSecond(const ViewerData& d, int r)
{
    // Take-off at 36000 s, 5 minutes to the route and a planned 120.4 s give 36000 + 300 + 120 =
    // 36420.
    return d.takeOffSecond() + d.mintTimeToRoute * 60 + int(std::lround(num(d.mvarRoute, r, rc::Planned)));
}

bool sameRunwayText(const QVariant& cell, const QString& runway)
{
    // An empty cell matches no runway, not even a blank one; otherwise surrounding spaces are
    // ignored.
    return !isEmptyCell(cell) && cell.toString().trimmed() == runway.trimmed();
}

// Runway extent behind and ahead of a gate, in metres.
struct Extent {
    double behind, ahead;
};

// The gate, its 80 m wide runway and the 100 m circle of the gate views.
void drawGate(TwipCanvas& c, double W, double H, double s, double theta, Extent e)
{
    // s is the number of twips for one nautical mile, hence the division by 1852. In at(), a is
    // metres ahead along theta and x is metres to its right.
    const double th = theta * Rad;
    const auto at = [&](double a, double x) {
        return QPointF(W / 2 + (a * std::sin(th) + x * std::cos(th)) * s / 1852,
                       H / 2 - (a * std::cos(th) - x * std::sin(th)) * s / 1852);
    };
    const QPointF g1 = at(0, 100), g2 = at(0, -100);
    c.Line(g1.x(), g1.y(), g2.x(), g2.y(), Black);
    for (double x : {40.0, -40.0}) {
        const QPointF b = at(-e.behind, x), a = at(e.ahead, x);
        c.Line(b.x(), b.y(), a.x(), a.y(), Black);
    }
    c.Circle(W / 2, H / 2, 100 * s / 1852, Black);
}

QString gateWidthText(const QString& width)
{
    return QStringLiteral("Gate width                           =   ") + width;
}

// Compares text with the number written without leading zeros: for 5, " 5 " matches but "05" does
// not.
bool isGroundRunway(const QString& runway) { return runway.trimmed() == QString::number(gintRunway); }

// Great-circle distance in NM (the view's haversine).
double haversineNM(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * Rad, p2 = lat2 * Rad;
    const double h = std::pow(std::sin((p1 - p2) / 2), 2) +
                     std::cos(p1) * std::cos(p2) * std::pow(std::sin((lon2 - lon1) * Rad / 2), 2);
    // The angle in radians becomes degrees and then 60 NM for each degree.
    return 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) * 60 * 180 / Pi;
}

void startGateView(TwipCanvas& c, const ViewerData& d, double W, double H, double s, const CompetitionRunway& rw,
                   DrawOutcome& out)
{
    // The 1000 m runway is split evenly about the gate when mbolNoLegTT is set. Otherwise it lies
    // behind the gate if the start runway equals gintRunway, and ahead of it if not; the landing
    // gate uses the opposite sides.
    const Extent e = d.mbolNoLegTT ? Extent{500, 500}
                                   : (isGroundRunway(d.mstrStartRw) ? Extent{1000, 1} : Extent{1, 1000});
    drawGate(c, W, H, s, rw.direction(), e);
    out.pointName = QStringLiteral("SG") + d.mstrStartRw;
    printAt(c, 100, 100, out.pointName, &out.texts);
    printAt(c, W - 3000, 100, QStringLiteral("Length of indicated runway = 1000 m"), &out.texts);
    printAt(c, W - 3000, 300, gateWidthText(QStringLiteral("200 m")), &out.texts);
    if (d.mlngTrackCount == 0)
        return;
    const int T = d.takeOffSecond();
    const double latG = d.mdblSgLat, lonG = -d.mdblSgLon;
    for (qint32 i = 1; i <= d.mlngTrackCount; ++i) {
        const TrackRow& row = d.mvarTrack[size_t(i)];
        const int t = row.second;
        if (t > T - 30 && t < T + 90) {
            // Blue before take-off, green up to and including 60 s after it, then red until the
            // window closes just before 90 s.
            const QColor colour = t < T ? Blue : (t <= T + 60 ? Green : Red);
            const double x = W / 2 + 3600 * s * std::cos(latG * Rad) * (row.lon - lonG) * Rad;
            const double y = H / 2 - 3600 * s * (row.lat - latG) * Rad;
            c.Circle(x, y, 30, colour);
            out.plot.push_back(plotPoint(x, y, row, i));
        }
        // Leaving early relies on the rows being in time order.
        if (t > T + 120)
            break;
    }
}

// Draws one route row by its sort key: 10 and above as a landing gate, 1 to 9 as a point with its
// legs and distance circles. A row's track is the course of the leg that ends there, so the
// outgoing leg is read from row r + 1, which must exist for keys 1 to 8.
void turningPointView(TwipCanvas& c, const ViewerData& d, double W, double H, double s, int r,
                      const CompetitionRunwayReader& reader, DrawOutcome& out)
{
    const Table& R = d.mvarRoute;
    const int k = sortKey(R, r);
    const auto polar = [&](double deg, double m) {
        return QPointF(W / 2 + std::sin(deg * Rad) * s * m / 1852, H / 2 - std::cos(deg * Rad) * s * m / 1852);
    };
    const bool turn = num(R, r, rc::ProcTurn) == 60;
    if (k >= 10) {
        // The reader is called only for a gate, so other points need no runway data.
        const CompetitionRunway rw = reader();
        const Extent e = d.mbolNoLegTT ? Extent{500, 500}
                                       : (isGroundRunway(d.mstrLandingRw) ? Extent{1, 1000} : Extent{1000, 1});
        drawGate(c, W, H, s, rw.direction(), e);
        printAt(c, 100, 100, QStringLiteral("LG") + d.mstrLandingRw, &out.texts);
        printAt(c, W - 3000, 100, QStringLiteral("Length of indicated runway = 1000 m"), &out.texts);
        printAt(c, W - 3000, 300, gateWidthText(CStr(2 * num(R, r, rc::LegLen)) + QStringLiteral(" m")), &out.texts);
    } else {
        // Key 1 has no incoming leg, so its line is set across the outgoing course.
        const double theta = k == 1 ? num(R, r + 1, rc::Track) : num(R, r, rc::Track);
        // Half the length of the line in metres: 1852 to each side at key 1 or at a procedure
        // turn, 926 elsewhere.
        const double L = (k == 1 || turn) ? 1852 : 926;
        const QPointF a = polar(theta + 90, L), b = polar(theta - 90, L);
        c.Line(a.x(), a.y(), b.x(), b.y(), Black);
    }
    if (k >= 1 && k <= 8) {
        const QPointF o = polar(num(R, r + 1, rc::Track), 1852);
        c.Line(W / 2, H / 2, o.x(), o.y(), Red);
    }
    if (k >= 2 && k <= 9) {
        // Adding 180 degrees draws the incoming leg back towards where it came from.
        const QPointF i = polar(num(R, r, rc::Track) + 180, 1852);
        c.Line(W / 2, H / 2, i.x(), i.y(), Blue);
    }
    if (k >= 1 && k <= 9) {
        c.Circle(W / 2, H / 2, 0.1 * s, Green);
        c.Circle(W / 2, H / 2, 0.5 * s, Red);
        printAt(c, W - 2000, 100, QStringLiteral("Green circle, R=0.1 NM"), &out.texts);
        printAt(c, W - 2000, 300, QStringLiteral("Red circle,    R=0.5 NM"), &out.texts);
    }
    out.pointName = cellText(R, r, rc::Name);
    printAt(c, 100, 100, out.pointName, &out.texts);
    if (d.mlngTrackCount == 0)
        return;
    const bool gate = k >= 10;
    const QColor base = gate ? Green : Blue;
    // A gate looks back by the leg time in whole minutes, with halves going to the even one: 150 s
    // gives 120 and 210 s gives 240.
    const int before = gate ? int(roundHalfEven(num(R, r, rc::LegTime) / 60)) * 60 : 180;
    const int after = gate ? 300 : 180;
    const int tp = plannedSecond(d, r);
    const int tq = tp + int(std::lround(num(R, r, rc::ProcTurn)));
    const double latP = num(R, r, rc::Lat), lonP = -num(R, r, rc::Lon);
    // Starting value for the minimum; if no row falls in the time window, 1000 NM is what gets
    // printed.
    double m = 1000;
    for (qint32 i = 1; i <= d.mlngTrackCount; ++i) {
        const TrackRow& row = d.mvarTrack[size_t(i)];
        const int t = row.second;
        // Rows outside the window are skipped without ending the loop, so this scan does not
        // depend on time order.
        if (!(t > tp - before) || t > tq + after)
            continue;
        // The later test wins. With tp = 1000 and a 60 s turn, a row at 1030 is dark green and one
        // at 1061 is red.
        QColor colour = base;
        if (t > tp && turn)
            colour = DarkGreen;
        if (t > tq)
            colour = Red;
        // The cosine of the middle latitude shortens the east-west distance; 60 * s is the number
        // of twips for one degree of latitude.
        const double latM = (row.lat + latP) / 2;
        const double x = W / 2 + 60 * s * std::cos(latM * Rad) * (row.lon - lonP);
        const double y = H / 2 - 60 * s * (row.lat - latP);
        c.Circle(x, y, 30, colour);
        out.plot.push_back(plotPoint(x, y, row, i));
        m = std::min(m, haversineNM(row.lat, row.lon, latP, lonP));
    }
    if (gate) {
        printAt(c, 100, H - 350, minDistanceText(QStringLiteral("LG "), m), &out.texts);
        return;
    }
    printAt(c, 100, H - 950, minDistanceText(QStringLiteral("WP "), m), &out.texts);
    printAt(c, 100, H - 750, QStringLiteral("Plot (blue),  from -3 minutes to calculated passing time."), &out.texts);
    printAt(c, 100, H - 550, QStringLiteral("Plot (red),   from calculated passing time to +3 minutes."), &out.texts);
    printAt(c, 100, H - 350, QStringLiteral("Plot (green), calculated time for procedure turn."), &out.texts);
}

// Along- and cross-track metres of a track row from a dep/arr point's gate line.
struct GateOffset {
    double along = 0, cross = 0;
    double dist() const { return std::sqrt(along * along + cross * cross); }
};

// Along is negative before the line and positive beyond it, measured on the point's MapTT course.
// The passage rules depend on that sign.
GateOffset gateOffset(const Table& t, int row, const TrackRow& tr)
{
    GateOffset g;
    CrossAlongTrack(DegToRad(num(t, row, dap::Lat)), DegToRad(num(t, row, dap::Lon)),
                    DegToRad(num(t, row, dap::MapTT)), DegToRad(tr.lat), DegToRad(-tr.lon), g.along, g.cross);
    return g;
}

// The table's last row is not counted as a point: 5 rows give 4 points. An unloaded table gives 0,
// so loops over it do nothing.
int dapPointCount(const ViewerData& d) { return d.mbolDapLoaded ? std::max(0, int(d.mvarDap.size()) - 1) : 0; }

} // namespace

double CompetitionRunway::direction() const
{
    // A bearing above 0 is rounded to whole degrees; otherwise the runway number stands in, so 27
    // gives 270.
    const double brg = num(trueBrg);
    return brg > 0 ? std::round(brg) : num(runway) * 10;
}

CompetitionRunway readCompetitionRunway()
{
    Statement q(gcnnDatabase, QStringLiteral("SELECT TrueBrg, Runway FROM Competition"));
    // Only the first row is used, and an empty table raises the no-record error.
    if (!q.step())
        throw noCurrentRecordError();
    return {q.value(0), q.value(1)};
}

QString minDistanceText(const QString& prefix, double nm)
{
    // Metres are derived here with 1851.85 per mile, not the 1852 used for drawing: 0.5 NM prints
    // as 925.9 m.
    return QStringLiteral("Min distance to ") + prefix + CStr(roundHalfEven(nm, 4)) + QStringLiteral(" NM,") +
           QStringLiteral("  (") + CStr(roundHalfEven(nm * 1851.85, 1)) + QStringLiteral(" m).");
}

// ---- Turning points ----------------------------------------------------------

int wpThumbnailRow(const ViewerData& d, int i)
{
    // Returns -1 for the start gate and -2 for a thumbnail with nothing to show. With OptSG on,
    // the route moves up by one, so thumbnail 3 shows route row 2.
    if (d.options.OptSG && i == 0)
        return -1;
    const int r = d.options.OptSG ? i - 1 : i;
    if (r < 0 || r >= int(d.mvarRoute.size()) || isEmptyCell(d.mvarRoute[size_t(r)][rc::SortKey]))
        return -2;
    return r;
}

std::vector<int> wpThumbnailsShown(const ViewerData& d)
{
    std::vector<int> shown;
    if (d.options.OptSG)
        shown.push_back(0);
    for (int r = 0; r < int(d.mvarRoute.size()); ++r) {
        if (isEmptyCell(d.mvarRoute[size_t(r)][rc::SortKey]))
            continue;
        const int i = d.options.OptSG ? r + 1 : r;
        // Eleven thumbnails exist, 0 to 10. With OptSG on, a filled route row 10 would need number
        // 11 and raises the error.
        if (i >= WpThumbnails)
            throw Error(err::SubscriptOutOfRange);
        shown.push_back(i);
    }
    return shown;
}

bool DrawWpRoute(QPainter& p, const ViewerData& d, QSizeF thumb, int i, DrawOutcome& out)
{
    Canvas cv(p, thumb);
    TwipCanvas& c = cv.c;
    bool used = false;
    guarded("DrawWpRoute", out, [&] {
        // The whole route is checked only at the last thumbnail, so the others can be drawn
        // without this error.
        if (i == WpThumbnails - 1)
            wpThumbnailsShown(d);  // a route that needs a twelfth thumbnail ends here
        const int r = wpThumbnailRow(d, i);
        if (r == -2)
            return;
        used = true;
        // Leg lines reach 80 percent of the way from the centre to the upper edge when they point
        // north.
        const double W = thumb.width(), H = thumb.height(), scale = H * 0.8 / 2;
        c.Circle(W / 2, H / 2, 30, Black);
        if (r == -1) {
            printAt(c, 70, 70, QStringLiteral("SG"));
            return;
        }
        const int k = sortKey(d.mvarRoute, r);
        // Key 9 and above have no outgoing line, which also keeps row r + 1 from being read for
        // them.
        if (k < 9) {
            const double t = num(d.mvarRoute, r + 1, rc::Track) * Rad;
            c.Line(W / 2, H / 2, W / 2 + std::sin(t) * scale, H / 2 - std::cos(t) * scale, Red);
        }
        if (k > 1 && k < 10) {
            const double t = num(d.mvarRoute, r, rc::Track) * Rad;
            c.Line(W / 2, H / 2, W / 2 - std::sin(t) * scale, H / 2 + std::cos(t) * scale, Blue);
        }
        printAt(c, 70, 70, cellText(d.mvarRoute, r, rc::Name));
    });
    return used;
}

// Returns one list of dots for each thumbnail, left empty where no row fits. Offsets are scaled
// for this thumbnail height, so they must be painted at the same size.
WpTrackDots wpTrackDots(const ViewerData& d, QSizeF thumb)
{
    WpTrackDots dots(WpThumbnails);
    if (d.mlngTrackCount == 0)
        return dots;
    const double scale = thumb.height() * 0.8 / 2;
    const int T0 = d.takeOffSecond();
    const auto offset = [](const TrackRow& row, double lat0, double lon0, double k) {
        // lon0 is west positive, so the two minus signs put rows east of the point on the right.
        return QPointF(-std::cos(lat0 * Rad) * k * (-row.lon - lon0), -k * (row.lat - lat0));
    };
    qint32 i = 1;  // one pass: each thumbnail goes on from where the previous one stopped
    const auto rowAt = [&](qint32 j) -> const TrackRow& { return d.mvarTrack[size_t(j)]; };
    if (d.options.OptSG) {
        for (; i <= d.mlngTrackCount; ++i) {
            const int t = rowAt(i).second;
            if (t > T0 - 30 && t < T0 + 90) {
                const QColor colour = t < T0 ? Red : (t <= T0 + 60 ? Green : Red);
                // The start gate is shown five times larger than the route points: at height 1000,
                // scale is 400 and one mile takes 1600 twips here against 320 there.
                dots[0].push_back({offset(rowAt(i), d.mdblSgLat, d.mdblSgLon, 4 * 60 * scale), colour});
            } else if (t > T0 + 90) {
                break;
            }
        }
    }
    for (int r = 0; r < int(d.mvarRoute.size()); ++r) {
        if (isEmptyCell(d.mvarRoute[size_t(r)][rc::SortKey]))
            continue;
        const int K = d.options.OptSG ? r + 1 : r;
        // Rows beyond the last thumbnail are dropped quietly; the error for them is raised in
        // wpThumbnailsShown.
        if (K >= WpThumbnails)
            break;
        const Table& R = d.mvarRoute;
        const bool gate = sortKey(R, r) >= 10;
        const int P = plannedSecond(d, r);
        const int Q = P + int(std::lround(num(R, r, rc::ProcTurn)));
        const int L = int(std::lround(num(R, r, rc::LegTime)));
        const double lat0 = num(R, r, rc::Lat), lon0 = num(R, r, rc::Lon);
        const double k = 0.8 * 60 * scale;
        // Set again for each point and then kept from row to row, so a change to green or red
        // lasts until a later rule replaces it.
        QColor colour = Blue;
        for (; i <= d.mlngTrackCount; ++i) {
            const TrackRow& row = rowAt(i);
            const int t = row.second;
            const int end = gate ? P + 60 : Q + 60;
            // Rows before the window are consumed, not kept for a later point.
            if (t <= (gate ? P - L : P - 60))
                continue;
            if (gate) {
                colour = t >= P ? Red : Green;
            } else {
                if (num(R, r, rc::ProcTurn) == 60 && t >= P)
                    colour = Green;
                if (t >= Q)
                    colour = Red;
            }
            if (t <= end)
                dots[size_t(K)].push_back({offset(row, lat0, lon0, k), colour});
            // The break leaves i on this row, so the next point tests it again but none before it.
            // If one window ends at 1060 and the next opens after 1040, the second point's dots
            // start with the 1060 row.
            if (t >= end)
                break;
        }
    }
    return dots;
}

void DrawWpTrack(QPainter& p, QSizeF thumb, const WpTrackDots& dots, int i)
{
    // A number without a list draws nothing.
    if (i < 0 || i >= int(dots.size()))
        return;
    Canvas cv(p, thumb);
    const QPointF centre(thumb.width() / 2, thumb.height() / 2);
    for (const ThumbDot& dot : dots[size_t(i)])
        cv.c.Circle(centre.x() + dot.offset.x(), centre.y() + dot.offset.y(), 10, dot.colour);
}

bool WP_Expand(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, int index, DrawOutcome& out,
               const CompetitionRunwayReader& runway)
{
    Canvas cv(p, twips);
    // The old plot is dropped before the guarded part runs, so an error there cannot leave dots of
    // an earlier point behind.
    out.printEnabled = true;
    out.plot.clear();
    out.plotReplaced = true;
    return guarded("WP_Expand", out, [&] {
        // One nautical mile fills half the height, so s serves as twips per mile in both views.
        const double W = twips.width(), H = twips.height(), s = H / 2;
        if (d.options.OptSG && index == 0) {
            startGateView(cv.c, d, W, H, s, runway(), out);
            return;
        }
        const int r = d.options.OptSG ? index - 1 : index;
        if (r < 0 || r >= int(d.mvarRoute.size()))
            throw Error(err::SubscriptOutOfRange);
        turningPointView(cv.c, d, W, H, s, r, runway, out);
    });
}

// ---- Departure and arrival points ----------------------------------------------

int dapThumbnailOf(const ViewerData& d, int row)
{
    // Keys below 30 are departures and are held against the start runway, the others against the
    // landing runway. Each side has two groups of four keys sharing four thumbnails: 22 and 26
    // both give 1, 32 and 36 both give 5.
    const int key = sortKey(d.mvarDap, row);
    const QString rw = key < 30 ? d.mstrStartRw : d.mstrLandingRw;
    if (!sameRunwayText(d.mvarDap[size_t(row)][dap::Runway], rw))
        return -1;
    if (key >= 21 && key <= 24)
        return key - 21;
    if (key >= 25 && key <= 28)
        return key - 25;
    if (key >= 31 && key <= 34)
        return key - 31 + 4;
    if (key >= 35 && key <= 38)
        return key - 35 + 4;
    return -1;
}

int dapThumbnailRow(const ViewerData& d, int i)
{
    int shown = -1;
    for (int row = 0; row < dapPointCount(d); ++row)
        if (dapThumbnailOf(d, row) == i)
            shown = row;
    return shown;
}

bool DrawDapRoute(QPainter& p, const ViewerData& d, QSizeF thumb, int i, DrawOutcome& out)
{
    Canvas cv(p, thumb);
    bool used = false;
    guarded("DrawDapRoute", out, [&] {
        const int row = dapThumbnailRow(d, i);
        // Set before the test, so the caller also sees -1 for an unused thumbnail.
        out.pointRow = row;
        if (row < 0)
            return;
        used = true;
        cv.c.Circle(thumb.width() / 2, thumb.height() / 2, 30, Black);
        printAt(cv.c, 70, 70,
                cellText(d.mvarDap, row, dap::Point) + QStringLiteral("/") + cellText(d.mvarDap, row, dap::Runway));
    });
    return used;
}

// Follows the track past each matching gate in table order. A gate is armed by a row before its
// line, and the next row beyond it is the passage. Departures continue from the last passage row,
// while each arrival starts again at mintArrFirstRow.
DapTrackDots dapTrackDots(const ViewerData& d, QSizeF thumb)
{
    DapTrackDots dots(DapThumbnails);
    if (d.mlngTrackCount == 0)
        return dots;
    const double k = 0.8 * 60 * (thumb.height() * 0.8 / 2);
    const Table& P = d.mvarDap;
    qint32 j = 0, lastRow = 0;
    int lastTime = 0;
    bool firstDeparture = false;
    const int toTime = d.takeOffSecond();
    const auto runwayNr = [](const QString& text) { return CInt(text.trimmed()); };
    for (int i = 0; i < dapPointCount(d); ++i) {
        const int key = sortKey(P, i);
        const bool departure = key >= 21 && key <= 28;
        const bool arrival = key >= 31 && key <= 38;
        // Runways are compared as numbers here.
        const int rw = int(num(P, i, dap::Runway));
        if (!(departure && rw == runwayNr(d.mstrStartRw)) && !(arrival && rw == runwayNr(d.mstrLandingRw)))
            continue;
        const int K = departure ? (key < 25 ? key - 21 : key - 25) : (key < 35 ? key - 31 : key - 35) + 4;
        bool armed = false, stop = false;
        qint32 last = departure ? d.mintDepLastRow : d.mintArrLastRow;
        // The first departure starts at mintDepFirstRow, later ones at lastRow. If no passage has
        // been found, lastRow is still 0 and the scan begins at the front, where row 0 is skipped.
        if (departure)
            j = j < d.mintDepFirstRow ? d.mintDepFirstRow : lastRow;
        else
            j = d.mintArrFirstRow;
        const int fpTime = arrival ? d.finishSecond() : 0;
        const double latP = num(P, i, dap::Lat), lonP = -num(P, i, dap::Lon);
        const double gateWidth = num(P, i, dap::Gate), minAlt = num(P, i, dap::Altitude);
        // Keeps j inside the track when the stored last row lies beyond it.
        last = std::min(last, d.mlngTrackCount);
        for (; j <= last; ++j) {
            const TrackRow& row = d.mvarTrack[size_t(j)];
            if (row.empty || j < 1)
                continue;
            const int t = row.second;
            // Departure rows count from take-off on, arrival rows only after the finish second.
            if (departure ? t < toTime : t <= fpTime)
                continue;
            const GateOffset g = gateOffset(P, i, row);
            QColor colour = Blue;
            const auto passageRule = [&] {
                // A passage within gateWidth to either side completes the gate; one farther out
                // disarms it, and the track must come from behind the line again. Inside the gate
                // armed stays set, so following rows beyond the line keep moving lastTime and
                // lastRow forward and are coloured by altitude too.
                if (armed && g.along > 0) {
                    colour = row.altitude.value_or(0) >= minAlt ? Blue : Red;
                    if (std::abs(g.cross) <= gateWidth)
                        stop = true;
                    else
                        armed = false;
                    lastTime = t;
                    lastRow = j;
                }
            };
            if (departure) {
                if (g.along < 0 && !armed)
                    armed = true;
                // Until the first departure line is crossed, armed rows are green and altitude is
                // not tested. Here armed is cleared, so lastRow stays at the crossing unless the
                // track arms the gate again.
                if (!firstDeparture && armed) {
                    if (g.along <= 0) {
                        colour = Green;
                    } else {
                        firstDeparture = true;
                        stop = true;
                        armed = false;
                        lastTime = t;
                        lastRow = j;
                    }
                } else {
                    passageRule();
                }
            } else if (g.along < 0 && !armed) {
                armed = true;
            } else {
                passageRule();
            }
            const double dist = g.dist();
            // Dots are limited to 2500 m from the point, but rows farther away still take part in
            // the passage rules.
            if (dist < 2500)
                dots[size_t(K)].push_back(
                    {QPointF(k * std::cos(latP * Rad) * (row.lon - lonP), -k * (row.lat - latP)), colour});
            // After a completed passage the scan runs on until 60 s have gone by or the track is
            // over 2500 m away, then j returns to the passage row for the next departure.
            if (stop && (t > lastTime + 60 || dist > 2500)) {
                j = lastRow;
                break;
            }
        }
        // Once table row 0 has been handled, the green rule ends even if its line was never
        // crossed. If row 0 was skipped for its runway, the next matching departure still gets the
        // rule.
        if (i == 0)
            firstDeparture = true;
    }
    return dots;
}

void DrawDapTrack(QPainter& p, QSizeF thumb, const DapTrackDots& dots, int i)
{
    // Both kinds of dots are lists by thumbnail number with offsets from the centre, so one
    // painter serves them.
    DrawWpTrack(p, thumb, dots, i);
}

// Halves go to the even metre: a width of 925 gives 462.
double dapGateHalfLength(double gateWidth) { return roundHalfEven(gateWidth / 2); }

bool Dap_Expand(QPainter& p, const ViewerData& d, const ViewState&, QSizeF twips, int index, DrawOutcome& out)
{
    Canvas cv(p, twips);
    TwipCanvas& c = cv.c;
    out.printEnabled = true;
    out.plot.clear();
    out.plotReplaced = true;
    return guarded("Dap_Expand", out, [&] {
        if (index < 0 || index >= dapPointCount(d))
            throw Error(err::SubscriptOutOfRange);
        const Table& P = d.mvarDap;
        const double W = twips.width(), H = twips.height(), S = H / 2;
        const double mapTT = num(P, index, dap::MapTT);
        // Turning the course by 180 degrees leaves the line across it unchanged, so 270.4 is drawn
        // as 90. The ends lie 90 degrees to either side, h metres from the centre.
        const double g = roundHalfEven(mapTT > 180 ? mapTT - 180 : mapTT) * Rad;
        const double h = dapGateHalfLength(num(P, index, dap::Gate));
        c.Line(W / 2 + std::sin(g + Pi / 2) * S / 1852 * h, H / 2 - std::cos(g + Pi / 2) * S / 1852 * h,
               W / 2 + std::sin(g - Pi / 2) * S / 1852 * h, H / 2 - std::cos(g - Pi / 2) * S / 1852 * h, Black);
        c.Circle(W / 2, H / 2, S * 0.01, Black);
        out.pointName = cellText(P, index, dap::Point) + QStringLiteral("/") + cellText(P, index, dap::Runway);
        printAt(c, 100, 100, out.pointName, &out.texts);
        if (d.mlngTrackCount == 0)
            return;
        const int key = sortKey(P, index);
        const bool departure = key < 30;
        // The green rule depends on the key here, not on which departure is crossed first as in
        // dapTrackDots.
        const bool greenRule = key == 21 || key == 25;
        const qint32 first = departure ? d.mintDepFirstRow : d.mintArrFirstRow;
        const qint32 last = std::min(departure ? d.mintDepLastRow : d.mintArrLastRow, d.mlngTrackCount);
        const double latP = num(P, index, dap::Lat), lonP = -num(P, index, dap::Lon);
        const double gateWidth = num(P, index, dap::Gate), minAlt = num(P, index, dap::Altitude);
        bool armed = false, firstPassed = false, stop = false;
        int passTime = 0;
        // Starts at row 1 at the earliest, and the limit above keeps the scan inside the track.
        for (qint32 j = std::max<qint32>(first, 1); j <= last; ++j) {
            const TrackRow& row = d.mvarTrack[size_t(j)];
            const GateOffset go = gateOffset(P, index, row);
            const double dist = roundHalfEven(go.dist());
            QColor colour = Blue;
            if (go.along < 0 && !armed)
                armed = true;
            if (greenRule && armed && !firstPassed) {
                if (go.along <= 0) {
                    colour = Green;
                } else {
                    // From here on the altitude rule applies to this gate as well, because armed
                    // stays set.
                    firstPassed = true;
                    stop = true;
                    passTime = row.second;
                }
            } else if (armed && go.along > 0) {
                // A missing altitude counts as 0, so it is red unless the minimum is 0 or less.
                colour = row.altitude.value_or(0) >= minAlt ? Blue : Red;
                if (std::abs(go.cross) <= gateWidth)
                    stop = true;
                else
                    armed = false;
                passTime = row.second;
            }
            const double latM = (row.lat + latP) / 2;
            const double x = W / 2 + 60 * S * std::cos(latM * Rad) * (row.lon - lonP);
            const double y = H / 2 - 60 * S * (row.lat - latP);
            c.Circle(x, y, 30, colour);
            out.plot.push_back(plotPoint(x, y, row, j));
            // Tested after plotting, so the row that ends the scan is still drawn and recorded.
            if (stop && (row.second > passTime + 60 || dist > 2500))
                break;
        }
        printAt(c, W - 1600, 100, QStringLiteral("Gate width ") + cellText(P, index, dap::Gate) + QStringLiteral(" m"), &out.texts);
        printAt(c, W - 1600, 300,
                minAlt == 0 ? QStringLiteral("No altitude check")
                            : QStringLiteral("Min Altitude ") + cellText(P, index, dap::Altitude) + QStringLiteral(" ft"), &out.texts);
        printAt(c, 100, H - 750, QStringLiteral("Plot (blue),  at or above the correct altitude."), &out.texts);
        printAt(c, 100, H - 550, QStringLiteral("Plot (red),   under the correct altitude."), &out.texts);
        if (index == 0)
            printAt(c, 100, H - 350, QStringLiteral("Plot (green), no altitude check."), &out.texts);
    });
}

// ---- The window's seam -----------------------------------------------------------

namespace {

// One pass over the track (through the guard, with its procedure's name),
// then the painter of thumbnail i's dots.
template <class Dots, class Pass, class Paint>
ThumbnailDots trackPass(const char* name, const ViewerData& d, QSizeF t, DrawOutcome& out, Pass pass, Paint paint)
{
    // The dots are held by a shared pointer because the returned painter outlives this call and
    // may be copied. If the pass fails, an empty painter is returned.
    auto dots = std::make_shared<Dots>();
    if (!guarded(name, out, [&] { *dots = pass(d, t); }))
        return {};
    return [dots, paint](QPainter& p, QSizeF thumb, int i) { paint(p, thumb, *dots, i); };
}

} // namespace

PointViewDrawings passageViews()
{
    PointViewDrawings v;
    v.wpRoute = [](QPainter& p, const ViewerData& d, const ViewState&, QSizeF t, int i, DrawOutcome& out) {
        return DrawWpRoute(p, d, t, i, out);
    };
    v.wpTrack = [](const ViewerData& d, QSizeF t, DrawOutcome& out) {
        // The pass runs once when this callback is called; the result then paints any thumbnail
        // without walking the track again.
        return trackPass<WpTrackDots>("DrawWpTrack", d, t, out, wpTrackDots, DrawWpTrack);
    };
    v.wpExpand = [](QPainter& p, const ViewerData& d, const ViewState& s, QSizeF t, int index, DrawOutcome& out) {
        return WP_Expand(p, d, s, t, index, out);
    };
    v.dapRoute = [](QPainter& p, const ViewerData& d, const ViewState&, QSizeF t, int i, DrawOutcome& out) {
        return DrawDapRoute(p, d, t, i, out);
    };
    v.dapTrack = [](const ViewerData& d, QSizeF t, DrawOutcome& out) {
        return trackPass<DapTrackDots>("DrawDapTrack", d, t, out, dapTrackDots, DrawDapTrack);
    };
    v.dapExpand = [](QPainter& p, const ViewerData& d, const ViewState& s, QSizeF t, int index, DrawOutcome& out) {
        return Dap_Expand(p, d, s, t, index, out);
    };
    return v;
}

} // namespace orvane::viewer
