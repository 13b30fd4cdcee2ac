/*
 * Moves single kinds of point between a KML file, the route tables and other routes, with
 * gcnnDatabase as the shared state. A file's text passes first through the name test, then through
 * a read function that turns it into row structs, and last through a store function that deletes
 * the old rows and inserts the new. Targets also need the route's leg rows and map scale, so both
 * must be fetched before reading. Copies skip the file: departure and arrival points go from table
 * to table, while gates are listed, a source route is chosen and its rows are handed to the same
 * store function. PointKind selects the table and the row filter.
 */
#include "exchange/KmlPointImports.h"

#include "common/Error.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "exchange/KmlText.h"
#include "navigation/CoordinateEntry.h"
#include "navigation/RouteMeasures.h"

namespace orvane {

namespace {

// Gate leaves the switch for the return at the end. Its rows share the Waypoint table with the
// route's other points, so the table name alone does not single them out; routeRowsWhere adds the
// rest.
const char* tableOf(PointKind kind)
{
    switch (kind) {
    case PointKind::Canvas: return "Canvas";
    case PointKind::Photo: return "Photo";
    case PointKind::DepArr: return "DepArr";
    case PointKind::Gate: break;
    }
    return "Waypoint";
}

// The clause is shared by the delete and the count, so both mean the same rows. For gates it
// spares the sort keys 1 to 9: keys 0 and 10 match, keys 1 and 9 do not. Dropping it would make a
// gate import wipe the route's other waypoints. The leading blank separates it from the table name
// it is appended to.
QString routeRowsWhere(PointKind kind)
{
    QString where = QStringLiteral(" WHERE RouteNr = ?");
    if (kind == PointKind::Gate)
        where += QStringLiteral(" AND (WpSortKey <= 0 OR WpSortKey >= 10)");
    return where;
}

// Opens no transaction of its own: the store functions call it inside theirs, so a later failure
// there brings the deleted rows back.
void deleteRouteRows(int16_t routeNr, PointKind kind)
{
    gcnnDatabase.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tableOf(kind)) + routeRowsWhere(kind),
                         {int(routeNr)});
}

// An empty optional becomes a null QVariant instead of 0, so a missing value cannot be taken for a
// real zero.
QVariant nullable(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

} // namespace

// Stops at the first name that fits. Canvas and photo names are judged by kindOf, the other two
// kinds by their letters alone, so SG answers for Gate but not for DepArr.
bool fileNamesAny(const QString& text, PointKind kind)
{
    for (const kml::Segment& s : kml::segments(text)) {
        // A segment may come without a name, and the optional is dereferenced just below.
        if (!s.name)
            continue;
        const QString n = kml::normalisedName(*s.name);
        const QString letters = kml::kindLetters(n);
        switch (kind) {
        case PointKind::Canvas:
            if (kml::kindOf(n) == kml::Kind::Canvas)
                return true;
            break;
        case PointKind::Photo:
            if (kml::kindOf(n) == kml::Kind::Photo)
                return true;
            break;
        case PointKind::DepArr:
            if (letters == QLatin1String("DP") || letters == QLatin1String("AP"))
                return true;
            break;
        case PointKind::Gate:
            if (letters == QLatin1String("SG") || letters == QLatin1String("LG"))
                return true;
            break;
        }
    }
    return false;
}

double routeMapScale(int16_t routeNr)
{
    const QVariant v = gcnnDatabase.scalar(QStringLiteral("SELECT MapScale FROM Route WHERE RouteNr = ?"), {int(routeNr)});
    // No such route gives an invalid value and an unset scale a null one; both come back as 0.
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// Uses the same table and filter as deleteRouteRows, so the number is what a store of this kind
// would replace.
int countRows(int16_t routeNr, PointKind kind)
{
    return gcnnDatabase
        .scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tableOf(kind)) + routeRowsWhere(kind),
                {int(routeNr)})
        .toInt();
}

// ---- Canvas and photo targets -------------------------------------------

