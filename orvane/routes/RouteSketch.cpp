/*
 * Draws a route on a canvas and adds up its length on the way. drawRouteSketch reads the
 * waypoints, fits a frame around them, draws gates, legs and names, then the checkpoints, and
 * finally the departure and arrival points. Every position is converted by sketchPoint with that
 * same frame, so the frame must be fitted before anything is drawn. Failures are graded:
 * unreadable waypoints give an empty result, a failed checkpoint ends the drawing but keeps the
 * distance, and a failed departure or arrival drawing is only logged.
 */
#include "routes/RouteSketch.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/modCollect.h"

#include <cmath>

namespace orvane {

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double GateRadius = 30;
constexpr double CheckpointRadius = 15;
constexpr double LabelOffset = 50;

bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

double cosDeg(double deg)
{
    return std::cos(deg * Pi / 180.0);
}

struct PointRow {
    int sortKey = 0;
    QString name;
    double lat = 0;
    double lon = 0;
    QVariant legTT;
};

// Sort keys -1, 0, 10 and 11 each have their own switch; any other key gives false, so ordinary
// turning points never get a gate circle.
bool gateShown(int sortKey, const std::array<bool, 8>& show)
{
    switch (sortKey) {
    case -1: return show[ShowSG1];
    case 0: return show[ShowSG2];
    case 10: return show[ShowLG1];
    case 11: return show[ShowLG2];
    default: return false;
    }
}

// The checkpoints, each a tick across its leg and a circle. Returns false
// (with the description) at a checkpoint whose leg has no point or track.
bool drawCheckpoints(TwipCanvas& c, const SketchInput& in, const SketchFrame& frame, double h, QString& error)
{
    Recordset legs(gcnnDatabase,
                   QStringLiteral("SELECT WpSortKey, LegTT FROM Waypoint WHERE RouteNr = ? AND WpSortKey > 0 "
                                  "ORDER BY WpSortKey"),
                   {int(in.routeNr)});
    QList<QVariant> tracks;
    // The list is indexed by position, not by sort key: LegNr 0 takes the first row above key 0,
    // and LegNr 2 takes the third, which is key 3 when the keys run 1, 2, 3.
    for (legs.MoveFirst(); !legs.isEOF(); legs.MoveNext())
        tracks << legs.value(QStringLiteral("LegTT"));
    Recordset scs(gcnnDatabase,
                  QStringLiteral("SELECT LegNr, Latitude, Longitude FROM SecretCp WHERE RouteNr = ? "
                                 "ORDER BY LegNr, SCNr"),
                  {int(in.routeNr)});
    const QColor blue(0, 0, 255);
    for (scs.MoveFirst(); !scs.isEOF(); scs.MoveNext()) {
        const QPointF p = sketchPoint(frame, h, scs.value(QStringLiteral("Latitude")).toDouble(),
                                      scs.value(QStringLiteral("Longitude")).toDouble());
        const int legNr = scs.value(QStringLiteral("LegNr")).toInt();
        if (legNr < 0 || legNr >= tracks.size()) {
            // The leg's end point is not among the rows: the record set stands past its end.
            error = QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                   "Requested operation requires a current record.");
            return false;
        }
        // A missing track is reported like a Visual Basic null error instead of being drawn as
        // track 0. Checkpoints drawn before this one stay on the canvas.
        if (isEmpty(tracks.at(legNr))) {
            error = Error::standardDescription(err::InvalidUseOfNull);
            return false;
        }
        const auto [from, to] = checkpointTick(frame, p, tracks.at(legNr).toDouble());
        c.Line(from.x(), from.y(), to.x(), to.y(), blue);
        c.Circle(p.x(), p.y(), CheckpointRadius, blue);
    }
    return true;
}

