#pragma once
// Builds 1 Hz tracks that fly a route's legs on their planned times: a
// chosen lateness, a lateral offset and altitudes, for the flight viewer's
// tests and benchmark.
//
//   std::vector<PlannedLeg> legs = {{90, 12, 441, 0}, {180, 9, 270, 60}, {300, 15, 610, 0}};
//   LegFlight f(sp, legs);
//   auto pts = f.fly(spSecond, spSecond - 300, spSecond + 1500, 5);  // 5 s late
//   writeFlown(fx, 1, 2, pts, QDate(2024, 6, 1));
//
// Positions are WEST positive as the route tables hold them; the points come
// out EAST positive, as Track holds them.
#include "SyntheticTrack.h"

#include <QDate>

#include <functional>
#include <vector>

namespace orvane::test {

// A leg: its course (degrees), length (NM), planned seconds, and the
// procedure-turn seconds at its end point, flown out along the leg and back.
struct PlannedLeg {
    double courseDeg = 0;
    double nm = 0;
    int seconds = 0;
    int turnSeconds = 0;
};

struct FlownPoint {
    qint64 time = 0;      // second of the day
    double lat = 0;
    double lonEast = 0;
    int altitude = 1500;
};

class LegFlight {
public:
    LegFlight(const GeoPoint& start, std::vector<PlannedLeg> legs);
    // The route's points: the start, then the end of every leg.
    const std::vector<GeoPoint>& points() const { return m_points; }
    // Where the plan is `planSeconds` after the start point (before the
    // start: back along the first leg; after the end: on along the last).
    GeoPoint at(double planSeconds, double crossM = 0) const;
    // One point a second from firstSecond to lastSecond (seconds of the day),
    // `late` seconds behind the plan that passes the start point at
    // planStart; cross(second) metres right of the course, altitude(second).
    std::vector<FlownPoint> fly(int planStart, int firstSecond, int lastSecond, double late,
                                const std::function<double(int)>& cross = {},
                                const std::function<int(int)>& altitude = {}) const;

private:
    std::vector<GeoPoint> m_points;
    std::vector<PlannedLeg> m_legs;
};

// Writes the points as a competitor's Track rows on that day.
void writeFlown(testsupport::CompetitionFixture& fx, int navTestNr, int compNr, const std::vector<FlownPoint>& points,
                const QDate& date = QDate(2024, 6, 1));

} // namespace orvane::test