PlacedTargets readTargetRows(const QString& text, PointKind kind, const std::vector<RouteLegRow>& legs, double mapScale)
{
    // Any kind other than Photo is handled as Canvas here, so callers should pass just those two.
    const bool photo = kind == PointKind::Photo;
    PlacedTargets out;
    const std::vector<KmlTarget> targets = readKmlTargets(text, !photo, photo, true);
    // A leg row with sort key 1 or higher counts as the start; rows at 0 or below do not.
    const bool hasStart = std::any_of(legs.begin(), legs.end(), [](const RouteLegRow& r) { return r.sortKey >= 1; });
    for (const KmlTarget& t : targets) {
        // Tested inside the loop on purpose of the result: a file without targets gives an empty
        // list even when the route has no start point, and the error comes only once there is
        // something to place.
        if (!hasStart)
            throw noCurrentRecordError();
        const std::vector<TargetOnLeg> placed =
            placeTarget(legs, t.lat, t.lonWest, photo ? TargetBand::Photo : TargetBand::Canvas, mapScale);
        // One row per leg that placeTarget returns. A target accepted on two legs gives two rows
        // with the same number and position but their own legNr and legDistMap.
        for (const TargetOnLeg& p : placed)
            out.rows.push_back({p.legNr, t.number, t.symbol, p.legDistMap, t.lat, t.lonWest});
        if (!placed.empty())
            continue;
        // Each entry brings its own leading separator, so the string stays empty when nothing is
        // refused, and refusedMessage relies on that. Photos 3 and 7 give ";P3;P7" on one line,
        // while canvases start a new line each.
        if (photo)
            out.refused += QStringLiteral(";P") + QString::number(t.number);
        else
            out.refused += QStringLiteral(";\r\n") + t.name;
    }
    return out;
}

