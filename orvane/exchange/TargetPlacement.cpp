/*
 * Reads a route's Waypoint rows and works out on which of its legs a ground position lies.
 * routeLegRows delivers the ordered rows; placeTarget walks neighbouring pairs of them and asks
 * legNumber for the number of each leg that fits. The rows must stay in WpSortKey order, because a
 * leg is nothing but two neighbours.
 */
#include "exchange/TargetPlacement.h"

#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/RouteMeasures.h"
#include "navigation/modAvFormulas.h"

#include <cmath>

namespace orvane {

namespace {

// A NULL must not turn into 0, which would pass for a course due north or a leg without length;
// placeTarget passes over a leg whose value is absent.
std::optional<double> optionalNumber(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

bool insideBand(TargetBand band, double cross)
{
    return band == TargetBand::Canvas ? cross > -200.0 && cross < 50.0 : cross > -1200.0 && cross < 200.0;
}

} // namespace

std::vector<RouteLegRow> routeLegRows(int16_t routeNr)
{
    std::vector<RouteLegRow> rows;
    Statement st(gcnnDatabase, QStringLiteral("SELECT WpSortKey, Latitude, Longitude, LegTT, LegDist FROM Waypoint "
                                              "WHERE RouteNr = ? ORDER BY WpSortKey"));
    st.bind({int(routeNr)});
    while (st.step()) {
        RouteLegRow r;
        r.sortKey = int(st.columnInt64(0));
        r.lat = st.columnDouble(1);
        r.lonWest = st.columnDouble(2);
        r.legTT = optionalNumber(st.value(3));
        r.legDist = optionalNumber(st.value(4));
        rows.push_back(r);
    }
    return rows;
}

// Keys below 9 are counted, not returned: with keys 0, 1, 3, 9 the leg starting at key 3 gets
// number 2. startIndex must be a valid row.
int legNumber(const std::vector<RouteLegRow>& rows, std::size_t startIndex)
{
    const int key = rows[startIndex].sortKey;
    if (key >= 9)
        return key;
    int n = 0;
    for (std::size_t i = 0; i <= startIndex; ++i)
        if (rows[i].sortKey >= 1)
            ++n;
    return n;
}

std::vector<TargetOnLeg> placeTarget(const std::vector<RouteLegRow>& rows, double lat, double lonWest,
                                     TargetBand band, double mapScale)
{
    std::vector<TargetOnLeg> placed;
    std::size_t i = 0;
    while (i < rows.size() && rows[i].sortKey < 1)
        ++i;
    for (; i + 1 < rows.size(); ++i) {
        const RouteLegRow& from = rows[i];
        const RouteLegRow& to = rows[i + 1];
        if (!to.legTT || !to.legDist)
            continue;
        double along = 0, cross = 0;
        CrossAlongTrack(DegToRad(from.lat), DegToRad(from.lonWest), DegToRad(*to.legTT), DegToRad(lat),
                        DegToRad(lonWest), along, cross);
        if (!(along > 0.0 && std::fabs(along) < *to.legDist * 1852.0 && insideBand(band, cross)))
            continue;
        // Tested only once a leg fits, so a target that lies on no leg gives an empty result even
        // at scale 0.
        if (mapScale == 0.0)
            throw Error(err::DivisionByZero);
        // The distance stored must meet the rule every writer of it meets
        // (rounded to 0.1 mm it may reach past the leg's end).
        const double legDistMap = roundHalfEven(along / mapScale * 1000.0, 1);
        // 5000 m along at 1:200000 arrives here as 25.0 mm.
        if (checkpointDistanceMessage(legDistMap, mapScale, to.legDist, QStringLiteral("canvas")))
            continue;
        placed.push_back({legNumber(rows, i), along, cross, legDistMap});
        if (band == TargetBand::Photo)
            break;
    }
    return placed;
}

} // namespace orvane
