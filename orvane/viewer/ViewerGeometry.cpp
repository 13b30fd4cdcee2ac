/*
 * Computes, without painting, the numbers behind the viewer's pictures: map positions and scales,
 * profile scales, zoom levels, the point under the pointer, texts and the window's rectangles. A
 * map position passes through two steps: MapProjection::plane gives degrees from the picture's
 * centre, and toPicture scales them and flips both axes. Functions that would divide by a zero
 * span, range or selection throw an Error instead. Apart from recentre, which moves the map centre
 * kept in ViewerData, the functions only return results.
 */
#include "viewer/ViewerGeometry.h"

#include "common/Error.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "navigation/NavDiagnostic.h"
#include "navigation/modAvFormulas.h"

#include <cmath>
#include <limits>

namespace orvane::viewer {

namespace {
constexpr double Rad = Pi / 180.0;
}

// ---- Route map -----------------------------------------------------------

QPointF MapProjection::plane(double lat, double lonWest) const
{
    const double n = std::sin(centerLat * Rad);
    // Distances here are in degrees of latitude, and only theta is in radians. Longitudes count
    // positive to the west, so x grows westward and y northward.
    const double rho = coneRadius + centerLat - lat;
    const double theta = n * (lonWest - centerLon) * Rad;
    // On the centre meridian a latitude lies lat - φ0 north of the parallel.
    const double shift = pictureLat ? *pictureLat - centerLat : 0.0;
    return {rho * std::sin(theta), coneRadius - rho * std::cos(theta) - shift};
}

MapProjection routeProjection(double centerLat, double centerLonWest, double scale, double width, double height)
{
    // ConeRadius gets a copy because it may change the latitude passed to it. If it does, the cone
    // uses the changed parallel and pictureLat keeps the requested latitude in the middle of the
    // picture.
    double parallel = centerLat;
    const double rho0 = ConeRadius(parallel);
    MapProjection proj{parallel, centerLonWest, rho0, scale, width, height, std::nullopt};
    if (parallel != centerLat)
        proj.pictureLat = centerLat;
    return proj;
}

QPointF MapProjection::toPicture(QPointF p) const
{
    // Both terms are subtracted because plane x grows west and y north, while picture x grows
    // right and y down.
    return {width / 2 - p.x() * scale, height / 2 - p.y() * scale};
}

// Moves a plane point nm nautical miles along a bearing, at 60 to the degree. Bearing 90 and 60 nm
// lower x by 1, which is one degree's scale to the right in the picture.
QPointF MapProjection::offset(QPointF p, double bearingDeg, double nm)
{
    return {p.x() - std::sin(bearingDeg * Rad) * nm / 60.0, p.y() + std::cos(bearingDeg * Rad) * nm / 60.0};
}

MapFit fitMap(double width, double height, double latSpan, double lonSpan, double centerLat)
{
    // A zero span puts no limit on its direction, so infinity lets the other direction win the
    // comparison below.
    constexpr double none = std::numeric_limits<double>::infinity();
    if (latSpan == 0 && lonSpan == 0)
        throw Error(err::DivisionByZero);
    MapFit f;
    f.scaleHeight = latSpan != 0 ? height / latSpan / 1.15 : none;
    // A degree of longitude shrinks with the cosine of the latitude, so more twips fit each one.
    // Width 11500, span 2 and latitude 60 give 11500 / 2 / 1.15 / 0.5 = 10000.
    f.scaleWidth = lonSpan != 0 ? width / lonSpan / 1.15 / std::cos(centerLat * Rad) : none;
    f.scale = f.scaleHeight > f.scaleWidth ? f.scaleWidth : f.scaleHeight;
    return f;
}

void recentre(ViewerData& d, double width, double height, int zoomStep, double x, double y)
{
    // The fit uses the centre as it was before the move, and throws before d is changed when both
    // spans are zero.
    const MapFit f = fitMap(width, height, d.mdblLatSpan, d.mdblLonSpan, d.mdblCenterLat);
    d.mdblScaleHeight = f.scaleHeight;
    d.mdblScaleWidth = f.scaleWidth;
    if (d.mdblScaleHeight > d.mdblScaleWidth) {
        // Only step 0 goes back to the fitted scale; other steps keep the zoomed one. It must be
        // set before the shifts below divide by it.
        if (zoomStep == 0)
            d.mdblScale = d.mdblScaleWidth;
        d.mdblCenterLat += ((height / 2 - y) * height / width) / d.mdblScale * 1.15;
        d.mdblCenterLon += (width / 2 - x) / d.mdblScale;
    } else {
        if (zoomStep == 0)
            d.mdblScale = d.mdblScaleHeight;
        d.mdblCenterLat += (height / 2 - y) / d.mdblScale;
        d.mdblCenterLon += ((width / 2 - x) * width / height) / d.mdblScale * 1.15;
    }
}

int otherRunway(int runway, int competitionRunway)
{
    return runway == competitionRunway ? runway + 18 : runway - 18;
}

bool inMapWindow(int secondOfDay, int takeOff, int finish)
{
    // The start is exclusive and the end inclusive: take-off 36000 and finish 39600 admit 35941 to
    // 40500.
    return secondOfDay > takeOff - 60 && secondOfDay <= finish + 900;
}

// Runs from blue at i = 0 to red at i = n, so n must not be zero and i must lie in 0..n. Halfway,
// 127.5 rounds to 128 for both red and blue.
QColor trackColour(qint32 i, qint32 n)
{
    const double share = double(i) / double(n) * 255.0;
    return QColor(int(roundHalfEven(share)), 0, int(roundHalfEven(255.0 - share)));
}

int trackCircleRadius(int zoomStep)
{
    if (zoomStep <= 2)
        return 10;
    return zoomStep <= 4 ? 20 : 30;
}

// ---- Secret checkpoints ----------------------------------------------------

ScTimes scPassingTime(const ViewerData& d, int i, int windowMinutes)
{
    if (i < 0 || i >= int(d.mvarSC.size()))
        throw Error(err::SubscriptOutOfRange);
    // The planned time is in seconds and the time to the route in minutes. Take-off 36000, planned
    // 600 and 5 minutes give 36900; a 60 s turn on the leg and a 2 minute window end it at 37080.
    const double t = d.takeOffSecond() + num(d.mvarSC[i][sc::Planned]) + 60.0 * d.mintTimeToRoute;
    const int leg = int(num(d.mvarSC[i][sc::LegNr]));
    return {t, t + num(d.mvarRoute, leg, rc::ProcTurn) + windowMinutes * 60.0};
}

// ---- Profiles ----------------------------------------------------------------

int procTurnUnits(const Table& route)
{
    int a = 0;
    // The running sum is rounded at every row, not once at the end: two turns of 90 s give 1.5 →
    // 2, then 3.5 → 4, not 3.
    for (const TableRow& row : route)
        a = CInt(a + num(row[rc::ProcTurn]) / 60.0);
    return a;
}

double profileScale(const ViewerData& d, double width)
{
    const double units = d.mdblRouteDist + procTurnUnits(d.mvarRoute);
    if (units == 0)
        throw Error(err::DivisionByZero);
    // A minute of procedure turn takes as much width as one unit of route distance. Width 10000
    // with distance 86.4 and 4 turn minutes gives 9040 / 90.4 = 100.
    return (width * 0.96 - 560) / units;
}

AltitudeGeometry altitudeGeometry(double height, int lo, int hi)
{
    if (hi == lo)
        throw Error(err::DivisionByZero);
    AltitudeGeometry g;
    g.height = height;
    // The band between the two margins is 0.56 × height - 1000: a height of 10000 leaves 4600, so
    // a range of 4600 gets scale 1.
    g.scale = float(((0.76 * height - 500) - (0.2 * height + 500)) / double(hi - lo));
    return g;
}

namespace {
// Rounds a ratio to a level within 16 bits. The range is tested before the conversion to int,
// which would be undefined for a value too large for it.
int wholeLevel(double x)
{
    if (!std::isfinite(x))
        throw Error(err::DivisionByZero);
    const double r = roundHalfEven(x);
    if (r < -32768 || r > 32767)
        throw Error(err::Overflow);
    return int(r);
}
} // namespace

int zoomLevelForSelection(double zoomHeight, double selectionHeight)
{
    if (selectionHeight == 0)
        throw Error(err::DivisionByZero);
    return wholeLevel(zoomHeight / selectionHeight);
}

int zoomInLevel(double zoomWidth, double selectionWidth)
{
    if (selectionWidth == 0)
        throw Error(err::DivisionByZero);
    return wholeLevel(zoomWidth / selectionWidth + 2);
}

int zoomOutLevel(double zoomWidth, double selectionWidth)
{
    if (selectionWidth == 0)
        throw Error(err::DivisionByZero);
    // Level 4 is the floor: a ratio of 9 gives 7, while a ratio of 5 gives 3 and is raised to 4.
    return std::max(4, wholeLevel(zoomWidth / selectionWidth - 2));
}

// The horizontal drag alone sets the side; y only has to be no higher than the start. From (100,
// 200) to (400, 250) the square is 300 by 300. A drag straight down gives side 0, which the zoom
// level functions reject with an error.
std::optional<QRectF> selectionSquare(double left, double top, double x, double y)
{
    if (x < left || y < top)
        return std::nullopt;
    return QRectF(left, top, x - left, x - left);
}

// ---- Pointer -------------------------------------------------------------

int hitTest(const PlotList& plot, double x, double y, double half)
{
    // The result is the point's index plus one, leaving 0 for no hit. The loop runs to the end, so
    // of overlapping points the last one wins.
    int hit = 0;
    const int n = int(plot.size());
    for (int i = 0; i < n; ++i) {
        const double cx = plot[i].CorX;
        const double cy = plot[i].CorY;
        if (x - half <= cx && cx <= x + half && y - half <= cy && cy <= y + half)
            hit = i + 1;
    }
    return hit;
}

// ---- Texts -----------------------------------------------------------------

QString degreesMinutes(double value)
{
    // Fix cuts towards zero, so degrees and minutes both keep the sign of value: -5.5 splits into
    // -5 and -30.
    double d = Fix(value);
    double m = roundHalfEven(60.0 * (value - d), 4);
    if (std::abs(m) >= 60) {  // a minute that rounds to 60 carries into the degrees
        d += m > 0 ? 1 : -1;
        m = 0;
    }
    return numberText(d) + QStringLiteral("° ") + numberText(m) + QStringLiteral("'");
}

QString timeText(int secondOfDay)
{
    // The second modulo brings negative times into the day: -60 becomes 86340, or 23:59. The
    // division turns seconds into a fraction of a day.
    return defaultDateTimeText(double(((secondOfDay % 86400) + 86400) % 86400) / 86400.0);
}

std::array<QString, 5> infoCaptions(const PlotPoint& p)
{
    return {QStringLiteral("Point nr ") + QString::number(p.Pos), QStringLiteral("Time ") + timeText(p.Time),
            QStringLiteral("Altitude ") + QString::number(p.Altitude),
            QStringLiteral("Latitide ") + degreesMinutes(p.Lat), QStringLiteral("Longitude ") + degreesMinutes(p.Lon)};
}

namespace {

QString hemisphereLat(double lat)
{
    if (lat > 0)
        return QStringLiteral("N");
    return lat < 0 ? QStringLiteral("S") : QStringLiteral("Equator ");
}

QString hemisphereLon(double lonWest)
{
    if (lonWest > 0)
        return QStringLiteral("W");
    return lonWest < 0 ? QStringLiteral("E") : QString();
}

// Degrees and minutes, minutes to 4 decimals, 60 carried into the degrees.
QString degMin(double value, const QString& degPattern)
{
    // The sign is dropped because the hemisphere letter in front of the text carries it.
    const double a = std::abs(value);
    double d = Int(a);
    double m = roundHalfEven((a - d) * 60.0, 4);
    if (m >= 60) {
        d += 1;
        m = 0;
    }
    return vbFormat(d, degPattern) + QStringLiteral(":") + vbFormat(m, QStringLiteral("00.0000"));
}

// Degrees, minutes and seconds, seconds to 2 decimals, carried upward.
QString degMinSec(double value, const QString& degPattern)
{
    const double a = std::abs(value);
    double d = Int(a);
    double m = Int((a - d) * 60.0);
    const double a60 = std::abs(value * 60.0);
    double s = roundHalfEven((a60 - Int(a60)) * 60.0, 2);
    // Seconds must carry before minutes, since they can push the minutes to 60: 5.999999 gives 59
    // minutes and 60.00 seconds, which end as 6 degrees, 0, 0.
    if (s >= 60) {
        s = 0;
        m += 1;
    }
    if (m >= 60) {
        m = 0;
        d += 1;
    }
    return vbFormat(d, degPattern) + QStringLiteral(":") + vbFormat(m, QStringLiteral("00")) + QStringLiteral(":")
           + vbFormat(s, QStringLiteral("00.00"));
}

} // namespace

QString statusBarText(double centerLat, double centerLonWest, int format, int tab)
{
    if (tab != 1)
        return QString();
    const QString ns = hemisphereLat(centerLat);
    const QString ew = hemisphereLon(centerLonWest);
    switch (format) {
    case 1:
        return QStringLiteral("Center of screen =  Lat  ") + ns + degMin(centerLat, QStringLiteral("00"))
               + QStringLiteral("    Lon  ") + ew + degMin(centerLonWest, QStringLiteral("000"));
    case 2:
        return QStringLiteral("Center of screen =  Lat  ") + ns + degMinSec(centerLat, QStringLiteral("00"))
               + QStringLiteral("    Lon  ") + ew + degMinSec(centerLonWest, QStringLiteral("000"));
    // Any format other than 1 and 2 shows decimal degrees.
    default:
        return QStringLiteral("  Center of screen =  Lat  ") + ns
               + vbFormat(std::abs(centerLat), QStringLiteral("00.000000")) + QStringLiteral("    Lon  ") + ew
               + vbFormat(std::abs(centerLonWest), QStringLiteral("000.000000"));
    }
}

// ---- Layout ----------------------------------------------------------------

QRectF ViewerLayout::wpThumb(int i) const
{
    return {wpSide * (i % 4), wpSide * (i / 4), wpSide, wpSide};
}

QRectF ViewerLayout::scThumb(int i) const
{
    return {scSide * (i % 5), scSide * (i / 5), scSide, scSide};
}

QRectF ViewerLayout::dapThumb(int i) const
{
    return {dapSide * (i % 4), dapSide * (i / 4), dapSide, dapSide};
}

ViewerLayout viewAreaLayout(double w, double h, QSizeF profile)
{
    ViewerLayout l;
    l.view = QRectF(0, 0, w, h);
    // The largest square that fits four columns and three rows: 12000 by 8000 is limited by
    // height, giving 2667, and 8000 by 8000 by width, giving 2000.
    l.wpSide = (w / 4 * 3 >= h) ? h / 3 : w / 4;
    l.dapSide = l.wpSide;
    l.scSide = (h > w) ? w / 5 : h / 5;
    l.expandedSide = (h > w) ? w : h;
    l.zoomSide = l.expandedSide;
    l.profile = profile;
    return l;
}

ViewerLayout viewerLayout(double width, double height, double toolbar)
{
    const double treeWidth = 2625;
    const QRectF tree(0, toolbar, treeWidth, height - toolbar - 540);
    const QRectF caption(treeWidth, toolbar, width - treeWidth - 140, 300);
    const QRectF tab(treeWidth, toolbar + 300, width - treeWidth - 250, height - toolbar - 300 - 530);
    const QRectF view(tab.left() + 40, tab.top() + 350, tab.width() - 80, tab.height() - 390);
    ViewerLayout l = viewAreaLayout(view.width(), view.height(), QSizeF(tab.width() - 80, tab.height() - 390));
    l.tree = tree;
    l.caption = caption;
    l.captionPoints = caption.width() < 6500 ? 8 : 10;
    l.tabStrip = tab;
    // Replaces the rectangle at the origin that viewAreaLayout set, so this must follow that call.
    // Thumbnail rectangles stay relative to the view's own corner.
    l.view = view;
    return l;
}

} // namespace orvane::viewer