// The delete comes before the inserts, so an empty rows list simply clears the route's targets of
// that kind. withPosition has no effect for photos, whose insert carries no position.
int storeTargets(int16_t routeNr, PointKind kind, const std::vector<TargetRow>& rows, bool withPosition)
{
    int written = 0;
    gcnnDatabase.transaction([&] {
        deleteRouteRows(routeNr, kind);
        if (kind == PointKind::Photo) {
            Statement st(gcnnDatabase, QStringLiteral("INSERT INTO Photo (RouteNr, LegNr, PhotoNr, ImgNr, LegDistMap) "
                                                      "VALUES (?, ?, ?, 0, ?)"));
            for (const TargetRow& r : rows)
                written += st.execute({int(routeNr), r.legNr, r.number, r.legDistMap});
        } else if (withPosition) {
            Statement st(gcnnDatabase, QStringLiteral("INSERT INTO Canvas (RouteNr, LegNr, CanvasNr, Canvas, LegDistMap, "
                                                      "Latitude, Longitude) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const TargetRow& r : rows) {
                // Runs after the old rows are deleted, but a throw leaves the transaction and so
                // undoes the delete too. The label, such as "C7", tells the user which canvas was
                // refused.
                checkStoredPosition(r.lat, r.lonWest, QStringLiteral("Canvas"), QStringLiteral("C%1").arg(r.number));
                written += st.execute({int(routeNr), r.legNr, r.number, r.symbol, r.legDistMap, r.lat, r.lonWest});
            }
        } else {
            Statement st(gcnnDatabase, QStringLiteral("INSERT INTO Canvas (RouteNr, LegNr, CanvasNr, Canvas, LegDistMap) "
                                                      "VALUES (?, ?, ?, ?, ?)"));
            for (const TargetRow& r : rows)
                written += st.execute({int(routeNr), r.legNr, r.number, r.symbol, r.legDistMap});
        }
    });
    return written;
}

// The list goes in as readTargetRows built it: ";P3" ends up on a line of its own between the
// limits text and the advice, and the last line then names form Photo.
QString refusedMessage(PointKind kind, const QString& refused)
{
    if (refused.isEmpty())
        return {};
    const QString what = kind == PointKind::Photo ? QStringLiteral("Photo") : QStringLiteral("Canvas");
    return QStringLiteral("The following ") + what + QStringLiteral(" were not imported\r\n")
           + QStringLiteral("since they appere to be outside the X-track limits\r\n") + refused
           + QStringLiteral("\r\nIf considered correct they can be entered manually\r\n") + QStringLiteral("in form ")
           + what + QStringLiteral(".");
}

// ---- Departure and arrival points ---------------------------------------

QString runwayQuestionText(const QString& point)
{
    return QStringLiteral("Runway is missing on ") + point + QStringLiteral(" enter runway No.");
}

// Clears departures and arrivals together, since both lie in DepArr and the filter is the route
// alone. Points must therefore hold both sets, or the one left out is lost.
int storeDepArr(int16_t routeNr, const std::vector<KmlDepArr>& points)
{
    int written = 0;
    gcnnDatabase.transaction([&] {
        deleteRouteRows(routeNr, PointKind::DepArr);
        Statement st(gcnnDatabase, QStringLiteral("INSERT INTO DepArr (RouteNr, SortKey, Point, Latitude, Longitude, "
                                                  "Runway, Gate, Altitude) VALUES (?, ?, ?, ?, ?, ?, 1852, 0)"));
        for (const KmlDepArr& p : points) {
            checkStoredPosition(p.lat, p.lonWest, QStringLiteral("DepArr"), p.point);
            written += st.execute({int(routeNr), p.sortKey, p.point, p.lat, p.lonWest, p.runway});
        }
    });
    return written;
}

// The inner join drops points whose route has no Route row. Sorting by SortKey first means the
// rows of one route are not next to each other.
std::vector<OtherDepArr> otherRoutesDepArr(int16_t routeNr)
{
    std::vector<OtherDepArr> rows;
    Statement st(gcnnDatabase, QStringLiteral("SELECT DepArr.RouteNr, Route.RouteName, DepArr.SortKey, DepArr.Point, "
                                              "DepArr.Runway FROM DepArr INNER JOIN Route ON Route.RouteNr = "
                                              "DepArr.RouteNr WHERE DepArr.RouteNr <> ? "
                                              "ORDER BY DepArr.SortKey, DepArr.RouteNr"));
    st.bind({int(routeNr)});
    while (st.step())
        rows.push_back({int(st.columnInt64(0)), st.value(1).toString(), int(st.columnInt64(2)), st.value(3).toString(),
                        st.value(4)});
    return rows;
}

// The set removes repeats and sorts in one go: rows from routes 5, 2, 5 give 2, 5.
std::vector<int> depArrSourceRoutes(const std::vector<OtherDepArr>& rows)
{
    std::set<int> routes;
    for (const OtherDepArr& r : rows)
        routes.insert(r.routeNr);
    return {routes.begin(), routes.end()};
}

// Maps two key ranges onto one run of boxes: 21 gives 1, 28 gives 8, 31 gives 9 and 38 gives 16.
// Keys between the ranges, such as 29 and 30, give 0.
int depArrBox(int sortKey)
{
    if (sortKey >= 21 && sortKey <= 28)
        return sortKey - 20;
    if (sortKey >= 31 && sortKey <= 38)
        return sortKey - 22;
    return 0;
}

// Works in three passes inside one transaction: collect the ticked source rows, check them all,
// then write. With keys 21, 22 and 31 ticked and present in the source, and 21 already on the
// target, the result is 2 without update and 3 with it.
int copyDepArr(int16_t routeNr, int sourceRouteNr, const std::set<int>& sortKeys, bool update)
{
    int written = 0;
    gcnnDatabase.transaction([&] {
        Statement source(gcnnDatabase, QStringLiteral("SELECT SortKey, Point, Latitude, Longitude, MapTT, Runway, Gate, "
                                                      "Altitude FROM DepArr WHERE RouteNr = ? ORDER BY SortKey"));
        source.bind({sourceRouteNr});
        std::vector<QVariantList> rows;
        // The rows are gathered in memory first, so the select is not still stepping through
        // DepArr while the same table is being changed.
        while (source.step()) {
            if (!sortKeys.count(int(source.columnInt64(0))))
                continue;
            QVariantList row;
            for (int i = 0; i < 8; ++i)
                row << source.value(i);
            rows.push_back(row);
        }
        // The names must stay in the order of the select, because row values are matched to them
        // by position, as are the row.at numbers further down.
        static const QStringList columns{QStringLiteral("SortKey"), QStringLiteral("Point"), QStringLiteral("Latitude"),
                                         QStringLiteral("Longitude"), QStringLiteral("MapTT"), QStringLiteral("Runway"),
                                         QStringLiteral("Gate"), QStringLiteral("Altitude")};
        // Checks the picked rows before the first write, including those that will be skipped
        // later because the target has them already. One bad value therefore stops the whole copy.
        for (const QVariantList& row : rows)
            if (const auto refusal = routeRowRefusal(QStringLiteral("DepArr"), columns, row))
                throw RouteValueRefused(QStringLiteral("Nothing was copied from route %1:\n%2").arg(sourceRouteNr).arg(*refusal));
        for (const QVariantList& row : rows) {
            const bool exists = gcnnDatabase
                                    .scalar(QStringLiteral("SELECT count(*) FROM DepArr WHERE RouteNr = ? AND SortKey = ?"),
                                            {int(routeNr), row.at(0)})
                                    .toInt()
                                > 0;
            // A point left as it was is not counted in the result.
            if (exists && !update)
                continue;
            checkStoredPosition(row.at(2).toDouble(), row.at(3).toDouble(), QStringLiteral("DepArr"), row.at(1).toString());
            if (exists)
                gcnnDatabase.execute(QStringLiteral("UPDATE DepArr SET Point = ?, Latitude = ?, Longitude = ?, MapTT = ?, "
                                                    "Runway = ?, Gate = ?, Altitude = ? WHERE RouteNr = ? AND SortKey = ?"),
                                     {row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6), row.at(7),
                                      int(routeNr), row.at(0)});
            else
                gcnnDatabase.execute(QStringLiteral("INSERT INTO DepArr (RouteNr, SortKey, Point, Latitude, Longitude, "
                                                    "MapTT, Runway, Gate, Altitude) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {int(routeNr), row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5),
                                      row.at(6), row.at(7)});
            ++written;
        }
    });
    return written;
}

