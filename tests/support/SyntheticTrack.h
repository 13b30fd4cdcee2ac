#pragma once
// Builds logged tracks for tests: straight flights at one position per
// second through chosen places at chosen seconds.
//
//   SyntheticTrack t;
//   t.via(startLat, startLonWest, t0);            // first position
//   t.via(gateAim.lat, gateAim.lonWest, t0 + 600); // reached at that second
//   auto points = t.points();                       // 1 Hz, east-positive longitudes
//
// Positions are given WEST positive, as the route tables hold them; the
// points come out EAST positive, as the Track table holds them.
#include "navigation/TimingEngine.h"
#include <QDate>
#include <vector>

namespace orvane::testsupport {
class CompetitionFixture;
}

namespace orvane::test {

struct GeoPoint {
    double lat = 0;
    double lonWest = 0;
};

// The point reached from (lat, lonWest) by going `alongM` metres on the
// course `courseDeg` and then `crossM` metres to its right (negative: left),
// on the spherical earth of the formulas.
GeoPoint offsetPoint(const GeoPoint& from, double courseDeg, double alongM, double crossM = 0);

// Leg distance (NM) and initial true course (degrees) from a to b.
double legDistNM(const GeoPoint& a, const GeoPoint& b);
double legCourseDeg(const GeoPoint& a, const GeoPoint& b);

class SyntheticTrack {
public:
    // The flight passes (lat, lonWest) at `time` (track time: seconds from
    // 1989-12-31 00:00; a fraction places the passage between two logged
    // points). Times must increase.
    SyntheticTrack& via(const GeoPoint& p, double time);
    // One point per second from the first place to the last, moving in a
    // straight line (linear in latitude and longitude) between places.
    std::vector<TimingTrackPoint> points() const;

private:
    struct Stop {
        GeoPoint p;
        double t;
    };
    std::vector<Stop> m_stops;
};

// A route of straight legs flown without wind: the points, the course of the
// leg ending at each point (the start point takes leg 1's), and the planned
// second of day of each point at the given air speed, with 60 s more on a leg
// after a procedure turn.
struct SyntheticRoute {
    std::vector<GeoPoint> points;
    std::vector<double> courses; // degrees, 4 decimals
    std::vector<double> legNM;   // [0] = 0
    std::vector<qint32> planned;

    // legs: (course in degrees, length in NM) from the start point on.
    static SyntheticRoute make(const GeoPoint& start, const std::vector<std::pair<double, double>>& legs,
                               double tas, qint32 startSecond);

    // Where a flight crosses gate i: on the gate line, crossM right of the point.
    GeoPoint gateAim(size_t i, double crossM = 0) const;
    // Passes gate i `late` seconds after its planned time (plus a quarter
    // second, so the observed time rounds to that second), crossM right of
    // the point, and goes on straight for 8 s, as a real flight crosses a
    // gate line.
    void throughGate(SyntheticTrack& t, size_t i, int late, double crossM = 0) const;
    // A whole flight: enters 3 km before the start point 60 s before it,
    // passes every gate (late[i] seconds, cross[i] metres; missing entries
    // 0) and goes on 60 s past the last point.
    std::vector<TimingTrackPoint> flight(std::vector<int> late = {}, std::vector<double> cross = {}) const;
    // The route as the timing engine reads it (all points timed, calculated
    // legs; WpSortKey 1, 2, … and 9 for the last).
    std::vector<TimingRoutePoint> timingPoints() const;
};

// Writes the route into a competition: the Route row and its Waypoint rows
// (WpSortKey 1, 2, … and 9 for the last, all timed) with the calculated legs
// and the map legs at the scale (mm to 1 decimal, courses to whole degrees).
void writeRoute(testsupport::CompetitionFixture& fx, int routeNr, const SyntheticRoute& route,
                const QString& name = QStringLiteral("Synthetic"), int mapScale = 200000);
// Writes a competitor's track in a test; the points' times are seconds of
// the day `date`.
void writeTrack(testsupport::CompetitionFixture& fx, int navTestNr, int compNr,
                const std::vector<TimingTrackPoint>& points, const QDate& date = QDate(2024, 6, 1));

// The track time of a time of day on the track's day 0 (1989-12-31).
inline qint64 trackSeconds(int h, int m, int s)
{
    return qint64(h) * 3600 + m * 60 + s;
}

} // namespace orvane::test