void drawDepArr(TwipCanvas& c, const SketchInput& in, const SketchFrame& frame, double h)
{
    if (!in.useDap || (!in.depPoints && !in.arrPoints))
        return;
    Recordset rows(gcnnDatabase,
                   QStringLiteral("SELECT SortKey, Latitude, Longitude, Point, Runway FROM DepArr "
                                  "WHERE RouteNr = ? ORDER BY SortKey"),
                   {int(in.routeNr)});
    if (rows.RecordCount() == 0)
        return;
    // Draws whichever record is current, so the loops below must have moved to the wanted row
    // before calling it.
    auto drawRow = [&] {
        const QPointF p = sketchPoint(frame, h, rows.value(QStringLiteral("Latitude")).toDouble(),
                                      rows.value(QStringLiteral("Longitude")).toDouble());
        c.Circle(p.x(), p.y(), GateRadius, QColor(0, 0, 0));
        c.CurrentX = p.x() + LabelOffset;
        c.CurrentY = p.y() + LabelOffset;
        c.ForeColor = QBColor(13);
        c.Print(rows.text(QStringLiteral("Point")) + QLatin1Char('/')
                + numberText(rows.value(QStringLiteral("Runway")).toDouble()));
    };
    rows.MoveFirst();
    // The rows are sorted, so the first key alone tells whether any key lies below 30.
    if (rows.value(QStringLiteral("SortKey")).toInt() < 30) {
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
            const int key = rows.value(QStringLiteral("SortKey")).toInt();
            // Keys below 25 follow the first departure switch and 25 to 28 the second; a key of 29
            // is not drawn. The arrival loop splits 31 to 34 and 35 to 38 in the same way.
            if ((key < 25 && in.show[ShowDP1]) || (key >= 25 && key <= 28 && in.show[ShowDP2]))
                drawRow();
        }
    }
    if (in.arrPoints) {
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
            const int key = rows.value(QStringLiteral("SortKey")).toInt();
            if ((key >= 31 && key <= 34 && in.show[ShowAP1]) || (key >= 35 && key <= 38 && in.show[ShowAP2]))
                drawRow();
        }
    }
}

} // namespace

// Centres the frame on the middle of the extremes and scales the larger span to h / 1.15. With
// latitudes 47 to 48, longitudes 8 to 8.5 and h = 3000, the latitude span of 1 is the larger, so
// the scale is about 2609 units per degree and some 196 units stay free at top and bottom. Without
// positions the frame is left untouched.
void fitSketchFrame(const QList<SketchPosition>& positions, double h, SketchFrame& frame)
{
    if (positions.isEmpty())
        return;
    double minLat = positions.first().lat, maxLat = minLat;
    double minLon = positions.first().lon, maxLon = minLon;
    for (const SketchPosition& p : positions) {
        minLat = std::min(minLat, p.lat);
        maxLat = std::max(maxLat, p.lat);
        minLon = std::min(minLon, p.lon);
        maxLon = std::max(maxLon, p.lon);
    }
    frame.midLat = (maxLat + minLat) / 2;
    frame.midLon = (maxLon + minLon) / 2;
    // A degree of longitude shrinks with the cosine of the latitude, so its span is reduced before
    // it is compared with the latitude span.
    const double k = cosDeg(frame.midLat);
    const double latSpan = maxLat - minLat;
    const double lonSpan = (maxLon - minLon) * k;
    // With one point, or all points in one place, both spans are 0; the previous scale is then
    // kept, which avoids dividing by zero.
    if (latSpan != 0 || lonSpan != 0)
        frame.scale = h / (1.15 * std::max(latSpan, lonSpan));
}

// The frame's middle falls on h / 2 both ways, so the height serves as the width too. Greater
// latitudes lie higher, and greater longitudes further left. The cosine must be the one
// fitSketchFrame used, or the route could outgrow its margin.
QPointF sketchPoint(const SketchFrame& frame, double h, double lat, double lon)
{
    const double k = cosDeg(frame.midLat);
    return {h / 2 - k * frame.scale * (lon - frame.midLon), h / 2 - frame.scale * (lat - frame.midLat)};
}

// Gives the two ends of a line through p at right angles to the track. Track 0 makes theta 90
// degrees, so the ends lie d to the left and right of p; track 90 puts them above and below. As d
// is 0.005 degrees of latitude at the current scale, the tick grows and shrinks with the route.
std::pair<QPointF, QPointF> checkpointTick(const SketchFrame& frame, QPointF p, double trackDeg)
{
    const double theta = (trackDeg + 90.0) * Pi / 180.0;
    const double d = 0.005 * frame.scale;
    return {QPointF(p.x() - d * std::sin(theta), p.y() + d * std::cos(theta)),
            QPointF(p.x() + d * std::sin(theta), p.y() - d * std::cos(theta))};
}

// Sets only the number, map scale and leg option; everything else keeps the defaults of
// SketchInput, as do the scale and leg option when the route is not stored.
SketchInput sketchInputForRoute(int16_t routeNr)
{
    SketchInput in;
    in.routeNr = routeNr;
    Recordset route(gcnnDatabase, QStringLiteral("SELECT MapScale, OptLegDist FROM Route WHERE RouteNr = ?"),
                    {int(routeNr)});
    if (route.RecordCount() > 0) {
        in.mapScaleText = route.text(QStringLiteral("MapScale"));
        in.legsFromMap = legsFromMap(route.value(QStringLiteral("OptLegDist"))); // as the timing reads it
    }
    return in;
}