// ---- Start and landing gates --------------------------------------------

std::vector<GateRow> readGateRows(const QString& text, int runway)
{
    std::vector<GateRow> rows;
    for (const KmlWaypoint& w : readKmlWaypoints(text, QVariant(runway), true)) {
        // routeNr, routeName and mapLegDist are not set from the file, and timed and altitude keep
        // the struct's 1 and 0, which storeGates then writes.
        GateRow g;
        g.sortKey = w.sortKey;
        g.waypoint = w.waypoint;
        g.lat = w.lat;
        g.lonWest = w.lonWest;
        g.legTT = nullable(w.legTT);
        g.description = w.description;
        rows.push_back(g);
    }
    return rows;
}

// The sort key limits repeat those of routeRowsWhere and must change with them. Description is not
// selected, so it stays empty in these rows.
std::vector<GateRow> gateList()
{
    std::vector<GateRow> rows;
    Statement st(gcnnDatabase, QStringLiteral("SELECT Waypoint.RouteNr, Route.RouteName, WpSortKey, Waypoint, Latitude, "
                                              "Longitude, LegTT, MapLegDist, Timed, Altitude FROM Waypoint INNER JOIN "
                                              "Route ON Route.RouteNr = Waypoint.RouteNr WHERE WpSortKey <= 0 OR "
                                              "WpSortKey >= 10 ORDER BY Waypoint.RouteNr, WpSortKey"));
    while (st.step()) {
        GateRow g;
        g.routeNr = int(st.columnInt64(0));
        g.routeName = st.value(1).toString();
        g.sortKey = int(st.columnInt64(2));
        g.waypoint = st.value(3).toString();
        g.lat = st.columnDouble(4);
        g.lonWest = st.columnDouble(5);
        // These four are kept as QVariant so that a NULL in the table survives the copy instead of
        // turning into 0.
        g.legTT = st.value(6);
        g.mapLegDist = st.value(7);
        g.timed = st.value(8);
        g.altitude = st.value(9);
        rows.push_back(g);
    }
    return rows;
}

// Takes the first row of a different route, so it finds the lowest route number only while the
// list keeps gateList's order. The routeNr of the returned row tells which route's rows to copy.
std::optional<GateRow> gateSource(const std::vector<GateRow>& list, int16_t routeNr)
{
    for (const GateRow& g : list)
        if (g.routeNr != routeNr)
            return g;
    return std::nullopt;
}

// Writes the rows under the routeNr argument, not under the routeNr in the rows, which is what
// lets rows read from another route be stored here.
int storeGates(int16_t routeNr, const std::vector<GateRow>& rows, bool withDescription)
{
    int written = 0;
    gcnnDatabase.transaction([&] {
        deleteRouteRows(routeNr, PointKind::Gate);
        Statement st(gcnnDatabase, QStringLiteral("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, "
                                                  "Longitude, LegTT, MapLegDist, Timed, Altitude, Description) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The whole list passes this check before the first insert. The old gates are already
        // deleted by now, and the throw brings them back with the transaction.
        for (const GateRow& g : rows)
            if (const auto refusal = routeRowRefusal(QStringLiteral("Waypoint"),
                                                     {QStringLiteral("WpSortKey"), QStringLiteral("MapLegDist")},
                                                     {g.sortKey, g.mapLegDist}))
                throw RouteValueRefused(QStringLiteral("No gate was stored:\n") + *refusal);
        for (const GateRow& g : rows) {
            checkStoredPosition(g.lat, g.lonWest, QStringLiteral("Waypoint"), g.waypoint);
            // Needs both the flag and a description in the row; otherwise a null is stored.
            const QVariant description = withDescription && g.description ? QVariant(*g.description) : QVariant();
            written += st.execute({int(routeNr), g.sortKey, g.waypoint, g.lat, g.lonWest, g.legTT, g.mapLegDist, g.timed,
                                   g.altitude, description});
        }
    });
    return written;
}

} // namespace orvane
