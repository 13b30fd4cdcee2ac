/*
 * Matches the points of one test's route in two databases and translates point and leg numbers of
 * the first into those of the second. matchRoutes reads both routes and fills `points`; the
 * lookups and name methods then work from that map and the two point lists. Point and leg numbers
 * are 1-based throughout, while the vectors are 0-based.
 */
#include "judging/RouteMatch.h"

#include "database/Database.h"

#include <cmath>

namespace orvane {

std::vector<RoutePoint> routePointsOfTest(Database& db, int navTestNr)
{
    Statement st(db, QStringLiteral("SELECT Waypoint.Waypoint, Waypoint.Latitude, Waypoint.Longitude "
                                    "FROM Waypoint INNER JOIN NavTest ON Waypoint.RouteNr = NavTest.RouteNr "
                                    "WHERE NavTest.NavTestNr = ? AND Waypoint.WpSortKey > 0 AND Waypoint.WpSortKey < 10 "
                                    "ORDER BY Waypoint.WpSortKey"));
    st.bind({navTestNr});
    std::vector<RoutePoint> points;
    while (st.step())
        points.push_back({st.value(0).toString(), st.value(1).toDouble(), st.value(2).toDouble()});
    return points;
}

bool samePoint(const RoutePoint& a, const RoutePoint& b)
{
    // A position is the same to a hundredth of a second of arc: the stored
    // degrees of one point read back from another file, not two points.
    constexpr double tolerance = 1.0 / 360000.0;
    return a.name.trimmed().compare(b.name.trimmed(), Qt::CaseInsensitive) == 0
        && std::fabs(a.latitude - b.latitude) < tolerance && std::fabs(a.longitude - b.longitude) < tolerance;
}

std::optional<int> RouteMatch::pointOf(int point) const
{
    const auto it = points.find(point);
    return it == points.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<int> RouteMatch::legOf(int leg) const
{
    // Both ends must be matched and be neighbours in `to`. If points 2 and 3 match 2 and 4, a
    // point lies between them there and leg 2 has no counterpart. A leg number outside the route
    // finds no end point and gives nothing too.
    const std::optional<int> a = pointOf(leg), b = pointOf(leg + 1);
    if (!a || !b || *b != *a + 1)
        return std::nullopt;
    return *a;
}

std::vector<int> RouteMatch::legsOnlyInTo() const
{
    std::vector<int> out;
    for (int leg = 1; leg < int(to.size()); ++leg) {
        bool matched = false;
        // An unmatched leg gives an empty optional, which never equals a number.
        for (int k = 1; k <= legsFrom() && !matched; ++k)
            matched = legOf(k) == leg;
        if (!matched)
            out.push_back(leg);
    }
    return out;
}

std::vector<int> RouteMatch::pointsOnlyInTo() const
{
    std::vector<int> out;
    for (int point = 1; point <= int(to.size()); ++point) {
        bool matched = false;
        for (const auto& [a, b] : points)
            matched = matched || b == point;
        if (!matched)
            out.push_back(point);
    }
    return out;
}

QString RouteMatch::legName(int leg) const
{
    // Leg 3 runs from from[2] to from[3], so it needs at least four points.
    if (leg < 1 || leg >= int(from.size()))
        return QStringLiteral("leg %1").arg(leg);
    return QStringLiteral("leg ") + from[size_t(leg - 1)].name.trimmed() + QChar(0x2013) + from[size_t(leg)].name.trimmed();
}

QString RouteMatch::pointName(int point) const
{
    if (point < 1 || point > int(from.size()))
        return QStringLiteral("turning point %1").arg(point);
    return from[size_t(point - 1)].name.trimmed();
}

RouteMatch matchRoutes(Database& from, Database& to, int navTestNr)
{
    RouteMatch m;
    m.from = routePointsOfTest(from, navTestNr);
    m.to = routePointsOfTest(to, navTestNr);
    // In order: a point added, deleted or moved leaves the others matched.
    size_t next = 0;
    for (size_t i = 0; i < m.from.size(); ++i)
        for (size_t j = next; j < m.to.size(); ++j)
            if (samePoint(m.from[i], m.to[j])) {
                m.points[int(i) + 1] = int(j) + 1;
                // The next search starts behind this match, so pairs never cross: SP, TP1, TP2, FP
                // against SP, TP2, TP1, FP matches SP, TP1 and FP and leaves TP2 out. A point
                // without a match leaves `next` where it was.
                next = j + 1;
                break;
            }
    return m;
}

} // namespace orvane