SketchResult drawRouteSketch(TwipCanvas& c, const SketchInput& in, SketchFrame& frame)
{
    SketchResult result;
    // Clearing comes before the reading, so a failed or empty route leaves no earlier sketch
    // behind.
    c.Cls();
    QList<PointRow> points;
    try {
        Recordset rows(gcnnDatabase,
                       QStringLiteral("SELECT WpSortKey, Waypoint, Latitude, Longitude, LegDist, LegTT, MapLegDist "
                                      "FROM Waypoint WHERE RouteNr = ? ORDER BY WpSortKey"),
                       {int(in.routeNr)});
        const double scale = mapScaleFromText(in.mapScaleText);
        for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
            PointRow p;
            p.sortKey = rows.value(QStringLiteral("WpSortKey")).toInt();
            p.name = rows.text(QStringLiteral("Waypoint"));
            p.lat = rows.value(QStringLiteral("Latitude")).toDouble();
            p.lon = rows.value(QStringLiteral("Longitude")).toDouble();
            p.legTT = rows.value(QStringLiteral("LegTT"));
            points << p;
            // Rows with key 10 and above add nothing to the distance. A leg without a stored value
            // is skipped, so the sum covers just the legs that have one. Map measures are
            // converted by the map scale, while LegDist is added as it stands.
            if (p.sortKey < 10) {
                const QVariant leg = rows.value(in.legsFromMap ? QStringLiteral("MapLegDist") : QStringLiteral("LegDist"));
                if (!isEmpty(leg))
                    result.routeDistance += in.legsFromMap ? mmToNm(leg.toDouble(), scale) : leg.toDouble();
            }
        }
    } catch (const std::exception&) {
        // A fresh result is returned so that a sum broken off halfway is not taken for the route's
        // distance.
        return SketchResult{};
    }
    if (points.isEmpty())
        return result;
    result.hasPoints = true;

    const double h = c.ScaleHeight();
    QList<SketchPosition> positions;
    for (const PointRow& p : points)
        positions << SketchPosition{p.lat, p.lon};
    fitSketchFrame(positions, h, frame);

    for (int i = 0; i < points.size(); ++i) {
        const PointRow& row = points.at(i);
        const QPointF at = sketchPoint(frame, h, row.lat, row.lon);
        const bool shownGate = gateShown(row.sortKey, in.show);
        if (shownGate)
            c.Circle(at.x(), at.y(), GateRadius, QColor(0, 0, 0));
        // Legs start at keys 1 to 8 and run to the next row read, whatever its key; no line is
        // drawn from a start gate or from key 9. The index test covers a route that ends early.
        if (row.sortKey >= 1 && row.sortKey <= 8 && i + 1 < points.size()) {
            const PointRow& next = points.at(i + 1);
            const QPointF to = sketchPoint(frame, h, next.lat, next.lon);
            c.ForeColor = QBColor(12);
            c.Line(at.x(), at.y(), to.x(), to.y());
        }
        c.CurrentX = at.x() + LabelOffset;
        c.CurrentY = at.y() + LabelOffset;
        c.ForeColor = QBColor(13);
        // A shown gate has its track appended directly to the name, so a gate named SG with track
        // 45 reads SG45. A hidden gate gets no label at all.
        if (shownGate)
            c.Print(row.name + (isEmpty(row.legTT) ? QString() : numberText(row.legTT.toDouble())));
        else if (row.sortKey >= 1 && row.sortKey <= 9)
            c.Print(row.name);
    }

    try {
        if (!drawCheckpoints(c, in, frame, h, result.checkpointError)) {
            result.checkpointsFailed = true;
            // Returning here also skips the departure and arrival points, but the result keeps the
            // distance and hasPoints found so far.
            return result;
        }
    } catch (const Error& e) {
        result.checkpointsFailed = true;
        result.checkpointError = e.description();
        return result;
    }
    if (in.show[ShowDP1] || in.show[ShowDP2] || in.show[ShowAP1] || in.show[ShowAP2]) {
        try {
            drawDepArr(c, in, frame, h);
        } catch (const std::exception& e) {
            // The route itself is already drawn, so the error becomes a diagnostic and the result
            // still counts as drawn.
            result.diagnostics.push_back(loggedErrorDiagnostic(QStringLiteral("frmRoute"), QStringLiteral("DrawDepArr"), e));
        }
    }
    return result;
}

// Ties go to the even digit: 12.125 gives 12.12 and 12.375 gives 12.38.
double roundedRouteDistance(double nm)
{
    return roundHalfEven(nm, 2);
}

QString routeDistanceText(double nm)
{
    return numberText(roundedRouteDistance(nm)) + QStringLiteral(" NM");
}

} // namespace orvane
