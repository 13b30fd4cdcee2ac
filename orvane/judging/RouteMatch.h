#pragma once
// The route of one test in two competition files, matched point by point:
// a point by its name and position, a leg by its two end points. The copies
// of the answers between a master and its subs store each planning answer
// on the leg with the same two ends, and each turning-point answer on the
// same point, whatever their numbers; an answer to a leg or point the other
// route lacks is left out and named.
//
//   const RouteMatch m = matchRoutes(master, sub, navTestNr);
//   if (auto leg = m.legOf(3)) ...        // leg 3 of the master is leg *leg of the sub
//   m.legName(3)                          // "leg TP2–TP3"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace orvane {

class Database;

struct RoutePoint {
    QString name;      // "SP", "TP1", "FP"
    double latitude = 0;
    double longitude = 0;
};

// The points of the test's route (0 < WpSortKey < 10) in order; none for a
// test without a route.
std::vector<RoutePoint> routePointsOfTest(Database& db, int navTestNr);

// Whether two points are one: the same name (blanks around it and case
// aside) at the same position.
bool samePoint(const RoutePoint& a, const RoutePoint& b);

struct RouteMatch {
    std::vector<RoutePoint> from, to;
    // Point i of `from` (1-based) is point points[i] of `to`; unmatched
    // points are not listed. Points are matched in their order.
    std::map<int, int> points;

    std::optional<int> pointOf(int point) const;
    // Leg k of `from` runs from its point k to k + 1: it is the leg of `to`
    // whose two ends are those points.
    std::optional<int> legOf(int leg) const;
    int legsFrom() const { return from.size() > 1 ? int(from.size()) - 1 : 0; }
    int pointsFrom() const { return int(from.size()); }
    // The legs and points of `to` that no leg or point of `from` is: the
    // answers there to them are no copy's to replace.
    std::vector<int> legsOnlyInTo() const;
    std::vector<int> pointsOnlyInTo() const;
    // "leg TP2–TP3" (leg 3 of `from`), "leg 5" beyond its points.
    QString legName(int leg) const;
    // "TP3", "turning point 7" beyond its points.
    QString pointName(int point) const;
};

RouteMatch matchRoutes(Database& from, Database& to, int navTestNr);

} // namespace orvane
